#include "collection/CollectionScreens.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/split/frm应收金额调整.h"
#include "shell/ScreenRegistry.h"

void RegisterCollectionScreens()
{
    RegisterScreen("frm前台收款处理", [] { return new frm前台收款处理; });
    RegisterScreen(kReceivableSplitScreen, [] { return new frm应收金额调整; }, ScreenOpener::OtherScreen);
}
