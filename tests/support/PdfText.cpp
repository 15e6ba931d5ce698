/*
 * Has pdftotext write the laid-out text to standard output, waiting at most 20 seconds.
 */
#include "PdfText.h"

#include <QProcess>

QString PdfText(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(20000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
