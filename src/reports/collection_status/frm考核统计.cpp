/*
 * Builds and runs an assessment of one department's collections, shown on two tabs with a grid
 * each. Clicking a department without children stores its code as a property of Label2, and
 * Command1_Click joins it with the ticked items, payment methods and month into an
 * AssessmentQuery. The tab in front decides whether computeAdvance or computeActual takes the
 * query; both read through run_, stop if the read gives nothing, and then turn the data into rows.
 * The advance grid has a fixed layout whose headings and figures must agree on their positions,
 * while the actual grid grows with its rows.
 */
#include "reports/collection_status/frm考核统计.h"

#include "data/reference/PaymentMethods.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"
#include "shell/EmployeePicker.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QSignalBlocker>
#include <QStyle>

using namespace reports;

namespace {

constexpr VbColor kAssessmentPanelColour = vbRgb(232, 251, 255);
constexpr VbColor kAssessmentChosenColour = vbRgb(0, 192, 192);
// One 业户 column, fourteen equal 预收月份 headings (twelve months, later years, total) and an empty
// column after the closing bar make 16, the number the constructor sets. The equal texts in row 0
// are what cell merging joins into one band.
const QString kAdvanceFormat = QStringLiteral(
    "^业户           |^预收月份     |^预收月份     |^预收月份     |^预收月份     |^预收月份     |^预收月份     "
    "|^预收月份     |^预收月份     |^预收月份     |^预收月份     |^预收月份     |^预收月份     |^预收月份     "
    "|^预收月份     |");
const QString kActualFormat = QStringLiteral(
    "^收费类别             |>合计                  |>以前年度             |>年初至当前月          "
    "|>当前次月至年末         |>以后年度            ");

void paintAssessmentPanel(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(kAssessmentPanelColour));
    w->setPalette(p);
    // Without this Qt does not paint a plain child widget's own background, and the palette colour
    // would not show.
    w->setAutoFillBackground(true);
}

void colourAssessmentText(QWidget* w, VbColor colour, double points, bool bold)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, toQColor(colour));
    w->setPalette(p);
    // A size of 0 or less changes the colour alone and ignores bold; the two 全选 boxes are coloured
    // this way and keep their font.
    if (points <= 0) return;
    QFont f = w->font();
    f.setFamily("微软雅黑");
    f.setPointSizeF(points);
    f.setBold(bold);
    w->setFont(f);
}

// The format string's headings keep their widening blanks; the cells show the words alone.
void trimHeadings(FlexGrid& grid)
{
    for (int c = 0; c < grid.cols(); ++c) grid.setTextMatrix(0, c, grid.textMatrix(0, c).trimmed());
}

} // namespace

frm考核统计::frm考核统计(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm考核统计");
    setWindowTitle("考核统计");
    const QList<QIcon> pictures = {style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)};

    Picture2 = named(new QWidget(this), "Picture2");
    Label1[1] = named(new QLabel("收缴考核统计表", Picture2), "Label1", 1);
    colourAssessmentText(Label1[1], vbRgb(128, 0, 0), 10.5, true);
    Label1[2] = named(new QLabel("统计年月", Picture2), "Label1", 2);
    DTPicker1 = named(new QDateEdit(Picture2), "DTPicker1");
    DTPicker1->setDisplayFormat("yyyy年MM月");
    DTPicker1->setCalendarPopup(true);
    Command1 = named(new QPushButton("统计", Picture2), "Command1");
    form::column(Picture2, {form::row({Label1[1], form::stretch, Label1[2], DTPicker1, Command1})});

    Picture3 = named(new QWidget(this), "Picture3");
    Label1[0] = named(new QLabel("统计部门", Picture3), "Label1", 0);
    TreeView1 = named(new KeyedTree(Picture3), "TreeView1");
    Picture5 = named(new QWidget(Picture3), "Picture5");
    Label1[3] = named(new QLabel("收费项目", Picture5), "Label1", 3);
    Check1 = named(new QCheckBox("全选", Picture5), "Check1");
    TreeView2 = named(new KeyedTree(Picture5), "TreeView2");
    TreeView2->setCheckBoxes(true);
    form::column(Picture5, {form::row({Label1[3], form::stretch, Check1}), {TreeView2, 1}});
    Picture6 = named(new QWidget(Picture3), "Picture6");
    Label1[4] = named(new QLabel("收款方式", Picture6), "Label1", 4);
    Check2 = named(new QCheckBox("全选", Picture6), "Check2");
    List1 = named(new ListBox(Picture6), "List1");
    List1->setCheckBoxStyle(true);
    form::column(Picture6, {form::row({Label1[4], form::stretch, Check2}), {List1, 1}});
    Picture6->setFixedHeight(twipsToPixels(2310));
    form::column(Picture3, {Label1[0], {TreeView1, 1}, {Picture5, 1}, Picture6});
    Picture3->setFixedWidth(twipsToPixels(4110));
    for (KeyedTree* tree : {TreeView1, TreeView2}) {
        tree->setHeaderHidden(true);
        tree->setImageList(pictures);
    }
    for (QCheckBox* box : {Check1, Check2}) colourAssessmentText(box, vbRgb(0, 0, 192), 0, false);
    for (QWidget* w : {Picture2, Picture3, Picture5, Picture6}) paintAssessmentPanel(w);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    QWidget* advancePage = new QWidget(SSTab1);
    Label2 = named(new QLabel(advancePage), "Label2");
    MSFlexGrid2 = named(new FlexGrid(advancePage), "MSFlexGrid2");
    form::column(advancePage, {Label2, {MSFlexGrid2, 1}});
    QWidget* actualPage = new QWidget(SSTab1);
    Label3 = named(new QLabel(actualPage), "Label3");
    MSFlexGrid1 = named(new FlexGrid(actualPage), "MSFlexGrid1");
    form::column(actualPage, {Label3, {MSFlexGrid1, 1}});
    SSTab1->addTab(advancePage, "预收");
    SSTab1->addTab(actualPage, "实收");
    for (QLabel* label : {Label2, Label3}) colourAssessmentText(label, vbRgb(0, 0, 192), 10.5, true);

    MSFlexGrid2->setCols(16);
    // Two heading rows, one row for earlier years, twelve for the months and one for the total: 2
    // + 1 + 12 + 1 = 16. WriteAdvanceHeaders and computeAdvance rely on this.
    MSFlexGrid2->setRows(16);
    MSFlexGrid2->setFixedRows(2);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setFormatString(kAdvanceFormat);
    // Has to follow setFormatString, which writes the padded headings into row 0.
    trimHeadings(*MSFlexGrid2);
    MSFlexGrid2->setMergeCells(flex::MergeFree);
    MSFlexGrid1->setCols(6);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kActualFormat);
    trimHeadings(*MSFlexGrid1);

    Picture4 = named(new QWidget(this), "Picture4");
    Command2 = named(new QPushButton("导出Excel", Picture4), "Command2");
    Command4 = named(new QPushButton("退出", Picture4), "Command4");
    form::column(Picture4, {form::row({form::stretch, Command2, Command4})});
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);
    Text1 = named(new QLineEdit(this), "Text1");
    // Stays out of the layouts and serves as storage: Form_Load writes it and computeAdvance reads
    // it.
    Text1->hide();

    form::column(this, {Picture2, {form::row({Picture3, {form::column({{SSTab1, 1}, Picture4}), 1}}), 1}, StatusBar1});
    form::setStartingSize(*this, {1100, 720});

    // Created before the handlers are connected, because Command1_Click and closeEvent use run_
    // without a null test.
    run_ = std::make_unique<ReportRun>(Command1, [this](const QString& text) {
        StatusBar1->setPanelText(kReportMessagePanel, text);
    });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { DTPicker1_Change(); });
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    TreeView2->NodeCheck = [this](TreeNode* node) { TreeView2_NodeCheck(node); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command4, [this] { UnloadWindow(*this); }}});
    Form_Load();
}

frm考核统计::~frm考核统计() = default;

void frm考核统计::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm考核统计::closeEvent(QCloseEvent* event)
{
    if (!run_->refusesClose(*event)) QWidget::closeEvent(event);
}

void frm考核统计::Form_Load()
{
    // A failing read leaves the screen with what loaded before it.
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        // Holds the month in which the screen was loaded; changing DTPicker1 does not alter it.
        Text1->setText(Today().toString("yyyyMM"));
        {
            // dateChanged is already connected, so setting the date would run DTPicker1_Change in
            // the middle of loading. The headings are written further down instead.
            const QSignalBlocker quiet(DTPicker1);
            DTPicker1->setDate(Today());
        }
        mYear = DTPicker1->date().toString("yyyy");
        mMonth = DTPicker1->date().toString("MM");
        Label2->clear();
        Label3->clear();
        Label2->setProperty("Tag", QString());
        // Starts the list afresh with the user's own department. Granted ones are added just for
        // users without the audit right, since LoadDepartmentTree ignores the list for the others.
        mDeptList = QStringList{currentUser().gDeptCode};
        if (!currentUser().gProjectAuditRight) AddGrantedDepartments();
        LoadDepartmentTree();
        FillChargeItemTree(*TreeView2, db(), ChargeItemTreeStyle());
        List1->Clear();
        for (const auto& method : data::reference::PaymentMethods(db()))
            List1->AddItem(QString::number(method.id) + u' ' + method.name);
        WriteAdvanceHeaders(mYear);
        MSFlexGrid1->setRows(1);
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
        SSTab1->setCurrentIndex(0);
    });
}

void frm考核统计::AddGrantedDepartments()
{
    // The loop takes the departments from currentUser(), so this load has to come first.
    LoadAuthorisedDepartments(currentUser().gUserId);
    for (const AuthorisedDepartment& d : currentUser().gAuthorisedDepartments) mDeptList << d.部门代号;
}

void frm考核统计::LoadDepartmentTree()
{
    const bool right = currentUser().gProjectAuditRight;
    data::reference::DepartmentQuery query;
    // With the right, the query keeps its default and the list is not applied. The same flag picks
    // the roots of the tree: departments without a parent, or those whose parent is not among the
    // listed ones.
    if (!right) query.only = mDeptList;
    mDepartments = data::reference::CurrentDepartments(db(), query);
    TreeView1->clear();
    // Without the right a permitted department below another permitted one stands once, under it.
    grants::BuildDepartmentNodes(*TreeView1, mDepartments,
                                 right ? grants::DepartmentRoots::WithoutParent : grants::DepartmentRoots::ParentNotListed);
}

void frm考核统计::WriteAdvanceHeaders(const QString& year)
{
    FlexGrid& g = *MSFlexGrid2;
    g.setTextMatrix(0, 0, "业户");
    // The same text stands in rows 0 and 1, so that merging column 0 shows it as one cell.
    g.setTextMatrix(1, 0, "业户");
    g.setTextMatrix(0, 1, "预收月份");
    for (int m = 1; m <= 12; ++m) {
        // For 2024 and m = 3 the text is "202403"; it heads column 3 in row 1 and labels row 5 in
        // column 0. The two extra rows are the second heading row and the row for earlier years.
        const QString month = year + QString::number(m).rightJustified(2, u'0');
        g.setTextMatrix(1, m, month);
        g.setTextMatrix(m + 2, 0, month);
    }
    g.setTextMatrix(1, 13, "以后年度");
    g.setTextMatrix(1, 14, "合计");
    g.setTextMatrix(2, 0, "以前年度");
    g.setTextMatrix(15, 0, "合计");
    g.setMergeRow(0, true);
    g.setMergeCol(0, true);
    // Hides the empty column that the closing bar of the format string leaves.
    g.setColWidth(15, 0);
}

// Empties the texts from the given cell to the far corner and keeps the rows, so headings above
// and left of that cell survive.
void frm考核统计::ClearGridCells(FlexGrid& grid, int firstRow, int firstCol)
{
    for (int r = firstRow; r < grid.rows(); ++r)
        for (int c = firstCol; c < grid.cols(); ++c) grid.setTextMatrix(r, c, QString());
}

void frm考核统计::DTPicker1_Change() { WriteAdvanceHeaders(DTPicker1->date().toString("yyyy")); }

// Before the property is set, Qt returns an invalid variant, whose text is empty as well.
QString frm考核统计::departmentCode() const { return Label2->property("Tag").toString(); }

void frm考核统计::TreeView1_NodeClick(TreeNode* node)
{
    if (!node) return;
    // The chosen department is marked by colour alone, so the mark of an earlier choice is removed
    // from the whole tree first.
    for (TreeNode* n : TreeView1->nodes()) n->setBackColor(vbcolor::vbWindowBackground);
    // A department with others below it cannot be assessed: clicking it withdraws the earlier
    // choice, and Command1_Click then asks for one.
    if (node->children() > 0) {
        Label2->clear();
        Label3->clear();
        Label2->setProperty("Tag", QString());
        return;
    }
    node->setBackColor(kAssessmentChosenColour);
    const QString text = node->text();
    // The name is what follows the first blank: "0102 工程部" has it at 4, and mid(5) gives "工程部".
    // Without a blank the name is empty, but the label still reads "部门：" and so counts as chosen.
    const int blank = int(text.indexOf(u' '));
    Label2->setText("部门：" + (blank < 0 ? QString() : text.mid(blank + 1)));
    Label3->setText(Label2->text());
    // Drops the one-character prefix of the key, so "$0102" is stored as "0102".
    Label2->setProperty("Tag", node->key().mid(1));
}

void frm考核统计::TreeView2_NodeCheck(TreeNode* node)
{
    // A ticked category hands its state to the items below it; a single item changes nothing else
    // here.
    if (node && node->children() > 0) PassTicksDown(node);
}

void frm考核统计::Check1_Click() { TickAll(*TreeView2, Check1->isChecked()); }

void frm考核统计::Check2_Click() { TickAll(*List1, Check2->isChecked()); }

void frm考核统计::MSFlexGrid1_Click()
{
    // Marks the whole clicked row. In a FlexGrid, setting the row or column shrinks the selection
    // to one cell, so the selection is stretched to the last column at the end.
    const int row = MSFlexGrid1->row();
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

void frm考核统计::Command1_Click()
{
    // The same button starts and cancels, so this comes before the checks, and the button is not
    // among the disabled inputs.
    if (run_->cancelIfRunning()) return;
    // The label's text, not the code, tells whether a department is chosen; TreeView1_NodeClick
    // sets and clears the two together.
    if (Label2->text().isEmpty()) {
        MsgBox("请选择报表统计部门！", vb::vbInformation, "系统提示");
        return;
    }
    AssessmentQuery q;
    q.department = departmentCode();
    q.items = TickedCodes(*TreeView2, "X");
    if (q.items.isEmpty()) {
        MsgBox("请选择收费项目！", vb::vbInformation, "系统提示");
        return;
    }
    // Having no payment method ticked raises no message; the query then goes out with an empty
    // list.
    for (int i = 0; i < List1->ListCount(); ++i)
        if (List1->Selected(i)) {
            const QString entry = List1->List(i);
            const int blank = int(entry.indexOf(u' '));
            // The query takes the name and not the number: "3 现金" gives "现金". Splitting at the
            // first blank keeps further blanks inside a name.
            q.methods << (blank < 0 ? entry : entry.mid(blank + 1));
        }
    mYear = DTPicker1->date().toString("yyyy");
    mMonth = DTPicker1->date().toString("MM");
    q.year = mYear;
    // The text has a leading zero, and toInt reads it as decimal: "08" becomes 8.
    q.month = mMonth.toInt();
    // The choices stay as they are while the run reads.
    const std::vector<QWidget*> inputs = {Picture3, DTPicker1, SSTab1->tabBar(), Command2, Command4};
    for (QWidget* w : inputs) w->setEnabled(false);
    RunHandler([&] {
        // One statistic is computed for each click; the grid on the other tab keeps what it had.
        if (SSTab1->currentIndex() == 0) computeAdvance(q);
        else if (SSTab1->currentIndex() == 1) computeActual(q);
    });
    for (QWidget* w : inputs) w->setEnabled(true);
}

void frm考核统计::computeActual(const AssessmentQuery& q)
{
    // Comes before the read, so a run that is cancelled or fails leaves the headings alone.
    MSFlexGrid1->setRows(1);
    std::vector<AssessmentItem> items;
    // The query carries codes alone, while the rows need the item texts too, so code and text are
    // collected here in tree order, before the run starts.
    for (TreeNode* node : TreeView2->nodes())
        if (node->key().startsWith(u'X') && node->checked()) items.push_back({node->key().mid(1), node->text()});
    const auto read = run_->read("正在统计实收", [&](Db& worker) { return ReadActualCollections(worker, q); });
    // An unfinished read gives no value, and *read below must not be reached then.
    if (!read) return;
    const std::vector<QStringList> rows = ActualCollections(*read, items);
    // No text measure is passed here; the width of column 0 is dealt with by the separate call
    // below.
    FillReportGrid(*MSFlexGrid1, int(rows.size()), [&](int i) { return rows[size_t(i)]; }, {}, 90, false);
    // Column 0 widens to the item texts and never narrows.
    GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 90, 0, 0);
}

void frm考核统计::computeAdvance(const AssessmentQuery& q)
{
    // Row 2 and column 1 are the first cells past the headings. The rows are not removed, because
    // their labels in column 0 belong to the fixed layout.
    ClearGridCells(*MSFlexGrid2, 2, 1);
    // "202405" gives "05" and so 5; a text that is no number gives 0. This is the month from
    // loading and is passed beside q.month, which comes from the date picker.
    const int openingMonth = Text1->text().trimmed().right(2).toInt();
    const auto read = run_->read("正在统计预收", [&](Db& worker) { return ReadAdvanceCollections(worker, q); });
    if (!read) return;
    const std::vector<QStringList> rows = AdvanceCollections(*read, q.year, q.month, openingMonth);
    // Shifts past two heading rows and one label column: rows[0][0] lands in row 2, column 1, the
    // earlier years under January. The layout has room for 14 rows and 14 visible columns of
    // figures.
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) MSFlexGrid2->setTextMatrix(int(r) + 2, c + 1, rows[r][c]);
}

void frm考核统计::Command2_Click()
{
    RunHandler([this] {
        // Exports the grid of the tab in front, whether or not a statistic has filled it.
        if (SSTab1->currentIndex() == 0) ExportGrid(*MSFlexGrid2, "预收考核统计", "预收考核统计", QString(), false);
        else ExportGrid(*MSFlexGrid1, "实收考核统计", "实收考核统计", QString(), false);
    });
}
