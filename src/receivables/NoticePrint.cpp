/*
 * Prepares one print run of notices: it finds an unused table suffix, builds the work table and
 * sets the office's header values. The suffix has to be turned into a full table name before
 * FillNoticeWorkTable is called, since that function takes the name as given and drops a table
 * already bearing it.
 */
#include "receivables/NoticePrint.h"

#include "platform/db/Db.h"

#include <QRegularExpression>

namespace {

QString printPlaceholders(qsizetype count)
{
    QString s;
    for (qsizetype i = 0; i < count; ++i) s += i ? ",?" : "?";
    return s;
}

// Both %1 markers take the same number. COALESCE is needed because joining NULL with || would make
// the whole address NULL.
QString printAddressPart(int n)
{
    return QStringLiteral("COALESCE(楼表.地址%1, '') || COALESCE(楼表.字%1, '')").arg(n);
}

} // namespace

QString NoticeWorkTableSuffix(Db& db, const QString& postCode, const QDateTime& at)
{
    // The post code becomes part of a table name, which cannot be bound as a parameter, so other
    // characters are kept out: "20-1" turns into "post".
    static const QRegularExpression plain("^[A-Za-z0-9_]+$");
    const QString post = plain.match(postCode).hasMatch() ? postCode : QStringLiteral("post");
    const QString base = "_" + post + at.toString("yyyyMMddHHmmss");
    QString suffix = base;
    // The first suffix has no counter; if its table exists, "_2" is tried, then "_3", until a name
    // is free.
    for (int n = 2; db.tableExists(MergedBillWorkTable(suffix)); ++n) suffix = base + "_" + QString::number(n);
    return suffix;
}

int FillNoticeWorkTable(Db& db, const QString& table, const NoticePrintSelection& selection)
{
    if (!Db::isSafeTableName(table))
        throw DbError(DbError::kStatementFailure, QStringLiteral("工作表名称不合法: ") + table);
    // One text serves both the CREATE and the INSERT, so their columns cannot drift apart.
    // ROW_NUMBER is worked out after WHERE, so XH runs from 1 without gaps over the chosen
    // notices. Length before text sorts "9" ahead of "10".
    const QString columns =
        "ROW_NUMBER() OVER (ORDER BY length(COALESCE(楼表.地址1, '')), COALESCE(楼表.地址1, ''), "
        "length(COALESCE(楼表.地址2, '')), COALESCE(楼表.地址2, ''), length(COALESCE(楼表.地址3, '')), "
        "COALESCE(楼表.地址3, ''), length(COALESCE(楼表.地址4, '')), COALESCE(楼表.地址4, ''), "
        "length(COALESCE(HBDD.S_sh, '')), COALESCE(HBDD.S_sh, ''), HBDD.ZJ_CNY, HBDD.HB_ID) AS XH, "
        + printAddressPart(1) + " || " + printAddressPart(2) + " || " + printAddressPart(3) + " || "
        + printAddressPart(4)
        + " || COALESCE(HBDD.S_sh, '') || '室' AS DZ, HBDD.HB_ID, HBDD.ZJ_CNY AS Cny, HBDD.JinE, HBDD.DaXie AS DX, "
          "HBDD.ZH_Name AS Name, HBDD.S_CYBH AS CB, HBDD.FWXZ_DH, HBDD.ZJ_CNY1 AS CNY1, FWXZK.FWXZ_XZ "
          "FROM HBDD INNER JOIN 业主表 ON HBDD.ZH_ID = 业主表.ZH_ID INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID "
          "INNER JOIN FWXZK ON HBDD.FWXZ_DH = FWXZK.FWXZ_DH INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID";
    db.dropTableIfExists(table);
    // Created empty first: PostgreSQL takes no parameters in CREATE TABLE … AS.
    db.exec("CREATE TABLE " + table + " AS SELECT " + columns + " WHERE 1 = 0");
    // An empty IN list is not valid standard SQL; the empty table already exists at this point.
    if (selection.natures.isEmpty() || selection.households.empty()) return 0;

    // The order must match the placeholders in the INSERT: status, both months, items text,
    // natures, households.
    QVariantList params{QStringLiteral("新进户"), selection.firstMonth, selection.lastMonth, selection.itemText};
    for (const QString& nature : selection.natures) params << nature;
    for (qint64 id : selection.households) params << id;
    return db.exec("INSERT INTO " + table + " SELECT " + columns
                       + " WHERE 业主表.说明 = ? AND HBDD.ZJ_CNY BETWEEN ? AND ? AND HBDD.LXTJ = ? AND HBDD.FWXZ_DH IN ("
                       + printPlaceholders(selection.natures.size()) + ") AND 业主表.ZH_ID IN ("
                       + printPlaceholders(qsizetype(selection.households.size())) + ")",
                   params);
}

void SetNoticeBillFields(Db& db, const QString& officeCode, const QDate& printDate, BillFields& fields)
{
    const auto office =
        db.queryOne("SELECT GYD_Name, 办公地址, 联系电话1, 联系电话2 FROM 设置管理处 WHERE GYD_DH = ?", {officeCode});
    const QString keys[6] = {"GLC", "GLCDZ", "YWDH", "BXDH", "JKRQ", "DYRQ"};
    QString values[6];
    if (office) {
        values[0] = office->text("GYD_Name");
        values[1] = office->text("办公地址");
        values[2] = office->text("联系电话1");
        values[3] = office->text("联系电话2");
        values[5] = "打印日期:" + printDate.toString("yyyy-M-d");
    }
    // All six pairs are overwritten, found office or not; JKRQ gets an empty value either way.
    for (int i = 0; i < 6; ++i) fields[size_t(i)] = {keys[i], values[i]};
}
