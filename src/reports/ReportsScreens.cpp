#include "reports/ReportsScreens.h"

#include "reports/collection/frm收款汇总表.h"
#include "shell/ScreenRegistry.h"

void RegisterReportsScreens()
{
    RegisterScreen("frm收款汇总表", [] { return new frm收款汇总表; });
}
