/*
 * Shows the household changes of a room, found through an office list and a tree of buildings and
 * rooms, and opens the dialogs that add, correct or rename. Choosing an office fills in the
 * buildings, clicking a building loads its rooms, and clicking a room lists its changes. Building
 * keys are "ID" and the building's id, room keys the room's id and "S", and a room's tag holds its
 * current household's id. changes_ mirrors the grid, row n being changes_[n - 1], and roomShown_
 * says whose changes they are. Correcting and deleting go by the grid's row, past changes and
 * renames by the selected tree node.
 */
#include "register/changes/frm产权人变更处理.h"

#include "data/register/HouseholdData.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "register/RegisterData.h"
#include "register/RoomPositioning.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QStyle>

namespace {

constexpr int kChangeTreeBuilding = 1;
constexpr int kChangeTreeRoom = 2;
// writeRow addresses columns by number in this order, with the plate at 11 and the remark at 12;
// the blank last heading belongs to the hidden ID.
const char* const kChangeListHeadings[] = {"序", "签报文号", "变更日期", "变更说明", "姓名", "购房日期", "进户日期",
                                 "开始收费日期", "联系电话", "工作单位", "身份证", "车牌号", "备注", ""};

// 室, 字, the household's 进户日期 and " (" 姓名 ")"; a NULL part is left out.
QString ChangeTreeRoomLabel(const RoomWithHousehold& room)
{
    // "101室", "2020-05-01" and the name 甲 give "101室2020-05-01 (甲)". Command6_Click takes the
    // bracket as the sign of a household and renameRoom replaces what follows it, so the form has
    // to stay.
    QString text = room.room.text + room.moveInDate.value_or(QString());
    if (room.name) text += " (" + *room.name + ')';
    return text;
}

} // namespace

frm产权人变更处理::frm产权人变更处理(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm产权人变更处理");
    setWindowTitle("业户变更处理");

    Label1 = named(new QLabel("管理项目", this), "Label1");
    Combo1 = named(new ComboBox(this), "Combo1");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    Grid1 = named(new FlexGrid(this), "Grid1");
    Picture1 = named(new QWidget(this), "Picture1");
    Command6 = named(new QPushButton("更名处理", Picture1), "Command6");
    Command4 = named(new QPushButton("输入历史数据", Picture1), "Command4");
    Command1 = named(new QPushButton("修改变更信息", Picture1), "Command1");
    Command3 = named(new QPushButton("删除变更记录", Picture1), "Command3");
    Command5 = named(new QPushButton("退出", Picture1), "Command5");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");

    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Grid1->setCols(kColumns);
    Grid1->setRows(1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    for (int c = 0; c < kColumns; ++c) Grid1->setTextMatrix(0, c, QString::fromUtf8(kChangeListHeadings[c]));
    AddOperatorPanels(*StatusBar1);

    Picture1->setLayout(form::row({Command6, Command4, Command1, Command3, Command5, form::stretch}));
    const auto left = form::column({form::row({Label1, {Combo1, 1}}), {TreeView1, 1}});
    form::column(this, {{form::row({{left, 1}, {Grid1, 3}}), 1}, Picture1, StatusBar1});
    form::setStartingSize(*this, {960, 600});

    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    Grid1->Click = [this] { Grid1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
    // Comes last because it uses the grid, list, buttons and status bar created above.
    Form_Load();
}

void frm产权人变更处理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm产权人变更处理::Form_Load()
{
    // These four need a room or a listed change, and nothing is chosen yet; 退出 stays usable.
    for (QPushButton* b : {Command6, Command4, Command1, Command3}) b->setEnabled(false);
    // Fits the columns to the heading row. The ID column is left out of the measuring here and
    // later, so its width of 0 keeps it hidden.
    GrowColumnWidthsToCells(*Grid1, windowTextMeasure(*this), 90, 0, kColumns - 2, 0, 0);
    Grid1->setColWidth(kIdColumn, 0);
    RunHandler([this] {
        CenterInMDI(*this);
        ShowOperator(*StatusBar1);
        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo1->AddItem(entry);
    }, ErrorBox::procedure("Form_Load"));
}

void frm产权人变更处理::emptyList()
{
    // The three are reset together: a leftover in changes_ would shift writeRow's positions, and a
    // leftover roomShown_ would let appendChange add to an emptied list.
    Grid1->setRows(1);
    changes_.clear();
    roomShown_.reset();
}

void frm产权人变更处理::Combo1_Click()
{
    // A negative index means that no office is chosen.
    if (Combo1->ListIndex() < 0) return;
    WaitCursor hourglass;
    RunHandler([this] {
        TreeView1->clear();
        emptyList();
        Command3->setEnabled(false);
        Command4->setEnabled(false);
        for (const BuildingEntry& b : BuildingsOfOffice(db(), OfficeCodeOf(Combo1->Text()), BuildingOrder::ByAddress))
            TreeView1->addNode(nullptr, "ID" + QString::number(b.L_ID), b.name, kChangeTreeBuilding);
    }, ErrorBox::procedure("Combo1_Click"));
}

void frm产权人变更处理::addRoomNodes(TreeNode* building)
{
    // Cuts the "ID" off the key: "ID57" loads the rooms of building 57.
    const std::vector<RoomWithHousehold> rooms = RoomsWithHouseholds(db(), building->key().mid(2).toLongLong());
    std::vector<KeyedTree::NewNode> nodes;
    nodes.reserve(rooms.size());
    for (const RoomWithHousehold& room : rooms)
        nodes.push_back({QString::number(room.room.S_ID) + 'S', ChangeTreeRoomLabel(room), kChangeTreeRoom});
    const std::vector<TreeNode*> added = TreeView1->addNodes(building, nodes);
    // Nodes and rooms are paired by position. A room without a current household (0) gets an empty
    // tag, which Command6_Click reads as nothing to rename.
    for (size_t i = 0; i < added.size() && i < rooms.size(); ++i)
        added[i]->setTag(rooms[i].currentHousehold ? QString::number(rooms[i].currentHousehold) : QString());
}

void frm产权人变更处理::TreeView1_NodeClick(TreeNode* node)
{
    if (!node) return;
    // Cleared before the key is examined, so a click on a building also removes the previous
    // room's changes.
    emptyList();
    for (QPushButton* b : {Command1, Command3, Command4}) b->setEnabled(false);
    RunHandler([this, node] {
        const QString key = node->key();
        // Rooms are loaded on the first click and kept; a building that has none is queried again
        // on the next click.
        if (key.startsWith("ID") && node->children() == 0) addRoomNodes(node);
        // A building's click ends here, with the list empty and the three buttons off.
        if (!key.endsWith('S')) return;
        const qint64 roomId = key.chopped(1).toLongLong();
        roomShown_ = roomId;
        Grid1->setRedraw(false);
        const std::vector<HouseholdChange> changes = ChangesOfRoom(db(), roomId);
        Grid1->setRows(1 + int(changes.size()));
        for (size_t i = 0; i < changes.size(); ++i) writeRow(int(i) + 1, changes[i]);
        // Widening once over the new rows ends where widening after each row would.
        GrowColumnWidthsToCells(*Grid1, windowTextMeasure(*this), 90, 0, kColumns - 2, 1, Grid1->rows() - 1);
        Grid1->setRedraw(true);
        // Adding past changes and renaming need just the room; correcting and deleting wait for a
        // click in the grid.
        Command4->setEnabled(true);
        Command6->setEnabled(true);
    });
    // Repeated outside the handler, because an error while the rows are being filled skips the
    // line above and would leave the grid not redrawing.
    Grid1->setRedraw(true);
}

void frm产权人变更处理::writeRow(int row, const HouseholdChange& change)
{
    // A row one past the end is appended, an existing one replaced. Filling must therefore run
    // upward without gaps: with two changes held, row 3 appends, while row 4 would index outside
    // changes_.
    if (row == int(changes_.size()) + 1) changes_.push_back(change);
    else changes_[size_t(row - 1)] = change;
    Grid1->setTextMatrix(row, 0, QString::number(row));
    // The plate comes from the stored row and is not part of the entry record, so it is written
    // apart from the loop below.
    Grid1->setTextMatrix(row, 11, change.plate);
    const HouseholdChangeRecord& e = change.record;
    const QString texts[] = {e.documentNo, e.changeDate, e.kind, e.name, e.purchaseDate, e.moveInDate,
                             e.chargingStartDate, e.contact, e.employer, e.idCard};
    // Column c takes texts[c - 1]: column 8, 联系电话, takes texts[7], the contact.
    for (int c = 1; c <= 10; ++c) Grid1->setTextMatrix(row, c, texts[c - 1]);
    Grid1->setTextMatrix(row, 12, e.remark);
    Grid1->setTextMatrix(row, kIdColumn, QString::number(change.ID));
}

const HouseholdChange* frm产权人变更处理::listedChange(int row) const
{
    // Null for the heading or a row beyond the list. The pointer is good until changes_ is next
    // altered.
    return row >= 1 && row <= int(changes_.size()) ? &changes_[size_t(row - 1)] : nullptr;
}

void frm产权人变更处理::widenColumnsTo(int row)
{
    GrowColumnWidthsToCells(*Grid1, windowTextMeasure(*this), 90, 0, kColumns - 2, row, row);
}

void frm产权人变更处理::appendChange(const HouseholdChange& change)
{
    // An empty roomShown_ equals no room id, so nothing is appended while no room is listed
    // either.
    if (roomShown_ != change.S_ID) return;
    // The grid needs the new row before writeRow can fill its cells.
    Grid1->setRows(Grid1->rows() + 1);
    const int row = Grid1->rows() - 1;
    writeRow(row, change);
    widenColumnsTo(row);
}

void frm产权人变更处理::rewriteChange(const HouseholdChange& change)
{
    for (size_t i = 0; i < changes_.size(); ++i) {
        // Found by ID, since the row's position may have moved after a deletion. The row keeps its
        // place even when its date changed; the next click on the room sorts it again.
        if (changes_[i].ID != change.ID) continue;
        writeRow(int(i) + 1, change);
        widenColumnsTo(int(i) + 1);
        return;
    }
}

void frm产权人变更处理::renameRoom(qint64 roomId, qint64 householdId, const QString& name)
{
    TreeNode* node = TreeView1->findNode(QString::number(roomId) + 'S');
    // Rooms of a building not yet opened have no node; they get the current label when they are
    // loaded.
    if (!node) return;
    const QString text = node->text();
    const int bracket = text.indexOf('(');
    // Keeps the text up to the bracket and puts the new name after it: "101室 (甲)" renamed to 乙
    // becomes "101室 (乙)", and a vacant "101室" becomes "101室(乙)".
    node->setText((bracket >= 0 ? text.left(bracket + 1) : text + '(') + name + ')');
    // Command6_Click looks the household up by this tag, so it must change along with the label.
    node->setTag(QString::number(householdId));
}

void frm产权人变更处理::Grid1_Click()
{
    if (changes_.empty()) return;
    // A current row on the heading is moved to the first change; selecting from column 0 to the
    // last then marks the whole row.
    if (Grid1->row() < 1) Grid1->setRow(1);
    Grid1->setCol(0);
    Grid1->setColSel(Grid1->cols() - 1);
    Command3->setEnabled(true);
    Command1->setEnabled(true);
}

frm产权人变更数据输入& frm产权人变更处理::openDialog()
{
    // Corrections and past changes share this one non-modal dialog, so a further click hands the
    // open one a new entry. One already unloaded is replaced, since WA_DeleteOnClose has Qt delete
    // it on closing.
    if (!dialog_ || dialog_->unloaded()) {
        dialog_ = new frm产权人变更数据输入(this, this);
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *dialog_;
}

void frm产权人变更处理::Command1_Click()
{
    RunHandler([this] {
        const HouseholdChange* listed = listedChange(Grid1->row());
        if (!listed) return;
        const qint64 id = listed->ID;
        // Read again by ID, so the dialog starts from the stored values and not from the listed
        // copy; if the row is gone, the click does nothing.
        const auto change = ChangeById(db(), id);
        if (!change) return;
        frm产权人变更数据输入& dialog = openDialog();
        dialog.prepare({ChangeDialogMode::Correction, id, change->S_ID, 0, change->record});
        dialog.show();
    });
}

void frm产权人变更处理::Command3_Click()
{
    if (MsgBox("确定要删除您所选记录", vb::vbYesNo | vb::vbInformation, AppTitle()) != vb::vbYes) return;
    RunHandler([this] {
        const int row = Grid1->row();
        const HouseholdChange* listed = listedChange(row);
        if (!listed) return;
        // Deleted in the database first: an exception here leaves changes_ and the grid still
        // matching.
        DeleteChange(db(), listed->ID);
        changes_.erase(changes_.begin() + (row - 1));
        // Two rows are the heading and the change just deleted, so the list is now empty and there
        // is nothing left to delete.
        if (Grid1->rows() == 2) {
            Grid1->setRows(1);
            Command3->setEnabled(false);
            return;
        }
        Grid1->removeItem(row);
        // The numbers below the removed row would otherwise skip one.
        for (int r = 1; r < Grid1->rows(); ++r) Grid1->setTextMatrix(r, 0, QString::number(r));
    }, ErrorBox::procedure("command3_Click"));
}

void frm产权人变更处理::Command4_Click()
{
    RunHandler([this] {
        TreeNode* node = TreeView1->selectedNode();
        if (!node || !node->key().endsWith('S')) return;
        frm产权人变更数据输入& dialog = openDialog();
        // No change row, household or prefilled record goes along: the zeros and nullopt stand for
        // none.
        dialog.prepare({ChangeDialogMode::PastChanges, 0, node->key().chopped(1).toLongLong(), 0, std::nullopt});
        dialog.show();
    });
}

void frm产权人变更处理::Command6_Click()
{
    RunHandler([this] {
        TreeNode* node = TreeView1->selectedNode();
        if (!node) return void(MsgBox("请选择业户", vb::vbOKOnly, AppTitle()));
        // Needs both the bracketed name and a tag, then reads the household afresh; one that no
        // longer exists ends in the same message as a vacant room.
        const auto household = node->text().contains('(') && !node->tag().isEmpty()
                                   ? data::registry::HouseholdById(db(), node->tag().toLongLong())
                                   : std::nullopt;
        if (!household) return void(MsgBox("无业户，不能作更名处理！", vb::vbOKOnly, AppTitle()));
        HouseholdChangeRecord prefill;
        // Prompts for the two particulars that the household's row cannot supply; the other fields
        // start from its present values.
        prefill.documentNo = "<请输入签报文号>";
        prefill.changeDate = "<请输入变更日期>";
        prefill.kind = "更名";
        prefill.name = household->name;
        prefill.purchaseDate = household->purchaseDate;
        prefill.moveInDate = household->moveInDate;
        prefill.employer = household->employer;
        prefill.idCard = household->idCard;
        prefill.contact = household->contact;
        prefill.remark = household->remark;
        // A non-modal dialog open for a correction or past changes keeps its entry: the rename
        // gets a modal dialog of its own.
        frm产权人变更数据输入 dialog(this, this);
        dialog.prepare({ChangeDialogMode::Rename, 0, node->key().chopped(1).toLongLong(), node->tag().toLongLong(),
                        prefill});
        // Runs until the dialog is closed, which lets it live on the stack; for the same reason it
        // is not given WA_DeleteOnClose as the shared dialog is.
        ExecModal(dialog);
    });
}

void frm产权人变更处理::Command5_Click() { UnloadWindow(*this); }

bool frm产权人变更处理::positionOnRoom(const QString& officeCode, qint64 L_ID, qint64 S_ID)
{
    // The office comes first because its click builds the building nodes the room search needs; if
    // the office is not found, the tree is not touched and the result is false.
    return ChooseOfficeByCode(*Combo1, officeCode, [this] { Combo1_Click(); })
           && ClickRoomNode(*TreeView1, L_ID, S_ID, [this](TreeNode* node) { TreeView1_NodeClick(node); });
}
