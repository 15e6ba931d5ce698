/*
 * Drives the renovation registration form through its own widgets and handlers against a test
 * database, then checks the grid, the messages and the stored rows together. A test gets its form
 * from open() or registered(), fills charge lines through click(), type() and addLine(), and
 * issues receipts with Command9_Click(). Whatever would wait for a person is replaced: file
 * dialogs and modal sheets are scripted, the two print screens are global callbacks, and files
 * meant for the desktop are only recorded. The date is fixed at 2026-03-05, and the rows put in by
 * SetUp() are the source of most expected texts and numbers.
 */
#include "DbFixture.h"

#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "register/renovation/frm装修登记.h"
#include "shell/CurrentUser.h"
#include "shell/CustomReceiptHandOff.h"
#include "shell/PrintFileReceiptHandOff.h"
#include "shell/RoomScreensHandOff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace renovation_tests {
using namespace renovation;

// Holds one household, one charge item, two receipt types and one custom format. Rows are numbered
// from 1, because row 0 of the grid is the heading, and the last row is the entry row that waits
// for the next charge.
class RenovationScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        // The base must be set up first, since the inserts below already go through db().
        DbFixture::SetUp();
        // Department D1 ties the user to the custom format, the receipt machine and the receipt
        // books. The name 张敏 comes back later as the person who voids a receipt and as the maker
        // of a refund voucher.
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        setProgramFolders(temp_.path(), temp_.path());
        // Records the path instead of starting a program and reports success. The lambda holds
        // this fixture's pointer, so TearDown() has to replace it before the fixture goes away.
        setOpenWithDesktopHandler([this](const QString& path) { opened_ << path; return true; });
        // Expected dates come from this clock: the registration, completion and void dates, and
        // the year inside the refund number TK-202600000001.
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        // Only the landline is filled, so 0571 is what a new registration must offer as the
        // contact.
        householdId_ = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 固定电话, 移动电话) VALUES (1, '新进户', '张三', '0571', NULL)",
                                   {}, "ZH_ID");
        // Item 301 points to account 2241, and this row gives that account its name. The refund
        // panel shows the name, not the code.
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2241', '其他应付款')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('301', '装修押金', '装修收费', '2241')");
        // Type 01 has no row in 票据税控机, so choosing it forces a line to "not printed". Type 06 has
        // one below, with 行数 2, which splits five lines into batches of 2, 2 and 1.
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('01', '收据', 0)");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('06', '套打收据', 0)");
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字) VALUES ('D1', '装修收据', 'ZX')");
        exec("INSERT INTO 票据税控机 (使用单位, 对应票据类型, 软件名称, 行数) VALUES ('D1', '06', '打印文件导出', 2)");
    }
    void TearDown() override
    {
        // The print callbacks are global and capture locals of the test that set them by
        // reference. Left in place, they would refer to variables that no longer exist.
        ShowPrintFileReceipt = {};
        ShowCustomReceiptPrint = {};
        clock_.reset();
        setOpenWithDesktopHandler({});
        setProgramFolders({}, {});
        // The base goes last, in the reverse order of SetUp(), after everything this fixture added
        // is undone.
        DbFixture::TearDown();
    }

    // Returns a form that is activated by hand and not shown. Checks on its child widgets
    // therefore need isVisibleTo(), because isVisible() is false for children of a window that is
    // not shown.
    std::unique_ptr<frm装修登记> open()
    {
        auto form = std::make_unique<frm装修登记>();
        form->prepare({"一栋101", 1, householdId_});
        form->Form_Activate();
        return form;
    }
    // Fills the four boxes a new registration leaves empty. Box 3, the contact, is left alone
    // because activation already took it from the household.
    void fillRegistration(frm装修登记& f)
    {
        f.Text1[4]->setText("2026-03-10");
        f.Text1[5]->setText("好家装修");
        f.Text1[6]->setText("李工");
        f.Text1[7]->setText("139");
    }
    // Gives a form whose registration is stored, which is the state that enables the charge grid.
    std::unique_ptr<frm装修登记> registered()
    {
        auto f = open();
        fillRegistration(*f);
        f->Command1_Click();
        return f;
    }
    // The click handler takes no arguments, so the current row and column must be set before it is
    // called.
    void click(frm装修登记& f, int row, int col)
    {
        f.MSFlexGrid1->setRow(row);
        f.MSFlexGrid1->setCol(col);
        f.MSFlexGrid1_Click();
    }
    // Types into the editor over a cell and presses Enter.
    void type(frm装修登记& f, int row, int col, const QString& text)
    {
        click(f, row, col);
        f.Text2->setText(text);
        f.Text2_Change();
        // 13 is the character code of Enter, which ends the edit and runs the check on the typed
        // text. Tests that leave this call out leave the text unconfirmed.
        f.Text2_KeyPress(13);
    }
    // Needs the whole text to match and gives -1 when no entry does. Receipt types are listed with
    // their code, as in "01 收据", but a custom format by its name alone.
    int listIndex(ListBox& list, const QString& text)
    {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) return i;
        return -1;
    }
    // A line of the entry row: item, quantity 1, the price, the receipt type.
    int addLine(frm装修登记& f, const QString& price, const QString& type)
    {
        // The row is read before anything is entered, because completing the line appends a new
        // entry row and entryRow() then gives the next one.
        const int row = f.entryRow();
        click(f, row, 1);
        f.Command7_Click();
        f.List1->setListIndex(0);
        type_(f, row, 3, "1");
        type_(f, row, 4, price);
        click(f, row, 6);
        // Cleared just before the type is picked, so a message caused by that choice, such as the
        // missing print system of type 01, is still there on return. Callers that compare messages
        // clear them again.
        messages_.clear();
        f.Command11_Click();
        f.List2->setListIndex(listIndex(*f.List2, type));
        return row;
    }
    // Inside addLine() the parameter named type hides the member function type(), so the edit is
    // reached by this second name.
    void type_(frm装修登记& f, int row, int col, const QString& text) { type(f, row, col, text); }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        // The name may contain a folder, as in "a/plan.pdf", so the folder is made first. An
        // existing file is replaced, and the bytes are on disk on return because the QFile closes
        // as it goes out of scope.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    // A receipt issued and paid earlier with one line of another charge (a management fee).
    void issued(const QString& book, const QString& number, const QString& on, int amount)
    {
        // The receipt must go in before its line: the second statement copies ID and amount from
        // the stored receipt and would insert nothing if it were not there. The same date serves
        // for issue and payment.
        exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 收款日期, 收款方式, 金额) VALUES (?, ?, ?, ?, '现金', ?)",
             {book, number, on, on, amount});
        exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) "
             "SELECT ID, 入库单编号, 票据编号, '装修管理费', 金额, 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?",
             {book, number});
    }

    // Held by pointer so that TearDown() can end the fixed time before the base is torn down.
    std::unique_ptr<FixedClock> clock_;
    qint64 householdId_ = 0;
    QStringList opened_;
};

TEST_F(RenovationScreenTest, NewRegistrationStartsFromTheHousehold)
{
    auto f = open();
    EXPECT_EQ(f->Text1[0]->text(), "2026-03-05");
    EXPECT_EQ(f->Text1[2]->text(), "张三");
    EXPECT_EQ(f->Text1[3]->text(), "0571");
    EXPECT_EQ(f->Command1->text(), "登记");
    EXPECT_FALSE(f->Command3->isEnabled());
    EXPECT_FALSE(f->MSFlexGrid1->isEnabled());
    // Two rows are the heading and one empty entry line.
    EXPECT_EQ(f->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(f->markOf(1), LineMark::NotPrinted);
    EXPECT_EQ(f->List1->ListCount(), 1);
    // The three entries are receipt types 01 and 06 plus the custom format 装修收据.
    EXPECT_EQ(f->List2->ListCount(), 3);
    EXPECT_EQ(f->List2->ItemData(2).toInt(), 2);
}

// Each case spoils one box of an otherwise complete form, so the single expected message shows
// which check stopped the save.
TEST_F(RenovationScreenTest, SaveChecksTheFieldsInOrder)
{
    struct Case {
        int box;
        QString text;
        QString message;   // empty: saved
    };
    // 2026-02-30 has the form of a date but is no day of the calendar, so it gets its own message.
    // Two blanks as the company are accepted where an empty text is refused, which shows that the
    // box is not trimmed for this check.
    const Case cases[] = {
        {3, "", "请输入业主的联系方式"}, {4, "", "请输入开工日期"},       {4, "2026-02-30", "开工日期非法"},
        {5, "", "请输入装修单位"},       {6, "", "请输入装修负责人"}, {7, "", "请输入装修负责人的联系电话"},
        {5, "  ", ""},
    };
    for (const Case& c : cases) {
        // Removes what an earlier case may have saved, so the household starts without a
        // registration and the counts below stand for this case alone.
        exec("DELETE FROM 装修登记");
        auto f = open();
        fillRegistration(*f);
        f->Text1[size_t(c.box)]->setText(c.text);
        messages_.clear();
        f->Command1_Click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages_.texts().isEmpty());
            EXPECT_EQ(count("SELECT COUNT(*) FROM 装修登记"), 1);
        } else {
            EXPECT_EQ(messages_.texts(), QStringList{c.message});
            EXPECT_EQ(count("SELECT COUNT(*) FROM 装修登记"), 0);
        }
    }
}

// Follows one registration from saving through completion to a later visit. Once completed it is
// not loaded again: the form opens empty and ready to register anew.
TEST_F(RenovationScreenTest, RegistrationCompletionAndReopening)
{
    auto f = registered();
    EXPECT_EQ(f->Command1->text(), "修改数据");
    EXPECT_TRUE(f->Command3->isEnabled());
    EXPECT_TRUE(f->MSFlexGrid1->isEnabled());
    const qint64 id = f->registrationId;
    ASSERT_GT(id, 0);
    EXPECT_EQ(db().scalar("SELECT 开工日期 FROM 装修登记").toString(), "2026-03-10");
    // The household gets the day of registration, 2026-03-05, not the planned start of 2026-03-10
    // that was typed into the form.
    EXPECT_EQ(db().scalar("SELECT 装修日期 FROM 业主表 WHERE ZH_ID = ?", {householdId_}).toString(), "2026-03-05");

    // An unfinished line asks first; "No" writes nothing.
    exec("INSERT INTO 装修收款 (装修ID, 收费项目, 金额, 处理结束) VALUES (?, '装修押金', 10, 0)", {id});
    // The answer is queued before the click, because the question is asked and answered inside the
    // handler.
    messages_.answer(vb::vbNo);
    f->Command3_Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("如未进行装修相关费用处理"));
    EXPECT_TRUE(db().scalar("SELECT 完工日期 FROM 装修登记").isNull());
    // The line is finished directly in the table. That the next click asks nothing shows that the
    // handler looks at the stored rows and not at something it read earlier.
    exec("UPDATE 装修收款 SET 处理结束 = 1");
    messages_.clear();
    f->Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(db().scalar("SELECT 完工日期 FROM 装修登记").toString(), "2026-03-05");
    EXPECT_EQ(db().scalar("SELECT 装修结束日期 FROM 业主表 WHERE ZH_ID = ?", {householdId_}).toString(), "2026-03-05");

    // A save after completion updates the completed row.
    f->Text1[5]->setText("新单位");
    f->Command1_Click();
    EXPECT_EQ(db().scalar("SELECT 装修单位 FROM 装修登记").toString(), "新单位");
    EXPECT_FALSE(db().scalar("SELECT 完工日期 FROM 装修登记").isNull());

    // The completed row still exists, yet a new form has registrationId 0 and an empty company
    // box.
    auto again = open();
    EXPECT_EQ(again->Command1->text(), "登记");
    EXPECT_TRUE(again->Text1[5]->text().isEmpty());
    EXPECT_EQ(again->registrationId, 0);
}

// Both forms are opened before either saves, so both believe the household has no registration.
// The second is stopped only if the save itself looks in the table again.
TEST_F(RenovationScreenTest, ASecondOpenRegistrationIsRefused)
{
    auto first = open();
    auto second = open();
    fillRegistration(*first);
    fillRegistration(*second);
    first->Command1_Click();
    messages_.clear();
    second->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"该业户已有未完工的装修登记"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修登记"), 1);
    EXPECT_EQ(second->Command1->text(), "登记");
}

// Calls the save handler although its button is disabled, so the handler must refuse a household
// id of 0 by itself.
TEST_F(RenovationScreenTest, WithoutHouseholdNothingWrites)
{
    frm装修登记 f;
    f.prepare({"一栋101", 1, 0});
    f.Form_Activate();
    EXPECT_FALSE(f.Command1->isEnabled());
    fillRegistration(f);
    // No household supplies the contact here. With it typed in, the boxes are complete, so the
    // missing household is what keeps the row from being written.
    f.Text1[3]->setText("1");
    f.Command1_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修登记"), 0);
}

// Escape is no way out: the screen closes by "关闭" only, so lines typed in the grid stay.
TEST_F(RenovationScreenTest, EscapeInTheGridKeepsTheScreenAndItsLines)
{
    auto f = registered();
    // This test needs a window that is really shown, since isVisible() at the end would be false
    // for an unshown one whatever Escape did.
    f->show();
    const int row = f->entryRow();
    click(*f, row, 1);
    f->List1->setListIndex(0);
    type(*f, row, 3, "2");
    click(*f, row, 1);
    // Escape is sent to both widgets that lie over cells: the drop button in the item column and
    // the text editor in the price column.
    QTest::keyClick(f->Command7, Qt::Key_Escape);
    click(*f, row, 4);
    QTest::keyClick(f->Text2, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 1), "装修押金");
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 3), "2");
}

// Walks one line through its columns in the order a clerk fills them, checking what each step
// computes, where the cursor goes next and which drop button appears.
TEST_F(RenovationScreenTest, GridEditingComputesAmountsAndOffersLists)
{
    auto f = registered();
    const int row = f->entryRow();
    click(*f, row, 1);
    EXPECT_TRUE(f->Text2->isVisibleTo(f.get()));
    f->List1->setListIndex(0);
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 1), "装修押金");
    // Picking the item also fills the account column and the line's item code, both from the row
    // of item 301 in SETUPSFXM.
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 2), "2241");
    EXPECT_EQ(f->mLines[size_t(row)].itemCode, "301");
    type(*f, row, 3, "2");
    type(*f, row, 4, "12.5");
    // Quantity 2 times price 12.5 gives 25.00. The price of 0 typed next leaves that amount
    // standing instead of turning it into 0.00.
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 5), "25.00");
    type(*f, row, 4, "0");
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 5), "25.00");
    // What is not an amount is refused where it is typed, and the editor stays on it.
    for (const auto& [col, typed, message] : {std::tuple{4, "abc", "单价“abc”不是金额，请重新输入！"},
                                             std::tuple{4, "12abc", "单价“12abc”不是金额，请重新输入！"},
                                             std::tuple{5, "1.005", "金额“1.005”最多只能有2位小数！"}}) {
        messages_.clear();
        type(*f, row, col, typed);
        EXPECT_EQ(messages_.texts(), QStringList{message});
        // The cursor must still be on the refused cell with its editor open, so the clerk can
        // correct the text in place.
        EXPECT_EQ(f->MSFlexGrid1->col(), col);
        EXPECT_TRUE(f->Text2->isVisibleTo(f.get()));
    }
    // The refused text stays in the cell as typed. It is neither rounded to two places nor set
    // back to 25.00.
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 5), "1.005");
    // Enter in "金额" walks to "票据类型" with its drop button.
    type(*f, row, 5, "25.00");
    EXPECT_EQ(f->MSFlexGrid1->col(), 6);
    EXPECT_TRUE(f->Command11->isVisibleTo(f.get()));

    // A type without a machine: the message, not printed, and its books follow.
    click(*f, row, 7);
    // A click on column 7 switches the print mark on. It is set here so that the next step can
    // show type 01 taking it back.
    EXPECT_EQ(f->markOf(row), LineMark::Print);
    click(*f, row, 6);
    messages_.clear();
    f->List2->setListIndex(listIndex(*f->List2, "01 收据"));
    EXPECT_EQ(messages_.texts(), QStringList{"您没有设置01 收据的打印系统，只能选择不打印票据方式"});
    EXPECT_EQ(f->markOf(row), LineMark::NotPrinted);
    // The cursor goes on to the book column, since a receipt of this type needs a book and a
    // number chosen by hand.
    EXPECT_EQ(f->MSFlexGrid1->col(), 8);

    // A custom format: its prefix, "<自动生成>", and a new entry line.
    const int rows = f->MSFlexGrid1->rows();
    click(*f, row, 6);
    f->List2->setListIndex(listIndex(*f->List2, "装修收据"));
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 8), "ZX");
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 9), kAutoNumber);
    EXPECT_EQ(f->MSFlexGrid1->rows(), rows + 1);
    click(*f, row, 9);
    // An automatic number leaves nothing to choose, so the number column offers no drop button.
    EXPECT_FALSE(f->Command13->isVisibleTo(f.get()));
}

// Rows are inserted out of order on purpose: B2 before B1 and 0002 before 0001. The expected lists
// show the department's own books sorted first, then the shared one, and the numbers sorted as
// well.
TEST_F(RenovationScreenTest, BooksAreOwnThenSharedAndNumbersFree)
{
    exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B2', '01'), ('B1', '01'), ('S1', '01')");
    exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D1'), ('L2', 'D2')");
    exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B2'), ('L1', 'B1'), ('L2', 'S1')");
    // D1 may use the books of D2, which is how S1 reaches the list although D2 drew it.
    exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('D1', 'D2')");
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0002'), ('B1', '0001')");
    // Number 0003 is already issued, so only two of the three numbers in B1 are offered.
    issued("B1", "0003", "2026-01-01", 50);
    auto f = registered();
    const int row = addLine(*f, "10", "01 收据");
    ASSERT_EQ(f->List3->ListCount(), 3);
    EXPECT_EQ(f->List3->List(0), "B1");
    EXPECT_EQ(f->List3->List(1), "B2");
    EXPECT_EQ(f->List3->List(2), "S1");
    f->List3->setListIndex(0);
    ASSERT_EQ(f->List4->ListCount(), 2);
    EXPECT_EQ(f->List4->List(0), "0001");
    click(*f, row, 9);
    EXPECT_TRUE(f->Command13->isVisibleTo(f.get()));
    f->List4->setListIndex(0);
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 9), "0001");
    // The chosen number completes the line, and only then does the entry row move down.
    EXPECT_EQ(f->entryRow(), row + 1);
    EXPECT_TRUE(f->Command8->isEnabled());
}

// Part of a line lives in mLines and part in the grid, and both must shift together when a row is
// removed. The three item codes are made different so that a mix-up would show.
TEST_F(RenovationScreenTest, RemovingALineKeepsEachLinesValues)
{
    auto f = registered();
    const int a = addLine(*f, "1", "装修收据");
    const int b = addLine(*f, "2", "装修收据");
    const int c = addLine(*f, "3", "装修收据");
    f->mLines[size_t(a)].itemCode = "A";
    f->mLines[size_t(b)].itemCode = "B";
    f->mLines[size_t(c)].itemCode = "C";
    click(*f, c, 7);
    // The click makes b the current row, which is the one Command8_Click() removes. The heading,
    // three lines and the entry row make 5 rows, and 4 remain.
    click(*f, b, 2);
    f->Command8_Click();
    EXPECT_EQ(f->MSFlexGrid1->rows(), 4);
    // The line added third now sits in row 2 with its own code, print mark and price, and its
    // number in column 0 is counted anew.
    EXPECT_EQ(f->mLines[2].itemCode, "C");
    EXPECT_EQ(f->markOf(2), LineMark::Print);
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(2, 4), "3");
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(2, 0), "2");
    // The entry row is no stored line, so removing it changes nothing and the grid keeps its 4
    // rows.
    click(*f, f->entryRow(), 2);
    f->Command8_Click();
    EXPECT_EQ(f->MSFlexGrid1->rows(), 4);
}

TEST_F(RenovationScreenTest, IssueWritesNothingWithoutANumber)
{
    auto f = registered();
    // This first line is complete. It must not be stored either, so the missing number has to be
    // found before anything is written.
    addLine(*f, "10", "装修收据");
    const int row = addLine(*f, "5", "01 收据");
    // Marked print (a new entry line follows), then not printed again: a line without a number.
    click(*f, row, 7);
    click(*f, row, 7);
    ASSERT_LT(row, f->entryRow());
    EXPECT_TRUE(f->MSFlexGrid1->textMatrix(row, 9).isEmpty());
    messages_.clear();
    f->Command9_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请输入票据编号"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修收款"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据"), 0);
}

// Issues one line numbered automatically and one numbered from a book in a single pass, then
// compares the three tables that hold the amount.
TEST_F(RenovationScreenTest, AutomaticAndHandWrittenReceiptsStoreTheGridValues)
{
    exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '01')");
    exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D1')");
    exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B1')");
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0001')");
    auto f = registered();
    const int a = addLine(*f, "12", "装修收据");
    const int b = addLine(*f, "3", "01 收据");
    f->List3->setListIndex(0);
    click(*f, b, 9);
    f->List4->setListIndex(0);
    ASSERT_LT(b, f->entryRow());
    f->Command9_Click();
    // The placeholder in the number column is replaced by the first number of the format, padded
    // to eight digits.
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(a, 9), "00000001");
    EXPECT_EQ(f->markOf(a), LineMark::Saved);
    EXPECT_EQ(f->markOf(b), LineMark::Saved);
    EXPECT_FALSE(f->MSFlexGrid1->textMatrix(b, 11).isEmpty());
    // Amounts are compared as Money, so the test does not depend on how the database hands back a
    // 12.
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 装修收款 WHERE 收费项目 = '装修押金' AND 票据编号 = '00000001'")),
              Money::fromInteger(12));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 单价 FROM 装修收款 WHERE 票据编号 = '00000001'")), Money::fromInteger(12));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE 入库单编号 = 'ZX'")), Money::fromInteger(12));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据开票数据 WHERE 入库单编号 = 'ZX'")), Money::fromInteger(12));
    // The payer is the renovation company from box 5, not the household's owner.
    EXPECT_EQ(db().scalar("SELECT 付款人 FROM 票据 WHERE 入库单编号 = 'B1'").toString(), "好家装修");
    // Stored lines are not issued again.
    f->Command9_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修收款"), 2);
}

// Here the bad text is never confirmed with Enter, so the check made in the cell does not run.
// Issuing must check every line again before it writes, and lead the clerk to the faulty cell.
TEST_F(RenovationScreenTest, ALineThatIsNoAmountOrOfNothingIssuesNoReceipt)
{
    exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '01')");
    exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D1')");
    exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B1')");
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0001')");
    struct Case {
        const char* name;
        QString price, amount;   // typed without Enter, as a clerk who clicks on
        QString message;
        // The column the cursor must stand in after the refusal: 4 for the price, 5 for the
        // amount.
        int col;
    };
    const Case cases[] = {
        {"letters as the price", "abc", "", "单价“abc”不是金额，请重新输入！", 4},
        {"letters after the amount", "", "12abc", "金额“12abc”不是金额，请重新输入！", 5},
        {"no amount at all", "", "", "第2行的金额为0，不能开具票据！", 5},
        {"an amount of 0", "5", "0.00", "第2行的金额为0，不能开具票据！", 5},
    };
    // The number taken from the book exists before the test, so the check is that its issue date
    // is unchanged, not that the row is absent.
    const QString before = db().scalar("SELECT 开票日期 FROM 票据 WHERE 票据编号 = '0001'").toString();
    for (const Case& c : cases) {
        auto f = registered();
        addLine(*f, "10", "装修收据");   // a sound line above: not issued either
        // The sound line takes row 1, so this one is row 2, which is the number the messages for a
        // zero amount must name.
        const int row = addLine(*f, "1", "01 收据");
        f->List3->setListIndex(0);
        click(*f, row, 9);
        f->List4->setListIndex(0);
        // The amount goes in after the price, because a price can compute a new amount. In the
        // last case a price of 5 would otherwise stand against the typed 0.00.
        for (const auto& [col, text] : {std::pair{4, c.price}, std::pair{5, c.amount}}) {
            click(*f, row, col);
            f->Text2->setText(text);
            f->Text2_Change();
        }
        messages_.clear();
        f->Command9_Click();
        EXPECT_EQ(messages_.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(f->MSFlexGrid1->row(), row) << c.name;
        EXPECT_EQ(f->MSFlexGrid1->col(), c.col) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM 装修收款"), 0) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZX'"), 0) << c.name;
        EXPECT_EQ(db().scalar("SELECT 开票日期 FROM 票据 WHERE 票据编号 = '0001'").toString(), before) << c.name;
        EXPECT_EQ(f->markOf(row), LineMark::NotPrinted) << c.name;
        // The registration is still unfinished, so it has to go before the next case registers the
        // same household from the start.
        exec("DELETE FROM 装修登记");
    }
}

TEST_F(RenovationScreenTest, APrintScreenClosedAtTheSecondBatchLeavesItsLinesNew)
{
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('P1', '0001'), ('P1', '0002'), ('P1', '0003')");
    auto f = registered();
    std::vector<int> rows;
    for (int i = 0; i < 5; ++i) {
        const int row = f->entryRow();
        click(*f, row, 1);
        f->Command7_Click();
        f->List1->setListIndex(0);
        type(*f, row, 3, "1");
        type(*f, row, 4, "1");
        // The print mark is set before the type is picked. addLine() has no such step, so the
        // lines are built here by hand.
        click(*f, row, 7);
        click(*f, row, 6);
        f->Command11_Click();
        f->List2->setListIndex(listIndex(*f->List2, "06 套打收据"));
        rows.push_back(row);
    }
    int calls = 0;
    ShowPrintFileReceipt = [&](const PrintFileReceiptRequest& r) -> PrintFileReceipt {
        EXPECT_EQ(r.payer, "好家装修");
        EXPECT_EQ(r.typeCode, "06");
        ++calls;
        // An empty result stands for a screen that was closed without a receipt. The form must
        // carry on with the third batch all the same.
        if (calls == 2) return {};
        return {"P1", calls == 1 ? "0001" : "0003", 0};
    };
    f->Command9_Click();
    EXPECT_EQ(calls, 3);   // batches of 2, 2 and 1
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修收款"), 3);
    EXPECT_EQ(f->markOf(rows[0]), LineMark::Printed);
    // The lines of the closed batch keep their print mark and have no number, so a later issue can
    // take them up again.
    EXPECT_EQ(f->markOf(rows[2]), LineMark::Print);
    EXPECT_TRUE(f->MSFlexGrid1->textMatrix(rows[2], 9).isEmpty());
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(rows[4], 9), "0003");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 非日常 = 1"), 3);
    EXPECT_EQ(db().scalar("SELECT 票据打印 FROM 装修收款 WHERE 票据编号 = '0003'").toInt(), 1);
}

// The print screen stores its receipt issued before the charge rows are stored; when they fail,
// the receipt stands for nothing: it is voided as a failed print, the user told, and the line
// waits to be printed again on a new receipt.
TEST_F(RenovationScreenTest, AFailedStoreAfterACustomPrintVoidsTheReceiptAndPrintsAgain)
{
    auto f = registered();
    const int row = f->entryRow();
    click(*f, row, 1);
    f->List1->setListIndex(0);
    type(*f, row, 3, "1");
    type(*f, row, 4, "8");
    click(*f, row, 6);
    f->List2->setListIndex(listIndex(*f->List2, "装修收据"));
    click(*f, row, 7);
    ASSERT_EQ(f->markOf(row), LineMark::Print);
    // Kept to show that a failed issue puts the number column back to what it held before
    // printing.
    const QString picked = f->MSFlexGrid1->textMatrix(row, 9);
    int prints = 0;
    ShowCustomReceiptPrint = [&](const CustomReceiptRequest& request) -> CustomReceiptOutcome {
        // std::get throws if the request carries the values of another kind of receipt, so this
        // line checks the kind too.
        const auto& v = std::get<RenovationReceiptValues>(request.values);
        EXPECT_EQ(v.formatName, "装修收据");
        EXPECT_EQ(v.payer, "好家装修");
        // The first print gets 00000001 and the second 00000002, because prints is read before it
        // is raised.
        EXPECT_EQ(v.lines.size(), 1u);
        // As the screen does: the next number stored issued with its line.
        const QString number = QStringLiteral("%1").arg(1 + prints++, 8, 10, QChar('0'));
        const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 收款日期, 收款方式, 金额) "
                                      "VALUES ('ZX', ?, '2026-03-05', '2026-03-05', '现金', 8)", {number});
        exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, 'ZX', ?, '装修押金', 8, 1)", {id, number});
        return {"ZX", number};
    };
    // Only charge rows with the first number are refused. The second attempt gets another number
    // and goes through without the rule being lifted.
    refuseInserts("装修收款", "NEW.票据编号 = '00000001'");
    messages_.clear();
    f->Command9_Click();
    EXPECT_EQ(prints, 1);
    ASSERT_EQ(messages_.texts().size(), 2);   // the error's box, then the void
    EXPECT_EQ(messages_.texts()[1], "已打印的票据【ZX 00000001】已作废");
    // The voided receipt stays in the table with reason, date and user. Its number is used up,
    // which is why the retry needs a new one.
    const Row voided = *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = 'ZX' AND 票据编号 = '00000001'");
    EXPECT_EQ(voided.text("作废原因"), "打印失败");
    EXPECT_EQ(voided.text("作废日期"), "2026-03-05");
    EXPECT_EQ(voided.text("作废人"), "张敏");
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(row, 9), picked);
    EXPECT_EQ(f->markOf(row), LineMark::Print);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修收款"), 0);

    // Nothing is marked again before this click: the line kept its print mark, so the same button
    // repeats the whole issue.
    f->Command9_Click();
    EXPECT_EQ(prints, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修收款 WHERE 票据编号 = '00000002' AND 票据打印 = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修收款"), 1);
    EXPECT_EQ(f->markOf(row), LineMark::Printed);
}

TEST_F(RenovationScreenTest, RefundThroughThePanelAndItsSheet)
{
    auto f = registered();
    const qint64 lineId = db().insert(
        "INSERT INTO 装修收款 (装修ID, 收费项目, 科目编号, 金额, 处理结束, 票据编号) VALUES (?, '装修押金', '2241', 1500, 0, '0001')",
        {f->registrationId});
    // The charge was inserted behind the form's back. Clearing the tag and activating once more
    // brings it into row 1 of the grid.
    f->formTag.clear();
    f->Form_Activate();
    click(*f, 1, 3);
    EXPECT_TRUE(f->Command10->isEnabled());
    f->Command10_Click();
    EXPECT_TRUE(f->Picture2->isVisibleTo(f.get()));
    EXPECT_EQ(f->Text3[0]->text(), "退装修押金");
    EXPECT_EQ(f->Text3[2]->text(), "其他应付款");
    // The panel proposes the full amount received, which is also the upper limit for the refund.
    EXPECT_EQ(f->Text3[3]->text(), "1500.00");
    EXPECT_EQ(f->Label1_19->text(), "<保存时自动获取>");
    EXPECT_FALSE(f->Command15->isEnabled());

    // The three texts stand for zero, no number at all, and one hundredth more than the 1500.00
    // received.
    for (const QString amount : {"0", "abc", "1500.01"}) {
        f->Text3[3]->setText(amount);
        messages_.clear();
        f->Command6_Click();
        EXPECT_EQ(messages_.texts(), QStringList{"退款金额必须大于0且不能超过收款金额！"}) << amount.toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 0);
    // Exactly the received amount is allowed, so the limit itself still counts as valid.
    f->Text3[3]->setText("1500");
    f->Command6_Click();
    // The number is TK-, the year 2026 and a count of eight digits. It replaces the placeholder
    // only when the voucher is stored, and the charge row keeps it as its link.
    EXPECT_EQ(f->Label1_19->text(), "TK-202600000001");
    EXPECT_FALSE(f->Command6->isEnabled());
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(1, 10), "OK");
    EXPECT_EQ(db().scalar("SELECT 退款支付凭证编号 FROM 装修收款 WHERE ID = ?", {lineId}).toString(), "TK-202600000001");

    // The view of a refunded line.
    f->Command14_Click();
    f->Command10_Click();
    EXPECT_FALSE(f->DTPicker1->isEnabled());
    EXPECT_FALSE(f->Command6->isEnabled());
    EXPECT_TRUE(f->Command15->isEnabled());
    EXPECT_EQ(f->Label1_23->text(), "制单人：张敏");

    RecordingCanvas canvas;
    PrinterOverride printer(canvas);
    // Sends printing to the recording canvas while this object lives, so no printer is needed.
    ModalScript modal([](QWidget& w) {
        // The cast to a reference throws if some other window opens, so the script cannot press a
        // button on the wrong one.
        auto& sheet = dynamic_cast<frm退款凭证打印&>(w);
        sheet.Command1_Click();
        return 0;
    });
    f->Text3[3]->setText("9.99");   // the box altered after the refund: the print shows the voucher's amount
    f->Command15_Click();
    EXPECT_EQ(modal.count(), 1);
    const CanvasOp* amount = canvas.findText("1500.00");
    ASSERT_TRUE(amount);
    // Positions are compared exactly, so moving a field of the sheet means changing the expected
    // points here.
    EXPECT_EQ(amount->at, QPointF(4680, 1230));
    ASSERT_TRUE(canvas.findText("No.TK-202600000001"));
    EXPECT_EQ(canvas.findText("No.TK-202600000001")->at, QPointF(3345, 540));
    ASSERT_TRUE(canvas.findText("退 款 凭 证"));
    EXPECT_EQ(canvas.findText("退 款 凭 证")->font.size, 12);
    // The amount is also written out in Chinese capitals. The drawn texts are joined first, so the
    // words are found even if they were drawn in pieces.
    EXPECT_TRUE(canvas.texts().join("").contains("壹仟伍佰"));
    int lines = 0;
    // The comparison counts as 1 or 0, so the sum is the number of line strokes on the sheet.
    for (const CanvasOp& op : canvas.ops()) lines += op.kind == CanvasOp::Kind::Line;
    EXPECT_EQ(lines, 10);
}

// Follows attachments from the queue, where they are only paths, through the save into the table
// and out again as files in "Temp".
TEST_F(RenovationScreenTest, AttachmentsQueueUntilTheSaveAndOpenTheirOwnBytes)
{
    auto f = open();
    const QString plan = writeFile("a/plan.pdf", "PLAN");
    const QString empty = writeFile("a/empty.txt", "");
    {
        FileDialogScript files;
        files.answer(plan);
        // The same path in capitals counts as the file already queued. Three answers therefore
        // give two entries and one message.
        files.answer(plan.toUpper());
        files.answer(empty);
        f->Command4_Click();
        f->Command4_Click();
        f->Command4_Click();
    }
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].endsWith("资料已经添加。如果是不同的资料，请改变文件名称"));
    EXPECT_EQ(f->ListView1->count(), 2);
    fillRegistration(*f);
    f->Command1_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修附件情况"), 2);
    // After the save an entry shows the bare file name instead of the path it was queued with.
    EXPECT_EQ(f->ListView1->item(0)->text(), "plan.pdf");
    // A file of zero bytes still gets its row, but its content is stored as NULL.
    EXPECT_TRUE(db().scalar("SELECT 内容 FROM 装修附件情况 WHERE 文件名 = 'empty.txt'").isNull());
    // A stored name blocks every path that contains it.
    messages_.clear();
    {
        FileDialogScript files;
        // "myplan.pdf" ends with the stored name "plan.pdf", so it is refused although it is a
        // different file.
        files.answer(writeFile("b/myplan.pdf", "X"));
        f->Command4_Click();
    }
    EXPECT_EQ(messages_.texts().size(), 1);

    // Opening writes the stored bytes, not the file on disk.
    writeFile("a/plan.pdf", "CHANGED");
    f->ListView1->setCurrentRow(0);
    f->ListView1_DblClick();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(QFileInfo(opened_[0]).dir().dirName(), "Temp");
    QFile copy(opened_[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "PLAN");

    // Names that would leave "Temp" open inside it.
    for (const QString name : {"../x", "a\\b"}) {
        const qint64 id = db().insert("INSERT INTO 装修附件情况 (装修ID, 文件名, 内容) VALUES (?, ?, ?)", {f->registrationId, name, QByteArray("Y")});
        auto* item = new QListWidgetItem(name, f->ListView1);
        // The entry's data is F followed by the row's ID, and that is how a double click finds the
        // stored bytes for an item added by hand.
        item->setData(Qt::UserRole, "F" + QString::number(id));
        f->ListView1->setCurrentItem(item);
        f->ListView1_DblClick();
        // "../x" would climb out of the folder, and a backslash separates folders on Windows. The
        // file must land directly in "Temp" for both names.
        EXPECT_EQ(QFileInfo(opened_.last()).absolutePath(), QDir(temp_.path()).filePath("Temp")) << name.toStdString();
    }

    // Deleting a stored entry removes its row at once.
    f->ListView1->setCurrentRow(0);
    messages_.answer(vb::vbYes);
    f->Command5_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修附件情况 WHERE 文件名 = 'plan.pdf'"), 0);
    EXPECT_FALSE(f->Command5->isEnabled());
}

// The queue holds paths, and the content is read only at the save. A file deleted in between must
// produce an error and no row, and must stay in the list.
TEST_F(RenovationScreenTest, AnUnreadableQueuedFileStaysQueued)
{
    auto f = open();
    const QString path = writeFile("gone.pdf", "X");
    {
        FileDialogScript files;
        files.answer(path);
        f->Command4_Click();
    }
    QFile::remove(path);
    fillRegistration(*f);
    f->Command1_Click();
    // Asserted first, because front() on an empty list is undefined.
    ASSERT_FALSE(messages_.shown().empty());
    EXPECT_EQ(messages_.shown().front().title, "写图像数据出错!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修附件情况"), 0);
    // The entry still shows the full path, the sign of a file that is queued and not stored.
    EXPECT_EQ(f->ListView1->item(0)->text(), path);
}

TEST_F(RenovationScreenTest, ConsumptionAddsEachLineToItsReceiptAndPrintLinesKeepTheirRow)
{
    issued("B1", "0001", "2026-02-27", 5);
    auto f = registered();
    exec("UPDATE 装修登记 SET 登记日期 = '2026-03-01'");
    // The registration date is moved in the table and in its box, so the expected date of
    // 2026-03-01 cannot be confused with the clock's 2026-03-05.
    f->Text1[0]->setText("2026-03-01");
    const int a = addLine(*f, "10", "装修收据");
    const int b = addLine(*f, "20", "装修收据");
    // Both lines are pointed at the receipt that already holds 5, so their amounts must be added
    // to it: 5 + 10 + 20 = 35.
    for (int row : {a, b}) {
        f->setLineText(row, 8, "B1");
        f->setLineText(row, 9, "0001");
    }
    // Cells altered behind the lines' back change nothing that is stored.
    f->MSFlexGrid1->setTextMatrix(a, 1, "改过的");
    f->MSFlexGrid1->setTextMatrix(b, 9, "0002");
    f->票据消耗();
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE 票据编号 = '0001'")), Money::fromInteger(35));
    EXPECT_EQ(db().scalar("SELECT 开票日期 FROM 票据 WHERE 票据编号 = '0001'").toString(), "2026-03-01");
    // Here the payer is the household's owner, unlike the receipts issued by Command9_Click(),
    // which name the renovation company.
    EXPECT_EQ(db().scalar("SELECT 付款人 FROM 票据 WHERE 票据编号 = '0001'").toString(), "张三");
    // Counts the two added lines. The earlier management fee on the same receipt has another item
    // name and is left out.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001' AND 非日常 = 1 AND 项目 = '装修押金'"), 2);

    f->mPrintLines.clear();
    f->添加票据信息(b);
    // Print lines are stored at the index of their grid row. Adding row 2 alone makes the list 3
    // long, with empty places below it.
    ASSERT_EQ(f->mPrintLines.size(), size_t(b) + 1);
    const RenovationPrintLine& line = f->mPrintLines[size_t(b)];
    EXPECT_EQ(line.row, b);
    EXPECT_EQ(line.item, "装修押金");
    EXPECT_EQ(line.unitPrice, Money::fromInteger(20));
    EXPECT_EQ(line.amount, Money::fromInteger(20));
    EXPECT_EQ(line.receiptType, "装修收据");
    EXPECT_EQ(line.itemCode, "301");
    EXPECT_FALSE(line.taxNumbered);
    EXPECT_TRUE(f->mPrintLines[0].item.isEmpty());
}

} // namespace renovation_tests
