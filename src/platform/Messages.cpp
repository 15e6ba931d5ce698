#include "platform/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>
#include <QPointer>
#include <QWidget>

namespace {
MessageScript* gMessageScript = nullptr;
ModalScript* gModalScript = nullptr;

int defaultAnswer(int style)
{
    const int buttons = style & 0x7;
    const int defaultIndex = (style & vb::vbDefaultButton3) ? 2 : (style & vb::vbDefaultButton2) ? 1 : 0;
    static const std::vector<std::vector<int>> order = {
        {vb::vbOK}, {vb::vbOK, vb::vbCancel}, {vb::vbAbort, vb::vbRetry, vb::vbIgnore},
        {vb::vbYes, vb::vbNo, vb::vbCancel}, {vb::vbYes, vb::vbNo}, {vb::vbRetry, vb::vbCancel}};
    const auto& list = order[buttons < 6 ? buttons : 0];
    return list[std::min<size_t>(defaultIndex, list.size() - 1)];
}
} // namespace

QString AppTitle() { return QStringLiteral("Tesmaro"); }
QString AppExeName() { return QStringLiteral("tesmaro"); }

MessageScript::MessageScript() : previous_(gMessageScript) { gMessageScript = this; }
MessageScript::~MessageScript() { gMessageScript = previous_; }
MessageScript* MessageScript::current() { return gMessageScript; }

RealMessageBoxes::RealMessageBoxes() : script_(gMessageScript) { gMessageScript = nullptr; }
RealMessageBoxes::~RealMessageBoxes() { gMessageScript = script_; }

QStringList MessageScript::texts() const
{
    QStringList out;
    for (const auto& m : shown_) out << m.text;
    return out;
}

int MessageScript::take(const ShownMessage& m)
{
    shown_.push_back(m);
    if (answers_.empty()) return defaultAnswer(m.style);
    const int a = answers_.front();
    answers_.erase(answers_.begin());
    return a;
}

std::optional<QString> MessageScript::takeInput(const ShownMessage& m, const QString& defaultText)
{
    shown_.push_back(m);
    if (inputs_.empty()) return defaultText;
    std::optional<QString> text = inputs_.front();
    inputs_.erase(inputs_.begin());
    return text;
}

int MessageBoxTitleWidth(const QString& title, const QFontMetrics& metrics)
{
    // The window icon and the three title-bar buttons beside the text, and some room around.
    return metrics.horizontalAdvance(title) + 4 * metrics.height() + 40;
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? AppTitle() : title;
    if (auto* script = MessageScript::current())
        return script->take({prompt, style, shownTitle});

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(shownTitle);
    box.setText(prompt);
    switch (style & 0x70) {
    case vb::vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vb::vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vb::vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vb::vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { int result; QMessageBox::StandardButton button; QString caption; };
    std::vector<B> buttons;
    switch (style & 0x7) {
    case vb::vbOKCancel: buttons = {{vb::vbOK, QMessageBox::Ok, "确定"}, {vb::vbCancel, QMessageBox::Cancel, "取消"}}; break;
    case vb::vbAbortRetryIgnore: buttons = {{vb::vbAbort, QMessageBox::Abort, "中止(&A)"}, {vb::vbRetry, QMessageBox::Retry, "重试(&R)"}, {vb::vbIgnore, QMessageBox::Ignore, "忽略(&I)"}}; break;
    case vb::vbYesNoCancel: buttons = {{vb::vbYes, QMessageBox::Yes, "是(&Y)"}, {vb::vbNo, QMessageBox::No, "否(&N)"}, {vb::vbCancel, QMessageBox::Cancel, "取消"}}; break;
    case vb::vbYesNo: buttons = {{vb::vbYes, QMessageBox::Yes, "是(&Y)"}, {vb::vbNo, QMessageBox::No, "否(&N)"}}; break;
    case vb::vbRetryCancel: buttons = {{vb::vbRetry, QMessageBox::Retry, "重试(&R)"}, {vb::vbCancel, QMessageBox::Cancel, "取消"}}; break;
    default: buttons = {{vb::vbOK, QMessageBox::Ok, "确定"}}; break;
    }
    const int def = defaultAnswer(style);
    for (const auto& b : buttons) {
        box.addButton(b.button);
        box.button(b.button)->setText(b.caption);
        if (b.result == def) box.setDefaultButton(b.button);
    }
    // A short prompt makes a narrow box whose title bar would cut the title down; the box is
    // kept wide enough for the title and the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(MessageBoxTitleWidth(shownTitle, box.fontMetrics()), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : buttons)
        if (b.button == clicked) return b.result;
    // Closed with Escape or the close box: the cancel answer where there is one.
    for (const auto& b : buttons)
        if (b.result == vb::vbCancel || b.result == vb::vbNo) return b.result;
    return def;
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const QString shownTitle = title.isEmpty() ? AppTitle() : title;
    if (auto* script = MessageScript::current()) return script->takeInput({prompt, vb::vbOKCancel, shownTitle}, defaultText);

    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(shownTitle);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setOkButtonText(QStringLiteral("确定"));
    box.setCancelButtonText(QStringLiteral("取消"));
    box.setMinimumWidth(MessageBoxTitleWidth(shownTitle, box.fontMetrics()));
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

ModalScript::ModalScript(ModalDriver driver) : driver_(std::move(driver)), previous_(gModalScript) { gModalScript = this; }
ModalScript::~ModalScript() { gModalScript = previous_; }
ModalScript* ModalScript::current() { return gModalScript; }

int ExecModal(QDialog& dialog)
{
    if (auto* script = ModalScript::current()) return script->run(dialog);
    return dialog.exec();
}

int ExecModal(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window)) return ExecModal(*dialog);
    if (auto* script = ModalScript::current()) return script->run(window);
    // A plain window shown modally: wait in a local loop until it is hidden or destroyed.
    QPointer<QWidget> guard(&window);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    QEventLoop loop;
    while (guard && guard->isVisible()) loop.processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}
