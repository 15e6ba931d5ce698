// Receipt books and receipts as every screen reads them: only open books are offered, a voided
// blank is never free, a book and number is one receipt, and an electronic-invoice book is taken
// into stock once however many workstations store its invoices.
#include "data/receipts/EInvoiceBooks.h"
#include "data/receipts/ReceiptData.h"
#include "support/DbFixture.h"
#include "support/TwoWorkstations.h"

#include <QDate>
#include <latch>

using namespace data::receipts;

namespace {

class ReceiptBooksTest : public DbFixture {
protected:
    // A book of type 01 issued to dept with one blank receipt "0001".
    void issueBook(const QString& book, const QString& dept, const QString& returned = {},
                   const QString& writtenOff = {})
    {
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, '01')", {book});
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)", {"L" + book, dept});
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 归还日期, 核销日期) VALUES (?, ?, ?, ?)",
             {"L" + book, book, nullIfEmpty(returned), nullIfEmpty(writtenOff)});
        exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, '0001')", {book});
    }
    static QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }
};

QStringList bookNos(const std::vector<ReceiptBook>& books)
{
    QStringList out;
    for (const ReceiptBook& b : books) out << b.bookNo;
    return out;
}

TEST_F(ReceiptBooksTest, OnlyOpenBooksOfTheDepartmentAndItsSharersAreOffered)
{
    // 0102 shares its books with 0101; each department holds an open, a returned, a written-off
    // and a returned and written-off book, every one with a blank receipt.
    exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('0101', '0102')");
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 摘要, 项目, 单价, 数量) VALUES ('01', '收据', 1, 1, 1, 1)");
    for (const QString dept : {"0101", "0102"}) {
        issueBook("OPEN" + dept, dept);
        issueBook("RET" + dept, dept, "2024-02-01");
        issueBook("OFF" + dept, dept, {}, "2024-02-01");
        issueBook("BOTH" + dept, dept, "2024-02-01", "2024-02-02");
    }
    EXPECT_EQ(bookNos(LoadReceiptBooks(db(), "0101", "01")), QStringList({"OPEN0101", "OPEN0102"}));
    EXPECT_EQ(LoadCustomReceiptBooks(db(), "0101", "01"), QStringList({"OPEN0101", "OPEN0102"}));
    // Sharing goes one way only.
    EXPECT_EQ(bookNos(LoadReceiptBooks(db(), "0102", "01")), QStringList({"OPEN0102"}));
}

TEST_F(ReceiptBooksTest, AVoidedBlankIsNotFree)
{
    issueBook("B1", "0101");
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0002')");
    exec("UPDATE 票据 SET 作废日期 = '2024-03-01', 作废原因 = '打印错误' WHERE 票据编号 = '0001'");

    const std::vector<ReceiptBook> books = LoadReceiptBooks(db(), "0101", "01");
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0].freeCount, 1);
    ASSERT_EQ(LoadFreeReceipts(db(), "B1").size(), 1u);
    EXPECT_EQ(LoadFreeReceipts(db(), "B1")[0].number, "0002");
    EXPECT_FALSE(FirstBlankReceipt(db(), "0001"));
    EXPECT_TRUE(LocateBlankReceipts(db(), "0001", {"B1"}).empty());
    EXPECT_FALSE(VoidBlankReceipt(db(), "B1", "0001", "张敏", "打印错误", QDateTime::currentDateTime()));

    // A book whose only blank is voided is not offered at all.
    exec("UPDATE 票据 SET 作废日期 = '2024-03-01' WHERE 票据编号 = '0002'");
    EXPECT_TRUE(LoadReceiptBooks(db(), "0101", "01").empty());
}

TEST_F(ReceiptBooksTest, ARepeatedKeyIsItsOwnErrorKind)
{
    issueBook("B1", "0101");
    struct Case {
        const char* what;
        const char* sql;
        bool unique;
    };
    const Case cases[] = {
        {"a second receipt of a book and number", "INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0001')", true},
        {"a second book of a number", "INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '02')", true},
        {"a receipt without a number", "INSERT INTO 票据 (入库单编号) VALUES ('B1')", false},
    };
    for (const Case& c : cases) {
        try {
            exec(c.sql);
            ADD_FAILURE() << c.what << " was stored";
        } catch (const DbError& e) {
            EXPECT_EQ(e.uniqueViolation(), c.unique) << c.what << ": " << e.what();
        }
    }
    // The same number in another book is another receipt.
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B2', '0001')");
}

TEST_F(ReceiptBooksTest, AnEInvoiceBookIsTakenIntoStockOnce)
{
    EXPECT_TRUE(EnsureEInvoiceBook(db(), "044001900111", "09"));
    EXPECT_FALSE(EnsureEInvoiceBook(db(), "044001900111", "10"));
    const Rows rows = db().query("SELECT 票据类型编号, 入库时间 FROM 票据入库单 WHERE 入库单编号 = '044001900111'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("票据类型编号"), "09");
    EXPECT_EQ(rows[0].text("入库时间"), QDate::currentDate().toString("yyyy-MM-dd"));

    // A failed storage takes its book back with it.
    {
        Transaction t(db());
        EXPECT_TRUE(EnsureEInvoiceBook(db(), "044001900222", "09"));
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 票据入库单 WHERE 入库单编号 = '044001900222'").toInt(), 0);
}

TEST_F(ReceiptBooksTest, TwoWorkstationsAddingOneEInvoiceBookLeaveOneRow)
{
    constexpr int kCodes = 10;
    std::latch ready(2);
    int added[2] = {0, 0};
    const auto failures = RunOnTwoWorkstations(connectionString(), [&](Db& conn, int w) {
        ready.arrive_and_wait();
        for (int i = 0; i < kCodes; ++i) {
            // Each stores its invoice in a transaction of its own, as the posting does.
            Transaction t(conn);
            added[w] += EnsureEInvoiceBook(conn, QString("0440019%1").arg(i, 5, 10, QLatin1Char('0')), "09") ? 1 : 0;
            t.commit();
        }
    });
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    EXPECT_EQ(added[0] + added[1], kCodes);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 票据入库单 WHERE 入库单编号 LIKE '0440019%'").toInt(), kCodes);
}

} // namespace
