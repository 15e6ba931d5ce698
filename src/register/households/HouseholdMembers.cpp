/*
 * Shows the members of one household in a grid with an edit panel below, and writes each add,
 * change and delete straight to the database. members_ is the source for the panel, and the grid
 * is a display of it: row r of Grid2 belongs to members_[r - 1]. load() fills both, Grid2_Click()
 * copies a row into the panel and records it in shownRow_, and saveSteps() either adds a member or
 * changes the one in shownRow_, depending on adding().
 */
#include "register/households/HouseholdMembers.h"

#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "shell/Globals.h"

namespace {

// Grid column 0 is the running number, 1 to 15 are the member fields and 16, set to zero width,
// holds the id. Sex and marital status have their own constants because they sit in combo boxes,
// which the walks over Text3 must step around.
constexpr int kMemberIdColumn = 16;
constexpr int kMemberSexColumn = 3;
constexpr int kMemberMaritalColumn = 8;
constexpr int kMemberBirthColumn = 4;
const QString kMemberAdd = QStringLiteral("新增(&A)");
const QString kMemberCancel = QStringLiteral("取消新增");

// Both combo boxes start with two fixed items, at 0 and 1, so an extra stored value lands at index
// 2.
constexpr int kMemberChoiceItems = 2;

// No choice; a pick list drops the stored value it was offering.
void memberClearChoice(ComboBox* box)
{
    // Whatever stands at index 2 is removed until two items are left. An editable box never gets
    // an extra item, so it is skipped.
    if (!box->isEditable())
        while (box->ListCount() > kMemberChoiceItems) box->RemoveItem(kMemberChoiceItems);
    box->setListIndex(-1);
}

// Shows a stored value: the matching item, or the text itself when it is none of the items (a
// pick list offers it as an extra item while the member is shown, so a save keeps it).
void memberShowChoice(ComboBox* box, const QString& value)
{
    memberClearChoice(box);
    int index = box->findText(value);
    // A pick list cannot show text that is not one of its items, so a value such as "离异" is added
    // as item 2. An editable box takes it through setEditText below instead.
    if (index < 0 && !value.isEmpty() && !box->isEditable()) {
        box->AddItem(value);
        index = kMemberChoiceItems;
    }
    box->setListIndex(index);
    if (index < 0) box->setEditText(value);
}

} // namespace

HouseholdMembers::HouseholdMembers(QWidget* parent, MemberPanelKind kind) : QWidget(parent), kind_(kind)
{
    const bool dialog = kind_ == MemberPanelKind::Dialog;
    Grid2 = named(new FlexGrid(this), "Grid2");
    for (int i = 0; i < 12; ++i) Text3[i] = named(new QLineEdit(this), "Text3", i);
    Text3_12 = named(new QPlainTextEdit(this), "Text3", 12);
    Combo4 = named(new ComboBox(this), "Combo4");
    Combo5 = named(new ComboBox(this), "Combo5");
    Command6 = named(new QPushButton(kMemberAdd, this), "Command6");
    Command5 = named(new QPushButton("确定(&Q)", this), "Command5");
    Command7 = named(new QPushButton("删除(&D)", this), "Command7");

    Grid2->setCols(17);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(1);
    Grid2->setFormatString(QStringLiteral("<序 |<姓名      |<关系      |<性别|<出生日期      |<出生地       |<%1     |<文化程度 "
                                          "|<婚姻状况|<身份证                |<固定电话  |<移动电话         |<服务处所            "
                                          "|<宗教       |<民族        |<备注                     |%2")
                               .arg(dialog ? "籍贯（国籍)" : "籍贯（国籍）", dialog ? "" : "ID"));
    Grid2->setColWidth(kMemberIdColumn, 0);
    Grid2->setRows(1);
    if (dialog)
        for (int c = 0; c < Grid2->cols(); ++c) Grid2->setFixedAlignment(c, flex::AlignCenterCenter);

    // Editable on the screen, pick lists in the dialog; memberClearChoice and memberShowChoice
    // tell the two apart by this setting.
    for (ComboBox* box : {Combo4, Combo5}) box->setEditable(!dialog);
    Combo4->AddItem("男");
    Combo4->AddItem("女");
    Combo5->AddItem("已婚");
    Combo5->AddItem("未婚");
    Combo4->setListIndex(-1);
    Combo5->setListIndex(-1);
    Text3_12->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text3_12->setTabChangesFocus(true);
    Command5->setEnabled(false);
    Command7->setEnabled(false);

    form::Fields fields;
    fields.add("姓名", Text3[0]).add(dialog ? "关系" : "业主或与业主关系", Text3[1]);
    fields.add("性别", Combo4).add("出生日期", Text3[2]).next();
    fields.add("出 生 地", Text3[3]).add("籍贯（国籍）", Text3[4]).add("文化程度", Text3[5]).next();
    fields.add("婚姻状况", Combo5).add("身份证", Text3[6]).add("固定电话", Text3[7]).add("移动电话", Text3[8]).next();
    fields.add("服务处所", Text3[9]).add("宗教", Text3[10]).add("民族", Text3[11]).next();
    fields.add("备注", Text3_12, 4);
    form::column(this, {{Grid2, 1}, fields.layout(), form::row({form::stretch, Command6, Command5, Command7})});

    Grid2->Click = [this] { Grid2_Click(); };
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });

    if (dialog) {
        // Plain fields, visited down the panel as they are laid out.
        QList<QWidget*> order{Grid2, Text3[0], Text3[1], Combo4};
        // The line edits were created before the combo boxes, so the order is spelled out, with
        // Combo5 after Text3[5] as in the layout.
        for (int i = 2; i < 12; ++i) {
            order << Text3[i];
            if (i == 5) order << Combo5;
        }
        order << Text3_12 << Command6 << Command5 << Command7;
        for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
        return;
    }
    // Enter moves on like Tab; in a member box it also makes the panel savable.
    auto* enter = new EnterMovesFocus(this, {Combo4, Combo5});
    for (QLineEdit* box : Text3) {
        enter->addField(box);
        enter->setEnterAction(box, [this, box] {
            Command5->setEnabled(true);
            if (QWidget* next = EnterMovesFocus::nextField(box)) next->setFocus();
        });
    }
    QList<QWidget*> boxes(std::begin(Text3), std::end(Text3));
    boxes << Text3_12;
    selectAllOnFocus(boxes);
}

// The caption of Command6 is itself the adding flag; setting any other text ends adding mode.
bool HouseholdMembers::adding() const { return Command6->text() == kMemberCancel; }

void HouseholdMembers::clear()
{
    for (QLineEdit* box : Text3) box->clear();
    Text3_12->clear();
    memberClearChoice(Combo4);
    memberClearChoice(Combo5);
    Grid2->setRows(1);
    members_.clear();
    shownRow_ = 0;
}

void HouseholdMembers::reset()
{
    Command6->setText(kMemberAdd);
    Command5->setEnabled(false);
    Command7->setEnabled(false);
    shownRow_ = 0;
}

void HouseholdMembers::load(qint64 householdId)
{
    householdId_ = householdId;
    Grid2->setRows(1);
    members_.clear();
    shownRow_ = 0;
    Grid2->setRedraw(false);
    RunHandler([this] {
        for (const data::registry::StoredMember& m : data::registry::MembersOfHousehold(db(), householdId_)) {
            Grid2->addItem(QString());
            fillRow(Grid2->rows() - 1, m.member, m.ZL_ID);
        }
    });
    Grid2->setRedraw(true);
    Command7->setEnabled(false);
}

void HouseholdMembers::fillRow(int row, const data::registry::MemberRecord& member, qint64 memberId)
{
    // Row numbers start at 1 below the heading, so row 3 uses members_[2], and the vector grows
    // when the row was just appended.
    if (row > int(members_.size())) members_.resize(size_t(row));
    members_[size_t(row - 1)] = {memberId, member};
    Grid2->setTextMatrix(row, 0, QString::number(row));
    for (int c = 0; c < data::registry::kMemberColumns; ++c) Grid2->setTextMatrix(row, c + 1, member[size_t(c)]);
    Grid2->setTextMatrix(row, kMemberIdColumn, QString::number(memberId));
}

void HouseholdMembers::showMember(int row)
{
    // Text3 holds the grid's columns 1, 2, 4 … without the two choices.
    int box = 0;
    // Columns 3 and 8 go to the combo boxes and use up no Text3 box: column 4 fills Text3[2],
    // column 9 fills Text3[6], column 14 fills Text3[11], and column 15, with the 12 boxes used,
    // goes to the remark.
    for (int c = 1; c <= data::registry::kMemberColumns; ++c) {
        const QString& cell = members_[size_t(row - 1)].member[size_t(c - 1)];
        if (c == kMemberSexColumn) memberShowChoice(Combo4, cell);
        else if (c == kMemberMaritalColumn) memberShowChoice(Combo5, cell);
        else if (box < 12) Text3[box++]->setText(cell);
        else Text3_12->setPlainText(cell);
    }
}

data::registry::MemberRecord HouseholdMembers::panelMember() const
{
    data::registry::MemberRecord m;
    int box = 0;
    // This walk must mirror showMember(), or a save would put a field into another column.
    for (int c = 1; c <= data::registry::kMemberColumns; ++c) {
        QString& value = m[size_t(c - 1)];
        if (c == kMemberSexColumn) value = Combo4->Text();
        else if (c == kMemberMaritalColumn) value = Combo5->Text();
        else if (box < 12) value = Text3[box++]->text();
        else value = Text3_12->toPlainText();
    }
    return m;
}

void HouseholdMembers::Grid2_Click()
{
    RunHandler([this] {
        if (kind_ == MemberPanelKind::Dialog) {
            // Only a member row shows a member; anything else leaves the panel as it is.
            if (!isMemberRow(Grid2->row())) return;
        } else {
            Command5->setEnabled(false);
            Command7->setEnabled(false);
            if (Grid2->rows() <= 1) return;
            if (Grid2->row() < 1) Grid2->setRow(1);
        }
        // Showing a member ends adding mode, so a save from here changes that member.
        Command6->setText(kMemberAdd);
        Command5->setEnabled(true);
        shownRow_ = Grid2->row();
        showMember(shownRow_);
        Command7->setEnabled(true);
    });
}

void HouseholdMembers::Command6_Click()
{
    if (adding()) {
        // With a member row current, cancelling acts as a click on it: the add caption returns and
        // the stored values replace what was typed.
        Grid2_Click();
        return;
    }
    startAdding();
    for (QLineEdit* box : Text3) box->clear();
    Text3_12->clear();
    memberClearChoice(Combo5);
    Text3[0]->setFocus();
}

void HouseholdMembers::startAdding()
{
    Command6->setText(kMemberCancel);
    Command7->setEnabled(false);
    Command5->setEnabled(true);
}

void HouseholdMembers::Command5_Click()
{
    RunHandler([this] { saveSteps(); });
}

void HouseholdMembers::saveSteps()
{
    const QString birth = Text3[2]->text();
    if (!birth.isEmpty() && !vbIsDate(birth)) {
        MsgBox("输入了非法日期", vb::vbOKOnly, AppExeName());
        Text3[2]->setFocus();
        return;
    }
    const data::registry::MemberRecord member = panelMember();
    const data::registry::EmptySex emptySex =
        kind_ == MemberPanelKind::Dialog ? data::registry::EmptySex::EmptyText : data::registry::EmptySex::Null;
    if (adding()) {
        // The insert comes first because the row needs its id; if it throws, neither the grid nor
        // members_ has changed.
        const qint64 id = data::registry::AddMember(db(), householdId_, member, emptySex);
        Grid2->addItem(QString());
        const int row = Grid2->rows() - 1;
        fillRow(row, member, id);
        // The new member is the one a further save or a delete acts on.
        Grid2->setRow(row);
        shownRow_ = row;
        // Leaving adding mode here keeps a second press of Command5 from inserting the member
        // twice: it changes the new row instead.
        Command6->setText(kMemberAdd);
        Command7->setEnabled(true);
        return;
    }
    // Nothing is shown: a save has no member to write onto.
    if (!isMemberRow(shownRow_)) return;
    const qint64 memberId = members_[size_t(shownRow_ - 1)].ZL_ID;
    if (!data::registry::ChangeMember(db(), memberId, member, emptySex)) {
        MsgBox("该成员已不存在", vb::vbOKOnly, AppExeName());
        return;
    }
    fillRow(shownRow_, member, memberId);
}

void HouseholdMembers::Command7_Click()
{
    RunHandler([this] { deleteSteps(); });
}

void HouseholdMembers::deleteSteps()
{
    const int row = shownRow_;
    if (!isMemberRow(row)) return;
    // This is a reference into members_, valid only until the erase below, so the name and the id
    // are used before it.
    const data::registry::StoredMember& listed = members_[size_t(row - 1)];
    if (MsgBox("确认要删除" + listed.member[0] + "?", vb::vbYesNo, AppExeName()) != vb::vbYes) return;
    data::registry::DeleteMember(db(), listed.ZL_ID);
    // The list and the grid must drop the same row, or later rows would show one member and save
    // to another.
    members_.erase(members_.begin() + (row - 1));
    if (Grid2->rows() == 2) {
        Grid2->setRows(1);
        Command6->setText(kMemberCancel);
    } else {
        Grid2->removeItem(row);
        // Rows below the deleted one move up and need new numbers: with 4 members and row 2
        // deleted, the former rows 3 and 4 become 2 and 3.
        for (int r = row; r < Grid2->rows(); ++r) Grid2->setTextMatrix(r, 0, QString::number(r));
        Command6->setEnabled(false);
        Command5->setEnabled(false);
    }
    // No stored member is shown any more, so isMemberRow() stops a change or delete until one is
    // clicked or added.
    shownRow_ = 0;
    Command7->setEnabled(false);
}
