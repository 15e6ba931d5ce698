/*
 * Builds the front desk's lists of open receivables for one household, several households or
 * parking spaces, and checks a selection again before it is used. The three lists share deskOpen,
 * deskDebitColumns and deskReceivable, so they agree on what is open and how a hold is shown; each
 * then writes its own remark. TakenReceivables reads the selected rows afresh and compares them
 * with what was shown, and ReportTakenReceivables turns lines supplied by the caller into a
 * message.
 */
#include "receivables/OpenReceivables.h"

#include "data/claims/OutsideActs.h"
#include "data/receivables/DebitOrderHolds.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "register/RegisterData.h"

#include <QHash>

namespace {

// The condition is written for the alias w, so a statement using it must read WYZJ under that
// alias.
QString deskOpen()
{
    return data::receivables::OpenReceivableCondition(data::receivables::OpenReceivable::Open, QStringLiteral("w"));
}

// Which debit order or scan payment holds the row, for the list to show it held, in the list's
// own statement.
QString deskDebitColumns()
{
    namespace recv = data::receivables;
    // This arg overload replaces all four markers in one pass, so a percent sign inside an
    // inserted condition is not mistaken for a marker. The two kind texts go in as quoted
    // literals, which leaves the ids as the only values the lists bind. The CASE columns yield 1
    // or 0, as deskReceivable expects.
    return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS 扣缴中, %2 AS 扣缴单编号, w.交易订单号 AS 扫码订单, "
                          "CASE WHEN w.交易订单号 IS NOT NULL AND EXISTS (SELECT 1 FROM 微信交易记录 t WHERE t.交易单号 = w.交易订单号) "
                          "THEN 1 ELSE 0 END AS 扫码已记录, "
                          "(SELECT o.认领ID FROM 外部操作占用 o INNER JOIN 外部操作认领 c ON c.认领ID = o.认领ID "
                          "WHERE o.对象类别 = '%3' AND o.对象ID = w.ZJ_ID AND c.类别 = '%4') AS 扫码申请")
        .arg(recv::HeldByDebitOrderCondition(QStringLiteral("w")), recv::HoldingDebitOrderColumn(QStringLiteral("w")),
             data::claims::ObjectKindText(data::claims::ObjectKind::Receivable), data::claims::ActKindText(data::claims::ActKind::ScanPay));
}

// "?, ?, ?" for the ids, bound as whole numbers.
QString deskPlaceholders(const std::vector<qint64>& ids, QVariantList& params)
{
    QString marks;
    for (qint64 id : ids) {
        // Marks and params grow together, one each per id, so repeated ids stay in step.
        marks += marks.isEmpty() ? "?" : ", ?";
        params << id;
    }
    return marks;
}

// Reads columns by name, so every list's SELECT must supply the WYZJ and SETUPSFXM columns used
// here as well as those of deskDebitColumns. The remark set here is the stored one, which the
// lists may replace.
ListedReceivable deskReceivable(const Row& r)
{
    ListedReceivable o;
    o.ZJ_ID = r.toLongLong("ZJ_ID");
    o.itemCode = r.text("ZJ_LX");
    o.itemName = r.text("XM");
    o.month = r.text("ZJ_CNY");
    // A NULL amount stays without a value, so it can be told from a stored zero.
    o.amount = OptionalAmount(r, "WYZJ", "ZJ_JE");
    o.amountText = PlainNumber(r.value("ZJ_JE"));
    o.account = r.text("对应科目");
    o.remark = r.text("备注");
    // Set only for a held row, so having a value means "held", even if the number itself were
    // empty.
    if (r.toInt("扣缴中") == 1) o.debitOrder = r.text("扣缴单编号");
    o.scanOrder = r.text("扫码订单");
    o.scanOrderRecorded = r.toInt("扫码已记录") == 1;
    if (!r.isNull("扫码申请")) o.scanClaim = r.toLongLong("扫码申请");
    return o;
}

// The label appears only with a value, so missing parts leave no bare label in the remark.
QString deskPart(const Row& r, const char* column, const QString& label)
{
    return r.text(column).isEmpty() ? QString() : label + r.text(column);
}

} // namespace

std::vector<ListedReceivable> OpenReceivablesOfHousehold(Db& db, qint64 householdId, ReceivableOrder order)
{
    // COALESCE gives NULLs a fixed place at the front; databases differ on where they sort them,
    // SQLite first and PostgreSQL last.
    const QString orderBy = order == ReceivableOrder::ByItem
                                ? "COALESCE(x.XM, ''), COALESCE(w.ZJ_CNY, ''), COALESCE(rd.车位编号, ''), COALESCE(od.车位编号, '')"
                                : "COALESCE(w.ZJ_CNY, ''), COALESCE(x.XM, ''), COALESCE(rd.车位编号, ''), COALESCE(od.车位编号, '')";
    // The garage is joined inside each LEFT JOIN subquery, by number together with 管理处. A
    // registration or ownership without a matching garage therefore loses only its description,
    // not the receivable. ZJ_ID ends the sort, so rows with equal keys keep the same order on each
    // read.
    const Rows rows = db.query(
        QStringLiteral(
            "SELECT w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, w.备注, w.DJ_ID, w.CW_ID, x.XM, x.对应科目, "
            "rd.车库名 AS 租车库, rd.车位编号 AS 租车位编号, rd.车位名称 AS 租车位名称, rd.牌照号 AS 租牌照号, "
            "od.车库名 AS 产车库, od.车位编号 AS 产车位编号, od.车位名称 AS 产车位名称, %3 "
            "FROM WYZJ w INNER JOIN SETUPSFXM x ON x.DH = w.ZJ_LX "
            "LEFT JOIN (SELECT r.登记ID, g.车库名, r.车位编号, r.车位名称, r.牌照号 FROM 车位申请登记表 r "
            "INNER JOIN 车库名 g ON g.管理处 = r.管理处 AND g.车库编号 = r.车库编号) rd ON rd.登记ID = w.DJ_ID "
            "LEFT JOIN (SELECT p.ID, g.车库名, s.车位编号, s.车位名称 FROM 车位产权 p "
            "INNER JOIN 车位说明表 s ON s.ID = p.车位ID "
            "INNER JOIN 车库名 g ON g.车库编号 = s.车库编号 AND g.管理处 = s.管理处) od ON od.ID = w.CW_ID "
            "WHERE w.ZH_ID = ? AND w.ZL_ID IS NULL AND %1 ORDER BY %2, w.ZJ_ID")
            .arg(deskOpen(), orderBy, deskDebitColumns()),
        {householdId});
    std::vector<ListedReceivable> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        ListedReceivable o = deskReceivable(r);
        // The registration is tested first, so a row carrying both DJ_ID and CW_ID is described as
        // rented. A row with neither keeps its stored remark.
        if (!r.isNull("DJ_ID")) {
            // The space's name is preferred and its number used when the name is empty: garage
            // "A", no name, number "12" and plate "X1" give "A  12(X1)".
            const QString space = r.text("租车位名称").isEmpty() ? r.text("租车位编号") : r.text("租车位名称");
            o.remark = r.text("租车库") + "  " + space + '(' + r.text("租牌照号") + ')';
        } else if (!r.isNull("CW_ID")) {
            o.remark = r.text("产车库") + " 第" + r.text("产车位编号") + "车位(" + r.text("产车位名称") + ')';
        }
        out.push_back(std::move(o));
    }
    return out;
}

std::vector<ListedReceivable> OpenReceivablesOfHouseholds(Db& db, const std::vector<qint64>& householdIds,
                                                          ReceivableOrder order)
{
    // Without ids the IN list would be empty, which PostgreSQL rejects.
    if (householdIds.empty()) return {};
    QVariantList params;
    const QString marks = deskPlaceholders(householdIds, params);
    // 地址 stands alone here because PostgreSQL accepts an output column's name in ORDER BY only by
    // itself, not within an expression. Its parts are already wrapped in COALESCE in the SELECT.
    const QString orderBy = order == ReceivableOrder::ByItem ? "COALESCE(x.XM, ''), COALESCE(w.ZJ_CNY, ''), 地址"
                                                             : "COALESCE(w.ZJ_CNY, ''), COALESCE(x.XM, ''), 地址";
    const Rows rows = db.query(
        QStringLiteral(
            "SELECT w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, w.备注, w.DJ_ID, w.CW_ID, x.XM, x.对应科目, h.姓名, "
            "COALESCE(b.地址1, '') || COALESCE(b.字1, '') || COALESCE(b.地址2, '') || COALESCE(b.字2, '') "
            "|| COALESCE(b.地址3, '') || COALESCE(b.字3, '') || COALESCE(b.地址4, '') || COALESCE(b.字4, '') "
            "|| COALESCE(s.室, '') || COALESCE(s.字, '') AS 地址, "
            "rd.车库名 AS 租车库, rd.车位编号 AS 租车位编号, rd.Q车位名称, rd.牌照号 AS 租牌照号, "
            "od.C车库名, od.C车位编号, od.C车位名称, %4 "
            "FROM WYZJ w INNER JOIN SETUPSFXM x ON x.DH = w.ZJ_LX "
            "INNER JOIN 业主表 h ON h.ZH_ID = w.ZH_ID INNER JOIN 室表 s ON s.S_ID = h.S_ID "
            "INNER JOIN 楼表 b ON b.L_ID = s.L_ID "
            "LEFT JOIN (SELECT r.登记ID, g.车库名, r.车位编号, r.车位名称 AS Q车位名称, r.牌照号 FROM 车位申请登记表 r "
            "INNER JOIN 车库名 g ON g.管理处 = r.管理处 AND g.车库编号 = r.车库编号) rd ON rd.登记ID = w.DJ_ID "
            "LEFT JOIN (SELECT p.ID AS 产权ID, g.车库名 AS C车库名, s.车位编号 AS C车位编号, s.车位名称 AS C车位名称 "
            "FROM 车位产权 p INNER JOIN 车位说明表 s ON s.ID = p.车位ID "
            "INNER JOIN 车库名 g ON g.车库编号 = s.车库编号 AND g.管理处 = s.管理处) od ON od.产权ID = w.CW_ID "
            // "+" keeps SQLite from reading every row through the ZL_ID index, where nearly all are Null.
            "WHERE w.ZH_ID IN (%1) AND +w.ZL_ID IS NULL AND %2 ORDER BY %3, w.ZJ_ID")
            .arg(marks, deskOpen(), orderBy, deskDebitColumns()),
        params);
    std::vector<ListedReceivable> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        ListedReceivable o = deskReceivable(r);
        // The stored remark is kept in front, since o.remark is overwritten below with the whole
        // text.
        QString text = r.isNull("备注") ? QString() : "【" + r.text("备注") + "】";
        text += r.text("地址") + r.text("姓名");
        if (!r.isNull("DJ_ID")) {
            // Only a NULL name falls back to the number here; the single-household list does so
            // for an empty name too.
            const QString space = r.isNull("Q车位名称") ? r.text("租车位编号") : r.text("Q车位名称");
            text += '[' + r.text("租车库") + "  " + space + '(' + r.text("租牌照号") + ")]";
        } else if (!r.isNull("CW_ID")) {
            text += '[' + r.text("C车库名") + " 第" + r.text("C车位编号") + '(' + r.text("C车位名称") + ")]";
        }
        o.remark = text;
        out.push_back(std::move(o));
    }
    return out;
}

std::vector<ListedReceivable> OpenReceivablesOfParking(Db& db, const std::vector<qint64>& ids, bool registrations,
                                                     ReceivableOrder order)
{
    if (ids.empty()) return {};
    QVariantList params;
    const QString marks = deskPlaceholders(ids, params);
    // Each variant carries its last columns, its joins and the start of its WHERE, so the shared
    // columns must come before it and further conditions after it with AND. Both name the plate 车牌
    // for the remark. A rented row stays listed without its registration, while an owned one needs
    // both its ownership and its space.
    const QString source =
        registrations ? QStringLiteral("r.车库编号, r.车位编号, r.牌照号 AS 车牌 FROM WYZJ w "
                                       "INNER JOIN SETUPSFXM x ON x.DH = w.ZJ_LX "
                                       "LEFT JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID WHERE w.DJ_ID IN (%1)")
                      : QStringLiteral("s.车库编号, s.车位编号, p.车牌号 AS 车牌 FROM WYZJ w "
                                       "INNER JOIN SETUPSFXM x ON x.DH = w.ZJ_LX "
                                       "INNER JOIN 车位产权 p ON p.ID = w.CW_ID "
                                       "INNER JOIN 车位说明表 s ON s.ID = p.车位ID WHERE w.CW_ID IN (%1)");
    const QString orderBy = order == ReceivableOrder::ByItem ? "COALESCE(w.ZJ_CNY, ''), COALESCE(x.XM, '')"
                                                             : "COALESCE(x.XM, ''), COALESCE(w.ZJ_CNY, '')";
    const Rows rows = db.query(QStringLiteral("SELECT w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, w.备注, x.XM, x.对应科目, ") + deskDebitColumns() + ", " +
                                     source.arg(marks) + " AND " + deskOpen() + " AND w.ZJ_TZRQ IS NULL ORDER BY " + orderBy +
                                     ", w.ZJ_ID",
                                 params);
    std::vector<ListedReceivable> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        ListedReceivable o = deskReceivable(r);
        // Garage 3, space 15 and plate X1 without a stored remark give "车库:3 车位:15 车牌:X1".
        QString remark = deskPart(r, "车库编号", "车库:") + deskPart(r, "车位编号", " 车位:") + deskPart(r, "车牌", " 车牌:") +
                         deskPart(r, "备注", " ");
        o.remark = remark;
        out.push_back(std::move(o));
    }
    return out;
}

// Works by exclusion: the query returns the rows still free to collect, and a shown id missing
// from the result counts as taken, whatever the cause. The result follows the order of `shown`.
std::vector<qint64> TakenReceivables(Db& db, const std::vector<ShownReceivable>& shown)
{
    if (shown.empty()) return {};
    std::vector<qint64> ids;
    ids.reserve(shown.size());
    for (const ShownReceivable& s : shown) ids.push_back(s.ZJ_ID);
    QVariantList params;
    const QString marks = deskPlaceholders(ids, params);
    QHash<qint64, std::optional<Money>> stillOpen;
    for (const Row& r : db.query(QStringLiteral("SELECT w.ZJ_ID, w.ZJ_JE FROM WYZJ w WHERE w.ZJ_ID IN (%1) AND %2 AND NOT %3")
                                       .arg(marks, deskOpen(),
                                            data::receivables::HeldByDebitOrderCondition(QStringLiteral("w"))),
                                   params))
        stillOpen.insert(r.toLongLong("ZJ_ID"), OptionalAmount(r, "WYZJ", "ZJ_JE"));
    std::vector<qint64> taken;
    for (const ShownReceivable& s : shown) {
        const auto it = stillOpen.constFind(s.ZJ_ID);
        // A row whose amount has become NULL also counts as changed, because an empty optional
        // never equals an amount. A row shown at 120 and now stored as 100 is reported although it
        // is still open.
        if (it == stillOpen.constEnd() || it.value() != s.amount) taken.push_back(s.ZJ_ID);
    }
    return taken;
}

// A const at namespace scope is normally private to its source file; the extern declaration in the
// header is what lets others link to it.
const QString kTakenReceivablesHeading = QStringLiteral("下列应收款已被收取或已被修改，请重新选择：");

void ReportTakenReceivables(const std::vector<TakenLine>& lines)
{
    ReportTakenReceivables(lines, kTakenReceivablesHeading);
}

void ReportTakenReceivables(const std::vector<TakenLine>& lines, const QString& heading, const QString& closing)
{
    if (lines.empty()) return;
    QString text = heading;
    // The name comes as stored, so surrounding spaces are trimmed for the message only.
    for (const TakenLine& l : lines) text += u'\n' + l.item.trimmed() + u' ' + l.month + u' ' + l.amountText;
    if (!closing.isEmpty()) text += QStringLiteral("\n\n") + closing;
    MsgBox(text, vb::vbInformation, QStringLiteral("系统提示"));
}
