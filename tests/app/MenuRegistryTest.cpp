// The menu and the screen registry name the same screens: every registered screen is opened by a
// menu item (a misspelt name in the menu leaves its screen unreached), and every item naming a
// registered screen opens that screen. Other screens open each other through the shell's typed
// hand-offs, so only the menu creates a screen by its name.
#include "DbFixture.h"
#include "SourceTree.h"
#include "app/AllScreens.h"

#include "shell/MDIForm1.h"
#include "shell/MainMenu.h"
#include "shell/ScreenRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

class MenuRegistryTest : public DbFixture {
protected:
    void TearDown() override
    {
        MDIForm1::destroyInstance();
        DbFixture::TearDown();
    }
};

TEST_F(MenuRegistryTest, MenuAndRegistryNameTheSameScreens)
{
    RegisterAllScreens();
    currentUser() = CurrentUser::superUser();
    // A screen that sums by house nature refuses to load without one.
    exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
    MDIForm1& main = MDIForm1::instance();

    QSet<QString> named;
    for (const MenuEntry& e : MainMenuEntries()) {
        const QString screen = QString::fromUtf8(e.screen);
        if (screen.isEmpty()) continue;
        named.insert(screen);
        if (!IsScreenRegistered(screen)) continue;
        SCOPED_TRACE(e.name);
        const QWidget* opened = main.openMenuScreen(QString::fromUtf8(e.name));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->objectName(), screen);
        // A hidden item cannot be chosen (Qt disables a hidden action); its screen opens all the same.
        if (!e.hidden) EXPECT_TRUE(main.menuItem(QString::fromUtf8(e.name))->isEnabled());
    }
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();

    const QStringList registered = RegisteredScreens();
    EXPECT_FALSE(registered.isEmpty());
    for (const QString& screen : registered)
        EXPECT_TRUE(named.contains(screen)) << screen.toStdString() << " is registered but no menu item opens it";
}

TEST(MenuRegistry, OnlyTheMenuCreatesScreensByName)
{
    // The registry itself, and the main window that opens the menu's items.
    const QSet<QString> allowed = {"src/shell/ScreenRegistry.h", "src/shell/ScreenRegistry.cpp", "src/shell/MDIForm1.cpp"};
    const QRegularExpression call(QStringLiteral("\\bCreateScreen\\s*\\("));
    const QStringList files = SourceFiles();
    QStringList outside;
    for (const QString& file : files) {
        if (allowed.contains(file)) continue;
        const QStringList lines = ReadSource(file).split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(call)) outside << file + ':' + QString::number(i + 1) + ": " + lines[i].trimmed();
    }
    EXPECT_GT(files.size(), 100) << "the sources were not found under " << SourceRoot().toStdString();
    EXPECT_TRUE(outside.isEmpty()) << "CreateScreen outside the menu:\n" << outside.join('\n').toStdString();
}
