// What the receipt query screen gives the panels laid over it: the user's department and id, the
// room they may cover, and the steps of the screen they run.
#pragma once
#include <QString>
#include <functional>

class QFrame;
class QLabel;

struct RegisterPanelHost {
    QString deptCode;   // the department of the post chosen at login
    QString deptName;
    QString userId;     // 工号
    // The height in pixels of the screen's status bar, which the panels leave uncovered.
    std::function<int()> statusBarHeight;
    // Puts the receipt number into Text1 and runs the locate (Command5).
    std::function<void(const QString& number)> locateReceipt;
    // After a payment confirmation, given or refused: chooses the book again (List1 rebuilt), then
    // the first entry whose number equals Text1's, then disables Command2.
    std::function<void()> relistAfterPayment;

    int statusBarPixels() const { return statusBarHeight ? statusBarHeight() : 0; }
};

// Makes `panel` a boxed, opaque panel named `name` (it lies over the screen's controls) and gives
// it its bold title label.
QLabel* SetUpRegisterPanel(QFrame& panel, const QString& name, const QString& titleName, const QString& title);
