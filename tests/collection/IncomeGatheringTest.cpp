/*
 * Checks which receipts an income voucher gathering takes, how it turns them into attachment rows
 * and voucher lines, and what it leaves behind in the database. A test writes receipts through the
 * fixture, calls `gather`, and then reads three sides of the result: the receipts taken, the
 * attachment rows and the paged lines. Two tests use a process-wide hook that runs inside a
 * gathering, to fail it midway or to start a second one, and both must clear it again. The last
 * test checks the work table names without a database.
 */
#include "IncomeGatheringFixture.h"

#include <set>

namespace {

class IncomeGatheringTest : public IncomeGatheringFixture {
protected:
    std::set<qint64> taken(const IncomeGathering& g)
    {
        std::set<qint64> ids;
        for (const GatheredReceipt& r : g.receipts) ids.insert(r.id);
        return ids;
    }
    // The pointer leads into `g.attachments`, so it holds just as long as that gathering lives
    // unchanged. Null means that no row covers the receipt.
    const IncomeAttachmentRow* rowOf(const IncomeGathering& g, qint64 id)
    {
        for (const auto& a : g.attachments)
            if (std::find(a.receiptIds.begin(), a.receiptIds.end(), id) != a.receiptIds.end()) return &a;
        return nullptr;
    }
};

// A receipt is written for each case and all are gathered in one run, so a case must also hold its
// own beside the others. The book of unknown type is added as an extra receipt outside the table.
TEST_F(IncomeGatheringTest, EachSelectionTakesOrLeavesItsReceipts)
{
    // Cut-off 2016-06-15, method 现金.
    struct Case {
        const char* what;
        std::map<QString, QVariant> set;
        // Decides both checks: whether the receipt is among those taken and whether an attachment
        // row covers it.
        bool taken;
        const char* number;   // as the attachment list shows it; empty when no row
        // What this voucher still has to book, not the receipt's face value. With 106 and tax 6, a
        // booked tax leaves 100.00 and 0.00, and a pre-issued receipt not yet paid leaves 6.00 and
        // 6.00.
        const char* amount;
        const char* tax;
    };
    // The signs follow what was booked before. An exchanged receipt already booked is reversed,
    // giving -106.00; one never booked is credited and reversed at once, giving 0.00. An exchange
    // dated after the cut-off shows its mark but reverses nothing yet, so 106.00 stays. The
    // position in the list gives the receipt number, so a case inserted in the middle shifts the
    // expected numbers after it.
    const std::vector<Case> cases = {
        {"paid and issued by the cut-off", {}, true, "0001", "106.00", "6.00"},
        {"issued at 14:00 on the cut-off day", {{"开票日期", "2016-06-15 14:00:00"}, {"收款日期", "2016-06-15 14:00:00"}}, true, "0002", "106.00", "6.00"},
        {"tax unbooked and unpaid, other method", {{"收款日期", QVariant()}, {"收款方式", "转账"}}, true, "0003", "106.00", "6.00"},
        {"issued and paid after the cut-off", {{"开票日期", "2016-06-16 08:00:00"}, {"收款日期", "2016-06-16 08:00:00"}}, false, "", "", ""},
        {"paid after the cut-off, other method", {{"收款日期", "2016-06-20"}, {"收款方式", "转账"}}, false, "", "", ""},
        {"other department", {{"开票部门编号", "D2"}}, false, "", "", ""},
        {"void", {{"作废日期", "2016-06-11"}}, false, "", "", ""},
        {"all booked", {{"收款凭证编号", "I1"}, {"税额凭证编号", "I1"}}, false, "", "", ""},
        {"paid, tax booked", {{"税额凭证编号", "I1"}}, true, "0009", "100.00", "0.00"},
        {"pre-issued, unpaid", {{"预开", 1}, {"收款日期", QVariant()}}, true, "0010(预开)", "6.00", "6.00"},
        {"pre-issued, paid later", {{"预开", 1}, {"收款日期", "2016-06-20"}}, true, "0011(预开)", "6.00", "6.00"},
        {"pre-issued, paid, tax booked", {{"预开", 1}, {"税额凭证编号", "I1"}}, true, "0012(预开)", "100.00", "0.00"},
        {"refunded, unbooked", {{"退票日期", "2016-06-12"}}, true, "0013(退票)", "106.00", "6.00"},
        {"refunded after the cut-off, booked", {{"退票日期", "2016-06-16"}, {"收款凭证编号", "I1"}, {"税额凭证编号", "I1"}}, false, "", "", ""},
        {"exchanged, booked", {{"内换日期", "2016-06-12"}, {"收款凭证编号", "I1"}, {"税额凭证编号", "I1"}}, true, "0015(换票)", "-106.00", "-6.00"},
        {"exchanged, unbooked", {{"内换日期", "2016-06-12"}}, true, "0016(换票)", "0.00", "0.00"},
        {"exchanged later, unbooked", {{"内换日期", "2016-06-20"}}, true, "0017(换票)", "106.00", "6.00"},
    };
    std::vector<qint64> ids;
    // `ids[i]` belongs to `cases[i]`, and the number is i + 1 padded to four digits: index 8
    // becomes 0009.
    for (size_t i = 0; i < cases.size(); ++i)
        ids.push_back(receiptWithLine("B1", QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), "106", "6", cases[i].set));
    const qint64 unknownType = receiptWithLine("BX", "1", "50", "0");

    const IncomeGathering g = gather(cash());
    const auto got = taken(g);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(got.count(ids[i]) == 1, cases[i].taken);
        const IncomeAttachmentRow* row = rowOf(g, ids[i]);
        ASSERT_EQ(row != nullptr, cases[i].taken);
        // A receipt left out has no row to compare; the assertion above has just confirmed that.
        if (!row) continue;
        EXPECT_EQ(row->shown.number, QString::fromUtf8(cases[i].number));
        EXPECT_EQ(row->shown.amount.toString(), QString::fromUtf8(cases[i].amount));
        EXPECT_EQ(row->shown.tax.toString(), QString::fromUtf8(cases[i].tax));
        // Income is the shown amount less the shown tax: 106.00 - 6.00 gives 100.00, and the
        // pre-issued 6.00 - 6.00 gives zero.
        EXPECT_EQ(row->income, row->shown.amount - row->shown.tax);
        EXPECT_EQ(row->shown.payer, "1-101 甲");
    }
    // Taken by the first selection with an empty class, but no attachment row.
    EXPECT_EQ(got.count(unknownType), 1u);
    EXPECT_EQ(rowOf(g, unknownType), nullptr);
    // The refunded receipt stands once in the list.
    EXPECT_EQ(std::count_if(g.attachments.begin(), g.attachments.end(), [&](const auto& a) { return a.id == ids[12]; }), 1);
    // Count and rows agree here because all receipts are of the ordinary type; a fixed-value group
    // would count more than one.
    EXPECT_EQ(g.attachmentCount, int(g.attachments.size()));
}

// Book B2 is of type DE, whose 定额 is 1. Its receipts collapse into number ranges, while those of
// B1 keep a row of their own.
TEST_F(IncomeGatheringTest, FixedValueReceiptsOfOneStateFormOneRowCountingTheirRange)
{
    std::vector<qint64> group;
    for (const char* n : {"098", "099", "100", "101"}) group.push_back(receiptWithLine("B2", n, "10", "0", {{"地址", "x"}}));
    // Number 102 follows directly on 101 but differs in payer and address, so it does not join the
    // group.
    const qint64 otherPayer = receiptWithLine("B2", "102", "10", "0", {{"付款人", "乙"}});
    const qint64 single = receiptWithLine("B1", "0001", "20", "1");
    const IncomeGathering g = gather(cash());
    ASSERT_EQ(g.attachments.size(), 3u);
    const IncomeAttachmentRow* grp = rowOf(g, group[0]);
    ASSERT_NE(grp, nullptr);
    // A group shows its first and last number, and its id is 0 because no single receipt stands
    // behind the row.
    EXPECT_EQ(grp->shown.number, "098-101");
    EXPECT_EQ(grp->id, 0);
    EXPECT_EQ(grp->count, 4);
    // The payer stands alone in a group, whereas a single receipt has its address in front.
    EXPECT_EQ(grp->shown.payer, "甲");
    EXPECT_EQ(grp->shown.amount.toString(), "40.00");
    EXPECT_EQ(std::set<qint64>(grp->receiptIds.begin(), grp->receiptIds.end()), std::set<qint64>(group.begin(), group.end()));
    // A group of one is still written as a range.
    EXPECT_EQ(rowOf(g, otherPayer)->shown.number, "102-102");
    EXPECT_EQ(rowOf(g, single)->count, 1);
    // The range 098-101 counts four, 102-102 one and the ordinary receipt one, so three rows stand
    // for six attachments.
    EXPECT_EQ(g.attachmentCount, 4 + 1 + 1);
}

TEST_F(IncomeGatheringTest, ReceivablesAreCreditedByTheNatureOfTheirMonth)
{
    // 229 is the sum of all ten amounts due, including the 4 and the 5 that find no account below.
    const qint64 r = receipt("B1", "0001", "229", "2.83");   // what its lines come to
    dailyLine(r, "201601", "100", 0);           // 收入 0: its amount due
    // With 收入 set, 47.17 is credited as income and 2.83 as VAT, which together make up the 50 due.
    dailyLine(r, "201506", "50", "47.17", "2.83");   // 收入 set: the income, the VAT apart
    // September lies after the cut-off month but in the same year, so it is a prepayment for this
    // year. The null 收入 falls back on the 30 due.
    dailyLine(r, "201609", "30", QVariant());
    dailyLine(r, "201701", "20", 0);
    // The cut-off month is this year's; December is still this year's prepayment; an empty month
    // sorts before every year; a receivable without a month has no nature.
    dailyLine(r, "201606", "7", 0);
    dailyLine(r, "201612", "3", 0);
    dailyLine(r, "201512", "1", 0);
    dailyLine(r, "", "9", 0);
    // Two receivables that find no account: item 01 without a month, and item 77, which has no
    // nature rows at all.
    for (const auto& [code, month, due] : {std::tuple{"01", QVariant(), 4}, {"77", QVariant("201606"), 5}}) {
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 金额, 收费项目代号, 非日常) VALUES ('B1', '0001', ?, '物业费', ?, ?, 0)",
             {r, due, code});
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 票据入库单编号, 发票号码) VALUES (1, ?, ?, ?, 'B1', '0001')", {code, month, due});
    }
    const IncomeGathering g = gather(cash());
    // A1 is 100 + 7, A2 is 47.17 + 1 + 9, and A3 is 30 + 3. The total of 220.00 is the receipt's
    // 229 less the 4 and 5 left out.
    EXPECT_EQ(lineTexts(g), (QStringList{"收当年物业费|A1|107.00", "收历年物业费|A2|57.17", "预收当年物业费|A3|33.00",
                                         "预收明年物业费|A4|20.00", "增值税额|T1|2.83"}));
    EXPECT_EQ(g.total.toString(), "220.00");
}

TEST_F(IncomeGatheringTest, AnItemWithoutANatureRowIsLeftOut)
{
    exec("DELETE FROM 收款年月性质对应科目设置 WHERE 性质 = '预收明年'");
    const qint64 r = receipt("B1", "0001", "120", "0");
    dailyLine(r, "201606", "100", 0);
    dailyLine(r, "201701", "20", 0);
    const IncomeGathering g = gather(cash());
    // The 20 for 201701 drops out of the lines, yet the receipt itself is still taken and keeps
    // its attachment row.
    EXPECT_EQ(lineTexts(g), QStringList{"收当年物业费|A1|100.00"});
    EXPECT_EQ(g.attachments.size(), 1u);
}

TEST_F(IncomeGatheringTest, RefundsAndExchangesAreReversedAndEachReceiptCountsOnce)
{
    // Paid and refunded by the cut-off, never booked: credited once, reversed once.
    const qint64 refunded = receipt("B1", "0001", "106", "6", {{"退票日期", "2016-06-12"}});
    otherLine(refunded, "106", "6");
    // Booked earlier, exchanged now.
    const qint64 exchanged = receipt("B1", "0002", "53", "3", {{"内换日期", "2016-06-12"}, {"收款凭证编号", "I1"}, {"税额凭证编号", "I1"}});
    otherLine(exchanged, "53", "3");
    const qint64 kept = receipt("B1", "0003", "212", "12");
    otherLine(kept, "212", "12");
    const IncomeGathering g = gather(cash());
    // The refunded 106 cancels itself. For the account that leaves 200 - 50 = 150, and for the tax
    // 12 - 3 = 9. Lines of the same item from different receipts are merged into one.
    EXPECT_EQ(lineTexts(g), (QStringList{"车位费|O1|150.00", "增值税额|T1|9.00"}));
    EXPECT_EQ(g.total.toString(), "159.00");
}

TEST_F(IncomeGatheringTest, LinesSummingToZeroAreDroppedAndNothingLeftGivesNoPages)
{
    const qint64 r = receipt("B1", "0001", "106", "6", {{"退票日期", "2016-06-12"}});
    otherLine(r, "106", "6");
    const IncomeGathering g = gather(cash());
    // Income 100 - 100 and tax 6 - 6 both come to zero, so no line is left to page. The receipt
    // still has its attachment row.
    EXPECT_TRUE(g.pages.empty());
    EXPECT_TRUE(g.total.isZero());
    EXPECT_EQ(g.attachments.size(), 1u);
}

// The fee is a negative credit placed after the income lines. It is either a rate on the gathered
// amount or a fixed sum.
TEST_F(IncomeGatheringTest, FeeLineTakesItsPlaceAndItsExactAmount)
{
    struct Case {
        int lines;
        const char* each;
        bool fixed;
        // A rate when `fixed` is false, otherwise an amount. 500 at 0.006 costs 3.00, and 3 at
        // 0.005 gives 0.015, which becomes 0.02.
        const char* fee;
        // Empty when no fee line is expected, as with a rate of 0.
        const char* feeLine;
        int pages;
        // Both count from 0. After five lines the fee takes slot 5 of the first page, but after
        // six it opens a second page and does not use the seventh slot.
        int feePage, feeSlot;
    } cases[] = {
        {1, "500", false, "0.006", "-3.00", 1, 0, 1},
        {1, "3", false, "0.005", "-0.02", 1, 0, 1},
        {2, "1", true, "5", "-5.00", 1, 0, 2},
        {6, "1", false, "0.01", "-0.06", 2, 1, 0},
        {7, "1", false, "0.01", "-0.07", 2, 1, 0},
        {5, "1", false, "0.01", "-0.05", 1, 0, 5},
        {1, "10", false, "0", "", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The cases share number 0001 and the whole database, so the previous case's lines and
        // receipt must be gone before the next gathering.
        exec("DELETE FROM 票据开票数据");
        exec("DELETE FROM 票据");
        const qint64 r = receipt("B1", "0001", (*Money::parse(QString::fromUtf8(c.each)) * c.lines).toString(), "0");
        // Different item names keep the lines apart; equal ones would be merged and the fee would
        // land in another slot.
        for (int i = 0; i < c.lines; ++i) otherLine(r, c.each, "0", QStringLiteral("项%1").arg(i));
        IncomeGatheringRequest req = cash();
        req.fee = IncomeFeeAccount{"F1", "手续费"};
        req.fixedFee = c.fixed;
        req.feeValue = *Decimal::parse(QString::fromUtf8(c.fee));
        const IncomeGathering g = gather(req);
        ASSERT_EQ(int(g.pages.size()), c.pages);
        if (QString::fromUtf8(c.feeLine).isEmpty()) {
            EXPECT_EQ(lineTexts(g).size(), c.lines);
            continue;
        }
        const auto& fee = g.pages[size_t(c.feePage)].lines[size_t(c.feeSlot)];
        ASSERT_TRUE(fee.has_value());
        // The summary joins the request's method name and the fee account's name.
        EXPECT_EQ(fee->summary, "现金手续费");
        EXPECT_EQ(fee->accountCode, "F1");
        EXPECT_EQ(fee->credit->toString(), QString::fromUtf8(c.feeLine));
        // The fee is part of the total: 500 less 3.00 leaves 497.00.
        EXPECT_EQ(g.total, VoucherCreditTotal(g.pages));
    }
}

TEST_F(IncomeGatheringTest, AllMethodsWithoutFeeTakeEachListedMethod)
{
    receiptWithLine("B1", "0001", "10", "0", {{"收款方式", "支票"}});
    receiptWithLine("B1", "0002", "20", "0", {{"收款方式", "刷卡"}});
    IncomeGatheringRequest req = cash();
    // The 支票 receipt is taken because its method is listed; 刷卡 is not, so that receipt stays out.
    req.methods = QStringList{"现金", "支票"};
    EXPECT_EQ(gather(req).attachments.size(), 1u);
}

TEST_F(IncomeGatheringTest, AFailureMidwayLeavesNoWorkTable)
{
    const qint64 r = receipt("B1", "0001", "106", "6");
    otherLine(r, "106", "6");
    SetIncomeGatheringHook([](Db&) { throw std::runtime_error("forced"); });
    // The hook outlives the test object, so the guard clears it even if the test is left early.
    const auto unhook = qScopeGuard([] { SetIncomeGatheringHook({}); });
    EXPECT_THROW(gather(cash()), std::runtime_error);
    EXPECT_EQ(tempTables(db()), 0);
    // Cleared here already, because the next gathering has to run to its end and show that the
    // failed one does not stand in its way.
    SetIncomeGatheringHook({});
    EXPECT_EQ(lineTexts(gather(cash())).size(), 2);
    EXPECT_EQ(tempTables(db()), 0);
}

TEST_F(IncomeGatheringTest, TwoGatheringsOfOneUserInOneSecondKeepTheirOwnTables)
{
    const qint64 mine = receipt("B1", "0001", "106", "6");
    otherLine(mine, "106", "6");
    const qint64 theirs = receipt("B1", "0002", "53", "3", {{"开票部门编号", "D2"}});
    otherLine(theirs, "53", "3");
    // A second connection, since temporary tables belong to the connection that made them and may
    // share a name across two.
    auto other = Db::open(connectionString());
    IncomeGathering second;
    // The second gathering runs while the first holds its filled tables, under the same name.
    SetIncomeGatheringHook([&](Db&) {
        // Cleared before the inner gathering starts, which would otherwise reach the hook too and
        // start another one.
        SetIncomeGatheringHook({});
        IncomeGatheringRequest req = cash();
        req.deptCode = "D2";
        second = GatherIncomeVoucher(*other, req);
    });
    const auto unhook = qScopeGuard([] { SetIncomeGatheringHook({}); });
    const IncomeGathering first = gather(cash());
    // D1 is credited 100 and 6, D2 50 and 3; a shared table would mix the two.
    EXPECT_EQ(lineTexts(first), (QStringList{"车位费|O1|100.00", "增值税额|T1|6.00"}));
    EXPECT_EQ(lineTexts(second), (QStringList{"车位费|O1|50.00", "增值税额|T1|3.00"}));
    EXPECT_EQ(tempTables(db()), 0);
    EXPECT_EQ(tempTables(*other), 0);
}

TEST(IncomeWorkTableNamesTest, NamesCarryTheSecondAndASafeUser)
{
    const QDateTime at(QDate(2016, 6, 15), QTime(14, 5, 9));
    // The name is a fixed prefix, the time as year to second (20160615140509), and the user's
    // number 0101.
    const IncomeWorkTables t = IncomeWorkTableNames(at, "0101");
    EXPECT_EQ(t.lines, "票据_收入凭证_201606151405090101");
    EXPECT_EQ(t.attachments, "票据_收入凭证_附件201606151405090101");
    EXPECT_EQ(t.receiptLines, "票据_收入凭证_明细201606151405090101");
    // A table name cannot be bound as a parameter. A user containing a blank or punctuation is
    // therefore replaced as a whole by "user".
    EXPECT_EQ(IncomeWorkTableNames(at, "a b;--").lines, "票据_收入凭证_20160615140509user");
}

} // namespace
