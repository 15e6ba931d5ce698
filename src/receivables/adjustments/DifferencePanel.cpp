/*
 * Finds the differences between standard and billed charges for ticked households and generates
 * receivables from them, in two layouts: a household tab and a screen of its own. Choosing an
 * office fills the tree; the ticks, the item and the month range then form a search, whose result
 * fills the grid and listed_. Generating works from listed_ and searched_, not from the inputs as
 * they stand by then. Grid row r shows listed_[r - 1], so whatever changes one must change the
 * other.
 */
#include "receivables/adjustments/DifferencePanel.h"

#include "data/receivables/DifferenceWrites.h"
#include "data/register/BuildingData.h"
#include "data/reference/ChargeItems.h"
#include "data/reference/ClosedPeriods.h"
#include "data/reference/Offices.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "receivables/MonthlyGeneration.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>

namespace {

// The order must match the grid's format strings and the texts SSCommand6_Click fills in.
// DiffColumnCount stays last, as it gives the number of columns.
enum DifferenceColumn { DiffColNo, DiffColHousehold, DiffColMonth, DiffColStandard, DiffColBilled, DiffColDifference,
                        DiffColId, DiffColNature, DiffColumnCount };

// A failure shown as the error number, a blank or "| ", and the description.
ErrorBox differenceErrorBox(const QString& separator, int style, const QString& title)
{
    // The separator is captured by value because the box outlives this call. Error 5 with
    // separator "| " reads "5| " and then the description.
    ErrorBox box;
    box.text = [separator](long n, const QString& d) { return QString::number(n) + separator + d; };
    box.style = style;
    box.title = title;
    return box;
}

} // namespace

DifferencePanel::DifferencePanel(Variant variant, QWidget* parent) : QWidget(parent), variant_(variant)
{
    setObjectName("DifferencePanel");
    const bool tab = variant_ == HouseholdTab;
    // Each layout fills different slots of Label2, and only the tab has Label7, so the rest must
    // be null rather than uninitialised.
    for (QLabel*& label : Label2) label = nullptr;
    Label7 = nullptr;
    QLabel* officeLabel;
    QLabel* rangeLabel;
    QLabel* itemLabel;
    if (tab) {
        officeLabel = Label2[3] = named(new QLabel("管理项目", this), "Label2", 3);
        rangeLabel = Label2[2] = named(new QLabel("年月范围", this), "Label2", 2);
        itemLabel = Label2[1] = named(new QLabel("收费项目", this), "Label2", 1);
        Label7 = named(new QLabel("地址列表", this), "Label7", 1);
    } else {
        officeLabel = Label2[0] = named(new QLabel("项目", this), "Label2", 0);
        rangeLabel = Label2[1] = named(new QLabel("年月范围", this), "Label2", 1);
        itemLabel = Label2[2] = named(new QLabel("选择项目", this), "Label2", 2);
    }
    Combo7 = named(new ComboBox(this), "Combo7");
    for (int i = 0; i < 2; ++i) {
        Text2[i] = named(new QLineEdit(this), "Text2", i);
        Text2[i]->setMaxLength(6);
    }
    TreeView2 = named(new KeyedTree(this), "TreeView2");
    TreeView2->setCheckBoxes(true);
    TreeView2->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Check2 = named(new QCheckBox("选择全部", this), "Check2");
    Combo4 = named(new ComboBox(this), "Combo4");
    SSCommand6 = named(new QPushButton("搜索", this), "SSCommand6");
    SSCommand1 = named(new QPushButton("生成差额单据", this), "SSCommand1");
    // Stays off until a search finds rows.
    SSCommand1->setEnabled(false);
    Grid3 = named(new FlexGrid(this), "Grid3");

    Grid3->setCols(DiffColumnCount);
    Grid3->setRows(1);
    Grid3->setFixedRows(1);
    Grid3->setFixedCols(1);
    Grid3->setFormatString(tab ? "<序 |<地址/业户               |<年月  |>调整应收额|>原应收额|>差额|ID|CEID"
                               : "^序 |<地址/住户" + QString(37, ' ') + "|<年月    |>调整应收额|>原应收额|>差额    |ID|CEID");
    for (int c = 0; c < DiffColumnCount; ++c) Grid3->setCellAlignment(0, c, flex::AlignCenterCenter);
    // The id and the nature are kept in the grid as text but hidden by a zero width.
    Grid3->setColWidth(DiffColId, 0);
    Grid3->setColWidth(DiffColNature, 0);

    auto* rangeBoxes = form::row({Text2[0], Text2[1]});
    auto* top = form::row({officeLabel, {Combo7, 3}, form::stretch, rangeLabel, rangeBoxes});
    auto* treeHeading = tab ? form::row({Label7, form::stretch, Check2}) : form::row({Check2, form::stretch});
    auto* left = form::column({treeHeading, {TreeView2, 1}});
    auto* bottom = form::row({itemLabel, {Combo4, 2}, form::stretch, SSCommand6, SSCommand1});
    form::column(this, {top, {form::row({{left, 2}, {Grid3, tab ? 5 : 2}}), 1}, bottom});
    layout()->setContentsMargins(0, 0, 0, 0);

    Combo7->Click = [this] { Combo7_Click(); };
    TreeView2->NodeCheck = [this](TreeNode* node) { TreeView2_NodeCheck(node); };
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    form::onClicks({{SSCommand6, [this] { SSCommand6_Click(); }}, {SSCommand1, [this] { SSCommand1_Click(); }}});
    // Only the tab lets the clerk take rows off the list. The filter sits on the inner view
    // because that is where the key events of the grid arrive.
    if (tab) {
        Grid3->Click = [this] { Grid3_Click(); };
        Grid3->DblClick = [this] { Grid3_DblClick(); };
        Grid3->view()->installEventFilter(this);
    }
    loadItems();
}

QString DifferencePanel::boxTitle() const { return variant_ == HouseholdTab ? AppExeName() : QString(); }

void DifferencePanel::loadItems()
{
    RunHandler([this] {
        Combo4->Clear();
        for (const data::reference::ChargeItem& item : data::reference::ChargeItems(db(), {true, {}}))
            Combo4->AddItem(item.entry());
        // Leaves no item chosen, which SSCommand6_Click tests before it searches.
        Combo4->setListIndex(-1);
    }, ErrorBox::procedure("Form_Load"));
}

void DifferencePanel::setOfficeEntries(const QStringList& entries)
{
    Combo7->Clear();
    for (const QString& entry : entries) Combo7->AddItem(entry);
    Combo7->setListIndex(-1);
}

void DifferencePanel::Combo7_Click()
{
    // Clearing the choice, as setOfficeEntries and the missing-department case below do, must not
    // start a load.
    if (Combo7->ListIndex() < 0) return;
    // Lets pending events such as repaints run before the queries hold up the window. The office
    // is read afterwards, so it is the one chosen by then.
    QCoreApplication::processEvents();
    const QString office = OfficeCodeOf(Combo7->Text());
    const bool tab = variant_ == HouseholdTab;
    if (tab) {
        QString dept;
        // A failed read ends here, after its own error box; going on would report it as a
        // department that was not set.
        if (!RunHandler([&] {
                dept = data::reference::OfficeDepartmentCode(db(), office);
            }, differenceErrorBox("| ", vb::vbCritical, QString())))
            return;
        // Called for an empty code too, before the message, so the listener does not keep the
        // previous office's department.
        if (OfficeDepartmentChosen) OfficeDepartmentChosen(dept);
        if (dept.isEmpty()) {
            MsgBox("管理处对应的部门没有设置，请检查！", vb::vbInformation, "系统提示");
            Combo7->setListIndex(-1);
            return;
        }
    }
    RunHandler([&] {
        WaitCursor hourglass;
        TreeView2->clear();
        for (const DifferenceHousehold& h : DifferenceHouseholdsOfOffice(db(), office)) {
            // A building or household met again keeps its first node.
            const QString buildingKey = "ID" + QString::number(h.buildingId);
            // The query may return one building in many rows, one for each household, so its node
            // is looked up by key and added once.
            TreeNode* building = TreeView2->findNode(buildingKey);
            if (!building) building = TreeView2->addNode(nullptr, buildingKey, addressText(h.addressParts), 1);
            // The trailing Z marks a household: 345 becomes "345Z", while building 345 is "ID345".
            // TreeView2_NodeCheck and the search tell the two apart by it.
            const QString key = QString::number(h.householdId) + 'Z';
            if (TreeView2->findNode(key)) continue;
            const QString text = tab ? h.room + h.roomWord + ' ' + h.name
                                     : (h.name.isEmpty() ? h.room : h.room + ' ' + h.name);
            TreeView2->addNode(building, key, text, 2);
        }
    }, differenceErrorBox("| ", vb::vbCritical, QString()));
}

void DifferencePanel::TreeView2_NodeCheck(TreeNode* node)
{
    // A household's tick concerns that household alone and leaves its building as it is.
    if (node->key().endsWith('Z')) return;
    RunHandler([&] {
        // Every building of the same address text passes the tick to its households.
        for (TreeNode* building : TreeView2->nodes())
            if (!building->parentNode() && building->text() == node->text())
                for (int i = 0; i < building->children(); ++i) building->childNode(i)->setChecked(node->checked());
    }, differenceErrorBox(" ", vb::vbCritical, boxTitle()));
}

void DifferencePanel::Check2_Click()
{
    RunHandler([&] {
        // Buildings are ticked along with households, but the search takes only keys ending in Z.
        for (TreeNode* node : TreeView2->nodes()) node->setChecked(Check2->isChecked());
    }, differenceErrorBox(" ", vb::vbCritical, boxTitle()));
}

void DifferencePanel::resetGrid()
{
    // Keeps the heading row. The grid and listed_ are emptied together so that no grid row is left
    // without its entry.
    Grid3->setRows(1);
    listed_.clear();
}

QString DifferencePanel::addressText(const QStringList& addressParts) const
{
    return variant_ == HouseholdTab ? data::registry::HouseNumberNameSkippingEmptyParts(addressParts)
                                    : data::registry::HouseNumberName(addressParts);
}

QString DifferencePanel::rowCaption(const DifferenceRow& row) const
{
    // The tab joins the stored room word, while the screen writes "室" itself and only after a
    // room. Room 301 of 王 ends in "301室/王" on the screen, and without a room in "/王".
    if (variant_ == HouseholdTab) return addressText(row.addressParts) + row.room + row.roomWord + '/' + row.name;
    return addressText(row.addressParts) + (row.room.isEmpty() ? QString() : row.room + "室") + '/' + row.name;
}

void DifferencePanel::SSCommand6_Click()
{
    if (Combo4->ListIndex() < 0) {
        MsgBox("请选择收费项目", vb::vbOKOnly, boxTitle());
        return;
    }
    const QString first = Text2[0]->text();
    const QString last = Text2[1]->text();
    if (!IsMonthText(first) || !IsMonthText(last)) {
        MsgBox("非法年月", vb::vbOKOnly, boxTitle());
        return;
    }
    const bool tab = variant_ == HouseholdTab;
    if (ShowProgress) ShowProgress("正在搜索数据...");
    DifferenceSearch search;
    search.office = OfficeCodeOf(Combo7->Text());
    // Strips the marker to get the id back, so "345Z" gives 345. Ticked buildings are passed over.
    for (const TreeNode* node : TreeView2->nodes())
        if (node->checked() && node->key().endsWith('Z')) search.households.push_back(node->key().chopped(1).toLongLong());
    search.item = OfficeCodeOf(Combo4->Text()).trimmed();
    search.firstMonth = first;
    search.lastMonth = last;
    // The old list is dropped before the query runs, so after a failure listed_ holds nothing from
    // the earlier search.
    const bool searched = RunHandler([&] {
        WaitCursor hourglass;
        resetGrid();
        std::vector<DifferenceRow> found = SearchDifferences(db(), search);
        FillGridFromQuery(*Grid3, int(found.size()), [&](int i) {
            const DifferenceRow& row = found[size_t(i)];
            return QStringList{QString::number(i + 1), rowCaption(row), row.month, row.standard.format(2),
                               row.billed.format(2), row.difference().format(2), QString::number(row.householdId),
                               row.nature};
        });
        // Widened to their texts, never narrowed (the window would clip the months otherwise).
        GrowColumnWidthsIn(*Grid3, windowTextMeasure(*this), 90, DiffColNo, DiffColDifference);
        // Moved only after the grid is filled, since the fill reads its rows from found.
        listed_ = std::move(found);
        // Kept with the rows so that later changes to the office, item or months do not affect
        // what is generated.
        searched_ = search;
        if (!listed_.empty()) SSCommand1->setEnabled(true);
    }, tab ? ErrorBox::procedure("SSCommand6_Click") : differenceErrorBox(" ", vb::vbOKOnly, QString()));
    if (searched && ShowProgress) ShowProgress("完成！共" + QString::number(differenceCount()) + "条");
}

void DifferencePanel::Grid3_Click()
{
    if (differenceCount() == 0) return;
    // Together with the next line this stretches the selection from the first column to the last,
    // so a click marks the whole row.
    Grid3->setCol(DiffColNo);
    Grid3->setColSel(Grid3->cols() - 1);
}

void DifferencePanel::Grid3_DblClick()
{
    if (differenceCount() != 0) DCE();
}

void DifferencePanel::Grid3_KeyUp(int keyCode)
{
    if (keyCode == Qt::Key_Delete && differenceCount() != 0) DCE();
}

// Takes one row off the list after a confirmation. Nothing is written to the database; the row is
// simply no longer among those SSCommand1_Click generates.
void DifferencePanel::DCE()
{
    const int row = Grid3->row();
    // Row 0 is the heading, and a blanked last row has no entry in listed_ behind it.
    if (row < 1 || row > differenceCount()) return;
    if (MsgBox("是否要取消 " + Grid3->textMatrix(row, DiffColHousehold) + " 的 " + Grid3->textMatrix(row, DiffColMonth)
                   + " 差额单据打印？",
               vb::vbYesNo, AppExeName())
        != vb::vbYes)
        return;
    RunHandler([&] {
        // Two rows mean the heading and a single entry. That entry is blanked rather than removed,
        // so the grid keeps a row below its heading.
        if (Grid3->rows() == 2) {
            for (int c = 0; c < Grid3->cols(); ++c) Grid3->setTextMatrix(1, c, QString());
        } else {
            Grid3->removeItem(row);
        }
        // Grid row 3 is entry 2, as the heading takes row 0.
        listed_.erase(listed_.begin() + (row - 1));
        // Closes the gap in the numbering: with row 2 of three removed, the old 3 becomes 2.
        for (int r = 1; r <= differenceCount(); ++r) Grid3->setTextMatrix(r, DiffColNo, QString::number(r));
    }, differenceErrorBox(" ", vb::vbCritical, AppExeName()));
}

void DifferencePanel::SSCommand1_Click()
{
    const bool tab = variant_ == HouseholdTab;
    const QString currentMonth = Today().toString("yyyyMM");
    if (MsgBox("新生成的差额单据年月如小于[" + currentMonth + "]将作为[" + currentMonth + "]的调整数据进行统计\r\n是否要继续？",
               vb::vbYesNo, boxTitle())
        != vb::vbYes)
        return;
    RunHandler([&] {
        // The test and the rows are those of the search that filled the list.
        if (searched_.firstMonth < currentMonth) {
            if (tab && data::reference::OfficeClosedFromMonth(db(), searched_.office, currentMonth)) {
                MsgBox("该月已封帐,不能生成差额单据!", vb::vbOKOnly, "警告");
                return;
            }
            // The screen takes today, the date its back-dated rows carry.
            if (!tab && data::reference::DepartmentClosedOnOrAfter(db(), currentUser().gDeptCode,
                                                                   Today().toString("yyyy-MM-dd"))) {
                MsgBox("该月已封帐,不能收款!", vb::vbInformation);
                return;
            }
        }
        // Converts the listed rows to what the writer takes. Rows removed with DCE are already
        // gone from listed_ and are not generated.
        const std::vector<data::receivables::DifferenceReceivable> rows(listed_.begin(), listed_.end());
        const auto outcome = data::receivables::GenerateDifferences(db(), searched_.item, rows, Today());
        // The stale list stays on view and the button stays on; only a new search brings the
        // figures up to date.
        if (outcome.kind == data::receivables::DifferenceOutcome::Changed) {
            MsgBox("差额数据已发生变化，请重新搜索！", vb::vbOKOnly, boxTitle());
            return;
        }
        // Ticks the number cell of the generated rows from the top, as "1√" in the tab and "√1" on
        // the screen.
        for (int r = 1; r <= int(outcome.ids.size()); ++r)
            Grid3->setTextMatrix(r, DiffColNo, tab ? QString::number(r) + "√" : "√" + QString::number(r));
        // Keeps the same list from being generated twice; a search that finds rows turns the
        // button on again.
        SSCommand1->setEnabled(false);
        if (!tab && !outcome.ids.empty()) MsgBox("差额应收生成成功，请核对！");
    }, tab ? ErrorBox::procedure("SSCommand1_Click") : differenceErrorBox(" ", vb::vbOKOnly, QString()));
}

bool DifferencePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only looks at the key and then passes the event on, so the grid's own key handling still
    // takes place.
    if (watched == Grid3->view() && event->type() == QEvent::KeyRelease)
        Grid3_KeyUp(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}
