// Where the elements of the front desk lie, in twips, and how they follow the window's size.
// Pure arithmetic on rectangles, so the figures can be checked without any widget.
#pragma once

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipRect&) const = default;
};

// The border of each panel picture on each side: its inner size is 2 × this smaller.
inline constexpr int kDeskPanelBorder = 30;

// The elements whose place or size follows the window. Text13, Command27 and Combo3 lie in the
// window's top left strip; Text14 and Command28 in Picture8.
struct DeskPlacement {
    TwipRect Frame7, Frame1, Frame9, Frame2, Frame3, Frame4, Picture4, MSFlexGrid1, Picture3, Picture5, List5, List1,
        TreeView1, TreeView2, Combo3, Check7, Picture6, MSFlexGrid3, Picture7, Picture8, Text13, Command27, Text14,
        Command28;
    bool operator==(const DeskPlacement&) const = default;
};

// The places and sizes the window is designed with.
DeskPlacement DesignedDeskPlacement();

// The left column's least width (Frame1's least left): its buttons at their designed size and its
// boxes at their least. Below it the frames right of the column go on past the window's edge.
inline constexpr int kDeskLeftColumnMin = 4395;

// The layout pass for a window of inner width W and height H with a status bar S high. Each
// step uses what the steps before it set; a step that would make a width or height negative
// leaves its element as it was, and the later steps go on. Below the designed width the left
// column's boxes (Text13, Combo3, Text14) give up width first; its buttons keep their size.
DeskPlacement LayOutDesk(int W, int H, int S, DeskPlacement rects);

// The fixed-value receipts panel follows the receipt panel: 2760 below its top, at its left.
TwipRect PlaceFixedValuePanel(const TwipRect& picture4, TwipRect picture2);

// The scan-to-pay box centred across its overlay's inner size, a third of the free height above it.
TwipRect CentreScanBox(int innerWidth, int innerHeight, TwipRect picture9);
