#include "TestCopies.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <QProcessEnvironment>
#include <cstdio>

namespace {
std::unique_ptr<QProcess> startCopy(const QString& workerTest, std::initializer_list<std::pair<QString, QString>> env,
                                    const std::pair<QString, QString>& more = {})
{
    auto copy = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : env) environment.insert(name, value);
    if (!more.first.isEmpty()) environment.insert(more.first, more.second);
    copy->setProcessEnvironment(environment);
    copy->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + workerTest});
    return copy;
}
} // namespace

std::unique_ptr<QProcess> StartTestCopy(const QString& workerTest,
                                        std::initializer_list<std::pair<QString, QString>> env)
{
    return startCopy(workerTest, env);
}

QString NextCopyLine(QProcess& copy, const QDeadlineTimer& deadline)
{
    for (;;) {
        while (!copy.canReadLine())
            if (!copy.waitForReadyRead(int(deadline.remainingTime()))) return {};
        const QString line = QString::fromUtf8(copy.readLine()).trimmed();
        if (line.startsWith('@')) return line.mid(1);
    }
}

void KillTestCopies(std::vector<std::unique_ptr<QProcess>>& copies)
{
    for (auto& c : copies) {
        c->kill();
        c->waitForFinished(5000);
    }
}

std::vector<QString> RaceTestCopies(const QString& workerTest, std::initializer_list<std::pair<QString, QString>> env,
                                    const QString& modeVariable, const std::vector<QString>& modes)
{
    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (const QString& mode : modes) copies.push_back(startCopy(workerTest, env, {modeVariable, mode}));
    const QDeadlineTimer deadline(240 * 1000);
    std::vector<QString> lines;
    for (auto& c : copies) {
        const QString ready = NextCopyLine(*c, deadline);
        EXPECT_EQ(ready, "ready") << c->readAllStandardError().toStdString();
        if (ready != "ready") return lines;
    }
    for (auto& c : copies) {
        c->write("go\n");
        c->waitForBytesWritten(int(deadline.remainingTime()));
        c->closeWriteChannel();
    }
    for (auto& c : copies) {
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline)) lines.push_back(line);
        EXPECT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
    }
    return lines;
}

void SayToParent(const QString& line)
{
    // Marked, so the parent tells them from the framework's own lines.
    std::printf("@%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}
