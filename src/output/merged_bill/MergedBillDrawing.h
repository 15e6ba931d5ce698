// One merged bill drawn from its layout: fields of the bill, header values, shapes, fixed texts,
// the bar code and the item table, every position and font size divided by the divisor.
#pragma once
#include "output/merged_bill/MergedBillItems.h"
#include "output/merged_bill/MergedBillLayout.h"
#include "shell/MergedBillHandOff.h"

class Canvas;
class Row;

// What one bill is drawn from; bill is null when the list has no current bill.
struct MergedBillPage {
    const std::vector<LayoutItem>& layout;
    const Row* bill;
    const BillItems& items;
    const BillFields& fields;
};

enum class BillDrawing { NoBill, NothingToPay, Drawn };

// The target's unit must be millimetres. A failing item shows its box and ends the bill.
BillDrawing PrintSource(Canvas& target, int divisor, const MergedBillPage& page);

// "yyyymm" as 2023年01月.
QString MergedBillMonthText(const QString& yyyymm);
