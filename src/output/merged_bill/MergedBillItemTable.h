// The table of charge lines where the layout's "XM" item stands: names, the price-and-count
// column ("JEZC"), the amount column ("JE"), a rule and the total line.
#pragma once
#include "output/merged_bill/MergedBillItems.h"
#include "output/merged_bill/MergedBillLayout.h"

class Canvas;

// x, y: the "XM" item's Left and Top at full size; fontName and fontSize: the font in force on
// the target, as it reports it (already divided). Failures go to the shared error box.
void XMPrint(Canvas& target, int divisor, double x, double y, const QString& fontName, double fontSize,
             const std::vector<LayoutItem>& layout, const BillItems& items);
