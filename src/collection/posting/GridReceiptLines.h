// The receipt lines a receipt-line grid (MSFlexGrid2) holds, as 票据开票数据 keeps them.
#pragma once
#include "data/receipts/ReceiptData.h"

#include <vector>

class FlexGrid;

// Every row from 1 whose column 0 is not empty; empty cells are Null, an empty rate or tax 0, and
// a line whose row data is 1 (made from receivables) has 非日常 0.
std::vector<data::receipts::ReceiptLine> ReceiptLinesOfGrid(const FlexGrid& grid);
