/*
 * Lets the user pick rooms of one building and stores copies of them in that same building, once
 * each or over a range of floors. prepare fills the source list, the arrow buttons and double
 * clicks keep the list of picks, and 确定 turns the picks into copy orders. Both kinds of copying
 * run through copy and differ only in the function that makes the orders; copy then stores the
 * rooms and shows them in the main window's grid. prepare has to run first, as it sets the
 * building that the picks belong to.
 */
#include "register/propertydata/frm室复制.h"

#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "register/propertydata/PropertyDataControls.h"
#include "register/propertydata/RoomCopying.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QLabel>

frm室复制::frm室复制(Frm产业信息管理& main, QWidget* parent) : QDialog(parent), main_(main)
{
    setObjectName("frm室复制");
    setWindowTitle("室复制");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    for (int i = 0; i < 2; ++i) {
        lstSCopy[size_t(i)] = named(new ListBox(this), "lstSCopy", i);
        lstSCopy[size_t(i)]->setMinimumSize(78, 100);
    }
    cmdSCopy[0] = named(new QPushButton(">", this), "cmdSCopy", 0);
    cmdSCopy[1] = named(new QPushButton("<", this), "cmdSCopy", 1);
    for (QPushButton* b : cmdSCopy) b->setFixedWidth(28);
    Option1 = named(new QRadioButton("简单复制", this), "Option1");
    Option2 = named(new QRadioButton("自动复制", this), "Option2");
    Option1->setChecked(true);
    Frame2 = named(new QFrame(this), "Frame2");
    Frame2->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < 3; ++i) {
        txtSCopy[size_t(i)] = named(new QLineEdit(Frame2), "txtSCopy", i);
        txtSCopy[size_t(i)]->setMinimumWidth(40);
    }
    txtSCopy[2]->setText("2");
    form::column(Frame2, {form::row({new QLabel("从", Frame2), txtSCopy[0], new QLabel("到", Frame2), txtSCopy[1],
                                     new QLabel("层", Frame2)}),
                          form::row({new QLabel("保留室号位数", Frame2), txtSCopy[2], new QLabel("位", Frame2)})});
    Check1 = named(new QCheckBox("复制房屋性质", this), "Check1");
    cmdSCopy3d[0] = named(new QPushButton("确定", this), "cmdSCopy3d", 0);
    cmdSCopy3d[1] = named(new QPushButton("取消", this), "cmdSCopy3d", 1);

    form::column(this, {form::row({form::column({new QLabel("源室号", this), {lstSCopy[0], 1}}),
                                   form::column({form::stretch, cmdSCopy[0], form::stretch, cmdSCopy[1], form::stretch}),
                                   form::column({new QLabel("样板室号", this), {lstSCopy[1], 1}}),
                                   form::column({form::row({Option1, Option2}), Frame2, Check1,
                                                 form::row({cmdSCopy3d[0], cmdSCopy3d[1]}), form::stretch})})});
    form::setStartingSize(*this, {352, 143}, true);

    // A double click does what the arrow button for its list does: it picks on the left and drops
    // on the right.
    lstSCopy[0]->DblClick = [this] { cmdSCopy_Click(0); };
    lstSCopy[1]->DblClick = [this] { cmdSCopy_Click(1); };
    form::onClicks({{cmdSCopy[0], [this] { cmdSCopy_Click(0); }}, {cmdSCopy[1], [this] { cmdSCopy_Click(1); }},
                    {cmdSCopy3d[0], [this] { cmdSCopy3d_Click(0); }}, {cmdSCopy3d[1], [this] { cmdSCopy3d_Click(1); }}});
}

void frm室复制::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterInMDI(*this);
}

void frm室复制::prepare(qint64 buildingId, const std::vector<SourceRoom>& rooms)
{
    // Picks of another building would copy rooms into that one.
    if (buildingId != buildingId_) lstSCopy[1]->Clear();
    // Set only after the comparison above; set any earlier, the two ids would match and the other
    // building's picks would stay.
    buildingId_ = buildingId;
    lstSCopy[0]->Clear();
    for (const SourceRoom& r : rooms) lstSCopy[0]->AddItem(r.text, r.S_ID);
}

void frm室复制::cmdSCopy_Click(int Index)
{
    // Index names both the button and the list it acts on. With nothing selected ListIndex is
    // below 0 and the click does nothing.
    ListBox& from = *lstSCopy[size_t(Index)];
    const int chosen = from.ListIndex();
    if (chosen < 0) return;
    if (Index == 1) {
        from.RemoveItem(chosen);
        return;
    }
    // Rooms are told apart by S_ID, not by their text, so a room picked twice is listed and copied
    // once. The source row stays in its list.
    if (lstSCopy[1]->IndexOfItemData(from.ItemData(chosen)) >= 0) return;
    lstSCopy[1]->AddItem(from.List(chosen), from.ItemData(chosen));
}

std::vector<qint64> frm室复制::pickedRooms() const
{
    std::vector<qint64> rooms;
    for (int i = 0; i < lstSCopy[1]->ListCount(); ++i) rooms.push_back(lstSCopy[1]->ItemData(i).toLongLong());
    return rooms;
}

void frm室复制::copy(const std::function<std::vector<RoomCopyOrder>()>& makeOrders)
{
    // makeOrders runs inside the handler, so an error while making the orders is reported like one
    // while storing the rooms.
    RunHandler(
        [this, &makeOrders] {
            const std::vector<RoomCopyOrder> orders = makeOrders();
            const TakeoverDefaults defaults{0, main_.officeCode(), main_.DefaultHouseholdName(), main_.DefaultHouseNature()};
            // The copies are stored before the grid is looked at; the building check that follows
            // decides only whether they are also shown.
            const std::vector<qint64> made = CopyRooms(db(), orders, Now(), defaults);
            // A room grid that shows another building now must not list rooms of this one.
            if (main_.currentBuildingId() != buildingId_) return;
            // Each row is read back from the database, so the grid shows what was stored; an id
            // that gives no row is skipped.
            for (qint64 roomId : made)
                if (const auto row = data::registry::RoomRowById(db(), roomId)) main_.appendRoomRow(*row);
        },
        ErrorBox::numbered(AppTitle()));
}

void frm室复制::简单复制()
{
    copy([this] { return SimpleCopyOrders(db(), pickedRooms(), Check1->isChecked()); });
}

void frm室复制::自动复制()
{
    copy([this] {
        // The boxes are read inside copy's handler, so an error raised here ends the copy before
        // CopyRooms is reached.
        const FloorRange floors = ReadFloorRange(txtSCopy[0]->text(), txtSCopy[1]->text(), txtSCopy[2]->text());
        return FloorCopyOrders(db(), pickedRooms(), floors, Check1->isChecked());
    });
}

void frm室复制::cmdSCopy3d_Click(int Index)
{
    RunHandler(
        [this, Index] {
            // The radio buttons share a parent, so Qt keeps them exclusive and Option1 being off
            // means the automatic copy.
            if (Index == 0) Option1->isChecked() ? 简单复制() : 自动复制();
            close();
        },
        CopyErrorBox());
}
