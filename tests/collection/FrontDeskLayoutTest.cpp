/*
 * Checks where the front desk's frames, trees, grids and panels land, first as plain arithmetic in
 * twips and then on a real window in pixels. LayOutDesk takes a width, a height, a status bar
 * height and a previous placement. That last argument matters, since a step that would give a
 * negative size keeps the value found there, so several tests feed one result into the next call.
 * The window tests open the form, resize it, let Qt deliver the events and then compare widget
 * geometry.
 */
#include "FrontDeskFixture.h"

#include "collection/frontdesk/DeskLayout.h"
#include "platform/Twips.h"
#include "platform/canvas/FontSubstitution.h"

#include <QApplication>
#include <QTest>

// Beside TwipRect, where a failing assertion looks for it.
static void PrintTo(const TwipRect& r, std::ostream* os) { *os << r.left << "," << r.top << " " << r.width << "x" << r.height; }

namespace {

// Status bar height in twips. It comes off the window's height before the lower edges are worked
// out: 13320 - 315 leaves 13005, and Frame4 ends 60 above that, at 12105 + 840 = 12945.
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
        {"Text13", r.Text13, {1065, 75, 1800, 375}},
        {"Command27", r.Command27, {2895, 75, 825, 345}},
        {"Text14", r.Text14, {1035, 315, 3195, 375}},
        {"Command28", r.Command28, {4290, 330, 1065, 345}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    // The panel takes its left edge from Picture4 and starts 2760 below its top, 1620 + 2760 =
    // 4380. Its own left and top (4710, 5955) are dropped and its size is kept.
    EXPECT_EQ(PlaceFixedValuePanel(r.Picture4, {4710, 5955, 10725, 4935}), (TwipRect{9810, 4380, 10725, 4935}));
}

TEST(FrontDeskLayoutTest, BelowTheDesignedWidthTheLeftColumnsBoxesGiveWayAndItsButtonsKeepTheirSize)
{
    const DeskPlacement wide = LayOutDesk(20610, 13320, kStatus, DesignedDeskPlacement());
    struct Case {
        // The figures hold at 15 twips to the pixel: 1280 px is 19200, and Frame1 starts 10800
        // from the right edge, at 8400. Combo3 gives way first, down to 1500, and then Text13
        // shrinks. At 1024 px Frame1 starts at 4560, so Combo3 starts at 4560 - 45 - 1500 = 3015,
        // Command27 at 2160, and Text13 is left with 2160 - 30 - 1065 = 1065.
        int pixels;                        // the window's width
        int frame1Left, text13, combo3, text14;
    } cases[] = {
        {1600, 13200, 1800, 9405, 3195},
        {1280, 8400, 1800, 4605, 3195},
        {1024, 4560, 1065, 1500, 2175},
        {1013, 4395, 900, 1500, 2010},     // the column's least width
        {800, 4395, 900, 1500, 2010},      // kept: the frames right of it go on past the edge
    };
    for (const Case& c : cases) {
        const int W = int(pixelsToTwips(c.pixels));
        const DeskPlacement r = LayOutDesk(W, 11520, kStatus, wide);
        const std::string at = std::to_string(c.pixels) + " px";
        EXPECT_EQ(r.Frame1.left, c.frame1Left) << at;
        EXPECT_EQ(r.Text13.width, c.text13) << at;
        EXPECT_EQ(r.Combo3.width, c.combo3) << at;
        EXPECT_EQ(r.Text14.width, c.text14) << at;
        // The buttons keep their designed size and lie after their boxes, inside the column.
        EXPECT_EQ(r.Command27.width, 825) << at;
        EXPECT_EQ(r.Command27.left, r.Text13.left + r.Text13.width + 30) << at;
        EXPECT_EQ(r.Combo3.left, r.Command27.left + r.Command27.width + 30) << at;
        EXPECT_EQ(r.Combo3.left + r.Combo3.width + 45, r.Frame1.left) << at;
        EXPECT_EQ(r.Command28.width, 1065) << at;
        EXPECT_EQ(r.Command28.left, r.Text14.left + r.Text14.width + 60) << at;
        // Text14 shrinks so that its button stays within Picture8. At 1024 px that strip is 4560 -
        // 180 = 4380 wide and the button ends at 1035 + 2175 + 60 + 1065 = 4335.
        EXPECT_LE(r.Command28.left + r.Command28.width, r.Picture8.width) << at;
        EXPECT_EQ(r.Check7.left + r.Check7.width, r.Combo3.left + r.Combo3.width) << at;
        EXPECT_EQ(r.Frame1.left + r.Frame1.width + 45, r.Frame7.left) << at;
        // At 800 px the column stops at 4395 and Frame7 ends at 4395 + 7125 + 45 + 3585 = 15150,
        // beyond the window's 12000, so the right edge cannot be asked for there.
        if (c.pixels >= 1024) { EXPECT_LE(r.Frame7.left + r.Frame7.width, W) << at; }
        // Whatever the size, the parking tree lies over the household tree, the parking frame over
        // the household frame, and the panels over the receivables.
        EXPECT_EQ(r.TreeView2, r.TreeView1) << at;
        EXPECT_EQ(r.Frame9, r.Frame1) << at;
        EXPECT_EQ(r.Picture3, r.Frame3) << at;
        EXPECT_EQ(r.Picture5, r.Frame3) << at;
        EXPECT_EQ(r.Frame3.left, c.frame1Left) << at;
        EXPECT_EQ(r.Picture8.width, r.TreeView1.width) << at;
    }
}

TEST(FrontDeskLayoutTest, StepsThatWouldGoNegativeKeepTheirElement)
{
    const DeskPlacement wide = LayOutDesk(20610, 13320, kStatus, DesignedDeskPlacement());
    // Too low: Frame3 and the tree keep their height.
    const DeskPlacement low = LayOutDesk(20610, 2000, kStatus, wide);
    // Only 2000 - 315 = 1685 is left above the status bar. Frame3 would come out at 1685 - 960 -
    // 1620 = -895, so the height in the previous placement stands.
    EXPECT_EQ(low.Frame3.height, 10425);
    EXPECT_EQ(low.TreeView1.height, 11250);
    EXPECT_EQ(low.MSFlexGrid1.height, 9705);
    // Top edges still follow the window: 1685 - 60 - 840 = 785. A tiny positive height is accepted
    // too, as Picture4 shows with 1685 - 60 - 1620 = 5.
    EXPECT_EQ(low.Frame4.top, 785);
    EXPECT_EQ(low.Picture4.height, 5);
    EXPECT_EQ(low.Picture8.top, 800);
}

TEST(FrontDeskLayoutTest, ScanBoxCentredAcrossAThirdDown)
{
    // The box's own left and top are ignored. (20610 - 9015) / 2 is 5797.5, cut to 5797, and
    // (13320 - 6525) / 3 is 2265.
    EXPECT_EQ(CentreScanBox(20610, 13320, {360, 225, 9015, 6525}), (TwipRect{5797, 2265, 9015, 6525}));
    // A window smaller than the box gives negative offsets, not zero, and the half is cut toward
    // zero: -3015 / 2 becomes -1507.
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
    // The expected placement is built in two steps, a layout at the designed size and then one at
    // the new size starting from it. The bar's height is read from the widget, which need not be
    // kStatus high.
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
    // The point is in the picture's own coordinates, so (-5, -5) lies above and to the left of it.
    QTest::mouseRelease(w->Image4, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_FALSE(w->Picture4->isHidden());

    w->Check3->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand.
    w->Check3_Click();
    EXPECT_FALSE(w->Picture2->isHidden());
    QTest::mouseClick(w->Image3, Qt::LeftButton);
    EXPECT_TRUE(w->Picture2->isHidden());
    EXPECT_FALSE(w->Check3->isChecked());
}

// Every control the cashier sees, on the desk and on its receipt panel, lies inside its parent and
// over none of its visible siblings, at the sizes of a cashier's screen. The panels that cover the
// receivables (the receipt panel among them) are checked inside; frames may share a border line.
TEST_F(FrontDeskWindowLayoutTest, VisibleControlsLieInsideTheirParentsAndOverNoSibling)
{
    auto w = open();
    const auto faultsIn = [](const std::vector<QWidget*>& parents) {
        QStringList faults;
        for (QWidget* parent : parents) {
            std::vector<QWidget*> shown;
            for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c->isVisible() && !c->isWindow() && !c->objectName().isEmpty()) shown.push_back(c);
            for (QWidget* c : shown) {
                if (!parent->rect().contains(c->geometry())) faults << c->objectName() + " outside " + parent->objectName();
                for (QWidget* other : shown) {
                    // Frames sharing a border line overlap by one pixel, so an overlap counts from
                    // two pixels in both directions. Comparing the pointers reports a pair once
                    // and keeps a control from being compared with itself.
                    const QRect both = c->geometry().intersected(other->geometry());
                    if (c < other && both.width() > 1 && both.height() > 1)
                        faults << c->objectName() + " over " + other->objectName() + " in " + parent->objectName();
                }
            }
        }
        return faults;
    };
    for (const QSize size : {QSize(1024, 700), QSize(1280, 900), QSize(1600, 1000)}) {
        w->resize(size);
        // isVisible() is false for the children until the window is shown. Without this the lists
        // would be empty at the first size and the check would pass on nothing.
        w->show();
        QApplication::processEvents();
        QStringList faults = faultsIn({w.get(), w->Frame1, w->Frame7, w->Frame3, w->Frame4, w->Picture8});
        // Picture4 covers the receivables, so it is opened after the desk has been checked,
        // examined by itself, and hidden again before the next size.
        w->Picture4->show();
        QApplication::processEvents();
        faults += faultsIn({w->Picture4});
        w->Picture4->hide();
        EXPECT_TRUE(faults.isEmpty()) << size.width() << " px: " << faults.join("; ").toStdString();
        for (QPushButton* merged : {w->Command11, w->Command21})
            for (const QString& line : merged->text().split('\n'))
                EXPECT_LE(merged->fontMetrics().horizontalAdvance(line) + 8, merged->width()) << line.toStdString();
    }
}
