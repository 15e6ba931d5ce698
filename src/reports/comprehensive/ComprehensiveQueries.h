// The row and data queries of the comprehensive monthly report: which rows a grouping lists, and
// which receivable lines reach them, each line tagged with its row key BZ. Every code, id and
// month is bound.
#pragma once
#include "reports/comprehensive/ComprehensiveSelection.h"
#include "reports/comprehensive/ReportVariant.h"
#include "reports/frame/ReportSql.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace reports::comprehensive {

// The month "yyyymm" of a stored date column ("YYYY-MM-DD…"); Null when the date is Null or empty.
QString SqlMonthOf(const QString& column);

// The receivable months and dates a classifier, or a rule of the one-pass statistics, may count
// for the month ("yyyymm"): one condition over WYZJ of ten alternatives, every month bound.
reports::SqlCondition LineMonthWindow(const QString& month);

// A statement with its bound values. A data query also keeps its parts, from which the grouped
// reader builds its own statement.
struct ReportQuery {
    QString sql;
    QVariantList params;

    QString key;          // expression of BZ
    QString label;        // expression of DZ
    QString body;         // "FROM … WHERE …", binding `params`
    QStringList order;    // the line order, one expression each
    // The line's office, whose invoicing settings give its item's tax rate; empty: the office of
    // the household's building.
    QString office;
};

// The report rows (BZ, DZ) of the selection's grouping; none when the grouping is unset.
std::optional<ReportQuery> ComprehensiveRowQuery(const ComprehensiveSelection& s);

struct DataQueries {
    std::optional<ReportQuery> main;     // daily lines, or the tenants' parking lines
    std::optional<ReportQuery> owners;   // the owned spaces' parking lines
    // The queries the run accumulates, in order, by kind and payers.
    std::vector<ReportQuery> accumulated(const ComprehensiveSelection& s) const;
};
// The data queries of the selection's grouping (none when the grouping is unset).
DataQueries ComprehensiveDataQueries(const ComprehensiveSelection& s);

// Option5: the detail lines of a place by charge month then item, or by item then month.
enum class DetailOrder { ByMonth, ByItem };
// The receivable lines behind the cell of the report row `key` in `column` (a drill column of the
// variant; any other lists the row's lines without a column condition): DZ, ZJ_CNY, ZJ_JE, ZJ_LX,
// the dates ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_BDRQ, ZJ_TKRQ, 收入 and the rate of LineRateSql, in the
// place order and then `order`.
// Parking estate and garage rows list the payers the selection counts; a parking-space row its
// own payer (owners' keys carry kOwnerKeyPrefix).
ReportQuery ComprehensiveDetailQuery(const ComprehensiveSelection& s, const QString& key, int column,
                                     DetailOrder order, const ReportVariant& v = VariantB());

// The owners' keys of the parking-space grouping carry this prefix, so that an ownership id equal
// to a registration id is a row of its own.
inline constexpr const char* kOwnerKeyPrefix = "P";

} // namespace reports::comprehensive
