// Screens register here as they are built; the menu and other screens open them by class name
// ("frm房屋性质变更"), so the shell never depends on the areas above it.
#pragma once
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

using ScreenFactory = std::function<QWidget*()>;

void RegisterScreen(const QString& className, ScreenFactory factory);
bool IsScreenRegistered(const QString& className);
// A new instance, or nullptr when no such screen is registered.
QWidget* CreateScreen(const QString& className);
void UnregisterScreen(const QString& className);
// The class names of every registered screen, sorted.
QStringList RegisteredScreens();

// Screens that open with arguments (a room, a household) register a command under their class
// name; a caller runs it when it is there and leaves the feature out when it is not.
using ScreenCommand = std::function<void(const QVariantMap& args)>;
void RegisterScreenCommand(const QString& className, ScreenCommand command);
void UnregisterScreenCommand(const QString& className);
bool HasScreenCommand(const QString& className);
// Runs the command; false when none is registered.
bool RunScreenCommand(const QString& className, const QVariantMap& args);
