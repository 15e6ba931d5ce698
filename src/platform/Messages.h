// Every message box and modal window of the program goes through here, so that tests can
// answer them in order and read back exactly what the user would have seen.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QFontMetrics;
class QWidget;
class QDialog;

namespace vb {
// Button and icon flags, and answers, with the Windows message box's values.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
} // namespace vb

// The program's title, shown on every box without a title of its own.
QString AppTitle();
// The name of the program's executable file, the title of most error boxes.
QString AppExeName();

// Shows a message box; an empty title means the program's title.
int MsgBox(const QString& prompt, int style = vb::vbOKOnly, const QString& title = QString());

// Asks for one line of text: what was typed, or nullopt when the user cancelled. An empty title
// means the program's title.
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

// A message as a test script saw it.
struct ShownMessage {
    QString text;
    int style = 0;
    QString title;
    int buttons() const { return style & 0x7; }
    int icon() const { return style & 0x70; }
};

// The least width of a message box that shows its whole title.
int MessageBoxTitleWidth(const QString& title, const QFontMetrics& metrics);

// While a script is installed, no box is shown: each call records the message and takes the next
// scripted answer, or the box's default button when none is left.
class MessageScript {
public:
    MessageScript();
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    void answer(int result) { answers_.push_back(result); }
    // The next input box's answer (nullopt: cancelled); when none is left, its default text.
    void answerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    const std::vector<ShownMessage>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); answers_.clear(); inputs_.clear(); }

    static MessageScript* current();
    int take(const ShownMessage& m);
    std::optional<QString> takeInput(const ShownMessage& m, const QString& defaultText);

private:
    std::vector<ShownMessage> shown_;
    std::vector<int> answers_;
    std::vector<std::optional<QString>> inputs_;
    MessageScript* previous_ = nullptr;
};

// While one lives, message and input boxes are shown for real though a script is installed: a test
// of what follows a box's closing closes a real one.
class RealMessageBoxes {
public:
    RealMessageBoxes();
    ~RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

private:
    MessageScript* script_ = nullptr;
};

// Runs a window modally (a modal Show). While a modal driver is installed (tests),
// the driver gets the window instead and its return value is the result.
int ExecModal(QDialog& dialog);
int ExecModal(QWidget& window);

using ModalDriver = std::function<int(QWidget&)>;
class ModalScript {
public:
    explicit ModalScript(ModalDriver driver);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    int run(QWidget& w) { ++count_; return driver_(w); }
    int count() const { return count_; }
    static ModalScript* current();
private:
    ModalDriver driver_;
    ModalScript* previous_ = nullptr;
    int count_ = 0;
};
