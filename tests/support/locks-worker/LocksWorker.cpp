// One workstation for the lock tests: opens its own connection to the database named by
// TESMARO_LOCKS_DB, says "ready", waits for "go" on its input so that every worker starts at
// once, then runs its rounds and prints one line per result.
//   claim N       claims the counter "probe" N times, one transaction each; prints each number
//   increment N   N times locks a random subset of lock_probe's rows, given in random order, and
//                 adds one to each row it locked by reading, pausing and writing; prints the ids
//   serial N      N times takes the named lock "lock_serial" and adds the highest serial + 1
// Any failure goes to standard error with exit status 1.
#include "platform/db/Db.h"
#include "platform/db/Locks.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

namespace {

void claim(Db& db, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        Transaction t(db);
        const qint64 n = locks::ClaimCounter(db, QStringLiteral("probe"));
        t.commit();
        std::printf("%lld\n", static_cast<long long>(n));
    }
}

void increment(Db& db, int rounds, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<qint64> all;
    for (const Row& r : db.query(QStringLiteral("SELECT id FROM lock_probe"))) all.push_back(r.toLongLong("id"));
    for (int i = 0; i < rounds; ++i) {
        std::shuffle(all.begin(), all.end(), random);
        const size_t size = std::uniform_int_distribution<size_t>(2, std::min<size_t>(4, all.size()))(random);
        const std::vector<qint64> subset(all.begin(), all.begin() + size);
        Transaction t(db);
        const std::vector<qint64> locked = locks::LockRowsForWrite(db, QStringLiteral("lock_probe"), QStringLiteral("id"), subset);
        for (const qint64 id : locked) {
            const qint64 value = db.scalar(QStringLiteral("SELECT value FROM lock_probe WHERE id = ?"), {id}).toLongLong();
            // Long enough for another writer to slip in if the lock let it.
            QThread::usleep(500);
            db.exec(QStringLiteral("UPDATE lock_probe SET value = ? WHERE id = ?"), {value + 1, id});
        }
        t.commit();
        for (const qint64 id : locked) std::printf("%lld\n", static_cast<long long>(id));
    }
}

void serial(Db& db, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        Transaction t(db);
        locks::LockNamed(db, QStringLiteral("lock_serial"));
        const qint64 next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(serial), 0) + 1 FROM lock_serial")).toLongLong();
        QThread::usleep(200);
        db.exec(QStringLiteral("INSERT INTO lock_serial (serial) VALUES (?)"), {next});
        t.commit();
        std::printf("%lld\n", static_cast<long long>(next));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: tesmaro_locks_worker claim|increment|serial ROUNDS SEED\n");
        return 2;
    }
    try {
        auto db = Db::open(qEnvironmentVariable("TESMARO_LOCKS_DB"), 30);
        // The locks are under test, not the disk: commits that skip the flush keep 4,000 of them short.
        if (db->engine() == Db::Engine::SQLite) db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        std::printf("ready\n");
        std::fflush(stdout);
        std::string go;
        if (!std::getline(std::cin, go) || go != "go") return 2;
        const int rounds = args[2].toInt();
        if (args[1] == "claim") claim(*db, rounds);
        else if (args[1] == "increment") increment(*db, rounds, args[3].toUInt());
        else if (args[1] == "serial") serial(*db, rounds);
        else return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
