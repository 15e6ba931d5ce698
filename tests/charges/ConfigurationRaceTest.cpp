// Eight workstations at once, each a copy of this test program with its own connection: four
// apply standard configurations to overlapping households, two exchange and edit single items
// of those households, two create configurations of one office.
#include "RentalFixture.h"
#include "TestCopies.h"

#include "charges/rental/RentalConfigurationData.h"

#include <iostream>
#include <map>
#include <set>
#include <string>

namespace configuration_race {

using namespace rental;

// The loop in itemsOf and the parent's final check both use this count, so a household holding
// rows of two configurations at once would show more than four names.
constexpr int kItemsPerConfiguration = 4;
// Appliers and exchangers both repeat their whole list this many times. Four appliers with 6
// rounds give the 24 successful applications the parent expects.
constexpr int kRounds = 6;
// A fixed day keeps the run independent of the real clock. The exchange date used below,
// 2026-03-04, is the day before it.
const QDate kRaceToday(2026, 3, 5);

// Configuration k's items: "C<k>-1" to "C<k>-4".
std::vector<FlatEquipmentItem> itemsOf(int configuration)
{
    std::vector<FlatEquipmentItem> items;
    for (int i = 1; i <= kItemsPerConfiguration; ++i) {
        FlatEquipmentItem item;
        item.category = QStringLiteral("家具");
        // The configuration number stands before the dash, so the parent can read back which
        // configuration a row came from: "C3-2" gives "C3".
        item.name = QStringLiteral("C%1-%2").arg(configuration).arg(i);
        item.unit = QStringLiteral("件");
        item.quantity = QStringLiteral("1");
        items.push_back(item);
    }
    return items;
}

// The copy's part: TESMARO_CONFIG_WORKER holds "apply K ROOM:HOUSEHOLD…", "exchange W HOUSEHOLD…"
// or "create OFFICE COUNT"; skipped otherwise.
TEST(ConfigurationRaceWorker, Run)
{
    // Without the variable the first word is empty and the test skips itself, so an ordinary run
    // of the whole program does not start a worker's part.
    const QStringList mode = qEnvironmentVariable("TESMARO_CONFIG_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by ConfigurationRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_CONFIG_DB"), 30);
    db->setLockWait(60);
    // The connection is opened before "ready" is said, so the time it takes to connect stays out
    // of the contest. The copy then blocks on its standard input, and end of input or any word
    // other than "go" fails it.
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    try {
        if (mode[0] == QLatin1String("apply")) {
            std::vector<ShownRoom> rooms;
            // The list starts at index 2, after the mode and the configuration number. A part such
            // as "12:34" becomes room 12 with household 34.
            for (int i = 2; i < mode.size(); ++i) rooms.push_back({mode[i].section(':', 0, 0).toLongLong(), mode[i].section(':', 1).toLongLong()});
            int applied = 0;
            // An empty result counts as 1 and anything else as 0, so a copy reports 6 only when
            // all of its rounds came back empty.
            for (int round = 0; round < kRounds; ++round)
                applied += ApplyConfiguration(*db, itemsOf(mode[1].toInt()), rooms, kRaceToday).empty();
            SayToParent("applied " + QString::number(applied));
        } else if (mode[0] == QLatin1String("exchange")) {
            // n runs on across rounds and households and the worker's number is part of the text,
            // so the two exchangers never offer the same new number: W1-1, W1-2 and so on beside
            // W2-1.
            int exchanged = 0, n = 0;
            for (int round = 0; round < kRounds; ++round)
                for (int i = 2; i < mode.size(); ++i) {
                    const qint64 household = mode[i].toLongLong();
                    // Another copy may end or replace these rows between this read and the two
                    // writes below, so the ids can already be stale. The count therefore takes
                    // just the exchanges that return a value.
                    const auto items = CurrentEquipmentOf(*db, household);
                    // front() and back() need at least one row.
                    if (items.empty()) continue;
                    const QString number = QStringLiteral("W%1-%2").arg(mode[1]).arg(++n);
                    exchanged += ExchangeFlatEquipment(*db, household, items.front().id, "2026-03-04", "换", number, kRaceToday)
                                     .has_value();
                    EquipmentSave save;
                    save.householdId = household;
                    save.today = kRaceToday;
                    // The edit goes to the last row and the exchange to the first. They meet on
                    // one row when the household has a single item.
                    save.edited.push_back({items.back().id, QStringLiteral("1"), "改" + number, items.back().number});
                    // The result is not counted, since the parent compares only exchanges with
                    // ended rows.
                    SaveFlatEquipment(*db, save);
                }
            SayToParent("exchanged " + QString::number(exchanged));
        } else {
            for (int i = 0; i < mode.value(2).toInt(); ++i) {
                // Without a code the copy says "full". The parent does not collect that line, so
                // it shows up there as fewer than 30 numbers.
                const auto code = CreateConfiguration(*db, mode[1], "并发", "一房", "标配", kRaceToday);
                SayToParent(code ? "created " + *code : QStringLiteral("full"));
            }
        }
    } catch (const std::exception& e) {
        // simplified() folds line breaks into spaces. The parent looks at the start of each line,
        // so the message has to stay on the line that begins with "failed".
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

using ConfigurationRaceTest = RentalFixture;

TEST_F(ConfigurationRaceTest, EachHouseholdHoldsOneConfigurationAndEveryNumberIsDistinct)
{
    std::vector<ShownRoom> shown;
    for (int i = 0; i < 8; ++i) {
        const qint64 room = addRoom(QString::number(301 + i), "50");
        shown.push_back({room, addHousehold(room, "租户" + QString::number(i))});
    }
    // With configuration 0 in place beforehand, an exchanger that gets in ahead of the appliers
    // still finds rows to work on.
    ApplyConfiguration(db(), itemsOf(0), shown, kRaceToday);
    // Each applier takes five of the eight households, the next one starting one further on.
    QStringList modes;
    for (int k = 1; k <= 4; ++k) {
        QString mode = "apply " + QString::number(k);
        // Applier 1 takes indexes 0 to 4 and applier 4 takes 3 to 7. Together they cover all eight
        // households, and indexes 3 and 4 are contested by all four.
        for (int i = k - 1; i < k + 4; ++i) mode += QStringLiteral(" %1:%2").arg(shown[size_t(i % 8)].roomId).arg(shown[size_t(i % 8)].householdId);
        modes << mode;
    }
    for (int w = 1; w <= 2; ++w) {
        QString mode = "exchange " + QString::number(w);
        for (const ShownRoom& r : shown) mode += ' ' + QString::number(r.householdId);
        modes << mode;
    }
    // Both copies draw on office 07, so their 15 codes each must come out of one sequence.
    modes << "create 07 15" << "create 07 15";

    int applied = 0, exchanged = 0;
    QStringList numbers;
    for (const QString& line : RaceTestCopies("ConfigurationRaceWorker.Run", "TESMARO_CONFIG_DB", connectionString(),
                                              "TESMARO_CONFIG_WORKER", modes)) {
        ASSERT_FALSE(line.startsWith("failed")) << line.toStdString();
        if (line.startsWith("applied ")) applied += line.mid(8).toInt();
        else if (line.startsWith("exchanged ")) exchanged += line.mid(10).toInt();
        else if (line.startsWith("created ")) numbers << line.mid(8);
    }
    EXPECT_EQ(applied, 4 * kRounds);
    // How many exchanges succeed depends on timing, so there is no exact number to expect. At
    // least one is needed for the check of ended rows to mean something.
    EXPECT_GT(exchanged, 0);

    // Each household's current standard rows are exactly one configuration's items.
    for (const ShownRoom& r : shown) {
        QStringList names;
        for (const Row& row : db().query("SELECT 名称 FROM 业主套内设备清单 WHERE ZH_ID = ? AND 形式 = '标配' AND 终止日期 IS NULL "
                                         "ORDER BY 名称",
                                         {r.householdId}))
            names << row.text("名称");
        ASSERT_EQ(names.size(), kItemsPerConfiguration) << names.join(',').toStdString();
        // Which configuration wins is left open. The first name decides it, and the others must
        // then be its items 2 to 4, so C2-1 beside C3-2 fails.
        const QString configuration = names[0].section('-', 0, 0);
        for (int i = 0; i < kItemsPerConfiguration; ++i)
            EXPECT_EQ(names[i], QStringLiteral("%1-%2").arg(configuration).arg(i + 1)) << r.householdId;
    }
    // Every exchange ended one row, and no row was ended twice (edits never end a row).
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主套内设备清单 WHERE 终止日期 IS NOT NULL").toInt(), exchanged);

    // This shows that no creation was turned away. The set on the next line would shrink below 30
    // if two copies had been given the same code.
    ASSERT_EQ(numbers.size(), 30);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 30);
    const auto serials = db().query("SELECT 配套编号, 流水号 FROM 公租房套内配套设备表 WHERE 配套编号 LIKE '07-%' ORDER BY 流水号");
    ASSERT_EQ(serials.size(), 30u);
    // Codes are padded to four digits, from 07-0001 to 07-0030. Comparing them in serial order
    // also catches a gap or a serial that disagrees with its code.
    for (size_t i = 0; i < serials.size(); ++i)
        EXPECT_EQ(serials[i].text("配套编号"), QStringLiteral("07-%1").arg(i + 1, 4, 10, QLatin1Char('0')));
}

} // namespace configuration_race
