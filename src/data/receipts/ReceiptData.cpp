/*
 * Reads and changes receipts through their whole life: listing books and free numbers, issuing,
 * filling, voiding, and linking to vouchers. Most writers repeat their state test in the WHERE
 * clause of the update and judge by the changed row count, because a list read earlier may be
 * stale. Functions that open a Transaction undo their work by returning before the commit; the
 * line writers and voucher functions open none and rely on the caller's. Self-numbered issues
 * first take a lock named after the book code, and a receipt's lines are written only after its
 * own row.
 */
#include "data/receipts/ReceiptData.h"

#include "data/receipts/ClaimedReceipts.h"
#include "data/receipts/OpenBooks.h"
#include "data/receipts/ReceiptConditions.h"
#include "platform/db/Amounts.h"
#include "platform/db/Locks.h"
#include "platform/db/TemporaryRows.h"
#include "platform/db/TextOrNull.h"

#include <QSet>
#include <algorithm>

namespace data::receipts {

namespace {

// Text of spaces only counts as empty, but other text keeps its outer spaces, since the trimmed
// copy serves the test alone.
QVariant rcptBlankOrNull(const QString& text) { return textOrNull(text.trimmed().isEmpty() ? QString() : text); }

// An id typed as a whole number, NULL when empty.
QVariant rcptIdOrNull(const QString& id)
{
    // The text must be a whole number, as toLongLong gives 0 for anything else.
    return id.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(id.toLongLong());
}

// An amount not given becomes NULL, while a given zero is stored as zero.
QVariant rcptAmountOrNull(const std::optional<Money>& amount)
{
    return amount ? amount->toVariant() : QVariant(QMetaType(QMetaType::QString));
}

QVariant rcptNonDaily(const ReceiptLine& l)
{
    return l.非日常 == ReceiptLine::kNotSet ? QVariant(QMetaType(QMetaType::Int)) : QVariant(int(l.非日常));
}

// A line's values in the column order 票据编号 … 非日常 of the line writers.
QVariantList rcptLineValues(const ReceiptLine& l, qint64 receiptId, const QString& bookNo, const QString& number)
{
    // These 17 values must stay in step with the column list and the marks in AddReceiptLines; a
    // value added or moved here alone would land in the wrong column or break the insert.
    return {number, bookNo, receiptId, textOrNull(l.项目), textOrNull(l.摘要), textOrNull(l.单位), rcptAmountOrNull(l.数量),
            rcptAmountOrNull(l.单价), rcptAmountOrNull(l.金额), l.税率.toVariant(), l.税额.toVariant(), l.不含税单价.toPlainString(),
            l.不含税金额.toVariant(), textOrNull(l.科目代号), textOrNull(l.应税科目), textOrNull(l.收费项目代号), rcptNonDaily(l)};
}

// FillBookReceipt stores this sum as the receipt's 税额, so the head always agrees with the lines
// saved beside it.
Money rcptLinesTax(const std::vector<ReceiptLine>& lines)
{
    Money tax;
    for (const ReceiptLine& line : lines) tax += line.税额;
    return tax;
}

// Books in use issued to a department, of one receipt type, in 入库单编号 order.
const QString kRcptBooksInUse = QStringLiteral(
    "SELECT 清单.入库单编号 AS 入库单编号 FROM 票据领用清单 清单"
    " JOIN 票据领用记录 记录 ON 记录.票据领用记录编号 = 清单.领用记录编号"
    " JOIN 票据入库单 入库单 ON 入库单.入库单编号 = 清单.入库单编号"
    " WHERE COALESCE(清单.核销日期, '') = '' AND COALESCE(清单.归还日期, '') = ''"
    " AND 记录.领用部门代号 = ? AND 入库单.票据类型编号 = ?");

} // namespace

// The inner join on the count of free receipts drops books that have none left, so SL is at least
// 1 in each book returned.
std::vector<ReceiptBook> LoadReceiptBooks(Db& db, const QString& deptCode, const QString& receiptTypeCode)
{
    const QString sql = QStringLiteral(
        "SELECT 清单.入库单编号 AS 入库单编号, 余量.SL AS SL"
        " FROM 票据领用记录 记录"
        " JOIN 票据领用清单 清单 ON 记录.票据领用记录编号 = 清单.领用记录编号"
        " JOIN 票据入库单 入库单 ON 入库单.入库单编号 = 清单.入库单编号"
        " JOIN (SELECT 入库单编号, COUNT(*) AS SL FROM 票据 WHERE ") + kReceiptIsFree + QStringLiteral(
        " GROUP BY 入库单编号) 余量 ON 余量.入库单编号 = 清单.入库单编号"
        " WHERE COALESCE(清单.核销日期, '') = '' AND COALESCE(清单.归还日期, '') = ''"
        " AND 记录.领用部门代号 = ? AND 入库单.票据类型编号 = ?"
        " ORDER BY 清单.入库单编号");
    std::vector<ReceiptBook> books;
    QSet<QString> listed;
    for (const QString& dept : QStringList{deptCode} + SharingDepartments(db, deptCode))
        for (const Row& row : db.query(sql, {dept, receiptTypeCode})) {
            const QString bookNo = row.text(QStringLiteral("入库单编号"));
            // A book can come up again through a share. The first hit wins, which keeps the
            // department's own books ahead of the shared ones.
            if (listed.contains(bookNo)) continue;
            listed.insert(bookNo);
            books.push_back({bookNo, row.toInt(QStringLiteral("SL"))});
        }
    return books;
}

// Unlike LoadReceiptBooks this neither counts free receipts nor removes repeats: a used-up book is
// still listed, and one reached through two departments appears twice.
std::vector<InvoiceBook> InvoiceBooksOf(Db& db, const QString& deptCode)
{
    const QString sql = QStringLiteral(
        "SELECT 清单.入库单编号 AS 入库单编号, 类型.票据类型 AS 票据类型 FROM 票据领用记录 记录"
        " JOIN 票据领用清单 清单 ON 记录.票据领用记录编号 = 清单.领用记录编号"
        " JOIN 票据入库单 入库单 ON 入库单.入库单编号 = 清单.入库单编号"
        " JOIN 票据类型 类型 ON 入库单.票据类型编号 = 类型.票据类型代号"
        " WHERE COALESCE(清单.核销日期, '') = '' AND COALESCE(清单.归还日期, '') = '' AND 类型.定额 = 0 AND 记录.领用部门代号 = ?"
        " AND 类型.类别 = '发票' AND 类型.摘要 = 1 AND 类型.项目 = 1 AND 类型.单价 = 1 AND 类型.数量 = 1"
        " ORDER BY 清单.入库单编号");
    std::vector<InvoiceBook> books;
    for (const QString& dept : QStringList{deptCode} + SharingDepartments(db, deptCode))
        for (const Row& row : db.query(sql, {dept}))
            books.push_back({row.text(QStringLiteral("入库单编号")), row.text(QStringLiteral("票据类型"))});
    return books;
}

// The order is the database's text order of 票据编号, which follows the numeric order only while the
// numbers have the same length.
std::vector<FreeReceipt> LoadFreeReceipts(Db& db, const QString& bookNo)
{
    std::vector<FreeReceipt> receipts;
    for (const Row& row : db.query(QStringLiteral("SELECT 票据编号, ID FROM 票据 WHERE ") + kReceiptIsFree
                                       + QStringLiteral(" AND 入库单编号 = ? ORDER BY 票据编号"),
                                   {bookNo}))
        receipts.push_back({row.text(QStringLiteral("票据编号")), row.toLongLong(QStringLiteral("ID"))});
    return receipts;
}

// The free test sits in the update itself, so a receipt issued or voided since it was listed gives
// nullopt. The result is the stored 票据编号, not the actual number passed in.
std::optional<QString> ConfirmReceipt(Db& db, qint64 receiptId, const QString& actualNumber)
{
    Transaction t(db);
    const int changed = db.exec(QStringLiteral("UPDATE 票据 SET 实际票据编号 = ? WHERE ID = ? AND ") + kReceiptIsFree,
                                {textOrNull(actualNumber), receiptId});
    if (changed != 1) return std::nullopt;
    const QString number = db.scalar(QStringLiteral("SELECT 票据编号 FROM 票据 WHERE ID = ?"), {receiptId}).toString();
    t.commit();
    return number;
}

// filledHere also admits a receipt that is already issued, for a caller that filled it itself. A
// receipt already voided is refused either way, so its first void date, reason and user stay.
bool VoidReceipt(Db& db, qint64 receiptId, const QString& userId, const QDateTime& at, bool filledHere)
{
    Transaction t(db);
    // The row is locked before the claim test, so that no other workstation can change it between
    // that test and the update.
    locks::LockRowsForWrite(db, QStringLiteral("票据"), QStringLiteral("ID"), {receiptId});
    RefuseClaimedReceipts(db, {receiptId});
    const bool voided = db.exec(QStringLiteral("UPDATE 票据 SET 作废日期 = ?, 作废原因 = ?, 作废人 = ? WHERE ID = ? AND (")
                     + kReceiptIsFree + QStringLiteral(" OR (? = 1 AND COALESCE(作废日期, '') = ''))"),
                   {at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("打印错误"), userId, receiptId,
                    filledHere ? 1 : 0})
        == 1;
    t.commit();
    return voided;
}

// Ordering by book and then ID makes the choice repeatable when several books hold the number. The
// row is not locked, so a later write has to test it again, as StampReceiptIssued does.
std::optional<BlankReceipt> FirstBlankReceipt(Db& db, const QString& number)
{
    const std::optional<Row> row = db.queryOne(
        QStringLiteral("SELECT ID, 入库单编号 FROM 票据 WHERE 票据编号 = ? AND ") + kReceiptIsBlank +
            QStringLiteral(" ORDER BY 入库单编号, ID LIMIT 1"),
        {number});
    if (!row) return std::nullopt;
    return BlankReceipt{row->text(QStringLiteral("入库单编号")), number, row->toLongLong(QStringLiteral("ID"))};
}

// A single statement without a transaction of its own. A receipt that is issued, voided or written
// off is left alone and gives false.
bool VoidBlankReceipt(Db& db, const QString& bookNo, const QString& number, const QString& who, const QString& reason,
                      const QDateTime& at)
{
    return db.exec(QStringLiteral("UPDATE 票据 SET 作废日期 = ?, 作废人 = ?, 作废原因 = ? WHERE 入库单编号 = ? AND 票据编号 = ? AND ") +
                     kReceiptIsBlank,
                   {at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), who, reason, bookNo, number})
        > 0;
}

// Returns 0 when all are confirmed, else the position of the first refused entry counted from 1.
// If the third of five is no longer free the result is 3 and the first two are undone as well. An
// empty list gives 0.
int ConfirmBatchReceipts(Db& db, const std::vector<ReceiptConfirmation>& receipts)
{
    Transaction t(db);
    for (size_t i = 0; i < receipts.size(); ++i) {
        const int changed = db.exec(QStringLiteral("UPDATE 票据 SET 实际票据编号 = ? WHERE ID = ? AND ") + kReceiptIsFree,
                                    {textOrNull(receipts[i].actualNumber), receipts[i].receiptId});
        if (changed != 1) return int(i) + 1;   // the transaction rolls back
    }
    t.commit();
    return 0;
}

// The result follows the book numbers and not the order of bookNos, unlike LocateReceiptInBooks,
// and holds every match instead of the best one.
std::vector<BlankReceipt> LocateBlankReceipts(Db& db, const QString& number, const QStringList& bookNos)
{
    std::vector<BlankReceipt> found;
    // Leaves early because an empty IN () is not valid SQL.
    if (bookNos.isEmpty()) return found;
    QStringList marks;
    QVariantList params{number};
    for (const QString& book : bookNos) {
        marks << QStringLiteral("?");
        params << book;
    }
    for (const Row& row : db.query(QStringLiteral("SELECT ID, 入库单编号, 票据编号 FROM 票据 WHERE 票据编号 = ? AND 入库单编号 IN (")
                                       + marks.join(u',') + QStringLiteral(") AND ") + kReceiptIsBlank
                                       + QStringLiteral(" ORDER BY 入库单编号"),
                                   params))
        found.push_back({row.text(QStringLiteral("入库单编号")), row.text(QStringLiteral("票据编号")), row.toLongLong(QStringLiteral("ID"))});
    return found;
}

// All or none. An ID listed twice fails the whole batch, because the second pass finds the row
// already voided. An empty list succeeds.
bool VoidReceipts(Db& db, const std::vector<qint64>& receiptIds, const QString& userId, const QDateTime& at)
{
    Transaction t(db);
    for (qint64 id : receiptIds)
        if (!VoidReceipt(db, id, userId, at)) return false;   // the transaction rolls back
    t.commit();
    return true;
}

// The custom numbering in ReceiptClaims takes this same lock, so both ways of numbering under one
// prefix wait for each other. Changing the name in one place only would let them pick the same
// number.
void LockSelfNumbering(Db& db, const QString& bookCode)
{
    locks::LockNamed(db, QStringLiteral("票据:") + bookCode);
}

// Lock, find the number, insert the row, save the lines, commit: the lock has to come before the
// greatest 流水号 is read, or two workstations could work out the same next number.
std::optional<NumberedReceipt> IssueSelfNumberedReceipt(Db& db, const QString& bookCode, const IssuedReceipt& r)
{
    Transaction t(db);
    LockSelfNumbering(db, bookCode);
    int serial = db.scalar(QStringLiteral("SELECT COALESCE(MAX(流水号), 0) FROM 票据 WHERE 入库单编号 = ?"), {bookCode}).toInt() + 1;
    if (serial > kLastSelfNumber) return std::nullopt;
    const auto numberOf = [](int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); };
    // Rows added under the prefix without a 流水号 do not raise the maximum, so their numbers are
    // stepped over here. With a greatest serial of 41 the first try is 00000042; if that row
    // exists, the receipt becomes 00000043 with serial 43.
    while (db.queryOne(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {bookCode, numberOf(serial)}))
        ++serial;
    NumberedReceipt issued{0, numberOf(serial), serial};
    // A receipt paid at once takes its issue date as 收款日期 here, where FillBookReceipt uses
    // payDate. The issuer is stored as collector too.
    issued.id = db.insert(
        QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票部门编号, 开票日期, 收款日期, 预开, 收款方式, 付款人, 地址,"
                       " 备注, 金额, 税额, 开票人, 收款人, ZH_ID, DJ_ID, CW_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {bookCode, issued.number, serial, r.deptCode, r.issueDate, textOrNull(r.preIssued ? QString() : r.issueDate),
         r.preIssued ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)), r.payMethod, textOrNull(r.payer),
         textOrNull(r.address), textOrNull(r.remark), r.amount.toVariant(), r.tax.toVariant(), r.issuer, r.issuer,
         rcptIdOrNull(r.householdId), rcptIdOrNull(r.parkingRegId), rcptIdOrNull(r.parkingSpaceId)});
    SaveReceiptLines(db, issued.id, bookCode, issued.number, r.lines);
    t.commit();
    return issued;
}

// Fills an existing row of a book and replaces its lines. With filledHere a receipt that is
// already issued may be filled again, as long as it is not voided.
bool FillBookReceipt(Db& db, qint64 receiptId, const QString& bookNo, const QString& number, const IssuedReceipt& r, bool filledHere)
{
    Transaction t(db);
    // The values are bound by position: first the fixed columns, then the payer ids that are
    // present, last the row's ID and the filledHere flag. A column added to the statement needs
    // its value at the same place.
    QVariantList params{r.deptCode, r.issueDate, textOrNull(r.preIssued ? QString() : r.payDate), r.preIssued ? 1 : 0,
                        textOrNull(r.preIssued ? QString() : r.payMethod), textOrEmpty(r.payer),
                        rcptBlankOrNull(r.address), rcptBlankOrNull(r.remark), r.amount.toVariant(),
                        rcptLinesTax(r.lines).toVariant(), r.issuer, r.issuer};
    // The payer the receipt is recorded against, as a self-numbered receipt records it: without
    // it 住户票据查询 never finds the receipt.
    QString links;
    for (const auto& [column, id] : {std::pair{"ZH_ID", &r.householdId}, {"DJ_ID", &r.parkingRegId}, {"CW_ID", &r.parkingSpaceId}}) {
        // An empty id leaves the stored column as it is instead of clearing it.
        if (id->isEmpty()) continue;
        links += QStringLiteral(", ") + QString::fromUtf8(column) + QStringLiteral(" = ?");
        params << rcptIdOrNull(*id);
    }
    params << receiptId << (filledHere ? 1 : 0);
    const int changed = db.exec(
        QStringLiteral("UPDATE 票据 SET 流水号 = NULL, 开票部门编号 = ?, 开票日期 = ?, 收款日期 = ?, 预开 = CASE WHEN ? = 1 THEN 1 ELSE 预开 END,"
                       " 收款方式 = ?, 付款人 = ?, 地址 = ?, 备注 = ?, 金额 = ?, 税额 = ?, 开票人 = ?, 收款人 = ?")
            + links + QStringLiteral(" WHERE ID = ? AND (") + kReceiptIsFree
            + QStringLiteral(" OR (? = 1 AND COALESCE(作废日期, '') = ''))"),
        params);
    // Leaves before the lines are touched, so the lines of a receipt taken elsewhere are not
    // replaced.
    if (changed != 1) return false;
    SaveReceiptLines(db, receiptId, bookNo, number, r.lines);
    t.commit();
    return true;
}

// Sets the issue date alone, and only on a blank row, so a second stamp on the same receipt
// returns false. FillStampedReceipt can add the rest of the issue later.
bool StampReceiptIssued(Db& db, qint64 receiptId, const QDate& issued)
{
    Transaction t(db);
    if (db.exec(QStringLiteral("UPDATE 票据 SET 开票日期 = ? WHERE ID = ? AND ") + kReceiptIsBlank,
                {issued.toString(QStringLiteral("yyyy-MM-dd")), receiptId})
        != 1)
        return false;
    t.commit();
    return true;
}

bool ReceiptNumberLess(const QString& a, const QString& b)
{
    // Shorter numbers come first, so 99999999 sorts before 100000000, which a plain text
    // comparison would reverse. This holds for digits with equal zero padding, and matches the
    // ORDER BY LENGTH walk in ReceiptClaims.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Only adds, so calling it twice doubles the lines; SaveReceiptLines is the one that replaces. An
// empty list runs no statement.
void AddReceiptLines(Db& db, qint64 receiptId, const QString& bookNo, const QString& number, const std::vector<ReceiptLine>& lines)
{
    // A receipt's few lines in one statement, a round trip where a bulk insert takes several;
    // bounded so that a long receipt stays under the engines' parameter limits.
    constexpr size_t kLinesPerStatement = 50;
    static const QString kRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (size_t from = 0; from < lines.size(); from += kLinesPerStatement) {
        QVariantList params;
        QStringList rows;
        for (size_t i = from; i < std::min(lines.size(), from + kLinesPerStatement); ++i) {
            rows << kRow;
            params << rcptLineValues(lines[i], receiptId, bookNo, number);
        }
        db.exec(QStringLiteral("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 不含税单价,"
                               " 不含税金额, 科目代号, 应税科目, 收费项目代号, 非日常) VALUES ")
                    + rows.join(QStringLiteral(", ")),
                params);
    }
}

// Deleting first makes a repeated save replace the lines. It opens no transaction, so the caller
// needs one, or a failed insert would leave the receipt without its old lines.
void SaveReceiptLines(Db& db, qint64 receiptId, const QString& bookNo, const QString& number, const std::vector<ReceiptLine>& lines)
{
    db.exec(QStringLiteral("DELETE FROM 票据开票数据 WHERE 票据ID = ?"), {receiptId});
    AddReceiptLines(db, receiptId, bookNo, number, lines);
}

// Several entries may name the same receipt: amounts of 30 and 20 add up to 50 on its row and
// leave two lines, while the dates, payer and other head columns keep the values of the last
// entry.
void ConsumeReceipts(Db& db, const std::vector<ReceiptConsumption>& lines)
{
    Transaction transaction(db);
    for (const ReceiptConsumption& c : lines) {
        const IssuedReceipt& r = c.issue;
        LockReceiptRefusingClaimed(db, c.bookNo, c.number);
        // COALESCE is needed for the first entry, since NULL plus an amount stays NULL. RETURNING
        // hands back the ID that the line is tied to.
        const QVariant id = db.scalar(QStringLiteral("UPDATE 票据 SET 金额 = COALESCE(金额, 0) + ?, 开票日期 = ?, 付款人 = ?, 收款日期 = ?,"
                                                     " 开票人 = ?, 收款人 = ?, 开票部门编号 = ?, 收款方式 = ?"
                                                     " WHERE 入库单编号 = ? AND 票据编号 = ? RETURNING ID"),
                                      {r.amount.toVariant(), r.issueDate, r.payer, textOrNull(r.payDate), r.issuer, r.issuer, r.deptCode,
                                       textOrNull(r.payMethod), c.bookNo, c.number});
        // No row has this book and number, so there is nothing to tie a line to; the remaining
        // entries are still stored.
        if (!id.isValid() || id.isNull()) continue;
        const ReceiptLine& l = c.line;
        db.exec(QStringLiteral("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 收费项目代号, 数量, 单价, 金额, 科目代号, 非日常)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {c.number, c.bookNo, id.toLongLong(), textOrNull(l.项目), textOrNull(l.收费项目代号), rcptAmountOrNull(l.数量),
                 rcptAmountOrNull(l.单价), rcptAmountOrNull(l.金额), textOrNull(l.科目代号), rcptNonDaily(l)});
    }
    transaction.commit();
}

// Voids by book and number without testing the row's state and reports no result.
// VoidUnpostedPrint is the variant that tests and tells.
void VoidFailedPrint(Db& db, const QString& bookNo, const QString& number, const QString& userName, const QDate& on)
{
    Transaction t(db);
    LockReceiptRefusingClaimed(db, bookNo, number);
    db.exec(QStringLiteral("UPDATE 票据 SET 作废日期 = ?, 作废原因 = ?, 作废人 = ? WHERE 入库单编号 = ? AND 票据编号 = ?"),
            {on.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("打印失败"), userName, bookNo, number});
    t.commit();
}

bool VoidUnpostedPrint(Db& db, const QString& bookNo, const QString& number, const QString& userName, const QDate& on)
{
    Transaction t(db);
    LockReceiptRefusingClaimed(db, bookNo, number);
    // Voids only a receipt that is issued, not yet voided, and named by no row of WYZJ or 装修收款.
    // With the tests inside the update, they are judged together with the change.
    const int changed = db.exec(
        QStringLiteral("UPDATE 票据 SET 作废日期 = ?, 作废原因 = ?, 作废人 = ? WHERE 入库单编号 = ? AND 票据编号 = ?"
                       " AND COALESCE(开票日期, '') <> '' AND COALESCE(作废日期, '') = ''"
                       " AND NOT EXISTS (SELECT 1 FROM WYZJ WHERE WYZJ.票据入库单编号 = 票据.入库单编号 AND WYZJ.发票号码 = 票据.票据编号)"
                       " AND NOT EXISTS (SELECT 1 FROM 装修收款 WHERE 装修收款.票据入库单编号 = 票据.入库单编号"
                       " AND 装修收款.票据编号 = 票据.票据编号)"),
        {on.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("打印失败"), userName, bookNo, number});
    if (changed < 1) return false;
    t.commit();
    return true;
}

QString UnpostedPrintVoidNotice(const QString& bookNo, const QString& number)
{
    return QStringLiteral("已打印的票据【") + bookNo + QStringLiteral(" ") + number + QStringLiteral("】已作废");
}

// The department's own books come first and need no format test. Shared ones follow, limited to
// types that carry all four line columns or have a custom format.
QStringList LoadCustomReceiptBooks(Db& db, const QString& deptCode, const QString& receiptTypeCode)
{
    QStringList books;
    for (const Row& row : db.query(kRcptBooksInUse + QStringLiteral(" ORDER BY 清单.入库单编号"), {deptCode, receiptTypeCode}))
        books << row.text(QStringLiteral("入库单编号"));
    // EXISTS instead of a join, so that several matching format rows do not repeat a book.
    const QString usableShared = QStringLiteral(
        " AND (EXISTS (SELECT 1 FROM 票据类型 类型 WHERE 类型.票据类型代号 = 入库单.票据类型编号 AND 类型.摘要 = 1 AND 类型.项目 = 1"
        " AND 类型.单价 = 1 AND 类型.数量 = 1)"
        " OR EXISTS (SELECT 1 FROM 票据自定义格式 格式 WHERE 格式.编号字 = 入库单.票据类型编号))");
    QStringList shared;
    for (const QString& sharer : SharingDepartments(db, deptCode))
        for (const Row& row : db.query(kRcptBooksInUse + usableShared, {sharer, receiptTypeCode})) {
            const QString book = row.text(QStringLiteral("入库单编号"));
            if (!shared.contains(book) && !books.contains(book)) shared << book;
        }
    // The shared books were gathered sharer by sharer without an order, so they are sorted here as
    // one group before they go behind the own books.
    shared.sort();
    books += shared;
    return books;
}

// Each column is cleared on its own, so a receipt linked to this voucher in one column keeps the
// other vouchers it carries.
void ClearVoucherLinks(Db& db, const QString& voucherNumber)
{
    for (const char* column : {"收款凭证编号", "税额凭证编号", "退票凭证编号", "内换凭证编号"})
        db.exec(QStringLiteral("UPDATE 票据 SET %1 = NULL WHERE %1 = ?").arg(QString::fromUtf8(column)), {voucherNumber});
}

int CountVoucherReceipts(Db& db, const QString& voucherNumber)
{
    // One condition with OR counts a receipt once, even when several of its columns hold this
    // voucher.
    return db.scalar(QStringLiteral("SELECT COUNT(ID) AS 数量 FROM 票据 WHERE 收款凭证编号 = ? OR 退票凭证编号 = ? OR 内换凭证编号 = ?"),
                     {voucherNumber, voucherNumber, voucherNumber})
        .toInt();
}

// The order is a contract: voucherReceiptState reads these 15 columns by index, so a column
// inserted in the middle shifts every field after it.
const QString kVoucherReceiptColumns = QStringLiteral(
    "ID, 入库单编号, 票据编号, 开票日期, 收款日期, 退票日期, 内换日期, 作废日期, 预开, 金额, 税额,"
    " 收款凭证编号, 税额凭证编号, 退票凭证编号, 内换凭证编号");

namespace {
// One reader for both result forms: `at(i)` finds the i-th column of kVoucherReceiptColumns.
template <class Result, class Position>
VoucherReceiptState voucherReceiptState(const Result& r, Position at)
{
    VoucherReceiptState s;
    s.id = r.value(at(0)).toLongLong();
    s.bookNo = r.text(at(1));
    s.number = r.text(at(2));
    s.issued = r.text(at(3));
    s.paid = r.text(at(4));
    s.refunded = r.text(at(5));
    s.exchanged = r.text(at(6));
    s.voided = r.text(at(7));
    s.preIssued = VariantIsTrue(r.value(at(8)));
    s.amount = OptionalAmount(r.value(at(9)), QStringLiteral("票据"), QStringLiteral("金额"));
    s.tax = OptionalAmount(r.value(at(10)), QStringLiteral("票据"), QStringLiteral("税额"));
    s.collectionVoucher = r.text(at(11));
    s.taxVoucher = r.text(at(12));
    s.refundVoucher = r.text(at(13));
    s.exchangeVoucher = r.text(at(14));
    return s;
}
} // namespace

// Reads by column name, so the row may hold further columns and any order, provided all the names
// of kVoucherReceiptColumns are there.
VoucherReceiptState VoucherReceiptStateOf(const Row& r)
{
    // Built once from the column text itself, so names and indexes cannot drift apart; trimming
    // removes the space after each comma.
    static const QStringList names = [] {
        QStringList out;
        for (const QString& n : kVoucherReceiptColumns.split(QLatin1Char(','), Qt::SkipEmptyParts)) out << n.trimmed();
        return out;
    }();
    return voucherReceiptState(r, [](int i) { return names[i]; });
}

// The query must select kVoucherReceiptColumns first and in that order, because index i is used
// directly as the position.
VoucherReceiptState VoucherReceiptStateAt(const ResultReader& r)
{
    return voucherReceiptState(r, [](int i) { return i; });
}

// For results laid out differently: positions[2], for example, says where 票据编号 stands in the
// result.
VoucherReceiptState VoucherReceiptStateAt(const ResultReader& r, const std::array<int, 15>& positions)
{
    return voucherReceiptState(r, [&](int i) { return positions[size_t(i)]; });
}

// Must run inside the caller's transaction, which is what holds the row locks. IDs without a row
// are left out, so the result can be shorter than the input, and its order need not follow ids.
std::vector<VoucherReceiptState> LockVoucherReceipts(Db& db, const std::vector<qint64>& ids)
{
    // Repeated IDs are removed first, as the temporary table's primary key would refuse them.
    const std::vector<QVariantList> rows = TemporaryRows::distinctIds(ids);
    const TemporaryRows table(db, QStringLiteral("凭证锁定票据"), {QStringLiteral("ID")}, QStringLiteral("ID BIGINT PRIMARY KEY"), rows);
    std::vector<VoucherReceiptState> states;
    states.reserve(rows.size());
    for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("票据"), QStringLiteral("ID"), kVoucherReceiptColumns,
                                             QStringLiteral("ID IN (SELECT ID FROM 凭证锁定票据)"), {}))
        states.push_back(VoucherReceiptStateOf(r));
    return states;
}

// Puts the bookings into a temporary table and then sets the links with four updates over it,
// instead of one update per receipt. Each receipt may occur only once in bookings, because its ID
// is the table's primary key.
void BookVoucherLinks(Db& db, const QString& voucherNumber, const std::vector<VoucherBooking>& bookings)
{
    if (bookings.empty()) return;
    std::vector<QVariantList> rows;
    rows.reserve(bookings.size());
    for (const VoucherBooking& b : bookings) {
        // An exchanged receipt also gets the collection link when its collection was not booked
        // before; for the other marks collectionCredited decides. So an exchange with
        // collectionBooked false gets this voucher in 内换凭证编号, 税额凭证编号 and 收款凭证编号, and with true it
        // keeps its earlier 收款凭证编号.
        const bool collection = b.mark == VoucherMark::Exchanged ? !b.collectionBooked : b.collectionCredited;
        rows.push_back({b.id, int(b.mark), collection ? 1 : 0});
    }
    const TemporaryRows table(db, QStringLiteral("凭证票据链接"), {QStringLiteral("ID"), QStringLiteral("标记"), QStringLiteral("收款")},
                             QStringLiteral("ID BIGINT PRIMARY KEY, 标记 INTEGER NOT NULL, 收款 INTEGER NOT NULL"), rows);
    const auto marked = [](VoucherMark m) {
        return QStringLiteral("ID IN (SELECT ID FROM 凭证票据链接 WHERE 标记 = %1)").arg(int(m));
    };
    db.exec(QStringLiteral("UPDATE 票据 SET 内换凭证编号 = ?, 税额凭证编号 = ? WHERE ") + marked(VoucherMark::Exchanged),
            {voucherNumber, voucherNumber});
    db.exec(QStringLiteral("UPDATE 票据 SET 退票凭证编号 = ?, 税额凭证编号 = ? WHERE ") + marked(VoucherMark::Refunded),
            {voucherNumber, voucherNumber});
    db.exec(QStringLiteral("UPDATE 票据 SET 收款凭证编号 = ? WHERE ID IN (SELECT ID FROM 凭证票据链接 WHERE 收款 = 1)"), {voucherNumber});
    // For receipts neither exchanged nor refunded the tax link is only filled in where it is NULL,
    // so a voucher that booked the tax earlier stays. The exchange and refund updates above
    // overwrite it.
    db.exec(QStringLiteral("UPDATE 票据 SET 税额凭证编号 = ? WHERE 税额凭证编号 IS NULL AND ID IN"
                           " (SELECT ID FROM 凭证票据链接 WHERE 标记 IN (%1, %2))")
                .arg(int(VoucherMark::None))
                .arg(int(VoucherMark::PreIssued)),
            {voucherNumber});
}

} // namespace data::receipts
