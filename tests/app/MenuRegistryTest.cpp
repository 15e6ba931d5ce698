// The menu and the screen registry name the same screens: every screen registered for the menu is
// opened by a menu item (a misspelt name in the menu leaves its screen unreached), and every item
// naming a registered screen opens that screen. Other screens open each other through the shell's
// typed hand-offs, so only the menu creates a screen by its name. A screen registered as opened by
// nothing has neither a menu item nor code that builds it, and the README says so.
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
        if (!e.hidden) { EXPECT_TRUE(main.menuItem(QString::fromUtf8(e.name))->isEnabled()); }
    }
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();

    const QStringList registered = RegisteredScreens();
    EXPECT_FALSE(registered.isEmpty());
    for (const QString& screen : registered)
        EXPECT_TRUE(named.contains(screen)) << screen.toStdString() << " is registered but no menu item opens it";
    for (const QString& screen : RegisteredScreens(ScreenOpener::Nothing))
        EXPECT_FALSE(named.contains(screen)) << screen.toStdString() << " is marked as opened by nothing but a menu item names it";
}

namespace {

// The lines of the sources, outside the registrations, that build the class: `new C`, a local
// `C screen(…)`, or `<C>` (a pointer to one kept by another screen, a factory of it). As far as a
// text search can tell, these are the hand-offs and screens that open it.
QStringList ConstructionsOf(const QString& className)
{
    const QString name = QRegularExpression::escape(className);
    const QString word = QStringLiteral("[\\p{L}\\p{N}_]");
    const QRegularExpression built(QStringLiteral("(?<!%1)new\\s+%2(?!%1)|(?<![\\p{L}\\p{N}_:])%2\\s+[\\p{L}_]%1*\\s*[;({]|<%2>")
                                       .arg(word, name));
    static const std::vector<std::pair<QString, QStringList>> sources = [] {
        std::vector<std::pair<QString, QStringList>> all;
        for (const QString& file : SourceFiles()) all.emplace_back(file, ReadSource(file).split('\n'));
        return all;
    }();
    QStringList found;
    for (const auto& [file, lines] : sources)
        for (int i = 0; i < lines.size(); ++i)
            if (!lines[i].contains("RegisterScreen(") && lines[i].contains(built))
                found << file + ':' + QString::number(i + 1) + ": " + lines[i].trimmed();
    return found;
}

// The README's section on what the program does not do.
QString ReadmeLimits()
{
    const QString readme = ReadSource("README.md");
    const qsizetype start = readme.indexOf("## What it does not do");
    if (start < 0) return {};
    const qsizetype end = readme.indexOf("\n## ", start + 1);
    return readme.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

TEST_F(MenuRegistryTest, ScreensOpenedByNothingAreBuiltNowhereAndNamedInTheReadme)
{
    RegisterAllScreens();
    currentUser() = CurrentUser::superUser();
    const QString limits = ReadmeLimits();
    ASSERT_FALSE(limits.isEmpty()) << "README.md has no section on what it does not do";
    const QStringList nothing = RegisteredScreens(ScreenOpener::Nothing);
    EXPECT_FALSE(nothing.isEmpty());
    for (const QString& screen : nothing) {
        SCOPED_TRACE(screen.toStdString());
        EXPECT_EQ(ConstructionsOf(screen), QStringList()) << "marked as opened by nothing, but built here";
        std::unique_ptr<QWidget> widget(CreateScreen(screen));
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(limits.contains(widget->windowTitle()))
            << "the README does not say that nothing opens " << widget->windowTitle().toStdString();
    }
    // A screen marked as opened by another one is built by it somewhere.
    for (const QString& screen : RegisteredScreens(ScreenOpener::OtherScreen))
        EXPECT_FALSE(ConstructionsOf(screen).isEmpty()) << screen.toStdString() << " is marked as opened by another screen, but no code builds it";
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
