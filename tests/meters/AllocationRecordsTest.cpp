// Allocation records: numbering, whole saves, deletion only while unbilled, the room selection,
// and billing into receivables by the merge rule.
#include "AllocationFixture.h"
#include "TwoWorkstations.h"

#include "data/receivables/ReceivableData.h"
#include "meters/allocation/ApartmentRooms.h"
#include "platform/AmountInCapitals.h"
#include "platform/db/Schema.h"
#include "shell/SchemaScripts.h"

namespace {

using namespace allocation;

class AllocationRecordsTest : public AllocationFixture {
protected:
    // Saves with the fixture's standard header; without lines the record has a header alone.
    QString save(const AllocationKind& kind, const QString& month, const std::vector<AllocationLine>& lines = {},
                 const QString& office = "01")
    {
        return SaveAllocation(db(), kind, header(month, office), lines);
    }
    // Inserts an open receivable directly, bypassing the billing code. An empty note is stored as
    // NULL, so the remark of a merged row can be tested with and without earlier text.
    qint64 receivable(qint64 household, const char* amount, const QString& note = {}, const QString& item = "071",
                      const QString& month = "202605")
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 费用说明) VALUES (?, ?, ?, ?, ?)",
                           {household, item, month, money(amount).toVariant(), note.isEmpty() ? QVariant() : QVariant(note)},
                           "ZJ_ID");
    }
    // Reads the row afresh on each call; the id has to exist.
    data::receivables::Receivable row(qint64 id) { return *data::receivables::ReadReceivable(db(), id); }
};

// The number is made of kind, office, month and serial. The serial counts per kind and office and
// does not restart with the month.
TEST_F(AllocationRecordsTest, NumbersPerOfficeAndKindAcrossMonths)
{
    const AllocationKind& dt = ElevatorAllocation();
    EXPECT_EQ(save(dt, "202604"), "DT01-202604-00000001");
    // Changes the serial but leaves the number text, so the next save must build on the stored
    // serial: 6 gives 00000007 although only 00000001 is in use.
    exec("UPDATE 公寓电梯电费分摊记录 SET 流水号 = 6");
    EXPECT_EQ(save(dt, "202605"), "DT01-202605-00000007");
    EXPECT_EQ(save(PumpAllocation(), "202605"), "SB01-202605-00000001");
    EXPECT_EQ(save(dt, "202605", {}, "02"), "DT02-202605-00000001");
    // A serial lowered by hand: its number is taken, the save steps on and stores the serial it used.
    exec("UPDATE 公寓电梯电费分摊记录 SET 流水号 = 1 WHERE 编号 = 'DT01-202605-00000007'");
    // Office 01 now has 6 as its largest serial, so the save starts at 7. That number still
    // exists, 8 is taken by this row of office 09, and 9 is the first one free.
    exec("INSERT INTO 公寓电梯电费分摊记录 (编号, 管理处, 流水号, 年月) VALUES ('DT01-202605-00000008', '09', 1, '202605')");
    EXPECT_EQ(save(dt, "202605"), "DT01-202605-00000009");
    // Had 7 been stored with number 9, the next save would run into the same taken numbers again.
    EXPECT_EQ(ReadAllocation(db(), dt, "DT01-202605-00000009")->serial, 9);
    // Eight digits are a minimum width: a ninth digit is written out, not cut off.
    exec("UPDATE 公寓电梯电费分摊记录 SET 流水号 = 123456788 WHERE 编号 = 'DT01-202605-00000009'");
    EXPECT_EQ(save(dt, "202605"), "DT01-202605-123456789");
    // Deleting the largest serial gives its number again.
    EXPECT_EQ(DeleteAllocation(db(), dt, "DT01-202605-123456789"), AllocationDeleted::Deleted);
    // The serial follows the largest one still stored, which is 123456788 again after the
    // deletion.
    EXPECT_EQ(save(dt, "202605"), "DT01-202605-123456789");
}

TEST_F(AllocationRecordsTest, SavesHeaderAndLinesWholeAndReadsThemBack)
{
    // Room 101 has a household and 1001 has none, to cover both forms of a line.
    const qint64 a = addRoom("101", 50, "1", 1, "甲");
    const qint64 b = addRoom("1001", 70, "1");
    // Saved ahead of the shorter room name, so the order read back cannot be the order of saving.
    // Plain text order would also put 1001 first.
    AllocationLine first = line("1号楼 1001", b, std::nullopt, "175.00");
    first.segment = "1";
    first.coefficient = dec("1");
    first.consumption = dec("291.666667");
    AllocationLine second = line("1号楼 101", a, householdOf(a), "125.00");
    second.consumption = dec("208.333333");
    const QString number = save(ElevatorAllocation(), "202605", {first, second});
    const auto h = ReadAllocation(db(), ElevatorAllocation(), number);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->total.toString(), "600.00");
    EXPECT_EQ(h->price.format(4), "0.6000");
    EXPECT_EQ(h->basis.toPlainString(), "240");
    EXPECT_FALSE(h->billed);
    const auto lines = AllocationLines(db(), ElevatorAllocation(), number);
    ASSERT_EQ(lines.size(), 2u);
    // By the length of 室, then 室.
    EXPECT_EQ(lines[0].room, "1号楼 101");
    // Consumption keeps its six decimal places through the database.
    EXPECT_EQ(lines[0].consumption.toPlainString(), "208.333333");
    EXPECT_EQ(lines[1].room, "1号楼 1001");
    // A missing household comes back as no value, not as id 0.
    EXPECT_FALSE(lines[1].householdId);
    EXPECT_EQ(lines[1].segment, "1");
    EXPECT_EQ(lines[1].coefficient->toPlainString(), "1");
    // The year is matched against the record's month 202605. An empty year finds nothing; it does
    // not mean all years.
    EXPECT_EQ(AllocationsOfYear(db(), ElevatorAllocation(), "01", "2026").size(), 1u);
    EXPECT_TRUE(AllocationsOfYear(db(), ElevatorAllocation(), "01", "2025").empty());
    EXPECT_TRUE(AllocationsOfYear(db(), ElevatorAllocation(), "01", "").empty());

    // The lines fail: the header is not stored either.
    exec("DROP TABLE 公寓水泵电费分摊记录明细");
    // Just the detail table is gone, so the header could be written by itself. Finding no header
    // proves that both belong to one transaction.
    EXPECT_THROW(save(PumpAllocation(), "202605", {line("1号楼 101", a, std::nullopt, "1.00")}), DbError);
    EXPECT_EQ(count("公寓水泵电费分摊记录"), 0);
}

TEST_F(AllocationRecordsTest, DeletesOnlyWhileUnbilled)
{
    const qint64 a = addRoom("101", 50, "1", 1, "甲");
    // Two records with the same content, of which one gets billed, so the flag is all that decides
    // between refusal and deletion.
    const QString billed = save(ElevatorAllocation(), "202605", {line("1号楼 101", a, householdOf(a), "1.00")});
    const QString open = save(ElevatorAllocation(), "202605", {line("1号楼 101", a, householdOf(a), "1.00")});
    ASSERT_EQ(BillAllocation(db(), ElevatorAllocation(), billed, "04").kind, AllocationBilling::Done);
    EXPECT_EQ(DeleteAllocation(db(), ElevatorAllocation(), billed), AllocationDeleted::Billed);
    // A refused deletion must leave the detail lines as well as the header.
    EXPECT_EQ(count("公寓电梯电费分摊记录明细", "记录编号 = ?", {billed}), 1);
    EXPECT_EQ(DeleteAllocation(db(), ElevatorAllocation(), open), AllocationDeleted::Deleted);
    EXPECT_EQ(count("公寓电梯电费分摊记录明细", "记录编号 = ?", {open}), 0);
    // Another kind's number, or one gone: nothing removed.
    EXPECT_EQ(DeleteAllocation(db(), PumpAllocation(), billed), AllocationDeleted::Missing);
    // The billed record is the one left.
    EXPECT_EQ(count("公寓电梯电费分摊记录"), 1);
}

TEST_F(AllocationRecordsTest, SelectsApartmentRooms)
{
    // Two households in one room, which gives two entries in the selection but must count the area
    // once.
    const qint64 a = addRoom("101", 50, "1", 1, "甲");
    addHousehold(a, "乙");
    // No segment: left out when a segment is required, kept otherwise.
    addRoom("102", 60, QVariant(), 5, "丙");
    addRoom("103", 70, "2", 4);
    // Nature 01 does not match the 04 asked for, so this room appears in none of the results.
    addRoom("104", 80, "1", 9, "丁", "01");
    // Without an area and with an end date in the past; the room is still selected.
    const qint64 ended = addRoom("105", QVariant(), "1", 3, "戊");
    exec("UPDATE 室表 SET 结束日期 = '2020-01-01' WHERE S_ID = ?", {ended});
    const auto labels = [](const std::vector<ApartmentRoom>& rooms) {
        QStringList out;
        for (const ApartmentRoom& r : rooms) out << r.label + "/" + r.householdName;
        return out;
    };
    // With a segment required, 102 drops out. Room 101 comes once per household, and 103 comes
    // with an empty name.
    EXPECT_EQ(labels(ApartmentRooms(db(), {{building_}, "04", true, std::nullopt})),
              QStringList({"1号楼 101/甲", "1号楼 101/乙", "1号楼 103/", "1号楼 105/戊"}));
    // Floor 3 is a lower limit that includes itself: 105 on floor 3 stays, 101 on floor 1 goes. No
    // segment is required here, so 102 on floor 5 is back.
    EXPECT_EQ(labels(ApartmentRooms(db(), {{building_}, "04", false, 3})),
              QStringList({"1号楼 102/丙", "1号楼 103/", "1号楼 105/戊"}));
    // No buildings chosen means no rooms, not every room.
    EXPECT_TRUE(ApartmentRooms(db(), {{}, "04", false, std::nullopt}).empty());
    // Segment 1 is 50: room 101 counts once despite two households, and 105 has no area to add.
    // The 60 of room 102 belongs to no segment and is in neither sum.
    const auto areas = SegmentAreas(db(), {building_}, "04");
    QStringList sums;
    for (const SegmentArea& s : areas) sums << s.segment + "=" + s.area.toPlainString();
    // Sorted here so the test does not depend on the order of the segments.
    sums.sort();
    EXPECT_EQ(sums, QStringList({"1=50", "2=70"}));
}

TEST_F(AllocationRecordsTest, BillsByTheMergeRule)
{
    const qint64 a = addRoom("101", 50, "1", 1, "甲");
    const qint64 b = addRoom("102", 50, "1", 1, "乙");
    const qint64 c = addRoom("103", 50, "1", 1, "丙");
    const qint64 d = addRoom("104", 50, "1");
    const qint64 ha = householdOf(a), hb = householdOf(b), hc = householdOf(c);
    // The one row that may take shares: same household, item and month, neither paid nor invoiced.
    const qint64 open = receivable(ha, "30.00", "物业费");
    const qint64 paid = receivable(hb, "20.00");
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-05-02' WHERE ZJ_ID = ?", {paid});
    const qint64 invoiced = receivable(hc, "5.00");
    exec("UPDATE WYZJ SET 发票号码 = 'F1' WHERE ZJ_ID = ?", {invoiced});
    // Settled, but in June, so it does not stand in the way of a new May row for the same
    // household.
    const qint64 settled = receivable(hc, "1.00", {}, "071", "202606");
    exec("UPDATE WYZJ SET ZJ_JZRQ = '2026-06-30' WHERE ZJ_ID = ?", {settled});
    // Two lines for one household, one each for the paid and the invoiced case, and one for a room
    // without a household.
    const QString number = save(ElevatorAllocation(), "202605",
                                {line("1号楼 101", a, ha, "12.35"), line("1号楼 101", a, ha, "12.35"),
                                 line("1号楼 102", b, hb, "33.3333"), line("1号楼 103", c, hc, "10.00"),
                                 line("1号楼 104", d, std::nullopt, "9.00")});
    const AllocationBilling billing = BillAllocation(db(), ElevatorAllocation(), number, "04");
    EXPECT_EQ(billing.kind, AllocationBilling::Done);
    // A line without a household is reported by its room and does not stop the others from being
    // billed.
    EXPECT_EQ(billing.withoutHousehold, QStringList({"1号楼 104"}));

    const auto merged = row(open);
    // Both lines went into the one open row: 30.00 + 12.35 + 12.35 = 54.70.
    EXPECT_EQ(merged.amount->toString(), "54.70");
    EXPECT_EQ(merged.amountInCapitals, AmountInCapitals("54.70"));
    // One remark per line is appended to the old text, not one remark for the sum.
    EXPECT_EQ(merged.chargeNote, "物业费 [电梯电费分摊：金额12.35] [电梯电费分摊：金额12.35]");
    // A paid row and an invoiced row take nothing: each household gets a new row, added exactly.
    EXPECT_EQ(row(paid).amount->toString(), "20.00");
    EXPECT_EQ(row(invoiced).amount->toString(), "5.00");
    // Leaves out the three May rows made above, so what remains was created by the billing.
    const auto fresh = db().query("SELECT ZJ_ID, ZH_ID, ZJ_JE, FWXZ_DH, 费用说明, ZJ_SKRQ FROM WYZJ WHERE ZJ_CNY = '202605' "
                                  "AND ZJ_ID NOT IN (?, ?, ?) ORDER BY ZH_ID",
                                  {open, paid, invoiced});
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].toLongLong("ZH_ID"), hb);
    // The stored amount keeps four places, while the remark shows it rounded to 33.33.
    EXPECT_EQ(Money::fromVariant(fresh[0].value("ZJ_JE"))->format(4), "33.3333");
    // The nature code passed to BillAllocation ends up in the new row.
    EXPECT_EQ(fresh[0].text("FWXZ_DH"), "04");
    EXPECT_EQ(fresh[0].text("费用说明"), "[电梯电费分摊：金额33.33]");
    EXPECT_TRUE(fresh[0].isNull("ZJ_SKRQ"));
    EXPECT_EQ(fresh[1].toLongLong("ZH_ID"), hc);

    // Both lines of one household link to the merged row; the line without household stays unlinked.
    const auto lines = AllocationLines(db(), ElevatorAllocation(), number);
    // Written as "room:receivable" so that a wrong link shows in the failure text.
    QStringList links;
    for (const AllocationLine& l : lines)
        links << l.room + ":" + (l.receivableId ? QString::number(*l.receivableId) : "-");
    EXPECT_EQ(links, QStringList({"1号楼 101:" + QString::number(open), "1号楼 101:" + QString::number(open),
                                  "1号楼 102:" + fresh[0].text("ZJ_ID"), "1号楼 103:" + fresh[1].text("ZJ_ID"),
                                  "1号楼 104:-"}));
    EXPECT_TRUE(ReadAllocation(db(), ElevatorAllocation(), number)->billed);
    // Billed once.
    EXPECT_EQ(BillAllocation(db(), ElevatorAllocation(), number, "04").kind, AllocationBilling::BilledOrMissing);
    // The refused second run added nothing to the amount.
    EXPECT_EQ(row(open).amount->toString(), "54.70");
}

TEST_F(AllocationRecordsTest, BillsPumpAndLightingWithTheirWordsAndEdgeLines)
{
    const qint64 a = addRoom("101", 50, QVariant(), 3, "甲");
    const qint64 ha = householdOf(a);
    // Open row for the lighting item with four decimal places and no remark. The 10.00 billed into
    // it must give 43.3333, not 43.33.
    const qint64 open = receivable(ha, "33.3333", {}, "073");
    // An item text without a blank is the code; a new row's remark; a merged row without remark.
    const QString pump = save(PumpAllocation(), "202605", {line("1号楼 101", a, ha, "33.3333", "072")});
    const QString lighting = save(LightingAllocation(), "202605", {line("1号楼 101", a, ha, "10.00", "073 照明电费")});
    // An empty nature code is stored as NULL in the new row, as checked below.
    ASSERT_EQ(BillAllocation(db(), PumpAllocation(), pump, QString()).kind, AllocationBilling::Done);
    ASSERT_EQ(BillAllocation(db(), LightingAllocation(), lighting, "04").kind, AllocationBilling::Done);
    const auto pumpRow = db().queryOne("SELECT ZJ_JE, 费用说明, FWXZ_DH FROM WYZJ WHERE ZJ_LX = '072'");
    ASSERT_TRUE(pumpRow);
    EXPECT_EQ(pumpRow->text("费用说明"), "[水泵电费分摊：金额33.33]");
    EXPECT_TRUE(pumpRow->isNull("FWXZ_DH"));
    // Added exactly: the row's further places stay.
    EXPECT_EQ(row(open).amount->format(4), "43.3333");
    // The separating blank is put in front even when there was no earlier remark.
    EXPECT_EQ(row(open).chargeNote, " [楼内照明电费分摊：金额10.00]");

    // A record without lines is only flagged.
    const QString empty = save(LightingAllocation(), "202605");
    EXPECT_EQ(BillAllocation(db(), LightingAllocation(), empty, "04").kind, AllocationBilling::Done);
    // Flagged although there was nothing to bill, so it can no longer be deleted as an open
    // record.
    EXPECT_TRUE(ReadAllocation(db(), LightingAllocation(), empty)->billed);

    // A line without item refuses the whole run before anything is written.
    const int rows = count("WYZJ");
    // The first line is complete and the second has no item. A check made line by line while
    // writing would already have billed the first.
    const QString noItem = save(ElevatorAllocation(), "202605",
                                {line("1号楼 101", a, ha, "5.00"), line("1号楼 101", a, ha, "5.00", QString())});
    EXPECT_EQ(BillAllocation(db(), ElevatorAllocation(), noItem, "04").kind, AllocationBilling::NoItem);
    EXPECT_EQ(count("WYZJ"), rows);
    // Still unbilled, so the record can be corrected or deleted.
    EXPECT_FALSE(ReadAllocation(db(), ElevatorAllocation(), noItem)->billed);
}

TEST_F(AllocationRecordsTest, RemarksGrowPastFiveHundredCharacters)
{
    const qint64 a = addRoom("101", 50, "1", 1, "甲");
    const qint64 ha = householdOf(a);
    // Each remark adds 16 characters with its leading blank, so 495 grows to 511 and then 527. The
    // old text and both remarks must survive in full.
    const qint64 open = receivable(ha, "1.00", QString(495, u'注'));
    const QString number = save(ElevatorAllocation(), "202605", {line("1号楼 101", a, ha, "1.00"), line("1号楼 101", a, ha, "2.00")});
    ASSERT_EQ(BillAllocation(db(), ElevatorAllocation(), number, "04").kind, AllocationBilling::Done);
    EXPECT_EQ(row(open).chargeNote, QString(495, u'注') + " [电梯电费分摊：金额1.00] [电梯电费分摊：金额2.00]");
}

TEST_F(AllocationRecordsTest, FailingLinksOrFlagLeaveNothing)
{
    const qint64 a = addRoom("101", 50, "1", 1, "甲");
    const qint64 ha = householdOf(a);
    const qint64 open = receivable(ha, "30.00");
    const QString number = save(ElevatorAllocation(), "202605", {line("1号楼 101", a, ha, "12.35")});
    // The links cannot be written: the receivables and the flag roll back with them.
    exec("ALTER TABLE 公寓电梯电费分摊记录明细 RENAME COLUMN ZJ_ID TO ZJ_ID_X");
    // With the column renamed the record can still be found, but its lines cannot be linked, so
    // the failure comes from inside the billing.
    EXPECT_THROW(BillAllocation(db(), ElevatorAllocation(), number, "04"), DbError);
    exec("ALTER TABLE 公寓电梯电费分摊记录明细 RENAME COLUMN ZJ_ID_X TO ZJ_ID");
    // Neither the 12.35 nor a new row may remain, and the flag must be unset. Otherwise a repeated
    // run would bill twice or not at all.
    EXPECT_EQ(row(open).amount->toString(), "30.00");
    EXPECT_EQ(count("WYZJ"), 1);
    EXPECT_FALSE(ReadAllocation(db(), ElevatorAllocation(), number)->billed);
    EXPECT_EQ(BillAllocation(db(), ElevatorAllocation(), number, "04").kind, AllocationBilling::Done);
    // The same record bills normally once the column is back: 30.00 + 12.35.
    EXPECT_EQ(row(open).amount->toString(), "42.35");
}

TEST_F(AllocationRecordsTest, TwoWorkstationsNumberAndBillOnce)
{
    const qint64 a = addRoom("101", 50, "1", 1, "甲");
    const qint64 ha = householdOf(a);
    // Both workstations try to bill this record, whereas the next one is billed by one and deleted
    // by the other.
    const QString number = save(ElevatorAllocation(), "202605", {line("1号楼 101", a, ha, "12.35")});
    const QString contested = save(ElevatorAllocation(), "202605", {line("1号楼 101", a, ha, "2.00")});
    // Each workstation writes its own slot, and each contested result has a single writer, so the
    // shared variables need no lock.
    std::array<QString, 2> numbers;
    std::array<AllocationBilling::Kind, 2> billed{};
    AllocationBilling::Kind contestedBill{};
    AllocationDeleted contestedDelete{};
    const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& d, int i) {
        d.setLockWait(30);
        numbers[size_t(i)] = SaveAllocation(d, ElevatorAllocation(), header("202605"), {line("1号楼 101", a, ha, "1.00")});
        billed[size_t(i)] = BillAllocation(d, ElevatorAllocation(), number, "04").kind;
        // One bills the contested record while the other deletes it.
        if (i == 0) contestedBill = BillAllocation(d, ElevatorAllocation(), contested, "04").kind;
        else contestedDelete = DeleteAllocation(d, ElevatorAllocation(), contested);
    });
    // Waiting for the other workstation must not surface as an error on either side.
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_NE(numbers[0], numbers[1]);
    // One bills, the other finds the record already billed.
    EXPECT_EQ(int(billed[0] == AllocationBilling::Done) + int(billed[1] == AllocationBilling::Done), 1);
    const bool contestedBilled = contestedBill == AllocationBilling::Done;
    // Either order is valid, but the two answers must match: billed first refuses the deletion,
    // deleted first leaves nothing to bill.
    EXPECT_EQ(contestedDelete, contestedBilled ? AllocationDeleted::Billed : AllocationDeleted::Deleted);
    // All shares concern one household, item and month, so they must merge into one row even when
    // both sides bill at once.
    EXPECT_EQ(count("WYZJ"), 1);
    // 12.35 from the first record, plus 2.00 if the contested one was billed before it could be
    // deleted.
    EXPECT_EQ(row(db().scalar("SELECT ZJ_ID FROM WYZJ").toLongLong()).amount->toString(),
              contestedBilled ? "14.35" : "12.35");
    // One line each for the two prepared records and the two saved in the race, less the contested
    // line if it was deleted.
    EXPECT_EQ(count("公寓电梯电费分摊记录明细"), contestedBilled ? 4 : 3);
}

TEST_F(AllocationRecordsTest, RepeatedSegmentCodesRefuseTheUpgradeUntilResolved)
{
    // Scripts below this version build the older database; the rest run in the second upgrade,
    // which is the one under test.
    constexpr int kAllocationStep = 280;
    std::vector<SchemaScript> before;
    for (const SchemaScript& script : shellSchemaScripts())
        if (script.version < kAllocationStep) before.push_back(script);
    const QString older = emptyDatabase("older");
    auto conn = Db::open(older);
    upgradeSchema(*conn, before);
    // Office 01 has code 1 twice. Office 02 uses the same code once, which is no repetition
    // because office and code count together.
    conn->exec("INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号, 分摊系数) VALUES ('01', '1', 1), ('01', '1', 1.5), ('02', '1', 1)");
    try {
        upgradeSchema(*conn, shellSchemaScripts());
        ADD_FAILURE() << "the upgrade went through";
    } catch (const SchemaStepRefused& e) {
        // The last line names office, segment code and number of rows: 01, 1, 2. Office 02 must
        // not be listed.
        EXPECT_EQ(e.description(), "公寓电梯分摊段号设置中下列管理处和段号重复，数据库未升级：\n01 1 2");
    }
    // The refused step may not be recorded as done, and the three rows must be untouched, so the
    // user can decide which one to keep.
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM schema_version WHERE version >= ?", {kAllocationStep}).toInt(), 0);
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM 公寓电梯分摊段号设置").toInt(), 3);
    conn->exec("DELETE FROM 公寓电梯分摊段号设置 WHERE 分摊系数 = 1.5");
    // With the repeated row gone the same upgrade can be run again and now goes through.
    EXPECT_GT(upgradeSchema(*conn, shellSchemaScripts()), 0);
}

} // namespace
