/*
 * Checks which months the search finds to be missing a receivable, first in CompletenessMonths and
 * FindMissingReceivables directly and then on the screen. A month is listed for a household in a
 * chosen room when the item's standard in force gives a non-zero amount and no row of that item is
 * stored for it. The data tests compare plain strings from missing(). The screen tests start from
 * screenOnEstate(), which makes the choices but leaves pressing Command3 to the test, so inputs
 * can be changed first.
 */
#include "NoticeFixture.h"

#include "receivables/CompletenessData.h"
#include "platform/FlexGrid.h"
#include "receivables/frm日常应收数据完整性核对.h"

namespace {

class CompletenessTest : public NoticeFixture {
protected:
    // Each standard is stored with Histroy 1, so the tests hold only if the search also takes
    // standards marked that way. The factor goes into BZ.
    qint64 addStandardFrom(qint64 household, const QString& start, const QString& amount, const QString& factor = "1",
                           const QString& item = "001")
    {
        return db().insert("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy) VALUES (?, ?, ?, ?, ?, 1)",
                           {household, start, item, amount, factor});
    }
    // The search is given rooms, not households, and one room can hold several households over
    // time.
    qint64 roomOf(qint64 household) { return db().scalar("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?", {household}).toLongLong(); }

    // The strings keep the order of the results, so the comparisons check the sorting as well.
    QStringList missing(const std::vector<qint64>& rooms, const QString& first, const QString& last,
                        const QString& item = "001")
    {
        QStringList out;
        for (const MissingReceivable& m :
             FindMissingReceivables(db(), rooms, item, CompletenessMonths(first, last)))
            out << QStringLiteral("%1 %2 %3").arg(m.name, m.month, m.amount.toString());
        return out;
    }

    // The screen on estate 01 with every room ticked and item 001 chosen.
    std::unique_ptr<frm日常应收数据完整性核对> screenOnEstate(const QString& first, const QString& last)
    {
        auto screen = std::make_unique<frm日常应收数据完整性核对>();
        screen->Combo1->setListIndex(0);
        screen->Check2->setChecked(true);
        screen->Check2_Click();
        screen->Combo2->setListIndex(0);
        screen->Text1[2]->setText(first);
        screen->Text1[3]->setText(last);
        return screen;
    }
};

TEST(CompletenessMonthsTest, MonthsCrossTheYearAndAReversedRangeHasNone)
{
    // Both ends belong to the range.
    EXPECT_EQ(CompletenessMonths("202511", "202602"), (QStringList{"202511", "202512", "202601", "202602"}));
    EXPECT_TRUE(CompletenessMonths("202603", "202601").isEmpty());
}

TEST_F(CompletenessTest, EachMonthIsPricedByTheStandardInForce)
{
    const qint64 a = addHousehold("101", "甲");
    addStandardFrom(a, "2025-01-10", "100");
    addStandardFrom(a, "2025-07-20", "120");
    QStringList expected;
    // A standard counts for the whole month it starts in: the one of 20 July already gives 120 for
    // 202507, and June still has 100.
    for (int m = 1; m <= 12; ++m)
        expected << QStringLiteral("甲 2025%1 %2").arg(m, 2, 10, QChar('0')).arg(m < 7 ? "100.00" : "120.00");
    EXPECT_EQ(missing({roomOf(a)}, "202501", "202512"), expected);

    // Nothing before the earliest start; a latest standard of 0 (or with BZ 0) hides its months;
    // any row of the month, paid or not, blocks it; a household of any other state is listed all the same.
    const qint64 b = addHousehold("102", "乙", "2020-01-01", "01", "已退户");
    addStandardFrom(b, "2025-03-01", "50");
    addStandardFrom(b, "2025-05-15", "0");
    addStandardFrom(b, "2025-06-01", "60", "0");
    addStandardFrom(b, "2025-07-01", "70");
    addRow(b, "001", "202507", "1", QVariant(), "2025-07-02");
    // January and February precede the first standard, May has amount 0, June has 60 with factor
    // 0, and July already has a row; that leaves March and April at 50 and August at 70.
    EXPECT_EQ(missing({roomOf(b)}, "202501", "202508"),
              (QStringList{"乙 202503 50.00", "乙 202504 50.00", "乙 202508 70.00"}));
    // Another item's standards and rows play no part.
    addStandardFrom(b, "2025-01-01", "9", "1", "002");
    EXPECT_EQ(missing({roomOf(b)}, "202501", "202502"), QStringList{});
}

// A moved-out household's standards stay current; past its move-out the room's months are the
// next household's, so listing them too would bill the room twice.
TEST_F(CompletenessTest, MovedOutHouseholdIsListedOnlyUpToItsMoveOutMonth)
{
    // movedOut goes into 退户日期 and recordedOut into 迁出注记日期. The second only stands in when the
    // first is null: in the first case 31 January wins over 3 February, so February is not listed.
    // The move-out month itself still is, and the dates count only with the state 迁出.
    struct Case {
        const char* what;
        const char* state;
        QVariant movedOut, recordedOut;
        QStringList oldMonths;
    } cases[] = {
        {"move-out date", "迁出", "2025-01-31", "2025-02-03", {"202501"}},
        {"moved out on the first of a month", "迁出", "2025-03-01", "2025-03-01", {"202501", "202502", "202503"}},
        {"only the day of recording", "迁出", QVariant(), "2025-02-03", {"202501", "202502"}},
        {"no date at all", "迁出", QVariant(), QVariant(), {"202501", "202502", "202503", "202504"}},
        {"a date but not moved out", "新进户", "2025-01-31", QVariant(), {"202501", "202502", "202503", "202504"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses room 101 again, so the rows of the case before must go.
        exec("DELETE FROM WYDJ");
        exec("DELETE FROM 业主表");
        exec("DELETE FROM 室表");
        const qint64 old = addHousehold("101", "旧", QVariant(), "01", c.state);
        exec("UPDATE 业主表 SET 退户日期 = ?, 迁出注记日期 = ? WHERE ZH_ID = ?", {c.movedOut, c.recordedOut, old});
        addStandardFrom(old, "2024-01-01", "100");
        // The next household shares the room and its standard starts in February, so it is listed
        // from 202502 in each case, even alongside the old one.
        const qint64 next = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名) VALUES (?, '新进户', '新')",
                                        {roomOf(old)}, "ZH_ID");
        addStandardFrom(next, "2025-02-01", "80");

        QStringList expected;
        for (const QString& m : c.oldMonths) expected << "旧 " + m + " 100.00";
        for (const char* m : {"202502", "202503", "202504"}) expected << QStringLiteral("新 %1 80.00").arg(m);
        EXPECT_EQ(missing({roomOf(old)}, "202501", "202504"), expected);
    }
}

TEST_F(CompletenessTest, SearchListsTotalsAndRemovalRenumbers)
{
    const qint64 a = addHousehold("101", "甲");
    addStandardFrom(a, "2025-01-10", "100.5");
    auto screen = screenOnEstate("202501", "202503");
    screen->Command3_Click();
    // Heading, three months and the total make five rows.
    ASSERT_EQ(screen->Grid1->rows(), 5);
    EXPECT_EQ(screen->Grid1->textMatrix(1, 1), "甲路5号");
    EXPECT_EQ(screen->Grid1->textMatrix(1, 4), "100.5");
    EXPECT_EQ(screen->Grid1->textMatrix(1, 5), QString::number(a));
    EXPECT_EQ(screen->Grid1->textMatrix(1, 6), "01");
    EXPECT_EQ(screen->Grid1->textMatrix(4, 1), "合计");
    // 3 × 100.5 = 301.50: the total row keeps two decimals, while the text box and the row amounts
    // drop the trailing zero.
    EXPECT_EQ(screen->Grid1->textMatrix(4, 4), "301.50");
    EXPECT_EQ(screen->Text1[0]->text(), "301.5");
    EXPECT_EQ(screen->Text1[1]->text(), "3");
    EXPECT_EQ(screen->StatusBar1->panelText(7), "重新搜索");

    // Delete on the total row does nothing.
    screen->Grid1->setRow(4);
    screen->Grid1_KeyUp(Qt::Key_Delete);
    EXPECT_TRUE(messages_.shown().empty());

    screen->Grid1->setRow(1);
    messages_.answer(vb::vbYes);
    screen->Grid1_KeyUp(Qt::Key_Delete);
    EXPECT_EQ(messages_.texts(), QStringList{"是否要删除甲路5号/甲[202501]单据？"});
    EXPECT_EQ(screen->listedCount(), 2);
    // February moves up to row 1 and takes number 1; the total moves to row 3 and becomes 2 ×
    // 100.5 = 201.
    EXPECT_EQ(screen->Grid1->textMatrix(1, 0), "1");
    EXPECT_EQ(screen->Grid1->textMatrix(1, 3), "202502");
    EXPECT_EQ(screen->Grid1->textMatrix(3, 4), "201.00");
    EXPECT_EQ(screen->Text1[0]->text(), "201");
    EXPECT_EQ(screen->Text1[1]->text(), "2");
}

TEST_F(CompletenessTest, SearchRefusals)
{
    addHousehold("101", "甲");
    auto screen = screenOnEstate("202501", "202503");
    // Month 13, five digits, and six characters with a dash each fail in their own way.
    for (const char* bad : {"202513", "20251", "2025-1"}) {
        messages_.clear();
        screen->Text1[3]->setText(bad);
        screen->Command3_Click();
        EXPECT_EQ(messages_.texts(), QStringList{"请输入正确的年月范围"}) << bad;
    }
    // A valid range comes back first, so that the missing rooms are the reason for this refusal.
    screen->Text1[3]->setText("202503");
    screen->Check2->setChecked(false);
    screen->Check2_Click();
    messages_.clear();
    screen->Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请选择楼室！"});
    EXPECT_EQ(messages_.shown()[0].title, "警告");

    // A reversed range lists nothing: an empty row and a zero total.
    screen->Check2->setChecked(true);
    screen->Check2_Click();
    screen->Text1[2]->setText("202504");
    messages_.clear();
    screen->Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    // The heading, the empty row and the total make three.
    EXPECT_EQ(screen->Grid1->rows(), 3);
    EXPECT_EQ(screen->Grid1->textMatrix(2, 4), "0.00");
    EXPECT_EQ(screen->Text1[1]->text(), "0");
    EXPECT_EQ(screen->Text1[0]->text(), "0");
}

} // namespace
