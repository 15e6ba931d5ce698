// Preparing notices for the merged-bill screen: the work table of one print, holding the notices
// to print in print order (column XH), and the header values of the printing office.
#pragma once
#include "shell/MergedBillHandOff.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class Db;

// Which notices a print takes: those of the items text (LXTJ, exactly), of the stored natures and
// of the current households among those chosen, whose first month lies in the range.
struct NoticePrintSelection {
    QString itemText;                  // LXTJ
    QStringList natures;               // FWXZ_DH stored on the notice
    std::vector<qint64> households;    // 业主表.ZH_ID
    QString firstMonth;
    QString lastMonth;
};

// "_" + the post code + the time "yyyyMMddHHmmss", with a counter appended while a table of that
// name exists. A post code of other than letters, digits and "_" is replaced by "post".
QString NoticeWorkTableSuffix(Db& db, const QString& postCode, const QDateTime& at);

// Creates the work table (dropping one of the same name) and fills it; returns the row count.
int FillNoticeWorkTable(Db& db, const QString& table, const NoticePrintSelection& selection);

// Sets pairs 0-5 of `fields` from the office's row of 设置管理处; all six values are empty when
// the office is not found.
void SetNoticeBillFields(Db& db, const QString& officeCode, const QDate& printDate, BillFields& fields);
