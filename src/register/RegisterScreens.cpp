#include "register/RegisterScreens.h"

#include "register/estate/frm产业信息.h"
#include "register/frm房屋性质变更.h"
#include "register/households/frm业主及使用人信息管理.h"
#include "register/offices/frm项目信息.h"
#include "register/renovation/frm装修登记.h"
#include "shell/ScreenRegistry.h"

void RegisterRegisterScreens()
{
    RegisterScreen("frm产业信息", [] { return new frm产业信息; });
    RegisterScreen("frm房屋性质变更", [] { return new frm房屋性质变更; });
    RegisterScreen("frm业主及使用人信息管理", [] { return new frm业主及使用人信息管理; });
    RegisterScreen("frm项目信息", [] { return new frm项目信息; });
    RegisterScreen("frm装修登记", [] { return new frm装修登记; }, ScreenOpener::OtherScreen);
    RegisterRenovationScreens();
}
