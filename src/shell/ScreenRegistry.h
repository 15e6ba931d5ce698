// Screens register here as they are built; the menu opens them by class name ("frm房屋性质变更"),
// so the shell never depends on the areas above it. Screens open each other through the typed
// hand-offs in the shell instead (src/shell/*HandOff.h).
#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

using ScreenFactory = std::function<QWidget*()>;

// Who opens a screen: a menu item, only another screen through a typed hand-off, or nothing (a
// screen built and registered that neither a menu item nor another screen opens).
enum class ScreenOpener { Menu, OtherScreen, Nothing };

void RegisterScreen(const QString& className, ScreenFactory factory, ScreenOpener opener = ScreenOpener::Menu);
bool IsScreenRegistered(const QString& className);
// A new instance, or nullptr when no such screen is registered.
QWidget* CreateScreen(const QString& className);
void UnregisterScreen(const QString& className);
// The class names of every screen registered with that opener, sorted.
QStringList RegisteredScreens(ScreenOpener opener = ScreenOpener::Menu);
