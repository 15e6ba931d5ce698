/*
 * Builds a payer's charge list from one SELECT whose shape depends on the kind of payer. For a
 * household the statement also joins the rented and owned parking spaces, and the joined columns
 * of each row are then folded into a remark. For the other two payer kinds those columns are
 * neither selected nor read. The payer column and the sort order come from fixed literals in the
 * code, and the payer's id is bound as a parameter.
 */
#include "receivables/ReceivableHistory.h"

#include "platform/db/Db.h"
#include "register/RegisterData.h"

namespace {

// The part with its words around it, or nothing when its value is Null.
QString historyPart(const Row& r, const char* column, const QString& before, const QString& after = QString())
{
    return r.isNull(column) ? QString() : before + r.text(column) + after;
}

// The row's own keys decide, and DJ_ID wins when both are set. A DJ_ID whose registration the join
// did not find therefore gives an empty remark, without falling back to the owned space. For
// example, garage "A库", number "12", no name and plate "X1" give "A库 第12号 车牌：X1".
QString historyRemark(const Row& r)
{
    if (!r.isNull("DJ_ID"))
        return historyPart(r, "租车库", "") + historyPart(r, "租车位编号", " 第", "号 ") +
               historyPart(r, "租车位名称", " ", " ") + historyPart(r, "租牌照号", "车牌：");
    if (!r.isNull("CW_ID"))
        return historyPart(r, "产车库", "") + historyPart(r, "产车位编号", "第", "号车位") +
               historyPart(r, "产车位名称", "(", ")");
    return {};
}

} // namespace

std::vector<HistoryReceivable> ReceivableHistoryOf(Db& db, const HistoryPayer& payer, bool byMonth)
{
    const bool household = payer.column == PayerColumn::ZH_ID;
    const char* column = household ? "w.ZH_ID" : payer.column == PayerColumn::DJ_ID ? "w.DJ_ID" : "w.CW_ID";
    // Both alternatives continue the select list and end in a blank before WHERE, so the household
    // one starts with a comma. The spaces are LEFT JOINed to keep charges without one, while the
    // INNER JOIN on SETUPSFXM drops rows whose item code is not in the catalogue.
    const QString spaces = household
                               ? QStringLiteral(
                                     ", rd.车库名 AS 租车库, rd.车位编号 AS 租车位编号, rd.车位名称 AS 租车位名称, "
                                     "rd.牌照号 AS 租牌照号, od.车库名 AS 产车库, od.车位编号 AS 产车位编号, "
                                     "od.车位名称 AS 产车位名称 FROM WYZJ w INNER JOIN SETUPSFXM x ON x.DH = w.ZJ_LX "
                                     "LEFT JOIN (SELECT r.登记ID, g.车库名, r.车位编号, r.车位名称, r.牌照号 FROM 车位申请登记表 r "
                                     "INNER JOIN 车库名 g ON g.管理处 = r.管理处 AND g.车库编号 = r.车库编号) rd "
                                     "ON rd.登记ID = w.DJ_ID "
                                     "LEFT JOIN (SELECT p.ID, g.车库名, s.车位编号, s.车位名称 FROM 车位产权 p "
                                     "INNER JOIN 车位说明表 s ON s.ID = p.车位ID "
                                     "INNER JOIN 车库名 g ON g.车库编号 = s.车库编号 AND g.管理处 = s.管理处) od "
                                     "ON od.ID = w.CW_ID ")
                               : QStringLiteral(" FROM WYZJ w INNER JOIN SETUPSFXM x ON x.DH = w.ZJ_LX ");
    // A Null month or item name sorts as empty text; ZJ_ID, appended below, fixes the order of
    // ties.
    const QString orderBy = byMonth ? "COALESCE(w.ZJ_CNY, ''), COALESCE(x.XM, '')" : "COALESCE(x.XM, ''), COALESCE(w.ZJ_CNY, '')";
    const Rows rows = db.query(QStringLiteral("SELECT w.ZJ_SKRQ, x.XM, w.ZJ_CNY, w.ZJ_JE, w.收款方式, w.收款人, w.发票号码, "
                                                "w.票据入库单编号, w.DJ_ID, w.CW_ID") +
                                     spaces + "WHERE " + column + " = ? AND w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL ORDER BY " +
                                     orderBy + ", w.ZJ_ID",
                                 {payer.id});
    std::vector<HistoryReceivable> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        HistoryReceivable h;
        h.paidMark = r.isNull("ZJ_SKRQ") ? QString() : QStringLiteral("已收");
        h.itemName = r.text("XM");
        h.month = r.text("ZJ_CNY");
        h.amountText = PlainNumber(r.value("ZJ_JE"));
        h.paidDate = r.text("ZJ_SKRQ");
        h.method = r.text("收款方式");
        h.collector = r.text("收款人");
        h.receiptNumber = r.text("发票号码");
        h.receiptBook = r.text("票据入库单编号");
        // The columns the remark reads exist only in the household form of the statement.
        if (household) h.remark = historyRemark(r);
        out.push_back(std::move(h));
    }
    return out;
}
