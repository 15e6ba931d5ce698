#include "receipts/exchange/FoundNewReceipt.h"

#include "platform/Clock.h"
#include "platform/db/Db.h"
#include "receipts/exchange/FoundReversal.h"
#include "receipts/exchange/OldReceiptSearch.h"
#include "receipts/vat_device/DeviceRecovery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace receipt_exchange {

namespace {

const QString kFnrRoad = QStringLiteral("票据调换");

QJsonValue fnrMoney(const std::optional<Money>& m) { return m ? QJsonValue(m->format(4)) : QJsonValue(); }

std::optional<Money> fnrMoneyOf(const QJsonValue& v)
{
    if (!v.isString()) return std::nullopt;
    return Money::parse(v.toString());
}

QJsonObject fnrLine(const data::receipts::ReceiptLine& l)
{
    return {{"项目", l.项目},          {"摘要", l.摘要},       {"单位", l.单位},
            {"数量", fnrMoney(l.数量)}, {"单价", fnrMoney(l.单价)}, {"金额", fnrMoney(l.金额)},
            {"税率", l.税率.format(4)},  {"税额", l.税额.format(4)}, {"不含税单价", l.不含税单价.toPlainString()},
            {"不含税金额", l.不含税金额.format(4)}, {"科目代号", l.科目代号}, {"应税科目", l.应税科目},
            {"收费项目代号", l.收费项目代号}, {"非日常", int(l.非日常)}};
}

std::optional<data::receipts::ReceiptLine> fnrLineOf(const QJsonObject& o)
{
    data::receipts::ReceiptLine l;
    l.项目 = o.value("项目").toString();
    l.摘要 = o.value("摘要").toString();
    l.单位 = o.value("单位").toString();
    l.数量 = fnrMoneyOf(o.value("数量"));
    l.单价 = fnrMoneyOf(o.value("单价"));
    l.金额 = fnrMoneyOf(o.value("金额"));
    const std::optional<Money> rate = fnrMoneyOf(o.value("税率"));
    const std::optional<Money> tax = fnrMoneyOf(o.value("税额"));
    const std::optional<Decimal> netPrice = Decimal::parse(o.value("不含税单价").toString());
    const std::optional<Money> net = fnrMoneyOf(o.value("不含税金额"));
    if (!rate || !tax || !netPrice || !net) return std::nullopt;
    l.税率 = *rate;
    l.税额 = *tax;
    l.不含税单价 = *netPrice;
    l.不含税金额 = *net;
    l.科目代号 = o.value("科目代号").toString();
    l.应税科目 = o.value("应税科目").toString();
    l.收费项目代号 = o.value("收费项目代号").toString();
    l.非日常 = qint16(o.value("非日常").toInt(1));
    return l;
}

// The new receipts of the book and number stored for the old receipt, issued and not void.
Money fnrStoredFor(Db& db, const QString& oldBook, const QString& oldNumber)
{
    const QVariant sum = db.scalar(QStringLiteral("SELECT SUM(金额) FROM 票据 WHERE 被换票入库单编号 = ? AND 被换票票据编号 = ? "
                                                  "AND COALESCE(开票日期, '') <> '' AND COALESCE(作废日期, '') = ''"),
                                   {oldBook, oldNumber});
    if (sum.isNull()) return Money();
    return Money::parse(sum.toString()).value_or(Money());
}

} // namespace

QString ExchangeRecordContent(const data::receipts::ExchangeReceiptRecord& r)
{
    const data::receipts::ExchangeReceiptFill& f = r.fill;
    QJsonArray lines;
    for (const data::receipts::ReceiptLine& l : r.lines) lines.append(fnrLine(l));
    const QJsonObject o{{"payer", f.payer},
                        {"address", f.address},
                        {"taxNumber", f.taxNumber},
                        {"account", f.account},
                        {"issueDate", f.issueDate.toString(Qt::ISODate)},
                        {"deptCode", f.deptCode},
                        {"payMethod", f.payMethod},
                        {"issuer", f.issuer},
                        {"householdId", f.householdId},
                        {"parkingRegId", f.parkingRegId},
                        {"parkingSpaceId", f.parkingSpaceId},
                        {"contractNo", f.contractNo},
                        {"officeCode", f.officeCode},
                        {"amount", f.amount.format(4)},
                        {"tax", f.tax.format(4)},
                        {"oldBook", r.oldBook},
                        {"oldNumber", r.oldNumber},
                        {"lines", lines}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<data::receipts::ExchangeReceiptRecord> ExchangeRecordOfContent(const QString& content)
{
    const QJsonDocument doc = QJsonDocument::fromJson(content.toUtf8());
    if (!doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    data::receipts::ExchangeReceiptRecord r;
    data::receipts::ExchangeReceiptFill& f = r.fill;
    f.payer = o.value("payer").toString();
    f.address = o.value("address").toString();
    f.taxNumber = o.value("taxNumber").toString();
    f.account = o.value("account").toString();
    f.issueDate = QDate::fromString(o.value("issueDate").toString(), Qt::ISODate);
    f.deptCode = o.value("deptCode").toString();
    f.payMethod = o.value("payMethod").toString();
    f.issuer = o.value("issuer").toString();
    f.householdId = o.value("householdId").toString();
    f.parkingRegId = o.value("parkingRegId").toString();
    f.parkingSpaceId = o.value("parkingSpaceId").toString();
    f.contractNo = o.value("contractNo").toString();
    f.officeCode = o.value("officeCode").toString();
    const std::optional<Money> amount = fnrMoneyOf(o.value("amount"));
    const std::optional<Money> tax = fnrMoneyOf(o.value("tax"));
    if (!amount || !tax || !f.issueDate.isValid()) return std::nullopt;
    f.amount = *amount;
    f.tax = *tax;
    r.oldBook = o.value("oldBook").toString();
    r.oldNumber = o.value("oldNumber").toString();
    for (const QJsonValue& v : o.value("lines").toArray()) {
        const std::optional<data::receipts::ReceiptLine> l = fnrLineOf(v.toObject());
        if (!l) return std::nullopt;
        r.lines.push_back(*l);
    }
    return r;
}

bool StoreFoundExchangeInvoice(Db& db, const vat_device::UnstoredDeviceInvoice& found)
{
    if (found.negative()) return StoreFoundReversal(db, found);
    if (found.road != kFnrRoad || !found.claim) return false;
    std::optional<data::receipts::ExchangeReceiptRecord> record = ExchangeRecordOfContent(found.content);
    if (!record) return false;
    // The one receipt it replaces, as its claim names it.
    qint64 oldId = 0;
    for (const data::claims::ActObject& o : found.claim->objects)
        if (o.kind == data::claims::ObjectKind::Receipt) {
            if (oldId) return false;
            oldId = o.id;
        }
    const std::optional<LoadedOldReceipt> old = oldId ? LoadOldReceipt(db, oldId) : std::nullopt;
    if (!old || old->book != record->oldBook || old->number != record->oldNumber) return false;
    // Stored only when it completes the exchange: the old receipt is then marked, as the confirmation does.
    if (fnrStoredFor(db, old->book, old->number) + record->fill.amount != OldLineAmountShown(old->total)) return false;
    record->book = found.bookNo;
    record->number = found.invoiceNumber;
    record->printed = true;
    if (!data::receipts::RecordExchangeReceipt(db, *record)) return false;
    const data::receipts::ExchangeMark mark = old->reversal ? data::receipts::ExchangeMark{old->reversal->book, old->reversal->number, {}}
                                                            : data::receipts::ExchangeMark{{}, {}, Today()};
    return data::receipts::MarkReceiptExchanged(db, old->id, mark);
}

} // namespace receipt_exchange
