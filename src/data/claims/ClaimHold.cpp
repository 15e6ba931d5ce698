#include "data/claims/ClaimHold.h"

#include "data/claims/OutsideActs.h"
#include "platform/db/Db.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

namespace data::claims {

namespace {

// How soon a beat left to clear while the connection was busy is tried again.
constexpr int kClearRetryMs = 1000;

// The connection when it is there and can take a write of its own now.
Db* connectionIfIdle(const ClaimHold::Connection& connection)
{
    try {
        Db* db = connection ? connection() : nullptr;
        return db && db->isOpen() && !db->busy() ? db : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool connectionAway(const ClaimHold::Connection& connection)
{
    try {
        Db* db = connection ? connection() : nullptr;
        return !db || !db->isOpen();
    } catch (const std::exception&) {
        return true;
    }
}

} // namespace

// One claim's beat, shared by the holders of this run that hold it.
class ClaimHold::Beat {
public:
    Beat(qint64 claimId, Connection connection) : claimId_(claimId), connection_(std::move(connection))
    {
        timer_.setInterval(kBeatSeconds * 1000);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
        timer_.start();
    }
    ~Beat()
    {
        held().remove(claimId_);
        clear(claimId_, connection_);
    }
    Beat(const Beat&) = delete;
    Beat& operator=(const Beat&) = delete;

    static std::shared_ptr<Beat> of(qint64 claimId, Connection connection)
    {
        if (auto shared = held().value(claimId).lock()) return shared;
        auto made = std::make_shared<Beat>(claimId, std::move(connection));
        held().insert(claimId, made);
        return made;
    }

    bool beat()
    {
        if (!timer_.isActive()) return false;
        Db* db = connectionIfIdle(connection_);
        if (!db) return false;
        try {
            if (Heartbeat(*db, claimId_)) return true;
            timer_.stop();   // ended, or stored: nothing left to keep in flight
        } catch (const std::exception&) {
            // The database away: the deadline and the last beat still count; the next beat tries again.
        }
        return false;
    }
    bool beating() const { return timer_.isActive(); }

private:
    // The program's thread only, as the timers.
    static QHash<qint64, std::weak_ptr<Beat>>& held()
    {
        static QHash<qint64, std::weak_ptr<Beat>> beats;
        return beats;
    }

    // Its last holder let go: the beat is cleared now, or once the connection is idle, unless the
    // claim is held again meanwhile. A connection gone leaves the last beat to age.
    static void clear(qint64 claimId, const Connection& connection)
    {
        if (held().contains(claimId) || connectionAway(connection)) return;
        if (Db* db = connectionIfIdle(connection)) {
            try {
                StopHeartbeat(*db, claimId);
            } catch (const std::exception&) {
            }
            return;
        }
        if (QCoreApplication* app = QCoreApplication::instance())
            QTimer::singleShot(kClearRetryMs, app, [claimId, connection] { clear(claimId, connection); });
    }

    qint64 claimId_;
    Connection connection_;
    QTimer timer_;
};

ClaimHold::ClaimHold(qint64 claimId, Connection connection)
    : claimId_(claimId), beat_(Beat::of(claimId, std::move(connection)))
{
    beat_->beat();
}

ClaimHold::~ClaimHold() = default;

bool ClaimHold::beating() const { return beat_->beating(); }

bool ClaimHold::beat() { return beat_->beat(); }

} // namespace data::claims
