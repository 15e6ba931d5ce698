#include "shell/ScreenRegistry.h"

#include <QHash>

namespace {
QHash<QString, ScreenFactory>& registry()
{
    static QHash<QString, ScreenFactory> screens;
    return screens;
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
