#include "charges/ChargesScreens.h"

#include "charges/frm分等收费标准设置.h"
#include "charges/frm业户分等收费标准设置.h"
#include "charges/frm业户收费标准设置.h"
#include "charges/frm收费标准汇总.h"
#include "shell/HouseholdChargesHandOff.h"
#include "shell/ScreenRegistry.h"

void RegisterChargesScreens()
{
    RegisterScreen("frm分等收费标准设置", [] { return new frm分等收费标准设置; });
    RegisterScreen("frm业户分等收费标准设置", [] { return new frm业户分等收费标准设置; });
    RegisterScreen("frm收费标准汇总", [] { return new frm收费标准汇总; });
    RegisterScreen(kHouseholdStandardsScreen, [] { return new frm业户收费标准设置; }, ScreenOpener::OtherScreen);
}
