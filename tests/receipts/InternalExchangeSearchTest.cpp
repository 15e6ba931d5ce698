// The exchange's receipt search: its conditions, the typed key and the statements it sends.
#include "InternalExchangeFixture.h"
#include "receipts/exchange/ExchangeSearch.h"

namespace internal_exchange {
namespace {

// Stores a fixed set of receipts and checks which of them SearchExchangeReceipts returns, and with
// what key, mark and cost in statements. SetUp gives each receipt one trait that should let it in
// or keep it out, and keeps the ids the later tests look up. The tests start from base(), the May
// 2024 search of department 0101, and change one condition at a time; numbers() reduces a result
// to comparable text. The last test asks SQLite itself how it would run the statement.
class ExchangeSearchTest : public InternalExchangeFixture {
protected:
    void SetUp() override
    {
        InternalExchangeFixture::SetUp();
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('B1', '他部', 0, '0202')");
        exec("INSERT INTO 车位申请登记表 (登记ID, 管理处, 牌照号, 车主姓名) VALUES (11, 'A1', '粤B12345', '王五')");
        // Both registrations have the owner 王五 and a plate containing B1234, so only the office
        // tells them apart: 11 is in A1, 12 in B1, whose department is 0202.
        exec("INSERT INTO 车位申请登记表 (登记ID, 管理处, 牌照号, 车主姓名) VALUES (12, 'B1', '粤B12346', '王五')");
        exec("INSERT INTO 车位说明表 (ID, 管理处) VALUES (21, 'A1')");
        // A receipt reaches its space's owner by CW_ID: 31 is this ownership row, which points to
        // space 21.
        exec("INSERT INTO 车位产权 (ID, 车位ID, 产权人) VALUES (31, 21, '赵六')");
        // ZD is a custom format's letters, and the search has to take the type name of a ZD
        // receipt from this row.
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0101', '自定收据', 'ZD', 0)");
        plain = addReceipt("SJ1", "00000001", "2024-05-02 10:00:00", "张三", oneLine);
        addReceipt("SJ1", "00000002", "2024-05-31 23:59:00", "张*三", oneLine);               // 23:59 of the last day
        addReceipt("ZP1", "00000101", "2024-04-30 08:00:00", "李四", oneLine);                // before the range
        addReceipt("SJ1", "00000003", "2024-05-03", "张三", oneLine, "0202");                 // other department
        // This receipt and the next three match base() in department and date, and each is ruled
        // out by one column of its own: void date, refund date, exchange date or replacing book.
        // If the search lost one of those conditions, exactly that number would appear in the
        // results.
        const qint64 voided = addReceipt("SJ1", "00000004", "2024-05-03", "张三", oneLine);
        exec("UPDATE 票据 SET 作废日期 = '2024-05-04' WHERE ID = ?", {voided});
        const qint64 refunded = addReceipt("SJ1", "00000005", "2024-05-03", "张三", oneLine);
        exec("UPDATE 票据 SET 退票日期 = '2024-05-04' WHERE ID = ?", {refunded});
        const qint64 exchanged = addReceipt("SJ1", "00000006", "2024-05-03", "张三", oneLine);
        exec("UPDATE 票据 SET 内换日期 = '2024-05-04' WHERE ID = ?", {exchanged});
        const qint64 replaced = addReceipt("SJ1", "00000007", "2024-05-03", "张三", oneLine);
        exec("UPDATE 票据 SET 对应调换票据入库单 = 'ZP1' WHERE ID = ?", {replaced});
        custom = addReceipt("ZD", "00000001", "2024-05-04", "王五", oneLine);
        exec("UPDATE 票据 SET DJ_ID = 11 WHERE ID = ?", {custom});
        // No format is stored for QQ, so this receipt has to be found with an empty type name. Its
        // DJ_ID points at the other office's registration, which the plate and owner searches must
        // not follow.
        nameless = addReceipt("QQ", "00000001", "2024-05-04", "钱七", oneLine);
        exec("UPDATE 票据 SET DJ_ID = 12, CW_ID = 31, ZH_ID = 9 WHERE ID = ?", {nameless});
        invoice = addReceipt("ZP1", "00000102", "2024-05-05", "李四", oneLine);
        // A blank (never issued) receipt is never found; the books' blanks exist already.
    }

    // A search that is refused for a missing condition gives "<missing>", which keeps it distinct
    // from a valid search that finds nothing and gives an empty list. Sorting makes the comparison
    // independent of the order of the result.
    QStringList numbers(const ExchangeSearch& s)
    {
        const auto found = SearchExchangeReceipts(db(), s);
        if (!found) return {"<missing>"};
        QStringList n;
        for (const FoundReceipt& f : *found) n << f.key.book + "/" + f.key.number;
        n.sort();
        return n;
    }
    // Both dates are included: the receipt of 2024-05-31 23:59 belongs to the result, the one of
    // 2024-04-30 does not.
    ExchangeSearch base() const
    {
        ExchangeSearch s;
        s.deptCode = "0101";
        s.from = QDate(2024, 5, 1);
        s.to = QDate(2024, 5, 31);
        return s;
    }

    qint64 plain = 0, custom = 0, nameless = 0, invoice = 0;
    // Initialised with the object, before SetUp runs and passes it to addReceipt.
    const std::vector<std::tuple<QString, QString, QString, QString, QString, QString>> oneLine{{"01", "物业费", "202405", "1", "10", "10"}};
};

TEST_F(ExchangeSearchTest, ConditionsAsATable)
{
    struct Case {
        const char* name;
        ExchangeSearch search;
        QStringList expected;
    };
    // Each case changes its own copy of base(), so no condition carries over into the next one.
    auto with = [this](auto change) {
        ExchangeSearch s = base();
        change(s);
        return s;
    };
    // Expected numbers stand in the sorted order numbers() returns. In the payer cases 张 finds
    // both 张三 and 张*三, while 张_三 finds only 张*三, because the underscore stands for one character
    // and 张三 has none in between. A star is an ordinary character and finds only the name that
    // contains it. A start after the end is a valid search with an empty result, not a missing
    // condition.
    const Case cases[] = {
        {"no option", base(), {"QQ/00000001", "SJ1/00000001", "SJ1/00000002", "ZD/00000001", "ZP1/00000102"}},
        {"one type", with([](ExchangeSearch& s) { s.typeCode = "ZP"; }), {"ZP1/00000102"}},
        {"payer", with([](ExchangeSearch& s) { s.option = SearchOption::Payer; s.text = "张"; }), {"SJ1/00000001", "SJ1/00000002"}},
        {"payer wildcard kept", with([](ExchangeSearch& s) { s.option = SearchOption::Payer; s.text = "张_三"; }), {"SJ1/00000002"}},
        {"payer with star", with([](ExchangeSearch& s) { s.option = SearchOption::Payer; s.text = "*"; }), {"SJ1/00000002"}},
        {"payer missing", with([](ExchangeSearch& s) { s.option = SearchOption::Payer; }), {"<missing>"}},
        {"household", with([](ExchangeSearch& s) { s.option = SearchOption::Household; s.householdId = "9"; }), {"QQ/00000001"}},
        {"household missing", with([](ExchangeSearch& s) { s.option = SearchOption::Household; }), {"<missing>"}},
        {"plate", with([](ExchangeSearch& s) { s.option = SearchOption::Car; s.carMode = kCarByPlate; s.text = "B1234"; }),
         {"ZD/00000001"}},   // the other department's registration is not taken
        {"car owner", with([](ExchangeSearch& s) { s.option = SearchOption::Car; s.carMode = kCarByOwner; s.text = "王"; }),
         {"ZD/00000001"}},
        {"car without mode", with([](ExchangeSearch& s) { s.option = SearchOption::Car; s.text = "B"; }), {"<missing>"}},
        {"car without text", with([](ExchangeSearch& s) { s.option = SearchOption::Car; s.carMode = kCarByPlate; }), {"<missing>"}},
        {"space owner", with([](ExchangeSearch& s) { s.option = SearchOption::SpaceOwner; s.text = "赵"; }), {"QQ/00000001"}},
        {"space owner missing", with([](ExchangeSearch& s) { s.option = SearchOption::SpaceOwner; }), {"<missing>"}},
        {"start after end", with([](ExchangeSearch& s) { s.from = QDate(2024, 6, 1); }), {}},
        {"other department", with([](ExchangeSearch& s) { s.deptCode = "0202"; }), {"SJ1/00000003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbers(c.search), c.expected);
    }
}

TEST_F(ExchangeSearchTest, KeyFieldsAndFormatNamesInTwoStatements)
{
    exec("UPDATE 票据 SET 地址 = '一路', 税号 = '9144', 账号 = '工行1', 合同编号 = 'HT*1', PDFURL = 'u' WHERE ID = ?", {custom});
    // The counter is a running total, so it is read after the update above and only the search
    // falls into the difference.
    const qint64 before = db().statementsSent();
    const auto found = SearchExchangeReceipts(db(), base());
    // One statement reads the receipts and one more the format names. Two receipts here, ZD and
    // QQ, have no book row, so a lookup per receipt would already make three.
    EXPECT_EQ(db().statementsSent() - before, 2);
    ASSERT_TRUE(found);
    std::map<qint64, FoundReceipt> byId;
    for (const FoundReceipt& f : *found) byId[f.key.id] = f;
    const FoundReceipt& c = byId.at(custom);
    EXPECT_FALSE(c.hasBookRow);
    // Without a book row the type field holds the format's name; with one, as for the invoice
    // below, it holds the type code ZP.
    EXPECT_EQ(c.key.typeField, "自定收据");
    EXPECT_EQ(c.key.contractNo, "HT*1");   // kept whole, never split
    EXPECT_EQ(c.key.parkingRegId, "11");
    EXPECT_EQ(c.key.pdfUrl, "u");
    EXPECT_EQ(c.key.taxNumber, "9144");
    EXPECT_EQ(c.nodeText(), "00000001 开票日期：2024-05-04 付款人：王五");
    EXPECT_EQ(byId.at(nameless).key.typeField, "");
    EXPECT_TRUE(byId.at(invoice).hasBookRow);
    EXPECT_EQ(byId.at(invoice).key.typeField, "ZP");

    // Receipts that all have a book row take one statement.
    ExchangeSearch s = base();
    // This leaves SJ1/00000001 and SJ1/00000002, both from a book with a row, so no format name
    // has to be read.
    s.typeCode = "SJ";
    const qint64 again = db().statementsSent();
    SearchExchangeReceipts(db(), s);
    EXPECT_EQ(db().statementsSent() - again, 1);
}

TEST_F(ExchangeSearchTest, ReversedReceiptIsMarked)
{
    // Dated inside the range and in the searched department, so only its being a negative can keep
    // it out of the result.
    const qint64 negative = addReceipt("ZP1", "00000103", "2024-05-06", "李四", {{"01", "物业费", "202405", "1", "-10", "-10"}});
    exec("UPDATE 票据 SET 红冲票据ID = ? WHERE ID = ?", {invoice, negative});
    // False means either not marked or not found. The loop relies on base() being a complete
    // search, which always yields a list.
    auto reversedOf = [this](qint64 id) {
        const auto found = SearchExchangeReceipts(db(), base());
        for (const FoundReceipt& f : *found)
            if (f.key.id == id) return f.reversed;
        return false;
    };
    EXPECT_TRUE(reversedOf(invoice));
    // The negative itself is never offered: marking it 负票红冲 would reverse a reversal.
    EXPECT_FALSE(numbers(base()).contains("ZP1/00000103"));
    // Nor one of a negative amount that names no original (stored before reversals were linked).
    exec("UPDATE 票据 SET 红冲票据ID = NULL, 金额 = -10 WHERE ID = ?", {negative});
    EXPECT_FALSE(numbers(base()).contains("ZP1/00000103"));
    // The link is put back together with a void date, so the void alone makes the difference from
    // the first check: a voided negative no longer reverses its original.
    exec("UPDATE 票据 SET 红冲票据ID = ?, 作废日期 = '2024-05-06' WHERE ID = ?", {invoice, negative});
    EXPECT_FALSE(reversedOf(invoice));
}

TEST_F(ExchangeSearchTest, SearchWithoutTextUsesTheDepartmentDateIndex)
{
    if (onPostgres()) GTEST_SKIP() << "EXPLAIN QUERY PLAN is SQLite's";
    // With no option set, department and dates are the main conditions, which is the case the
    // index serves.
    const std::optional<SearchStatement> statement = ExchangeSearchStatement(base());
    ASSERT_TRUE(statement);
    QString plan;
    // The plan is asked for with the search's own text and parameters. The index may be named in
    // any step, so the details of all rows are joined before looking for it.
    for (const Row& r : db().query("EXPLAIN QUERY PLAN " + statement->sql, statement->params)) plan += r.text("detail") + "\n";
    EXPECT_TRUE(plan.contains("票据_开票部门_开票日期")) << plan.toStdString();
}

} // namespace
} // namespace internal_exchange
