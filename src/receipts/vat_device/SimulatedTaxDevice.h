// A tax-control device of our own for the demo and the tests: it keeps, per key identifier, the
// key's password, the invoice code and next blank number of each invoice type, the invoices it
// issued and the margins it was given, and answers the six requests the invoice screen sends.
// With a state file it keeps all that across runs; without one, in memory.
#pragma once
#include "receipts/vat_device/TaxDeviceLibrary.h"

#include <QJsonObject>
#include <QSet>
#include <mutex>

namespace vat_device {

inline const QString kSimulatedTaxDeviceFile = QStringLiteral("税控设备模拟.json");

class SimulatedTaxDevice : public TaxDeviceAdapter {
public:
    explicit SimulatedTaxDevice(const QString& stateFile = QString());

    void addKey(const QString& keyId, const QString& password);
    void addBlankInvoices(const QString& keyId, const QString& typeCode, const QString& invoiceCode, qint64 firstNumber);
    // An invoice the key issued before (a negative invoice may reverse it).
    void addIssuedInvoice(const QString& keyId, const QString& typeCode, const QString& invoiceCode, const QString& invoiceNumber);

    void PostAndRecvEx(const QByteArray& request, TaxReplyBuffer& reply) override;
    // The reply text to a request text.
    QString answer(const QString& request);

    // What tests look at.
    QString nextNumber(const QString& keyId, const QString& typeCode) const;
    bool isIssued(const QString& invoiceCode, const QString& invoiceNumber) const;
    bool isVoided(const QString& invoiceCode, const QString& invoiceNumber) const;
    int printCount(const QString& invoiceCode, const QString& invoiceNumber) const;
    // "top,left" last set for a key and type; empty when never set.
    QString margins(const QString& keyId, const QString& typeCode) const;

private:
    QString handle(const QString& id, const QMap<QString, QString>& body, const QList<QMap<QString, QString>>& groups,
                   int count);
    QString issue(const QMap<QString, QString>& body, const QList<QMap<QString, QString>>& groups, int count);
    void save() const;

    QString stateFile_;
    QString stateFault_;   // the state file cannot be used: every request is refused with this
    QJsonObject keys_;     // key id → {password, blanks: {type: {code, next}}, margins: {type: "top,left"}}
    QJsonObject issued_;   // "code|number" → {key, type, voided, printed}
    QJsonObject serials_;  // fpqqlsh → true
    QSet<QString> accepted_;   // keys whose password a 20001 of this run gave
    QString lastAccepted_;
    mutable std::mutex mutex_;
};

} // namespace vat_device
