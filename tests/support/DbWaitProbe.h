// Whether the database-wait notice is seen on a window while one of its statements waits for a
// write lock another connection holds.
#pragma once
#include <QString>
#include <functional>

class QWidget;

struct DbWaitSeen {
    bool visible = false;   // a visible widget of the window shows the wait's text
    bool inside = false;    // wholly inside the window
};

// Shows and activates `window`, holds a write lock on the test database (`connectionString`) from
// a connection of its own (a row of `table` updated), runs `action` (which must write that table
// on the program's connection) and looks at the window while it waits; the lock goes after a
// second and a half.
DbWaitSeen ProbeDbWait(QWidget& window, const QString& connectionString, const QString& table,
                       const std::function<void()>& action);
