/*
 * Computes the front desk's rectangles from the window size alone. LayOutDesk runs as one ordered
 * pass over a copy of the placement: the top right frames are fixed first, then the bottom frame,
 * then whatever fills the space between and left of them. Every step copies a rectangle, changes
 * some of its figures and hands it to deskStep, so the order of the steps is part of the result.
 * The two small functions at the end place boxes that lie outside that pass.
 */
#include "collection/frontdesk/DeskLayout.h"

#include <algorithm>

namespace {

// The least widths of the left column's boxes: a few characters of a keyword, an office's code
// and the start of its name.
constexpr int kDeskLeftBoxMin = 900;
constexpr int kDeskOfficeListMin = 1500;
// The gap between a box and its button.
constexpr int kDeskStripGap = 30;
constexpr int kDeskSearchGap = 60;

// Takes a step's new rectangle unless it would have a negative width or height.
void deskStep(TwipRect& element, const TwipRect& wanted)
{
    // A refused step changes nothing at all, not even the position, and later steps then read the
    // old rectangle. Zero is accepted.
    if (wanted.width >= 0 && wanted.height >= 0) element = wanted;
}

} // namespace

DeskPlacement DesignedDeskPlacement()
{
    DeskPlacement d;
    d.Frame7 = {14325, 0, 3585, 1635};
    d.Frame1 = {7200, 30, 7125, 1605};
    d.Frame9 = d.Frame1;
    d.Frame2 = d.Frame1;
    d.Frame3 = {7215, 1620, 10725, 1710};
    d.Frame4 = {3540, 10530, 10725, 840};
    d.Picture4 = {8640, 2490, 10725, 7605};
    d.MSFlexGrid1 = {60, 630, 10575, 1080};
    d.Picture3 = {10740, 1350, 7815, 4155};
    d.Picture5 = {8340, 5520, 10245, 4185};
    d.List5 = {90, 450, 5865, 3600};
    d.List1 = {90, 420, 7965, 3600};
    d.TreeView1 = {90, 870, 3495, 7455};
    d.TreeView2 = {1125, 1200, 3495, 7455};
    d.Combo3 = {3750, 75, 1710, 375};
    d.Check7 = {2070, 570, 1425, 255};
    d.Picture6 = {15660, 4620, 10725, 6405};
    d.MSFlexGrid3 = {60, 810, 10560, 5670};
    d.Picture7 = {4875, 345, 13395, 7110};
    d.Picture8 = {330, 11295, 12345, 840};
    d.Text13 = {1065, 75, 1800, 375};
    d.Command27 = {2895, 75, 825, 345};
    d.Text14 = {1035, 315, 3195, 375};
    d.Command28 = {4290, 330, 1065, 345};
    return d;
}

// Figures that no step sets, such as Frame1's width or Picture8's height, come through from the
// placement passed in.
DeskPlacement LayOutDesk(int W, int H, int S, DeskPlacement r)
{
    TwipRect next;
    next = r.Frame7;
    // With the designed widths the floor is 4395 + 7125 + 45 = 11565, reached when W is 15195 or
    // less; Frame1 then lies at 11565 - 7125 - 45 = 4395, the column's least width.
    next.left = std::max(W - r.Frame7.width - 45, kDeskLeftColumnMin + r.Frame1.width + 45);
    deskStep(r.Frame7, next);
    next = r.Frame1;
    next.left = r.Frame7.left - r.Frame1.width - 45;
    deskStep(r.Frame1, next);
    deskStep(r.Frame9, r.Frame1);
    next = r.Frame2;
    next.left = r.Frame1.left;
    deskStep(r.Frame2, next);
    next = r.Frame3;
    next.left = r.Frame1.left;
    next.width = W - next.left - 45;
    deskStep(r.Frame3, next);
    next = r.Frame4;
    // Frame4 hangs from the bottom, just above the status bar. With H = 12000 and S = 375 its top
    // is 12000 - 375 - 840 - 60 = 10725.
    next.top = H - S - r.Frame4.height - 60;
    next.left = r.Frame1.left;
    deskStep(r.Frame4, next);
    next = r.Picture4;
    next.left = r.Frame1.left;
    next.top = r.Frame3.top;
    // Picture4 covers Frame3 and Frame4 together, from the top of one to the bottom of the other.
    next.height = r.Frame4.top + r.Frame4.height - next.top;
    deskStep(r.Picture4, next);
    next = r.Frame3;
    // Frame3's height can only be set now that Frame4's top is known. With that top at 10725 it is
    // 10725 - 1620 - 60 = 9045. The grid and both payer panels below take their size from it.
    next.height = r.Frame4.top - r.Frame3.top - 60;
    deskStep(r.Frame3, next);
    next = r.MSFlexGrid1;
    next.height = r.Frame3.height - next.top - 90;
    next.width = r.Frame3.width - next.left - 45;
    deskStep(r.MSFlexGrid1, next);
    deskStep(r.Picture3, r.Frame3);
    deskStep(r.Picture5, r.Frame3);
    next = r.List5;
    // The list lies inside the panel's border, so both borders come off the height: 9045 - 60 -
    // 450 - 45 = 8490.
    next.height = r.Picture3.height - 2 * kDeskPanelBorder - next.top - 45;
    deskStep(r.List5, next);
    next = r.List1;
    next.height = r.Picture5.height - 2 * kDeskPanelBorder - next.top - 45;
    deskStep(r.List1, next);
    next = r.TreeView1;
    next.width = r.Frame1.left - next.left - 90;
    next.height = H - next.top - S - r.Picture8.height - 45;
    deskStep(r.TreeView1, next);
    deskStep(r.TreeView2, r.TreeView1);
    // The top strip: the keyword box gives up width once the office list is at its least.
    const int strip = r.Frame1.left - 45 - r.Text13.left - kDeskStripGap - r.Command27.width - kDeskStripGap;
    next = r.Text13;
    // The upper bound is the designed width, not the current one, so a box narrowed by a small
    // window grows back. At Frame1.left = 4395 the strip is 2400 and the box gets 2400 - 1500 =
    // 900, which leaves Combo3 exactly 1500.
    next.width = std::clamp(strip - kDeskOfficeListMin, kDeskLeftBoxMin, DesignedDeskPlacement().Text13.width);
    deskStep(r.Text13, next);
    next = r.Command27;
    next.left = r.Text13.left + r.Text13.width + kDeskStripGap;
    deskStep(r.Command27, next);
    next = r.Combo3;
    next.left = r.Command27.left + r.Command27.width + kDeskStripGap;
    next.width = r.Frame1.left - next.left - 45;
    deskStep(r.Combo3, next);
    next = r.Check7;
    // Keeps the right edges of Check7 and Combo3 in line, so it must follow Combo3's step.
    next.left = r.Combo3.left + r.Combo3.width - r.Check7.width;
    deskStep(r.Check7, next);
    next = r.Picture6;
    next.top = r.Frame3.top;
    next.left = r.Frame3.left;
    next.width = r.Frame3.width;
    next.height = H - S - next.top - 60;
    deskStep(r.Picture6, next);
    next = r.MSFlexGrid3;
    next.width = r.Picture6.width - next.left - 45;
    next.height = r.Picture6.height - next.top - 90;
    deskStep(r.MSFlexGrid3, next);
    deskStep(r.Picture7, {0, 0, W, H});
    next = r.Picture8;
    next.top = r.Frame4.top + 15;
    next.left = r.TreeView1.left;
    next.width = r.TreeView1.width;
    deskStep(r.Picture8, next);
    next = r.Text14;
    // Picture8 has just taken the tree's width. At the least column that is 4215, which leaves
    // 4215 - 1035 - 60 - 1065 - 45 = 2010 for the box.
    next.width = std::clamp(r.Picture8.width - r.Text14.left - kDeskSearchGap - r.Command28.width - 45, kDeskLeftBoxMin,
                            DesignedDeskPlacement().Text14.width);
    deskStep(r.Text14, next);
    next = r.Command28;
    next.left = r.Text14.left + r.Text14.width + kDeskSearchGap;
    deskStep(r.Command28, next);
    return r;
}

TwipRect PlaceFixedValuePanel(const TwipRect& picture4, TwipRect picture2)
{
    picture2.top = picture4.top + 2760;
    picture2.left = picture4.left;
    return picture2;
}

// A box larger than the overlay gets a negative left or top and sticks out over the edges.
TwipRect CentreScanBox(int innerWidth, int innerHeight, TwipRect picture9)
{
    picture9.left = (innerWidth - picture9.width) / 2;
    picture9.top = (innerHeight - picture9.height) / 3;
    return picture9;
}
