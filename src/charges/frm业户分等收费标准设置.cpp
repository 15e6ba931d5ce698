/*
 * Lets the user assign a graded charge standard to rooms, singly or in bulk. Choosing an estate,
 * once an item is chosen, fills the list of grades and builds two trees of buildings and rooms;
 * choosing a grade shows its breakdown and total. The left tree serves one room at a time, and the
 * right tree holds the check marks for applying a grade to many. Node keys carry the room and
 * household ids, so handlers work from the node alone. Which buttons are enabled reflects how far
 * the selection has come, and most handlers change that state.
 */
#include "charges/frm业户分等收费标准设置.h"
#include "platform/FlexGrid.h"
#include "shell/WindowHelpers.h"

#include "charges/GradeAssignmentData.h"
#include "charges/GradedStandardData.h"
#include "data/charges/HouseholdStandardData.h"
#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QStyle>

namespace {
constexpr VbColor kGradeDiffers = vbRgb(255, 0, 0);
// Takes the text before the first space, so "0101 Name" gives "0101". The combo entries therefore
// need the code first, and a code may not contain a space itself.
QString assignmentCode(const QString& entry) { return entry.section(u' ', 0, 0); }
} // namespace

frm业户分等收费标准设置::frm业户分等收费标准设置(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("业户分等收费标准设置");
    Frame1 = named(new QGroupBox("分等收费设置", this), "Frame1");
    Combo1 = named(new ComboBox(Frame1), "Combo1");
    Combo2 = named(new ComboBox(Frame1), "Combo2");
    Combo3 = named(new ComboBox(Frame1), "Combo3");
    const char* captions[] = {"管理项目", "收费项目", "（只显示日常收费项目）", "分等收费标准", ""};
    for (int i = 0; i < 5; ++i) Label1[size_t(i)] = named(new QLabel(captions[i], Frame1), "Label1", i);
    MSFlexGrid1 = named(new FlexGrid(Frame1), "MSFlexGrid1");
    MSFlexGrid1->setCols(ColumnCount);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    // The bar at the end leaves a seventh column without a title, which takes the id of the
    // breakdown row.
    MSFlexGrid1->setFormatString("<序  |<项目                |<对应科目名称        |<对应科目代号  |>金额        |>比例%          |");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView2 = named(new KeyedTree(this), "TreeView2");
    TreeView2->setCheckBoxes(true);
    const QList<QIcon> pictures{style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)};
    TreeView1->setImageList(pictures);
    TreeView2->setImageList(pictures);
    Check1 = named(new QCheckBox("选择全部", this), "Check1");
    Command1 = named(new QPushButton("设置确定", Frame1), "Command1");
    Command3 = named(new QPushButton("应用到", Frame1), "Command3");
    Command4 = named(new QPushButton("应用确定", Frame1), "Command4");
    Command5 = named(new QPushButton("撤销设置", Frame1), "Command5");
    Command2 = named(new QPushButton("退出", Frame1), "Command2");

    form::column(Frame1, {form::Fields()
                              .add(Label1[0], Combo1)
                              .next()
                              .add(Label1[1], form::row({{Combo2, 1}, Label1[2]}))
                              .next()
                              .add(Label1[3], form::row({{Combo3, 1}, Label1[4]}))
                              .layout(),
                          {MSFlexGrid1, 1},
                          form::row({Command1, Command5, Command3, Command4, form::stretch, Command2})});
    setLayout(form::row({{TreeView1, 3}, {Frame1, 4}, {form::column({{TreeView2, 1}, Check1}), 2}}));
    form::setStartingSize(*this, {980, 560});

    // These stay off until a node or a grade has been chosen; the handlers switch them on.
    for (QPushButton* b : {Command1, Command3, Command4, Command5}) b->setEnabled(false);

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    Combo3->Click = [this] { Combo3_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    TreeView2->NodeCheck = [this](TreeNode* node) { TreeView2_NodeCheck(node); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command2, [this] { Command2_Click(); }}});
    // Must come last, since it fills the combos and sets a grid column created above.
    Form_Load();
}

// Room 12 with household 34 gives "@12 Z34", and without a household "@12 Z". roomOf takes this
// apart again, so the two must change together.
QString frm业户分等收费标准设置::roomKey(qint64 roomId, std::optional<qint64> householdId)
{
    return '@' + QString::number(roomId) + " Z" + (householdId ? QString::number(*householdId) : QString());
}

std::optional<frm业户分等收费标准设置::RoomOfNode> frm业户分等收费标准设置::roomOf(const TreeNode* node)
{
    // Building keys start with '$', so they give no room here, as a null node does. Callers use
    // that to tell rooms from buildings.
    if (!node || !node->key().startsWith('@')) return std::nullopt;
    const QString& key = node->key();
    const int z = key.indexOf('Z');
    RoomOfNode room;
    // For "@12 Z34" the Z is at index 4: the three characters from index 1 are "12 ", trimmed to
    // 12, and what follows the Z is 34. Nothing after the Z means a room without a household.
    room.roomId = key.mid(1, z - 1).trimmed().toLongLong();
    const QString household = key.mid(z + 1);
    if (!household.isEmpty()) room.householdId = household.toLongLong();
    return room;
}

QString frm业户分等收费标准设置::itemCode() const { return assignmentCode(Combo2->Text()); }
QString frm业户分等收费标准设置::gradeCode() const { return assignmentCode(Combo3->Text()); }

void frm业户分等收费标准设置::Form_Load()
{
    RunHandler([this] {
        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo1->AddItem(entry);
        Combo2->Clear();
        for (const data::reference::ChargeItem& item :
             data::reference::ChargeItems(db(), {true, {QStringLiteral("日常收费")}}))
            Combo2->AddItem(item.entry());
        // A width of 0 hides the id while keeping it in the grid.
        MSFlexGrid1->setColWidth(ColId, 0);
    });
}

void frm业户分等收费标准设置::Combo1_Click()
{
    RunHandler([this] {
        // The trees show the grade and amount of one item, so the item has to be chosen before the
        // estate.
        if (Combo2->ListIndex() < 0) {
            MsgBox("请选择收费项目");
            return;
        }
        refillGrades();
        buildTrees();
    });
}

void frm业户分等收费标准设置::Combo2_Click()
{
    // Refills the grades only; the trees are rebuilt by Combo1_Click and Command4_Click.
    RunHandler([this] { refillGrades(); });
}

void frm业户分等收费标准设置::refillGrades()
{
    // Grades belong to an estate and an item together. With either one missing, the list and
    // buttons are left as they are.
    if (Combo1->ListIndex() < 0 || Combo2->ListIndex() < 0) return;
    Combo3->Clear();
    for (const GradeRecord& g : GradesOf(db(), assignmentCode(Combo1->Text()), itemCode()))
        Combo3->AddItem(g.code + u' ' + g.name, g.id);
    // Clearing the list drops the chosen grade, so the controls that would apply it are switched
    // off and the breakdown is emptied to its header row.
    for (QWidget* w : std::initializer_list<QWidget*>{TreeView2, Command1, Command3, Command4}) w->setEnabled(false);
    MSFlexGrid1->setRows(1);
}

void frm业户分等收费标准设置::buildTrees()
{
    WaitCursor hourglass;
    const auto rows = GradeTreeOfEstate(db(), assignmentCode(Combo1->Text()), itemCode());
    TreeView1->clear();
    TreeView2->clear();
    for (const GradeTreeRow& r : rows) {
        const QString building = '$' + QString::number(r.buildingId);
        // The rows repeat the building for each of its rooms. Its node is added at the first one,
        // to both trees, before any room is hung under it.
        if (!TreeView1->findNode(building)) {
            TreeView1->addNode(nullptr, building, r.address, 1);
            TreeView2->addNode(nullptr, building, r.address, 1);
        }
        // A building without rooms still shows as a node of its own.
        if (!r.roomId) continue;
        const QString key = roomKey(*r.roomId, r.householdId);
        // A household with two current rows of the item gives its room one node all the same.
        if (TreeView1->findNode(key)) continue;
        const QString text = r.roomText + u' ' + r.householdName;
        const GradeMarker marker = GradeMarkerOf(r.area, r.gradeAmount, r.amount);
        // Only the left tree carries the marker text and the red colour; the right tree, used for
        // checking rooms, shows the plain text.
        TreeNode* node = TreeView1->addChild(building, key, text + marker.text, 2);
        if (marker.red) node->setForeColor(kGradeDiffers);
        TreeView2->addChild(building, key, text, 2);
    }
}

void frm业户分等收费标准设置::Combo3_Click()
{
    // Having no entry selected is a normal state: TreeView1_NodeClick and Command5_Click both set
    // the index to -1.
    if (Combo3->ListIndex() < 0) return;
    RunHandler([this] {
        Money total;
        MSFlexGrid1->setRows(1);
        MSFlexGrid1->setRedraw(false);
        // The month is passed as a number: a day in March 2024 gives 202403.
        for (const BreakdownRow& b : BreakdownInForce(db(), gradeCode(), Today().toString("yyyyMM").toInt())) {
            // The count before growing is the index of the new row. Row 0 is the header, so it
            // also serves as the sequence number, starting at 1.
            const int row = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(row + 1);
            const QString texts[ColumnCount] = {QString::number(row),
                                                b.itemCode + u' ' + b.itemName,
                                                b.accountName,
                                                b.accountCode,
                                                b.amount.format(4),
                                                b.share.rescaled(6, Rounding::HalfAwayFromZero).toString(),
                                                QString::number(b.id)};
            for (int c = 0; c < ColumnCount; ++c) MSFlexGrid1->setTextMatrix(row, c, texts[c]);
            total += b.amount;
        }
        MSFlexGrid1->setRedraw(true);
        Label1[4]->setText(total.toString() + QStringLiteral("元/每平方 "));
        // A newly chosen grade locks the right tree until Command3 is pressed. Setting a single
        // grade needs a room node, while applying to many needs only some selected node.
        TreeView2->setEnabled(false);
        TreeNode* selected = TreeView1->selectedNode();
        Command1->setEnabled(roomOf(selected).has_value());
        Command3->setEnabled(selected != nullptr);
    });
}

// Returns false and leaves the selection alone when the code is not among the grades listed for
// the estate and item.
bool frm业户分等收费标准设置::chooseGrade(const QString& code)
{
    for (int i = 0; i < Combo3->ListCount(); ++i) {
        if (assignmentCode(Combo3->List(i)) == code) {
            Combo3->setListIndex(i);
            return true;
        }
    }
    return false;
}

void frm业户分等收费标准设置::TreeView1_NodeClick(TreeNode* node)
{
    if (Combo2->ListIndex() < 0 || !node) return;
    RunHandler([this, node] {
        // Everything from the previously selected node is reset first, because several paths below
        // return early and must not leave its grade or buttons in place.
        Combo3->setListIndex(-1);
        MSFlexGrid1->setRows(1);
        for (QPushButton* b : {Command3, Command4, Command5, Command1}) b->setEnabled(false);
        const auto room = roomOf(node);
        if (!room) return;
        Command1->setEnabled(true);
        const QString item = itemCode();
        // A room without a household shows the grade kept for the room itself.
        if (!room->householdId) {
            const QString code = CurrentGradeOfRoom(db(), room->roomId, item);
            if (!code.isEmpty() && chooseGrade(code)) Command5->setEnabled(true);
            return;
        }
        const auto current = CurrentGradedRowOf(db(), *room->householdId, item);
        if (!current) return;
        // The household's own grade goes before the room's. Even when it is not in the list, the
        // room's grade is not tried.
        if (!current->gradeCode.isEmpty()) {
            if (chooseGrade(current->gradeCode)) Command5->setEnabled(true);
            return;
        }
        const QString roomGrade = CurrentGradeOfRoom(db(), room->roomId, item);
        // The household row has no grade yet, so it takes over the room's, and the click writes to
        // the database. Choosing the grade comes first, so a code that is not in the list is never
        // stored.
        if (roomGrade.isEmpty() || !chooseGrade(roomGrade)) return;
        data::charges::SetGradedStandardOfHouseholdItem(db(), *room->householdId, item, roomGrade);
        Command5->setEnabled(true);
    });
}

void frm业户分等收费标准设置::Command1_Click()
{
    RunHandler([this] {
        // One row is just the header, so there is no breakdown to assign.
        if (MSFlexGrid1->rows() <= 1) {
            MsgBox("未设置分等标准项目，请先设置分等标准项目");
            return;
        }
        WaitCursor hourglass;
        TreeNode* node = TreeView1->selectedNode();
        const auto room = roomOf(node);
        if (!room) return;
        const QString item = itemCode();
        AssignGrade(db(), room->roomId, room->householdId, item, gradeCode());
        // The label reads like "2.5元/每平方 "; the part before 元 is the grade's total per square
        // metre.
        const QString total = Label1[4]->text().section(QStringLiteral("元"), 0, 0);
        QString text = node->text();
        const int open = text.indexOf(QStringLiteral("【"));
        // No marker in the node text yet. One is added only for a household with a current row and
        // a room area that is known and not zero, since the amount is divided by the area.
        if (open < 0) {
            if (room->householdId) {
                const auto current = CurrentGradedRowOf(db(), *room->householdId, item);
                const auto area = RoomArea(db(), room->roomId);
                if (current && area && !area->isZero()) {
                    const QString perMetre = AmountPerSquareMetre(current->amount, area);
                    node->setText(text + QStringLiteral("   【") + total + QStringLiteral(" / ") + perMetre +
                                  QStringLiteral("】"));
                    // Both figures are brought to four decimals before comparing, so "2.5" and
                    // "2.50" both become 25000 and count as equal. Text that does not parse leaves
                    // the colour unchanged.
                    const auto a = Decimal::parse(perMetre), b = Decimal::parse(total);
                    if (a && b && a->rescaled(4, Rounding::HalfAwayFromZero).mantissa() !=
                                      b->rescaled(4, Rounding::HalfAwayFromZero).mantissa())
                        node->setForeColor(kGradeDiffers);
                }
            }
        } else {
            // Only the figure between 【 and the slash is replaced: with a new total of 2.8, "【2.5
            // / 3】" becomes "【2.8 / 3】". The household's own figure after the slash stays.
            const int slash = text.indexOf(QStringLiteral(" / "), open);
            if (slash > open) node->setText(text.left(open + 1) + total + text.mid(slash));
        }
        Command5->setEnabled(true);
        Command3->setEnabled(true);
    });
}

void frm业户分等收费标准设置::Command3_Click()
{
    // Applying to many rooms takes two steps: this one opens the right tree for checking, and
    // Command4 then writes the grade.
    TreeView2->setEnabled(true);
    Command4->setEnabled(true);
}

void frm业户分等收费标准设置::Check1_Click()
{
    // Goes through buildings and rooms alike, so it does not depend on a building passing its
    // check on to its rooms.
    for (TreeNode* node : TreeView2->nodes()) node->setChecked(Check1->isChecked());
}

void frm业户分等收费标准设置::TreeView2_NodeCheck(TreeNode* node)
{
    // Checking a building checks or clears its rooms. A room node stops here, so its building
    // keeps its own mark.
    if (!node || !node->key().startsWith('$')) return;
    for (int i = 0; i < node->children(); ++i) node->childNode(i)->setChecked(node->checked());
}

void frm业户分等收费标准设置::Command4_Click()
{
    RunHandler([this] {
        // An empty code is what Command5_Click passes to remove a grade, so nothing may be applied
        // without a selection.
        if (Combo3->ListIndex() < 0) return;
        WaitCursor hourglass;
        // Item and grade are read once, before the loop, so every room gets the same pair;
        // refillGrades empties the grade list afterwards.
        const QString item = itemCode();
        const QString code = gradeCode();
        // Each room lands whole; rooms done before a failure keep their grade.
        for (TreeNode* node : TreeView2->nodes()) {
            // A checked building gives no room and is skipped; its rooms count through their own
            // marks.
            const auto room = roomOf(node);
            if (room && node->checked()) AssignGrade(db(), room->roomId, room->householdId, item, code);
        }
        // Brings the left tree's markers up to date. The refill also locks the right tree and
        // Command4 again, so another round starts with choosing a grade.
        refillGrades();
        buildTrees();
    });
}

void frm业户分等收费标准设置::Command5_Click()
{
    RunHandler([this] {
        TreeNode* node = TreeView1->selectedNode();
        const auto room = roomOf(node);
        if (!room) return;
        // The empty code takes the grade off the room and, if there is one, its household.
        AssignGrade(db(), room->roomId, room->householdId, itemCode(), QString());
        const int open = node->text().indexOf(QStringLiteral("【"));
        // Cuts the marker and the spaces before it: "101 Name   【2.5 / 3】" becomes "101 Name".
        if (open >= 0) node->setText(node->text().left(open).trimmed());
        MSFlexGrid1->setRows(1);
        Combo3->setListIndex(-1);
        for (QPushButton* b : {Command5, Command3, Command4}) b->setEnabled(false);
    });
}

void frm业户分等收费标准设置::Command2_Click() { UnloadWindow(*this); }
