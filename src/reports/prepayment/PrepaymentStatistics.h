// Prepayments held at a cut-off day per household and item (with the household's standard in
// force and charging start) and per estate and item (with households and area). One statement
// each; every value is bound.
#pragma once
#include "reports/arrears/ArrearsStatistics.h"

namespace reports::prepayment {

// The cut-off day D and the chosen offices (楼表.管理处) and items (WYZJ.ZJ_LX).
using PrepaymentSelection = arrears::ArrearsSelection;
using HouseholdPrepaymentRow = arrears::HouseholdBucketRow;
using EstatePrepaymentRow = arrears::EstateBucketRow;

// Rows with a non-zero bucket, by office (length, code), building address parts and room.
std::vector<HouseholdPrepaymentRow> HouseholdPrepayments(Db& db, const PrepaymentSelection& s);
// Every estate and item holding a prepaid receivable, by office (length, code) and item code.
std::vector<EstatePrepaymentRow> EstatePrepayments(Db& db, const PrepaymentSelection& s);

} // namespace reports::prepayment
