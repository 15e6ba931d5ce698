// Eight workstations at once, each a copy of this test program: four register tenants into the
// same ten vacant rooms (two through the household screen's move-in), four exchange the same
// ten items. Every room ends with one current household, every item with one replacement.
#include "RentalFixture.h"
#include "TestCopies.h"

#include "data/register/HouseholdData.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <iostream>
#include <string>

// The copy's part: TESMARO_RENTAL_WORKER holds "register HOUSEHOLD-NAME ROOM…", "movein NAME ROOM…"
// or "exchange HOUSEHOLD ITEM…"; skipped otherwise.
TEST(RentalRaceWorker, Run)
{
    // Words are separated by single spaces, so a name must not contain one. Without the variable
    // the split yields one empty word, and the test skips itself in an ordinary run.
    const QStringList mode = qEnvironmentVariable("TESMARO_RENTAL_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by RentalRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_RENTAL_DB"), 30);
    db->setLockWait(60);
    // Reports readiness only once the database is open, then blocks on the input. This way
    // start-up time does not spread out the copies before the contest begins.
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    // Counts successes only. A room or item that another copy took first gives an empty result and
    // adds 0; it is not a failure.
    int done = 0;
    try {
        // Starts at 2, because word 0 is the kind of work and word 1 the tenant's name or the
        // household key.
        for (int i = 2; i < mode.size(); ++i) {
            const qint64 id = mode[i].toLongLong();
            if (mode[0] == QLatin1String("register")) {
                data::registry::TenantCard card;
                card.name = mode[1];
                card.moveInDate = "2026-03-01";
                done += data::registry::RegisterTenant(*db, id, card, "1001", QDateTime::currentDateTime()).has_value();
            } else if (mode[0] == QLatin1String("movein")) {
                data::registry::HouseholdRecord h;
                h.name = mode[1];
                done += data::registry::MoveInHousehold(*db, id, h).has_value();
            } else {
                done += rental::ExchangeFlatEquipment(*db, mode[1].toLongLong(), id, "2026-03-04", "换 [N]", "N",
                                                      QDate(2026, 3, 5))
                            .has_value();
            }
        }
        SayToParent("done " + QString::number(done));
    } catch (const std::exception& e) {
        // The parent reads line by line, so line breaks within the message are folded into spaces.
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

using RentalRaceTest = RentalFixture;

TEST_F(RentalRaceTest, OneHouseholdPerRoomAndOneReplacementPerItem)
{
    QStringList rooms, items;
    for (int i = 0; i < 10; ++i) {
        rooms << QString::number(addRoom(QString::number(201 + i), "50"));
        items << QString::number(addItem(householdId, "标配", "物品" + QString::number(i), "A" + QString::number(i)));
    }
    const QString roomList = rooms.join(' ');
    // The household key goes in front of the items, where the worker expects its word 1.
    const QString itemList = QString::number(householdId) + ' ' + items.join(' ');
    // The order matters: the first four compete for rooms and the last four for items, and the
    // totals below are split at index 4.
    const QStringList modes = {"register 甲 " + roomList,   "register 乙 " + roomList, "movein 丙 " + roomList,
                               "movein 丁 " + roomList,     "exchange " + itemList,    "exchange " + itemList,
                               "exchange " + itemList,      "exchange " + itemList};
    std::vector<std::unique_ptr<QProcess>> copies;
    // A failed ASSERT leaves the test at once; the guard then still stops the copies that are
    // running.
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (const QString& mode : modes)
        copies.push_back(StartTestCopy("RentalRaceWorker.Run", {{"TESMARO_RENTAL_DB", connectionString()},
                                                               {"TESMARO_RENTAL_WORKER", mode}}));
    // One limit of 240 seconds for the whole test, shared by all the waits below, so that eight
    // slow copies cannot add up their waiting times.
    const QDeadlineTimer deadline(240 * 1000);
    // All copies must be ready before the first go is sent, or the early ones could finish before
    // the others had started.
    for (auto& c : copies) ASSERT_EQ(NextCopyLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) {
        c->write("go\n");
        c->waitForBytesWritten(int(deadline.remainingTime()));
        c->closeWriteChannel();
    }
    int registered = 0, exchanged = 0;
    for (size_t k = 0; k < copies.size(); ++k) {
        const QString line = NextCopyLine(*copies[k], deadline);
        ASSERT_TRUE(line.startsWith("done ")) << line.toStdString();
        (k < 4 ? registered : exchanged) += line.mid(5).toInt();
        EXPECT_TRUE(copies[k]->waitForFinished(int(deadline.remainingTime())));
    }
    // Each room can be won once, so the four copies' successes must add up to 10. More would mean
    // a room given twice, fewer a room that everybody was refused.
    EXPECT_EQ(registered, 10);
    EXPECT_EQ(exchanged, 10);
    for (const QString& room : rooms)
        EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ? AND 说明 = '新进户'", {room.toLongLong()}).toInt(), 1)
            << room.toStdString();
    for (const QString& item : items) {
        // The remark on the original row shows that it was the one exchanged.
        EXPECT_EQ(itemValue(item.toLongLong(), "备注").toString(), "换 [N]");
    }
    // Ten original rows plus ten replacements.
    EXPECT_EQ(count("业主套内设备清单"), 20);
}
