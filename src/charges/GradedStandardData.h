// Graded charge standards: the grades of an estate and item (分等收费标准), their rate history
// (分等收费标准记录) and each rate's breakdown into graded charge items (分等收费标准明细). This
// module is the only writer of the three tables. Months are integers yyyymm.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

struct GradeRecord {
    qint64 id = 0;
    QString officeCode;                 // 管理处
    QString code;                       // 代号, unique over all estates and items
    QString name;                       // 名称
    QString itemName;                   // 对应项目
    QString itemCode;                   // 对应项目编号
    std::optional<Decimal> rate;        // 金额 of the current rate; none until one is made current
    QString precision;                  // 精度 of the current rate
    QString startMonth;                 // 开始年月 of the current rate
};

struct GradeRate {
    qint64 id = 0;
    int month = 0;                      // 开始年月
    std::optional<Decimal> rate;        // 金额
    QString precision;                  // 精度
};

struct BreakdownRow {
    qint64 id = 0;
    QString gradeCode;                  // 分等代号
    QString itemCode;                   // 项目编号
    QString itemName;                   // 项目名称
    QString accountName;                // 对应科目
    QString accountCode;                // 对应科目编号
    Money amount;                       // 金额, four decimals
    Decimal share;                      // 比例, percent of the rate, eight decimals
    int month = 0;                      // 执行年月
    std::optional<int> cancelMonth;     // 取消年月; none while in force
};

// The grades of the estate and item, by code.
std::vector<GradeRecord> GradesOf(Db& db, const QString& officeCode, const QString& itemCode);
std::optional<GradeRecord> GradeByCode(Db& db, const QString& code);
bool GradeCodeTaken(Db& db, const QString& code);
// The new grade's ID, or none when the code is taken (also when another workstation took it
// between the check and the insert).
std::optional<qint64> InsertGrade(Db& db, const GradeRecord& grade);
// Removes the grade row only: its rates and breakdown stay under the code.
void DeleteGrade(Db& db, qint64 id);

// The grade's rates by start month.
std::vector<GradeRate> RatesOfGrade(Db& db, const QString& code);
struct NewRate {
    QString gradeCode;
    int month = 0;
    Decimal rate;
    QString precision;
    bool keepItems = false;             // carry the grade's breakdown items over with amount 0
    bool makeCurrent = false;           // copy the rate into the grade row
};
// Records the rate, the carried items and the grade's current rate in one transaction.
void RecordRate(Db& db, const NewRate& rate);

// A month typed as six digits "yyyymm" whose month part is not above 12; none otherwise.
std::optional<int> ParseMonth(const QString& text);

// The breakdown in force in the month: the rows of the grade's rate with the latest start month
// not after it, by item code, without the rows cancelled in or before the month. The reader of
// the household grade screen and the standard change request.
std::vector<BreakdownRow> BreakdownInForce(Db& db, const QString& gradeCode, int month);
// Every row of the grade's rate that starts in the month, cancelled ones included, by item code:
// what the breakdown panel lists so cancelled rows can still be seen and corrected.
std::vector<BreakdownRow> BreakdownOfRate(Db& db, const QString& gradeCode, int month);
qint64 InsertBreakdownRow(Db& db, const BreakdownRow& row);
void UpdateBreakdownRow(Db& db, const BreakdownRow& row);
void DeleteBreakdownRow(Db& db, qint64 id);
// Sets 取消年月 of every listed row in one transaction.
void CancelBreakdownRows(Db& db, const std::vector<qint64>& ids, int month);

// The amount as a percentage of the rate, rounded half away from zero to eight decimals; none
// for a zero rate or a share beyond range.
std::optional<Decimal> ShareOfRate(Money amount, const Decimal& rate);
