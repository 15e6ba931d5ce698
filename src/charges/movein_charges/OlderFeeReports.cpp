/*
 * Builds the print job of each household fee report and registers the layouts drawn for the same
 * report files. The two sides meet in the file name and in the formulas: the job writes the office
 * entry into gyd, and a layout's query reads the code back out of it. Conditions on charging and
 * period are written only into the job's selection formula, while the layout queries restrict by
 * office.
 */
#include "charges/movein_charges/OlderFeeReports.h"

#include "charges/movein_charges/OlderMoveInData.h"
#include "shell/OfficeScope.h"

namespace {

const QString kHouseholdsOfOffice =
    QStringLiteral("FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID "
                   "WHERE 楼表.管理处 = ?");

// The office code of gyd's "【code name】".
QString officeOf(const ReportInputs& in)
{
    // Without gyd the entry stays empty. With "【01 东苑】" both brackets are removed, leaving "01
    // 东苑", whose code is "01".
    const auto gyd = in.fields.find(QStringLiteral("gyd"));
    QString entry = gyd == in.fields.end() ? QString() : gyd->second;
    entry.remove(QChar(0x3010)).remove(QChar(0x3011));
    return OfficeCodeOf(entry);
}

// The office comes first, then the period; an empty formula adds no line.
QStringList subtitles(const ReportInputs& in)
{
    QStringList out;
    for (const char* name : {"gyd", "tjrq"}) {
        const auto f = in.fields.find(QString::fromUtf8(name));
        if (f != in.fields.end() && !f->second.isEmpty()) out << f->second;
    }
    return out;
}

ReportLayout householdsLayout(const QString& title, const QString& amountHeading, const QString& dateColumn)
{
    ReportLayout layout;
    layout.title = title;
    layout.headings = {QStringLiteral("地址"), QStringLiteral("住户"), amountHeading, dateColumn};
    // The lambda holds its own copy of dateColumn because it runs after this function has
    // returned.
    layout.query = [dateColumn](const ReportInputs& in, QString& sql, QVariantList& params, QString& tail) {
        // dateColumn is both the heading and the column name joined into the SQL, so it must name
        // a real column of 业主表.
        sql = "SELECT " + movein::OlderAddressSql("楼表", "室表") + ", 业主表.姓名, 业主表.ZH_yszf, 业主表." + dateColumn + " "
              + kHouseholdsOfOffice;
        params << officeOf(in);
        // The ordering is kept out of sql, which ends in its WHERE clause and can still take
        // further AND conditions.
        tail = QStringLiteral("ORDER BY 楼表.路, 楼表.号, 室表.室, 业主表.ZH_ID");
    };
    // Columns count from 0, so 2 is ZH_yszf; it must follow any change to the SELECT list.
    layout.amounts = {2};
    layout.summed = {2};
    layout.subtitles = subtitles;
    return layout;
}

} // namespace

ReportJob OlderFeeReportJob(OlderFeeReport report, const QString& officeEntry, bool byDate, const QString& from,
                            const QString& to, const QString& folder)
{
    static const char* const files[] = {"新进户收费汇总.rpt", "新进户欠帐汇总.rpt", "进户收费项目.rpt"};
    ReportJob job;
    // The enum value indexes files, so both must keep the same order. A folder with or without its
    // closing backslash gives the same path.
    job.reportFile = folder + (folder.endsWith(u'\\') ? QString() : QStringLiteral("\\")) + QString::fromUtf8(files[int(report)]);
    job.connectText = ReportConnectText();
    job.formulas[0] = "gyd='【" + officeEntry + "】'";
    // "2026,01,01" and "2026,01,31" give " IN DATE(2026,01,01) TO DATE(2026,01,31)".
    const QString range = " IN DATE(" + from + ") TO DATE(" + to + ")";
    switch (report) {
    case OlderFeeReport::Charged:
        job.formulas[1] = QString();
        job.selectionFormula = byDate ? "NOT ISNULL({业主表.ZH_yszf}) AND {业主表.开始收费日期}" + range
                                      : QStringLiteral("NOT ISNULL({业主表.ZH_yszf}) AND not isnull({业主表.开始收费日期})");
        break;
    case OlderFeeReport::InArrears:
        job.formulas[1] = QString();
        // These households have no 开始收费日期 to compare, so the period applies to 进户日期.
        job.selectionFormula = QStringLiteral("NOT ISNULL({业主表.ZH_yszf}) AND ISNULL({业主表.开始收费日期})")
                               + (byDate ? " AND {业主表.进户日期}" + range : QString());
        break;
    case OlderFeeReport::ByItem:
        job.formulas[1] = byDate ? "tjrq='" + from + " - " + to + "'" : QStringLiteral("tjrq='〖全部〗'");
        job.selectionFormula = QStringLiteral("NOT ISNULL({业主表.开始收费日期})") + (byDate ? " AND {业主表.开始收费日期}" + range : QString());
        break;
    }
    job.action = 1;
    return job;
}

void RegisterOlderFeeLayouts()
{
    RegisterReportLayout(QStringLiteral("新进户收费汇总.rpt"),
                         householdsLayout(QStringLiteral("新进户收费汇总"), QStringLiteral("收款金额"), QStringLiteral("开始收费日期")));
    RegisterReportLayout(QStringLiteral("新进户欠帐汇总.rpt"),
                         householdsLayout(QStringLiteral("新进户欠帐汇总"), QStringLiteral("应收金额"), QStringLiteral("进户日期")));
    ReportLayout items;
    items.title = QStringLiteral("进户收费项目汇总");
    items.headings = {QStringLiteral("收费项目"), QStringLiteral("金额")};
    items.query = [](const ReportInputs& in, QString& sql, QVariantList& params, QString& tail) {
        sql = "SELECT WYZF.ZF_xm, ROUND(SUM(WYZF.ZF_je), 4) FROM WYZF INNER JOIN 业主表 ON WYZF.ZH_ID = 业主表.ZH_ID "
              "INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID "
              "WHERE 楼表.管理处 = ? AND WYZF.ZF_xm IS NOT NULL";
        params << officeOf(in);
        // Grouping also waits in the tail, since a condition on single rows has to stand before
        // GROUP BY.
        tail = QStringLiteral("GROUP BY WYZF.ZF_xm ORDER BY WYZF.ZF_xm");
    };
    items.amounts = {1};
    items.summed = {1};
    items.subtitles = subtitles;
    RegisterReportLayout(QStringLiteral("进户收费项目.rpt"), std::move(items));
}
