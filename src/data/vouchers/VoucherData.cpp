/*
 * Stores income and transfer vouchers, lists them by state, and submits or voids them. AddVoucher
 * runs in a transaction the caller opened, while SubmitVoucher and VoidVoucher open and commit
 * their own. The state text is not stored: VoucherStateText derives it from three dates and the
 * approval flag when a row is read, and the filters of ListVouchers test the same columns in SQL,
 * so a change to the state rules touches both places. Nothing is deleted here; a void voucher
 * keeps its row, lines and number.
 */
#include "data/vouchers/VoucherData.h"

#include "data/receipts/ReceiptData.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"

namespace data::vouchers {

namespace {

// Shared by ListVouchers and ReadVoucherRow. listRowFrom looks columns up by name, so their order
// is free, but each name it reads has to be here.
const QString kVoucherColumns = QStringLiteral(
    "ID, 凭证编号, 凭证日期, 摘要, 收款方式, 借方金额, 金额, 交审日期, 打印, 制单人, 转帐, 审批日期, 审批同意, 作废日期");

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// Cuts off a stored time: 2024-05-17 08:30:00 becomes 2024-05-17, and an empty text stays empty.
QString dayOf(const QString& stored) { return stored.left(10); }
bool isSet(const Row& r, const char* column) { return !r.text(QString::fromUtf8(column)).isEmpty(); }

VoucherListRow listRowFrom(const Row& r)
{
    VoucherListRow row;
    row.id = r.toLongLong(QStringLiteral("ID"));
    row.number = r.text(QStringLiteral("凭证编号"));
    row.date = dayOf(r.text(QStringLiteral("凭证日期")));
    row.summary = r.text(QStringLiteral("摘要"));
    row.paymentMethod = r.text(QStringLiteral("收款方式"));
    row.debit = OptionalAmount(r, QStringLiteral("收入凭证"), QStringLiteral("借方金额"));
    row.credit = AmountOrZero(r, QStringLiteral("收入凭证"), QStringLiteral("金额"));
    row.submittedDate = dayOf(r.text(QStringLiteral("交审日期")));
    row.printed = r.value(QStringLiteral("打印")).toInt() != 0;
    row.preparer = r.text(QStringLiteral("制单人"));
    row.transfer = r.value(QStringLiteral("转帐")).toInt();
    VoucherStateColumns s;
    s.submitted = isSet(r, "交审日期");
    s.voided = isSet(r, "作废日期");
    s.decided = isSet(r, "审批日期");
    const QVariant approved = r.value(QStringLiteral("审批同意"));
    if (!approved.isNull()) s.approved = approved.toInt() != 0;
    row.state = VoucherStateText(s);
    return row;
}

// The voucher's number and whether it may still change, read under the write lock.
struct LockedVoucher {
    QString number;
    bool transfer = false;
    bool unsubmitted = false;
};

// The result's unsubmitted is true only when both 交审日期 and 作废日期 are empty, so a void voucher
// counts as closed too. Call it inside the transaction that makes the change, or the state could
// alter between check and update.
std::optional<LockedVoucher> lockVoucher(Db& db, qint64 id)
{
    const Rows rows = locks::LockAndReadRows(db, QStringLiteral("收入凭证"), QStringLiteral("ID"), {id},
                                             QStringLiteral("A.凭证编号, A.转帐, A.交审日期, A.作废日期"));
    if (rows.empty()) return std::nullopt;
    const Row& r = rows.front();
    return LockedVoucher{r.text(QStringLiteral("凭证编号")), r.value(QStringLiteral("转帐")).toInt() != 0,
                         !isSet(r, "交审日期") && !isSet(r, "作废日期")};
}

} // namespace

// Income, May 2024 and serial 42 give I202405000042. The serial does not restart with the month or
// the kind, so a transfer voucher added next in June gets C202406000043.
QString IncomeVoucherNumber(VoucherKind kind, const QDate& month, qint64 serial)
{
    return (kind == VoucherKind::Income ? QStringLiteral("I") : QStringLiteral("C")) + month.toString(QStringLiteral("yyyyMM"))
           + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

AddedVoucher AddVoucher(Db& db, const VoucherRecord& v)
{
    AddedVoucher added = ClaimVoucherNumber(db, QStringLiteral("收入凭证"), QStringLiteral("凭证编号"),
                                            [&](qint64 serial) { return IncomeVoucherNumber(v.kind, v.date, serial); });
    const bool transfer = v.kind == VoucherKind::Transfer;
    // 借方金额 is written for a transfer voucher only, even if an income record carries a debit total.
    // 转帐 is 1 or Null, and VoidVoucher later chooses by it which links to clear.
    added.id = db.insert(QStringLiteral("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 借方金额,"
                                        " 制单人, 流水号, 转帐) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {added.number, v.deptCode, dayText(v.date), transfer ? QStringLiteral("") : v.paymentMethod, v.summary,
                          v.amount.toVariant(),
                          transfer && v.debitAmount ? v.debitAmount->toVariant() : QVariant(),
                          v.preparer.trimmed(), added.serial, transfer ? QVariant(1) : QVariant()});
    std::vector<QVariantList> lines;
    lines.reserve(v.lines.size());
    for (const VoucherLine& l : v.lines)
        lines.push_back({added.id, l.summary, l.accountCode, l.accountName, l.debit ? l.debit->toVariant() : QVariant(),
                         l.credit ? l.credit->toVariant() : QVariant()});
    // Row by row, so the identity keeps the sheet order.
    for (const QVariantList& l : lines)
        db.exec(QStringLiteral("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 借方金额, 贷方金额) VALUES (?, ?, ?, ?, ?, ?)"), l);
    std::vector<QVariantList> attachments;
    for (const VoucherAttachment& a : v.attachments)
        attachments.push_back({added.id, a.bookNo, a.number, a.payer, a.issueDate, a.amount.toVariant(), a.tax.toVariant(),
                               a.issuer, a.collector, a.paidDate});
    if (!attachments.empty())
        db.insertRows(QStringLiteral("收入凭证附件清单"),
                      {QStringLiteral("凭证ID"), QStringLiteral("票据本编号"), QStringLiteral("票据编号"), QStringLiteral("付款人"),
                       QStringLiteral("开票日期"), QStringLiteral("金额"), QStringLiteral("税额"), QStringLiteral("开票人"),
                       QStringLiteral("收款人"), QStringLiteral("收款日期")},
                      attachments);
    return added;
}

// A void date is looked at only while the voucher is unsubmitted, which fits VoidVoucher refusing
// a submitted one. A decided voucher whose 审批同意 is Null shows as 审核未通过.
QString VoucherStateText(const VoucherStateColumns& s)
{
    if (!s.submitted) return s.voided ? QStringLiteral("已作废") : kUnsubmittedState;
    if (!s.decided) return QStringLiteral("审核中");
    return s.approved.value_or(false) ? QStringLiteral("审核通过") : QStringLiteral("审核未通过");
}

std::vector<VoucherListRow> ListVouchers(Db& db, const VoucherListQuery& q)
{
    // The placeholders are positional, so each value has to stand in params where its question
    // mark stands in the finished text.
    QString sql = QStringLiteral("SELECT %1 FROM 收入凭证 WHERE 收款部门编号 = ? AND 收款方式 IS NOT NULL").arg(kVoucherColumns);
    QVariantList params{q.deptCode};
    // Dates are stored as text: a day range is [first day, day after the last).
    const auto range = [&](const QDate& from, const QDate& to) {
        // Building the condition also appends its two values, so each call has to match exactly
        // one use of the returned text.
        params << dayText(from) << dayText(to.addDays(1));
        return QStringLiteral("凭证日期 >= ? AND 凭证日期 < ?");
    };
    switch (q.filter) {
    case VoucherListFilter::None:
        break;
    case VoucherListFilter::Default: {
        // For 2024-05-17 the bounds are 2024-05-01 and 2024-06-01, since range adds back the day
        // taken off. The month term does not test 作废日期, so this month's void vouchers are listed;
        // the other two terms bring in open vouchers of any month.
        const QDate first(q.today.year(), q.today.month(), 1);
        sql += QStringLiteral(" AND ((%1) OR (交审日期 IS NULL AND 作废日期 IS NULL)"
                              " OR (交审日期 IS NOT NULL AND 审批日期 IS NULL AND 作废日期 IS NULL))")
                   .arg(range(first, first.addMonths(1).addDays(-1)));
        break;
    }
    case VoucherListFilter::Unsubmitted:
        sql += QStringLiteral(" AND 交审日期 IS NULL AND 作废日期 IS NULL");
        break;
    case VoucherListFilter::UnderApproval:
        sql += QStringLiteral(" AND 交审日期 IS NOT NULL AND 审批日期 IS NULL AND 作废日期 IS NULL");
        break;
    case VoucherListFilter::Approved:
    case VoucherListFilter::Rejected:
        sql += QStringLiteral(" AND 交审日期 IS NOT NULL AND 审批日期 IS NOT NULL AND 审批同意 = ? AND %1 AND 作废日期 IS NULL")
                   .arg(range(q.from, q.to));
        // range has already appended the dates, but the approval flag comes before them in the
        // text. Inserting at 1 turns department, from, to into department, flag, from, to.
        params.insert(1, q.filter == VoucherListFilter::Approved ? 1 : 0);
        break;
    }
    sql += QStringLiteral(" ORDER BY 凭证编号");
    std::vector<VoucherListRow> rows;
    for (const Row& r : db.query(sql, params)) rows.push_back(listRowFrom(r));
    return rows;
}

// Looks at the ID alone, so it can also return a voucher that ListVouchers leaves out for its Null
// 收款方式.
std::optional<VoucherListRow> ReadVoucherRow(Db& db, qint64 id)
{
    const auto r = db.queryOne(QStringLiteral("SELECT %1 FROM 收入凭证 WHERE ID = ?").arg(kVoucherColumns), {id});
    if (!r) return std::nullopt;
    return listRowFrom(*r);
}

std::vector<VoucherLine> ReadVoucherLines(Db& db, qint64 id)
{
    std::vector<VoucherLine> lines;
    // Credit is selected before debit because the values fill VoucherLine by position.
    for (const Row& r : db.query(QStringLiteral("SELECT 摘要, 科目代号, 科目名称, 贷方金额, 借方金额 FROM 收入凭证明细 WHERE 凭证ID = ? ORDER BY ID"),
                                 {id}))
        lines.push_back({r.text(0), r.text(1), r.text(2), OptionalAmount(r.value(3), QStringLiteral("收入凭证明细"), QStringLiteral("贷方金额")),
                         OptionalAmount(r.value(4), QStringLiteral("收入凭证明细"), QStringLiteral("借方金额"))});
    return lines;
}

std::vector<StoredAttachment> ReadVoucherAttachments(Db& db, qint64 id)
{
    // A month's voucher lists tens of thousands of receipts: read as they come.
    std::vector<StoredAttachment> rows;
    const QString table = QStringLiteral("收入凭证附件清单");
    ResultReader r = db.read(QStringLiteral("SELECT ID, 票据本编号, 票据编号, 付款人, 开票日期, 金额, 税额, 开票人, 收款人, 收款日期"
                                            " FROM 收入凭证附件清单 WHERE 凭证ID = ? ORDER BY ID"),
                             {id});
    while (r.next()) {
        StoredAttachment a;
        a.id = r.value(0).toLongLong();
        a.row = {r.text(1), r.text(2), r.text(3), dayOf(r.text(4)), AmountOrZero(r.value(5), table, QStringLiteral("金额")),
                 AmountOrZero(r.value(6), table, QStringLiteral("税额")), r.text(7), r.text(8), dayOf(r.text(9))};
        rows.push_back(std::move(a));
    }
    return rows;
}

// A voucher that does not exist is reported as StateChanged too; nothing has been written by then.
VoucherChange SubmitVoucher(Db& db, qint64 id, const QDate& today)
{
    Transaction t(db);
    const auto v = lockVoucher(db, id);
    if (!v || !v->unsubmitted) return VoucherChange::StateChanged;
    db.exec(QStringLiteral("UPDATE 收入凭证 SET 交审日期 = ? WHERE ID = ?"), {dayText(today), id});
    t.commit();
    return VoucherChange::Done;
}

VoucherChange VoidVoucher(Db& db, qint64 id, const QDate& today)
{
    Transaction t(db);
    const auto v = lockVoucher(db, id);
    if (!v || !v->unsubmitted) return VoucherChange::StateChanged;
    // The links are found by voucher number, and the column 转帐 tells which side holds them.
    // Clearing them and setting 作废日期 commit together; otherwise receipts could be released while
    // their voucher still counts.
    if (v->transfer)
        receivables::ClearTransferVoucher(db, v->number);
    else
        receipts::ClearVoucherLinks(db, v->number);
    db.exec(QStringLiteral("UPDATE 收入凭证 SET 作废日期 = ? WHERE ID = ?"), {dayText(today), id});
    t.commit();
    return VoucherChange::Done;
}

} // namespace data::vouchers
