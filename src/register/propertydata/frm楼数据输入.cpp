/*
 * Builds the dialog that adds or changes one building and copies the saved result back into the
 * main window's grid. After construction, prepareNew or prepareChange sets adding_, gridRow_ and
 * buildingId_, and the save and the stepping buttons work from these three. A save checks the
 * boxes, fills a BuildingRecord, stores it, extends the attribute list if needed and only then
 * touches the grid. Loading goes the other way, from a stored record through loadBuilding into the
 * boxes. Reading, saving and stepping run inside RunHandler with an ErrorBox to report what goes
 * wrong.
 */
#include "register/propertydata/frm楼数据输入.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/StatusBar.h"
#include "platform/VbConvert.h"
#include "platform/db/DbError.h"
#include "register/EditorControls.h"
#include "register/RegisterNumbers.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "register/propertydata/PropertyDataControls.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QKeyEvent>

namespace {

const QString kContinueAdding = QStringLiteral("连续新增");
const QString kContinueChanging = QStringLiteral("连续修改");

// A typed number for a number column; a text that is none ends the save as the database would.
QString numberColumn(const QString& typed)
{
    // A blank box becomes a null QString instead of a zero, so an area left open stays distinct
    // from a typed 0.
    if (typed.isEmpty()) return QString();
    const auto number = NumericColumnText(typed);
    // Command1_Click converts its numbers before it reaches SaveBuilding, so nothing has been
    // written when this leaves the save.
    if (!number) throw NumberedError(13, QStringLiteral("类型不匹配"));
    return *number;
}

} // namespace

frm楼数据输入::frm楼数据输入(Frm产业信息管理& main, QWidget* parent) : QDialog(parent), main_(main)
{
    setObjectName("frm楼数据输入");
    setWindowTitle("楼数据输入");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = named(new QFrame(this), "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    // Slots 1 to 4 stay null and the remark box with index 11 is a separate member, so any loop
    // over Text1 has to name these indexes instead of running from 0 to 10.
    for (int i : {0, 5, 6, 7, 8, 9, 10}) Text1[size_t(i)] = named(new QLineEdit(Frame1), "Text1", i);
    Text1_11 = named(new QPlainTextEdit(Frame1), "Text1", 11);
    Text1_11->setFixedHeight(Text1_11->fontMetrics().lineSpacing() * 4 + 12);
    cobLYSX = named(new ComboBox(Frame1), "cobLYSX");
    cobLYSX->setEditable(true);
    // Pressing Enter in the editable box must not add the typed text as an entry; entries come
    // from FillAttributeList, which reads them from the database.
    cobLYSX->setInsertPolicy(QComboBox::NoInsert);
    auto box = [this](const char* name) { return named(new QLineEdit(Frame1), name); };
    txtDZ1 = box("txtDZ1"), txtZ1 = box("txtZ1"), txtDZ2 = box("txtDZ2"), txtZ2 = box("txtZ2");
    txtDZ3 = box("txtDZ3"), txtZ3 = box("txtZ3"), txtDZ4 = box("txtDZ4"), txtZ4 = box("txtZ4");
    txtDZ1_ENG = box("txtDZ1_ENG"), txtZ1_ENG = box("txtZ1_ENG"), txtDZ2_ENG = box("txtDZ2_ENG");
    txtZ2_ENG = box("txtZ2_ENG"), txtDZ3_ENG = box("txtDZ3_ENG"), txtZ3_ENG = box("txtZ3_ENG");
    txtDZ4_ENG = box("txtDZ4_ENG"), txtZ4_ENG = box("txtZ4_ENG");
    Check1 = named(new QCheckBox(kContinueAdding, Frame1), "Check1");
    Command3[0] = named(new QPushButton("▼", Frame1), "Command3", 0);
    Command3[1] = named(new QPushButton("▲", Frame1), "Command3", 1);
    Command1 = named(new QPushButton("确定(&R)", Frame1), "Command1");
    Command2 = named(new QPushButton("取消(&C)", Frame1), "Command2");
    Label3 = named(new QLabel("*上海市街道名称示例： 龙华西路600弄1号", Frame1), "Label3");
    Label2 = named(new QLabel("**按回车键会自动切换输入框**", Frame1), "Label2");
    for (QLabel* l : {Label3, Label2}) l->setStyleSheet("color: rgb(0, 128, 128);");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddDepartmentPanels(*StatusBar1);

    const std::vector<QLineEdit*> chinese = chineseBoxes();
    const std::vector<QLineEdit*> english = englishBoxes();
    form::Fields fields;
    fields.add("幢 编 号", Text1[0]).add("楼宇属性", cobLYSX).next();
    // The box lists hold pairs, address first and number second: k = 1 takes items 2 and 3, txtDZ2
    // and txtZ2. The break after each odd k puts two addresses on one line.
    for (int k = 0; k < 4; ++k) {
        fields.add(QStringLiteral("地址%1").arg(k + 1), {{chinese[size_t(2 * k)], 3}, {chinese[size_t(2 * k + 1)], 1}});
        if (k % 2) fields.next();
    }
    for (int k = 0; k < 4; ++k) {
        fields.add(QStringLiteral("地址%1(英文)").arg(k + 1), {{english[size_t(2 * k)], 3}, {english[size_t(2 * k + 1)], 1}});
        if (k % 2) fields.next();
    }
    fields.add("接管日期", {{Text1[5], 1}, {new QLabel("接管验收", Frame1), 0}, {Text1[6], 1}}).add("楼 层 数", Text1[7]).next();
    fields.add("住房面积", {{Text1[9], 1}, {new QLabel("车位面积", Frame1), 0}, {Text1[10], 1}}).add("建筑面积", Text1[8]).next();
    fields.add("备    注", Text1_11, 2);
    form::column(Frame1, {fields.layout(),
                          form::row({Check1, Command3[0], Command3[1], form::stretch, Command1, Command2}),
                          form::row({Label3, form::stretch, Label2})});
    form::column(this, {{Frame1, 1}, StatusBar1});
    form::setStartingSize(*this, {515, 331});

    // Push buttons in a QDialog are auto-default, so Enter in a line edit could press one of them,
    // while Label2 promises that Enter moves on to the next box.
    noEnterButtons({Command3[0], Command3[1], Command1, Command2});
    // Stepping stays off until Check1 is ticked while a building is being changed; see
    // Check1_Click.
    Command3[0]->setEnabled(false);
    Command3[1]->setEnabled(false);

    const BuildingBoxes boxes = buildingBoxes();
    QList<QWidget*> order = boxes.tabOrder();
    order << Command1 << Check1 << Command2 << Command3[0] << Command3[1];
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    boxes.attachKeys(*this);

    // textEdited fires for the user's typing but not for setEditText, so text loaded by the
    // program is not taken for typed text. Picking an entry from the list clears the mark again.
    connect(cobLYSX->lineEdit(), &QLineEdit::textEdited, this, [this] { attributeTyped_ = true; });
    connect(cobLYSX, &QComboBox::activated, this, [this] { attributeTyped_ = false; });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3[0], [this] { Command3_Click(0); }}, {Command3[1], [this] { Command3_Click(1); }}});

    // Runs last because it fills cobLYSX and writes to StatusBar1, which must exist by then.
    Form_Load();
}

std::vector<QLineEdit*> frm楼数据输入::chineseBoxes() const
{
    // The order matters: the constructor finds the pair of address k at 2k and 2k + 1, and
    // englishBoxes has to keep the same sequence.
    return {txtDZ1, txtZ1, txtDZ2, txtZ2, txtDZ3, txtZ3, txtDZ4, txtZ4};
}

std::vector<QLineEdit*> frm楼数据输入::englishBoxes() const
{
    return {txtDZ1_ENG, txtZ1_ENG, txtDZ2_ENG, txtZ2_ENG, txtDZ3_ENG, txtZ3_ENG, txtDZ4_ENG, txtZ4_ENG};
}

BuildingBoxes frm楼数据输入::buildingBoxes() const { return {Text1, Text1_11, cobLYSX, chineseBoxes(), englishBoxes()}; }

void frm楼数据输入::Form_Load()
{
    CenterInMDI(*this);
    ShowDepartment(*StatusBar1);
    FillAttributeList();
}

void frm楼数据输入::FillAttributeList()
{
    RunHandler(
        [this] {
            // Emptied first because a save with a new attribute fills the list again, and the old
            // entries would otherwise appear twice.
            cobLYSX->Clear();
            for (const QString& a : data::registry::BuildingAttributes(db())) cobLYSX->AddItem(a);
            if (cobLYSX->ListCount() > 0) cobLYSX->setListIndex(0);
            attributeTyped_ = false;
        },
        ErrorBox::numbered(AppTitle()));
}

void frm楼数据输入::setAttributeText(const QString& text)
{
    // A text that matches an entry chooses it, as a list would; any other leaves none chosen.
    cobLYSX->setCurrentIndex(cobLYSX->findText(text, Qt::MatchExactly));
    // Has to follow setCurrentIndex: with no match the index becomes -1, which empties the edit
    // field, and the text would be lost if it were set first.
    cobLYSX->setEditText(text);
    // setEditText sends no textEdited, so a mark left by earlier typing has to be removed by hand.
    attributeTyped_ = false;
}

// Tells whether the attribute came from the list. The current index can still point at the old
// entry while other text stands in the box, hence the comparison of the two texts. Text typed by
// hand counts as not chosen, and the save then passes it to AddBuildingAttribute.
bool frm楼数据输入::attributeChosen() const
{
    const int index = cobLYSX->currentIndex();
    return !attributeTyped_ && index >= 0 && cobLYSX->itemText(index) == cobLYSX->currentText();
}

void frm楼数据输入::prepareNew()
{
    // Row 0 and ID 0 stand for no building; while adding_ is set, neither the save nor
    // Command3_Click uses them.
    adding_ = true;
    gridRow_ = 0;
    buildingId_ = 0;
    Command3[0]->setEnabled(false);
    Command3[1]->setEnabled(false);
    Check1->setText(kContinueAdding);
}

// Switches to changing a stored building. If no record is found under the ID, the boxes keep what
// they held.
void frm楼数据输入::prepareChange(int gridRow, qint64 buildingId, bool areasReadOnly)
{
    adding_ = false;
    gridRow_ = gridRow;
    buildingId_ = buildingId;
    for (int i : {8, 9, 10}) Text1[size_t(i)]->setReadOnly(areasReadOnly);
    // The caption doubles as the mode flag: Check1_Click compares it with this text before it
    // enables the stepping buttons.
    Check1->setText(kContinueChanging);
    RunHandler(
        [this] {
            if (const auto building = data::registry::LoadBuilding(db(), buildingId_)) loadBuilding(*building, true);
        },
        ErrorBox::numbered(AppTitle()));
}

void frm楼数据输入::loadBuilding(const data::registry::BuildingRecord& b, bool missingAreaAsZero)
{
    buildingBoxes().showAddresses(b);
    Text1[0]->setText(b.number);
    setAttributeText(b.kind);
    Text1[5]->setText(b.startDate);
    Text1[6]->setText(b.acceptance);
    Text1[7]->setText(b.floors);
    // On opening, a building without a building area shows 0, and a save then converts that 0
    // instead of a blank. Reached by stepping, the same building shows an empty box, because
    // Command3_Click passes false.
    Text1[8]->setText(b.buildingArea.isEmpty() && missingAreaAsZero ? QStringLiteral("0") : b.buildingArea);
    Text1[9]->setText(b.livingArea);
    Text1[10]->setText(b.parkingArea);
    Text1_11->setPlainText(b.remark);
}

void frm楼数据输入::clearBoxes()
{
    for (QLineEdit* e : chineseBoxes()) e->clear();
    for (QLineEdit* e : englishBoxes()) e->clear();
    for (int i : {0, 5, 6, 7, 8, 9, 10}) Text1[size_t(i)]->clear();
    Text1_11->clear();
    // The attribute is not carried over to the next building: the box goes empty, and a save is
    // refused until one is chosen or typed.
    setAttributeText(QString());
    Text1[0]->setFocus();
}

void frm楼数据输入::Check1_Click()
{
    // While adding, the tick only means that the window stays open for the next building, so the
    // stepping buttons remain disabled.
    if (Check1->text() != kContinueChanging) return;
    Command3[0]->setEnabled(Check1->isChecked());
    Command3[1]->setEnabled(Check1->isChecked());
}

void frm楼数据输入::Command1_Click()
{
    RunHandler(
        [this] {
            // One filled address box out of the four is enough; the number boxes and the English
            // boxes are not looked at.
            if (txtDZ1->text().isEmpty() && txtDZ2->text().isEmpty() && txtDZ3->text().isEmpty()
                && txtDZ4->text().isEmpty()) {
                MsgBox("至少填写一种地址栏和字号栏!", vb::vbInformation);
                return;
            }
            // Stays null when the date box is empty, so a building without a takeover date is
            // accepted. A date that was typed has to parse and is passed on as yyyy-MM-dd, however
            // it was written.
            QString startDate;
            if (!Text1[5]->text().isEmpty()) {
                const auto date = parseVbDate(Text1[5]->text());
                if (!date) {
                    MsgBox("非法接管日期", vb::vbInformation);
                    Text1[5]->setFocus();
                    return;
                }
                startDate = date->date().toString("yyyy-MM-dd");
            }
            if (cobLYSX->Text().isEmpty()) {
                MsgBox("楼宇属性不能为空!", vb::vbInformation);
                return;
            }

            data::registry::BuildingRecord b;
            b.floors = numberColumn(Text1[7]->text());
            b.buildingArea = numberColumn(Text1[8]->text());
            b.livingArea = numberColumn(Text1[9]->text());
            b.parkingArea = numberColumn(Text1[10]->text());
            if (adding_) {
                b.office = main_.officeCode();
                if (b.office.isEmpty()) throw NumberedError(5, QStringLiteral("没有选择管理处"));
            } else {
                // A change keeps the building's office, whichever office the main window shows now.
                const auto stored = data::registry::LoadBuilding(db(), buildingId_);
                // The record is gone, so there is no office to keep: the save ends with nothing
                // written and the window still open.
                if (!stored) return;
                b.office = stored->office;
            }
            b.number = Text1[0]->text();
            b.kind = cobLYSX->Text();
            buildingBoxes().readAddresses(b);
            b.startDate = startDate;
            b.acceptance = Text1[6]->text();
            b.remark = Text1_11->toPlainText();
            b.operatorId = currentUser().gUserId;
            b.updatedAt = Now().toString("yyyy-MM-dd HH:mm:ss");

            // Without an ID the record is added, with one that building is changed. The result
            // carries the ID of the saved building, which the grid update below needs.
            const auto saved = data::registry::SaveBuilding(db(), b, adding_ ? std::nullopt : std::optional(buildingId_));
            if (!saved) return;
            // Comes after the save, so a building that could not be stored leaves no new attribute
            // behind. FillAttributeList also resets the box to the first entry, which is harmless
            // to the record because b.kind was read earlier.
            if (!attributeChosen()) {
                data::registry::AddBuildingAttribute(db(), b.kind);
                FillAttributeList();
            }

            // The row is read back from the database instead of being built from b, so the grid
            // shows what was stored.
            if (const auto row = data::registry::BuildingRowById(db(), *saved)) {
                if (adding_) {
                    main_.appendBuildingRow(*row);
                } else if (main_.buildingIdAt(gridRow_) == *saved) {
                    // The grid still lists the building where the window found it.
                    main_.writeBuildingRow(gridRow_, *row);
                }
            }

            // A ticked box keeps the window open: emptied for the next building when adding, with
            // its contents left in place when changing. Unticked, the window closes in both modes.
            if (adding_ && Check1->isChecked()) {
                clearBoxes();
            } else if (!(!adding_ && Check1->isChecked())) {
                close();
            }
        },
        ErrorBox::numbered(AppTitle()));
}

void frm楼数据输入::Command2_Click() { close(); }

void frm楼数据输入::Command3_Click(int Index)
{
    if (adding_) return;
    RunHandler(
        [this, Index] {
            // The buildings the main window lists now, their ids as listed.
            const int count = int(main_.listedBuildings().size());
            // At either end the row stays put and the same building is loaded again, which
            // replaces unsaved typing with the stored values.
            if (Index == 0 && gridRow_ < count) ++gridRow_;
            if (Index == 1 && gridRow_ > 1) --gridRow_;
            // The list may have become shorter since the window opened: with gridRow_ at 5 and 3
            // buildings left, a step up gives 4 and stops here before any ID is read.
            if (gridRow_ < 1 || gridRow_ > count) return;
            // Must move together with gridRow_, since a later save writes to the building with
            // this ID.
            buildingId_ = main_.buildingIdAt(gridRow_);
            if (const auto building = data::registry::LoadBuilding(db(), buildingId_)) loadBuilding(*building, false);
            Frm产业信息管理::selectWholeRow(*main_.Grid1, gridRow_);
        },
        ErrorBox::numbered(AppTitle()));
}

void frm楼数据输入::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape closes nothing.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}
