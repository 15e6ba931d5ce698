// The intakes of the print screen: what each mode takes from its caller into the receipt in hand
// and the page's boxes.
#include "CustomReceiptFixture.h"
#include "platform/AmountInCapitals.h"

namespace {

// Opens the print screen with the value struct of each calling screen and checks what reaches the
// receipt members, such as mLines and mTotalAmount, and what reaches the boxes of the page. SetUp
// stores 收据A before a screen opens, because the intake loads a format by name and stops with a
// message when there is none. typedRow and frontDesk build complete values which the tests then
// alter in single places. Line boxes are numbered from 1 within each column, and whole-receipt
// boxes are found by their name.
class CustomIntakeTest : public CustomReceiptFixture {
protected:
    void SetUp() override
    {
        CustomReceiptFixture::SetUp();
        // Three line positions: a fourth line is the first one without a box. The format is not
        // book managed, so the print button is ready without a number being chosen.
        addFormat("收据A", "A1", false, fullFields(3));
    }

    // A collection screen's line, typed.
    static data::receipts::ReceiptLine typedRow(const QString& item, const QString& amount, const QString& rate = "0.06",
                                                const QString& tax = "1.5", bool fromReceivables = true)
    {
        // The texts run in the order item, summary, unit, quantity, price, amount, rate, tax. The
        // last argument decides 非日常: a line from the receivables gets 0, another line gets 1.
        data::receipts::ReceiptLine l = deskLine({item, "202401,202402", "月", "2", "12.5", amount, rate, tax}, fromReceivables);
        l.科目代号 = "6001";
        l.收费项目代号 = "01";
        l.应税科目 = "应税";
        return l;
    }

    // Text2_5 holds another name than Text2_1 and Text5_0, so a test can tell which box 户名 came
    // from. The tag 88 is set although Check4 is not ticked, which shows that the tag alone links
    // nothing.
    static FrontDeskReceiptValues frontDesk(std::vector<data::receipts::ReceiptLine> lines = {typedRow("物业费", "25.00")})
    {
        FrontDeskReceiptValues v;
        v.Combo2 = "A1 收据A";
        v.Combo1 = "现金";
        v.DTPicker1 = QDate(2024, 5, 4);
        v.Text2_0Tag = "88";
        v.Text2_1 = "王五";
        v.Text2_5 = "赵六";
        v.Option3_0 = true;
        v.Text5_0 = "王五";
        v.Text5_2 = "1-101";
        v.Text5_4 = "五月";
        v.tax = *Money::parse(u"1.50");
        v.lines = std::move(lines);
        return v;
    }
};

TEST_F(CustomIntakeTest, FrontDeskFillsReceiptAndBoxes)
{
    const auto s = open({"", frontDesk({typedRow("物业费", "25.00", "0.06", "1.5", true), typedRow("水费", "12.50", "0", "0", false)})});
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_TRUE(s->Command1->isEnabled());
    ASSERT_EQ(s->mLines.size(), 2u);
    EXPECT_EQ(s->mLines[0].非日常, 0);
    EXPECT_EQ(s->mLines[1].非日常, 1);
    EXPECT_EQ(s->mLines[0].收费项目代号, "01");
    EXPECT_EQ(s->mLines[0].应税科目, "应税");
    EXPECT_EQ(s->mLines[0].科目代号, "6001");
    // 25.00 + 12.50 = 37.5, with the line that is not from the receivables counted as well.
    EXPECT_EQ(s->mTotalAmount, *Money::parse(u"37.5"));
    // The two tax members agree here because the line taxes, 1.5 + 0, equal the tax handed over.
    // The major-owner case further down keeps them apart.
    EXPECT_EQ(s->mTotalTax, *Money::parse(u"1.5"));
    EXPECT_EQ(s->mTaxAmount, *Money::parse(u"1.5"));
    // This mode has one date picker, and it feeds both the issue date and the payment date.
    EXPECT_EQ(s->mIssueDate, "2024-05-04");
    EXPECT_EQ(s->mPayDate, "2024-05-04");
    EXPECT_EQ(s->mAddress, "1-101");
    EXPECT_TRUE(s->mHouseholdId.isEmpty());   // Check4 unticked links nothing
    // Typed figures lose their trailing zeros, so 25.00 shows as 25, whereas the total below keeps
    // two decimals.
    EXPECT_EQ(lineBox(s->TextJE, 1), "25");
    EXPECT_EQ(lineBox(s->TextJE, 2), "12.5");
    EXPECT_EQ(lineBox(s->TextDJ, 1), "12.5");
    // The rate is shown as a percentage with two decimals: 0.06 gives 6.00%, and a rate of 0 gives
    // 0.00% rather than a blank.
    EXPECT_EQ(lineBox(s->TextSLV, 1), "6.00%");
    EXPECT_EQ(lineBox(s->TextSLV, 2), "0.00%");
    EXPECT_EQ(lineBox(s->TextZY, 1), "202401,202402");
    EXPECT_EQ(lineBox(s->TextXM, 3), "");
    EXPECT_EQ(field(*s, "合计金额"), "37.50");
    EXPECT_EQ(field(*s, "大写"), AmountInCapitals(QString("37.50")));
    EXPECT_EQ(field(*s, "票据编号"), "<打印完成后自动生成>");
    EXPECT_EQ(field(*s, "开票人"), "李四");
    EXPECT_EQ(field(*s, "户名"), "王五");
    EXPECT_EQ(field(*s, "备注"), "五月");
    EXPECT_EQ(field(*s, "收款方式"), "现金");
    EXPECT_EQ(field(*s, "开票方式"), "");
    // Starts at 1 because element 0 of a box set is the pattern, not a field of the format.
    for (size_t i = 1; i < s->Text1.size(); ++i)
        EXPECT_EQ(s->Text1[i]->rightAligned(), s->Text1[i]->Tag == "合计金额") << s->Text1[i]->Tag.toStdString();
}

TEST_F(CustomIntakeTest, FrontDeskCases)
{
    struct Case {
        const char* name;
        std::function<void(FrontDeskReceiptValues&)> change;
        std::function<void(const frm自定义票据打印&)> check;
    };
    // When Check4 is ticked its caption chooses between household and car owner. For a car owner
    // the prefix in Text2_5Tag decides further: CW_ID= gives the space and DJ_ID= the
    // registration. An unknown prefix leaves both empty, and a value such as 1;2 is dropped whole
    // instead of being cut to 1.
    const Case cases[] = {
        {"empty grid", [](auto& v) { v.lines.clear(); },
         [](const auto& s) {
             EXPECT_TRUE(s.mLines.empty());
             EXPECT_EQ(field(s, "合计金额"), "0.00");
             EXPECT_EQ(field(s, "大写"), AmountInCapitals(QString("0.00")));
         }},
        {"pre-issued", [](auto& v) { v.Check2 = true; },
         [](const auto& s) {
             // A pre-issued receipt leaves 收款方式 blank even though Combo1 holds 现金.
             EXPECT_EQ(s.mPreIssued, 1);
             EXPECT_EQ(field(s, "收款方式"), "");
             EXPECT_EQ(field(s, "开票方式"), "预开");
         }},
        {"household link", [](auto& v) { v.Check4 = true; v.Check4Caption = "票据记录对应业户信息"; },
         [](const auto& s) { EXPECT_EQ(s.mHouseholdId, "88"); }},
        {"rented space", [](auto& v) { v.Check4 = true; v.Check4Caption = "票据记录对应车主信息"; v.Text2_5Tag = "DJ_ID=57"; },
         [](const auto& s) {
             EXPECT_EQ(s.mParkingRegId, "57");
             EXPECT_TRUE(s.mParkingSpaceId.isEmpty());
             // The household tag is still 88 here, but the caption asks for the car owner, so it
             // is not taken.
             EXPECT_TRUE(s.mHouseholdId.isEmpty());
         }},
        {"owned space", [](auto& v) { v.Check4 = true; v.Check4Caption = "票据记录对应车主信息"; v.Text2_5Tag = "CW_ID=12"; },
         [](const auto& s) {
             EXPECT_EQ(s.mParkingSpaceId, "12");
             EXPECT_TRUE(s.mParkingRegId.isEmpty());
         }},
        {"other tag", [](auto& v) { v.Check4 = true; v.Check4Caption = "票据记录对应车主信息"; v.Text2_5Tag = "X=5"; },
         [](const auto& s) { EXPECT_TRUE(s.mParkingSpaceId.isEmpty() && s.mParkingRegId.isEmpty()); }},
        {"id not a whole number", [](auto& v) { v.Check4 = true; v.Check4Caption = "票据记录对应车主信息"; v.Text2_5Tag = "CW_ID=1;2"; },
         [](const auto& s) { EXPECT_TRUE(s.mParkingSpaceId.isEmpty()); }},
        {"outside parking", [](auto& v) { v.Option3_0 = false; v.Option3_1 = true; },
         [](const auto& s) { EXPECT_EQ(field(s, "户名"), "赵六"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so a change made by one case cannot reach the next.
        FrontDeskReceiptValues v = frontDesk();
        c.change(v);
        const auto s = open({"", v});
        EXPECT_TRUE(messages_.shown().empty());
        c.check(*s);
    }
}

TEST_F(CustomIntakeTest, MoreLinesThanPositions)
{
    std::vector<data::receipts::ReceiptLine> rows;
    for (int i = 1; i <= 5; ++i) rows.push_back(typedRow(QString("项%1").arg(i), "10"));
    const auto s = open({"", frontDesk(rows)});
    EXPECT_EQ(messages_.texts(), QStringList({"您所选择的自定义票据格式的行数少于应打票据的行数，请重新选择自定义票据格式"}));
    ASSERT_EQ(s->mLines.size(), 4u);   // line 4 taken and counted, line 5 not read
    // Four lines of 10 make 40 while the three positions show just 30. A printed page would carry
    // a total that its lines do not add up to, so the print button has to stay off.
    EXPECT_EQ(s->mTotalAmount, Money::fromInteger(40));
    EXPECT_EQ(lineBox(s->TextXM, 3), "项3");
    EXPECT_EQ(field(*s, "合计金额"), "40.00");
    EXPECT_FALSE(s->Command1->isEnabled());
    s->Command5_Click();   // the chooser's 确定 does not enable it again
    EXPECT_FALSE(s->Command1->isEnabled());
}

TEST_F(CustomIntakeTest, TypedFiguresArePrintedAsHandedOver)
{
    // The major-owner and online lines and tax print as they were handed over.
    MajorOwnerReceiptValues major;
    major.Combo2 = "A1 收据A";
    major.tax = *Money::parse(u"0.71");
    // The amount 12.34 is not 2 × 12.5 = 25, and the line's tax 0.70 is a cent below the 0.71
    // handed over for the receipt. Working either figure out again from the others would therefore
    // show in the checks below.
    major.lines = {typedRow("物业费", "12.34", "0.06", "0.70"), deskLine({"水费"}, false)};
    auto s = open({"", major});
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_TRUE(s->Command1->isEnabled());
    EXPECT_EQ(lineBox(s->TextJE, 1), "12.34");
    EXPECT_EQ(lineBox(s->TextDJ, 1), "12.5");
    EXPECT_EQ(lineBox(s->TextSLV, 1), "6.00%");
    EXPECT_EQ(lineBox(s->TextSE, 1), "0.7");
    EXPECT_EQ(s->mTaxAmount, *Money::parse(u"0.71"));
    EXPECT_EQ(s->mTotalAmount, *Money::parse(u"12.34"));
    EXPECT_EQ(field(*s, "合计金额"), "12.34");
    // A line without figures is printed too, its absent figures as 0.
    ASSERT_EQ(s->mLines.size(), 2u);
    EXPECT_EQ(s->mLines[1].非日常, 1);
    EXPECT_EQ(lineBox(s->TextXM, 2), "水费");
    EXPECT_EQ(lineBox(s->TextJE, 2), "0");
    EXPECT_EQ(lineBox(s->TextSLV, 2), "0.00%");

    OnlineReceiptValues online;
    online.Combo3 = "A1 收据A";
    online.tax = *Money::parse(u"1.5");
    // Again off the product of quantity and price, which is 25, so the box must show the amount
    // that was handed over.
    online.lines = {typedRow("物业费", "25.05")};
    s = open({"", online});
    EXPECT_EQ(lineBox(s->TextJE, 1), "25.05");
    EXPECT_EQ(s->mTaxAmount, *Money::parse(u"1.5"));
    EXPECT_EQ(s->mLines[0].非日常, 0);
    EXPECT_EQ(s->mLines[0].科目代号, "6001");
}

TEST_F(CustomIntakeTest, MissingFormatAndBlankInName)
{
    // The first type names a format that is not stored. The second has one blank too many between
    // code and name; it is not skipped, so even the stored 收据A is not found.
    for (const QString& type : {QString("A1 收据B"), QString("A1  收据A")}) {
        // Messages pile up across openings, and the check below expects exactly one.
        messages_.clear();
        FrontDeskReceiptValues v = frontDesk();
        v.Combo2 = type;
        const auto s = open({"", v});
        EXPECT_EQ(messages_.texts(), QStringList({"没有找到自定义票据格式设置"}));
        EXPECT_TRUE(s->mLines.empty());
        EXPECT_EQ(s->mPayMethod, "现金");   // read before loading
        EXPECT_FALSE(s->Command1->isEnabled());
    }
}

TEST_F(CustomIntakeTest, OtherModes)
{
    MajorOwnerReceiptValues major;
    major.Combo2 = "A1 收据A";
    major.Combo1 = "转账";
    // DTPicker2 is the issue date and DTPicker1 the payment date. They differ by a day so that
    // swapping them would be noticed.
    major.DTPicker2 = QDate(2024, 5, 2);
    major.DTPicker1 = QDate(2024, 5, 1);
    major.Check2 = true;
    major.Text5_0 = "大业主";
    major.tax = Money::fromInteger(3);
    major.lines = {typedRow("租金", "100")};
    auto s = open({"", major});
    EXPECT_EQ(s->mIssueDate, "2024-05-02");
    EXPECT_EQ(s->mPayDate, "2024-05-01");
    // Stays zero although the line carries a tax of 1.5. In this mode the tax handed over, 3, goes
    // to mTaxAmount alone.
    EXPECT_EQ(s->mTotalTax, Money());
    EXPECT_EQ(s->mTaxAmount, Money::fromInteger(3));
    EXPECT_EQ(field(*s, "户名"), "大业主");
    EXPECT_EQ(field(*s, "开票方式"), "预开");

    OnlineReceiptValues online;
    online.Combo3 = "A1 收据A";
    online.DTPicker3 = QDate(2024, 5, 3);
    // The payment date arrives as text in this mode and is kept as written, apart from the picker
    // above.
    online.Text2_0 = "2024-04-30";
    online.Text2_1 = "微信";
    // The household is linked straight from this tag, with no tick box to confirm it as at the
    // front desk.
    online.Picture2Tag = "77";
    online.lines = {typedRow("物业费", "25")};
    s = open({"", online});
    EXPECT_EQ(s->mPayDate, "2024-04-30");
    EXPECT_EQ(s->mPayMethod, "微信");
    EXPECT_EQ(s->mHouseholdId, "77");
    EXPECT_EQ(s->mTotalTax, Money());
    EXPECT_EQ(field(*s, "收款方式"), "微信");

    InternalExchangeReceiptValues internal;
    // The format name stands alone here, without the code in front that the desk screens put
    // before it.
    internal.Combo2 = "收据A";
    internal.Text7_0 = "内部";
    data::receipts::ReceiptLine parking;
    parking.项目 = "停车费";
    parking.摘要 = "摘";
    parking.单位 = "月";
    parking.数量 = Money::fromInteger(2);
    parking.单价 = Money::fromInteger(50);
    parking.金额 = Money::fromInteger(100);
    parking.税率 = *Money::parse(u"0.06");   // not taken: a custom receipt's line has no rate
    parking.科目代号 = "6002";
    parking.收费项目代号 = "03";
    internal.lines = {parking};
    s = open({"", internal});
    ASSERT_EQ(s->mLines.size(), 1u);
    EXPECT_EQ(s->mLines[0].非日常, 1);
    EXPECT_EQ(s->mLines[0].收费项目代号, "03");
    EXPECT_EQ(s->mLines[0].税率, Money());
    // Amounts that arrive as Money show two decimals, while the quantity stays a plain 2. The rate
    // box is blank, not 0.00% as for a typed line.
    EXPECT_EQ(lineBox(s->TextJE, 1), "100.00");
    EXPECT_EQ(lineBox(s->TextSL, 1), "2");
    EXPECT_EQ(lineBox(s->TextSLV, 1), "");
    // No date is handed over in this mode, so the receipt gets the current day of the test. The
    // payment method likewise falls back to 现金.
    EXPECT_EQ(s->mIssueDate, "2024-05-06");
    EXPECT_EQ(s->mPayMethod, "现金");
    EXPECT_EQ(field(*s, "付款人"), "内部");
    // The placeholder differs in wording from the one the front desk gets.
    EXPECT_EQ(field(*s, "票据编号"), "<打印时自动生成>");
    EXPECT_EQ(field(*s, "地址"), "");

    ReceiptExchangeValues exchange;
    exchange.formatName = "收据A";
    exchange.Text3_6 = "换票人";
    for (int g = 0; g < 2; ++g) {
        data::receipts::ReceiptLine l;
        l.项目 = QString("项%1").arg(g + 1);
        l.金额 = Money::fromInteger(20);
        exchange.lines.push_back(l);
    }
    s = open({"", exchange});
    ASSERT_EQ(s->mLines.size(), 2u);
    // 2 × 20 = 40, summed from the lines, since no total is handed over.
    EXPECT_EQ(s->mTotalAmount, Money::fromInteger(40));
    EXPECT_EQ(field(*s, "付款人"), "换票人");

    RenovationReceiptValues renovation;
    renovation.formatName = "收据A";
    renovation.lines = {ownLine("装修押金", 1, 2000, 2000, "09")};
    s = open({"", renovation});
    ASSERT_EQ(s->mLines.size(), 1u);
    EXPECT_EQ(s->mLines[0].非日常, 1);
    EXPECT_EQ(s->mLines[0].收费项目代号, "09");
    EXPECT_EQ(s->mIssueDate, "2024-05-06");
    EXPECT_EQ(field(*s, "合计金额"), "2000.00");
    // No payer is handed over here, and the box stays empty instead of keeping a placeholder.
    EXPECT_EQ(field(*s, "付款人"), "");
    // The messages are not cleared between the openings above, so this covers each of the five
    // modes.
    EXPECT_TRUE(messages_.shown().empty());
}

} // namespace
