// Arrears still open at two cut-offs (charge months up to a month, unpaid at the end of a day,
// neither settled nor adjusted) per office and charge year, for households or owned parking
// spaces, and the household or parking-space lines behind one office and year.
#pragma once
#include "platform/Money.h"
#include "reports/arrears/YearlyCollections.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace reports::arrears {

struct YearlyArrearsSelection {
    QStringList officeCodes;   // 楼表.管理处, or 车位说明表.管理处 for parking
    QStringList itemCodes;     // WYZJ.ZJ_LX
    QStringList natureCodes;   // WYZJ.FWXZ_DH; empty: every nature, an empty one too
    QString month;             // the receivable cut-off month "yyyymm"
    QDate date;                // the receipt cut-off day, whole
    bool parking = false;      // receivables of owned parking spaces instead of households'
};

// The year range and the per-office sums in one read snapshot (two statements). Settled and
// adjusted household rows take part in the range, never in the sums.
YearlySums YearlyArrears(Db& db, const YearlyArrearsSelection& s);

struct YearlyArrearsLine {
    std::optional<QString> address;   // none when a part of it is Null
    QString name, area;               // area as stored; empty when Null
    QString firstMonth, lastMonth;
    Money amount;
};

// The office's arrears of the charge year (up to the cut-off month in its year; every year up
// to it when none): households grouped by room, name and area; parking spaces by ownership.
std::vector<YearlyArrearsLine> YearlyArrearsDetail(Db& db, const YearlyArrearsSelection& s, const QString& office,
                                                   std::optional<int> year);

} // namespace reports::arrears
