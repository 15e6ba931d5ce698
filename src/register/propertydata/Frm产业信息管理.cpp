/*
 * Shows the buildings of a chosen office and the rooms of the chosen building in two grids, and
 * starts the windows that add, change, copy and delete them. Combo1_Click loads the buildings and
 * calls Grid1_Click, which sets the current building and has ShiShuJu load its rooms. buildings_
 * and rooms_ run parallel to the grids: grid row 0 is the header and data row n is element n - 1,
 * so both sides have to change together. Handlers that delete or total write to the database first
 * and then bring the grids into line.
 */
#include "register/propertydata/Frm产业信息管理.h"

#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/StatusBar.h"
#include "platform/ValueFormat.h"
#include "platform/WaitCursor.h"
#include "register/propertydata/PropertyDataCommands.h"
#include "register/propertydata/PropertyDataControls.h"
#include "register/propertydata/RoomDetailData.h"
#include "register/propertydata/TakeoverDefaultsData.h"
#include "register/propertydata/frm单元复制.h"
#include "register/propertydata/frm室复制.h"
#include "register/propertydata/frm室数据输入.h"
#include "register/propertydata/frm楼数据输入.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QElapsedTimer>
#include <QHBoxLayout>

namespace {

// These indexes must agree with the format strings set in the constructor and with the order of
// the text arrays in drawBuildingRow and fillRoomRow. The key columns are the last ones and are
// kept at width 0.
constexpr int kBuildingKeyCol = 11;
constexpr int kRoomDetailCol = 8;
constexpr int kRoomKeyCol = 9;
constexpr int kWidthMargin = 90;

QWidget* buttonPanel(QWidget* parent, const QString& name, std::initializer_list<QPushButton*> buttons)
{
    auto* panel = named(new QWidget(parent), name);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : buttons) {
        // The buttons are created without a parent, so this is where they get an owner. They start
        // disabled and are turned on by the load and click handlers.
        b->setParent(panel);
        b->setEnabled(false);
        layout->addWidget(b);
    }
    return panel;
}

QString areaText(const QString& plain, bool format)
{
    // Empty text stays empty and does not become a zero. With format set, 85.5 is shown as 85.50.
    return format && !plain.isEmpty() ? FormatValue(plain, QStringLiteral("0.00")) : plain;
}

// The room's number as its row shows it: the own fill leaves out a null part of the number; a
// dialog's write shows no number when 室 is null.
QString listedRoomNumber(const Frm产业信息管理::ListedRoom& listed)
{
    // For a row without a room number whose word is 室, the own fill gives 室 and a dialog's write
    // gives empty text.
    const data::registry::RoomGridRow& r = listed.stored;
    return listed.ownFill ? r.room.value_or(QString()) + r.word : (r.room ? *r.room + r.word : QString());
}

// Removes the grid's current data row and its listed row, and numbers the rest; false when the
// grid is left empty.
template <class Listed>
bool removeCurrentListedRow(FlexGrid& grid, std::vector<Listed>& listed, int& count)
{
    // The row count includes the header, so 2 means a single data row is left, and removing it
    // empties the grid.
    if (grid.rows() <= 2) {
        count = 0;
        grid.setRows(1);
        listed.clear();
        return false;
    }
    // With three data rows and row 2 current, grid row 2 and element 1 go, count becomes 2, and
    // the remaining rows are numbered 1 and 2. A current row of 0, the header, is taken as row 1.
    const int row = std::clamp(grid.row(), 1, grid.rows() - 1);
    grid.removeItem(row);
    if (row <= int(listed.size())) listed.erase(listed.begin() + (row - 1));
    count = grid.rows() - 1;
    for (int r = 1; r <= count; ++r) grid.setTextMatrix(r, 0, QString::number(r));
    return true;
}

// The listed row at a data row, made when the row is the next one.
template <class Listed>
Listed& listedAt(std::vector<Listed>& listed, int gridRow)
{
    // gridRow must be at least 1. The returned reference holds only until the vector next grows or
    // shrinks.
    if (gridRow > int(listed.size())) listed.resize(size_t(gridRow));
    return listed[size_t(gridRow - 1)];
}

} // namespace

QString RoomDetailText(const std::vector<RoomDetail>& details)
{
    QString text = QStringLiteral("\r\n");
    for (const RoomDetail& d : details) text += d.name + u'\t' + d.size + QStringLiteral("\r\n\r\n");
    return text;
}

Frm室详细信息::Frm室详细信息(QWidget* parent) : QDialog(parent)
{
    setObjectName("Frm室详细信息");
    setWindowTitle("室详细信息");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing destroys the dialog, so Grid2_Click checks detail_ and builds a new one when it is
    // gone.
    setAttribute(Qt::WA_DeleteOnClose);
    Text1 = named(new QPlainTextEdit(this), "Text1");
    Command1 = named(new QPushButton("确定", this), "Command1");
    form::column(this, {{Text1, 1}, form::row({form::stretch, Command1})});
    form::setStartingSize(*this, {334, 280}, true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Frm室详细信息::Command1_Click() { close(); }

Frm产业信息管理::Frm产业信息管理(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frm产业信息管理");
    setWindowTitle("房产数据管理");

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto* tab0 = new QWidget(SSTab1);
    auto* tab1 = new QWidget(SSTab1);
    Label1_0 = named(new QLabel("管理项目", tab0), "Label1", 0);
    Combo1 = named(new ComboBox(tab0), "Combo1");
    Grid1 = named(new FlexGrid(tab0), "Grid1");
    Command2 = named(new QPushButton("新增数据(&A)"), "Command2");
    Command1 = named(new QPushButton("修改数据(&U)"), "Command1");
    Command9 = named(new QPushButton("楼删除(&D)"), "Command9");
    Command3 = named(new QPushButton("楼复制(&C)"), "Command3");
    Command4 = named(new QPushButton("打印楼表"), "Command4");
    Picture1 = buttonPanel(tab0, "Picture1", {Command2, Command1, Command9, Command3, Command4});
    Text2_0 = named(new QLineEdit(tab1), "Text2", 0);
    // Holds the address of the current building. It can't be typed into, because the prompts and
    // the entry windows use it as the building's name.
    Text2_0->setReadOnly(true);
    Grid2 = named(new FlexGrid(tab1), "Grid2");
    Command6 = named(new QPushButton("新增数据(&N)"), "Command6");
    Command7 = named(new QPushButton("修改数据(&M)"), "Command7");
    Command10 = named(new QPushButton("室删除(&G)"), "Command10");
    Command5 = named(new QPushButton("室复制(&F)"), "Command5");
    Command13 = named(new QPushButton("室打印(&V)"), "Command13");
    Command8 = named(new QPushButton("总面积计算(&J)"), "Command8");
    Picture2 = buttonPanel(tab1, "Picture2", {Command6, Command7, Command10, Command5, Command13, Command8});
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddDepartmentPanels(*StatusBar1);

    form::column(tab0, {form::row({Label1_0, {Combo1, 3}, form::stretch}), {Grid1, 1}, form::row({form::stretch, Picture1})});
    form::column(tab1, {form::row({{Text2_0, 3}, form::stretch}), {Grid2, 1}, form::row({form::stretch, Picture2})});
    SSTab1->addTab(tab0, "  楼(门牌)信息  ");
    SSTab1->addTab(tab1, "   室信息   ");
    form::column(this, {{SSTab1, 1}, StatusBar1});
    form::setStartingSize(*this, {755, 527});

    // Twelve columns, 0 to 11, as many as drawBuildingRow writes. Grid2 below has ten, as many as
    // fillRoomRow writes.
    Grid1->setCols(12);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setFormatString("<序|<幢编号|<产业地址|<楼宇属性|<接管日期 |<接管验收|>楼层数|>建筑面积|>住房面积|>车位面积|备注     |");
    Grid2->setCols(10);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(2);
    Grid2->setFormatString("序  |<室号      |<产业编号      |<所处楼层|<房型            |>建筑面积 |>住房面积 |>车位面积 |^详细|");

    new EnterMovesFocus(this, {Text2_0});
    selectAllOnFocus({Text2_0});
    // Set before the first fill, because growColumns measures cell texts with it.
    measure_ = windowTextMeasure(*this);

    Combo1->Click = [this] { Combo1_Click(); };
    Grid1->Click = [this] { Grid1_Click(); };
    Grid2->Click = [this] { Grid2_Click(); };
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    // The print buttons do nothing.
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}, {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}, {Command6, [this] { Command6_Click(); }},
                    {Command7, [this] { Command7_Click(); }}, {Command8, [this] { Command8_Click(); }},
                    {Command9, [this] { Command9_Click(); }}, {Command10, [this] { Command10_Click(); }},
                    {Command13, [this] { Command13_Click(); }}});

    // Runs last, since it needs the grids, the combo and the status bar in place.
    Form_Load();
}

Frm产业信息管理::~Frm产业信息管理()
{
    // The detail dialog is a child of the top-level window and not of this widget, so destroying
    // this widget would not by itself remove it.
    if (detail_) delete detail_.data();
}

namespace {

void showModeless(QWidget& window)
{
    // Showing a window that is already open changes nothing, so it is also raised and activated to
    // bring it to the front.
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

frm楼数据输入* Frm产业信息管理::buildingEntryWindow() const { return buildingEntry_; }
frm室数据输入* Frm产业信息管理::roomEntryWindow() const { return roomEntry_; }
frm室复制* Frm产业信息管理::roomCopyWindow() const { return roomCopy_; }
frm单元复制* Frm产业信息管理::buildingCopyWindow() const { return buildingCopy_; }

template <class Dialog>
Dialog& Frm产业信息管理::dialog(QPointer<Dialog>& slot)
{
    // Each dialog is made at its first use, kept as a child of this window and reused. Since it
    // may still hold the values of an earlier use, callers run its prepare method before showing
    // it.
    if (!slot) slot = new Dialog(*this, this);
    return *slot;
}

void Frm产业信息管理::Command1_Click()
{
    RunHandler(
        [this] {
            const int row = Grid1->row();
            if (row < 1) return;
            frm楼数据输入& f = dialog(buildingEntry_);
            // The last argument tells the window that the office is locked, so the command can
            // stay available for a locked office.
            f.prepareChange(row, buildingIdAt(row), !editAllowed_);
            showModeless(f);
        },
        ErrorBox::numbered(AppTitle()));
}

void Frm产业信息管理::Command2_Click()
{
    RunHandler(
        [this] {
            frm楼数据输入& f = dialog(buildingEntry_);
            f.prepareNew();
            ExecModal(f);
        },
        ErrorBox::numbered(AppTitle()));
}

void Frm产业信息管理::Command3_Click()
{
    RunHandler(
        [this] {
            // 0 stands for no current building, as after the last one was deleted.
            if (currentBuildingId_ == 0) return;
            frm单元复制& f = dialog(buildingCopy_);
            f.prepare(currentBuildingId_, Text2_0->text());
            showModeless(f);
        },
        ErrorBox::numbered(AppTitle()));
}

void Frm产业信息管理::Command5_Click()
{
    RunHandler(
        [this] {
            std::vector<frm室复制::SourceRoom> rooms;
            // The copy window gets its own list of the shown numbers and room IDs, so later
            // changes to rooms_ do not reach it.
            for (const ListedRoom& r : rooms_) rooms.push_back({listedRoomNumber(r), r.stored.S_ID});
            frm室复制& f = dialog(roomCopy_);
            f.prepare(currentBuildingId_, rooms);
            showModeless(f);
        },
        ErrorBox::numbered(AppTitle()));
}

void Frm产业信息管理::Command6_Click()
{
    RunHandler(
        [this] {
            frm室数据输入& f = dialog(roomEntry_);
            f.prepareNew(currentBuildingId_, Text2_0->text());
            ExecModal(f);
        },
        ErrorBox::numbered(AppTitle()));
}

void Frm产业信息管理::Command7_Click()
{
    RunHandler(
        [this] {
            const int row = Grid2->row();
            // Excludes the header and a row number left beyond the end of the grid.
            if (row < 1 || row >= Grid2->rows()) return;
            frm室数据输入& f = dialog(roomEntry_);
            const bool wasShown = f.isVisible();
            f.prepareChange(row, roomIdAt(row), currentBuildingId_, Text2_0->text(), !editAllowed_);
            // An open window lists the other room's facilities now; a hidden one does when shown.
            if (wasShown) f.Form_Activate();
            showModeless(f);
        },
        ErrorBox::numbered(AppTitle()));
}

void Frm产业信息管理::Command10_Click()
{
    RunHandler(
        [this] {
            const int row = Grid2->row();
            if (row < 1 || row > int(rooms_.size())) return;
            // Number and ID are copied out before any question is asked, so the prompts and the
            // delete refer to the same room.
            const QString room = listedRoomNumber(rooms_[size_t(row - 1)]);
            const qint64 roomId = rooms_[size_t(row - 1)].stored.S_ID;
            if (MsgBox("确定要删除[" + room + "]数据", vb::vbYesNo) != vb::vbYes) return;
            const QString refused = Text2_0->text() + room + "已进户,不能删除该记录";
            // Checked before the second question, so the user is not asked about related data for
            // a room that can't be deleted anyway.
            if (data::registry::RoomHasHouseholds(db(), roomId)) {
                MsgBox(refused, vb::vbExclamation);
                return;
            }
            const QString question = "如存在与" + Text2_0->text() + room + "室还有未删除的相连数据\r\n是否要删除这些数据?\r\n\r\n"
                                     "[是]-删除\r\n[否]-不删除\r\n[取消]-不执行删除室操作\r\n\r\n请选择操作";
            // Yes deletes the room and its related data, No deletes the room without asking for
            // the related data to go, and Cancel stops with nothing changed.
            const int answer = MsgBox(question, vb::vbYesNoCancel | vb::vbExclamation);
            if (answer == vb::vbCancel) return;
            // The check is made again inside the delete: a household may have moved in meanwhile.
            if (DeleteRoom(db(), roomId, answer == vb::vbYes) == RoomDeletion::HasHouseholds) {
                MsgBox(refused, vb::vbExclamation);
                return;
            }
            // The grid changes only after the database delete went through. If rooms remain,
            // Grid2_Click selects the row that moved into the gap.
            if (removeCurrentListedRow(*Grid2, rooms_, roomCount_)) Grid2_Click();
        },
        ErrorBox::procedure("室删除"));
}

void Frm产业信息管理::Command9_Click()
{
    RunHandler(
        [this] {
            // Kept in a local so that the check, the question, the delete and the search for the
            // grid row all mean the same building.
            const qint64 buildingId = currentBuildingId_;
            if (buildingId == 0) return;
            const QString refused = QStringLiteral("室数据未删除,不能删除楼数据");
            if (!data::registry::RoomRowsOfBuilding(db(), buildingId).empty()) {
                MsgBox(refused);
                return;
            }
            if (MsgBox("是否要删除[" + Text2_0->text() + "]", vb::vbYesNo) != vb::vbYes) return;
            // Rooms added by another workstation after the check still refuse the delete.
            if (data::registry::DeleteBuilding(db(), buildingId) == data::registry::BuildingDeletion::HasRooms) {
                MsgBox(refused);
                return;
            }
            const int row = Grid1->row();
            // The current grid row can differ from the current building, and
            // removeCurrentListedRow works on the grid's row. Without this step another building's
            // row would vanish.
            if (buildingIdAt(row) != buildingId) {
                // The grid's current row is another building's: remove the deleted one's row.
                for (int r = 1; r < Grid1->rows(); ++r)
                    if (buildingIdAt(r) == buildingId) Grid1->setRow(r);
            }
            // While buildings remain, Grid1_Click makes the neighbouring row current and loads its
            // rooms. Otherwise the ID goes back to 0 and the room grid is emptied.
            if (removeCurrentListedRow(*Grid1, buildings_, buildingCount_)) {
                Grid1_Click();
            } else {
                currentBuildingId_ = 0;
                clearRooms();
                roomCount_ = 0;
            }
        },
        ErrorBox::procedure("楼删除处理"));
}

void Frm产业信息管理::Command8_Click()
{
    RunHandler(
        [this] {
            // No does not cancel: it goes on to total the current building alone. Yes totals the
            // whole office and reloads the grid through Combo1_Click.
            if (MsgBox("是否要计算全部单元的面积?", vb::vbYesNo | vb::vbInformation) == vb::vbYes) {
                data::registry::TotalAreasOfOffice(db(), officeCode());
                Combo1_Click();
                return;
            }
            const int row = Grid1->row();
            const qint64 buildingId = buildingIdAt(row);
            // A non-zero ID also proves that row lies within buildings_, which the index row - 1
            // below relies on.
            if (buildingId == 0) return;
            // Stored first: a failed update leaves the grid as it was.
            const data::registry::AreaSums sums = TotalAreasOfBuilding(db(), buildingId);
            data::registry::BuildingGridRow& listed = buildings_[size_t(row - 1)];
            listed.buildingArea = sums.buildingArea;
            listed.livingArea = sums.livingArea;
            listed.parkingArea = sums.parkingArea;
            // Redraws from the element just changed, so grid and vector show the same three sums.
            drawBuildingRow(row);
        },
        ErrorBox::numbered(AppTitle()));
}

void Frm产业信息管理::Form_Load()
{
    RunHandler(
        [this] {
            ShowDepartment(*StatusBar1);
            for (int c = 0; c < Grid1->cols(); ++c) Grid1->setFixedAlignment(c, flex::AlignCenterCenter);
            clearBuildings();
            clearRooms();
            // The ID columns are hidden by width 0. Code that widens columns sets them back to 0
            // afterwards.
            Grid1->setColWidth(kBuildingKeyCol, 0);
            Grid2->setColWidth(kRoomKeyCol, 0);
            Combo1->Clear();
            for (const QString& office : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo1->AddItem(office);
        },
        ErrorBox::numbered(AppTitle()));
}

void Frm产业信息管理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void Frm产业信息管理::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // As Form_Resize selects the first tab, any resize while the room tab is open switches back to
    // the buildings.
    Form_Resize();
}

// The layouts follow the size; what stays of the rule is that a resize shows the building tab.
void Frm产业信息管理::Form_Resize() { SSTab1->setCurrentIndex(0); }

void Frm产业信息管理::SSTab1_Click() {}

QString Frm产业信息管理::officeCode() const
{
    // Gives empty text while no office is chosen, so the combo's text is not read without a
    // selection.
    return Combo1->ListIndex() < 0 ? QString() : OfficeCodeOf(Combo1->Text()).trimmed();
}

qint64 Frm产业信息管理::buildingIdAt(int gridRow) const
{
    // Grid row 1 is element 0. The header and rows beyond the list give 0, which callers treat as
    // no building.
    return gridRow > 0 && gridRow <= int(buildings_.size()) ? buildings_[size_t(gridRow - 1)].L_ID : 0;
}

qint64 Frm产业信息管理::roomIdAt(int gridRow) const
{
    return gridRow > 0 && gridRow <= int(rooms_.size()) ? rooms_[size_t(gridRow - 1)].stored.S_ID : 0;
}

int Frm产业信息管理::roomGridRow(qint64 roomId) const
{
    // The inverse of roomIdAt: a room at index 4 is in grid row 5, and an ID that is not listed
    // gives -1.
    for (size_t i = 0; i < rooms_.size(); ++i)
        if (rooms_[i].stored.S_ID == roomId) return int(i) + 1;
    return -1;
}

void Frm产业信息管理::clearBuildings()
{
    // Vector and grid are emptied together, leaving the header row. The counter is not touched, so
    // callers that need it at zero reset it themselves.
    buildings_.clear();
    Grid1->setRows(1);
}

void Frm产业信息管理::clearRooms()
{
    rooms_.clear();
    Grid2->setRows(1);
}

void Frm产业信息管理::growColumns(FlexGrid& grid, int gridRow, int lastCol)
{
    // The same row is passed as first and last, so a fill measures each row once as it is written
    // and does not go through the whole grid again.
    GrowColumnWidthsToCells(grid, measure_, kWidthMargin, 0, lastCol, gridRow, gridRow);
}

void Frm产业信息管理::selectWholeRow(FlexGrid& grid, int gridRow)
{
    // Row and column fix the starting cell first. The selection is then stretched to the last
    // column, which marks the full row.
    grid.setRow(gridRow);
    grid.setCol(0);
    grid.setRowSel(gridRow);
    grid.setColSel(grid.cols() - 1);
}

void Frm产业信息管理::fillBuildingRow(int gridRow, const data::registry::BuildingGridRow& building)
{
    // Stored before drawing, because drawBuildingRow takes its texts from buildings_ and not from
    // a parameter.
    listedAt(buildings_, gridRow) = building;
    drawBuildingRow(gridRow);
}

void Frm产业信息管理::drawBuildingRow(int gridRow)
{
    // The row must already be in buildings_ and exist in the grid, as there is no range check
    // here.
    const data::registry::BuildingGridRow& b = buildings_[size_t(gridRow - 1)];
    const QString texts[12] = {QString::number(gridRow), b.number,       b.address,    b.kind,
                               b.startDate,              b.acceptance,   b.floors,     b.buildingArea,
                               b.livingArea,             b.parkingArea,  b.remark,     QString::number(b.L_ID)};
    for (int c = 0; c < 12; ++c) Grid1->setTextMatrix(gridRow, c, texts[c]);
}

void Frm产业信息管理::fillRoomRow(int gridRow, const ListedRoom& room)
{
    listedAt(rooms_, gridRow) = room;
    const data::registry::RoomGridRow& r = room.stored;
    // Rows loaded by ShiShuJu show areas with two decimals, while rows written through
    // writeRoomRow show the stored text as it is.
    const bool formatAreas = room.ownFill;
    const QString texts[10] = {QString::number(gridRow),
                               listedRoomNumber(room),
                               r.propertyNo,
                               r.floor,
                               r.roomType,
                               areaText(r.buildingArea, formatAreas),
                               areaText(r.livingArea, formatAreas),
                               areaText(r.parkingArea, formatAreas),
                               QStringLiteral("…"),
                               QString::number(r.S_ID)};
    for (int c = 0; c < 10; ++c) Grid2->setTextMatrix(gridRow, c, texts[c]);
}

void Frm产业信息管理::writeBuildingRow(int gridRow, const data::registry::BuildingGridRow& building)
{
    fillBuildingRow(gridRow, building);
    // cols() - 2 is 10 here, the last column before the hidden key column 11.
    growColumns(*Grid1, gridRow, Grid1->cols() - 2);
    Grid1->setColWidth(kBuildingKeyCol, 0);
}

int Frm产业信息管理::appendBuildingRow(const data::registry::BuildingGridRow& building)
{
    // The old row count is the index of the new row: a header and two buildings make 3 rows, so
    // the new building goes into row 3. The grid must grow before the row is written.
    const int gridRow = Grid1->rows();
    Grid1->setRows(gridRow + 1);
    writeBuildingRow(gridRow, building);
    return gridRow;
}

void Frm产业信息管理::writeRoomRow(int gridRow, const data::registry::RoomGridRow& room)
{
    // false marks the row as not coming from the own fill, which changes how its number and areas
    // are shown.
    fillRoomRow(gridRow, {room, false});
    growColumns(*Grid2, gridRow, Grid2->cols() - 2);
    Grid2->setColWidth(kRoomKeyCol, 0);
}

int Frm产业信息管理::appendRoomRow(const data::registry::RoomGridRow& room)
{
    const int gridRow = Grid2->rows();
    Grid2->setRows(gridRow + 1);
    writeRoomRow(gridRow, room);
    return gridRow;
}

void Frm产业信息管理::Combo1_Click()
{
    QElapsedTimer timer;
    timer.start();
    RunHandler(
        [this, &timer] {
            if (Combo1->ListIndex() < 0) return;
            const QString office = officeCode();
            const auto defaults = TakeoverDefaultsOf(db(), office);
            // Kept for 生成默认业主, which uses them for rooms of this office. An office without
            // defaults sets both to empty text, so those of the office before do not linger.
            defaultName_ = defaults ? defaults->name : QString();
            defaultNature_ = defaults ? defaults->natureCode : QString();
            clearBuildings();
            clearRooms();
            editAllowed_ = !IsPropertyEditLocked(office);
            const std::vector<data::registry::BuildingGridRow> buildings = data::registry::BuildingRowsOfOffice(db(), office);
            roomCount_ = 0;
            buildingCount_ = 0;
            // Redrawing is off while the rows are filled, so the grid is not painted again for
            // each cell.
            Grid1->setRedraw(false);
            Grid1->setRows(int(buildings.size()) + 1);
            buildings_.reserve(buildings.size());
            for (const data::registry::BuildingGridRow& b : buildings) {
                ++buildingCount_;
                fillBuildingRow(buildingCount_, b);
                growColumns(*Grid1, buildingCount_, 10);
                StatusBar1->setPanelText(1, QStringLiteral("正在刷新 记录数") + QString::number(buildingCount_));
            }
            Grid1->setRedraw(true);
            // Command1 and Command7 are left out because their windows are told about the lock
            // when they open, so a locked office's records can still be looked at.
            for (QPushButton* b : {Command2, Command3, Command9, Command6, Command10, Command5}) b->setVisible(editAllowed_);
            // Without buildings only adding one makes sense. With buildings, the first is made
            // current and Grid1_Click enables the buttons and loads its rooms.
            if (buildingCount_ == 0) {
                for (QPushButton* b : {Command1, Command3, Command4, Command9}) b->setEnabled(false);
                Command2->setEnabled(true);
            } else {
                Grid1->setRow(1);
                Grid1_Click();
            }
            Grid1->setColWidth(kBuildingKeyCol, 0);
            // Nanoseconds to seconds, so 1500000000 gives 1.5. The time includes loading the rooms
            // of the first building, since Grid1_Click has already run.
            StatusBar1->setPanelText(5, ElapsedText(double(timer.nsecsElapsed()) / 1e9));
        },
        ErrorBox::procedure("Combo1_Click"));
}

void Frm产业信息管理::Grid1_Click()
{
    RunHandler(
        [this] {
            // The rooms of the building shown before go first, so they can't remain under a new
            // selection if something below fails.
            clearRooms();
            if (buildings_.empty()) return;
            for (QPushButton* b : {Command1, Command9, Command3, Command4, Command2}) b->setEnabled(true);
            // The header row 0 counts as the first building, and a row past the end as the last
            // one.
            const int row = std::clamp(Grid1->row(), 1, int(buildings_.size()));
            selectWholeRow(*Grid1, row);
            const data::registry::BuildingGridRow& building = buildings_[size_t(row - 1)];
            Text2_0->setText(building.address);
            currentBuildingId_ = building.L_ID;
            ShiShuJu(currentBuildingId_);
        },
        ErrorBox::procedure("Grid1_Click"));
}

void Frm产业信息管理::ShiShuJu(qint64 buildingId)
{
    RunHandler(
        [this, buildingId] {
            WaitCursor wait;
            const std::vector<data::registry::RoomGridRow> rooms = data::registry::RoomRowsOfBuilding(db(), buildingId);
            clearRooms();
            roomCount_ = 0;
            Grid2->setRedraw(false);
            // One row more than there are rooms, for the header. All rows must exist before
            // fillRoomRow writes to them.
            Grid2->setRows(int(rooms.size()) + 1);
            rooms_.reserve(rooms.size());
            for (const data::registry::RoomGridRow& r : rooms) {
                ++roomCount_;
                fillRoomRow(roomCount_, {r, true});
                // Stops at column 7, leaving out the column with the detail mark and the hidden
                // key.
                growColumns(*Grid2, roomCount_, 7);
            }
            Grid2->setRedraw(true);
            // With rooms present only the total is enabled here; copying, changing and deleting
            // are enabled by Grid2_Click, once a room is picked. An empty building turns all four
            // off.
            if (roomCount_ > 0) {
                Command8->setEnabled(true);
            } else {
                for (QPushButton* b : {Command5, Command7, Command8, Command10}) b->setEnabled(false);
            }
            // Adding is possible in an empty building too, so this does not depend on the count.
            Command6->setEnabled(true);
            Grid2->setColWidth(kRoomKeyCol, 0);
        },
        ErrorBox::numbered(AppTitle()));
}

void Frm产业信息管理::Grid2_Click()
{
    RunHandler(
        [this] {
            if (Grid2->rows() <= 1) return;
            const int row = std::max(Grid2->row(), 1);
            // Only a click on the … column opens the details. The whole-row selection below sets
            // the column back to 0, so a later call after a delete does not open them again.
            if (Grid2->col() == kRoomDetailCol) {
                const QString text = RoomDetailText(RoomDetailsOf(db(), roomIdAt(row)));
                // An open detail window is reused and gets the new text. Its parent is the
                // top-level window, which is why the destructor deletes it separately.
                if (!detail_) detail_ = new Frm室详细信息(this->window());
                // RoomDetailText ends its lines with a carriage return and a line feed; the text
                // box is given plain line feeds.
                detail_->Text1->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                detail_->show();
                detail_->raise();
                detail_->activateWindow();
            }
            selectWholeRow(*Grid2, row);
            for (QPushButton* b : {Command5, Command6, Command7, Command8, Command10, Command13}) b->setEnabled(true);
        },
        ErrorBox::numbered(AppTitle()));
}

void Frm产业信息管理::生成默认业主(qint64 roomId)
{
    // Office, name and nature come from the current choice in Combo1, so the room must belong to
    // that office.
    RunHandler([this, roomId] { ApplyTakeoverDefaults(db(), roomId, {0, officeCode(), defaultName_, defaultNature_}); },
               ErrorBox::numbered(AppTitle()));
}
