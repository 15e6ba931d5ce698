#include "platform/db/PgLockProbe.h"

#include <QMutex>
#include <chrono>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A target whose second connection failed is not tried again sooner: each try holds up the
// windows' repaint for as long as it takes.
constexpr auto kProbeRetryAfter = std::chrono::seconds(10);

struct LockProbe {
    QMutex mutex;   // one question at a time on the connection
    PGconn* connection = nullptr;
    Clock::time_point retryAfter{};
    std::unordered_set<PGconn*> askers;   // the connections that asked on it, until forgotten

    ~LockProbe()
    {
        if (connection) PQfinish(connection);
    }
};

QMutex gProbesMutex;
std::unordered_map<std::string, std::shared_ptr<LockProbe>> gProbes;   // by database and user

std::string targetOf(PGconn* connection)
{
    const auto part = [](const char* text) { return std::string(text ? text : "") + '\n'; };
    return part(PQhost(connection)) + part(PQport(connection)) + part(PQdb(connection)) + part(PQuser(connection));
}

// A connection with the asker's own settings (its password among them); it waits for neither a
// slow server nor a slow question: the windows wait for it.
PGconn* openLike(PGconn* asker)
{
    static const char* const kOwn[] = {"application_name", "fallback_application_name", "connect_timeout", "options"};
    std::vector<const char*> keys, values;
    PQconninfoOption* options = PQconninfo(asker);
    for (const PQconninfoOption* o = options; o && o->keyword; ++o) {
        if (!o->val || !*o->val) continue;
        bool own = false;
        for (const char* key : kOwn) own = own || std::strcmp(o->keyword, key) == 0;
        if (own) continue;
        keys.push_back(o->keyword);
        values.push_back(o->val);
    }
    keys.insert(keys.end(), {"application_name", "connect_timeout", "options", nullptr});
    values.insert(values.end(), {"tesmaro lock probe", "3", "-c statement_timeout=1000", nullptr});
    PGconn* probe = PQconnectdbParams(keys.data(), values.data(), 0);
    PQconninfoFree(options);
    if (PQstatus(probe) == CONNECTION_OK) return probe;
    PQfinish(probe);
    return nullptr;
}

std::optional<bool> ask(LockProbe& probe, PGconn* asker, int backend)
{
    QMutexLocker lock(&probe.mutex);
    if (!probe.connection) {
        if (Clock::now() < probe.retryAfter) return std::nullopt;
        probe.connection = openLike(asker);
        if (!probe.connection) {
            probe.retryAfter = Clock::now() + kProbeRetryAfter;
            return std::nullopt;
        }
    }
    const std::string pid = std::to_string(backend);
    const char* values[] = {pid.c_str()};
    PGresult* r = PQexecParams(probe.connection,
                               "SELECT wait_event_type = 'Lock' FROM pg_stat_activity WHERE pid = $1::int",
                               1, nullptr, values, nullptr, nullptr, 0);
    std::optional<bool> answer;
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        answer = PQntuples(r) == 1 && !PQgetisnull(r, 0, 0) && PQgetvalue(r, 0, 0)[0] == 't';
    PQclear(r);
    if (PQstatus(probe.connection) != CONNECTION_OK) {
        PQfinish(probe.connection);
        probe.connection = nullptr;
    }
    return answer;
}

} // namespace

std::optional<bool> PgWaitsForLock(PGconn* connection)
{
    std::shared_ptr<LockProbe> probe;
    {
        QMutexLocker lock(&gProbesMutex);
        auto& kept = gProbes[targetOf(connection)];
        if (!kept) kept = std::make_shared<LockProbe>();
        kept->askers.insert(connection);
        probe = kept;
    }
    return ask(*probe, connection, PQbackendPID(connection));
}

void ForgetPgLockProbe(PGconn* connection)
{
    // Closed outside the lock: ending a connection may wait for the network.
    std::vector<std::shared_ptr<LockProbe>> unused;
    {
        QMutexLocker lock(&gProbesMutex);
        for (auto it = gProbes.begin(); it != gProbes.end();) {
            it->second->askers.erase(connection);
            if (it->second->askers.empty()) {
                unused.push_back(std::move(it->second));
                it = gProbes.erase(it);
            } else {
                ++it;
            }
        }
    }
}
