/*
 * Builds one SELECT from the conditions given, reads its rows into ListedReceivable values, then
 * looks up outside claims for the ids found and attaches them. Optional conditions add both SQL
 * text and a bound value, so the two must grow in step. Debit-order holds come with the statement
 * itself, while claims need the finished id list.
 */
#include "collection/majorowner/MajorOwnerList.h"

#include "receivables/ClaimedRowText.h"
#include "data/receivables/DebitOrderHolds.h"
#include "data/receivables/ReceivableData.h"
#include "data/reference/ListSql.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

namespace major_owner {

namespace {

// Ascending with Null first on both engines (PostgreSQL puts Null last by itself).
QString listNullsFirst(const QString& column)
{
    // The first key puts Null rows at 0 and the others at 1; the second sorts within the non-Null
    // rows.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(column);
}

} // namespace

std::vector<ListedReceivable> MajorOwnerReceivables(Db& db, const ListConditions& c)
{
    // Values bind by position. The household subquery stands ahead of the WHERE clause in the
    // final text, so office and owner name have to be added before item, nature and month.
    QVariantList params{c.officeCode};
    // Each address part is coalesced because joining text with Null gives Null in SQL, which would
    // blank the whole address.
    QString households = QStringLiteral(
        "SELECT h.ZH_ID, h.姓名, COALESCE(b.地址1, '') || COALESCE(b.字1, '') || COALESCE(b.地址2, '') || COALESCE(b.字2, '')"
        " || COALESCE(b.地址3, '') || COALESCE(b.字3, '') || COALESCE(b.地址4, '') || COALESCE(b.字4, '')"
        " || COALESCE(r.室, '') || COALESCE(r.字, '') AS 地址"
        " FROM 业主表 h JOIN 室表 r ON r.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID WHERE b.管理处 = ?");
    if (c.ownerName) {
        households += QStringLiteral(" AND h.姓名 LIKE ? ESCAPE '!'");
        // The pattern helper has to escape with the same character that the ESCAPE clause names.
        params << data::reference::LikeContainsPattern(*c.ownerName);
    }
    QString where = QStringLiteral(" WHERE ") +
                    data::receivables::OpenReceivableCondition(data::receivables::OpenReceivable::Untouched, QStringLiteral("w")) +
                    QStringLiteral(" AND w.ZJ_LX = ?");
    params << c.itemCode;
    if (c.houseNature) {
        where += QStringLiteral(" AND w.FWXZ_DH = ?");
        params << *c.houseNature;
    }
    if (c.cutOffMonth) {
        // Six-digit months compare as numbers do.
        where += QStringLiteral(" AND w.ZJ_CNY <= ?");
        params << *c.cutOffMonth;
    }
    // The parking joins are LEFT joins so receivables without a space stay listed; household and
    // charge item are inner joins and drop rows without a match. The two leading sort keys put
    // rows with an owned space's name and number first, and the remaining keys order within those
    // groups. All nine texts go into a single arg call, which replaces them in one pass, so a
    // percent sign inside an inserted text is not taken for a place marker.
    const QString sql =
        QStringLiteral(
            "SELECT w.ZJ_CNY, w.ZJ_JE, w.ZJ_ID, hh.地址, hh.姓名, x.XM, w.ZJ_LX, x.对应科目, w.FWXZ_DH, w.ZH_ID, w.DJ_ID, w.CW_ID,"
            " rd.车库名, rd.车位编号, rd.牌照号, od.C车库名, od.C车位编号, od.C车位名称,"
            " CASE WHEN %8 THEN 1 ELSE 0 END, %9"
            " FROM WYZJ w JOIN (%1) hh ON hh.ZH_ID = w.ZH_ID"
            " LEFT JOIN (SELECT a.登记ID, g.车库名, a.车位编号, a.牌照号 FROM 车位申请登记表 a"
            " JOIN 车库名 g ON g.管理处 = a.管理处 AND g.车库编号 = a.车库编号) rd ON rd.登记ID = w.DJ_ID"
            " LEFT JOIN (SELECT p.ID AS 产权ID, g.车库名 AS C车库名, s.车位编号 AS C车位编号, s.车位名称 AS C车位名称"
            " FROM 车位产权 p JOIN 车位说明表 s ON s.ID = p.车位ID"
            " JOIN 车库名 g ON g.车库编号 = s.车库编号 AND g.管理处 = s.管理处) od ON od.产权ID = w.CW_ID"
            " JOIN SETUPSFXM x ON x.DH = w.ZJ_LX%2"
            " ORDER BY CASE WHEN od.C车位名称 IS NULL THEN 1 ELSE 0 END, CASE WHEN od.C车位编号 IS NULL THEN 1 ELSE 0 END, "
            "%3, %4, %5, %6, %7")
            .arg(households, where, listNullsFirst(QStringLiteral("od.C车位名称")), listNullsFirst(QStringLiteral("rd.车位编号")),
                 listNullsFirst(QStringLiteral("od.C车位编号")), listNullsFirst(QStringLiteral("hh.地址")),
                 listNullsFirst(QStringLiteral("w.ZJ_CNY")), data::receivables::HeldByDebitOrderCondition(QStringLiteral("w")),
                 data::receivables::HoldingDebitOrderColumn(QStringLiteral("w")));
    const Rows rows = db.query(sql, params);
    std::vector<ListedReceivable> out;
    out.reserve(rows.size());
    // Columns by their place in the statement: 20,000 rows read many names otherwise.
    enum { cMonth, cAmount, cId, cAddress, cName, cItemName, cItem, cAccount, cNature, cHousehold, cRented, cOwned,
           // The order must match the SELECT list exactly: cMonth is column 0, cGarage 12 and
           // cOrder 19. A column added to one has to be added at the same place in the other.
           cGarage, cSpace, cPlate, cOwnedGarage, cOwnedSpace, cOwnedName, cHeld, cOrder };
    for (const Row& r : rows) {
        ListedReceivable l;
        l.receivableId = r.value(cId).toLongLong();
        l.month = r.text(cMonth);
        const QVariant amount = r.value(cAmount);
        l.amount = OptionalAmount(amount, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE"));
        // A Null amount stays distinct from a stored 0 in `amount`, though both show as "0".
        l.amountText = l.amount ? Decimal(*l.amount).toPlainString() : QStringLiteral("0");
        l.address = r.text(cAddress);
        l.name = r.text(cName);
        l.itemName = r.text(cItemName);
        l.itemCode = r.text(cItem);
        l.account = r.text(cAccount);
        l.houseNature = r.text(cNature);
        l.householdId = r.value(cHousehold).toLongLong();
        const bool rented = !r.value(cRented).isNull();
        const bool owned = !r.value(cOwned).isNull();
        if (rented)
            l.parkingText = r.text(cGarage) + QStringLiteral(" 第") + r.text(cSpace) + u'(' + r.text(cPlate) + u')';
        else if (owned)
            l.parkingText = r.text(cOwnedGarage) + QStringLiteral(" 第") + r.text(cOwnedSpace) + QStringLiteral("车位(") +
                            r.text(cOwnedName) + u')';
        // With both ids set the owned key replaces the rented one, while parkingText above prefers
        // the rented space: DJ_ID 5 and CW_ID 9 give the key "CW9" and the text of the rented
        // space.
        if (rented) l.parkingKey = QStringLiteral("DJ") + r.text(cRented);
        if (owned) l.parkingKey = QStringLiteral("CW") + r.text(cOwned);
        // Set by the flag and not by the order number, so a held row with an empty number still
        // has a value and isHeld in the draft still sees it.
        if (r.value(cHeld).toInt() == 1) l.debitOrder = r.text(cOrder);
        out.push_back(std::move(l));
    }
    std::vector<qint64> ids;
    ids.reserve(out.size());
    for (const ListedReceivable& l : out) ids.push_back(l.receivableId);
    // Claims are fetched for all ids in one call and matched back by receivable id; a row without
    // an entry keeps `claim` unset and can be ticked unless a debit order holds it.
    const auto claims = ClaimsOnListedReceivables(db, ids);
    for (ListedReceivable& l : out)
        if (const auto it = claims.constFind(l.receivableId); it != claims.cend()) l.claim = *it;
    return out;
}

} // namespace major_owner
