#include "platform/Base64.h"

#include <QString>

namespace {

int valueOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z') return u - u'A';
    if (u >= u'a' && u <= u'z') return u - u'a' + 26;
    if (u >= u'0' && u <= u'9') return u - u'0' + 52;
    if (u == u'+') return 62;
    return 63; // "/", and whatever is not in the alphabet
}

bool isSkipped(QChar c) { return c == u'\r' || c == u'\n' || c == u' ' || c == u'\t'; }

} // namespace

QByteArray Base64Decode(QStringView text)
{
    QString data;
    data.reserve(text.size());
    for (QChar c : text) {
        if (c == u'=') break;
        if (!isSkipped(c)) data.append(c);
    }
    const qsizetype length = data.size();
    if (length < 2) return {};

    QByteArray bytes(3 * length / 4, '\0');
    for (qsizetype start = 0; start < length; start += 4) {
        quint32 word = 0;
        for (qsizetype k = start; k < start + 4; ++k)
            word = (word << 6) | quint32(k < length ? valueOf(data.at(k)) : 0);
        const qsizetype at = 3 * (start / 4);
        const char group[3] = {char(word >> 16), char(word >> 8), char(word)};
        for (int j = 0; j < 3 && at + j < bytes.size(); ++j) bytes[at + j] = group[j];
    }
    return bytes;
}
