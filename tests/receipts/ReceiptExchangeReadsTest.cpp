// The receipt exchange's reads: type entries and line limits, the books of the pickers, the old
// receipt search with its plans, and the load of the old receipt.
#include "InternalExchangeFixture.h"
#include "data/receipts/OpenBooks.h"
#include "receipts/exchange/OldReceiptSearch.h"

namespace receipt_exchange {
namespace {

// The tests add rows on top of what the fixture sets up: types ZP and SJ with their books ZP1 and
// SJ1 are used here without being inserted, so a change to the fixture's data shifts the expected
// lists below.
class ReceiptExchangeReadsTest : public InternalExchangeFixture {
protected:
    // An issued receipt of a book, of 10.00 in one line.
    qint64 issue(const QString& book, const QString& no, const QString& issued, const QVariant& payer,
                 const QString& dept = "0101")
    {
        // The header's 10 equals its one line's amount, 1 × 10, which keeps the receipt in step
        // with the ledger rule that a receipt is its lines. A test that breaks that rule has to
        // waive it, as the load tests do.
        const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 付款人, 开票部门编号, 金额) VALUES (?, ?, ?, ?, ?, 10)",
                                      {book, no, issued, payer, dept});
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 数量, 单价, 金额, 非日常) VALUES (?, ?, ?, '物业费', 1, 10, 10, 1)",
             {book, no, id});
        return id;
    }
    // Keeps the order of the search result, so comparing these lists checks the sorting as well as
    // the matches.
    static QStringList numbers(const std::vector<FoundOldReceipt>& found)
    {
        QStringList t;
        for (const FoundOldReceipt& f : found) t << f.book + "/" + f.number;
        return t;
    }
};

// Covers how an entry gets its kind. Types of category 发票 or 其他 come out as 0 and 收据 as 1, while
// custom formats come out as 3 when 票据管理 is 1 and as 4 when it is 0 or Null.
TEST_F(ReceiptExchangeReadsTest, TypeEntriesCarryTheirKind)
{
    // A fixed-value type, which must be missing from the entries for department 0101.
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额) VALUES ('DE', '定额票', '收据', 1)");
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别) VALUES ('QT', '其他票', '其他')");
    // Ownership matters by kind: TB, a self-numbered format of department 0202, is not offered to
    // 0101, but TK, of the same department with managed books, is. GY has no department and is
    // offered too.
    for (const auto& [dept, name, code, managed] :
         {std::tuple<QVariant, QString, QString, QVariant>{"0101", "自定收据", "ZD", 0}, {QVariant(), "公用格式", "GY", 1},
          {"0202", "他部格式", "TB", 0}, {"0202", "他部簿格式", "TK", 1}, {"0101", "无管理", "NM", QVariant()}})
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES (?, ?, ?, ?)", {dept, name, code, managed});
    QStringList got;
    for (const ExchangeTypeEntry& e : LoadExchangeTypeEntries(db(), "0101")) got << e.text() + "=" + QString::number(e.kind);
    // Sorted here, so the test fixes the set of entries and not the order in which they load.
    got.sort();
    EXPECT_EQ(got, (QStringList{"GY 公用格式=3", "NM 无管理=4", "QT 其他票=0", "SJ 内部收据=1", "TK 他部簿格式=3",
                                "ZD 自定收据=4", "ZP 增值税普通发票=0"}));
}

TEST_F(ReceiptExchangeReadsTest, LineLimitOfTheNewType)
{
    for (const auto& [code, lines] : {std::pair<QString, QVariant>{"L0", 0}, {"LN", -1}, {"L8", 8}, {"LX", QVariant()}})
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 行数) VALUES (?, '限行', '发票', ?)", {code, lines});
    // Zero and negative limits both give 100, a positive one is taken as it is, and a Null limit
    // or an unknown type falls back to 12. The last two cases pass L8, which exists as a type with
    // 8 lines, to show that format kinds don't look there and stay at 12.
    const std::tuple<int, QString, int> cases[] = {{InvoiceKind, "L0", 100}, {InvoiceKind, "LN", 100}, {InvoiceKind, "L8", 8},
                                                   {ReceiptKind, "LX", 12},  {InvoiceKind, "无此类型", 12},
                                                   {BookFormatKind, "L8", 12}, {SelfNumberedKind, "L8", 12}};
    for (const auto& [kind, code, limit] : cases) EXPECT_EQ(NewReceiptLineLimit(db(), kind, code), limit) << code.toStdString();
}

TEST_F(ReceiptExchangeReadsTest, BooksOwnThenSharedByVariant)
{
    using data::receipts::OpenBooksOfType;
    using data::receipts::SharedBooks;
    // ZP7 is written off and ZP8 handed back, each by one date alone. Both belong to 0101, so
    // their absence from the ZP list below comes from those dates.
    addBook("ZP7", "ZP", "0101", 1, 0);
    exec("UPDATE 票据领用清单 SET 核销日期 = '2024-01-01' WHERE 入库单编号 = 'ZP7'");
    addBook("ZP8", "ZP", "0101", 1, 0);
    exec("UPDATE 票据领用清单 SET 归还日期 = '2024-01-01' WHERE 入库单编号 = 'ZP8'");
    addBook("ZP2", "ZP", "0202", 1, 0);
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额) VALUES ('DE', '定额票', '收据', 1)");
    addBook("DE1", "DE", "0101", 1, 0);
    addBook("DE2", "DE", "0202", 1, 0);
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0202', '簿格式', 'GY', 1)");
    addBook("GY2", "GY", "0202", 1, 0);
    // Two sharing rows reach 0202 twice.
    exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('0101', ' 0202 ')");
    exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('0101', '0202')");
    // Own books come first, then the shared ones, once per sharing row: ZP2 appears twice because
    // both rows lead to 0202. This also shows that the spaces around ' 0202 ' don't stop the
    // match.
    EXPECT_EQ(OpenBooksOfType(db(), "0101", "ZP", SharedBooks::TypesWithoutFixedValue), (QStringList{"ZP1", "ZP2", "ZP2"}));
    // DE has a fixed value, so this variant leaves out the shared DE2 and keeps the own DE1; AsOwn
    // brings DE2 in, again once per sharing row.
    EXPECT_EQ(OpenBooksOfType(db(), "0101", "DE", SharedBooks::TypesWithoutFixedValue), QStringList{"DE1"});
    EXPECT_EQ(OpenBooksOfType(db(), "0101", "DE", SharedBooks::AsOwn), (QStringList{"DE1", "DE2", "DE2"}));
    // GY is a custom format and has no row in 票据类型, so the variant that shares by type finds
    // nothing, while AsOwn reaches the book.
    EXPECT_EQ(OpenBooksOfType(db(), "0101", "GY", SharedBooks::TypesWithoutFixedValue), QStringList{});
    EXPECT_EQ(OpenBooksOfType(db(), "0101", "GY", SharedBooks::AsOwn), (QStringList{"GY2", "GY2"}));
}

TEST_F(ReceiptExchangeReadsTest, SearchCriteriaAndWhatIsNeverOffered)
{
    addBook("ZP2", "ZP", "0101", 1, 0);
    // Inserted as 3, 1, 2 and dated 11, 30 and 10 April, so a result of 1, 2, 3 can come neither
    // from insertion order nor from date order.
    issue("ZP2", "00000003", "2024-04-11 08:00:00", "");
    issue("ZP2", "00000001", "2024-04-30 23:59:00", "张三");
    issue("ZP2", "00000002", "2024-04-10", QVariant());
    issue("SJ1", "00000901", "2024-04-30", "张三");
    issue("ZP2", "00000011", "2024-04-30", "张三", "0202");
    // Issued in April to the same payer as 00000001, so it would match several searches below if
    // its exchange mark did not keep it out.
    const qint64 exchanged = issue("ZP2", "00000004", "2024-04-30", "张三");
    exec("UPDATE 票据 SET 对应调换票据入库单 = 'ZP1', 对应调换票据编号 = '00000009' WHERE ID = ?", {exchanged});
    // Each mark is set on a receipt of its own, proving that any one of the three hides it. The
    // mark's first character ends the number and keeps the three numbers distinct within the book.
    for (const QString mark : {"内换日期", "作废日期", "退票日期"})
        exec("UPDATE 票据 SET " + mark + " = '2024-05-01' WHERE ID = ?", {issue("ZP2", "0000005" + mark.left(1), "2024-04-30", "张三")});

    const auto search = [&](std::optional<QString> payer, std::optional<QString> number,
                            std::optional<std::pair<QDate, QDate>> issued) {
        // Department, kind and type stay fixed, which is why neither 00000011 of department 0202
        // nor the SJ1 receipt may turn up in these searches.
        OldReceiptCriteria c{"0101", InvoiceKind, "ZP", payer, number, issued};
        return numbers(SearchOldReceipts(db(), c));
    };
    const std::pair<QDate, QDate> april{QDate(2024, 4, 1), QDate(2024, 4, 30)};
    EXPECT_EQ(search({}, {}, april), (QStringList{"ZP2/00000001", "ZP2/00000002", "ZP2/00000003"}));
    // The last day counts in full: a receipt issued at 23:59 on the 30th is found by a range
    // ending on the 30th, which a plain comparison with '2024-04-30' would miss.
    EXPECT_EQ(search({}, {}, std::pair{QDate(2024, 4, 30), QDate(2024, 4, 30)}), QStringList{"ZP2/00000001"});
    EXPECT_EQ(search({}, {}, std::pair{QDate(2024, 5, 1), QDate(2024, 5, 31)}), QStringList{});
    // Part of the payer's name is enough, 张 for 张三.
    EXPECT_EQ(search(QString("张"), {}, {}), QStringList{"ZP2/00000001"});
    // An empty payer text matches every present payer, never a Null one.
    EXPECT_EQ(search(QString(""), {}, {}), (QStringList{"ZP2/00000001", "ZP2/00000003"}));
    EXPECT_EQ(search({}, QString("00000002"), {}), QStringList{"ZP2/00000002"});
    // An empty number is still a criterion and matches nothing, unlike an absent one, which leaves
    // the number open.
    EXPECT_EQ(search({}, QString(""), {}), QStringList{});
    EXPECT_EQ(search(QString("张"), QString("00000001"), april), QStringList{"ZP2/00000001"});

    const std::vector<FoundOldReceipt> found = SearchOldReceipts(db(), {"0101", InvoiceKind, "ZP", {}, QString("00000002"), {}});
    ASSERT_EQ(found.size(), 1u);
    // A Null payer leaves the brackets empty.
    EXPECT_EQ(found[0].nodeText(), "00000002<>");
    EXPECT_EQ(found[0].category, "发票");
    EXPECT_EQ(numbers(SearchOldReceipts(db(), {"0101", ReceiptKind, "SJ", {}, {}, april})), QStringList{"SJ1/00000901"});
}

TEST_F(ReceiptExchangeReadsTest, SelfNumberedFormatFindsReceiptsUnderItsCode)
{
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0101', '自定收据', 'ZD', 0)");
    // For a self-numbered format the code itself stands in the book column, and no book is added.
    // The second receipt has the same payer but lies in ZP1, so it must stay out.
    issue("ZD", "00000001", "2024-04-03", "王五");
    issue("ZP1", "00000901", "2024-04-03", "王五");
    const std::vector<FoundOldReceipt> found =
        SearchOldReceipts(db(), {"0101", SelfNumberedKind, "ZD", QString("王"), {}, {}});
    EXPECT_EQ(numbers(found), QStringList{"ZD/00000001"});
}

TEST_F(ReceiptExchangeReadsTest, NumberAndDateSearchesUseTheirIndexes)
{
    if (onPostgres()) GTEST_SKIP() << "query plans are SQLite's";
    // Explains the search's own SQL with its own parameters, so rewriting the statement is tested
    // too. SQLite names the index it picks in the detail column; wrapping the indexed column in a
    // function would typically lose it.
    const auto plan = [&](const OldReceiptCriteria& c) {
        const SearchStatement s = OldReceiptSearchStatement(c);
        QString text;
        for (const Row& r : db().query("EXPLAIN QUERY PLAN " + s.sql, s.params)) text += r.text("detail") + "\n";
        return text;
    };
    EXPECT_TRUE(plan({"0101", InvoiceKind, "ZP", {}, QString("00000001"), {}}).contains("票据_票据编号"));
    EXPECT_TRUE(plan({"0101", InvoiceKind, "ZP", {}, {}, std::pair{QDate(2024, 4, 1), QDate(2024, 4, 30)}})
                    .contains("票据_开票部门_开票日期"));
}

TEST_F(ReceiptExchangeReadsTest, LoadGivesHeaderLinesAndReversal)
{
    // Total 213 with tax 13 gives the income of 200.00 checked below. The time in the issue date
    // must be dropped on load, and the Null account and DJ_ID must read as empty text.
    const qint64 id = db().insert(
        "INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 付款人, 开票人, 金额, 税额, 收款方式, 地址, 税号, 账号, ZH_ID, DJ_ID, "
        "管理处, 备注, 合同编号, 开票部门编号) VALUES ('ZP1', '00000901', '2024-04-03 10:11:12', '王五', '张三', 213, 13, '现金', "
        "'北路1号', 'TAX1', NULL, 7, NULL, 'A1', '换票', 'HT-1', '0101')",
        {});
    waiveLedgerRule(LedgerRule::ReceiptIsItsLines, {LedgerReceipt("ZP1", "00000901")}, "a line without an amount, which the load shows as 0.00");
    const std::tuple<QString, QVariant, QVariant, QVariant, QVariant> lines[] = {
        {"01", "0.13", "45.2", "113", "13"}, {"02", "0.06", "40", "100", QVariant()}, {"03", "0.015", "45.2", QVariant(), "0"}};
    for (const auto& [code, rate, price, amount, tax] : lines)
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 摘要, 数量, 单价, 金额, 税率, 税额, 收费项目代号, 科目代号, 不含税单价, 非日常) "
             "VALUES ('ZP1', '00000901', ?, '物业费', NULL, 2.5, ?, ?, ?, ?, ?, '6001', 40, 1)",
             {id, price, amount, rate, tax, code});
    // A voided negative, then the valid one.
    const qint64 voided = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 红冲票据ID, 作废日期) VALUES ('ZP1', '00000902', ?, '2024-04-05')", {id});
    const qint64 valid = addNegative(id, "ZP1", "00000903", "2024-04-06");
    // The voided negative has the lower ID, so a load that took the first negative without looking
    // at 作废日期 would return the wrong one.
    ASSERT_LT(voided, valid);

    const std::optional<LoadedOldReceipt> o = LoadOldReceipt(db(), id);
    ASSERT_TRUE(o);
    EXPECT_EQ(QStringList({o->payer, o->issueDate, o->issuer, o->payMethod, o->address, o->taxNumber, o->account, o->remark}),
              QStringList({"王五", "2024-04-03", "张三", "现金", "北路1号", "TAX1", "", "换票"}));
    EXPECT_EQ(QStringList({o->householdId, o->parkingRegId, o->parkingSpaceId, o->officeCode, o->contractNo}),
              QStringList({"7", "", "", "A1", "HT-1"}));
    EXPECT_EQ(o->income().format(2), "200.00");
    ASSERT_EQ(o->lines.size(), 3u);
    // Amounts and prices are padded to two decimals, the price without tax to six, and the
    // quantity stays 2.5. The sixteenth cell is left out of the comparison.
    const std::array<QString, 16> first = o->lines[0].cells();
    EXPECT_EQ(QStringList(first.begin(), first.begin() + 15),
              QStringList({"物业费", "", "", "2.5", "45.20", "113.00", "0.13", "13.00", "", "6001", "", "01", "40.000000", "0.00",
                           "3040502"}));
    EXPECT_EQ(o->lines[0].SKXM, "物业服务费");
    // Each rate cell reads back as the stored rate.
    const char* rates[] = {"0.13", "0.06", "0.015"};
    // 0.015 is the telling case: formatting rates to two decimals like the amounts would change
    // it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(o->lines[size_t(i)].cells()[6], rates[i]);
    // A Null tax, and below it a Null amount, show as 0.00 and not as an empty cell.
    EXPECT_EQ(o->lines[1].cells()[7], "0.00");
    EXPECT_EQ(o->lines[2].cells()[5], "0.00");
    EXPECT_EQ(o->lines[2].cells()[14], "");
    ASSERT_TRUE(o->reversal);
    EXPECT_EQ(o->reversal->id, valid);
    EXPECT_EQ(o->reversal->number, "00000903");

    // An unknown ID gives an empty result, so callers have to test it before reading the receipt.
    EXPECT_FALSE(LoadOldReceipt(db(), 999999));
    EXPECT_EQ(RateCellText(std::nullopt), "0");
    EXPECT_EQ(RateCellText(Decimal()), "0");
}

TEST_F(ReceiptExchangeReadsTest, LoadOfAReceiptWithoutLinesOrTotal)
{
    for (LedgerRule rule : {LedgerRule::ReceiptHasAmount, LedgerRule::ReceiptPaysSomething})
        waiveLedgerRule(rule, {LedgerReceipt("ZP1", "00000904")}, "an issued receipt without lines or total, which the load must survive");
    // Without lines the header still comes; without total and tax both read 0.
    const qint64 bare = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 开票部门编号) VALUES ('ZP1', '00000904', '2024-04-03', '0101')", {});
    // Fetching header and lines through an inner join would lose this receipt altogether; it must
    // come back with an empty line list and no reversal.
    const std::optional<LoadedOldReceipt> b = LoadOldReceipt(db(), bare);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->lines.empty());
    EXPECT_FALSE(b->total);
    EXPECT_FALSE(b->reversal);
}

} // namespace
} // namespace receipt_exchange
