// The two summary texts: the 40-column model-and-size text (规格型号) of a VAT invoice line, and the
// compacted, wrapped summary of a printed custom receipt.
#include "receipts/custom/ModelSizeText.h"
#include "receipts/custom/SummaryLines.h"

#include <gtest/gtest.h>

using namespace custom_receipt;

namespace {

// Gives months as six digits joined by commas: months(2023, 11, 12) is 202311,202312. Both ends
// are included and have to lie in one year.
QString months(int year, int from, int to)
{
    QStringList parts;
    for (int m = from; m <= to; ++m) parts << QString::number(year * 100 + m);
    return parts.join(',');
}

TEST(CustomModelSizeText, WorkedExamplesAndEdges)
{
    const QString forty(40, QLatin1Char('a'));
    struct Case {
        const char* name;
        QString in;
        QString out;
    };
    // A run is written as its first value and the last two characters of its last part. In the
    // case of the lower value, 202405 stays in one run with 202401 to 202404, giving 202405-04,
    // and 202406 opens the next. The width limit counts a Chinese character as two columns, so one
    // that would cover columns 40 and 41 is dropped whole.
    const Case cases[] = {
        {"twelve months", months(2024, 1, 12), "202401-12"},
        {"runs and singles", "202401,202402,202403,202406,202407,202410", "202401-03,202406-07,202410"},
        {"exactly 40 columns", forty, forty},
        {"41 ascii without comma", forty + "b", forty},
        {"21 Chinese characters", QString(21, QChar(0x6C34)), QString(20, QChar(0x6C34))},
        {"double-width char on column 41", QString(39, QLatin1Char('a')) + QChar(0x6C34) + "bb", QString(39, QLatin1Char('a'))},
        {"single in the middle", "202401,202402,202405,202408,202409,202410,202411", "202401-02,202405,202408-11"},
        {"December to January breaks", months(2023, 11, 12) + "," + months(2024, 1, 12), "202311-12,202401-12"},
        {"lower value joins", "202405,202401,202402,202403,202404,202406,202407", "202405-04,202406-07"},
        {"parts without numbers join", "水费水费水费,电费电费电费,燃气费燃气费,物业费物业费", "水费水费水费-业费"},
        {"cut to 40 characters", "202401,202403,202405,202407,202409,202411,202501", "202401,202403,202405,202407,202409,20241"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(规格型号处理(c.in), c.out);
    }
    EXPECT_EQ(GbkColumns(QStringLiteral("水费a")), 5);
}

TEST(CustomSummaryLines, CompactsMonthRuns)
{
    struct Case {
        QString in;
        QString out;
    };
    // Unlike the model-and-size text, a single month becomes a range with itself, and December
    // joins the next January. Text before the months is kept, but text after them leaves the whole
    // summary unchanged.
    const Case cases[] = {
        {"202401,202402,202403", "202401-202403"},
        {"202401,202405", "202401-202401,202405-202405"},
        {"202312,202401", "202312-202401"},
        {"水费,202401,202402", "水费,202401-202402"},
        {"202401,202402,押金", "202401,202402,押金"},
        {"202401202402", "202401202402"},
        {"202401,202402,202404,202405,202406", "202401-202402,202404-202406"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompactSummary(c.in), c.out) << c.in.toStdString();
}

TEST(CustomSummaryLines, BreaksByWidthWithAtLeastOneCharacter)
{
    // Counting one unit for each character makes the expected breaks independent of fonts.
    const auto width = [](const QString& t) { return double(t.size()); };
    EXPECT_EQ(BreakToWidth("abcdefg", width, 3), QStringList({"abc", "def", "g"}));
    EXPECT_EQ(BreakToWidth("abc", width, 5), QStringList({"abc"}));
    EXPECT_EQ(BreakToWidth("abc", width, 0.5), QStringList({"a", "b", "c"}));   // wider than the box alone
    EXPECT_TRUE(BreakToWidth("", width, 3).isEmpty());
}

} // namespace
