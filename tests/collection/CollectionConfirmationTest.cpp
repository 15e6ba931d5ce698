// 收款确定 and 下一步 at the front desk: the checks in their order, the collection without receipt
// record and the paper receipt not printed (a book's number or a custom format's), and what a
// refused or failed posting leaves: nothing, the number included.
#include "PostingFixture.h"

#include "collection/frontdesk/ControlTag.h"
#include "collection/posting/PostCollection.h"
#include "data/receipts/InvoiceExportClaims.h"
#include "platform/FormBuilder.h"
#include "platform/db/Db.h"
#include "platform/db/DbError.h"
#include "platform/db/Locks.h"

#include <QRadioButton>
#include <QSignalBlocker>

namespace {

const QString kConfirmBookType = "01 收款收据";
const QString kConfirmOwnFormat = "ZD 自定义收据";
const QString kConfirmNoRecord = "不记录票据信息";
const QString kConfirmNoPrint = "确定无需打印发票？";
const QString kConfirmPaperDone = "收款记录处理完成！";

class CollectionConfirmationTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        item("01", "物业费");
        b = building("甲路1");
        r = room(b, "101");
        h = household(r, "王一");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('01', '收款收据', 0)");
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D1', '自定义收据', 'ZD', 0)");
        for (const char* number : {"0001", "0002", "0003"})
            db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {number});
        for (const char* month : {"202401", "202402", "202403"}) ids.push_back(receivable(h, "01", month, "100"));
    }
    void TearDown() override
    {
        SetPostingCommitHook({});
        PostingFixture::TearDown();
    }

    // The desk on the household with the rows selected after 下一步, the type chosen and, on a
    // paper receipt, 无需打印票据 ticked with book B1 and its first free number.
    std::unique_ptr<frm前台收款处理> desk(const std::vector<int>& rows, const QString& type = kConfirmBookType, bool paper = true)
    {
        auto w = openOnHousehold(b, r, h, rows);
        w->DTPicker1->setDate(QDate(2024, 5, 6));
        w->DTPicker2->setDate(QDate(2024, 5, 7));
        receipt->Command17_Click();
        const int index = w->Combo2->findText(type);
        EXPECT_GE(index, 0) << type.toStdString();
        w->Combo2->setListIndex(index);
        if (paper) w->Check6->setChecked(true);
        if (paper && type == kConfirmBookType) {
            w->Combo5->AddItem("B1 收款收据");
            w->Combo5->setListIndex(0);   // lists the book's free numbers, the first chosen
        }
        messages_.clear();
        return w;
    }
    // The window's electronic-invoice option, offered as when the service's address is set.
    static QRadioButton* eInvoiceOption(frm前台收款处理& w)
    {
        w.Option2[0]->setEnabled(true);
        return w.Option2[0];
    }
    QString receivables() { return rows("SELECT * FROM WYZJ ORDER BY ZJ_ID", {"ZJ_SKRQ", "收款方式", "收款人", "票据入库单编号", "发票号码"}); }
    QString issuedReceipts() { return rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL ORDER BY ID", {"入库单编号", "票据编号"}); }
    // Nothing posted: no receivable paid, no receipt issued or added, no line.
    bool nothingPosted()
    {
        return db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL OR 发票号码 IS NOT NULL").toInt() == 0
            && db().scalar("SELECT COUNT(*) FROM 票据").toInt() == 3 && issuedReceipts().isEmpty()
            && db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt() == 0;
    }

    qint64 b = 0, r = 0, h = 0;
    std::vector<qint64> ids;
};

TEST_F(CollectionConfirmationTest, ChecksStopInTheirOrderAndPostNothing)
{
    exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D1', '2024-05-06')");
    const QString payerBox = "请选择左侧的收款对象！";
    const QString noItems = "没有选择任何收费项目，请至少选择一个收费项目！";
    const QString closed = "该月已封帐，不能收款！";
    const QString noMethod = "请选择收款方式！";
    // Each case starts on an open day with a paper receipt ready; `answers` go to the boxes in turn.
    struct Case {
        const char* name;
        std::function<void(frm前台收款处理&)> arrange;
        std::vector<int> answers;
        QStringList messages;
    };
    const auto openDay = [](frm前台收款处理& w) { w.DTPicker1->setDate(QDate(2024, 5, 7)); };
    const std::vector<Case> cases = {
        {"building node",
         [&](frm前台收款处理& w) { openDay(w); w.TreeView1->clickNode(w.TreeView1->findNode(QStringLiteral("$%1").arg(b))); },
         {}, {payerBox}},
        {"no household id", [&](frm前台收款处理& w) { openDay(w); ChoosePayer(w, [](DeskChosenPayer& c) { c.householdId.reset(); }); }, {}, {payerBox}},
        // No node test for a parking payer: the next check speaks.
        {"parking payer", [&](frm前台收款处理& w) { openDay(w); w.Option3[1]->setChecked(true); w.TreeView1->setSelectedNode(nullptr);
                                                   w.Combo1->setListIndex(-1); },
         {}, {noMethod}},
        // The draft decides, not the totals boxes: a tax left showing lets no receipt without lines through.
        {"no lines, tax 0", [&](frm前台收款处理& w) { openDay(w); w.ClearReceiptLines(); w.Text1[3]->setText("0"); }, {}, {noItems}},
        {"no lines, tax 0.00", [&](frm前台收款处理& w) { openDay(w); w.ClearReceiptLines(); w.Text1[3]->setText("0.00"); },
         {}, {noItems}},
        {"no lines, tax empty", [&](frm前台收款处理& w) { openDay(w); w.ClearReceiptLines(); w.Text1[3]->clear(); },
         {}, {noItems}},
        {"no record, nothing selected",
         [&](frm前台收款处理& w) { openDay(w); w.ClearReceivableMarks(); w.Text1[0]->setText("5.00");
                                   w.Combo2->setListIndex(w.Combo2->findText(kConfirmNoRecord)); },
         {}, {noItems}},
        {"closing date itself", [](frm前台收款处理&) {}, {}, {closed}},
        {"the day after", openDay, {vb::vbNo}, {kConfirmNoPrint}},
        {"no method", [&](frm前台收款处理& w) { openDay(w); w.Combo1->setListIndex(-1); }, {}, {noMethod}},
        {"pre-issued without method", [&](frm前台收款处理& w) { openDay(w); w.Combo1->setListIndex(-1); w.Check2->setChecked(true); },
         {vb::vbNo}, {kConfirmNoPrint}},
        // Either answer ends it.
        {"no number, Yes", [&](frm前台收款处理& w) { openDay(w); w.Combo8->setListIndex(-1); }, {vb::vbYes, vb::vbYes},
         {kConfirmNoPrint, "请选择票据"}},
        {"no record, No", [&](frm前台收款处理& w) { openDay(w); w.Combo2->setListIndex(w.Combo2->findText(kConfirmNoRecord)); },
         {vb::vbNo}, {"确定不记录票据信息？"}},
        {"another payer name, No", [&](frm前台收款处理& w) { openDay(w); CashierTypes(w.Text5[0], "李四"); }, {vb::vbYes, vb::vbNo},
         {kConfirmNoPrint, "确认付款人是李四?"}},
        {"payer name without Check4", [&](frm前台收款处理& w) { openDay(w); CashierTypes(w.Text5[0], "李四"); w.Check4->setChecked(false); },
         {vb::vbNo}, {kConfirmNoPrint}},
        // The electronic invoice ends the click whatever 无需打印票据 says; without the service's
        // address none is issued.
        {"e-invoice without contact", [&](frm前台收款处理& w) { openDay(w); eInvoiceOption(w)->setChecked(true); }, {},
         {"请输入手机号码或E_Mail地址"}},
        {"e-invoice, mail without @",
         [&](frm前台收款处理& w) { openDay(w); eInvoiceOption(w)->setChecked(true); CashierTypes(w.Text1[4], "139"); CashierTypes(w.Text1[5], " a.b.cn "); },
         {}, {"请输入合法EMail地址"}},
        {"e-invoice, mobile only", [&](frm前台收款处理& w) { openDay(w); eInvoiceOption(w)->setChecked(true); CashierTypes(w.Text1[4], " 13900000000 "); },
         {}, {"只能向 http 或 https 地址发送请求", "电子发票开具失败，可能是服务器没有工作，请改用纸质发票开具"}},
        {"e-invoice option not chosen", [&](frm前台收款处理& w) { openDay(w); eInvoiceOption(w); }, {vb::vbNo}, {kConfirmNoPrint}},
    };
    for (const Case& c : cases) {
        auto w = desk({1, 2});
        c.arrange(*w);
        w->Combo1->setEnabled(false);   // a refused confirmation leaves the method as it is
        for (int a : c.answers) messages_.answer(a);
        receipt->Command1_Click();
        EXPECT_EQ(messages_.texts(), c.messages) << c.name;
        EXPECT_TRUE(nothingPosted()) << c.name;
        EXPECT_FALSE(w->Combo1->isEnabled()) << c.name;
        if (!c.messages.isEmpty() && c.messages[0] == payerBox) {
            EXPECT_EQ(messages_.shown()[0].title, "系统提示");
            EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
        }
        messages_.clear();
    }
}

TEST_F(CollectionConfirmationTest, WithoutReceiptRecordTheSelectedRowsArePaidAndLeaveTheList)
{
    auto w = desk({1, 3}, kConfirmNoRecord, false);
    ASSERT_TRUE(w->Check6->isChecked());   // the type ticks it
    w->Check1->setChecked(true);
    w->Combo1->setEnabled(false);
    messages_.answer(vb::vbYes);
    w->Command1->click();
    EXPECT_EQ(messages_.texts(), QStringList({"确定不记录票据信息？", "不记录票据信息收款处理完成！"}));
    EXPECT_EQ(messages_.shown()[1].title, "提醒");
    EXPECT_EQ(receivables(), "2024-05-06 00:00:00|现金|张敏|NULL|NULL\nNULL|NULL|NULL|NULL|NULL\n"
                             "2024-05-06 00:00:00|现金|张敏|NULL|NULL");
    EXPECT_TRUE(issuedReceipts().isEmpty());
    // Row 2 alone is left, numbered 1; the panel is reset and hidden.
    EXPECT_EQ(column(*w->MSFlexGrid1, 0), QStringList{"1"});
    EXPECT_EQ(column(*w->MSFlexGrid1, 3), QStringList{"202402"});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->Text1[i]->text(), "0") << i;
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_FALSE(w->mSession.collectionStarted());
    EXPECT_TRUE(w->Picture4->isHidden());
    EXPECT_TRUE(w->Combo1->isEnabled());
}

TEST_F(CollectionConfirmationTest, PaperReceiptFillsTheChosenNumberAndOffersTheNext)
{
    struct Case {
        const char* name;
        bool preIssued;
        QString receipt;
        QString paid;
    };
    const std::vector<Case> cases = {
        {"paid", false, "B1|0001|D1|01|2024-05-07|王一|张敏|2024-05-06|李收|现金|0|1|200", "2024-05-06 00:00:00|现金|张敏|B1|0001"},
        {"pre-issued, no method", true, "B1|0001|D1|01|2024-05-07|王一|张敏|NULL|NULL|NULL|1|1|200", "NULL|NULL|NULL|B1|0001"},
    };
    for (const Case& c : cases) {
        exec("UPDATE 票据 SET 开票日期 = NULL, 收款日期 = NULL, 收款人 = NULL, 收款方式 = NULL, 预开 = NULL");
        exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 收款方式 = NULL, 收款人 = NULL, 票据入库单编号 = NULL, 发票号码 = NULL");
        exec("DELETE FROM 票据开票数据");
        auto w = desk({1, 3});
        if (c.preIssued) {
            w->Check2->setChecked(true);
            w->Combo1->setListIndex(-1);
        }
        // A line without item is not stored, though its amount counts in the totals.
        w->mSession.appendLine();
        receipt->ShowReceiptDraft();
        const int lines = w->MSFlexGrid2->rows() - 2;
        messages_.answer(vb::vbYes);
        receipt->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({kConfirmNoPrint, kConfirmPaperDone})) << c.name;
        EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL",
                       {"入库单编号", "票据编号", "开票部门编号", "管理处", "开票日期", "付款人", "开票人", "收款日期", "收款人", "收款方式",
                        "预开", "无需打印票据", "金额"}),
                  c.receipt)
            << c.name;
        EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL", {"ZH_ID"}), QString::number(h)) << c.name;
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'").toInt(), lines) << c.name;
        EXPECT_EQ(receivables(), c.paid + "\nNULL|NULL|NULL|NULL|NULL\n" + c.paid) << c.name;
        // The used number leaves the list, the next is chosen.
        EXPECT_EQ(w->Combo8->Text(), "0002") << c.name;
        EXPECT_EQ(w->Combo8->ListCount(), 2) << c.name;
        EXPECT_EQ(column(*w->MSFlexGrid1, 3), QStringList{"202402"}) << c.name;
        EXPECT_EQ(w->MSFlexGrid2->rows(), 1) << c.name;
        messages_.clear();
    }
}

TEST_F(CollectionConfirmationTest, ACombinedReceiptIsRecordedAgainstTheShownHousehold)
{
    // Shown: 王一; 李二 added in 合并收费 and chosen last in the tree.
    const qint64 r2 = room(b, "102");
    const qint64 h2 = household(r2, "李二");
    receivable(h2, "01", "202401", "50");
    auto w = openOnHousehold(b, r, h, {});
    w->Command11_Click();
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r2).arg(h2)));
    w->Command12_Click();
    // The household shown stays the one the receipt records.
    ASSERT_EQ(w->mSession.chosen().householdId, h);
    for (int row = 1; row < w->MSFlexGrid1->rows(); ++row) {
        if (w->MSFlexGrid1->textMatrix(row, 3) != "202401") continue;
        w->MSFlexGrid1->setRow(row);
        w->MSFlexGrid1->setCol(3);
        w->MSFlexGrid1_Click();
    }
    ASSERT_EQ(w->SelectedReceivables().size(), 2u);
    receipt->Command17_Click();
    w->Combo2->setListIndex(w->Combo2->findText(kConfirmBookType));
    w->Check6->setChecked(true);
    w->Combo5->AddItem("B1 收款收据");
    w->Combo5->setListIndex(0);
    messages_.clear();
    messages_.answer(vb::vbYes);
    receipt->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({kConfirmNoPrint, kConfirmPaperDone}));
    EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL", {"付款人", "ZH_ID", "金额"}),
              "王一|" + QString::number(h) + "|150");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001'").toInt(), 2);
}

TEST_F(CollectionConfirmationTest, TheLastRowAndTheLastNumberLeaveEmptyLists)
{
    exec("UPDATE 票据 SET 作废日期 = '2024-01-01' WHERE 票据编号 <> '0003'");
    exec("DELETE FROM WYZJ WHERE ZJ_ID <> ?", {ids[0]});
    auto w = desk({1});
    ASSERT_EQ(w->Combo8->Text(), "0003");
    messages_.answer(vb::vbYes);
    receipt->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({kConfirmNoPrint, kConfirmPaperDone}));
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w->Combo8->ListCount(), 0);
    EXPECT_EQ(w->Combo8->ListIndex(), -1);
}

TEST_F(CollectionConfirmationTest, CustomFormatNumbersInsideThePosting)
{
    auto w = desk({1}, kConfirmOwnFormat);
    ASSERT_TRUE(w->Check6->isChecked());
    messages_.answer(vb::vbYes);   // no number needed: the posting makes it
    receipt->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({kConfirmNoPrint, kConfirmPaperDone}));
    EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 入库单编号 = 'ZD'", {"票据编号", "开票部门编号", "开票日期", "无需打印票据", "付款人"}),
              "00000001|D1|2024-05-07|1|王一");
    EXPECT_EQ(receivables().section('\n', 0, 0), "2024-05-06 00:00:00|现金|张敏|ZD|00000001");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'ZD'").toInt(), 1);

    // Taken meanwhile: refused, and no number is left behind.
    messages_.clear();
    w = desk({1}, kConfirmOwnFormat);
    Db::open(connectionString())->exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-01' WHERE ZJ_ID = ?", {ids[1]});
    messages_.answer(vb::vbYes);
    receipt->Command1_Click();
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[1].startsWith("下列应收款已被收取或已被修改")) << messages_.texts()[1].toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZD'").toInt(), 1);
}

// A VAT invoice another workstation exports for a selected receivable (its fate open) holds it: a
// collection on 收款收据 or without receipt record is refused, naming the claim, and nothing is posted.
TEST_F(CollectionConfirmationTest, AReceivableAnExportClaimHoldsIsNotPosted)
{
    for (const auto& [type, question] : {std::pair{kConfirmBookType, kConfirmNoPrint}, std::pair{kConfirmNoRecord, QString("确定不记录票据信息？")}}) {
        SCOPED_TRACE(type.toStdString());
        auto w = desk({1, 2}, type, type == kConfirmBookType);
        // Claimed at another workstation after the cashier ticked it.
        data::receipts::ExportClaimRequest request;
        request.documentNo = "70000003" + QString::number(type == kConfirmBookType ? 1 : 2);
        request.purpose = {data::receipts::ExportRoad::MajorOwner, {}, {}};
        request.purpose.rows.open = {{ids[0], Money::fromInteger(100)}};
        request.holder = {"WS2", "R2", "张三"};
        const auto claimed = data::receipts::ClaimExport(db(), request);
        ASSERT_TRUE(std::holds_alternative<qint64>(claimed));
        messages_.answer(vb::vbYes);
        receipt->Command1_Click();
        ASSERT_EQ(messages_.texts().size(), 2);
        EXPECT_EQ(messages_.texts()[0], question);
        EXPECT_TRUE(messages_.texts()[1].startsWith("下列应收款正由外部操作占用，待其了结后方可收款：\n物业费 202401 100 税控导出（工作站：WS2，经办人：张三，时间："))
            << messages_.texts()[1].toStdString();
        EXPECT_TRUE(nothingPosted());
        messages_.clear();
        // Released, so that the next road finds the row free to tick.
        exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00'");
        EXPECT_EQ(data::receipts::ReleaseExportClaim(db(), std::get<qint64>(claimed), "张敏"), data::claims::ReleaseOutcome::Released);
    }
}

TEST_F(CollectionConfirmationTest, TakenReceivableOrNumberRefusesAndLeavesNothing)
{
    {   // A second connection collects a selected receivable first: named, the payer reloaded.
        auto w = desk({1, 2});
        Db::open(connectionString())->exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-01', 发票号码 = 'X1' WHERE ZJ_ID = ?", {ids[1]});
        messages_.answer(vb::vbYes);
        receipt->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({kConfirmNoPrint, "下列应收款已被收取或已被修改，请重新选择：\n物业费 202402 100"}));
        EXPECT_EQ(receivables(), "NULL|NULL|NULL|NULL|NULL\n2024-05-01|NULL|NULL|NULL|X1\nNULL|NULL|NULL|NULL|NULL");
        EXPECT_TRUE(issuedReceipts().isEmpty());
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 0);
        EXPECT_EQ(w->Combo8->Text(), "0001");
        exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL");
    }
    messages_.clear();
    {   // The chosen number is used at another workstation: named, the free numbers listed again.
        auto w = desk({1, 2});
        Db::open(connectionString())->exec("UPDATE 票据 SET 开票日期 = '2024-05-01' WHERE 票据编号 = '0001'");
        messages_.answer(vb::vbYes);
        receipt->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({kConfirmNoPrint, "票据【B1 0001】已被使用，收费处理失败，请核对！"}));
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), 0);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 0);
        EXPECT_EQ(w->Combo8->Text(), "0002");
        EXPECT_EQ(w->Combo8->ListCount(), 2);
        EXPECT_EQ(w->SelectedReceivables().size(), 2u);   // the collection can go on with 0002
        exec("UPDATE 票据 SET 开票日期 = NULL");
    }
    messages_.clear();
    {   // Lines that no longer match the selection: the sharing refuses before anything is sent.
        auto w = desk({1, 2});
        EditLine(*w, 1, [&](data::receipts::DraftLine& l) { l.unitPrice = Decimal(99); });
        messages_.answer(vb::vbYes);
        receipt->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({kConfirmNoPrint, "票据记录与所选择收费项目不符，请核对",
                                                  "税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理"}));
        EXPECT_TRUE(nothingPosted());
        EXPECT_EQ(w->Combo8->Text(), "0001");
    }
}

TEST_F(CollectionConfirmationTest, AReceivablePutOnADebitOrderAfterItWasSelectedIsLeftToTheBank)
{
    auto w = desk({1, 2});
    // Another workstation makes a debit order holding the second one meanwhile.
    auto other = Db::open(connectionString());
    other->exec("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月) VALUES ('YH2405', '01', '202405')");
    const qint64 line = other->insert("INSERT INTO 业主银行扣缴单清单 (扣缴单编号, 序) VALUES ('YH2405', 1)", {}, "扣缴清单ID");
    other->exec("UPDATE WYZJ SET 扣缴清单ID = ? WHERE ZJ_ID = ?", {line, ids[1]});
    other.reset();
    messages_.answer(vb::vbYes);
    receipt->Command1_Click();
    EXPECT_EQ(messages_.texts(),
              QStringList({kConfirmNoPrint, "下列应收款已列入银行扣缴单，扣缴确认前不能收款：\n物业费 202402 100 扣缴单 YH2405"}));
    EXPECT_TRUE(nothingPosted());
    // Listed again, held by its order.
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, 7), "【银行扣缴单 YH2405扣缴中】");
}

TEST_F(CollectionConfirmationTest, AFailingLastStatementLeavesNothingOnEitherRoad)
{
    for (const QString& type : {kConfirmBookType, kConfirmOwnFormat, kConfirmNoRecord}) {
        auto w = desk({1, 2}, type, type != kConfirmNoRecord);
        w->Combo1->setEnabled(false);
        SetPostingCommitHook([](Db& db) { db.exec("UPDATE no_such_table SET x = 1"); });
        messages_.answer(vb::vbYes);
        receipt->Command1_Click();
        SetPostingCommitHook({});
        ASSERT_EQ(messages_.shown().size(), 2u) << type.toStdString();
        EXPECT_TRUE(messages_.shown()[1].text.startsWith("错误代码：")) << type.toStdString();
        EXPECT_TRUE(nothingPosted()) << type.toStdString();
        // The panel stays as it was for another try.
        EXPECT_EQ(w->SelectedReceivables().size(), 2u);
        EXPECT_FALSE(w->Combo1->isEnabled());
        if (type == kConfirmBookType) { EXPECT_EQ(w->Combo8->Text(), "0001"); }
        messages_.clear();
    }
}

// The server ends the session in the middle of a posting (a restart): the cashier reads that the
// connection was lost and made again and that nothing was done, the engine's words go to the log,
// and the same posting then goes through on the new connection.
TEST_F(CollectionConfirmationTest, ALostConnectionIsToldInWordsAndTheNextPostingWorks)
{
    if (!onPostgres()) GTEST_SKIP() << "SQLite has no server to lose";
    static QStringList logged;
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        logged << text;
    });
    auto w = desk({1, 2});
    SetPostingCommitHook([](Db& db) { db.exec("SELECT pg_terminate_backend(pg_backend_pid())"); });
    messages_.answer(vb::vbYes);
    receipt->Command1_Click();
    SetPostingCommitHook({});
    qInstallMessageHandler(before);
    ASSERT_EQ(messages_.shown().size(), 2u) << messages_.texts().join('\n').toStdString();
    EXPECT_EQ(messages_.shown()[1].text, "错误代码：" + QString::number(DbError::kUnspecifiedFailure)
                                             + " 错误描述：与数据库服务器的连接已断开，已重新连接。本次操作没有完成，请重新操作。");
    EXPECT_EQ(logged.filter("database connection lost:").size(), 1) << logged.join('\n').toStdString();
    EXPECT_TRUE(nothingPosted());

    messages_.clear();
    messages_.answer(vb::vbYes);
    receipt->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({kConfirmNoPrint, kConfirmPaperDone}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001'").toInt(), 2);
}

// Another workstation holds the rows longer than the lock wait: the cashier reads why and what to
// do, the engine's own words go to the log, and nothing is posted.
TEST_F(CollectionConfirmationTest, LockWaitIsToldInWordsAndTheEngineTextLogged)
{
    static QStringList logged;
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        logged << text;
    });
    db().setLockWait(1);
    auto w = desk({1, 2});
    {
        auto other = Db::open(connectionString());
        Transaction holding(*other);
        locks::LockRowsForWrite(*other, "WYZJ", "ZJ_ID", {ids[0]});
        messages_.answer(vb::vbYes);
        receipt->Command1_Click();
    }
    qInstallMessageHandler(before);
    ASSERT_EQ(messages_.shown().size(), 2u) << messages_.texts().join('\n').toStdString();
    EXPECT_EQ(messages_.shown()[1].text,
              "错误代码：" + QString::number(DbError::kStatementFailure) + " 错误描述：其他工作站正在写入相同的数据，请稍后重试");
    const QString engineText = onPostgres() ? "lock timeout" : "database is locked";
    EXPECT_EQ(logged.filter(engineText).size(), 1) << logged.join('\n').toStdString();
    EXPECT_TRUE(nothingPosted());
    EXPECT_EQ(w->SelectedReceivables().size(), 2u);
}

TEST_F(CollectionConfirmationTest, PrintingAsksFirstAndNoLeavesEverything)
{
    auto w = desk({1}, kConfirmBookType, false);
    w->Combo1->setEnabled(false);
    messages_.answer(vb::vbNo);
    w->Command1->click();
    ASSERT_EQ(messages_.texts(), QStringList{"是否要开始打印票据？"});
    EXPECT_EQ(messages_.shown()[0].style, vb::vbInformation | vb::vbYesNo);
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Combo1->isEnabled());
    EXPECT_TRUE(nothingPosted());
}

TEST_F(CollectionConfirmationTest, NextStepFillsTheReceiptDetailsFromThePayer)
{
    auto w = openOnHousehold(b, r, h, {1});
    EXPECT_TRUE(w->Command17->isEnabled());
    EXPECT_TRUE(w->Command18->isEnabled());
    CashierTypes(w->Text5[4], "旧备注");
    ChoosePayer(*w, [&](DeskChosenPayer& c) { c.taxpayerNumber = "91310000X"; });
    ChoosePayer(*w, [&](DeskChosenPayer& c) { c.bankAccount = "工行 6222"; });
    for (const QString& invoiceAddress : {QString(), QStringLiteral("开票地址 021-1")}) {
        ChoosePayer(*w, [&](DeskChosenPayer& c) { c.invoiceAddress = invoiceAddress; });
        w->Check4->setChecked(false);
        w->Command17->click();
        EXPECT_EQ(w->Combo2->ListIndex(), -1);
        EXPECT_EQ(w->Text5[0]->text(), "王一");
        EXPECT_EQ(w->Text5[1]->text(), "91310000X");
        EXPECT_EQ(w->Text5[2]->text(), invoiceAddress.isEmpty() ? w->Text2[0]->text() : invoiceAddress);
        EXPECT_EQ(w->Text5[3]->text(), "工行 6222");
        EXPECT_EQ(w->Text5[4]->text(), "");
        EXPECT_EQ(w->Check4->text(), "票据记录对应业户信息");
        EXPECT_TRUE(w->Check4->isChecked());
        EXPECT_TRUE(w->Picture4->isVisibleTo(w.get()));
    }
    // A parking payer keeps the tax number and account of the one before.
    w->Option3[1]->setChecked(true);
    ShowPayer(*w, [](DeskShownPayer& s) {
        s.owner = "赵车主";
        s.plate = "沪A1234";
    });
    ChoosePayer(*w, [&](DeskChosenPayer& c) { c.parking = HistoryPayer{PayerColumn::CW_ID, 1}; });   // an owned space
    w->Check4->setChecked(false);
    receipt->Command17_Click();
    EXPECT_EQ(w->Text5[0]->text(), "赵车主");
    EXPECT_EQ(w->Text5[2]->text(), "沪A1234");
    EXPECT_EQ(w->Text5[1]->text(), "91310000X");
    EXPECT_EQ(w->Text5[3]->text(), "工行 6222");
    EXPECT_EQ(w->Check4->text(), "票据记录对应车主信息");
    EXPECT_TRUE(w->Check4->isChecked());
    // No household: nothing to record the receipt against.
    w->Option3[0]->setChecked(true);
    ChoosePayer(*w, [](DeskChosenPayer& c) { c.householdId.reset(); });
    receipt->Command17_Click();
    EXPECT_FALSE(w->Check4->isChecked());
}

// The account and the invoice address of a payer are longer than their boxes: they show their start.
TEST_F(CollectionConfirmationTest, NextStepShowsTheStartOfALongAccountAndAddress)
{
    const QString address = QStringLiteral("上海市浦东新区张江高科技园区甲路1号101室 021-58881234");
    exec("UPDATE 业主表 SET 银行 = '中国建设银行', 账号 = '6217000000000203', 开票地址及电话 = ? WHERE ZH_ID = ?", {address, h});
    auto w = openOnHousehold(b, r, h, {1});
    w->Command17->click();
    EXPECT_EQ(w->Text5[3]->text(), "中国建设银行6217000000000203");
    EXPECT_EQ(w->Text5[2]->text(), address);
    for (QLineEdit* box : {w->Text5[2], w->Text5[3]}) EXPECT_EQ(box->cursorPosition(), 0) << box->text().toStdString();
}

// A receipt line with an amount and no item would put money on the receipt that no line holds.
TEST_F(CollectionConfirmationTest, ALineWithoutItsItemIsRefusedBeforeAnythingIsIssued)
{
    auto w = desk({1});
    draftLine(*w, {{5, "99"}, {15, "99"}});
    messages_.answer(vb::vbYes);
    w->Command1->click();
    EXPECT_EQ(messages_.texts(), QStringList{"第2行没有开票项目，不能开具票据！"});
    EXPECT_TRUE(nothingPosted());
    messages_.clear();
    receipt->Command16_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"第2行没有开票项目，不能开具票据！"});
}

// A receivable brought to 0.00 spends no numbered receipt; it is closed without a receipt record.
TEST_F(CollectionConfirmationTest, AReceiptForNothingIsRefusedAndTheRowClosesWithoutARecord)
{
    receivable(h, "01", "202404", "0");
    for (const QString& type : {kConfirmBookType, kConfirmOwnFormat}) {
        SCOPED_TRACE(type.toStdString());
        auto w = desk({4}, type);
        messages_.answer(vb::vbYes);
        w->Command1->click();
        EXPECT_EQ(messages_.texts(), QStringList{"票据金额为0，不能开具票据！"});
        EXPECT_TRUE(nothingPosted());
    }
    auto w = desk({4}, kConfirmNoRecord, false);
    messages_.answer(vb::vbYes);
    w->Command1->click();
    EXPECT_EQ(messages_.texts(), QStringList({"确定不记录票据信息？", "不记录票据信息收款处理完成！"}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), 1);
    EXPECT_TRUE(issuedReceipts().isEmpty());
}

// The receipt and the payments are posted from the session: boxes, lists, dates and cells changed
// behind its back (as code that sets a control without telling it) change nothing that is stored.
TEST_F(CollectionConfirmationTest, ControlsAlteredBehindTheSessionsBackChangeNothingPosted)
{
    auto w = desk({1, 3});
    const QString typed[] = {"李四", "91310000X", "甲路1号 021-1", "工行 6222", "三月"};
    for (int i = 0; i < 5; ++i) CashierTypes(w->Text5[i], typed[i]);
    for (QLineEdit* box : w->Text5) box->setText("别的");
    for (QLineEdit* box : {w->Text2[0], w->Text2[1], w->Text1[1], w->Text1[2], w->Text1[3]}) box->setText("9999");
    for (ComboBox* list : {w->Combo1, w->Combo2, w->Combo6, w->Combo7, w->Combo8}) list->setItemText(list->currentIndex(), "99 别的");
    for (QDateEdit* date : {w->DTPicker1, w->DTPicker2}) {
        const QSignalBlocker unheard(date);
        date->setDate(QDate(2030, 1, 1));
    }
    for (int col = 0; col < w->MSFlexGrid2->cols(); ++col) w->MSFlexGrid2->setTextMatrix(1, col, "9999");

    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbYes);
    receipt->Command1_Click();
    // The payer asked after is the one typed.
    ASSERT_EQ(messages_.texts(), QStringList({kConfirmNoPrint, "确认付款人是李四?", kConfirmPaperDone}));
    EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL",
                   {"入库单编号", "票据编号", "开票日期", "付款人", "税号", "地址", "账号", "备注", "开票人", "收款日期", "收款人",
                    "收款方式", "金额"}),
              "B1|0001|2024-05-07|李四|91310000X|甲路1号 021-1|工行 6222|三月|张敏|2024-05-06|李收|现金|200");
    EXPECT_EQ(rows("SELECT * FROM 票据开票数据", {"项目", "摘要", "金额"}), "物业费  |202401,202403|200");
    EXPECT_EQ(receivables(), "2024-05-06 00:00:00|现金|张敏|B1|0001\nNULL|NULL|NULL|NULL|NULL\n2024-05-06 00:00:00|现金|张敏|B1|0001");
}

} // namespace
