/*
 * A plain-text editor serves as both single-line and multi-line entry box; the flag given at
 * construction decides wrapping, scroll bars, the Enter key and the height.
 */
#include "service/ServiceTextBox.h"

#include <QKeyEvent>

ServiceTextBox::ServiceTextBox(bool multiLine, QWidget* parent) : QPlainTextEdit(parent), multiLine_(multiLine)
{
    setTabChangesFocus(true);
    if (!multiLine_) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

void ServiceTextBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // The base class has handled the focus by now; an unset callback is skipped, since calling an
    // empty std::function throws.
    if (GotFocus) GotFocus();
}

void ServiceTextBox::keyPressEvent(QKeyEvent* event)
{
    // A single-line box takes no line break; Enter goes on to the next field.
    if (!multiLine_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focusNextChild();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QSize ServiceTextBox::sizeHint() const
{
    const QFontMetrics metrics(font());
    // With a frame width of 1 and a margin of 4 this is 2 + 8 = 10 pixels.
    const int frame = 2 * frameWidth() + int(2 * document()->documentMargin());
    const int lines = multiLine_ ? 3 : 1;
    return {metrics.averageCharWidth() * 12 + frame, metrics.lineSpacing() * lines + frame};
}
