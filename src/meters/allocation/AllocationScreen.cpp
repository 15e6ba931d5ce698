/*
 * Lets the user pick an office, browse a year's allocation records in a tree, run a new
 * allocation, and delete, bill or export the chosen record. One class serves the estate screen,
 * with a single kind, and the screens with three kinds, whose pages are addressed by the index
 * kind() returns. Choosing an office comes first: it sets 当前管理处, which the tree, the building
 * lists and a new record's header read. A run goes from the input panel through runInputs and
 * allocate to storeRun, which saves it and reloads the grid from the database. Label1[25] holds
 * the current record's number, on which deletion and billing act.
 */
#include "meters/allocation/AllocationScreen.h"

#include "data/reference/ChargeItems.h"
#include "meters/allocation/ApartmentOffices.h"
#include "meters/allocation/ComputeShares.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/TypedAmount.h"
#include "platform/WaitCursor.h"
#include "register/RegisterData.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QMdiSubWindow>

using namespace allocation;

namespace {

// The value labels of each kind: kWh, price, kWh sum, amount sum, basis, cost, month, buildings.
constexpr int kValueLabels[3][8] = {{8, 10, 12, 14, 16, 18, 24, 22}, {45, 43, 41, 39, 37, 35, 33, 31},
                                    {50, 52, 54, 56, 58, 60, 62, 69}};
// Option2 of each kind's "元", "角", "分".
constexpr int kPrecisionOptions[3][3] = {{0, 1, 2}, {5, 4, 3}, {6, 7, 8}};

// Returns the month unchanged, or an empty string when it is not six digits. The class [0-9] takes
// ASCII digits only, where \d could be widened to other scripts. runInputs relies on the empty
// result: "2024-5" becomes "", whose last two characters convert to 0 and so fail the month range.
QString allocMonthOk(const QString& month)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    return sixDigits.match(month).hasMatch() ? month : QString();
}

} // namespace

// The shape decides how many pages are built, one for the estate and three otherwise, and whether
// reported errors carry their number. Pages enter the stack in the order of their index, so the
// same k selects the stack page, the Option1 button and the record kind.
AllocationScreen::AllocationScreen(QWidget* parent, const AllocationScreenShape& shape)
    : QWidget(parent), estate_(shape.estate),
      stepErrors_(shape.numberedErrors ? ErrorBox::numbered() : ErrorBox::descriptionOnly()), kinds_(shape.estate ? 1 : 3)
{
    setObjectName(QString::fromUtf8(shape.name));
    setWindowTitle(QString::fromUtf8(shape.caption));
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->setMinimumContentsLength(12);
    Label1[25] = named(new QLabel(estate_ ? QString() : QStringLiteral("楼栋"), this), "Label1", 25);
    QFont bold = Label1[25]->font();
    bold.setBold(true);
    Label1[25]->setFont(bold);
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setMinimumWidth(160);
    SetAllocationTreeImages(*TreeView1);
    auto* stack = new QStackedWidget(this);
    for (int k = 0; k < kinds_; ++k) {
        pages[size_t(k)] = BuildAllocationPage(stack, shape.pages[size_t(k)]);
        AllocationPage& p = pages[size_t(k)];
        stack->addWidget(p.panel);
        QLabel* values[8] = {p.consumptionValue, p.priceValue, p.consumptionSum, p.amountSum, p.basisValue, p.costValue,
                             p.monthValue, p.buildingValue};
        // The order of `values` has to match the columns of kValueLabels. For k = 1 and i = 2 the
        // energy sum becomes Label1[41]. Index 25 is not in the table, as it is the record
        // number's own label.
        for (int i = 0; i < 8; ++i) Label1[size_t(kValueLabels[k][i])] = named(values[i], "Label1", kValueLabels[k][i]);
        // The second kind counts downwards: its "元", "角", "分" are Option2 5, 4, 3, so the index
        // cannot be calculated as 3 * k + i.
        for (int i = 0; i < 3; ++i)
            Option2[size_t(kPrecisionOptions[k][i])] = named(p.precision[size_t(i)], "Option2", kPrecisionOptions[k][i]);
    }
    // Passes a null widget through unnamed, because the estate screen builds only pages[0] and a
    // page may lack some of its widgets. The members assigned below can therefore be null and need
    // a test before use on such a page.
    const auto name = [](auto* w, const char* n) { return w ? named(w, QString::fromUtf8(n)) : w; };
    AllocationPage &dt = pages[0], &sb = pages[1], &zm = pages[2];
    name(dt.panel, "Picture2"), name(sb.panel, "Picture5"), name(zm.panel, "Picture8");
    name(dt.info, "Picture4"), name(sb.info, "Picture7"), name(zm.info, "Picture9");
    MSFlexGrid1 = name(dt.grid, "MSFlexGrid1"), MSFlexGrid2 = name(sb.grid, "MSFlexGrid2"), MSFlexGrid3 = name(zm.grid, "MSFlexGrid3");
    Text2 = name(dt.buildings, "Text2"), Text3 = name(dt.month, "Text3"), Text4 = name(dt.consumption, "Text4"),
    Text5 = name(dt.price, "Text5");
    Text9 = name(sb.buildings, "Text9"), Text8 = name(sb.month, "Text8"), Text7 = name(sb.consumption, "Text7"),
    Text6 = name(sb.price, "Text6");
    Text13 = name(zm.buildings, "Text13"), Text10 = name(zm.month, "Text10"), Text11 = name(zm.consumption, "Text11"),
    Text12 = name(zm.price, "Text12");
    List1 = name(dt.pick, "List1"), List2 = name(sb.pick, "List2"), List3 = name(zm.pick, "List3");
    Picture3 = name(dt.input, "Picture3"), Picture6 = name(sb.input, "Picture6"), Picture10 = name(zm.input, "Picture10");
    Command6 = name(dt.ok, "Command6"), Command10 = name(sb.ok, "Command10"), Command13 = name(zm.ok, "Command13");
    Command7 = name(dt.cancel, "Command7"), Command9 = name(sb.cancel, "Command9"), Command14 = name(zm.cancel, "Command14");
    Command5 = name(dt.arrow, "Command5"), Command11 = name(sb.arrow, "Command11"), Command12 = name(zm.arrow, "Command12");
    Command15 = name(dt.choose, "Command15"), Command17 = name(sb.choose, "Command17"), Command16 = name(zm.choose, "Command16");

    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setMaximumWidth(70);
    if (!estate_) {
        for (int k = 0; k < 3; ++k)
            Option1[size_t(k)] = named(new QRadioButton(QString::fromUtf8(shape.kindCaptions[size_t(k)]), this), "Option1", k);
        // setChecked does not emit clicked, so this selects the first kind without reading any
        // records.
        Option1[0]->setChecked(true);
    }
    Command1 = named(new QPushButton("新分摊", this), "Command1");
    Command8 = named(new QPushButton("生成应收", this), "Command8");
    Command2 = named(new QPushButton("删除", this), "Command2");
    Command3 = named(new QPushButton("导出到Excel", this), "Command3");
    Command4 = named(new QPushButton("关闭", this), "Command4");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "状态");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);
    auto* bar = named(new QWidget(this), "Picture1");
    if (estate_)
        form::column(bar, {form::row({new QLabel("年份", bar), Text1, form::stretch, Command1, Command8, Command2, Command3,
                                      Command4})});
    else
        form::column(bar, {form::row({new QLabel("年份", bar), Text1, new QLabel("分摊类别：", bar), Option1[0], Option1[1],
                                      Option1[2], form::stretch}),
                           form::row({form::stretch, Command1, Command8, Command2, Command3, Command4})});
    form::column(this, {form::row({new QLabel("管理项目", this), Combo1, Label1[25], form::stretch}),
                        {form::row({TreeView1, {stack, 1}}), 1},
                        bar,
                        StatusBar1});
    form::setStartingSize(*this, {1100, 640});

    Combo1->Click = [this] { RunHandler([this] { Combo1_Click(); }, stepErrors_); };
    TreeView1->NodeClick = [this](TreeNode* n) {
        RunHandler([this, n] { TreeView1_NodeClick(n); }, stepErrors_);
    };
    for (int k = 0; k < kinds_; ++k) {
        if (!estate_)
            connect(Option1[size_t(k)], &QRadioButton::clicked, this, [this, k, stack] {
                // The page is turned outside the handler, so the chosen kind is in view even when
                // reading its records fails.
                stack->setCurrentIndex(k);
                RunHandler([this, k] { Option1_Click(k); }, stepErrors_);
            });
        AllocationPage& p = pages[size_t(k)];
        // The arrow and the choose button are optional on a page, while cancel and OK are
        // connected without a test and must exist.
        if (p.arrow) connect(p.arrow, &QPushButton::clicked, this, [this, k] { arrowClick(k); });
        if (p.choose) connect(p.choose, &QPushButton::clicked, this, [this, k] { chooseClick(k); });
        connect(p.cancel, &QPushButton::clicked, this, [this, k] { cancelClick(k); });
        connect(p.ok, &QPushButton::clicked, this, [this, k] {
            RunHandler([this, k] { allocate(k); }, stepErrors_);
        });
    }
    // The shop and apartment screens filter the keys of the elevator page's boxes.
    if (!estate_)
        for (QLineEdit* box : {Text3, Text4, Text5}) attachDecimalKeyFilter(*box);
    form::onClicks({{Command1, [this] { RunHandler([this] { Command1_Click(); }, stepErrors_); }},
                    {Command2, [this] { RunHandler([this] { Command2_Click(); }, stepErrors_); }},
                    {Command8, [this] { RunHandler([this] { Command8_Click(); }, stepErrors_); }},
                    {Command3, [this] { RunHandler([this] { Command3_Click(); }, stepErrors_); }},
                    {Command4, [this] { Command4_Click(); }}});
}

// Puts the screen in its state before an office is chosen: pages empty, action buttons off, the
// current year in Text1. The year has to be there before the first office click, because the tree
// is built from it. Charge items are appended to 收费项目信息, not replaced, so call this once per
// screen.
void AllocationScreen::Form_Load()
{
    Text1->setText(Today().toString("yyyy"));
    for (int k = 0; k < kinds_; ++k) {
        AllocationPage& p = pages[size_t(k)];
        p.clearGrid();
        p.resetNumbers();
        p.buildingValue->clear();
        p.monthValue->clear();
    }
    for (QPushButton* b : {Command1, Command8, Command2, Command3}) b->setEnabled(false);
    RunHandler(
        [this] {
            // Offices and charge items load under one handler, so an error in the first also skips
            // the second.
            loadOffices();
            for (const auto& item : data::reference::ChargeItems(db(), {true, {QStringLiteral("日常收费")}, true}))
                收费项目信息.push_back({item.code, item.name, item.account, item.accountName.value_or(QString())});
        },
        stepErrors_);
}

// Maximizes the subwindow on the first showing only, so a size the user gives it later survives
// hiding and showing again. Outside an MDI area the cast yields null and the size stays as it was.
void AllocationScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

// Gives the index of the current page: 0 for the estate, otherwise the checked option, or -1 when
// none is checked. A caller must rule out -1 before indexing `pages` with it.
int AllocationScreen::kind() const
{
    if (estate_) return 0;
    for (int k = 0; k < 3; ++k)
        if (Option1[size_t(k)]->isChecked()) return k;
    return -1;
}

// Deletion and billing are switched together because both need a stored record that is not billed
// yet.
void AllocationScreen::setRecordButtons(bool enabled)
{
    Command2->setEnabled(enabled);
    Command8->setEnabled(enabled);
}

// Besides answering the office box, this is the reset that Command2_Click runs after a deletion.
// The office code is set first, since the tree and the building lists below query by it.
void AllocationScreen::Combo1_Click()
{
    当前管理处 = OfficeCodeOf(Combo1->currentText());
    Command1->setEnabled(true);
    setRecordButtons(false);
    Command3->setEnabled(false);
    // With no kind checked the third page stands in, so that the index stays valid.
    const int k = kind() < 0 ? 2 : kind();
    AllocationPage& p = pages[size_t(k)];
    p.resetNumbers();
    p.input->hide();
    p.clearGrid();
    刷新列表(k);
    if (estate_) {
        // The estate panel's reset empties its month, category and number too.
        p.monthValue->clear();
        p.buildingValue->clear();
        Label1[25]->clear();
        // The estate ends here: it allocates by category, and the building picker handled below is
        // not part of its page.
        return;
    }
    p.pick->hide();
    楼栋列表();
}

void AllocationScreen::Option1_Click(int k)
{
    AllocationPage& p = pages[size_t(k)];
    p.clearGrid();
    p.input->hide();
    p.pick->hide();
    // The tree holds the records of one kind at a time, so a change of kind rebuilds it.
    刷新列表(k);
}

// Rebuilds the tree for the year in Text1. The month nodes must be there before the records, which
// hang beneath them; painting is held back meanwhile so the half-built tree does not flicker. A k
// outside 0 to 2 leaves the months without records.
void AllocationScreen::刷新列表(int k)
{
    TreeView1->setUpdatesEnabled(false);
    BuildMonthTree(*TreeView1, Text1->text());
    if (k >= 0 && k <= 2) 分摊记录列表(k);
    TreeView1->setUpdatesEnabled(true);
}

// Node keys carry their type in the first letter: "N" and the month, or "F" and the record number.
// Month 202405 is "N202405" and a record under it might be "FDT01-202405-00000012".
// TreeView1_NodeClick and storeRun depend on this form.
void AllocationScreen::分摊记录列表(int k)
{
    for (const AllocationEntry& e : AllocationsOfYear(db(), recordKind(k), 当前管理处, Text1->text()))
        // A record whose month has no node is left out.
        if (TreeView1->findNode("N" + e.month))
            TreeView1->addChild("N" + e.month, "F" + e.number,
                                estate_ ? e.number + "  " + e.buildings + u' ' : e.number + " [" + e.buildings + "]", 3);
}

void AllocationScreen::楼栋列表()
{
    // The old office's buildings go first, or they would stay on offer beside the new ones. All
    // pages are filled at once because the list does not depend on the kind, so Option1_Click need
    // not load it again.
    for (AllocationPage& p : pages) p.pick->clear();
    for (const BuildingEntry& b : BuildingsOfOffice(db(), 当前管理处, BuildingOrder::ByAddress))
        for (AllocationPage& p : pages) p.pick->AddItem(b.name, b.L_ID);
}

void AllocationScreen::arrowClick(int k) { pages[size_t(k)].toggleBuildingList(); }

void AllocationScreen::chooseClick(int k) { pages[size_t(k)].takeChosenBuildings(); }

void AllocationScreen::cancelClick(int k)
{
    pages[size_t(k)].input->hide();
    if (pages[size_t(k)].pick) pages[size_t(k)].pick->hide();
}

// Only a key starting with "F" leads to a record; mid(1) strips that letter to get the number
// back. A month node, or no node, just empties the number label.
void AllocationScreen::TreeView1_NodeClick(TreeNode* node)
{
    Label1[25]->clear();
    if (!node || !node->key().startsWith(u'F')) {
        // The estate screen offers no deletion or billing without a record.
        if (estate_) setRecordButtons(false);
        return;
    }
    showRecord(node->key().mid(1));
}

// Reads the record afresh each time. Command2_Click and Command8_Click also call it when the
// database refuses them, to bring the screen up to the stored state.
void AllocationScreen::showRecord(const QString& number)
{
    Label1[25]->setText(number);
    Command3->setEnabled(true);
    const int k = kind();
    if (k < 0) return;
    AllocationPage& p = pages[size_t(k)];
    const auto h = ReadAllocation(db(), recordKind(k), number);
    // The record can be gone although its node is still in the tree, for instance after a deletion
    // at another workstation.
    if (!h) {
        setRecordButtons(false);
        p.clearGrid();
        return;
    }
    p.consumptionValue->setText(PlainDecimal(h->consumption));
    p.priceValue->setText(h->price.format(4));
    p.costValue->setText(h->total.toString());
    // On the estate page this label carries the category, which Command3_Click later reads back as
    // the name of the export.
    p.buildingValue->setText(estate_ ? h->category : h->buildings);
    p.basisValue->setText(PlainDecimal(h->basis));
    p.monthValue->setText(h->month);
    分摊记录详细列表(k, number);
    setRecordButtons(!h->billed);
}

// Fills the grid from the stored lines, one row per line below the heading row. The ID column
// matters beyond display: Command8_Click finds the rows to mark as billed through it.
void AllocationScreen::分摊记录详细列表(int k, const QString& number)
{
    AllocationPage& p = pages[size_t(k)];
    FlexGrid& g = *p.grid;
    g.setRedraw(false);
    g.setRows(1);
    const std::vector<AllocationLine> lines = AllocationLines(db(), recordKind(k), number);
    g.setRows(int(lines.size()) + 1);
    Decimal consumption;
    Money amount;
    const AllocationColumns& c = p.cols;
    for (size_t i = 0; i < lines.size(); ++i) {
        const AllocationLine& l = lines[i];
        const int r = int(i) + 1;
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, c.room, l.room);
        g.setTextMatrix(r, c.name, l.householdName);
        // The estate rounds the area for display, so 88.125 shows as 88.13; the other kinds show
        // it as stored.
        g.setTextMatrix(r, c.area, l.area ? (p.estate ? l.area->rescaled(2, Rounding::HalfAwayFromZero).toString() : PlainDecimal(*l.area)) : QString());
        if (p.segments) {
            g.setTextMatrix(r, c.segment, l.segment);
            g.setTextMatrix(r, c.coefficient, l.coefficient ? PlainDecimal(*l.coefficient) : QString());
        }
        if (p.estate) {
            g.setTextMatrix(r, c.nature, l.natureName);
            g.setTextMatrix(r, c.natureCode, l.nature);
        }
        // One text serves both the cell and the sum, so the total agrees with the column a user
        // adds up. Three estate shares of 33.3333335 show as 33.333334 each and sum to 100.000002,
        // not 100.0000005.
        const QString kwh = p.estate ? l.consumption.rescaled(6, Rounding::HalfAwayFromZero).toString() : PlainDecimal(l.consumption);
        g.setTextMatrix(r, c.quantity, kwh);
        g.setTextMatrix(r, c.price, l.price.format(4));
        g.setTextMatrix(r, c.amount, l.amount.toString());
        g.setTextMatrix(r, c.item, l.item);
        g.setTextMatrix(r, c.account, l.account);
        g.setTextMatrix(r, c.billed, l.receivableId ? QStringLiteral("是") : QString());
        g.setTextMatrix(r, c.roomId, QString::number(l.roomId));
        g.setTextMatrix(r, c.householdId, l.householdId ? QString::number(*l.householdId) : QString());
        g.setTextMatrix(r, c.receivableId, l.receivableId ? QString::number(*l.receivableId) : QString());
        g.setTextMatrix(r, c.id, QString::number(l.id));
        // The sums are of the cells as written.
        consumption = consumption.plus(TypedNumber(kwh).value_or(Decimal()));
        // Each amount is rounded before it is added: two amounts of 0.125 give 0.26, where
        // rounding the sum would give 0.25.
        amount += l.amount.round(2, Rounding::HalfAwayFromZero);
    }
    p.consumptionSum->setText(PlainDecimal(consumption));
    p.amountSum->setText(amount.toString());
    p.fitColumns();
    g.setRedraw(true);
}

// Opens the input panel for a new run, with the current month filled in and everything else blank.
// Nothing is stored until the panel's OK reaches storeRun.
void AllocationScreen::Command1_Click()
{
    const int k = kind();
    if (k < 0) return;
    AllocationPage& p = pages[size_t(k)];
    p.resetNumbers();
    p.buildingValue->clear();
    p.monthValue->clear();
    Label1[25]->clear();
    if (!newAllocationAllowed(k)) return;
    p.input->show();
    p.input->raise();
    if (p.pick) p.pick->hide();
    p.clearGrid();
    p.month->setText(Today().toString("yyyyMM"));
    p.consumption->clear();
    p.price->clear();
    if (p.buildings) p.buildings->clear();
    if (p.category) p.category->setListIndex(-1);
    // The ids go together with the names emptied above, since storeRun writes both to the header
    // and they must describe the same buildings.
    p.buildingIds.clear();
    setRecordButtons(false);
    Command3->setEnabled(false);
}


// Splits the joined ids of a page or header: "12,,15," gives 12 and 15, and an empty text gives an
// empty list. A part that is not a number becomes 0, as toLongLong reports no error here.
std::vector<qint64> AllocationBuildingIds(const QString& tag)
{
    std::vector<qint64> ids;
    for (const QString& id : tag.split(u',', Qt::SkipEmptyParts)) ids.push_back(id.toLongLong());
    return ids;
}

// Multiplies at the combined scale, so the product is exact up to eighteen decimals and is then
// rounded once to two. 123.45 at 0.5678 is 70.094910 and costs 70.09.
Money AllocationCost(const Decimal& total, const Decimal& price)
{
    return Money::fromDecimal(total.times(price, std::min(18, total.scale() + price.scale()), Rounding::HalfAwayFromZero),
                              2, Rounding::HalfAwayFromZero);
}

// Builds the "code name" texts for a line's item and account from the list loaded in Form_Load. An
// unknown code gives two empty texts, and a line stored without an item makes BillAllocation
// answer NoItem.
std::pair<QString, QString> AllocationScreen::itemTexts(const QString& itemCode) const
{
    for (const ItemInfo& i : 收费项目信息)
        if (i.DH == itemCode) return {i.DH + u' ' + i.XM, i.科目代号 + u' ' + i.科目名称};
    return {};
}

// Shows a computed line before it is saved. Quantity and price arrive as text because their
// rounding is the caller's choice, while the amount is shown at the run's precision. Line ID,
// billed mark and receivable are not written: they do not exist until the record is stored, and
// 分摊记录详细列表 fills them in then.
void AllocationScreen::showComputedLine(int k, int r, const AllocationLine& l, const QString& consumption,
                                        const QString& price, int decimals)
{
    const AllocationPage& p = pages[size_t(k)];
    FlexGrid& g = *p.grid;
    const AllocationColumns& c = p.cols;
    g.setTextMatrix(r, c.room, l.room);
    g.setTextMatrix(r, c.name, l.householdName);
    g.setTextMatrix(r, c.area, l.area ? l.area->toString() : QString());
    if (p.segments) {
        g.setTextMatrix(r, c.segment, l.segment);
        g.setTextMatrix(r, c.coefficient, l.coefficient ? PlainDecimal(*l.coefficient) : QString());
    }
    if (p.estate) {
        g.setTextMatrix(r, c.nature, l.natureName);
        g.setTextMatrix(r, c.natureCode, l.nature);
    }
    g.setTextMatrix(r, c.quantity, consumption);
    g.setTextMatrix(r, c.price, price);
    g.setTextMatrix(r, c.amount, l.amount.format(decimals));
    g.setTextMatrix(r, c.item, l.item);
    g.setTextMatrix(r, c.account, l.account);
    g.setTextMatrix(r, c.roomId, QString::number(l.roomId));
    g.setTextMatrix(r, c.householdId, l.householdId ? QString::number(*l.householdId) : QString());
}

// Checks the panel's entries in turn and stops at the first bad one with a message, returning
// nothing. On success it hands over quantity and price, both nonzero, with the chosen precision as
// caption and as decimals.
std::optional<AllocationScreen::RunInputs> AllocationScreen::runInputs(int k)
{
    AllocationPage& p = pages[size_t(k)];
    const QString month = p.month->text();
    if (month.isEmpty()) {
        MsgBox("请输入分摊年月");
        return std::nullopt;
    }
    // A malformed month gives 0 here and is refused with the same message as 202413, which gives
    // 13.
    const int m = allocMonthOk(month).right(2).toInt();
    if (m < 1 || m > 12) {
        MsgBox("非法月份数");
        return std::nullopt;
    }
    if (month.left(4).toInt() != Today().year()) {
        MsgBox("只能分摊当年的电梯电费");
        return std::nullopt;
    }
    // The tree must show the run's year, or storeRun would find no month node to hang the new
    // record under.
    if (month.left(4) != Text1->text()) {
        Text1->setText(month.left(4));
        刷新列表(k);
    }
    // Blank or 0 asks for the figure; anything else but a number is refused as typed.
    const auto figure = [](const QLineEdit* box, const QString& field) -> std::optional<Decimal> {
        const std::optional<Decimal> value =
            box->text().trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : TypedNumber(box->text());
        if (!value) MsgBox(TypedNumberMessage(field, box->text()), vb::vbInformation);
        else if (value->isZero()) MsgBox(QStringLiteral("请输入") + field);
        if (!value || value->isZero()) return std::nullopt;
        return value;
    };
    const std::optional<Decimal> total =
        figure(p.consumption, estate_ ? QStringLiteral("总耗量") : QStringLiteral("总耗电量"));
    if (!total) return std::nullopt;
    const std::optional<Decimal> price = figure(p.price, estate_ ? QStringLiteral("单价") : QStringLiteral("电价"));
    if (!price) return std::nullopt;
    RunInputs in{*total, *price, p.precisionCaption()};
    in.decimals = PrecisionDecimals(in.precision);
    return in;
}

// These three lead to the same allocate call as the pages' OK buttons, but without the RunHandler
// that wraps a button's click.
void AllocationScreen::Command6_Click() { allocate(0); }
void AllocationScreen::Command10_Click() { allocate(1); }
void AllocationScreen::Command13_Click() { allocate(2); }


// Saves a finished run and makes it the current record. The number is known only once
// SaveAllocation returns, so tree, label and grid are updated after it. A failed save leaves
// through the early return before any of them changes.
void AllocationScreen::storeRun(int k, const RunInputs& in, const Money& cost, const Decimal& basis,
                                const std::vector<AllocationLine>& lines)
{
    AllocationPage& p = pages[size_t(k)];
    AllocationHeader header;
    header.office = 当前管理处;
    // A page has either a category or a buildings box, and only the matching header field is
    // filled.
    if (p.category)
        header.category = p.category->Text();
    else
        header.buildings = p.buildings->text();
    header.buildingIds = p.buildingIds;
    header.month = p.month->text();
    header.total = cost;
    header.consumption = in.total;
    // The header keeps four decimals of the typed price: 0.56785 is stored as 0.5679.
    header.price = Money::fromDecimal(in.price, 4, Rounding::HalfAwayFromZero);
    header.date = Today().toString("yyyy-MM-dd");
    header.author = currentUser().gUserId;
    header.precision = in.precision;
    header.basis = basis;
    QString number;
    // A failure stores nothing and keeps the panel and the computed grid.
    if (!RunHandler([&] { number = SaveAllocation(db(), recordKind(k), header, lines); }, ErrorBox::descriptionOnly()))
        return;
    // The record is stored by now, so a missing month node only means that the tree gets no entry;
    // the rest of the screen still shows the record.
    if (TreeNode* month = TreeView1->findNode("N" + header.month)) {
        // A record deleted at another workstation may have left its node, and its number was free again.
        TreeNode* node = TreeView1->findNode("F" + number);
        if (!node)
            node = TreeView1->addChild(month->key(), "F" + number,
                                       number + " [" + (p.category ? header.category : header.buildings) + "]", 3);
        month->setExpanded(true);
        month->setImage(2);
        TreeView1->setSelectedNode(node);
    }
    Label1[25]->setText(number);
    // Reading the lines back replaces the computed rows with stored ones, whose IDs billing needs.
    分摊记录详细列表(k, number);
    setRecordButtons(true);
    Command3->setEnabled(true);
    p.input->hide();
    if (p.pick) p.pick->hide();
}

// Copies the inputs to the value labels as typed and shows the cost they imply. The basis stays
// "0" until the run has determined it, as storeAreaRun does.
void AllocationScreen::showRunInputs(int k, const RunInputs& in, const QString& label)
{
    AllocationPage& p = pages[size_t(k)];
    p.consumptionValue->setText(p.consumption->text());
    p.priceValue->setText(p.price->text());
    p.basisValue->setText(QStringLiteral("0"));
    p.costValue->setText(AllocationCost(in.total, in.price).toString());
    p.buildingValue->setText(label);
    p.monthValue->setText(p.month->text());
}

// Shows the run's lines and then saves them. The grid is filled before storeRun, so after a failed
// save the computed lines are still there to look at. An empty `run` means there was no area to
// share by: the grid keeps just its heading, a message appears and nothing is stored.
void AllocationScreen::storeAreaRun(int k, const RunInputs& in, const std::optional<ShopRun>& run)
{
    AllocationPage& p = pages[size_t(k)];
    FlexGrid& g = *p.grid;
    g.setRedraw(false);
    g.setRows(run ? int(run->lines.size()) + 1 : 1);
    if (run)
        for (size_t i = 0; i < run->lines.size(); ++i) {
            const AllocationLine& l = run->lines[i];
            // The estate shows its six decimals; lighting keeps its share unrounded.
            showComputedLine(k, int(i) + 1, l,
                             p.estate ? l.consumption.rescaled(6, Rounding::HalfAwayFromZero).toString()
                                      : PlainDecimal(l.consumption),
                             l.price.format(4), in.decimals);
        }
    p.fitColumns();
    g.setRedraw(true);
    if (!run) {
        MsgBox("符合条件的分摊面积为0，请核对！");
        return;
    }
    // Replaces the "0" that showRunInputs put there.
    p.basisValue->setText(run->area.toString());
    storeRun(k, in, run->totalCost, run->area, run->lines);
}

void AllocationScreen::Command2_Click()
{
    const QString number = Label1[25]->text();
    if (MsgBox("确认要删除 " + number + " 分摊记录？", vb::vbYesNo) != vb::vbYes) return;
    const int k = kind();
    if (k < 0) return;
    // The billed state is decided by the database, not by the button, since another workstation
    // may have billed the record after it was shown. A record already missing is treated like one
    // just deleted: the tree is rebuilt without it.
    if (DeleteAllocation(db(), recordKind(k), number) == AllocationDeleted::Billed) {
        MsgBox("该分摊记录已生成应收，不能删除！");
        showRecord(number);
        return;
    }
    Combo1_Click();
}

// Bills the shown record and marks its rows from the returned links, without reading the lines
// again. The number and the row IDs must therefore belong to the same record.
void AllocationScreen::Command8_Click()
{
    const int k = kind();
    if (k < 0) return;
    const QString number = Label1[25]->text();
    AllocationBilling billing;
    {
        // The block ends the wait cursor before any of the message boxes below opens.
        WaitCursor wait;
        StatusBar1->setPanelText(2, "正在生成应收，请稍等… …");
        billing = BillAllocation(db(), recordKind(k), number, billingNature());
    }
    if (billing.kind == AllocationBilling::BilledOrMissing) {
        StatusBar1->setPanelText(2, QString());
        MsgBox("该分摊记录已生成应收或已被删除，请重新选择！");
        showRecord(number);
        return;
    }
    if (billing.kind == AllocationBilling::NoItem) {
        StatusBar1->setPanelText(2, QString());
        MsgBox("该分摊记录没有收费项目，不能生成应收！");
        return;
    }
    // Each linked line shows its receivable, as the run made it.
    AllocationPage& p = pages[size_t(k)];
    // Indexed by line ID, so each grid row needs one lookup instead of a search through all links.
    QHash<qint64, qint64> links;
    links.reserve(qsizetype(billing.links.size()));
    for (const auto& [line, receivable] : billing.links) links.insert(line, receivable);
    for (int r = 1; r < p.grid->rows(); ++r) {
        const auto it = links.constFind(p.grid->textMatrix(r, p.cols.id).toLongLong());
        // A line without a household has no link, so its row keeps its blank billed mark.
        if (it == links.cend()) continue;
        p.grid->setTextMatrix(r, p.cols.billed, QStringLiteral("是"));
        p.grid->setTextMatrix(r, p.cols.receivableId, QString::number(*it));
    }
    // The record is billed now, so neither deleting it nor billing it again may be offered.
    setRecordButtons(false);
    // The message names at most the first twenty rooms, which keeps the box on the screen; with 25
    // such lines the last five are not listed.
    if (!billing.withoutHousehold.isEmpty())
        MsgBox("下列分摊明细没有住户，未生成应收：\n" + billing.withoutHousehold.mid(0, 20).join(u'\n'));
    MsgBox("应收生成完成");
    StatusBar1->setPanelText(2, "应收生成完成");
}

void AllocationScreen::Command3_Click()
{
    const int k = kind();
    if (k < 0) return;
    // The export window is reached through a hook that may be unset. The exception ends in the
    // RunHandler around the button's click, which reports it.
    if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
    FlexGrid& g = *pages[size_t(k)].grid;
    ExcelExportRequest request;
    request.screen = ExcelExportRequest::Screen::ColumnChooser;
    // Every column is passed on, including those of width 0, which are flagged false by the width
    // test. The headings come from row 0.
    for (int c = 0; c < g.cols(); ++c)
        request.columns.push_back({g.textMatrix(0, c), g.colWidth(c) > 0, g.fixedAlignment(c), g.colWidth(c)});
    // The request only points to the grid, which stays the screen's own.
    request.sourceGrid = &g;
    // The estate records are named by their category.
    const QString kindName = estate_ ? pages[0].buildingValue->text() : Option1[size_t(k)]->text();
    // An estate record without a category would leave the sheet unnamed, so the window title takes
    // its place.
    request.sheetName = kindName.isEmpty() ? windowTitle() : kindName;
    request.mainTitle = "管理处(小区):" + Combo1->currentText() + " " + kindName + "分摊 " + Label1[25]->text();
    request.secondTitle = "分摊年月:" + pages[size_t(k)].monthValue->text();
    ShowExcelExport(request);
}

void AllocationScreen::Command4_Click() { UnloadWindow(*this); }
