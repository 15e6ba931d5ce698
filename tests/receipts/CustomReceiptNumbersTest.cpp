// Receipts printed in custom formats: self-numbering under the format's code with its limit and
// lock, filling a book's blank receipt and its lines, voids, and the books a department may use.
#include "data/receipts/ReceiptData.h"
#include "support/DbFixture.h"
#include "support/TwoWorkstations.h"

#include <functional>

using data::receipts::FillBookReceipt;
using data::receipts::FreeReceipt;
using data::receipts::IssuedReceipt;
using data::receipts::IssueSelfNumberedReceipt;
using data::receipts::LoadCustomReceiptBooks;
using data::receipts::LoadFreeReceipts;
using data::receipts::ReceiptLine;
using data::receipts::VoidFailedPrint;
using data::receipts::VoidReceipt;

namespace {

// Tests here build a receipt with receipt(), pass it to the data functions and read the stored
// rows back through row() and count(). Self-numbering needs only a code such as ZD, which is
// stored as the 入库单编号 and makes its own rows in 票据. Filling a book needs a row planted by blank()
// first, since it updates an existing receipt. Both ways write the receipt's lines to 票据开票数据, so
// most checks look at the two tables together.
class CustomReceiptNumbersTest : public DbFixture {
protected:
    // A receipt of `lines` lines of 15.00 for other items (no receivables to post), its amount their sum.
    IssuedReceipt receipt(int lines = 2)
    {
        IssuedReceipt r;
        r.deptCode = "0101";
        r.issueDate = "2024-05-06";
        r.payDate = "2024-05-04";
        r.payMethod = "现金";
        r.payer = "张三";
        r.address = "1-101";
        r.amount = Money::fromInteger(15 * lines);
        r.tax = *Money::parse(u"0.8") * lines;   // the total of its lines' tax, as the calling screen shows it
        r.issuer = "李四";
        for (int i = 1; i <= lines; ++i) {
            ReceiptLine l;
            l.项目 = QString("物业费%1").arg(i);
            l.金额 = *Money::parse(u"15");
            l.税额 = *Money::parse(u"0.8");
            l.非日常 = 1;
            r.lines.push_back(l);
        }
        return r;
    }
    // The id has to exist, because the query's result is dereferenced without a check.
    Row row(qint64 id) { return *db().queryOne("SELECT * FROM 票据 WHERE ID = ?", {id}); }
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }
    qint64 blank(const QString& book, const QString& number)
    {
        // No serial, payer or dates are given, so the row stands for a receipt that is in the book
        // but not yet issued.
        return db().insert("INSERT INTO 票据 (票据编号, 入库单编号, 预开) VALUES (?, ?, 0)", {number, book});
    }
};

TEST_F(CustomReceiptNumbersTest, SerialsFollowTheGreatestAndSkipTakenNumbers)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, int>> existing;   // 票据编号, 流水号 (0: none)
        QString expected;                                // empty: the limit
    };
    // In the last case the greatest serial is 7, so 8 is tried next. 00000008 is already in the
    // book without a serial, so the receipt gets 00000009, and its 流水号 becomes 9 as well.
    const Case cases[] = {
        {"first", {}, "00000001"},
        {"last allowed", {{"00029999", 29999}}, "00030000"},
        {"limit", {{"00030000", 30000}}, ""},
        {"taken number skipped", {{"00000007", 7}, {"00000008", 0}}, "00000009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database. Rows left by an earlier case would raise the greatest
        // serial and shift the expected number.
        exec("DELETE FROM 票据");
        exec("DELETE FROM 票据开票数据");
        for (const auto& [number, serial] : c.existing)
            exec("INSERT INTO 票据 (票据编号, 入库单编号, 流水号) VALUES (?, 'ZD', ?)",
                 {number, serial ? QVariant(serial) : QVariant(QMetaType(QMetaType::Int))});
        // A far greater serial in another book must not count. If the greatest were taken over all
        // books, 99999 would push every case past the limit of 30000.
        exec("INSERT INTO 票据 (票据编号, 入库单编号, 流水号) VALUES ('00099999', 'OTHER', 99999)");
        const auto issued = IssueSelfNumberedReceipt(db(), "ZD", receipt());
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(issued);
            // The one existing row and the one of OTHER make two, so a refused issue has added
            // nothing, neither a receipt nor lines.
            EXPECT_EQ(count("SELECT count(*) FROM 票据"), int(c.existing.size()) + 1);
            EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据"), 0);
            continue;
        }
        ASSERT_TRUE(issued);
        EXPECT_EQ(issued->number, c.expected);
        const Row r = row(issued->id);
        EXPECT_EQ(r.text("票据编号"), c.expected);
        EXPECT_EQ(r.text("入库单编号"), "ZD");
        EXPECT_EQ(r.toInt("流水号"), c.expected.toInt());
        // The lines carry the receipt's ID, number and code; receipt() makes two lines unless told
        // otherwise.
        EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据 WHERE 票据ID = ? AND 票据编号 = ? AND 入库单编号 = 'ZD'", {issued->id, c.expected}), 2);
    }
}

TEST_F(CustomReceiptNumbersTest, SelfNumberedColumns)
{
    IssuedReceipt plain = receipt();
    // Without a payer a self-numbered receipt stores null, while a filled book receipt stores an
    // empty text (see BookReceiptColumnsAndLinesReplaced).
    plain.payer.clear();
    plain.householdId = "12";
    plain.parkingRegId = "57";
    const Row a = row(IssueSelfNumberedReceipt(db(), "ZD", plain)->id);
    EXPECT_TRUE(a.isNull("付款人"));
    // receipt() sets the pay date to 2024-05-04, so this value can only come from the issue date.
    // A book receipt takes the pay date instead.
    EXPECT_EQ(a.text("收款日期"), "2024-05-06");   // the issue date
    EXPECT_TRUE(a.isNull("预开"));
    EXPECT_EQ(a.text("收款方式"), "现金");
    EXPECT_EQ(*Money::fromVariant(a.value("税额")), *Money::parse(u"1.6"));
    EXPECT_EQ(*Money::fromVariant(a.value("金额")), *Money::parse(u"30"));
    EXPECT_EQ(a.toInt("ZH_ID"), 12);
    EXPECT_EQ(a.toInt("DJ_ID"), 57);
    EXPECT_TRUE(a.isNull("CW_ID"));
    EXPECT_EQ(a.text("开票人"), "李四");
    EXPECT_EQ(a.text("收款人"), "李四");
    EXPECT_EQ(a.text("开票部门编号"), "0101");

    IssuedReceipt pre = receipt();
    // A pre-issued receipt has not been paid yet, so it keeps its payer but gets no 收款日期.
    pre.preIssued = true;
    const Row b = row(IssueSelfNumberedReceipt(db(), "ZD", pre)->id);
    EXPECT_EQ(b.toInt("预开"), 1);
    EXPECT_TRUE(b.isNull("收款日期"));
    EXPECT_EQ(b.text("付款人"), "张三");
}

TEST_F(CustomReceiptNumbersTest, BookReceiptColumnsAndLinesReplaced)
{
    const qint64 id = blank("RK1", "00000003");
    IssuedReceipt r = receipt(3);
    r.payer.clear();
    r.address = "  ";
    r.remark = "备注";
    r.householdId = "12";
    // The last argument tells whether this screen filled the number before. With false the receipt
    // still has to be blank; with true it may be filled again.
    ASSERT_TRUE(FillBookReceipt(db(), id, "RK1", "00000003", r, false));
    Row a = row(id);
    // An empty payer is stored as empty text, but an address of spaces only becomes null.
    EXPECT_EQ(a.text("付款人"), "");
    EXPECT_FALSE(a.isNull("付款人"));
    EXPECT_TRUE(a.isNull("地址"));
    EXPECT_EQ(a.text("备注"), "备注");
    EXPECT_EQ(a.text("收款日期"), "2024-05-04");
    EXPECT_EQ(a.toInt("预开"), 0);
    EXPECT_EQ(a.toInt("ZH_ID"), 12);
    EXPECT_TRUE(a.isNull("DJ_ID"));
    // 税额 is the lines' tax whatever the caller showed.
    EXPECT_EQ(*Money::fromVariant(a.value("税额")), *Money::parse(u"2.4"));
    EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据 WHERE 票据ID = ?", {id}), 3);

    // A reprint on the number this screen filled writes the lines once more, not twice.
    r.preIssued = true;
    // Three lines become one, so lines that were added instead of replaced would give a count of
    // four below.
    r.lines.resize(1);
    r.amount = Money::fromInteger(15);
    r.householdId.clear();   // a link not given stays as it was
    ASSERT_TRUE(FillBookReceipt(db(), id, "RK1", "00000003", r, true));
    a = row(id);
    EXPECT_EQ(a.toInt("ZH_ID"), 12);
    EXPECT_EQ(a.toInt("预开"), 1);
    EXPECT_TRUE(a.isNull("收款日期"));
    EXPECT_TRUE(a.isNull("收款方式"));
    EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据 WHERE 票据ID = ?", {id}), 1);
}

TEST_F(CustomReceiptNumbersTest, ReceiptUsedElsewhereIsNeitherFilledNorVoided)
{
    const qint64 filled = blank("RK1", "00000001");
    const qint64 voided = blank("RK1", "00000002");
    const qint64 mine = blank("RK1", "00000003");
    // A second connection plays another workstation that uses two of the blanks after this one has
    // seen them as free.
    auto other = Db::open(connectionString());
    PlantIssuedReceipt(*other, "RK1", "00000001", "2024-05-01");
    other->exec("UPDATE 票据 SET 作废日期 = '2024-05-01' WHERE ID = ?", {voided});

    EXPECT_FALSE(FillBookReceipt(db(), filled, "RK1", "00000001", receipt(), false));
    // The flag for a refill does not help here: a void receipt is refused either way.
    EXPECT_FALSE(FillBookReceipt(db(), voided, "RK1", "00000002", receipt(), true));
    EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据"), 1);   // the other workstation's
    // The payer 张三 of the refused call must not have reached the row.
    EXPECT_EQ(row(filled).text("付款人"), "");
    const QDateTime at(QDate(2024, 5, 6), QTime(9, 30));
    EXPECT_FALSE(VoidReceipt(db(), filled, "0001", at));
    EXPECT_TRUE(row(filled).isNull("作废日期"));

    ASSERT_TRUE(FillBookReceipt(db(), mine, "RK1", "00000003", receipt(), false));
    EXPECT_FALSE(VoidReceipt(db(), mine, "0001", at));          // filled, and not by this screen
    // The extra argument states that this screen filled the receipt itself, which is what allows a
    // filled receipt to be voided.
    EXPECT_TRUE(VoidReceipt(db(), mine, "0001", at, true));
    EXPECT_EQ(row(mine).text("作废日期"), "2024-05-06 09:30:00");
    EXPECT_EQ(row(mine).text("作废原因"), "打印错误");
    EXPECT_EQ(row(mine).text("作废人"), "0001");

    // One number is filled, one is void and one is both, so no number of the book is left to
    // offer.
    const std::vector<FreeReceipt> free = LoadFreeReceipts(db(), "RK1");
    EXPECT_TRUE(free.empty());
}

TEST_F(CustomReceiptNumbersTest, FailedLinesLeaveNoReceiptAndTheNumberFree)
{
    // With the table renamed, writing the lines fails, which forces an error in the middle of
    // issuing. The receipt row must be rolled back with it, or a number would be used up by a
    // receipt without lines.
    exec("ALTER TABLE 票据开票数据 RENAME TO 票据开票数据_hidden");
    EXPECT_THROW(IssueSelfNumberedReceipt(db(), "ZD", receipt()), DbError);
    exec("ALTER TABLE 票据开票数据_hidden RENAME TO 票据开票数据");
    EXPECT_EQ(count("SELECT count(*) FROM 票据"), 0);
    EXPECT_EQ(IssueSelfNumberedReceipt(db(), "ZD", receipt())->number, "00000001");
}

TEST_F(CustomReceiptNumbersTest, TwoWorkstationsGetConsecutiveNumbers)
{
    // Two workstations issue 15 receipts each under the same code, so the numbers must come out as
    // 00000001 to 00000030 without a gap or a duplicate.
    constexpr int kEach = 15;
    std::vector<QString> numbers[2];
    const IssuedReceipt r = receipt();
    const auto failures = RunOnTwoWorkstations(connectionString(), [&](Db& conn, int w) {
        // Each workstation appends only to its own list, so the lists need no lock.
        for (int i = 0; i < kEach; ++i) numbers[w].push_back(IssueSelfNumberedReceipt(conn, "ZD", r)->number);
    });
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    QStringList all;
    for (const auto& list : numbers)
        for (const QString& n : list) all << n;
    // Sorting as text gives the numeric order because the numbers are padded with zeros to eight
    // digits.
    all.sort();
    ASSERT_EQ(all.size(), 2 * kEach);
    for (int i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], QString("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
    // Thirty receipts of two lines each make 60 lines, which is 4 * kEach.
    EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据"), 4 * kEach);
}

TEST_F(CustomReceiptNumbersTest, FailedPrintVoidedByBookAndNumber)
{
    const auto issued = IssueSelfNumberedReceipt(db(), "ZD", receipt());
    // This way of voiding stores the date without a time and the name it is given, where
    // VoidReceipt stores date and time with the user's code. The lines stay in place.
    VoidFailedPrint(db(), "ZD", issued->number, "李四", QDate(2024, 5, 6));
    const Row r = row(issued->id);
    EXPECT_EQ(r.text("作废日期"), "2024-05-06");
    EXPECT_EQ(r.text("作废原因"), "打印失败");
    EXPECT_EQ(r.text("作废人"), "李四");
    EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据"), 2);
}

// A print whose posting failed is voided only while it stands for nothing: issued, not void, and
// neither a receivable nor a renovation charge on it (a failure reported after the commit).
TEST_F(CustomReceiptNumbersTest, AnUnpostedPrintIsVoidedOnlyWhileNothingStandsOnIt)
{
    using data::receipts::VoidUnpostedPrint;
    struct Case {
        const char* name;
        std::function<QString()> receipt;   // makes the receipt, returns its number in ZD
        bool voided;
    };
    // The receipts are made one by one inside the loop and nothing is cleared between cases. Each
    // case looks only at its own number, and the blank has no serial, so it does not move the
    // numbering on to 91.
    const Case cases[] = {
        {"issued, nothing posted", [&] { return IssueSelfNumberedReceipt(db(), "ZD", receipt())->number; }, true},
        {"blank", [&] { blank("ZD", "00000090"); return QString("00000090"); }, false},
        {"void already",
         [&] {
             const QString n = IssueSelfNumberedReceipt(db(), "ZD", receipt())->number;
             // Name and date differ from those of the later call, so a second void that overwrote
             // the first would show.
             VoidFailedPrint(db(), "ZD", n, "王五", QDate(2024, 5, 1));
             return n;
         },
         false},
        {"a receivable paid on it",
         [&] {
             IssuedReceipt r = receipt(1);
             r.lines[0].非日常 = 0;
             const QString n = IssueSelfNumberedReceipt(db(), "ZD", r)->number;
             // The payment refers to the receipt by 票据入库单编号 and 发票号码 together, not by its ID.
             exec("INSERT INTO WYZJ (ZJ_JE, ZJ_SKRQ, 收款方式, 票据入库单编号, 发票号码) VALUES (15, '2024-05-06', '现金', 'ZD', ?)", {n});
             return n;
         },
         false},
        {"a renovation charge on it",
         [&] {
             const QString n = IssueSelfNumberedReceipt(db(), "ZD", receipt(1))->number;
             exec("INSERT INTO 装修收款 (装修ID, 票据入库单编号, 票据编号, 收费项目, 金额) VALUES (1, 'ZD', ?, '装修押金', 15)", {n});
             return n;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = c.receipt();
        // Read after the receipt is made and before the void, so that a refused call can be
        // compared column by column.
        const Row before = *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = 'ZD' AND 票据编号 = ?", {number});
        EXPECT_EQ(VoidUnpostedPrint(db(), "ZD", number, "李四", QDate(2024, 5, 6)), c.voided);
        const Row after = *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = 'ZD' AND 票据编号 = ?", {number});
        if (c.voided) {
            EXPECT_EQ(after.text("作废日期"), "2024-05-06");
            EXPECT_EQ(after.text("作废原因"), "打印失败");
            EXPECT_EQ(after.text("作废人"), "李四");
        } else {
            for (const char* column : {"作废日期", "作废原因", "作废人"}) EXPECT_EQ(after.text(column), before.text(column)) << column;
        }
    }
}

TEST_F(CustomReceiptNumbersTest, BooksOwnThenSharedOfUsableTypes)
{
    // 0101 holds B2 and B1 of type T; 0102 shares with 0101 and holds S1 (type T, flags complete),
    // S2 (type T2, 数量 missing), S3 (type ZD9, a custom format's code); B9 is returned.
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 摘要, 项目, 单价, 数量) VALUES ('T', '收据', 1, 1, 1, 1), ('T2', '旧收据', 1, 1, 1, 0)");
    // The type code ZD9 has no row in 票据类型; it is known only as this format's 编号字, and that is
    // enough for S3 to be listed.
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0102', '格式', 'ZD9', 1)");
    for (const auto& [book, type] : std::vector<std::pair<QString, QString>>{{"B1", "T"}, {"B2", "T"}, {"B9", "T"}, {"S1", "T"}, {"S2", "T2"}, {"S3", "ZD9"}, {"O2", "T2"}})
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {book, type});
    exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', '0101'), ('L2', '0102')");
    // B2 is handed out before B1, so the order expected below comes from sorting and not from the
    // order of insertion.
    exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 归还日期) VALUES ('L1', 'B2', NULL), ('L1', 'B1', NULL), ('L1', 'B9', '2024-01-01'),"
         " ('L2', 'S1', NULL), ('L2', 'S2', NULL), ('L2', 'S3', NULL), ('L1', 'O2', NULL)");
    // The trailing space in the department code is deliberate test data: the shared book S1 must
    // be found all the same.
    exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('0101', '0102 ')");
    // Own books come first in order, then the shared ones. B9 is left out because it has a return
    // date.
    EXPECT_EQ(LoadCustomReceiptBooks(db(), "0101", "T"), QStringList({"B1", "B2", "S1"}));
    // S2 has the same type but belongs to 0102. A shared book needs a type with its flags
    // complete, and an own book does not.
    EXPECT_EQ(LoadCustomReceiptBooks(db(), "0101", "T2"), QStringList({"O2"}));   // the own book of an incomplete type
    EXPECT_EQ(LoadCustomReceiptBooks(db(), "0101", "ZD9"), QStringList({"S3"}));
    EXPECT_TRUE(LoadCustomReceiptBooks(db(), "0102", "ZD9").size() == 1);
}

} // namespace
