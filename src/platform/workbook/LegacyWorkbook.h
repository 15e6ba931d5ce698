// Old binary workbooks (.xls, Excel 97-2003) are neither read nor written by this system; they
// are recognised by the signature of their compound-document container, whatever their name.
#pragma once
#include <QString>

namespace xl {

bool isLegacyWorkbook(const QString& path);
// The message shown when such a file is refused.
QString legacyWorkbookMessage(const QString& path);

} // namespace xl
