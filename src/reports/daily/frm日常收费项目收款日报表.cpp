/*
 * Builds the window of the daily report by charge item and prepares its selection. Choosing an
 * office loads its collectors and its building tree; rooms are added below a building only when it
 * is clicked or ticked. Command1_Click checks the office, the dates and the items and writes the
 * heading, then prTJL collects the rooms and remaining filters, has a worker read the rows and
 * fills the grid. SelectedItemCodes and the item columns of the heading are built together and
 * must stay in the same order.
 */
#include "reports/daily/frm日常收费项目收款日报表.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "data/reference/PaymentMethods.h"
#include "data/reference/Staff.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "reports/daily/ItemDaily.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStyle>
#include <QTimer>

using namespace reports;

frm日常收费项目收款日报表::frm日常收费项目收款日报表(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm日常收费项目收款日报表");
    setWindowTitle("日常收费项目收款日报表");
    Frame5 = named(new QGroupBox("选择项目", this), "Frame5");
    Combo1 = named(new ComboBox(Frame5), "Combo1");
    form::column(Frame5, {Combo1});
    Frame1 = named(new QGroupBox("选择楼、单元、室", this), "Frame1");
    Check1 = named(new QCheckBox("全部楼", Frame1), "Check1");
    TreeView1 = named(new KeyedTree(Frame1), "TreeView1");
    TreeView1->setCheckBoxes(true);
    TreeView1->setHeaderHidden(true);
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    form::column(Frame1, {form::row({form::stretch, Check1}), {TreeView1, 1}});
    Frame4 = named(new QGroupBox("选择房屋性质", this), "Frame4");
    Check4 = named(new QCheckBox("全部", Frame4), "Check4");
    List1 = named(new ListBox(Frame4), "List1");
    form::column(Frame4, {form::row({form::stretch, Check4}), {List1, 1}});
    Frame2 = named(new QGroupBox("选择收费项目", this), "Frame2");
    Check2 = named(new QCheckBox("全部", Frame2), "Check2");
    List2 = named(new ListBox(Frame2), "List2");
    form::column(Frame2, {form::row({form::stretch, Check2}), {List2, 1}});
    for (ListBox* l : {List1, List2}) l->setCheckBoxStyle(true);

    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    Frame3 = named(new QWidget(this), "Frame3");
    const QStringList labels = {"收款方式", "收款日期", "收款人", "到"};
    for (int i = 0; i < 4; ++i) Label2[size_t(i)] = named(new QLabel(labels[i], Frame3), "Label2", i);
    // The dates are plain text boxes here, so any text can be typed and Command1_Click has to
    // parse and check both.
    DTPicker1 = named(new QLineEdit(Frame3), "DTPicker1");
    DTPicker2 = named(new QLineEdit(Frame3), "DTPicker2");
    Combo2 = named(new ComboBox(Frame3), "Combo2");
    Combo3 = named(new ComboBox(Frame3), "Combo3");
    // An editable box lets a collector be typed who is not in the list, so the text counts later
    // and not the index.
    Combo3->setEditable(true);
    Combo3->setMinimumContentsLength(6);
    Command1 = named(new QPushButton("统计", Frame3), "Command1");
    Command3 = named(new QPushButton("输出到Excel", Frame3), "Command3");
    form::column(Frame3, {form::row({Label2[1], DTPicker1, Label2[3], DTPicker2, Label2[0], Combo2, Label2[2], Combo3,
                                     form::stretch, Command1, Command3})});
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);

    QWidget* left = new QWidget(this);
    form::column(left, {Frame5, {Frame1, 2}, {Frame4, 1}, {Frame2, 1}});
    left->setMinimumWidth(twipsToPixels(3360));
    form::column(this, {{form::row({left, {form::column({{MSFlexGrid1, 1}, Frame3}), 1}}), 1}, ProgressBar1});
    form::setStartingSize(*this, {903, 622});

    run_ = std::make_unique<ReportRun>(Command1, [this](const QString& text) { ProgressBar1->setFormat(text); });

    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    MSFlexGrid1->DblClick = [this] { MSFlexGrid1_DblClick(); };
    // The cancel test sits in the connection and not in Command1_Click, so a direct call of that
    // method does not pass through it.
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (!run_->cancelIfRunning()) Command1_Click();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    DTPicker1->installEventFilter(this);
    Form_Load();
}

frm日常收费项目收款日报表::~frm日常收费项目收款日报表() = default;

void frm日常收费项目收款日报表::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm日常收费项目收款日报表::closeEvent(QCloseEvent* event)
{
    // The run object is given the event itself; when it refuses, the base handling is skipped and
    // the window stays until the run has ended.
    if (!run_->refusesClose(*event)) QWidget::closeEvent(event);
}

// The filter sees the focus event before the text box does, so the selection is put off by a timer
// of zero length until the box has handled the focus itself. The event is passed on in every case.
// The box is also the timer's context, so nothing is called if it has gone by then.
bool frm日常收费项目收款日报表::eventFilter(QObject* watched, QEvent* event)
{
    // The start date's whole text is selected when it gets the focus.
    if (watched == DTPicker1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, DTPicker1, [this] { DTPicker1->selectAll(); });
    return QWidget::eventFilter(watched, event);
}

void frm日常收费项目收款日报表::Form_Load()
{
    RunHandler([this] {
        FillOfficeList(*Combo1, OfficeFilter::residentialOrMixedByCodeText());
        List1->Clear();
        for (const auto& n : data::reference::HouseNatures(db(), data::reference::ListOrder::ByCode))
            List1->AddItem(n.code + " " + n.name, n.id);
        List2->Clear();
        for (const auto& item : data::reference::ChargeItems(db(), {false, {}, false, data::reference::ListOrder::ByCode}))
            List2->AddItem(item.code + " " + ChargeItemText(item.name, item.endDate, "yyyy-MM-dd"), item.id);
        Combo2->Clear();
        Combo2->AddItem("选择全部");
        for (const auto& m : data::reference::PaymentMethods(db())) Combo2->AddItem(m.name, m.id);
        Combo2->setListIndex(0);
        DTPicker1->setText(Today().toString("yyyy-MM-dd"));
        DTPicker2->setText(Today().toString("yyyy-MM-dd"));
        Combo3->Clear();
        BaseHeader = kItemDailyBaseHeader;
        MSFlexGrid1->setCols(2);
        MSFlexGrid1->setFixedRows(1);
        MSFlexGrid1->setRows(1);
        // The format string brings the grid from 2 columns to the 31 of the base heading. The
        // alignment loop and the three fixed columns depend on that, so they come after it.
        MSFlexGrid1->setFormatString(BaseHeader);
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
        MSFlexGrid1->setMergeCol(0, true);
        MSFlexGrid1->setMergeCol(1, true);
        MSFlexGrid1->setFixedCols(3);
        SortByReceipt = false;
    }, ErrorBox::descriptionOnly());
}

void frm日常收费项目收款日报表::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    // Pending events, such as the repaint after the list closes, are handled before the database
    // reads hold up the window.
    QCoreApplication::processEvents();
    RunHandler([this] {
        OfficeDeptCode = OfficeDepartment(db(), EntryCode(Combo1->Text()));
        if (OfficeDeptCode.isEmpty()) {
            MsgBox("管理处对应的部门没有设置，请检查！", vb::vbInformation, "系统提示");
            // Command1_Click refuses a negative index, so an office without a department cannot be
            // reported on. If this raises Click again, the first line of this method stops it.
            Combo1->setListIndex(-1);
            return;
        }
        LoadCollectors(OfficeDeptCode);
        LoadTree();
        // The tree has just been filled anew, so the tick for all buildings from the previous
        // office no longer applies.
        Check1->setChecked(false);
    }, ErrorBox::numbered(AppExeName()));
}

// Index 0 must remain the entry for everybody: prTJL compares the box's text with that entry to
// tell a real collector from no restriction.
void frm日常收费项目收款日报表::LoadCollectors(const QString& deptCode)
{
    Combo3->Clear();
    Combo3->AddItem("选择全部");
    for (const auto& staff : data::reference::CurrentDepartmentStaffByName(db(), deptCode)) Combo3->AddItem(staff.name);
    Combo3->setListIndex(0);
}

void frm日常收费项目收款日报表::LoadTree()
{
    // The wait cursor lasts as long as this object, so it is also taken back when the fill throws.
    WaitCursor wait;
    FillBuildingTree(*TreeView1, db(), EntryCode(Combo1->Text()), treeStyle_);
}

// Rooms are read on demand: the clicked node gets its rooms first and is opened afterwards, so
// they are there to be seen.
void frm日常收费项目收款日报表::TreeView1_NodeClick(TreeNode* node)
{
    RunHandler([&] {
        WaitCursor wait;
        LoadRooms(*TreeView1, db(), node, treeStyle_);
        if (node) node->setExpanded(true);
    });
}

void frm日常收费项目收款日报表::TreeView1_NodeCheck(TreeNode* node)
{
    RunHandler([&] {
        // The rooms must be loaded before the tick is passed down. The report counts ticked room
        // nodes only, so a building ticked without ever being opened would otherwise add no rooms.
        LoadRooms(*TreeView1, db(), node, treeStyle_);
        CheckSunItem(node, node->checked());
    });
}

// Goes down depth first, setting every node below the given one to the same state; a node without
// children ends the descent. The given node itself is left as it is.
void frm日常收费项目收款日报表::CheckSunItem(TreeNode* node, bool ticked)
{
    if (!node || node->children() == 0) return;
    WaitCursor wait;
    for (int i = 0; i < node->children(); ++i) {
        node->childNode(i)->setChecked(ticked);
        CheckSunItem(node->childNode(i), ticked);
    }
}

void frm日常收费项目收款日报表::Check1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        const bool on = Check1->isChecked();
        // Loading is needed only for ticking. Rooms that were never loaded carry no tick, so
        // unticking can do without them.
        if (on) {
            WaitCursor wait;
            // The node list is copied first, because loading rooms adds nodes to the tree while
            // the loop runs.
            const std::vector<TreeNode*> buildings = TreeView1->nodes();
            for (TreeNode* node : buildings) LoadRooms(*TreeView1, db(), node, treeStyle_);
        }
        TickAll(*TreeView1, on);
    }, ErrorBox::numbered(AppExeName()));
}

void frm日常收费项目收款日报表::Check2_Click() { TickAll(*List2, Check2->isChecked()); }
void frm日常收费项目收款日报表::Check4_Click() { TickAll(*List1, Check4->isChecked()); }

// A double click in the receipt-number column switches between the order by receipt and the order
// by the running number in column 0. The numbers move with their rows, which is what makes the way
// back possible. With the heading alone there is nothing to sort.
void frm日常收费项目收款日报表::MSFlexGrid1_DblClick()
{
    if (MSFlexGrid1->col() != 3 || MSFlexGrid1->rows() < 2) return;
    SortByReceipt = !SortByReceipt;
    const int col = SortByReceipt ? 3 : 0;
    // The sort takes its rows and its key column from the selection, so row 1 to the last row and
    // the one column are selected before it is set. The column is put back to 3 afterwards.
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setRowSel(MSFlexGrid1->rows() - 1);
    MSFlexGrid1->setCol(col);
    MSFlexGrid1->setColSel(col);
    MSFlexGrid1->setSort(SortByReceipt ? flex::SortStringNoCaseAscending : flex::SortNumericAscending);
    MSFlexGrid1->setCol(3);
    MSFlexGrid1->setColSel(3);
}

void frm日常收费项目收款日报表::Command3_Click()
{
    RunHandler([this] { ExportGrid(*MSFlexGrid1, "收款日报表", "收款日报表", QString(), true); },
               ErrorBox::numbered(AppExeName()));
}

// Searches the whole tree for the key "S" followed by the room's id and joins the parent's text to
// the room's own: parent "A1-" and room "302" give "A1-302". A room that is not found gives an
// empty text. The search is linear, but the grid fill asks only when the room changes from one row
// to the next.
QString frm日常收费项目收款日报表::地址(qint64 roomId) const
{
    for (const TreeNode* node : TreeView1->nodes())
        if (node->key().startsWith(u'S') && node->key().mid(1).toLongLong() == roomId)
            return (node->parentNode() ? node->parentNode()->text() : QString()) + node->text();
    return {};
}

// The checks run from the office over the dates to the items, and the first that fails shows its
// message and ends the run. Those on the dates also put the focus where the input has to change.
void frm日常收费项目收款日报表::Command1_Click()
{
    if (Combo1->ListIndex() < 0) {
        MsgBox("请选择管理处(小区)");
        Combo1->setFocus();
        return;
    }
    // Parsing also rejects days that do not exist, so "2023-02-30" gives an invalid date and is
    // caught by the loop below.
    const QDate from = QDate::fromString(DTPicker1->text().trimmed(), "yyyy-MM-dd");
    const QDate to = QDate::fromString(DTPicker2->text().trimmed(), "yyyy-MM-dd");
    for (const auto& [date, box] : {std::pair{from, DTPicker1}, std::pair{to, DTPicker2}})
        if (!date.isValid()) {
            MsgBox("输入正确的日期！");
            box->setFocus();
            return;
        }
    const auto refuse = [this](const QString& message) {
        MsgBox(message, vb::vbInformation, "系统提示");
        DTPicker2->setFocus();
        DTPicker2->selectAll();
    };
    if (from > to) return refuse("截止日期不能小于起始日期");
    // The rows are spread over months relative to the year of the start date alone, so both dates
    // must lie in one year. A range from 2023-12-31 to 2024-01-01 is refused although it covers
    // only two days.
    if (DTPicker1->text().trimmed().left(4) != DTPicker2->text().trimmed().left(4)) return refuse("不能进行跨年度统计");

    // The order matters: the three fixed columns are released before the grid shrinks to two, and
    // shrinking drops the item columns of the previous run before the base heading is set again.
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setFormatString(BaseHeader);
    SelectedItemCodes.clear();
    if (List2->ListCount() == 0) {
        MsgBox("要选择收款项目");
        return;
    }
    QString header = BaseHeader;
    for (int i = 0; i < List2->ListCount(); ++i)
        if (List2->Selected(i)) {
            // Code and column are added in the same pass, so the first ticked item is column 31,
            // the second 32, and the fill can place amounts by position alone.
            SelectedItemCodes << EntryCode(List2->List(i));
            header += "|>" + List2->List(i);
        }
    if (SelectedItemCodes.isEmpty()) {
        MsgBox("要选择收款项目");
        return;
    }
    MSFlexGrid1->setFormatString(header);
    SelectedNatureCodes = TickedEntryCodes(*List1);
    prTJL();
}

// Relies on Command1_Click having checked the dates, written the heading and set SelectedItemCodes
// and SelectedNatureCodes; it parses the dates again without testing them.
void frm日常收费项目收款日报表::prTJL()
{
    ItemDailySelection s;
    // Only keys beginning with "S" are rooms, so ticked buildings count through their rooms and
    // not by themselves.
    for (const QString& id : TickedCodes(*TreeView1, "S")) s.roomIds.push_back(id.toLongLong());
    if (s.roomIds.empty()) {
        MsgBox("要选择需统计的楼室");
        MSFlexGrid1->setRows(1);
        return;
    }
    s.from = QDate::fromString(DTPicker1->text().trimmed(), "yyyy-MM-dd");
    s.to = QDate::fromString(DTPicker2->text().trimmed(), "yyyy-MM-dd");
    // Index 0 is the entry for all methods; the method then stays empty and adds no condition.
    if (Combo2->ListIndex() > 0) s.method = Combo2->Text();
    // A collector typed into the box compares as typed; "选择全部" or nothing means everybody.
    const QString collector = Combo3->Text();
    if (!collector.isEmpty() && collector != Combo3->List(0)) s.collector = collector;
    s.itemCodes = SelectedItemCodes;
    // An empty list means every house nature, and it arises in two ways: 全部 is ticked, or no
    // nature is ticked at all.
    if (!Check4->isChecked()) s.natureCodes = SelectedNatureCodes;
    RunHandler([&] {
        const auto rows = run_->read("正在统计", [&](Db& worker) { return ItemDailyRows(worker, s); });
        if (!rows) return;
        // The addresses are looked up after the read has returned, since they come from the tree
        // widget, which the worker must not touch.
        FillItemDailyGrid(*MSFlexGrid1, *rows, [this](qint64 room) { return 地址(room); }, windowTextMeasure(*this));
        // Scrolls to the last row, where the totals stand; the lower limit of 1 keeps the position
        // below the heading.
        MSFlexGrid1->setTopRow(std::max(1, MSFlexGrid1->rows() - 1));
    }, ClearingBeforeBox(ErrorBox::numbered(AppExeName()), [this] {
        MSFlexGrid1->setRows(1);   // a failed run leaves no figures of an earlier one beside its box
    }));
}
