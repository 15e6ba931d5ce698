/*
 * Edits one building at a time: the opener hands over an office and its buildings through one of
 * the two prepare calls, and a row chosen in the list is loaded from the database into the boxes.
 * Saving goes the other way: the boxes are checked and gathered into a record, which is inserted
 * in adding mode and otherwise updates the chosen row's building. The list's selection decides
 * which building is meant, the add button's caption decides the mode, and the office code decides
 * whether saving is allowed. A prepare call must therefore come before the dialog is used.
 */
#include "register/frm门牌号数据输入.h"
#include "platform/db/Db.h"
#include "shell/WindowHelpers.h"

#include "data/register/BuildingData.h"
#include "platform/Clock.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/db/TextOrNull.h"
#include "register/EditorControls.h"
#include "register/RegisterNumbers.h"
#include "register/frm室数据输入New.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <stdexcept>

namespace {

// These captions double as the mode: the dialog is adding exactly while Command4 shows kCancelAdd.
// The two texts must stay different, and changing the caption elsewhere switches what a save does.
const QString kAdd = QStringLiteral("新增门牌");
const QString kCancelAdd = QStringLiteral("取消新增");

} // namespace

frm门牌号数据输入::frm门牌号数据输入(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm门牌号数据输入");
    setWindowTitle("门牌号数据输入");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Text2 = editorTitle(this, "Text2", "color: rgb(255, 128, 0);");
    Command6 = named(new QPushButton(this), "Command6");
    Command6->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    Frame1 = named(new QFrame(this), "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    // Indexes 1 to 4 stay null, so code that walks these boxes has to name the indexes it wants.
    for (int i : {0, 5, 6, 7, 8, 9, 10}) Text1[i] = named(new QLineEdit(Frame1), "Text1", i);
    Text1_11 = named(new QPlainTextEdit(Frame1), "Text1", 11);
    cobLYSX = named(new ComboBox(Frame1), "cobLYSX");
    // Typed kinds are accepted but not added to the list. The combo must be editable before its
    // lineEdit() is used below, since a fixed-choice combo has none.
    cobLYSX->setEditable(true);
    cobLYSX->setInsertPolicy(QComboBox::NoInsert);
    cobLYSX->lineEdit()->setMaxLength(50);
    auto box = [&](const QString& name, int maxLength) {
        auto* e = named(new QLineEdit(Frame1), name);
        e->setMaxLength(maxLength);
        return e;
    };
    txtDZ1 = box("txtDZ1", 100), txtZ1 = box("txtZ1", 20), txtDZ2 = box("txtDZ2", 100), txtZ2 = box("txtZ2", 20);
    txtDZ3 = box("txtDZ3", 100), txtZ3 = box("txtZ3", 20), txtDZ4 = box("txtDZ4", 100), txtZ4 = box("txtZ4", 20);
    txtDZ1_ENG = box("txtDZ1_ENG", 100), txtZ1_ENG = box("txtZ1_ENG", 20);
    txtDZ2_ENG = box("txtDZ2_ENG", 100), txtZ2_ENG = box("txtZ2_ENG", 20);
    txtDZ3_ENG = box("txtDZ3_ENG", 100), txtZ3_ENG = box("txtZ3_ENG", 20);
    txtDZ4_ENG = box("txtDZ4_ENG", 100), txtZ4_ENG = box("txtZ4_ENG", 20);
    Text1[0]->setMaxLength(50);
    Text1[6]->setMaxLength(50);
    lblHint = named(new QLabel("门牌号示例：中山路 100弄 5号", Frame1), "lblHint");
    Text1_11->setFixedHeight(Text1_11->fontMetrics().lineSpacing() * 4 + 12);

    // Each address: the part (road, lane, number) and its word, two to a row.
    const std::vector<QLineEdit*> chinese = chineseAddressBoxes();
    const std::vector<QLineEdit*> english = englishAddressBoxes();
    form::Fields names;
    names.add("幢 编 号", Text1[0]).add("楼宇属性", cobLYSX).next();
    // The box lists alternate part and word, so address k+1 takes entries 2k and 2k+1: for k = 1
    // these are txtDZ2 and txtZ2 under 地址2. Odd k ends the layout row.
    for (int k = 0; k < 4; ++k) {
        names.add(QStringLiteral("地址%1").arg(k + 1), {{chinese[size_t(2 * k)], 3}, {chinese[size_t(2 * k + 1)], 1}});
        if (k % 2) names.next();
    }
    names.add(lblHint, 2).next();
    for (int k = 0; k < 4; ++k) {
        names.add(QStringLiteral("地址%1(英文)").arg(k + 1), {{english[size_t(2 * k)], 3}, {english[size_t(2 * k + 1)], 1}});
        if (k % 2) names.next();
    }
    form::Fields figures;
    figures.add("接管日期", Text1[5]).add("接管验收", Text1[6]).add("楼 层 数", Text1[7]).next();
    figures.add("住房面积", Text1[9]).add("车位面积", Text1[10]).add("建筑面积", Text1[8]).next();
    figures.add("备    注", Text1_11, 3);
    form::column(Frame1, {names.layout(), figures.layout(), form::stretch});

    List1 = named(new ListBox(this), "List1");
    List1->hide();

    Check1 = named(new QCheckBox("连续新增", this), "Check1");
    Command3[0] = named(new QPushButton("▼", this), "Command3", 0);
    Command3[1] = named(new QPushButton("▲", this), "Command3", 1);
    Command4 = named(new QPushButton(kAdd, this), "Command4");
    Command1 = named(new QPushButton("确定(&R)", this), "Command1");
    Command5 = named(new QPushButton("室数据处理", this), "Command5");
    Command2 = named(new QPushButton("关闭(&C)", this), "Command2");

    form::column(this, {form::row({{Text2, 1}, Command6}),
                        {form::overlay({Frame1, List1}), 1},
                        form::row({Check1, Command3[0], Command3[1], Command4, Command1, Command5, form::stretch,
                                   Command2})});
    form::setStartingSize(*this, {642, 452});

    noEnterButtons({Command6, Command3[0], Command3[1], Command4, Command1, Command5, Command2});
    // Rooms need a loaded building and stepping needs a filled list, so these wait for
    // loadSelectedBuilding and prepareForOffice.
    Command5->setEnabled(false);
    Command3[0]->setEnabled(false);
    Command3[1]->setEnabled(false);

    const BuildingBoxes boxes = buildingBoxes();
    QList<QWidget*> order = boxes.tabOrder();
    order << Command1 << Command4 << Check1 << Command5 << Text2 << Command3[1] << Command3[0] << Command6 << List1
          << Command2;
    // Chains each neighbouring pair, so the order of the list is the Tab order. All the widgets
    // must exist by now.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    boxes.attachKeys(*this);

    // Only the Chinese boxes feed the name across the top; the English ones are stored without
    // changing it.
    for (QLineEdit* e : chinese) connect(e, &QLineEdit::textChanged, this, [this] { addressChanged(); });
    for (QLineEdit* e : {Text1[9], Text1[10]}) connect(e, &QLineEdit::textChanged, this, [this] { areaChanged(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3[0], [this] { Command3_Click(0); }}, {Command3[1], [this] { Command3_Click(1); }},
                    {Command4, [this] { Command4_Click(); }}, {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
    List1->Click = [this] { List1_Click(); };

    // Runs last because it fills cobLYSX, which has to exist first.
    Form_Load();
}

// The order is a contract: part then word, addresses 1 to 4. The layout, the name in
// addressChanged and BuildingBoxes take the boxes by it, and englishAddressBoxes keeps the same
// order.
std::vector<QLineEdit*> frm门牌号数据输入::chineseAddressBoxes() const
{
    return {txtDZ1, txtZ1, txtDZ2, txtZ2, txtDZ3, txtZ3, txtDZ4, txtZ4};
}

std::vector<QLineEdit*> frm门牌号数据输入::englishAddressBoxes() const
{
    return {txtDZ1_ENG, txtZ1_ENG, txtDZ2_ENG, txtZ2_ENG, txtDZ3_ENG, txtZ3_ENG, txtDZ4_ENG, txtZ4_ENG};
}

BuildingBoxes frm门牌号数据输入::buildingBoxes() const
{
    return {Text1, Text1_11, cobLYSX, chineseAddressBoxes(), englishAddressBoxes()};
}

// There is no separate flag to keep in step; the mode is read back from the caption.
bool frm门牌号数据输入::addingMode() const { return Command4->text() == kCancelAdd; }

void frm门牌号数据输入::Form_Load()
{
    RunHandler([this] {
        WaitCursor wait;
        cobLYSX->Clear();
        const Rows rows =
            db().query("SELECT DISTINCT 楼宇属性 FROM 楼宇属性 WHERE 楼宇属性 IS NOT NULL ORDER BY 楼宇属性");
        for (const Row& r : rows) cobLYSX->AddItem(r.text(0));
        if (cobLYSX->ListCount() > 0) cobLYSX->setListIndex(0);
    });
}

// The office code is stored first because applyEditLock at the end reads it. With no buildings
// nothing is selected, so the boxes stay as they are and the room button stays disabled.
void frm门牌号数据输入::prepareForOffice(const QString& officeCode, const std::vector<BuildingEntry>& buildings,
                                        qint64 currentBuildingId)
{
    officeCode_ = officeCode;
    Command4->setEnabled(true);
    List1->Clear();
    for (const BuildingEntry& b : buildings) List1->AddItem(b.name, b.L_ID);
    if (List1->ListCount() > 0) {
        // Row 0 stands when no entry carries currentBuildingId. With ids 11, 12, 13 and a current
        // id of 12 the loop stops at index 1.
        int index = 0;
        for (int i = 0; i < List1->ListCount(); ++i)
            if (List1->ItemData(i).toLongLong() == currentBuildingId) {
                index = i;
                break;
            }
        // Selecting the row is what loads the building, by way of List1's Click.
        List1->setListIndex(index);
    }
    Command3[0]->setEnabled(true);
    Command3[1]->setEnabled(true);
    applyEditLock();
}

// The list gets a single entry so that loading and saving work as for a whole office. With
// Command4 disabled the mode cannot become adding, so a save here updates this building. Loading
// enables Command5 again, but it stays out of reach because it is hidden.
void frm门牌号数据输入::prepareSingleBuilding(const QString& officeCode, qint64 buildingId, const QString& name)
{
    Command5->hide();
    Command6->hide();
    Check1->hide();
    Command3[0]->hide();
    Command3[1]->hide();
    Command4->setEnabled(false);
    List1->Clear();
    officeCode_ = officeCode;
    List1->AddItem(name, buildingId);
    List1->setListIndex(0);
    applyEditLock();
}

void frm门牌号数据输入::applyEditLock()
{
    // A locked office's buildings can be looked at here, not changed.
    Command1->setEnabled(!IsPropertyEditLocked(officeCode_));
}

void frm门牌号数据输入::clearForm()
{
    for (QLineEdit* e : chineseAddressBoxes()) e->clear();
    for (QLineEdit* e : englishAddressBoxes()) e->clear();
    for (int i : {0, 6, 7, 8, 9, 10}) Text1[i]->clear();
    Text1_11->clear();
    Text1[5]->clear();
    cobLYSX->setEditText(QString());
    Text1[0]->setFocus();
}

// Also runs while a building is being loaded, since loading_ does not hold it back; that is how
// the name at the top follows the chosen building.
void frm门牌号数据输入::addressChanged()
{
    QStringList parts;
    for (QLineEdit* e : chineseAddressBoxes()) parts << e->text();
    Text2->setText(HouseNumberName(parts));
}

void frm门牌号数据输入::areaChanged()
{
    // A stored 建筑面积 is shown as it was stored; only changes made here recompute it.
    if (loading_) return;
    Text1[8]->setText(AreaSumText(Text1[9]->text(), Text1[10]->text()));
}

void frm门牌号数据输入::List1_Click() { loadSelectedBuilding(); }

void frm门牌号数据输入::loadSelectedBuilding()
{
    const int index = List1->ListIndex();
    // Nothing is selected, so there is no id to load.
    if (index < 0) return;
    RunHandler([this, index] {
        if (const auto building = data::registry::LoadBuilding(db(), List1->ItemData(index).toLongLong())) {
            // Setting 住房面积 or 车位面积 fires areaChanged. Text1[10] is filled after Text1[8], so
            // without this flag the stored 建筑面积 would be overwritten by the sum. The rollback
            // clears the flag even when an exception leaves the block.
            const QScopedValueRollback<bool> loading(loading_, true);
            buildingBoxes().showAddresses(*building);
            Text1[0]->setText(building->number);
            // Set as text rather than by index, so a stored kind that is not among the listed ones
            // still shows.
            cobLYSX->setEditText(building->kind);
            Text1[6]->setText(building->acceptance);
            Text1[7]->setText(building->floors);
            Text1[9]->setText(building->livingArea);
            Text1[8]->setText(building->buildingArea);
            Text1[10]->setText(building->parkingArea);
            Text1[5]->setText(building->startDate);
            Text1_11->setPlainText(building->remark);
        }
        List1->hide();
        Command5->setEnabled(true);
        // Choosing a building while adding leaves adding mode, so the next save updates that
        // building.
        Command4->setText(kAdd);
    });
}

// Checks stop at the first bad value, and the record may then be half filled; the caller has to
// drop it when the result is false.
bool frm门牌号数据输入::readBuilding(data::registry::BuildingRecord& building)
{
    building = data::registry::BuildingRecord{};
    if (!Text1[5]->text().isEmpty()) {
        const auto date = parseVbDate(Text1[5]->text());
        if (!date) {
            MsgBox("非法接管日期", vb::vbInformation);
            Text1[5]->setFocus();
            return false;
        }
        // Whatever form the date was typed in, it is kept in one: 5 March 2024 becomes 2024-03-05.
        // An empty box leaves the field empty.
        building.startDate = date->date().toString("yyyy-MM-dd");
    }
    struct NumberField { int index; const char* message; QString* column; };
    // Each entry pairs a box with the record field it fills, and the order settles which error is
    // reported first: floors, then the two part areas, then 建筑面积. Empty boxes are skipped and
    // leave their field empty.
    for (const NumberField& f : {NumberField{7, "非法楼层数", &building.floors},
                                 NumberField{9, "非法住房面积", &building.livingArea},
                                 NumberField{10, "非法车位面积", &building.parkingArea},
                                 NumberField{8, "非法建筑面积", &building.buildingArea}}) {
        const QString typed = Text1[f.index]->text();
        if (typed.isEmpty()) continue;
        const auto number = NumericColumnText(typed);
        if (!number) {
            MsgBox(QString::fromUtf8(f.message), vb::vbInformation);
            Text1[f.index]->setFocus();
            return false;
        }
        *f.column = *number;
    }
    // A plain text edit has no maximum length of its own, so the limit is kept here: 500 passes,
    // 501 is refused. size() counts UTF-16 units, so a character outside the basic plane counts as
    // two.
    if (Text1_11->toPlainText().size() > 500) {
        MsgBox("备注不能超过500个字", vb::vbInformation);
        Text1_11->setFocus();
        return false;
    }
    if (cobLYSX->Text().isEmpty()) {
        MsgBox("楼宇属性不能为空!", vb::vbInformation);
        return false;
    }

    building.office = officeCode_;
    building.number = Text1[0]->text();
    building.kind = cobLYSX->Text();
    buildingBoxes().readAddresses(building);
    building.acceptance = Text1[6]->text();
    building.remark = Text1_11->toPlainText();
    // The user and the time are taken afresh at each save, for new and changed buildings alike.
    building.operatorId = currentUser().gUserId;
    building.updatedAt = Now().toString("yyyy-MM-dd HH:mm:ss");
    return true;
}

void frm门牌号数据输入::Command1_Click()
{
    RunHandler([this] {
        if (txtDZ1->text().isEmpty() && txtDZ2->text().isEmpty() && txtDZ3->text().isEmpty()
            && txtDZ4->text().isEmpty()) {
            MsgBox("至少填写一种地址栏和字号栏!", vb::vbInformation);
            return;
        }
        // Asked again at save time, because the button's state was settled when the dialog was
        // prepared and the lock may have changed since.
        if (IsPropertyEditLocked(officeCode_)) {
            MsgBox(kPropertyLockedMessage, vb::vbInformation);
            return;
        }
        data::registry::BuildingRecord building;
        if (!readBuilding(building)) return;

        if (addingMode()) {
            // Saving without an id inserts the building and hands back its new L_ID, which the
            // list row needs for later loads and edits.
            const qint64 id = *data::registry::SaveBuilding(db(), building, std::nullopt);
            List1->AddItem(Text2->text(), id);
            // With 连续新增 ticked the boxes are emptied and adding goes on. Otherwise the new last
            // row is selected, which loads it and puts the caption back to kAdd, ending adding
            // mode.
            if (Check1->isChecked()) clearForm();
            else List1->setListIndex(List1->ListCount() - 1);
            return;
        }

        const int index = List1->ListIndex();
        if (index < 0) throw std::runtime_error("没有选择要修改的门牌");
        // An edit must not end a building: the columns this screen does not show stay as they are.
        // Nothing when the building no longer exists.
        if (!data::registry::SaveBuilding(db(), building, List1->ItemData(index).toLongLong())) return;
        // Renames the row in place, so the selection and the building's id in the item data are
        // kept.
        List1->item(index)->setText(Text2->text());
    });
}

void frm门牌号数据输入::Command2_Click() { UnloadWindow(*this); }

void frm门牌号数据输入::Command3_Click(int Index)
{
    RunHandler([this, Index] { StepThroughList(*List1, Index); });
}

// Entering adding mode leaves the boxes as they are, so a new building can start from the one
// shown. The room button is disabled, as the building being typed has no id yet. Cancelling
// reloads the selected building, which discards what was typed and enables that button again.
void frm门牌号数据输入::Command4_Click()
{
    if (!addingMode()) {
        Command4->setText(kCancelAdd);
        Command5->setEnabled(false);
        return;
    }
    Command4->setText(kAdd);
    Command5->setEnabled(false);
    if (List1->ListIndex() < 0) {
        MsgBox(QString(), vb::vbOKOnly);
        showBuildingList();
    } else {
        loadSelectedBuilding();
    }
}

void frm门牌号数据输入::Command5_Click()
{
    RunHandler([this] {
        const int index = List1->ListIndex();
        if (index < 0) return;
        const qint64 buildingId = List1->ItemData(index).toLongLong();
        frm室数据输入New editor(this);
        // The room editor gets its building, office and rooms before it is shown, and lives only
        // until ExecModal returns.
        editor.prepareForBuilding(buildingId, officeCode_, RoomsOfBuilding(db(), buildingId));
        ExecModal(editor);
    });
}

void frm门牌号数据输入::Command6_Click()
{
    if (List1->isHidden()) showBuildingList();
    else List1->hide();
}

void frm门牌号数据输入::showBuildingList()
{
    List1->show();
    // The list shares its place with Frame1, so it has to be raised to lie on top of the boxes.
    List1->raise();
}

// QDialog's own handler rejects the dialog on Escape, so that key is swallowed before reaching it;
// other keys pass through.
void frm门牌号数据输入::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape closes nothing.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}
