// The monthly receivables that the household standards call for but that were never written:
// for the households of chosen rooms, one item and a month range, each month priced by the
// standard in force in it and having no row of the household and item at all.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Db;

// One WYDJ row as the in-force rule reads it.
struct StandardStart {
    qint64 id = 0;
    QDate start;                       // StDate
    Money amount;                      // JE
    bool billable = false;             // JE and BZ both non-zero
};

// The amount in force in `month` ("yyyymm") among a household's rows of one item: the rows with
// the latest start not after the month (any day of a month counts for the whole month); the
// billable one of them that holds over the others (data::charges::HoldsOver). None when no row has started or none of the
// latest is billable.
std::optional<Money> BillableAmountInForce(const std::vector<StandardStart>& rows, const QString& month);

// The months from first to last ("yyyymm"); none when first is after last.
QStringList CompletenessMonths(const QString& first, const QString& last);

struct MissingReceivable {
    QString address;                   // the building's address
    QString name;                      // 业主表.姓名
    QString month;
    Money amount;
    qint64 householdId = 0;
    QString nature;                    // 室表.房屋性质
};

// Every household of the rooms with a billable row of the item, whatever its state, and each of
// the months in which a billable standard is in force and the household has no row of the item;
// a moved-out household ("迁出") only up to the month of its move-out date (or, without one, of
// the day its move-out was recorded).
// `progress` gets the count of households examined and their number.
std::vector<MissingReceivable> FindMissingReceivables(Db& db, const std::vector<qint64>& roomIds, const QString& item,
                                                      const QStringList& months,
                                                      const std::function<void(int done, int total)>& progress = {});

// A listed row to write.
struct FillRow {
    qint64 householdId = 0;
    QString month;
    Money amount;
    QString nature;
};

// Writes each row that is still missing with its ZJ_HM, in write batches of several hundred rows,
// skipping rows that another workstation or a generation has written since the search.
// backDatedOn, when set, marks rows of months before its month with that date. `written` gets the
// row number (from 1) of each row once its batch is committed, and whether that row was stored
// (false when it was found already written). Throws on a failure; rows of batches committed
// before stay. Returns the number written.
int FillMissingReceivables(Db& db, const QString& item, const std::vector<FillRow>& rows,
                           const std::optional<QDate>& backDatedOn,
                           const std::function<void(int rowNumber, bool stored)>& written = {});

// The error log of a failed fill, lines ending CR LF; the supplier's fax and e-mail lines only
// when given.
QString FillErrorLog(const QString& caption, const QString& description, const QString& fax, const QString& email);
