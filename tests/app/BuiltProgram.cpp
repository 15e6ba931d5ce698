/*
 * Runs the program as a child process under a prepared environment, blocks until it ends, and
 * returns its exit code and error output.
 */
#include "BuiltProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

ProgramOutcome RunBuiltProgram(const QStringList& args, const QString& steps, const QString& home)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_QPA_GENERIC_PLUGINS", "tesmarorobot");
    env.insert("QT_PLUGIN_PATH", TESMARO_ROBOT_PLUGINS);
    env.insert("TESMARO_ROBOT_STEPS", steps);
    env.insert("HOME", home);
    // XDG folders inherited from the caller would take precedence over HOME, so they are
    // redirected too.
    env.insert("XDG_CONFIG_HOME", QDir(home).filePath("config"));
    env.insert("XDG_DATA_HOME", QDir(home).filePath("data"));
    program.setProcessEnvironment(env);
    program.start(TESMARO_PROGRAM, args);
    ProgramOutcome out;
    if (!program.waitForFinished(60000)) {
        program.kill();
        // Waits for the killed child to end, so that QProcess is not destroyed while it runs.
        program.waitForFinished();
        out.errors = "no exit within a minute";
        return out;
    }
    out.errors = QString::fromLocal8Bit(program.readAllStandardError());
    // exitCode() is meaningless after a crash, so status then keeps its -1.
    if (program.exitStatus() == QProcess::NormalExit) out.status = program.exitCode();
    return out;
}

QString BuiltProgramFolder() { return QFileInfo(TESMARO_PROGRAM).absolutePath(); }
