// The monthly report's reads for one run: the months of the period, the opening balances still owed
// at the start of each month and received in it, and the selected receivables, extracted into the
// run's own work table and read back grouped by their months.
#pragma once
#include "reports/frame/ReportWorkTable.h"
#include "reports/monthly/MonthlyClassifier.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class Money;
class Db;

namespace reports {
class ReportProgress;
}

namespace reports::monthly {

// Where a run looks: ticked rooms, one whole building, ticked buildings or ticked estates.
enum class MonthlyPlace { Rooms, WholeBuilding, Buildings, Estates };

struct MonthlySelection {
    MonthlyPlace place = MonthlyPlace::Rooms;
    std::vector<qint64> ids;    // rooms, or buildings (one for the whole building)
    QStringList estateCodes;    // estates
    QStringList itemCodes;      // ZJ_LX / QC_lx
    QStringList natureCodes;    // FWXZ_DH
    int firstMonth = 0;         // yyyymm, not after lastMonth
    int lastMonth = 0;
};

// The month rows of a period (a month 13 becomes January of the next year) and the month after it.
struct MonthlyPeriod {
    std::vector<int> months;
    int closingMonth = 0;
};
MonthlyPeriod MonthsOf(int firstMonth, int lastMonth);

// The opening-balance cells of one month row: still owed at its start, received in it.
struct OpeningCells {
    Money owed;
    Money received;
};

// The extract of one run in a work table of its own connection, dropped when the object ends.
class MonthlyExtract {
public:
    MonthlyExtract(Db& db, const MonthlySelection& s);
    ~MonthlyExtract();
    const QString& table() const;
    // The extract grouped by charge month and the months of the five dates, amounts summed.
    std::vector<MonthlyLine> lines();

private:
    Db& db_;
    std::unique_ptr<ReportWorkTable> table_;
};

// A unique work-table name for one run (prefix, time, process and a counter).
QString MonthlyWorkTableName(const QString& prefix);

struct MonthlyReportData {
    MonthlyPeriod period;
    // One entry per month row; none when no opening query ran (an estate run without estates).
    std::optional<std::vector<OpeningCells>> opening;
    std::vector<MonthlyLine> lines;   // empty: nothing extracted
    qint64 statements = 0;            // statements sent for the run
};

// The opening cells of every month row: one total and one read of the receipts grouped by month.
std::vector<OpeningCells> OpeningBalancesByMonth(Db& db, const MonthlySelection& s, const MonthlyPeriod& period);

// Everything one run reads. An estate selection without estates gives month rows only.
MonthlyReportData ReadMonthlyReport(Db& db, const MonthlySelection& s, ReportProgress* progress = nullptr);

} // namespace reports::monthly
