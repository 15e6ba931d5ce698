#include "register/RegisterScreens.h"

#include "register/changes/Frm更名处理.h"
#include "register/changes/frm产权人变更处理.h"
#include "register/estate/frm产业信息.h"
#include "register/frm房屋性质变更.h"
#include "register/households/frm业主及使用人信息管理.h"
#include "register/leases/frm租赁信息.h"
#include "register/offices/frm项目信息.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "register/propertydata/frm单元复制.h"
#include "register/propertydata/frm室复制.h"
#include "register/propertydata/frm新产业接管默认设置.h"
#include "register/propertydata/frm添加与修改.h"
#include "register/propertydata/frm室数据输入.h"
#include "register/propertydata/frm楼数据输入.h"
#include "register/reductions/frmrpt减免情况统计.h"
#include "register/reductions/frm签报情况统计.h"
#include "register/renovation/frm装修登记.h"
#include "register/renovation/frm装修违章处理.h"
#include "shell/MDIForm1.h"
#include "shell/RoomJumpHandOff.h"
#include "shell/ScreenRegistry.h"

namespace {

// The older editor's entry dialogs write into a main window's grids; opened through the registry
// alone, a dialog gets a hidden main window of its own.
template <class Dialog>
QWidget* entryDialogWithOwnMainWindow()
{
    auto* main = new Frm产业信息管理;
    auto* dialog = new Dialog(*main);
    main->setParent(dialog, Qt::Window);
    main->hide();
    return dialog;
}

// The room entry's jumps: the target screen opens (or comes forward) as its menu item opens it
// and shows the room.
void InstallRoomJump()
{
    ShowRoomJump = [](const RoomJumpRequest& r) {
        MDIForm1& frame = MDIForm1::instance();
        switch (r.screen) {
        case RoomJumpTarget::HouseNature:
            if (auto* s = dynamic_cast<frm房屋性质变更*>(frame.openMenuScreen("房屋性质变更")))
                return s->positionOnRoom(r.officeCode, r.L_ID, r.S_ID);
            break;
        case RoomJumpTarget::Households:
            if (auto* s = dynamic_cast<frm业主及使用人信息管理*>(frame.openMenuScreen("业户入住或信息修正处理")))
                return s->positionOnRoom(r.officeCode, r.L_ID, r.S_ID);
            break;
        case RoomJumpTarget::OwnershipChanges:
            if (auto* s = dynamic_cast<frm产权人变更处理*>(frame.openMenuScreen("业户变更处理")))
                return s->positionOnRoom(r.officeCode, r.L_ID, r.S_ID);
            break;
        }
        return false;
    };
}

} // namespace

void RegisterRegisterScreens()
{
    RegisterScreen("frm产业信息", [] { return new frm产业信息; });
    RegisterScreen("frm房屋性质变更", [] { return new frm房屋性质变更; });
    RegisterScreen("frm业主及使用人信息管理", [] { return new frm业主及使用人信息管理; });
    RegisterScreen("frm项目信息", [] { return new frm项目信息; });
    RegisterScreen("frm产权人变更处理", [] { return new frm产权人变更处理; });
    RegisterScreen("frm租赁信息", [] { return new frm租赁信息; }, ScreenOpener::OtherScreen);
    InstallLeaseScreen();
    RegisterScreen("frm签报情况统计", [] { return new frm签报情况统计; });
    RegisterScreen("frmrpt减免情况统计", [] { return new frmrpt减免情况统计; });
    // Nothing opens it: renames go through the change dialog.
    RegisterScreen("Frm更名处理", [] { return new Frm更名处理; }, ScreenOpener::Nothing);
    RegisterScreen("frm装修登记", [] { return new frm装修登记; }, ScreenOpener::OtherScreen);
    RegisterRenovationScreens();
    RegisterViolationScreens();
    // The older register editor: its menu item is hidden and nothing opens the defaults window.
    RegisterScreen("Frm产业信息管理", [] { return new Frm产业信息管理; });
    RegisterScreen("frm新产业接管默认设置", [] { return new frm新产业接管默认设置; }, ScreenOpener::Nothing);
    RegisterScreen("Frm室详细信息", [] { return new Frm室详细信息; }, ScreenOpener::OtherScreen);
    RegisterScreen("frm楼数据输入", [] { return entryDialogWithOwnMainWindow<frm楼数据输入>(); }, ScreenOpener::OtherScreen);
    RegisterScreen("frm室数据输入", [] { return entryDialogWithOwnMainWindow<frm室数据输入>(); }, ScreenOpener::OtherScreen);
    RegisterScreen("frm室复制", [] { return entryDialogWithOwnMainWindow<frm室复制>(); }, ScreenOpener::OtherScreen);
    RegisterScreen("frm单元复制", [] { return entryDialogWithOwnMainWindow<frm单元复制>(); }, ScreenOpener::OtherScreen);
    // Nothing opens the account-opening window: no window of the program has its owner grid.
    RegisterScreen("frm添加与修改", [] { return new frm添加与修改; }, ScreenOpener::Nothing);
    InstallRoomJump();
}
