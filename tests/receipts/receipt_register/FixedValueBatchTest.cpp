// The fixed-value batch panel: which books a type and a number search list, which receipts ticked
// books offer, ticking ranges with Ctrl, and what the batch reopen and void write, with a receipt
// changed meanwhile named and kept, a failing receipt leaving the rest undone, and a receipt an
// outside act holds marked and refusing the batch.
#include "PlantedClaims.h"
#include "platform/FlexGrid.h"
#include "receipts/receipt_register/FixedValueBatchPanel.h"

#include "platform/Clock.h"
#include "support/DbFixture.h"

#include <QWidget>

namespace {

class FixedValueBatchTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // 0101 shares the books of 0102. Type D5 is worth 5.4 a form, D9 is another fixed-value type.
        exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('0101', ' 0102 ')");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES ('D5', '定额五元', 1, 5.4), ('D9', '定额九元', 1, 9),"
             " ('N1', '普通收据', 0, NULL)");
        book("DB", "D5", "0101");
        book("DA", "D5", "0101");
        book("SA", "D5", "0102");
        book("DX", "D9", "0101");
        book("NA", "N1", "0101");
        book("DR", "D5", "0101", "2024-01-01");   // returned
        book("DS", "D5", "0101", {}, "草稿");      // not issued to a department
        book("OA", "D5", "0103");                  // a department it does not share with
        screen = std::make_unique<QWidget>();
        screen->resize(900, 600);
        panel = new FixedValueBatchPanel(screen.get(), RegisterPanelHost{"0101", "物业一部", "1001", [] { return 20; }, {}, {}});
        panel->FillCombo6();
    }

    void book(const QString& no, const QString& type, const QString& dept, const QString& returned = {},
              const QString& state = "领用")
    {
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 状态) VALUES (?, ?, ?)", {no, type, state});
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)", {"L" + no, dept});
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 归还日期) VALUES (?, ?, ?)",
             {"L" + no, no, returned.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : returned});
    }
    // An issued receipt of a book with one line, written off as the front desk does: not from receivables.
    void issued(const QString& bookNo, const QString& number, const QString& extra = {})
    {
        exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 收款日期, 开票人, 收款人, 收款方式, 税额, 金额,"
             " 预开, 管理处) VALUES (?, ?, '0102', '2024-03-01', '王一', '2024-03-01', '张敏', '张敏', '现金', 0.3, 5, 1, '01')",
             {bookNo, number});
        if (!extra.isEmpty()) exec("UPDATE 票据 SET " + extra + " WHERE 入库单编号 = ? AND 票据编号 = ?", {bookNo, number});
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, ?, '停车', 5, 1)", {bookNo, number});
    }
    void chooseType(const QString& code)
    {
        for (int i = 0; i < panel->Combo6->ListCount(); ++i)
            if (panel->Combo6->List(i).startsWith(code + " ")) panel->Combo6->setListIndex(i);
    }
    QStringList books() const
    {
        QStringList out;
        for (int i = 0; i < panel->List2->count(); ++i) out << panel->List2->List(i);
        return out;
    }
    void tickBook(const QString& no)
    {
        for (int i = 0; i < panel->List2->count(); ++i)
            if (panel->List2->List(i) == no) panel->setBookTicked(i, true);   // runs List2_Click as a tick by hand does
    }
    QStringList gridReceipts() const
    {
        QStringList out;
        for (int r = 1; r < panel->MSFlexGrid3->rows(); ++r)
            out << panel->MSFlexGrid3->textMatrix(r, 2) + " " + panel->MSFlexGrid3->textMatrix(r, 3)
                       + (panel->isRowTicked(r) ? " √" : "");
        return out;
    }
    void click(int row, Qt::KeyboardModifiers shift = {})
    {
        panel->MSFlexGrid3->setRow(row);
        panel->MSFlexGrid3_MouseDown(shift);
        panel->MSFlexGrid3_Click();
    }
    // Types DA's receipts 0001 to `count` into the grid, none ticked.
    void listDA(int count)
    {
        for (int n = 1; n <= count; ++n) issued("DA", QStringLiteral("%1").arg(n, 4, 10, QChar('0')));
        chooseType("D5");
        tickBook("DA");
    }
    Row receiptRow(const QString& bookNo, const QString& number)
    {
        return *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {bookNo, number});
    }
    int lines(const QString& bookNo, const QString& number)
    {
        return db().scalar("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ?", {bookNo, number}).toInt();
    }

    std::unique_ptr<QWidget> screen;
    FixedValueBatchPanel* panel = nullptr;
};

TEST_F(FixedValueBatchTest, TypesCarryTheirRoundedFaceValueAndListOwnBooksBeforeShared)
{
    QStringList types;
    for (int i = 0; i < panel->Combo6->ListCount(); ++i)
        types << panel->Combo6->List(i) + "=" + panel->Combo6->ItemData(i).toString();
    EXPECT_EQ(types, QStringList({"D9 定额九元=9", "D5 定额五元=5"})) << messages_.texts().join("/").toStdString();
    EXPECT_EQ(panel->Combo6->ListIndex(), -1);

    chooseType("D5");
    EXPECT_EQ(books(), QStringList({"DA", "DB", "SA"}));

    // The search by number looks in the department's own books only.
    issued("DB", "0009");
    issued("SA", "0009");
    panel->Text5->setText("0009");
    panel->Command16_Click();
    EXPECT_EQ(books(), QStringList({"DB"}));
}

TEST_F(FixedValueBatchTest, NumberSearchComparesTexts)
{
    issued("DA", "9");
    issued("DB", "10");
    chooseType("D5");
    struct Case {
        QString from, to;
        QStringList found;
    };
    const Case cases[] = {
        {"9", "", {"DA"}},
        {"10", "  ", {"DB"}},
        {"10", "9", {"DA", "DB"}},
        {"9", "10", {}},   // "9" sorts after "10"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.from + ".." + c.to).toStdString());
        panel->Text5->setText(c.from);
        panel->Text4->setText(c.to);
        panel->Command16_Click();
        EXPECT_EQ(books(), c.found);
    }
}

TEST_F(FixedValueBatchTest, SearchRefusesWithoutStartOrType)
{
    panel->Text5->setText(" ");
    panel->Command16_Click();
    panel->Text5->setText("1");
    panel->Command16_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"开始号码必须要输入！", "请选择票据类型！"}));
}

TEST_F(FixedValueBatchTest, TickedBooksOfferTheirOpenIssuedReceiptsOnce)
{
    issued("DA", "0001");
    issued("DA", "0002", "作废日期 = '2024-03-02'");
    issued("DA", "0003", "核销日期 = '2024-03-02'");
    issued("DA", "0004", "收款凭证编号 = 'V1'");
    issued("DA", "0005", "税额凭证编号 = 'V2'");
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('DA', '0006')");   // blank
    issued("SA", "0001");
    // A second open issue line lists DA twice; either entry lists its receipts once.
    exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LDA', 'DA')");
    chooseType("D5");
    EXPECT_EQ(books(), QStringList({"DA", "DA", "DB", "SA"}));
    panel->setBookTicked(0, true);
    panel->setBookTicked(1, true);
    panel->setBookTicked(3, true);
    EXPECT_EQ(gridReceipts(), QStringList({"DA 0001", "SA 0001"}));

    panel->Check2->setChecked(false);
    panel->Check2_Click();
    EXPECT_EQ(panel->MSFlexGrid3->rows(), 1);
    panel->Check2->setChecked(true);
    panel->Check2_Click();
    EXPECT_EQ(gridReceipts(), QStringList({"DA 0001", "SA 0001"}));
    panel->Check3->setChecked(true);
    panel->Check3_Click();
    EXPECT_EQ(gridReceipts(), QStringList({"DA 0001 √", "SA 0001 √"}));

    // Choosing a type again clears the books and the grid.
    chooseType("D9");
    EXPECT_EQ(books(), QStringList({"DX"}));
    EXPECT_EQ(panel->MSFlexGrid3->rows(), 1);
}

TEST_F(FixedValueBatchTest, CtrlTicksTheRowsDownToThePressedOne)
{
    listDA(7);
    click(5, Qt::ControlModifier);   // nothing ticked: rows 1 to 5
    EXPECT_EQ(gridReceipts().filter("√").size(), 5);
    click(6, Qt::ControlModifier);   // right below the lowest: that row alone
    EXPECT_EQ(gridReceipts().filter("√").size(), 6);
    click(3);                        // a plain click reverses one row
    EXPECT_FALSE(panel->isRowTicked(3));
    click(3, Qt::ControlModifier);   // above the lowest: refused, nothing changes
    EXPECT_EQ(messages_.texts(), QStringList({"请按照顺序从上向下选择应收帐款！"}));
    EXPECT_FALSE(panel->isRowTicked(3));
    click(6, Qt::ControlModifier);   // a ticked row: the click takes it off
    EXPECT_FALSE(panel->isRowTicked(6));
    EXPECT_EQ(gridReceipts().filter("√").size(), 4);
    click(7, Qt::ShiftModifier | Qt::ControlModifier);   // another shift key: a plain click
    EXPECT_EQ(gridReceipts().filter("√"), QStringList({"DA 0001 √", "DA 0002 √", "DA 0004 √", "DA 0005 √", "DA 0007 √"}));
}

TEST_F(FixedValueBatchTest, BatchReopenEmptiesTheReceiptsAndTheirLines)
{
    listDA(3);
    click(1);
    click(3);
    messages_.answer(vb::vbYes);
    panel->Command13_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请确认以下的重开信息：\r\n1) 定额票面值：5\r\n2) 定额票张数：2\r\n3) 重开总金额：10\r\n是否继续重开？",
                                              "重开成功！"}));
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(gridReceipts(), QStringList({"DA 0002"}));
    for (const QString number : {"0001", "0003"}) {
        const Row r = receiptRow("DA", number);
        for (const char* column : {"开票部门编号", "开票日期", "付款人", "收款日期", "开票人", "收款人", "收款方式", "作废原因", "作废人"})
            EXPECT_TRUE(r.isNull(column)) << column;
        EXPECT_EQ(r.value("税额").toDouble(), 0.0);
        EXPECT_EQ(r.text("管理处"), "01");
        EXPECT_EQ(r.toInt("预开"), 1);
        EXPECT_EQ(r.value("金额").toDouble(), 5.0);
        EXPECT_EQ(lines("DA", number), 0);
    }
    EXPECT_EQ(receiptRow("DA", "0002").text("开票日期"), "2024-03-01");
    EXPECT_EQ(lines("DA", "0002"), 1);
}

TEST_F(FixedValueBatchTest, BatchVoidMarksTheReceiptsWithTheUsersId)
{
    FixedClock clock(QDateTime(QDate(2024, 4, 2), QTime(9, 0)));
    listDA(2);
    const qint64 due = db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 发票号码, 票据入库单编号, ZJ_SKRQ)"
                                   " VALUES (1, '01', '202403', 5, '0001', 'DA', '2024-03-01')",
                                   {}, "ZJ_ID");
    click(1);
    messages_.answer(vb::vbYes);
    panel->Command14_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请确认以下的作废信息：\r\n1) 定额票面值：5\r\n2) 定额票张数：1\r\n3) 作废总金额：5\r\n是否继续作废？",
                                              "作废成功！"}));
    const Row r = receiptRow("DA", "0001");
    EXPECT_EQ(r.text("作废原因"), "系统批量作废");
    EXPECT_EQ(r.text("作废人"), "1001");
    EXPECT_EQ(r.text("作废日期"), "2024-04-02");
    EXPECT_EQ(r.text("开票日期"), "2024-03-01");
    EXPECT_EQ(r.text("付款人"), "王一");
    EXPECT_EQ(lines("DA", "0001"), 1);
    // The receivable paid with it stays as it was.
    EXPECT_EQ(db().queryOne("SELECT 发票号码, ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {due})->text("ZJ_SKRQ"), "2024-03-01");
    EXPECT_EQ(gridReceipts(), QStringList({"DA 0002"}));
}

TEST_F(FixedValueBatchTest, NothingTickedStillReportsSuccessAndAnEmptyGridRefuses)
{
    listDA(1);
    messages_.answer(vb::vbYes);
    panel->Command13_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请确认以下的重开信息：\r\n1) 定额票面值：5\r\n2) 定额票张数：0\r\n3) 重开总金额：0\r\n是否继续重开？",
                                              "重开成功！"}));
    EXPECT_EQ(gridReceipts(), QStringList({"DA 0001"}));
    messages_.clear();
    messages_.answer(vb::vbNo);
    click(1);
    panel->Command14_Click();
    EXPECT_FALSE(receiptRow("DA", "0001").text("开票日期").isEmpty());
    EXPECT_TRUE(receiptRow("DA", "0001").isNull("作废日期"));

    panel->Check2->setChecked(false);
    panel->Check2_Click();
    messages_.clear();
    panel->Command13_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请勾选定额发票簿！"}));
    EXPECT_EQ(messages_.shown()[0].style, vb::vbInformation);
}

TEST_F(FixedValueBatchTest, AReceiptChangedMeanwhileIsNamedAndKept)
{
    listDA(3);
    panel->Check3->setChecked(true);
    panel->Check3_Click();
    // Meanwhile a second workstation writes 0002 off and voids 0003.
    auto other = Db::open(connectionString());
    other->exec("UPDATE 票据 SET 核销日期 = '2024-03-05' WHERE 票据编号 = '0002'");
    other->exec("UPDATE 票据 SET 作废日期 = '2024-03-05' WHERE 票据编号 = '0003'");
    messages_.answer(vb::vbYes);
    panel->Command13_Click();
    EXPECT_EQ(messages_.texts().mid(1), QStringList({"下列票据未处理：\r\nDA 0002\r\nDA 0003", "重开成功！"}));
    EXPECT_EQ(gridReceipts(), QStringList({"DA 0002 √", "DA 0003 √"}));
    EXPECT_EQ(lines("DA", "0002"), 1);
    EXPECT_EQ(lines("DA", "0003"), 1);
    EXPECT_EQ(receiptRow("DA", "0003").text("开票日期"), "2024-03-01");
    EXPECT_TRUE(receiptRow("DA", "0001").isNull("开票日期"));
}

TEST_F(FixedValueBatchTest, AFailingReceiptKeepsItsRowAndTheRestUndone)
{
    listDA(3);
    panel->Check3->setChecked(true);
    panel->Check3_Click();
    // The line deletion of 0002 fails: its update goes back with it.
    if (onPostgres()) {
        exec("CREATE FUNCTION fvb_refuse() RETURNS trigger AS $$ BEGIN IF OLD.票据编号 = '0002' THEN"
             " RAISE EXCEPTION 'refused'; END IF; RETURN OLD; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER fvb_refuse BEFORE DELETE ON 票据开票数据 FOR EACH ROW EXECUTE FUNCTION fvb_refuse()");
    } else {
        exec("CREATE TRIGGER fvb_refuse BEFORE DELETE ON 票据开票数据 WHEN OLD.票据编号 = '0002'"
             " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    messages_.answer(vb::vbYes);
    panel->Command13_Click();
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[1].startsWith("错误码: ")) << messages_.texts()[1].toStdString();
    EXPECT_TRUE(messages_.texts()[1].contains(" 错误描述: "));
    EXPECT_EQ(messages_.shown()[1].title, "系统提示");
    EXPECT_EQ(gridReceipts(), QStringList({"DA 0002 √", "DA 0003 √"}));
    EXPECT_TRUE(receiptRow("DA", "0001").isNull("开票日期"));
    EXPECT_EQ(receiptRow("DA", "0002").text("开票日期"), "2024-03-01");
    EXPECT_EQ(lines("DA", "0002"), 1);
    EXPECT_EQ(receiptRow("DA", "0003").text("开票日期"), "2024-03-01");
}

// A receipt an outside act holds is listed greyed with the act named; a batch that ticks it is
// refused with the act named before any receipt is changed. A batch changes the listed receipt of
// each ticked row, whatever the row's text says.
TEST_F(FixedValueBatchTest, AReceiptAnOutsideActHoldsIsMarkedAndRefusesTheBatch)
{
    for (const char* number : {"0001", "0002", "0003"}) issued("DA", number);
    const qint64 held = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'DA' AND 票据编号 = '0002'").toLongLong();
    ASSERT_GT(PlantClaim(db(), data::claims::ActObject::receipt(held)), 0);
    chooseType("D5");
    tickBook("DA");
    ASSERT_EQ(panel->MSFlexGrid3->rows(), 4);
    const QString heldText = panel->MSFlexGrid3->textMatrix(2, 3);
    EXPECT_TRUE(heldText.startsWith("【税控导出（工作站：ws2，经办人：李强")) << heldText.toStdString();
    EXPECT_TRUE(heldText.endsWith("占用中】0002"));
    EXPECT_EQ(panel->MSFlexGrid3->cellForeColor(2, 2), vbRgb(128, 128, 128));
    EXPECT_EQ(panel->MSFlexGrid3->textMatrix(1, 3), "0001");

    for (const auto& [name, batch] : {std::pair<const char*, void (FixedValueBatchPanel::*)()>{"reopen", &FixedValueBatchPanel::Command13_Click},
                                      {"void", &FixedValueBatchPanel::Command14_Click}}) {
        SCOPED_TRACE(name);
        panel->Check3->setChecked(true);
        panel->Check3_Click();
        messages_.clear();
        messages_.answer(vb::vbYes);
        (panel->*batch)();
        ASSERT_EQ(messages_.texts().size(), 2);
        EXPECT_TRUE(messages_.texts()[1].startsWith("错误码: 5 错误描述: 下列外部操作尚未了结")) << messages_.texts()[1].toStdString();
        EXPECT_TRUE(messages_.texts()[1].contains("税控导出（工作站：ws2，经办人：李强"));
        EXPECT_EQ(panel->MSFlexGrid3->rows(), 4);
        for (const char* number : {"0001", "0002", "0003"}) {
            const Row r = receiptRow("DA", number);
            EXPECT_EQ(r.text("开票日期"), "2024-03-01") << number;
            EXPECT_TRUE(r.isNull("作废日期")) << number;
            EXPECT_EQ(lines("DA", number), 1) << number;
        }
    }

    panel->Check3->setChecked(false);
    panel->Check3_Click();
    panel->MSFlexGrid3->setTextMatrix(1, 3, "0002");
    click(1);
    messages_.clear();
    messages_.answer(vb::vbYes);
    panel->Command14_Click();
    EXPECT_EQ(messages_.texts().last(), "作废成功！");
    EXPECT_FALSE(receiptRow("DA", "0001").isNull("作废日期"));
    EXPECT_TRUE(receiptRow("DA", "0002").isNull("作废日期"));
}

} // namespace
