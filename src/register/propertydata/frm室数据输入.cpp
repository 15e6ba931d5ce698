/*
 * Edits one room's basic values and the list of its facilities, either for new rooms of a building
 * or for rooms already listed in the main window. prepareNew or prepareChange sets the mode and
 * the ids before the window is shown; the first show then runs Form_Activate, which lists the
 * facilities of an existing room. details_ holds the facilities and the grid only draws them, one
 * entry for each row under the header. roomId_ ties the parts together: facilities, stepping and
 * jumps all work on the room it names.
 */
#include "register/propertydata/frm室数据输入.h"

#include "data/register/RoomData.h"
#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/db/DbError.h"
#include "platform/grid/CellEditor.h"
#include "register/EditorControls.h"
#include "register/RegisterNumbers.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "register/propertydata/RoomDetailData.h"
#include "shell/Globals.h"
#include "shell/MDIForm1.h"
#include "shell/WindowHelpers.h"

#include <QKeyEvent>

bool frm室数据输入::CanEdit = false;

namespace {

// The order is that of the grid's columns and of the texts in drawDetail. The three editable
// columns lie side by side, which the range checks and the step to col + 1 rely on.
enum DetailColumn { DetailNumber = 0, DetailName, DetailSize, DetailRemark, DetailId, DetailColumns };
const QString kAddDetail = QStringLiteral("新增");
const QString kCancelDetail = QStringLiteral("取消新增");

// A number box's value for its column: the number it begins with, 0 when none.
QString leadingNumber(const QString& typed)
{
    // No value from the parser becomes error 6, which goes up to the handler of the calling click,
    // so a number that overflows stops the save.
    const auto number = LeadingNumberColumnText(typed);
    if (!number) throw NumberedError(6, QStringLiteral("溢出"));
    return *number;
}

// The row's text shown in an edited column (名称 to 备注).
QString& detailField(RoomDetail& d, int col)
{
    // The result refers into the row itself, so one call serves both reading and writing. A column
    // other than 名称 or 大小规格 gives 备注, so callers limit col first.
    return col == DetailName ? d.name : col == DetailSize ? d.size : d.remark;
}

} // namespace

frm室数据输入::frm室数据输入(Frm产业信息管理& main, QWidget* parent) : QDialog(parent), main_(main)
{
    setObjectName("frm室数据输入");
    setWindowTitle("室数据输入");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = named(new QGroupBox("基本信息", this), "Frame1");
    for (int i = 0; i < 8; ++i) Text1[size_t(i)] = named(new QLineEdit(Frame1), "Text1", i);
    Command9 = named(new QPushButton("输入新的数据", Frame1), "Command9");
    Command3[0] = named(new QPushButton("▼", Frame1), "Command3", 0);
    Command3[1] = named(new QPushButton("▲", Frame1), "Command3", 1);
    Command1 = named(new QPushButton("确定(&R)", Frame1), "Command1");
    Command2 = named(new QPushButton("取消(&C)", Frame1), "Command2");
    form::Fields fields;
    fields.add("室    号", {{Text1[0], 3}, {Text1[7], 1}}).add("产业编号", Text1[1]).add("所处层次", Text1[2]).next();
    fields.add("房    型", Text1[3]).add("车位面积", Text1[6], 2).next();
    fields.add("住房面积", Text1[5]).add("建筑面积", Text1[4], 2);
    form::column(Frame1, {fields.layout(), form::row({Command9, Command3[0], Command3[1], form::stretch, Command1, Command2})});

    Frame3 = named(new QGroupBox("房间及设施信息", this), "Frame3");
    MSFlexGrid1 = named(new FlexGrid(Frame3), "MSFlexGrid1");
    MSFlexGrid1->setCols(DetailColumns);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString("<序|<名称    |>大小规格|<备注              |");
    Command4 = named(new QPushButton(kAddDetail, Frame3), "Command4");
    Command5 = named(new QPushButton("保存", Frame3), "Command5");
    Command6 = named(new QPushButton("删除", Frame3), "Command6");
    Text2 = named(new QLineEdit(Frame3), "Text2");
    Text2->hide();
    form::column(Frame3, {{MSFlexGrid1, 1}, form::row({Command4, Command5, Command6, form::stretch})});

    Frame2 = named(new QGroupBox("关联处理", this), "Frame2");
    Command7 = named(new QPushButton("转到房屋性质设置", Frame2), "Command7");
    Command8 = named(new QPushButton("转到进户处理", Frame2), "Command8");
    Command10 = named(new QPushButton("转到业户变更处理", Frame2), "Command10");
    form::column(Frame2, {Command7, Command8, Command10, form::stretch});

    form::column(this, {Frame1, {form::row({{Frame3, 3}, {Frame2, 1}}), 1}});
    form::setStartingSize(*this, {560, 420});

    noEnterButtons({Command9, Command3[0], Command3[1], Command1, Command2, Command4, Command5, Command6, Command7,
                    Command8, Command10});
    // 建筑面积 (box 4) comes after 车位面积 and 住房面积, the two boxes it is summed from, so it is reached
    // once both are typed.
    const QList<QWidget*> order{Text1[0], Text1[7], Text1[1], Text1[2], Text1[3], Text1[6],
                                Text1[5], Text1[4], Command1, Command3[0], Command3[1]};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    QList<QWidget*> boxes;
    for (QLineEdit* e : Text1) boxes << e;
    new EnterMovesFocus(this, boxes);
    selectAllOnFocus(boxes + QList<QWidget*>{Text2});
    for (int i : {2, 4, 5}) attachDecimalKeyFilter(*Text1[size_t(i)]);
    // A typed area recomputes 建筑面积; a room loaded into the boxes shows its stored one.
    for (int i : {5, 6})
        connect(Text1[size_t(i)], &QLineEdit::textEdited, this,
                [this] { Text1[4]->setText(AreaSumText(Text1[5]->text(), Text1[6]->text())); });

    // Facilities and jumps need a stored room. These groups stay disabled until Command1_Click has
    // saved one or Form_Activate has listed an existing one.
    Frame3->setEnabled(false);
    Frame2->setEnabled(false);
    Command9->setEnabled(false);

    // Enter is handed on as key code 13, the one code Text2_KeyPress acts on.
    connect(Text2, &QLineEdit::returnPressed, this, [this] {
        int key = 13;
        Text2_KeyPress(key);
    });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3[0], [this] { Command3_Click(0); }}, {Command3[1], [this] { Command3_Click(1); }},
                    {Command9, [this] { Command9_Click(); }}, {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}, {Command6, [this] { Command6_Click(); }},
                    {Command7, [this] { Command7_Click(); }}, {Command8, [this] { Command8_Click(); }},
                    {Command10, [this] { Command10_Click(); }}});

    Form_Load();
}

void frm室数据输入::Form_Load()
{
    // The id column stays in the grid at zero width, so it takes no visible space.
    MSFlexGrid1->setColWidth(DetailId, 0);
    clearDetails();
}

// Empties both sides together, which keeps the rule that the grid has one row more than details_,
// the header.
void frm室数据输入::clearDetails()
{
    details_.clear();
    MSFlexGrid1->setRows(1);
}

RoomDetail* frm室数据输入::detailAt(int row)
{
    // Grid row 1 is details_[0]. With two entries, rows 1 and 2 give a pointer while 0 and 3 give
    // null. The pointer may dangle once details_ grows or loses entries, so use it before that.
    return row >= 1 && row <= int(details_.size()) ? &details_[size_t(row - 1)] : nullptr;
}

void frm室数据输入::drawDetail(int row)
{
    // The row is not checked here: details_ must already hold its entry and the grid must already
    // have the row. An id of 0, an entry not stored yet, is drawn as empty text.
    const RoomDetail& d = details_[size_t(row - 1)];
    const QString texts[DetailColumns] = {QString::number(row), d.name, d.size, d.remark,
                                          d.id ? QString::number(d.id) : QString()};
    for (int c = 0; c < DetailColumns; ++c) MSFlexGrid1->setTextMatrix(row, c, texts[c]);
}

void frm室数据输入::prepareNew(qint64 buildingId, const QString& buildingText)
{
    setWindowTitle("室信息输入->" + buildingText + "  (新增)");
    // Lets the next show event run Form_Activate once for this opening.
    activated_ = false;
    adding_ = true;
    gridRow_ = 0;
    buildingId_ = buildingId;
    CanEdit = main_.EditAllowed();
    Command9->setEnabled(true);
    Command3[0]->setEnabled(false);
    Command3[1]->setEnabled(false);
}

void frm室数据输入::prepareChange(int gridRow, qint64 roomId, qint64 buildingId, const QString& buildingText,
                                bool areasReadOnly)
{
    setWindowTitle("室信息输入->" + buildingText + "  (修改)");
    activated_ = false;
    adding_ = false;
    gridRow_ = gridRow;
    buildingId_ = buildingId;
    roomId_ = roomId;
    CanEdit = main_.EditAllowed();
    listedRooms_.clear();
    // The ids are copied, so ▼ and ▲ keep walking the same rooms after the main grid changes.
    // gridRow counts from 1 in this list: row 1 is listedRooms_[0].
    for (const Frm产业信息管理::ListedRoom& r : main_.listedRooms()) listedRooms_.push_back(r.stored.S_ID);
    for (int i : {4, 5, 6}) Text1[size_t(i)]->setReadOnly(areasReadOnly);
    clearDetails();
    // Only the basic values are loaded here. The facilities follow in Form_Activate, which takes
    // the room from roomId_, so that has to be set before the window is shown.
    RunHandler([this, roomId] { loadRoom(roomId); }, ErrorBox::numbered(AppTitle()));
}

void frm室数据输入::loadRoom(qint64 roomId)
{
    const auto room = data::registry::RoomRowById(db(), roomId);
    if (!room) return;
    const QString texts[8] = {room->room.value_or(QString()), room->propertyNo, room->floor,      room->roomType,
                              room->buildingArea,              room->livingArea, room->parkingArea, room->word};
    // The texts follow the indexes of Text1, which puts the word last, at 7. setText does not emit
    // textEdited, so loading the areas does not start the summing connected in the constructor.
    for (int i = 0; i < 8; ++i) Text1[size_t(i)]->setText(texts[i]);
}

void frm室数据输入::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time a hidden window appears again. Without this flag the
    // facilities would be listed again and a row not yet saved would be lost.
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

void frm室数据输入::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape closes nothing.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void frm室数据输入::Form_Activate()
{
    CenterInMDI(*this);
    // A new room has no stored facilities to list, and its lower groups wait for the first save.
    if (adding_) return;
    RunHandler(
        [this] {
            // Listing comes before the enabling, so if it fails the groups and stepping buttons
            // are not switched on.
            listDetails(true);
            Frame3->setEnabled(true);
            Frame2->setEnabled(true);
            Command3[0]->setEnabled(true);
            Command3[1]->setEnabled(true);
            Command9->setEnabled(false);
        },
        ErrorBox::numbered(AppTitle()));
}

void frm室数据输入::listDetails(bool widen)
{
    // Reading the list again drops a row not yet saved, so the flag, the button's text and the
    // cell editor go back to their idle state with it.
    pending_ = false;
    Command4->setText(kAddDetail);
    Text2->hide();
    details_ = RoomDetailsOf(db(), roomId_);
    MSFlexGrid1->setRows(int(details_.size()) + 1);
    const TextMeasure measure = windowTextMeasure(*this);
    for (int row = 1; row <= int(details_.size()); ++row) {
        drawDetail(row);
        // Columns are widened on opening only; stepping to another room passes false and leaves
        // the widths alone.
        if (widen) GrowColumnWidthsToCells(*MSFlexGrid1, measure, 90, 0, DetailRemark, row, row);
    }
}

void frm室数据输入::Command1_Click()
{
    RunHandler(
        [this] {
            data::registry::RoomBasics room;
            room.buildingId = buildingId_;
            room.room = Text1[0]->text();
            room.word = Text1[7]->text();
            room.propertyNo = Text1[1]->text();
            room.roomType = Text1[3]->text();
            // All four numbers are converted before the database is touched, so an overflow in any
            // of them leaves the room unsaved.
            room.floor = leadingNumber(Text1[2]->text());
            room.buildingArea = leadingNumber(Text1[4]->text());
            room.livingArea = leadingNumber(Text1[5]->text());
            room.parkingArea = leadingNumber(Text1[6]->text());
            qint64 saved = roomId_;
            // adding_ stays true after an insert, so each further 确定 in this mode stores another
            // new room instead of changing the last one.
            if (adding_) {
                saved = data::registry::InsertRoomBasics(db(), room);
            } else if (!data::registry::SaveRoomBasics(db(), roomId_, room)) {
                return;   // the room was deleted meanwhile
            }
            Frame3->setEnabled(true);
            Frame2->setEnabled(true);
            // The grid row is filled from the stored record rather than from the boxes, so it
            // shows the values as the database holds them.
            if (const auto row = data::registry::RoomRowById(db(), saved)) {
                if (adding_) {
                    main_.appendRoomRow(*row);
                } else if (const int gridRow = main_.roomGridRow(saved); gridRow > 0) {
                    // Only while the room grid still lists the room.
                    main_.writeRoomRow(gridRow, *row);
                }
            }
            // From here on facilities and jumps belong to the saved room. This comes before the
            // default owner is made, so an error there still leaves the new room as the current
            // one.
            roomId_ = saved;
            if (!adding_) return;
            main_.生成默认业主(saved);
            MsgBox("你可以输入室详细信息了");
        },
        ErrorBox::numbered(AppTitle()));
}

void frm室数据输入::Command2_Click() { close(); }

void frm室数据输入::Command9_Click()
{
    for (QLineEdit* e : Text1) e->clear();
    clearDetails();
    Text2->hide();
    Text1[0]->setFocus();
}

void frm室数据输入::Command3_Click(int Index)
{
    // Stepping is for existing rooms only; prepareNew also disables both buttons.
    if (adding_) return;
    RunHandler(
        [this, Index] {
            // The rooms the grid listed when the window opened, whatever it shows now.
            const int count = int(listedRooms_.size());
            // The position stops at both ends. With 3 rooms, ▼ at position 3 stays there and loads
            // that room again, while ▲ goes to 2.
            if (Index == 0 && gridRow_ < count) ++gridRow_;
            if (Index == 1 && gridRow_ > 1) --gridRow_;
            // Catches an empty list and a starting row that lies outside it.
            if (gridRow_ < 1 || gridRow_ > count) return;
            roomId_ = listedRooms_[size_t(gridRow_ - 1)];
            loadRoom(roomId_);
            // The row is looked up by room id because the main grid may list other rooms by now.
            // If it lists this room no longer, its selection is left alone.
            if (const int row = main_.roomGridRow(roomId_); row > 0) Frm产业信息管理::selectWholeRow(*main_.Grid2, row);
            listDetails(false);
        },
        ErrorBox::numbered(AppTitle()));
}

void frm室数据输入::MSFlexGrid1_Click()
{
    if (MSFlexGrid1->row() < 1) return;
    // The pending row is the last one, so a click on any other row discards it. With rows() at 4
    // and row 3 pending, a click on row 1 leaves rows() at 3 and row 1 still valid.
    if (pending_ && MSFlexGrid1->row() != MSFlexGrid1->rows() - 1) {
        MSFlexGrid1->setRows(MSFlexGrid1->rows() - 1);
        details_.pop_back();
        pending_ = false;
        Command4->setText(kAddDetail);
    }
    editCell();
}

void frm室数据输入::editCell()
{
    const int row = MSFlexGrid1->row();
    RoomDetail* d = detailAt(row);
    if (!d) return;
    // The editor opens over an editable column only: the number column counts as 名称 and the id
    // column as 备注.
    const int col = std::clamp(MSFlexGrid1->col(), int(DetailName), int(DetailRemark));
    Text2->setText(detailField(*d, col));
    PlaceEditorOverCell(*MSFlexGrid1, row, col, *Text2);
    Text2->show();
    Text2->raise();
    Text2->setFocus();
}

void frm室数据输入::Text2_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    RunHandler(
        [this] {
            const int row = MSFlexGrid1->row();
            const int col = MSFlexGrid1->col();
            RoomDetail* d = detailAt(row);
            if (!d || col < DetailName || col > DetailRemark) return;
            // Enter is what moves the typed text into details_, and Command5_Click saves from
            // there, not from the box.
            detailField(*d, col) = Text2->text();
            drawDetail(row);
            // Enter walks from 名称 to 大小规格 to 备注, columns 1, 2 and 3. setCol has to come before
            // editCell, which takes its cell from the grid.
            if (col == DetailName || col == DetailSize) {
                GrowColumnWidthsToCells(*MSFlexGrid1, windowTextMeasure(*this), 90, col, col, row, row);
                MSFlexGrid1->setCol(col + 1);
                editCell();
            } else if (col == DetailRemark) {
                Text2->hide();
                // Enter in the last column saves the whole row; for a pending row this also opens
                // the next empty one.
                Command5_Click();
            }
        },
        ErrorBox::numbered(AppTitle()));
}

void frm室数据输入::appendPendingRow()
{
    // Id 0 marks the entry as not stored. It is added before the grid row because drawDetail reads
    // it from details_.
    details_.push_back({0, roomId_, {}, {}, {}});
    // rows() counts the header, so its value before growing is the index of the new row. With two
    // facilities it is 3, and row 3 shows details_[2].
    const int row = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(row + 1);
    drawDetail(row);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(DetailName);
    pending_ = true;
    Command4->setText(kCancelDetail);
    editCell();
}

void frm室数据输入::Command4_Click()
{
    RunHandler(
        [this] {
            if (!pending_) {
                appendPendingRow();
                return;
            }
            // The pending row is the last in both the grid and details_, so dropping the last of
            // each cancels it without a database call.
            MSFlexGrid1->setRows(MSFlexGrid1->rows() - 1);
            if (!details_.empty()) details_.pop_back();
            Text2->hide();
            pending_ = false;
            Command4->setText(kAddDetail);
        },
        ErrorBox::numbered(AppTitle()));
}

void frm室数据输入::Command5_Click()
{
    RunHandler(
        [this] {
            const int row = MSFlexGrid1->row();
            RoomDetail* d = detailAt(row);
            if (!d) return;
            d->roomId = roomId_;
            if (pending_) {
                // The new id makes this a stored entry, which later saves and deletes can address.
                d->id = AddRoomDetail(db(), *d);
                drawDetail(row);
                Text2->hide();
                // A fresh row opens at once, so facilities can be typed one after another. It also
                // sets pending_ again. d must not be used afterwards, since adding an entry may
                // move the others in memory.
                appendPendingRow();
                return;
            }
            // An entry without an id, or one whose save reports false, ends here with the editor
            // left as it was.
            if (d->id == 0 || !SaveRoomDetail(db(), *d)) return;
            drawDetail(row);
            Text2->hide();
        },
        ErrorBox::numbered(AppTitle()));
}

void frm室数据输入::Command6_Click()
{
    RunHandler(
        [this] {
            const int row = MSFlexGrid1->row();
            const RoomDetail* d = detailAt(row);
            if (!d) return;
            if (MsgBox("是否要删除" + d->name + "?", vb::vbYesNo | vb::vbExclamation) != vb::vbYes) return;
            // An entry not stored yet has no record to delete, so this raises an error before
            // DeleteRoomDetail is called.
            if (d->id == 0) throw NumberedError(3021, QStringLiteral("没有当前记录"));
            DeleteRoomDetail(db(), d->id);
            // rows() is 2 when the deleted facility was the only one, so the list is simply
            // emptied down to the header.
            if (MSFlexGrid1->rows() < 3) {
                clearDetails();
                pending_ = false;
                Command4->setText(kAddDetail);
            } else {
                // Grid row 2 is details_[1], hence the minus one. Erasing moves the later entries
                // up, so d must not be used after this.
                details_.erase(details_.begin() + (row - 1));
                MSFlexGrid1->removeItem(row);
                // The numbers are plain text in the cells. After row 2 of 3 is removed, the former
                // row 3 would still read 3 without this.
                for (int r = 1; r < MSFlexGrid1->rows(); ++r) MSFlexGrid1->setTextMatrix(r, DetailNumber, QString::number(r));
            }
            Text2->hide();
        },
        ErrorBox::numbered(AppTitle()));
}

void frm室数据输入::jump(RoomJumpTarget target, const QString& menuItem)
{
    RunHandler(
        [&] {
            // Both are needed: the edit right noted when the window was opened and the grant for
            // the target's menu item.
            if (!CanEdit || !MDIForm1::instance().menuItemGranted(menuItem)) {
                MsgBox("你没有此项操作的权限!", vb::vbInformation);
                return;
            }
            // ShowRoomJump is a replaceable hook. While none is set the jump does nothing; one
            // that returns false raises an error, and the window stays open.
            if (!ShowRoomJump) return;
            if (!ShowRoomJump({target, main_.officeCode(), buildingId_, roomId_}))
                throw NumberedError(35601, QStringLiteral("找不到元素"));
            close();
        },
        ErrorBox::numbered(AppTitle()));
}

void frm室数据输入::Command7_Click() { jump(RoomJumpTarget::HouseNature, QStringLiteral("房屋性质变更")); }
void frm室数据输入::Command8_Click() { jump(RoomJumpTarget::Households, QStringLiteral("业户入住或信息修正处理")); }
void frm室数据输入::Command10_Click() { jump(RoomJumpTarget::OwnershipChanges, QStringLiteral("业户变更处理")); }
