// The invoicing service an electronic invoice is requested from, and the log kept of its replies.
#pragma once
#include "platform/Http.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>

namespace einvoice {

class EInvoiceService {
public:
    virtual ~EInvoiceService() = default;
    // Sends the body to the service's address; no message box.
    virtual HttpOutcome Issue(const QString& url, const QString& body) = 0;
};

// The service over HTTP: a form-encoded POST, waiting at most `timeout` for the reply (without
// one, the installation's limit at each request).
class HttpEInvoiceService final : public EInvoiceService {
public:
    explicit HttpEInvoiceService(std::optional<std::chrono::milliseconds> timeout = std::nullopt) : timeout_(timeout) {}
    HttpOutcome Issue(const QString& url, const QString& body) override
    {
        return HttpExchange(url, body, timeout_.value_or(ServiceTimeout()));
    }

private:
    std::optional<std::chrono::milliseconds> timeout_;
};

// "电子发票YYYYMMDDHHMMSS.Log" beside the program, in GBK: the reply, two empty lines and the
// body, each line ended by CR LF; a log of the same second is overwritten. Readable by its owner
// only, as it holds the buyer's details. Returns the file's path, empty when it could not be
// written.
QString WriteEInvoiceLog(const QString& reply, const QString& body, const QDateTime& at = QDateTime::currentDateTime());

} // namespace einvoice
