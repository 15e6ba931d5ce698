// The dashboard's actions: the house-number and room editors, the household dialog, the
// renovation and lease screens. After each the marked cell shows the room's state as stored now.
#include "register/estate/frm产业信息.h"

#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/StatusBar.h"
#include "register/RegisterData.h"
#include "register/estate/frm业户缴费信息.h"
#include "register/frm室数据输入New.h"
#include "register/frm门牌号数据输入.h"
#include "register/households/frm业户信息.h"
#include "shell/Globals.h"
#include "shell/RoomScreensHandOff.h"


namespace {
constexpr int kEstateMessagePanel = 7;
}

// Works from the stored status of markedRoomId, not from what the grid shows. A room that is gone,
// or a marked position beyond the present rows or columns, leaves the grid as it is. With
// writeText the cell and Label3 also take the stored room text.
void frm产业信息::recolourMarkedCell(bool writeText)
{
    RunHandler([&] {
        const auto room = RoomStatusOf(markedRoomId);
        if (!room || ClickedRow >= MSFlexGrid1->rows() || ClickedCol >= MSFlexGrid1->cols()) return;
        if (writeText) {
            MSFlexGrid1->setTextMatrix(ClickedRow, ClickedCol, room->roomText);
            Label3->setText(room->roomText);
        }
        MSFlexGrid1->setCellBackColor(ClickedRow, ClickedCol, ColourOf(RoomStateOf(room->occupancy)));
    }, ErrorBox::numberedLines());
}

// The button's caption decides the job: under "新增房产信息" it opens the house-number editor, under
// anything else the room editor for the marked row's building.
void frm产业信息::Command1_Click()
{
    if (Command1->text() == "新增房产信息") {
        const qint64 current = MSFlexGrid1->rows() > 0 && MSFlexGrid1->row() < MSFlexGrid1->rows()
                                   ? MSFlexGrid1->rowData(MSFlexGrid1->row())
                                   : 0;
        // Buildings are found by the header colour of column 0, so that colour acts as data: a row
        // painted otherwise is missing from the editor's list.
        std::vector<BuildingEntry> buildings;
        for (int r = 0; r < MSFlexGrid1->rows(); ++r)
            if (MSFlexGrid1->cols() > 0 && MSFlexGrid1->cellBackColor(r, 0) == kHouseNumberHeaderColour)
                buildings.push_back({MSFlexGrid1->rowData(r), MSFlexGrid1->textMatrix(r, 0)});
        frm门牌号数据输入 editor(this);
        editor.prepareForOffice(officeCode(), buildings, current);
        ExecModal(editor);
        StatusBar1->setPanelText(kEstateMessagePanel, "重新刷新数据");
        Combo1_Click();
        return;
    }
    const qint64 building = MSFlexGrid1->rowData(ClickedRow);
    std::vector<RoomEntry> rooms;
    if (!RunHandler([&] { rooms = RoomsOfBuilding(db(), building); }, ErrorBox::numberedLines())) return;
    // Stays -1 when the marked room is not among the building's rooms; the editor then opens
    // without loading one.
    int selected = -1;
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].S_ID == markedRoomId) selected = int(i);
    frm室数据输入New editor(this);
    editor.prepareForDashboard(markedAddress, rooms, selected, building, officeCode(), OfficeEditable);
    ExecModal(editor);
    // The room number may have been edited, so the text is rewritten along with the colour.
    recolourMarkedCell(true);
}

// An id of 0 or below means no household and is passed on as nullopt.
HouseholdDialogRequest frm产业信息::householdRequest(bool viewOnly) const
{
    return {markedRoomId, markedHouseholdId > 0 ? std::optional<qint64>(markedHouseholdId) : std::nullopt, viewOnly};
}

void frm产业信息::Command2_Click()
{
    frm业户信息 dialog(this);
    dialog.prepare(householdRequest(false));
    ExecModal(dialog);
    const std::optional<qint64> household = dialog.result();
    if (!household || *household <= 0) return;
    // The new household goes into both the marked id and the cell arrays, because Command3_Click
    // reads it from the arrays and the other handlers from the marked id.
    markedHouseholdId = *household;
    const size_t i = markedIndex();
    if (i < cells.householdId.size()) cells.householdId[i] = *household;
    if (HouseholdExists(*household)) recolourMarkedCell(false);
}

void frm产业信息::Command3_Click()
{
    if (!ShowRenovation) return;
    const size_t i = markedIndex();
    // An index past the end of an array gives id 0 instead of reading outside it.
    const RenovationRequest request{markedAddress + MSFlexGrid1->textMatrix(ClickedRow, ClickedCol),
                                    i < cells.roomId.size() ? cells.roomId[i] : 0,
                                    i < cells.householdId.size() ? cells.householdId[i] : 0};
    StatusBar1->setPanelText(kEstateMessagePanel, Command3->text());
    ShowRenovation(request);
    if (markedHouseholdId > 0 && HouseholdExists(markedHouseholdId)) recolourMarkedCell(false);
    StatusBar1->setPanelText(kEstateMessagePanel, QString());
}

// A lease needs a household, so a room without one gets the message and nothing opens.
void frm产业信息::Command4_Click()
{
    if (markedHouseholdId <= 0) {
        MsgBox("未入住，不可能租赁 ");
        return;
    }
    if (!ShowLease) return;
    ShowLease({markedAddress + MSFlexGrid1->textMatrix(ClickedRow, ClickedCol), markedHouseholdId});
    if (HouseholdExists(markedHouseholdId)) recolourMarkedCell(false);
}

// Opens the same dialog as Command2_Click but view-only, so no result is read back and the cell
// needs no update.
void frm产业信息::Command5_Click()
{
    frm业户信息 dialog(this);
    dialog.prepare(householdRequest(true));
    ExecModal(dialog);
}

void frm产业信息::Command6_Click()
{
    frm业户缴费信息 payments(this);
    payments.prepare(markedHouseholdId);
    ExecModal(payments);
}
