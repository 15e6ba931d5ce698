#include "receivables/movein_receipts/MoveInStatement.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/report/ReportEngine.h"

QString MoveInStatementViewName(const QString& suffix) { return QStringLiteral("进户收费") + suffix; }

void CreateMoveInStatementView(Db& db, const QString& view, const QString& officeCode, qint64 householdId)
{
    if (!Db::isSafeTableName(view)) throw DbError(DbError::kStatementFailure, QStringLiteral("视图名称不合法: ") + view);
    db.exec("DROP VIEW IF EXISTS " + view);
    // A view takes no parameters: the household enters as an integer, the office as a literal.
    db.exec("CREATE VIEW " + view
            + " AS SELECT COALESCE(L.路, '') "
              "|| CASE WHEN L.弄 IS NULL OR L.弄 = '0' THEN '' ELSE L.弄 || '弄' END "
              "|| CASE WHEN L.支弄 IS NULL OR L.支弄 = '0' THEN '' ELSE L.支弄 || '支弄' END "
              "|| COALESCE(L.号, '') || '号' || CASE WHEN S.室 IS NULL THEN '' ELSE S.室 || '室' END AS DZ, "
              "Y.姓名, W.ZF_xm, W.ZF_je, Y.ZH_ID FROM 楼表 L INNER JOIN 室表 S ON L.L_ID = S.L_ID "
              "INNER JOIN 业主表 Y ON S.S_ID = Y.S_ID INNER JOIN WYZF W ON Y.ZH_ID = W.ZH_ID "
              "WHERE Y.说明 = '新进户' AND L.管理处 = "
            + SqlTextLiteral(officeCode) + " AND Y.ZH_ID = " + QString::number(householdId));
}

ReportJob MoveInStatementJob(const QString& view, const QString& folder)
{
    ReportJob job;
    job.reportFile = folder + QStringLiteral("\\进户收费.rpt");
    job.connectText = ReportConnectText();
    job.tableLocation = view;
    job.action = 1;
    return job;
}

void RegisterMoveInStatementLayout()
{
    ReportLayout layout;
    layout.title = QStringLiteral("进户收费清单");
    layout.headings = {QStringLiteral("地址"), QStringLiteral("姓名"), QStringLiteral("收费项目"), QStringLiteral("金额")};
    layout.query = [](const ReportInputs& in, QString& sql, QVariantList&, QString& tail) {
        if (in.table.isEmpty()) throw ReportError(QStringLiteral("没有数据表"));
        sql = "SELECT DZ, 姓名, ZF_xm, ZF_je FROM " + in.table + " WHERE 1 = 1";
        tail = QStringLiteral("ORDER BY ZF_xm");
    };
    layout.amounts = {3};
    layout.summed = {3};
    RegisterReportLayout(QStringLiteral("进户收费.rpt"), std::move(layout));
}
