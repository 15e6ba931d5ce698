/*
 * Builds one of two ledgers as a SELECT, stores its rows in a work table and prints that table
 * through the report engine. PrintLedger drives a run: it picks the SELECT and the matching column
 * list, creates and fills the table, then runs a job that carries the table's name and the title
 * formula. The layouts registered at the end read the same columns back in 行号 order and undo the
 * title's quoting. Both ledgers share one table definition and differ in 联系方式, which the
 * building-room list lacks. A ledger's SELECT, column list and layout must therefore change
 * together.
 */
#include "reports/property/HouseholdLedgerData.h"

#include "data/reference/ListSql.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "shell/ReportRun.h"
#include "reports/frame/ReportWorkTable.h"
#include "shell/MergedBillHandOff.h"

namespace reports {

namespace {

// %1 takes the 联系方式 column or nothing. The INSERT does not name 行号, so its value comes from the
// database, and the layouts sort by it.
const QString kLedgerColumns =
    QStringLiteral("DZ VARCHAR(500), 姓名 VARCHAR(100), FWXZ_XZ VARCHAR(100), 进户日期 VARCHAR(19), %1"
                   "开始收费日期 VARCHAR(19), 建筑面积 NUMERIC(18,4), 行号 KEY_ID");

// The building-room address: 路, 弄 and 支弄 unless Null or "0", 号 and "号", 室 and "室"; a Null
// road, number or room leaves the whole address Null.
QString LaneAddressSql()
{
    return QStringLiteral("(b.路 || CASE WHEN b.弄 IS NOT NULL AND b.弄 <> '0' THEN b.弄 || '弄' ELSE '' END"
                          " || CASE WHEN b.支弄 IS NOT NULL AND b.支弄 <> '0' THEN b.支弄 || '支弄' ELSE '' END"
                          " || b.号 || '号' || r.室 || '室')");
}

} // namespace

// Starts from 业主表, so a room without a current household gives no row and a room with two gives
// two. The output columns keep the order of PrintLedger's column list, because INSERT with SELECT
// matches them by position, not by name.
ReportStatement HouseholdLedgerSelect(const KeyTable& buildings, const HouseholdLedgerFilter& f)
{
    ReportStatement s;
    s.add("SELECT (" + BuildingAddressSql("b") + " || r.室 || '室') AS DZ, y.姓名, COALESCE(n.FWXZ_XZ, '') AS FWXZ_XZ, "
          "y.进户日期, y.联系方式, y.开始收费日期, r.建筑面积 FROM 业主表 y JOIN 室表 r ON r.S_ID = y.S_ID "
          "JOIN 楼表 b ON b.L_ID = r.L_ID LEFT JOIN FWXZK n ON n.FWXZ_DH = r.房屋性质 WHERE y.说明 = '新进户'");
    // Each add brings its text together with its own parameters, which keeps the values in the
    // order of the question marks whichever filters are set.
    if (f.natureCode) s.add(" AND r.房屋性质 = ?", {*f.natureCode});
    if (f.moveIn) s.add(" AND ").add(DayInRange("y.进户日期", f.moveIn->first, f.moveIn->second));
    if (f.contractUnit) {
        if (f.unitEquals()) s.add(" AND r.合同单位 = ?", {*f.contractUnit});
        else s.add(" AND r.合同单位 LIKE ? ESCAPE '!'", {data::reference::LikeContainsPattern(*f.contractUnit)});
    }
    s.add(" AND " + buildings.in("b.L_ID"), buildings.params());
    s.add(" ORDER BY " + BuildingOrderSql("b") + ", b.L_ID, " + RoomOrderSql("r") + ", y.ZH_ID");
    return s;
}

ReportStatement BuildingRoomSelect(const KeyTable& buildings, const std::optional<QString>& natureCode)
{
    ReportStatement s;
    // 说明 = '新进户' belongs in the join condition: in the WHERE it would drop the rooms without a
    // current household, which now appear with a Null name and Null dates.
    s.add("SELECT " + LaneAddressSql() + " AS DZ, y.姓名, COALESCE(n.FWXZ_XZ, '') AS FWXZ_XZ, y.进户日期, "
          "y.开始收费日期, r.建筑面积 FROM 室表 r JOIN 楼表 b ON b.L_ID = r.L_ID LEFT JOIN FWXZK n ON n.FWXZ_DH = r.房屋性质 "
          "LEFT JOIN 业主表 y ON y.S_ID = r.S_ID AND y.说明 = '新进户' WHERE (" + buildings.in("b.L_ID") + ")",
          buildings.params());
    if (natureCode) s.add(" AND r.房屋性质 = ?", {*natureCode});
    // Length before text puts numbers held as text in order of size: "9" (length 1) comes before
    // "10" (length 2), which plain text order would reverse. S_ID keeps the rows of one room
    // together.
    s.add(" ORDER BY " + NullsFirst({"length(b.路)", "b.路", "length(b.弄)", "b.弄", "length(b.支弄)", "b.支弄", "length(b.号)",
                                     "b.号"}) +
          ", b.L_ID, " + RoomOrderSql("r") + ", r.S_ID, y.ZH_ID");
    return s;
}

QString LedgerReportFile(LedgerReport report)
{
    return report == LedgerReport::Households ? QStringLiteral("ZHSJHZ.rpt") : QStringLiteral("loushihz.rpt");
}

QString LedgerWorkTableName() { return QStringLiteral("temp台帐") + gWorkTableSuffix; }

QString LedgerTitleFormula(const QString& title)
{
    QString quoted = title;
    quoted.replace(u'\'', QStringLiteral("''"));
    return "bt='" + quoted + "'";
}

int PrintLedger(Db& db, const LedgerPrint& print, Canvas& canvas, ReportProgress* progress)
{
    const bool households = print.report == LedgerReport::Households;
    if (progress) progress->step(QStringLiteral("正在生成台帐数据"));
    // keys must outlive the INSERT, whose SELECT refers to it, and table must outlive RunReport,
    // which reads it by name.
    const KeyTable keys(db, QStringLiteral("zhtz_buildings"), print.buildings);
    const ReportStatement select =
        households ? HouseholdLedgerSelect(keys, print.filter) : BuildingRoomSelect(keys, print.filter.natureCode);
    const QString columns = households ? QStringLiteral("DZ, 姓名, FWXZ_XZ, 进户日期, 联系方式, 开始收费日期, 建筑面积")
                                       : QStringLiteral("DZ, 姓名, FWXZ_XZ, 进户日期, 开始收费日期, 建筑面积");
    const ReportWorkTable table(
        db, LedgerWorkTableName(),
        WorkTableColumns{applyDialect(kLedgerColumns.arg(households ? QStringLiteral("联系方式 VARCHAR(100), ") : QString()),
                                      db.engine())});
    db.exec("INSERT INTO " + table.name() + " (" + columns + ") " + select.sql, select.params);
    if (progress) {
        progress->step(QStringLiteral("正在打印"));
        // The last chance to cancel before anything goes to the canvas.
        progress->check();
    }
    ReportJob job;
    job.reportFile = print.folder + "\\" + LedgerReportFile(print.report);
    job.connectText = print.connectText;
    job.tableLocation = table.name();
    job.formulas[0] = LedgerTitleFormula(print.title);
    job.action = 1;
    const int printed = RunReport(db, job, canvas);
    if (progress) progress->check();
    return printed;
}

namespace {

ReportLayout LedgerLayout(const QString& title, const QStringList& headings, const QString& columns)
{
    ReportLayout layout;
    layout.title = title;
    layout.headings = headings;
    // Counted from 0: seven headings give 6 and six give 5, so 建筑面积 has to stay the last column.
    layout.amounts = {int(headings.size()) - 1};   // 建筑面积
    // columns is captured by value, since the query is called after this function has returned.
    layout.query = [columns](const ReportInputs& in, QString& sql, QVariantList&, QString& tail) {
        if (in.table.isEmpty()) throw ReportError(QStringLiteral("没有数据表"));
        sql = "SELECT " + columns + " FROM " + in.table + " WHERE 1 = 1";
        tail = QStringLiteral("ORDER BY 行号");
    };
    // Reverses the doubling of LedgerTitleFormula: A''B in the field prints as A'B. A missing or
    // blank title gives no subtitle.
    layout.subtitles = [](const ReportInputs& in) {
        const auto bt = in.fields.find(QStringLiteral("bt"));
        QString text = bt == in.fields.end() ? QString() : bt->second;
        text.replace(QStringLiteral("''"), QStringLiteral("'"));
        return text.trimmed().isEmpty() ? QStringList() : QStringList{text.trimmed()};
    };
    return layout;
}

} // namespace

void RegisterHouseholdLedgerLayouts()
{
    // The name comes from LedgerReportFile, as does the end of the job's reportFile in
    // PrintLedger, so the two agree.
    RegisterReportLayout(LedgerReportFile(LedgerReport::Households),
                         LedgerLayout(QStringLiteral("住户台帐"),
                                      {"地址", "姓名", "房屋性质", "进户日期", "联系方式", "开始收费日期", "建筑面积"},
                                      QStringLiteral("DZ, 姓名, FWXZ_XZ, 进户日期, 联系方式, 开始收费日期, 建筑面积")));
    RegisterReportLayout(LedgerReportFile(LedgerReport::BuildingRooms),
                         LedgerLayout(QStringLiteral("楼室信息"), {"地址", "姓名", "房屋性质", "进户日期", "开始收费日期", "建筑面积"},
                                      QStringLiteral("DZ, 姓名, FWXZ_XZ, 进户日期, 开始收费日期, 建筑面积")));
}

} // namespace reports
