#include "FrontDeskFixture.h"

#include "collection/frontdesk/DeskLayout.h"
#include "platform/canvas/FontSubstitution.h"

#include <QApplication>
#include <QTest>

namespace {

void PrintTo(const TwipRect& r, std::ostream* os) { *os << r.left << "," << r.top << " " << r.width << "x" << r.height; }

constexpr int kStatus = 315;

} // namespace

TEST(FrontDeskLayoutTest, DesignedSizeGivesTheDesignedFigures)
{
    const DeskPlacement d = DesignedDeskPlacement();
    const DeskPlacement r = LayOutDesk(20610, 13320, kStatus, d);
    struct Case {
        const char* name;
        TwipRect got, want;
    } cases[] = {
        {"Frame7", r.Frame7, {16980, 0, 3585, 1635}},
        {"Frame1", r.Frame1, {9810, 30, 7125, 1605}},
        {"Frame9", r.Frame9, {9810, 30, 7125, 1605}},
        {"Frame2", r.Frame2, {9810, 30, 7125, 1605}},
        {"Frame3", r.Frame3, {9810, 1620, 10755, 10425}},
        {"Frame4", r.Frame4, {9810, 12105, 10725, 840}},
        {"Picture4", r.Picture4, {9810, 1620, 10725, 11325}},
        {"MSFlexGrid1", r.MSFlexGrid1, {60, 630, 10650, 9705}},
        {"Picture3", r.Picture3, {9810, 1620, 10755, 10425}},
        {"Picture5", r.Picture5, {9810, 1620, 10755, 10425}},
        {"List5", r.List5, {90, 450, 5865, 9870}},
        {"List1", r.List1, {90, 420, 7965, 9900}},
        {"TreeView1", r.TreeView1, {90, 870, 9630, 11250}},
        {"TreeView2", r.TreeView2, {90, 870, 9630, 11250}},
        {"Combo3", r.Combo3, {3750, 75, 6015, 375}},
        {"Check7", r.Check7, {8340, 570, 1425, 255}},
        {"Picture6", r.Picture6, {9810, 1620, 10755, 11325}},
        {"MSFlexGrid3", r.MSFlexGrid3, {60, 810, 10650, 10425}},
        {"Picture7", r.Picture7, {0, 0, 20610, 13320}},
        {"Picture8", r.Picture8, {90, 12120, 9630, 840}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_EQ(PlaceFixedValuePanel(r.Picture4, {4710, 5955, 10725, 4935}), (TwipRect{9810, 4380, 10725, 4935}));
}

TEST(FrontDeskLayoutTest, StepsThatWouldGoNegativeKeepTheirElement)
{
    const DeskPlacement wide = LayOutDesk(20610, 13320, kStatus, DesignedDeskPlacement());
    struct Case {
        int W, H;
        int frame1Left, combo3Width, check7Left, treeWidth, treeHeight, frame3Height, gridHeight;
    } cases[] = {
        {14595, 13320, 3795, 0, 2325, 3615, 11250, 10425, 9705},
        {14580, 13320, 3780, 6015, 8340, 3600, 11250, 10425, 9705},   // the office list keeps its width
        {10980, 13320, 180, 6015, 8340, 0, 11250, 10425, 9705},
        {10965, 13320, 165, 6015, 8340, 9630, 11250, 10425, 9705},     // so do the trees
        {10800, 13320, 0, 6015, 8340, 9630, 11250, 10425, 9705},
        {10500, 13320, -300, 6015, 8340, 9630, 11250, 10425, 9705},    // left of the window's edge
        {20610, 2000, 9810, 6015, 8340, 9630, 11250, 10425, 9705},     // too low: Frame3 and the tree keep their height
    };
    for (const Case& c : cases) {
        const DeskPlacement r = LayOutDesk(c.W, c.H, kStatus, wide);
        const std::string at = std::to_string(c.W) + "x" + std::to_string(c.H);
        EXPECT_EQ(r.Frame1.left, c.frame1Left) << at;
        EXPECT_EQ(r.Combo3.width, c.combo3Width) << at;
        EXPECT_EQ(r.Check7.left, c.check7Left) << at;
        EXPECT_EQ(r.TreeView1.width, c.treeWidth) << at;
        EXPECT_EQ(r.TreeView1.height, c.treeHeight) << at;
        EXPECT_EQ(r.Frame3.height, c.frame3Height) << at;
        EXPECT_EQ(r.MSFlexGrid1.height, c.gridHeight) << at;
        // Whatever the size, the parking tree lies over the household tree, the parking frame over
        // the household frame, and the panels over the receivables.
        EXPECT_EQ(r.TreeView2, r.TreeView1) << at;
        EXPECT_EQ(r.Frame9, r.Frame1) << at;
        EXPECT_EQ(r.Picture3, r.Frame3) << at;
        EXPECT_EQ(r.Picture5, r.Frame3) << at;
        EXPECT_EQ(r.Frame3.left, c.frame1Left) << at;
        EXPECT_EQ(r.Frame3.width, c.W - c.frame1Left - 45) << at;
        EXPECT_EQ(r.Picture8.width, r.TreeView1.width) << at;
    }
    const DeskPlacement low = LayOutDesk(20610, 2000, kStatus, wide);
    EXPECT_EQ(low.Frame4.top, 785);
    EXPECT_EQ(low.Picture4.height, 5);
    EXPECT_EQ(low.Picture8.top, 800);
}

TEST(FrontDeskLayoutTest, ScanBoxCentredAcrossAThirdDown)
{
    EXPECT_EQ(CentreScanBox(20610, 13320, {360, 225, 9015, 6525}), (TwipRect{5797, 2265, 9015, 6525}));
    EXPECT_EQ(CentreScanBox(6000, 3000, {360, 225, 9015, 6525}), (TwipRect{-1507, -1175, 9015, 6525}));
}

class FrontDeskWindowLayoutTest : public FrontDeskFixture {};

TEST_F(FrontDeskWindowLayoutTest, PanelsFollowTheWindowAndCloseWithTheirPictures)
{
    auto w = open();
    EXPECT_EQ(w->font().pointSize(), 9);
    EXPECT_EQ(w->font().family(), InstalledFontFamily("微软雅黑"));
    w->resize(twipsToPixels(16500), twipsToPixels(9000));
    w->show();
    QApplication::processEvents();
    const DeskPlacement want = LayOutDesk(16500, 9000, int(pixelsToTwips(w->StatusBar1->height())),
                                          LayOutDesk(20610, 13320, int(pixelsToTwips(w->StatusBar1->height())),
                                                     DesignedDeskPlacement()));
    EXPECT_EQ(w->Frame3->geometry(), QRect(twipsToPixels(want.Frame3.left), twipsToPixels(want.Frame3.top),
                                           twipsToPixels(want.Frame3.width), twipsToPixels(want.Frame3.height)));
    EXPECT_EQ(w->StatusBar1->geometry().bottom(), w->height() - 1);

    // A panel opened after the resize covers the receivables exactly; the trees and the payer
    // frames cover each other.
    w->Picture3->show();
    EXPECT_EQ(w->Picture3->geometry(), w->Frame3->geometry());
    EXPECT_EQ(w->Picture5->geometry(), w->Frame3->geometry());
    EXPECT_EQ(w->TreeView2->geometry(), w->TreeView1->geometry());
    EXPECT_EQ(w->Frame9->geometry(), w->Frame1->geometry());
    EXPECT_EQ(w->Picture2->y(), w->Picture4->y() + twipsToPixels(2760));
    EXPECT_EQ(w->Picture7->geometry(), w->rect());

    // The close pictures hide their panels and nothing else; Image4 looks pressed while held.
    w->MSFlexGrid3->setRows(3);
    w->Picture6->show();
    QTest::mouseClick(w->Image5, Qt::LeftButton);
    EXPECT_TRUE(w->Picture6->isHidden());
    EXPECT_EQ(w->MSFlexGrid3->rows(), 3);

    w->Picture4->show();
    QTest::mousePress(w->Image4, Qt::LeftButton);
    EXPECT_EQ(w->Image4->frameShape(), QFrame::Box);
    EXPECT_FALSE(w->Picture4->isHidden());
    QTest::mouseRelease(w->Image4, Qt::LeftButton);
    EXPECT_EQ(w->Image4->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(w->Picture4->isHidden());
    // Released away from the picture: no click.
    w->Picture4->show();
    QTest::mousePress(w->Image4, Qt::LeftButton);
    QTest::mouseRelease(w->Image4, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_FALSE(w->Picture4->isHidden());

    w->Check3->setChecked(true);
    w->Check3_Click();
    EXPECT_FALSE(w->Picture2->isHidden());
    QTest::mouseClick(w->Image3, Qt::LeftButton);
    EXPECT_TRUE(w->Picture2->isHidden());
    EXPECT_FALSE(w->Check3->isChecked());
}
