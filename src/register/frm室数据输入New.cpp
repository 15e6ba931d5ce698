/*
 * Edits one room's record in 室表 or adds rooms to a building, with the room's charge standards in a
 * frame below. An opener first calls prepareForBuilding or prepareForDashboard; the first showing
 * then runs Form_Activate, which fills the office's lists and loads a preselected room.
 * loadedIndex_ links the steps: loading a room from List1 sets it, Command9_Click resets it to -1,
 * and Command1_Click updates or inserts accordingly. Stored codes missing from the combo lists are
 * kept aside while a room is loaded, so that saving does not lose them.
 */
#include "data/reference/HouseNatures.h"
#include "platform/db/Db.h"
#include "shell/WindowHelpers.h"
#include "register/NatureHistoryData.h"
#include "register/RoomSaving.h"
#include "register/frm室数据输入New.h"

#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "platform/db/TextOrNull.h"
#include "register/EditorControls.h"
#include "register/RegisterNumbers.h"
#include "register/frm门牌号数据输入.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>

// Shared by all instances of the dialog: each prepare call sets it anew through applyEditRight,
// and the latest call counts.
bool frm室数据输入New::CanEdit = false;

namespace {

// Entry 0 of the nature, graded-standard and section combos, standing for no value. Real entries
// therefore start at 1, one above their index in the matching vector.
const QString kNone = QStringLiteral("无");

// The 室表 columns of the ten boxes, which a room load fills in this order.
const char* const kRoomColumns[10] = {"室", "S_CYBH", "层次", "房型", "建筑面积", "S_symj", "车位面积", "字", "室_ENG", "字_ENG"};

// The floor and the three areas. Their stored values are shown through PlainNumber, the other
// columns as text.
bool isNumericBox(int index) { return index == 2 || index == 4 || index == 5 || index == 6; }

} // namespace

frm室数据输入New::frm室数据输入New(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm室数据输入New");
    setWindowTitle("室数据输入");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Text3 = editorTitle(this, "Text3", "color: palette(button-text); background: palette(button);");
    Command11 = named(new QPushButton(this), "Command11");
    Command11->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));

    Frame1 = named(new QGroupBox("基本信息", this), "Frame1");
    for (int i = 0; i < 10; ++i) Text1[size_t(i)] = named(new QLineEdit(Frame1), "Text1", i);
    // By box index; 0 sets no limit, which applies to exactly the four numeric boxes.
    const int maxLengths[10] = {30, 50, 0, 50, 0, 0, 0, 20, 30, 20};
    for (int i = 0; i < 10; ++i)
        if (maxLengths[i] > 0) Text1[size_t(i)]->setMaxLength(maxLengths[i]);
    Combo3 = named(new ComboBox(Frame1), "Combo3");
    Combo1 = named(new ComboBox(Frame1), "Combo1");
    Combo2 = named(new ComboBox(Frame1), "Combo2");
    lblGradedInfo = named(new QLabel(Frame1), "lblGradedInfo");
    lblGradedInfo->setStyleSheet("color: red;");

    // The room number and its word side by side, in Chinese and in English.
    form::Fields(Frame1)
        .add("室号", {{Text1[0], 5}, {Text1[7], 2}}).add("室号(英文)", {{Text1[8], 5}, {Text1[9], 2}})
        .add("所处层次", Text1[2]).next()
        .add("段号", Combo3).add("产业编号", Text1[1]).add("房型", Text1[3]).next()
        .add("车位面积", Text1[6]).add("住房面积", Text1[5]).add("建筑面积", Text1[4]).next()
        .add("房屋性质", Combo1).add("分等收费标准", Combo2, 2).next()
        .add(lblGradedInfo, 3);

    Command3[0] = named(new QPushButton("▶", this), "Command3", 0);
    Command3[1] = named(new QPushButton("◀", this), "Command3", 1);
    Command9 = named(new QPushButton("输入新的数据", this), "Command9");
    Command1 = named(new QPushButton("确定(&R)", this), "Command1");
    Command8 = named(new QPushButton("修改门牌数据", this), "Command8");
    Command2 = named(new QPushButton("关闭", this), "Command2");

    Frame3 = named(new QGroupBox("收费标准设置", this), "Frame3");
    setupStandardsFrame();

    List1 = named(new ListBox(this), "List1");
    List1->hide();

    // The room list covers everything below the title while it shows.
    const auto fields = form::column({Frame1,
                                      form::row({Command3[0], Command3[1], Command9, Command1, Command8, form::stretch,
                                                 Command2}),
                                      {Frame3, 1}});
    fields->setContentsMargins(0, 0, 0, 0);
    form::column(this, {form::row({{Text3, 1}, Command11}), {form::overlay({fields, List1}), 1}});
    form::setStartingSize(*this, {656, 532});

    noEnterButtons({Command11, Command3[0], Command3[1], Command9, Command1, Command8, Command2});
    // Until an opener shows them.
    Command11->hide();
    Command3[0]->hide();
    Command3[1]->hide();
    Command8->hide();
    Command9->setEnabled(false);
    // Stays off until loadSelectedRoom meets a room that has no graded standard stored.
    Combo2->setEnabled(false);

    const QList<QWidget*> order{Text1[0], Text1[7], Text1[8], Text1[9], Text1[1], Text1[2],
                                Text1[3], Text1[6], Text1[5], Text1[4], Combo1,   Command1};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    QList<QWidget*> boxes;
    for (QLineEdit* e : Text1) boxes << e;
    new EnterMovesFocus(this, boxes);
    selectAllOnFocus(boxes);
    attachDecimalKeyFilter(*Text1[2]);
    attachDecimalKeyFilter(*Text1[4]);
    attachDecimalKeyFilter(*Text1[5]);

    // textChanged also fires for changes made in code, so filling the boxes rewrites the title.
    // Code that wants another title has to set Text3 after the boxes.
    for (QLineEdit* e : Text1) connect(e, &QLineEdit::textChanged, this, [this] { titleChanged(); });
    for (QLineEdit* e : {Text1[5], Text1[6]}) connect(e, &QLineEdit::textChanged, this, [this] { areaChanged(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3[0], [this] { Command3_Click(0); }}, {Command3[1], [this] { Command3_Click(1); }},
                    {Command8, [this] { Command8_Click(); }}, {Command9, [this] { Command9_Click(); }},
                    {Command11, [this] { Command11_Click(); }}});
    List1->Click = [this] { List1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };

    // Comes last because it fills controls that must exist by then.
    Form_Load();
}

// Fills the lists that do not depend on the office. The lists that do are left to Form_Activate,
// since the office code is known only after a prepare call.
void frm室数据输入New::Form_Load()
{
    clearStandards();
    RunHandler([this] {
        WaitCursor wait;
        Combo1->Clear();
        natureCodes_.clear();
        Combo1->AddItem(kNone);
        for (const data::reference::HouseNature& nature : data::reference::HouseNatures(db())) {
            Combo1->AddItem(nature.code + u' ' + nature.name);
            // Appended in step with Combo1, so combo entry n belongs to natureCodes_[n - 1].
            natureCodes_.push_back(nature.code);
        }
        List2->Clear();
        // The daily items in use that have a ledger account.
        chargeItems_ = data::reference::ChargeItems(db(), {true, {QStringLiteral("日常收费")}, true});
        // List2 follows the order of chargeItems_, entry for entry, with no leading 无.
        for (const data::reference::ChargeItem& item : chargeItems_) List2->AddItem(item.entry());
    });
}

// Set-up for working through a whole building: the list, the step buttons and the entry of new
// rooms are available, and the edit right comes from the office's lock. Call it before the dialog
// is shown.
void frm室数据输入New::prepareForBuilding(qint64 buildingId, const QString& officeCode,
                                       const std::vector<RoomEntry>& rooms)
{
    List1->Clear();
    // Each entry carries its room's S_ID; loading and saving take the id from there, not from the
    // text.
    for (const RoomEntry& r : rooms) List1->AddItem(r.text, r.S_ID);
    buildingId_ = buildingId;
    Command8->hide();
    Command9->setEnabled(true);
    Command3[0]->show();
    Command3[1]->show();
    Command11->show();
    officeCode_ = officeCode;
    applyEditRight(!IsPropertyEditLocked(officeCode));
}

// Set-up for a single room chosen elsewhere: no stepping and no new rooms, but the building's
// house number can be edited. The caller decides the edit right. Call it before showing, because
// Form_Activate uses the index and office code stored here.
void frm室数据输入New::prepareForDashboard(const QString& buildingAddress, const std::vector<RoomEntry>& rooms,
                                        int selectedIndex, qint64 buildingId, const QString& officeCode,
                                        bool canEdit)
{
    buildingAddress_ = buildingAddress;
    List1->Clear();
    for (const RoomEntry& r : rooms) List1->AddItem(r.text, r.S_ID);
    preselectedIndex_ = selectedIndex;
    buildingId_ = buildingId;
    officeCode_ = officeCode;
    Command8->show();
    Command9->setEnabled(false);
    Command3[0]->hide();
    Command3[1]->hide();
    applyEditRight(canEdit);
}

void frm室数据输入New::applyEditRight(bool canEdit)
{
    // The right governs the three area boxes here and the buttons of the standards frame
    // elsewhere; the other boxes are left alone.
    for (int i : {4, 5, 6}) Text1[size_t(i)]->setReadOnly(!canEdit);
    CanEdit = canEdit;
}

void frm室数据输入New::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog is shown again, yet the lists and the preselected
    // room are to be loaded only the first time. The flag is set before the call so that a nested
    // show event cannot repeat it.
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

void frm室数据输入New::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape closes nothing.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

// Runs on the first showing and again after the house-number editor closes, so it must be
// repeatable: the lists are rebuilt from empty each time.
void frm室数据输入New::Form_Activate()
{
    RunHandler([this] {
        WaitCursor wait;
        // Both lists must be filled before a room is loaded, because loading looks up the room's
        // stored codes in them.
        fillGradedStandards();
        fillSections();
        lblGradedInfo->clear();
        gradedAmount_.clear();
        // An index of -1, or one past the end of the list, loads nothing.
        if (preselectedIndex_ >= 0 && preselectedIndex_ < List1->ListCount()) {
            // Coming back from the house-number editor the entry is still selected: load it again.
            if (List1->ListIndex() == preselectedIndex_) loadSelectedRoom();
            else List1->setListIndex(preselectedIndex_);
        }
        // Placed after the load. Later loads leave these buttons alone when the right is missing,
        // so they stay off.
        if (!CanEdit) {
            Command4->setEnabled(false);
            Command5->setEnabled(false);
            Command6->setEnabled(false);
        }
    });
}

// gradedStandards_[k] belongs to Combo2 entry k + 1; loading and saving both rely on this shift.
void frm室数据输入New::fillGradedStandards()
{
    Combo2->Clear();
    Combo2->AddItem(kNone);
    gradedStandards_ = GradedStandardsOfOffice(db(), officeCode_);
    for (const GradedStandard& s : gradedStandards_) Combo2->AddItem(s.entryText());
}

void frm室数据输入New::fillSections()
{
    Combo3->Clear();
    Combo3->AddItem(kNone);
    // Sorting by length first puts numeric section names in counting order: 2 comes before 10,
    // where plain text order would put 10 first.
    const Rows rows = db().query("SELECT 段号 FROM 公寓电梯分摊段号设置 WHERE 管理处 = ? AND 段号 IS NOT NULL "
                                 "ORDER BY length(段号), 段号",
                                 {officeCode_});
    for (const Row& r : rows) Combo3->AddItem(r.text(0));
}

void frm室数据输入New::titleChanged() { Text3->setText(Text1[0]->text() + Text1[7]->text()); }

void frm室数据输入New::areaChanged()
{
    // Rooms show their stored 建筑面积; only changes made here recompute it.
    if (filling_) return;
    // The building area follows the living and parking areas, so changing either one replaces
    // whatever stood in box 4.
    Text1[4]->setText(AreaSumText(Text1[5]->text(), Text1[6]->text()));
}

// Missing texts count as empty, so an empty list blanks all ten boxes. The guard sets filling_
// back on every way out, including an exception.
void frm室数据输入New::setRoomBoxes(const QStringList& texts)
{
    // Box 4 is filled before boxes 5 and 6; without the flag their change signals would overwrite
    // the stored building area with a sum.
    const QScopedValueRollback<bool> filling(filling_, true);
    for (int i = 0; i < 10; ++i) Text1[size_t(i)]->setText(texts.value(i));
}

void frm室数据输入New::List1_Click() { loadSelectedRoom(); }

// Fills the dialog from the entry selected in List1, reading the room anew from the database.
// Boxes, combos, title and standards are all set here, and loadedIndex_ is set only once the row
// has been read and shown.
void frm室数据输入New::loadSelectedRoom()
{
    const int index = List1->ListIndex();
    if (index < 0) {
        clearStandards();
        Frame3->setEnabled(false);
        return;
    }
    RunHandler([this, index] {
        const qint64 roomId = List1->ItemData(index).toLongLong();
        const auto row = db().queryOne("SELECT 室, 字, 室_ENG, 字_ENG, S_CYBH, 层次, 房型, 建筑面积, S_symj, 车位面积, "
                                       "段, 分等收费标准, 房屋性质 FROM 室表 WHERE S_ID = ?",
                                       {roomId});
        // Left over from the previous room, these would otherwise be saved into this one.
        unlistedSection_.reset();
        unlistedGradedStandard_.reset();
        if (!row) {
            Text3->clear();
            // With no loaded room, the chosen… functions do not fall back to a code kept aside.
            loadedIndex_ = -1;
        } else {
            QStringList texts;
            for (int i = 0; i < 10; ++i) {
                const QString column = QString::fromUtf8(kRoomColumns[i]);
                texts << (isNumericBox(i) ? PlainNumber(row->value(column)) : row->text(column));
            }
            setRoomBoxes(texts);

            if (row->isNull("房屋性质")) {
                Combo1->setListIndex(0);
                Combo1->setEnabled(true);
            } else {
                const auto it = std::find(natureCodes_.begin(), natureCodes_.end(), row->text("房屋性质"));
                // The shift by one skips 无: the third code is at offset 2 and selects entry 3.
                if (it != natureCodes_.end()) Combo1->setListIndex(int(it - natureCodes_.begin()) + 1);
                // A nature once given is changed by the house-nature screen only.
                Combo1->setEnabled(false);
            }

            // Starting from 无 keeps the previous room's standard from showing when this one has
            // none or one the list lacks.
            Combo2->setListIndex(0);
            if (row->isNull("分等收费标准")) {
                Combo2->setEnabled(true);
            } else {
                const QString code = row->text("分等收费标准");
                int found = -1;
                for (size_t k = 0; k < gradedStandards_.size(); ++k)
                    if (gradedStandards_[k].code == code) found = int(k);
                if (found >= 0) {
                    // Disabled first, so that showing the stored standard adds no charge standard.
                    Combo2->setEnabled(false);
                    Combo2->setListIndex(found + 1);
                } else {
                    // The list has no entry for this code, so it is remembered here and
                    // chosenGradedStandard hands it back on saving.
                    unlistedGradedStandard_ = code;
                }
            }

            Combo3->setListIndex(0);
            if (!row->isNull("段")) {
                const int found = Combo3->findText(row->text("段"));
                // Greater than 0 and not 0 or more: entry 0 is 无 and a miss is -1, so in both
                // cases the stored text is kept aside.
                if (found > 0) Combo3->setListIndex(found);
                else unlistedSection_ = row->text("段");
            }

            // Must follow setRoomBoxes, whose change signals set a title without the building's
            // address.
            Text3->setText(buildingAddress_ + List1->List(index));
            loadedIndex_ = index;
        }

        // A cell edit begun for the previous room must not carry over to this one, so the editor
        // is hidden and the button returns to adding before the new list appears.
        hideCellEditor();
        Command4->setText(QStringLiteral("新增"));
        listStandards(roomId, !CanEdit);
        Frame3->setEnabled(true);
        if (CanEdit) {
            Command4->setEnabled(true);
            Command5->setEnabled(true);
            Command6->setEnabled(false);
        }
        List1->hide();
    });
}

// Entry 0 and no selection both give nullopt; entry 3 gives natureCodes_[2].
std::optional<QString> frm室数据输入New::chosenNature() const
{
    const int index = Combo1->ListIndex();
    if (index <= 0) return std::nullopt;
    return natureCodes_[size_t(index - 1)];
}

std::optional<QString> frm室数据输入New::chosenGradedStandard() const
{
    const int index = Combo2->ListIndex();
    // While a room is loaded, 无 can also mean that its stored code is not in the list; that code
    // is then returned so saving keeps it. For a new room there is nothing to keep.
    if (index <= 0) return loadedIndex_ >= 0 ? unlistedGradedStandard_ : std::nullopt;
    return gradedStandards_[size_t(index - 1)].code;
}

std::optional<QString> frm室数据输入New::chosenSection() const
{
    const int index = Combo3->ListIndex();
    // Follows the same rule as the graded standard. The combo's own text is the value, so no
    // parallel vector is needed.
    if (index <= 0) return loadedIndex_ >= 0 ? unlistedSection_ : std::nullopt;
    return Combo3->List(index);
}

// Collects the boxes and combos into a record for saving. The first number that cannot be read
// brings its message, puts the focus in its box and returns false; the record is then only partly
// filled and must not be saved.
bool frm室数据输入New::readRoom(data::registry::RoomRecord& room)
{
    room = data::registry::RoomRecord{};
    struct NumberBox { int index; const char* message; QString* column; };
    for (const NumberBox& b : {NumberBox{2, "非法所处层次", &room.floor}, NumberBox{4, "非法建筑面积", &room.buildingArea},
                               NumberBox{5, "非法住房面积", &room.livingArea},
                               NumberBox{6, "非法车位面积", &room.parkingArea}}) {
        const auto number = LeadingNumberColumnText(Text1[size_t(b.index)]->text());
        if (!number) {
            MsgBox(QString::fromUtf8(b.message), vb::vbInformation);
            Text1[size_t(b.index)]->setFocus();
            return false;
        }
        *b.column = *number;
    }
    room.buildingId = buildingId_;
    room.room = Text1[0]->text();
    room.word = Text1[7]->text();
    room.roomEnglish = Text1[8]->text();
    room.wordEnglish = Text1[9]->text();
    room.propertyNo = Text1[1]->text();
    room.roomType = Text1[3]->text();
    room.section = chosenSection();
    room.gradedStandard = chosenGradedStandard();
    room.nature = chosenNature();
    return true;
}

// Checks come before any write: a title, the office's lock, and a building for a new room. Failing
// one gives a message and leaves the input as typed.
void frm室数据输入New::Command1_Click()
{
    RunHandler([this] {
        if (Text3->text().isEmpty()) {
            MsgBox("请输入室编号或门牌号");
            Text1[0]->setFocus();
            return;
        }
        // The lock is asked for again at this moment and CanEdit is not consulted, since the lock
        // may have changed while the dialog was open.
        if (IsPropertyEditLocked(officeCode_)) {
            MsgBox(kPropertyLockedMessage, vb::vbInformation);
            return;
        }
        // Only a new room needs the building id here; a loaded one is identified by its own S_ID.
        if (loadedIndex_ < 0 && buildingId_ == 0) {
            MsgBox("请先选择门牌", vb::vbInformation);
            return;
        }
        WaitCursor wait;
        // loadedIndex_ decides, not the list's selection, because Command9_Click leaves the
        // selection in place while a new room is being entered.
        if (loadedIndex_ >= 0) saveLoadedRoom(List1->ItemData(loadedIndex_).toLongLong());
        else insertRoom();
    });
}

void frm室数据输入New::saveLoadedRoom(qint64 roomId)
{
    data::registry::RoomRecord room;
    if (!readRoom(room)) return;
    const auto saved = SaveRoom(db(), roomId, room, currentUser().gUserId);
    if (!saved) return;   // the room no longer exists
    // Keeps the list entry in step with the saved number, as the title of the next load is built
    // from it.
    List1->item(loadedIndex_)->setText(Text1[0]->text() + Text1[7]->text());
    // A nature just stored becomes fixed at once, as it would be after loading the room again.
    if (saved->natureGiven) Combo1->setEnabled(false);
}

// Adds the room and clears the form for the next one. loadedIndex_ stays negative, so confirming
// again inserts another room; the new one can be loaded from List1.
void frm室数据输入New::insertRoom()
{
    data::registry::RoomRecord room;
    if (!readRoom(room)) return;
    const qint64 roomId = InsertRoom(db(), room, currentUser().gUserId);
    // The entry carries the id the insert returned, without which the room could not be loaded or
    // saved from the list.
    List1->AddItem(Text1[0]->text() + Text1[7]->text(), roomId);
    setRoomBoxes({});
    clearStandards();
    hideCellEditor();
    Text1[0]->setFocus();
    Text3->clear();
}

void frm室数据输入New::Command2_Click() { UnloadWindow(*this); }

void frm室数据输入New::Command3_Click(int Index)
{
    // Passes on the button's index, 0 for ▶ and 1 for ◀.
    RunHandler([this, Index] { StepThroughList(*List1, Index); });
}

void frm室数据输入New::Command8_Click()
{
    RunHandler([this] {
        // The house number is read anew and not taken from the stored address text; if the
        // building is gone, nothing opens.
        const auto building = db().queryOne(
            QStringLiteral("SELECT L_ID, %1 FROM 楼表 WHERE L_ID = ?").arg(kHouseNumberNameColumns), {buildingId_});
        if (!building) return;
        frm门牌号数据输入 editor(this);
        editor.prepareSingleBuilding(officeCode_, buildingId_, HouseNumberName(*building));
        ExecModal(editor);
        // Refills the lists and loads the preselected room again, so the dialog shows what is
        // stored after the edit.
        Form_Activate();
    });
}

// Turns the dialog from the loaded room to a blank one. Nothing is written until Command1_Click.
void frm室数据输入New::Command9_Click()
{
    setRoomBoxes({});
    clearStandards();
    hideCellEditor();
    Text1[0]->setFocus();
    List1->hide();
    Text3->clear();
    buildingAddress_.clear();
    // Off until a room is loaded, since the standards listed there are read by room id and a new
    // room has none yet.
    Frame3->setEnabled(false);
    // Loading a room with a stored nature had locked this; a new room may be given one.
    Combo1->setEnabled(true);
    // From here on confirming inserts a room, where the old index would have overwritten the one
    // loaded before.
    loadedIndex_ = -1;
}

void frm室数据输入New::Command11_Click()
{
    if (List1->isHidden()) {
        List1->show();
        // The list shares its area with the fields, so it has to be brought to the front to cover
        // them.
        List1->raise();
    } else {
        List1->hide();
    }
}
