#include "platform/Http.h"

#include "platform/Messages.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

namespace {

bool isUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    case QEvent::Close:
        return event.spontaneous(); // the window manager's close button, not the program's own close()
    default:
        return false;
    }
}

// Drops user input for the whole program while it lives. Held input would otherwise be delivered
// after the wait and could start the same exchange again.
class InputBlocker : public QObject {
public:
    InputBlocker()
    {
        QCoreApplication::instance()->installEventFilter(this);
        if (qGuiApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~InputBlocker() override
    {
        if (qGuiApp) QGuiApplication::restoreOverrideCursor();
        QCoreApplication::instance()->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!isUserInput(*event)) return false;
        event->ignore();
        return true;
    }
};

// The body as text in the character set the reply names, UTF-8 when it names none we know.
QString replyText(const QNetworkReply& reply, const QByteArray& bytes)
{
    const QByteArray type = reply.header(QNetworkRequest::ContentTypeHeader).toByteArray();
    for (const QByteArray& part : type.split(';')) {
        const QByteArray p = part.trimmed();
        if (!p.toLower().startsWith("charset=")) continue;
        QStringDecoder decoder(p.mid(8).replace('"', "").constData(), QStringDecoder::Flag::Stateless);
        if (decoder.isValid()) return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

bool isWebScheme(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

constexpr qint64 kDefaultMaxReplyMiB = 16;
constexpr qint64 kDefaultServiceSeconds = 60;

// Errors Qt raises for a whole reply with an error status, as opposed to a failed transfer.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

HttpOutcome notSent(const QString& description)
{
    HttpOutcome outcome;
    outcome.description = description;
    return outcome;
}

} // namespace

std::chrono::milliseconds ServiceTimeout()
{
    const qint64 seconds = std::clamp<qint64>(InstallationLimit("ServiceSeconds", kDefaultServiceSeconds), 1, 3600);
    return std::chrono::seconds(seconds);
}

HttpOutcome HttpExchange(const QString& url, const QString& body, std::chrono::milliseconds timeout)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || !isWebScheme(address) || address.host().isEmpty())
        return notSent(QStringLiteral("只能向 http 或 https 地址发送请求"));

    const QByteArray data = body.toUtf8();
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, data.size());
    // Each redirect is looked at first: the form never goes to another host or another kind of address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    const qint64 maxReply = std::min<qint64>(InstallationLimit("HttpReplyMB", kDefaultMaxReplyMiB), 4096) << 20;

    QNetworkAccessManager manager; // owns the reply
    QNetworkReply* reply = manager.post(request, data);
    bool timedOut = false;
    bool sent = false;   // some of the request may have reached the service
    QString refusal;     // why the exchange was stopped before its reply was complete
    const auto markSent = [&] { sent = true; };
    QObject::connect(reply, &QNetworkReply::requestSent, reply, markSent);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, markSent);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&](qint64 done, qint64) {
        if (done > 0) sent = true;
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&, reply](const QUrl& target) {
        if (isWebScheme(target) && target.host().compare(address.host(), Qt::CaseInsensitive) == 0) {
            emit reply->redirectAllowed();
            return;
        }
        refusal = QStringLiteral("服务器把请求转向了另一个地址，请求已停止：%1").arg(target.toDisplayString(QUrl::RemoveUserInfo));
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&, reply](qint64 received, qint64 total) {
        if (received <= maxReply && total <= maxReply) return;
        refusal = QStringLiteral("服务器的回复超过了 %1 MB，已停止接收").arg(maxReply >> 20);
        reply->abort();
    });
    {
        InputBlocker blocker;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        timer.start(timeout);
        if (!reply->isFinished()) loop.exec();
    }
    const auto failed = [&](const QString& description) {
        HttpOutcome outcome = notSent(description);
        if (sent) outcome.kind = HttpOutcome::Kind::Unknown;
        return outcome;
    };
    if (timedOut) {
        reply->abort();
        return failed(QStringLiteral("等待服务器回复超时"));
    }
    if (!refusal.isEmpty()) return failed(refusal);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) sent = true;
    // A redirect the network layer itself refuses (to another kind of address) is no reply either.
    if (status.toInt() >= 300 && status.toInt() < 400 && reply->error() != QNetworkReply::NoError)
        return failed(QStringLiteral("服务器把请求转向了另一个地址，请求已停止：%1")
                          .arg(QString::fromUtf8(reply->rawHeader("Location"))));
    // An HTTP error status still comes with a body, which callers read; a transfer that broke off
    // is no reply, even when its status line arrived.
    if (reply->error() != QNetworkReply::NoError && !(status.isValid() && isStatusError(reply->error())))
        return failed(reply->errorString());

    HttpOutcome outcome;
    outcome.kind = HttpOutcome::Kind::Reply;
    outcome.status = status.toInt();
    outcome.bytes = reply->readAll();
    outcome.text = replyText(*reply, outcome.bytes);
    return outcome;
}

QVariant HttpPost(const QString& url, const QString& body, int replyMode, std::chrono::milliseconds timeout)
{
    const HttpOutcome outcome = HttpExchange(url, body, timeout);
    if (!outcome.replied()) {
        MsgBox(outcome.description);
        return replyMode == HttpReplyBytes ? QVariant(QByteArray()) : QVariant(QString());
    }
    switch (replyMode) {
    case HttpReplyText: return outcome.text;
    case HttpReplyBytes: return outcome.bytes;
    case HttpReplyAnsiText: return AnsiBytesToString(outcome.bytes);
    default: return QString();
    }
}

QString AnsiBytesToString(const QByteArray& bytes)
{
    // Bytes pair up from the first: one below 128 stands alone, one of 128 or more leads a pair.
    qsizetype i = 0;
    while (i < bytes.size()) i += static_cast<unsigned char>(bytes.at(i)) < 0x80 ? 1 : 2;
    const bool loneLeadAtEnd = i > bytes.size();

    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    if (!gbk.isValid()) throw std::runtime_error("the GBK text codec is not available");
    QString text = gbk.decode(loneLeadAtEnd ? bytes.first(bytes.size() - 1) : bytes);
    if (loneLeadAtEnd) text += QChar(QChar::ReplacementCharacter);
    return text;
}
