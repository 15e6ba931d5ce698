#include "platform/Http.h"

#include "platform/Messages.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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
#include <optional>
#include <cstring>
#include <stdexcept>
#include <zlib.h>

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

// The request body, readable once. The network layer sends a request again by itself when the
// connection closes before any reply; a body that cannot be rewound makes that an error instead,
// so a payment or an invoice is never asked for twice.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    qint64 size() const override { return data_.size(); }
    bool seek(qint64 pos) override { return pos == QIODevice::pos() && QIODevice::seek(pos); }
    bool reset() override { return seek(0); }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        const qint64 n = std::clamp<qint64>(qint64(data_.size()) - pos(), 0, max);
        std::memcpy(out, data_.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
};

constexpr qint64 kDefaultMaxReplyMiB = 16;
constexpr qint64 kReadChunk = 64 * 1024;
constexpr qint64 kDefaultServiceSeconds = 60;

// Which limit a reply passed: its size as sent, or once inflated.
QString replyOverLimit(qint64 maxReply, bool inflated)
{
    return (inflated ? QStringLiteral("服务器的回复解压后超过了 %1 MB，已停止接收")
                     : QStringLiteral("服务器的回复超过了 %1 MB，已停止接收")).arg(maxReply >> 20);
}

// The reply body as it arrives, inflated here when the reply names gzip or deflate: Qt's own
// inflating holds all the output of what arrived at once, so a small compressed reply could fill memory
// before the reply limit is looked at. Either form is held to the limit as it grows.
class ReplyBody {
public:
    explicit ReplyBody(qint64 maxReply) : max_(maxReply) {}
    ReplyBody(const ReplyBody&) = delete;
    ReplyBody& operator=(const ReplyBody&) = delete;
    ~ReplyBody()
    {
        if (inflating_) inflateEnd(&z_);
    }

    // Once the headers are known; false for an encoding this side never asked for.
    bool setEncoding(const QByteArray& contentEncoding)
    {
        const QByteArray name = contentEncoding.trimmed().toLower();
        if (name.isEmpty() || name == "identity") return true;
        if (name != "gzip" && name != "x-gzip" && name != "deflate") return false;
        // 15 + 32: zlib's or gzip's framing, whichever the body has.
        inflating_ = inflateInit2(&z_, 15 + 32) == Z_OK;
        return inflating_;
    }

    // Takes what arrived as it came over the wire; an empty text, or why the body was given up.
    QString take(const QByteArray& arrived)
    {
        raw_ += arrived.size();
        if (raw_ > max_) return replyOverLimit(max_, false);
        if (!inflating_) {
            body_ += arrived;
            return {};
        }
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(arrived.constData()));
        z_.avail_in = uInt(arrived.size());
        while (z_.avail_in > 0) {
            if (ended_) {
                // Another gzip member follows; whatever is not one is no reply.
                if (inflateReset(&z_) != Z_OK) return broken();
                ended_ = false;
            }
            const qsizetype before = body_.size();
            const qint64 room = std::min<qint64>(max_ + 1 - before, kInflateChunk);
            body_.resize(before + room);
            z_.next_out = reinterpret_cast<Bytef*>(body_.data() + before);
            z_.avail_out = uInt(room);
            const int rc = inflate(&z_, Z_NO_FLUSH);
            body_.resize(before + (room - qint64(z_.avail_out)));
            if (rc == Z_STREAM_END) ended_ = true;
            else if (rc != Z_OK && rc != Z_BUF_ERROR) return broken();
            if (body_.size() > max_) return replyOverLimit(max_, true);
        }
        return {};
    }

    // Once the reply is complete: an empty text, or why its body is no reply.
    QString finish() const { return inflating_ && raw_ > 0 && !ended_ ? broken() : QString(); }
    QByteArray& bytes() { return body_; }

private:
    static constexpr qint64 kInflateChunk = 64 * 1024;

    static QString broken() { return QStringLiteral("服务器的回复无法解压"); }

    qint64 max_;
    qint64 raw_ = 0;
    QByteArray body_;   // never more than one byte past the limit
    z_stream z_{};
    bool inflating_ = false;
    bool ended_ = false;
};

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

namespace {

constexpr int kMaxRedirects = 5;

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// One request and the wait for its reply. A redirect comes back as a reply of its own.
HttpOutcome exchangeOnce(const QUrl& address, const QByteArray* body, QDeadlineTimer deadline, qint64 maxReply,
                         QUrl* redirectTo)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Named here, so that Qt passes the body on as it came and ReplyBody inflates it.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("gzip, deflate"));
    std::optional<OneShotBody> upload;
    QNetworkAccessManager manager; // owns the reply
    QNetworkReply* reply = nullptr;
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        upload.emplace(*body);
        reply = manager.post(request, &*upload);
    } else {
        reply = manager.get(request);
    }
    bool timedOut = false;
    bool sent = false;   // some of the request may have reached the service
    QString refusal;     // why the exchange was stopped before its reply was complete
    ReplyBody received(maxReply);
    bool encodingRead = false;
    QEventLoop loop;
    const auto markSent = [&] { sent = true; };
    const auto refuse = [&](const QString& why) {
        refusal = why;
        reply->abort();
    };
    // The body is taken as it arrives, so the limit and the deadline hold for a reply that names
    // no length: Qt keeps no more than its read buffer and stops reading the connection meanwhile.
    const auto takeArrived = [&] {
        if (!encodingRead && refusal.isEmpty() && reply->bytesAvailable() > 0) {
            encodingRead = true;
            const QByteArray encoding = reply->rawHeader(QByteArrayLiteral("Content-Encoding"));
            if (!received.setEncoding(encoding))
                refuse(QStringLiteral("服务器的回复使用了无法识别的压缩方式：%1").arg(QString::fromLatin1(encoding)));
        }
        while (refusal.isEmpty() && !timedOut && reply->bytesAvailable() > 0)
            if (const QString why = received.take(reply->read(kReadChunk)); !why.isEmpty()) refuse(why);
        // A steady stream can hold the timer back; the deadline is looked at with each piece too.
        if (refusal.isEmpty() && !timedOut && !reply->isFinished() && deadline.hasExpired()) {
            timedOut = true;
            loop.quit();
        }
    };
    // Qt passes the read buffer's size on to its network thread only once the request has
    // started there, so it is set after the start and again with the headers.
    const auto limitReadBuffer = [reply] { reply->setReadBufferSize(kReadChunk); };
    QMetaObject::invokeMethod(reply, limitReadBuffer, Qt::QueuedConnection);
    QObject::connect(reply, &QNetworkReply::requestSent, reply, markSent);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, markSent);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, limitReadBuffer);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&](qint64 done, qint64) {
        if (done > 0) sent = true;
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, takeArrived);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64, qint64 total) {
        if (total > maxReply && refusal.isEmpty())   // a declared length over the limit
            refuse(replyOverLimit(maxReply, false));
    });
    {
        InputBlocker blocker;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        timer.start(std::max<qint64>(0, deadline.remainingTime()));
        if (!reply->isFinished()) loop.exec();
    }
    if (!timedOut && refusal.isEmpty()) takeArrived();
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
    // An HTTP error status still comes with a body, which callers read; a transfer that broke off
    // is no reply, even when its status line arrived.
    if (reply->error() != QNetworkReply::NoError && !(status.isValid() && isStatusError(reply->error())))
        return failed(reply->errorString());
    if (const QString why = received.finish(); !why.isEmpty()) return failed(why);

    HttpOutcome outcome;
    outcome.kind = HttpOutcome::Kind::Reply;
    outcome.status = status.toInt();
    outcome.bytes = std::move(received.bytes());
    outcome.text = replyText(*reply, outcome.bytes);
    if (isRedirect(outcome.status))
        *redirectTo = address.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
    return outcome;
}

} // namespace

HttpOutcome HttpExchange(const QString& url, const QString& body, std::chrono::milliseconds timeout)
{
    QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || !isWebScheme(address) || address.host().isEmpty())
        return notSent(QStringLiteral("只能向 http 或 https 地址发送请求"));
    const qint64 maxReply = std::min<qint64>(InstallationLimit("HttpReplyMB", kDefaultMaxReplyMiB), 4096) << 20;
    const QDeadlineTimer deadline(timeout, Qt::PreciseTimer);
    const QByteArray data = body.toUtf8();
    const QByteArray* sending = &data;
    // Redirects are followed here, each looked at first: the form never goes to another host or
    // another kind of address. 307 and 308 keep the form; the others turn into a plain read.
    for (int hop = 0;; ++hop) {
        QUrl target;
        HttpOutcome outcome = exchangeOnce(address, sending, deadline, maxReply, &target);
        if (!outcome.replied() || !isRedirect(outcome.status)) return outcome;
        outcome.kind = HttpOutcome::Kind::Unknown;
        if (!target.isValid() || !isWebScheme(target) || target.host().compare(address.host(), Qt::CaseInsensitive) != 0) {
            outcome.description = QStringLiteral("服务器把请求转向了另一个地址，请求已停止：%1")
                                      .arg(target.toDisplayString(QUrl::RemoveUserInfo));
            return outcome;
        }
        if (hop == kMaxRedirects) {
            outcome.description = QStringLiteral("服务器转向的次数过多，请求已停止");
            return outcome;
        }
        if (outcome.status != 307 && outcome.status != 308) sending = nullptr;
        address = target;
    }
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
