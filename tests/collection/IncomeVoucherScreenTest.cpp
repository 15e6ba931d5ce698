/*
 * Drives the income voucher form through its controls and handlers and checks what it shows, what
 * it asks and what it stores. A test seeds its rows, calls `open`, sets controls or calls the
 * click handlers directly, and then reads labels, boxes, grids and the recorded messages. Answers
 * to questions must be given before the step that asks them. The form shares the current user's
 * department with the rest of the program, so its department switch is also checked there. Tests
 * on focus or visibility have to show the window first.
 */
#include "IncomeGatheringFixture.h"
#include "platform/FlexGrid.h"

#include "collection/income_vouchers/frm收入凭证.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace data::vouchers;

class IncomeVoucherScreenTest : public IncomeGatheringFixture {
protected:
    void SetUp() override
    {
        IncomeGatheringFixture::SetUp();
        // Set before a form is built, because the form's department and its first list come from
        // here.
        currentUser() = CurrentUser::fromValues({"0101", "张敏", "D1", "一部", "P1", "会计"});
        exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D2', '二部')");
        exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D3', '三部')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('02', '二处', 'D2')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('03', '三处', 'D3')");
        // The grants are entered in reverse order, and office 02 is also granted to another user.
        // The department box must still show D2 before D3, and each of them once.
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('0101', '03')");
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('0101', '02')");
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('0202', '02')");
    }
    void methods()
    {
        exec("INSERT INTO 收款方式列表 (收款方式, 对应科目, 手续费, 费率) VALUES ('现金', NULL, 0, NULL)");
        // Carries a fee with a rate, so the form can work the fee out. 网银 below has the fee flag
        // but no rate, so the user has to type an amount.
        exec("INSERT INTO 收款方式列表 (收款方式, 对应科目, 手续费, 费率) VALUES ('刷卡', 'F1', 1, 0.006)");
        exec("INSERT INTO 收款方式列表 (收款方式, 对应科目, 手续费, 费率) VALUES ('网银', 'F1', 1, NULL)");
        exec("INSERT INTO 收款方式列表 (收款方式, 对应科目, 手续费, 费率) VALUES ('支票', NULL, 0, NULL)");
    }
    std::unique_ptr<frm收入凭证> open()
    {
        auto w = std::make_unique<frm收入凭证>();
        // Drops whatever was recorded while the form was built, so a test sees just the messages
        // it causes itself.
        messages_.clear();
        return w;
    }
    QString takeMessage()
    {
        if (messages_.shown().empty()) return {};
        // Returns the first recorded message and leaves it in place, so a test clears the list
        // before it looks for another.
        const ShownMessage m = messages_.shown().front();
        return m.text + '|' + m.title;
    }
    qint64 voucher(const QString& number, const QString& date, const QString& dept = "D1", int transfer = 0, const QVariant& voided = {})
    {
        // A transfer voucher differs in three columns: its method is blank, its debit amount is 10
        // and 转帐 is 1. An income voucher leaves the last two null.
        return db().insert("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 借方金额, 流水号, 转帐, 作废日期)"
                           " VALUES (?, ?, ?, ?, '摘', 10, ?, 1, ?, ?)",
                           {number, dept, date, transfer ? "" : "现金", transfer ? QVariant("10") : QVariant(),
                            transfer ? QVariant(1) : QVariant(), voided});
    }
    static QStringList column(const FlexGrid& g, int c)
    {
        QStringList out;
        // Row 0 is the heading.
        for (int r = 1; r < g.rows(); ++r) out << g.textMatrix(r, c);
        return out;
    }
};

TEST_F(IncomeVoucherScreenTest, AnEmptyMethodTableLeavesTheClosingEntryAlone)
{
    auto w = open();
    // Even without any method the list ends with the entry for all methods without a fee, and
    // nothing is chosen yet.
    ASSERT_EQ(w->ImageCombo1->ListCount(), 1);
    EXPECT_EQ(w->ImageCombo1->List(0), "全部无手续费方式");
    EXPECT_EQ(w->ImageCombo1->ItemData(0).toString(), "***2");
    EXPECT_EQ(w->ImageCombo1->ListIndex(), -1);
}

TEST_F(IncomeVoucherScreenTest, TheChosenMethodSetsTheFeeBox)
{
    methods();
    auto w = open();
    QStringList keys;
    for (int i = 0; i < w->ImageCombo1->ListCount(); ++i) keys << w->ImageCombo1->ItemData(i).toString();
    // The parts are a number, the fee account, its name and the fee flag, joined by asterisks. A
    // method without an account leaves two parts empty, as in "1***0"; the closing entry has no
    // number and ends in 2.
    EXPECT_EQ(keys, (QStringList{"1***0", "2*F1*手续费*1", "3*F1*手续费*1", "4***0", "***2"}));
    struct Case {
        int index;
        // A rate from the table can be seen but not changed (enabled and read-only), whereas a
        // missing rate opens the box for typing.
        bool enabled, readOnly;
        const char* caption;
        const char* text;
        // The Tag of the fee box, "0" for the one choice where the user has to enter the amount.
        const char* tag;
        const char* chooserTag;
    } cases[] = {
        {1, true, true, "手续费费率", "0.006", "", "F1*手续费"},
        {0, false, true, "手续费费率", "0", "", ""},
        {2, true, false, "手续费费用", "", "0", "F1*手续费"},
        {4, false, false, "手续费费用", "0", "", "全部"},
        {3, false, false, "手续费费用", "0", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The cases do not run in list order, so a choice also has to undo what the one before it
        // left in the box and its tags.
        w->ImageCombo1->setListIndex(c.index);
        EXPECT_EQ(w->Text6->isEnabled(), c.enabled);
        EXPECT_EQ(w->Label1[7]->isEnabled(), c.enabled);
        // Read-only is compared just for an enabled box; in a disabled one it makes no difference
        // to the user.
        if (c.enabled) { EXPECT_EQ(w->Text6->isReadOnly(), c.readOnly); }
        EXPECT_EQ(w->Label1[7]->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->Text6->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(w->Text6->property("Tag").toString(), QString::fromUtf8(c.tag));
        EXPECT_EQ(w->ImageCombo1->property("Tag").toString(), QString::fromUtf8(c.chooserTag));
    }
}

TEST_F(IncomeVoucherScreenTest, TheFeeBoxTakesDigitsOneDotAndBackspaceOnly)
{
    struct Case {
        // A character code; 8 is backspace and 13 is return. The filter answers 0 for a key it
        // swallows.
        int key;
        // The text already in the box. It decides about the dot, which is refused once one is
        // there.
        const char* text;
        bool passes;
    } cases[] = {{'5', "", true}, {'.', "0", true}, {'.', "0.1", false}, {8, "0.1", true},
                 {'a', "", false}, {13, "1", false}, {'-', "", false}, {' ', "", false}};
    for (const Case& c : cases) EXPECT_EQ(VoucherFeeKeyFilter(c.key, QString::fromUtf8(c.text)) != 0, c.passes) << c.key;
    methods();
    auto w = open();
    // 网银, the method whose fee box accepts typing.
    w->ImageCombo1->setListIndex(2);
    QTest::keyClicks(w->Text6, "1.2.3a");
    // The second dot and the letter are swallowed one by one, and the 3 after them still arrives.
    EXPECT_EQ(w->Text6->text(), "1.23");
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(IncomeVoucherScreenTest, TheTransferKindShowsTodaysMonthAndKeepsThePickedOne)
{
    auto w = open();
    // A child widget reports itself visible only while its window is shown.
    w->show();
    // An old date, so that the jump to today's month can be told from a date merely left alone.
    w->DTPicker2->setDate(QDate(2015, 3, 1));
    w->Option1[1]->setChecked(true);
    // The handler is called directly after the button is checked.
    w->Option1_Click(1);
    EXPECT_TRUE(w->Picture2->isVisible());
    EXPECT_EQ(w->DTPicker2->date(), QDate(2016, 6, 15));
    w->DTPicker2->setDate(QDate(2016, 2, 1));
    w->Option1[0]->setChecked(true);
    w->Option1_Click(0);
    EXPECT_FALSE(w->Picture2->isVisible());
    // Going back to the other kind hides the panel but does not touch the date picked in it.
    EXPECT_EQ(w->DTPicker2->date(), QDate(2016, 2, 1));
}

TEST_F(IncomeVoucherScreenTest, TheSwitchAsksChangesTheProgramsDepartmentAndEveryClosingRestoresIt)
{
    voucher("I201606000001", "2016-06-01", "D1");
    voucher("I201606000002", "2016-06-02", "D2");
    auto w = open();
    QStringList lines;
    for (int i = 0; i < w->Combo1->ListCount(); ++i) lines << w->Combo1->List(i);
    // The user's own department comes first, then those granted through the offices.
    EXPECT_EQ(lines, (QStringList{"D1 一部", "D2 二部", "D3 三部"}));
    EXPECT_EQ(w->Combo1->ListIndex(), -1);
    EXPECT_EQ(column(*w->MSFlexGrid1, 1), QStringList{"I201606000001"});

    // No: nothing changes.
    w->Command12_Click();
    // The answer must stand ready first, because choosing an entry asks at once.
    messages_.answer(vb::vbNo);
    w->Combo1->setListIndex(1);
    EXPECT_EQ(takeMessage(), "您确定要切换到部门【D2 二部】吗？|系统提示");
    // Refusing leaves both the program's department and the list as they were.
    EXPECT_EQ(currentUser().gDeptCode, "D1");
    EXPECT_EQ(column(*w->MSFlexGrid1, 1), QStringList{"I201606000001"});

    // Yes: the program's department, the status bar, the sheet and the list follow.
    messages_.clear();
    // A figure on the sheet, so that the clearing after the switch can be seen.
    w->Text5[0]->setText("9.00");
    messages_.answer(vb::vbYes);
    w->Combo1->setListIndex(1);
    EXPECT_EQ(currentUser().gDeptCode, "D2");
    EXPECT_EQ(currentUser().gDeptName, "二部");
    EXPECT_EQ(w->StatusBar2->panelText(4), "二部");
    EXPECT_EQ(w->Text5[0]->text(), "0.00");
    EXPECT_EQ(w->Label6[0]->text(), "贷方总计：0.00");
    EXPECT_EQ(w->Label3->text(), "第 0 张 共 0 张");
    // The list is read again for the new department and now shows the voucher of D2.
    EXPECT_EQ(column(*w->MSFlexGrid1, 1), QStringList{"I201606000002"});
    EXPECT_FALSE(w->Combo1->isVisible());

    // The same department again still asks and reloads.
    messages_.clear();
    messages_.answer(vb::vbYes);
    w->Combo1->setListIndex(1);
    // Choosing the current department once more is not skipped: exactly one question is asked.
    EXPECT_EQ(messages_.shown().size(), 1u);
    messages_.answer(vb::vbYes);
    w->Combo1->setListIndex(2);
    EXPECT_EQ(currentUser().gDeptCode, "D3");
    // Leaving through the button puts the department back to the one the form was opened with, D1,
    // not to D2, the one before the last switch.
    w->Command11_Click();
    EXPECT_EQ(currentUser().gDeptCode, "D1");
    EXPECT_EQ(currentUser().gDeptName, "一部");

    // The close box restores as well.
    auto again = open();
    messages_.answer(vb::vbYes);
    again->Combo1->setListIndex(2);
    EXPECT_EQ(currentUser().gDeptCode, "D3");
    // Closing the window takes another path than the button, and must restore the department too.
    again->close();
    EXPECT_EQ(currentUser().gDeptCode, "D1");
}

TEST_F(IncomeVoucherScreenTest, TheCalendarButtonsToggleAndMoveIt)
{
    auto w = open();
    w->show();
    w->Text11[0]->setText("2016-05-03");
    w->Command10_Click(0);
    EXPECT_TRUE(w->MonthView1->isVisible());
    // The calendar opens on the date in the box it belongs to.
    EXPECT_EQ(w->MonthView1->selectedDate(), QDate(2016, 5, 3));
    w->Command10_Click(0);
    EXPECT_FALSE(w->MonthView1->isVisible());
    w->Command10_Click(0);
    // Text that is no date leaves the calendar on the day it showed before.
    w->Text11[1]->setText("不是日期");
    w->Command10_Click(1);   // moves under the end box and closes
    EXPECT_FALSE(w->MonthView1->isVisible());
    w->Command10_Click(1);
    EXPECT_TRUE(w->MonthView1->isVisible());
    EXPECT_EQ(w->MonthView1->selectedDate(), QDate(2016, 5, 3));   // the previous date
    w->MonthView1_DateClick(QDate(2016, 7, 9));
    // The click writes to the box the calendar was last opened for, here the end box, and closes
    // it.
    EXPECT_EQ(w->Text11[1]->text(), "2016-07-09");
    EXPECT_FALSE(w->MonthView1->isVisible());
}

TEST_F(IncomeVoucherScreenTest, TheListFiltersCheckTheirDatesInOrder)
{
    // One voucher of each kind: an income voucher, a transfer and a voided one.
    voucher("A", "2016-06-01");
    voucher("B", "2016-06-02", "D1", 1);
    voucher("C", "2016-06-03", "D1", 0, "2016-06-04");
    auto w = open();
    w->show();
    // Without an active window the application reports no focus widget, and the focus checks below
    // would fail.
    QApplication::setActiveWindow(w.get());
    EXPECT_EQ(column(*w->MSFlexGrid1, 1), (QStringList{"A", "B", "C"}));
    // After loading, the last voucher is the current row.
    EXPECT_EQ(w->MSFlexGrid1->row(), 3);
    // A transfer has a coloured row, no method, its amount in the debit column, and row data of 1.
    EXPECT_EQ(w->MSFlexGrid1->cellBackColor(2, 1), vbRgb(255, 255, 128));
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, 4), "");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, 5), "10.00");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 5), "");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(3, 9), "已作废");
    EXPECT_EQ(w->MSFlexGrid1->cellBackColor(3, 9), vbRgb(255, 200, 200));
    EXPECT_EQ(w->MSFlexGrid1->rowData(2), 1);

    struct Case {
        const char* from;
        const char* to;
        // The checks run in a fixed order and stop at the first failure. With "2016-13-01" and "x"
        // both boxes are wrong, but just the start date is reported.
        const char* message;
        // Index of the box that gets the focus: 0 for the start date, 1 for the end date.
        int focus;
    } cases[] = {
        {"", "", "起始日期不能为空!", 0},
        {"2016-01-01", " ", "结束日期不能为空!", 1},
        {"2016-13-01", "x", "起始日期格式输入不正确!", 0},
        {"2016-01-01", "2016-02-30", "结束日期格式输入不正确!", 1},
        {"2016-02-02", "2016-02-01", "结束日期不能小于起始日期!", 1},
    };
    // This filter reads the two date boxes.
    w->Option4[3]->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages_.clear();
        w->Text11[0]->setText(QString::fromUtf8(c.from));
        w->Text11[1]->setText(QString::fromUtf8(c.to));
        w->Command7_Click();
        EXPECT_EQ(takeMessage(), QString::fromUtf8(c.message) + "|系统提示");
        EXPECT_EQ(QApplication::focusWidget(), w->Text11[size_t(c.focus)]);
        // Three vouchers and the heading: a refused filter must not empty the list.
        EXPECT_EQ(w->MSFlexGrid1->rows(), 4);   // left as it was
    }
    // Equal dates pass; other filters ignore the boxes.
    messages_.clear();
    w->Text11[0]->setText("2016-06-01");
    w->Text11[1]->setText("2016-06-01");
    w->Command7_Click();
    EXPECT_TRUE(messages_.shown().empty());
    // The range passes the check and the list is really loaded again, leaving just the heading.
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    // An unusable date raises no message under a filter that does not read the boxes.
    w->Text11[0]->setText("x");
    w->Option4[1]->setChecked(true);
    w->Command7_Click();
    EXPECT_TRUE(messages_.shown().empty());
    // This filter leaves out the voided voucher C.
    EXPECT_EQ(column(*w->MSFlexGrid1, 1), (QStringList{"A", "B"}));
}

TEST_F(IncomeVoucherScreenTest, SubmitAndVoidActOnTheRowAndRefuseAChangedOne)
{
    const qint64 a = voucher("A", "2016-06-01");
    voucher("B", "2016-06-02");
    // A receipt collected by B. Voiding B would concern this link, so it shows whether the refused
    // void changed anything.
    exec("INSERT INTO 票据 (入库单编号, 票据编号, 收款凭证编号) VALUES ('B1', '1', 'B')");
    auto w = open();
    w->MSFlexGrid1->setRow(1);
    // Setting the row from code does not evaluate the voucher's state, so the test enables the
    // buttons itself.
    w->Command4->setEnabled(true);
    w->Command5->setEnabled(true);
    w->Command4_Click();
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 9), "审核中");
    // The submission date is today by the fixture's clock.
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 7), "2016-06-15");
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_FALSE(w->Command5->isEnabled());
    // The new state must be in the table as well, not just in the grid.
    EXPECT_EQ(ReadVoucherRow(db(), a)->state, "审核中");

    // Another workstation submitted B meanwhile: the void refuses and shows the row as it is.
    exec("UPDATE 收入凭证 SET 交审日期 = '2016-06-14' WHERE 凭证编号 = 'B'");
    w->MSFlexGrid1->setRow(2);
    messages_.answer(vb::vbYes);
    w->Command5_Click();
    // First the question, then the refusal, because the state is checked again after the user has
    // agreed.
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[0].text, "是否确认要作废 B ？");
    EXPECT_EQ(messages_.shown()[1].text, "凭证【B】的状态已经改变，请刷新凭证列表！");
    EXPECT_EQ(messages_.shown()[1].title, "系统提示");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, 9), "审核中");
    // The refused void has not released the receipt.
    EXPECT_EQ(db().scalar("SELECT 收款凭证编号 FROM 票据").toString(), "B");

    // A reload disables both buttons.
    w->Command4->setEnabled(true);
    w->Command5->setEnabled(true);
    // Loading the list again leaves no voucher chosen, so there is nothing to submit or void.
    w->Command7_Click();
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_FALSE(w->Command5->isEnabled());
}

TEST_F(IncomeVoucherScreenTest, TheSheetPagesSevenLinesAtATime)
{
    auto w = open();
    const auto lines = [](int n) {
        std::vector<VoucherLine> out;
        for (int i = 1; i <= n; ++i)
            out.push_back({QStringLiteral("摘%1").arg(i), "A1", "科目", Money::parse(i == 2 ? u"0" : u"1.5"), std::nullopt});
        return out;
    };
    EXPECT_EQ(PageLines(lines(7)).size(), 1u);
    EXPECT_EQ(PageLines(lines(8)).size(), 2u);
    EXPECT_EQ(PageLines(lines(14)).size(), 2u);
    // No lines still give one page, an empty one.
    EXPECT_EQ(PageLines(lines(0)).size(), 1u);

    w->fillPages(PageLines(lines(15)));
    // Set by hand to 3, the number of pages that fifteen lines need, before the first page is
    // shown.
    w->Command1[2]->setProperty("Tag", "3");
    w->凭证页显示(1);
    EXPECT_EQ(w->Text5[1]->text(), "0.00");   // "0" shows as 0.00
    EXPECT_EQ(w->Text4[1]->text(), "");
    // Row 7 of the sheet sums the page shown: six lines of 1.5 and one of 0 make 9.00.
    EXPECT_EQ(w->Text5[7]->text(), "9.00");
    EXPECT_EQ(w->Text4[7]->text(), "0.00");
    EXPECT_EQ(w->Label5[0]->text(), "-01");
    // The page grid has one row for each page and keeps the amounts unformatted. Credits start at
    // column 22, so the second line is in column 23.
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 22 + 1), "0");
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 22), "1.5");
    w->Command1_Click(1);   // "<" on page 1
    EXPECT_EQ(w->Label3->text(), "第 1 张 共 3 张");
    w->Command1_Click(3);
    EXPECT_EQ(w->Label3->text(), "第 3 张 共 3 张");
    EXPECT_EQ(w->Label5[0]->text(), "-03");
    EXPECT_EQ(w->Text1[0]->text(), "摘15");
    EXPECT_EQ(w->Text5[1]->text(), "");
    EXPECT_EQ(w->MSFlexGrid2->row(), 3);
    w->Command1_Click(2);   // ">" on the last page
    // "<" on the first page and ">" on the last stay where they are.
    EXPECT_EQ(w->Label3->text(), "第 3 张 共 3 张");
    w->Command1_Click(1);
    EXPECT_EQ(w->Label3->text(), "第 2 张 共 3 张");

    // Clearing sets the totals to 0.00, empties the summary and puts both page numbers at 0.
    w->凭证清空();
    EXPECT_EQ(w->Text1[0]->text(), "");
    EXPECT_EQ(w->Text5[0]->text(), "0.00");
    EXPECT_EQ(w->Text4[7]->text(), "0.00");
    EXPECT_EQ(w->Label6[0]->text(), "贷方总计：0.00");
    EXPECT_EQ(w->Label6[1]->text(), "借方总计：0.00");
    EXPECT_EQ(w->Label3->text(), "第 0 张 共 0 张");
}

TEST_F(IncomeVoucherScreenTest, GatheringChecksItsInputsThenFillsSheetAndAttachments)
{
    methods();
    auto w = open();
    w->show();
    QApplication::setActiveWindow(w.get());
    // Nothing is chosen yet, so the gathering stops at its first check and moves the focus to the
    // method list.
    w->Command2_Click();
    EXPECT_EQ(takeMessage(), "请选择收款方式！|系统提示");
    EXPECT_EQ(QApplication::focusWidget(), w->ImageCombo1);

    struct Case {
        // 网银 has no rate, and its fee box is still empty. An empty box is refused, while 0 counts
        // as a valid entry.
        int index;
        const char* message;
    } cases[] = {{2, "您没有输入【网银】的手续费费用\n提醒：如果不计算手续费，请输入0！"}};
    for (const Case& c : cases) {
        messages_.clear();
        w->ImageCombo1->setListIndex(c.index);
        w->Command2_Click();
        EXPECT_EQ(takeMessage(), QString::fromUtf8(c.message) + "|系统提示");
        EXPECT_EQ(QApplication::focusWidget(), w->Text6);
    }

    const qint64 r = receipt("B1", "0001", "530", "30");
    otherLine(r, "530", "30");
    messages_.clear();
    w->ImageCombo1->setListIndex(0);
    w->Command2_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(w->Label3->text(), "第 1 张 共 1 张");
    // A gathering not yet saved is labelled 总计; a stored voucher shows separate credit and debit
    // totals.
    EXPECT_EQ(w->Label6[0]->text(), "总计：530.00");
    EXPECT_EQ(w->Text4[7]->text(), "");
    EXPECT_EQ(w->Label5[0]->text(), "-01");
    EXPECT_EQ(w->Label5[2]->text(), "一部");
    EXPECT_EQ(w->Label5[5]->text(), "1");
    // Heading, one receipt and a closing row of sums.
    EXPECT_EQ(w->MSFlexGrid3->rows(), 3);
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(2, 4), "合计金额");
    // 530 less 30 of tax.
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(2, 7), "500.00");
    EXPECT_EQ(w->MSFlexGrid3->cellBackColor(1, 2), vbRgb(240, 240, 200));
    EXPECT_TRUE(w->Command3->isEnabled());
    ASSERT_TRUE(w->gathering().has_value());
    EXPECT_EQ(w->gathering()->receipts.size(), 1u);

    // The print of the attachment list, titled by the list's current voucher.
    voucher("I201606000007", "2016-06-01");
    // Loading the list makes the new voucher its current row, and the title of the print takes its
    // number from there.
    w->Command7_Click();
    RecordingCanvas rec;
    rec.setPaperSizeTwips(16000, 11000);
    // Sends the print to the recording canvas for as long as this object lives.
    PrinterOverride printer(rec);
    messages_.clear();
    messages_.answer(vb::vbYes);
    w->Command8_Click();
    EXPECT_EQ(takeMessage(), "您确定要打印凭证附件清单吗？|系统提示");
    bool titled = false;
    // Collected over all drawing steps, since the title may stand at any place among them.
    for (const CanvasOp& op : rec.ops()) titled |= op.text == "I201606000007凭证附件清单";
    EXPECT_TRUE(titled);

    // The export request.
    std::vector<ExcelExportRequest> seen;
    // The export is reached through a replaceable function. The old one is put back right after
    // the click, so later code does not call into this test's local vector.
    const auto previous = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { seen.push_back(r); };
    w->Command9_Click();
    ShowExcelExport = previous;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mainTitle, "收入凭证附件列表");
    EXPECT_EQ(seen[0].sheetName, "收入凭证附件列表");
    EXPECT_EQ(seen[0].sourceGrid, w->MSFlexGrid3);
    ASSERT_EQ(seen[0].columns.size(), 12u);
    EXPECT_TRUE(seen[0].columns[7].chosen);
    // A column of width 0 is offered for export but not chosen beforehand.
    EXPECT_FALSE(seen[0].columns[8].chosen);
    EXPECT_EQ(seen[0].columns[8].width, 0);

    // All methods without a fee, when none exists.
    exec("DELETE FROM 收款方式列表 WHERE 手续费 = 0");
    auto none = open();
    none->ImageCombo1->setListIndex(none->ImageCombo1->ListCount() - 1);
    none->Command2_Click();
    EXPECT_EQ(takeMessage(), "没有“无手续费”的收款方式，请重新选择！|系统提示");
}

TEST_F(IncomeVoucherScreenTest, SavingStoresOnceAndShowsTheVoucherNumberedOnThePageShown)
{
    methods();
    // Nine receipts with nine different items give nine income lines and one merged tax line: ten
    // in all, on two pages.
    for (int i = 1; i <= 9; ++i) {
        const qint64 r = receipt("B1", QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), "11", "1");
        otherLine(r, "11", "1", QStringLiteral("项目%1").arg(i));
    }
    auto w = open();
    w->ImageCombo1->setListIndex(0);
    w->Command2_Click();
    ASSERT_TRUE(w->Command3->isEnabled());
    // The save is started from page 2, which must stay on show and get the number with its own
    // suffix.
    w->Command1_Click(2);
    EXPECT_EQ(w->Label5[0]->text(), "-02");
    messages_.clear();
    w->Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    const QString number = "I201606000001";
    EXPECT_EQ(w->Label5[0]->text(), number + "-02");
    EXPECT_EQ(w->Label5[1]->text(), "2016-06-15");
    EXPECT_EQ(w->Label5[2]->text(), "一部");
    EXPECT_EQ(w->Label5[3]->text(), "现金");
    EXPECT_EQ(w->Label5[4]->text(), "");
    // Both pages in the page grid carry the number, so turning the page later still shows it.
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 0), number);
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(2, 0), number);
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command5->isEnabled());
    FlexGrid& list = *w->MSFlexGrid1;
    // The new voucher is added at the end of the list and becomes its current row.
    const int last = list.rows() - 1;
    EXPECT_EQ(list.row(), last);
    EXPECT_EQ(list.textMatrix(last, 1), number);
    EXPECT_EQ(list.textMatrix(last, 2), "2016-06-15");
    EXPECT_EQ(list.textMatrix(last, 4), "现金");
    // Nine receipts of 11 each, tax included.
    EXPECT_EQ(list.textMatrix(last, 6), "99.00");
    EXPECT_EQ(list.textMatrix(last, 9), "未提交");
    EXPECT_EQ(list.textMatrix(last, 10), "张敏");
    EXPECT_EQ(list.rowData(last), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 收入凭证明细").toInt(), 10);
    // "确定" again, even with the button forced on, stores nothing more.
    w->Command3->setEnabled(true);
    w->Command3_Click();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 收入凭证").toInt(), 1);
}

TEST_F(IncomeVoucherScreenTest, AFailedOrRefusedSaveStoresNothing)
{
    methods();
    const qint64 r = receipt("B1", "0001", "106", "6");
    otherLine(r, "106", "6");
    auto w = open();
    w->ImageCombo1->setListIndex(0);
    w->Command2_Click();
    // The trigger fails the save at the first voucher line, in the syntax of the engine in use.
    if (onPostgres()) {
        exec("CREATE FUNCTION refuse_line() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER refuse_line BEFORE INSERT ON 收入凭证明细 FOR EACH ROW EXECUTE FUNCTION refuse_line()");
    } else {
        exec("CREATE TRIGGER refuse_line BEFORE INSERT ON 收入凭证明细 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    messages_.clear();
    w->Command3_Click();
    EXPECT_EQ(takeMessage(), "凭证保存失败，请重新保存！|系统提示");
    EXPECT_EQ(messages_.shown().front().icon(), vb::vbInformation);
    // A database failure leaves the gathering valid, so the user can try again, and the sheet
    // carries no number yet.
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_EQ(w->Label5[0]->text(), "-01");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 收入凭证").toInt(), 0);
    // With the trigger gone, the next save can fail for one reason only: the receipt was changed.
    exec(onPostgres() ? "DROP TRIGGER refuse_line ON 收入凭证明细" : "DROP TRIGGER refuse_line");

    // Another workstation booked the receipt meanwhile.
    exec("UPDATE 票据 SET 收款凭证编号 = 'I9' WHERE ID = ?", {r});
    messages_.clear();
    w->Command3_Click();
    EXPECT_EQ(takeMessage(), "下列票据已被其他凭证获取或已被修改，请重新获取数据：\nB1 0001|系统提示");
    // Unlike after the failure above, trying again cannot help here. The data has to be gathered
    // anew, so the button is switched off.
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 收入凭证").toInt(), 0);
}

TEST_F(IncomeVoucherScreenTest, AClickedVoucherShowsItsLinesHeaderStateAndAttachments)
{
    const qint64 income = voucher("I201606000001", "2016-06-01");
    // Eight lines of 10 and one of -5 make a credit total of 75.00 on two pages.
    for (int i = 1; i <= 9; ++i)
        exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额) VALUES (?, ?, 'A1', '收当年', ?)",
             {income, QStringLiteral("行%1").arg(i), i == 9 ? "-5" : "10"});
    // The numbers are stored with their marks. The last row is a range, which counts for four
    // receipts.
    const char* rows[][4] = {{"B1", "0001(退票)", "-106", "-6"}, {"B1", "0002", "53", "3"}, {"B2", "098-101(换票)", "40", "0"}};
    for (const auto& a : rows)
        exec("INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号, 付款人, 开票日期, 金额, 税额) VALUES (?, ?, ?, '甲', '2016-06-02', ?, ?)",
             {income, a[0], a[1], a[2], a[3]});
    exec("INSERT INTO 票据 (入库单编号, 票据编号, 收款凭证编号) VALUES ('B1', '0002', 'I201606000001')");
    exec("INSERT INTO 票据 (入库单编号, 票据编号, 退票凭证编号) VALUES ('B1', '0001', 'I201606000001')");
    const qint64 transfer = voucher("C201606000002", "2016-06-01", "D1", 1);
    exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 借方金额) VALUES (?, '今年预收物业费款', 'A3', '预收', 10)", {transfer});
    exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额) VALUES (?, '物业费收入', 'I1', '收入', 10)", {transfer});
    exec("UPDATE 收入凭证 SET 交审日期 = '2016-06-03', 制单人 = '李' WHERE ID = ?", {transfer});

    auto w = open();
    // Changed after the form was opened, to show that the sheet takes the department name at the
    // time of the click.
    currentUser().gDeptName = "一部新名";
    // The list is in number order: the transfer voucher first.
    ASSERT_EQ(w->MSFlexGrid1->textMatrix(2, 1), "I201606000001");
    w->MSFlexGrid1->setRow(2);
    w->MSFlexGrid1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(w->Label3->text(), "第 1 张 共 2 张");
    EXPECT_EQ(w->Label5[0]->text(), "I201606000001-01");
    EXPECT_EQ(w->Text4[0]->text(), "0.00");
    EXPECT_EQ(w->Label6[0]->text(), "贷方总计：75.00");
    EXPECT_EQ(w->Label6[1]->text(), "借方总计：0.00");
    EXPECT_EQ(w->Label5[1]->text(), "2016-06-01");
    EXPECT_EQ(w->Label5[2]->text(), "一部新名");
    EXPECT_EQ(w->Label5[3]->text(), "现金");
    EXPECT_EQ(w->Label5[4]->text(), "");
    // Two single receipts and a group of four.
    EXPECT_EQ(w->Label5[5]->text(), "6");
    // Heading, three attachment rows and the row of sums.
    ASSERT_EQ(w->MSFlexGrid3->rows(), 5);
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(1, 2), "0001(退票)");
    // The income column is worked out as -106 - (-6) = -100.
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(1, 7), "-100.00");
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(4, 4), "合计金额");
    // -106 + 53 + 40 = -13, and for the tax -6 + 3 + 0 = -3.
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(4, 5), "-13.00");
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(4, 6), "-3.00");
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command5->isEnabled());
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_TRUE(w->Command6->isEnabled());
    EXPECT_TRUE(w->Command8->isEnabled());
    w->Command1_Click(3);
    EXPECT_EQ(w->Text5[1]->text(), "-5.00");
    // The sum row covers the page shown, here 10 - 5, while the label above keeps the total of the
    // whole voucher.
    EXPECT_EQ(w->Text5[7]->text(), "5.00");   // page 2: its own two lines

    // The transfer voucher: debits and credits, no attachments, the receipts counted.
    w->MSFlexGrid1->setRow(1);
    // Shown after an income voucher, so its figures, attachments and button states all have to be
    // replaced.
    w->MSFlexGrid1_Click();
    EXPECT_EQ(w->Label3->text(), "第 1 张 共 1 张");
    EXPECT_EQ(w->Text4[0]->text(), "10.00");
    EXPECT_EQ(w->Text5[0]->text(), "0.00");
    EXPECT_EQ(w->Label6[1]->text(), "借方总计：10.00");
    EXPECT_EQ(w->Label5[4]->text(), "2016-06-03");
    EXPECT_EQ(w->Label4->text(), "制单人：李");
    EXPECT_EQ(w->Label5[5]->text(), "0");
    EXPECT_EQ(w->MSFlexGrid3->rows(), 1);
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_FALSE(w->Command5->isEnabled());
}

TEST_F(IncomeVoucherScreenTest, TheStateOfAClickedVoucherSetsItsButtons)
{
    const qint64 id = voucher("I201606000001", "2016-06-01");
    struct Case {
        // The cases build on one another, since they update the same voucher. The third clears the
        // void date that the second set, and the last two keep the submission date of the third.
        const char* set;
        // Whether the voucher can still be submitted or voided; both buttons follow this one
        // value.
        bool open;
    } cases[] = {{"交审日期 = NULL, 作废日期 = NULL", true},
                 {"作废日期 = '2016-06-02'", false},
                 {"交审日期 = '2016-06-02', 作废日期 = NULL", false},
                 {"审批日期 = '2016-06-03', 审批同意 = 1", false},
                 {"审批同意 = 0", false}};
    auto w = open();
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE 收入凭证 SET %1 WHERE ID = ?").arg(QString::fromUtf8(c.set)), {id});
        // No filter chosen: every voucher of the department is listed.
        for (QRadioButton* o : w->Option4) {
            // In an exclusive group Qt does not let the checked button be unchecked, so
            // exclusivity is lifted first.
            o->setAutoExclusive(false);
            o->setChecked(false);
        }
        w->Command7_Click();
        // With no filter set, the voucher must be listed in whichever state the case has put it.
        ASSERT_EQ(w->MSFlexGrid1->rows(), 2) << c.set;
        w->MSFlexGrid1->setRow(1);
        w->MSFlexGrid1_Click();
        EXPECT_EQ(w->Command4->isEnabled(), c.open) << c.set;
        EXPECT_EQ(w->Command5->isEnabled(), c.open) << c.set;
        // No line: the sheet is cleared.
        EXPECT_EQ(w->Label6[0]->text(), "贷方总计：0.00");
    }
}

TEST_F(IncomeVoucherScreenTest, AFailingDisplayShowsTheDescriptionAndKeepsWhatWasFilled)
{
    voucher("I201606000001", "2016-06-01");
    auto w = open();
    // Removed after the form has loaded its list, so the failure comes at the click, when the
    // attachments are read.
    exec("DROP TABLE 收入凭证附件清单");
    w->MSFlexGrid1->setRow(1);
    w->MSFlexGrid1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    // The message passes on the database's own description, which names the table.
    EXPECT_TRUE(messages_.shown()[0].text.contains("收入凭证附件清单"));
    // The header was filled before the attachments were read, and the failure does not clear it.
    EXPECT_EQ(w->Label5[1]->text(), "2016-06-01");
}

} // namespace
