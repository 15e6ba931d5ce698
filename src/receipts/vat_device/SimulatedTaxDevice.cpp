/*
 * Plays a tax device in process: request XML is decoded from GBK, parsed into fields and line
 * groups, checked against the stored keys and invoices, and answered with reply XML. Everything
 * that must last sits in three JSON objects, which are written out whole after a change. A key has
 * to be accepted by a 20001 before it can query, issue, print or void, and that acceptance lives
 * only in memory. One mutex covers the state; the private methods expect their caller to hold it.
 */
#include "receipts/vat_device/SimulatedTaxDevice.h"

#include "platform/Money.h"
#include "platform/PrivateFiles.h"
#include "platform/SmallFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

namespace vat_device {

namespace {

// The state keeps every invoice the device issued.
constexpr qint64 kSimulatedStateLimit = 64 * 1024 * 1024;

// An id not listed here gets an empty comment, so a refusal of an unsupported request can still be
// built.
QString simComment(const QString& id)
{
    static const QMap<QString, QString> comments{{"10004", "查询当前未开票号"}, {"20001", "参数设置"}, {"20003", "页边距设置"},
                                                 {"10008", "发票开具"},         {"20004", "发票打印"}, {"10009", "发票作废"}};
    return comments.value(id);
}

// Return code 0 means done and 1 refused. Messages and values are escaped, so a file path or a key
// id echoed from the request cannot break the reply's XML; the value names are inserted as they
// are and must be valid element names. The arguments go in with one arg call, so a percent sign
// followed by a digit in a value is not taken for a placeholder.
QString simReply(const QString& id, bool ok, const QString& message, const QList<std::pair<QString, QString>>& values = {})
{
    QString body = QStringLiteral("<returncode>%1</returncode><returnmsg>%2</returnmsg>")
                       .arg(ok ? QStringLiteral("0") : QStringLiteral("1"), message.toHtmlEscaped());
    for (const auto& [name, value] : values) body += QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"gbk\"?>\r\n<business id=\"%1\" comment=\"%2\">\r\n"
                          "<body yylxdm=\"1\">%3</body>\r\n</business>")
        .arg(id, simComment(id), body);
}

// An invoice number has eight digits.
constexpr qint64 kSimLastNumber = 99999999;

// Pads with zeros to the width used in the keys of issued_: 42 becomes "00000042". Lookups match
// the text exactly, so an unpadded number finds nothing.
QString simNumber(qint64 n) { return QString::number(n).rightJustified(8, u'0'); }

// A blank's next number as the state keeps it, when it is a whole number of eight digits.
std::optional<qint64> simNext(const QJsonValue& v)
{
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // The range is tested before the cast, because converting a double that does not fit qint64 is
    // undefined; the negated form also refuses NaN. The cast then exposes fractions: 12.5 becomes
    // 12, which differs, so it is refused.
    if (!(d >= 0 && d <= double(kSimLastNumber)) || d != double(qint64(d))) return std::nullopt;
    return qint64(d);
}

// Amounts are compared in whole cents, with halves going away from zero: 0.125 becomes 0.13 and
// -0.125 becomes -0.13, so a reversal rounds like its original. Text that is no amount gives
// nullopt.
std::optional<Money> simCents(const QString& text)
{
    const std::optional<Money> m = Money::parse(text);
    if (!m) return std::nullopt;
    return m->round(2, Rounding::HalfAwayFromZero);
}

} // namespace

SimulatedTaxDevice::SimulatedTaxDevice(const QString& stateFile) : stateFile_(stateFile)
{
    // A path with no file yet is a normal first start: the device begins empty and the first save
    // creates the file.
    if (stateFile_.isEmpty() || !QFileInfo::exists(stateFile_)) return;
    // A state that cannot be read is refused, never replaced by an empty one: the invoices it
    // issued would be issued again.
    const std::optional<QByteArray> bytes = ReadSmallFile(stateFile_, kSimulatedStateLimit);
    QJsonParseError parsed;
    const QJsonDocument document = bytes ? QJsonDocument::fromJson(*bytes, &parsed) : QJsonDocument();
    if (!bytes || parsed.error != QJsonParseError::NoError || !document.isObject()) {
        stateFault_ = QStringLiteral("模拟税控设备的状态文件%1无法读取，请检查该文件").arg(stateFile_);
        return;
    }
    const QJsonObject state = document.object();
    keys_ = state.value("keys").toObject();
    issued_ = state.value("issued").toObject();
    serials_ = state.value("serials").toObject();
    // This check is what lets handle and issue dereference simNext without testing it: a blank
    // whose next number is missing, fractional or out of range sets the fault, and answer refuses
    // every request while a fault is set. Numbers added later are checked in addBlankInvoices.
    for (const QJsonValue& key : keys_)
        for (const QJsonValue& blank : key.toObject().value("blanks").toObject())
            if (!simNext(blank.toObject().value("next")))
                stateFault_ = QStringLiteral("模拟税控设备的状态文件%1中的空白发票号码超出范围，请检查该文件").arg(stateFile_);
}

// Takes no lock itself: callers already hold mutex_, which is not recursive, so locking here again
// would deadlock.
void SimulatedTaxDevice::save() const
{
    // After a fault the file stays as it was found, even when keys or blanks are added in memory.
    if (stateFile_.isEmpty() || !stateFault_.isEmpty()) return;
    // It holds the key passwords.
    ReplacePrivateFile(stateFile_, QJsonDocument(QJsonObject{{"keys", keys_}, {"issued", issued_}, {"serials", serials_}}).toJson());
}

void SimulatedTaxDevice::addKey(const QString& keyId, const QString& password)
{
    const std::lock_guard lock(mutex_);
    // QJsonObject hands out copies, so the key is read, changed and put back. Starting from the
    // stored key keeps its blanks and margins when only the password changes.
    QJsonObject key = keys_.value(keyId).toObject();
    key["password"] = password;
    keys_[keyId] = key;
    save();
}

void SimulatedTaxDevice::addBlankInvoices(const QString& keyId, const QString& typeCode, const QString& invoiceCode,
                                          qint64 firstNumber)
{
    // Refused before anything changes, so that simNext can read back each number stored here.
    // Values up to 99999999 are exact in a double, the form JSON numbers take.
    if (firstNumber < 0 || firstNumber > kSimLastNumber) throw std::invalid_argument("an invoice number has eight digits");
    const std::lock_guard lock(mutex_);
    QJsonObject key = keys_.value(keyId).toObject();
    QJsonObject blanks = key.value("blanks").toObject();
    // A key has one blank range per type: adding another replaces the code and the next number of
    // the former one.
    blanks[typeCode] = QJsonObject{{"code", invoiceCode}, {"next", double(firstNumber)}};
    key["blanks"] = blanks;
    keys_[keyId] = key;
    save();
}

void SimulatedTaxDevice::addIssuedInvoice(const QString& keyId, const QString& typeCode, const QString& invoiceCode,
                                          const QString& invoiceNumber)
{
    const std::lock_guard lock(mutex_);
    // Counts as printed once already. It leaves the next blank number alone and records no serial;
    // an entry of the same code and number is overwritten.
    issued_[invoiceCode + u'|' + invoiceNumber] = QJsonObject{{"key", keyId}, {"type", typeCode}, {"voided", false}, {"printed", 1}};
    save();
}

void SimulatedTaxDevice::PostAndRecvEx(const QByteArray& request, TaxReplyBuffer& reply)
{
    QStringDecoder decoder("GBK");
    const QString text = decoder.decode(request);
    QStringEncoder encoder("GBK");
    // The cut leaves at least one byte of the buffer unwritten. No terminator is copied, so the
    // caller has to pass a zeroed buffer, as TaxDeviceLibrary does.
    const QByteArray bytes = QByteArray(encoder.encode(answer(text))).left(kTaxReplyBufferSize - 1);
    std::copy(bytes.begin(), bytes.end(), reply.begin());
}

// Flattens the XML in one pass: fields inside a group go to the map of that line, the others to
// body, where the first of a repeated name is kept. Parsing touches no shared state, so the lock
// is taken only afterwards.
QString SimulatedTaxDevice::answer(const QString& request)
{
    QXmlStreamReader xml(request);
    QString id;
    QMap<QString, QString> body;
    QList<QMap<QString, QString>> groups;
    // Stays -1 when the request has no fyxm element, and an unreadable count becomes 0; issue
    // refuses both.
    int count = -1;
    bool inGroup = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Fields that follow a closed group belong to the body again. readElementText consumes the
        // end tag of each field, so this loop still sees the end of the group itself.
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("group")) inGroup = false;
        if (token != QXmlStreamReader::StartElement) continue;
        const QString name = xml.name().toString();
        if (name == QLatin1String("business")) id = xml.attributes().value("id").toString();
        else if (name == QLatin1String("body")) continue;
        else if (name == QLatin1String("fyxm")) count = xml.attributes().value("count").toInt();
        else if (name == QLatin1String("group")) {
            groups.append(QMap<QString, QString>());
            inGroup = true;
        } else if (inGroup) groups.last().insert(name, xml.readElementText());
        else if (!body.contains(name)) body.insert(name, xml.readElementText());
    }
    // Besides malformed XML this catches a field with child elements, since readElementText raises
    // an error on them.
    if (xml.hasError() || id.isEmpty()) return simReply(id, false, QStringLiteral("报文格式错误"));
    const std::lock_guard lock(mutex_);
    if (!stateFault_.isEmpty()) return simReply(id, false, stateFault_);
    return handle(id, body, groups, count);
}

// Runs under the lock taken in answer. 20001 and 20003 are handled ahead of the acceptance check,
// because the first grants acceptance and the second relies on the key accepted last.
QString SimulatedTaxDevice::handle(const QString& id, const QMap<QString, QString>& body,
                                   const QList<QMap<QString, QString>>& groups, int count)
{
    const QString keyId = body.value("kpzdbs");
    const QString type = body.value("fplxdm");
    if (id == QLatin1String("20001")) {
        const QString password = body.value("keypwd");
        // The key is found by its password alone, and the first match is taken. An empty password
        // matches nothing, so a key stored without one cannot be accepted.
        for (auto it = keys_.begin(); it != keys_.end(); ++it)
            if (!password.isEmpty() && it.value().toObject().value("password").toString() == password) {
                accepted_.insert(it.key());
                lastAccepted_ = it.key();
                return simReply(id, true, QStringLiteral("参数设置成功"));
            }
        return simReply(id, false, QStringLiteral("税控钥匙密码错误"));
    }
    if (id == QLatin1String("20003")) {
        // The key identifier in the request is not consulted: margins go to the key of the latest
        // successful 20001, so accepting another key in between redirects them.
        if (lastAccepted_.isEmpty()) return simReply(id, false, QStringLiteral("税控钥匙未通过参数设置"));
        bool topOk = false, leftOk = false;
        const int top = body.value("top").toInt(&topOk);
        const int left = body.value("left").toInt(&leftOk);
        // A missing or fractional margin is refused here, before the stored pair is touched.
        // Negative whole numbers pass: top 10 and left -5 are kept as "10,-5".
        if (!topOk || !leftOk) return simReply(id, false, QStringLiteral("页边距必须为整数"));
        QJsonObject key = keys_.value(lastAccepted_).toObject();
        QJsonObject margins = key.value("margins").toObject();
        margins[type] = QStringLiteral("%1,%2").arg(top).arg(left);
        key["margins"] = margins;
        keys_[lastAccepted_] = key;
        save();
        return simReply(id, true, QStringLiteral("页边距设置成功"));
    }
    // Applies to all remaining ids, so an unsupported request with an unaccepted key gets this
    // message rather than the one at the end.
    if (!accepted_.contains(keyId)) return simReply(id, false, QStringLiteral("税控钥匙【%1】未通过参数设置").arg(keyId));
    // Only looks: the number is not reserved, and repeated queries return the same one until a
    // 10008 uses it.
    if (id == QLatin1String("10004")) {
        const QJsonObject blank = keys_.value(keyId).toObject().value("blanks").toObject().value(type).toObject();
        if (blank.isEmpty()) return simReply(id, false, QStringLiteral("没有该类型的空白发票"));
        return simReply(id, true, QStringLiteral("查询成功"),
                        {{"dqfpdm", blank.value("code").toString()}, {"dqfphm", simNumber(*simNext(blank.value("next")))}});
    }
    if (id == QLatin1String("10008")) return issue(body, groups, count);
    if (id == QLatin1String("20004") || id == QLatin1String("10009")) {
        const QString k = body.value("fpdm") + u'|' + body.value("fphm");
        QJsonObject invoice = issued_.value(k).toObject();
        // A missing invoice reads as an empty object. Voiding is final: afterwards both printing
        // and a second void are refused, while the entry itself remains.
        if (invoice.isEmpty() || invoice.value("voided").toBool()) return simReply(id, false, QStringLiteral("发票不存在或已作废"));
        if (id == QLatin1String("20004")) invoice["printed"] = invoice.value("printed").toInt() + 1;
        else invoice["voided"] = true;
        issued_[k] = invoice;
        save();
        return simReply(id, true, id == QLatin1String("20004") ? QStringLiteral("打印成功") : QStringLiteral("作废成功"));
    }
    return simReply(id, false, QStringLiteral("不支持的业务"));
}

// All checks come before the first change, so a refused request uses up neither its serial nor a
// blank number and may be sent again with the same serial.
QString SimulatedTaxDevice::issue(const QMap<QString, QString>& body, const QList<QMap<QString, QString>>& groups, int count)
{
    const QString id = QStringLiteral("10008");
    const QString keyId = body.value("kpzdbs");
    const QString type = body.value("fplxdm");
    const QString serial = body.value("fpqqlsh");
    // Serials are shared by all keys and saved with the state, so one used in an earlier run is
    // refused as well.
    if (serial.isEmpty() || serials_.contains(serial)) return simReply(id, false, QStringLiteral("发票请求流水号已使用"));
    if (count != groups.size() || count < 1) return simReply(id, false, QStringLiteral("明细行数与count不符"));
    Money sumAmount, sumTax;
    // Each line is rounded before it is added: two lines of 0.005 count as 0.01 each, so the total
    // must come to 0.02, not 0.01.
    for (const auto& group : groups) {
        const std::optional<Money> je = simCents(group.value("je"));
        const std::optional<Money> se = simCents(group.value("se"));
        if (!je || !se) return simReply(id, false, QStringLiteral("明细金额或税额格式错误"));
        sumAmount = sumAmount + *je;
        sumTax = sumTax + *se;
    }
    const std::optional<Money> hjje = simCents(body.value("hjje"));
    const std::optional<Money> hjse = simCents(body.value("hjse"));
    const std::optional<Money> jshj = simCents(body.value("jshj"));
    if (!hjje || !hjse || !jshj) return simReply(id, false, QStringLiteral("合计格式错误"));
    // Example: lines of 100.00 and 50.00 with taxes 13.00 and 6.50 need hjje 150.00, hjse 19.50
    // and jshj 169.50; a jshj of 169.51 is refused.
    if (sumAmount != *hjje) return simReply(id, false, QStringLiteral("合计金额与明细金额之和不符"));
    if (sumTax != *hjse) return simReply(id, false, QStringLiteral("合计税额与明细税额之和不符"));
    if (*hjje + *hjse != *jshj) return simReply(id, false, QStringLiteral("价税合计与合计金额、合计税额不符"));
    if (body.value("kplx") == QLatin1String("1")) {
        if (!issued_.contains(body.value("yfpdm") + u'|' + body.value("yfphm"))) return simReply(id, false, QStringLiteral("原发票不存在"));
    }
    QJsonObject key = keys_.value(keyId).toObject();
    QJsonObject blanks = key.value("blanks").toObject();
    QJsonObject blank = blanks.value(type).toObject();
    if (blank.isEmpty()) return simReply(id, false, QStringLiteral("没有该类型的空白发票"));
    const QString code = blank.value("code").toString();
    const qint64 next = *simNext(blank.value("next"));
    // Keeps next + 1 within eight digits: issuing 99999998 moves the counter to 99999999, and the
    // following request is refused here.
    if (next >= kSimLastNumber) return simReply(id, false, QStringLiteral("空白发票已用完"));
    // Each level is a copy, so the new number has to be put back through blanks and key into
    // keys_; leaving out one step would issue the same number again.
    blank["next"] = double(next + 1);
    blanks[type] = blank;
    key["blanks"] = blanks;
    keys_[keyId] = key;
    serials_[serial] = true;
    issued_[code + u'|' + simNumber(next)] = QJsonObject{{"key", keyId}, {"type", type}, {"voided", false}, {"printed", 0}};
    // One save after the counter, the serial and the invoice are all set, so the file never shows
    // one of them without the others.
    save();
    return simReply(id, true, QStringLiteral("发票开具成功"), {{"fpdm", code}, {"fphm", simNumber(next)}});
}

QString SimulatedTaxDevice::nextNumber(const QString& keyId, const QString& typeCode) const
{
    const std::lock_guard lock(mutex_);
    const QJsonObject blank = keys_.value(keyId).toObject().value("blanks").toObject().value(typeCode).toObject();
    const std::optional<qint64> next = simNext(blank.value("next"));
    // Empty when the key is unknown or has no blanks of this type.
    return next ? simNumber(*next) : QString();
}

bool SimulatedTaxDevice::isIssued(const QString& invoiceCode, const QString& invoiceNumber) const
{
    const std::lock_guard lock(mutex_);
    // Stays true after a void, which only marks the entry.
    return issued_.contains(invoiceCode + u'|' + invoiceNumber);
}

bool SimulatedTaxDevice::isVoided(const QString& invoiceCode, const QString& invoiceNumber) const
{
    const std::lock_guard lock(mutex_);
    return issued_.value(invoiceCode + u'|' + invoiceNumber).toObject().value("voided").toBool();
}

int SimulatedTaxDevice::printCount(const QString& invoiceCode, const QString& invoiceNumber) const
{
    const std::lock_guard lock(mutex_);
    // 0 for an unknown invoice as well as for one issued but not yet printed.
    return issued_.value(invoiceCode + u'|' + invoiceNumber).toObject().value("printed").toInt();
}

QString SimulatedTaxDevice::margins(const QString& keyId, const QString& typeCode) const
{
    const std::lock_guard lock(mutex_);
    return keys_.value(keyId).toObject().value("margins").toObject().value(typeCode).toString();
}

} // namespace vat_device
