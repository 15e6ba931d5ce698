#include "collection/CollectionScreens.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "shell/ScreenRegistry.h"

void RegisterCollectionScreens()
{
    RegisterScreen("frm前台收款处理", [] { return new frm前台收款处理; });
}
