// The built program, started as a user starts it and driven by the robot plugin, ends with status
// 0 on every way out: the connection and the windows close before the application object goes.
#include "shell/Demo.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Outcome {
    int status = -1;        // exit status, or -1 when the program crashed or hung
    QString errors;
};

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

    Outcome run(const QStringList& args, const QString& steps)
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_QPA_GENERIC_PLUGINS", "tesmarorobot");
        env.insert("QT_PLUGIN_PATH", TESMARO_ROBOT_PLUGINS);
        env.insert("TESMARO_ROBOT_STEPS", steps);
        // The user's own settings and data stay out of it.
        env.insert("HOME", temp_.path());
        env.insert("XDG_CONFIG_HOME", temp_.filePath("config"));
        env.insert("XDG_DATA_HOME", temp_.filePath("data"));
        program.setProcessEnvironment(env);
        program.start(TESMARO_PROGRAM, args);
        Outcome out;
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            out.errors = "no exit within a minute";
            return out;
        }
        out.errors = QString::fromLocal8Bit(program.readAllStandardError());
        if (program.exitStatus() == QProcess::NormalExit) out.status = program.exitCode();
        return out;
    }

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
        const Outcome out = run(c.args, c.steps);
        EXPECT_EQ(out.status, 0) << out.errors.toStdString();
    }
}

} // namespace
