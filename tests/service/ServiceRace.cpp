#include "ServiceRace.h"
#include "TestCopies.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

std::unique_ptr<Db> OpenRaceConnection(const char* databaseVariable)
{
    auto db = Db::open(qEnvironmentVariable(databaseVariable), 30);
    db->setLockWait(120);
    if (db->engine() == Db::Engine::SQLite) db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    return db;
}

void StoreAndSay(int rounds, const std::function<QString()>& store)
{
    try {
        for (int i = 0; i < rounds; ++i) SayToParent(QStringLiteral("stored ") + store());
    } catch (const std::exception& e) {
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

std::set<QString> StoredNumbers(const QStringList& lines)
{
    std::set<QString> numbers;
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("stored "))) << line.toStdString();
        numbers.insert(line.section(u' ', 1));
    }
    return numbers;
}

bool ReadyAndWaitForGo()
{
    SayToParent(QStringLiteral("ready"));
    std::string go;
    return std::getline(std::cin, go) && go == "go";
}

QStringList RaceTestCopies(const QString& workerTest, int copies,
                           std::initializer_list<std::pair<QString, QString>> env)
{
    std::vector<std::unique_ptr<QProcess>> started;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(started); });
    for (int i = 0; i < copies; ++i) started.push_back(StartTestCopy(workerTest, env));
    const QDeadlineTimer deadline(280 * 1000);
    for (auto& c : started)
        if (NextCopyLine(*c, deadline) != QStringLiteral("ready")) {
            ADD_FAILURE() << "a copy did not get ready: " << c->readAllStandardError().toStdString();
            return {};
        }
    // All are told only once all are ready, so they start together.
    for (auto& c : started) {
        c->write("go\n");
        c->waitForBytesWritten(int(deadline.remainingTime()));
        c->closeWriteChannel();
    }
    QStringList lines;
    for (auto& c : started)
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline))
            lines << line;
    return lines;
}
