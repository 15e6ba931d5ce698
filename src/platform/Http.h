// Form-encoded POST exchanges with outside web services, and the GBK text of their replies.
#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <chrono>

// What HttpPost hands back: the reply body as text (in the reply's charset, UTF-8 when it names
// none), as bytes, or as GBK text whatever the reply says.
enum HttpReplyMode : int { HttpReplyText = 1, HttpReplyBytes = 2, HttpReplyAnsiText = 3 };

inline constexpr std::chrono::milliseconds kHttpPostTimeout{30'000};

// How an exchange with an outside service ended. Only a reply says what the service did: a
// request that was not sent did nothing there, while one that went out without a whole reply may
// have been carried out, so callers must not treat it as refused.
struct HttpOutcome {
    enum class Kind { Reply, NotSent, Unknown };
    Kind kind = Kind::NotSent;
    int status = 0;        // the reply's HTTP status, whatever it is
    QByteArray bytes;      // the reply's body
    QString text;          // the body in the reply's charset, UTF-8 when it names none
    QString description;   // why there is no reply
    bool replied() const { return kind == Kind::Reply; }
};

// The wait for an outside service's reply: the installation's "Limits/ServiceSeconds", 60 s.
std::chrono::milliseconds ServiceTimeout();

// Posts `body` as HttpPost does (same checks of the address and redirects, same reply limit,
// same dropping of user input while it waits) and says how it ended, without a message box.
// A reply of any status is a reply; a reply cut short, over the limit, a lost connection or a
// time-out once the request went out is Unknown; anything before that is NotSent. The body is
// taken as it arrives, so a reply that names no length is given up as soon as it passes the limit
// or the wait ends, holding no more than the limit. A body sent with gzip or deflate is held to
// the same limit once inflated, and the description says which of the two it passed.
HttpOutcome HttpExchange(const QString& url, const QString& body,
                         std::chrono::milliseconds timeout = ServiceTimeout());

// Posts `body` (sent as UTF-8, "application/x-www-form-urlencoded") to an http or https address
// and waits for the reply in a local event loop. While it waits, the program takes no mouse or
// keyboard input and its windows cannot be closed: input made meanwhile is dropped, not delayed,
// so a second click cannot send a second request. The HTTP status is not examined: whatever body
// came back is returned, a QString in modes 1 and 3, a QByteArray in mode 2, the empty text in
// any other mode. Redirects are followed only to http or https on the same host. A failure (no
// connection, another address scheme, a redirect elsewhere, a reply larger than the installation's
// limit "Limits/HttpReplyMB", 16 MiB by default, a reply cut short, no complete reply within
// `timeout`) shows its description in a message box and returns the empty text (an empty
// QByteArray in mode 2).
QVariant HttpPost(const QString& url, const QString& body, int replyMode,
                  std::chrono::milliseconds timeout = kHttpPostTimeout);

// Bytes in the Chinese code page GBK as text. A lead byte with no byte after it at the end
// becomes U+FFFD rather than failing the whole text.
QString AnsiBytesToString(const QByteArray& bytes);
