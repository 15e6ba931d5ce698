#include "shell/ClaimListsReread.h"

#include "data/claims/ClaimWatch.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace {

struct ClaimListScreen {
    QPointer<QWidget> screen;
    std::function<void()> reread;
};

std::vector<ClaimListScreen>& claimListScreens()
{
    static std::vector<ClaimListScreen> screens;
    return screens;
}

bool gRereadWanted = false;
bool gRereadQueued = false;

// How long a wanted re-read waits before it tries again.
constexpr int kRetryMs = 500;

enum class ClaimListsNow { Read, Wait, Nothing };

ClaimListsNow claimListsNow()
{
    bool busy = false;
    try {
        busy = db().busy();
    } catch (const std::exception&) {
        return ClaimListsNow::Nothing;   // no connection: the lists keep what they show
    }
    if (busy || QApplication::activeModalWidget() || data::claims::ActsUnderWay()) return ClaimListsNow::Wait;
    return ClaimListsNow::Read;
}

void queueClaimListsReread(int delayMs)
{
    if (gRereadQueued || !qApp) return;
    gRereadQueued = true;
    QTimer::singleShot(delayMs, qApp, [] {
        gRereadQueued = false;
        if (gRereadWanted) ReadListsOfClaimsAgain();
    });
}

} // namespace

void ReadListsOfClaimsAgainWith(QWidget* screen, std::function<void()> reread)
{
    auto& screens = claimListScreens();
    std::erase_if(screens, [](const ClaimListScreen& s) { return s.screen.isNull(); });
    screens.push_back({screen, std::move(reread)});
}

void ListsOfClaimsChanged()
{
    if (!qApp) return;
    // The writer may be any thread and inside its transaction: the re-read comes later, on the
    // user-interface thread.
    QMetaObject::invokeMethod(qApp, [] {
        gRereadWanted = true;
        queueClaimListsReread(0);
    }, Qt::QueuedConnection);
}

bool ReadListsOfClaimsAgain()
{
    const ClaimListsNow now = claimListsNow();
    gRereadWanted = now == ClaimListsNow::Wait;
    if (now == ClaimListsNow::Wait) queueClaimListsReread(kRetryMs);
    if (now != ClaimListsNow::Read) return false;
    // A re-read may open or close screens: the list is walked as it stood.
    const std::vector<ClaimListScreen> screens = claimListScreens();
    for (const ClaimListScreen& s : screens)
        if (!s.screen.isNull() && s.reread) s.reread();
    return true;
}
