#include "receipts/ReceiptsScreens.h"

#include "receipts/vat_files/frm开票项目设置.h"
#include "shell/ScreenRegistry.h"

void RegisterReceiptsScreens()
{
    // Opened by the front desk's invoicing-items button.
    RegisterScreen("frm开票项目设置", [] { return new frm开票项目设置; }, ScreenOpener::OtherScreen);
}
