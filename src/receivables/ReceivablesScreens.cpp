/*
 * Connects the receivables windows to the shell by handing it a factory for each screen under the
 * screen's name. The move-in charge window takes another way in: it is reached through the
 * ShowMoveInCharges hook, because it needs a request to prepare itself from. The registration has
 * to run before anything looks up these screens or calls that hook.
 */
#include "receivables/ReceivablesScreens.h"

#include "receivables/Frm应收款处理.h"
#include "receivables/adjustments/frm应收差额生成.h"
#include "receivables/adjustments/frm应收帐调整.h"
#include "receivables/adjustments/frm停车应收帐款调整.h"
#include "receivables/adjustments/frm临时租金单据修正.h"
#include "receivables/frm日常应收数据完整性核对.h"
#include "receivables/layout/document_designer/frm特殊单据格式设置.h"
#include "receivables/movein_receipts/Frm进户收费.h"
#include "receivables/movein_receipts/MoveInStatement.h"
#include "receivables/notices/frm付款请求书打印.h"
#include "receivables/reminders/frm催缴通知单打印.h"
#include "receivables/reminders/frm催缴通知单打印New.h"
#include "receivables/older_settlement/frm单据结帐处理.h"
#include "shell/HouseholdChargesHandOff.h"
#include "shell/ScreenRegistry.h"
#include "shell/WindowHelpers.h"

#include <QPointer>

namespace {

// One move-in charge window: a second request prepares the open one again and raises it.
void showMoveInCharges(const MoveInChargesRequest& request)
{
    // The QPointer turns null when the window is destroyed, so the next request builds a new one
    // instead of using a dangling pointer.
    static QPointer<Frm进户收费> open;
    if (!open) {
        open = new Frm进户收费;
        AdoptAsChildWindow(*open);
    }
    // Runs for a new and a reused window alike, so the window takes on the latest request before
    // it is raised.
    open->prepare(request);
    BringToFront(*open);
}

} // namespace

void RegisterReceivablesScreens()
{
    RegisterScreen("Frm应收款处理", [] { return new Frm应收款处理; });
    RegisterScreen("frm应收差额生成", [] { return new frm应收差额生成; });
    RegisterScreen("frm应收帐调整", [] { return new frm应收帐调整; });
    RegisterScreen("frm日常应收数据完整性核对", [] { return new frm日常应收数据完整性核对; });
    RegisterScreen("frm停车应收帐款调整", [] { return new frm停车应收帐款调整; });
    RegisterScreen("frm特殊单据格式设置", [] { return new frm特殊单据格式设置; });
    RegisterScreen("frm付款请求书打印", [] { return new frm付款请求书打印; });
    RegisterScreen("frm催缴通知单打印New", [] { return new frm催缴通知单打印New; });
    // No menu item opens the older reminder selection.
    RegisterScreen("frm催缴通知单打印", [] { return new frm催缴通知单打印; }, ScreenOpener::Nothing);
    // No menu item opens the older settlement screen.
    RegisterScreen("frm单据结帐处理", [] { return new frm单据结帐处理; }, ScreenOpener::Nothing);
    // The hook lets other code open the window without including its class.
    ShowMoveInCharges = showMoveInCharges;
    RegisterMoveInStatementLayout();
    RegisterScreen("frm临时租金单据修正", [] { return new frm临时租金单据修正; }, ScreenOpener::Nothing);
}
