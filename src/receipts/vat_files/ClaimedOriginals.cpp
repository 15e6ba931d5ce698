/*
 * Turns open export claims into message text and runs the dialog that refuses, or lets the user
 * free, originals another claim holds. Both texts share one builder for the claim lines and differ
 * in heading and closing advice. The refusal queries the claims for a purpose, shows them,
 * releases them after a confirmed question, then queries again, so its answer rests on the
 * database and not on the list the user saw.
 */
#include "receipts/vat_files/ClaimedOriginals.h"

#include "platform/Messages.h"
#include "shell/Globals.h"

#include <algorithm>

namespace vat_files {

namespace {

QStringList claimLines(const std::vector<data::receipts::ExportClaim>& claims)
{
    QStringList lines;
    for (const data::receipts::ExportClaim& c : claims) {
        const QString who = c.documentNo.isEmpty() ? QString() : QStringLiteral("导出单据号") + c.documentNo + QStringLiteral("，");
        // ClaimText's first characters, as many as the act kind's text has plus one, are cut off,
        // because the export lines below put their own wording in front. The result opens a
        // bracket, so ClaimText's remainder has to close it.
        const QString held = QStringLiteral("（") + who + data::claims::ClaimText(c.act).mid(data::claims::ActKindText(c.act.kind).size() + 1);
        if (c.act.kind != data::claims::ActKind::TaxExport)
            lines << data::claims::ClaimText(c.act);
        else if (c.foundIssued())
            lines << QStringLiteral("发票【") + (c.invoiceBook.isEmpty() ? QString() : c.invoiceBook + u' ') + c.invoiceNumber
                         + QStringLiteral("】已由开票程序开具，但未按") + data::receipts::ExportRoadText(c.purpose.road) + QStringLiteral("保存") + held;
        else
            lines << data::receipts::ExportRoadText(c.purpose.road) + QStringLiteral("的发票开票结果不明") + held;
    }
    return lines;
}

} // namespace

QString ClaimedOriginalsText(const std::vector<data::receipts::ExportClaim>& claims)
{
    QStringList lines{QStringLiteral("所选票据、应收款或订单已有增值税发票正在开具或已开具未保存：")};
    lines << claimLines(claims) << QString()
          << QStringLiteral("请在开票程序中核对该发票：已开具的发票请先作废（或在原窗口中处理），切勿重复开具。");
    return lines.join(u'\n');
}

QString ClaimedReceiptsText(const std::vector<data::receipts::ExportClaim>& claims)
{
    QStringList lines{QStringLiteral("所选票据中有票据已由其他发票开具或占用，未作任何处理：")};
    lines << claimLines(claims) << QString() << QStringLiteral("请重新选择要标志为作废的票据。");
    return lines.join(u'\n');
}

// True means the caller must not go on. With no claims it returns false without showing anything.
bool RefuseClaimedOriginals(const data::receipts::ExportPurpose& purpose, const QString& exceptDocumentNo)
{
    const std::vector<data::receipts::ExportClaim> claims = data::receipts::OpenClaimsNaming(db(), purpose, exceptDocumentNo);
    if (claims.empty()) return false;
    // A request that may still be under way, or another kind of act, is not released here.
    const bool releasable = std::all_of(claims.begin(), claims.end(), [](const data::receipts::ExportClaim& c) {
        return c.act.kind == data::claims::ActKind::TaxExport && !c.act.inFlight;
    });
    // One claim that cannot be released blocks the release of all of them: the user then gets the
    // text without a question.
    if (!releasable) {
        MsgBox(ClaimedOriginalsText(claims), vb::vbExclamation);
        return true;
    }
    const QString question = QStringLiteral("\n\n已核实该发票未开具或已作废，解除占用吗？");
    // Anything but an explicit yes leaves the claims as they are and keeps the refusal.
    if (MsgBox(ClaimedOriginalsText(claims) + question, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2) != vb::vbYes) return true;
    for (const data::receipts::ExportClaim& c : claims) {
        // An invoice whose number is recorded was issued: the user's check settles it as voided.
        if (c.act.state == data::claims::ActState::Unapplied)
            data::claims::SettleUnapplied(db(), c.id, currentUser().gUserName, QStringLiteral("已核实该发票未开具或已作废"));
        else
            data::receipts::ReleaseExportClaim(db(), c.id, currentUser().gUserName);
    }
    // A claim taken meanwhile, or one that came back in flight, is not one the user checked.
    return !data::receipts::OpenClaimsNaming(db(), purpose, exceptDocumentNo).empty();
}

} // namespace vat_files
