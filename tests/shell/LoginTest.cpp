/*
 * Drives the login window against a seeded database and checks who gets in, which messages appear
 * and what the current user holds afterwards. There are two ways in: the user and password boxes,
 * confirmed by click or key, and a command line handled while the window is constructed. Success
 * shows as an existing main window and a filled current user, and refusal as neither. Both are
 * global, so a test that logs in repeatedly resets them between attempts.
 */
#include "DbFixture.h"
#include "ShellSeed.h"

#include "platform/Program.h"
#include "platform/Settings.h"
#include "shell/MDIForm1.h"
#include "shell/frmLogin.h"

#include <QSettings>
#include <QTest>

class LoginTest : public DbFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since the seeding and the settings below rely on what it prepares.
        DbFixture::SetUp();
        SeedOrganisation();
        SaveSetting("CompanyName", "Name", "示范物业");
        // Counts the requests to end the program in place of ending it, which would stop the test
        // run.
        setEndProgramHandler([this](int) { ++ended; });
    }
    void TearDown() override
    {
        // The main window outlives the login window that created it, so it is destroyed here,
        // before the base takes down the database.
        MDIForm1::destroyInstance();
        DbFixture::TearDown();
    }
    // Calls the click handler directly, so the window need not be shown.
    void login(frmLogin& w, const QString& user, const QString& password)
    {
        w.TxtUser->setText(user);
        w.txtPassword->setText(password);
        w.cmdOK_Click();
    }
    int ended = 0;
};

TEST_F(LoginTest, RefusalsShowTheirMessageAndNothingElse)
{
    struct Case { QString user, password, message; int icon; };
    // The first two fail on an empty box, the third on a wrong password. The last two have a
    // correct password but no current post, and their message has no icon.
    const Case cases[] = {
        {"", "", "用户名不能为空!", vb::vbInformation},
        {"1001", "", "密码不能为空!", vb::vbInformation},
        {"1001", "wrong", "用户名或密码不正确,请重新输入!", vb::vbInformation},
        {"1003", "pw", "对不起，您没有岗位，请选择系统管理员", 0},   // left the company
        {"1004", "pw", "对不起，您没有岗位，请选择系统管理员", 0},   // every post ended
    };
    for (const Case& c : cases) {
        messages_.clear();
        frmLogin w;
        login(w, c.user, c.password);
        ASSERT_EQ(messages_.shown().size(), 1u) << c.user.toStdString();
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].icon(), c.icon);
        EXPECT_EQ(messages_.shown()[0].title, "Tesmaro");
        EXPECT_FALSE(MDIForm1::exists());
        EXPECT_TRUE(currentUser().gUserId.isEmpty());
    }
}

TEST_F(LoginTest, OnePostGoesStraightInWithBlanksAroundThePassword)
{
    frmLogin w;
    // An ordinary user's password is accepted with blanks around it; the super-user's below is
    // not.
    login(w, "1001", "  pw  ");
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    // The values come in pairs of code and name: user, department, post, then two further pairs.
    // The command line uses the same order.
    EXPECT_EQ(currentUser().values(), QStringList({"1001", "张敏", "D1", "一处", "P1", "收费员", "01", "管理处", "C1", "收费类"}));
    EXPECT_EQ(gCompanyName, "示范物业");
    EXPECT_EQ(gDbEdition, "2000");
    EXPECT_TRUE(MDIForm1::exists());
    EXPECT_TRUE(w.List1->isHidden());
}

TEST_F(LoginTest, TwoPostsAreListedAndTheChosenOneIsUsed)
{
    frmLogin w;
    login(w, "1002", "pw");
    ASSERT_EQ(w.List1->ListCount(), 2);
    EXPECT_FALSE(w.List1->isHidden());
    EXPECT_FALSE(w.Label2->isHidden());
    QStringList lines = {w.List1->List(0), w.List1->List(1)};
    // Sorted because the order of the two posts in the list is not fixed.
    lines.sort();
    EXPECT_EQ(lines, QStringList({"一处 收费员(主要)", "二处 经理(兼职)"}));
    // A correct password alone does not open the main window while a post has still to be chosen.
    EXPECT_FALSE(MDIForm1::exists());

    // Looks up where the second department's post stands, as it may be either entry.
    const int manager = w.List1->List(0).startsWith("二处") ? 0 : 1;
    w.List1->setListIndex(manager);
    w.List1_DblClick();
    EXPECT_EQ(currentUser().gDeptCode, "D2");
    EXPECT_EQ(currentUser().gPostCode, "P2");
    EXPECT_TRUE(MDIForm1::exists());
}

TEST_F(LoginTest, SuperUserComesFromTheInstallationSettingsOnly)
{
    {
        frmLogin w;
        login(w, "qv", "anything");   // no password set: the super-user is off
        EXPECT_EQ(messages_.texts(), QStringList({"用户名或密码不正确,请重新输入!"}));
    }
    QSettings install(installationSettingsFile(), QSettings::IniFormat);
    install.setValue("SuperUser/Password", "S3cret-Pass-0016");
    // Writes the value to the file at once, so that the login, which opens the settings
    // separately, can see it.
    install.sync();
    {
        frmLogin w;
        login(w, "qv", " S3cret-Pass-0016");   // compared exactly as typed
        EXPECT_NE(currentUser().gUserId, kSuperUserId);
    }
    messages_.clear();
    frmLogin w;
    login(w, "qv", "S3cret-Pass-0016");
    EXPECT_TRUE(messages_.shown().empty());
    // The super-user has an identity but no name, department or post, so the other nine values
    // stay empty.
    EXPECT_EQ(currentUser().values(), QStringList({kSuperUserId, "", "", "", "", "", "", "", "", ""}));
}

TEST_F(LoginTest, ConnectionFailureAtOkEndsTheProgram)
{
    SaveSetting("DBConfig", "Provider", "SQLite");
    SaveSetting("DBConfig", "Svr", tempPath("missing/none.db"));
    frmLogin w;
    login(w, "1001", "pw");
    // The first box gives the connection's own error, the second the general failure. After that
    // the program is asked to end exactly once.
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误信息："));
    EXPECT_EQ(messages_.shown()[1].text, "数据库连接失败!");
    EXPECT_EQ(messages_.shown()[1].title, "连接提示");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(MDIForm1::exists());
}

TEST_F(LoginTest, CommandLineIsCheckedAgainstTheDatabase)
{
    // The user part has ten fields separated by {}. The cases join it by 【】 with a connection
    // string and a company name, so a full command line has three parts.
    const QString valid = "1001{}张敏{}D1{}一处{}P1{}收费员{}01{}管理处{}C1{}收费类";
    const QStringList fromDatabase = {"1001", "张敏", "D1", "一处", "P1", "收费员", "01", "管理处", "C1", "收费类"};
    struct Case { QString name, commandLine; bool entersDirectly; };
    // Codes are checked and names are not: forged names still enter, but with the names from the
    // database, while a department that does not belong to the user is refused. The super-user's
    // line has nine separators and so the full ten fields; it is refused for the user, not for its
    // form.
    const Case cases[] = {
        {"valid", valid + "【】" + connectionString() + "【】外来公司", true},
        {"forged names with real codes", "1001{}王五{}D1{}总公司{}P1{}董事长{}09{}集团{}C9{}领导类【】" + connectionString() + "【】x", true},
        {"codes with blanks around them", " 1001 {}张敏{} D1 {}一处{}P1 {}收费员{}01{}管理处{}C1{}收费类【】" + connectionString() + "【】x", true},
        {"eleven fields", valid + "{}多余【】" + connectionString() + "【】x", false},
        {"empty connection part uses the settings", valid + "【】【】外来公司", true},
        {"too few parts", valid + "【】" + connectionString(), false},
        {"too few fields", "1001{}张敏{}D1【】" + connectionString() + "【】x", false},
        {"forged department", QString(valid).replace("{}D1{}", "{}D2{}") + "【】" + connectionString() + "【】x", false},
        {"left employee", QString(valid).replace("1001{}", "1003{}") + "【】" + connectionString() + "【】x", false},
        {"super-user refused", "超级用户{}{}{}{}{}{}{}{}{}【】" + connectionString() + "【】x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The main window and user of the previous case are removed, otherwise a refused line
        // could appear to have entered.
        MDIForm1::destroyInstance();
        currentUser() = CurrentUser();
        messages_.clear();
        // The command line is worked through in the constructor, so the result can be read at
        // once.
        frmLogin w(c.commandLine);
        EXPECT_EQ(w.loggedInAtLoad(), c.entersDirectly);
        EXPECT_EQ(MDIForm1::exists(), c.entersDirectly);
        EXPECT_EQ(currentUser().gUserId.isEmpty(), !c.entersDirectly);
        // The database's values, or none at all.
        EXPECT_EQ(currentUser().values(), c.entersDirectly ? fromDatabase : CurrentUser().values());
        EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
        EXPECT_EQ(w.Label1->text(), "V1.0版");
    }
    MDIForm1::destroyInstance();
    frmLogin w(valid + "【】" + connectionString() + "【】外来公司");
    // The third part replaces the company name that the settings hold.
    EXPECT_EQ(gCompanyName, "外来公司");
    EXPECT_EQ(currentUser().gPostName, "收费员");
}

TEST_F(LoginTest, CommandLineThatCannotConnectShowsTheLoginWindow)
{
    const QString line = "1001{}张敏{}D1{}一处{}P1{}收费员{}01{}管理处{}C1{}收费类【】Provider=SQLite;Data Source="
                         + tempPath("none.db") + "【】x";
    frmLogin w(line);
    EXPECT_FALSE(w.loggedInAtLoad());
    EXPECT_EQ(messages_.shown().size(), 2u);
    // Unlike a failure after pressing 确定, this one does not end the program; the user can still
    // log in by hand.
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(MDIForm1::exists());
}

TEST_F(LoginTest, EnterLogsInWithoutTheMouse)
{
    {
        // One post: Enter in the password box presses 确定.
        frmLogin w;
        w.show();
        w.TxtUser->setText("1001");
        QTest::keyClicks(w.txtPassword, "pw");
        // The key goes to the password box, not to the button, so the window itself has to pass
        // Enter on.
        QTest::keyClick(w.txtPassword, Qt::Key_Return);
        EXPECT_EQ(currentUser().gUserId, "1001");
        EXPECT_TRUE(MDIForm1::exists());
    }
    // Two posts: the list comes up with the first post selected; Enter or 确定 takes the selected one.
    for (const bool viaButton : {false, true}) {
        SCOPED_TRACE(viaButton ? "确定" : "Enter");
        MDIForm1::destroyInstance();
        // Forgets the user of the previous pass, so the post checked below comes from this one.
        currentUser() = CurrentUser();
        frmLogin w;
        w.show();
        w.TxtUser->setText("1002");
        w.txtPassword->setText("pw");
        QTest::keyClick(w.txtPassword, Qt::Key_Return);
        ASSERT_FALSE(w.List1->isHidden());
        EXPECT_EQ(w.List1->ListIndex(), 0);
        EXPECT_FALSE(MDIForm1::exists());
        w.List1->setListIndex(w.List1->List(0).startsWith("二处") ? 0 : 1);
        // With the list showing, the same button confirms the selected post instead of checking
        // the password again.
        if (viaButton) QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        else QTest::keyClick(w.List1, Qt::Key_Return);
        EXPECT_EQ(currentUser().gPostCode, "P2");
        EXPECT_TRUE(MDIForm1::exists());
    }
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
}

TEST_F(LoginTest, EscapeLeavesAsCancelDoes)
{
    for (const bool inPassword : {false, true}) {
        SCOPED_TRACE(inPassword ? "password box" : "user box");
        // Each pass counts from zero, so Escape must ask for the end exactly once from either box.
        ended = 0;
        frmLogin w;
        w.show();
        w.TxtUser->setText("1001");
        // The cast gives both branches of the conditional the type QWidget*.
        QTest::keyClick(inPassword ? static_cast<QWidget*>(w.txtPassword) : w.TxtUser, Qt::Key_Escape);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(MDIForm1::exists());
        EXPECT_TRUE(messages_.shown().empty());
    }
}
