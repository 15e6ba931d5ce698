#include "reports/ReportsScreens.h"

#include "reports/daily/frm收款日报表.h"
#include "shell/ScreenRegistry.h"

void RegisterReportsScreens()
{
    RegisterScreen("frm收款日报表", [] { return new frm收款日报表; });
}
