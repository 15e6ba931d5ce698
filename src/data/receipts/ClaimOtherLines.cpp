/*
 * Writes the lines of a receipt draft to 外部操作项目 under the claim's ID and rebuilds the drafts from
 * those rows. Quantities, prices, the line amount and the rate go out as decimal text and come
 * back through a strict parse, so they keep their places; the tax and the net amount go as Money.
 * Both directions name their columns through one list, so a column added there also needs its
 * value in the write and its field in the read.
 */
#include "data/receipts/ClaimOtherLines.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

#include <QStringList>
#include <stdexcept>

namespace data::receipts {

namespace {

const QString kTable = QStringLiteral("外部操作项目");
// The insert pairs values with columns by position: 认领ID and 序号 first, then these in this order.
// Moving one here means moving its value in KeepOtherLines.
const QStringList kLineColumns{QStringLiteral("项目"),       QStringLiteral("摘要"),     QStringLiteral("单位"),
                               QStringLiteral("数量"),       QStringLiteral("单价"),     QStringLiteral("金额"),
                               QStringLiteral("税率"),       QStringLiteral("税额"),     QStringLiteral("不含税单价"),
                               QStringLiteral("不含税金额"), QStringLiteral("科目代号"), QStringLiteral("收费项目代号"),
                               QStringLiteral("应税科目"),   QStringLiteral("税控代号"), QStringLiteral("税控项目")};

// A figure as decimal text with the places it has; absent, Null.
QVariant olFigure(const std::optional<Decimal>& figure) { return figure ? QVariant(figure->toString()) : QVariant(); }

QVariant olAmount(const std::optional<Money>& amount)
{
    return amount ? amount->toVariant() : QVariant(QMetaType(QMetaType::QString));
}

std::optional<Decimal> olFigureOf(const Row& r, const char* column)
{
    const QString text = r.text(QString::fromUtf8(column));
    // An empty text means the line had no such figure, which is not the same as zero.
    if (text.isEmpty()) return std::nullopt;
    const std::optional<Decimal> figure = Decimal::parse(text);
    // Only this module writes them: anything else is damage, never read as some figure.
    if (!figure) throw std::runtime_error(QStringLiteral("外部操作项目的%1“%2”不是数字").arg(QString::fromUtf8(column), text).toStdString());
    // With the places it was written with ("20.00" stays so).
    const qsizetype point = text.indexOf(u'.');
    // The places are the characters after the point: "20.00" has 5 characters and its point at
    // index 2, so 5 - 2 - 1 = 2; a text without a point has 0.
    return figure->rescaled(point < 0 ? 0 : int(text.size() - point - 1), Rounding::Exact);
}

} // namespace

void KeepOtherLines(Db& db, qint64 claimId, const std::vector<DraftLine>& lines)
{
    std::vector<QVariantList> rows;
    // 序号 runs from 1 in the order of the draft, and the read sorts by it; without it the order of
    // the lines would be lost.
    int k = 0;
    for (const DraftLine& l : lines)
        rows.push_back({claimId, ++k, l.item, l.summary, l.unit, olFigure(l.quantity), olFigure(l.unitPrice), olFigure(l.amount),
                        olFigure(l.rate), olAmount(l.tax), olFigure(l.netUnitPrice), olAmount(l.netAmount), l.account, l.itemCode,
                        l.taxAccount, l.deviceItemCode, l.deviceItemName});
    if (rows.empty()) return;
    db.insertRows(kTable, QStringList{QStringLiteral("认领ID"), QStringLiteral("序号")} + kLineColumns, rows);
}

std::vector<DraftLine> OtherLinesOf(Db& db, qint64 claimId)
{
    std::vector<DraftLine> lines;
    for (const Row& r : db.query(QStringLiteral("SELECT %1 FROM 外部操作项目 WHERE 认领ID = ? ORDER BY 序号").arg(kLineColumns.join(QStringLiteral(", "))),
                                 {claimId})) {
        DraftLine l;
        l.item = r.text("项目");
        l.summary = r.text("摘要");
        l.unit = r.text("单位");
        l.quantity = olFigureOf(r, "数量");
        l.unitPrice = olFigureOf(r, "单价");
        l.amount = olFigureOf(r, "金额");
        l.rate = olFigureOf(r, "税率");
        l.tax = OptionalAmount(r, kTable, QStringLiteral("税额"));
        l.netUnitPrice = olFigureOf(r, "不含税单价");
        l.netAmount = OptionalAmount(r, kTable, QStringLiteral("不含税金额"));
        l.account = r.text("科目代号");
        l.itemCode = r.text("收费项目代号");
        l.taxAccount = r.text("应税科目");
        l.deviceItemCode = r.text("税控代号");
        l.deviceItemName = r.text("税控项目");
        lines.push_back(std::move(l));
    }
    return lines;
}

} // namespace data::receipts
