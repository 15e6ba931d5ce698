// The task sheet's fill with a fixed-width measure: 100 twips per character at 9 pt, scaled
// with the size.
#include "service/repairs/RepairTaskSheet.h"

#include <gtest/gtest.h>

namespace {

double fixedWidth(const QString& text, double size) { return double(text.size()) * 100.0 * size / 9.0; }

RepairTaskSheetInput order(const QString& content)
{
    RepairTaskSheetInput in;
    in.officeChosen = true;
    in.officeName = "一号苑";
    in.officeAddress = "阳光路1号";
    in.officeTelephone = "5550001";
    in.deptName = "一处";
    in.companyName = "示范物业";
    in.companyNameEn = "Demo Estates";
    in.number = "00000007";
    in.reporter = "陈一";
    in.reportTime = "2026-03-15 10:30";
    in.address = "9号楼101室";
    in.telephone = "139";
    in.receiver = "李强";
    in.appointment = "2026-03-16 14:45";
    in.content = content;
    in.privatePart = true;
    in.partCaption = "自用部位";
    return in;
}

// A line of the task sheet holds 93 characters (93 × 100 + 90 ≤ 9480), a receipt line 45 at 9 pt.
QString chars(int n) { return QString(n, QChar(u'修')); }

TEST(RepairTaskSheetFill, TaskLinesStartWhereTheCountOfLinesSays)
{
    struct Case {
        int length;
        std::array<int, 4> lineLengths;   // Label2(4) … Label2(7)
    } cases[] = {
        {10, {0, 10, 0, 0}},           // one line: on the second
        {93, {0, 93, 0, 0}},
        {150, {0, 93, 57, 0}},         // two: from the second
        {200, {93, 93, 14, 0}},        // three: from the first
        {372, {93, 93, 93, 93}},       // four
    };
    for (const Case& c : cases) {
        const RepairTaskSheetFill f = FillRepairTaskSheet(order(chars(c.length)), fixedWidth);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.label2[4 + i].size(), c.lineLengths[i]) << c.length << " line " << i;
    }
    // Five lines' worth: cut after the fourth, which ends "…" and still fits.
    const RepairTaskSheetFill five = FillRepairTaskSheet(order(chars(400)), fixedWidth);
    EXPECT_EQ(five.label2[4].size(), 93);
    EXPECT_TRUE(five.label2[7].endsWith(u'…'));
    EXPECT_LE(fixedWidth(five.label2[7], 9) + 90, RepairTaskSheetFill::kTaskLineWidth);
}

TEST(RepairTaskSheetFill, TheReceiptShiftsOneLineAndLowersTheSizeForMore)
{
    const RepairTaskSheetFill one = FillRepairTaskSheet(order(chars(40)), fixedWidth);
    EXPECT_EQ(one.label2[16], chars(40));
    EXPECT_EQ(one.label2[17], "");
    EXPECT_EQ(one.receiptFirstLineShift, 90);
    EXPECT_EQ(one.receiptFontSize, 9);

    const RepairTaskSheetFill two = FillRepairTaskSheet(order(chars(80)), fixedWidth);
    EXPECT_EQ(two.receiptFirstLineShift, 0);
    EXPECT_EQ(two.receiptFontSize, 9);
    EXPECT_EQ(two.label2[16].size(), 45);
    EXPECT_EQ(two.label2[17].size(), 35);

    // 100 characters need three lines at 9 pt, two at 8 pt (100 × 88.9 + 90 ≤ 2 × 4590).
    const RepairTaskSheetFill three = FillRepairTaskSheet(order(chars(100)), fixedWidth);
    EXPECT_EQ(three.receiptFontSize, 8);
    EXPECT_EQ(three.pageFontSize, 8);
    EXPECT_EQ(three.label2[16].size() + three.label2[17].size(), 100);

    // Beyond two lines at the lowest size the second is cut with "…".
    const RepairTaskSheetFill long_ = FillRepairTaskSheet(order(chars(300)), fixedWidth);
    EXPECT_EQ(long_.receiptFontSize, RepairTaskSheetFill::kLowestFontSize);
    EXPECT_TRUE(long_.label2[17].endsWith(u'…'));
}

TEST(RepairTaskSheetFill, OrderAndOfficeLines)
{
    RepairTaskSheetInput in = order("水管\r\n漏水\n严重");
    RepairTaskSheetFill f = FillRepairTaskSheet(in, fixedWidth);
    EXPECT_EQ(f.content, "水管 漏水 严重");
    EXPECT_EQ(f.label2[5], "水管 漏水 严重");
    EXPECT_EQ(f.label2[18], "一号苑");
    EXPECT_EQ(f.label1[84], "一号苑");
    EXPECT_EQ(f.label1[85], "地址：阳光路1号");
    EXPECT_EQ(f.label1[89], "联系电话：5550001");
    EXPECT_EQ(f.label1[82], "示范物业 Demo Estates");
    EXPECT_EQ(f.label2[20], "00000007");
    EXPECT_EQ(f.label2[21], "00000007");
    EXPECT_EQ(f.label2[2], "2026-03-16");
    EXPECT_EQ(f.label2[19], "14:45");
    EXPECT_TRUE(f.tickPrivate);
    EXPECT_FALSE(f.tickPublic);
    EXPECT_EQ(f.label2[15], "自用部位");

    in.internal = true;
    in.privatePart = false;
    in.partCaption = "公共部位";
    in.appointment.clear();
    f = FillRepairTaskSheet(in, fixedWidth);
    EXPECT_EQ(f.label2[18], "一处");
    EXPECT_EQ(f.label1[84], "");
    EXPECT_EQ(f.label1[85], "");
    EXPECT_EQ(f.label1[89], "");
    EXPECT_TRUE(f.tickPublic);
    EXPECT_FALSE(f.tickPrivate);
    EXPECT_EQ(f.label2[2], "");
    EXPECT_EQ(f.label2[19], "");

    // An owner's order without an office: empty office lines.
    in.internal = false;
    in.officeChosen = false;
    f = FillRepairTaskSheet(in, fixedWidth);
    EXPECT_EQ(f.label2[18], "");
    EXPECT_EQ(f.label1[85], "");

    // The blank sheet: office and company lines only, whatever the source.
    in.internal = true;
    in.officeChosen = true;
    in.blank = true;
    f = FillRepairTaskSheet(in, fixedWidth);
    EXPECT_EQ(f.label2[18], "一号苑");
    EXPECT_EQ(f.label1[84], "一号苑");
    EXPECT_EQ(f.label1[70], "示范物业");
    EXPECT_EQ(f.label2[20], "");
    EXPECT_EQ(f.label2[5], "");
    EXPECT_FALSE(f.tickPrivate || f.tickPublic);
}

} // namespace
