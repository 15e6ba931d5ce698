// Keeps an open claim in flight while its holder still waits (a request out, a screen at its
// print, an invoice in hand until it is stored): no one else releases or recovers it meanwhile.
//
//     data::claims::ClaimHold hold(claimId, [] { return &db(); });
//     ... the holder waits ...
//   } // let go: the claim frees at its deadline alone
//
// Construct it to hold, destroy it to let go. It beats now and every 30 seconds on the program's
// thread, each beat its own committed write (Heartbeat), skipped while the connection is busy
// (Db::busy: a statement waits on it, a transaction is open) and tried at the next beat. It stops
// beating once a beat finds the claim needs none (ended, or stored). Letting go clears the beat
// (StopHeartbeat), at once or as soon as the connection is idle. Holders of one claim in this run
// share its beat: it is cleared when the last of them lets go.
#pragma once
#include <QtGlobal>
#include <functional>
#include <memory>

class Db;

namespace data::claims {

class ClaimHold {
public:
    // The connection the beats go on: the shared one, read at each beat; null or a throw while
    // there is none (the deadline and the last beat still count then).
    using Connection = std::function<Db*()>;

    ClaimHold(qint64 claimId, Connection connection);
    ~ClaimHold();
    ClaimHold(const ClaimHold&) = delete;
    ClaimHold& operator=(const ClaimHold&) = delete;

    qint64 claimId() const { return claimId_; }
    // Still beating: no beat has found that the claim needs none.
    bool beating() const;
    // What the timer does: beats now unless the connection is away or busy. True when written.
    bool beat();

    static constexpr int kBeatSeconds = 30;

private:
    class Beat;
    qint64 claimId_;
    std::shared_ptr<Beat> beat_;
};

} // namespace data::claims
