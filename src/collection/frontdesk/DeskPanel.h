// The look the front desk's hidden panels share: a thin sunken border, a light-blue band across
// the top with the panel's title on it, and on some a close picture at the top right.
#pragma once
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <functional>

class DeskPanel : public QFrame {
public:
    DeskPanel(QWidget* parent, const QString& name, const QString& title);

    QLabel* title() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
};

// The red square with a white cross that closes a panel.
QPixmap DeskClosePicture();

// Mouse handling for a picture: `down` and `up` as the button goes down and up over it, `click`
// when it comes up over the picture it went down on.
void WatchDeskPicture(QLabel* picture, std::function<void()> click, std::function<void()> down = {},
                      std::function<void()> up = {});
