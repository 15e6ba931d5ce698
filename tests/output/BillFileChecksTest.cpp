// The checks before a print file is written: the first failure only, with its exact message.
#include "output/bill_file/BillFileChecks.h"
#include "platform/Messages.h"

#include <functional>
#include <gtest/gtest.h>

using namespace bill_file;

namespace {

// Passes the check as it stands, with its detail lines left empty, so the one change a case makes
// is what decides the result.
SingleInvoice completeSingle()
{
    SingleInvoice inv;
    inv.header = {"0104 管道运输", "10000004 广东省地方税收通用发票（电子-单联平推式）"};
    inv.payerName = "张三";
    inv.payerIdType = "6 身份证";
    return inv;
}

BatchInvoice completeBatch()
{
    BatchInvoice inv;
    inv.PayerKind = "0 个人";
    inv.PayerName = "李四";
    inv.PayerIdType = "6 身份证";
    // One detail line is item, amount and remark parted by commas and closed by "|".
    inv.ItemLines = "物业费,120.00,3月|";
    return inv;
}

TEST(BillFileChecksTest, SingleInvoiceFirstFailure)
{
    struct Case {
        const char* name;
        std::function<void(SingleInvoice&)> change;
        // Empty when the invoice must pass without a message.
        QString message;
    };
    const Case cases[] = {
        {"complete, all lines empty", [](SingleInvoice&) {}, ""},
        {"no item", [](SingleInvoice& i) { i.header.invoiceItem.clear(); }, "请选择开票项目及发票种类"},
        {"no type before no payer", [](SingleInvoice& i) { i.header.invoiceType.clear(); i.payerName.clear(); },
         "请选择开票项目及发票种类"},
        {"no payer", [](SingleInvoice& i) { i.payerName.clear(); }, "没有输入付款方名称"},
        {"a blank is a payer", [](SingleInvoice& i) { i.payerName = " "; }, ""},
        {"no id type", [](SingleInvoice& i) { i.payerIdType.clear(); }, "没有选择付款方证件"},
        {"line 2 only a remark",
         [](SingleInvoice& i) { i.lines[0] = {"物业费", "10", ""}; i.lines[1].remark = "x"; }, "第2行发票明细数据不完整"},
        {"line 4 only an item after an empty line 3",
         [](SingleInvoice& i) { i.lines[3].item = "水费"; i.lines[4].amount = "1"; }, "第4行发票明细数据不完整"},
        {"item and amount without remark", [](SingleInvoice& i) { i.lines[2] = {"水费", "5.00", ""}; }, ""},
    };
    for (const Case& c : cases) {
        SingleInvoice inv = completeSingle();
        c.change(inv);
        // Made before the check runs and anew for each case, so the texts compared below belong to
        // this case alone.
        MessageScript script;
        EXPECT_EQ(数据合法性检查(inv), c.message.isEmpty()) << c.name;
        // The whole list is compared, so a second message after the first failure would fail the
        // case too.
        EXPECT_EQ(script.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
        if (!script.shown().empty()) { EXPECT_EQ(script.shown()[0].buttons(), vb::vbOKOnly); }
    }
}

// The header comes first, even for an empty batch. Then each invoice in turn has its payer kind,
// name and id type checked, and detail lines follow only once every payer has passed: a missing id
// type in invoice 4 is reported before a bad line in invoice 1.
TEST(BillFileChecksTest, BatchFirstFailure)
{
    struct Case {
        const char* name;
        std::function<void(InvoiceHeader&, BatchInvoices&)> change;
        QString message;
    };
    const Case cases[] = {
        {"complete", [](InvoiceHeader&, BatchInvoices&) {}, ""},
        {"no invoices at all", [](InvoiceHeader&, BatchInvoices& b) { b.clear(); }, ""},
        {"no type even without invoices", [](InvoiceHeader& h, BatchInvoices& b) { b.clear(); h.invoiceType.clear(); },
         "请选择开票项目及发票种类"},
        {"payer name of 1 before payer kind of 2",
         [](InvoiceHeader&, BatchInvoices& b) { b[0].PayerName.clear(); b[1].PayerKind.clear(); },
         "第1份发票没有输入付款方名称"},
        {"payer name of 3", [](InvoiceHeader&, BatchInvoices& b) { b[2].PayerName.clear(); }, "第3份发票没有输入付款方名称"},
        {"payer kind before name", [](InvoiceHeader&, BatchInvoices& b) { b[1].PayerKind.clear(); b[1].PayerName.clear(); },
         "第2份发票的收款方式没有选择"},
        {"id type", [](InvoiceHeader&, BatchInvoices& b) { b[3].PayerIdType.clear(); }, "第4份发票没有选择付款方证件"},
        {"payers before lines",
         [](InvoiceHeader&, BatchInvoices& b) { b[0].ItemLines = ",,只有备注|"; b[3].PayerIdType.clear(); },
         "第4份发票没有选择付款方证件"},
        {"a remark alone in invoice 4", [](InvoiceHeader&, BatchInvoices& b) { b[3].ItemLines = "物业费,1,|,,只有备注|"; },
         "第4份发票明细数据不完整"},
    };
    for (const Case& c : cases) {
        InvoiceHeader header{"0104 管道运输", "10000004 广东省地方税收通用发票（电子-单联平推式）"};
        // Four invoices, because the cases change entries up to b[3].
        BatchInvoices batch(4, completeBatch());
        c.change(header, batch);
        MessageScript script;
        // The grid rows are built after the change; built earlier they would still hold the
        // complete lines, and the remark-only case would find no failure.
        EXPECT_EQ(P数据合法性检查(header, batch, batchGridRows(batch)), c.message.isEmpty()) << c.name;
        EXPECT_EQ(script.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
    }
}

// Each invoice takes five rows however few lines it has, so invoice n starts at row 5(n - 1): row
// 5 is the first of invoice 2.
TEST(BillFileChecksTest, GridRowsFivePerInvoice)
{
    BatchInvoice a = completeBatch();
    a.ItemLines = "物业费,120.00,3月|水费,8.50,|";
    BatchInvoice b = completeBatch();
    const std::vector<BatchGridRow> rows = batchGridRows({a, b});
    // Stops the test here on a wrong size, since the indexing below relies on these rows.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].invoice, 1);
    EXPECT_EQ(rows[1].line.item, "水费");
    EXPECT_EQ(rows[1].line.amount, "8.50");
    EXPECT_TRUE(rows[1].line.remark.isEmpty());
    EXPECT_TRUE(rows[2].line.isEmpty());
    // An unused row still carries its invoice's number.
    EXPECT_EQ(rows[4].invoice, 1);
    EXPECT_EQ(rows[5].invoice, 2);
    EXPECT_EQ(rows[5].line.remark, "3月");
    EXPECT_TRUE(rows[6].line.isEmpty());
}

} // namespace
