// The front desk's receipt-line grid: its columns, and the figures its lines show.
#pragma once
#include "collection/drafts/LineColumns.h"
#include "receipts/LineFigures.h"
