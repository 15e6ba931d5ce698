/*
 * Checks what the cashier's window hands to two VAT invoice engines and how it takes the device's
 * reply. Tests fill the type list, the buyer boxes and the receipt lines, then call the receipt
 * object that reads them. PrepareVatDeviceInvoice checks the panel first and returns nothing when
 * it refuses; PrepareVatFileInvoice returns its data unchecked. Both read the same lines but take
 * different columns: net figures for the device, figures with tax for the import file.
 */
#include "PostingFixture.h"

#include "collection/posting/LineFigures.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace receipt_lines;

// The VAT invoice checks and what each engine is handed, over a panel whose receipt types are
// 01 增值税专用发票, 02 增值税普通发票, 03 收款收据, 04 增值税专用发票普通发票 and 05 增值税电子票.
class VatHandOverTest : public PostingFixture {
protected:
    // The receipt types are inserted before the window is opened, so that its type list can offer
    // them.
    void SetUp() override
    {
        PostingFixture::SetUp();
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('01', '增值税专用发票', 0), ('02', '增值税普通发票', 0),"
             " ('03', '收款收据', 0), ('04', '增值税专用发票普通发票', 0), ('05', '增值税电子票', 0)");
        w = openPosting();
        choose(*w, "01 一号管理处");
    }
    void chooseType(const QString& entry)
    {
        const int index = w->Combo2->findText(entry);
        // A failed ASSERT leaves only this helper. The calling test goes on with the type chosen
        // before, so later failures there may come from this one.
        ASSERT_GE(index, 0) << entry.toStdString();
        w->Combo2->setListIndex(index);
    }
    void buyer(const QStringList& texts)
    {
        // Boxes without a given text are emptied, so nothing typed for an earlier case remains.
        // The order is name, tax number, address and phone, bank and account, remark.
        for (int b = 0; b < 5; ++b) CashierTypes(w->Text5[b], b < texts.size() ? texts[b] : QString());
    }
    // Receipt lines with every column 0 to 15 given ("" for column 8), as the draft's lines.
    void putLines(const std::vector<QStringList>& lines)
    {
        w->ClearReceiptLines();
        for (const QStringList& l : lines) {
            std::map<int, QString> cells;
            // value() gives an empty text past the end of a short list, so every one of the 16
            // columns is set.
            for (int c = 0; c < 16; ++c) cells[c] = l.value(c);
            draftLine(*w, cells);
        }
    }
    // The figures agree with each other: 2 at 53 with tax make 106, and at 6 % that is 100.00 net
    // plus 6.00 tax, or 50.000000 net for one. Columns 4 and 5 hold price and amount with tax,
    // columns 14 and 15 the same without it.
    static QStringList line(const QString& item, const QString& goodsCode, const QString& goodsName = "物业服务")
    {
        return {item, "202401,202402", "月", "2", "53", "106", "0.06", "6.00", "", "5101", "01", "222101", goodsCode, goodsName,
                "50.000000", "100.00"};
    }
    // The one box shown since the last take, titled "系统提示" with that icon: its text.
    QString takeMessage(int icon = vb::vbInformation)
    {
        // Takes the collected boxes and empties the list, so the next call sees only newer ones. A
        // wrong count, icon or title comes back as a text that matches no expected message, and
        // the caller's comparison then prints what was shown instead.
        const std::vector<ShownMessage> shown = messages_.shown();
        messages_.clear();
        if (shown.size() != 1) return QStringLiteral("%1 boxes").arg(shown.size());
        if (shown[0].icon() != icon || shown[0].title != "系统提示") return "another box: " + shown[0].text;
        return shown[0].text;
    }

    std::unique_ptr<frm前台收款处理> w;
};

TEST_F(VatHandOverTest, FiveLinesPassTheLimitAndSixAreRefused)
{
    putLines(std::vector<QStringList>(5, line("物业费", "3040502")));
    EXPECT_TRUE(receipt->CheckVatInvoiceLines());
    EXPECT_TRUE(messages_.shown().empty());

    putLines(std::vector<QStringList>(6, line("物业费", "3040502")));
    EXPECT_FALSE(receipt->CheckVatInvoiceLines());
    EXPECT_EQ(takeMessage(), "增值税发票开票项目最多5行！\r\n请重新选择开票项目！");
}

TEST_F(VatHandOverTest, DeviceChecksRefuseInOrderAndPutTheFocusWhereTheCashierActs)
{
    // Qt gives the keyboard focus only to a visible widget in the active window. Without these
    // steps the focus comparisons below would say nothing about the checks.
    w->show();
    w->Picture4->show();   // the receipt panel, where the print is asked for
    QApplication::setActiveWindow(w.get());
    const QString full[] = {"甲公司", "91310000X", "甲路1号 021-1", "工行 6222"};
    struct Case {
        const char* name;
        QString type;
        QStringList buyer;
        std::vector<QStringList> lines;
        QString message;      // empty: the preparation is made
        // Null means that the refusal moves the focus nowhere, so it is expected to stay on
        // Command1.
        QWidget* focus;
    };
    const std::vector<QStringList> coded{line("物业费", "3040502"), line("水费", "1100301")};
    // The cases follow the order of the checks: type, buyer's name, tax number, address, bank,
    // then goods codes. An ordinary invoice needs only the name. A type holding both words is
    // treated as special: with the name alone it is refused for the tax number, where the ordinary
    // rule would let it pass.
    const Case cases[] = {
        {"not a VAT type", "03 收款收据", {full[0], full[1], full[2], full[3]}, coded,
         "【收款收据】不是增值税票据类型！\r\n请选择增值税票据类型！", w->Combo2},
        {"special, no name", "01 增值税专用发票", {}, coded, "增值税专用发票必须填写购货人名称！", w->Text5[0]},
        {"special, blank name", "01 增值税专用发票", {"   ", full[1], full[2], full[3]}, coded,
         "增值税专用发票必须填写购货人名称！", w->Text5[0]},
        {"special, no tax number", "01 增值税专用发票", {full[0], " ", full[2], full[3]}, coded,
         "增值税专用发票必须填写购货人纳税识别号！", w->Text5[1]},
        {"special, no address", "01 增值税专用发票", {full[0], full[1], "", full[3]}, coded,
         "增值税专用发票必须填写购货人地址电话！", w->Text5[2]},
        {"special, no bank", "01 增值税专用发票", {full[0], full[1], full[2]}, coded,
         "增值税专用发票必须填写购货人银行及账号！", w->Text5[3]},
        {"special, complete", "01 增值税专用发票", {full[0], full[1], full[2], full[3]}, coded, "", nullptr},
        {"ordinary, no name", "02 增值税普通发票", {" ", full[1]}, coded, "增值税普通发票必须填写购货人名称！", w->Text5[0]},
        {"ordinary, name only", "02 增值税普通发票", {full[0]}, coded, "", nullptr},
        {"both words are special", "04 增值税专用发票普通发票", {full[0]}, coded, "增值税专用发票必须填写购货人纳税识别号！",
         w->Text5[1]},
        {"neither word, no buyer", "05 增值税电子票", {}, coded, "", nullptr},
        {"the first line without goods code", "05 增值税电子票", {},
         {line("物业费", "3040502"), line("水费", ""), line("电费", "")},
         "项目【水费】税控商品编码没有设置！\r\n请点击【开票项目设置】按钮进行设置！", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseType(c.type);
        buyer(c.buyer);
        putLines(c.lines);
        // Starts each case from the same place, so a focus left by the case before cannot pass for
        // one set by this refusal.
        w->Command1->setFocus();
        const auto prepared = receipt->PrepareVatDeviceInvoice();
        EXPECT_EQ(prepared.has_value(), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages_.shown().empty());
            messages_.clear();
            continue;
        }
        EXPECT_EQ(takeMessage(), c.message);
        EXPECT_EQ(QApplication::focusWidget(), c.focus ? c.focus : w->Command1);
    }
}

TEST_F(VatHandOverTest, WithoutTheInvoicingServerTableTheDeviceEngineIsRefusedBeforeTheGoodsCodes)
{
    chooseType("05 增值税电子票");
    // The line has no goods code on purpose. Two checks could refuse it, and the message shows
    // that the one for the server table comes first.
    putLines({line("物业费", "")});
    db().dropTableIfExists("开票服务器及纳税人设置");
    EXPECT_FALSE(receipt->PrepareVatDeviceInvoice());
    EXPECT_EQ(takeMessage(), "开票服务器及纳税人信息没有设置！\r\n请先去进行【开票服务器及纳税人设置】！");
    EXPECT_TRUE(messages_.shown().empty());
}

// One panel handed to both engines: staff, date, buyer and totals as the cashier left them.
TEST_F(VatHandOverTest, EachEngineGetsThePanelAsItTakesIt)
{
    chooseType("01 增值税专用发票");
    for (ComboBox* list : {w->Combo6, w->Combo7}) list->Clear();
    w->Combo6->AddItem("李华");
    w->Combo6->setListIndex(0);
    w->Combo7->AddItem("赵强");
    w->Combo7->setListIndex(0);
    w->DTPicker2->setDate(QDate(2024, 3, 5));
    buyer({"甲公司", "91310000X", "甲路1号 021-1", "工行 6222", "三月物业费"});
    // The first summary lacks 202405, so it shortens to two ranges. The second line has no
    // quantity or prices, and its net 1064.60 does not fit its 894.25 with tax, which shows which
    // column each result comes from.
    putLines({{"物业费  ", "202401,202402,202403,202404,202406,202407", "月", "2", "53", "106", "0.06", "6.00", "", "5101", "01",
               "222101", "3040502", "物业服务", "50.000000", "100.00"},
              {"水费  ", "202401", "吨", "", "", "894.25", "0.09", "63.90", "", "5102", "02", "222102", "1100301", "自来水",
               "", "1064.60"}});
    // Whatever the totals boxes are made to show, the hand-over takes the lines' totals.
    w->Text1[1]->setText("1234.5");
    w->Text1[2]->setText("1164.6");
    w->Text1[3]->setText("70.004");

    const auto device = receipt->PrepareVatDeviceInvoice();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->mode, "前台收款");
    EXPECT_EQ(device->invoiceType, "增值税专用发票");
    EXPECT_EQ(device->issueDate, "2024-03-05");
    EXPECT_EQ(QStringList({device->payee, device->checker, device->issuer}), QStringList({"赵强", "李华", "李华"}));
    EXPECT_EQ(device->remark, "三月物业费");
    EXPECT_EQ(device->kind, vat_device::IssueKind::Positive);
    EXPECT_TRUE(device->reversedCode.isEmpty());
    EXPECT_EQ(QStringList(device->buyer.begin(), device->buyer.end()),
              QStringList({"甲公司", "91310000X", "甲路1号 021-1", "工行 6222"}));
    // 106 + 894.25 gives 1000.25 and 6.00 + 63.90 gives 69.90. The net total is their difference,
    // 930.35, and not the sum of the net column, which would be 1164.60.
    EXPECT_EQ(QStringList({device->totalWithTax, device->totalAmount, device->totalTax}),
              QStringList({"1000.25", "930.35", "69.90"}));
    QStringList deviceLines;
    for (const vat_device::InvoiceLine& l : device->lines)
        deviceLines << QStringList{l.name, l.model, l.unit, l.quantity, l.unitPrice, l.amount, l.taxRate, l.tax, l.goodsCode}.join('|');
    // The device gets the charge item's name from column 0, trailing blanks included, with net
    // price and amount. The import file further down gets the goods name from column 13 and the
    // figures with tax.
    EXPECT_EQ(deviceLines, QStringList({"物业费  |202401-04,202406-07|月|2|50.000000|100.00|0.06|6.00|3040502",
                                        "水费  |202401|吨|||1064.60|0.09|63.90|1100301"}));

    const vat_files::VatFileInvoicePreparation file = receipt->PrepareVatFileInvoice();
    EXPECT_EQ(file.mode, "前台收款");
    EXPECT_EQ(file.officeText, "01 一号管理处");
    EXPECT_EQ(file.typeText, "发票类型：01 增值税专用发票");
    EXPECT_EQ(QStringList({file.buyer.name, file.buyer.taxNumber, file.buyer.addressPhone, file.buyer.bankAccount,
                           file.buyer.remark}),
              QStringList({"甲公司", "91310000X", "甲路1号 021-1", "工行 6222", "三月物业费"}));
    // The label sums the lines, not the panel's totals.
    EXPECT_EQ(file.totalsText, "价税合计：1000.25元     税额：69.90元");
    QStringList fileLines;
    for (const vat_files::VatInvoiceLine& l : file.lines)
        fileLines << QStringList{l.name,  l.modelSize, l.unit, l.quantity, l.unitPriceIncludingTax, l.amountIncludingTax,
                                 l.rate, l.tax,       l.goodsCode}
                         .join('|');
    EXPECT_EQ(fileLines, QStringList({"物业服务|202401-04,202406-07|月|2|53|106|0.06|6.00|3040502",
                                      "自来水|202401|吨|||894.25|0.09|63.90|1100301"}));
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(VatHandOverTest, TheImportFileEngineIsHandedAnyPanelWithoutACheck)
{
    chooseType("03 收款收据");
    putLines({line("物业费", "", "")});
    // The device engine would refuse this panel for its receipt type and again for the missing
    // goods code. Here the result is no optional, so a caller gets no sign that something is
    // missing.
    const vat_files::VatFileInvoicePreparation file = receipt->PrepareVatFileInvoice();
    ASSERT_EQ(file.lines.size(), 1u);
    EXPECT_TRUE(file.lines[0].goodsCode.isEmpty());
    EXPECT_EQ(file.typeText, "发票类型：03 收款收据");
    EXPECT_TRUE(messages_.shown().empty());
}

// A line of 100.00 at 6 % made by clicking its receivable: the device engine is handed the net
// figures, the import-file engine the figures with tax, so that taking the tax out once gives the
// device's net amount.
TEST_F(VatHandOverTest, TheImportFileEngineTakesTheTaxOutOnceFromTheAmountsWithTax)
{
    item("01", "物业费", "5101");
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, 应税科目, SKDH, SKXM) VALUES ('01', '01', 6, '222101', '3040502', '物业服务')");
    const qint64 b = building("甲路1");
    const qint64 r = room(b, "101");
    const qint64 h = household(r, "王一");
    receivable(h, "01", "202401", "100");
    // The window from SetUp was opened before the item, its tax setting and the household existed.
    // A new one replaces it, and the estate and type have to be chosen again.
    w = openPosting();
    choose(*w, "01 一号管理处");
    chooseType("05 增值税电子票");
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
    // This node is looked up only after the building's node has been clicked. Its key joins the
    // room's and the household's ids.
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
    // The click handler takes no coordinates, so the current cell has to be set before it is
    // called.
    w->MSFlexGrid1->setRow(1);
    w->MSFlexGrid1->setCol(3);
    w->MSFlexGrid1_Click();
    ASSERT_EQ(w->MSFlexGrid2->rows(), 2);

    const auto device = receipt->PrepareVatDeviceInvoice();
    ASSERT_TRUE(device);
    ASSERT_EQ(device->lines.size(), 1u);
    EXPECT_EQ(device->lines[0].unitPrice, "94.339623");
    EXPECT_EQ(device->lines[0].amount, "94.34");
    const vat_files::VatFileInvoicePreparation file = receipt->PrepareVatFileInvoice();
    ASSERT_EQ(file.lines.size(), 1u);
    const vat_files::VatInvoiceLine& l = file.lines[0];
    EXPECT_EQ(l.unitPriceIncludingTax, "100");
    EXPECT_EQ(l.amountIncludingTax, "100");
    EXPECT_EQ(vat_files::ExcludingTax(l.unitPriceIncludingTax, l.rate), "94.339623");
    // 100 / 1.06 gives 94.339623, the device's net price. Taking the tax out of the net 94.34 once
    // more gives 89.000000, which is what the file would carry if it were handed the device's
    // column.
    EXPECT_EQ(vat_files::ExcludingTax(device->lines[0].amount, l.rate), "89.000000") << "the net amount taxed twice";
}

TEST_F(VatHandOverTest, DeviceRepliesThatStoreNothingSetTheButtonsForTheNextStep)
{
    // Each number is stored under one book only. The second case pairs ZP01 with the number of
    // ZP02 and must be refused, so book and number have to match in the same row.
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('ZP01', '00001234'), ('ZP02', '00001235')");
    struct Case {
        const char* name;
        QString book, number, result;
        bool accepted;
        QString message;
        int icon;
        bool printEnabled, confirmEnabled;
    } cases[] = {
        {"voided", "ZP01", "00001234", "发票作废", false, "本次票据打印失败，请重新做【收款确定】操作！", vb::vbExclamation,
         false, true},
        {"no receipt row", "ZP01", "00001235", "打印成功", false,
         "打印的发票未做票据入库及领用处理！\r\n请先去做发票入库及领用操作！", vb::vbInformation, false, false},
        {"printed on a stored receipt", "ZP02", "00001235", "打印成功", true, "", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with printing on and confirming off. A voided invoice swaps the two,
        // an unknown receipt turns both off, and an accepted reply leaves them as they were.
        w->Command16->setEnabled(true);
        w->Command1->setEnabled(false);
        EXPECT_EQ(receipt->CheckVatInvoiceReply(c.book, c.number, c.result), c.accepted);
        EXPECT_EQ(w->Command16->isEnabled(), c.printEnabled);
        EXPECT_EQ(w->Command1->isEnabled(), c.confirmEnabled);
        if (c.accepted) EXPECT_TRUE(messages_.shown().empty());
        else EXPECT_EQ(takeMessage(c.icon), c.message);
    }
}

TEST_F(VatHandOverTest, ModelSizeTextOfTheWindowShortensSummariesToTheInvoiceField)
{
    // Consecutive months become a range that repeats only the last month's two digits, and a
    // single month stays whole, as 202407 does. Text that already holds ranges is not shortened
    // but cut at 40 characters, even inside a month: 202505 ends as 20250.
    struct Case {
        QString summary;
        QString text;
    } cases[] = {
        {"202401,202402,202403,202404,202406,202407", "202401-04,202406-07"},
        {"202401,202402,202403,202404,202405,202407", "202401-05,202407"},
        {"202401-202406,202408-202412,202502-202505,202507-202510", "202401-202406,202408-202412,202502-20250"},
        {"202401", "202401"},
    };
    for (const Case& c : cases) EXPECT_EQ(receipt->规格型号处理(c.summary), c.text) << c.summary.toStdString();
}
