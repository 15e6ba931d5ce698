/*
 * Keeps two report numbers in a text file: the writer puts out plain lines, while the reader also
 * takes commas and quotes, so 12,"34" gives 12 and 34.
 */
#include "reports/comprehensive/ReportNumbers.h"

#include "platform/Http.h"
#include "platform/SmallFile.h"

#include <QFile>
#include <QStringEncoder>
#include <stdexcept>

namespace reports::comprehensive {

QStringList ReadReportNumbers(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadSmallFile(path);
    if (!bytes) {
        QFile file(path);
        if (!file.exists()) return {};
        // Opened again just to get the system's reason for the failure into the exception.
        file.open(QIODevice::ReadOnly);
        throw std::runtime_error(file.errorString().toStdString());
    }
    const QString text = AnsiBytesToString(*bytes);
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (out.size() < 2) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n')) ++i;
        if (i >= n) break;
        QString field;
        if (text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            // Without a closing quote the field runs to the end of the text, and i then lands one
            // past it, which the i < n tests below allow for.
            const qsizetype end = close < 0 ? n : close;
            field = text.mid(i + 1, end - i - 1);
            i = end + 1;
            while (i < n && text[i] != u',' && text[i] != u'\n') ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',' && text[i] != u'\n' && text[i] != u'\r') ++i;
            field = text.mid(start, i - start).trimmed();
        }
        if (i < n && (text[i] == u',' || text[i] == u'\r' || text[i] == u'\n')) {
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            ++i;
        }
        out << field;
    }
    return out;
}

void WriteReportNumbers(const QString& path, const QString& receivable, const QString& collection)
{
    QStringEncoder gbk("GBK");
    // Encoding comes before the file is opened, because opening truncates it: a number GBK cannot
    // hold leaves the old file as it was.
    const QByteArray bytes = gbk.encode(receivable + "\r\n" + collection + "\r\n");
    if (gbk.hasError()) throw std::runtime_error("编号中有GBK无法表示的字符");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error(file.errorString().toStdString());
}

} // namespace reports::comprehensive
