// Arrears and prepayments at a cut-off date: what each household of the chosen buildings still
// owes, or has paid ahead, one line per household and charge item with its months as runs, and the
// receivables behind one line. One statement each; every value is bound.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace reports {

struct ArrearsSelection {
    QString officeCode;            // empty: no office condition (the details)
    QString statMonth;             // "yyyymm"
    QDate cutoff;                  // paid after this day counts as owed; none: paid or not
    bool rangeMode = false;        // months rangeFrom..rangeTo instead of up to statMonth
    QString rangeFrom, rangeTo;
    bool excludeBackGenerated = false;   // leave out rows back-generated after statMonth
    std::vector<qint64> buildingIds;
    QStringList itemCodes;
    QStringList natureCodes;       // empty: no house-nature condition
};

struct PrepaymentSelection {
    QString statMonth;
    QDate cutoff;
    std::vector<qint64> buildingIds;
    QStringList itemCodes;
    QStringList natureCodes;
};

// One household and charge item.
struct ArrearsLine {
    QString address, name, area, itemName, remark;
    qint64 householdId = 0;
    QString itemCode;
    QStringList months;            // ascending, one per receivable
    int count = 0;
    Money amount;
};

struct SummaryResult {
    std::vector<ArrearsLine> lines;
    Money total;
};

SummaryResult ArrearsRows(Db& db, const ArrearsSelection& s);
SummaryResult PrepaymentRows(Db& db, const PrepaymentSelection& s);

// The line a detail lists; none: the total line (the selection's buildings and items).
struct LineKey {
    qint64 householdId = 0;
    QString itemCode;
};

struct ArrearsDetailRow {
    QString address, name, month, itemName, paidAt;
    std::optional<Money> amount;
};

// Ordered by household, month and item name.
std::vector<ArrearsDetailRow> ArrearsDetailRows(Db& db, const ArrearsSelection& s, const std::optional<LineKey>& line);
// The line's receivables that pass the prepayment test, by month.
std::vector<ArrearsDetailRow> PrepaymentDetailRows(Db& db, const PrepaymentSelection& s, const LineKey& line);

} // namespace reports
