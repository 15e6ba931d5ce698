/*
 * Reads the book table, a book's receipts, the place of a receipt number and one receipt's detail,
 * and works out paging and button states. A book number from LoadBookTable feeds LoadBookReceipts,
 * and the book and number pair that LocateReceipt returns fits LoadReceiptDetail. The state words
 * carried by each ListedReceipt are what ReceiptButtonStates tests. Nothing is kept between calls.
 */
#include "receipts/receipt_register/ReceiptRegisterData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/PlainNumber.h"
#include "receipts/exchange/ClaimedReceiptNodes.h"

namespace receipt_register {

namespace {

// A department column that is the department's own or one whose books it shares; binds the
// department code twice.
QString regOwnOrShared(const QString& column)
{
    // The column name is pasted into the SQL, so it must be a fixed name from the code. The outer
    // parentheses keep the OR together when a caller adds further conditions with AND.
    return QStringLiteral("(%1 = ? OR %1 IN (SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ?))").arg(column);
}

QString regAmountText(const Row& row, const QString& table, const QString& column)
{
    return AmountOrZero(row, table, column).toString();
}

} // namespace

// The fixed-value flag counts for invoices alone: a book of category 收据 gives 2 whether or not the
// flag is set.
int BookKind(const BookEntry& book)
{
    if (book.category == QStringLiteral("发票")) return book.fixedValue ? 0 : 1;
    return book.category == QStringLiteral("自定义") ? 3 : 2;
}

QString BookEntryText(const BookEntry& book) { return book.bookNo + QLatin1Char('(') + book.typeName + QLatin1Char(')'); }

QString FaceValueText(Money faceValue) { return PlainNumber(faceValue.toVariant()); }

// Stocked books are found through the issue records, their book lines and the stock entry, whose
// type code must match a receipt type or a book-managed format; a book without such a match drops
// out of the inner joins. Formats that number themselves have no stock entry, so a second query
// appends them.
std::vector<BookEntry> LoadBookTable(Db& db, const QString& deptCode)
{
    std::vector<BookEntry> books;
    // Book-managed custom formats count as receipt types of category "收据".
    const Rows stocked = db.query(
        QStringLiteral("SELECT q.入库单编号, t.类别, t.定额, t.类型名称, t.面值 FROM 票据领用记录 r"
                       " JOIN 票据领用清单 q ON q.领用记录编号 = r.票据领用记录编号"
                       " JOIN 票据入库单 k ON k.入库单编号 = q.入库单编号"
                       " JOIN (SELECT 票据类型代号 AS 类型代号, 票据类型 AS 类型名称, 定额, 面值, 类别 FROM 票据类型"
                       "       UNION ALL SELECT 编号字, 格式名称, 0, NULL, '收据' FROM 票据自定义格式 WHERE 票据管理 = 1) t"
                       "   ON t.类型代号 = k.票据类型编号"
                       " WHERE %1 ORDER BY t.类型名称, q.入库单编号")
            .arg(regOwnOrShared(QStringLiteral("r.领用部门代号"))),
        {deptCode, deptCode});
    // Some columns are read by position and some by name, so a change to the select list must keep
    // 入库单编号, 类别 and 类型名称 at 0, 1 and 3.
    for (const Row& r : stocked)
        books.push_back({r.text(0), r.text(1), r.toInt(QStringLiteral("定额")) != 0, r.text(3),
                         AmountOrZero(r, QStringLiteral("票据类型"), QStringLiteral("面值"))});
    for (const Row& r : db.query(QStringLiteral("SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ? AND 票据管理 = 0 ORDER BY ID"),
                                 {deptCode}))
        books.push_back({r.text(0), QStringLiteral("自定义"), false, r.text(1), Money()});
    return books;
}

// Rounds up: 0 entries give 0 pages, 500 give 1 and 501 give 2.
int PageCount(int entries) { return (entries + kBooksPerPage - 1) / kBooksPerPage; }

std::pair<int, int> PageRange(int page, int entries)
{
    // With 1200 entries page 3 gives {1000, 1200}. Page 4 would start at 1500, is held to 1200 and
    // gives the empty range {1200, 1200}; page 0 gives {0, 0}.
    const int from = std::clamp((page - 1) * kBooksPerPage, 0, entries);
    return {from, std::clamp(page * kBooksPerPage, from, entries)};
}

PageJump ParsePageJump(const QString& typed, int pageCount)
{
    bool whole = false;
    const int page = typed.trimmed().toInt(&whole);
    // Tested before the upper limit, so "0", "-1", "2.5" and an empty box are ignored. With no
    // pages at all, "1" still comes out as TooLarge.
    if (!whole || page < 1) return {PageJump::Ignored, 0};
    if (page > pageCount) return {PageJump::TooLarge, page};
    return {PageJump::Go, page};
}

QString ListedReceipt::entryText() const { return number + QStringLiteral(" (") + shown.state + QLatin1Char(')'); }

std::vector<ListedReceipt> LoadBookReceipts(Db& db, const QString& bookNo, bool usedOnly, const QString& deptCode)
{
    QString sql = QStringLiteral("SELECT ID, 票据编号, %1 FROM 票据 WHERE 入库单编号 = ?").arg(data::receipts::ShownReceiptSelectList());
    QVariantList params{bookNo};
    if (usedOnly) {
        // The comparison with '' also drops receipts whose issue date is null, since comparing
        // null is not true.
        sql += QStringLiteral(" AND %1 AND 开票日期 <> ''").arg(regOwnOrShared(QStringLiteral("开票部门编号")));
        // Bound after the book number, in the order of the question marks, once for the own
        // department and once for the sharing lookup.
        params << deptCode << deptCode;
    }
    std::vector<ListedReceipt> receipts;
    std::vector<qint64> ids;
    for (const Row& r : db.query(sql + QStringLiteral(" ORDER BY 票据编号"), params)) {
        receipts.push_back({r.toLongLong(QStringLiteral("ID")), r.text(QStringLiteral("票据编号")), data::receipts::ShownReceiptOf(r), {}});
        ids.push_back(receipts.back().id);
    }
    const QHash<qint64, QString> marks = ClaimedReceiptMarks(db, ids);
    for (ListedReceipt& r : receipts) r.claimedMark = marks.value(r.id);
    return receipts;
}

// The same number may occur in several books; the ordering makes the pick repeatable. A receipt
// with a null issuing department meets neither half of the department test and is not found.
std::optional<ReceiptPlace> LocateReceipt(Db& db, const QString& number, const QString& deptCode)
{
    const std::optional<Row> r = db.queryOne(QStringLiteral("SELECT 入库单编号, 票据编号 FROM 票据 WHERE 票据编号 = ? AND %1"
                                                            " ORDER BY 入库单编号, ID LIMIT 1")
                                                 .arg(regOwnOrShared(QStringLiteral("开票部门编号"))),
                                             {number, deptCode, deptCode});
    if (!r) return std::nullopt;
    return ReceiptPlace{r->text(0), r->text(1)};
}

// Looks the receipt up by book and number alone and hands its issuing department back in deptCode.
std::optional<ReceiptDetail> LoadReceiptDetail(Db& db, const QString& bookNo, const QString& number)
{
    const std::optional<Row> r = db.queryOne(
        QStringLiteral("SELECT 付款人, 开票日期, 开票人, 金额, 税额, 税号, 地址, 账号, 备注, 收款方式, 收款人, 收款日期,"
                       " 开票部门编号, 无需打印票据 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"),
        {bookNo, number});
    if (!r) return std::nullopt;
    const QString table = QStringLiteral("票据");
    // The text positions skip 3 and 4, the two amounts, which are read by name so that they can be
    // formatted. The closing {} starts the lines empty.
    ReceiptDetail d{r->text(0), r->text(1), r->text(2), regAmountText(*r, table, QStringLiteral("金额")),
                    regAmountText(*r, table, QStringLiteral("税额")), r->text(5), r->text(6), r->text(7), r->text(8),
                    r->text(9), r->text(10), r->text(11), r->text(12), r->toBool(QStringLiteral("无需打印票据")), {}};
    const QString lineTable = QStringLiteral("票据开票数据");
    for (const Row& l : db.query(QStringLiteral("SELECT ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 应税科目, 科目代号"
                                                " FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ? ORDER BY ID"),
                                 {bookNo, number})) {
        // A null quantity gives an empty text, which is shown as "0" below.
        const QString quantity = PlainNumber(l.value(QStringLiteral("数量")));
        // The cells follow the order of the lines grid, not of the query: the ninth is left blank
        // and the last carries the line's ID.
        d.lines.push_back({l.text(QStringLiteral("项目")), l.text(QStringLiteral("摘要")), l.text(QStringLiteral("单位")),
                           quantity.isEmpty() ? QStringLiteral("0") : quantity, regAmountText(l, lineTable, QStringLiteral("单价")),
                           regAmountText(l, lineTable, QStringLiteral("金额")), regAmountText(l, lineTable, QStringLiteral("税率")),
                           regAmountText(l, lineTable, QStringLiteral("税额")), QString(), l.text(QStringLiteral("应税科目")),
                           l.text(QStringLiteral("科目代号")), l.text(QStringLiteral("ID"))});
    }
    return d;
}

// Later rules override earlier ones. For the own department 已使用 allows void and reopen, adding 换票
// leaves void alone, and 预开 allows all three.
ReceiptButtons ReceiptButtonStates(const QString& stateWords, bool ownDepartment)
{
    ReceiptButtons b;
    const auto has = [&](const char* word) { return stateWords.contains(QString::fromUtf8(word)); };
    if (ownDepartment) {
        if (!has("预开")) {
            b.voidReceipt = true;
            b.reopen = has("已使用") && !has("换票");
        } else {
            b = {true, true, true};
        }
        // confirmPayment is left untouched, so a 预开 receipt with 凭证 keeps just that button.
        if (has("凭证") || has("已作废")) b.voidReceipt = b.reopen = false;
    }
    // Stands outside the department test and comes last, so an unused receipt can be voided, and
    // nothing else, whichever department asks.
    if (has("未使用")) b = {true, false, false};
    return b;
}

} // namespace receipt_register
