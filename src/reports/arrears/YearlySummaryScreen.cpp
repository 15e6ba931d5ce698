/*
 * Builds the selection lists, the summary grid and the detail panel, and runs both reads for the
 * screens derived from it. A derived screen creates its own controls, hands them to layOutBar and
 * then calls loadLists; its button handlers pass a read function to runSummary or runDetail. The
 * read fills a local result on the run's connection, and the grid is filled from it only when the
 * run reports that it was done. The detail takes its office and year from the summary grid's
 * current cell, so it depends on a filled summary.
 */
#include "reports/arrears/YearlySummaryScreen.h"

#include "data/reference/HouseNatures.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QStyle>

namespace reports::arrears {

namespace {
const QString kYearlyWaiting = QStringLiteral("请稍候，正在进行统计！");

// The description alone, information icon, the program file's name as title.
ErrorBox yearlyScreenErrorBox()
{
    return {[](long, const QString& description) { return description; }, vb::vbInformation, AppExeName(), true, {}, {}};
}

QHBoxLayout* yearlyTitledRow(QLabel* caption, QCheckBox* all) { return form::row({caption, form::stretch, all}); }

// Reaches only the columns that exist at the call, so a grid's format string must be set before
// this.
void yearlyCentreHeaders(FlexGrid& grid)
{
    for (int c = 0; c < grid.cols(); ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
}
} // namespace

// Picture1 stays without a layout until the derived constructor calls layOutBar. The pure virtual
// click handlers are only wrapped in lambdas here and reached at click time, when the derived
// object exists; they must not be called from this constructor.
YearlySummaryScreen::YearlySummaryScreen(const YearlyScreenTexts& texts, QWidget* parent) : QWidget(parent)
{
    setObjectName(texts.name);
    setWindowTitle(texts.caption);
    Frame1 = named(new QGroupBox("选择管理项目", this), "Frame1");
    List1 = named(new ListBox(Frame1), "List1");
    Check1 = named(new QCheckBox("全选", Frame1), "Check1");
    Label3 = named(new QLabel("收费项目", Frame1), "Label3");
    TreeView1 = named(new KeyedTree(Frame1), "TreeView1");
    TreeView1->setCheckBoxes(true);
    TreeView1->setHeaderHidden(true);
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Check2 = named(new QCheckBox("全选", Frame1), "Check2");
    Label6 = named(new QLabel("房屋性质", Frame1), "Label6");
    List2 = named(new ListBox(Frame1), "List2");
    naturesAll_ = named(new QCheckBox("全选", Frame1), texts.naturesAllName);
    // In this mode a plain click toggles one entry and leaves the others as they are.
    for (ListBox* l : {List1, List2}) l->setSelectionMode(QAbstractItemView::MultiSelection);
    Picture1 = named(new QWidget(Frame1), "Picture1");
    Command1 = named(new QPushButton("统计", Picture1), "Command1");
    Command2 = named(new QPushButton("导出EXCEL", Picture1), "Command2");
    Command3 = named(new QPushButton("退出", Picture1), "Command3");
    form::column(Frame1, {form::row({form::stretch, Check1}), {List1, 2}, yearlyTitledRow(Label3, Check2), {TreeView1, 3},
                          yearlyTitledRow(Label6, naturesAll_), {List2, 2}, Picture1});
    Frame1->setMinimumWidth(twipsToPixels(4200));
    Frame1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    QFont titleFont("黑体");
    titleFont.setPointSize(14);
    Label2 = named(new QLabel(texts.summaryTitle, this), "Label2");
    Label2->setFont(titleFont);
    Label2->setAlignment(Qt::AlignCenter);
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    // A child of the grid, so that PlaceYearlyDetailButton can use the cell's rectangle as the
    // button's geometry.
    Command4 = named(new QPushButton("…", MSFlexGrid1), "Command4");
    Command4->setFont(QFont("黑体"));
    Command4->setFixedWidth(twipsToPixels(300));
    Command4->hide();

    Picture2 = named(new QWidget(this), "Picture2");
    // The panel shares its place with the summary, so without a filled background the grid beneath
    // would show through.
    Picture2->setAutoFillBackground(true);
    Label5 = named(new QLabel(texts.detailTitle, Picture2), "Label5");
    Label5->setFont(titleFont);
    Label5->setAlignment(Qt::AlignCenter);
    MSFlexGrid2 = named(new FlexGrid(Picture2), "MSFlexGrid2");
    Command6 = named(new QPushButton("导出明细", Picture2), "Command6");
    Command5 = named(new QPushButton("关闭", Picture2), "Command5");
    form::column(Picture2, {Label5, {MSFlexGrid2, 1}, form::row({form::stretch, Command6, Command5})});
    Picture2->hide();

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);
    QWidget* summary = new QWidget(this);
    form::column(summary, {Label2, {MSFlexGrid1, 1}});
    form::column(this, {{form::row({Frame1, {form::overlay({summary, Picture2}), 1}}), 1}, StatusBar1});
    form::setStartingSize(*this, {1100, 700});
    MSFlexGrid2->setFormatString(texts.detailFormat);

    // Empty texts are dropped, so the last message stays in the panel.
    run_ = std::make_unique<ReportRun>(Command1, [this](const QString& text) {
        if (!text.isEmpty()) StatusBar1->setPanelText(kReportMessagePanel, text);
    });
    // The clicked signal, unlike toggled, is not sent by setChecked, so a list is ticked or
    // cleared as a whole only on a click of its box.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(naturesAll_, &QCheckBox::clicked, this, [this] { naturesAll_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { UnloadWindow(*this); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
}

YearlySummaryScreen::~YearlySummaryScreen() = default;

void YearlySummaryScreen::layOutBar(QLayout* controls)
{
    form::column(Picture1, {controls, form::row({Command1, Command2, Command3})});
}

void YearlySummaryScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void YearlySummaryScreen::closeEvent(QCloseEvent* event)
{
    // A read in progress is cancelled and the window stays open, because the handler that started
    // the run still has to return through this object's members. The window can be closed once the
    // run has ended.
    if (run_->cancelIfRunning()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Expects both grids to have their header columns already, as the centring at the end works on
// what is there. The lists are cleared before they are filled, so a second call does not double
// their entries.
void YearlySummaryScreen::loadLists(const ChargeItemTreeStyle& tree)
{
    ShowOperator(*StatusBar1);
    List1->Clear();
    for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixed())) List1->AddItem(entry);
    FillChargeItemTree(*TreeView1, db(), tree);
    List2->Clear();
    for (const auto& n : data::reference::HouseNatures(db(), data::reference::ListOrder::ByCode)) {
        List2->AddItem(n.code + " " + n.name);
        // The id goes to the entry just added, whose index is the count less one; the text carries
        // the code, from which the ticked natures are read back.
        List2->setItemData(List2->ListCount() - 1, n.id);
    }
    MSFlexGrid1->setRows(1);
    yearlyCentreHeaders(*MSFlexGrid1);
    MSFlexGrid2->setRows(1);
    yearlyCentreHeaders(*MSFlexGrid2);
}

void YearlySummaryScreen::Check1_Click() { TickAll(*List1, Check1->isChecked()); }

void YearlySummaryScreen::Check2_Click() { TickAll(*TreeView1, Check2->isChecked()); }

void YearlySummaryScreen::naturesAll_Click() { TickAll(*List2, naturesAll_->isChecked()); }

void YearlySummaryScreen::TreeView1_NodeCheck(TreeNode* node) { PassTicksDown(node); }

void YearlySummaryScreen::MSFlexGrid1_Click() { PlaceYearlyDetailButton(*MSFlexGrid1, *Command4); }

void YearlySummaryScreen::Command5_Click() { Picture2->hide(); }

// Checks offices before items and stops at the first empty list, so at most one message appears
// even when both are empty. Natures are not checked, since an empty choice there means every
// nature.
bool YearlySummaryScreen::accepts(const QStringList& offices, const QStringList& items, const Refusal& noOffice,
                                  const Refusal& noItem) const
{
    for (const auto& [empty, refusal] : {std::pair{offices.isEmpty(), &noOffice}, std::pair{items.isEmpty(), &noItem}})
        if (empty) {
            MsgBox(refusal->text, refusal->buttons, refusal->title);
            return false;
        }
    return true;
}

// Blocks until the read is done or cancelled, while the window still handles clicks. The read
// function should therefore own its selection by value, as the controls can change meanwhile.
void YearlySummaryScreen::runSummary(const std::function<YearlySums(Db&)>& read, const YearlyGridStyle& style)
{
    // Another press during a run cancels that run and starts nothing new.
    if (run_->cancelIfRunning()) return;
    StatusBar1->setPanelText(kReportMessagePanel, kYearlyWaiting);
    WaitCursor wait;
    // The button lies over a cell that is about to be cut, so it goes before the grid shrinks.
    Command4->hide();
    FlexGrid& g = *MSFlexGrid1;
    // Cut first: a run that finds nothing or is cancelled leaves no figures of an earlier choice.
    g.setRows(1);
    g.setCols(2);
    RunHandler([&] {
        YearlySums result;
        // Capturing the local result by reference holds because run returns only after the read
        // has ended.
        const bool done = run_->run([&](Db& worker, ReportProgress& progress) {
            progress.step(kYearlyWaiting);
            if (BeforeRead) BeforeRead(worker);
            result = read(worker);
        });
        if (!done) return;   // the run's word for the cancel stays
        FillYearlySummaryGrid(g, result, style, windowTextMeasure(*this));
        StatusBar1->setPanelText(kReportMessagePanel, "统计完成！");
    }, yearlyScreenErrorBox());
    // Comes after the handler, so that an error between the fill's two redraw calls does not leave
    // the grid without repainting.
    g.setRedraw(true);
}

// Cuts the old lines, reads the new ones as finished rows, and then only appends them, measures
// the columns and adds the total. The panel is shown last, so a cancelled read does not open it.
// amountCol must be the column in which the read function places the amount.
void YearlySummaryScreen::runDetail(const QStringList& items,
                                    const std::function<DetailLines(Db&, const QString&, std::optional<int>)>& read, int amountCol)
{
    if (items.isEmpty()) {
        MsgBox("您没有选择收费项目，无法进行统计！", vb::vbOKOnly, AppTitle());
        return;
    }
    StatusBar1->setPanelText(kReportMessagePanel, kYearlyWaiting);
    WaitCursor wait;
    if (!IsYearlyDetailCell(*MSFlexGrid1)) return;
    // Office and year are taken from the grid before the run, so a click on another cell during
    // the read does not change what is read.
    const QString office = YearlyDetailOffice(*MSFlexGrid1);
    const std::optional<int> year = YearlyDetailYear(*MSFlexGrid1);
    FlexGrid& d = *MSFlexGrid2;
    // Cut first: the last detail's lines go before the next are read, so they neither outlive a
    // failed or cancelled read nor stay interleaved in memory with the new ones, which made every
    // further click slower. Their cells are freed while the worker connects and the engine sorts.
    FlexRows lastLines = d.cutRows(1);
    RunHandler([&] {
        DetailLines lines;
        const bool done = run_->run([&](Db& worker, ReportProgress&) {
            if (BeforeRead) BeforeRead(worker);
            lines = read(worker, office, year);
        }, [&] { lastLines.free(); });
        if (!done) return;
        d.setRedraw(false);
        // Counted before the rows are moved into the grid; afterwards lines.rows can no longer be
        // relied on for the number.
        const int n = lines.rows.count();
        d.setRows(1);
        d.appendRows(std::move(lines.rows));
        // The lines widen their columns too, so no address or month is cut.
        const TextMeasure measure = windowTextMeasure(*this);
        const int last = d.cols() - 1;
        // Measures the data rows 1 to n only, since the total row does not exist yet;
        // AppendYearlyDetailTotal measures its own row.
        GrowColumnWidthsToCells(d, measure, 90, 0, last, 1, n);
        // With no lines the panel still opens, showing the header alone without a total.
        if (n > 0) AppendYearlyDetailTotal(d, n, amountCol, lines.total, last, measure);
        d.setRedraw(true);
        StatusBar1->setPanelText(kReportMessagePanel, "统计完成！");
        Picture2->show();
        Picture2->raise();
    }, yearlyScreenErrorBox());
    // Repeated outside the handler for the case that an error skipped the call above.
    d.setRedraw(true);
}

} // namespace reports::arrears
