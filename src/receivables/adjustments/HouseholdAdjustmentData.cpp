#include "receivables/adjustments/HouseholdAdjustmentData.h"

#include "data/register/BuildingData.h"
#include "platform/db/IdSlices.h"
#include "platform/db/PlainNumber.h"

using data::receivables::ReceivableStateColumns;
using data::receivables::ReceivableStateFromRow;

namespace {

// Null address parts sort as empty texts on both engines.
QString adjTreeOrder()
{
    QStringList keys;
    for (int k = 1; k <= 4; ++k) {
        const QString part = QStringLiteral("COALESCE(L.地址%1, '')").arg(k);
        keys << QStringLiteral("length(%1)").arg(part) << part;
    }
    keys << QStringLiteral("L.L_ID") << QStringLiteral("length(COALESCE(S.室, ''))") << QStringLiteral("COALESCE(S.室, '')")
         << QStringLiteral("S.S_ID") << QStringLiteral("COALESCE(Z.进户日期, '') DESC") << QStringLiteral("Z.ZH_ID DESC");
    return keys.join(QStringLiteral(", "));
}

const QString kAdjListSelect = QStringLiteral(
    "SELECT %1, A.ZJ_HM, A.ZJ_DX, A.收款方式, A.凭证号码, A.FWXZ_DH, A.ZJ_BZ, A.ZJ_TKRQ, A.ZJ_BDRQ, F.FWXZ_XZ, "
    "P.车库名, P.车位编号, P.牌照号 "
    "FROM WYZJ A LEFT JOIN FWXZK F ON F.FWXZ_DH = A.FWXZ_DH "
    "LEFT JOIN (SELECT D.登记ID, K.车库名, D.车位编号, D.牌照号 FROM 车位申请登记表 D "
    "INNER JOIN 车库名 K ON K.管理处 = D.管理处 AND K.车库编号 = D.车库编号) P ON P.登记ID = A.DJ_ID ");

AdjustmentListRow adjListRow(const Row& r)
{
    AdjustmentListRow row;
    row.state = ReceivableStateFromRow(r);
    const QString garage = r.text(QStringLiteral("车库名"));
    if (!garage.isEmpty())
        row.parking = garage + QStringLiteral(" 第") + r.text(QStringLiteral("车位编号")) + u'(' + r.text(QStringLiteral("牌照号"))
                      + u')';
    row.number = r.text(QStringLiteral("ZJ_HM"));
    row.amountText = PlainNumber(r.value(QStringLiteral("ZJ_JE")));
    row.capitals = r.text(QStringLiteral("ZJ_DX"));
    row.paymentMethod = r.text(QStringLiteral("收款方式"));
    row.voucher = r.text(QStringLiteral("凭证号码"));
    row.natureName = r.text(QStringLiteral("FWXZ_XZ"));
    row.mark = r.text(QStringLiteral("ZJ_BZ"));
    row.refundedOn = r.text(QStringLiteral("ZJ_TKRQ"));
    row.backDatedOn = r.text(QStringLiteral("ZJ_BDRQ"));
    row.natureCode = r.text(QStringLiteral("FWXZ_DH"));
    return row;
}

} // namespace

std::vector<AdjustmentTreeRow> AdjustmentTreeRows(Db& db, const QString& officeCode, bool movedOut)
{
    QString sql = QStringLiteral(
        "SELECT L.L_ID, L.地址1, L.地址2, L.地址3, L.地址4, L.字1, L.字2, L.字3, L.字4, S.S_ID, S.室, S.字, "
        "Z.ZH_ID, Z.姓名, Z.说明, F.FWXZ_DH, F.FWXZ_XZ "
        "FROM 室表 S INNER JOIN 楼表 L ON L.L_ID = S.L_ID "
        "LEFT JOIN 业主表 Z ON Z.S_ID = S.S_ID LEFT JOIN FWXZK F ON F.FWXZ_DH = S.房屋性质 "
        "WHERE L.管理处 = ?");
    QVariantList params{officeCode};
    if (!movedOut) {
        sql += QStringLiteral(" AND Z.说明 = ?");
        params << QStringLiteral("新进户");
    }
    sql += QStringLiteral(" ORDER BY ") + adjTreeOrder();

    std::vector<AdjustmentTreeRow> rows;
    for (const Row& r : db.query(sql, params)) {
        AdjustmentTreeRow row;
        row.buildingId = r.toLongLong(QStringLiteral("L_ID"));
        row.address = data::registry::HouseNumberNameSkippingEmptyParts(r);
        row.roomId = r.toLongLong(QStringLiteral("S_ID"));
        const QString room = r.text(QStringLiteral("室"));
        if (!room.isEmpty()) row.roomText = room + r.text(QStringLiteral("字"));
        if (!r.isNull(QStringLiteral("ZH_ID"))) {
            row.householdId = r.toLongLong(QStringLiteral("ZH_ID"));
            row.householdText = r.text(QStringLiteral("姓名"));
            if (r.text(QStringLiteral("说明")) != QStringLiteral("新进户")) row.householdText += QStringLiteral("已迁出");
        }
        if (!r.isNull(QStringLiteral("FWXZ_DH")))
            row.natureEntry = r.text(QStringLiteral("FWXZ_DH")) + u' ' + r.text(QStringLiteral("FWXZ_XZ"));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<AdjustmentListRow> AdjustmentListRows(Db& db, qint64 householdId, const QString& item)
{
    const QString sql = kAdjListSelect.arg(ReceivableStateColumns(QStringLiteral("A")))
                        + QStringLiteral("WHERE A.ZH_ID = ? AND A.ZJ_LX = ? "
                                         "ORDER BY COALESCE(A.ZJ_CNY, ''), COALESCE(A.ZJ_SKRQ, '') DESC, A.ZJ_ID");
    std::vector<AdjustmentListRow> rows;
    ResultReader read = db.read(sql, {householdId, item});
    while (read.next()) rows.push_back(adjListRow(read.row()));
    return rows;
}

std::optional<AdjustmentListRow> AdjustmentListRowById(Db& db, qint64 id)
{
    const auto r = db.queryOne(kAdjListSelect.arg(ReceivableStateColumns(QStringLiteral("A")))
                                   + QStringLiteral("WHERE A.ZJ_ID = ?"),
                               {id});
    if (!r) return std::nullopt;
    return adjListRow(*r);
}

std::vector<AdjustmentListRow> AdjustmentListRowsByIds(Db& db, const std::vector<qint64>& ids)
{
    std::vector<AdjustmentListRow> rows;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        const QString sql = kAdjListSelect.arg(ReceivableStateColumns(QStringLiteral("A")))
                            + QStringLiteral("WHERE A.ZJ_ID IN (%1)").arg(idList);
        ResultReader read = db.read(sql, bound);
        while (read.next()) rows.push_back(adjListRow(read.row()));
    });
    return rows;
}

QStringList AdjustmentListCells(const AdjustmentListRow& row, int number)
{
    const auto& s = row.state;
    return {QString::number(number), QString(),        row.parking,     s.month,
            row.number,              row.amountText,   s.paidAt,        row.capitals,
            row.paymentMethod,       row.voucher,      row.natureName,  row.mark,
            s.settledOn,             s.adjustedOn,     row.refundedOn,  row.backDatedOn,
            s.receiptIntake,         s.invoiceNumber,  s.noticeId ? QStringLiteral("是") : QStringLiteral("否"),
            row.natureCode};
}
