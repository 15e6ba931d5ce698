/*
 * Builds a window for picking an office, charge items and two dates beside a grid that holds only
 * its header row. The constructor creates the widgets, shapes the grid, lays everything out and
 * connects the clicks, then calls Form_Load to fill the status bar, the lists and the dates. The
 * tree has two levels, categories and their items, and Check2 passes its own state on to the
 * tree's nodes.
 */
#include "register/reductions/frmrpt减免情况统计.h"

#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QStyle>

frmrpt减免情况统计::frmrpt减免情况统计(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmrpt减免情况统计");
    setWindowTitle("减免情况统计");

    Frame1 = named(new QGroupBox("管理项目", this), "Frame1");
    Combo1 = named(new ComboBox(Frame1), "Combo1");
    Label3 = named(new QLabel("收费项目", Frame1), "Label3");
    Check2 = named(new QCheckBox("全选", Frame1), "Check2");
    TreeView1 = named(new KeyedTree(Frame1), "TreeView1");
    TreeView1->setCheckBoxes(true);
    // One icon for each level of the tree: LoadOfficesAndChargeItems passes 1 for a category and 2
    // for an item.
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Picture1 = named(new QWidget(Frame1), "Picture1");
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    DTPicker1->setDisplayFormat("yyyy-MM-dd");
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    DTPicker2->setDisplayFormat("yyyy-MM");
    for (QDateEdit* d : {DTPicker1, DTPicker2}) d->setCalendarPopup(true);
    Command1 = named(new QPushButton("统计", Picture1), "Command1");
    Command2 = named(new QPushButton("导出EXCEL", Picture1), "Command2");
    Command3 = named(new QPushButton("退出", Picture1), "Command3");
    Label2 = named(new QLabel("应收帐款减免情况表", this), "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label2->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    Label2->setFont(titleFont);
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    MSFlexGrid1->setCols(6);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    // The closing "|" opens a sixth, untitled column, which matches setCols(6); Form_Load then
    // gives that column, index 5, a width of 0.
    MSFlexGrid1->setFormatString("<序|地址    |业主|建筑面积|月应收|");

    form::Fields dates(Picture1);
    dates.add("收款截止日期", DTPicker1).next();
    dates.add("应收截止年月", DTPicker2).next();
    dates.add(form::row({Command1, Command2, Command3}), 2);
    form::column(Frame1, {Combo1, form::row({Label3, form::stretch, Check2}), {TreeView1, 1}, Picture1});
    form::column(this, {{form::row({Frame1, {form::column({Label2, {MSFlexGrid1, 1}}), 1}}), 1}, StatusBar1});
    form::setStartingSize(*this, {900, 600});

    // clicked, unlike toggled, is not emitted when code calls setChecked, so the tree follows the
    // user's clicks alone.
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    // 统计 and 导出EXCEL have no statement behind them.
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Comes last because it writes to widgets made above and loops over the column count set
    // above.
    Form_Load();
}

void frmrpt减免情况统计::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

// The steps share one handler, so an exception in one of them skips those after it: if the lists
// fail to load, the dates and the grid header are not set.
void frmrpt减免情况统计::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        LoadOfficesAndChargeItems();
        DTPicker1->setDate(Now().date());
        DTPicker2->setDate(Now().date());
        MSFlexGrid1->setRows(1);
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
        MSFlexGrid1->setColWidth(5, 0);
    }, ErrorBox::descriptionOnly());
}

void frmrpt减免情况统计::LoadOfficesAndChargeItems()
{
    Combo1->Clear();
    // The office list adds the granted offices after the department's, as AddAuthorisedOffices does.
    for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixed())) Combo1->AddItem(entry);
    TreeView1->clear();
    using namespace data::reference;
    // Read once and matched against each category below, which avoids a query per category. Within
    // a category the items keep the order of this list; an item whose category is empty or not
    // listed gets no node.
    const std::vector<ChargeItem> items = ChargeItems(db(), {false, {}, false, ListOrder::ByCodeLength});
    for (const QString& category : ChargeItemCategories(db(), false)) {
        if (category.isEmpty()) continue;
        // The prefixes keep the two kinds of key apart: a category "5" becomes "L5" and an item
        // with code "5" becomes "X5".
        TreeNode* node = TreeView1->addNode(nullptr, "L" + category, category, 1);
        for (const ChargeItem& item : items)
            if (item.category == category) TreeView1->addNode(node, "X" + item.code, item.name, 2);
    }
}

void frmrpt减免情况统计::Check2_Click()
{
    for (TreeNode* node : TreeView1->nodes()) node->setChecked(Check2->isChecked());
}

void frmrpt减免情况统计::Command3_Click() { UnloadWindow(*this); }
