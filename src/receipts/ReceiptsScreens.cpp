/*
 * Connects the receipt screens to the shell, by name through the screen registry and by function
 * through hand-off hooks. RegisterReceiptsScreens has to run before any of these names or hooks is
 * used. The print and register hooks prepare a screen from the request and run it modally, while
 * the settings hook keeps one window and reuses it.
 */
#include "receipts/ReceiptsScreens.h"

#include "platform/Messages.h"
#include "receipts/custom/frm自定义票据打印.h"
#include "receipts/format_designer/frm自定义票据格式设置.h"
#include "receipts/exchange/frm内部凭证换税控发票处理.h"
#include "receipts/exchange/frm票据调换处理.h"
#include "receipts/receipt_register/RegisterPanels.h"
#include "receipts/receipt_register/frm票据查询.h"
#include "receipts/receipt_register/frm住户票据查询.h"
#include "receipts/receipt_register/frm票据使用数量统计.h"
#include "receipts/vat_files/frm开票项目设置.h"
#include "shell/CustomReceiptHandOff.h"
#include "shell/InvoicingItemSettingsHandOff.h"
#include "shell/MDIForm1.h"
#include "shell/ReceiptRegisterHandOff.h"
#include "shell/ScreenRegistry.h"
#include "shell/WindowHelpers.h"

#include <QPointer>

namespace {

CustomReceiptOutcome showCustomReceiptPrint(const CustomReceiptRequest& request)
{
    // The screen lives only for this call, so its outcome is taken after ExecModal ends and before
    // the function returns. It has no parent when there is no main window.
    frm自定义票据打印 screen(MDIForm1::exists() ? &MDIForm1::instance() : nullptr);
    screen.prepare(request);
    ExecModal(screen);
    return screen.outcome();
}

// One settings window at a time: a second click brings the open one to the front.
void showInvoicingItemSettings()
{
    static QPointer<frm开票项目设置> open;
    // QPointer turns null when the window is destroyed, so the next call builds a new one instead
    // of using a dangling pointer.
    if (!open) {
        open = new frm开票项目设置;
        AdoptAsChildWindow(*open);
    }
    BringToFront(*open);
}

void showReceiptRegister(const ReceiptRegisterRequest& request)
{
    frm票据查询 screen(MDIForm1::exists() ? &MDIForm1::instance() : nullptr);
    screen.prepare(request.usedOnly);
    ExecModal(screen);
}

} // namespace

void RegisterReceiptsScreens()
{
    RegisterScreen("frm自定义票据格式设置", [] { return new frm自定义票据格式设置; });
    RegisterScreen("frm票据使用数量统计", [] { return new frm票据使用数量统计; });
    RegisterScreen("frm住户票据查询", [] { return new frm住户票据查询; });
    RegisterScreen("frm内部凭证换税控发票处理", [] { return new frm内部凭证换税控发票处理; });
    RegisterScreen("frm票据调换处理", [] { return new frm票据调换处理; });
    // Opened by the front desk's invoicing-items button.
    RegisterScreen("frm开票项目设置", [] { return new frm开票项目设置; }, ScreenOpener::OtherScreen);
    // Opened modally by the front desk's used-receipts button.
    RegisterScreen("frm票据查询", [] { return new frm票据查询; }, ScreenOpener::OtherScreen);
    ShowCustomReceiptPrint = showCustomReceiptPrint;
    ShowReceiptRegister = showReceiptRegister;
    InstallRegisterPanels();
    ShowInvoicingItemSettings = showInvoicingItemSettings;
}
