// The collection summary's reads and its item × nature matrix: per office, what was collected
// over a range of payment days, grouped by charge item and house nature, split into receivables of
// the start year and later ("收新租") and earlier ones plus opening balances ("收旧欠").
#pragma once
#include "reports/frame/ReportAccumulator.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Money;
class Db;

namespace reports {

struct CollectionSummarySelection {
    QDate from, to;            // payment days, both whole days
    QString startYear;         // the first four characters of the start date as typed
    QStringList natureCodes;   // ticked, in list order
    QStringList itemCodes;
    QStringList methods;
    QString collector;         // empty: every collector
};

// Which statement a row comes from, each adding to the matrix in its own way.
enum class SummarySource { NewPaid, OldPaid, NewRefunded, OldRefunded, OpeningReceipt };

struct CollectionSummaryRow {
    SummarySource source;
    QString itemCode;
    QString natureCode;
    qint64 documents = 0;
    Money amount;
};

// One office's rows, read by three grouped statements (payments, refunds, opening-balance receipts),
// each led by the office's own households.
std::vector<CollectionSummaryRow> CollectionSummaryRows(Db& db, const QString& officeCode,
                                                        const CollectionSummarySelection& selection);

// Charge items × house natures, fixed when the screen loads; combination k is item k / natures
// and nature k % natures. Rows are matched by trimmed item code and exact nature code; the first
// combination with those codes receives them, a row without one is dropped.
class CollectionSummaryMatrix {
public:
    struct Combination {
        QString itemName, itemCode, natureCode, natureText;
    };
    struct Cell {
        qint64 documents = 0;
        Money oldAmount, newAmount;
    };

    CollectionSummaryMatrix() = default;
    // Items as (code, name); natures as their whole list entries ("code name").
    CollectionSummaryMatrix(const std::vector<std::pair<QString, QString>>& items, const QStringList& natureEntries);

    int size() const { return int(combos_.size()); }
    const Combination& combination(int k) const { return combos_[size_t(k)]; }
    Cell cell(int k) const;

    void clear();
    // False when no combination takes the row.
    bool add(const CollectionSummaryRow& row);

private:
    static QString keyOf(const QString& itemCode, const QString& natureCode);
    std::vector<Combination> combos_;
    QStringList keys_;   // per combination, its key; the first of equal keys receives
    QHash<QString, int> first_;
    ReportAccumulator sums_{3};
};

} // namespace reports
