/*
 * Runs the test executable again as child processes and talks to them over their standard streams.
 * A worker marks its lines with "@"; the parent reads those one at a time and sets the rest aside,
 * so a failure message can still show it. A race starts its copies, collects "ready" from each,
 * releases them with "go" and then reads their results, all against one deadline. The read
 * position and the set-aside text live on each QProcess, so reading is destructive and its order
 * matters.
 */
#include "TestCopies.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
// The temporary folder of one copy, removed with its process: a killed copy cannot remove the
// folders it made there itself.
class CopyTemporaryFolder : public QObject {
public:
    explicit CopyTemporaryFolder(QObject* copy) : QObject(copy) {}
    QTemporaryDir folder;
};

std::unique_ptr<QProcess> startCopy(const QString& workerTest, const std::vector<std::pair<QString, QString>>& env)
{
    auto copy = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Deleted after the process has ended: ~QProcess kills and waits for it before its children go.
    environment.insert(QStringLiteral("TMPDIR"), (new CopyTemporaryFolder(copy.get()))->folder.path());
    // Inserted after TMPDIR, so a caller's value for that name wins; of a name given twice the
    // last value stays.
    for (const auto& [name, value] : env) environment.insert(name, value);
    copy->setProcessEnvironment(environment);
    copy->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + workerTest});
    return copy;
}
} // namespace

std::unique_ptr<QProcess> StartTestCopy(const QString& workerTest,
                                        std::initializer_list<std::pair<QString, QString>> env)
{
    return startCopy(workerTest, {env.begin(), env.end()});
}

namespace {
// The framework's lines NextCopyLine passed over, kept on the copy for CopyOutput.
constexpr const char* kSkippedOutput = "tesmaroSkippedOutput";
} // namespace

QString NextCopyLine(QProcess& copy, const QDeadlineTimer& deadline)
{
    for (;;) {
        // A wait that fails means the deadline passed or the copy ended. An unfinished last line
        // stays in the buffer, where CopyOutput picks it up.
        while (!copy.canReadLine())
            if (!copy.waitForReadyRead(int(deadline.remainingTime()))) return {};
        const QByteArray raw = copy.readLine();
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('@')) return line.mid(1);
        // "@ready\n" comes back as "ready", while "[ RUN ] ...\n" is appended here with its
        // newline; the property reads as empty the first time.
        copy.setProperty(kSkippedOutput, copy.property(kSkippedOutput).toByteArray() + raw);
    }
}

std::string CopyOutput(QProcess& copy)
{
    // Draining: the streams are empty afterwards, and a second call repeats just the skipped
    // lines.
    return (copy.readAllStandardError() + copy.property(kSkippedOutput).toByteArray() + copy.readAllStandardOutput()).toStdString();
}

void KillTestCopies(std::vector<std::unique_ptr<QProcess>>& copies)
{
    for (auto& c : copies) {
        c->kill();
        c->waitForFinished(5000);
    }
}

void SayToParent(const QString& line)
{
    // Marked, so the parent tells them from the framework's own lines.
    std::printf("@%s\n", line.toUtf8().constData());
    // Output to a pipe is buffered in blocks, so without the flush the parent would wait for a
    // line still held here.
    std::fflush(stdout);
}

void SayToParentAndAwaitKill(const QString& line)
{
    SayToParent(line);
    for (;;) QThread::sleep(1);
}

::testing::AssertionResult KillCopyWhenItSays(QProcess& copy, const QString& line)
{
    const QString said = NextCopyLine(copy, QDeadlineTimer(120 * 1000));
    // The copy's first own line decides; a different one is not skipped.
    if (said != line)
        return ::testing::AssertionFailure() << "the copy said \"" << said.toStdString() << "\" for \"" << line.toStdString()
                                             << "\":\n" << CopyOutput(copy);
    copy.kill();
    if (!copy.waitForFinished(10000)) return ::testing::AssertionFailure() << "the killed copy did not end";
    return ::testing::AssertionSuccess();
}

namespace {
// Starts one copy per mode, lets them all go at once after each said "ready", and gathers their lines.
std::vector<QString> raceCopies(const QString& workerTest, const std::vector<std::pair<QString, QString>>& env,
                                const QString& modeVariable, const std::vector<QString>& modes, int seconds,
                                bool requireCleanExit)
{
    std::vector<std::unique_ptr<QProcess>> copies;
    // Declared after copies, so it runs before they are destroyed, on the early return too.
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    // Shared by all phases: of 240 seconds, 50 spent getting ready leave 190 for the results.
    const QDeadlineTimer deadline(seconds * 1000);
    for (const QString& mode : modes) {
        std::vector<std::pair<QString, QString>> withMode = env;
        withMode.emplace_back(modeVariable, mode);
        copies.push_back(startCopy(workerTest, withMode));
    }
    std::vector<QString> lines;
    for (auto& c : copies) {
        const QString ready = NextCopyLine(*c, deadline);
        EXPECT_EQ(ready, "ready") << c->readAllStandardError().toStdString();
        // ASSERT_EQ cannot be used in a function that returns a value, hence the separate check.
        if (ready != "ready") return lines;
    }
    for (auto& c : copies) {
        c->write("go\n");
        c->waitForBytesWritten(int(deadline.remainingTime()));
        c->closeWriteChannel();
    }
    for (auto& c : copies) {
        // An empty line of the copy's own would also end this loop.
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline)) lines.push_back(line);
        // waitForFinished returns false for a process that has already ended, so the state is
        // asked first.
        EXPECT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
        if (requireCleanExit) {
            EXPECT_TRUE(c->exitStatus() == QProcess::NormalExit && c->exitCode() == 0)
                << CopyOutput(*c);
        }
    }
    return lines;
}
} // namespace

std::vector<QString> RaceTestCopies(const QString& workerTest, std::initializer_list<std::pair<QString, QString>> env,
                                    const QString& modeVariable, const std::vector<QString>& modes)
{
    // Exit statuses are not checked here, so the caller judges by the lines.
    return raceCopies(workerTest, env, modeVariable, modes, 240, false);
}

std::vector<QString> RaceTestCopies(const QString& workerTest, const QString& dbVariable, const QString& connection,
                                    const QString& modeVariable, const QStringList& modes, int seconds)
{
    return raceCopies(workerTest, {{dbVariable, connection}}, modeVariable, std::vector<QString>(modes.begin(), modes.end()),
                      seconds, true);
}
