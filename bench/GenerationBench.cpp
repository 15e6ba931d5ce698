// The monthly receivable generation at full size, for bench/generation-vs-sqlite3.sh.
//   generation-bench make-data DB   the bench company: one estate, 100 buildings of 100 rooms,
//                                   10,000 current households with five current non-zero
//                                   standards each, charging from 2020
//   generation-bench generate DB    generates 2026's twelve months for every household, item
//                                   and nature; prints "seconds rows statements"
#include "EstateBenchData.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "receivables/MonthlyGeneration.h"
#include "shell/SchemaScripts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

QString connectionTo(const QString& path) { return "Provider=SQLite;Data Source=" + path; }

void makeData(const QString& path)
{
    auto db = Db::open(connectionTo(path), 30, true);
    upgradeSchema(*db, shellSchemaScripts());
    EstateBenchShape shape;
    shape.buildingsPerOffice = 100;
    shape.householdsPerBuilding = 100;
    shape.items = 5;
    shape.standardsPerHousehold = 5;
    GenerateEstateBenchData(*db, shape);
}

int generate(const QString& path)
{
    auto db = Db::open(connectionTo(path), 30);
    GenerationSelection selection;
    selection.months = *MonthRange("202601", "202612");
    for (const Row& r : db->query("SELECT DH FROM SETUPSFXM ORDER BY length(DH), DH")) selection.items << r.text("DH");
    for (const Row& r : db->query("SELECT FWXZ_DH FROM FWXZK")) selection.natures << r.text("FWXZ_DH");
    for (const Row& r : db->query("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID")) selection.debtors.push_back(r.toLongLong("ZH_ID"));

    const qint64 before = db->statementsSent();
    QElapsedTimer timer;
    timer.start();
    const int rows = GenerateMonthlyReceivables(*db, selection, "bench");
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%.3f %d %lld\n", seconds, rows, static_cast<long long>(db->statementsSent() - before));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != "make-data" && args[1] != "generate")) {
        std::fprintf(stderr, "usage: generation-bench make-data|generate DATABASE\n");
        return 2;
    }
    try {
        if (args[1] == "make-data") makeData(args[2]);
        else return generate(args[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generation-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
