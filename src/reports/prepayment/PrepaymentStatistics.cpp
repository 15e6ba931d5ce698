/*
 * Runs both prepayment statistics through the arrears bucket queries, handing them the prepaid
 * condition and the year buckets.
 */
#include "reports/prepayment/PrepaymentStatistics.h"

#include "reports/prepayment/PrepaymentCutoff.h"

namespace reports::prepayment {

namespace {
// Shared by both statistics, so that they count the same receivables. The key tables belong to the
// caller, which keeps them until its rows are read.
arrears::BucketQuery prepaidQuery(const PrepaymentSelection& s, const KeyTable& offices, const KeyTable& items)
{
    const PrepaymentCutoff c(s.cutoff);
    return {SqlPrepaidAt(c, items), SqlPrepaymentBucketSums(c), arrears::BucketHouseholds(offices)};
}
} // namespace

std::vector<HouseholdPrepaymentRow> HouseholdPrepayments(Db& db, const PrepaymentSelection& s)
{
    const KeyTable offices(db, "prepaid_offices", s.officeCodes);
    const KeyTable items(db, "prepaid_items", s.itemCodes);
    return arrears::HouseholdBucketRows(db, prepaidQuery(s, offices, items));
}

std::vector<EstatePrepaymentRow> EstatePrepayments(Db& db, const PrepaymentSelection& s)
{
    const KeyTable offices(db, "prepaid_offices", s.officeCodes);
    const KeyTable items(db, "prepaid_items", s.itemCodes);
    return arrears::EstateBucketRows(db, prepaidQuery(s, offices, items), false);
}

} // namespace reports::prepayment
