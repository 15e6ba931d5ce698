// The built program, started as a user starts it and driven by the robot plugin, ends with status
// 0 on every way out: the connection and the windows close before the application object goes.
#include "BuiltProgram.h"

#include "shell/Demo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class ExitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        CreateDemoDatabase(demo());
    }

    QString demo() const { return temp_.filePath("demo.db"); }

    // The launcher's line for the demo cashier: real codes, the other values as a caller sent them.
    QString commandLine(const QString& names) const
    {
        return "1001{}" + names + "【】Provider=SQLite;Data Source=" + demo() + "【】示范物业";
    }

    ProgramOutcome run(const QStringList& args, const QString& steps) { return RunBuiltProgram(args, steps, temp_.path()); }

    QTemporaryDir temp_;
};
TEST_F(ExitTest, EveryWayOutEndsWithStatusZero)
{
    const QString cashier = commandLine("王五{}0101{}总公司{}P011{}董事长{}01{}x{}1{}x");
    struct Case { const char* name; QStringList args; QString steps; };
    const Case cases[] = {
        {"command line, then 退出系统 → 退出", {cashier}, "trigger 退出"},
        {"command line, then the main window's close box", {cashier}, "close MDIForm1"},
        {"cancel at once", {"--demo", demo()}, "click cmdCancel"},
        {"refused login, then cancel", {"--demo", demo()},
         "focus TxtUser\nkeys 1001\nkey Return\nkeys wrong\nkey Return\n"
         "box 用户名或密码不正确,请重新输入!\nclick cmdCancel"},
        {"refused login, then the login window's close box", {"--demo", demo()},
         "focus TxtUser\nkeys 1001\nkey Return\nkeys wrong\nkey Return\n"
         "box 用户名或密码不正确,请重新输入!\nclose frmLogin"},
        {"keyboard login with a post from the list, About, log-out cancelled", {"--demo", demo()},
         "focus TxtUser\nkeys 1002\nkey Return\nkeys 1234\nkey Return\nkey Down\nkey Return\n"
         "trigger 关于软件\nclick cmdOK\ntrigger 注销\nclick cmdCancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramOutcome out = run(c.args, c.steps);
        EXPECT_EQ(out.status, 0) << out.errors.toStdString();
    }
}

} // namespace
