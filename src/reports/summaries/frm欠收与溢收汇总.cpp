/*
 * Runs two analyses on two tabs, arrears (欠收) and prepayments (溢收), each filling its own summary
 * grid from a worker, and opens the detail behind a grid line when its link is clicked. Month,
 * cut-off, charge items and house natures are shared by both tabs, while buildings are selected
 * per tab. A summary has to run before a detail can open, because the detail takes its key and
 * item from the clicked row and its natures from SelectedNatureCodes, which the summary's start
 * sets. Grid4 is a subtotal view derived from Grid1 and laid over it. The LastRowGrid members hold
 * the highlighted rows and go back to 0 when their grid is refilled.
 */
#include "reports/summaries/frm欠收与溢收汇总.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/db/Db.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportSql.h"
#include "reports/summaries/SummaryGrid.h"
#include "shell/Globals.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrintingFitted.h"

#include <QCloseEvent>
#include <QGridLayout>

using namespace reports;

namespace {
const QString kRemind = QStringLiteral("提醒");

// A title line of a list with its select-all box at the right end.
QHBoxLayout* titled(const QString& title, QCheckBox* all) { return form::row({new QLabel(title), form::stretch, all}); }

// Reads the L_ID that Combo1_Click stored with each building, in list order. An empty result means
// that nothing is selected, which both runs refuse.
std::vector<qint64> selectedIds(const ListBox& list)
{
    std::vector<qint64> ids;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i)) ids.push_back(list.ItemData(i).toLongLong());
    return ids;
}

// Keeps the date and drops a time of day. Unlike arrearsCutoffOf it has no special case for an
// empty box.
std::optional<QDate> cutoffOf(const QLineEdit& box)
{
    const auto d = parseVbDate(box.text());
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

// The arrears side takes an empty cut-off as none (every receivable counts, paid or not); a text
// that is not a date gives nothing.
std::optional<QDate> arrearsCutoffOf(const QLineEdit& box)
{
    // An empty box gives a filled optional around a null QDate, so a caller that tests the
    // optional lets it pass. "2024-05-31" gives that date, and a text that does not parse gives an
    // empty optional, which is the case callers refuse.
    return box.text().isEmpty() ? std::optional<QDate>(QDate()) : cutoffOf(box);
}

bool isTotalText(const QString& text) { return text == QStringLiteral("合计") || text == QStringLiteral("小计"); }
} // namespace

frm欠收与溢收汇总::frm欠收与溢收汇总(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm欠收与溢收汇总");
    setWindowTitle("欠收与溢收");
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->setMinimumContentsLength(14);
    Option1[0] = named(new QRadioButton("应收截止年月", this), "Option1", 0);
    Option1[1] = named(new QRadioButton("应收年月范围", this), "Option1", 1);
    Text1 = named(new QLineEdit(this), "Text1");
    Text3 = named(new QLineEdit(this), "Text3");
    Text4 = named(new QLineEdit(this), "Text4");
    Text2 = named(new QLineEdit(this), "Text2");
    for (QLineEdit* t : {Text1, Text3, Text4}) t->setMaximumWidth(twipsToPixels(1000));
    Text2->setMaximumWidth(twipsToPixels(1500));
    Check8 = named(new QCheckBox("不含补生成应收款", this), "Check8");
    QWidget* top = new QWidget(this);
    form::column(top, {form::row({new QLabel("管理项目"), Combo1, Option1[0], Text1, Option1[1], Text3, new QLabel("至"), Text4,
                                  new QLabel("收款截止日期"), Text2, Check8, form::stretch})});

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    List1 = named(new ListBox(this), "List1");
    List2 = named(new ListBox(this), "List2");
    List3 = named(new ListBox(this), "List3");
    List4 = named(new ListBox(this), "List4");
    // In this mode a click switches one entry and leaves the others as they are, so several can be
    // chosen without a modifier key.
    for (ListBox* l : {List1, List2, List3, List4}) l->setSelectionMode(QAbstractItemView::MultiSelection);
    Check1 = named(new QCheckBox("全选", this), "Check1");
    Check2 = named(new QCheckBox("全选", this), "Check2");
    Check4 = named(new QCheckBox("全选", this), "Check4");
    Check5 = named(new QCheckBox("全选", this), "Check5");
    Check3 = named(new QCheckBox("全选", this), "Check3");
    Check7 = named(new QCheckBox("全选", this), "Check7");
    Grid1 = named(new FlexGrid(this), "Grid1");
    Grid2 = named(new FlexGrid(this), "Grid2");
    Grid3 = named(new FlexGrid(this), "Grid3");
    Grid4 = named(new FlexGrid(this), "Grid4");
    Grid5 = named(new FlexGrid(this), "Grid5");
    Grid1->setCols(12);
    Grid2->setCols(12);
    Grid4->setCols(12);
    SetUpSummaryGrid(*Grid1, false);
    SetUpSummaryGrid(*Grid2, true);
    SetUpSummaryGrid(*Grid4, false);
    Grid4->setColAlignment(9, flex::AlignCenterCenter);
    SetUpArrearsDetailGrid(*Grid3);
    SetUpPrepaymentDetailGrid(*Grid5);

    Picture1 = named(new QWidget(this), "Picture1");
    Check6 = named(new QCheckBox(" 显示欠费小计", Picture1), "Check6");
    Command1 = named(new QPushButton("统计确定", Picture1), "Command1");
    Command2 = named(new QPushButton("打印", Picture1), "Command2");
    Command5 = named(new QPushButton("输出EXCEL", Picture1), "Command5");
    Command6 = named(new QPushButton("退出", Picture1), "Command6");
    form::column(Picture1, {form::row({Check6, form::stretch, Command1, Command2, Command5, Command6})});
    Picture2 = named(new QWidget(this), "Picture2");
    Command3 = named(new QPushButton("统计确定", Picture2), "Command3");
    Command4 = named(new QPushButton("打印", Picture2), "Command4");
    Command11 = named(new QPushButton("输出EXCEL", Picture2), "Command11");
    Command10 = named(new QPushButton("退出", Picture2), "Command10");
    form::column(Picture2, {form::row({form::stretch, Command3, Command4, Command11, Command10})});

    QFont titleFont("黑体");
    titleFont.setPointSizeF(10.5);
    Picture3 = named(new QWidget(this), "Picture3");
    Label1 = named(new QLabel("欠费明细", Picture3), "Label1");
    Command8 = named(new QPushButton("关闭", Picture3), "Command8");
    Picture4 = named(new QWidget(this), "Picture4");
    Label4 = named(new QLabel("收费明细", Picture4), "Label4");
    Command13 = named(new QPushButton("关闭", Picture4), "Command13");
    for (QLabel* l : {Label1, Label4}) {
        l->setFont(titleFont);
        l->setAlignment(Qt::AlignCenter);
    }
    // These panels lie over a grid in the same cell. Without a filled background the grid would
    // show through them.
    for (QWidget* p : {Picture3, Picture4}) p->setAutoFillBackground(true);
    form::column(Picture3, {form::row({{Label1, 1}, Command8}), {Grid3, 1}});
    form::column(Picture4, {form::row({{Label4, 1}, Command13}), {Grid5, 1}});
    Picture3->hide();
    Picture4->hide();
    Grid4->hide();

    const std::array<ListBox*, 2> buildings{List1, List2};
    const std::array<QCheckBox*, 2> buildingAll{Check1, Check2}, itemAll{Check4, Check5}, natureAll{Check3, Check7};
    const std::array<QString, 2> tabs{"欠收统计", "溢收统计"};
    for (int t = 0; t < 2; ++t) {
        QWidget* page = new QWidget(SSTab1);
        QWidget* left = new QWidget(page);
        left->setFixedWidth(twipsToPixels(3165));
        // An empty place for List3 on this page, as natureSlot_ is for List4. There is one of each
        // list for both tabs, and placeSharedLists moves it into the slot of the page in view.
        itemSlot_[size_t(t)] = new QVBoxLayout;
        natureSlot_[size_t(t)] = new QVBoxLayout;
        form::column(left, {titled("楼号", buildingAll[size_t(t)]), {buildings[size_t(t)], 1},
                            titled("收费项目", itemAll[size_t(t)]), {itemSlot_[size_t(t)], 1},
                            titled("房屋性质", natureAll[size_t(t)]), {natureSlot_[size_t(t)], 1}});
        // The widgets given here share one cell and cover one another, so hide, show and raise
        // decide which is seen: on the first page the summary, the subtotal view or the detail
        // panel.
        QGridLayout* place = t == 0 ? form::overlay({Grid1, Grid4, Picture3}) : form::overlay({Grid2, Picture4});
        form::column(page, {form::row({left, {form::column({{place, 1}, t == 0 ? Picture1 : Picture2}), 1}})});
        SSTab1->addTab(page, tabs[size_t(t)]);
    }
    // Called by hand because addTab made the first page current before the connection below
    // existed, so no signal places the lists for tab 0.
    placeSharedLists(0);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int t) { placeSharedLists(t); });

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);
    QFont gridFont("微软雅黑");
    gridFont.setPointSize(9);
    for (FlexGrid* g : {Grid1, Grid2, Grid3, Grid4, Grid5}) g->setFont(gridFont);
    form::column(this, {top, {SSTab1, 1}, StatusBar1});
    form::setStartingSize(*this, {1100, 700});

    // The arrears run's end replaces its running text in panel 7.
    run1_ = std::make_unique<ReportRun>(Command1, [](const QString&) {}, [this](const QString& text) {
        StatusBar1->setPanelText(kReportMessagePanel, text);
    });
    run3_ = std::make_unique<ReportRun>(Command3, [](const QString&) {});
    // No button belongs to the detail reads, and their progress text is dropped. A run of its own
    // lets closeEvent cancel a detail apart from the two summaries.
    detailRun_ = std::make_unique<ReportRun>(nullptr, [](const QString&) {});

    Combo1->Click = [this] { Combo1_Click(); };
    for (int i = 0; i < 2; ++i) connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    // Check4 and Check5 act on the same List3, and Check3 and Check7 on the same List4, so a
    // select-all on one tab also changes what the other tab's run will use. Buildings have a
    // separate list per tab.
    const std::pair<QCheckBox*, ListBox*> alls[] = {{Check1, List1}, {Check2, List2}, {Check4, List3},
                                                    {Check5, List3}, {Check3, List4}, {Check7, List4}};
    for (const auto& [box, list] : alls)
        connect(box, &QCheckBox::clicked, this, [box, list] { TickAll(*list, box->isChecked()); });
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command3, [this] { Command3_Click(); }},
                    {Command2, [this] { Command2_Click(); }}, {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}, {Command11, [this] { Command11_Click(); }},
                    {Command6, [this] { UnloadWindow(*this); }}, {Command10, [this] { UnloadWindow(*this); }},
                    {Command8, [this] { Command8_Click(); }}, {Command13, [this] { Command13_Click(); }}});
    Grid1->Click = [this] { Grid1_Click(); };
    Grid2->Click = [this] { Grid2_Click(); };
    Grid3->Click = [this] { Grid3_Click(); };
    Grid4->Click = [this] { Grid4_Click(); };
    Form_Load();
}

frm欠收与溢收汇总::~frm欠收与溢收汇总() = default;

void frm欠收与溢收汇总::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm欠收与溢收汇总::closeEvent(QCloseEvent* event)
{
    // The single | is needed: it calls cancelIfRunning on all three runs, where || would stop at
    // the first one running and leave the others going.
    const bool running = run1_->cancelIfRunning() | run3_->cancelIfRunning() | detailRun_->cancelIfRunning();
    if (running) {
        // The close is refused while a run is being cancelled, and the user has to close again
        // after it has ended.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frm欠收与溢收汇总::placeSharedLists(int tab)
{
    // QTabWidget reports -1 when no page is current, and that must not index the slots.
    if (tab < 0 || tab > 1) return;
    // Adding the list to another layout takes it out of the old one and gives it the new page as
    // parent. It is the same widget, so its entries and selection go with it.
    itemSlot_[size_t(tab)]->addWidget(List3);
    natureSlot_[size_t(tab)]->addWidget(List4);
}

void frm欠收与溢收汇总::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        LastRowGrid1 = LastRowGrid2 = LastRowGrid3 = LastRowGrid4 = 0;
        FillOfficeList(*Combo1, OfficeFilter::activeResidentialOrMixed());
        List4->Clear();
        for (const auto& n : data::reference::HouseNatures(db(), data::reference::ListOrder::ByCode))
            List4->AddItem(n.code + " " + n.name, n.id);
        List3->Clear();
        data::reference::ChargeItemQuery items;
        items.order = data::reference::ListOrder::ByCodeLength;
        // These entries carry no data, so the code can only be got back from the text. The code
        // has to stay first, with the blank after it.
        for (const auto& item : data::reference::ChargeItems(db(), items))
            List3->AddItem(item.code + " " + ChargeItemText(item.name, item.endDate, QString()));
        const QDate today = Today();
        // The form "202405" matters: Command1_Click compares the two range months as plain
        // numbers.
        for (QLineEdit* t : {Text1, Text3, Text4}) t->setText(today.toString("yyyyMM"));
        Text2->setText(today.toString("yyyy-MM-dd"));
        Option1[0]->setChecked(true);
        // setChecked does not emit clicked, so the boxes are enabled and disabled by a direct
        // call.
        Option1_Click(0);
    }, ErrorBox::procedure("Form_Load"));
}

void frm欠收与溢收汇总::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        // L_ID as the last sort key gives buildings that are equal in the other keys a fixed
        // order.
        const Rows rows = db().query("SELECT b.L_ID, " + BuildingAddressSql("b") + " FROM 楼表 b WHERE b.管理处 = ? ORDER BY " +
                                         BuildingOrderSql("b") + ", b.L_ID",
                                     {EntryCode(Combo1->Text())});
        List1->Clear();
        List2->Clear();
        for (const Row& r : rows) {
            // Both tabs get the same buildings, with L_ID as data, but keep their own selections.
            // Choosing an office clears both selections.
            List1->AddItem(r.value(1).toString(), r.value(0));
            List2->AddItem(r.value(1).toString(), r.value(0));
        }
    }, ErrorBox::procedure("Combo1_Click"));
}

void frm欠收与溢收汇总::Option1_Click(int index)
{
    Text1->setEnabled(index == 0);
    Text3->setEnabled(index == 1);
    Text4->setEnabled(index == 1);
}

// Stores the ticked natures in SelectedNatureCodes and tells whether to go on. With nothing ticked
// it asks, and a yes lets the run go on with an empty list. The member is set before the question,
// whatever the answer, and later detail reads use it.
bool frm欠收与溢收汇总::natureStep()
{
    SelectedNatureCodes = TickedEntryCodes(*List4);
    if (!SelectedNatureCodes.isEmpty()) return true;
    return MsgBox("未选择房屋性质,是否忽略房屋性质？", vb::vbYesNo | vb::vbInformation, "提示！") == vb::vbYes;
}

// Collects what the summary and its details have in common. Office, buildings and items are left
// empty here: Command1_Click fills all three, and Command7_Click fills buildings and items for the
// total line only.
ArrearsSelection frm欠收与溢收汇总::arrearsSelection() const
{
    ArrearsSelection s;
    s.statMonth = Text1->text();
    // The callers have already refused a text that is not a date, so a null date here stands for
    // an empty box.
    s.cutoff = arrearsCutoffOf(*Text2).value_or(QDate());
    s.rangeMode = !Option1[0]->isChecked();
    s.rangeFrom = Text3->text();
    s.rangeTo = Text4->text();
    s.excludeBackGenerated = Check8->isChecked();
    s.natureCodes = SelectedNatureCodes;
    return s;
}

// Checks the inputs, copies them into s, reads the rows on the worker and fills Grid1 after the
// run has returned. A cancel leaves the old grid, and a failure cuts it back to its headings
// before the box appears. A second click during the run cancels it.
void frm欠收与溢收汇总::Command1_Click()
{
    if (run1_->cancelIfRunning()) return;
    if (Combo1->ListIndex() < 0) return;
    // Returns nothing, so "return refuse(...)" shows the message and leaves the handler in one
    // step. A null focus is for lists, where no text box needs the cursor.
    const auto refuse = [](const QString& text, QLineEdit* focus) {
        MsgBox(text, vb::vbOKOnly, kRemind);
        if (focus) focus->setFocus();
    };
    // An empty month is accepted on this side, while Command3_Click refuses it.
    if (!Text1->text().isEmpty() && MonthIndex(Text1->text()) < 0) return refuse("请输入统计年月！", Text1);
    if (!arrearsCutoffOf(*Text2)) return refuse("请输入收款截止日期！", Text2);
    // The range months are checked in both modes. In cut-off mode their boxes are disabled but
    // still hold the month that Form_Load put there.
    if (MonthIndex(Text3->text()) < 0) return refuse("请输入统计年月！", Text3);
    if (MonthIndex(Text4->text()) < 0) return refuse("请输入统计年月！", Text4);
    // As numbers, yyyyMM months sort by time: 202311 to 202402 passes, 202402 to 202311 is
    // refused, and a range of one month passes.
    if (Text4->text().toInt() < Text3->text().toInt()) {
        MsgBox("起始年月不能大于截止年月，请重新输入！", vb::vbOKOnly | vb::vbInformation, "提醒！");
        return;
    }
    ArrearsSelection s = arrearsSelection();
    s.officeCode = EntryCode(Combo1->Text());
    s.buildingIds = selectedIds(*List1);
    if (s.buildingIds.empty()) return refuse("请选择门牌号", nullptr);
    s.itemCodes = TickedEntryCodes(*List3);
    if (s.itemCodes.isEmpty()) {
        MsgBox("请选择统计项目", vb::vbOKOnly, AppExeName());
        return;
    }
    const bool go = natureStep();
    // s was filled before natureStep ran and still has the natures of an earlier run, so they have
    // to be copied again.
    s.natureCodes = SelectedNatureCodes;
    if (!go) return;
    StatusBar1->setPanelText(kReportMessagePanel, "请稍候，正在进行统计...");
    RunHandler([&] {
        SummaryResult result;
        const bool done = run1_->run([&](Db& worker, ReportProgress& progress) {
            result = ArrearsRows(worker, s);
            progress.rows(qint64(result.lines.size()));
        });
        // On a cancel the result is dropped, and grid and highlight stay as they were.
        if (!done) return;
        // The number refers to a row of the old content. Left standing, it would have HighlightRow
        // treat a row of the new figures as the highlighted one.
        LastRowGrid1 = 0;
        FillSummaryGrid(*Grid1, result, windowTextMeasure(*this));
        StatusBar1->setPanelText(kReportMessagePanel, "统计结束，请核对数据！");
    }, ClearingBeforeBox(ErrorBox::procedure("Command1_Click"), [this] { cutGrid(*Grid1, LastRowGrid1); }));
}

// The counterpart of Command1_Click for Grid2, with its own run, so both can be started apart. It
// needs a month and a cut-off date, and it passes no office code: the selected buildings alone fix
// the place.
void frm欠收与溢收汇总::Command3_Click()
{
    if (run3_->cancelIfRunning()) return;
    if (Combo1->ListIndex() < 0) return;
    const auto refuse = [](const QString& text, QLineEdit* focus) {
        MsgBox(text, vb::vbOKOnly, AppExeName());
        if (focus) focus->setFocus();
    };
    if (MonthIndex(Text1->text()) < 0) return refuse("请输入统计年月！", Text1);
    const auto cutoff = cutoffOf(*Text2);
    if (!cutoff) return refuse("请输入收款截止日期！", Text2);
    PrepaymentSelection s;
    s.statMonth = Text1->text();
    s.cutoff = *cutoff;
    s.buildingIds = selectedIds(*List2);
    if (s.buildingIds.empty()) return refuse("请选择门牌号", nullptr);
    s.itemCodes = TickedEntryCodes(*List3);
    if (s.itemCodes.isEmpty()) return refuse("请选择统计项目", nullptr);
    const bool go = natureStep();
    // natureStep has just set the member, also for the case that natures are ignored, where the
    // list is empty.
    s.natureCodes = SelectedNatureCodes;
    if (!go) return;
    RunHandler([&] {
        SummaryResult result;
        const bool done = run3_->run([&](Db& worker, ReportProgress& progress) {
            result = PrepaymentRows(worker, s);
            progress.rows(qint64(result.lines.size()));
        });
        if (!done) return;
        LastRowGrid2 = 0;
        FillSummaryGrid(*Grid2, result, windowTextMeasure(*this));
    }, ClearingBeforeBox(ErrorBox::procedure("Command3_Click"), [this] { cutGrid(*Grid2, LastRowGrid2); }));
}

// Cuts the grid to its headings and resets the highlight through the reference, so that the stored
// row never points past the rows left.
void frm欠收与溢收汇总::cutGrid(FlexGrid& grid, int& highlighted)
{
    // A failed run leaves no figures of an earlier one beside its box (a cancel keeps them).
    grid.setRows(grid.fixedRows());
    highlighted = 0;
}

// Runs a detail query on the worker and waits for it. No value means cancelled or failed, and the
// caller then leaves its panel alone. An empty vector is a success and still opens the panel, with
// no detail rows in it.
std::optional<std::vector<ArrearsDetailRow>> frm欠收与溢收汇总::readDetail(const std::function<std::vector<ArrearsDetailRow>(Db&)>& read)
{
    // A detail that fails ends without a message and opens nothing.
    std::vector<ArrearsDetailRow> rows;
    try {
        if (!detailRun_->run([&](Db& worker, ReportProgress&) { rows = read(worker); })) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return rows;
}

// Opens the detail of the current Grid1 row and returns true only if the panel was shown.
// Grid1_Click depends on that result to decide whether the button bar stays disabled.
bool frm欠收与溢收汇总::Command7_Click()
{
    if (Grid1->rows() <= 1 || Grid1->row() < 1) return false;
    if (!arrearsCutoffOf(*Text2)) return false;
    ArrearsSelection s = arrearsSelection();
    std::optional<LineKey> line;
    // An ordinary row is read by its own key and item. The "合计" row has neither, so line stays
    // empty and the selection is filled with the selected buildings and ticked items instead, both
    // of which must have entries.
    if (Grid1->textMatrix(Grid1->row(), 1) != QStringLiteral("合计")) {
        line = LineKey{Grid1->textMatrix(Grid1->row(), kKeyColumn).toLongLong(), Grid1->textMatrix(Grid1->row(), kItemColumn)};
    } else {
        s.buildingIds = selectedIds(*List1);
        s.itemCodes = TickedEntryCodes(*List3);
        if (s.buildingIds.empty() || s.itemCodes.isEmpty()) return false;
    }
    const auto rows = readDetail([&](Db& worker) { return ArrearsDetailRows(worker, s, line); });
    if (!rows) return false;
    FillArrearsDetail(*Grid3, *rows, true, QStringLiteral("合计："), windowTextMeasure(*this));
    // Grid3 has just been refilled, so the old highlighted row no longer applies.
    LastRowGrid3 = 0;
    showPanel(Picture3, Grid1);
    return true;
}

bool frm欠收与溢收汇总::Command9_Click()
{
    if (Grid4->rows() <= 1 || Grid4->row() < 1) return false;
    const QString item = Grid4->textMatrix(Grid4->row(), kItemColumn);
    // A row without an item stands for no single line and has no detail. There is no case for the
    // whole selection here, so the read is always tied to one key and item.
    if (item.isEmpty()) return false;
    if (!arrearsCutoffOf(*Text2)) return false;
    const ArrearsSelection s = arrearsSelection();
    const LineKey line{Grid4->textMatrix(Grid4->row(), kKeyColumn).toLongLong(), item};
    const auto rows = readDetail([&](Db& worker) { return ArrearsDetailRows(worker, s, line); });
    if (!rows) return false;
    FillArrearsDetail(*Grid3, *rows, false, QStringLiteral("合计"), windowTextMeasure(*this));
    LastRowGrid3 = 0;
    showPanel(Picture3, Grid4);
    return true;
}

// Opens the prepayment detail for one row of Grid2. Buildings and items stay empty in the
// selection because the line's key and item name what to read, while the month and the cut-off
// come from the boxes at the time of the click.
bool frm欠收与溢收汇总::Command12_Click()
{
    if (Grid2->rows() <= 1 || Grid2->row() < 1) return false;
    const QString item = Grid2->textMatrix(Grid2->row(), kItemColumn);
    if (item.isEmpty()) return false;
    const auto cutoff = cutoffOf(*Text2);
    if (!cutoff) return false;
    PrepaymentSelection s;
    s.statMonth = Text1->text();
    s.cutoff = *cutoff;
    s.natureCodes = SelectedNatureCodes;
    const LineKey line{Grid2->textMatrix(Grid2->row(), kKeyColumn).toLongLong(), item};
    const auto rows = readDetail([&](Db& worker) { return PrepaymentDetailRows(worker, s, line); });
    if (!rows) return false;
    FillPrepaymentDetail(*Grid5, *rows, windowTextMeasure(*this));
    showPanel(Picture4, Grid2);
    return true;
}

// Limits the panel's width and brings it to the front. At 15 twips to a pixel the strip left free
// is about 3 pixels wide. A grid no wider than that is skipped, since the subtraction would give a
// width of zero or less.
void frm欠收与溢收汇总::showPanel(QWidget* panel, FlexGrid* over)
{
    // The panel covers the grid but for 50 twips at its right.
    if (over->width() > twipsToPixels(50)) panel->setMaximumWidth(over->width() - twipsToPixels(50));
    panel->show();
    panel->raise();
}

// Empties and hides the subtotal view first, whichever way the box was switched, and builds it
// again from the rows Grid1 holds now. Unticking therefore ends at the check below, with Grid1 in
// view again.
void frm欠收与溢收汇总::Check6_Click()
{
    Grid4->setRows(1);
    Grid4->hide();
    LastRowGrid4 = 0;
    if (!Check6->isChecked()) return;
    BuildSubtotalView(*Grid1, *Grid4, windowTextMeasure(*this));
    Grid4->show();
    Grid4->raise();
    // Raising Grid4 would cover a detail panel that is open, so the panel is raised once more.
    // isHidden asks whether the panel itself was hidden, whatever the state of the page around it.
    if (!Picture3->isHidden()) Picture3->raise();
}

void frm欠收与溢收汇总::Grid1_Click()
{
    if (Grid1->rows() <= 1 || Grid1->row() < 1) return;
    const int row = Grid1->row();
    if (Grid1->col() == 9 && Grid1->textMatrix(row, 9) == kDetailLink) {
        // Disabled before the read, so that no summary, print or export can be started from the
        // bar while the detail is read or shown. If no panel opens it is enabled at once;
        // otherwise Command8_Click does so on closing.
        Picture1->setEnabled(false);
        if (!Command7_Click()) Picture1->setEnabled(true);
    }
    // Comes after the link test, so the total row can open its detail but is never highlighted.
    if (isTotalText(Grid1->textMatrix(row, 1))) return;
    LastRowGrid1 = HighlightRow(*Grid1, LastRowGrid1, row);
}

void frm欠收与溢收汇总::Grid2_Click()
{
    // The last row is left out altogether, unlike in Grid1_Click, so in this grid it opens no
    // detail and takes no highlight.
    if (Grid2->rows() <= 1 || Grid2->row() < 1 || Grid2->row() == Grid2->rows() - 1) return;
    const int row = Grid2->row();
    if (Grid2->col() == 9 && Grid2->textMatrix(row, 9) == kDetailLink) Command12_Click();
    if (isTotalText(Grid2->textMatrix(row, 1))) return;
    LastRowGrid2 = HighlightRow(*Grid2, LastRowGrid2, row);
}

void frm欠收与溢收汇总::Grid4_Click()
{
    // As in Grid2_Click, the heading and the last row do not react.
    if (Grid4->rows() <= 1 || Grid4->row() < 1 || Grid4->row() == Grid4->rows() - 1) return;
    const int row = Grid4->row();
    if (Grid4->col() == 9 && Grid4->textMatrix(row, 9) == kDetailLink) Command9_Click();
    if (isTotalText(Grid4->textMatrix(row, 1))) return;
    LastRowGrid4 = HighlightRow(*Grid4, LastRowGrid4, row);
}

void frm欠收与溢收汇总::Grid3_Click()
{
    if (Grid3->rows() <= 1 || Grid3->row() < 1) return;
    if (isTotalText(Grid3->textMatrix(Grid3->row(), 1))) return;
    // HighlightRow takes the row highlighted before and the new one, and its result is kept for
    // the next click.
    LastRowGrid3 = HighlightRow(*Grid3, LastRowGrid3, Grid3->row());
}

void frm欠收与溢收汇总::Command8_Click()
{
    // Undoes the disabling done in Grid1_Click. Without it the bar would stay dead after the panel
    // is closed.
    Picture1->setEnabled(true);
    Picture3->hide();
}

void frm欠收与溢收汇总::Command13_Click()
{
    Picture2->setEnabled(true);
    Picture4->hide();
}

// Prints one grid with the month and cut-off as they stand in the boxes, for example "统计年月：202405
// 收款截止日期：2024-05-31". The outer RunHandler takes a failure in the preview as well as in the
// printing.
void frm欠收与溢收汇总::printSide(FlexGrid& grid, const QString& title)
{
    const QString subtitle = "统计年月：" + Text1->text() + " 收款截止日期：" + Text2->text();
    RunHandler([&] { PrintWithPreview([&] { PrintGridFitted(grid, 1, title, subtitle, true, 0); }); });
}

void frm欠收与溢收汇总::Command2_Click()
{
    if (Grid1->rows() <= 1) return;
    // Prints the grid in view: with Check6 ticked, Grid4 covers Grid1. The row test above looks at
    // Grid1 in both cases because Grid4 is built from it.
    printSide(Check6->isChecked() ? *Grid4 : *Grid1, "欠收统计");
}

void frm欠收与溢收汇总::Command4_Click()
{
    if (Grid2->rows() <= 1) return;
    printSide(*Grid2, "溢收统计");
}

void frm欠收与溢收汇总::Command5_Click()
{
    if (Grid1->rows() <= 1) return;
    const QString sheet = Combo1->Text() + "欠费明细清单";
    // Follows the same choice as printing, and the name "表二" or "表一" tells the subtotal view from
    // the full one.
    if (Check6->isChecked()) ExportGrid(*Grid4, sheet, "表二", QString(), false);
    else ExportGrid(*Grid1, sheet, "表一", QString(), false);
}

void frm欠收与溢收汇总::Command11_Click()
{
    if (Grid2->rows() <= 1) return;
    // An open detail panel is exported in place of the summary it covers. Closing the panel with
    // Command13 brings the summary back as the one to export.
    if (!Picture4->isHidden()) ExportGrid(*Grid5, Combo1->Text() + "溢收明细清单", "表二", QString(), false);
    else ExportGrid(*Grid2, Combo1->Text() + "溢收情况汇总", "表一", QString(), false);
}
