/*
 * Takes up device invoices whose request row names a paper invoice that 票据 does not show as
 * issued. One query gathers the candidates; each is then stored through the callback the opening
 * screen supplies, put down for the user to check, or left alone because its claim may still be
 * worked on. The claim's state decides between these, and it is read again for each row because
 * another run may change it after the query. The three resulting lists are turned into one notice,
 * shown only when something was found.
 */
#include "receipts/vat_device/DeviceRecovery.h"

#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/db/Amounts.h"
#include "platform/NumberedError.h"
#include "platform/db/Db.h"
#include "data/claims/Lifecycle.h"
#include "platform/db/Transaction.h"
#include "receipts/vat_device/PrintRoute.h"
#include "data/invoices/RequestSerialData.h"
#include "receipts/vat_device/TaxExchange.h"
#include "receipts/vat_device/WorkstationKey.h"
#include "shell/Globals.h"

#include <algorithm>

namespace vat_device {

namespace {

QString drvInvoice(const UnstoredDeviceInvoice& f)
{
    return QStringLiteral("发票【代码：") + f.invoiceCode + QStringLiteral(" ， 号码：") + f.invoiceNumber + QStringLiteral("】（入库单编号 ")
           + f.bookNo + QStringLiteral("，") + f.issueKind + QStringLiteral("，合计金额 ") + f.totalAmount.value_or(Money()).format(2)
           + QStringLiteral("，合计税额 ") + f.totalTax.value_or(Money()).format(2) + QStringLiteral("）");
}

// An invoice without a recorded answer gets the text that its outcome is unknown, since the device
// may or may not have issued it. An answered one is stated as issued, with its time and, when
// negative, the invoice it reverses.
QString drvToCheck(const UnstoredDeviceInvoice& f)
{
    if (!f.accepted())
        return QStringLiteral("发票请求流水号【") + f.serial + QStringLiteral("】") + drvInvoice(f)
               + QStringLiteral("的开具结果不明：请在税控设备中核对该发票是否已经开具，已开具的请作废或补录，切勿重复开具");
    QString text = drvInvoice(f) + QStringLiteral("于 ") + f.acceptedAt + QStringLiteral(" 由税控设备开具，但未保存为票据");
    if (f.negative())
        text += QStringLiteral("（冲红原发票【代码：") + f.reversedCode + QStringLiteral(" ， 号码：") + f.reversedNumber + QStringLiteral("】）");
    // Only a claim with objects blocks a further device invoice, so requests from before claims,
    // which carry no claim, do not get this sentence.
    QString held;
    if (f.claim && !f.claim->objects.empty())
        held = QStringLiteral("。在保存或登记作废之前，其所开的应收款或原票据不能再由税控设备开具发票");
    return text + QStringLiteral("：请核对该发票所开的收款或换票，切勿重复开具") + held;
}

QString drvInFlight(const UnstoredDeviceInvoice& f)
{
    if (!f.claim) return drvInvoice(f);
    // Answered: its screen may still be storing it; the claim's text says until when.
    return drvInvoice(f) + QStringLiteral("：") + data::claims::ClaimText(*f.claim);
}

// This run's own claim is taken up once no screen of this run holds it (no heartbeat); another
// run's only when it can no longer be under way (the one rule of data::claims).
bool drvWorkedOnElsewhere(const data::claims::ActClaim& c)
{
    if (!c.inFlight) return false;
    // For a claim in flight: held by this run with an empty heartbeat gives false, so it is
    // recovered; held by this run with a heartbeat, or by another run, gives true and it is left
    // alone.
    return !c.heldBy(data::claims::ThisRunHolder({})) || !c.heartbeat.isEmpty();
}

bool drvTakenUp(data::claims::ActState s) { return data::claims::NotEnded(s); }

} // namespace

bool UnstoredDeviceInvoice::negative() const { return issueKind == IssueKindText(IssueKind::Negative); }

std::vector<UnstoredDeviceInvoice> FindUnstoredDeviceInvoices(Db& db, const QString& deptCode, const QString& workstation)
{
    std::vector<UnstoredDeviceInvoice> found;
    // A claimed row qualifies from any workstation as long as its claim has not ended; an
    // unclaimed one only from this workstation or from none recorded. COALESCE makes NULL and
    // empty text count alike. A 票据 row with an empty 开票日期 is still a blank receipt, so it does not
    // hide the request.
    const QString sql = QStringLiteral(
        "SELECT r.发票请求流水号, r.部门代号, r.入库单编号, r.发票代码, r.发票号码, r.开票类型, r.原发票代码, r.原发票号码, r.合计金额, "
        "r.合计税额, r.发票请求日期, r.认领ID, r.用途, r.开票内容 FROM 发票请求流水号 r WHERE r.部门代号 = ? "
        "AND COALESCE(r.发票作废日期, '') = '' AND COALESCE(r.入库单编号, '') <> '' AND COALESCE(r.发票号码, '') <> '' "
        "AND ((r.认领ID IS NULL AND (r.开票机器硬盘ID = ? OR r.开票机器硬盘ID IS NULL)) "
        "OR EXISTS (SELECT 1 FROM 外部操作认领 c WHERE c.认领ID = r.认领ID AND ") + data::claims::NotEndedSql(QStringLiteral("c.状态")) + QStringLiteral(")) "
        "AND NOT EXISTS (SELECT 1 FROM 票据 p WHERE p.入库单编号 = r.入库单编号 AND p.票据编号 = r.发票号码 "
        "AND COALESCE(p.开票日期, '') <> '') ORDER BY r.ID");
    for (const Row& r : db.query(sql, {deptCode, workstation})) {
        UnstoredDeviceInvoice f;
        f.serial = r.text("发票请求流水号");
        f.deptCode = r.text("部门代号");
        f.bookNo = r.text("入库单编号");
        f.invoiceCode = r.text("发票代码");
        f.invoiceNumber = r.text("发票号码");
        f.issueKind = r.text("开票类型");
        f.reversedCode = r.text("原发票代码");
        f.reversedNumber = r.text("原发票号码");
        f.totalAmount = AmountOrZero(r, QStringLiteral("发票请求流水号"), QStringLiteral("合计金额"));
        f.totalTax = AmountOrZero(r, QStringLiteral("发票请求流水号"), QStringLiteral("合计税额"));
        f.acceptedAt = r.text("发票请求日期");
        // A NULL 认领ID leaves claimId at 0, the value by which recovery recognises a request
        // without a claim.
        if (!r.isNull("认领ID")) f.claimId = r.toLongLong("认领ID");
        f.road = r.text("用途");
        f.content = r.text("开票内容");
        found.push_back(std::move(f));
    }
    return found;
}

DeviceRecovery RecoverDeviceInvoices(Db& db, const QString& deptCode, const QString& workstation, const FoundInvoiceStore& store,
                                     const QStringList& roads)
{
    // What the journal still holds is recorded before anything is looked for.
    data::claims::ReplayAnswerJournal(db);
    DeviceRecovery recovery;
    for (UnstoredDeviceInvoice& f : FindUnstoredDeviceInvoices(db, deptCode, workstation)) {
        // Without a claim there is nothing to apply and no holder to ask about, and the road
        // filter is not consulted. The invoice is stored if it was answered and the store can
        // match it; otherwise the user checks it.
        if (f.claimId == 0) {
            if (f.accepted() && store && store(db, f)) recovery.stored.push_back(f);
            else recovery.toCheck.push_back(f);
            continue;
        }
        if (!roads.isEmpty() && !roads.contains(f.road)) continue;
        f.claim = data::claims::ClaimById(db, f.claimId);
        if (!f.claim || !drvTakenUp(f.claim->state)) continue;   // ended meanwhile
        // This must come before any change to the claim: a screen still storing the invoice would
        // otherwise compete with recovery for the same receipt.
        if (drvWorkedOnElsewhere(*f.claim)) {
            recovery.inFlight.push_back(f);
            continue;
        }
        if (f.accepted() && store) {
            // Applying the claim and storing the invoice share one transaction, so neither is
            // committed without the other. When the store returns false, the block ends without a
            // commit and the invoice goes on to the list to check, its claim still open.
            Transaction t(db);
            // Applied with the store. Applied meanwhile: another run stored it.
            if (!data::claims::Apply(db, f.claimId, {f.invoiceNumber, std::nullopt, QString(), std::nullopt, QString()}, currentUser().gUserName))
                continue;
            if (store(db, f)) {
                t.commit();
                recovery.stored.push_back(f);
                continue;
            }
        }
        // Issued: listed unapplied until stored or recorded voided. Not known: the claim keeps its rows.
        if (!f.accepted()) data::claims::MarkUnknown(db, f.claimId, QStringLiteral("税控设备开具结果不明"));
        // Read again so that the notice works from the claim as it now stands, after a possible
        // MarkUnknown.
        f.claim = data::claims::ClaimById(db, f.claimId);
        recovery.toCheck.push_back(f);
    }
    return recovery;
}

// An empty list adds no section, so an empty recovery gives an empty text.
QString DeviceRecoveryText(const DeviceRecovery& recovery)
{
    QStringList parts;
    if (!recovery.stored.empty()) {
        QStringList lines{QStringLiteral("下列税控设备已开具但未保存的发票已按开具结果保存：")};
        for (const UnstoredDeviceInvoice& f : recovery.stored) lines << drvInvoice(f);
        parts << lines.join(u'\n');
    }
    if (!recovery.toCheck.empty()) {
        QStringList lines{QStringLiteral("下列税控设备发票未能保存，请核对：")};
        for (const UnstoredDeviceInvoice& f : recovery.toCheck) lines << drvToCheck(f);
        parts << lines.join(u'\n');
    }
    if (!recovery.inFlight.empty()) {
        QStringList lines{QStringLiteral("下列税控设备发票可能仍在开具或保存之中，暂不处理：")};
        for (const UnstoredDeviceInvoice& f : recovery.inFlight) lines << drvInFlight(f);
        parts << lines.join(u'\n');
    }
    return parts.join(QStringLiteral("\n\n"));
}

void RecoverDeviceInvoicesOnOpen(const FoundInvoiceStore& store, const QStringList& roads)
{
    // Declared outside the handler so the notice can be shown after it has finished. When the
    // device route is not chosen it stays empty and no message appears. The workstation key passed
    // here is compared with 开票机器硬盘ID in the request rows.
    DeviceRecovery recovery;
    if (!RunHandler([&] {
            if (DeviceRouteChosen(db()))
                recovery = RecoverDeviceInvoices(db(), currentUser().gDeptCode, GetHardDiskInfo(0, 2), store, roads);
        }))
        return;
    if (!recovery.empty()) MsgBox(DeviceRecoveryText(recovery), vb::vbExclamation, QStringLiteral("系统提示"));
}

} // namespace vat_device
