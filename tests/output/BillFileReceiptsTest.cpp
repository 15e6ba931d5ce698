// Receipt books and numbers: which books a cashier may use, free receipts, confirmation and
// voiding that never touch a receipt used meanwhile, and batch numbering without repeats.
#include "data/receipts/ReceiptData.h"
#include "output/bill_file/BatchNumbering.h"
#include "IssuedElsewhere.h"
#include "support/DbFixture.h"

using namespace bill_file;
using namespace data::receipts;

namespace {

// Sets up one receipt book for each reason to offer or to refuse it. The path from a department to
// a receipt runs over the issue record, its list of books and the book itself; a sharing row lets
// one department use the books of another.
class BillFileReceiptsTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // B1 and B2 issued to 0101, B3 to 0102 which shares with 0101 and B1 again through it,
        // B4 returned, B5 of another type, B6 without a free receipt.
        for (const char* book : {"B1", "B2", "B3", "B4", "B6"})
            exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, '01')", {book});
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B5', '02')");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', '0101'), ('L2', '0102')");
        // B1 is listed under both L1 and L2. Department 0101 reaches both records, so a plain join
        // would return the book twice.
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 归还日期) VALUES ('L1', 'B2', NULL), ('L1', 'B1', NULL),"
             " ('L1', 'B4', '2024-01-01'), ('L1', 'B5', NULL), ('L1', 'B6', NULL), ('L2', 'B3', NULL), ('L2', 'B1', NULL)");
        // The stored department number ends in a space, so this sharing is found only if trailing
        // spaces do not count in the comparison.
        exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('0101', '0102 ')");
        // Inserted out of order, so that a sorted result must come from the query and not from the
        // order of the rows.
        addReceipts("B1", {"003", "001", "002", "004", "005"});
        addReceipts("B2", {"101", "102", "103"});
        addReceipts("B3", {"201"});
        addReceipts("B4", {"301"});
        addReceipts("B5", {"401"});
        addReceipts("B6", {"501"});
        // Takes the one receipt of B6, which leaves that book with none free.
        IssueElsewhere(db(), "501", "2024-03-01");
    }

    void addReceipts(const QString& book, const QStringList& numbers)
    {
        for (const QString& n : numbers) exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES (?, ?)", {n, book});
    }

    qint64 idOf(const QString& number) { return db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = ?", {number}).toLongLong(); }
    // Dereferences the result unchecked, so the number must exist in the table.
    Row receipt(const QString& number) { return *db().queryOne("SELECT * FROM 票据 WHERE 票据编号 = ?", {number}); }
};

// Of six books three remain: B4 was returned, B5 has another type and B6 has no free receipt. B3
// is reached through sharing, and B1 appears once with its five receipts.
TEST_F(BillFileReceiptsTest, BooksOfOwnAndSharedDepartmentEachOnce)
{
    const std::vector<ReceiptBook> books = LoadReceiptBooks(db(), "0101", "01");
    ASSERT_EQ(books.size(), 3u);
    EXPECT_EQ(books[0].bookNo, "B1");
    EXPECT_EQ(books[0].freeCount, 5);
    EXPECT_EQ(books[1].bookNo, "B2");
    EXPECT_EQ(books[2].bookNo, "B3");
    EXPECT_EQ(books[2].freeCount, 1);
    EXPECT_TRUE(LoadReceiptBooks(db(), "0199", "01").empty());
}

TEST_F(BillFileReceiptsTest, FreeReceiptsInNumberOrder)
{
    // A voided receipt is no longer free, so 002 must be missing from the ordered list.
    exec("UPDATE 票据 SET 作废日期 = '2024-03-01' WHERE 票据编号 = '002'");
    const std::vector<FreeReceipt> free = LoadFreeReceipts(db(), "B1");
    QStringList numbers;
    for (const FreeReceipt& r : free) numbers << r.number;
    EXPECT_EQ(numbers, QStringList({"001", "003", "004", "005"}));
    EXPECT_EQ(free[0].id, idOf("001"));
}

// ConfirmReceipt returns the receipt's number when it could write and nullopt when the receipt is
// no longer free. An empty actual number is stored as NULL, not as an empty text.
TEST_F(BillFileReceiptsTest, ConfirmationStoresTheActualNumberOnlyOnAFreeReceipt)
{
    EXPECT_EQ(ConfirmReceipt(db(), idOf("001"), "A-9"), "001");
    EXPECT_EQ(receipt("001").text("实际票据编号"), "A-9");
    EXPECT_EQ(ConfirmReceipt(db(), idOf("002"), ""), "002");
    EXPECT_TRUE(receipt("002").isNull("实际票据编号"));

    // Another workstation uses 003 between listing and confirmation.
    auto other = Db::open(connectionString(), 10);
    // A second connection plays the other workstation; it is given up again before the
    // confirmation runs on the first one.
    IssueElsewhere(*other, "003", "2024-03-02 09:00:00");
    other.reset();
    EXPECT_EQ(ConfirmReceipt(db(), idOf("003"), "X"), std::nullopt);
    EXPECT_TRUE(receipt("003").isNull("实际票据编号"));
}

// Voiding writes date, reason and user together, and does so on a free receipt. On a used one it
// returns false and leaves the row's voiding date NULL.
TEST_F(BillFileReceiptsTest, VoidingOnlyAFreeReceipt)
{
    EXPECT_TRUE(VoidReceipt(db(), idOf("001"), "0007", QDateTime(QDate(2024, 3, 5), QTime(9, 30))));
    const Row voided = receipt("001");
    EXPECT_EQ(voided.text("作废日期"), "2024-03-05 09:30:00");
    EXPECT_EQ(voided.text("作废原因"), "打印错误");
    EXPECT_EQ(voided.text("作废人"), "0007");
    EXPECT_EQ(LoadFreeReceipts(db(), "B1").size(), 4u);

    IssueElsewhere(db(), "002", "2024-03-02");
    EXPECT_FALSE(VoidReceipt(db(), idOf("002"), "0007", QDateTime(QDate(2024, 3, 5), QTime(9, 31))));
    EXPECT_TRUE(receipt("002").isNull("作废日期"));
}

// AssignBatchNumbers numbers from the given index on and returns the index of the first invoice
// left without a number, or the batch size when all have one. Five receipts over seven invoices
// therefore give 5, and the caller goes on from there with the next book.
TEST_F(BillFileReceiptsTest, SevenInvoicesOverBooksOfFiveAndThree)
{
    BatchInvoices batch(7);
    EXPECT_EQ(AssignBatchNumbers(batch, 0, "B1", LoadFreeReceipts(db(), "B1")), 5);
    EXPECT_EQ(batch[0].ReceiptNo, "001");
    EXPECT_EQ(batch[4].ReceiptNo, "005");
    EXPECT_EQ(batch[4].BookNo, "B1");
    EXPECT_EQ(batch[4].ReceiptId, QString::number(idOf("005")));
    EXPECT_TRUE(batch[5].ReceiptId.isEmpty());

    // The same book again gives no number twice.
    EXPECT_EQ(AssignBatchNumbers(batch, 5, "B1", LoadFreeReceipts(db(), "B1")), 5);
    EXPECT_EQ(AssignBatchNumbers(batch, 5, "B2", LoadFreeReceipts(db(), "B2")), 7);
    EXPECT_EQ(batch[5].ReceiptNo, "101");
    EXPECT_EQ(batch[6].ReceiptNo, "102");
    EXPECT_EQ(batch[6].BookNo, "B2");

    // Numbering from the start again keeps each invoice's number and repeats none.
    batch[2].ActualReceiptNo = "P3";
    // Starting at 0 again clears the actual numbers typed in so far. The last two invoices keep
    // their numbers from B2, hence seven different ids below.
    EXPECT_EQ(AssignBatchNumbers(batch, 0, "B1", LoadFreeReceipts(db(), "B1")), 5);
    EXPECT_TRUE(batch[2].ActualReceiptNo.isEmpty());
    QSet<QString> ids;
    for (const BatchInvoice& inv : batch) ids.insert(inv.ReceiptId);
    EXPECT_EQ(ids.size(), 7);

    // Number 002 is held by the invoice at index 1: a conflict for another invoice, not for that
    // one itself. The book belongs to the comparison, so 002 of B2 is a different receipt; 103 is
    // held by nobody.
    EXPECT_TRUE(票据冲突(batch, 0, "B1", "002"));
    EXPECT_FALSE(票据冲突(batch, 1, "B1", "002"));
    EXPECT_FALSE(票据冲突(batch, 0, "B2", "002"));
    EXPECT_FALSE(票据冲突(batch, 0, "B2", "103"));
}

TEST_F(BillFileReceiptsTest, BatchConfirmationWritesAllOrNothing)
{
    BatchInvoices batch(3);
    AssignBatchNumbers(batch, 0, "B2", LoadFreeReceipts(db(), "B2"));
    // Clears the id of the second invoice. The message counts from 1, so index 1 is reported as
    // "第2份".
    batch[1].ReceiptId.clear();
    EXPECT_EQ(batchConfirmationProblem(batch), "第2份票据没有确认票据编号");
    AssignBatchNumbers(batch, 0, "B2", LoadFreeReceipts(db(), "B2"));
    EXPECT_EQ(batchConfirmationProblem(batch), "");
    batch[0].ActualReceiptNo = "P1";
    batch[2].ActualReceiptNo = "P3";

    // Voids the receipt of the third invoice after it was assigned. The result 3 is that invoice's
    // position counted from 1, and the first one's number must not remain in the table although
    // its turn came earlier.
    exec("UPDATE 票据 SET 作废日期 = '2024-03-02' WHERE 票据编号 = '103'");
    EXPECT_EQ(ConfirmBatchReceipts(db(), batchConfirmations(batch)), 3);
    EXPECT_TRUE(receipt("101").isNull("实际票据编号"));

    exec("UPDATE 票据 SET 作废日期 = NULL WHERE 票据编号 = '103'");
    // Zero means that the whole batch was written. The middle invoice has no actual number, so its
    // column stays NULL.
    EXPECT_EQ(ConfirmBatchReceipts(db(), batchConfirmations(batch)), 0);
    EXPECT_EQ(receipt("101").text("实际票据编号"), "P1");
    EXPECT_TRUE(receipt("102").isNull("实际票据编号"));
    EXPECT_EQ(receipt("103").text("实际票据编号"), "P3");
}

} // namespace
