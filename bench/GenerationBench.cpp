// The monthly receivable generation at full size, for bench/generation-vs-sqlite3.sh.
//   generation-bench make-data DB   the bench company: one estate, 100 buildings of 100 rooms,
//                                   10,000 current households with five current non-zero
//                                   standards each, charging from 2020
//   generation-bench generate DB    generates 2026's twelve months for every household, item
//                                   and nature; prints "seconds rows statements"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "receivables/MonthlyGeneration.h"
#include "shell/SchemaScripts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kBuildings = 100;
constexpr int kRoomsPerBuilding = 100;
constexpr int kItems = 5;

QString connectionTo(const QString& path) { return "Provider=SQLite;Data Source=" + path; }

// Rows of one table added in multi-row statements inside the caller's transaction.
void insertRows(Db& db, const QString& head, int columns, const std::vector<QVariantList>& rows)
{
    constexpr int kPerStatement = 200;
    for (size_t from = 0; from < rows.size(); from += kPerStatement) {
        QString sql = head + " VALUES ";
        QVariantList params;
        for (size_t r = from; r < std::min(rows.size(), from + kPerStatement); ++r) {
            sql += r == from ? "(" : ",(";
            for (int c = 0; c < columns; ++c) sql += c ? ",?" : "?";
            sql += ")";
            params += rows[r];
        }
        db.exec(sql, params);
    }
}

void makeData(const QString& path)
{
    auto db = Db::open(connectionTo(path), 30, true);
    upgradeSchema(*db, shellSchemaScripts());
    Transaction t(*db);
    db->exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '基准小区', 0)");
    db->exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
    for (int i = 1; i <= kItems; ++i)
        db->exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常收费')",
                 {QString("%1").arg(i, 3, 10, QChar('0')), "项目" + QString::number(i)});

    std::vector<QVariantList> buildings, rooms, households, standards;
    for (int b = 1; b <= kBuildings; ++b) buildings.push_back({b, "01", "基准路", QString::number(b), "号"});
    int id = 0;
    for (int b = 1; b <= kBuildings; ++b)
        for (int r = 1; r <= kRoomsPerBuilding; ++r) {
            ++id;
            rooms.push_back({id, b, QString::number(r / 10 + 1) + QString("%1").arg(r % 10, 2, 10, QChar('0')), "01"});
            households.push_back({id, id, "新进户", "业主" + QString::number(id), "2020-01-01"});
            for (int i = 1; i <= kItems; ++i)
                standards.push_back({id, "2020-01-01", QString("%1").arg(i, 3, 10, QChar('0')),
                                     QString::number(20 + (id % 37) * 3 + i) + ".50", 0});
        }
    insertRows(*db, "INSERT INTO 楼表 (L_ID, 管理处, 地址1, 地址3, 字3)", 5, buildings);
    insertRows(*db, "INSERT INTO 室表 (S_ID, L_ID, 室, 房屋性质)", 4, rooms);
    insertRows(*db, "INSERT INTO 业主表 (ZH_ID, S_ID, 说明, 姓名, 开始收费日期)", 5, households);
    insertRows(*db, "INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, Histroy)", 5, standards);
    t.commit();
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
