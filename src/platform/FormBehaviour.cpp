/*
 * Gives ordinary Qt input widgets their Enter and focus habits through event filters, without
 * subclassing them. EnterMovesFocus watches its fields for Enter and either runs the action stored
 * for the field or moves the focus along the tab chain. The focus filters only react and let the
 * event continue, whereas a handled Enter is swallowed. Each focus filter is a child of its box
 * and goes with it.
 */
#include "platform/FormBehaviour.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

bool isEditingField(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

bool canTakeTabFocus(QWidget* w, QWidget* window)
{
    // A widget with a focus proxy is passed over, because focus set on it would land on another
    // widget.
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window)
        && !w->focusProxy();
}

void selectAllIn(QWidget* box)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(box)) s->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(box)) { if (c->lineEdit()) c->lineEdit()->selectAll(); }
    else if (auto* t = qobject_cast<QPlainTextEdit*>(box)) t->selectAll();
    else if (auto* r = qobject_cast<QTextEdit*>(box)) r->selectAll();
}

class SelectAllFilter : public QObject {
public:
    explicit SelectAllFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QWidget*>(watched);
            selectAllIn(box);
            // A mouse click places the caret after the focus arrives; select again once it has.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, box, [box] { selectAllIn(box); });
        }
        return false;
    }
};

} // namespace

EnterMovesFocus::EnterMovesFocus(QWidget* window) : QObject(window)
{
    // Spin boxes and editable combo boxes contain a line edit of their own; it is left out so that
    // the outer field alone handles Enter.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isEditingField(w) && !isEditingField(w->parentWidget())) addField(w);
}

EnterMovesFocus::EnterMovesFocus(QWidget* owner, const QList<QWidget*>& fields) : QObject(owner)
{
    for (QWidget* w : fields) addField(w);
}

void EnterMovesFocus::addField(QWidget* field)
{
    if (field) field->installEventFilter(this);
}

void EnterMovesFocus::setEnterAction(QWidget* field, std::function<void()> action)
{
    addField(field);
    actions_.insert(field, std::move(action));
}

QWidget* EnterMovesFocus::nextField(QWidget* from)
{
    QWidget* window = from->window();
    // The focus chain is a ring, so coming back to the start means that nothing else can take the
    // focus.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if (canTakeTabFocus(w, window)) return w;
    return nullptr;
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Enter on the number pad carries KeypadModifier and counts as plain Enter; Shift+Enter or
    // Ctrl+Enter goes on to the field.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* field = static_cast<QWidget*>(watched);
    // value() returns a copy, so an action may replace its own entry while it runs. A missing or
    // empty function tests false and leads to the focus move.
    if (auto action = actions_.value(watched)) {
        action();
        return true;
    }
    if (QWidget* next = nextField(field)) next->setFocus(Qt::TabFocusReason);
    // Consumed even when there is no next field, so Enter does not go on to press a dialog's
    // default button.
    return true;
}

namespace {

class FocusChangeFilter : public QObject {
public:
    FocusChangeFilter(QWidget* box, QEvent::Type type, std::function<void()> action)
        : QObject(box), type_(type), action_(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_) action_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> action_;
};

} // namespace

void onFocusChange(QWidget* box, FocusChange change, std::function<void()> action)
{
    const QEvent::Type type = change == FocusChange::Gained ? QEvent::FocusIn : QEvent::FocusOut;
    // Each call adds a filter of its own, so actions given earlier for the same box keep running.
    box->installEventFilter(new FocusChangeFilter(box, type, std::move(action)));
}

void selectAllOnFocus(const QList<QWidget*>& boxes)
{
    for (QWidget* box : boxes)
        if (box) box->installEventFilter(new SelectAllFilter(box));
}
