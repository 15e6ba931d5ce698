/*
 * Maps class names to widget factories in one shared table, which screens are registered in and
 * created from.
 */
#include "shell/ScreenRegistry.h"

#include <QHash>

namespace {
struct RegisteredScreen {
    ScreenFactory factory;
    ScreenOpener opener = ScreenOpener::Menu;
};
QHash<QString, RegisteredScreen>& registry()
{
    // Built on first use, so registering during static initialisation works in whatever order
    // files initialise.
    static QHash<QString, RegisteredScreen> screens;
    return screens;
}
} // namespace

void RegisterScreen(const QString& className, ScreenFactory factory, ScreenOpener opener)
{
    // Registering a name again replaces both its factory and its opener.
    registry().insert(className, {std::move(factory), opener});
}
bool IsScreenRegistered(const QString& className) { return registry().contains(className); }
void UnregisterScreen(const QString& className) { registry().remove(className); }

QStringList RegisteredScreens(ScreenOpener opener)
{
    QStringList names;
    for (auto it = registry().constBegin(); it != registry().constEnd(); ++it)
        if (it->opener == opener) names << it.key();
    // QHash iterates in no fixed order; sorting makes the result repeatable.
    names.sort();
    return names;
}

QWidget* CreateScreen(const QString& className)
{
    const auto it = registry().constFind(className);
    if (it == registry().constEnd()) return nullptr;
    QWidget* w = it->factory();
    // A name the factory set itself is kept.
    if (w && w->objectName().isEmpty()) w->setObjectName(className);
    return w;
}
