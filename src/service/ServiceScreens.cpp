/*
 * Pairs five service screens' names with factories that build a new instance each time one is
 * called; the repair task sheet is set up by its own install function instead of a factory here.
 */
#include "service/ServiceScreens.h"

#include "service/committees/frm业主委员会设置.h"
#include "service/frm服务受理.h"
#include "service/grants/frm授权处理项目设置.h"
#include "service/grants/frm授权部门设置.h"
#include "service/repairs/frm维修服务任务单打印.h"
#include "service/sms/frm欠费短信提醒.h"
#include "shell/ScreenRegistry.h"

void RegisterServiceScreens()
{
    RegisterScreen("frm服务受理", [] { return new frm服务受理; });
    RegisterScreen("frm欠费短信提醒", [] { return new frm欠费短信提醒; });
    InstallRepairTaskSheet();
    RegisterScreen("frm授权处理项目设置", [] { return new frm授权处理项目设置; });
    RegisterScreen("frm业主委员会设置", [] { return new frm业主委员会设置; });
    RegisterScreen("frm授权部门设置", [] { return new frm授权部门设置; });
}
