/*
 * Stores grades, their dated rates and the items each rate breaks down into, linked by grade code
 * and start month rather than by row ID. Recording a rate can also carry the items forward and
 * copy the rate into the grade row. Readers then pick a breakdown either by the month in force or
 * by an exact start month.
 */
#include "charges/GradedStandardData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

#include <QRegularExpression>
#include <limits>

namespace {

const QString kGradeColumns =
    QStringLiteral("SELECT ID, 管理处, 代号, 名称, 对应项目, 对应项目编号, 金额, 精度, 开始年月 FROM 分等收费标准 ");

// The values are positional and must follow the field order of GradeRecord, where the item name
// comes before the item code.
GradeRecord gradesReadGrade(const Row& r)
{
    return {r.toLongLong("ID"),   r.text("管理处"),  r.text("代号"),
            r.text("名称"),       r.text("对应项目"), r.text("对应项目编号"),
            Decimal::fromVariant(r.value("金额")), r.text("精度"), r.text("开始年月")};
}

std::optional<int> gradesOptionalInt(const Row& r, const QString& column)
{
    return r.isNull(column) ? std::nullopt : std::optional<int>(r.toInt(column));
}

// The order matches the column lists of both the insert and the update, so a new column has to be
// added in all three places. A missing cancel month becomes NULL, which the in-force query reads
// as not cancelled.
QVariantList gradesBreakdownValues(const BreakdownRow& row)
{
    return {row.gradeCode,
            row.itemCode,
            row.itemName,
            textOrNull(row.accountName),
            textOrNull(row.accountCode),
            row.amount.toVariant(),
            row.share.toString(),
            row.month,
            row.cancelMonth ? QVariant(*row.cancelMonth) : QVariant()};
}

} // namespace

std::vector<GradeRecord> GradesOf(Db& db, const QString& officeCode, const QString& itemCode)
{
    std::vector<GradeRecord> out;
    for (const Row& r : db.query(kGradeColumns + "WHERE 管理处 = ? AND 对应项目编号 = ? ORDER BY 代号",
                                 {officeCode, itemCode}))
        out.push_back(gradesReadGrade(r));
    return out;
}

std::optional<GradeRecord> GradeByCode(Db& db, const QString& code)
{
    const auto row = db.queryOne(kGradeColumns + "WHERE 代号 = ?", {code});
    if (!row) return std::nullopt;
    return gradesReadGrade(*row);
}

bool GradeCodeTaken(Db& db, const QString& code)
{
    return db.scalar("SELECT count(*) FROM 分等收费标准 WHERE 代号 = ?", {code}).toInt() > 0;
}

std::optional<qint64> InsertGrade(Db& db, const GradeRecord& grade)
{
    if (GradeCodeTaken(db, grade.code)) return std::nullopt;
    try {
        return db.insert("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目编号, 对应项目) VALUES (?, ?, ?, ?, ?)",
                         {grade.officeCode, grade.code, grade.name, grade.itemCode, grade.itemName});
    } catch (const DbError&) {
        // The unique index refused it: another workstation took the code after the check.
        if (db.transactionDepth() == 0 && GradeCodeTaken(db, grade.code)) return std::nullopt;
        throw;
    }
}

void DeleteGrade(Db& db, qint64 id) { db.exec("DELETE FROM 分等收费标准 WHERE ID = ?", {id}); }

std::vector<GradeRate> RatesOfGrade(Db& db, const QString& code)
{
    std::vector<GradeRate> out;
    for (const Row& r : db.query("SELECT ID, 开始年月, 金额, 精度 FROM 分等收费标准记录 WHERE 代号 = ? "
                                 "ORDER BY 开始年月, ID",
                                 {code}))
        out.push_back({r.toLongLong("ID"), r.toInt("开始年月"), Decimal::fromVariant(r.value("金额")), r.text("精度")});
    return out;
}

void RecordRate(Db& db, const NewRate& rate)
{
    Transaction batch(db);
    db.exec("INSERT INTO 分等收费标准记录 (代号, 开始年月, 金额, 精度) VALUES (?, ?, ?, ?)",
            {rate.gradeCode, rate.month, rate.rate.toString(), rate.precision});
    if (rate.keepItems) {
        // The items come from all of the grade's earlier rates, not just the latest, and DISTINCT
        // folds repeats into one. An item whose name or account differs between rates is therefore
        // carried once per variant. The cancel month is not copied, so a carried item starts
        // uncancelled.
        const Rows items = db.query("SELECT DISTINCT 分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号 "
                                    "FROM 分等收费标准明细 WHERE 分等代号 = ?",
                                    {rate.gradeCode});
        for (const Row& r : items)
            db.exec("INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, "
                    "执行年月) VALUES (?, ?, ?, ?, ?, 0, 0, ?)",
                    {r.value("分等代号"), r.value("项目编号"), r.value("项目名称"), r.value("对应科目"),
                     r.value("对应科目编号"), rate.month});
    }
    // Without this flag the rate enters the history only, and the grade row keeps its present
    // amount, precision and start month.
    if (rate.makeCurrent)
        db.exec("UPDATE 分等收费标准 SET 金额 = ?, 精度 = ?, 开始年月 = ? WHERE 代号 = ?",
                {rate.rate.toString(), rate.precision, QString::number(rate.month), rate.gradeCode});
    batch.commit();
}

std::optional<int> ParseMonth(const QString& text)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    // "202412" gives 202412, while "202413" and "2024-1" give none.
    if (!sixDigits.match(text).hasMatch() || text.right(2).toInt() > 12) return std::nullopt;
    return text.toInt();
}

namespace {
const QString kBreakdownColumns = QStringLiteral("SELECT ID, 分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, "
                                                 "执行年月, 取消年月 FROM 分等收费标准明细 ");

std::vector<BreakdownRow> gradesReadBreakdown(const Rows& rows)
{
    std::vector<BreakdownRow> out;
    for (const Row& r : rows) {
        BreakdownRow b;
        b.id = r.toLongLong("ID");
        b.gradeCode = r.text("分等代号");
        b.itemCode = r.text("项目编号");
        b.itemName = r.text("项目名称");
        b.accountName = r.text("对应科目");
        b.accountCode = r.text("对应科目编号");
        b.amount = AmountOrZero(r, "分等收费标准明细", "金额");
        // A NULL share reads as zero, and every share is brought to the same eight decimals that
        // ShareOfRate produces.
        b.share = Decimal::fromVariant(r.value("比例")).value_or(Decimal()).rescaled(8, Rounding::HalfAwayFromZero);
        b.month = r.toInt("执行年月");
        b.cancelMonth = gradesOptionalInt(r, "取消年月");
        out.push_back(b);
    }
    return out;
}
} // namespace

// With rates starting in 202401 and 202407, month 202406 selects the first and 202409 the second.
// A row cancelled in 202409 still counts in 202408 but not in 202409. Before the first start month
// the maximum is NULL, which equals nothing, so the result is empty.
std::vector<BreakdownRow> BreakdownInForce(Db& db, const QString& gradeCode, int month)
{
    // A rate's start month is its record's 开始年月 and its rows' 执行年月; a rate recorded without
    // rows has an empty breakdown.
    return gradesReadBreakdown(db.query(
        kBreakdownColumns + "WHERE 分等代号 = ? AND 执行年月 = (SELECT max(m) FROM ("
                            "SELECT 开始年月 AS m FROM 分等收费标准记录 WHERE 代号 = ? AND 开始年月 <= ? UNION ALL "
                            "SELECT 执行年月 FROM 分等收费标准明细 WHERE 分等代号 = ? AND 执行年月 <= ?) starts) "
                            "AND (取消年月 IS NULL OR 取消年月 > ?) ORDER BY 项目编号, ID",
        {gradeCode, gradeCode, month, gradeCode, month, month}));
}

std::vector<BreakdownRow> BreakdownOfRate(Db& db, const QString& gradeCode, int month)
{
    return gradesReadBreakdown(
        db.query(kBreakdownColumns + "WHERE 分等代号 = ? AND 执行年月 = ? ORDER BY 项目编号, ID", {gradeCode, month}));
}

qint64 InsertBreakdownRow(Db& db, const BreakdownRow& row)
{
    return db.insert("INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, "
                     "执行年月, 取消年月) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     gradesBreakdownValues(row));
}

// Overwrites every column from the given row, so a row passed without a cancel month loses its
// cancellation. The ID is appended last to fill the WHERE placeholder.
void UpdateBreakdownRow(Db& db, const BreakdownRow& row)
{
    QVariantList values = gradesBreakdownValues(row);
    values << row.id;
    db.exec("UPDATE 分等收费标准明细 SET 分等代号 = ?, 项目编号 = ?, 项目名称 = ?, 对应科目 = ?, 对应科目编号 = ?, "
            "金额 = ?, 比例 = ?, 执行年月 = ?, 取消年月 = ? WHERE ID = ?",
            values);
}

void DeleteBreakdownRow(Db& db, qint64 id) { db.exec("DELETE FROM 分等收费标准明细 WHERE ID = ?", {id}); }

void CancelBreakdownRows(Db& db, const std::vector<qint64>& ids, int month)
{
    // Either all listed rows receive the month or none do; an empty list changes nothing.
    Transaction batch(db);
    for (qint64 id : ids) db.exec("UPDATE 分等收费标准明细 SET 取消年月 = ? WHERE ID = ?", {month, id});
    batch.commit();
}

std::optional<Decimal> ShareOfRate(Money amount, const Decimal& rate)
{
    if (rate.isZero()) return std::nullopt;
    // For an amount of 12.5 the raw value is 125000, read with two decimals as 1250.00; divided by
    // a rate of 50 that gives 25 percent. Shifting the scale avoids a separate multiplication by
    // 100. A quotient too large for the type ends as none.
    try {
        // amount · 100, exactly: its ten-thousandths read as hundredths
        return Decimal::fromScaled(amount.raw(), 2).dividedBy(rate, 8, Rounding::HalfAwayFromZero);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}
