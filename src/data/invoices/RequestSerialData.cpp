/*
 * Numbers the requests sent to the tax device, one row of 发票请求流水号 per serial, and carries each row
 * from intended invoice to issued, released or voided. A row is inserted with an empty 发票请求日期,
 * CompleteRequest fills that date when the device has answered, and the releases and look-ups
 * below tell pending from issued by it. With a claim, the row carries the 认领ID, and
 * RecordDeviceAnswer writes the journalled answer to the row and the claim in one transaction. The
 * payload writer and reader must stay a matched pair, since a recorded answer is rebuilt from its
 * JSON alone.
 */
#include "data/invoices/RequestSerialData.h"

#include "data/claims/AnswerFit.h"
#include "data/receipts/ReceiptData.h"
#include "platform/MoneyJson.h"
#include "platform/NumberedError.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"
#include "platform/db/Transaction.h"

#include <QJsonDocument>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace data::invoices {

namespace {

constexpr long kRsdOverflow = 6;   // the run-time error number of an overflow
// Written to the request's row and to the receipt alike, so both give the same reason for one
// void.
const QString kRsdVoidReason = QStringLiteral("纸质发票打印作废");

// Department, four-digit year, then the number padded to eight digits: "01", 2024 and 37 give
// "01202400000037". Padding never cuts, so a number above 99999999 makes the serial longer.
QString rsdSerial(const QString& deptCode, int year, qint64 n)
{
    return deptCode + QString::number(year).rightJustified(4, u'0') + QString::number(n).rightJustified(8, u'0');
}

QString rsdTime(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

constexpr int kRsdNumberWidth = 30;   // 发票请求流水号's 发票代码, 发票号码 and 入库单编号


// What of the answer its row cannot keep; empty when all fits.
QString rsdDoesNotFit(const RequestCompletion& c)
{
    // The reversed code and number are checked too, even when the invoice is not negative.
    return data::claims::FieldsNotFitting(QStringLiteral("发票请求流水号"), kRsdNumberWidth,
                                          {{QStringLiteral("发票代码"), c.invoiceCode},
                                           {QStringLiteral("发票号码"), c.invoiceNumber},
                                           {QStringLiteral("入库单编号"), c.bookNo},
                                           {QStringLiteral("原发票代码"), c.reversedCode},
                                           {QStringLiteral("原发票号码"), c.reversedNumber}});
}

// A claim without an invoice (a bare serial) records nothing of one.
QVariantList rsdIntended(const RequestCompletion& c)
{
    // Eight nulls, one for each column from 入库单编号 to 合计税额 in rsdInsert's INSERT; both branches
    // must keep that count and order.
    if (c.bookNo.isEmpty()) return {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    return {c.bookNo, c.invoiceCode, c.invoiceNumber, c.issueKind, c.negative ? textOrNull(c.reversedCode) : QVariant(),
            c.negative ? textOrNull(c.reversedNumber) : QVariant(), c.totalAmount.toVariant(), c.totalTax.toVariant()};
}

// Inside the caller's transaction: the department's next serial and its row.
QString rsdInsert(Db& db, const QString& deptCode, const QString& typeCode, int year, const RequestCompletion& intended,
                  const QString& workstation, const QVariantList& claimColumns)
{
    // Taken before the highest number is read: two workstations of one department would otherwise
    // read the same MAX and build the same serial.
    locks::LockNamed(db, QStringLiteral("发票请求流水号:") + deptCode);
    // The year is not part of the condition, so numbering runs on across years: after 37 in 2024
    // comes 38 in 2025. A department without rows starts at 1.
    const QVariant highest = db.scalar(QStringLiteral("SELECT MAX(流水号) FROM 发票请求流水号 WHERE 部门代号 = ?"), {deptCode});
    qint64 n = highest.isNull() ? 1 : highest.toLongLong() + 1;
    QString serial = rsdSerial(deptCode, year, n);
    // MAX looks at 流水号 within the department, while this checks the whole serial text. With a
    // highest of 41, number 42 is tried first, and 43 if a row already bears 42's serial.
    while (db.queryOne(QStringLiteral("SELECT 1 FROM 发票请求流水号 WHERE 发票请求流水号 = ?"), {serial})) {
        ++n;
        serial = rsdSerial(deptCode, year, n);
    }
    // Counted in 64 bits, so the sum cannot wrap before this check; a number beyond 2147483647 is
    // refused before anything is inserted.
    if (n > std::numeric_limits<qint32>::max()) throw NumberedError(kRsdOverflow, QStringLiteral("溢出"));
    // Seventeen values in three runs: six for the serial, eight from rsdIntended, three from
    // claimColumns. 发票请求日期 is left out, which marks the request as pending.
    db.exec(QStringLiteral("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 百旺发票类型代码, 流水号, 发票请求年度, 开票机器硬盘ID,"
                           " 入库单编号, 发票代码, 发票号码, 开票类型, 原发票代码, 原发票号码, 合计金额, 合计税额, 认领ID, 用途, 开票内容)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{serial, deptCode, typeCode, n, year, textOrNull(workstation)} + rsdIntended(intended) + claimColumns);
    return serial;
}

} // namespace

QString ClaimRequestSerial(Db& db, const QString& deptCode, const QString& typeCode, int year, const RequestCompletion& intended,
                           const QString& workstation)
{
    Transaction t(db);
    // No claim: 认领ID, 用途 and 开票内容 stay null, so such a row is completed and released by its
    // serial, never by a claim.
    const QString serial = rsdInsert(db, deptCode, typeCode, year, intended, workstation,
                                     {QVariant(QMetaType(QMetaType::LongLong)), QVariant(QMetaType(QMetaType::QString)),
                                      QVariant(QMetaType(QMetaType::QString))});
    t.commit();
    return serial;
}

std::variant<ClaimedRequest, data::receipts::ClaimRefused> ClaimDeviceRequest(
    Db& db, const QString& deptCode, const QString& typeCode, int year, const RequestCompletion& intended,
    const QString& workstation, const DeviceRequestClaim& claim)
{
    QString serial;
    // The row is inserted from the callback because the claim's id is known only there; it ties
    // the row to the claim for CompleteRequest and ReleaseRequestOfClaim. The callback also fills
    // the serial returned below.
    auto claimed = data::receipts::ClaimRowsAsPosted(
        db, data::claims::ActKind::TaxDevice, claim.rows, QString(), claim.holder, claim.requestSeconds, [&](Db& db, qint64 claimId) {
            serial = rsdInsert(db, deptCode, typeCode, year, intended, workstation, {claimId, textOrNull(claim.road), textOrNull(claim.content)});
        });
    if (auto* refused = std::get_if<data::receipts::ClaimRefused>(&claimed)) return std::move(*refused);
    return ClaimedRequest{serial, std::get<qint64>(claimed)};
}

data::claims::JournalEntry DeviceAnswerEntry(qint64 claimId, const QString& serial, const RequestCompletion& completion)
{
    data::claims::JournalEntry e;
    e.claimId = claimId;
    e.kind = data::claims::ActKind::TaxDevice;
    e.number = completion.invoiceNumber;
    e.payload = DeviceAnswerPayload(serial, completion);
    return e;
}

// Throws when the payload cannot be read or the claim does not exist. An answer that its request
// row cannot take is still recorded on the claim, with the reason in the note.
data::claims::RecordedAnswer RecordDeviceAnswer(Db& db, const data::claims::JournalEntry& entry, const QString& note)
{
    const std::optional<PendingRequest> answer = DeviceAnswerOfPayload(entry.payload);
    if (!answer) throw NumberedError(5, QStringLiteral("税控设备应答记录无法读取：") + entry.file);
    const RequestCompletion& c = answer->completion;
    Transaction t(db);
    // Locked before the claim is read, so the test for an earlier answer and the write that
    // follows see the same state.
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {entry.claimId});
    const std::optional<data::claims::ActClaim> claim = data::claims::ClaimById(db, entry.claimId);
    if (!claim) throw NumberedError(5, QStringLiteral("税控设备认领 %1 不存在").arg(entry.claimId));
    // Recording the same entry a second time changes nothing and hands back the record id kept the
    // first time.
    if (!claim->answerAt.isEmpty()) return {false, false, claim->answerRecordId};
    data::claims::ActAnswer recorded;
    recorded.number = c.invoiceNumber;
    // The claim keeps the amount with tax: 100.00 and 13.00 of tax are recorded as 113.00.
    recorded.amount = c.totalAmount + c.totalTax;
    recorded.at = rsdTime(c.at);
    recorded.content = QString::fromUtf8(QJsonDocument(entry.payload).toJson(QJsonDocument::Compact));
    QString why = note;
    const QString doesNotFit = rsdDoesNotFit(c);
    // The fit is tested first, so the row is not touched when a field is too long. Passing the
    // claim's id keeps a serial that belongs to another claim from being completed; recordId then
    // stays empty.
    if (doesNotFit.isEmpty() && CompleteRequest(db, answer->serial, c, entry.claimId)) {
        recorded.recordId = db.scalar(QStringLiteral("SELECT ID FROM 发票请求流水号 WHERE 发票请求流水号 = ? AND 认领ID = ?"),
                                      {answer->serial, entry.claimId})
                                .toLongLong();
    } else {
        // Kept whole on the claim, listed unapplied, never cut to fit.
        const QString left = doesNotFit.isEmpty() ? QStringLiteral("发票请求流水号【%1】不是本认领的请求或已不存在，未记入请求记录").arg(answer->serial)
                                                  : doesNotFit + QStringLiteral("，未记入请求记录");
        why = note.isEmpty() ? left : note + QStringLiteral("；") + left;
    }
    // Taken from the claim as read before RecordAnswer changes its state: true for in flight and
    // unknown, false for one released or failed before the answer came.
    const bool wasOpen = data::claims::HoldsObjects(claim->state);
    // Recorded as not used, so the claim is listed unapplied until the invoice is stored or
    // settled.
    const bool done = data::claims::RecordAnswer(db, entry.claimId, recorded, false, why);
    t.commit();
    return {done, wasOpen, recorded.recordId};
}

void SettleVoidedDeviceAnswer(Db& db, qint64 claimId, const QString& invoiceNumber, const QString& by)
{
    // Zero stands for a request made without a claim, which has nothing to settle.
    if (claimId == 0) return;
    data::claims::ActAnswer answer;
    answer.number = invoiceNumber;
    data::claims::RecordAnswer(db, claimId, answer, false);   // when its record failed before
    // Only an unapplied or kept answer can be settled, hence the recording first. Naming this run
    // as holder lets it settle its own claim while that still counts as in flight.
    data::claims::SettleUnapplied(db, claimId, by, QStringLiteral("发票已作废"), data::claims::ThisRunHolder(by));
}

// Each key is read back by name in DeviceAnswerOfPayload, so a field added or renamed here must
// change there too. The time is kept to the second.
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
    // The format must equal rsdTime's; any other text gives an invalid time, and the payload is
    // rejected below.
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
    // Serial, time, invoice number and both amounts are required. Book, codes and kind may be
    // missing and come back empty, and a missing negative reads as false.
    if (r.serial.isEmpty() || !c.at.isValid() || c.invoiceNumber.isEmpty() || !amount || !tax) return std::nullopt;
    c.totalAmount = *amount;
    c.totalTax = *tax;
    return r;
}

// Clears the intended invoice but keeps the row, so its number still counts towards MAX and is not
// given out again. A row with a 发票请求日期 holds an issued invoice and is left as it is.
void ReleaseRequestOfClaim(Db& db, qint64 claimId)
{
    db.exec(QStringLiteral("UPDATE 发票请求流水号 SET 入库单编号 = NULL, 发票代码 = NULL, 发票号码 = NULL, 开票类型 = NULL,"
                           " 原发票代码 = NULL, 原发票号码 = NULL, 合计金额 = NULL, 合计税额 = NULL"
                           " WHERE 认领ID = ? AND COALESCE(发票请求日期, '') = ''"),
            {claimId});
}

// Turns a pending row into an issued one by setting 发票请求日期. False when no row has this serial or,
// with a claimId other than 0, when the row belongs to another claim.
bool CompleteRequest(Db& db, const QString& serial, const RequestCompletion& c, qint64 claimId)
{
    const QString which = claimId ? QStringLiteral(" WHERE 发票请求流水号 = ? AND 认领ID = ?") : QStringLiteral(" WHERE 发票请求流水号 = ?");
    const QString set = QStringLiteral("UPDATE 发票请求流水号 SET 发票请求日期 = ?, 入库单编号 = ?, 发票代码 = ?, 发票号码 = ?,"
                                       " 开票类型 = ?, 合计金额 = ?, 合计税额 = ?");
    QVariantList params{rsdTime(c.at), c.bookNo, c.invoiceCode, c.invoiceNumber, c.issueKind,
                        c.totalAmount.toVariant(), c.totalTax.toVariant()};
    QString sql = set;
    // Values are bound by position, so the reversed invoice's pair goes after the totals and
    // before the serial and claim id of the condition. For an ordinary invoice the two columns are
    // not written.
    if (c.negative) {
        sql += QStringLiteral(", 原发票代码 = ?, 原发票号码 = ?");
        params << c.reversedCode << c.reversedNumber;
    }
    params << serial;
    if (claimId) params << claimId;
    return db.exec(sql + which, params) == 1;
}

// The same release as ReleaseRequestOfClaim, found by serial, for requests with or without a
// claim.
void ReleaseRequest(Db& db, const QString& serial)
{
    db.exec(QStringLiteral("UPDATE 发票请求流水号 SET 入库单编号 = NULL, 发票代码 = NULL, 发票号码 = NULL, 开票类型 = NULL,"
                           " 原发票代码 = NULL, 原发票号码 = NULL, 合计金额 = NULL, 合计税额 = NULL"
                           " WHERE 发票请求流水号 = ? AND COALESCE(发票请求日期, '') = ''"),
            {serial});
}

// The request and its receipt are voided together: commit is reached only when exactly one request
// row was marked and VoidBlankReceipt succeeded, otherwise the result is false.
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

// Rows still pending carry the intended number too, so a 发票请求日期 is required, and voided rows are
// passed over. Of several matches the newest row counts; nothing is returned when none has a code.
std::optional<QString> IssuedInvoiceCode(Db& db, const QString& bookNo, const QString& invoiceNumber)
{
    const std::optional<Row> row = db.queryOne(
        QStringLiteral("SELECT 发票代码 FROM 发票请求流水号 WHERE 入库单编号 = ? AND 发票号码 = ? AND COALESCE(发票代码, '') <> '' "
                       "AND COALESCE(发票请求日期, '') <> '' AND COALESCE(发票作废日期, '') = '' ORDER BY ID DESC LIMIT 1"),
        {bookNo, invoiceNumber});
    if (!row) return std::nullopt;
    return row->text("发票代码");
}

// The reverse look-up of IssuedInvoiceCode, from code and number to book, under the same
// conditions.
std::optional<QString> IssuedInvoiceBook(Db& db, const QString& invoiceCode, const QString& invoiceNumber)
{
    const std::optional<Row> row = db.queryOne(
        QStringLiteral("SELECT 入库单编号 FROM 发票请求流水号 WHERE 发票代码 = ? AND 发票号码 = ? AND COALESCE(入库单编号, '') <> '' "
                       "AND COALESCE(发票请求日期, '') <> '' AND COALESCE(发票作废日期, '') = '' ORDER BY ID DESC LIMIT 1"),
        {invoiceCode, invoiceNumber});
    if (!row) return std::nullopt;
    return row->text("入库单编号");
}

} // namespace data::invoices
