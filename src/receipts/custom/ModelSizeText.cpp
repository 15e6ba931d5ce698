#include "receipts/custom/ModelSizeText.h"

#include "platform/VbConvert.h"

#include <QStringEncoder>
#include <QStringList>

namespace {

constexpr int kSpecColumns = 40;

int specCharColumns(QChar c)
{
    if (c.unicode() < 127) return 1;
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(QString(c));
    return bytes.size() > 1 ? 2 : 1;   // a character GBK lacks is written as one "?"
}

// A part joins the run before it when it is at most 1 above the previous part, or exactly 13
// (yyyymm months within one year, and a range's first month).
bool specJoins(const QString& previous, const QString& part)
{
    const double step = vbVal(part) - vbVal(previous);
    return step <= 1 || step == 13;
}

} // namespace

int GbkColumns(const QString& text)
{
    int columns = 0;
    for (QChar c : text) columns += specCharColumns(c);
    return columns;
}

QString 规格型号处理(const QString& summary)
{
    if (GbkColumns(summary) <= kSpecColumns) return summary;
    const QStringList parts = summary.split(QLatin1Char(','));
    if (parts.size() == 1) {
        QString taken;
        int columns = 0;
        for (QChar c : summary) {
            columns += specCharColumns(c);
            if (columns > kSpecColumns) break;
            taken += c;
        }
        return taken;
    }
    const qsizetype last = parts.size() - 1;
    QString result = parts[0];
    qsizetype runStart = 0;
    for (qsizetype i = 1; i < last; ++i) {
        if (specJoins(parts[i - 1], parts[i])) continue;
        if (runStart == i - 1) result += QLatin1Char(',') + parts[i];
        else result += QLatin1Char('-') + parts[i - 1].right(2) + QLatin1Char(',') + parts[i];
        runStart = i;
    }
    if (specJoins(parts[last - 1], parts[last])) result += QLatin1Char('-') + parts[last].right(2);
    else if (runStart == last - 1) result += QLatin1Char(',') + parts[last];
    else result += QLatin1Char('-') + parts[last - 1].right(2) + QLatin1Char(',') + parts[last];
    return result.left(kSpecColumns);
}
