#include "receivables/ReceivablesScreens.h"

#include "receivables/Frm应收款处理.h"
#include "receivables/adjustments/frm应收差额生成.h"
#include "receivables/adjustments/frm应收帐调整.h"
#include "receivables/adjustments/frm停车应收帐款调整.h"
#include "receivables/adjustments/frm临时租金单据修正.h"
#include "receivables/frm日常应收数据完整性核对.h"
#include "receivables/layout/designer/frm特殊单据格式设置.h"
#include "receivables/settlement/frm单据结帐处理.h"
#include "shell/ScreenRegistry.h"

void RegisterReceivablesScreens()
{
    RegisterScreen("Frm应收款处理", [] { return new Frm应收款处理; });
    RegisterScreen("frm应收差额生成", [] { return new frm应收差额生成; });
    RegisterScreen("frm应收帐调整", [] { return new frm应收帐调整; });
    RegisterScreen("frm日常应收数据完整性核对", [] { return new frm日常应收数据完整性核对; });
    RegisterScreen("frm停车应收帐款调整", [] { return new frm停车应收帐款调整; });
    RegisterScreen("frm特殊单据格式设置", [] { return new frm特殊单据格式设置; });
    // No menu item opens the older settlement screen.
    RegisterScreen("frm单据结帐处理", [] { return new frm单据结帐处理; }, ScreenOpener::OtherScreen);
    RegisterScreen("frm临时租金单据修正", [] { return new frm临时租金单据修正; }, ScreenOpener::OtherScreen);
}
