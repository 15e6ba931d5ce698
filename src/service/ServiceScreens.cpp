#include "service/ServiceScreens.h"

#include "service/frm服务受理.h"
#include "shell/ScreenRegistry.h"

void RegisterServiceScreens()
{
    RegisterScreen("frm服务受理", [] { return new frm服务受理; });
}
