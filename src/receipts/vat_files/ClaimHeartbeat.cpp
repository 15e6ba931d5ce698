#include "receipts/vat_files/ClaimHeartbeat.h"

#include "data/claims/OutsideActs.h"
#include "shell/Globals.h"

namespace vat_files {

namespace {
constexpr int kBeatMs = 30 * 1000;
}

void ClaimHeartbeat::start(qint64 claimId)
{
    claimId_ = claimId;
    timer_.setInterval(kBeatMs);
    QObject::disconnect(&timer_, nullptr, nullptr, nullptr);
    QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
    beat();
    timer_.start();
}

void ClaimHeartbeat::beat()
{
    if (claimId_ == 0) return;
    try {
        // A claim no longer open (stored, released) needs no beat; one whose invoice is issued and
        // not stored yet is still being used.
        if (!data::claims::Heartbeat(db(), claimId_)) timer_.stop();
    } catch (const std::exception&) {
        // The database away: the deadline and the last beat still count; the next beat tries again.
    }
}

} // namespace vat_files
