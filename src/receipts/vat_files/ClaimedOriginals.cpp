#include "receipts/vat_files/ClaimedOriginals.h"

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

#include <QSysInfo>

namespace vat_files {

QString ExportWorkstation() { return QSysInfo::machineHostName(); }

QString ClaimedOriginalsText(const std::vector<data::receipts::ExportClaim>& claims)
{
    QStringList lines{QStringLiteral("所选票据、应收款或订单已有增值税发票正在开具或已开具未保存：")};
    for (const data::receipts::ExportClaim& c : claims) {
        const QString who = QStringLiteral("（导出单据号%1，工作站：%2，导出人：%3，时间：%4）").arg(c.documentNo, c.workstation, c.exportedBy, c.exportedAt);
        if (c.foundIssued())
            lines << QStringLiteral("发票【") + (c.invoiceBook.isEmpty() ? QString() : c.invoiceBook + u' ') + c.invoiceNumber
                         + QStringLiteral("】已由开票程序开具，但未按") + data::receipts::ExportRoadText(c.purpose.road) + QStringLiteral("保存") + who;
        else
            lines << data::receipts::ExportRoadText(c.purpose.road) + QStringLiteral("的发票开票结果不明") + who;
    }
    lines << QString()
          << QStringLiteral("请在开票程序中核对该发票：已开具的发票请先作废（或在原窗口中处理），切勿重复开具。");
    return lines.join(u'\n');
}

bool RefuseClaimedOriginals(const data::receipts::ExportPurpose& purpose, const QString& exceptDocumentNo)
{
    const std::vector<data::receipts::ExportClaim> claims = data::receipts::OpenClaimsNaming(db(), purpose, exceptDocumentNo);
    if (claims.empty()) return false;
    const QString question = QStringLiteral("\n\n已核实该发票未开具或已作废，解除占用吗？");
    if (MsgBox(ClaimedOriginalsText(claims) + question, vb::vbYesNo | vb::vbExclamation) != vb::vbYes) return true;
    const QString at = Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const data::receipts::ExportClaim& c : claims) data::receipts::ReleaseExportClaim(db(), c.id, currentUser().gUserName, at);
    // A claim taken meanwhile is not one the user checked.
    return !data::receipts::OpenClaimsNaming(db(), purpose, exceptDocumentNo).empty();
}

} // namespace vat_files
