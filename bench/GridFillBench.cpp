// Filling a grid from a query result against reading the same rows into strings: 10,000 rows of
// 12 columns from a SQLite table. Both run the query; the fill also widens the columns to their
// texts, as a screen does. Prints both times and their ratio; exits 1 above kLimit.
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
constexpr double kLimit = 3.0;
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
        const Rows rows = db->query(kSelect);
        std::vector<QString> texts;
        texts.reserve(rows.size() * kCols);
        for (const Row& r : rows)
            for (int c = 0; c < kCols; ++c) texts.push_back(r.text(c));
        kept = texts.size();
    });

    FlexGrid grid;
    grid.resize(800, 600);
    grid.show();
    grid.setCols(kCols);
    const TextMeasure measure = windowTextMeasure(grid);
    const double fill = BestMilliseconds(kRounds, [&] {
        for (int c = 0; c < kCols; ++c) grid.setColWidth(c, -1);
        const Rows rows = db->query(kSelect);
        FillGridFromQuery(grid, int(rows.size()), [&](int i) {
            QStringList texts;
            texts.reserve(kCols);
            for (int c = 0; c < kCols; ++c) texts << rows[size_t(i)].text(c);
            return texts;
        });
        GrowColumnWidths(grid, measure);
    });

    const double ratio = fill / read;
    std::printf("grid-fill: %d rows x %d columns (%zu texts)\n", kRows, kCols, kept);
    std::printf("  read into strings %9.1f ms\n  fill the grid     %9.1f ms\n  ratio             %9.2f (limit %.0f)\n",
                read, fill, ratio, kLimit);
    return ratio > kLimit ? 1 : 0;
}
