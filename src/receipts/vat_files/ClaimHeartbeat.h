// Keeps an export claim in flight while its holder still waits (at 打印完成, or an exchange holding
// the invoice until its store): a beat at once and then every 30 seconds, by the database's clock.
// Another desk or run neither releases nor recovers the claim meanwhile.
#pragma once
#include <QTimer>

namespace vat_files {

class ClaimHeartbeat {
public:
    ClaimHeartbeat() = default;
    explicit ClaimHeartbeat(qint64 claimId) { start(claimId); }
    ClaimHeartbeat(const ClaimHeartbeat&) = delete;
    ClaimHeartbeat& operator=(const ClaimHeartbeat&) = delete;

    void start(qint64 claimId);
    // The holder stopped waiting; the last beat still counts until it is old.
    void stop() { timer_.stop(); }
    bool beating() const { return timer_.isActive(); }

private:
    void beat();
    qint64 claimId_ = 0;
    QTimer timer_;
};

} // namespace vat_files
