// The monthly receivable generation at full size, for bench/generation-vs-sqlite3.sh. DATABASE is
// a SQLite file or an ADO-style connection string ("Provider=PostgreSQL;…").
//   generation-bench make-data DATABASE HOUSEHOLDS
//       the bench company: one estate of HOUSEHOLDS ÷ 100 buildings of 100 rooms, as many current
//       households with five current non-zero standards each, charging from 2020, with the 36
//       months before 202601 stored (the program generates 202512; copies of it stand for the
//       35 months before)
//   generation-bench generate DATABASE FIRST LAST
//       generates the months FIRST to LAST ("yyyymm") for every household, item and nature;
//       prints "seconds rows statements peak-kB", the last the process's peak resident memory
//   generation-bench bare FROM TO
//       the engine's own fastest load into TO of the receivables FROM holds beyond TO's: on SQLite
//       one INSERT…SELECT from FROM attached, through the C API, with the program's page cache; on
//       PostgreSQL COPY; the rows are read beforehand, so only the load is timed; prints "seconds
//       rows"
#include "DbDriver.h"
#include "EstateBenchData.h"
#include "platform/db/Db.h"
#include "platform/db/NativeHandle.h"
#include "platform/db/Schema.h"
#include "receivables/MonthlyGeneration.h"
#include "shell/SchemaScripts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QString connectionTo(const QString& target)
{
    return target.startsWith("Provider=") ? target : "Provider=SQLite;Data Source=" + target;
}

GenerationSelection everyoneIn(Db& db, const QString& first, const QString& last)
{
    GenerationSelection selection;
    const auto months = MonthRange(first, last);
    if (!months) throw std::invalid_argument("months");
    selection.months = *months;
    for (const Row& r : db.query("SELECT DH FROM SETUPSFXM ORDER BY length(DH), DH")) selection.items << r.text("DH");
    for (const Row& r : db.query("SELECT FWXZ_DH FROM FWXZK")) selection.natures << r.text("FWXZ_DH");
    for (const Row& r : db.query("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID")) selection.debtors.push_back(r.toLongLong("ZH_ID"));
    return selection;
}

// A working estate's years of rows, so that the generator's look-ups of stored rows search a
// populated index: the program generates 202512, and copies of its rows stand for 202301 … 202511.
void addStoredMonths(Db& db)
{
    GenerateMonthlyReceivables(db, everyoneIn(db, "202512", "202512"), "bench");
    QStringList columns;
    const Row sample = *db.queryOne("SELECT * FROM WYZJ WHERE ZJ_CNY = '202512' LIMIT 1");
    for (int c = 0; c < sample.count(); ++c) {
        const QString name = sample.columnName(c);
        if (name.compare("ZJ_ID", Qt::CaseInsensitive) != 0 && name.compare("ZJ_CNY", Qt::CaseInsensitive) != 0) columns << name;
    }
    QStringList months;
    for (int year = 2023; year <= 2025; ++year)
        for (int month = 1; month <= (year == 2025 ? 11 : 12); ++month)
            months << QString("SELECT '%1%2' AS m").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    const QString list = columns.join(", ");
    Transaction t(db);
    db.exec("INSERT INTO WYZJ (" + list + ", ZJ_CNY) SELECT " + list + ", months.m FROM WYZJ CROSS JOIN (" +
            months.join(" UNION ALL ") + ") months WHERE WYZJ.ZJ_CNY = '202512' ORDER BY months.m, WYZJ.ZJ_ID");
    t.commit();
}

void makeData(const QString& target, int households)
{
    if (households < 100 || households % 100 != 0) throw std::invalid_argument("households: a multiple of 100");
    auto db = Db::open(connectionTo(target), 30, !target.startsWith("Provider="));
    upgradeSchema(*db, shellSchemaScripts());
    EstateBenchShape shape;
    shape.buildingsPerOffice = households / 100;
    shape.householdsPerBuilding = 100;
    shape.items = 5;
    shape.standardsPerHousehold = 5;
    GenerateEstateBenchData(*db, shape);
    addStoredMonths(*db);
    // A server that has just taken the estate has no statistics yet; a working one has.
    if (db->engine() == Db::Engine::PostgreSQL) db->exec("ANALYZE");
}

int generate(const QString& target, const QString& first, const QString& last)
{
    auto db = Db::open(connectionTo(target), 30);
    const GenerationSelection selection = everyoneIn(*db, first, last);

    const qint64 before = db->statementsSent();
    QElapsedTimer timer;
    timer.start();
    const int rows = GenerateMonthlyReceivables(*db, selection, "bench");
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f %d %lld %ld\n", seconds, rows, static_cast<long long>(db->statementsSent() - before),
                usage.ru_maxrss);
    return 0;
}

void sqliteCheck(sqlite3* h, int rc, int expected = SQLITE_OK)
{
    if (rc != expected) throw std::runtime_error(sqlite3_errmsg(h));
}

int bareSqlite(const QString& from, const QString& to)
{
    sqlite3* target = nullptr;
    sqliteCheck(target, sqlite3_open_v2(QFile::encodeName(to).constData(), &target, SQLITE_OPEN_READWRITE, nullptr));
    const auto run = [&](const std::string& sql) { sqliteCheck(target, sqlite3_exec(target, sql.c_str(), nullptr, nullptr, nullptr)); };
    sqlite3_stmt* stored = nullptr;
    sqliteCheck(target, sqlite3_prepare_v2(target, "SELECT COALESCE(MAX(ZJ_ID), 0) FROM WYZJ", -1, &stored, nullptr));
    sqliteCheck(target, sqlite3_step(stored), SQLITE_ROW);
    const sqlite3_int64 beyond = sqlite3_column_int64(stored, 0);
    sqlite3_finalize(stored);
    // The program's own settings for its connections: WAL, every commit synced, a 16 MiB page cache.
    run("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size = -16384");
    // The engine's fastest load of rows it holds: one INSERT…SELECT from the generated copy, every
    // value as stored there, Nulls and storage classes included, into the same indexes and triggers.
    sqlite3_stmt* attach = nullptr;
    sqliteCheck(target, sqlite3_prepare_v2(target, "ATTACH DATABASE ? AS generated", -1, &attach, nullptr));
    const QByteArray fromFile = QFile::encodeName(from);
    sqlite3_bind_text(attach, 1, fromFile.constData(), int(fromFile.size()), SQLITE_TRANSIENT);
    sqliteCheck(target, sqlite3_step(attach), SQLITE_DONE);
    sqlite3_finalize(attach);
    // The source's pages read once beforehand, so that only the load is timed.
    run("SELECT count(*), sum(length(CAST(ZJ_DX AS BLOB))) FROM generated.WYZJ WHERE ZJ_ID > " + std::to_string(beyond));
    QElapsedTimer timer;
    timer.start();
    run("BEGIN IMMEDIATE");
    run("INSERT INTO main.WYZJ SELECT * FROM generated.WYZJ WHERE ZJ_ID > " + std::to_string(beyond) + " ORDER BY ZJ_ID");
    const sqlite3_int64 rows = sqlite3_changes64(target);
    run("COMMIT");
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    sqlite3_close(target);
    std::printf("%.3f %lld\n", seconds, static_cast<long long>(rows));
    return 0;
}

PGconn* pgOf(Db& db)
{
    PGconn* pg = NativeHandle<PGconn>(DbDriver::handle(db), {"PGconn*", "pg_conn*"});
    if (!pg) throw std::runtime_error("no PostgreSQL handle");
    return pg;
}

void pgCheck(PGconn* pg, PGresult* result, ExecStatusType expected)
{
    const bool ok = PQresultStatus(result) == expected;
    PQclear(result);
    if (!ok) throw std::runtime_error(PQerrorMessage(pg));
}

int barePostgres(const QString& from, const QString& to)
{
    auto target = Db::open(to, 30);
    const qint64 beyond = target->scalar("SELECT COALESCE(MAX(ZJ_ID), 0) FROM WYZJ").toLongLong();
    // COPY's own text form of every row, Nulls as \N.
    auto source = Db::open(from, 30);
    PGconn* in = pgOf(*source);
    const QByteArray copyOut = "COPY (SELECT * FROM WYZJ WHERE ZJ_ID > " + QByteArray::number(beyond) + " ORDER BY ZJ_ID) TO STDOUT";
    pgCheck(in, PQexec(in, copyOut.constData()), PGRES_COPY_OUT);
    QByteArray data;
    size_t rows = 0;
    char* line = nullptr;
    int n = 0;
    while ((n = PQgetCopyData(in, &line, 0)) > 0) {
        data.append(line, n);
        PQfreemem(line);
        ++rows;
    }
    pgCheck(in, PQgetResult(in), PGRES_COMMAND_OK);
    source.reset();

    PGconn* out = pgOf(*target);
    QElapsedTimer timer;
    timer.start();
    pgCheck(out, PQexec(out, "BEGIN"), PGRES_COMMAND_OK);
    pgCheck(out, PQexec(out, "COPY WYZJ FROM STDIN"), PGRES_COPY_IN);
    constexpr qsizetype kChunk = 1 << 20;
    for (qsizetype at = 0; at < data.size(); at += kChunk)
        if (PQputCopyData(out, data.constData() + at, int(std::min(kChunk, data.size() - at))) != 1)
            throw std::runtime_error(PQerrorMessage(out));
    if (PQputCopyEnd(out, nullptr) != 1) throw std::runtime_error(PQerrorMessage(out));
    pgCheck(out, PQgetResult(out), PGRES_COMMAND_OK);
    pgCheck(out, PQexec(out, "COMMIT"), PGRES_COMMAND_OK);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%.3f %zu\n", seconds, rows);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool known = (args.size() == 4 && (args[1] == "make-data" || args[1] == "bare"))
                       || (args.size() == 5 && args[1] == "generate");
    if (!known) {
        std::fprintf(stderr, "usage: generation-bench make-data DATABASE HOUSEHOLDS | generate DATABASE FIRST LAST"
                             " | bare FROM TO\n");
        return 2;
    }
    try {
        if (args[1] == "make-data") makeData(args[2], args[3].toInt());
        else if (args[1] == "generate") return generate(args[2], args[3], args[4]);
        else if (args[2].startsWith("Provider=")) return barePostgres(args[2], args[3]);
        else return bareSqlite(args[2], args[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generation-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
