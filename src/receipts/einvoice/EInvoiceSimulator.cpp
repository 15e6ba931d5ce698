/*
 * Answers invoice requests over a small hand-written HTTP server. Bytes gather per socket in
 * buffers_ until read has a whole request; replyTo then decodes the form, parses and checks the
 * document, takes a number from the stock file and builds the reply. Refusals and successes both
 * go out as "200 OK" and differ only in the XML. The behaviour set beforehand decides whether the
 * client gets that reply. Everything runs through the signals of the Qt event loop, so a caller
 * has to listen first and keep the loop running.
 */
#include "receipts/einvoice/EInvoiceSimulator.h"

#include "platform/Money.h"
#include "platform/Paths.h"
#include "platform/SmallFile.h"
#include "platform/StandInServices.h"
#include "receipts/einvoice/EInvoiceRequest.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <vector>

namespace einvoice {

namespace {

// Counts headers and body together; a request of exactly this size is still taken.
constexpr qsizetype kEinvMaxRequest = 1 << 20;

struct EinvDocument {
    std::map<QString, QString> fields;
    // Stays -1 until the element holding the lines is met, which is how einvParse notices that it
    // is absent.
    int declaredSize = -1;
    std::vector<std::map<QString, QString>> lines;
};

// The document as the request carries it has no opening root element: it gets one to parse.
std::optional<EinvDocument> einvParse(const QString& document)
{
    QXmlStreamReader xml(QStringLiteral("<REQUEST_COMMON_FPKJ>") + document);
    EinvDocument d;
    // The line now being filled, null outside a line. It points into d.lines, so it is set anew
    // after each emplace_back, which may move the elements.
    std::map<QString, QString>* target = nullptr;
    // With the added root at depth 1, the invoice's own fields lie at depth 2, a line at 3 and the
    // fields of a line at 4.
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QString name = xml.name().toString();
            if (name == QLatin1String("COMMON_FPKJ_XMXXS")) {
                bool ok = false;
                d.declaredSize = xml.attributes().value(QStringLiteral("size")).toInt(&ok);
                if (!ok) return std::nullopt;
            } else if (name == QLatin1String("COMMON_FPKJ_XMXX")) {
                d.lines.emplace_back();
                target = &d.lines.back();
            } else if (depth == 2 || (target && depth == 4)) {
                (depth == 2 ? d.fields : *target)[name] = xml.readElementText();
                // readElementText has already consumed the end tag, so the branch for end elements
                // will not see it and the depth is taken back here.
                --depth;
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("COMMON_FPKJ_XMXX")) target = nullptr;
            --depth;
        }
    }
    // A document cut short or with tags out of order ends in a reader error, and nothing of it is
    // used.
    if (xml.hasError() || d.declaredSize < 0) return std::nullopt;
    return d;
}

std::optional<Money> einvAmount(const std::map<QString, QString>& fields, const char* name)
{
    const auto it = fields.find(QString::fromLatin1(name));
    // A missing field and one that is not an amount give the same empty result.
    return it == fields.end() ? std::nullopt : Money::parse(it->second);
}

// Why a document cannot be issued; empty when it can. Line sums may differ from the totals by a
// cent a line, since each line is rounded on its own.
QString einvRefusal(const EinvDocument& d)
{
    if (d.lines.empty() || int(d.lines.size()) != d.declaredSize) return QStringLiteral("发票明细行数不符");
    const auto total = einvAmount(d.fields, "JSHJ");
    const auto net = einvAmount(d.fields, "HJJE");
    const auto tax = einvAmount(d.fields, "HJSE");
    // The three totals must agree to the last digit; only the sums over the lines below get some
    // slack.
    if (!total || !net || !tax || *total != *net + *tax) return QStringLiteral("价税合计不符");
    Money lineNet, lineTax;
    for (const auto& line : d.lines) {
        // A blank line of the screen goes without its tax.
        const auto n = einvAmount(line, "XMJE");
        // An SE element that is present but empty counts as zero tax, while a line with no SE
        // element at all is refused.
        const auto t = line.count(QStringLiteral("SE")) && line.at(QStringLiteral("SE")).isEmpty() ? Money() : einvAmount(line, "SE");
        if (!n || !t) return QStringLiteral("发票明细金额有误");
        lineNet = lineNet + *n;
        lineTax = lineTax + *t;
    }
    // 100 raw units are one cent, so an invoice of three lines may be off by 0.03, for net and for
    // tax separately.
    const Money slack = Money::fromRaw(100 * qint64(d.lines.size()));
    if ((lineNet - *net).abs() > slack || (lineTax - *tax).abs() > slack) return QStringLiteral("发票明细金额合计不符");
    return {};
}

QByteArray einvResponse(const QString& code, const QString& message, const QByteArray& content = {})
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RESPONSE_COMMON_FPKJ><returnCode>" + code.toUtf8()
                      + "</returnCode><returnMessage>" + message.toUtf8() + "</returnMessage>";
    if (!content.isEmpty()) body += "<content>" + content + "</content>";
    return body + "</RESPONSE_COMMON_FPKJ>";
}

// The success word appears here right behind "不", so IsSuccessReply does not take a refusal for a
// success.
QString einvRefused(const QString& why) { return QStringLiteral("开票不成功：") + why; }

} // namespace

EInvoiceSimulator::EInvoiceSimulator(QString stockFile, QObject* parent) : QObject(parent), stockFile_(std::move(stockFile))
{
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so all of them are fetched.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The buffer is keyed by the socket's address and has to go with it, or a later
                // socket at the same address would inherit old bytes. deleteLater is used because
                // the socket is still emitting this signal.
                buffers_.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

EInvoiceSimulator::~EInvoiceSimulator() = default;

bool EInvoiceSimulator::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

QString EInvoiceSimulator::url() const { return QStringLiteral("http://127.0.0.1:%1/einvoice").arg(port()); }

void EInvoiceSimulator::read(QTcpSocket* socket)
{
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    if (buffer.size() > kEinvMaxRequest) return respond(socket, "413 Payload Too Large", {});
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // The headers are not complete yet; the bytes stay in the buffer until the next readyRead.
    if (end < 0) return;
    qsizetype length = 0;
    for (const QByteArray& line : buffer.left(end).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Header names are compared without regard to case. Without this header the length stays 0
        // and the body is taken as empty.
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") length = line.mid(colon + 1).trimmed().toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n" between headers and body. Until the announced length
    // has arrived, nothing is answered.
    if (buffer.size() < end + 4 + length) return;
    const bool post = buffer.startsWith("POST ");
    const QByteArray body = buffer.mid(end + 4, length);
    // The body was copied out before this. Clearing comes before any reply or abort, since a
    // disconnect removes the entry that the reference points to.
    buffer.clear();
    if (!post) return respond(socket, "405 Method Not Allowed", {});
    // Counted before the behaviour is looked at, so silent and dropped requests count too;
    // oversized and non-POST ones do not.
    ++requests_;
    if (behaviour_ == Behaviour::Silent) return;
    if (behaviour_ == Behaviour::Drop) return socket->abort();
    if (behaviour_ == Behaviour::IssueThenDrop) {
        // The invoice is really taken from the stock and its number used up; only the reply is
        // thrown away.
        replyTo(body);
        return socket->abort();
    }
    respond(socket, "200 OK", replyTo(body));
}

void EInvoiceSimulator::respond(QTcpSocket* socket, const QByteArray& status, const QByteArray& body)
{
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the written bytes have been sent, unlike abort, which discards them.
    socket->disconnectFromHost();
}

QByteArray EInvoiceSimulator::replyTo(const QByteArray& body)
{
    lastDocument_.clear();
    // Splitting at "&" is sound because BuildEInvoiceBody encodes the ampersands inside the
    // document. The 12 is the length of "nextContent="; were the field repeated, the last would
    // win.
    for (const QByteArray& field : body.split('&'))
        if (field.startsWith("nextContent=")) lastDocument_ = DecodeFormValue(QString::fromUtf8(field.mid(12)));
    const auto document = einvParse(lastDocument_);
    if (!document) return einvResponse(QStringLiteral("9999"), einvRefused(QStringLiteral("发票数据格式错误")));
    if (const QString why = einvRefusal(*document); !why.isEmpty())
        return einvResponse(QStringLiteral("9999"), einvRefused(why));

    // The number leaves the stock before the invoice does, so no restart issues it again.
    QJsonObject stock;
    try {
        if (const auto bytes = ReadSmallFile(stockFile_)) stock = QJsonDocument::fromJson(*bytes).object();
    } catch (const FileTooLargeError&) {
        return einvResponse(QStringLiteral("9999"), einvRefused(QStringLiteral("发票库存无法读取")));
    }
    // The defaults apply when the stock lacks an entry, as it does before the first invoice.
    const QString code = stock.value(QStringLiteral("code")).toString(QStringLiteral("044002600111"));
    const qint64 number = stock.value(QStringLiteral("next")).toInteger(1);
    const qint64 last = stock.value(QStringLiteral("last")).toInteger(99999999);
    // The last number is itself still issued; refusal starts with the one after it.
    if (number > last) return einvResponse(QStringLiteral("9999"), einvRefused(QStringLiteral("发票库存不足")));
    stock.insert(QStringLiteral("code"), code);
    stock.insert(QStringLiteral("next"), number + 1);
    stock.insert(QStringLiteral("last"), last);
    QDir().mkpath(QFileInfo(stockFile_).absolutePath());
    QSaveFile file(stockFile_);
    const QByteArray json = QJsonDocument(stock).toJson();
    // QSaveFile replaces the stock only at commit, so a failed write leaves the old file in place,
    // and no invoice is handed out for a number that was not recorded.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        return einvResponse(QStringLiteral("9999"), einvRefused(QStringLiteral("发票库存无法保存")));

    // Padded with zeros to eight digits: 1 becomes "00000001".
    const QString numberText = QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port());
    const QString invoice = QStringLiteral("<FPQQLSH>%1%2</FPQQLSH><FP_DM>%1</FP_DM><FP_HM>%2</FP_HM><JYM>%3</JYM>"
                                           "<PDF_URL><![CDATA[%4/pdf/%1_%2.pdf]]></PDF_URL>"
                                           "<SP_URL><![CDATA[%4/view?fpdm=%1&fphm=%2]]></SP_URL>")
                                .arg(code, numberText, QString::number(qHash(code + numberText) % 100000000u), base);
    QStringEncoder gbk("GBK");
    const QByteArray content = QByteArray(gbk.encode(invoice)).toBase64();
    // The content is Base64 of GBK text, the form ReadEInvoiceReply decodes, while the XML around
    // it is UTF-8.
    return einvResponse(QStringLiteral("0000"), QStringLiteral("开票成功"), content);
}

std::unique_ptr<EInvoiceSimulator> StartConfiguredEInvoiceSimulator()
{
    const std::optional<quint16> port = InstalledStandInPort(QStringLiteral("EInvoice"));
    if (!port) return nullptr;
    auto simulator = std::make_unique<EInvoiceSimulator>(QDir(dataFolder()).filePath(QStringLiteral("einvoice-simulator.json")));
    // With a free port the actual number is known only after listening, so the address has to be
    // taken from url() afterwards. On failure the simulator is destroyed as the exception leaves.
    if (!simulator->listen(*port)) throw StandInCannotListen(QStringLiteral("电子发票模拟服务"), *port, simulator->errorString());
    return simulator;
}

} // namespace einvoice
