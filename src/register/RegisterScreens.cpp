#include "register/RegisterScreens.h"

#include "register/frm房屋性质变更.h"
#include "shell/ScreenRegistry.h"

void RegisterRegisterScreens()
{
    RegisterScreen("frm房屋性质变更", [] { return new frm房屋性质变更; });
}
