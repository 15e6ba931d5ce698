/*
 * Edits a household's let flag and its leases, with the grid, the vector leases_ and selected_ as
 * shared state. Grid row n shows leases_[n - 1], so a change to one has to be made to the other;
 * writeRow, fillList and Command6_Click do this. The selection is kept as a lease ID and turned
 * into a row by selectedRow when needed. Command4_Click saves a new lease or the selected one,
 * depending on adding(). After a write the handlers patch the single row, and they fall back to
 * fillList when the lease is gone.
 */
#include "register/leases/frm租赁信息.h"

#include "data/register/HouseholdData.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "register/changes/HouseholdChangeData.h"
#include "shell/Globals.h"
#include "shell/RoomScreensHandOff.h"
#include "shell/WindowHelpers.h"

namespace {

// LeaseColumns is the count, so a new column goes before it and needs an entry in headings at the
// same position. The calls that grow the widths stop at LeaseEnd, so the zero-width LeaseKey
// column stays hidden.
enum LeaseColumn { LeaseNumber = 0, LeaseStart, LeaseLessee, LeaseIdCard, LeaseContract, LeaseEnd, LeaseKey, LeaseColumns };
const QString kNewLease = QStringLiteral("新增租赁人信息");
const QString kCancelNew = QStringLiteral("取消新增");
const QString kLeaseGone = QStringLiteral("该租赁信息已不存在");

} // namespace

frm租赁信息::frm租赁信息(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm租赁信息");
    setWindowTitle("租赁信息");

    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setReadOnly(true);
    Check1 = named(new QCheckBox("已出租", this), "Check1");
    Text2 = named(new QLineEdit(this), "Text2");
    DTPicker1 = named(new QDateEdit(this), "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat("yyyy-MM-dd");
    DTPicker1->hide();
    Command1 = named(new QPushButton("确定", this), "Command1");
    Command2 = named(new QPushButton("关闭", this), "Command2");
    Check2 = named(new QCheckBox("显示租赁历史数据", this), "Check2");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    // The array of raw pointers starts out indeterminate; nulling it first gives the seven indexes
    // that get no label a value that can be tested.
    for (auto& l : Label1) l = nullptr;
    Label1[3] = named(new QLabel("以下输入租赁人（单位）信息", this), "Label1", 3);
    Label1[8] = named(new QLabel("退租日期", this), "Label1", 8);
    Text4 = named(new QLineEdit(this), "Text4");
    Text5 = named(new QLineEdit(this), "Text5");
    Text6 = named(new QLineEdit(this), "Text6");
    Text7 = named(new QLineEdit(this), "Text7");
    Text8 = named(new QLineEdit(this), "Text8");
    Command3 = named(new QPushButton(kNewLease, this), "Command3");
    Command4 = named(new QPushButton("保存租赁人数据", this), "Command4");
    Command5 = named(new QPushButton("退租", this), "Command5");
    Command6 = named(new QPushButton("删除数据", this), "Command6");

    MSFlexGrid1->setCols(LeaseColumns);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    const char* headings[] = {"序", "租赁日期", "租赁人（单位）", "身份证 （企业代码）", "合同编号", "退租日期", ""};
    for (int c = 0; c < LeaseColumns; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, QString::fromUtf8(headings[c]));
        MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
        if (c >= LeaseStart && c <= LeaseEnd) MSFlexGrid1->setColAlignment(c, flex::AlignLeftCenter);
    }
    MSFlexGrid1->setColWidth(LeaseKey, 0);
    MSFlexGrid1->setColWidth(LeaseLessee, 2400);
    MSFlexGrid1->setColWidth(LeaseIdCard, 2400);

    form::Fields household;
    household.add("业主信息", Text1, 3).next();
    household.add(Check1).add("出租日期", form::overlay({Text2, DTPicker1})).add(form::row({Command1, Command2}));
    form::Fields lessee;
    lessee.add("租赁日期", Text4).add("租赁人（单位）", Text5).next();
    lessee.add("身份证（企业代码）", Text6).add("合同编号", Text7).next();
    lessee.add(Label1[8], Text8);
    form::column(this, {household.layout(), Check2, {MSFlexGrid1, 1}, Label1[3], lessee.layout(),
                        form::row({Command3, Command4, Command5, Command6, form::stretch})});
    form::setStartingSize(*this, {720, 480});

    onFocusChange(Text2, FocusChange::Gained, [this] { Text2_GotFocus(); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
    CenterInMDI(*this);
}

void frm租赁信息::prepare(const LeaseRequest& request)
{
    householdId_ = request.householdId;
    // Kept apart from Text1 because Form_Activate appends the household's name each time it runs;
    // building on the box's own text would add the name again.
    roomTitle_ = request.roomTitle;
    Text1->setText(request.roomTitle);
    Form_Activate();
}

void frm租赁信息::Form_Activate()
{
    RunHandler([this] {
        if (const auto letting = data::registry::LettingOfHousehold(db(), householdId_)) {
            Text1->setText(roomTitle_ + ' ' + letting->name);
            Check1->setChecked(letting->letting);
            Text2->setText(letting->date);
        }
        const auto shown = parseVbDate(Text2->text());
        DTPicker1->setDate(shown ? shown->date() : Now().date());
        fillList();
    });
}

int frm租赁信息::selectedRow() const
{
    // The condition tests selected_ first, so it is not dereferenced when empty. Row 0 is the
    // heading, hence the + 1: with IDs 12, 15, 20 listed and 15 selected, i is 1 and the result is
    // row 2.
    for (size_t i = 0; selected_ && i < leases_.size(); ++i)
        if (leases_[i].ZL_ID == *selected_) return int(i) + 1;
    return -1;
}

void frm租赁信息::writeRow(int row, const Lease& lease)
{
    // The row must lie between 1 and leases_.size() + 1 and must already exist in the grid. With
    // three leases, row 4 appends and row 2 replaces leases_[1].
    if (row == int(leases_.size()) + 1) leases_.push_back(lease);
    else leases_[size_t(row - 1)] = lease;
    MSFlexGrid1->setTextMatrix(row, LeaseNumber, QString::number(row));
    MSFlexGrid1->setTextMatrix(row, LeaseStart, lease.record.startDate);
    MSFlexGrid1->setTextMatrix(row, LeaseLessee, lease.record.lessee);
    MSFlexGrid1->setTextMatrix(row, LeaseIdCard, lease.record.idCard);
    MSFlexGrid1->setTextMatrix(row, LeaseContract, lease.record.contractNo);
    MSFlexGrid1->setTextMatrix(row, LeaseEnd, lease.endDate);
    MSFlexGrid1->setTextMatrix(row, LeaseKey, QString::number(lease.ZL_ID));
}

void frm租赁信息::fillList()
{
    // Grid and vector are emptied together, since writeRow tells an append from a replacement by
    // the size of leases_; with leftover entries row 1 would replace the first of them instead of
    // appending.
    MSFlexGrid1->setRows(1);
    leases_.clear();
    MSFlexGrid1->setRedraw(false);
    for (const Lease& lease : LeasesOfHousehold(db(), householdId_, Check2->isChecked())) {
        MSFlexGrid1->setRows(MSFlexGrid1->rows() + 1);
        writeRow(MSFlexGrid1->rows() - 1, lease);
    }
    GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 90, LeaseNumber, LeaseEnd);
    MSFlexGrid1->setRedraw(true);
    for (QLineEdit* box : {Text4, Text5, Text6, Text7, Text8}) box->clear();
    browseMode();
    selected_.reset();
    enableLeaseActions(false);
}

// The caption of Command3 is the only record of the mode, so setting that text anywhere else also
// changes what Command4_Click saves.
bool frm租赁信息::adding() const { return Command3->text() == kCancelNew; }

void frm租赁信息::browseMode() { Command3->setText(kNewLease); }

void frm租赁信息::enableLeaseActions(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command5, Command6, Text8, Label1[8]}) w->setEnabled(on);
}

void frm租赁信息::Text2_GotFocus()
{
    const auto shown = parseVbDate(Text2->text());
    DTPicker1->setDate(shown ? shown->date() : Now().date());
    DTPicker1->show();
    DTPicker1->raise();
    DTPicker1->setFocus();
}

void frm租赁信息::Command1_Click()
{
    RunHandler([this] {
        if (Check1->isChecked()) {
            // The date comes from the picker even when it was not shown; Form_Activate has set it
            // from Text2, or to today when that text is not a date.
            data::registry::SetLetting(db(), householdId_, true, DTPicker1->date().toString("yyyy-MM-dd"));
        } else if (!StopLetting(db(), householdId_)) {
            MsgBox("还有未退租租赁户，不能更改是否有出租的信息");
        }
    });
}

void frm租赁信息::MSFlexGrid1_Click()
{
    if (leases_.empty()) return;
    if (MSFlexGrid1->row() < 1) MSFlexGrid1->setRow(1);
    const int row = MSFlexGrid1->row();
    if (row > int(leases_.size())) return;
    const Lease& lease = leases_[size_t(row - 1)];
    browseMode();
    Text4->setText(lease.record.startDate);
    Text5->setText(lease.record.lessee);
    Text6->setText(lease.record.idCard);
    Text7->setText(lease.record.contractNo);
    Text8->setText(lease.endDate);
    selected_ = lease.ZL_ID;
    enableLeaseActions(true);
}

void frm租赁信息::Command3_Click()
{
    if (!adding()) {
        Command3->setText(kCancelNew);
        for (QLineEdit* box : {Text4, Text5, Text6, Text7}) box->clear();
        Text8->setEnabled(false);
        Label1[8]->setEnabled(false);
        Text4->setFocus();
        return;
    }
    // Adding leaves selected_ as it was, so cancelling can load the boxes again from the grid's
    // current row; MSFlexGrid1_Click also restores browse mode, Text8 and its label.
    if (MSFlexGrid1->rows() > 1 && selected_) MSFlexGrid1_Click();
    else browseMode();
}

void frm租赁信息::leaseGone()
{
    MsgBox(kLeaseGone);
    fillList();
}

void frm租赁信息::Command4_Click()
{
    if (!vbIsDate(Text4->text())) {
        MsgBox("租赁日期非法");
        return;
    }
    // Browse mode acts only on a clicked lease.
    if (!adding() && !selected_) return;
    RunHandler([this] {
        const LeaseRecord lease{StoredDate(Text4->text()), Text5->text(), Text6->text(), Text7->text()};
        // While adding, selected_ may still hold the lease clicked before, so passing it on
        // directly would overwrite that lease. The mode must stay unchanged until the row is
        // written, because adding() is asked again below.
        const LeaseWrite written = SaveLease(db(), adding() ? std::nullopt : selected_, householdId_, lease);
        if (written.kind == LeaseWrite::Gone) return leaseGone();
        if (written.kind == LeaseWrite::EndBeforeStart) {
            MsgBox("租赁日期" + written.start + "晚于退租日期" + written.end + "，请重新输入！");
            return;
        }
        const qint64 saved = written.id;
        int row = selectedRow();
        if (adding()) {
            MSFlexGrid1->setRows(MSFlexGrid1->rows() + 1);
            row = MSFlexGrid1->rows() - 1;
            MSFlexGrid1->setRow(row);
        }
        Lease shown{saved, householdId_, lease, QString()};
        if (!adding()) {
            // The write succeeded but the lease is not among the listed ones, so there is no row
            // to patch and the list is read again.
            if (row < 1) return fillList();
            // LeaseRecord carries no end date and SaveLease leaves 退租日期 untouched, so it is taken
            // over from leases_; without this an ended lease would look as if it were running.
            shown.endDate = leases_[size_t(row - 1)].endDate;
        }
        writeRow(row, shown);
        GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 90, LeaseNumber, LeaseEnd);
        selected_ = saved;
        browseMode();
        enableLeaseActions(true);
    });
}

void frm租赁信息::Command5_Click()
{
    if (!selected_) return;
    const QString end = Text8->text();
    if (!end.isEmpty() && !vbIsDate(end)) {
        MsgBox("退租日期非法");
        return;
    }
    // An empty box makes the lease run again instead of ending it; the question keeps a forgotten
    // date from doing that unasked.
    if (end.isEmpty() && MsgBox("退租日期为空，是否要恢复该租赁？", vb::vbYesNo) != vb::vbYes) return;
    RunHandler([this, end] {
        const LeaseWrite written = EndLease(db(), *selected_, StoredDate(end));
        if (written.kind == LeaseWrite::Gone) return leaseGone();
        if (written.kind == LeaseWrite::EndBeforeStart) {
            MsgBox("退租日期" + written.end + "早于租赁日期" + written.start + "，请重新输入！");
            return;
        }
        // A lease ended just now stays listed even with Check2 off, as that filter is applied only
        // in fillList.
        if (const int row = selectedRow(); row > 0) {
            Lease ended = leases_[size_t(row - 1)];
            ended.endDate = end.isEmpty() ? QString() : StoredDate(end);
            writeRow(row, ended);
        }
    });
}

void frm租赁信息::Command6_Click()
{
    if (!selected_) return;
    const int row = selectedRow();
    if (row < 0) return;
    if (MsgBox("确认要删除" + leases_[size_t(row - 1)].record.lessee + "的租赁信息?", vb::vbYesNo) != vb::vbYes)
        return;
    RunHandler([this, row] {
        DeleteLease(db(), *selected_);
        // The vector index is one less than the grid row. The database delete comes first, so if
        // it throws, neither the vector nor the grid has changed.
        leases_.erase(leases_.begin() + (row - 1));
        if (MSFlexGrid1->rows() == 2) MSFlexGrid1->setRows(1);
        else MSFlexGrid1->removeItem(row);
        // Rows below the deleted one have moved up and need new numbers: with four leases and row
        // 2 deleted, the former rows 3 and 4 become 2 and 3.
        for (int r = row; r < MSFlexGrid1->rows(); ++r) MSFlexGrid1->setTextMatrix(r, LeaseNumber, QString::number(r));
        // No lease is selected afterwards: the boxes must not be saved onto another lease.
        for (QLineEdit* box : {Text4, Text5, Text6, Text7, Text8}) box->clear();
        selected_.reset();
        enableLeaseActions(false);
    });
}

void frm租赁信息::Command2_Click() { close(); }

void InstallLeaseScreen()
{
    ShowLease = [](const LeaseRequest& request) {
        // Each request gets a new dialog, so no selection or mode carries over from the last one;
        // prepare has to fill it before it is shown.
        frm租赁信息 screen;
        screen.prepare(request);
        ExecModal(screen);
    };
}
