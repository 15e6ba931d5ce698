/*
 * Keeps the request rows of the tax device and moves their claims along with them. A request
 * starts by reserving a serial together with the invoice it is meant for; the device's answer then
 * completes the row, or a failure clears the invoice from it. A completed request's claim is
 * applied once the invoice is stored, or settled when the invoice is voided. Where a row and its
 * claim change together, one transaction covers both, so recovery can rely on either to find the
 * other. The lookups at the end read only answered rows that are not voided.
 */
#include "receipts/vat_device/RequestSerialData.h"

#include "data/receipts/ReceiptData.h"
#include "platform/NumberedError.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"
#include "platform/db/Transaction.h"
#include "receipts/vat_device/StoreContent.h"

#include <algorithm>
#include <limits>

namespace vat_device {

namespace {

constexpr long kRsdOverflow = 6;   // the run-time error number of an overflow
// Written to both the request row and the receipt voided with it.
const QString kRsdVoidReason = QStringLiteral("纸质发票打印作废");

// Department code, four-digit year, then the number padded to eight digits: "01", 2024 and 37 give
// "01202400000037". Padding never cuts, so a number above 99999999 makes the serial longer.
QString rsdSerial(const QString& deptCode, int year, qint64 n)
{
    return deptCode + QString::number(year).rightJustified(4, u'0') + QString::number(n).rightJustified(8, u'0');
}

// DeviceAnswerOfPayload parses this same format, so the two must change together. Fractions of a
// second are dropped.
QString rsdTime(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A claim without an invoice (a bare serial) records nothing of one.
QVariantList rsdIntended(const RequestCompletion& c)
{
    // Eight values in either case, in the order of the INSERT's columns from 入库单编号 to 合计税额; a
    // shorter list would shift the claim columns that follow.
    if (c.bookNo.isEmpty()) return {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    return {c.bookNo, c.invoiceCode, c.invoiceNumber, c.issueKind, c.negative ? textOrNull(c.reversedCode) : QVariant(),
            c.negative ? textOrNull(c.reversedNumber) : QVariant(), c.totalAmount.toVariant(), c.totalTax.toVariant()};
}

// Inside the caller's transaction: the department's next serial and its row.
QString rsdInsert(Db& db, const QString& deptCode, const QString& typeCode, int year, const RequestCompletion& intended,
                  const QString& workstation, const QVariantList& claimColumns)
{
    // The lock makes requests of one department take turns; without it two runs could read the
    // same highest number and build the same serial.
    locks::LockNamed(db, QStringLiteral("发票请求流水号:") + deptCode);
    // The highest number is taken over all years, so numbering does not restart in January: after
    // 41 in December comes 42. A department without rows starts at 1.
    const QVariant highest = db.scalar(QStringLiteral("SELECT MAX(流水号) FROM 发票请求流水号 WHERE 部门代号 = ?"), {deptCode});
    qint64 n = highest.isNull() ? 1 : highest.toLongLong() + 1;
    QString serial = rsdSerial(deptCode, year, n);
    // Steps past serials that already exist, so the number stored may be more than one above the
    // highest.
    while (db.queryOne(QStringLiteral("SELECT 1 FROM 发票请求流水号 WHERE 发票请求流水号 = ?"), {serial})) {
        ++n;
        serial = rsdSerial(deptCode, year, n);
    }
    // Checked after the loop, because skipping taken serials can also push the number past
    // 2147483647. Nothing has been inserted yet when it throws.
    if (n > std::numeric_limits<qint32>::max()) throw NumberedError(kRsdOverflow, QStringLiteral("溢出"));
    // 发票请求日期 is not set here: an empty date is what marks a request as unanswered, for recovery
    // and for ReleaseRequest. The values are six of the request, eight of the invoice and three of
    // the claim, seventeen in all.
    db.exec(QStringLiteral("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 百旺发票类型代码, 流水号, 发票请求年度, 开票机器硬盘ID,"
                           " 入库单编号, 发票代码, 发票号码, 开票类型, 原发票代码, 原发票号码, 合计金额, 合计税额, 认领ID, 用途, 开票内容)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{serial, deptCode, typeCode, n, year, textOrNull(workstation)} + rsdIntended(intended) + claimColumns);
    return serial;
}

// The device's answers not stored yet (the invoices issued and unapplied) for any of the objects.
std::vector<data::claims::ActClaim> rsdUnstoredAnswersOn(Db& db, const std::vector<data::claims::ActObject>& objects)
{
    std::vector<data::claims::ActClaim> found;
    if (objects.empty()) return found;
    // One shared object is enough: a claim on A and B is found when only B is asked for.
    for (data::claims::ActClaim& c : data::claims::ClaimsOfKind(db, data::claims::ActKind::TaxDevice, {data::claims::ActState::Unapplied}))
        if (std::any_of(c.objects.begin(), c.objects.end(),
                        [&](const data::claims::ActObject& o) { return std::find(objects.begin(), objects.end(), o) != objects.end(); }))
            found.push_back(std::move(c));
    return found;
}

} // namespace

// Reserves a serial without a claim: the three claim columns are typed nulls, so recovery reads
// the row with claimId 0 and ties it to the workstation.
QString ClaimRequestSerial(Db& db, const QString& deptCode, const QString& typeCode, int year, const RequestCompletion& intended,
                           const QString& workstation)
{
    Transaction t(db);
    const QString serial = rsdInsert(db, deptCode, typeCode, year, intended, workstation,
                                     {QVariant(QMetaType(QMetaType::LongLong)), QVariant(QMetaType(QMetaType::QString)),
                                      QVariant(QMetaType(QMetaType::QString))});
    t.commit();
    return serial;
}

// Gives either the new serial with its claim, or the claims that stand in the way. In the second
// case it returns before the commit and no request row has been inserted.
std::variant<ClaimedRequest, std::vector<data::claims::ActClaim>> ClaimDeviceRequest(
    Db& db, const QString& deptCode, const QString& typeCode, int year, const RequestCompletion& intended,
    const QString& workstation, const DeviceRequestClaim& claim)
{
    Transaction t(db);
    // Asked before claiming, so that an invoice already issued for one of these objects but not
    // stored yet is reported instead of a second one being requested.
    if (std::vector<data::claims::ActClaim> unstored = rsdUnstoredAnswersOn(db, claim.objects); !unstored.empty()) return unstored;
    const auto claimed = data::claims::ClaimObjects(
        db, {data::claims::ActKind::TaxDevice, claim.objects, claim.holder, claim.requestSeconds});
    if (const auto* held = std::get_if<std::vector<data::claims::ActClaim>>(&claimed)) return *held;
    const qint64 claimId = std::get<qint64>(claimed);
    // The row carries the claim's ID and is committed with the claim, so an open claim made here
    // can be traced to its serial and intended invoice.
    ClaimedRequest made{rsdInsert(db, deptCode, typeCode, year, intended, workstation,
                                  {claimId, textOrNull(claim.road), textOrNull(claim.content)}),
                        claimId};
    t.commit();
    return made;
}

// Returns false, with the claim untouched, when the serial's row was not updated. The row and the
// claim's answer are committed together.
bool RecordDeviceAnswer(Db& db, const QString& serial, qint64 claimId, const RequestCompletion& completion)
{
    Transaction t(db);
    if (!CompleteRequest(db, serial, completion)) return false;
    if (claimId) {
        const QVariant rowId = db.scalar(QStringLiteral("SELECT ID FROM 发票请求流水号 WHERE 发票请求流水号 = ?"), {serial});
        data::claims::ActAnswer answer;
        answer.number = completion.invoiceNumber;
        // The claim holds the amount including tax: 100.00 and 13.00 are recorded as 113.00, while
        // the request row keeps the two apart.
        answer.amount = completion.totalAmount + completion.totalTax;
        answer.recordId = rowId.toLongLong();
        data::claims::RecordAnswer(db, claimId, answer, false);
    }
    t.commit();
    return true;
}

// Opens no transaction itself, so a caller that stores the invoice in one can have both committed
// together. False means there was no claim, or the answer could be neither applied nor recorded.
bool ApplyDeviceAnswer(Db& db, qint64 claimId, const QString& invoiceNumber, const QString& by)
{
    if (claimId == 0) return false;
    // Succeeds at once when the answer was recorded earlier; the rest serves a claim whose answer
    // is not recorded yet.
    if (data::claims::MarkApplied(db, claimId, by)) return true;
    data::claims::ActAnswer answer;
    answer.number = invoiceNumber;
    // Recorded used while the claim is open; after a release, recorded unapplied and applied now.
    if (!data::claims::RecordAnswer(db, claimId, answer, true)) return false;
    data::claims::MarkApplied(db, claimId, by);
    return true;
}

void SettleVoidedDeviceAnswer(Db& db, qint64 claimId, const QString& invoiceNumber, const QString& by)
{
    if (claimId == 0) return;
    data::claims::ActAnswer answer;
    answer.number = invoiceNumber;
    // The answer has to be on record before SettleUnapplied can close it as voided, hence this
    // order.
    data::claims::RecordAnswer(db, claimId, answer, false);   // when its record failed before
    data::claims::SettleUnapplied(db, claimId, by, QStringLiteral("发票已作废"));
}

// The keys and the forms of time and money are those DeviceAnswerOfPayload reads; a key renamed on
// one side only would be lost on the other.
QJsonObject DeviceAnswerPayload(const QString& serial, const RequestCompletion& c)
{
    return {{"serial", serial},          {"at", rsdTime(c.at)},
            {"bookNo", c.bookNo},        {"invoiceCode", c.invoiceCode},
            {"invoiceNumber", c.invoiceNumber}, {"issueKind", c.issueKind},
            {"negative", c.negative},    {"reversedCode", c.reversedCode},
            {"reversedNumber", c.reversedNumber}, {"totalAmount", MoneyContent(c.totalAmount)},
            {"totalTax", MoneyContent(c.totalTax)}};
}

std::optional<PendingRequest> DeviceAnswerOfPayload(const QJsonObject& p)
{
    PendingRequest r;
    r.serial = p.value("serial").toString();
    RequestCompletion& c = r.completion;
    c.at = QDateTime::fromString(p.value("at").toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    c.bookNo = p.value("bookNo").toString();
    c.invoiceCode = p.value("invoiceCode").toString();
    c.invoiceNumber = p.value("invoiceNumber").toString();
    c.issueKind = p.value("issueKind").toString();
    c.negative = p.value("negative").toBool();
    c.reversedCode = p.value("reversedCode").toString();
    c.reversedNumber = p.value("reversedNumber").toString();
    const std::optional<Money> amount = MoneyOfContent(p.value("totalAmount"));
    const std::optional<Money> tax = MoneyOfContent(p.value("totalTax"));
    // Without a serial, a valid time, an invoice number and both amounts the whole payload is
    // refused, so an unreadable amount does not turn into zero. Other missing fields become empty
    // text, or false for the negative flag.
    if (r.serial.isEmpty() || !c.at.isValid() || c.invoiceNumber.isEmpty() || !amount || !tax) return std::nullopt;
    c.totalAmount = *amount;
    c.totalTax = *tax;
    return r;
}

// The row itself stays with its serial, so the number still counts towards the highest and is not
// given out again.
void FailDeviceRequest(Db& db, const QString& serial, qint64 claimId)
{
    Transaction t(db);
    ReleaseRequest(db, serial);
    if (claimId) data::claims::CloseAsFailed(db, claimId);
    t.commit();
}

bool CompleteRequest(Db& db, const QString& serial, const RequestCompletion& c)
{
    const QString set = QStringLiteral("UPDATE 发票请求流水号 SET 发票请求日期 = ?, 入库单编号 = ?, 发票代码 = ?, 发票号码 = ?,"
                                       " 开票类型 = ?, 合计金额 = ?, 合计税额 = ?");
    QVariantList params{rsdTime(c.at), c.bookNo, c.invoiceCode, c.invoiceNumber, c.issueKind,
                        c.totalAmount.toVariant(), c.totalTax.toVariant()};
    // Only a negative invoice writes the reversed invoice's columns; for others they are left as
    // they were. Parameters are bound by position, so the serial goes last in both cases.
    if (!c.negative) {
        params << serial;
        return db.exec(set + QStringLiteral(" WHERE 发票请求流水号 = ?"), params) == 1;
    }
    params << c.reversedCode << c.reversedNumber << serial;
    return db.exec(set + QStringLiteral(", 原发票代码 = ?, 原发票号码 = ? WHERE 发票请求流水号 = ?"), params) == 1;
}

// The condition on the empty date leaves an answered request untouched. With book and number
// cleared, recovery no longer finds the row.
void ReleaseRequest(Db& db, const QString& serial)
{
    db.exec(QStringLiteral("UPDATE 发票请求流水号 SET 入库单编号 = NULL, 发票代码 = NULL, 发票号码 = NULL, 开票类型 = NULL,"
                           " 原发票代码 = NULL, 原发票号码 = NULL, 合计金额 = NULL, 合计税额 = NULL"
                           " WHERE 发票请求流水号 = ? AND COALESCE(发票请求日期, '') = ''"),
            {serial});
}

// The request and its receipt are voided together: if either update does not take place, the
// method returns false before the commit.
bool VoidRequestAndReceipt(Db& db, const QString& serial, const QString& bookNo, const QString& invoiceNumber,
                           const QString& who, const QDateTime& at)
{
    Transaction t(db);
    if (db.exec(QStringLiteral("UPDATE 发票请求流水号 SET 发票作废日期 = ?, 作废人 = ?, 作废原因 = ? WHERE 发票请求流水号 = ?"),
                {rsdTime(at), who, kRsdVoidReason, serial}) != 1)
        return false;
    if (!data::receipts::VoidBlankReceipt(db, bookNo, invoiceNumber, who, kRsdVoidReason, at)) return false;
    t.commit();
    return true;
}

// Where several answered rows match, the highest ID wins: of rows 12 and 30, row 30 gives the
// code. Rows without a code are passed over, so a result is never empty text.
std::optional<QString> IssuedInvoiceCode(Db& db, const QString& bookNo, const QString& invoiceNumber)
{
    const std::optional<Row> row = db.queryOne(
        QStringLiteral("SELECT 发票代码 FROM 发票请求流水号 WHERE 入库单编号 = ? AND 发票号码 = ? AND COALESCE(发票代码, '') <> '' "
                       "AND COALESCE(发票请求日期, '') <> '' AND COALESCE(发票作废日期, '') = '' ORDER BY ID DESC LIMIT 1"),
        {bookNo, invoiceNumber});
    if (!row) return std::nullopt;
    return row->text("发票代码");
}

// The reverse lookup, from code and number to the book, under the same conditions; nullopt when no
// such row names a book.
std::optional<QString> IssuedInvoiceBook(Db& db, const QString& invoiceCode, const QString& invoiceNumber)
{
    const std::optional<Row> row = db.queryOne(
        QStringLiteral("SELECT 入库单编号 FROM 发票请求流水号 WHERE 发票代码 = ? AND 发票号码 = ? AND COALESCE(入库单编号, '') <> '' "
                       "AND COALESCE(发票请求日期, '') <> '' AND COALESCE(发票作废日期, '') = '' ORDER BY ID DESC LIMIT 1"),
        {invoiceCode, invoiceNumber});
    if (!row) return std::nullopt;
    return row->text("入库单编号");
}

} // namespace vat_device
