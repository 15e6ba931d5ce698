#include "receipts/einvoice/EInvoiceService.h"

#include "platform/Paths.h"
#include "platform/PrivateFiles.h"

#include <QStringEncoder>

namespace einvoice {

QString WriteEInvoiceLog(const QString& reply, const QString& body, const QDateTime& at)
{
    const QString path =
        besideProgramForWrite(QStringLiteral("电子发票") + at.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".Log"));
    const QString crlf = QStringLiteral("\r\n");
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(reply + crlf + crlf + crlf + body + crlf);
    // The request names the buyer, with tax number, bank account and mobile: owner-only.
    if (!ReplacePrivateFile(path, bytes)) return {};
    return path;
}

} // namespace einvoice
