// The reading screen's import of a large office on SQLite (the readings benchmarks' office of
// 20,000 household links). The household grid is filled, this month's readings and dates are typed
// into it and it is exported as "输出至Excel" does. In one run it times (1) "抄表数导入" of that
// workbook into a freshly filled grid, recalculation and totals included, and (2) a bare read of
// the workbook's used range into texts, each the best of kRounds. Prints both and the ratio;
// exits 1 above kLimit or when the import did not take every reading.
#include "BenchTiming.h"
#include "ReadingsBenchData.h"
#include "EstateBenchData.h"
#include "meters/ReadingGrids.h"
#include "meters/frm耗量输入.h"
#include "output/excel_export/GridExport.h"
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/db/ConnectionString.h"
#include "platform/workbook/Workbook.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

using namespace reading_grid;
using namespace readings_bench;

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 3;

void choose(ComboBox* box, const QString& startingWith)
{
    for (int i = 0; i < box->ListCount(); ++i)
        if (box->List(i).startsWith(startingWith)) return box->setListIndex(i);
    throw std::runtime_error(("no entry " + startingWith).toStdString());
}

// This month's reading of a data row, as typed.
QString typedReading(const FlexGrid& g, int r)
{
    return Decimal::parse(g.textMatrix(r, kLast)).value_or(Decimal()).plus(Decimal(40 + r % 61)).toPlainString();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    try {
        Session session;
        {
            auto generated = OpenBenchDatabase(dir.path());
            CreateReadingsBenchData(*generated);
        }
        ConnectionString cs;
        cs.set("Provider", "SQLite");
        cs.set("Data Source", QDir(dir.path()).filePath("bench.db"));
        gConnectionString = cs.toString();
        if (!OpenConnection()) return 2;
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "抄表员"});
        currentUser().gProjectAuditRight = true;
        MessageScript quiet;

        frm耗量输入 screen;
        screen.Text1->setText(kMonth);
        choose(screen.Combo2, "电表");
        choose(screen.Combo1, "01 ");
        choose(screen.CbLou, "全部楼层");
        FlexGrid& g = *screen.MSFlexGrid1;
        const int dataRows = g.rows() - 2;   // heading and totals rows
        for (int r = 1; r <= dataRows; ++r) {
            g.setTextMatrix(r, kNow, typedReading(g, r));
            g.setTextMatrix(r, kDate, "2024-05-03");
        }
        const QString path = QDir(dir.path()).filePath("readings.xlsx");
        QList<int> columns;
        for (int c = 0; c < g.cols(); ++c) columns << c;
        excel_export::ExportGrid(g, {path, "管理处(小区):" + screen.Combo1->Text() + " 统计年月:" + kMonth,
                                     "区域：" + screen.Combo1->Text(), screen.windowTitle(), QDate(2024, 5, 20), columns});

        FileDialogScript dialog;
        const double importMs = BestMillisecondsAfter(
            kRounds,
            [&] {
                screen.CbLou_Click();   // a fresh fill, readings empty again
                if (!g.textMatrix(1, kNow).isEmpty()) throw std::runtime_error("the fill kept the typed readings");
                dialog.answer(path);
                quiet.clear();
            },
            [&] { screen.Command6_Click(); });
        const bool imported = quiet.texts() == QStringList{kMonth + "月份 电表 抄表数据导入成功!"};
        int taken = 0;
        for (int r = 1; r <= dataRows; ++r)
            if (g.textMatrix(r, kNow) == typedReading(g, r) && g.textMatrix(r, kDate) == "2024-05-03"
                && !g.textMatrix(r, kConsumption).isEmpty())
                ++taken;

        qint64 cells = 0;
        const double readMs = BestMilliseconds(kRounds, [&] {
            xl::Workbook workbook = xl::Workbook::open(path);
            xl::Worksheet* found = workbook.findSheet(screen.windowTitle());
            if (!found) throw std::runtime_error("the export's sheet is missing");
            xl::Worksheet& sheet = *found;
            const auto used = sheet.usedRange();
            std::vector<QString> texts;
            if (used) {
                texts.reserve(size_t(used->rowCount()) * size_t(used->lastCol - used->firstCol + 1));
                for (int r = used->firstRow; r <= used->lastRow; ++r)
                    for (int c = used->firstCol; c <= used->lastCol; ++c) texts.push_back(sheet.text(r, c));
            }
            cells = qint64(texts.size());
        });

        const double ratio = importMs / readMs;
        std::printf("rows: %d, taken: %d, workbook cells: %lld\n", dataRows, taken, static_cast<long long>(cells));
        std::printf("(1) import: %.1f ms\n", importMs);
        std::printf("(2) bare read: %.1f ms\n", readMs);
        std::printf("ratio (1) to (2): %.2f (limit %.1f)\n", ratio, kLimit);
        if (!imported || taken != dataRows) std::printf("import incomplete: %s\n", qPrintable(quiet.texts().join(" / ")));
        return imported && taken == dataRows && ratio <= kLimit ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "readings-import-bench: %s\n", e.what());
        return 2;
    }
}
