#include "TestCopies.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <cstdio>

std::unique_ptr<QProcess> StartTestCopy(const QString& workerTest,
                                        std::initializer_list<std::pair<QString, QString>> env)
{
    auto copy = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : env) environment.insert(name, value);
    copy->setProcessEnvironment(environment);
    copy->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + workerTest});
    return copy;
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

void SayToParent(const QString& line)
{
    // Marked, so the parent tells them from the framework's own lines.
    std::printf("@%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}
