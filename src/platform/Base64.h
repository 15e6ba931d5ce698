// Decoding Base64 content of web-service replies (standard alphabet).
#pragma once
#include <QByteArray>
#include <QStringView>

// Decodes the text before its first "=". Line breaks and blanks are skipped; any other character
// outside the alphabet decodes as 63. Groups of four make three bytes; a short last group makes
// as many whole bytes as its characters cover (two characters one byte, three two). Fewer than
// two characters give no bytes. Nothing is ever reported.
QByteArray Base64Decode(QStringView text);
