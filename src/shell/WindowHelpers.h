// Chores every screen shares: centring in the main window, the two error boxes, the closing-date test.
#pragma once
#include <QDate>
#include <QString>
#include <functional>

class QWidget;
struct ErrorBox;

// Centres a child window in the main window's child area (a larger window gets a negative offset).
void CenterInMDI(QWidget& window);
// Maximises the screen's child window whenever it becomes the active one; call from showEvent
// (hooks once, and only once the screen sits in the main window's child area).
void MaximiseWhenActive(QWidget& screen);
// Takes the close, minimise and maximise buttons off the screen's child frame ("退出" is its way
// out); call from showEvent.
void RemoveControlBox(QWidget& screen);
// Makes a new window a child window of the main window, when there is one; window and frame are
// deleted when closed.
void AdoptAsChildWindow(QWidget& window);
// Shows the window and makes it the active one, in its child frame when it has one.
void BringToFront(QWidget& window);
// Runs `activate` whenever the user comes back to the screen's child window from another child
// window (not after the screen's own message boxes); call once the screen sits in the child area.
void ActivateOnReturn(QWidget& screen, std::function<void()> activate);
// Closes a screen with its child frame (a closed screen must not leave an empty frame behind).
void UnloadWindow(QWidget& window);
// "number name" in a plain box with the program's title.
void ShowError(long number, const QString& procedureName, const QString& caption = QString());
// Three lines: "出现错误", "错误为：" with the number and its standard description, "出现在：" and the place;
// a critical box with the program's title, shown after the cursor is put back.
void ShowErrorAt(int number, const QString& place);
// The same box for a handler's failure.
ErrorBox ErrorAtBox(const QString& place);
// The standard description of a run-time error number.
QString StandardErrorDescription(long number);
// No closing date is held for the user, so every date is after it.
bool IsAfterClosingDate(const QDate& date);
