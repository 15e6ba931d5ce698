#include "service/ServiceScreens.h"

#include "service/frm服务受理.h"
#include "service/repairs/frm维修服务任务单打印.h"
#include "service/sms/frm欠费短信提醒.h"
#include "shell/ScreenRegistry.h"

void RegisterServiceScreens()
{
    RegisterScreen("frm服务受理", [] { return new frm服务受理; });
    RegisterScreen("frm欠费短信提醒", [] { return new frm欠费短信提醒; });
    InstallRepairTaskSheet();
}
