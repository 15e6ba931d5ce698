// The scan-to-pay service: the form the front desk posts for a scanned payment code, and how its
// reply is read.
#pragma once
#include "platform/Http.h"
#include "platform/Money.h"

#include <QString>

// The channel a payment method's name calls for; a name with both words is 微信.
enum class ScanChannel { None, WeChat, Alipay };
ScanChannel ScanChannelOf(const QString& paymentMethod);
// "微信", "支付宝", empty for None.
QString ScanChannelName(ScanChannel channel);

struct ScanPayRequest {
    ScanChannel channel = ScanChannel::None;
    QString amount;    // the amount box as typed
    QString barcode;   // the scanned payment code
    QString office;    // the office code
    QString goods;     // the goods description
};

// "type=1&money=…&txm=…&glc=…&spxq=…" (type 2 for 支付宝); empty when the channel is None. Values
// go in as typed except "%", "&" and "+", which are percent-encoded so that no value can end its
// field or add one.
QString BuildScanPayBody(const ScanPayRequest& request);

// The payment the service reports.
struct ScanPayRecord {
    QString merchantOrderNo;   // shddh
    QString time;              // jysj, as received
    QString orderNo;           // jyddh
    Money received;            // ssje; 0 when the record has none
    QString account;           // openid
};

struct ScanPayReply {
    enum class Outcome {
        Paid,      // status "100", with its record
        Failed,    // "102"
        Rescan,    // "103": the code is not usable
        Unknown,   // anything else: the service may or may not have charged the payer
    };
    Outcome outcome = Outcome::Unknown;
    QString normalised;   // the reply with `":"` read as "|" and without double quotes
    QString message;      // the record's "msg" for the cashier, empty when it has none
    ScanPayRecord record;
};

// Reads a reply by its cues: the status is the second ":"-piece of the text before the first
// "content:" and the record the text after it, "key|value" fields cut at ",". A reply without
// those cues or another status, and a "100" whose record holds a known key without "|" or an
// amount that is no number, is Unknown. A "100" without an order number is Paid, its number empty.
ScanPayReply ReadScanPayReply(const QString& text);

// Sends a request body to the service.
class ScanPayService {
public:
    virtual ~ScanPayService() = default;
    virtual HttpOutcome Send(const QString& body) = 0;
};

// The service at an http or https address, waited for as long as the installation allows.
class HttpScanPayService final : public ScanPayService {
public:
    explicit HttpScanPayService(QString url) : url_(std::move(url)) {}
    HttpOutcome Send(const QString& body) override { return HttpExchange(url_, body); }

private:
    QString url_;
};
