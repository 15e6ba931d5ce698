/*
 * Shows the comprehensive report window: options are chosen in side panels, a run fills the main
 * grid, and a click on a figure opens the lines behind it. Command1_Click reads the panel into a
 * selection, has a worker compute the report and keeps the result in report_. From then on the
 * drill-down and the Excel output use the selection stored in report_ rather than the panel, which
 * the user may have changed since. The grid has three heading rows, a special last row and the row
 * key in its last column; the handlers depend on this layout. The variant's look decides captions,
 * checks and starting behaviour.
 */
#include "reports/comprehensive/ComprehensiveReportWindow.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/WaitCursor.h"
#include "platform/workbook/Workbook.h"
#include "reports/comprehensive/ComprehensiveDetail.h"
#include "reports/comprehensive/ComprehensiveGrid.h"
#include "reports/comprehensive/ComprehensiveHeading.h"
#include "reports/comprehensive/ComprehensiveWorkbook.h"
#include "reports/comprehensive/OnePassStatistics.h"
#include "reports/comprehensive/OpeningBalances.h"
#include "reports/comprehensive/ReportNumbers.h"
#include "reports/frame/ReportGrid.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <QScrollBar>
#include <QTableView>
#include <exception>

using namespace reports;
using namespace reports::comprehensive;

namespace {

constexpr VbColor kComprehensiveHighlight = vbRgb(192, 192, 255);

// A failure of the window's own handlers: number and description, critical, the program's file name.
ErrorBox comprehensiveErrorBox()
{
    ErrorBox box = ErrorBox::numbered(AppExeName());
    box.style = vb::vbCritical;
    return box;
}

QToolButton* comprehensiveArrow(QWidget* parent, Qt::ArrowType arrow, int index, const char* name)
{
    auto* b = named(new QToolButton(parent), name, index);
    b->setArrowType(arrow);
    b->setAutoRaise(true);
    return b;
}

} // namespace

namespace reports::comprehensive {

ComprehensiveReportWindow::ComprehensiveReportWindow(const ReportVariant& variant, QWidget* parent)
    : QWidget(parent), variant_(variant)
{
    setObjectName(QString::fromUtf8(variant.look->name));
    setWindowTitle(QString::fromUtf8(variant.look->caption));
    // The order matters: the layout places controls made here, the connections need them to exist,
    // and Form_Load comes last because choosing the starting options may trigger their clicks.
    buildControls();
    buildLayout();

    // Made after the controls because it takes the start button. An empty text is skipped, so the
    // last message stays in the status bar.
    run_ = std::make_unique<ReportRun>(Panel->Command1, [this](const QString& text) {
        if (!text.isEmpty()) showStatus(text);
    });
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(Image1[size_t(i)], &QToolButton::clicked, this, [this, i] { Image1_Click(i); });
        connect(Image2[size_t(i)], &QToolButton::clicked, this, [this, i] { Image2_Click(i); });
    }
    form::onClicks({{Panel->Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command7, [this] { Command7_Click(); }},
                    {Command8, [this] { Command8_Click(); }},
                    {Command10, [this] { Command10_Click(); }},
                    {Command11, [this] { Command11_Click(); }},
                    {Command12, [this] { Command12_Click(); }},
                    {Command13, [this] { Command13_Click(); }}});
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    // Picture1 is a plain widget, so its mouse events are caught in eventFilter, which lets the
    // user drag the detail window.
    Picture1->installEventFilter(this);
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    for (QScrollBar* bar : {MSFlexGrid1->view()->verticalScrollBar(), MSFlexGrid1->view()->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    Form_Load();
}

ComprehensiveReportWindow::~ComprehensiveReportWindow() = default;

void ComprehensiveReportWindow::buildControls()
{
    // The panel itself stays hidden and serves as the holder of the selection controls.
    // buildLayout moves its frames and its start button into this window's own containers.
    Panel = named(new ComprehensiveSelectionPanel(this, true), "Panel");
    Panel->hide();
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setMergeCells(flex::MergeFree);
    Picture1 = named(new QWidget(this), "Picture1");
    Frame7 = named(new QGroupBox(this), "Frame7");
    Frame10 = named(new QGroupBox(Frame7), "Frame10");
    Frame3 = named(new QGroupBox("输出至Excel", this), "Frame3");
    // Each label and box is made in the frame that shows it.
    const char* labels[]{"综合月报表", "统计详细信息", "统计年月", "输出Excel路径文件名", "用户名（标题）", "应收表编号", "实收表编号"};
    // Runs in step with `labels`: entry i is the parent of label i, so both arrays must change
    // together.
    QWidget* labelParents[]{this, Picture1, Frame7, Frame3, Frame3, Frame10, Frame10};
    for (int i = 0; i < 7; ++i) Label1[size_t(i)] = named(new QLabel(labels[i], labelParents[i]), "Label1", i);
    Label1[0]->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1[0]->font();
    titleFont.setPointSizeF(14);
    titleFont.setBold(true);
    Label1[0]->setFont(titleFont);

    Picture3 = named(new QWidget(this), "Picture3");
    Image1[0] = comprehensiveArrow(Picture3, Qt::RightArrow, 0, "Image1");
    Image1[1] = comprehensiveArrow(Picture3, Qt::LeftArrow, 1, "Image1");
    Picture6 = named(new QWidget(this), "Picture6");
    Picture6->setAutoFillBackground(true);
    Frame7->setAutoFillBackground(true);
    Text1 = named(new QLineEdit(Frame7), "Text1");
    // Box 0 is the title in the Excel frame; boxes 1 and 2 are the two report numbers in Frame10.
    for (int i = 0; i < 3; ++i) Text3[size_t(i)] = named(new QLineEdit(i == 0 ? static_cast<QWidget*>(Frame3) : Frame10), "Text3", i);
    // Defaults that remain when no saved numbers are read; Form_Load overwrites just the boxes it
    // has a value for.
    Text3[1]->setText("统01-1表");
    Text3[2]->setText("统01-2表");
    Command2 = named(new QPushButton("保存编号", Frame10), "Command2");

    Picture4 = named(new QWidget(this), "Picture4");
    Image2[0] = comprehensiveArrow(Picture4, Qt::UpArrow, 0, "Image2");
    Image2[1] = comprehensiveArrow(Picture4, Qt::DownArrow, 1, "Image2");
    Command13 = named(new QPushButton("输出Excel", Picture4), "Command13");
    Command4 = named(new QPushButton("退出", Picture4), "Command4");
    ProgressBar1 = named(new QProgressBar(Picture4), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(8);

    Picture1->setAutoFillBackground(true);
    Option5[0] = named(new QRadioButton("按年月排序", Picture1), "Option5", 0);
    Option5[1] = named(new QRadioButton("按项目排序", Picture1), "Option5", 1);
    MSFlexGrid2 = named(new FlexGrid(Picture1), "MSFlexGrid2");
    // The detail grid starts as a heading row alone, with its columns taken from kDetailFormat.
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setFormatString(QString::fromUtf8(kDetailFormat));
    MSFlexGrid2->setMergeCells(flex::MergeFree);
    Command11 = named(new QPushButton("输出Excel", Picture1), "Command11");
    Command12 = named(new QPushButton("关闭", Picture1), "Command12");

    Frame3->setAutoFillBackground(true);
    Text2 = named(new QLineEdit(Frame3), "Text2");
    Text2->setMinimumWidth(320);
    Command3 = named(new QPushButton("浏览", Frame3), "Command3");
    Check1 = named(new QCheckBox("启动Excel", Frame3), "Check1");
    Command8 = named(new QPushButton("确定", Frame3), "Command8");
    Command7 = named(new QPushButton("取消", Frame3), "Command7");

    Picture7 = named(new QWidget(this), "Picture7");
    Picture7->setAutoFillBackground(true);
    Label2 = named(new QLabel("正在进行统计，请稍等......", Picture7), "Label2");
    Command10 = named(new QPushButton("…", this), "Command10");
    Command10->setToolTip("详细信息");
    Command10->setFixedWidth(24);   // a small button at the cell's left, the amount still readable
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    // The two branches build different sets of panels, so look->statusPanel has to be the index of
    // a text panel in the set built for this variant; showStatus writes there.
    if (variant_.look->operatorPanels) {
        AddOperatorPanels(*StatusBar1);
    } else {
        StatusBar1->addPanel(StatusBar::PanelStyle::Text, "状态：");
        StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
        StatusBar1->addPanel(StatusBar::PanelStyle::Date);
        StatusBar1->addPanel(StatusBar::PanelStyle::Time);
    }
    // The wording of the three estate row options belongs to the variant, so the shared panel gets
    // it here.
    for (int i = 0; i < 3; ++i) Panel->Option6[size_t(i)]->setText(QString::fromUtf8(variant_.look->estateRows[size_t(i)]));
    Panel->RoomLoaderName = QString::fromUtf8(variant_.look->roomLoader);
}

void ComprehensiveReportWindow::showStatus(const QString& text) { StatusBar1->setPanelText(variant_.look->statusPanel, text); }

void ComprehensiveReportWindow::buildLayout()
{
    ComprehensiveSelectionPanel& p = *Panel;
    form::column(Picture3, {form::stretch, Image1[0], Image1[1], form::stretch});
    form::column(Picture6, {{p.Frame5, 2}, {p.Frame4, 2}, {p.Frame6, 1}});
    Picture6->setMinimumWidth(260);
    form::Fields numbers(Frame10);
    numbers.add(Label1[5], Text3[1]).next().add(Label1[6], Text3[2]).next().add(Command2);
    form::column(Frame7, {form::row({Label1[2], Text1, form::stretch}),
                          form::row({form::column({p.Option3[0], p.Frame1}), form::column({p.Option3[1], p.Frame8}),
                                     form::column({Frame10, form::stretch})})});
    form::column(Picture4, {form::row({Image2[0], Image2[1], p.Command1, Command13, {ProgressBar1, 1}, Command4})});
    form::column(Picture1, {Label1[1], form::row({Option5[0], Option5[1], form::stretch, Command11, Command12}),
                            {MSFlexGrid2, 1}});
    form::Fields output(Frame3);
    output.add(Label1[3], {{Text2, 1}, Command3}).next().add(Label1[4], Text3[0]).next().add(
        form::row({Check1, form::stretch, Command8, Command7}));
    form::column(Picture7, {Label2});
    p.Frame2->setMinimumSize(260, 300);

    // The panels, the picker, the Excel box and the notice open over the grid; the detail window
    // floats over the whole window, centred at each resize (resizeEvent).
    QWidget* gridArea = new QWidget(this);
    form::column(gridArea, {Label1[0], {MSFlexGrid1, 1}});
    // All six share one cell, so opening a panel covers part of the grid instead of pushing it
    // aside. The alignments below keep each panel at its own edge or in the centre.
    QGridLayout* over = form::overlay({gridArea, Picture6, Frame7, p.Frame2, Frame3, Picture7});
    over->setAlignment(Picture6, Qt::AlignLeft);
    over->setAlignment(Frame7, Qt::AlignBottom);
    over->setAlignment(p.Frame2, Qt::AlignLeft | Qt::AlignBottom);
    over->setAlignment(Frame3, Qt::AlignCenter);
    over->setAlignment(Picture7, Qt::AlignCenter);
    form::column(this, {{form::row({Picture3, {over, 1}}), 1}, Picture4, StatusBar1});
    // Picture1 and Command10 are in no layout: centreDetail and MSFlexGrid1_Click place them by
    // coordinates. All of these start hidden and are opened by their handlers.
    for (QWidget* w : {Picture6, static_cast<QWidget*>(Frame7), static_cast<QWidget*>(p.Frame2), Picture1,
                       static_cast<QWidget*>(Frame3), Picture7, static_cast<QWidget*>(Command10)})
        w->hide();
    // With both side panels closed, only the opening arrows are visible.
    Image1[1]->hide();
    Image2[1]->hide();
    form::setStartingSize(*this, {1000, 680});
}

void ComprehensiveReportWindow::setStartingOptions()
{
    ComprehensiveSelectionPanel& p = *Panel;
    // One starting option for each group of radio buttons.
    const std::array<QRadioButton*, 5> start{p.Option3[0], p.Option1[2], p.Option4[0], p.Option2[0], p.Option6[0]};
    if (variant_.look->startingClicks) {
        for (QRadioButton* o : start) ComprehensiveSelectionPanel::setOption(o, true);
    } else {
        // The options start chosen without their clicks: only their design states go with them.
        for (QRadioButton* o : start) {
            // The blocker ends with each pass of the loop, so signals are held back only while
            // that one option is set. What the click handlers would have disabled or hidden is
            // then done by hand below.
            const QSignalBlocker quiet(o);
            ComprehensiveSelectionPanel::setOption(o, true);
        }
        p.Frame8->setEnabled(false);
        p.Picture2->hide();
        p.Command9->setEnabled(false);
    }
    // Detail lines are listed by item first unless the user picks the other order.
    Option5[1]->setChecked(true);
}

void ComprehensiveReportWindow::Form_Load()
{
    ComprehensiveSelectionPanel& p = *Panel;
    const ReportLook& look = *variant_.look;
    // Runs before the database is read, so the options are set even if loading fails below.
    setStartingOptions();
    try {
        WaitCursor wait;
        if (look.operatorPanels) ShowOperator(*StatusBar1);
        mDeptCode = currentUser().gDeptCode;
        OfficeFilter offices = OfficeFilter::residentialOrMixed();
        offices.grants = look.grantedOffices;
        p.Combo1->Clear();
        for (const QString& entry : BuildOfficeList(offices)) p.Combo1->AddItem(entry);
        loadItemTree();
        p.List1->Clear();
        for (const auto& n : data::reference::HouseNatures(db(), data::reference::ListOrder::ByCode))
            p.List1->AddItem(n.code + u' ' + n.name, n.id);
        // Uses the first mode so that the grid shows headings before any run. The measure comes
        // from this window's font.
        GridFormatString = LayoutComprehensiveGrid(*MSFlexGrid1, ComprehensiveModes().front(), windowTextMeasure(*this), variant_);
        // Three rows are headings only. Command1_Click returns the grid to this state, and the
        // click handlers take it as empty.
        MSFlexGrid1->setRows(3);
        // The month in the form the queries expect, for instance 202405.
        Text1->setText(Today().toString("yyyyMM"));
        Text3[0]->setText(gReportTitlePrefix);
        Label1[0]->setText(gReportTitlePrefix + QString::fromUtf8(look.title));
        const QStringList numbers = ReadReportNumbers(besideProgramForRead(kReportNumbersFile));
        // Shifted by one because Text3[0] is the title. The list may hold two numbers at most, as
        // Text3 has three boxes.
        for (int i = 0; i < numbers.size(); ++i) Text3[size_t(i + 1)]->setText(numbers[i]);
    } catch (const std::exception& e) {
        // The window stays open after a failure, with whatever was loaded up to that point.
        ShowError(ErrorNumber(e), "Form_Load");
    }
}

void ComprehensiveReportWindow::loadItemTree()
{
    KeyedTree& tree = *Panel->TreeView2;
    tree.clear();
    data::reference::ChargeItemQuery query;
    // Ended items are offered only if the variant asks for them.
    query.currentOnly = !variant_.look->endedItems;
    query.order = data::reference::ListOrder::ByCode;
    std::vector<data::reference::ChargeItem> items = data::reference::ChargeItems(db(), query);
    // Groups the items by category. The sort is stable, so the code order asked of the query
    // survives within each category.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.category < b.category; });
    QString category;
    TreeNode* node = nullptr;
    for (const auto& item : items) {
        // Items of a category are adjacent after the sort, so a new heading node is needed only
        // when the category changes.
        if (!node || item.category != category) {
            category = item.category;
            node = tree.findNode("L" + category);
            // The prefixes L and X keep category keys and item keys apart: a category and an item
            // both called 01 become L01 and X01.
            if (!node) {
                node = tree.addNode(nullptr, "L" + category, category);
                node->setBackColor(vbRgb(230, 240, 250));
                node->setBold(true);
                node->setForeColor(vbRgb(0, 0, 255));
            }
        }
        // An ended item shows its end date after the name, as in 【2023-12-31】.
        const QString ended = item.endDate.isEmpty() ? QString() : QStringLiteral("【") + item.endDate + QStringLiteral("】");
        tree.addNode(node, "X" + item.code, item.name + ended);
    }
}

void ComprehensiveReportWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void ComprehensiveReportWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Everything that lies over the grid is closed on a resize, and index 1 also puts the arrows
    // back to their closed state.
    Panel->Frame2->hide();
    Image1_Click(1);
    Image2_Click(1);
    centreDetail();
}

void ComprehensiveReportWindow::centreDetail()
{
    const QSize inner = contentsRect().size();
    // Four fifths of the width and three quarters of the height: an inner area of 1000 by 680
    // gives 800 by 510, set in by 100 and 85. This also undoes any dragging by the user.
    const QSize size(inner.width() * 4 / 5, inner.height() * 3 / 4);
    Picture1->setGeometry(QRect(contentsRect().topLeft(), size).translated((inner.width() - size.width()) / 2,
                                                                           (inner.height() - size.height()) / 2));
}

void ComprehensiveReportWindow::closeEvent(QCloseEvent* event)
{
    // The run's reads go on in a worker: stop them before the window goes. No table is dropped:
    // the window creates none.
    if (run_->cancelIfRunning()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void ComprehensiveReportWindow::Image1_Click(int index)
{
    // Index 0 is the arrow that opens, 1 the one that closes. Other handlers pass 1 to close the
    // panel.
    const bool open = index == 0;
    Picture6->setVisible(open);
    if (open) Picture6->raise();
    Image1[1]->setVisible(open);
    Image1[0]->setVisible(!open);
    if (open) {
        // Only one side panel is open at a time. The call passes 1, and closing calls nothing
        // back, so the two handlers do not recurse without end.
        Image2_Click(1);
        Panel->Frame2->hide();
    }
}

void ComprehensiveReportWindow::Image2_Click(int index)
{
    const bool open = index == 0;
    Frame7->setVisible(open);
    if (open) Frame7->raise();
    Image2[1]->setVisible(open);
    Image2[0]->setVisible(!open);
    // Closes the left panel in turn, again with index 1.
    if (open) Image1_Click(1);
}

ComprehensiveSelection ComprehensiveReportWindow::panelSelection() const
{
    ComprehensiveSelection s = Panel->readSelection();
    // The month is taken as typed; the variant's check in Command1_Click judges it before a run.
    s.month = Text1->text();
    // In variants that go by the tag, the estate row options count only while it is "1". Otherwise
    // the panel's own answer stands.
    if (variant_.look->estateRowsByTag) s.estateRowsInUse = Panel->Picture2Tag == "1";
    return s;
}

void ComprehensiveReportWindow::Command1_Click()
{
    // The start button is also the cancel button: a click during a run stops it and does nothing
    // else.
    if (run_->cancelIfRunning()) return;
    Image1_Click(1);
    Image2_Click(1);
    // The button belongs to a cell of the grid that is about to be emptied.
    Command10->hide();
    Picture7->show();
    Picture7->raise();
    const ComprehensiveSelection s = panelSelection();
    const QString mode = ComprehensiveModeText(s);
    // Dropped before anything can end the handler, so after a refusal, failure or cancellation no
    // old report is left behind an empty grid.
    report_.reset();
    GridFormatString = LayoutComprehensiveGrid(*MSFlexGrid1, mode, windowTextMeasure(*this), variant_);
    MSFlexGrid1->setRows(3);
    // The highlighted row has gone with the old rows, so the next click must not try to restore
    // its colour.
    HighlightedRow = 0;
    const auto refusal = variant_.look->check(s);
    // The headings are already laid out at this point. A selection without a mode ends silently,
    // while a refusal is shown to the user.
    if (refusal || mode.isEmpty()) {
        Picture7->hide();
        if (refusal) ShowRefusal(*refusal);
        return;
    }
    std::optional<ComprehensiveReport> result;
    std::exception_ptr failure;
    bool done = false;
    try {
        // The work gets a database connection of its own and must not touch the controls. It
        // writes `result` by reference, and run returns before that variable is read.
        done = run_->run([&](Db& worker, ReportProgress& progress) {
            if (BeforeRun) BeforeRun(worker);
            result = RunComprehensiveReport(worker, s, variant_, &progress, progress.cancelToken());
        });
    } catch (...) {
        // Kept instead of shown at once, so that the waiting notice is gone before the error box
        // appears.
        failure = std::current_exception();
    }
    Picture7->hide();
    if (failure) {
        // Rethrown inside RunHandler, which turns it into a box with the description alone.
        RunHandler([&] { std::rethrow_exception(failure); }, ErrorBox::descriptionOnly());
        return;
    }
    if (!done || !result) return;   // cancelled: the headings only, no box
    // Stored before the grid is filled, since the grid reads its rows from report_. From here on
    // drill-down is possible.
    report_ = std::move(result);
    FillComprehensiveGrid(*MSFlexGrid1, report_->rows, windowTextMeasure(*this), kFigureMargin);
    showStatus("统计完成");
}

void ComprehensiveReportWindow::MSFlexGrid1_Click()
{
    FlexGrid& g = *MSFlexGrid1;
    // Nothing but headings, so there is no row to mark or to open.
    if (g.rows() <= 3) return;
    const int col = g.col(), row = g.row();
    if (row < 3) return;
    // The last row has no details. With 10 rows, rows 3 to 8 can be opened and row 9 only hides
    // the button.
    if (row == g.rows() - 1) {
        Command10->hide();
        return;
    }
    // The row and column were read beforehand because highlighting may move the current cell. They
    // are put back right after, as Command10_Click reads the grid's current row.
    HighlightedRow = HighlightRow(g, HighlightedRow, row, kComprehensiveHighlight, 2, g.cols() - 2);
    g.setRow(row);
    g.setCol(col);
    if (!IsDrillableColumn(col, variant_)) {
        Command10->hide();
        return;
    }
    // The column is remembered on the button itself; Command10_Click reads it from there and takes
    // only the row from the grid.
    Command10->setProperty("column", col);
    const QRect cell = g.cellRect(row, col);
    // The cell's rectangle is relative to the grid while the button is a child of the window, so
    // the corner has to be converted.
    const QPoint at = g.mapTo(this, cell.topLeft());
    Command10->setGeometry(at.x(), at.y(), Command10->width(), cell.height());
    Command10->show();
    Command10->raise();
}

bool ComprehensiveReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1) {
        // The pointer is read only in the three mouse cases, where the event really is a mouse
        // event.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress: Picture1_MouseDown(mouse->position().toPoint().x(), mouse->position().toPoint().y()); break;
        case QEvent::MouseMove: Picture1_MouseMove(mouse->position().toPoint().x(), mouse->position().toPoint().y()); break;
        case QEvent::MouseButtonRelease: Picture1_MouseUp(); break;
        default: break;
        }
    }
    // The event is passed on and not consumed, so dragging does not take it from the widget.
    return QWidget::eventFilter(watched, event);
}

void ComprehensiveReportWindow::Picture1_MouseDown(int x, int y)
{
    mDragX = x;
    mDragY = y;
    mDragging = true;
}

void ComprehensiveReportWindow::Picture1_MouseMove(int x, int y)
{
    // Coordinates are relative to Picture1. Grabbed at (10, 5) with the mouse now at (14, 8), the
    // window moves by (4, 3), which puts the grabbed point under the mouse again; mDragX and
    // mDragY therefore stay unchanged during a drag.
    if (mDragging) Picture1->move(Picture1->pos() + QPoint(x - mDragX, y - mDragY));
}

void ComprehensiveReportWindow::Picture1_MouseUp() { mDragging = false; }

// The button stands at fixed window coordinates and would not follow its cell when the grid
// scrolls.
void ComprehensiveReportWindow::MSFlexGrid1_Scroll() { Command10->hide(); }

void ComprehensiveReportWindow::MSFlexGrid2_Click()
{
    // Extends the selection from the first to the last column, so a click marks the whole line.
    MSFlexGrid2->setCol(0);
    MSFlexGrid2->setColSel(MSFlexGrid2->cols() - 1);
}

void ComprehensiveReportWindow::Command10_Click()
{
    if (!report_) return;
    const FlexGrid& g = *MSFlexGrid1;
    const int row = g.row(), column = Command10->property("column").toInt();
    if (row < 3 || row >= g.rows() - 1) return;
    // The last column holds the row's key BZ. Highlighting and the Excel output both stop one
    // column before it.
    const QString key = g.textMatrix(row, g.cols() - 1);
    // The selection the figures were computed with; reading the panel here could list lines that
    // do not match the cell.
    const ComprehensiveSelection& s = report_->selection;
    RunHandler(
        [&] {
            WaitCursor wait;
            showStatus("正在从数据库获得数据,稍等...");
            // The order is read at each opening, so a changed option takes effect the next time
            // the button is clicked.
            const auto order = Option5[0]->isChecked() ? DetailOrder::ByMonth : DetailOrder::ByItem;
            const std::vector<DetailLine> lines =
                ReadComprehensiveDetail(db(), ComprehensiveDetailQuery(s, key, column, order, variant_));
            showStatus("正在列表从数据库获得的数据,稍等...");
            std::vector<OpeningDetailLine> opening;
            // Opening balances add lines of their own to a daily cell; parking has none.
            if (s.kind == ChargeKind::Daily) opening = OpeningBalanceDetail(db(), s, key, column, variant_);
            // A range of 0 to 0 would turn a QProgressBar into a busy indicator, so with no lines
            // the bar is left alone.
            if (!lines.empty() || !opening.empty()) {
                ProgressBar1->setRange(0, int(lines.size() + opening.size()));
                ProgressBar1->setValue(ProgressBar1->maximum());
            }
            FillDetailGrid(*MSFlexGrid2, lines, opening, [&s](const QString& code) {
                for (const ChargeItemChoice& item : s.items)
                    if (item.code.trimmed() == code) return item.name;
                return QString();
            }, DetailStyle{variant_.look->detailAmount(column), variant_.look->detailDatesOnly});
            GrowColumnWidths(*MSFlexGrid2, windowTextMeasure(*this));
            // Comes last, so a failed read leaves the detail window as it was and shows only the
            // error box.
            showDetail();
        },
        comprehensiveErrorBox());
}

void ComprehensiveReportWindow::showDetail()
{
    Picture1->show();
    Picture1->raise();
    // The selection frames are locked while the details are open. Command12_Click releases the
    // same four, so a frame added to one list belongs in the other.
    for (QWidget* f : {static_cast<QWidget*>(Panel->Frame4), static_cast<QWidget*>(Panel->Frame5),
                       static_cast<QWidget*>(Panel->Frame6), static_cast<QWidget*>(Frame7)})
        f->setEnabled(false);
}

void ComprehensiveReportWindow::Command12_Click()
{
    // Closing only hides the window; its lines stay until the next drill-down fills the grid
    // again.
    Picture1->hide();
    for (QWidget* f : {static_cast<QWidget*>(Panel->Frame4), static_cast<QWidget*>(Panel->Frame5),
                       static_cast<QWidget*>(Panel->Frame6), static_cast<QWidget*>(Frame7)})
        f->setEnabled(true);
}

void ComprehensiveReportWindow::Command11_Click()
{
    RunHandler(
        [this] {
            // The export window is reached through a hook that may be unset. The exception becomes
            // an ordinary error box through RunHandler.
            if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
            ExcelExportRequest request = GridExportRequest(*MSFlexGrid2, "详细信息", "详细信息");
            request.secondTitle = Today().toString("yyyy-MM-dd");
            request.proposedPath = besideProgramForWrite("详细信息.xlsx");
            ShowExcelExport(request);
        },
        comprehensiveErrorBox());
}

void ComprehensiveReportWindow::Command13_Click()
{
    Frame3->show();
    Frame3->raise();
}

void ComprehensiveReportWindow::Command7_Click() { Frame3->hide(); }

void ComprehensiveReportWindow::Command4_Click() { UnloadWindow(*this); }

void ComprehensiveReportWindow::Command2_Click()
{
    // Saved in the order in which Form_Load reads them back: box 1, then box 2.
    RunHandler([this] { WriteReportNumbers(besideProgramForWrite(kReportNumbersFile), Text3[1]->text(), Text3[2]->text()); },
               comprehensiveErrorBox());
}

void ComprehensiveReportWindow::Command3_Click()
{
    RunHandler(
        [this] {
            const QString chosen = ChooseSaveFile(this, {programFolder(), QString(), "Excel文件 *.xlsx|*.xlsx"});
            // An empty answer means that the dialog was cancelled, and the path already entered is
            // kept.
            if (!chosen.isEmpty()) Text2->setText(xl::XlsxPathFor(chosen));
        },
        comprehensiveErrorBox());
}

void ComprehensiveReportWindow::Command8_Click()
{
    if (Text2->text().isEmpty()) {
        if (variant_.look->emptyPathSystemBox) MsgBox("请输入输出文件名", vb::vbOKOnly | vb::vbInformation, "系统提示");
        else MsgBox("请输入输出文件名", vb::vbOKOnly, AppExeName());
        return;
    }
    // The report shown gives the month, items and grouping; before any run the panel does.
    const ComprehensiveSelection s = report_ ? report_->selection : panelSelection();
    // The title and number are taken from the boxes as they stand now, while month, items and
    // grouping come from the selection.
    ComprehensiveHeading heading{Text3[0]->text(), Text3[2]->text(), s.month, s.itemNames(),
                                 GroupingCaption(s.kind, s.daily, s.parking)};
    std::vector<QStringList> rows;
    const FlexGrid& g = *MSFlexGrid1;
    // Skips the three heading rows, which the workbook writes from `heading`, and includes the
    // last row.
    for (int r = 3; r < g.rows(); ++r) {
        QStringList texts;
        // With 20 columns this copies 0 to 18 and leaves out column 19, the row key.
        for (int c = 0; c <= g.cols() - 2; ++c) texts << g.textMatrix(r, c);
        rows.push_back(texts);
    }
    RunHandler(
        [&] {
            WaitCursor wait;
            // Normalised again here because the path may have been typed into the box without the
            // file dialog.
            const QString path = xl::XlsxPathFor(Text2->text());
            WriteComprehensiveWorkbook(path, heading, rows, variant_);
            // Reached only after the workbook is written, so on a failure the box stays open with
            // its path for another try.
            Frame3->hide();
            if (Check1->isChecked()) OpenWithDesktop(path);
        },
        comprehensiveErrorBox());
}

std::optional<QString> ComprehensiveReportWindow::统计(const ReportQuery& query)
{
    // Takes the month from the box, not from a stored report, and fills the same main grid through
    // the same run object as the start button.
    return OnePassStatisticsIntoGrid(*run_, *MSFlexGrid1, *StatusBar1, variant_.look->statusPanel, query, variant_,
                                     Text1->text(), windowTextMeasure(*this));
}

} // namespace reports::comprehensive
