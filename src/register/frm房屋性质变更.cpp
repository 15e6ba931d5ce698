/*
 * Shows the buildings and rooms of an office as a tree and lets the user add, change and delete
 * the dated nature changes of one room. Choosing an office fills the tree, and clicking a room
 * loads its changes into history_ and Grid3, followed by a blank row for a new entry. Clicking a
 * grid row copies it into the entry boxes, and a save writes the boxes back to that row.
 * roomShown_ names the room that saves and deletes work on and is emptied whenever another office
 * or node is chosen. Grid row r belongs to history_[r - 1], so both must change together.
 */
#include "register/frm房屋性质变更.h"

#include "data/reference/HouseNatures.h"
#include "data/register/RoomData.h"
#include "platform/Clock.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/db/DbError.h"
#include "register/NatureHistoryData.h"
#include "register/RegisterData.h"
#include "register/RoomPositioning.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/StandardChangeHandOff.h"
#include "shell/WindowHelpers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>

namespace {

// The order must match the headings given to setFormatString. The code and the change id come last
// because they are hidden, and widenColumnsTo stops at ColRemark.
enum Column { ColNumber = 0, ColDate, ColDocument, ColNature, ColRemark, ColCode, ColChangeId, ColumnCount };
constexpr int kBuildingPicture = 1;
constexpr int kRoomPicture = 2;

// The nature list changes only by choosing an entry: typed keys are dropped, while Enter (handled
// by the focus mover), Tab and the keys that open the list still work.
class ChooseOnly : public QObject {
public:
    explicit ChooseOnly(QObject* parent) : QObject(parent) {}

protected:
    // Returning true swallows the key. Up and Down pass only together with Alt, which opens the
    // list; alone they would change the chosen entry unseen.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_F4:
            return false;
        case Qt::Key_Down: case Qt::Key_Up:
            return !(key->modifiers() & Qt::AltModifier);
        default:
            return true;
        }
    }
};

// Fills up with spaces and never cuts: "说明" at 28 gets 26 spaces, and a text already longer stays
// whole.
QString paddedHeading(const QString& text, int characters) { return text.leftJustified(characters, ' '); }

} // namespace

frm房屋性质变更::frm房屋性质变更(QWidget* parent) : QWidget(parent)
{
    buildControls();
    Form_Load();
}

void frm房屋性质变更::buildControls()
{
    setObjectName("frm房屋性质变更");
    setWindowTitle("房屋性质变更");

    Combo1 = named(new ComboBox(this), "Combo1");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    Frame1 = named(new QGroupBox("变更处理", this), "Frame1");
    Grid3 = named(new FlexGrid(Frame1), "Grid3");
    // The boxes are, by index, the date, the document number and the remark.
    for (int i = 0; i < 3; ++i) Text1[i] = named(new QLineEdit(Frame1), "Text1", i);
    Combo2 = named(new ComboBox(Frame1), "Combo2");
    Command1 = named(new QPushButton("存盘(确定)", this), "Command1");
    Command2 = named(new QPushButton("删除", this), "Command2");
    Command3 = named(new QPushButton("退出", this), "Command3");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");

    // The columns' sizes: WENHAO and GG_SM are stored in at most 100 and 200 characters.
    Text1[1]->setMaxLength(100);
    Text1[2]->setMaxLength(200);

    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});

    Grid3->setCols(ColumnCount);
    Grid3->setFixedRows(1);
    Grid3->setFixedCols(1);
    Grid3->setFormatString(paddedHeading("序", 2) + "|<" + paddedHeading("更改日期", 13) + "|<"
                           + paddedHeading("变更文件号", 12) + "|<" + paddedHeading("性质", 21) + "|<"
                           + paddedHeading("说明", 28) + "||");

    AddOperatorPanels(*StatusBar1);

    form::Fields entry;
    entry.add("变更日期", Text1[0]).add("变更文件号", Text1[1]).next();
    entry.add("房屋性质", Combo2).add("说    明", Text1[2]);
    entry.layout()->setColumnStretch(3, 2);
    form::column(Frame1, {{Grid3, 1}, entry.layout()});

    const auto left = form::column({form::Fields().add("管理项目", Combo1).layout(), {TreeView1, 1}});
    const auto right = form::column({{Frame1, 1}, form::row({form::stretch, Command1, Command2, Command3})});
    form::column(this, {{form::row({{left, 1}, {right, 3}}), 1}, StatusBar1});

    // Set explicitly because Combo2 is created after all three boxes, yet has to come before the
    // remark.
    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Combo2);
    setTabOrder(Combo2, Text1[2]);
    form::setStartingSize(*this, {900, 560});

    // Enter steps through the first three fields; in the remark, the last one, it saves just as
    // Command1 does.
    auto* enter = new EnterMovesFocus(this, {Text1[0], Text1[1], Combo2});
    enter->setEnterAction(Text1[2], [this] { To_Data_Grid3(); });
    Combo2->installEventFilter(new ChooseOnly(Combo2));
    selectAllOnFocus({Text1[0], Text1[1], Text1[2]});

    Frame1->setEnabled(false);

    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    // A building opened by its expander gets its rooms as a click would add them.
    TreeView1->Expand = [this](TreeNode* node) {
        if (node->key().startsWith("ID") && node->children() == 0) RunHandler([&] { addRoomNodes(node); }, ErrorBox::procedure("Treeview1"));
    };
    Grid3->Click = [this] { Grid3_Click(); };
    connect(Command1, &QPushButton::clicked, this, [this] { To_Data_Grid3(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frm房屋性质变更::Form_Load()
{
    RunHandler([this] {
        CenterInMDI(*this);
        ShowOperator(*StatusBar1);
        Command1->setEnabled(false);
        Command2->setEnabled(false);

        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo1->AddItem(entry);

        // Combo2 and natureCodes_ are filled side by side, so one index serves both. The space
        // between code and name matters too: saveSteps splits the entry there to get the name for
        // the tree.
        Combo2->Clear();
        natureCodes_.clear();
        for (const data::reference::HouseNature& n : data::reference::HouseNatures(db())) {
            Combo2->AddItem(n.code + ' ' + n.name);
            natureCodes_ << n.code;
        }

        Grid3->setColWidth(ColCode, 0);
        Grid3->setColWidth(ColChangeId, 0);
        for (int c = 0; c < ColumnCount; ++c) Grid3->setFixedAlignment(c, flex::AlignCenterCenter);
        clearHistory();
    }, ErrorBox::procedure("Form_Load"));
}

void frm房屋性质变更::resetEntry()
{
    for (auto* box : Text1) box->clear();
}

// All that belongs to the former office is dropped before the new one is read. With roomShown_
// empty, neither saving nor deleting can reach a room of the office left behind.
void frm房屋性质变更::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        clearHistory();
        resetEntry();
        Combo2->setListIndex(-1);
        Frame1->setEnabled(false);
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        roomShown_.reset();
        WaitCursor hourglass;

        officeCode_ = OfficeCodeOf(Combo1->Text());
        officeEditable_ = !IsPropertyEditLocked(officeCode_);
        const auto buildings = BuildingsOfOffice(db(), officeCode_, BuildingOrder::ByStreet);
        TreeView1->clear();
        for (const BuildingEntry& b : buildings) {
            // A building's key starts with "ID" and a room's ends with "S", so building 15 is
            // "ID15" and room 15 is "15S", and the two cannot be confused.
            TreeNode* node = TreeView1->addNode(nullptr, "ID" + QString::number(b.L_ID), b.name, kBuildingPicture);
            // No rooms are read yet; they are added when the building is first expanded or
            // clicked.
            TreeView1->setLazyChildren(node);
        }
    }, ErrorBox::procedure("Combo1_Click"));
}

// Reads the building's id from its key, "ID15" giving 15. Callers make sure that the node has no
// children, or the rooms would be added twice. saveSteps relies on the form of the label, the room
// followed by its nature in brackets.
void frm房屋性质变更::addRoomNodes(TreeNode* building)
{
    for (const RoomWithNature& room : RoomsWithNature(db(), building->key().mid(2).toLongLong()))
        TreeView1->addNode(building, QString::number(room.S_ID) + 'S',
                           room.room + " [" + room.natureName.value_or(QStringLiteral("未确定房屋性质")) + ']',
                           kRoomPicture);
}

// Any click first clears the entry and the shown room, so a click on a building leaves nothing to
// save or delete. A room click then enables the buttons and loads the history.
void frm房屋性质变更::TreeView1_NodeClick(TreeNode* node)
{
    if (!node) return;
    RunHandler([this, node] {
        clearHistory();
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        resetEntry();
        Frame1->setEnabled(false);
        roomShown_.reset();

        const QString key = node->key();
        if (key.startsWith("ID") && node->children() == 0) addRoomNodes(node);
        if (!key.endsWith('S')) return;

        // The trailing letter is cut off: "203S" gives room 203.
        const qint64 roomId = key.chopped(1).toLongLong();
        Command1->setEnabled(true);
        Command2->setEnabled(true);
        Frame1->setEnabled(true);
        roomShown_ = roomId;

        for (const NatureChange& change : NatureHistoryOfRoom(db(), roomId)) {
            // The grid row has to exist before fillRow writes its cells.
            Grid3->addItem(QString());
            const int row = Grid3->rows() - 1;
            fillRow(row, change);
            widenColumnsTo(row);
        }
        // The blank row after the history takes a new entry. It is made current at once, so the
        // user can start typing.
        Grid3->addItem(QString());
        Grid3->setRow(newEntryRow());
        Grid3_Click();
    }, ErrorBox::procedure("Treeview1"));
}

// Brings the entry boxes, the row marks, the status panel and the delete button in line with the
// current row. Other methods call it after they move or remove a row. It stops early while the
// grid holds nothing but its header.
void frm房屋性质变更::Grid3_Click()
{
    RunHandler([this] {
        Frame1->setEnabled(true);
        if (Grid3->rows() <= Grid3->fixedRows()) return;
        if (Grid3->row() < Grid3->fixedRows()) Grid3->setRow(newEntryRow());
        const int row = Grid3->row();

        // The new-entry row has no stored change; an empty one stands in for it and so blanks the
        // boxes.
        const NatureChange shown = isHistoryRow(row) ? history_[size_t(row - 1)] : NatureChange{};
        Text1[0]->setText(shown.date);
        Text1[1]->setText(shown.documentNo);
        Text1[2]->setText(shown.remark);
        Combo2->setListIndex(-1);
        if (!shown.natureCode.isEmpty()) Combo2->setListIndex(natureIndexOf(shown.natureCode));

        // Numbering every row anew removes the mark from the row that was current before and
        // closes gaps after a deletion. With three changes and row 2 current, the column reads 1,
        // >, 3, 4.
        for (int r = Grid3->fixedRows(); r < Grid3->rows(); ++r) Grid3->setTextMatrix(r, ColNumber, QString::number(r));
        Grid3->setTextMatrix(row, ColNumber, ">");

        // Focus is moved only when the box can take it; the handler may also run before the window
        // is shown.
        if (Text1[0]->isVisible() && Text1[0]->isEnabled()) Text1[0]->setFocus();
        // Extends the selection from the first free column to the last, so the whole row is
        // highlighted.
        Grid3->setCol(Grid3->fixedCols());
        Grid3->setColSel(Grid3->cols() - 1);

        const bool newEntry = !isHistoryRow(row);
        StatusBar1->setPanelText(kModePanel, newEntry ? "新增" : "修改/删除");
        Command2->setEnabled(!newEntry);
    }, ErrorBox::procedure("Grid3_Click"));
}

// The blank row for a new entry goes as well; TreeView1_NodeClick adds it again for a room.
void frm房屋性质变更::clearHistory()
{
    history_.clear();
    Grid3->setRows(1);
}

// A row just past the stored ones is appended, any other replaces its change: with two changes
// stored, row 3 becomes history_[2], while row 2 overwrites history_[1]. The row may not lie
// further down than that.
void frm房屋性质变更::fillRow(int row, const NatureChange& change)
{
    if (row == int(history_.size()) + 1) history_.push_back(change);
    else history_[size_t(row - 1)] = change;
    // A code that is not in the list leaves the nature cell blank but is still kept in the hidden
    // code column.
    const int nature = natureIndexOf(change.natureCode);
    Grid3->setTextMatrix(row, ColNumber, QString::number(row));
    Grid3->setTextMatrix(row, ColDate, change.date);
    Grid3->setTextMatrix(row, ColDocument, change.documentNo);
    Grid3->setTextMatrix(row, ColNature, nature >= 0 ? Combo2->List(nature) : QString());
    Grid3->setTextMatrix(row, ColRemark, change.remark);
    Grid3->setTextMatrix(row, ColCode, change.natureCode);
    Grid3->setTextMatrix(row, ColChangeId, QString::number(change.GG_ID));
}

// Widths only grow, so rows filled earlier stay readable.
void frm房屋性质变更::widenColumnsTo(int row)
{
    const TextMeasure measure = windowTextMeasure(*this);
    for (int c = ColNumber; c <= ColRemark; ++c) {
        const double wanted = measure(Grid3->textMatrix(row, c)) + 90;
        if (wanted > Grid3->colWidth(c)) Grid3->setColWidth(c, qRound(wanted));
    }
}

// Both sides are trimmed, so a code padded with spaces still matches: "03 " finds "03". A blank or
// unknown code gives -1, which selects nothing in Combo2.
int frm房屋性质变更::natureIndexOf(const QString& code) const
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty()) return -1;
    for (int i = 0; i < natureCodes_.size(); ++i)
        if (natureCodes_[i].trimmed() == wanted) return i;
    return -1;
}

// The lock is asked for again at each save or delete, as it may have changed since the office was
// chosen. True means that the user has been told and the caller must stop.
bool frm房屋性质变更::refuseWhenLocked()
{
    officeEditable_ = !IsPropertyEditLocked(officeCode_);
    if (officeEditable_) return false;
    MsgBox(kPropertyLockedMessage, vb::vbOKOnly, AppExeName());
    return true;
}

void frm房屋性质变更::To_Data_Grid3()
{
    RunHandler([this] { saveSteps(); }, ErrorBox::procedure("确定"));
}

// The checks come before any write, and a bad date or a missing nature puts the focus on the field
// to correct. The change itself is saved first; the room's own nature and the charge standards
// follow as separate questions.
void frm房屋性质变更::saveSteps()
{
    const int row = Grid3->row();
    if (!roomShown_ || row < Grid3->fixedRows()) return;
    if (refuseWhenLocked()) return;

    const QString dateText = Text1[0]->text();
    const std::optional<QDateTime> date = dateText.isEmpty() ? std::nullopt : parseVbDate(dateText);
    if (!date) {
        MsgBox("调整日期非法或未输入！", vb::vbOKOnly, AppExeName());
        Text1[0]->setFocus();
        return;
    }
    const int nature = Combo2->ListIndex();
    if (nature < 0) {
        MsgBox("请确定房屋性质", vb::vbOKOnly, AppExeName());
        Combo2->setFocus();
        return;
    }
    MsgBox("性质改变将会引起收费项目改变,请勿忘作相应修改!", vb::vbOKOnly, AppExeName());

    const qint64 roomId = *roomShown_;
    const QString code = natureCodes_[nature];
    const QString storedDate = date->date().toString("yyyy-MM-dd");
    // Taken now because fillRow appends a new change to history_, after which this row counts as a
    // stored one.
    const bool wasNewEntry = !isHistoryRow(row);
    {
        WaitCursor hourglass;
        // Left empty for a new entry; for a stored one it carries the id of the change to
        // overwrite.
        std::optional<qint64> existing;
        if (!wasNewEntry) existing = history_[size_t(row - 1)].GG_ID;
        NatureHistoryRecord change;
        change.S_ID = roomId;
        change.date = date->date();
        change.documentNo = Text1[1]->text();
        change.natureCode = code;
        change.remark = Text1[2]->text();
        const qint64 saved = SaveNatureChange(db(), existing, change);
        // The returned id goes into history_, where a later change or deletion of this row looks
        // for it. The date is shown in one form however it was typed: 1 May 2003 becomes
        // 2003-05-01.
        fillRow(row, {saved, storedDate, Text1[1]->text(), code, Text1[2]->text()});
        // The blank row has just been used up, so another one is added for the next entry.
        if (wasNewEntry) Grid3->addItem(QString());
        widenColumnsTo(row);
    }

    // The history is already written here. Answering no leaves just the room's own nature and its
    // label in the tree as they were.
    if (MsgBox("是否要修改相应数据库数据", vb::vbYesNo, AppExeName()) == vb::vbYes) {
        data::registry::SetRoomNature(db(), roomId, code);
        // The room's node: the text before its "[" keeps the room's number.
        if (TreeNode* node = TreeView1->findNode(QString::number(roomId) + 'S')) {
            const QString entry = Combo2->List(nature);
            // Takes the name after the first space: "01 住宅" gives "住宅". Without a space indexOf
            // returns -1, and the whole entry is used.
            const QString name = entry.mid(entry.indexOf(' ') + 1);
            const QString text = node->text();
            const int bracket = text.indexOf('[');
            // For "101 [未确定房屋性质]" the part before the bracket is "101 ", so the label becomes "101
            // [住宅]". A label without a bracket gets a space first.
            node->setText((bracket >= 0 ? text.left(bracket) : text + ' ') + '[' + name + ']');
        }
    }

    Grid3->setRow(newEntryRow());
    Grid3_Click();

    // Offered last, when the change is stored, and only if a handler is set and
    // HouseholdNotMovedOut finds a household for the room.
    if (officeEditable_ && ShowStandardChange) {
        if (const auto household = HouseholdNotMovedOut(db(), roomId)) {
            if (MsgBox("是否要调整收费标准？\n\n(性质变更可能引起收费标准调整)", vb::vbYesNo, AppExeName()) == vb::vbYes)
                ShowStandardChange({roomId, *household});
        }
    }
}

void frm房屋性质变更::Command2_Click()
{
    RunHandler([this] { deleteSteps(); }, ErrorBox::procedure("删除"));
}

// The new-entry row has nothing stored and is ignored. The database goes first, then history_ and
// the grid lose the same row, and Grid3_Click renumbers the rest and refills the boxes.
void frm房屋性质变更::deleteSteps()
{
    const int row = Grid3->row();
    if (!roomShown_ || !isHistoryRow(row)) return;
    if (refuseWhenLocked()) return;
    if (MsgBox("确定要删除第 " + QString::number(row) + " 行数据", vb::vbYesNo | vb::vbInformation, AppTitle()) != vb::vbYes)
        return;

    DeleteNatureChange(db(), history_[size_t(row - 1)].GG_ID);
    history_.erase(history_.begin() + (row - 1));
    Grid3->removeItem(row);
    Grid3_Click();
    if (Text1[0]->isVisible() && Text1[0]->isEnabled()) Text1[0]->setFocus();
}

void frm房屋性质变更::Command3_Click()
{
    UnloadWindow(*this);
}

// Goes the way a user would: office, building, room. False means that a step found no match; the
// steps before it stay done, so the office may already have changed.
bool frm房屋性质变更::preselectRoom(int officeIndex, qint64 L_ID, qint64 S_ID)
{
    if (officeIndex < 0 || officeIndex >= Combo1->ListCount()) return false;
    // Choosing the entry that is already chosen still rebuilds the tree, so new rooms show.
    if (Combo1->ListIndex() == officeIndex) Combo1_Click();
    else Combo1->setListIndex(officeIndex);

    TreeNode* building = TreeView1->findNode("ID" + QString::number(L_ID));
    if (!building) return false;
    TreeView1->setSelectedNode(building);
    // This click adds the building's rooms to the tree; without it the search for the room node
    // below could find nothing.
    TreeView1_NodeClick(building);

    TreeNode* room = TreeView1->findNode(QString::number(S_ID) + 'S');
    if (!room) return false;
    TreeView1->setSelectedNode(room);
    TreeView1_NodeClick(room);
    return true;
}

// Turns the code into a list position, taking the first office whose code matches, and returns
// false when none does.
bool frm房屋性质变更::preselectRoom(const QString& officeCode, qint64 L_ID, qint64 S_ID)
{
    for (int i = 0; i < Combo1->ListCount(); ++i)
        if (OfficeCodeOf(Combo1->List(i)) == officeCode) return preselectRoom(i, L_ID, S_ID);
    return false;
}

// The tree is searched only once the office has been chosen, since && stops at the first false.
// The callbacks run the same handlers as a user's clicks.
bool frm房屋性质变更::positionOnRoom(const QString& officeCode, qint64 L_ID, qint64 S_ID)
{
    return ChooseOfficeByCode(*Combo1, officeCode, [this] { Combo1_Click(); })
           && ClickRoomNode(*TreeView1, L_ID, S_ID, [this](TreeNode* node) { TreeView1_NodeClick(node); });
}
