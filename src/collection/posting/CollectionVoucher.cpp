/*
 * Prints the proof of one receipt and gathers the grouped figures for a list of receivables; the
 * two jobs share no state. For the print, the lines come from the database by book and number,
 * while the heading, the total and the footer are taken as the caller passes them, so the total is
 * not added up from the lines. The grouped figures are left to a single SQL query, and its rows
 * are copied into the result in query order.
 */
#include "collection/posting/CollectionVoucher.h"

#include "platform/canvas/Canvas.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

namespace {

const QString kVoucherGap = QStringLiteral("     ");

// An amount as stored, without the trailing zeros of its places ("100", "33.5").
QString voucherAmountText(const QVariant& stored)
{
    // An amount that is missing gives an empty text, not "0".
    const std::optional<Money> amount = OptionalAmount(stored, QStringLiteral("票据开票数据"), QStringLiteral("金额"));
    if (!amount) return QString();
    QString text = Decimal(*amount).toPlainString();
    // Zeros are cut only behind a decimal point, otherwise "100" would shrink to "1". "33.5000"
    // becomes "33.5"; "100.0000" becomes "100." and then loses the point as well.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

void voucherFont(Canvas& canvas, const QString& name, double size, bool bold)
{
    canvas.setFontName(name);
    canvas.setFontSize(size);
    canvas.setFontBold(bold);
}

} // namespace

QString ChargeItemName(Db& db, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT XM FROM SETUPSFXM WHERE DH = ?"), {code}).toString();
}

QString AccountName(Db& db, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = ?"), {code}).toString();
}

bool PrintCollectionVoucher(Db& db, Canvas& canvas, const QString& bookNo, const QString& number, const CollectionVoucherValues& v)
{
    // By book and number: a number alone may name receipts of two books.
    const Rows lines = db.query(QStringLiteral("SELECT 开票数据.项目 AS 项目, 开票数据.金额 AS 金额, 开票数据.科目代号 AS 科目代号"
                                               " FROM 票据开票数据 开票数据"
                                               " JOIN 票据 ON 票据.票据编号 = 开票数据.票据编号 AND 票据.入库单编号 = 开票数据.入库单编号"
                                               " WHERE 票据.入库单编号 = ? AND 票据.票据编号 = ? ORDER BY 开票数据.ID"),
                                {bookNo, number});
    // Tested before the first call on the canvas, so that a false result leaves it untouched.
    if (lines.empty()) return false;

    // The scale must be set before the width is read, as the positions below are all in
    // millimetres. The left margin is a 26th of the width, about 8 mm on a page 210 mm wide.
    canvas.setScaleMode(ScaleUnit::Millimeters);
    const double width = canvas.ScaleWidth();
    const double left = width / 26;
    // The text is measured in the font set at that moment, so voucherFont has to be called before
    // this.
    const auto centred = [&](const QString& text, double y) {
        canvas.setCurrentX((width - canvas.TextWidth(text)) / 2);
        canvas.setCurrentY(y);
        canvas.Print(text);
    };
    const auto at = [&](const QString& text, double y) {
        canvas.setCurrentX(left);
        canvas.setCurrentY(y);
        canvas.Print(text);
    };
    voucherFont(canvas, QStringLiteral("隶书"), 20, true);
    centred(v.firmName, 0);
    voucherFont(canvas, QStringLiteral("幼圆"), 16, true);
    centred(QStringLiteral("票 据 凭 证"), 10);
    voucherFont(canvas, QStringLiteral("幼圆"), 12, false);
    at(QStringLiteral("业户地址： ") + v.address, 20);
    at(QStringLiteral("票据编号： ") + number, 28);
    at(QStringLiteral("票据类型： ") + v.receiptType + QStringLiteral("   票据种类： ") + v.fixedValueBook + QStringLiteral("   收款方式： ")
           + v.payMethod,
       36);
    // Drawn from x = 400 to 0, which is wider than an A4 page, so the rule crosses it fully.
    // CurrentY is then set to the rule's height, which puts the first receipt line at 47 mm.
    canvas.Line(400, 44, 0, 44);
    canvas.setCurrentY(44);
    for (const Row& line : lines) {
        QString item = QStringLiteral("项目： ");
        // A line without an item keeps the bare label; one without an account prints nothing in
        // the account's place.
        if (!line.isNull(QStringLiteral("项目"))) {
            const QString code = line.text(QStringLiteral("项目"));
            item += code + QStringLiteral(" ") + ChargeItemName(db, code);
        }
        const QString amount = QStringLiteral("金额： ") + voucherAmountText(line.value(QStringLiteral("金额"))) + QStringLiteral(" 元");
        QString account;
        if (!line.isNull(QStringLiteral("科目代号"))) {
            const QString code = line.text(QStringLiteral("科目代号"));
            account = QStringLiteral("科目代号： ") + code + QStringLiteral(" ") + AccountName(db, code);
        }
        // Placed relative to where the previous print left CurrentY, so the list grows downwards
        // with the number of lines.
        at(item + kVoucherGap + amount + kVoucherGap + account, canvas.CurrentY() + 3);
    }
    // Read once before the total is printed, because printing moves CurrentY. The total, the rule
    // and the footer hang from this one value: with y = 60 they stand at 63, 70 and 73 mm.
    const double y = canvas.CurrentY();
    at(QStringLiteral("总计： ") + v.total + QStringLiteral(" 元"), y + 3);
    canvas.Line(400, y + 10, 0, y + 10);
    at(QStringLiteral("开票日期： ") + v.today.toString(QStringLiteral("yyyy-M-d")) + QStringLiteral("   付款人： ") + v.payerName
           + QStringLiteral("   收款日期： ") + v.payDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("   收款人： ") + v.collector,
       y + 13);
    return true;
}

CollectionVoucherData HandOverVoucherData(Db& db, const std::vector<qint64>& ids, const QString& payerNodeText,
                                          const QString& fixedValueBook)
{
    CollectionVoucherData data;
    QStringList idTexts;
    QStringList marks;
    QVariantList params;
    for (const qint64 id : ids) {
        idTexts << QString::number(id);
        marks << QStringLiteral("?");
        params << id;
    }
    data.strZJID = idTexts.join(u',');
    // Without a blank indexOf gives -1, so mid starts at 0 and the whole text is taken as the
    // payer.
    data.strFKR = payerNodeText.mid(payerNodeText.indexOf(QLatin1Char(' ')) + 1);
    data.typeChoice = fixedValueBook;
    // An empty list would make the condition "IN ()", which is not valid standard SQL; the caller
    // gets the texts and no rows.
    if (ids.empty()) return data;
    // The monthly amount is part of the grouping, so one item charged at two amounts gives two
    // rows: three receivables of 100 and one of 120 become a count of 3 with a sum of 300 and a
    // count of 1 with 120. An id given twice still counts once here, though strZJID repeats it.
    const Rows rows = db.query(
        QStringLiteral("SELECT COUNT(WYZJ.ZJ_ID) AS 数量, MIN(WYZJ.ZJ_CNY) AS ZJ_CNY, MAX(WYZJ.ZJ_CNY) AS ZJ_CNY1, WYZJ.ZJ_JE AS ZJ_JE,"
                       " SUM(WYZJ.ZJ_JE) AS 金额, SETUPSFXM.XM AS XM, SETUPSFXM.对应科目 AS 对应科目, 财务科目.科目名称 AS 科目名称"
                       " FROM WYZJ INNER JOIN SETUPSFXM ON WYZJ.ZJ_LX = SETUPSFXM.DH"
                       " INNER JOIN 财务科目 ON SETUPSFXM.对应科目 = 财务科目.科目代号"
                       " WHERE WYZJ.ZJ_ID IN (")
            + marks.join(u',')
            + QStringLiteral(") GROUP BY SETUPSFXM.XM, SETUPSFXM.对应科目, 财务科目.科目名称, WYZJ.ZJ_JE"
                             " ORDER BY SETUPSFXM.XM, SETUPSFXM.对应科目, WYZJ.ZJ_JE"),
        params);
    // The values are listed in the order of CollectionVoucherRow's fields; a change to one needs
    // the same change in the other.
    for (const Row& r : rows)
        data.rows.push_back({r.toLongLong(QStringLiteral("数量")), r.text(QStringLiteral("ZJ_CNY")), r.text(QStringLiteral("ZJ_CNY1")),
                             AmountOrZero(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")),
                             AmountOrZero(r.value(QStringLiteral("金额")), QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")),
                             r.text(QStringLiteral("XM")),
                             r.text(QStringLiteral("对应科目")), r.text(QStringLiteral("科目名称"))});
    return data;
}
