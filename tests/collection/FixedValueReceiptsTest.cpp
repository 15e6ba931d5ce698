// Fixed-value receipts: the panel's lists and totals, the write-off of a book's first blank
// numbers with its refusals, and several workstations writing off from one book at once.
#include "PostingFixture.h"
#include "TestCopies.h"

#include "collection/posting/LineFigures.h"
#include "data/receipts/FixedValueWriteOff.h"
#include "platform/db/Db.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSignalBlocker>
#include <cstdio>

namespace {

const QString kFixedBook = QStringLiteral("F1");

class FixedValueTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        item("01", "物业费", "5101");
        item("02", "停车费", "5102");
        exec("UPDATE SETUPSFXM SET 收费类别 = '常规'");
        setting("01", "6", "2221", "", "");
        setting("02", "1.5", "2222", "", "");
        type("D100", "百元定额票", 100);
        book(kFixedBook, "D100", "D1", 101, 110);
        b = building("甲路1");
        r = room(b, "101");
        h = household(r, "王一");
    }
    void type(const QString& code, const QString& name, int face)
    {
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES (?, ?, 1, ?)", {code, name, face});
    }
    // A book of the type issued to the department, with the numbers from … to, each stocked at
    // the type's face value.
    void book(const QString& bookNo, const QString& typeCode, const QString& dept, int from, int to)
    {
        Transaction t(db());
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {bookNo, typeCode});
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)", {"L" + bookNo, dept});
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES (?, ?)", {"L" + bookNo, bookNo});
        for (int n = from; n <= to; ++n)
            exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额) VALUES (?, ?, "
                 "(SELECT 面值 FROM 票据类型 WHERE 票据类型代号 = ?))",
                 {bookNo, QString::number(n), typeCode});
        t.commit();
    }
    // The window on office 01 with the panel open on the first type and book, item 01 chosen,
    // a count typed and the payer box filled.
    std::unique_ptr<frm前台收款处理> panel(const QString& count = "3")
    {
        auto w = openPosting();
        choose(*w, "01 一号管理处");
        for (auto [list, text] : {std::pair{w->Combo9, "现金"}, {w->Combo6, "张敏"}, {w->Combo7, "李收"}}) {
            list->AddItem(text);
            list->setListIndex(list->ListCount() - 1);
        }
        w->DTPicker1->setDate(QDate(2024, 5, 6));
        w->DTPicker2->setDate(QDate(2024, 5, 7));
        w->Check4->setChecked(false);
        CashierTypes(w->Text5[0], "王一");
        CashierTypes(w->Text8, "五月");
        w->Check3->setChecked(true);
        w->Check3_Click();
        w->Combo10->setListIndex(0);
        w->Combo4->setListIndex(0);
        w->TreeView4->clickNode(w->TreeView4->findNode("X01"));
        CashierTypes(w->Text7, count);
        messages_.clear();
        return w;
    }
    QStringList listed(const frm前台收款处理& w) const
    {
        QStringList numbers;
        for (int i = 0; i < w.List3->ListCount(); ++i) numbers << w.List3->List(i);
        return numbers;
    }
    QStringList issued()
    {
        QStringList numbers;
        for (const Row& row : db().query("SELECT 票据编号 FROM 票据 WHERE 开票日期 IS NOT NULL ORDER BY ID")) numbers << row.text(0);
        return numbers;
    }
    int lineCount() { return db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(); }
    qint64 b = 0, r = 0, h = 0;
};

TEST_F(FixedValueTest, TaxOfOneReceiptIsExact)
{
    const struct {
        const char* percent;
        int face;
        const char* tax;
    } cases[] = {{"6", 100, "5.66"}, {"3", 10, "0.29"}, {"0", 50, "0.00"}, {"1.5", 100, "1.48"}, {"13", 1, "0.12"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReceiptPosting::定额票税额计算(*Decimal::parse(QString::fromUtf8(c.percent)), c.face).toString(), c.tax)
            << c.percent << " " << c.face;
}

TEST_F(FixedValueTest, WritesOffTheFirstNumbersWhicheverIsSelectedAndRefreshesThePanel)
{
    auto w = panel();
    EXPECT_EQ(w->Text6->text(), "101");
    EXPECT_EQ(w->Text11->text(), "300.00");
    w->List3->setListIndex(6);   // 107
    // Controls changed behind the session's back: the count, item, dates, payer and summary typed stand.
    w->Text7->setText("9");
    w->TreeView4->setSelectedNode(w->TreeView4->findNode("X02"));
    for (QLineEdit* box : {w->Text5[0], w->Text8}) box->setText("别的");
    for (QDateEdit* date : {w->DTPicker1, w->DTPicker2}) {
        const QSignalBlocker unheard(date);
        date->setDate(QDate(2030, 1, 1));
    }
    receipt->Command9_Click();

    EXPECT_EQ(messages_.texts(), QStringList({"请确认以下的数据：\r\n1) 付款人：王一\r\n2) 项目：物业费\r\n3) 总张数：3\r\n"
                                              "4) 总金额：300.00\r\n5) 税率：0.06\r\n\r\n是否继续？"}));
    EXPECT_EQ(issued(), QStringList({"101", "102", "103"}));
    const Rows rows = db().query("SELECT p.开票部门编号, p.管理处, p.开票日期, p.付款人, p.收款日期, p.开票人, p.收款人, p.收款方式,"
                                 " p.金额, p.税额, l.项目, l.摘要, l.金额 AS 行金额, l.税率, l.税额 AS 行税额, l.科目代号,"
                                 " l.收费项目代号, l.应税科目, l.非日常, l.入库单编号 FROM 票据 p"
                                 " JOIN 票据开票数据 l ON l.票据ID = p.ID AND l.票据编号 = p.票据编号 ORDER BY p.票据编号");
    ASSERT_EQ(rows.size(), 3u);
    for (const Row& row : rows) {
        QStringList got;
        for (int c = 0; c < 20; ++c) got << row.text(c);
        for (int c : {8, 9, 12, 14}) got[c] = Money::fromVariant(row.value(c))->format(2);
        got[13] = receipt_lines::FormatTaxRate(*Decimal::fromVariant(row.value(13)));
        EXPECT_EQ(got, QStringList({"D1", "01", "2024-05-07", "王一", "2024-05-06", "张敏", "李收", "现金", "100.00", "5.66", "物业费",
                                    "五月", "100.00", "0.06", "5.66", "5101", "01", "2221", "1", "F1"}));
    }
    EXPECT_EQ(lineCount(), 3);
    EXPECT_EQ(listed(*w), QStringList({"104", "105", "106", "107", "108", "109", "110"}));
    EXPECT_EQ(w->Text6->text(), "104");
    EXPECT_EQ(w->Text7->text(), "0");
    EXPECT_EQ(w->Text11->text(), "0.00");
    EXPECT_FALSE(w->Picture2->isHidden());
}

TEST_F(FixedValueTest, RefusalsWriteNothing)
{
    exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D9', '2099-01-01')");   // another department's
    const struct {
        const char* name;
        QString count;
        QString node;              // empty: none chosen
        QString tag;               // replaces the node's tag when set
        bool household = false;    // Check4 ticked with an empty address
        bool closed = false;       // a closed period on the payment date
        QString message;
    } cases[] = {
        {"zero", "0", "X01", {}, false, false, "请输入核销的票据数量"},
        {"negative", "-1", "X01", {}, false, false, "请输入核销的票据数量"},
        {"fraction", "2.5", "X01", {}, false, false, "请输入核销的票据数量"},
        {"empty", "", "X01", {}, false, false, "请输入核销的票据数量"},
        {"text", "abc", "X01", {}, false, false, "请输入核销的票据数量"},
        // A count with letters after it is no count: it was once read as its leading digits.
        {"digits then letters", "3abc", "X01", {}, false, false, "请输入核销的票据数量"},
        {"digits with a blank inside", "1 0", "X01", {}, false, false, "请输入核销的票据数量"},
        {"one more than listed", "11", "X01", {}, false, false, "票据剩余不够，不能核销"},
        {"no node", "3", {}, {}, false, false, "没有选择项目"},
        {"category node", "3", "L常规", {}, false, false, "没有选择项目"},
        {"tag outside the items", "3", "X01", "7", false, false, "没有选择项目"},
        {"no household", "3", "X01", {}, true, false, "请确定业主\r\n\r\n你在业户选择框单击选择"},
        {"closed on the payment date", "3", "X01", {}, false, true, "该月已封帐,不能收款!"},
    };
    for (const auto& c : cases) {
        if (c.closed) exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D1', '2024-05-06')");
        auto w = panel(c.count);
        TreeNode* node = c.node.isEmpty() ? nullptr : w->TreeView4->findNode(c.node);
        if (node && !c.tag.isEmpty()) node->setTag(c.tag);
        if (node) w->TreeView4->clickNode(node);
        else w->mSession.chooseFixedValueItem(std::nullopt);   // none clicked
        w->Check4->setChecked(c.household);
        receipt->Command9_Click();
        ASSERT_FALSE(messages_.texts().isEmpty()) << c.name;
        EXPECT_EQ(messages_.texts().first(), c.message) << c.name;
        EXPECT_EQ(messages_.texts().size(), 1) << c.name;
        EXPECT_EQ(issued(), QStringList()) << c.name;
        EXPECT_EQ(lineCount(), 0) << c.name;
        EXPECT_EQ(listed(*w).size(), 10) << c.name;
        if (c.closed) exec("DELETE FROM 封帐 WHERE 职能部门代号 = 'D1'");
    }
}

TEST_F(FixedValueTest, TheWholeBookThenOneMore)
{
    auto w = panel("10");
    receipt->Command9_Click();
    EXPECT_EQ(issued().size(), 10);
    EXPECT_EQ(lineCount(), 10);
    EXPECT_EQ(listed(*w), QStringList());
    messages_.clear();
    CashierTypes(w->Text7, "1");
    receipt->Command9_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"票据剩余不够，不能核销"}));
    EXPECT_EQ(lineCount(), 10);
}

TEST_F(FixedValueTest, VoidedAndTakenNumbers)
{
    exec("UPDATE 票据 SET 作废日期 = '2024-05-01' WHERE 票据编号 = '102'");
    auto w = panel("2");
    EXPECT_EQ(listed(*w).mid(0, 3), QStringList({"101", "103", "104"}));
    receipt->Command9_Click();
    EXPECT_EQ(issued(), QStringList({"101", "103"}));

    // Another workstation issues 105 after the list was read: the write-off of 104 and 105 names
    // it, leaves 104 blank and lists the book again.
    messages_.clear();
    PlantIssuedReceipt(db(), kFixedBook, "105", "2024-05-06");
    ASSERT_EQ(listed(*w).mid(0, 2), QStringList({"104", "105"}));
    CashierTypes(w->Text7, "2");
    receipt->Command9_Click();
    EXPECT_EQ(messages_.texts().last(), "票据【F1 105】已被使用，收费处理失败，请核对！");
    EXPECT_EQ(issued(), QStringList({"101", "103", "105"}));
    EXPECT_EQ(lineCount(), 3);   // with the other workstation's
    EXPECT_EQ(listed(*w).first(), "104");
    EXPECT_FALSE(listed(*w).contains("105"));
}

TEST_F(FixedValueTest, PayerOfficeSummaryAndRateAsWritten)
{
    // No payer (accepted), the department-wide office entry, no summary, an item at 1.5 %.
    {
        auto w = panel("1");
        CashierTypes(w->Text5[0], QString());
        CashierTypes(w->Text8, QString());
        w->TreeView4->clickNode(w->TreeView4->findNode("X02"));
        ChooseNoOffice(*w);   // the department-wide entry
        messages_.answer(vb::vbYes);
        receipt->Command9_Click();
        ASSERT_EQ(messages_.texts().size(), 2);
        EXPECT_EQ(messages_.texts()[0], "没有输入付款人，是否确认不保存付款人？");
        EXPECT_TRUE(messages_.texts()[1].contains("1) 付款人：\r\n2) 项目：停车费\r\n"));
        EXPECT_TRUE(messages_.texts()[1].contains("5) 税率：0.015\r\n"));
        const Row row = *db().queryOne("SELECT p.付款人, p.管理处, p.税额, l.摘要, l.税率, l.税额 AS 行税额 FROM 票据 p"
                                       " JOIN 票据开票数据 l ON l.票据ID = p.ID WHERE p.票据编号 = '101'");
        EXPECT_TRUE(row.isNull("付款人"));
        EXPECT_TRUE(row.isNull("管理处"));
        EXPECT_TRUE(row.isNull("摘要"));
        EXPECT_EQ(receipt_lines::FormatTaxRate(*Decimal::fromVariant(row.value("税率"))), "0.015");
        EXPECT_EQ(Money::fromVariant(row.value("税额"))->format(2), "1.48");
        EXPECT_EQ(Money::fromVariant(row.value("行税额"))->format(2), "1.48");
    }
    // Tied to the household: its id and "address name" as payer.
    {
        auto w = panel("1");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
        w->Check4->setChecked(true);
        messages_.clear();
        receipt->Command9_Click();
        const Row row = *db().queryOne("SELECT 付款人, ZH_ID FROM 票据 WHERE 票据编号 = '102'");
        EXPECT_EQ(row.text("付款人"), w->Text2[0]->text() + " 王一");
        EXPECT_EQ(row.toLongLong("ZH_ID"), h);
    }
}

TEST_F(FixedValueTest, PanelListsTypesBooksAndTotals)
{
    // A type only a sharing department holds is listed; its books follow the own ones.
    type("D5", "五元定额票", 5);
    book("F0", "D5", "D1", 1, 4);
    book("S1", "D5", "D2", 1, 2);
    book("S0", "D100", "D2", 1, 2);
    type("D50", "五十元定额票", 50);
    book("S2", "D50", "D2", 1, 2);
    exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('D1', 'D2')");
    exec("UPDATE 票据领用清单 SET 归还日期 = '2024-01-01' WHERE 入库单编号 = 'S2'");   // returned: its type goes too
    auto w = openPosting();
    choose(*w, "01 一号管理处");
    w->Command5->setEnabled(true);
    w->Check3->setChecked(true);
    w->Check3_Click();
    EXPECT_FALSE(w->Picture2->isHidden());
    EXPECT_FALSE(w->Command5->isEnabled() || w->Command6->isEnabled() || w->Command7->isEnabled());
    EXPECT_FALSE(w->Command9->isEnabled());
    EXPECT_EQ(w->Text7->text(), "0");
    EXPECT_EQ(w->Text11->text(), "0.00");
    QStringList types;
    for (int i = 0; i < w->Combo10->ListCount(); ++i) types << w->Combo10->List(i);
    EXPECT_EQ(types, QStringList({"D5 五元定额票", "D100 百元定额票"}));
    EXPECT_EQ(w->Combo10->ListIndex(), -1);

    w->Combo10->setListIndex(1);
    QStringList books;
    for (int i = 0; i < w->Combo4->ListCount(); ++i) books << w->Combo4->List(i);
    EXPECT_EQ(books, QStringList({"F1 百元定额票", "S0 百元定额票"}));

    w->Combo10->setListIndex(0);
    w->Combo4->setListIndex(0);   // F0: four numbers of 5
    EXPECT_TRUE(w->Command9->isEnabled());
    CashierTypes(w->Text7, "3");
    EXPECT_EQ(w->Text11->text(), "15.00");
    w->Check5->setChecked(true);
    receipt->Check5_Click();
    EXPECT_EQ(w->Text1[1]->text(), "20.00");
    EXPECT_EQ(w->Text7->text(), "3");
    EXPECT_EQ(w->List3->selectedItems().size(), 1);
    w->Check5->setChecked(false);
    receipt->Check5_Click();
    EXPECT_EQ(w->Text1[1]->text(), "0.00");
    EXPECT_TRUE(w->List3->selectedItems().isEmpty());

    w->Command10->click();
    EXPECT_TRUE(w->Picture2->isHidden());
    EXPECT_FALSE(w->Check3->isChecked());
    EXPECT_TRUE(w->Command5->isEnabled() && w->Command6->isEnabled() && w->Command7->isEnabled());
}

// The copy's part: TESMARO_FIXED_VALUE_WORKER holds the count each write-off takes; skipped
// otherwise. It writes off from the book until fewer numbers than that are left, saying what
// each attempt did.
TEST(FixedValueRaceWorker, Run)
{
    const QString mode = qEnvironmentVariable("TESMARO_FIXED_VALUE_WORKER");
    if (mode.isEmpty()) GTEST_SKIP() << "run by FixedValueRaceTest only";
    const int each = mode.toInt();
    auto db = Db::open(qEnvironmentVariable("TESMARO_FIXED_VALUE_DB"), 30);
    db->setLockWait(60);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto free = data::receipts::FreeFixedValueNumbers(*db, kFixedBook).numbers;
        if (int(free.size()) < each) break;
        data::receipts::FixedValueWriteOff w;
        w.bookNo = kFixedBook;
        for (int i = 0; i < each; ++i) w.numbers << free[size_t(i)].number;
        w.item = QStringLiteral("物业费");
        w.faceValue = Money::fromInteger(100);
        w.deptCode = QStringLiteral("D1");
        w.issueDate = w.payDate = QStringLiteral("2024-05-06");
        const auto taken = data::receipts::WriteOffFixedValueReceipts(*db, w);
        SayToParent(taken ? QStringLiteral("taken ") + *taken : QStringLiteral("written ") + w.numbers.join(u','));
    }
    SayToParent(QStringLiteral("end"));
}

TEST_F(FixedValueTest, EightWorkstationsWritingOffFromOneBook)
{
    exec("DELETE FROM 票据 WHERE 入库单编号 = ?", {kFixedBook});
    {
        Transaction t(db());
        for (int n = 1; n <= 150; ++n)
            exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {kFixedBook, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))});
        t.commit();
    }
    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (int i = 0; i < 8; ++i) {
        copies.push_back(StartTestCopy("FixedValueRaceWorker.Run",
                                       {{"TESMARO_FIXED_VALUE_DB", connectionString()}, {"TESMARO_FIXED_VALUE_WORKER", "30"}}));
    }
    const QDeadlineTimer deadline(240 * 1000);
    QStringList written;
    int refusals = 0;
    for (auto& c : copies) {
        ASSERT_TRUE(c->waitForFinished(int(deadline.remainingTime()))) << "a copy did not end";
        bool ended = false;
        for (const QString& line : QString::fromUtf8(c->readAllStandardOutput()).split('\n')) {
            if (line.startsWith("@written ")) written += line.mid(9).split(',');
            else if (line.startsWith("@taken ")) ++refusals;
            else if (line == "@end") ended = true;
        }
        EXPECT_TRUE(ended) << c->readAllStandardError().toStdString();
    }
    // Every number written off once, by the copy that said so, with one line each; the refused
    // attempts left nothing behind.
    EXPECT_EQ(written.size(), 150);
    EXPECT_EQ(QSet<QString>(written.begin(), written.end()).size(), 150);
    EXPECT_EQ(issued().size(), 150);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM (SELECT 票据ID FROM 票据开票数据 GROUP BY 票据ID HAVING COUNT(*) = 1) once").toInt(), 150);
    EXPECT_EQ(lineCount(), 150);
    std::printf("%d refused attempts\n", refusals);
}

} // namespace
