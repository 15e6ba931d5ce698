#include "ServiceRace.h"
#include "TestCopies.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>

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

std::set<QString> StoredNumbers(const std::vector<QString>& lines)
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
