/*
 * Reads what an exchange starts from: the selectable receipt types, the receipts that match a
 * search, and one chosen receipt with its lines. A search first builds its statement and
 * parameters, apart from the database call, then runs it and drops repeated IDs; the load takes a
 * receipt by its ID. Quantities, rates and amounts of a loaded line are held as optionals, and the
 * display helpers turn a missing one into zero text when cells are built.
 */
#include "receipts/exchange/OldReceiptSearch.h"

#include "data/reference/ReceiptTypes.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "receipts/LineFigures.h"

#include <QSet>

namespace receipt_exchange {

namespace {

QString orsMoneyCell(const std::optional<Money>& m) { return OldLineAmountShown(m).format(2); }

std::optional<Decimal> orsDecimal(const QVariant& v) { return v.isNull() ? std::nullopt : Decimal::fromVariant(v); }

} // namespace

int ExchangeTypeKind(const QString& category, const QVariant& managed)
{
    if (category == QStringLiteral("收据")) return ReceiptKind;
    // Only this category looks at the flag; a Null variant converts to 0 and so gives the
    // self-numbered kind.
    if (category == QStringLiteral("Z收据")) return managed.toInt() != 0 ? BookFormatKind : SelfNumberedKind;
    return InvoiceKind;
}

std::vector<ExchangeTypeEntry> LoadExchangeTypeEntries(Db& db, const QString& deptCode)
{
    std::vector<ExchangeTypeEntry> entries;
    using data::reference::ListOrder;
    for (const data::reference::ReceiptType& type :
         data::reference::ReceiptTypes(db, {.withoutFixedValue = true, .order = ListOrder::ById}))
        entries.push_back({type.code, type.name, ExchangeTypeKind(type.category, type.withoutNumbers)});
    // A format with 票据管理 = 1 is offered to every department, one without it only to its own; the
    // literal category makes ExchangeTypeKind decide by the flag alone.
    ResultReader r = db.read(QStringLiteral("SELECT 编号字, 格式名称, 票据管理 FROM 票据自定义格式 "
                                            "WHERE 票据管理 = 1 OR (部门编号 = ? AND COALESCE(票据管理, 0) = 0)"),
                             {deptCode});
    while (r.next()) entries.push_back({r.text(0), r.text(1), ExchangeTypeKind(QStringLiteral("Z收据"), r.value(2))});
    return entries;
}

int NewReceiptLineLimit(Db& db, int kind, const QString& typeCode)
{
    // Custom formats (kinds 3 and 4) take 12 without a lookup, as does a type that is not found or
    // has no limit set. A stored limit of 0 or less means 100 lines.
    if (kind > ReceiptKind) return kDefaultLineLimit;
    const std::optional<data::reference::ReceiptType> type = data::reference::ReceiptTypeOf(db, typeCode);
    if (!type || !type->lineLimit) return kDefaultLineLimit;
    return *type->lineLimit > 0 ? *type->lineLimit : kUnboundedLineLimit;
}

SearchStatement OldReceiptSearchStatement(const OldReceiptCriteria& c)
{
    // The derived type list: every type, and the custom formats kept in books as receipts.
    QString sql = QStringLiteral(
        "SELECT p.ID, p.入库单编号, p.票据编号, p.付款人, t.类别 FROM 票据 p "
        "LEFT JOIN 票据入库单 b ON b.入库单编号 = p.入库单编号 "
        "LEFT JOIN (SELECT 票据类型代号, 类别 FROM 票据类型 "
        "UNION ALL SELECT 编号字, '收据' FROM 票据自定义格式 WHERE 票据管理 = 1) t ON t.票据类型代号 = b.票据类型编号 "
        "WHERE %1 = ? "
        "AND COALESCE(p.作废日期, '') = '' AND COALESCE(p.退票日期, '') = '' AND COALESCE(p.内换日期, '') = '' "
        "AND COALESCE(p.对应调换票据入库单, '') = ''")
                      // A number picks a few rows through its own index; the department's would
                      // read all of its receipts, so it is kept from the planner then.
                      .arg(c.number ? QStringLiteral("p.开票部门编号 || ''") : QStringLiteral("p.开票部门编号"));
    // Parameters bind by position, so each clause below must append its values in the order its
    // placeholders enter the text: department, type code, payer, number, then the two dates.
    QVariantList params{c.deptCode};
    // A format without books stores its receipts under its 编号字, the entry's code.
    sql += c.kind < SelfNumberedKind ? QStringLiteral(" AND t.票据类型代号 = ?") : QStringLiteral(" AND p.入库单编号 = ?");
    params << c.typeCode;
    if (c.payer) {
        sql += QStringLiteral(" AND p.付款人 LIKE ?");
        params << QLatin1Char('%') + *c.payer + QLatin1Char('%');
    }
    if (c.number) {
        sql += QStringLiteral(" AND p.票据编号 = ?");
        params << *c.number;
    }
    if (c.issued) {
        // Whole days, half-open on the date text, so the (开票部门编号, 开票日期) index serves.
        sql += QStringLiteral(" AND p.开票日期 >= ? AND p.开票日期 < ?");
        // Days 2024-03-01 to 2024-03-31 bind as 2024-03-01 and 2024-04-01, so a text such as
        // 2024-03-31 15:20 still falls inside.
        params << c.issued->first.toString(QStringLiteral("yyyy-MM-dd"))
               << c.issued->second.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    }
    sql += QStringLiteral(" ORDER BY p.入库单编号, p.票据编号");
    return {sql, params};
}

std::vector<FoundOldReceipt> SearchOldReceipts(Db& db, const OldReceiptCriteria& criteria)
{
    const SearchStatement statement = OldReceiptSearchStatement(criteria);
    std::vector<FoundOldReceipt> found;
    QSet<qint64> seen;
    ResultReader r = db.read(statement.sql, statement.params);
    while (r.next()) {
        const qint64 id = r.value(0).toLongLong();
        // A type code listed twice in the derived list joins twice; the receipt is one node.
        if (seen.contains(id)) continue;
        seen.insert(id);
        found.push_back({id, r.text(1), r.text(2), r.text(3), r.text(4)});
    }
    return found;
}

std::array<QString, 16> OldReceiptLine::cells() const
{
    // The order is the grid's column order and differs from NewLineCells from the thirteenth cell
    // on: net price and net amount come first here, then the device code and the line ID. A
    // missing quantity shows as 0, where a new line shows an empty cell.
    return {项目,
            摘要,
            单位,
            数量 ? 数量->toPlainString() : QStringLiteral("0"),
            orsMoneyCell(单价),
            orsMoneyCell(金额),
            RateCellText(税率),
            orsMoneyCell(税额),
            QString(),
            科目代号,
            应税科目,
            收费项目代号,
            不含税单价 ? 不含税单价->rescaled(6, Rounding::HalfAwayFromZero).toString() : QStringLiteral("0.00"),
            orsMoneyCell(不含税金额),
            SKDH,
            QString::number(id)};
}

std::optional<LoadedOldReceipt> LoadOldReceipt(Db& db, qint64 receiptId)
{
    // One read: the receipt, its lines with their device settings at its office, and the
    // negative invoice not void reversing it. A receipt without lines still gives its header.
    ResultReader r = db.read(
        QStringLiteral(
            "SELECT p.ID, p.入库单编号, p.票据编号, p.付款人, p.开票日期, p.开票人, p.金额, p.收款方式, p.税额, p.地址, p.税号, "
            "p.账号, p.ZH_ID, p.DJ_ID, p.CW_ID, p.管理处, p.备注, p.合同编号, "
            "l.ID, l.项目, l.摘要, l.单位, l.数量, l.单价, l.金额, l.税率, l.税额, l.科目代号, l.应税科目, l.收费项目代号, "
            "l.不含税单价, l.不含税金额, s.SKDH, s.SKXM, n.ID, n.入库单编号, n.票据编号 "
            "FROM 票据 p "
            "LEFT JOIN 票据开票数据 l ON l.票据编号 = p.票据编号 AND l.入库单编号 = p.入库单编号 "
            "LEFT JOIN 税控盘收费项目设置 s ON s.DH = l.收费项目代号 AND s.管理处 = p.管理处 "
            "LEFT JOIN 票据 n ON n.ID = (SELECT MIN(x.ID) FROM 票据 x WHERE x.红冲票据ID = p.ID AND COALESCE(x.作废日期, '') = '') "
            "WHERE p.ID = ? ORDER BY l.ID"),
        {receiptId});
    // Stays empty when the statement yields no row, which is how an unknown ID is reported.
    std::optional<LoadedOldReceipt> loaded;
    while (r.next()) {
        // The header columns repeat on every joined row, so they are taken from the first one
        // only; columns 18 to 33 belong to the line and 34 to 36 to the reversal.
        if (!loaded) {
            LoadedOldReceipt h;
            h.id = r.value(0).toLongLong();
            h.book = r.text(1);
            h.number = r.text(2);
            h.payer = r.text(3);
            h.issueDate = ExchangeDateText(r.text(4));
            h.issuer = r.text(5);
            h.total = OptionalAmount(r.value(6), "票据", "金额");
            h.payMethod = r.text(7);
            h.tax = OptionalAmount(r.value(8), "票据", "税额");
            h.address = r.text(9);
            h.taxNumber = r.text(10);
            h.account = r.text(11);
            h.householdId = r.text(12);
            h.parkingRegId = r.text(13);
            h.parkingSpaceId = r.text(14);
            h.officeCode = r.text(15);
            h.remark = r.text(16);
            h.contractNo = r.text(17);
            // The statement joins the reversal with the lowest ID, so several reversals do not
            // multiply the lines.
            if (!r.value(34).isNull()) h.reversal = LoadedReversal{r.value(34).toLongLong(), r.text(35), r.text(36)};
            loaded = std::move(h);
        }
        // A receipt without lines comes as a single row whose line columns are Null; the header is
        // kept and no empty line is added.
        if (r.value(18).isNull()) continue;
        OldReceiptLine l;
        l.id = r.value(18).toLongLong();
        l.项目 = r.text(19);
        l.摘要 = r.text(20);
        l.单位 = r.text(21);
        l.数量 = orsDecimal(r.value(22));
        l.单价 = OptionalAmount(r.value(23), "票据开票数据", "单价");
        l.金额 = OptionalAmount(r.value(24), "票据开票数据", "金额");
        l.税率 = orsDecimal(r.value(25));
        l.税额 = OptionalAmount(r.value(26), "票据开票数据", "税额");
        l.科目代号 = r.text(27);
        l.应税科目 = r.text(28);
        l.收费项目代号 = r.text(29);
        l.不含税单价 = orsDecimal(r.value(30));
        l.不含税金额 = OptionalAmount(r.value(31), "票据开票数据", "不含税金额");
        l.SKDH = r.text(32);
        l.SKXM = r.text(33);
        loaded->lines.push_back(std::move(l));
    }
    return loaded;
}

Money OldLineAmountShown(const std::optional<Money>& amount)
{
    // 12.345 becomes 12.35 and -12.345 becomes -12.35, so a reversed amount rounds to the same
    // size.
    return amount.value_or(Money()).round(2, Rounding::HalfAwayFromZero);
}

QString RateCellText(const std::optional<Decimal>& rate)
{
    // A stored zero such as 0.00 shows the same 0 as a missing rate.
    if (!rate || rate->isZero()) return QStringLiteral("0");
    return rate->toPlainString();
}

ErrorBox ListLoadingBox()
{
    return {[](long n, const QString& d) { return QStringLiteral("错误号: ") + QString::number(n) + QStringLiteral(" , 错误描述: ") + d; },
            vb::vbInformation, QStringLiteral("系统提示")};
}

QString ExchangeDateText(const QString& stored)
{
    if (stored.isEmpty()) return stored;
    const std::optional<QDateTime> d = parseVbDate(stored);
    // 2024-03-05 10:20:00 shows as 2024-03-05; a text that does not parse is shown by its first
    // ten characters, not dropped.
    return d ? d->date().toString(QStringLiteral("yyyy-MM-dd")) : stored.left(10);
}

} // namespace receipt_exchange
