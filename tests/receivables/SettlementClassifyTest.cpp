/*
 * Checks how ClassifySettlement sorts a household's receivables around a settlement month and an
 * adjustment month, and how it adds them up into totals and groups. Short text lines are turned
 * into rows, and the resulting classes and groups are turned back into text, so one table can hold
 * both input and expected result. The last test checks how many groups fit before overflows()
 * reports too many.
 */
#include "receivables/ReceivableSettlement.h"

#include <gtest/gtest.h>

namespace {

// A row from "code name month amount state": state "-" unpaid, "P" paid, "S" settled.
SettlementRow settleRow(const QString& fields)
{
    // Fields are separated by single spaces and read by position without a check, so a line needs
    // all five and a name cannot contain a space.
    const QStringList f = fields.split(u' ');
    SettlementRow r;
    // The counter runs on across all tests in the process, so ids are unique but their values
    // depend on what ran before.
    static qint64 nextId = 1;
    r.state.id = nextId++;
    r.state.item = f[0];
    r.itemName = f[1];
    r.account = "A" + f[0];
    r.state.month = f[2];
    r.state.amount = Money::parse(f[3]);
    // Unpaid rows keep both date fields unset; P and S each fill a different one.
    if (f[4] == "P") r.state.paidAt = "2024-01-05";
    if (f[4] == "S") r.state.settledOn = "2024-01-05";
    return r;
}

std::vector<SettlementRow> settleRows(const QStringList& lines)
{
    std::vector<SettlementRow> rows;
    for (const QString& s : lines) rows.push_back(settleRow(s));
    return rows;
}

QString classesOf(const SettlementClassification& c)
{
    QStringList texts;
    for (SettlementClass k : c.classes) texts << SettlementClassText(k);
    return texts.join(u',');
}

// "name account code amount" of each group.
QString groupsOf(const std::vector<SettlementGroup>& groups)
{
    QStringList texts;
    // The amount is written unrounded, so a group can show 99.9999 where the total formatted to
    // two places shows 100.00.
    for (const SettlementGroup& g : groups) texts << g.itemName + u' ' + g.account + u' ' + g.itemCode + u' ' + Decimal(g.amount).toPlainString();
    return texts.join(u'|');
}

// With settlement 202403 and adjustment 202405, the unpaid 202401 is collected, the paid 202402
// stays, the paid 202403 is refunded, 202404 and 202405 are adjusted and 202406 is deleted. Both
// boundary months belong to the later side of settlement and the earlier side of deletion.
const QStringList kWorkedExample{"01 物业费 202401 100 -", "01 物业费 202402 100 P", "01 物业费 202403 100 P",
                                 "01 物业费 202404 100 -", "01 物业费 202405 100 -", "01 物业费 202406 100 -"};

TEST(SettlementClassifyTest, ClassesTotalsAndGroups)
{
    // The net is refund minus collection, so it is negative when the household owes money: 0.00 -
    // 10.00 = -10.00.
    const struct {
        const char* name;
        QStringList rows;
        QString settlement, adjustment;
        bool noClearing;
        QString classes, collect, refund, net, collectGroups, refundGroups;
    } cases[] = {
        {"worked example", kWorkedExample, "202403", "202405", false, "补收,不变,退款,调整,调整,删除", "100.00", "100.00", "0.00",
         "物业费 A01 01 100", "物业费 A01 01 100"},
        {"worked example, no clearing", kWorkedExample, "202403", "202405", true, "不变,不变,不变,调整,调整,删除", "0.00", "0.00",
         "0.00", "物业费 A01 01 0", "物业费 A01 01 0"},
        {"equal months", {"01 物业费 202402 10 -", "01 物业费 202403 10 -", "01 物业费 202404 10 -"}, "202403", "202403", false,
         "补收,调整,删除", "10.00", "0.00", "-10.00", "物业费 A01 01 10", ""},
        {"adjustment before settlement", {"01 物业费 202403 10 -", "01 物业费 202404 10 -"}, "202403", "202401", false, "删除,删除",
         "0.00", "0.00", "0.00", "", ""},
        {"settled rows between a run",
         {"01 物业费 202401 10 -", "01 物业费 202402 10 S", "01 物业费 202403 10 S", "01 物业费 202404 99 P"}, "202405", "202405",
         false, "补收,OK,OK,不变", "10.00", "0.00", "-10.00", "物业费 A01 01 10", ""},
        {"two codes of one name side by side", {"01 物业费 202401 10 -", "02 物业费 202401 5.5 -"}, "202403", "202403", false,
         "补收,补收", "15.50", "0.00", "-15.50", "物业费 A01 01 15.5", ""},
        {"a name met again after another starts a new group",
         {"01 物业费 202401 10 -", "02 水费 202401 1 -", "03 物业费 202401 2 -"}, "202403", "202403", false, "补收,补收,补收", "13.00",
         "0.00", "-13.00", "物业费 A01 01 10|水费 A02 02 1|物业费 A03 03 2", ""},
        {"each list keeps its own run",
         {"01 物业费 202401 7 -", "01 物业费 202404 3 P", "01 物业费 202402 7 -", "01 物业费 202405 3 P"}, "202403", "202403",
         false, "补收,退款,补收,退款", "14.00", "6.00", "-8.00", "物业费 A01 01 14", "物业费 A01 01 6"},
        {"exact sums", {"01 物业费 202401 33.3333 -", "01 物业费 202402 33.3333 -", "01 物业费 202403 33.3333 -"}, "202404",
         "202404", false, "补收,补收,补收", "100.00", "0.00", "-100.00", "物业费 A01 01 99.9999", ""},
        {"an item paid before the settlement month makes no group", {"01 物业费 202401 10 P"}, "202403", "202403", false, "不变",
         "0.00", "0.00", "0.00", "", ""},
    };
    for (const auto& c : cases) {
        const SettlementClassification out = ClassifySettlement(settleRows(c.rows), c.settlement, c.adjustment, c.noClearing);
        // Names the case in each failure message, since all cases run through the same checks.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classesOf(out), c.classes);
        EXPECT_EQ(out.collectTotal.format(2), c.collect);
        EXPECT_EQ(out.refundTotal.format(2), c.refund);
        EXPECT_EQ(out.netRefund().format(2), c.net);
        EXPECT_EQ(groupsOf(out.collectGroups), c.collectGroups);
        EXPECT_EQ(groupsOf(out.refundGroups), c.refundGroups);
        EXPECT_FALSE(out.overflows());
    }
}

TEST(SettlementClassifyTest, FourReceiptLinesAndSevenVoucherLinesFillExactly)
{
    // Each row has its own item name and so forms its own group. Unpaid rows before the settlement
    // month are collected and paid rows after it are refunded, which lets the two counts be set
    // separately.
    const auto groups = [](int collect, int refund) {
        QStringList lines;
        for (int i = 0; i < collect; ++i) lines << QStringLiteral("C%1 收%1 202401 1 -").arg(i);
        for (int i = 0; i < refund; ++i) lines << QStringLiteral("R%1 退%1 202405 1 P").arg(i);
        return ClassifySettlement(settleRows(lines), "202403", "202403", false);
    };
    // Four and seven are the largest counts that still fit. The two calls at the end go one over
    // on one side and leave the other empty, so each limit is tested alone.
    const SettlementClassification full = groups(4, 7);
    EXPECT_EQ(full.collectGroups.size(), 4u);
    EXPECT_EQ(full.refundGroups.size(), 7u);
    EXPECT_FALSE(full.overflows());
    EXPECT_TRUE(groups(5, 0).overflows());
    EXPECT_TRUE(groups(0, 8).overflows());
}

} // namespace
