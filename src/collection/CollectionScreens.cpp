/*
 * Connects the collection windows to the shell by registering each screen name with a function
 * that builds a new window on every call. The receivable split is not registered by name: it goes
 * through the ShowReceivableSplit hook, which runs it as a modal window on the stack, so it is
 * gone when the call returns.
 */
#include "collection/CollectionScreens.h"

#include "collection/bankdebit/frm银行扣缴处理.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/majorowner/frm大业主收款处理.h"
#include "collection/online/frm线上收费开票处理.h"
#include "collection/online/frm线上收费查询.h"
#include "collection/outside_acts/frm未应用支付与发票.h"
#include "collection/posting/ReceiptPosting.h"
#include "collection/daily_closing/frm日常收费结账处理.h"
#include "collection/split/frm应收金额调整.h"
#include "collection/income_vouchers/frm收入凭证.h"
#include "platform/Messages.h"
#include "shell/ReceivableSplitHandOff.h"
#include "shell/ScreenRegistry.h"

namespace {
void showReceivableSplit(const ReceivableSplitRequest& request)
{
    frm应收金额调整 split;
    // QWidget::setParent without flags clears the window flags and would embed the split in its
    // owner, so the present flags are passed along.
    if (request.owner) split.setParent(request.owner, split.windowFlags());
    split.prepareSplit(request);
    ExecModal(split);
}
} // namespace

void RegisterCollectionScreens()
{
    RegisterScreen("frm前台收款处理", [] {
        // The window gets a function rather than a finished posting, because the posting needs the
        // window's own session and view.
        return new frm前台收款处理([](frm前台收款处理& w) { return std::make_unique<ReceiptPosting>(w.mSession, w.view()); });
    });
    RegisterScreen("frm日常收费结账处理", [] { return new frm日常收费结账处理; });
    RegisterScreen("frm银行扣缴处理", [] { return new frm银行扣缴处理; });
    RegisterScreen("frm大业主收款处理", [] { return new frm大业主收款处理; });
    RegisterScreen("frm收入凭证", [] { return new frm收入凭证; });
    RegisterScreen("frm线上收费开票处理", [] { return new frm线上收费开票处理; });
    RegisterScreen("frm线上收费查询", [] { return new frm线上收费查询; });
    RegisterScreen("frm未应用支付与发票", [] { return new frm未应用支付与发票; });
    ShowReceivableSplit = showReceivableSplit;
}
