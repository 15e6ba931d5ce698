// Whether the database-wait notice is seen on a window while one of its statements waits for a
// write lock another connection holds.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct DbWaitSeen {
    bool visible = false;   // a visible widget of the window (or its main window) shows the wait's text
    bool inside = false;    // wholly inside that window
    QStringList boxes;      // the texts of the real message boxes shown, in order
};

// Shows and activates `window` as the program does (a dialog modal, a screen in a main window),
// holds a write lock on the test database (`connectionString`) from a connection of its own (on
// PostgreSQL `table` locked), runs `action` (which must write that table on the program's
// connection) and looks at the window while it waits; the lock goes a moment after. With `answer`
// (a button's caption, "是(&Y)") the action's message boxes are shown for real, the others closed
// with their default button, and the lock is taken as the first box is answered so: the window is
// looked at a second after that click.
DbWaitSeen ProbeDbWait(QWidget& window, const QString& connectionString, const QString& table,
                       const std::function<void()>& action, const QString& answer = QString());
