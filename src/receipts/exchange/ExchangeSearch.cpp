/*
 * Finds the receipts that can still be exchanged and turns the rows into FoundReceipt values.
 * ExchangeSearchStatement only builds the SQL and its parameters from the criteria, without
 * touching the database; SearchExchangeReceipts runs that statement and then fills in missing
 * types from the custom formats. An option chosen without its text yields no statement, and the
 * search passes that on as no value, which differs from an empty list of results. The selected
 * columns are read by position, so the SELECT list and the reading loop must change together.
 */
#include "receipts/exchange/ExchangeSearch.h"

#include "platform/db/Db.h"

#include <QHash>

namespace internal_exchange {

QString FoundReceipt::nodeText() const
{
    return key.number + QStringLiteral(" 开票日期：") + key.issueDate + QStringLiteral(" 付款人：") + key.payer;
}

// Each condition appends its placeholders and its parameters in the same order, and a new one must
// do likewise. The end date is moved on by a day: a search up to 2024-03-31 compares with
// "2024-04-01", so a receipt dated "2024-03-31 15:20" is included.
std::optional<SearchStatement> ExchangeSearchStatement(const ExchangeSearch& s)
{
    // A receipt counts as reversed only while the receipt that reverses it is not itself voided.
    // The LEFT JOIN keeps receipts whose book has no row in 票据入库单; for them 簿 is null. COALESCE
    // treats a null date and an empty one alike.
    QString sql = QStringLiteral(
        "SELECT p.ID, p.入库单编号, p.票据编号, b.入库单编号 AS 簿, b.票据类型编号, p.付款人, p.地址, p.税号, p.账号, "
        "p.开票日期, p.ZH_ID, p.DJ_ID, p.CW_ID, p.合同编号, p.管理处, p.PDFURL, p.SPURL, "
        "CASE WHEN EXISTS (SELECT 1 FROM 票据 r WHERE r.红冲票据ID = p.ID AND COALESCE(r.作废日期, '') = '') "
        "THEN 1 ELSE 0 END AS 已红冲 "
        "FROM 票据 p LEFT JOIN 票据入库单 b ON b.入库单编号 = p.入库单编号 "
        "WHERE p.开票部门编号 = ? AND p.开票日期 >= ? AND p.开票日期 < ? "
        "AND COALESCE(p.内换日期, '') = '' AND COALESCE(p.对应调换票据入库单, '') = '' "
        "AND COALESCE(p.作废日期, '') = '' AND COALESCE(p.退票日期, '') = '' "
        // A negative invoice reverses another: reversing it in turn would charge the payer again.
        "AND p.红冲票据ID IS NULL AND COALESCE(p.金额, 0) >= 0");
    // The day range is half-open on the date text, so the (开票部门编号, 开票日期) index serves it.
    QVariantList params{s.deptCode, s.from.toString(QStringLiteral("yyyy-MM-dd")),
                        s.to.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))};
    if (!s.typeCode.isEmpty()) {
        // The type comes from the joined book row, so with this filter receipts without a book row
        // drop out.
        sql += QStringLiteral(" AND b.票据类型编号 = ?");
        params << s.typeCode;
    }
    const QString pattern = QLatin1Char('%') + s.text + QLatin1Char('%');
    switch (s.option) {
    case SearchOption::None: break;
    case SearchOption::Payer:
        if (s.text.isEmpty()) return std::nullopt;
        sql += QStringLiteral(" AND p.付款人 LIKE ?");
        params << pattern;
        break;
    case SearchOption::Household: {
        bool ok = false;
        const qint64 household = s.householdId.trimmed().toLongLong(&ok);
        if (s.householdId.isEmpty()) return std::nullopt;
        sql += QStringLiteral(" AND p.ZH_ID = ?");
        // An ID that is not a number is searched as -1 rather than dropped, since leaving the
        // condition out would return every household's receipts.
        params << (ok ? household : -1);
        break;
    }
    case SearchOption::Car:
        // The mode has to be one of the two known ones, because it selects a column name below,
        // which cannot be bound as a parameter; the searched text itself is bound.
        if ((s.carMode != kCarByPlate && s.carMode != kCarByOwner) || s.text.isEmpty()) return std::nullopt;
        // 获取DJID: the department's registrations whose plate (or owner name) contains the text.
        sql += QStringLiteral(" AND p.DJ_ID IN (SELECT d.登记ID FROM 车位申请登记表 d JOIN 设置管理处 g ON g.GYD_DH = d.管理处 "
                              "WHERE g.对应部门代号 = ? AND d.") +
               (s.carMode == kCarByPlate ? QStringLiteral("牌照号") : QStringLiteral("车主姓名")) + QStringLiteral(" LIKE ?)");
        params << s.deptCode << pattern;
        break;
    case SearchOption::SpaceOwner:
        if (s.text.isEmpty()) return std::nullopt;
        // 获取CWID: the department's owned spaces whose owner contains the text.
        sql += QStringLiteral(" AND p.CW_ID IN (SELECT c.ID FROM 车位产权 c JOIN 车位说明表 v ON v.ID = c.车位ID "
                              "JOIN 设置管理处 g ON g.GYD_DH = v.管理处 WHERE g.对应部门代号 = ? AND c.产权人 LIKE ?)");
        params << s.deptCode << pattern;
        break;
    }
    return SearchStatement{sql, params};
}

std::optional<std::vector<FoundReceipt>> SearchExchangeReceipts(Db& db, const ExchangeSearch& s)
{
    const std::optional<SearchStatement> statement = ExchangeSearchStatement(s);
    if (!statement) return std::nullopt;
    std::vector<FoundReceipt> found;
    bool needsFormats = false;
    // Read by position: the columns of the statement in their order.
    ResultReader r = db.read(statement->sql, statement->params);
    while (r.next()) {
        FoundReceipt f;
        ExchangeReceiptKey& k = f.key;
        k.id = r.value(0).toLongLong();
        k.book = r.text(1);
        k.number = r.text(2);
        // Tells a missing book row from a row with an empty type, which the type text alone could
        // not.
        f.hasBookRow = !r.value(3).isNull();
        k.typeField = r.text(4);
        k.payer = r.text(5);
        k.address = r.text(6);
        k.taxNumber = r.text(7);
        k.account = r.text(8);
        k.issueDate = r.text(9);
        k.householdId = r.text(10);
        k.parkingRegId = r.text(11);
        k.parkingSpaceId = r.text(12);
        k.contractNo = r.text(13);
        k.officeCode = r.text(14);
        k.pdfUrl = r.text(15);
        k.spUrl = r.text(16);
        f.reversed = r.value(17).toInt() != 0;
        // One receipt without a type is enough to need the format names; when all have one, the
        // second query is skipped.
        needsFormats = needsFormats || k.typeField.isEmpty();
        found.push_back(std::move(f));
    }
    if (!needsFormats) return found;
    // The format names, read once for the search: the first format of each 编号字.
    QHash<QString, QString> names;
    for (const Row& r : db.query(QStringLiteral("SELECT 编号字, 格式名称 FROM 票据自定义格式 ORDER BY ID")))
        if (!names.contains(r.text("编号字"))) names.insert(r.text("编号字"), r.text("格式名称"));
    // Only empty types are filled, with the name of the format whose 编号字 is the receipt's book.
    // With no such format the type stays empty.
    for (FoundReceipt& f : found)
        if (f.key.typeField.isEmpty()) f.key.typeField = names.value(f.key.book);
    return found;
}

// Looks up a single book by the same rule as the search: the format with the lowest ID wins, and
// an unknown book gives an empty text.
QString 获取自定义票据类型(Db& db, const QString& book)
{
    const std::optional<Row> r =
        db.queryOne(QStringLiteral("SELECT 格式名称 FROM 票据自定义格式 WHERE 编号字 = ? ORDER BY ID LIMIT 1"), {book});
    return r ? r->text("格式名称") : QString();
}

} // namespace internal_exchange
