// The tenant card's registration and save, the move-out form and the room's tenant history.
#include "charges/rental/frm公租房租户信息管理.h"
#include "platform/FlexGrid.h"

#include "data/register/HouseholdData.h"
#include "platform/Clock.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Money.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "register/RegisterData.h"
#include "shell/Globals.h"

namespace {

// Registers or saves a tenant's card, carries out the move-out and lists a room's past tenants in
// the tree. The state shared by these steps is picture3Tag_, the household's id as text: empty
// while the card is a new registration, filled from RegisterTenant and emptied again by a
// completed move-out. Both registerSteps and moveOutSteps check the boxes and ask their questions
// before they touch the database, and they change the room's node in the tree after the write has
// succeeded. A refusal is a plain return; exceptions go to the error box of RunHandler.
const QString kSignatureQuestion = QStringLiteral(
    "确定承租人未签字确认验收情况？\r\n\r\n[是] 表示的确未签字  [否] 表示签字确认 [取消] 信息不保存");

// A date box as stored: "YYYY-MM-DD", empty when the box is empty; nullopt when it holds no date.
std::optional<QString> cardDate(const QString& text)
{
    // Empty and nullopt mean different things to registerSteps: the move-in date refuses both, the
    // other dates refuse nullopt alone.
    if (text.isEmpty()) return QString();
    const auto d = parseVbDate(text);
    if (!d) return std::nullopt;
    return d->date().toString("yyyy-MM-dd");
}

// A reading typed on the card: empty stays empty; nullopt when it is no number.
std::optional<QString> cardReading(const QString& text)
{
    if (text.isEmpty()) return QString();
    const auto d = Decimal::parse(text);
    if (!d) return std::nullopt;
    return d->toPlainString();
}

// A move-out reading: the number the text starts with, blanks skipped; 0 when none.
QString moveOutReading(const QString& text)
{
    const auto d = Decimal::fromDigits(vbValDigits(text), 4, Rounding::HalfAwayFromZero);
    // Having no result counts as an overflow. The exception ends moveOutSteps before MoveOutTenant
    // is called, so nothing is written.
    if (!d) throw std::overflow_error("抄见数溢出");
    return d->toPlainString();
}

} // namespace

void frm公租房租户信息管理::Command3_Click()
{
    RunHandler([this] { registerSteps(); }, ErrorBox::numbered());
}

// Checks the boxes one after another and stops at the first refusal, so the user sees one message
// at a time. What is written depends on picture3Tag_: with an id the existing household is saved,
// without one a new tenant is registered in roomId_.
void frm公租房租户信息管理::registerSteps()
{
    const auto refuse = [](const QString& message) {
        MsgBox(message, vb::vbOKOnly, AppTitle());
    };
    if (text2(0).trimmed().isEmpty()) return refuse("请输入业户姓名");
    const auto application = cardDate(text2(4));
    if (!application) return refuse("申请日期非法");
    const auto approval = cardDate(text2(5));
    if (!approval) return refuse("批准日期非法");
    const auto moveIn = cardDate(text2(6));
    if (!moveIn || moveIn->isEmpty()) return refuse("入住日期非法");
    const auto chargingStart = cardDate(text2(7));
    if (!chargingStart) return refuse("开始收费日期非法");
    const auto inspection = cardDate(text2(11));
    if (!inspection) return refuse("入住验收日期非法");

    // An inspection date makes the form number, the inspector and the four readings compulsory;
    // without it they may stay empty.
    if (!inspection->isEmpty()) {
        const std::pair<int, const char*> required[] = {{17, "请输入验收单编号"}, {12, "请输入物业管家姓名"},
                                                        {13, "请输入平段抄见数"}, {14, "请输入谷段抄见数"},
                                                        {15, "请输入水表抄见数"}, {16, "请输入燃气表抄见数"}};
        for (const auto& [box, message] : required)
            if (text2(box).isEmpty()) return refuse(QString::fromUtf8(message));
    }
    std::optional<QString> readings[4];
    // Boxes 13 to 16 become readings 0 to 3: flat, off-peak, water and gas. A reading that is no
    // number is refused even when there is no inspection date.
    for (int i = 0; i < 4; ++i) {
        readings[i] = cardReading(text2(13 + i));
        if (!readings[i]) return refuse("抄见数非法");
    }
    if (!inspection->isEmpty()) {
        if (!Check2->isChecked()) {
            const int answer = MsgBox(kSignatureQuestion, vb::vbYesNoCancel, AppTitle());
            if (answer == vb::vbCancel) return;
            // The question asks whether the signature is missing, so No means signed and ticks the
            // box. Yes goes on with the box unticked, and Cancel leaves with nothing saved.
            if (answer == vb::vbNo) Check2->setChecked(true);
        }
        // One row is the header alone, meaning that no equipment is listed; the user has to
        // confirm that.
        if (MSFlexGrid1->rows() == 1
            && MsgBox("确定房内部配置任何设备设施和家俱？", vb::vbYesNo, AppTitle()) != vb::vbYes)
            return;
    }

    WaitCursor hourglass;
    data::registry::TenantCard c;
    c.name = text2(0);
    c.fixedPhone = text2(1);
    c.mobilePhone = text2(2);
    c.idCard = text2(3);
    // The optionals can be read without a test from here on, because each nullopt has already
    // returned above.
    c.applicationDate = *application;
    c.approvalDate = *approval;
    c.moveInDate = *moveIn;
    c.chargingStartDate = *chargingStart;
    c.employer = text2(8);
    c.residence = text2(9);
    c.findings = text2(10);
    c.inspectionDate = *inspection;
    c.inspector = text2(12);
    c.flatReading = *readings[0];
    c.offPeakReading = *readings[1];
    c.waterReading = *readings[2];
    c.gasReading = *readings[3];
    c.formNumber = text2(17);
    c.tenantSigned = Check2->isChecked();
    c.smsAllowed = Check1->isChecked();
    const QString operatorId = currentUser().gUserId;
    if (!picture3Tag_.isEmpty()) {
        data::registry::SaveTenantCard(db(), picture3Tag_.toLongLong(), c, operatorId, Now());
    } else {
        const auto id = data::registry::RegisterTenant(db(), roomId_, c, operatorId, Now());
        TreeNode* room = TreeView1->findNode(QString::number(roomId_) + 'S');
        if (!id) {
            // Another workstation registered a tenant meanwhile: the room is listed again.
            MsgBox("该房间已有业户入住，请重新选择房间", vb::vbOKOnly, AppTitle());
            Picture3->hide();
            if (room && room->parentNode()) {
                // The building is emptied and listed again to show who lives there now. This
                // removes the room's own node too, so the pointer room must not be used after the
                // loop.
                TreeNode* building = room->parentNode();
                while (building->children() > 0) TreeView1->removeNode(building->childNode(0));
                addRoomNodes(building);
            }
            return;
        }
        // From now on the card belongs to a stored household: the next Command3_Click saves it and
        // does not register it a second time.
        picture3Tag_ = QString::number(*id);
        Command10->setEnabled(true);
        if (room) {
            // Image 3 marks an occupied room here as in the bulk tree; moveOutSteps sets 4, the
            // vacant one.
            room->setImage(3);
            room->setTag(picture3Tag_);
        }
    }
    // A filled tag marks the card as inspected. The equipment panel reads it to close the cells
    // for editing and to limit the buttons of each row.
    label22Tag_ = text2(11).isEmpty() ? QString() : QStringLiteral("验收");
    Command1->setEnabled(true);
    Command2->setEnabled(true);
}

void frm公租房租户信息管理::Command2_Click()
{
    RunHandler([this] {
        // The button's own caption selects the mode: 退租处理 opens a form to fill in, any other
        // caption shows the stored move-out with its boxes disabled. Rewording the caption
        // elsewhere would change the branch taken here.
        if (Command2->text() == QStringLiteral("退租处理")) {
            setText1(0, Today().toString("yyyy-MM-dd"));
            for (int i = 1; i < 10; ++i) setText1(i, QString());
            for (QWidget* box : Text1) box->setEnabled(true);
            // The form number is proposed from the card. This has to follow the loop that empties
            // the boxes.
            setText1(7, text2(17));
            Check3->setChecked(false);
            Check3->setEnabled(true);
            Command4->setEnabled(true);
        } else {
            // Emptied first, so that a household that is not found shows blank boxes and not the
            // previous tenant's values.
            for (int i = 0; i < 10; ++i) setText1(i, QString());
            const auto tenant = data::registry::TenantOf(db(), picture3Tag_.toLongLong());
            if (tenant) {
                // The order follows the box numbers that moveOutSteps reads: 0 and 1 dates, 2 to 5
                // readings, 6 findings, 7 form number, 8 inspector, 9 remark.
                const auto& m = tenant->moveOut;
                const QString texts[10] = {m.moveOutDate, m.inspectionDate, m.flatReading, m.offPeakReading,
                                           m.waterReading, m.gasReading, m.findings, m.formNumber, m.inspector, m.remark};
                for (int i = 0; i < 10; ++i) setText1(i, texts[i]);
                Check3->setChecked(m.tenantSigned);
            }
            for (QWidget* box : Text1) box->setEnabled(false);
            Check3->setEnabled(false);
            Command4->setEnabled(false);
        }
        showFront(Picture9);
        Text1[0]->setFocus();
    }, ErrorBox::numbered());
}

void frm公租房租户信息管理::Command8_Click() { Picture9->hide(); }

void frm公租房租户信息管理::Command4_Click()
{
    RunHandler([this] { moveOutSteps(); }, ErrorBox::numbered());
}

// Carries out the move-out once the user has confirmed it. MoveOutTenant has the last word: a date
// before the move-in keeps the form open for correction, a household that is no longer current
// closes the card, and any other result counts as done.
void frm公租房租户信息管理::moveOutSteps()
{
    if (MsgBox("确认 " + text2(0) + " 要进行退组处理?", vb::vbYesNo, AppTitle()) != vb::vbYes) return;
    const auto refuse = [](const QString& message) { MsgBox(message, vb::vbOKOnly, AppTitle()); };
    const auto moveOut = parseVbDate(text1(0));
    if (!moveOut) return refuse("退租日期非法");
    const auto inspection = parseVbDate(text1(1));
    if (!inspection) return refuse("退租验收日期非法");
    const std::pair<int, const char*> required[] = {{7, "请输入验收单编号"}, {8, "请输入物业管家姓名"},
                                                    {2, "请输入平段抄见数"}, {3, "请输入谷段抄见数"},
                                                    {4, "请输入水表抄见数"}, {5, "请输入燃气表抄见数"}};
    for (const auto& [box, message] : required)
        if (text1(box).isEmpty()) return refuse(QString::fromUtf8(message));
    if (!Check3->isChecked()) {
        const int answer = MsgBox(kSignatureQuestion, vb::vbYesNoCancel, AppTitle());
        if (answer == vb::vbCancel) return;
        if (answer == vb::vbNo) Check3->setChecked(true);
    }

    WaitCursor hourglass;
    data::registry::TenantMoveOut m;
    m.moveOutDate = moveOut->date().toString("yyyy-MM-dd");
    m.inspectionDate = inspection->date().toString("yyyy-MM-dd");
    m.flatReading = moveOutReading(text1(2));
    m.offPeakReading = moveOutReading(text1(3));
    m.waterReading = moveOutReading(text1(4));
    m.gasReading = moveOutReading(text1(5));
    // Turns a null string into an empty one, so the findings are passed on as text even when the
    // box holds nothing.
    m.findings = text1(6).isNull() ? QStringLiteral("") : text1(6);
    m.formNumber = text1(7);
    m.inspector = text1(8);
    m.remark = text1(9);
    m.tenantSigned = Check3->isChecked();
    // Kept apart because picture3Tag_ is cleared below, while the id is still needed to find the
    // history entry.
    const QString householdId = picture3Tag_;
    const auto written = data::registry::MoveOutTenant(db(), householdId.toLongLong(), m, currentUser().gUserId, Now());
    if (written.kind == data::registry::MoveOutResult::BeforeMoveIn)
        return refuse("退租日期" + m.moveOutDate + "早于入住日期" + written.moveInDate + "，请重新输入！");
    if (written.kind == data::registry::MoveOutResult::NotCurrent) {
        MsgBox("该租户已退租，请重新选择房间", vb::vbOKOnly, AppTitle());
        Picture3->hide();
        return;
    }
    picture3Tag_.clear();
    const QString entryText = text2(0) + " 入住日期：" + text2(6) + " 退组日期:" + text1(0);
    if (TreeNode* selected = TreeView1->selectedNode()) {
        // The selection may be the room, with a key such as "57S", or a history entry below it,
        // whose parent is then the room.
        TreeNode* room = selected->key().endsWith('S') ? selected : selected->parentNode();
        // The household's own history entry takes the new text, wherever the click was.
        if (TreeNode* entry = TreeView1->findNode('Z' + householdId)) entry->setText(entryText);
        if (room) {
            room->setImage(4);
            room->setTag(QString());
        }
    }
    Picture3->hide();
    MsgBox("退租处理完成", vb::vbOKOnly, AppTitle());
}

void frm公租房租户信息管理::Command15_Click()
{
    RunHandler([this] {
        TreeNode* node = TreeView1->selectedNode();
        // A room that already has children has its history listed, so a further click adds
        // nothing.
        if (!node || !node->key().endsWith('S') || node->children() > 0) return;
        显示历史数据(node->key());
        node->setExpanded(true);
    }, ErrorBox::numbered());
}

void frm公租房租户信息管理::显示历史数据(const QString& roomKey)
{
    TreeNode* room = TreeView1->findNode(roomKey);
    if (!room) return;
    std::vector<KeyedTree::NewNode> entries;
    // The key "57S" gives room 57. Each entry's key is Z and the household's id, which is how
    // moveOutSteps finds the entry again.
    for (const auto& t : data::registry::TenantsOfRoom(db(), roomKey.chopped(1).toLongLong())) {
        QString text = t.name + " 入住日期：" + t.moveInDate;
        // A tenant in the state 新进户 has not moved out, so the text ends with the move-in date.
        if (t.state != QStringLiteral("新进户")) text += " 退租日期：" + t.moveOutDate;
        entries.push_back({'Z' + QString::number(t.ZH_ID), text, 7});
    }
    TreeView1->addNodes(room, entries);
}
