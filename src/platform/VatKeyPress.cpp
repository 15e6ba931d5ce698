/*
 * Passes a line edit's key presses to a handler as character codes, by means of an event filter.
 * attachKeyPress makes the box the filter's parent, so the filter and the handler it holds last as
 * long as the box.
 */
#include "platform/VatKeyPress.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vat_files {

namespace {

class VatKeyPressFilter : public QObject {
public:
    VatKeyPressFilter(QLineEdit& box, std::function<void(int&)> handler) : QObject(&box), handler_(std::move(handler)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        int code = 0;
        if (key->key() == Qt::Key_Backspace) code = 8;
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) code = 13;
        else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 0x20) code = key->text().at(0).unicode();
        // Keys without a printable character, such as the arrows, go straight to the box.
        if (code == 0) return false;
        // The handler may change code, so the original is kept to recognise Enter afterwards.
        const int typed = code;
        handler_(code);
        if (code == 0) return true;
        return typed == 13;   // Enter types nothing into a one-line box
    }

private:
    std::function<void(int&)> handler_;
};

} // namespace

void attachKeyPress(QLineEdit& box, std::function<void(int& keyAscii)> handler)
{
    box.installEventFilter(new VatKeyPressFilter(box, std::move(handler)));
}

} // namespace vat_files
