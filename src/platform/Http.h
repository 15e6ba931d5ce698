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

// Posts `body` (sent as UTF-8, "application/x-www-form-urlencoded") to an http or https address
// and waits for the reply in a local event loop. While it waits, the program takes no mouse or
// keyboard input and its windows cannot be closed: input made meanwhile is dropped, not delayed,
// so a second click cannot send a second request. The HTTP status is not examined: whatever body
// came back is returned, a QString in modes 1 and 3, a QByteArray in mode 2, the empty text in
// any other mode. Redirects are followed only to http or https on the same host. A failure (no
// connection, another address scheme, a redirect elsewhere, a reply larger than the installation's
// limit "Limits/HttpReplyMB", 16 MiB by default, no complete reply within `timeout`) shows its
// description in a message box and returns the empty text (an empty QByteArray in mode 2).
QVariant HttpPost(const QString& url, const QString& body, int replyMode,
                  std::chrono::milliseconds timeout = kHttpPostTimeout);

// Bytes in the Chinese code page GBK as text. A lead byte with no byte after it at the end
// becomes U+FFFD rather than failing the whole text.
QString AnsiBytesToString(const QByteArray& bytes);
