// The refund listing: the office list of the user's scope, the refunds of an office's current
// households and then of the others with their addresses, item entries and dates, one numbering and
// a total of the shown amounts; the checks, the print titles and the export request.
#include "DbFixture.h"
#include "platform/FlexGrid.h"

#include "platform/Clock.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "reports/collection_status/RefundListingData.h"
#include "reports/collection_status/frm退款情况统计.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"

namespace {

using namespace reports;

// Seeds offices, items, buildings and households once per test, then drives the listing form and
// compares its whole grid as text. SetUp keeps the household ids that june() needs to attach
// refunds, so a test calls june() before list(). list() fills the form's inputs and starts the
// query, and rows() turns the grid into strings joined by bars. The form's lists depend on the
// current user, and its default dates on the fixed clock.
class RefundListingTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
        // The offices differ in kind, department and end date, so each rule for the office list
        // has a row that shows it. Kind 1 appears in neither list. Codes 10 and 101 share a
        // beginning, which would expose a match by prefix.
        const struct { const char* code; const char* name; int kind; const char* dept; const char* ended; } offices[] = {
            {"10", "十号苑", 0, "D1", nullptr}, {"101", "一零一苑", 2, "D1", nullptr}, {"11", "旧苑", 0, "D1", "2022-01-01"},
            {"20", "二十号苑", 0, "D2", nullptr}, {"30", "商场", 1, "D1", nullptr},
        };
        // An office without an end date gets a real NULL through the empty QVariant, not an empty
        // text.
        for (const auto& o : offices)
            exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES (?, ?, ?, ?, ?)",
                 {o.code, o.name, o.kind, o.dept, o.ended ? QVariant(o.ended) : QVariant()});
        // A grant for an office of another department. The list without the audit right must still
        // leave office 20 out.
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', '20')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('10', '物业费', '物业')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('101', '停车费', '物业')");
        // Ended before the clock's date, so it is missing from the item choice, but refunds booked
        // on it still have to be listed.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('05', '水费', '水电', '2023-06-30')");

        // The "0" is the branch lane, which the address leaves out: 长江路12弄3号101室.
        const qint64 street = building("10", "长江路", "12", "0", "3");
        const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {street}, "S_ID");
        // Three households share this room and differ in their note. 新进户 makes a household
        // current; 迁出 and a NULL note both put it in the second part, marked 是.
        current = household(room, "张三", "新进户");
        movedOut = household(room, "李四", "迁出");
        noNote = household(room, "王五", {});
        const qint64 bare = building("10", {}, {}, {}, "5");   // no road: no address
        unaddressed = household(db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '201')", {bare}, "S_ID"), "赵六", "新进户");
        // As plain text "12" would sort before "7"; ordering by length first puts lane 7 ahead of
        // lane 12.
        const qint64 lane = building("10", "长江路", "7", "2", "9");   // a shorter lane first
        laned = household(db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '3')", {lane}, "S_ID"), "孙七", "新进户");
        const qint64 other = building("101", "长江路", {}, {}, "1");
        elsewhere = household(db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1')", {other}, "S_ID"), "周八", "新进户");
    }
    qint64 building(const QString& office, const QVariant& road, const QVariant& lane, const QVariant& branch, const QVariant& number)
    {
        return db().insert("INSERT INTO 楼表 (管理处, 路, 弄, 支弄, 号) VALUES (?, ?, ?, ?, ?)", {office, road, lane, branch, number},
                           "L_ID");
    }
    qint64 household(qint64 room, const QString& name, const QVariant& note)
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, ?, ?)", {room, name, note}, "ZH_ID");
    }
    void refund(qint64 zh, const QString& item, const QString& month, const QVariant& amount, const QVariant& paid,
                const QVariant& refunded)
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ) VALUES (?, ?, ?, ?, ?, ?)",
             {zh, item, month, amount, paid, refunded});
    }
    // Covers both ends of what a June listing for office 10 must take in and leave out. The
    // refunds to be left out are 400, 800 and 1600, so a wrong total points to the row that
    // slipped in.
    void june()
    {
        // This payment time is shown in full, while the midnight time of the next refund is cut to
        // the bare date.
        refund(current, "10", "202402", "100.00", "2024-01-05 10:00:00", "2024-06-01");
        refund(current, "101", "202401", "-20.50", "2024-01-05 00:00:00", "2024-06-30");   // the last day counts
        // A NULL amount is listed as 0.00 and a NULL payment date as an empty cell; the row itself
        // is not dropped.
        refund(movedOut, "10", "202312", {}, {}, "2024-06-02");
        refund(noNote, "05", "202403", "12.34", "2024-03-01", "2024-06-10");   // an ended item
        refund(unaddressed, "10", "202401", "1.00", "2024-01-02", "2024-06-05");
        refund(laned, "10", "202401", "2.00", "2024-01-02", "2024-06-05");
        refund(elsewhere, "10", "202401", "400.00", "2024-01-02", "2024-06-05");   // office 101
        refund(current, "10", "202403", "800.00", "2024-01-05", "2024-07-01");     // after the range
        refund(current, "10", "202404", "1600.00", "2024-01-05", {});              // not refunded
    }
    static QStringList entries(const ComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
        return out;
    }
    // Starts at row 1 to skip the heading and includes the totals row, so one comparison covers
    // order, numbering and sum.
    static QStringList rows(const FlexGrid& g)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.cols(); ++c) cells << g.textMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // Sets every input on each call, so nothing carries over from an earlier listing. An office
    // text that is not in the list, such as "", leaves no office chosen. Item 0 is the entry for
    // all items.
    void list(frm退款情况统计& s, const QString& office, const QString& from, const QString& to, int item = 0)
    {
        s.Combo1->setListIndex(s.Combo1->findText(office));
        s.Combo2->setListIndex(item);
        s.Text1[0]->setText(from);
        s.Text1[1]->setText(to);
        s.Command1_Click();
    }
    // Fixes today as 3 July 2024, which the form puts in both date boxes when it loads.
    FixedClock clock_{QDateTime(QDate(2024, 7, 3), QTime(9, 0))};
    qint64 current = 0, movedOut = 0, noNote = 0, unaddressed = 0, laned = 0, elsewhere = 0;
};

TEST_F(RefundListingTest, OfficesByRightAndTheLoadedLists)
{
    // Without the right: the department's residential and mixed offices, ended ones included, no
    // grants; with it: every current residential or mixed office.
    frm退款情况统计 own;
    // Codes sort by length and then by text, so 101 comes after 11. Ended office 11 is included
    // here and gone from the list with the right.
    EXPECT_EQ(entries(*own.Combo1), QStringList({"10 十号苑", "11 旧苑", "101 一零一苑"}));
    EXPECT_EQ(own.Combo1->ListIndex(), -1);
    // Must be set before the second form is built, since the office list is filled at load. SetUp
    // assigns a new user for each test, so the right does not carry over.
    currentUser().gProjectAuditRight = true;
    frm退款情况统计 all;
    EXPECT_EQ(entries(*all.Combo1), QStringList({"10 十号苑", "20 二十号苑", "101 一零一苑"}));

    EXPECT_EQ(entries(*own.Combo2), QStringList({"全部项目（默认）", "10 物业费", "101 停车费"}));
    EXPECT_EQ(own.Combo2->ListIndex(), 0);
    EXPECT_EQ(own.Text1[0]->text(), "2024/07/03");
    EXPECT_EQ(own.Text1[1]->text(), "2024/07/03");
    EXPECT_EQ(own.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(own.MSFlexGrid1->textMatrix(0, 3), "退  户");
    EXPECT_EQ(own.MSFlexGrid1->fixedAlignment(8), flex::AlignRightCenter);
}

TEST_F(RefundListingTest, CurrentHouseholdsFirstThenTheOthersWithOneNumbering)
{
    june();
    frm退款情况统计 s;
    list(s, "10 十号苑", "2024/6/1", "2024/06/30");
    // Inside each part the order is by address and then by month, so 202401 precedes 202402 for 张三
    // although june() inserts them the other way round. The numbering runs on from 4 to 5 where
    // the second part begins. The ended item has no name in its cell. Total: 1.00 + 2.00 - 20.50 +
    // 100.00 + 0.00 + 12.34 = 94.84.
    EXPECT_EQ(rows(*s.MSFlexGrid1), QStringList({
        "1||赵六|否|10 物业费|202401|2024-01-02|2024-06-05|1.00",
        "2|长江路7弄2支弄9号3室|孙七|否|10 物业费|202401|2024-01-02|2024-06-05|2.00",
        "3|长江路12弄3号101室|张三|否|101 停车费|202401|2024-01-05|2024-06-30|-20.50",
        "4|长江路12弄3号101室|张三|否|10 物业费|202402|2024-01-05 10:00:00|2024-06-01|100.00",
        "5|长江路12弄3号101室|李四|是|10 物业费|202312||2024-06-02|0.00",
        "6|长江路12弄3号101室|王五|是||202403|2024-03-01|2024-06-10|12.34",
        "|||||||合计：|94.84",
    }));
    EXPECT_EQ(s.StatusBar1->panelText(1), "统计完成！");

    // The total equals an independent sum of the office's refunds in the range.
    const Row sum = db().query("SELECT SUM(w.ZJ_JE) AS s FROM WYZJ w JOIN 业主表 h ON h.ZH_ID = w.ZH_ID "
                               "JOIN 室表 r ON r.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID "
                               "WHERE b.管理处 = '10' AND w.ZJ_TKRQ >= '2024-06-01' AND w.ZJ_TKRQ < '2024-07-01'")
                        .at(0);
    // Row 7 follows the six refunds. The query's upper bound is below 1 July, so it takes in the
    // whole of 30 June.
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(7, 8), Money::fromVariant(sum.value("s"))->format(2));

    // One item by its whole code: "101" is not "10".
    list(s, "10 十号苑", "2024/6/1", "2024/06/30", 2);
    // One refund and the totals row.
    EXPECT_EQ(rows(*s.MSFlexGrid1).size(), 2);
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(1, 4), "101 停车费");
    list(s, "101 一零一苑", "2024/6/1", "2024/06/30");
    EXPECT_EQ(rows(*s.MSFlexGrid1), QStringList({"1|长江路1号1室|周八|否|10 物业费|202401|2024-01-02|2024-06-05|400.00",
                                                 "|||||||合计：|400.00"}));

    // An empty range and reversed dates: the totals row alone.
    for (const auto& [from, to] : {std::pair{"2024/1/1", "2024/1/31"}, std::pair{"2024/06/30", "2024/06/01"}}) {
        // Reversed dates are not refused; they just match nothing. The rows of the listing before
        // must be gone.
        list(s, "10 十号苑", from, to);
        EXPECT_EQ(rows(*s.MSFlexGrid1), QStringList({"|||||||合计：|0.00"})) << from;
    }
}

TEST_F(RefundListingTest, TheTotalAddsTheShownAmounts)
{
    RefundRow r;
    // 0.005 is shown as 0.01, and the total adds the shown texts: 0.01 + 0.01 = 0.02. Adding the
    // exact amounts first would give 0.010, shown as 0.01.
    r.amount = Money::parse(u"0.005");
    const std::vector<QStringList> out = RefundListing({r, r}, {});
    EXPECT_EQ(out[0][8], "0.01");
    EXPECT_EQ(out[2][8], "0.02");
    EXPECT_EQ(RefundDateText("2024-06-02 00:00:00"), "2024-06-02");
    // Only an exact midnight is dropped; a single second keeps the full text.
    EXPECT_EQ(RefundDateText("2024-06-02 00:00:01"), "2024-06-02 00:00:01");
}

TEST_F(RefundListingTest, ChecksInOrder)
{
    june();
    frm退款情况统计 s;
    const struct {
        const char* from;
        const char* to;
        const char* office;
        const char* message;
    } cases[] = {
        {"2024/13/01", "2024/06/30", "10 十号苑", "非法日期"},
        {"2024/06/01", "六月", "10 十号苑", "非法日期"},
        {"2024/06/01", "2024/06/30", "", "请选择管理处"},
    };
    for (const auto& c : cases) {
        messages_.clear();
        // Both date boxes are checked: month 13 in the first and a word in the second give the
        // same message.
        list(s, c.office, c.from, c.to);
        ASSERT_EQ(messages_.shown().size(), 1u) << c.message;
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        // One blank row of nine empty cells, as at load. The form is shared by the cases, so a
        // query run despite a refusal would show here.
        EXPECT_EQ(rows(*s.MSFlexGrid1), QStringList({"||||||||"})) << "the grid stays";
    }
}

TEST_F(RefundListingTest, PrintTitlesAndTheExportRequest)
{
    std::vector<ExcelExportRequest> exports;
    const auto saved = ShowExcelExport;
    // Collects the requests in a local vector instead of starting an export. It holds that vector
    // by reference, so it must not be called once the test has ended.
    ShowExcelExport = [&](const ExcelExportRequest& r) { exports.push_back(r); };
    RecordingCanvas rec;
    PrinterOverride over(rec);
    // Answers the preview dialog with 1, which lets the print go on to the recording canvas. It
    // has to exist before Command2_Click opens the dialog.
    ModalScript printFromPreview([](QWidget&) { return 1; });
    june();
    frm退款情况统计 s;
    list(s, "10 十号苑", "2024/6/1", "2024/06/30", 1);
    s.Command2_Click();
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_NE(rec.findText("退款情况统计"), nullptr);
    // The heading repeats the dates as typed: 2024/6/1 is not padded to 2024/06/01.
    EXPECT_NE(rec.findText("管理处：10 十号苑  统计日期：2024/6/1-2024/06/30  收费项目：10 物业费"), nullptr);

    s.MSFlexGrid1_MouseUp(Qt::LeftButton);
    EXPECT_TRUE(messages_.shown().empty());
    // The answer is set before the click, because the question is asked inside the handler. No
    // must produce no request, and Yes exactly one.
    messages_.answer(vb::vbNo);
    s.MSFlexGrid1_MouseUp(Qt::RightButton);
    EXPECT_TRUE(exports.empty());
    messages_.answer(vb::vbYes);
    s.MSFlexGrid1_MouseUp(Qt::RightButton);
    ShowExcelExport = saved;
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "是否要输出到Execl文件?");
    EXPECT_EQ(exports[0].sourceGrid, s.MSFlexGrid1);
    EXPECT_EQ(exports[0].sheetName, "");
    EXPECT_EQ(exports[0].mainTitle, "");
}

} // namespace
