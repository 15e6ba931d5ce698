#include "shell/ScreenRegistry.h"

#include <QHash>

namespace {
QHash<QString, ScreenFactory>& registry()
{
    static QHash<QString, ScreenFactory> screens;
    return screens;
}
QHash<QString, ScreenCommand>& commands()
{
    static QHash<QString, ScreenCommand> registered;
    return registered;
}
} // namespace

void RegisterScreen(const QString& className, ScreenFactory factory) { registry().insert(className, std::move(factory)); }
bool IsScreenRegistered(const QString& className) { return registry().contains(className); }
void UnregisterScreen(const QString& className) { registry().remove(className); }

QStringList RegisteredScreens()
{
    QStringList names = registry().keys();
    names.sort();
    return names;
}

QWidget* CreateScreen(const QString& className)
{
    const auto it = registry().constFind(className);
    if (it == registry().constEnd()) return nullptr;
    QWidget* w = (*it)();
    if (w && w->objectName().isEmpty()) w->setObjectName(className);
    return w;
}

void RegisterScreenCommand(const QString& className, ScreenCommand command) { commands().insert(className, std::move(command)); }
void UnregisterScreenCommand(const QString& className) { commands().remove(className); }
bool HasScreenCommand(const QString& className) { return commands().contains(className); }

bool RunScreenCommand(const QString& className, const QVariantMap& args)
{
    const auto it = commands().constFind(className);
    if (it == commands().constEnd()) return false;
    (*it)(args);
    return true;
}
