/*
 * Drives the major-owner window from listing an office's open receivables, through ticking rows,
 * to the receipt line and the checks before confirmation, and reads grids, labels and messages
 * back. Command12_Click runs the listing, clicks on MSFlexGrid1 or Picture7 change the ticks,
 * Command17_Click carries the selected total into MSFlexGrid2, and Command1_Click runs the checks
 * and opens the options. Rows and claims have to be in the database before the listing that should
 * show them. The tests call the handlers directly after setting the widgets, and none goes on to
 * post a payment.
 */
#include "MajorOwnerFixture.h"
#include "PlantedClaims.h"

#include "collection/majorowner/MajorOwnerList.h"
#include "platform/Clock.h"
#include "platform/GbkTextFiles.h"

namespace {

// Keeps the order and any repeats of the entries, so a comparison checks those too.
QStringList molComboTexts(const ComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.ListCount(); ++i) texts << combo.List(i);
    return texts;
}

} // namespace

class MajorOwnerListTest : public MajorOwnerFixture {
protected:
    // Being a member, the clock is in place before SetUp and stays for the whole test. February
    // 2024 decides which months are due, and the closing-date test relies on the 15th as the
    // payment date.
    FixedClock clock{QDateTime(QDate(2024, 2, 15), QTime(9, 0))};
};

TEST_F(MajorOwnerListTest, ListsUntouchedReceivablesOfTheOfficeOwnedSpacesFirstAndRentedLast)
{
    const qint64 h2 = household(room(b, "102"), "小业主", "迁出");   // moved out: still listed
    const qint64 other = household(room(building("乙路9", "02"), "1"), "大业主公司");
    garage("G1", "一号车库");
    const qint64 reg = registration("G1", "A01", "粤B1", "车主");
    const qint64 owned = ownedSpace(space("G1", "B02", "东区"), "大业主公司");
    // A Null amount does not keep the row out: it is listed third, shows 0 and adds nothing to the
    // totals.
    receivable(h, "01", "202402", "0", "ZJ_JE = NULL");
    receivable(h, "01", "202401", "100");
    receivable(h, "01", "202401", "15", QStringLiteral("DJ_ID = %1").arg(reg));
    receivable(h, "01", "202401", "20", QStringLiteral("CW_ID = %1").arg(owned));
    receivable(h2, "01", "202401", "30.5");
    receivable(other, "01", "202401", "99");                       // another office's room
    receivable(h, "02", "202401", "99");                           // another item
    // Any one of these four columns being filled is enough to keep a receivable out, so no 77
    // shows up in the amounts or the total.
    for (const char* touched : {"ZJ_SKRQ = '2024-01-05'", "发票号码 = '0009'", "ZJ_JZRQ = '2024-01-31'", "ZJ_TZRQ = '2024-01-31'"})
        receivable(h, "01", "202401", "77", touched);

    auto w = openListed();
    const FlexGrid& g = *w->MSFlexGrid1;
    // The owned space comes first and the rented one last, though both belong to room 101. Between
    // them the rows go by room and then by month, not in the order they were inserted.
    EXPECT_EQ(column(g, 2), QStringList({"甲路1号101", "甲路1号101", "甲路1号101", "甲路1号102", "甲路1号101"}));
    EXPECT_EQ(column(g, 5), QStringList({"202401", "202401", "202402", "202401", "202401"}));
    EXPECT_EQ(column(g, 6), QStringList({"20", "100", "0", "30.5", "15"}));
    EXPECT_EQ(column(g, 8), QStringList({"一号车库 第B02车位(东区)", "", "", "", "一号车库 第A01(粤B1)"}));
    EXPECT_EQ(column(g, 9), QStringList({QStringLiteral("CW%1").arg(owned), "", "", "", QStringLiteral("DJ%1").arg(reg)}));
    EXPECT_EQ(column(g, 0), QStringList({"1", "2", "3", "4", "5"}));
    // 20 + 100 + 0 + 30.5 + 15 = 165.50.
    EXPECT_EQ(w->Label1[9]->text(), "165.50");
    // Every month up to February 2024 is due: all selected.
    EXPECT_EQ(w->Label1[2]->text(), "165.50");
    EXPECT_TRUE(w->Command17->isEnabled());
    EXPECT_EQ(w->Label1[0]->property("tag").toString(), "01 物业费");
    EXPECT_FALSE(w->Picture3->isVisible());
}

TEST_F(MajorOwnerListTest, ConditionsNarrowTheList)
{
    const qint64 h2 = household(room(b, "102"), "小业主");
    receivable(h, "01", "202401", "100", "FWXZ_DH = '01'");
    receivable(h, "01", "202403", "50", "FWXZ_DH = '02'");
    receivable(h2, "01", "202402", "30", "FWXZ_DH = '01'");
    struct Case {
        const char* name;
        int check;             // -1 none
        QString text;
        // Months are expected in list order, which goes by room first: 202403 of room 101 stands
        // before 202402 of room 102. The cut-off month itself is still included, and part of an
        // owner's name is enough to match.
        QStringList months;
    } cases[] = {
        {"none", -1, {}, {"202401", "202403", "202402"}},
        {"owner name", 0, "大业主", {"202401", "202403"}},
        {"empty owner name lists every household", 0, "", {"202401", "202403", "202402"}},
        {"house nature", 1, "01 住宅", {"202401", "202402"}},
        {"cut-off month", 2, "202402", {"202401", "202402"}},
    };
    for (const Case& c : cases) {
        auto w = openListed();
        w->Command2_Click();
        w->Text2[3]->setText("01 物业费");
        if (c.check >= 0) {
            // A condition's check box and its text box share one index. Text2[3] holds the item
            // and is filled in every case, as the listing is refused without it.
            w->Check1[c.check]->setChecked(true);
            w->Text2[c.check]->setText(c.text);
        }
        w->Command12_Click();
        EXPECT_EQ(column(*w->MSFlexGrid1, 5), c.months) << c.name;
    }
}

TEST_F(MajorOwnerListTest, ChecksStopTheListingInTheirOrder)
{
    auto w = openListed();
    struct Case {
        bool nature, cutOff;
        QString item;
        QString message;
    } cases[] = {
        {true, true, "", "请选择房屋性质"},
        {false, true, "", "请选择收费项目"},
        {false, true, "01 物业费", "输入截止年月"},
    };
    for (const Case& c : cases) {
        messages_.clear();
        w->Command2_Click();
        // Emptied so that the ticked cut-off condition has no month to work with.
        w->Text2[2]->clear();
        w->Check1[1]->setChecked(c.nature);
        w->Check1[2]->setChecked(c.cutOff);
        w->Text2[3]->setText(c.item);
        w->Command12_Click();
        EXPECT_EQ(messages_.texts(), QStringList{c.message});
        // After a refusal the condition panel stays open, so the entries can be corrected and
        // listed again.
        EXPECT_TRUE(w->Picture3->isVisibleTo(w.get()));
    }
}

TEST_F(MajorOwnerListTest, DueMarksFollowTheCurrentMonthAndCheck3)
{
    receivable(h, "01", "202402", "100");   // the current month is due
    receivable(h, "01", "202403", "40");    // not yet due
    for (bool dueOnly : {false, true}) {
        // Built by hand because openListed runs the listing at once, and Check1[3] has to be set
        // before that.
        auto w = std::make_unique<frm大业主收款处理>();
        w->Combo3->setListIndex(w->Combo3->findText("01 一号管理处"));
        w->Command2_Click();
        w->Check1[3]->setChecked(dueOnly);
        w->Text2[3]->setText("01 物业费");
        w->Command12_Click();
        EXPECT_TRUE(w->IsSelectedRow(1));
        // With the box ticked, the March row is still listed but starts out unticked.
        EXPECT_EQ(w->IsSelectedRow(2), !dueOnly);
        // The background marks due rows in both passes, so it does not depend on the check box:
        // March stays unmarked even when it is ticked.
        EXPECT_EQ(w->MSFlexGrid1->cellBackColor(1, 3), vbRgb(249, 243, 214));
        EXPECT_NE(w->MSFlexGrid1->cellBackColor(2, 3), vbRgb(249, 243, 214));
        EXPECT_EQ(w->Label1[2]->text(), dueOnly ? "100.00" : "140.00");
    }
}

TEST_F(MajorOwnerListTest, TicksByClickCtrlRangeAndTickAll)
{
    for (const char* month : {"202401", "202402", "202403", "202404", "202405", "202406", "202407"})
        receivable(h, "01", month, "10");
    auto w = openListed();
    FlexGrid& g = *w->MSFlexGrid1;
    // Gives one character per receivable, x for ticked; row 0 is the heading and is skipped.
    const auto ticks = [&] {
        QString marks;
        for (int r = 1; r < g.rows(); ++r) marks += w->IsSelectedRow(r) ? u'x' : u'.';
        return marks;
    };
    // Follows the order of a real click: the mouse-down handler sees Ctrl and fills the range,
    // then the click handler toggles the pressed row itself. Calling them the other way round
    // would change which rows count as already ticked.
    const auto press = [&](int row, bool ctrl) {
        g.setRow(row);
        g.setCol(3);
        if (ctrl) w->MSFlexGrid1_MouseDown(Qt::ControlModifier);
        w->MSFlexGrid1_Click();
    };
    // The first click on the tick-all box unticks every row; the next ticks them all.
    w->Picture7_Click();
    EXPECT_EQ(ticks(), ".......");
    EXPECT_EQ(w->Label1[2]->text(), "0.00");
    EXPECT_FALSE(w->Command17->isEnabled());
    w->Picture7_Click();
    EXPECT_EQ(ticks(), "xxxxxxx");
    w->Picture7_Click();
    press(1, false);
    press(2, false);
    press(3, false);
    press(7, true);   // rows 4 to 6 by the range, 7 by the click
    EXPECT_EQ(ticks(), "xxxxxxx");
    press(2, true);   // a ticked row: the click unticks it
    EXPECT_EQ(ticks(), "x.xxxxx");
    // The box ticks and unticks by turns, and its last click unticked the rows. The first click
    // here therefore ticks them all and the second leaves none, which the next range needs.
    w->Picture7_Click();
    w->Picture7_Click();
    press(5, true);   // nothing ticked: rows 1 to 5
    EXPECT_EQ(ticks(), "xxxxx..");
    press(6, true);   // right below the lowest: only that row
    EXPECT_EQ(ticks(), "xxxxxx.");
    press(2, false);
    messages_.clear();
    press(2, true);   // above the lowest ticked row
    // The refusal also covers the click that follows the mouse-down: one message appears and row 2
    // stays unticked. Five rows of 10 remain, hence 50.00.
    EXPECT_EQ(messages_.texts(), QStringList{"请按照顺序从上向下选择应收帐款！"});
    EXPECT_EQ(ticks(), "x.xxxx.");
    EXPECT_EQ(w->Label1[2]->text(), "50.00");
}

TEST_F(MajorOwnerListTest, RowsOnAnUnconfirmedDebitOrderAreShownHeldAndNeverTicked)
{
    // Without a 扣缴确认日期 the order still holds its receivables. The second order has one, so its
    // receivable can be collected like any other.
    exec("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月) VALUES (' 阳光花园202612-01', '01', '202612')");
    exec("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月, 扣缴确认日期) VALUES (' 阳光花园202611-01', '01', '202611', '2026-11-20')");
    const qint64 line = db().insert("INSERT INTO 业主银行扣缴单清单 (扣缴单编号, 序) VALUES (' 阳光花园202612-01', 1)", {}, "扣缴清单ID");
    const qint64 done = db().insert("INSERT INTO 业主银行扣缴单清单 (扣缴单编号, 序) VALUES (' 阳光花园202611-01', 1)", {}, "扣缴清单ID");
    // By month: held by an unseen line, held by the open order, free, on the confirmed order.
    const qint64 unseen = receivable(h, "01", "202311", "8", QStringLiteral("扣缴清单ID = %1").arg(done + line + 1));
    const qint64 held = receivable(h, "01", "202312", "40", QStringLiteral("扣缴清单ID = %1").arg(line));
    const qint64 free = receivable(h, "01", "202401", "100");
    const qint64 confirmed = receivable(h, "01", "202402", "25", QStringLiteral("扣缴清单ID = %1").arg(done));

    auto w = openListed();
    FlexGrid& g = *w->MSFlexGrid1;
    EXPECT_EQ(column(g, 8), QStringList({"【银行扣缴单扣缴中】", "【银行扣缴单 阳光花园202612-01扣缴中】", "", ""}));
    // The grey text runs over the whole row, not just the remark column; row 3, which is free, is
    // the counter-check.
    for (int c = 0; c < g.cols(); ++c) {
        EXPECT_EQ(g.cellForeColor(2, c), vbRgb(128, 128, 128)) << c;
        EXPECT_NE(g.cellForeColor(3, c), vbRgb(128, 128, 128)) << c;
    }
    const auto ticks = [&] {
        QString marks;
        for (int r = 1; r < g.rows(); ++r) marks += w->IsSelectedRow(r) ? u'x' : u'.';
        return marks;
    };
    // Due, yet not pre-ticked: the selected total is the free rows'.
    EXPECT_EQ(ticks(), "..xx");
    // Held rows count in the listed total but not in the selected one: 100 + 25 = 125, against 8 +
    // 40 + 100 + 25 = 173.
    EXPECT_EQ(w->Label1[2]->text(), "125.00");
    EXPECT_EQ(w->Label1[9]->text(), "173.00");

    g.setRow(2);
    g.setCol(3);
    w->MSFlexGrid1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"该应收款已列入银行扣缴单 阳光花园202612-01，扣缴确认前不能收款！"});
    EXPECT_EQ(ticks(), "..xx");
    // Neither the tick-all box nor a Ctrl range ticks them, and no box is shown for each.
    messages_.clear();
    // The first click unticks the free rows and the second ticks them again, passing over the held
    // ones.
    w->Picture7_Click();
    w->Picture7_Click();
    EXPECT_EQ(ticks(), "..xx");
    // With nothing ticked, a Ctrl press on row 4 covers rows 1 to 4. The held rows 1 and 2 are
    // skipped without a message, unlike a direct click on one of them.
    w->Picture7_Click();
    g.setRow(4);
    w->MSFlexGrid1_MouseDown(Qt::ControlModifier);
    w->MSFlexGrid1_Click();
    EXPECT_EQ(ticks(), "..xx");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(w->Label1[2]->text(), "125.00");

    // Matching, which may pay the whole list, never reads them.
    std::vector<qint64> matched;
    // ListedRows leaves out held rows although the grid shows them, so code that works from it
    // cannot be handed one.
    for (const auto& row : w->ListedRows()) matched.push_back(row.receivableId);
    EXPECT_EQ(matched, std::vector<qint64>({free, confirmed}));
    // 125 is exactly the sum of the two free rows, so the match can succeed without the held 8 and
    // 40.
    const auto result = amount_matching::MatchReceipt(w->ListedRows(), amount_matching::MatchMode::Automatic,
                                                      Money::fromInteger(125), Money(), Decimal());
    ASSERT_TRUE(result.ok());
    for (const auto& row : result.rows) EXPECT_TRUE(row.receivableId != held && row.receivableId != unseen);
}

TEST_F(MajorOwnerListTest, RowsAnOutsideActClaimsAreShownHeldAndNeverTickedNorMatched)
{
    const qint64 claimed = receivable(h, "01", "202312", "40");
    const qint64 free = receivable(h, "01", "202401", "100");
    // Planted before the window opens, since the listing is what reads the claim and marks the
    // row.
    PlantClaim(db(), data::claims::ActObject::receivable(claimed));

    auto w = openListed();
    FlexGrid& g = *w->MSFlexGrid1;
    const QString mark = column(g, 8).value(0);
    // Just the beginning and the end are compared, which leaves the text in between open.
    EXPECT_TRUE(mark.startsWith("【税控导出（工作站：ws2，经办人：李强")) << mark.toStdString();
    EXPECT_TRUE(mark.endsWith("占用中】"));
    EXPECT_EQ(column(g, 8).value(1), "");
    for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(g.cellForeColor(1, c), vbRgb(128, 128, 128)) << c;
    EXPECT_FALSE(w->IsSelectedRow(1));
    EXPECT_TRUE(w->IsSelectedRow(2));

    g.setRow(1);
    g.setCol(3);
    w->MSFlexGrid1_Click();
    // Stops the test here if there is no message, because the next lines index into the list.
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("该应收款正由税控导出"));
    EXPECT_TRUE(messages_.texts()[0].contains("不能收款"));
    EXPECT_FALSE(w->IsSelectedRow(1));
    messages_.clear();
    w->Picture7_Click();
    w->Picture7_Click();
    EXPECT_FALSE(w->IsSelectedRow(1));
    EXPECT_TRUE(messages_.texts().isEmpty());
    std::vector<qint64> matched;
    for (const auto& row : w->ListedRows()) matched.push_back(row.receivableId);
    EXPECT_EQ(matched, std::vector<qint64>({free}));
}

TEST_F(MajorOwnerListTest, OfficesListByCodeAsTextWithGrantsAppended)
{
    // Codes sort as text, so "10" comes before "2". The third argument decides whether an office
    // is offered: 05 and 08 have 1 and are left out, even with a grant, while 0 and 2 are
    // accepted.
    office("2", "二号", 0, "D1");
    office("10", "十号", 2, "D1");
    office("05", "商场", 1, "D1");
    office("07", "外处", 0, "D9");
    office("08", "外商", 1, "D9");
    grant("01");   // also the department's: listed twice
    grant("07");
    grant("08");   // commercial grant left out
    auto w = std::make_unique<frm大业主收款处理>();
    EXPECT_EQ(molComboTexts(*w->Combo3), QStringList({"01 一号管理处", "10 十号", "2 二号", "01 一号管理处", "07 外处"}));
    // No office is chosen on opening, so neither listing nor going on to the receipt is possible
    // yet.
    EXPECT_EQ(w->Combo3->ListIndex(), -1);
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command17->isEnabled());
}

TEST_F(MajorOwnerListTest, ReceiptTypesByKindWithTheRememberedOne)
{
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 无票据编号, 行数) VALUES ('02', '打印收据', 0, 1, 5)");
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('09', '定额票', 10)");
    // The last column decides who sees a format: with 1 it is offered whatever its department, as
    // TD of D9 shows; with 0 it needs the user's own department, so ZD of D1 is listed and TB of
    // D9 is not.
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D9', '套打', 'TD', 1)");
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D1', '自编', 'ZD', 0)");
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D9', '他编', 'TB', 0)");
    auto w = std::make_unique<frm大业主收款处理>();
    // Fixed-value types are not offered; the department's own formats only.
    EXPECT_EQ(molComboTexts(*w->Combo2), QStringList({"01 收款收据", "02 打印收据", "TD 套打", "ZD 自编", "不记录票据信息"}));
    EXPECT_EQ(w->Combo2->ListIndex(), 0);   // no remembered file: the first entry
    w->Combo3->setListIndex(0);
    EXPECT_EQ(w->Combo2->ItemData(0).toInt(), int(ReceiptKind::Numbered));
    EXPECT_EQ(w->Combo2->ItemData(1).toInt(), int(ReceiptKind::PrintFile));
    EXPECT_EQ(w->Combo2->ItemData(2).toInt(), int(ReceiptKind::CustomFromBooks));
    EXPECT_EQ(w->Combo2->ItemData(3).toInt(), int(ReceiptKind::CustomOwnNumbers));
    EXPECT_EQ(w->Combo2->ItemData(4).toInt(), int(ReceiptKind::NoRecord));
    EXPECT_EQ(w->ReceiptTypeLineCounts, (std::vector<int>{0, 5, 0, 0, 0}));   // 行数 Null: 0

    // The remembered type is matched on the text before the comma. One that is no longer offered
    // leaves nothing chosen (-1), unlike a missing file, which falls back to the first entry.
    for (const auto& [remembered, index] : {std::pair{"02 打印收据,x", 1}, std::pair{"99 没有", -1}}) {
        vat_files::WriteBesideProgramLine(vat_files::kVatReceiptTypeFile, QString::fromUtf8(remembered));
        w->Combo3_Click();
        EXPECT_EQ(w->Combo2->ListIndex(), index) << remembered;
    }
}

TEST_F(MajorOwnerListTest, NoRecordIsTheOnlyTypeWithoutTypesAndLocksTheBooks)
{
    // With no types left, the no-record entry is chosen by itself. It ticks and locks Check6 and
    // disables the book and number lists, as there is nothing to pick from.
    exec("DELETE FROM 票据类型");
    auto w = std::make_unique<frm大业主收款处理>();
    EXPECT_EQ(molComboTexts(*w->Combo2), QStringList{"不记录票据信息"});
    EXPECT_TRUE(w->Check6->isChecked());
    EXPECT_FALSE(w->Check6->isEnabled());
    EXPECT_FALSE(w->Combo5->isEnabled());
    EXPECT_FALSE(w->Combo8->isEnabled());
}

TEST_F(MajorOwnerListTest, BooksNumbersAndTheNumberSearch)
{
    exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B2', '01')");
    exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY1', 'B2')");
    // Puts number 0002 into both books, so the search below has to decide between them.
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B2', '0002')");
    // 0001 used before, for a line of another item.
    exec("UPDATE 票据 SET 开票日期 = '2024-01-02', 金额 = 10 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'");
    exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常)"
         " SELECT ID, 入库单编号, 票据编号, '其他', 10, 1 FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'");
    auto w = openListed("01 收款收据");
    w->Check6->setChecked(true);
    // setChecked does not emit clicked, so the handler is called as well.
    w->Check6_Click();
    EXPECT_EQ(molComboTexts(*w->Combo5), QStringList({"B1 收款收据", "B2 收款收据"}));
    w->Combo5->setListIndex(0);
    // Choosing a book loads its unused numbers: 0001 is taken, so the list starts at 0002 and
    // preselects it.
    EXPECT_EQ(molComboTexts(*w->Combo8), QStringList({"0002", "0003"}));
    EXPECT_EQ(w->Combo8->ListIndex(), 0);
    struct Case {
        const char* number;
        QString book;
        QString chosen;
        bool found;
    } cases[] = {
        {"0003", "B1 收款收据", "0003", true},
        {"0002", "B1 收款收据", "0002", true},   // two books: the first listed holding it free
        {"0001", "B1 收款收据", "0002", false},  // used: its book is chosen, then the message
        {"0999", "B1 收款收据", "0002", false},
    };
    // The cases share one window, so each starts from the book and number left by the one before;
    // 0999 is in no book, and B1 was already chosen.
    for (const Case& c : cases) {
        messages_.clear();
        w->Text10->setText(c.number);
        w->Text10_KeyPress(13);
        EXPECT_EQ(w->Combo5->Text(), c.book) << c.number;
        if (c.found) { EXPECT_EQ(w->Combo8->Text(), c.chosen) << c.number; }
        EXPECT_EQ(messages_.texts(), c.found ? QStringList() : QStringList{"未找到匹配的票据本和票据，请核对！"}) << c.number;
    }
}

TEST_F(MajorOwnerListTest, ReceiptLineFromTheSelectedTotalAndItsEdit)
{
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率) VALUES ('01', '02', 0)");
    item("02", "车位 管理费");
    receivable(h, "01", "202401", "1000");
    receivable(h, "02", "202401", "80");
    auto w = openListed();
    w->Command17_Click();
    const FlexGrid& g = *w->MSFlexGrid2;
    ASSERT_EQ(g.rows(), 2);
    // 1000 / 1.06 = 943.396226 is the net unit price, × 0.06 gives 56.60 tax, and 1000.00 - 56.60
    // leaves 943.40.
    EXPECT_EQ((QStringList{g.textMatrix(1, 0), g.textMatrix(1, 3), g.textMatrix(1, 4), g.textMatrix(1, 5), g.textMatrix(1, 6),
                           g.textMatrix(1, 7), g.textMatrix(1, 9), g.textMatrix(1, 10), g.textMatrix(1, 11), g.textMatrix(1, 12),
                           g.textMatrix(1, 13), g.textMatrix(1, 14), g.textMatrix(1, 15)}),
              QStringList({"物业费", "1", "1000.00", "1000.00", "0.06", "56.60", "5101", "01", "2221", "S01", "物业服务",
                           "943.396226", "943.40"}));
    EXPECT_EQ(g.rowData(1), 1);
    EXPECT_EQ((QStringList{w->Text1[1]->text(), w->Text1[3]->text(), w->Text1[2]->text()}),
              QStringList({"1000.00", "56.60", "943.40"}));
    // The amount edited to 500: unit price follows, tax and net figures too.
    w->MSFlexGrid2->setRow(1);
    w->MSFlexGrid2->setCol(5);
    w->MSFlexGrid2_Click();
    EXPECT_TRUE(w->Text4->isVisibleTo(w.get()));
    w->Text4->setText("500");
    w->Text4_KeyPress(13);
    EXPECT_EQ((QStringList{g.textMatrix(1, 4), g.textMatrix(1, 5), g.textMatrix(1, 7), g.textMatrix(1, 14), g.textMatrix(1, 15)}),
              QStringList({"500.00", "500.00", "28.30", "471.698113", "471.70"}));
    EXPECT_EQ((QStringList{w->Text1[1]->text(), w->Text1[3]->text(), w->Text1[2]->text()}),
              QStringList({"500.00", "28.30", "471.70"}));
    EXPECT_FALSE(w->Text4->isVisibleTo(w.get()));

    // Rate 0, and an item name with a blank kept whole.
    w->Command2_Click();
    // Only the first blank separates the code from the name, so the rest, 车位 管理费, has to reach the
    // line complete.
    w->Text2[3]->setText("02 车位 管理费");
    w->Command12_Click();
    w->Command17_Click();
    EXPECT_EQ((QStringList{g.textMatrix(1, 0), g.textMatrix(1, 6), g.textMatrix(1, 7), g.textMatrix(1, 14)}),
              QStringList({"车位 管理费", "0.00", "0.00", "80.000000"}));
}

TEST_F(MajorOwnerListTest, ConfirmationChecksInOrderThenTheOptions)
{
    receivable(h, "01", "202401", "100");
    // The closing date is the fixed clock's day. A payment on that very day is refused, and the
    // 16th is the first to pass.
    exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D1', '2024-02-15')");
    auto w = openListed("01 收款收据");
    // The steps build on each other in one window: each arrange mends what the previous message
    // complained about and leaves the next check to fail, so they cannot be reordered.
    struct Step {
        const char* name;
        std::function<void()> arrange;
        QString message;
    } steps[] = {
        {"no line", [&] { w->MSFlexGrid2->setRows(1); }, "没有选择任何收费项目，请至少选择一个收费项目!"},
        {"closing date equal to the payment date", [&] { w->Command17_Click(); }, "该月已封帐,不能收款!"},
        {"no payment method",
         [&] {
             w->DTPicker1->setDate(QDate(2024, 2, 16));
             w->Combo1->setListIndex(-1);
         },
         "请选择收款方式!"},
        {"no payer", [&] { w->Combo1->setListIndex(0); }, "请输入付款人"},
    };
    for (const Step& s : steps) {
        s.arrange();
        messages_.clear();
        w->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList{s.message}) << s.name;
        // The option panel must stay shut as long as any check refuses.
        EXPECT_FALSE(w->Picture5->isVisibleTo(w.get())) << s.name;
    }
    // Equal totals preselect the list option and leave the list usable.
    w->Text5[0]->setText("大业主公司");
    // The receipt line and the ticked receivables both come to 100 here, which is what makes the
    // totals equal.
    w->Command1_Click();
    EXPECT_TRUE(w->Picture5->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_FALSE(w->Picture4->isEnabled());
    EXPECT_TRUE(w->Picture2->isEnabled());
    EXPECT_TRUE(w->Command7->isEnabled());
    // Unequal totals clear every option and lock the rest.
    w->Command8_Click();
    w->MSFlexGrid2->setRow(1);
    w->MSFlexGrid2->setCol(5);
    // 90 on the receipt against 100 ticked: the list alone no longer settles what is paid, so the
    // user has to choose an option first.
    w->Text4->setText("90");
    w->Text4_KeyPress(13);
    w->Command1_Click();
    for (QRadioButton* o : w->Option1) EXPECT_FALSE(o->isChecked());
    EXPECT_FALSE(w->Option2[0]->isEnabled());
    EXPECT_FALSE(w->Picture2->isEnabled());
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command17->isEnabled());
    w->Option1[1]->setChecked(true);
    // Choosing the second option unlocks the Option2 group and preselects its first entry.
    w->Option1_Click(1);
    EXPECT_TRUE(w->Option2[0]->isChecked());
    EXPECT_TRUE(w->Option2[1]->isEnabled());
}

TEST_F(MajorOwnerListTest, AnOfficeWithoutDepartmentIsRefusedAndAnotherOfficeEmptiesTheList)
{
    office("03", "无部门", 0, QVariant());
    // The office belongs to no department, so only the grant brings it into the list.
    grant("03");
    receivable(h, "01", "202401", "100");
    auto w = openListed();
    ASSERT_EQ(w->MSFlexGrid1->rows(), 2);
    messages_.clear();
    w->Combo3->setListIndex(w->Combo3->findText("03 无部门"));
    EXPECT_EQ(messages_.texts(), QStringList{"管理处对应的部门没有设置，请检查！"});
    // The refused change leaves the earlier list standing: the heading and one receivable.
    EXPECT_EQ(w->MSFlexGrid1->rows(), 2);
    office("04", "四号", 0, "D1");
    // Office 04 was added after the window had filled its list, so the list has to be read again
    // before it can be chosen.
    w->LoadOfficeList();
    w->Combo3->setListIndex(w->Combo3->findText("04 四号"));
    // Only the heading is left. Receivables of the former office must not stay ticked under the
    // new one, so the totals go to zero and Command17 is locked until a new listing.
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w->Label1[2]->text(), "0.00");
    EXPECT_EQ(w->Label1[9]->text(), "0.00");
    EXPECT_FALSE(w->Command17->isEnabled());
    EXPECT_TRUE(w->Command2->isEnabled());
}
