// The entry boxes of the service screen as one control array: single-line boxes and the
// multi-line content box share one type, and each tells when it gets the focus.
#pragma once
#include <QPlainTextEdit>
#include <functional>

class ServiceTextBox : public QPlainTextEdit {
public:
    explicit ServiceTextBox(bool multiLine = false, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    bool isMultiLine() const { return multiLine_; }

    std::function<void()> GotFocus;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    bool multiLine_;
};
