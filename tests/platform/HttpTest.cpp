/*
 * Checks HttpPost and HttpExchange against servers on the loopback interface. FakeServer shares
 * the test's thread, so it accepts, reads and replies while the call under test runs the event
 * loop; EndlessServer uses blocking sockets on a thread of its own. A typical test builds a reply
 * with FakeServer::response or encodedResponse, makes the call, then compares the result, the
 * request the server recorded and the messages held by MessageScript. Tests of the size limit or
 * the default wait first point the installation settings at an INI file in a temporary directory,
 * and reset that path at the end because it outlives the test.
 */
#include "platform/Http.h"
#include "platform/Messages.h"
#include "platform/Settings.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A one-request-at-a-time HTTP server on 127.0.0.1 that records what it was sent and answers
// with a fixed reply, late or never if asked to.
class FakeServer {
public:
    // With `answers` false the request is still read and recorded, but the connection is left open
    // and silent. An empty `reply` with `answers` true is a different case: the server closes the
    // connection without writing a byte.
    explicit FakeServer(QByteArray reply, std::chrono::milliseconds delay = 0ms, bool answers = true)
        : reply_(std::move(reply)), delay_(delay), answers_(answers)
    {
        // Port 0 lets the system pick a free port, so several servers can run at once; url() reads
        // the chosen one back.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        // The lambda captures `this`, so a FakeServer has to stay where it was built.
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal may stand for several waiting connections, hence the loop
            // until none is pending.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections_;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            }
        });
    }

    QString url(const QString& path = QStringLiteral("/pay")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    int connections() const { return connections_; }
    const QByteArray& head() const { return head_; }
    const QByteArray& body() const { return body_; }
    // Looks a field up in the recorded request head, ignoring case. The request line is skipped
    // when it has no colon, and trimming removes the '\r' that splitting at '\n' leaves. A missing
    // field gives an empty array.
    QByteArray header(const QByteArray& name) const
    {
        for (const QByteArray& line : head_.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }

    // Builds a complete reply with a Content-Length counted in bytes. An empty `contentType`
    // leaves that header out altogether.
    static QByteArray response(const QByteArray& status, const QByteArray& contentType, const QByteArray& body)
    {
        QByteArray r = "HTTP/1.1 " + status + "\r\n";
        if (!contentType.isEmpty()) r += "Content-Type: " + contentType + "\r\n";
        return r + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    // Runs each time bytes arrive, since a request may come in several parts, and returns early
    // until the head and the whole body are there. buffer_ is not emptied afterwards, so a second
    // request to the same server leaves head() and body() at the first one's; a test that inspects
    // another request needs a new server.
    void read(QTcpSocket* socket)
    {
        buffer_ += socket->readAll();
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0) return;
        head_ = buffer_.left(end);
        // A request without Content-Length gives 0 here and so counts as complete at the end of
        // its head.
        const qsizetype length = header("Content-Length").toLongLong();
        // The 4 is the length of the blank line's "\r\n\r\n". For the body "a=1" the buffer must
        // reach end + 4 + 3 bytes.
        if (buffer_.size() < end + 4 + length) return;
        body_ = buffer_.mid(end + 4, length);
        if (!answers_) return;
        // The socket is the timer's context, so a reply still pending when the socket is destroyed
        // is dropped instead of writing to a dead object.
        QTimer::singleShot(delay_, socket, [this, socket] {
            socket->write(reply_);
            // Closes after the pending bytes are written, so the reply is not cut off by the
            // close.
            socket->disconnectFromHost();
        });
    }

    QTcpServer server_;
    QByteArray reply_;
    std::chrono::milliseconds delay_;
    bool answers_;
    QByteArray buffer_, head_, body_;
    int connections_ = 0;
};

// Answers one request with a chunked body that names no length and never ends: as fast as the
// client takes it, or one piece each `interval`. It serves from a thread of its own, as an outside
// server would, and stops by itself once the client goes, kMaxSent has gone or 30 s have passed.
class EndlessServer {
public:
    // 256 MiB, far above the limit the tests set, so reaching it means that the client did not
    // stop.
    static constexpr qint64 kMaxSent = 256 << 20;

    explicit EndlessServer(std::chrono::milliseconds interval = 0ms)
    {
        // The promise carries the port from the server's thread to this one. get() blocks until
        // serve() has set it, so url() is valid as soon as the constructor returns; 0 reports that
        // listening failed.
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        thread_ = std::thread([this, interval, &listening] { serve(interval, listening); });
        port_ = port.get();
        EXPECT_NE(port_, 0);
    }
    // Waits for serve() to return, which happens soon after the client disconnects. If no client
    // ever connects, it takes the 10 s that serve() waits for one.
    ~EndlessServer() { thread_.join(); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/pay").arg(port_); }
    // What the connection took from the server: what the client read, and what the sockets'
    // buffers between them hold.
    qint64 sent() const { return sent_; }

private:
    // Uses the waitFor... calls throughout, because this thread runs no event loop. Server and
    // socket are created here since Qt sockets belong to the thread that made them.
    void serve(std::chrono::milliseconds interval, std::promise<quint16>& listening)
    {
        QTcpServer server;
        listening.set_value(server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0);
        if (!server.isListening() || !server.waitForNewConnection(10'000)) return;
        // The socket is also a child of `server`. Being declared later, it is destroyed first and
        // leaves its parent before the server goes, so it is not deleted twice.
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QByteArray request;
        while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(10'000)) request += socket->readAll();
        // A chunk is its size in hexadecimal, the data and a line end: "10000" announces 0x10000 =
        // 65536 bytes, and the piece is 7 + 65536 + 2 = 65545 bytes long. The zero-sized chunk
        // that would end the body is not sent.
        const QByteArray piece = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n");
        QElapsedTimer clock;
        clock.start();
        while (sent_ < kMaxSent && clock.elapsed() < 30'000 && socket->state() == QAbstractSocket::ConnectedState) {
            socket->write(piece);
            // Drains each piece before the next is queued, so the data does not pile up in this
            // socket's own buffer and sent() stays close to what the connection really took. A
            // wait of 1 s without progress ends the loop.
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(1'000)) {}
            if (socket->bytesToWrite() > 0) break;   // the client stopped taking it
            sent_ += piece.size();
            if (interval > 0ms) std::this_thread::sleep_for(interval);
        }
        socket->abort();
    }

    quint16 port_ = 0;
    // Atomic because the test reads it while the server's thread may still be adding to it.
    std::atomic<qint64> sent_ = 0;
    std::thread thread_;
};

// `data` as one gzip member (RFC 1952), its deflate stream taken from Qt's zlib form.
QByteArray gzipped(const QByteArray& data)
{
    // The remainder is a zlib stream: a 2-byte header, the deflate data and a 4-byte checksum.
    const QByteArray zlib = qCompress(data, 9).mid(4);   // after Qt's length prefix
    // Gzip's trailer needs a CRC-32, while zlib's form carries another checksum, so it is computed
    // here bit by bit. `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise,
    // which applies the polynomial without a branch.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        // The cast keeps a byte above 0x7F from being sign-extended into the upper bits of the
        // CRC.
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    // The length is given explicitly because the header contains zero bytes, at which a plain
    // literal would end.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    out += zlib.mid(2, zlib.size() - 6);   // the raw deflate stream, without zlib's header and check
    // The trailer is the CRC and then the uncompressed size, both lowest byte first: a size of 6
    // is written as 06 00 00 00.
    for (const quint32 v : {crc, quint32(data.size())})
        for (int k = 0; k < 4; ++k) out += char((v >> (8 * k)) & 0xFF);
    return out;
}

// `body` must be encoded already. Content-Length counts these encoded bytes, so a body that
// inflates past the limit can still declare a length below it.
QByteArray encodedResponse(const QByteArray& encoding, const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: " + encoding + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

const QByteArray kGbkText("\xD6\xD0\xCE\xC4"); // 中文

} // namespace

TEST(HttpPost, SendsAFormPostWithItsHeadersAndAUtf8Body)
{
    MessageScript script;
    FakeServer server(FakeServer::response("200 OK", "text/plain; charset=utf-8", "成功"));
    // 18 characters but 26 bytes in UTF-8, as each of the four Chinese characters takes three.
    // Content-Length must be the byte count, and the text goes out as it stands, without
    // percent-encoding.
    const QString body = QStringLiteral("&glc=0012&txm=扫码付款");
    const QVariant reply = HttpPost(server.url(), body, HttpReplyText);

    EXPECT_EQ(reply, QVariant(QStringLiteral("成功")));
    EXPECT_TRUE(server.head().startsWith("POST /pay HTTP/1.1\r\n")) << server.head().toStdString();
    EXPECT_EQ(server.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.header("Content-Length"), QByteArray::number(body.toUtf8().size()));
    EXPECT_EQ(server.body(), body.toUtf8());
    EXPECT_TRUE(script.shown().empty());
}

TEST(HttpPost, HandsTheReplyBackByMode)
{
    // The body is the same GBK text in every case; `mode` and the declared charset decide what
    // becomes of it. Without a charset, HttpReplyText reads it as UTF-8, so the expected value is
    // the same wrong decoding. Modes 4 and 0 match none of the named ones and give an empty
    // string, not an invalid QVariant.
    struct Case { int mode; QByteArray contentType; QVariant expected; };
    const Case cases[] = {
        {HttpReplyBytes, "text/plain", QVariant(kGbkText)},
        {HttpReplyAnsiText, "text/plain", QVariant(QStringLiteral("中文"))},
        {HttpReplyAnsiText, "text/plain; charset=utf-8", QVariant(QStringLiteral("中文"))}, // GBK whatever it says
        {HttpReplyText, "text/plain; charset=GBK", QVariant(QStringLiteral("中文"))},
        {HttpReplyText, "text/plain", QVariant(QString::fromUtf8(kGbkText))},
        {4, "text/plain", QVariant(QString())},
        {0, "text/plain", QVariant(QString())},
    };
    for (const Case& c : cases) {
        MessageScript script;
        FakeServer server(FakeServer::response("200 OK", c.contentType, kGbkText));
        const QVariant reply = HttpPost(server.url(), QStringLiteral("a=1"), c.mode);
        // The type is compared on its own as well, so that a reply of the wrong kind is reported
        // as such.
        EXPECT_EQ(reply.typeId(), c.expected.typeId()) << c.mode;
        EXPECT_EQ(reply, c.expected) << c.mode << " " << c.contentType.toStdString();
        EXPECT_EQ(server.connections(), 1);
        EXPECT_TRUE(script.shown().empty());
    }
}

// An error status is still an answer: the caller gets its body and no message is shown.
TEST(HttpPost, ReturnsTheBodyWhateverTheStatus)
{
    MessageScript script;
    FakeServer server(FakeServer::response("500 Internal Server Error", "text/xml", "<error>busy</error>"));
    EXPECT_EQ(HttpPost(server.url(), QString(), HttpReplyText), QVariant(QStringLiteral("<error>busy</error>")));
    EXPECT_TRUE(script.shown().empty());
}

// After the wait the caller gets an empty value of the type its mode returns, a QString for text
// and a QByteArray for bytes, along with one message.
TEST(HttpPost, GivesUpOnAServerThatNeverAnswers)
{
    MessageScript script;
    FakeServer server(QByteArray(), 0ms, false);
    QElapsedTimer clock;
    clock.start();
    const QVariant reply = HttpPost(server.url(), QStringLiteral("a=1"), HttpReplyText, 300ms);
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(reply, QVariant(QString()));
    // The request did arrive, so it is the reply that ran out of time. This is checked before the
    // second call, as the server keeps the first request it recorded.
    EXPECT_EQ(server.body(), "a=1");
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("等待服务器回复超时")}));

    // Forgets the first time-out, so the count below belongs to the second call alone.
    script.clear();
    EXPECT_EQ(HttpPost(server.url(), QStringLiteral("a=1"), HttpReplyBytes, 100ms), QVariant(QByteArray()));
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST(HttpPost, ReportsAFailedConnectionAndReturnsEmptyText)
{
    // A port that was free a moment ago: the probe takes it from the system and releases it at the
    // end of the block, so a connection to it is refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    MessageScript script;
    const QVariant reply = HttpPost(QStringLiteral("http://127.0.0.1:%1/pay").arg(closedPort), QStringLiteral("a=1"),
                                    HttpReplyText, 5s);
    EXPECT_EQ(reply, QVariant(QString()));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_FALSE(script.shown()[0].text.isEmpty());
    EXPECT_EQ(script.shown()[0].style, vb::vbOKOnly);
    EXPECT_EQ(script.shown()[0].title, AppTitle());
}

TEST(HttpPost, SendsNothingToAddressesThatAreNotHttp)
{
    FakeServer server(FakeServer::response("200 OK", "text/plain", "ok"));
    // The addresses below carry the port of a live server, so a request sent in spite of its
    // scheme would show up in connections().
    const QString port = QString::number(QUrl(server.url()).port());
    const QStringList urls = {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1:%1/x").arg(port),
                              QStringLiteral("127.0.0.1:%1").arg(port), QString(), QStringLiteral("http://")};
    for (const QString& url : urls) {
        MessageScript script;
        EXPECT_EQ(HttpPost(url, QStringLiteral("a=1"), HttpReplyText), QVariant(QString())) << url.toStdString();
        EXPECT_EQ(script.shown().size(), 1u) << url.toStdString();
    }
    EXPECT_EQ(server.connections(), 0);
}

// The host name decides, not the port: `first` and `target` listen on different ports, and the
// redirect between them is followed when both are called 127.0.0.1. A 307 repeats the method and
// body, which is why the target must receive "a=1".
TEST(HttpPost, FollowsRedirectsOnlyToTheSameHost)
{
    FakeServer target(FakeServer::response("200 OK", "text/plain", "moved here"));
    const QString port = QString::number(QUrl(target.url()).port());
    const auto redirect = [](const QString& location) {
        return "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + location.toUtf8()
               + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    const struct { QString location; bool followed; } cases[] = {
        {"http://127.0.0.1:" + port + "/moved", true},
        {"http://localhost:" + port + "/moved", false},   // another host name, though the same machine
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1:" + port + "/moved", false},
    };
    for (const auto& k : cases) {
        MessageScript script;
        FakeServer first(redirect(k.location));
        // The target serves all cases and its count adds up, so a refused redirect is judged
        // against the count before it.
        const int before = target.connections();
        const QVariant reply = HttpPost(first.url(), QStringLiteral("a=1"), HttpReplyText, 5s);
        if (k.followed) {
            EXPECT_EQ(reply, QVariant(QStringLiteral("moved here")));
            EXPECT_EQ(target.body(), "a=1");
            EXPECT_TRUE(script.shown().empty());
        } else {
            EXPECT_EQ(reply, QVariant(QString())) << k.location.toStdString();
            ASSERT_EQ(script.shown().size(), 1u) << k.location.toStdString();
            EXPECT_TRUE(script.shown()[0].text.contains(k.location)) << script.shown()[0].text.toStdString();
            EXPECT_EQ(target.connections(), before) << k.location.toStdString();   // the form went nowhere else
        }
    }
}

TEST(HttpPost, RefusesAReplyLargerThanTheLimit)
{
    QTemporaryDir dir;
    setInstallationSettingsFile(dir.filePath("installation.ini"));
    // The temporary QSettings writes the file when it is destroyed at the end of this statement,
    // before the request is made.
    QSettings(installationSettingsFile(), QSettings::IniFormat).setValue("Limits/HttpReplyMB", 1);
    // The limit is inclusive: with 1 MB set, 1048576 bytes are accepted and 1048577 are refused.
    const struct { qsizetype size; bool accepted; } cases[] = {{1 << 20, true}, {(1 << 20) + 1, false}};
    for (const auto& k : cases) {
        MessageScript script;
        const QByteArray body(k.size, 'x');
        FakeServer server(FakeServer::response("200 OK", "application/octet-stream", body));
        const QVariant reply = HttpPost(server.url(), QStringLiteral("a=1"), HttpReplyBytes, 10s);
        if (k.accepted) {
            EXPECT_EQ(reply.toByteArray().size(), k.size);
            EXPECT_TRUE(script.shown().empty());
        } else {
            EXPECT_EQ(reply, QVariant(QByteArray()));
            EXPECT_EQ(script.texts(), QStringList({QStringLiteral("服务器的回复超过了 1 MB，已停止接收")}));
        }
    }
    setInstallationSettingsFile({});
}

TEST(HttpPost, DropsUserInputWhileWaiting)
{
    MessageScript script;
    QPushButton pay(QStringLiteral("收款"));
    QLineEdit box;
    int clicks = 0;
    QObject::connect(&pay, &QPushButton::clicked, [&] { ++clicks; });
    pay.show();
    box.show();
    // The window must be on screen before input sent through it can be expected to arrive.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pay));

    // The reply is held for 400 ms, and the timer below fires after 100 ms, in the middle of the
    // wait.
    FakeServer server(FakeServer::response("200 OK", "text/plain", "ok"), 400ms);
    bool triedDuringWait = false;
    QTimer::singleShot(100ms, [&] {
        triedDuringWait = true;
        // This click enters through the window, as one from the platform would; the ones after it
        // go straight to the widgets. Both ways have to be blocked.
        QTest::mouseClick(pay.windowHandle(), Qt::LeftButton, {}, pay.rect().center());
        QTest::mouseClick(&pay, Qt::LeftButton);
        QTest::keyClick(&pay, Qt::Key_Space);
        QTest::keyClicks(&box, QStringLiteral("12"));
    });
    EXPECT_EQ(HttpPost(server.url(), QStringLiteral("a=1"), HttpReplyText), QVariant(QStringLiteral("ok")));
    // Without this the test would also pass if the timer had not fired and no input had been
    // tried.
    ASSERT_TRUE(triedDuringWait);
    // Delivers whatever is still queued, which shows that the input was dropped and not merely put
    // off until after the call.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(server.connections(), 1);

    // Input works again once the reply is in.
    QTest::mouseClick(&pay, Qt::LeftButton);
    QTest::keyClicks(&box, QStringLiteral("12"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box.text(), QStringLiteral("12"));
}

TEST(HttpExchange, TellsARefusedRequestFromOneWhoseFateIsUnknown)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    const QByteArray cut = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nhalf";
    using Kind = HttpOutcome::Kind;
    // `reply` without a value means no server at all, so the closed port is used. `answers` false
    // keeps the connection open in silence.
    struct Case { const char* name; std::optional<QByteArray> reply; bool answers; Kind kind; int status; QByteArray body; };
    // NotSent is for a request that could not have reached anyone; once it has gone out, anything
    // short of a complete reply is Unknown. "cut" promises 100 bytes and delivers 4, and its
    // status stays 0 although a 200 line was received. A complete 500 is a Reply.
    const Case cases[] = {
        {"refused", std::nullopt, true, Kind::NotSent, 0, {}},
        {"silence", FakeServer::response("200 OK", "text/plain", "late"), false, Kind::Unknown, 0, {}},
        {"closed after the request", QByteArray(), true, Kind::Unknown, 0, {}},
        {"cut", cut, true, Kind::Unknown, 0, {}},
        {"500", FakeServer::response("500 Internal Server Error", "text/plain", "busy"), true, Kind::Reply, 500, "busy"},
        {"200", FakeServer::response("200 OK", "text/plain; charset=GBK", kGbkText), true, Kind::Reply, 200, kGbkText},
    };
    MessageScript script;
    for (const Case& c : cases) {
        std::optional<FakeServer> server;
        // Built in place, because a FakeServer holds a QTcpServer and cannot be copied.
        if (c.reply) server.emplace(*c.reply, 0ms, c.answers);
        const QString url = server ? server->url() : QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort);
        const HttpOutcome outcome = HttpExchange(url, QStringLiteral("a=1"), 500ms);
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.bytes, c.body) << c.name;
        // An outcome has a description exactly when there is no reply.
        EXPECT_EQ(outcome.replied(), outcome.description.isEmpty()) << c.name;
        if (server) { EXPECT_EQ(server->body(), "a=1") << c.name; }
        // The network layer must not send the request again on its own: a payment would be taken twice.
        if (server) { EXPECT_EQ(server->connections(), 1) << c.name; }
    }
    // Uses the case name "200" as the address.
    EXPECT_EQ(HttpExchange(cases[5].name, {}, 500ms).kind, Kind::NotSent);   // not an address
    // HttpExchange reports through its outcome and shows no message itself, unlike HttpPost.
    EXPECT_TRUE(script.shown().empty());
}

TEST(HttpExchange, AReplyOverTheLimitIsUnknownAndTheWaitIsAnInstallationSetting)
{
    QTemporaryDir dir;
    setInstallationSettingsFile(dir.filePath("installation.ini"));
    // The default, read while the file does not set a wait. The second check expects 5 s in the
    // same process, so the value must not be cached at the first call.
    EXPECT_EQ(ServiceTimeout(), 60s);
    QSettings settings(installationSettingsFile(), QSettings::IniFormat);
    settings.setValue("Limits/HttpReplyMB", 1);
    settings.setValue("Limits/ServiceSeconds", 5);
    // `settings` lives until the end of the test, so its values are written out here for the calls
    // that follow.
    settings.sync();
    EXPECT_EQ(ServiceTimeout(), 5s);
    FakeServer server(FakeServer::response("200 OK", "application/octet-stream", QByteArray((1 << 20) + 1, 'x')));
    const HttpOutcome outcome = HttpExchange(server.url(), QStringLiteral("a=1"));
    EXPECT_EQ(outcome.kind, HttpOutcome::Kind::Unknown);
    EXPECT_EQ(outcome.description, QStringLiteral("服务器的回复超过了 1 MB，已停止接收"));
    setInstallationSettingsFile({});
}

// A body of no declared length is held to the limit while it arrives and to the wait, whichever
// ends first: the exchange ends in time having taken little more than the limit.
TEST(HttpExchange, AnEndlessReplyEndsAtTheLimitOrTheWait)
{
    QTemporaryDir dir;
    setInstallationSettingsFile(dir.filePath("installation.ini"));
    QSettings(installationSettingsFile(), QSettings::IniFormat).setValue("Limits/HttpReplyMB", 1);
    struct Case { const char* name; std::chrono::milliseconds interval, wait; QString description; };
    // The flood passes 1 MB long before its 3 s are over. The trickle sends about five or six
    // pieces of 64 KiB in its 1 s, under 400 KiB, so the wait ends it.
    const Case cases[] = {
        {"flood", 0ms, 3s, QStringLiteral("服务器的回复超过了 1 MB，已停止接收")},
        {"trickle", 200ms, 1s, QStringLiteral("等待服务器回复超时")},   // 64 KiB a piece stays under 1 MB
    };
    for (const Case& c : cases) {
        EndlessServer server(c.interval);
        QElapsedTimer clock;
        clock.start();
        const HttpOutcome outcome = HttpExchange(server.url(), QStringLiteral("a=1"), c.wait);
        // Bounds with room to spare on a busy machine: a correctness check, not a measure of speed.
        EXPECT_LT(clock.elapsed(), (c.wait + 1s).count()) << c.name;
        EXPECT_EQ(outcome.kind, HttpOutcome::Kind::Unknown) << c.name;
        EXPECT_EQ(outcome.description, c.description) << c.name;
        // The limit and what the sockets between the two hold, nowhere near the endless body.
        EXPECT_LT(server.sent(), (1 << 20) + (32 << 20)) << c.name;
    }
    setInstallationSettingsFile({});
}

TEST(AnsiBytesToString, DecodesGbkAndKeepsALoneLeadByte)
{
    struct Case { QByteArray bytes; QString text; };
    // The first three bytes of kGbkText are one whole character and the lead byte of the next.
    // That lone byte becomes a replacement character instead of being lost or swallowing the text
    // before it.
    const Case cases[] = {
        {"AB", QStringLiteral("AB")},
        {QByteArray(), QString()},
        {kGbkText + "A", QStringLiteral("中文A")},
        {"A" + kGbkText.left(3), QStringLiteral("A中") + QChar(QChar::ReplacementCharacter)},
        {QByteArray("\xD6"), QString(QChar(QChar::ReplacementCharacter))},
    };
    for (const Case& c : cases) EXPECT_EQ(AnsiBytesToString(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

// A compressed reply is held to the limit once inflated, as a plain one is as it arrives, and
// the message says which limit it passed; a small compressed reply reads as its plain text, and
// one that cannot be inflated is no reply.
TEST(HttpExchange, ACompressedReplyIsHeldToTheLimitOnceInflated)
{
    QTemporaryDir dir;
    setInstallationSettingsFile(dir.filePath("installation.ini"));
    QSettings(installationSettingsFile(), QSettings::IniFormat).setValue("Limits/HttpReplyMB", 1);
    const QByteArray text = QStringLiteral("成功").toUtf8();
    const QByteArray bomb = gzipped(QByteArray(16 << 20, '\0'));
    // The compressed form has to stay under the limit, or the reply would be refused on arrival
    // and the check after inflating would not be reached.
    ASSERT_LT(bomb.size(), 1 << 20);
    using Kind = HttpOutcome::Kind;
    struct Case { const char* name; QByteArray reply; Kind kind; QString description; };
    // The text is 6 bytes, 3 to a character, so each of the two gzip members holds one character
    // and both must be read. HTTP's "deflate" is the zlib form, hence qCompress without its 4-byte
    // prefix. "cut short" loses the 8-byte trailer: its data is whole, but the CRC and size are
    // missing.
    const Case cases[] = {
        {"gzip", encodedResponse("gzip", gzipped(text)), Kind::Reply, {}},
        {"two gzip members", encodedResponse("gzip", gzipped(text.left(3)) + gzipped(text.mid(3))), Kind::Reply, {}},
        {"deflate", encodedResponse("deflate", qCompress(text).mid(4)), Kind::Reply, {}},
        {"at the limit", encodedResponse("gzip", gzipped(QByteArray(1 << 20, 'x'))), Kind::Reply, {}},
        {"bomb", encodedResponse("gzip", bomb), Kind::Unknown, QStringLiteral("服务器的回复解压后超过了 1 MB，已停止接收")},
        {"cut short", encodedResponse("gzip", gzipped(text).chopped(8)), Kind::Unknown, QStringLiteral("服务器的回复无法解压")},
        {"not gzip", encodedResponse("gzip", text), Kind::Unknown, QStringLiteral("服务器的回复无法解压")},
        {"unknown encoding", encodedResponse("br", text), Kind::Unknown, QStringLiteral("服务器的回复使用了无法识别的压缩方式：br")},
    };
    for (const Case& c : cases) {
        FakeServer server(c.reply);
        QElapsedTimer clock;
        clock.start();
        const HttpOutcome outcome = HttpExchange(server.url(), QStringLiteral("a=1"), 20s);
        // Far below the wait: the bomb is given up at the limit, not at the time-out.
        EXPECT_LT(clock.elapsed(), 10'000) << c.name;
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(outcome.description, c.description) << c.name;
        // "br" is not offered, so a server that uses it anyway gets the message naming that
        // encoding.
        EXPECT_EQ(server.header("Accept-Encoding"), "gzip, deflate") << c.name;
        // The size tells the short texts of 6 bytes from the 1 MiB body, which is compared as
        // bytes instead.
        if (c.kind == Kind::Reply && outcome.bytes.size() < 100) { EXPECT_EQ(outcome.text, QStringLiteral("成功")) << c.name; }
        if (c.kind == Kind::Reply && outcome.bytes.size() >= 100) { EXPECT_EQ(outcome.bytes, QByteArray(1 << 20, 'x')) << c.name; }
        // Holds for the failed cases too: an outcome does not hand out more than the limit.
        EXPECT_LE(outcome.bytes.size(), 1 << 20) << c.name;
    }
    setInstallationSettingsFile({});
}
