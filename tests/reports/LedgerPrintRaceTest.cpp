// Eight workstations printing both ledgers at once over overlapping buildings: each job reads
// exactly its own selection, and no work table is left behind.
#include "DbFixture.h"

#include "TestCopies.h"
#include "platform/canvas/RecordingCanvas.h"
#include "reports/property/HouseholdLedgerData.h"

#include <iostream>

using namespace reports;

namespace {
// Fewer buildings than the eight copies, so the modulo in the worker wraps and selections overlap:
// copy 5 prints buildings 5 and 0, copy 6 prints 0 and 1, copy 7 prints 1 and 2.
constexpr int kRaceBuildings = 6;
constexpr int kRaceRooms = 40;   // per building, one current household each

int LedgerTablesNamed(Db& db, const QString& name)
{
    // pg_class lists relations of all sessions, temporary ones included, so a table left by
    // another connection is counted too.
    if (db.engine() == Db::Engine::PostgreSQL)
        return db.scalar("SELECT COUNT(*) FROM pg_class WHERE relname = ?", {name}).toInt();
    return db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = ?", {name}).toInt();
}
} // namespace

// TESMARO_LPR_WORKER holds "households K" or "rooms K": the copy prints buildings K and K + 1.
TEST(LedgerPrintRaceWorker, Run)
{
    // Splitting an unset variable gives one empty string, so value(0) is empty and the test skips
    // itself in an ordinary run.
    const QStringList mode = qEnvironmentVariable("TESMARO_LPR_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by LedgerPrintRaceTest only";
    RegisterHouseholdLedgerLayouts();
    auto db = Db::open(qEnvironmentVariable("TESMARO_LPR_DB"), 30);
    const int k = mode.value(1).toInt();
    LedgerPrint print;
    print.report = mode[0] == QLatin1String("rooms") ? LedgerReport::BuildingRooms : LedgerReport::Households;
    QStringList mine;
    for (int b : {k % kRaceBuildings, (k + 1) % kRaceBuildings}) {
        print.buildings.push_back(
            db->scalar("SELECT L_ID FROM 楼表 WHERE 地址1 = ?", {QString::number(b)}).toLongLong());
        mine << QString("B%1-").arg(b);
    }
    // Opening the database and looking up the buildings come before "ready", so that nothing but
    // the print itself is left to do once "go" arrives.
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    RecordingCanvas rec;
    const int printed = PrintLedger(*db, print, rec);
    int own = 0, foreign = 0;
    for (const QString& t : rec.texts()) {
        // Household names look like "B3-17"; headings and other printed texts lack that form and
        // are left out of both counts.
        if (!t.startsWith('B') || !t.contains('-')) continue;
        bool isMine = false;
        for (const QString& prefix : mine) isMine = isMine || t.startsWith(prefix);
        ++(isMine ? own : foreign);
    }
    // The reply is mode, return value of PrintLedger, own names and foreign names. A correct copy
    // says "rooms 5 80 80 0".
    SayToParent(QStringLiteral("%1 %2 %3 %4").arg(mode.join(' ')).arg(printed).arg(own).arg(foreign));
}

class LedgerPrintRaceTest : public DbFixture {};

TEST_F(LedgerPrintRaceTest, EachPrintReadsItsOwnSelection)
{
    for (int b = 0; b < kRaceBuildings; ++b) {
        const qint64 building = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('0101', ?)", {QString::number(b)}, "L_ID");
        std::vector<QVariantList> households;
        for (int r = 0; r < kRaceRooms; ++r) {
            const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, QString::number(r)}, "S_ID");
            households.push_back({room, "新进户", QString("B%1-%2").arg(b).arg(r)});
        }
        db().insertRows("业主表", {"S_ID", "说明", "姓名"}, households);
    }
    QStringList modes;
    for (int i = 0; i < 8; ++i) modes << QString("%1 %2").arg(i % 2 ? "rooms" : "households").arg(i);
    const std::vector<QString> lines =
        RaceTestCopies("LedgerPrintRaceWorker.Run", "TESMARO_LPR_DB", connectionString(), "TESMARO_LPR_WORKER", modes);
    QStringList said(lines.begin(), lines.end());
    said.sort();
    QStringList expected;
    // Two buildings of 40 rooms with one household each make 80 for both the return value and the
    // own names, and no foreign name may appear.
    for (const QString& m : modes) expected << QString("%1 %2 %2 0").arg(m).arg(2 * kRaceRooms);
    // Both lists are sorted, so the comparison does not depend on the order in which the replies
    // are returned.
    expected.sort();
    EXPECT_EQ(said, expected);
    EXPECT_EQ(LedgerTablesNamed(db(), LedgerWorkTableName()), 0);
}
