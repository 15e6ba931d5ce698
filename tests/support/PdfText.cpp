#include "PdfText.h"

#include <QProcess>

QString PdfText(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(20000)) return QString();
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const bool radical = c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF;
        out += radical ? QString(c).normalized(QString::NormalizationForm_KC) : QString(c);
    }
    return out;
}
