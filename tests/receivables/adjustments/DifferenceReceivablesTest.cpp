// The difference receivables: the search's months and standards, the exact difference rows it
// writes, and what the generation does when the sums changed meanwhile or a row fails.
#include "../ReceivablesFixture.h"
#include "TwoWorkstations.h"

#include "data/receivables/DifferenceWrites.h"
#include "receivables/DifferenceReceivables.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using data::receivables::DifferenceOutcome;
using data::receivables::GenerateDifferences;

namespace {

// The helpers build standards and billed rows directly in the tables, so a test states its sums
// itself and reads the search's result as text. They are public because the case table in
// StandardInForceOfEachMonth calls them through a reference from its lambdas.
class DifferenceReceivablesTest : public ReceivablesFixture {
public:
    // The amount is a QVariant so that a standard of Null can be stored as well as one of 0. A
    // history of 1 marks a superseded row.
    qint64 standard(qint64 household, const QString& start, const QVariant& amount, int history = 0,
                    const QString& item = "001")
    {
        return db().insert("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, Histroy) VALUES (?, ?, ?, ?, ?)",
                           {household, start, item, amount, history});
    }
    // Calling this twice for the same month adds a second row, and the search compares the
    // standard with the sum of both.
    void billed(qint64 household, const QString& month, const QVariant& amount, const QString& item = "001")
    {
        db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, ?, ?, ?)",
                    {household, item, month, amount}, "ZJ_ID");
    }
    std::vector<DifferenceRow> search(const std::vector<qint64>& households, const QString& first,
                                      const QString& last, const QString& item = "001")
    {
        return SearchDifferences(db(), {"01", households, item, first, last});
    }
    // Each listed row as "household month standard billed difference".
    static QStringList texts(const std::vector<DifferenceRow>& rows)
    {
        // Four decimals, because differences below a cent count here and two decimals would hide
        // them.
        QStringList out;
        for (const DifferenceRow& r : rows)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.householdId)
                       .arg(r.month, r.standard.format(4), r.billed.format(4), r.difference().format(4));
        return out;
    }
    static std::vector<data::receivables::DifferenceReceivable> receivables(const std::vector<DifferenceRow>& rows)
    {
        // The iterator pair converts the listed rows one by one into what the generation takes, in
        // the same order. The positions it reports as changed are therefore positions in the
        // search's list too.
        return {rows.begin(), rows.end()};
    }
    // Counts the billed rows along with the differences, so a test that expects nothing written
    // compares with the number of rows it billed.
    int rowCount() { return db().scalar("SELECT COUNT(*) FROM WYZJ").toInt(); }
};

TEST_F(DifferenceReceivablesTest, WalksNovemberToFebruaryListingMonthsBilledOffStandard)
{
    // The range crosses a year end, so the walk must go from 202512 to 202601. February has two
    // rows of item 001, 60 + 30 = 90, which leaves 10; counting the 5 of item 002 would leave 5.
    const qint64 a = addHousehold("101", "甲");
    standard(a, "2025-01-01", "100");
    billed(a, "202510", "90");   // before the range
    billed(a, "202511", "100");  // in line
    billed(a, "202512", "90");
    billed(a, "202602", "60");   // January has no row: not listed
    billed(a, "202602", "30");
    billed(a, "202602", "5", "002");   // another item
    billed(a, "202603", "10");   // after the range
    EXPECT_EQ(texts(search({a}, "202511", "202602")),
              (QStringList{QString::number(a) + " 202512 100.0000 90.0000 10.0000",
                           QString::number(a) + " 202602 100.0000 90.0000 10.0000"}));
    // A reversed range walks no month.
    EXPECT_TRUE(search({a}, "202602", "202511").empty());
    // Without households the result is empty too, not a search over everybody.
    EXPECT_TRUE(search({}, "202511", "202602").empty());
}

TEST_F(DifferenceReceivablesTest, StandardInForceOfEachMonth)
{
    struct Case {
        const char* name;
        std::function<void(DifferenceReceivablesTest&, qint64)> standards;
        const char* billedAmount;   // of 202512
        const char* listed;         // "standard difference", or "" for nothing listed
    };
    // In the cases that list nothing, a standard that is missing, Null or 0 does not turn the 90
    // billed into a difference of -90.
    const std::vector<Case> cases{
        {"no standard", [](auto&, qint64) {}, "90", ""},
        {"standard 0", [](auto& t, qint64 h) { t.standard(h, "2025-01-01", "0"); }, "90", ""},
        {"standard Null", [](auto& t, qint64 h) { t.standard(h, "2025-01-01", QVariant()); }, "90", ""},
        {"another item only", [](auto& t, qint64 h) { t.standard(h, "2025-01-01", "100", 0, "002"); }, "90", ""},
        {"starts after the month", [](auto& t, qint64 h) { t.standard(h, "2026-01-01", "100"); }, "90", ""},
        {"starts mid-month",
         [](auto& t, qint64 h) {
             // The standard that counts is the one in force at the month's end: 120 from the 20th
             // applies to the whole of December, 120 - 100 = 20, with no split by days.
             t.standard(h, "2025-01-01", "100");
             t.standard(h, "2025-12-20", "120");
         },
         "100", "120.0000 20.0000"},
        {"superseded row in force",
         [](auto& t, qint64 h) {
             // The history mark does not rule a row out. The newer standard starts in January, so
             // December still goes by 80, and 80 - 100 = -20.
             t.standard(h, "2025-06-01", "80", 1);
             t.standard(h, "2026-01-01", "100");
         },
         "100", "80.0000 -20.0000"},
        {"equal start: the higher ID",
         [](auto& t, qint64 h) {
             // Both rows start on the same day. The one inserted second has the higher ID and
             // wins: 100 - 110 = -10.
             t.standard(h, "2025-06-01", "110");
             t.standard(h, "2025-06-01", "100");
         },
         "110", "100.0000 -10.0000"},
        {"all amounts Null", [](auto& t, qint64 h) { t.standard(h, "2025-01-01", "100"); }, nullptr, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new household for each case keeps the standards and bills of one case out of the next.
        const qint64 h = addHousehold(QString::number(200 + ++n), "户");
        c.standards(*this, h);
        // A null pointer in the table becomes a Null amount. The month then has a row but no sum,
        // and it is not listed, although reading Null as 0 would give a difference of 100.
        billed(h, "202512", c.billedAmount ? QVariant(c.billedAmount) : QVariant());
        const auto rows = search({h}, "202512", "202512");
        if (QString(c.listed).isEmpty()) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].standard.format(4) + ' ' + rows[0].difference().format(4), c.listed);
    }
}

TEST_F(DifferenceReceivablesTest, ListsHouseholdsInTheOrderGivenWithTheirRoomAndBuilding)
{
    const qint64 a = addHousehold("101", "甲", QVariant(), "02");
    const qint64 b = addHousehold("102", "乙");
    for (qint64 h : {a, b}) {
        standard(h, "2025-01-01", "50");
        billed(h, "202601", "40");
    }
    // The households go in against the order of their creation, so a result sorted by ID or by
    // room would fail.
    const auto rows = search({b, a}, "202601", "202601");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].householdId, b);
    EXPECT_EQ(rows[1].householdId, a);
    EXPECT_EQ(rows[1].nature, "02");
    EXPECT_EQ(rows[1].room, "101");
    EXPECT_EQ(rows[1].name, "甲");
    EXPECT_EQ(rows[1].addressParts.join(QString()), "甲路5号");
}

TEST_F(DifferenceReceivablesTest, WritesExactDifferencesOnceAndListsNothingAfterwards)
{
    const qint64 a = addHousehold("101", "甲", QVariant(), "02");
    // With a standard of 40 the three months give 3.3333, -5.5000 and 0.0033: one with digits
    // beyond the cent, one negative, and one that rounds to nothing but must still be written.
    standard(a, "2025-01-01", "40");
    billed(a, "202602", "36.6667");   // a difference below the cent's display
    billed(a, "202603", "45.5");      // billed too much
    billed(a, "202604", "39.9967");   // shows as 0.00
    const auto rows = search({a}, "202601", "202604");
    ASSERT_EQ(texts(rows), (QStringList{QString::number(a) + " 202602 40.0000 36.6667 3.3333",
                                        QString::number(a) + " 202603 40.0000 45.5000 -5.5000",
                                        QString::number(a) + " 202604 40.0000 39.9967 0.0033"}));
    const DifferenceOutcome out = GenerateDifferences(db(), "001", receivables(rows), QDate(2026, 3, 15));
    ASSERT_EQ(out.kind, DifferenceOutcome::Done);
    ASSERT_EQ(out.ids.size(), 3u);

    QStringList written;
    for (const Row& r : db().query("SELECT * FROM WYZJ WHERE ZJ_BZ = '差额' ORDER BY ZJ_CNY")) {
        // The row's number is its own ID filled with zeros to eight digits, so ID 12 gives
        // 00000012.
        EXPECT_EQ(r.text("ZJ_HM"), QStringLiteral("%1").arg(r.toLongLong("ZJ_ID"), 8, 10, QChar('0')));
        // No operator and no payment date: the difference is written as an open receivable.
        EXPECT_TRUE(r.isNull("CZY_ID"));
        EXPECT_TRUE(r.isNull("ZJ_SKRQ"));
        EXPECT_EQ(r.text("Updatedate"), "2026-03-15");
        EXPECT_EQ(r.toInt("interacted"), 0);
        // Joined with blanks so that one comparison covers the whole row. A "-" stands for a Null
        // ZJ_BDRQ; the capitals of 0.0033 are empty because it rounds to 0.00, which leaves two
        // blanks in a row in the expected text.
        written << QStringList{r.text("ZH_ID"), r.text("ZJ_LX"), r.text("ZJ_CNY"),
                               Money::fromVariant(r.value("ZJ_JE"))->format(4), r.text("ZJ_DX"), r.text("FWXZ_DH"),
                               r.isNull("ZJ_BDRQ") ? "-" : r.text("ZJ_BDRQ")}
                       .join(' ');
    }
    const QString id = QString::number(a);
    // The full item code, the capitals of "#0.00" without a sign, back-dated only before March.
    EXPECT_EQ(written, (QStringList{id + " 001 202602 3.3333 叁圆叁角叁分 02 2026-03-15",
                                    id + " 001 202603 -5.5000 伍圆伍角 02 -", id + " 001 202604 0.0033  02 -"}));
    // The search adds the differences to the billed rows, for instance 36.6667 + 3.3333 = 40, so
    // the months now match the standard to the last decimal.
    EXPECT_TRUE(search({a}, "202601", "202604").empty());
}

TEST_F(DifferenceReceivablesTest, SumsChangedSinceTheSearchWriteNothing)
{
    const qint64 a = addHousehold("101", "甲");
    const qint64 b = addHousehold("102", "乙");
    for (qint64 h : {a, b}) {
        standard(h, "2025-01-01", "100");
        billed(h, "202601", "80");
    }
    const auto rows = search({a, b}, "202601", "202601");
    ASSERT_EQ(rows.size(), 2u);

    // A second connection generates the same list first: a second press writes nothing.
    {
        // The block closes this connection before the fixture's own one tries the same list.
        auto other = Db::open(connectionString());
        other->setLockWait(30);
        ASSERT_EQ(GenerateDifferences(*other, "001", receivables(rows), QDate(2026, 3, 15)).kind, DifferenceOutcome::Done);
    }
    const int afterFirst = rowCount();
    // The rows still say 80 billed, but the first run brought both sums to 100. The mismatch is
    // what keeps a repeated press from billing the difference twice.
    DifferenceOutcome out = GenerateDifferences(db(), "001", receivables(rows), QDate(2026, 3, 15));
    EXPECT_EQ(out.kind, DifferenceOutcome::Changed);
    // Positions in the list passed in, counted from 0, not household or receivable IDs.
    EXPECT_EQ(out.changed, (std::vector<int>{0, 1}));
    EXPECT_EQ(rowCount(), afterFirst);

    // A row of one household's month paid, amended or removed meanwhile names that row only.
    exec("DELETE FROM WYZJ WHERE ZJ_BZ = '差额'");
    // With the differences deleted, household a is back at the 80 it was listed with, and b stands
    // at 85. Position 1 alone is reported, yet a's row is not written either: the two rows left
    // are the billed ones.
    exec("UPDATE WYZJ SET ZJ_JE = 85 WHERE ZH_ID = ?", {b});
    out = GenerateDifferences(db(), "001", receivables(rows), QDate(2026, 3, 15));
    EXPECT_EQ(out.kind, DifferenceOutcome::Changed);
    EXPECT_EQ(out.changed, (std::vector<int>{1}));
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(DifferenceReceivablesTest, AnAmountChangedWhileGeneratingIsSeenBeforeWriting)
{
    const qint64 a = addHousehold("101", "甲");
    standard(a, "2025-01-01", "100");
    billed(a, "202601", "80");
    const auto rows = receivables(search({a}, "202601", "202601"));
    ASSERT_EQ(rows.size(), 1u);
    // One workstation changes the listed row's amount and commits only a moment after the other
    // has started generating: the generation waits for the row and finds its sum changed.
    std::atomic<bool> changing = false;
    // Starts as Done, the value the test must not find, so a generation that never ran cannot
    // pass.
    DifferenceOutcome::Kind kind = DifferenceOutcome::Done;
    const auto failures = RunOnTwoWorkstations(connectionString(), [&](Db& own, int w) {
        // The generation has to outlast the other workstation's open transaction, so it needs a
        // lock wait longer than the 300 ms pause below.
        own.setLockWait(30);
        if (w == 0) {
            Transaction change(own);
            own.exec("UPDATE WYZJ SET ZJ_JE = 90 WHERE ZH_ID = ?", {a});
            // Set after the update and before the commit. Raised earlier, the generation could
            // read and write before the amount is touched; raised after the commit, there would be
            // nothing left to wait for.
            changing = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            change.commit();
            return;
        }
        while (!changing) std::this_thread::yield();
        kind = GenerateDifferences(own, "001", rows, QDate(2026, 3, 15)).kind;
    });
    EXPECT_EQ(failures, (std::array<std::string, 2>{}));
    EXPECT_EQ(kind, DifferenceOutcome::Changed);
    // Just the billed row, now 90: a difference of 20 worked out from the old 80 would have taken
    // the month to 110.
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DifferenceReceivablesTest, AFailingDifferenceRowLeavesNothing)
{
    const qint64 a = addHousehold("101", "甲");
    standard(a, "2025-01-01", "100");
    for (const char* month : {"202601", "202602", "202603"}) billed(a, month, "80");
    const auto rows = search({a}, "202601", "202603");
    ASSERT_EQ(rows.size(), 3u);
    // The trigger refuses the difference of 202603, the last of the three, so the rows before it
    // may already be inserted when the failure comes. PostgreSQL needs a trigger function for
    // this, SQLite takes the condition in the trigger itself.
    if (onPostgres()) {
        exec("CREATE FUNCTION diff_refuse() RETURNS trigger AS $$ BEGIN IF NEW.ZJ_CNY = '202603' AND NEW.ZJ_BZ = '差额' "
             "THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER diff_refuse BEFORE INSERT ON WYZJ FOR EACH ROW EXECUTE FUNCTION diff_refuse()");
    } else {
        // ABORT undoes the failing statement but not the earlier ones of the transaction, so the
        // count below depends on the generation rolling back its own work.
        exec("CREATE TRIGGER diff_refuse BEFORE INSERT ON WYZJ WHEN NEW.ZJ_CNY = '202603' AND NEW.ZJ_BZ = '差额' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_ANY_THROW(GenerateDifferences(db(), "001", receivables(rows), QDate(2026, 3, 15)));
    EXPECT_EQ(rowCount(), 3);
    // The same three months are listed again, so the generation can be repeated once the cause is
    // gone.
    EXPECT_EQ(search({a}, "202601", "202603").size(), 3u);
}

} // namespace
