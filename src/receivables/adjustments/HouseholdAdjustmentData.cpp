/*
 * Runs the queries behind the adjustment list and its tree and turns the results into plain rows.
 * The three list functions differ in their condition: each hands a WHERE text with its bound
 * values to adjListRows, which puts it behind one shared select and converts by column position in
 * adjListRow, so a receivable comes out alike whichever way it was read. AdjustmentListCells then
 * lays such a row out as grid text. The tree and address lookups read by column name and stand
 * apart. No result is kept between calls.
 */
#include "receivables/adjustments/HouseholdAdjustmentData.h"

#include "data/register/BuildingData.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/PlainNumber.h"

using data::receivables::ReceivableStateColumns;
using data::receivables::ReceivableStateAt;

namespace {

// Null address parts sort as empty texts on both engines.
QString adjTreeOrder(RoomOrder rooms)
{
    // Length before text gives number-like parts their natural order: "9" comes before "10", while
    // by text alone "10" would come first.
    QStringList keys;
    for (int k = 1; k <= 4; ++k) {
        const QString part = QStringLiteral("COALESCE(L.地址%1, '')").arg(k);
        keys << QStringLiteral("length(%1)").arg(part) << part;
    }
    keys << QStringLiteral("L.L_ID");
    if (rooms == RoomOrder::LengthThenText) keys << QStringLiteral("length(COALESCE(S.室, ''))");
    // S_ID stands before the move-in date so that the households of one room stay together even
    // when two rooms of a building share the same 室.
    keys << QStringLiteral("COALESCE(S.室, '')") << QStringLiteral("S.S_ID") << QStringLiteral("COALESCE(Z.进户日期, '') DESC")
         << QStringLiteral("Z.ZH_ID DESC");
    return keys.join(QStringLiteral(", "));
}

// The left joins keep a receivable that has no house nature or parking registration. The column
// order is a contract with adjListRow: %1 must yield ten columns, 0 to 9, which puts ZJ_HM at 10
// and 牌照号 at 21.
const QString kAdjListSelect = QStringLiteral(
    "SELECT %1, A.ZJ_HM, A.ZJ_DX, A.收款方式, A.凭证号码, A.FWXZ_DH, A.ZJ_BZ, A.ZJ_TKRQ, A.ZJ_BDRQ, F.FWXZ_XZ, "
    "P.车库名, P.车位编号, P.牌照号 "
    "FROM WYZJ A LEFT JOIN FWXZK F ON F.FWXZ_DH = A.FWXZ_DH "
    "LEFT JOIN (SELECT D.登记ID, K.车库名, D.车位编号, D.牌照号 FROM 车位申请登记表 D "
    "INNER JOIN 车库名 K ON K.管理处 = D.管理处 AND K.车库编号 = D.车库编号) P ON P.登记ID = A.DJ_ID ");

// A listing row read by position: the state's columns, then kAdjListSelect's own.
AdjustmentListRow adjListRow(const ResultReader& r)
{
    AdjustmentListRow row;
    row.state = ReceivableStateAt(r);
    const QString garage = r.text(19);
    if (!garage.isEmpty()) row.parking = garage + QStringLiteral(" 第") + r.text(20) + u'(' + r.text(21) + u')';
    row.number = r.text(10);
    row.amountText = PlainNumber(r.value(3));
    row.capitals = r.text(11);
    row.paymentMethod = r.text(12);
    row.voucher = r.text(13);
    row.natureCode = r.text(14);
    row.mark = r.text(15);
    row.refundedOn = r.text(16);
    row.backDatedOn = r.text(17);
    row.natureName = r.text(18);
    return row;
}

// `where` may carry an ORDER BY as well, since it ends the statement. It is joined on after arg(),
// so arg() does not touch a % in it.
std::vector<AdjustmentListRow> adjListRows(Db& db, const QString& where, const QVariantList& params)
{
    std::vector<AdjustmentListRow> rows;
    ResultReader read = db.read(kAdjListSelect.arg(ReceivableStateColumns(QStringLiteral("A"))) + where, params);
    while (read.next()) rows.push_back(adjListRow(read));
    return rows;
}

} // namespace

// A room comes back once for each of its households that passes the filter, so a room with three
// of them gives three rows with the same roomId.
std::vector<AdjustmentTreeRow> AdjustmentTreeRows(Db& db, const QString& officeCode, bool movedOut, RoomOrder rooms)
{
    QString sql = QStringLiteral(
        "SELECT L.L_ID, L.地址1, L.地址2, L.地址3, L.地址4, L.字1, L.字2, L.字3, L.字4, S.S_ID, S.室, S.字, "
        "Z.ZH_ID, Z.姓名, Z.说明, F.FWXZ_DH, F.FWXZ_XZ "
        "FROM 室表 S INNER JOIN 楼表 L ON L.L_ID = S.L_ID "
        "LEFT JOIN 业主表 Z ON Z.S_ID = S.S_ID LEFT JOIN FWXZK F ON F.FWXZ_DH = S.房屋性质 "
        "WHERE L.管理处 = ?");
    QVariantList params{officeCode};
    // The outer join gives a room without a household a null 说明, which never equals the bound
    // text; that is how such rooms drop out.
    if (!movedOut) {
        sql += QStringLiteral(" AND Z.说明 = ?");
        params << QStringLiteral("新进户");
    }
    sql += QStringLiteral(" ORDER BY ") + adjTreeOrder(rooms);

    std::vector<AdjustmentTreeRow> rows;
    for (const Row& r : db.query(sql, params)) {
        AdjustmentTreeRow row;
        row.buildingId = r.toLongLong(QStringLiteral("L_ID"));
        row.address = data::registry::HouseNumberNameSkippingEmptyParts(r);
        row.roomId = r.toLongLong(QStringLiteral("S_ID"));
        const QString room = r.text(QStringLiteral("室"));
        if (!room.isEmpty()) row.roomText = room + r.text(QStringLiteral("字"));
        row.roomNumber = room;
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

// 弄 "5", no 支弄, 号 "12" and 室 "301" make the key "5//12/301": an empty part keeps its slash.
std::vector<RoomAtAddress> RoomsAtAddressKey(Db& db, const QString& key)
{
    std::vector<RoomAtAddress> out;
    for (const Row& r : db.query("SELECT S.S_ID, L.管理处 FROM 室表 S INNER JOIN 楼表 L ON L.L_ID = S.L_ID "
                                 "WHERE L.号 IS NOT NULL AND S.室 IS NOT NULL AND COALESCE(L.弄, '') || '/' || "
                                 "COALESCE(L.支弄, '') || '/' || L.号 || '/' || S.室 = ? ORDER BY S.S_ID",
                                 {key}))
        out.push_back({r.toLongLong("S_ID"), r.text("管理处")});
    return out;
}

std::vector<AdjustmentListRow> AdjustmentListRows(Db& db, qint64 householdId, const QString& item)
{
    // An unpaid row's null date becomes an empty text, which a descending sort puts last whatever
    // the engine does with nulls; ZJ_ID settles ties.
    return adjListRows(db,
                       QStringLiteral("WHERE A.ZH_ID = ? AND A.ZJ_LX = ? "
                                      "ORDER BY COALESCE(A.ZJ_CNY, ''), COALESCE(A.ZJ_SKRQ, '') DESC, A.ZJ_ID"),
                       {householdId, item});
}

std::optional<AdjustmentListRow> AdjustmentListRowById(Db& db, qint64 id)
{
    auto rows = adjListRows(db, QStringLiteral("WHERE A.ZJ_ID = ?"), {id});
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::vector<AdjustmentListRow> AdjustmentListRowsByIds(Db& db, const std::vector<qint64>& ids)
{
    std::vector<AdjustmentListRow> rows;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        auto slice = adjListRows(db, QStringLiteral("WHERE A.ZJ_ID IN (%1)").arg(idList), bound);
        rows.insert(rows.end(), std::make_move_iterator(slice.begin()), std::make_move_iterator(slice.end()));
    });
    return rows;
}

QStringList AdjustmentListCells(const AdjustmentListRow& row, int number)
{
    const auto& s = row.state;
    // A cell's position here is its column in the list, so a cell put in the middle shifts the
    // ones after it.
    return {QString::number(number), QString(),        row.parking,     s.month,
            row.number,              row.amountText,   s.paidAt,        row.capitals,
            row.paymentMethod,       row.voucher,      row.natureName,  row.mark,
            s.settledOn,             s.adjustedOn,     row.refundedOn,  row.backDatedOn,
            s.receiptIntake,         s.invoiceNumber,  s.noticeId ? QStringLiteral("是") : QStringLiteral("否"),
            row.natureCode};
}
