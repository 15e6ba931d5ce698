/*
 * Runs a two-tab window for the committees of one office. Choosing an office loads its committees
 * into listed_, which the grid mirrors: grid row n shows listed_[n - 1], below one heading row.
 * The boxes are filled from listed_, not from the grid cells, and a save or delete goes to the
 * database first, then to listed_ and the grid. The caption of Command2 is the only record of
 * whether the boxes hold a new committee or an edited one. Leaving the first tab reloads the
 * committee choice on the second, where moving buildings between the lists writes at once.
 */
#include "service/committees/frm业主委员会设置.h"

#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "service/ServiceAddresses.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QEvent>
#include <QKeyEvent>

namespace {

// Columns 1 to 8 hold the boxes' texts, so the id follows in column 9, the last of ten.
constexpr int kIdCol = 9;

// A box's entry and its Enter key, handed to the screen with the box's index.
class BoxEvents : public QObject {
public:
    BoxEvents(frm业主委员会设置* screen, int index) : QObject(screen), screen_(screen), index_(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) screen_->Text1_GotFocus(index_);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                screen_->Text1_KeyDown(index_, 13);
                // Returning true keeps Enter from the line edit, since the focus has already been
                // moved on.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    frm业主委员会设置* screen_;
    int index_;
};

} // namespace

frm业主委员会设置::frm业主委员会设置(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm业主委员会设置");
    setWindowTitle("业主委员会设置");
    Label1 = named(new QLabel("管理处(小区)", this), "Label1");
    Combo1 = named(new ComboBox(this), "Combo1");
    SSTab1 = named(new QTabWidget(this), "SSTab1");

    QWidget* first = new QWidget;
    Grid1 = named(new FlexGrid(first), "Grid1");
    Grid1->setCols(10);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setFormatString("^序  |<业主委员会名称                  |<业主委员会代号  |<办公地址            |<电话            "
                           "|<主任      |<银行帐号                |<开户银行      |<备注            |<ID  ");
    const char* captions[] = {"名称", "代码", "办公地址", "电话", "主任", "帐号", "银行", "备注"};
    for (int i = 0; i < 8; ++i) Text1[size_t(i)] = named(new QLineEdit(first), "Text1", i);
    Command2 = named(new QPushButton("新增", first), "Command2");
    Command1 = named(new QPushButton("确定", first), "Command1");
    Command3 = named(new QPushButton("删除", first), "Command3");
    Label3 = named(new QLabel("*按回车键或TAB键切换输入框*", first), "Label3");
    form::Fields boxes;
    boxes.add(captions[0], Text1[0]).add(captions[1], Text1[1], 2).next();
    boxes.add(captions[2], Text1[2]).add(captions[3], Text1[3], 2).next();
    boxes.add(captions[4], Text1[4]).add(captions[5], Text1[5]).add(captions[6], Text1[6]).next();
    boxes.add(captions[7], Text1[7], 3);
    form::column(first, {{Grid1, 1}, boxes.layout(), form::row({Command2, Command1, Command3, Label3, form::stretch})});
    SSTab1->addTab(first, "业主委员会设置");

    QWidget* second = new QWidget;
    QLabel* committeeLabel = named(new QLabel("业主委员会", second), "Label2");
    Combo2 = named(new ComboBox(second), "Combo2");
    Combo2->setPlaceholderText("请选择... ...");
    for (int i = 0; i < 2; ++i) List1[size_t(i)] = named(new ListBox(second), "List1", i);
    const char* arrows[] = {">", "<", ">>", "<<"};
    for (int i = 0; i < 4; ++i) Command4[size_t(i)] = named(new QPushButton(arrows[i], second), "Command4", i);
    form::column(second, {form::row({committeeLabel, {Combo2, 1}}),
                          {form::row({{List1[0], 1},
                                      form::column({form::stretch, Command4[0], Command4[1], Command4[2], Command4[3],
                                                    form::stretch}),
                                      {List1[1], 1}}),
                           1}});
    SSTab1->addTab(second, "所属范围设置");

    form::column(this, {form::row({Label1, {Combo1, 1}}), {SSTab1, 1}});
    form::setStartingSize(*this, {860, 560});

    // The pairs 0-1 to 6-7 link the eight boxes; from the last one the order goes to the save
    // button before add and delete.
    for (int i = 0; i < 7; ++i) setTabOrder(Text1[size_t(i)], Text1[size_t(i + 1)]);
    setTabOrder(Text1[7], Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    for (int i = 0; i < 8; ++i) Text1[size_t(i)]->installEventFilter(new BoxEvents(this, i));

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    Grid1->Click = [this] { Grid1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});
    for (int i = 0; i < 4; ++i) connect(Command4[size_t(i)], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    for (int i = 0; i < 2; ++i) List1[size_t(i)]->DblClick = [this, i] { List1_DblClick(i); };
    // The signal carries only the new tab, so the old one is kept in currentTab_ and must be read
    // before it is overwritten.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        const int previous = currentTab_;
        currentTab_ = tab;
        SSTab1_Click(previous);
    });
    Form_Load();
}

void frm业主委员会设置::Form_Load()
{
    CenterInMDI(*this);
    RunHandler(
        [this] {
            Grid1->setRows(1);
            for (int c = 0; c < Grid1->cols(); ++c) Grid1->setFixedAlignment(c, flex::AlignCenterCenter);
            for (QPushButton* b : Command4) b->setEnabled(false);
            Combo1->Clear();
            for (const QString& entry : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo1->AddItem(entry);
            Combo1->setListIndex(-1);
        },
        ErrorBox::numbered(AppExeName()));
}

QString frm业主委员会设置::OfficeCode() const { return OfficeCodeOf(Combo1->Text()); }

void frm业主委员会设置::HighlightRow()
{
    if (Grid1->rows() <= 1) return;
    Grid1->setCol(0);
    Grid1->setColSel(Grid1->cols() - 1);
}

void frm业主委员会设置::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    for (QPushButton* b : Command4) b->setEnabled(false);
    // If the second tab was open, this fires SSTab1_Click, which empties Combo2 so that no
    // committee of the former office can still be chosen there.
    SSTab1->setCurrentIndex(0);
    for (ListBox* l : List1) l->Clear();
    try {
        const std::vector<committees::CommitteeRecord> rows = committees::Committees(db(), OfficeCode());
        ClearGrid(*Grid1);
        for (QLineEdit* box : Text1) box->clear();
        PutDataToGrid(rows);
        HighlightRow();
        Text1[0]->setFocus();
    } catch (const std::exception& e) {
        ReopenIfConnectionLost(e);
        ShowError(ErrorNumber(e), "Combo1_Click");
    }
}

namespace {
// The eight boxes' fields of a committee, in the boxes' (and the grid's columns') order.
std::array<QString*, 8> committeeFields(committees::CommitteeRecord& r)
{
    // Pointers into the given record let one list serve both reading and writing; the record must
    // outlive them.
    return {&r.name, &r.code, &r.address, &r.phone, &r.chairman, &r.account, &r.bank, &r.remarks};
}
} // namespace

void frm业主委员会设置::PutDataToGrid(const std::vector<committees::CommitteeRecord>& rows)
{
    // The count and the list must both start empty, because appendRow adds to each and takes the
    // new row's number from the count.
    RowCount = 0;
    listed_.clear();
    for (const committees::CommitteeRecord& c : rows) appendRow(c);
    if (RowCount > 0) {
        // The last committee becomes current: with three of them, row 3 is chosen and its texts
        // fill the boxes.
        Grid1->setRow(RowCount);
        PutGridToText();
    }
}

void frm业主委员会设置::appendRow(const committees::CommitteeRecord& c)
{
    listed_.push_back(c);
    ++RowCount;
    // The heading takes one row, so a second committee needs three: with 2 rows, 2 - 1 < 2 holds
    // and the grid grows to 3.
    if (Grid1->rows() - 1 < RowCount) Grid1->setRows(RowCount + 1);
    drawRow(RowCount);
}

void frm业主委员会设置::drawRow(int row)
{
    // A copy is taken because committeeFields hands out writable pointers and so cannot take the
    // const list entry.
    committees::CommitteeRecord c = listed_[size_t(row - 1)];
    Grid1->setTextMatrix(row, 0, QString::number(row));
    const auto fields = committeeFields(c);
    for (int i = 0; i < 8; ++i) Grid1->setTextMatrix(row, i + 1, *fields[size_t(i)]);
    Grid1->setTextMatrix(row, kIdCol, QString::number(c.id));
}

const committees::CommitteeRecord* frm业主委员会设置::listedAt(int row) const
{
    // The heading row 0 and rows past the list give null; with two committees only rows 1 and 2
    // are accepted.
    return row >= 1 && size_t(row) <= listed_.size() ? &listed_[size_t(row - 1)] : nullptr;
}

void frm业主委员会设置::PutGridToText()
{
    const committees::CommitteeRecord* listed = listedAt(Grid1->row());
    // Without a listed row an empty record stands in, which clears all the boxes.
    committees::CommitteeRecord c = listed ? *listed : committees::CommitteeRecord{};
    const auto fields = committeeFields(c);
    for (int i = 0; i < 8; ++i) Text1[size_t(i)]->setText(*fields[size_t(i)]);
}

void frm业主委员会设置::PutTextToGrid()
{
    if (listedAt(Grid1->row())) drawRow(Grid1->row());
}

// The id stays 0 here; the caller sets it from the listed row or from the insert.
committees::CommitteeRecord frm业主委员会设置::TextRecord() const
{
    committees::CommitteeRecord r;
    r.office = OfficeCode();
    const auto fields = committeeFields(r);
    for (int i = 0; i < 8; ++i) *fields[size_t(i)] = Text1[size_t(i)]->text();
    return r;
}

void frm业主委员会设置::Grid1_Click()
{
    if (Grid1->rows() > 1) PutGridToText();
    HighlightRow();
}

// The caption is the mode that Command1_Click reads: 取消新增 means the next save inserts, 新增 means it
// updates the current row. Cancelling puts the current row's texts back, and neither direction
// writes to the database.
void frm业主委员会设置::Command2_Click()
{
    RunHandler(
        [this] {
            if (Command2->text() == "新增") {
                for (QLineEdit* box : Text1) box->clear();
                Command2->setText("取消新增");
            } else {
                Command2->setText("新增");
                if (Grid1->rows() > 1) PutGridToText();
            }
            Text1[0]->setFocus();
        },
        ErrorBox::numbered(AppExeName()));
}

void frm业主委员会设置::Command1_Click()
{
    if (Combo1->ListIndex() < 0) {
        MsgBox("请首先选择管理处！", vb::vbOKOnly, "业主委员会设置");
        return;
    }
    // A length of 7 or 10 passes; any other, including that of an empty box, stops the save before
    // the database is touched.
    const int length = int(Text1[1]->text().size());
    if (length != 7 && length != 10) {
        MsgBox("请核对业主委员会代码,应该是十位或七位数码!", vb::vbOKOnly);
        return;
    }
    RunHandler(
        [this] {
            const QString& userId = currentUser().gUserId;
            if (Command2->text() == "新增") {
                const committees::CommitteeRecord* listed = listedAt(Grid1->row());
                if (!listed) return;
                committees::CommitteeRecord r = TextRecord();
                r.id = listed->id;
                // A committee deleted meanwhile is not written again.
                if (committees::UpdateCommittee(db(), r, userId)) {
                    // listed_ is replaced first because PutTextToGrid draws the row from it, not
                    // from the boxes.
                    listed_[size_t(Grid1->row() - 1)] = r;
                    PutTextToGrid();
                }
            } else {
                committees::CommitteeRecord r = TextRecord();
                // The record enters the list and grid only after the insert has returned its id.
                // If the insert throws, both stay as they were and the caption still says that a
                // new committee is being entered.
                r.id = committees::InsertCommittee(db(), r, userId);
                appendRow(r);
                Grid1->setRow(RowCount);
                HighlightRow();
            }
            Command2->setText("新增");
        },
        ErrorBox::numbered(AppExeName()));
}

void frm业主委员会设置::Command3_Click()
{
    RunHandler(
        [this] {
            const committees::CommitteeRecord* listed = listedAt(Grid1->row());
            if (!listed) {
                RowCount = 0;
                return;
            }
            // The delete must precede the erase: listed points into listed_ and becomes invalid
            // once the element is gone.
            committees::DeleteCommittee(db(), listed->id, OfficeCode());
            listed_.erase(listed_.begin() + (Grid1->row() - 1));
            // Two rows mean the heading and the last committee, so the grid shrinks to its heading
            // and the boxes are emptied.
            if (Grid1->rows() == 2) {
                Grid1->setRows(1);
                for (QLineEdit* box : Text1) box->clear();
            } else {
                Grid1->removeItem(Grid1->row());
                // listed_ is already shortened here, so the boxes take the committee that now
                // stands at the current row.
                Grid1_Click();
            }
            --RowCount;
            Command2->setText("新增");
            // Column 0 holds the running number as plain text: deleting the second of four
            // committees leaves 1, 3, 4, which become 1, 2, 3.
            for (int r = 1; r < Grid1->rows(); ++r) Grid1->setTextMatrix(r, 0, QString::number(r));
        },
        ErrorBox::numbered(AppExeName()));
}

void frm业主委员会设置::Text1_GotFocus(int index)
{
    QLineEdit* box = Text1[size_t(index)];
    // A stored bank stays; only an empty bank box proposes one.
    if (index == 6 && box->text().isEmpty()) box->setText("建行");
    box->selectAll();
}

void frm业主委员会设置::Text1_KeyDown(int index, int keyCode)
{
    if (keyCode != 13) return;
    // Boxes 0 to 6 pass the focus to the next one; box 7 passes it to the save button, as in the
    // tab order.
    if (index < 7) Text1[size_t(index + 1)]->setFocus(Qt::TabFocusReason);
    else Command1->setFocus(Qt::TabFocusReason);
}

void frm业主委员会设置::SSTab1_Click(int previousTab)
{
    if (Combo1->ListIndex() < 0) return;
    RunHandler(
        [&] {
            Combo2->Clear();
            // Combo2 is emptied on either tab change but refilled only when the first tab was
            // left, which picks up committees just added, changed or deleted there.
            if (previousTab != 0) return;
            for (const committees::CommitteeRecord& c : committees::Committees(db(), OfficeCode()))
                Combo2->AddItem(c.code + u' ' + c.name, c.id);
            Combo2->setListIndex(-1);
            for (ListBox* l : List1) l->Clear();
        },
        ErrorBox::numbered(AppExeName()));
}

void frm业主委员会设置::Combo2_Click()
{
    if (Combo2->ListIndex() < 0) return;
    try {
        for (QPushButton* b : Command4) b->setEnabled(true);
        for (ListBox* l : List1) l->Clear();
        const std::set<qint64> covered = committees::CoveredBuildings(db(), Combo2->ItemData(Combo2->ListIndex()).toLongLong());
        // Each building goes into exactly one list: a covered id has count 1 and lands in
        // List1[1], any other in List1[0].
        for (const service::ServiceBuilding& b : service::BuildingsOfOffice(db(), OfficeCode()))
            List1[covered.count(b.id) ? 1 : 0]->AddItem(b.address, b.id);
    } catch (const std::exception& e) {
        ReopenIfConnectionLost(e);
        ShowError(ErrorNumber(e), "Combo2_Click");
    }
}

// Needs a chosen committee and a valid left index. The left entry stays in place, so the caller
// has to remove it afterwards.
void frm业主委员会设置::AddCoverageOf(int leftIndex, bool onlyIfUncovered)
{
    const qint64 committee = Combo2->ItemData(Combo2->ListIndex()).toLongLong();
    const qint64 building = List1[0]->ItemData(leftIndex).toLongLong();
    committees::AddCoverage(db(), committee, building, currentUser().gUserId, onlyIfUncovered);
    List1[1]->AddItem(List1[0]->List(leftIndex), building);
}

void frm业主委员会设置::Command4_Click(int index)
{
    RunHandler(
        [&] {
            const bool chosen = Combo2->ListIndex() >= 0;
            ListBox& left = *List1[0];
            ListBox& right = *List1[1];
            switch (index) {
            case 0: {
                if (!chosen || left.ListCount() == 0 || left.ListIndex() < 0) return;
                const int i = left.ListIndex();
                if (right.IndexOfItemData(left.ItemData(i)) >= 0) return;
                AddCoverageOf(i, false);
                left.RemoveItem(i);
                right.setListIndex(0);
                break;
            }
            case 1: {
                if (!chosen || right.ListCount() == 0 || right.ListIndex() < 0) return;
                // The text and id are read from the right list before RemoveItem, since this index
                // may name another entry afterwards.
                const int i = right.ListIndex();
                left.AddItem(right.List(i), right.ItemData(i));
                committees::RemoveCoverage(db(), right.ItemData(i).toLongLong());
                right.RemoveItem(i);
                if (right.ListCount() > 0) right.setListIndex(0);
                break;
            }
            case 2: {
                if (!chosen || left.ListCount() == 0) return;
                // Entry 0 is taken each time because removing it moves the next one up. The true
                // flag keeps a building that another workstation has covered meanwhile from
                // getting a further row.
                while (left.ListCount() > 0) {
                    AddCoverageOf(0, true);
                    left.RemoveItem(0);
                }
                right.setListIndex(0);
                break;
            }
            case 3: {
                // No chosen committee is needed, as releasing a building takes only its own id
                // from the list.
                while (right.ListCount() > 0) {
                    left.AddItem(right.List(0), right.ItemData(0));
                    committees::RemoveCoverage(db(), right.ItemData(0).toLongLong());
                    right.RemoveItem(0);
                }
                break;
            }
            default: break;
            }
        },
        ErrorBox::numbered(AppExeName()));
}

void frm业主委员会设置::List1_DblClick(int index) { Command4_Click(index == 0 ? 0 : 1); }
