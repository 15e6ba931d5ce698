#include "collection/scanpay/ScanPaySimulator.h"

#include <utility>

#include "platform/Money.h"
#include "platform/StandInServices.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

constexpr qsizetype kScanSimMaxHead = 16 * 1024;
constexpr qsizetype kScanSimMaxBody = 64 * 1024;

QHash<QString, QString> scanSimForm(const QByteArray& body)
{
    QHash<QString, QString> form;
    for (const QByteArray& field : body.split('&')) {
        const qsizetype eq = field.indexOf('=');
        const QByteArray key = eq < 0 ? field : field.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : field.mid(eq + 1);
        value.replace('+', ' ');
        form.insert(QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value));
    }
    return form;
}

QByteArray scanSimHeader(const QByteArray& head, const QByteArray& name)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QByteArray scanSimResponse(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

bool scanSimUsableCode(const QString& code)
{
    if (code.size() < 10 || code.size() > 30) return false;
    for (QChar c : code)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The status is a bare number when it is one, as the service writes it.
QByteArray scanSimReply(const QString& status, const QJsonObject& content)
{
    bool numeric = false;
    const int code = status.toInt(&numeric);
    QJsonObject reply;
    reply.insert(QStringLiteral("code"), numeric ? QJsonValue(code) : QJsonValue(status));
    reply.insert(QStringLiteral("content"), content);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace

ScanPaySimulator::ScanPaySimulator() : server_(std::make_unique<QTcpServer>())
{
    QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        }
    });
}

ScanPaySimulator::~ScanPaySimulator() = default;

bool ScanPaySimulator::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

QString ScanPaySimulator::errorString() const { return server_->errorString(); }

quint16 ScanPaySimulator::port() const { return server_->serverPort(); }

QString ScanPaySimulator::url() const { return QStringLiteral("http://127.0.0.1:%1/scanpay").arg(port()); }

void ScanPaySimulator::read(QTcpSocket* socket)
{
    QByteArray buffer = socket->property("scanSimBuffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > kScanSimMaxHead) socket->abort();
        else socket->setProperty("scanSimBuffer", buffer);
        return;
    }
    const QByteArray head = buffer.left(end);
    bool ok = false;
    const qsizetype length = scanSimHeader(head, "Content-Length").toLongLong(&ok);
    if (end > kScanSimMaxHead || !ok || length < 0 || length > kScanSimMaxBody) {
        socket->write(scanSimResponse("400 Bad Request", {}));
        socket->disconnectFromHost();
        return;
    }
    if (buffer.size() < end + 4 + length) {
        socket->setProperty("scanSimBuffer", buffer);
        return;
    }
    socket->setProperty("scanSimBuffer", QByteArray());
    if (!head.startsWith("POST ")) {
        socket->write(scanSimResponse("405 Method Not Allowed", {}));
        socket->disconnectFromHost();
        return;
    }
    const QHash<QString, QString> form = scanSimForm(buffer.mid(end + 4, length));
    requests_.push_back(form);
    const bool cut = !answers_.empty() && answers_.front().cutShort;
    if (!answers_.empty() && answers_.front().meanwhile) std::exchange(answers_.front().meanwhile, nullptr)();
    const QByteArray reply = scanSimResponse("200 OK", answer(form));
    if (cut) {
        socket->write(reply.left(reply.size() - 1));
        socket->flush();
        socket->abort();
        return;
    }
    socket->write(reply);
    socket->disconnectFromHost();
}

QByteArray ScanPaySimulator::answer(const QHash<QString, QString>& form)
{
    std::optional<Answer> chosen;
    if (!answers_.empty()) {
        chosen = std::move(answers_.front());
        answers_.pop_front();
        if (chosen->body) return *chosen->body;
    }
    const QString type = form.value(QStringLiteral("type"));
    const std::optional<Money> amount = Money::parse(form.value(QStringLiteral("money")));
    QString status = chosen ? chosen->status : QStringLiteral("100");
    if (!chosen) {
        if ((type != u"1" && type != u"2") || !amount || amount->isNegative() || amount->isZero())
            status = QStringLiteral("102");
        else if (!scanSimUsableCode(form.value(QStringLiteral("txm"))))
            status = QStringLiteral("103");
    }
    QJsonObject content;
    if (status == u"100") {
        // Numbers of the time and a running count: unique across restarts a second apart.
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
        const QString serial = QStringLiteral("%1").arg(++orders_, 4, 10, QLatin1Char('0'));
        const QByteArray payer = QCryptographicHash::hash(form.value(QStringLiteral("txm")).toUtf8(),
                                                          QCryptographicHash::Sha1).toHex().left(16);
        content.insert(QStringLiteral("shddh"), QStringLiteral("SIM") + stamp + serial);
        content.insert(QStringLiteral("jysj"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        content.insert(QStringLiteral("jyddh"), QStringLiteral("4200") + stamp + serial);
        content.insert(QStringLiteral("ssje"), chosen && chosen->received ? *chosen->received
                                                                          : amount ? amount->toString() : QStringLiteral("0.00"));
        content.insert(QStringLiteral("openid"), QStringLiteral("sim_") + QString::fromLatin1(payer));
    } else {
        content.insert(QStringLiteral("msg"), status == u"103" ? QStringLiteral("付款码无效") : QStringLiteral("支付失败"));
    }
    return scanSimReply(status, content);
}

std::unique_ptr<ScanPaySimulator> StartInstalledScanPaySimulator()
{
    const std::optional<quint16> port = InstalledStandInPort(QStringLiteral("ScanPay"));
    if (!port) return nullptr;
    auto simulator = std::make_unique<ScanPaySimulator>();
    if (!simulator->listen(*port)) throw StandInCannotListen(QStringLiteral("扫码支付模拟服务"), *port, simulator->errorString());
    return simulator;
}

void AddScanPayDemo(const QString& installationFile)
{
    QSettings demo(installationFile, QSettings::IniFormat);
    demo.setValue(QStringLiteral("ScanPay/Simulated"), 1);
    // A port of its own each time the demo starts; the demo points its database there.
    demo.remove(QStringLiteral("ScanPay/Port"));
}
