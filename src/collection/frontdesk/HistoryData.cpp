/*
 * Reads the receipt lines of a payer in one joined query and turns each row into display text for
 * the collection history. The payer's column decides which id column of 票据 is matched, and byMonth
 * decides the sort order. Filtering and sorting happen in SQL, so the loop only formats; nothing
 * is kept between calls.
 */
#include "collection/frontdesk/HistoryData.h"

#include "platform/Money.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "register/RegisterData.h"

namespace {

QString historyMoney(const Row& r, const QString& column)
{
    // A missing amount becomes empty text and so stays distinct from a zero, which reads "0.00".
    const auto money = OptionalAmount(r, "票据开票数据", column);
    return money ? money->format(2) : QString();
}

// The stored date "YYYY-MM-DD…" as "yyyy/mm/dd".
QString historySlashDate(const QString& stored) { return stored.left(10).replace('-', '/'); }

} // namespace

std::vector<OtherReceiptLine> OtherReceiptLinesOf(Db& db, const HistoryPayer& payer, bool byMonth)
{
    // A column name cannot be bound as a parameter, so it is picked from fixed literals while the
    // id itself is bound.
    const char* column = payer.column == PayerColumn::ZH_ID   ? "p.ZH_ID"
                         : payer.column == PayerColumn::DJ_ID ? "p.DJ_ID"
                                                              : "p.CW_ID";
    // Without byMonth the length of the code sorts first, so code "2" comes before "10"; plain
    // text order would reverse them.
    const char* orderBy = byMonth ? "p.收款日期, COALESCE(d.收费项目代号, ''), p.入库单编号, p.票据编号"
                                  : "length(COALESCE(d.收费项目代号, '')), COALESCE(d.收费项目代号, ''), p.收款日期, "
                                    "p.入库单编号, p.票据编号";
    const Rows rows = db.query(
        QStringLiteral("SELECT d.项目, d.摘要, d.单价, d.数量, d.金额, p.收款日期, p.收款方式, p.收款人, p.票据编号, "
                       "p.入库单编号, p.内换日期, p.内换票据编号 FROM 票据开票数据 d INNER JOIN 票据 p "
                       "ON p.票据编号 = d.票据编号 AND p.入库单编号 = d.入库单编号 "
                       "WHERE p.收款日期 IS NOT NULL AND p.退票日期 IS NULL AND p.作废日期 IS NULL AND d.非日常 = 1 "
                       "AND %1 = ? ORDER BY %2, d.ID")
            .arg(column, orderBy),
        {payer.id});
    std::vector<OtherReceiptLine> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        OtherReceiptLine l;
        l.mark = r.isNull("收款日期") ? QStringLiteral("未收") : QStringLiteral("已收");
        l.item = r.text("项目");
        l.summary = r.text("摘要");
        l.unitPrice = historyMoney(r, "单价");
        l.quantity = PlainNumber(r.value("数量"));
        l.amount = historyMoney(r, "金额");
        l.paidDate = r.text("收款日期");
        l.method = r.text("收款方式");
        l.collector = r.text("收款人");
        l.number = r.text("票据编号");
        l.book = r.text("入库单编号");
        // With only one of the two values set, the note stays empty.
        if (!r.isNull("内换日期") && !r.isNull("内换票据编号"))
            l.exchangeNote = "换票日期：" + historySlashDate(r.text("内换日期")) + " 发票号码：" + r.text("内换票据编号");
        out.push_back(std::move(l));
    }
    return out;
}
