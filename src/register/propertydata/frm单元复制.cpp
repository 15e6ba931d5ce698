/*
 * Dialog that copies a building under a new address. The main window's office and the current user
 * go into the order together with the typed boxes, CopyBuilding does the work, and the new
 * building's row is appended to the main window's grid. prepare has to run before the copy button
 * is used, since it sets the source building's id.
 */
#include "register/propertydata/frm单元复制.h"

#include "platform/Clock.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "register/propertydata/PropertyDataControls.h"
#include "register/propertydata/RoomCopying.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

frm单元复制::frm单元复制(Frm产业信息管理& main, QWidget* parent) : QDialog(parent), main_(main)
{
    setObjectName("frm单元复制");
    setWindowTitle("楼（门牌）复制");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Text3 = named(new QLineEdit(this), "Text3");
    // The eight boxes are four pairs: even indexes hold an address part and are wide, odd ones
    // hold its 字 and are narrow.
    for (int i = 0; i < 8; ++i) {
        Text1[size_t(i)] = named(new QLineEdit(this), "Text1", i);
        Text1[size_t(i)]->setMinimumWidth(i % 2 == 0 ? 120 : 40);
    }
    Check1 = named(new QCheckBox("复制房屋性质", this), "Check1");
    Command1 = named(new QPushButton("复制确定", this), "Command1");
    Command2 = named(new QPushButton("取消", this), "Command2");
    Text2 = named(new QPlainTextEdit(this), "Text2");
    Text2->setReadOnly(true);
    Text2->setFrameShape(QFrame::NoFrame);
    Text2->setBackgroundRole(QPalette::Window);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is fixed at two text lines plus margins, enough for the caption and the address
    // line that prepare writes; the scroll bar is off.
    Text2->setFixedHeight(Text2->fontMetrics().lineSpacing() * 2 + 2 * int(Text2->document()->documentMargin()) + 4);

    form::Fields fields;
    fields.add("幢编号", Text3).next();
    // Stepping by two puts each pair on one row, the part stretched three to one against its 字.
    for (int i = 0; i < 8; i += 2) fields.add("地  址", {{Text1[size_t(i)], 3}, {Text1[size_t(i + 1)], 1}}).next();
    form::column(this, {new QLabel("请输入新的地址：", this),
                        form::row({{fields.layout(), 1}, form::column({Check1, Command1, Command2, form::stretch})}),
                        Text2});
    form::setStartingSize(*this, {339, 183}, true);

    QList<QWidget*> boxes;
    for (QLineEdit* e : Text1) boxes << e;
    selectAllOnFocus(boxes);
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }}});
}

// Remembers the source and fills the boxes from its stored record, so the user changes the old
// address instead of typing a whole one.
void frm单元复制::prepare(qint64 sourceBuildingId, const QString& addressText)
{
    sourceId_ = sourceBuildingId;
    // Set before the database is read, so the source's address shows even when loading fails.
    Text2->setPlainText("复制对象：\n" + addressText);
    RunHandler(
        [this] {
            const auto building = data::registry::LoadBuilding(db(), sourceId_);
            if (!building) {
                for (QLineEdit* e : Text1) e->clear();
                return;
            }
            Text3->setText(building->number);
            for (size_t i = 0; i < building->addresses.size(); ++i) {
                // Address i goes to boxes 2i and 2i + 1, the same pairing CopyBuilding uses when
                // it reads addressParts back.
                Text1[2 * i]->setText(building->addresses[i].part);
                Text1[2 * i + 1]->setText(building->addresses[i].word);
            }
        },
        ErrorBox::numbered(AppTitle()));
}

void frm单元复制::Command1_Click()
{
    ErrorBox box = CopyErrorBox();
    // The wait cursor sits in an optional so that it can be ended early: by beforeShowing ahead of
    // an error box, or by the handler ahead of the closing message. Both hold it by reference, so
    // it must outlive RunHandler.
    std::optional<WaitCursor> wait(std::in_place);
    box.beforeShowing = [&wait] { wait.reset(); };
    RunHandler(
        [this, &wait] {
            BuildingCopy order;
            order.buildingNo = Text3->text();
            for (size_t i = 0; i < Text1.size(); ++i) order.addressParts[i] = Text1[i]->text();
            // The copy goes to the office chosen in the main window at the moment of the click,
            // which need not be the source building's office.
            order.office = main_.officeCode();
            order.operatorId = currentUser().gUserId;
            order.keepNature = Check1->isChecked();
            const qint64 made = CopyBuilding(db(), sourceId_, order, Now());
            // The row is read back from the database so that the grid shows what was stored. If it
            // cannot be found, the grid stays as it is and the closing message still appears.
            if (const auto row = data::registry::BuildingRowById(db(), made)) main_.appendBuildingRow(*row);
            // Without this the wait cursor would stay on while the message waits for an answer.
            wait.reset();
            MsgBox("复制完毕！请核对相应数据。");
        },
        box);
}

void frm单元复制::Command2_Click() { close(); }
