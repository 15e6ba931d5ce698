// The household ledger and the building-room list: each print fills a work table of its own from
// the ticked buildings and hands it to the report engine, which prints it; the table is dropped
// afterwards, also when the print fails or is cancelled.
#pragma once
#include "platform/report/ReportEngine.h"
#include "reports/frame/ReportSql.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class Db;
class Canvas;

namespace reports {

class KeyTable;
class ReportProgress;

enum class LedgerReport {
    Households,      // "住户台帐打印", ZHSJHZ.rpt
    BuildingRooms,   // "楼室信息打印", loushihz.rpt
};

struct HouseholdLedgerFilter {
    std::optional<QString> natureCode;                   // 室表.房屋性质 equals it
    std::optional<std::pair<QDate, QDate>> moveIn;       // 进户日期 from the first to the last day
    std::optional<QString> contractUnit;                 // 室表.合同单位 contains (or equals) it
    // The unit is compared for equality when a nature or the dates also filter.
    bool unitEquals() const { return natureCode || moveIn; }
};

// The rows' SELECT of each print for the buildings (household ledger: current households with the
// filters; building-room list: every room with its current households, the nature filter only).
ReportStatement HouseholdLedgerSelect(const KeyTable& buildings, const HouseholdLedgerFilter& filter);
ReportStatement BuildingRoomSelect(const KeyTable& buildings, const std::optional<QString>& natureCode);

// The report file of each print and the work table's name ("temp台帐" and the run's suffix).
QString LedgerReportFile(LedgerReport report);
QString LedgerWorkTableName();
// The formula that hands the title: "bt='" + title + "'", a quote in the title doubled.
QString LedgerTitleFormula(const QString& title);

struct LedgerPrint {
    LedgerReport report = LedgerReport::Households;
    std::vector<qint64> buildings;
    HouseholdLedgerFilter filter;   // the building-room list reads natureCode only
    QString title;                  // the report's bt
    QString connectText;
    QString folder;                 // where the report file lies
};
// Fills the print's own work table, runs its job on the canvas and drops the table on every way
// out. Returns the rows printed. `progress` (may be null) is told the steps and may cancel.
int PrintLedger(Db& db, const LedgerPrint& print, Canvas& canvas, ReportProgress* progress = nullptr);

// The two layouts, under "ZHSJHZ.rpt" and "loushihz.rpt": the work table's columns, bt under the title.
void RegisterHouseholdLedgerLayouts();

} // namespace reports
