// The monthly receivables: for the chosen households or leases, items, house natures and months,
// a WYZJ row from each current standard's amount wherever the household has none yet. Runs as
// sets: the standards are read once, as a stream, and written in batches of a few thousand rows
// (on PostgreSQL each twice the one before, up to sixteen thousand), only one batch's standards and
// charges held at a time. Several batches share a transaction, each commit after twice the rows of the one
// before, or sooner after a few seconds of holding the write lock; on SQLite the rows committed
// are checkpointed once, at the end.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Db;

// A month text "yyyymm": six digits reading as a year and a month 01-12.
bool IsMonthText(const QString& text);
// The months from first to last ("yyyymm" each), or nullopt when the range is not valid: both six
// characters reading as a year and a month 01-12, the first not after the last.
std::optional<QStringList> MonthRange(const QString& first, const QString& last);

// True when the estate has a closed period at or after the month.
bool IsEstateClosedFrom(Db& db, const QString& estate, const QString& month);

struct GenerationSelection {
    QStringList months;                // from MonthRange
    QStringList items;                 // SETUPSFXM.DH
    QStringList natures;               // FWXZK.FWXZ_DH
    std::vector<qint64> debtors;       // 业主表.ZH_ID, or 租赁户表.租赁ID for lessees, in list order
    bool lessees = false;
};

// Writes the rows and returns how many it added. afterBatch gets the running count after each
// commit; rows committed stay when a later batch fails. A batch holds whole
// debtors, each charge with all its months.
int GenerateMonthlyReceivables(Db& db, const GenerationSelection& selection, const QString& userId,
                               const std::function<void(int added)>& afterBatch = {});
