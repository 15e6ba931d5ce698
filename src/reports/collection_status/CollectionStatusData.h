// The collection status of the ticked buildings: each household's monthly receivables of the
// chosen items set against what of them was collected, over a half-year, the year or a quarter,
// optionally counting only payments up to a cut-off day; with per-month and period summaries.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace reports {

// The periods of the screen's list, by position: 上半年, 下半年, 全年, then the four quarters.
inline constexpr int kStatusPeriods = 7;
QStringList StatusPeriodNames();

struct CollectionStatusQuery {
    QStringList buildings;   // 楼表.L_ID
    QStringList items;       // SETUPSFXM.DH
    QStringList natures;     // FWXZ_DH; empty: every nature
    QString year;            // four digits; anything else lists nothing
    int period = 0;          // position in StatusPeriodNames()
    std::optional<QDate> cutOff;   // only payments of this day or earlier count
    bool showDates = false;  // a fully collected month shows its latest payment day
};

struct StatusHousehold {
    qint64 id = 0;
    QString address, name, note;
};
struct StatusMonth {
    qint64 household = 0;
    QString month;           // "yyyymm"
    Money due, collected;
    int collectedRows = 0;   // rows counting as collected
    QString latestPaid;      // the latest payment time of those rows, as stored
};
struct CollectionStatusData {
    std::vector<StatusHousehold> households;
    std::vector<StatusMonth> months;   // of the period's month columns only
};

// Two statements: the households of the selection, then one grouped read of every household's
// due, collected and latest payment per month.
CollectionStatusData ReadCollectionStatus(Db& db, const CollectionStatusQuery& query);

// The grid's format string and its rows below the header (column 0 included): a row per
// household, then the four summary rows.
struct StatusGrid {
    QString format;
    std::vector<QStringList> rows;
};
StatusGrid CollectionStatus(const CollectionStatusData& data, const CollectionStatusQuery& query);

} // namespace reports
