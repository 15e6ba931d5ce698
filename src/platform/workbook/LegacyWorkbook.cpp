/*
 * Recognises old binary workbooks by comparing a file's first eight bytes with a fixed signature,
 * and builds the refusal message; an unreadable or shorter file counts as not legacy.
 */
#include "platform/workbook/LegacyWorkbook.h"

#include <QFile>

namespace xl {

bool isLegacyWorkbook(const QString& path)
{
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(signature.size()) == signature;
}

QString legacyWorkbookMessage(const QString& path)
{
    return QStringLiteral("“%1”是旧版Excel 97-2003工作簿(.xls)，本系统只能读写.xlsx工作簿。"
                          "请在Excel中将它另存为“Excel工作簿(*.xlsx)”后再选择。")
        .arg(path);
}

} // namespace xl
