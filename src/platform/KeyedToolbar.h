// Toolbars whose buttons are told apart by a key, as the screens' toolbar handlers expect.
#pragma once
#include <QString>
#include <QStyle>
#include <functional>
#include <span>

class QAction;
class QToolBar;

struct ToolbarButton {
    const char* key;      // nullptr: a separator
    const char* caption;
    const char* tip;      // empty: none
    QStyle::StandardPixmap icon;
};

// Adds the buttons in order; each action holds its key as data and calls onClick with it.
void AddToolbarButtons(QToolBar& toolbar, std::span<const ToolbarButton> buttons,
                       const std::function<void(const QString& key)>& onClick);
// The action of the key, or null.
QAction* ToolbarAction(const QToolBar& toolbar, const QString& key);
