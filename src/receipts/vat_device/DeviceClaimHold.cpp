#include "receipts/vat_device/DeviceClaimHold.h"

#include "data/claims/OutsideActs.h"
#include "shell/Globals.h"

#include <QTimer>

namespace vat_device {

namespace {

constexpr int kDchBeatMs = 30 * 1000;

// A failed heartbeat is not the holder's concern: the claim's deadline still counts.
void dchQuietly(const std::function<void()>& write)
{
    try {
        write();
    } catch (const std::exception&) {
    }
}

class DchHold {
public:
    explicit DchHold(qint64 claimId) : claimId_(claimId)
    {
        beat();
        timer_.setInterval(kDchBeatMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
        timer_.start();
    }
    ~DchHold()
    {
        timer_.stop();
        dchQuietly([this] { data::claims::StopHeartbeat(db(), claimId_); });
    }
    DchHold(const DchHold&) = delete;
    DchHold& operator=(const DchHold&) = delete;

private:
    // The answer listed unapplied, or, when its record failed, the claim still open.
    void beat()
    {
        dchQuietly([this] {
            data::claims::Heartbeat(db(), claimId_);
        });
    }
    qint64 claimId_;
    QTimer timer_;
};

} // namespace

std::shared_ptr<const void> HoldDeviceClaim(qint64 claimId)
{
    if (claimId == 0) return {};
    return std::make_shared<DchHold>(claimId);
}

} // namespace vat_device
