/*
 * Requests an electronic invoice under a claim on the receivables or orders it is for, and helps a
 * user settle a claim that an earlier request left behind. AskEInvoiceService supplies the claim
 * and send steps, lets claims::DriveAct run them, and turns the outcome into a result and a
 * message. OfferClaimedEInvoice works from claims already on record and either hands back an
 * issued invoice to save, records one the user types in, or releases the claim. A new answer from
 * either road passes through einvIssued, which decides whether it may be stored. Saving the
 * invoice as a receipt is left to the caller.
 */
#include "collection/posting/EInvoiceClaimed.h"

#include "data/claims/ActDriver.h"
#include "platform/Messages.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <algorithm>
#include <chrono>

namespace {

namespace claims = data::claims;
namespace rcpt = data::receipts;

// The first two texts advise a paper invoice and so may be used only when the act counts as not
// issued. Where an invoice may exist, kEinvUnknown must be told instead, or the same money could
// be invoiced twice.
const QString kEinvServerDown = QStringLiteral("电子发票开具失败，可能是服务器没有工作，请改用纸质发票开具");
const QString kEinvRefused = QStringLiteral("电子发票开具失败，可能是设置参数不正确，请改用纸质发票开具");
const QString kEinvUnknown = QStringLiteral("电子发票开具结果不明，发票可能已开出，请先核实，切勿重复开具");
const QString kEinvAnswered = QStringLiteral("该电子发票已有结果，请重新选择");

// Connection the driver asks at each step.
Db& einvDb() { return db(); }

// The answer as recorded, told the cashier in the road's words; true when it is to be stored.
bool einvIssued(const claims::ActOutcome& done, const einvoice::EInvoiceAccepted& invoice, const EInvoiceTell& tell)
{
    using Kind = claims::ActOutcome::Kind;
    switch (done.kind) {
    // Recorded on a claim released meanwhile: still issued, and stored as any other.
    case Kind::Answered:
    case Kind::EndedBefore:
    case Kind::Applied:
        // The check is made here on the code and number alone, the links being left empty. A false
        // result after it does not mean that there is no invoice: it exists and remains listed as
        // unapplied.
        if (const QString unfit = rcpt::EInvoiceDoesNotFit({invoice.code, invoice.number, {}, {}}); !unfit.isEmpty()) {
            tell(QStringLiteral("电子发票【%1 %2】已开具，但").arg(invoice.code, invoice.number) + unfit
                 + QStringLiteral("，未保存为票据，请勿重复开具；该发票已列入“未应用支付与发票”"));
            return false;
        }
        return true;
    // The claim already had an answer, so this one is not handed on for storing.
    case Kind::AnsweredBefore: tell(kEinvAnswered); return false;
    // The invoice exists but the record of it failed, so the cashier is told its code and number
    // in both cases. The rest of the message depends on whether a carried answer is found for the
    // claim.
    case Kind::NotRecorded: {
        const QString named = QStringLiteral("电子发票【%1 %2】已开具，但未能记录，请勿重复开具；").arg(invoice.code, invoice.number);
        if (const auto kept = claims::CarriedAnswerText(einvDb, done.claimId)) tell(named + *kept);
        else tell(named + QStringLiteral("重新连接数据库后该发票将自动登记，届时再保存"));
        return false;
    }
    // Nothing is told for these. AskEInvoiceService deals with Barred, NotSent and Lost itself
    // before it would come here. Naming each kind instead of using a default lets the compiler
    // warn when a new one is added.
    case Kind::Barred:
    case Kind::NotSent:
    case Kind::Lost:
    case Kind::ApplyRefused:
    case Kind::ApplyFailed: break;
    }
    return false;
}

// A user who checked with the service entered the invoice it issued: recorded as the service's own answer.
bool recorded(qint64 claimId, const einvoice::EInvoiceAccepted& invoice, Money amount, const QString& why, const EInvoiceTell& tell)
{
    // Only the connection is set: the claim exists already and nothing is to be sent, so the road
    // needs no claim or send step.
    claims::ActRoad road;
    road.db = einvDb;
    const claims::ActOutcome done =
        claims::ConcludeAct(road, claimId, claims::ActReply::answered(rcpt::IssuedEInvoiceEntry(claimId, {invoice.code, invoice.number, invoice.pdfLink, invoice.link}, amount, why)));
    return einvIssued(done, invoice, tell);
}

// Compares the two lists as sets, so that neither order nor repeats count: A, B, A equals B, A.
// Sorting comes first because unique removes only equal neighbours. The lists are taken by value
// since they are rearranged.
bool sameObjects(std::vector<claims::ActObject> a, std::vector<claims::ActObject> b)
{
    const auto less = [](const claims::ActObject& x, const claims::ActObject& y) {
        return std::tuple(int(x.kind), x.id, x.key) < std::tuple(int(y.kind), y.id, y.key);
    };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    a.erase(std::unique(a.begin(), a.end()), a.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return a == b;
}

// No is the default button, so pressing Enter without reading confirms nothing.
bool asked(const QString& question, const QString& title)
{
    return MsgBox(question, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, title) == vb::vbYes;
}

// Cancelling returns nothing without a message, while an unusable entry is explained first. Blanks
// at the ends are trimmed away; a space inside the text is refused.
std::optional<QString> typedKey(const QString& prompt, const QString& title, const EInvoiceTell& tell)
{
    const std::optional<QString> typed = InputBox(prompt, title);
    if (!typed) return std::nullopt;
    const QString key = typed->trimmed();
    if (key.isEmpty() || key.size() > rcpt::kEInvoiceKeyLength || key.contains(QLatin1Char(' '))) {
        tell(QStringLiteral("发票代码和号码不能为空，不能含空格，且不超过%1个字符").arg(rcpt::kEInvoiceKeyLength));
        return std::nullopt;
    }
    return key;
}

} // namespace

// The cast drops a fraction of a second: a timeout of 2.5 seconds gives 2.
int EInvoiceRequestSeconds()
{
    return int(std::chrono::duration_cast<std::chrono::seconds>(ServiceTimeout()).count());
}

// The two steps write to asked, outcome and refusedByService by reference, and the code after
// DriveAct reads them, so these variables must outlive the drive. Issued is the only result that
// tells the caller to store asked.invoice.
EInvoiceAsked AskEInvoiceService(einvoice::EInvoiceService& service, const QString& url, const QString& body,
                                 const rcpt::EInvoiceClaimRequest& request, Money amount, bool logged, const EInvoiceTell& tell)
{
    EInvoiceAsked asked;
    HttpOutcome outcome;
    bool refusedByService = false;
    claims::ActRoad road;
    road.db = einvDb;
    road.by = request.holder.by;
    road.claim = [&](Db& db) -> std::variant<qint64, std::vector<claims::ActClaim>> {
        auto claimed = rcpt::ClaimForEInvoice(db, request);
        if (const qint64* id = std::get_if<qint64>(&claimed)) return *id;
        // The full refusal is kept for the caller, while the driver is given only the claims in
        // it.
        asked.refused = std::get<rcpt::ClaimRefused>(claimed);
        return asked.refused.claims;
    };
    road.send = [&](qint64 claimId) {
        outcome = service.Issue(url, body);
        // The service may have issued it: the claim keeps the rows until a user who checked says.
        if (outcome.kind == HttpOutcome::Kind::Unknown) {
            // Logged with an empty reply, so that the request can still be found when its answer
            // never arrived.
            if (logged) einvoice::WriteEInvoiceLog(QString(), body);
            return claims::ActReply::lost(QStringLiteral("未收到完整应答"));
        }
        if (outcome.kind == HttpOutcome::Kind::NotSent || outcome.text.isEmpty()) return claims::ActReply::notSent();
        // A log that cannot be written does not stand in the way of an issued invoice.
        if (logged) einvoice::WriteEInvoiceLog(outcome.text, body);
        if (!einvoice::IsSuccessReply(outcome.text)) {
            // The driver reports a refusal and an unsent request alike as NotSent. This flag is
            // what lets the message afterwards tell a wrong setting from a server that is down.
            refusedByService = true;
            return claims::ActReply::notSent();
        }
        const einvoice::EInvoiceReply read = einvoice::ReadEInvoiceReply(outcome.text);
        const auto* invoice = std::get_if<einvoice::EInvoiceAccepted>(&read);
        // The service reported success, so an invoice may well exist even though its number cannot
        // be read. Lost leads to the warning against issuing again; notSent would lead to the
        // advice to use paper.
        if (!invoice) return claims::ActReply::lost(QStringLiteral("应答无法读出发票号码"));
        // Kept outside the reply as well, because einvIssued needs the code and number after the
        // drive, even when recording them failed.
        asked.invoice = *invoice;
        return claims::ActReply::answered(rcpt::IssuedEInvoiceEntry(claimId, {invoice->code, invoice->number, invoice->pdfLink, invoice->link}, amount));
    };
    const claims::ActOutcome done = claims::DriveAct(road);
    asked.claimId = done.claimId;
    using Kind = claims::ActOutcome::Kind;
    switch (done.kind) {
    case Kind::Barred: asked.result = EInvoiceAsked::Result::Refused; return asked;
    case Kind::NotSent:
        if (refusedByService) {
            tell(kEinvRefused);
        } else {
            if (!outcome.description.isEmpty()) MsgBox(outcome.description);
            tell(kEinvServerDown);
        }
        asked.result = EInvoiceAsked::Result::NotIssued;
        return asked;
    case Kind::Lost: tell(kEinvUnknown); break;
    // The kinds left over go to einvIssued, which gives its own message. If it returns false, the
    // result is Unknown although asked.invoice may be filled, as with an invoice that does not fit
    // a receipt.
    default:
        if (einvIssued(done, asked.invoice, tell)) {
            asked.result = EInvoiceAsked::Result::Issued;
            return asked;
        }
        break;
    }
    asked.result = EInvoiceAsked::Result::Unknown;
    return asked;
}

// The code and number are added only for an unapplied claim whose entry can be read as an issued
// invoice; other claims show just their general text.
QString EInvoiceClaimLine(const claims::ActClaim& claim)
{
    QString line = claims::ClaimText(claim);
    if (claim.state == claims::ActState::Unapplied)
        if (const auto issued = rcpt::IssuedEInvoiceOf(claim))
            line += QStringLiteral("：发票【%1 %2】已开具但未保存").arg(issued->code, issued->number);
    return line;
}

// Returns an invoice only when it is on record for exactly the objects asked for and the user
// agreed to save it or typed it in. Otherwise the result is empty, and the caller has nothing to
// store.
std::optional<ClaimedEInvoice> OfferClaimedEInvoice(const std::vector<claims::ActClaim>& claims,
                                                    const std::vector<claims::ActObject>& askedFor, Money amount,
                                                    const EInvoiceTell& tell, const QString& title)
{
    QStringList lines{QStringLiteral("所选应收款或订单尚有未了结的外部操作，发票可能已开出，切勿重复开具：")};
    for (const claims::ActClaim& c : claims) lines << EInvoiceClaimLine(c);
    tell(lines.join(u'\n'));
    // With several claims the list just shown is all the user gets, as the questions below concern
    // one claim. An empty list ends here too, before front() is called.
    if (claims.size() != 1) return std::nullopt;
    const claims::ActClaim& claim = claims.front();
    // The objects must be the same, since an invoice issued for A and B cannot be saved for A
    // alone. A claim still in flight is left to the request that is running.
    if (claim.kind != claims::ActKind::EInvoice || claim.inFlight || !sameObjects(claim.objects, askedFor)) return std::nullopt;
    // Issued, its record failed: recorded when the fault is mended, or set aside by a user.
    if (claim.carriesAnswer()) {
        tell(claims::AnswerCarriedText(claim));
        return std::nullopt;
    }

    if (claim.state == claims::ActState::Unapplied) {
        const auto issued = rcpt::IssuedEInvoiceOf(claim);
        if (!issued) return std::nullopt;
        if (const QString unfit = rcpt::EInvoiceDoesNotFit(*issued); !unfit.isEmpty()) {
            tell(QStringLiteral("该电子发票") + unfit + QStringLiteral("，不能保存为票据，请在“未应用支付与发票”中处理"));
            return std::nullopt;
        }
        if (!asked(QStringLiteral("该电子发票【%1 %2】已开具但未保存，现在保存吗？").arg(issued->code, issued->number), title))
            return std::nullopt;
        // Nothing is recorded here, because the claim already holds the answer; its stored links
        // go along with the code and number.
        return ClaimedEInvoice{claim.id, {issued->code, issued->number, issued->pdfLink, issued->link}};
    }
    // From here on it is not known whether the invoice was issued. A yes to the first question
    // leads to typing it in, a no to the question about release. Cancelling an entry or answering
    // no twice leaves the claim as it was.
    const QString by = currentUser().gUserName;
    if (asked(QStringLiteral("请先向电子发票服务核实该发票是否已开出。\n该发票已开出，录入其发票代码和号码吗？"), title)) {
        const auto code = typedKey(QStringLiteral("请输入已开出的电子发票代码："), title, tell);
        if (!code) return std::nullopt;
        const auto number = typedKey(QStringLiteral("请输入已开出的电子发票号码："), title, tell);
        if (!number) return std::nullopt;
        // A typed invoice has no links, as the user enters only its code and number.
        const einvoice::EInvoiceAccepted invoice{*code, *number, QString(), QString()};
        if (!recorded(claim.id, invoice, amount, QStringLiteral("%1核实后录入").arg(by), tell)) return std::nullopt;
        return ClaimedEInvoice{claim.id, invoice};
    }
    if (!asked(QStringLiteral("确认该发票未开出，释放该笔电子发票的占用？"), title)) return std::nullopt;
    // The claim may have changed while the questions were open, so the outcome of the release
    // decides the message, and for InFlight and Answered the claim is read again to show its
    // present state. Even a successful release returns no invoice: it has to be requested anew.
    switch (claims::Release(db(), claim.id, by, QStringLiteral("核实未开出"))) {
    case claims::ReleaseOutcome::Released: tell(QStringLiteral("该笔电子发票的占用已释放，可重新开具")); break;
    case claims::ReleaseOutcome::InFlight:
        if (const auto now = claims::ClaimById(db(), claim.id)) tell(EInvoiceClaimLine(*now));
        break;
    case claims::ReleaseOutcome::NotOpen: tell(kEinvAnswered); break;
    case claims::ReleaseOutcome::Answered:
        if (const auto now = claims::ClaimById(db(), claim.id)) tell(claims::AnswerCarriedText(*now));
        break;
    }
    return std::nullopt;
}
