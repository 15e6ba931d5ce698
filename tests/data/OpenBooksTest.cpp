/*
 * Checks two lookups against a real test database: which receipt books a department may draw on
 * for a type, and which receipt a number means within a list of books. SetUp stores the books and
 * the departments they were issued to, and each test adds its own shares or receipts on top. The
 * order of the book list matters in both halves: the first lookup must return it in a fixed order,
 * and the second uses it to choose between equal matches.
 */
#include "DbFixture.h"

#include "data/receipts/OpenBooks.h"

namespace {

using namespace data::receipts;

class OpenBooksTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A2 goes in before A1, so a result of A1, A2 shows sorting by number rather than
        // insertion order.
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('A2', '01'), ('A1', '01'), ('A3', '01'), ('A4', '01'),"
             " ('A5', '02'), ('B1', '01'), ('C1', '01'), ('S1', '01')");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LA', 'DA'), ('LB', 'DB'), ('LC', 'DC'), ('LS', 'DS')");
        // DA's open books A1, A2; A3 written off, A4 returned, A5 of another type.
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LA', 'A2', NULL, NULL),"
             " ('LA', 'A1', '', ''), ('LA', 'A3', '2026-01-01', NULL), ('LA', 'A4', NULL, '2026-01-01'), ('LA', 'A5', NULL, NULL),"
             " ('LB', 'B1', NULL, NULL), ('LC', 'C1', NULL, NULL), ('LS', 'S1', NULL, NULL), ('LC', 'A1', NULL, NULL)");
    }
    // Lets user draw on the books issued to issuedTo; the relation runs one way, so swapping the
    // arguments reverses it.
    void share(const QString& user, const QString& issuedTo)
    {
        exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES (?, ?)", {user, issuedTo});
    }
    // A receipt; an issued one for 10.00 with its line.
    qint64 paper(const QString& book, const QString& number, const QVariant& issued = {}, const QVariant& voided = {})
    {
        // A voided receipt without an issue date keeps a null amount and gets no line below.
        const QVariant amount = issued.isNull() ? QVariant() : QVariant(10);
        const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 作废日期, 金额) VALUES (?, ?, ?, ?, ?)",
                                      {book, number, issued, voided, amount}, "ID");
        if (!issued.isNull())
            exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, ?, ?, '物业费', 10, 1)",
                 {id, book, number});
        return id;
    }
};

TEST_F(OpenBooksTest, OwnBooksThenEachSharingDepartmentsInTheOrderTheSharesWereEntered)
{
    share("DA", "DC ");   // stored with a trailing blank
    share("DA", "DB");
    share("DS", "DA");    // DS uses DA's books, not the other way round
    // A1 appears twice because it is also open under DC, whose books come as A1, C1: repeats
    // across departments are kept.
    EXPECT_EQ(OpenBooksOfType(db(), "DA", "01"), QStringList({"A1", "A2", "A1", "C1", "B1"}));
    EXPECT_EQ(OpenBooksOfType(db(), "DA", "02"), QStringList({"A5"}));
    // Shares do not chain: DS gets DA's own books, but not those of DC and DB that DA uses.
    EXPECT_EQ(OpenBooksOfType(db(), "DS", "01"), QStringList({"S1", "A1", "A2"}));
    EXPECT_EQ(OpenBooksOfType(db(), "DB", "01"), QStringList({"B1"}));
    EXPECT_TRUE(OpenBooksOfType(db(), "DX", "01").isEmpty());
}

TEST_F(OpenBooksTest, LocatingTakesAFreeReceiptBeforeAUsedOneAndOnlyInTheListedBooks)
{
    paper("A1", "0005", "2026-01-02");
    const qint64 freeB1 = paper("B1", "0005");
    const qint64 freeC1 = paper("C1", "0005");
    // Voided but never issued, which is enough to make it count as used.
    const qint64 usedA1 = paper("A1", "0006", {}, "2026-01-03");
    const qint64 usedB1 = paper("B1", "0006", "2026-01-03");
    paper("S1", "0007");

    const QStringList listed{"A1", "C1", "B1"};
    struct Case {
        const char* number;
        qint64 id;     // 0: none
        // For 0005, A1 is listed first but its receipt is issued, so the free one in C1 wins.
        bool free;
    } cases[] = {
        {"0005", freeC1, true},    // C1 is listed before B1
        {"0006", usedA1, false},   // no free one: the first listed book holding it
        {"0007", 0, false},        // only in a book not listed
        {"0008", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::optional<LocatedReceipt> found = LocateReceiptInBooks(db(), c.number, listed);
        ASSERT_EQ(found.has_value(), c.id != 0);
        if (!found) continue;
        EXPECT_EQ(found->id, c.id);
        EXPECT_EQ(found->number, c.number);
        EXPECT_EQ(found->free, c.free);
    }
    EXPECT_EQ(LocateReceiptInBooks(db(), "0005", {"B1"})->id, freeB1);
    // With B1 listed first, the used receipt in B1 is found instead of the one in A1.
    EXPECT_EQ(LocateReceiptInBooks(db(), "0006", {"B1", "A1"})->id, usedB1);
    EXPECT_FALSE(LocateReceiptInBooks(db(), "0005", {}));
}

} // namespace
