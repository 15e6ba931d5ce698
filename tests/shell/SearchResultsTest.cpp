/*
 * Drives Frm搜索 through its controls against a small set of stored charges and reads the results
 * back from its grid and text boxes. SetUp stores the offices, the user, the buildings and the
 * charges before a test builds the form, whose lists are already filled once it is constructed.
 * Each refresh is then compared whole, as lines() joins the cells of a row with '|'. The expected
 * lines and totals are worked out from the exact charges in SetUp, so a row added or changed there
 * alters the results of both tests.
 */
#include "DbFixture.h"

#include "platform/Money.h"
#include "shell/Frm搜索.h"
#include "shell/OfficeScope.h"

class SearchResultsTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Codes of different lengths: "1" must not pick up office "10"'s rows or the other way round.
        for (const char* office : {"1", "10", "2"})
            exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, 0, 'D1')",
                 {office, QString::fromUtf8(office) + "号处"});
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = false;

        // A lane of "0" and a missing sub-lane are left out of the address shown: this building
        // reads 中山路5号, the next one 中山路12弄3支弄8号. The third has the same address as the first but
        // belongs to office "1", so only the office tells them apart.
        const qint64 a = building("10", "中山路", "0", {}, "5");
        const qint64 b = building("10", "中山路", "12", "3", "8");
        const qint64 other = building("1", "中山路", "0", {}, "5");
        const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {a}, "S_ID");
        const qint64 fee = db().insert("INSERT INTO SETUPSFXM (DH, XM) VALUES ('01', '物业费')", {}, "ID");
        const qint64 parking = db().insert("INSERT INTO SETUPSFXM (DH, XM) VALUES ('02', '停车费')", {}, "ID");
        feeId_ = fee;

        amount(a, {}, fee, "2024-01-15", "100.10", 0);
        amount(a, {}, fee, "2024-01-15", "50.25", 0);   // same line as the one above
        amount(a, room, fee, "2024-01-15", "30", 0);    // a room's row
        // The last argument is the flag the option buttons filter on: 1 appears under Opt已分摊数据, 0
        // under Opt未分摊数据, and both under Opt所有数据.
        amount(b, {}, parking, "2024-01-20", "20.5", 1);
        // Such a row must still be listed and counted, with an empty item name.
        amount(b, {}, 999999, "2024-01-20", "7", 0);     // an item not in the list
        amount(a, {}, fee, "2024-02-01", "99", 0);       // another month
        amount(other, {}, fee, "2024-01-15", "1000", 0); // office "1"
    }

    qint64 building(const QString& office, const QString& road, const QVariant& lane, const QVariant& subLane,
                    const QVariant& number)
    {
        return db().insert("INSERT INTO 楼表 (管理处, 路, 弄, 支弄, 号) VALUES (?, ?, ?, ?, ?)",
                           {office, road, lane, subLane, number}, "L_ID");
    }
    void amount(qint64 building, const QVariant& room, qint64 item, const QString& date, const char* money, int flag)
    {
        // The parsed amount is dereferenced unchecked, so callers must pass text that Money::parse
        // accepts.
        exec("INSERT INTO WYYH (L_ID, S_ID, MX_ID, YH_zfrq, YH_je, YH_CLBZ) VALUES (?, ?, ?, ?, ?, ?)",
             {building, room, item, date, Money::parse(QString::fromUtf8(money))->toVariant(), flag});
    }
    static QStringList lines(const Frm搜索& f)
    {
        QStringList out;
        // Row 0 holds the headings and is skipped, so an empty result gives an empty list.
        for (int r = 1; r < f.Grid1->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < f.Grid1->cols(); ++c) cells << f.Grid1->textMatrix(r, c);
            out << cells.join('|');
        }
        return out;
    }

    // The id of the item stored first, which the form's item list has to carry as the data of its
    // first entry.
    qint64 feeId_ = 0;
};

TEST_F(SearchResultsTest, FiltersGroupAndTotalTheOfficesMonth)
{
    Frm搜索 f;
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('\n').toStdString();
    EXPECT_TRUE(f.Opt未分摊数据->isChecked());
    EXPECT_FALSE(f.Check1->isChecked());
    EXPECT_EQ(f.Grid1->font().family(), "宋体");
    EXPECT_EQ(f.Combo2->ItemData(0).toLongLong(), feeId_);
    f.Combo1->setListIndex(f.Combo1->findText("10 10号处"));
    // Stops the test if the entry was not found, since every expectation below belongs to office
    // "10".
    ASSERT_EQ(f.Combo1->Text(), "10 10号处");

    const QString a = "中山路5号", b = "中山路12弄3支弄8号";
    const struct { QRadioButton* option; bool rooms; const char* month; QStringList expected; const char* total; } cases[] = {
        {f.Opt未分摊数据, false, "202401",
         {"1|" + a + "|2024-01-15|物业费|150.35", "2|" + b + "|2024-01-20||7.00"}, "157.35"},
        {f.Opt未分摊数据, true, "202401",
         {"1|" + a + "|2024-01-15|物业费|150.35", "2|" + a + "101室|2024-01-15|物业费|30.00", "3|" + b + "|2024-01-20||7.00"},
         "187.35"},
        {f.Opt已分摊数据, false, "202401", {"1|" + b + "|2024-01-20|停车费|20.50"}, "20.50"},
        {f.Opt所有数据, false, "202401",
         {"1|" + a + "|2024-01-15|物业费|150.35", "2|" + b + "|2024-01-20|停车费|20.50", "3|" + b + "|2024-01-20||7.00"},
         "177.85"},
        {f.Opt未分摊数据, false, "202402年", {"1|" + a + "|2024-02-01|物业费|99.00"}, "99.00"},
        {f.Opt未分摊数据, false, "", {}, "0.00"},
        {f.Opt所有数据, false, "一月", {}, "0.00"},
    };
    // Every pass sets the option, the rooms box and the month anew, so no case leans on the one
    // before. The first total is 150.35 + 7.00 = 157.35, and ticking rooms adds the 30.00 of room
    // 101 to make 187.35. "202402年" still selects February, while an empty or unreadable month
    // gives no rows and 0.00 without a message.
    for (const auto& k : cases) {
        k.option->setChecked(true);
        f.Check1->setChecked(k.rooms);
        f.Text1[3]->setText(QString::fromUtf8(k.month));
        f.Cmd刷新_Click();
        EXPECT_TRUE(messages_.shown().empty());
        EXPECT_EQ(lines(f), k.expected) << k.month;
        EXPECT_EQ(f.Text1[0]->text(), QString::number(k.expected.size()));
        EXPECT_EQ(f.Text1[1]->text(), QString::fromUtf8(k.total)) << k.month;
        EXPECT_EQ(f.Text1[2]->text(), "10 10号处");
    }

    // Office "1" has its own rows.
    f.Combo1->setListIndex(f.Combo1->findText("1 1号处"));
    // The last case left another option and an unreadable month behind, so both are set again.
    f.Opt未分摊数据->setChecked(true);
    f.Text1[3]->setText("202401");
    f.Cmd刷新_Click();
    EXPECT_EQ(lines(f), QStringList({"1|" + a + "|2024-01-15|物业费|1000.00"}));
}

// Refreshes once with success, then makes the next refresh fail, and expects one message and the
// first results untouched.
TEST_F(SearchResultsTest, AFailureKeepsTheEarlierResults)
{
    Frm搜索 f;
    f.Combo1->setListIndex(f.Combo1->findText("10 10号处"));
    f.Text1[3]->setText("202401");
    f.Cmd刷新_Click();
    ASSERT_EQ(f.Grid1->rows(), 3);

    // Without the table the refresh fails in its query. Rows, count and total must all stay, so
    // none of them may be cleared before the query has succeeded.
    exec("DROP TABLE WYYH");
    f.Cmd刷新_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.endsWith(" cmd刷新_Click")) << messages_.texts().join('\n').toStdString();
    EXPECT_EQ(f.Grid1->rows(), 3);
    EXPECT_EQ(f.Text1[0]->text(), "2");
    EXPECT_EQ(f.Text1[1]->text(), "157.35");
}
