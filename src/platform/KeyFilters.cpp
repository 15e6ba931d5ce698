#include "platform/KeyFilters.h"

#include "platform/Messages.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;

bool passesAlways(int keyAscii)
{
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == kBackspace || keyAscii == kEnter || keyAscii == '-';
}


// The character code a key press types, as a Windows key-press event sees it; 0 when the key
// types no character.
int typedCode(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace: return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete: return 0;
    default: break;
    }
    // Shortcuts such as Ctrl+A edit or select; they type nothing (Ctrl with Alt is AltGr, which
    // types characters on some layouts).
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier)) return 0;
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    const int code = text.at(0).unicode();
    return code < 0x20 || code == 0x7f ? 0 : code;
}

using Filter = KeyFilter;

class KeyFilterAttachment : public QObject {
public:
    KeyFilterAttachment(QLineEdit& box, Filter filter) : QObject(&box), box_(box), filter_(filter) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &box_) return false;
        if (event->type() == QEvent::KeyPress) {
            const int code = typedCode(*static_cast<QKeyEvent*>(event));
            return code != 0 && filter_(code, box_.text()) == 0;
        }
        // Text committed by an input method never arrives as key presses.
        if (event->type() == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(event);
            if (im->commitString().isEmpty()) return false;
            QString kept;
            for (QChar c : im->commitString())
                if (filter_(c.unicode(), box_.text() + kept) != 0) kept += c;
            im->setCommitString(kept, im->replacementStart(), im->replacementLength());
        }
        return false;
    }

private:
    QLineEdit& box_;
    Filter filter_;
};

} // namespace

int DecimalKeyFilter(int keyAscii, const QString& boxText)
{
    if (passesAlways(keyAscii)) return keyAscii;
    if (keyAscii == '.') {
        if (!boxText.contains(u'.')) return keyAscii;
        MsgBox(QStringLiteral("小数点已经存在"));
        return 0;
    }
    MsgBox(QStringLiteral("只能输入数字和小数点"));
    return 0;
}

int IntegerKeyFilter(int keyAscii, const QString&)
{
    if (passesAlways(keyAscii)) return keyAscii;
    MsgBox(QStringLiteral("只能输入数字"));
    return 0;
}

int DigitKeyFilter(int keyAscii, const QString&)
{
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == kBackspace ? keyAscii : 0;
}

void attachKeyFilter(QLineEdit& box, KeyFilter filter) { box.installEventFilter(new KeyFilterAttachment(box, filter)); }

void attachDecimalKeyFilter(QLineEdit& box) { box.installEventFilter(new KeyFilterAttachment(box, &DecimalKeyFilter)); }

void attachIntegerKeyFilter(QLineEdit& box)
{
    box.installEventFilter(new KeyFilterAttachment(box, &IntegerKeyFilter));
}

void attachDigitKeyFilter(QLineEdit& box) { box.installEventFilter(new KeyFilterAttachment(box, &DigitKeyFilter)); }
