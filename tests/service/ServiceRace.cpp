/*
 * Serves both sides of a numbering race: a copy opens its connection, reports ready, waits for
 * "go" and sends one line per stored number, and the parent then checks the collected lines
 * against the table.
 */
#include "ServiceRace.h"
#include "TestCopies.h"

#include <gtest/gtest.h>
#include <iostream>
#include <set>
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
        // simplified() folds line breaks into blanks, so an error stays one line. Lacking the
        // "stored " prefix, it fails the parent's check and shows its text there.
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

void ExpectDistinctNumbersStored(const std::vector<QString>& lines, Db& db, const QString& table,
                                 const QString& numberColumn, int expected)
{
    std::set<QString> numbers;
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("stored "))) << line.toStdString();
        numbers.insert(line.section(u' ', 1));
    }
    EXPECT_EQ(lines.size(), size_t(expected));
    ASSERT_EQ(numbers.size(), size_t(expected));
    // Padded to eight digits, text order equals number order. With 1600 distinct numbers, a
    // highest of 00001600 leaves no room for a gap.
    EXPECT_EQ(*numbers.rbegin(), QStringLiteral("%1").arg(expected, 8, 10, QLatin1Char('0')));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(), expected);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(DISTINCT %1) FROM %2").arg(numberColumn, table)).toInt(), expected);
}

bool ReadyAndWaitForGo()
{
    SayToParent(QStringLiteral("ready"));
    std::string go;
    return std::getline(std::cin, go) && go == "go";
}
