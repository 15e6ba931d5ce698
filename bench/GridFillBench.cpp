// Filling a grid from a query result against the engine's own read of the same rows into strings
// (sqlite3's C API, no layer of this program or Qt's between): 10,000 rows of 12 columns from a
// SQLite table. Both run the query. The fill alone is held to kLimit; with the widening of the
// columns to their texts that a screen does after it (each distinct text measured), to
// kLimitWithWidths. Prints the times and ratios; exits 1 above either limit.
#include "BareStatements.h"
#include "BenchTiming.h"
#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "platform/db/Db.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 12;
constexpr double kLimit = 2.0;
constexpr double kLimitWithWidths = 3.0;
constexpr int kRounds = 5;

// Columns as a register listing holds them: numbers, addresses, dates, names and amounts, with
// the repeats real data has (dates and items repeat, addresses and amounts mostly do not).
void createData(Db& db)
{
    db.exec("CREATE TABLE bench_rows (id INTEGER PRIMARY KEY, road TEXT, lane TEXT, house TEXT, room TEXT, "
            "day TEXT, item TEXT, amount NUMERIC(18,4), area NUMERIC(18,4), office TEXT, clerk TEXT, remark TEXT)");
    Transaction batch(db);
    for (int i = 1; i <= kRows; ++i) {
        db.exec("INSERT INTO bench_rows VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {i, QStringLiteral("长寿路%1").arg(i % 40), QString::number(i % 17), QString::number(i % 211),
                 QString::number(100 + i % 30), QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0')),
                 QStringLiteral("物业管理费%1").arg(i % 20), QStringLiteral("%1.%2").arg(i * 7 % 5000).arg(i % 100, 2, 10, QChar('0')),
                 QStringLiteral("%1.5").arg(40 + i % 120), QStringLiteral("0%1").arg(i % 9), QStringLiteral("收费员%1").arg(i % 6),
                 i % 10 == 0 ? QStringLiteral("已核对") : QString()});
    }
    batch.commit();
}

const QString kSelect = QStringLiteral("SELECT * FROM bench_rows ORDER BY id");

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    auto db = Db::open("Provider=SQLite;Data Source=" + dir.filePath("bench.db"), 30, true);
    createData(*db);

    std::size_t kept = 0;
    const double read = BestMilliseconds(kRounds, [&] {
        BareStatements bare(*db);
        std::vector<QString> texts;
        bare.query(kSelect, {}, [&](const BareRow& row) {
            for (int c = 0; c < kCols; ++c) texts.push_back(row.isNull(c) ? QString() : row.string(c));
        });
        kept = texts.size();
    });

    FlexGrid grid;
    grid.resize(800, 600);
    grid.show();
    grid.setCols(kCols);
    double fill = 1e300;
    const double filled = BestMilliseconds(kRounds, [&] {
        // A screen measures with a new meter each time it fills a grid.
        const TextMeasure measure = windowTextMeasure(grid);
        for (int c = 0; c < kCols; ++c) grid.setColWidth(c, -1);
        QElapsedTimer timer;
        timer.start();
        ResultReader result = db->read(kSelect);
        FillGridFromQuery(grid, result);
        fill = std::min(fill, timer.nsecsElapsed() / 1e6);
        GrowColumnWidths(grid, measure);
    });

    const double ratio = fill / read;
    const double ratioWithWidths = filled / read;
    std::printf("grid-fill: %d rows x %d columns (%zu texts)\n", kRows, kCols, kept);
    std::printf("  engine's read into strings %9.1f ms\n"
                "  fill the grid              %9.1f ms  ratio %5.2f (limit %.1f)\n"
                "  fill and column widths     %9.1f ms  ratio %5.2f (limit %.1f)\n",
                read, fill, ratio, kLimit, filled, ratioWithWidths, kLimitWithWidths);
    return ratio > kLimit || ratioWithWidths > kLimitWithWidths ? 1 : 0;
}
