/*
 * Puts the charge screens in the registry as factories under their names, so a window is built
 * when its factory is called, not by the registration itself. Two further screens are reached
 * through assigned function hooks instead: the household standards window, run modally from a
 * request, and the standard change screen.
 */
#include "charges/ChargesScreens.h"

#include "charges/frm分等收费标准设置.h"
#include "charges/frm业户分等收费标准设置.h"
#include "charges/frm业户收费标准设置.h"
#include "charges/frm收费标准汇总.h"
#include "charges/standard_changes/Frm收费标准更改.h"
#include "charges/standard_changes/Frm收费标准调整.h"
#include "charges/standard_changes/frm日常收费标准调整签报.h"
#include "charges/movein_charges/OlderFeeReports.h"
#include "charges/movein_charges/frm新进户收费处理.h"
#include "charges/movein_charges/frm进户收费汇总.h"
#include "charges/movein_charges/frm进户收费清单设置.h"
#include "charges/rental/frm公租房租户信息管理.h"
#include "charges/rental/frm公租房套内设备设施及家俱设置.h"
#include "platform/Messages.h"
#include "shell/HouseholdChargesHandOff.h"
#include "shell/ScreenRegistry.h"

namespace {
void showHouseholdStandards(const HouseholdStandardsRequest& request)
{
    // The window lives on the stack, so it has to finish inside this call, which the modal run at
    // the end ensures. The request goes in before activation, because activation decides whether
    // there is anything to show.
    frm业户收费标准设置 standards;
    if (standards.objectName().isEmpty()) standards.setObjectName(kHouseholdStandardsScreen);
    standards.prepare(request);
    // A room without standards gets its message and no window: there is nothing to set.
    if (!standards.Form_Activate()) return;
    ExecModal(standards);
}
} // namespace

void RegisterChargesScreens()
{
    RegisterScreen("frm分等收费标准设置", [] { return new frm分等收费标准设置; });
    RegisterScreen("frm业户分等收费标准设置", [] { return new frm业户分等收费标准设置; });
    RegisterScreen("frm收费标准汇总", [] { return new frm收费标准汇总; });
    RegisterScreen("frm日常收费标准调整签报", [] { return new frm日常收费标准调整签报; });
    RegisterScreen("frm进户收费清单设置", [] { return new frm进户收费清单设置; });
    RegisterScreen("frm公租房租户信息管理", [] { return new frm公租房租户信息管理; });
    RegisterScreen("frm公租房套内设备设施及家俱设置", [] { return new frm公租房套内设备设施及家俱设置; });
    // No menu item opens the older move-in fee screen.
    RegisterScreen("frm新进户收费处理", [] { return new frm新进户收费处理; }, ScreenOpener::Nothing);
    RegisterScreen("frm进户收费汇总", [] { return new frm进户收费汇总; }, ScreenOpener::Nothing);
    RegisterOlderFeeLayouts();
    RegisterScreen("Frm收费标准调整", [] { return new Frm收费标准调整; }, ScreenOpener::Nothing);
    // Assigning the hook is what makes the file-local function above callable from outside.
    ShowHouseholdStandards = showHouseholdStandards;
    ShowStandardChange = ShowStandardChangeScreen;
}
