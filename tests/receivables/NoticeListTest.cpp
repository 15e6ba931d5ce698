/*
 * Runs the notice panel of the receivables screen against a test database and checks which notices
 * (HBDD), receivable rows (WYZJ) and meter readings are left after single and batch deletion.
 * SetUp stores one household with a January notice over two unpaid rows and a February notice over
 * a paid one. A test then opens the panel, queues the answers to the message boxes, calls the
 * click handler directly and reads the tables back. Answers have to be queued before the click,
 * because the boxes are answered while the handler runs.
 */
#include "NoticeFixture.h"
#include "platform/FlexGrid.h"

#include "receivables/Frm应收款处理.h"
#include "receivables/NoticeDeletion.h"

namespace {

class NoticeListTest : public NoticeFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only this override, so the base setup has to be called by hand, before
        // the first use of the database.
        NoticeFixture::SetUp();
        household = addHousehold("101", "王明");
        open = addRow(household, "001", "202601", "100");
        metered = addRow(household, "002", "202601", "20");
        paid = addRow(household, "001", "202602", "50");
        MakeMonthlyNotices(db(), selectionOf({household}, {"001", "002"}), "202601", "202602");
        // The row is marked paid only after the notices are made, so it carries a notice number
        // just as the unpaid rows do.
        exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-02-10 10:00:00' WHERE ZJ_ID = ?", {paid});
        // Ties a reading to the metered row and flags it as billed. The deletion tests watch this
        // flag: it must fall to 0 when the row is deleted and stay 1 while the row exists.
        exec("INSERT INTO 单元抄表信息 (ZH_ID, 年月, 单据ID, 单据生成) VALUES (?, '202601', ?, 1)", {household, metered});
        january = noticeOf(open).toLongLong();
        february = noticeOf(paid).toLongLong();
    }

    // The panel shown on estate 01, its building and the household, with its notices listed.
    std::unique_ptr<Frm应收款处理> panelOnHousehold()
    {
        auto screen = std::make_unique<Frm应收款处理>();
        // The order matters: the panel is opened first, and choosing the building fills List5, so
        // there is no household to select before that.
        screen->Command1_Click();
        screen->Combo2->setListIndex(0);
        screen->Combo3->setListIndex(0);
        screen->List5->setCurrentRow(0);
        return screen;
    }

    QStringList gridRows(const FlexGrid& grid)
    {
        QStringList out;
        // Row 0 holds the headings and is skipped.
        for (int r = 1; r < grid.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.cols(); ++c) cells << grid.textMatrix(r, c);
            out << cells.join('|');
        }
        return out;
    }

    QStringList remainingNotices()
    {
        QStringList out;
        for (const Row& r : db().query("SELECT HB_ID FROM HBDD ORDER BY HB_ID")) out << r.text("HB_ID");
        return out;
    }
    // Needs no key, since the table holds just the one reading stored by SetUp.
    int reading() { return db().scalar("SELECT 单据生成 FROM 单元抄表信息").toInt(); }
    bool exists(qint64 row) { return db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ?", {row}).toInt() == 1; }

    qint64 household = 0, open = 0, metered = 0, paid = 0, january = 0, february = 0;
};

TEST_F(NoticeListTest, PanelListsHouseholdsNoticesAndTheirRows)
{
    addHousehold("102", "旧户", QVariant(), "01", "已退户");
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('003', '三位码', '日常收费')");
    const qint64 third = addRow(household, "003", "202603", "3");
    // Puts a March row on January's notice. It must show up among that notice's rows below, which
    // proves that they are found by notice number and not by month.
    exec("UPDATE WYZJ SET HBDJHM = ? WHERE ZJ_ID = ?", {january, third});

    auto screen = panelOnHousehold();
    EXPECT_TRUE(screen->Picture1->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->Command1->text(), "返回");
    ASSERT_EQ(screen->List5->ListCount(), 1);
    EXPECT_EQ(screen->List5->List(0), "101室 王明");
    EXPECT_EQ(screen->Text6[0]->text(), "王明");
    EXPECT_EQ(screen->Text6[1]->text(), "2");
    // The third column pads the notice number to eight digits, so 7 reads 00000007; the fourth
    // holds the bare key.
    EXPECT_EQ(gridRows(*screen->Grid2),
              (QStringList{QStringLiteral("1|202601|%1|%2").arg(january, 8, 10, QChar('0')).arg(january),
                           QStringLiteral("2|202602|%1|%2").arg(february, 8, 10, QChar('0')).arg(february)}));

    screen->Grid2->setRow(1);
    screen->Grid2_Click();
    EXPECT_EQ(gridRows(*screen->Grid3),
              (QStringList{"1|202601|001 物业管理费|100.00", "2|202601|002 停车费|20.00", "3|202603|003 三位码|3.00"}));

    // The tick switches the list to moved-out households instead of adding them: 101 disappears
    // and 102, hidden until now, is the only entry.
    screen->Check6->setChecked(true);
    screen->Combo3_Click();
    EXPECT_EQ(screen->List5->ListCount(), 1);
    EXPECT_EQ(screen->List5->List(0), "102室 旧户");
    // An empty list still shows one blank row; its four empty cells join to three separators.
    EXPECT_EQ(gridRows(*screen->Grid2), QStringList{"|||"});

    screen->Command3_Click();
    EXPECT_FALSE(screen->Picture1->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->Command1->text(), "通知单删除");
}

TEST_F(NoticeListTest, SingleDeletionReleasesOrDeletesUnpaidRowsAndKeepsPaidOnes)
{
    // Released: the notice goes, its unpaid rows stay without it, even in a closed month.
    exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202612')");
    auto screen = panelOnHousehold();
    screen->Grid2->setRow(2);
    // A refusal must leave both notices in place.
    messages_.answer(vb::vbNo);
    screen->Command11_Click();
    EXPECT_EQ(remainingNotices().size(), 2);

    messages_.answer(vb::vbYes);
    screen->Command11_Click();
    EXPECT_EQ(messages_.shown().back().text, QStringLiteral("删除%1单据?").arg(february, 8, 10, QChar('0')));
    EXPECT_EQ(remainingNotices(), QStringList{QString::number(january)});
    EXPECT_EQ(noticeOf(paid).toLongLong(), february);   // paid rows keep the number
    EXPECT_EQ(gridRows(*screen->Grid2).size(), 1);

    // Deleting receivables is refused in a closed month.
    screen->Check7->setChecked(true);
    screen->Grid2->setRow(1);
    messages_.clear();
    messages_.answer(vb::vbYes);
    screen->Command11_Click();
    // The question comes first and takes the one queued answer; the closed month is tested only
    // after it. Closing 202612 also covers the months before it, so the January notice is refused.
    ASSERT_EQ(messages_.texts(), (QStringList{QStringLiteral("删除%1单据?").arg(january, 8, 10, QChar('0')),
                                              "提醒:已经销账的应收账将不删除", "该月已封帐,不能删除单据!"}));
    EXPECT_EQ(messages_.shown().back().style, 80);
    EXPECT_EQ(messages_.shown().back().title, "警告!");
    EXPECT_TRUE(exists(open));

    // With no closed month the same click goes through: notice and unpaid rows are gone and the
    // reading can be billed again.
    exec("DELETE FROM 封帐");
    screen->Grid2->setRow(1);
    messages_.answer(vb::vbYes);
    screen->Command11_Click();
    EXPECT_TRUE(remainingNotices().isEmpty());
    EXPECT_FALSE(exists(open));
    EXPECT_FALSE(exists(metered));
    EXPECT_EQ(reading(), 0);
}

TEST_F(NoticeListTest, CellsAlteredBehindThePanelDecideNoDeletion)
{
    auto screen = panelOnHousehold();
    // The hidden key of row 2 now names January's notice: February's, as listed, is deleted.
    screen->Grid2->setTextMatrix(2, 3, QString::number(january));
    screen->Grid2->setTextMatrix(2, 2, QStringLiteral("%1").arg(january, 8, 10, QChar('0')));
    screen->Grid2->setRow(2);
    messages_.answer(vb::vbYes);
    screen->Command11_Click();
    // Even the question names February, so its number comes from what the panel loaded and not
    // from the cell.
    EXPECT_EQ(messages_.texts().front(), QStringLiteral("删除%1单据?").arg(february, 8, 10, QChar('0')));
    EXPECT_EQ(remainingNotices(), QStringList{QString::number(january)});

    // January is closed; its row's month cell claims an open month and its key February's.
    exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202601')");
    // 202612 lies after the closed 202601, so a check that read this cell would let the deletion
    // through.
    screen->Grid2->setTextMatrix(1, 1, "202612");
    screen->Grid2->setTextMatrix(1, 3, QString::number(february));
    screen->Check7->setChecked(true);
    screen->Grid2->setRow(1);
    messages_.clear();
    messages_.answer(vb::vbYes);
    screen->Command11_Click();
    EXPECT_EQ(messages_.texts().back(), "该月已封帐,不能删除单据!");
    EXPECT_EQ(remainingNotices(), QStringList{QString::number(january)});
    EXPECT_TRUE(exists(open));
}

TEST_F(NoticeListTest, ARowPaidMeanwhileSurvivesTheDeletionAndKeepsItsReading)
{
    // The other workstation pays the row inside the deletion's read-and-delete; the delete repeats
    // the unpaid test, so simulating the payment before the call shows the same outcome.
    auto other = Db::open(connectionString());
    other->exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-01-20 09:00:00' WHERE ZJ_ID = ?", {metered});
    // Ends the second connection before the deletion runs on the first.
    other.reset();
    EXPECT_EQ(DeleteNotice(db(), january, true), 1);
    EXPECT_FALSE(exists(open));
    EXPECT_TRUE(exists(metered));
    // A reading is freed only together with its row, and the paid row was kept.
    EXPECT_EQ(reading(), 1);
}

TEST_F(NoticeListTest, BatchScopesAndMessages)
{
    const qint64 neighbour = addHousehold("102", "李");
    addRow(neighbour, "001", "202601", "10");
    MakeMonthlyNotices(db(), selectionOf({neighbour}), "202601", "202601");
    auto screen = panelOnHousehold();
    screen->Text8[0]->setText("202601");
    screen->Text8[1]->setText("202601");

    // The cases share one database, so their order matters. The first five leave all three
    // notices, the sixth takes the household's January notice, and the last takes its February
    // notice and the neighbour's, leaving none. The three bad ranges (empty end, short month,
    // reversed) stop before the question; with no option chosen, even a yes deletes nothing.
    struct Case {
        int option;                // -1: none chosen
        const char* first;
        const char* last;
        bool confirm;
        QStringList messages;
        int remaining;
    } cases[] = {
        {2, "202601", "", false, {"请输入正确的年月范围"}, 3},
        {2, "2026", "202601", false, {"请输入正确的年月范围"}, 3},
        {2, "202602", "202601", false, {"请输入正确的年月范围"}, 3},
        {2, "202601", "202601", false, {"确定要删除单据?"}, 3},
        {-1, "202601", "202601", true, {"确定要删除单据?"}, 3},
        {2, "202601", "202601", true, {"确定要删除单据?"}, 2},     // the household's January notice
        {1, "202601", "202602", true, {"确定要删除单据?"}, 0},     // the rest of the building
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.join(' ').toStdString() + " option " + std::to_string(c.option));
        for (QRadioButton* o : screen->Option2) {
            // Qt ignores setChecked(false) on the checked button of an exclusive group, so
            // exclusivity is lifted while the buttons are cleared. Otherwise the option of the
            // previous case would stay chosen.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        if (c.option >= 0) screen->Option2[c.option]->setChecked(true);
        // Each batch reloads the buildings, so the building is chosen again.
        if (c.option == 1) screen->Combo3->setListIndex(0);
        screen->Text8[0]->setText(c.first);
        screen->Text8[1]->setText(c.last);
        messages_.clear();
        messages_.answer(c.confirm ? vb::vbYes : vb::vbNo);
        screen->Command4_Click();
        EXPECT_EQ(messages_.texts(), c.messages);
        EXPECT_EQ(remainingNotices().size(), c.remaining);
    }
    // Without deleting receivables every row of the deleted notices is released, paid ones too.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE HBDJHM IS NOT NULL").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ").toInt(), 4);
    // The buildings were reloaded after the batches; one entry shows that the list is replaced and
    // not appended to.
    EXPECT_EQ(screen->Combo3->ListCount(), 1);
}

TEST_F(NoticeListTest, BatchRefusalsAndDeletionOfReceivables)
{
    auto screen = std::make_unique<Frm应收款处理>();
    screen->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请选择管理处(小区)"});
    EXPECT_EQ(messages_.shown()[0].style, 112);
    EXPECT_EQ(messages_.shown()[0].title, "警告！");

    screen = panelOnHousehold();
    screen->Check7->setChecked(true);
    screen->Text8[0]->setText("202601");
    screen->Text8[1]->setText("202602");
    // The refusal goes by the range's last month: 202602 is closed here, so the batch stops before
    // asking the question.
    exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202602')");
    messages_.clear();
    screen->Command4_Click();
    EXPECT_EQ(messages_.texts(),
              (QStringList{"提醒:对已经销账的应收帐将不删除\n您可以在应收帐调整中删除", "该月份范围已封帐,不能删除!"}));
    EXPECT_EQ(remainingNotices().size(), 2);

    exec("UPDATE 封帐 SET 封帐年月 = '202601'");   // only the range's first month is closed
    screen->Option2[1]->setChecked(true);
    screen->Combo3->setListIndex(-1);
    messages_.clear();
    // Two answers are needed, in this order: the batch shows its reminder first and then the
    // question, the reverse of the single deletion.
    messages_.answer(vb::vbOK);
    messages_.answer(vb::vbYes);
    screen->Command4_Click();
    // The building is checked only after both boxes are answered, and without one this scope
    // deletes nothing.
    EXPECT_EQ(messages_.texts().back(), "请确定门牌号");
    EXPECT_EQ(remainingNotices().size(), 2);

    // This scope takes in the whole estate, so it works with no building chosen.
    screen->Option2[0]->setChecked(true);
    messages_.clear();
    messages_.answer(vb::vbOK);
    messages_.answer(vb::vbYes);
    screen->Command4_Click();
    EXPECT_TRUE(remainingNotices().isEmpty());
    EXPECT_FALSE(exists(open));
    EXPECT_FALSE(exists(metered));
    EXPECT_TRUE(exists(paid));
    // When receivables are deleted, a paid row is left alone and keeps its number, unlike in a
    // batch that only releases.
    EXPECT_EQ(noticeOf(paid).toLongLong(), february);
    EXPECT_EQ(reading(), 0);
}

} // namespace
