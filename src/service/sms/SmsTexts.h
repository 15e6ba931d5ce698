// The texts put before and after the arrears of each reminder, kept as GBK files beside the
// program ("SMS_Top.INI", "SMS_Bottom.INI"): the whole file is the text, its lines ended by CR LF.
#pragma once
#include <QString>

namespace service {

inline const QString kSmsTopFile = QStringLiteral("SMS_Top.INI");
inline const QString kSmsBottomFile = QStringLiteral("SMS_Bottom.INI");

// The file's text with its lines joined by CR LF, leading empty lines left out; empty when the
// file is missing.
QString LoadSmsText(const QString& fileName);
// Writes the text, blanks around it removed, followed by CR LF; an empty text leaves the file as
// it is. Throws when the file cannot be written or GBK cannot hold a character.
void SaveSmsText(const QString& fileName, const QString& text);

// The demo's two texts, each written into the data folder unless it holds one already.
void CreateSmsTextsDemo();

} // namespace service
