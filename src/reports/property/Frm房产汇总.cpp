/*
 * Sums units and areas of the ticked buildings by house nature and shows them in a full grid, or
 * in a chart with a smaller grid below it. Form_Load writes the nature rows into both grids and
 * sets the number of bars; Compute later relies on that row order to place figures and bar
 * heights. Command2_Click checks the input, clears old figures and picks the layout, and Compute
 * reads the figures through run_ before it touches the grids. Grid1 and Frame1 share one place in
 * the window, and the chosen option decides which is seen.
 */
#include "reports/property/Frm房产汇总.h"

#include "data/reference/HouseNatures.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrinting.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSql.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTableView>

using namespace reports;

namespace {

constexpr VbColor kFixedShade = vbRgb(192, 234, 254);
constexpr VbColor kBarColour = vbRgb(255, 128, 0);
constexpr VbColor kLitBar = vbRgb(0, 0, 255);
constexpr int kMargin = 90;
// The chart frame's measures in twips: the 100 % line, the baseline, the axis.
constexpr int kChartTop = 585;
constexpr int kChartBase = kChartTop + kChartHeight;
constexpr int kChartLeft = 240;
constexpr int kChartRight = 6595;
constexpr int kChartWidth = 6765;

const char* const kGrid1Format = "<序|<房屋性质    |>单元数量   |>单元比例|>进户单元数|>单元进户率|>面    积  |>面积比例"
                                 "|>进户面积数   |>面积进户率  ";
// In these format strings "|" parts the columns, "<" and ">" align left and right, and the blanks
// widen a column. This one and the area format differ only in the blanks after the last title.
const char* const kGrid2Opening = "<序   |<房屋性质      |>数量       |>百分比   |>进户数   |>进户率 |<住房面积|<车位面积    ";
const char* const kGrid2Area = "<序   |<房屋性质      |>数量       |>百分比   |>进户数   |>进户率 |<住房面积|<车位面积 ";
const char* const kGrid2Rooms = "<序   |<房屋性质      |>数量       |>百分比   |>进户数   |>进户率 ";

ErrorBox CriticalBox()
{
    ErrorBox box = ErrorBox::numbered();
    box.style = vb::vbCritical;
    return box;
}

// A VbColor holds red in its lowest byte: vbRgb(255, 128, 0) is 0x0080FF and gives red 0xFF, green
// 0x80 and blue 0.
QColor ToColor(VbColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

namespace reports {

SummaryChart::SummaryChart(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(twipsToPixels(kChartBase + 300));
}

// Starts the chart anew: each bar gets a low stub of 15 twips and none is lit. A negative count
// gives a chart without bars.
void SummaryChart::setBarCount(int count)
{
    heights_.assign(size_t(std::max(0, count)), 15);
    lit_ = 0;
    update();
}

// Bars count from 1, and the bar must lie within the count last given to setBarCount, as the index
// is not checked.
void SummaryChart::setHeight(int bar, int twips)
{
    heights_[size_t(bar - 1)] = twips;
    update();
}

// 0 lights no bar, since painting numbers the bars from 1.
void SummaryChart::setLit(int bar)
{
    lit_ = bar;
    update();
}

// Draws in the order frame, scale lines and labels, bars, so that bars cover the grey lines.
// Everything is measured in twips and scaled by the width alone: at 1353 pixels the factor is 1353
// / 6765 = 0.2, and the axis at 240 twips lands on pixel 48. Heights use the same factor, so a
// wider widget also draws a taller chart.
void SummaryChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Twips of the frame to this widget's pixels, the frame's width filling the widget's.
    const double scale = width() / double(kChartWidth);
    const auto at = [scale](double twips) { return twips * scale; };
    p.setPen(Qt::black);
    p.drawLine(QPointF(at(kChartLeft), at(kChartTop)), QPointF(at(kChartLeft), at(kChartBase)));
    p.drawLine(QPointF(at(255), at(kChartBase)), QPointF(at(6605), at(kChartBase)));
    p.drawLine(QPointF(at(255), at(kChartTop)), QPointF(at(kChartRight), at(kChartTop)));
    p.drawLine(QPointF(at(kChartRight), at(kChartBase)), QPointF(at(kChartRight), at(kChartTop)));
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(7.5);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const double y = at(kChartBase - kChartHeight * tenth / 10.0);
        // The lines at 0 and 100 already belong to the black frame, so only 10 to 90 get a grey
        // one.
        if (tenth > 0 && tenth < 10) {
            p.setPen(QColor(192, 192, 192));
            p.drawLine(QPointF(at(255), y), QPointF(at(kChartRight), y));
        }
        p.setPen(Qt::black);
        const QString label = QString::number(tenth * 10) + (tenth == 10 ? QStringLiteral("%") : QString());
        // A label wider than the margin starts at the frame's edge rather than outside it.
        const double x = std::max(0.0, at(kChartLeft) - metrics.horizontalAdvance(label) - 2);
        // Text is drawn from its baseline; half the ascent below the line centres the label on it.
        p.drawText(QPointF(x, y + metrics.ascent() / 2), label);
    }
    const int m = barCount();
    for (int k = 1; k <= m; ++k) {
        const BarRect r = BarGeometry(k, m);
        const int h = heights_[size_t(k - 1)];
        p.setPen(Qt::white);
        p.setBrush(ToColor(k == lit_ ? kLitBar : kBarColour));
        // The vertical axis of the widget points down, so a bar starts at the baseline less its
        // height. A bar without height is left out, but its dividing line is still drawn.
        if (h > 0) p.drawRect(QRectF(at(r.left), at(kChartBase - h), at(r.width), at(h)));
        p.setPen(Qt::black);
        p.drawLine(QPointF(at(r.left - 15), at(kChartTop)), QPointF(at(r.left - 15), at(kChartBase)));
    }
}

} // namespace reports

// Builds the controls, then the layout, then the handlers, and calls Form_Load last because that
// fills grids, chart, office list and date.
Frm房产汇总::Frm房产汇总(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frm房产汇总");
    setWindowTitle("房产汇总");
    QFont windowFont(QStringLiteral("微软雅黑"));
    windowFont.setPointSizeF(9);
    setFont(windowFont);

    Label6 = named(new QLabel("管理处", this), "Label6");
    Combo1 = named(new ComboBox(this), "Combo1");
    Label1 = named(new QLabel("管理处及门牌", this), "Label1", 0);
    Check1 = named(new QCheckBox("全选", this), "Check1");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setCheckBoxes(true);
    QWidget* Frame2 = named(new QWidget(this), "Frame2");
    const char* options[] = {"按建筑面积", "按单元", "全部"};
    for (int i = 0; i < 3; ++i) Option2[size_t(i)] = named(new QRadioButton(options[i], Frame2), "Option2", i);
    Option2[2]->setChecked(true);
    form::column(Frame2, {Option2[2], Option2[0], Option2[1]});
    Label5 = named(new QLabel("统计截止日期", this), "Label5");
    for (int i = 0; i < 2; ++i) Text1[size_t(i)] = named(new QLineEdit(this), "Text1", i);
    Text1[1]->hide();
    Command2 = named(new QPushButton("统计确定", this), "Command2");
    Command3 = named(new QPushButton("打印数据", this), "Command3");

    Label2 = named(new QLabel("房产汇总", this), "Label2", 1);
    Label2->setStyleSheet("background-color: rgb(253, 254, 201); color: rgb(128, 0, 0); font-weight: bold;");
    Grid1 = named(new FlexGrid(this), "Grid1");
    Frame1 = named(new QWidget(this), "Frame1");
    // The frame lies over Grid1 in the same place, so it needs a filled background to hide the
    // grid.
    Frame1->setAutoFillBackground(true);
    Label3 = named(new QLabel(Frame1), "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    {
        QFont f(QStringLiteral("宋体"));
        f.setPointSize(12);
        f.setBold(true);
        Label3->setFont(f);
    }
    Chart = named(new SummaryChart(Frame1), "Chart");
    Grid2 = named(new FlexGrid(Frame1), "Grid2");
    form::column(Frame1, {Label3, {Chart, 1}, {Grid2, 1}});
    // Matches the option checked at the start, "全部", which shows Grid1; Option2_Click keeps the
    // two in step later.
    Frame1->hide();
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    QFont gridFont(QStringLiteral("宋体"));
    gridFont.setPointSize(9);
    for (FlexGrid* grid : {Grid1, Grid2}) {
        grid->setFont(gridFont);
        grid->setRows(2);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
    }
    Grid1->setCols(10);
    Grid1->setFormatString(kGrid1Format);
    Grid2->setCols(8);
    Grid2->setFormatString(kGrid2Opening);

    QWidget* left = new QWidget(this);
    form::column(left, {form::row({Label6, {Combo1, 1}}), form::row({Label1, form::stretch, Check1}), {TreeView1, 1},
                        form::row({Frame2, {form::column({Label5, Text1[0]}), 1}}), form::row({Command2, Command3})});
    left->layout()->setContentsMargins(0, 0, 0, 0);
    left->setMinimumWidth(twipsToPixels(3840));
    QWidget* right = new QWidget(this);
    form::column(right, {Label2, {form::overlay({Grid1, Frame1}), 1}, ProgressBar1});
    right->layout()->setContentsMargins(0, 0, 0, 0);
    form::column(this, {{form::row({left, {right, 1}}), 1}, StatusBar1});
    form::setStartingSize(*this, {twipsToPixels(10740), twipsToPixels(6720)});

    // The run is tied to Command2, the button that also cancels it, and its messages go to the
    // status bar.
    run_ = std::make_unique<ReportRun>(Command2, [this](const QString& text) {
        StatusBar1->setPanelText(kReportMessagePanel, text);
    });
    Combo1->Click = [this] { Combo1_Click(); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    for (int i = 0; i < 3; ++i)
        connect(Option2[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    selectAllOnFocus({Text1[0], Text1[1]});
    new EnterMovesFocus(this, {Text1[0], Text1[1]});
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    for (FlexGrid* grid : {Grid1, Grid2}) {
        grid->Click = [this, grid] { Grid_Mouse(*grid, false); };
        grid->view()->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid->view()->viewport(), &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& pos) {
            const QModelIndex index = grid->view()->indexAt(pos);
            // Moves the current cell under the pointer first, because Grid_Mouse works on the
            // grid's current row. A click outside the cells keeps the row as it was.
            if (index.isValid()) {
                grid->setRow(index.row());
                grid->setCol(index.column());
            }
            Grid_Mouse(*grid, true);
        });
    }
    Form_Load();
}

Frm房产汇总::~Frm房产汇总() = default;

// Prepares the rows that later runs fill. With three natures the grids get six rows: the header,
// the natures in rows 1 to 3, the undetermined nature in row 4 and the total in row 5. Without
// natures natureRowsSet_ is not set, so Command2_Click refuses to run, while the office list and
// the date are still filled.
void Frm房产汇总::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        const auto natures = data::reference::HouseNatures(db());
        if (natures.empty()) {
            MsgBox("房屋性质未设置，不能汇总", vb::vbCritical, "Tesmaro");
        } else {
            const TextMeasure measure = windowTextMeasure(*this);
            QStringList names;
            for (const auto& n : natures) {
                // The codes keep the order of the rows, which Compute needs to bring the figures
                // back to them.
                natureCodes_ << n.code;
                names << n.name;
            }
            names << "未确定房屋性质" << "合计:";
            for (FlexGrid* grid : {Grid2, Grid1}) {
                grid->setRows(int(names.size()) + 1);
                for (int i = 1; i <= names.size(); ++i) {
                    grid->setTextMatrix(i, 0, QString::number(i));
                    grid->setTextMatrix(i, 1, names[i - 1]);
                    const int wanted = int(std::lround(measure(names[i - 1]))) + kMargin;
                    // The column only ever grows here, and the total's label in the last row does
                    // not count towards its width.
                    if (i < names.size() && wanted > grid->colWidth(1)) grid->setColWidth(1, wanted);
                }
            }
            for (FlexGrid* grid : {Grid2, Grid1}) {
                for (int c = 0; c < grid->cols(); ++c) grid->setCellBackColor(0, c, kFixedShade);
                for (int r = 1; r < grid->rows(); ++r) grid->setCellBackColor(r, 0, kFixedShade);
            }
            // One bar for each nature and one for the undetermined; the total row has none.
            Chart->setBarCount(int(natures.size()) + 1);
            natureRowsSet_ = true;
        }
        FillOfficeList(*Combo1, OfficeFilter::residentialOrMixed());
        Text1[0]->setText(Today().toString("yyyy-MM-dd"));
    });
}

void Frm房产汇总::Combo1_Click()
{
    const QString entry = Combo1->Text();
    // Without an office the tree keeps what it shows.
    if (entry.isEmpty()) return;
    RunHandler([&] { FillOfficeBuildingTree(*TreeView1, db(), entry); });
}

void Frm房产汇总::Check1_Click()
{
    TickAll(*TreeView1, Check1->isChecked());
}

void Frm房产汇总::TreeView1_NodeCheck(TreeNode* node)
{
    RunHandler(
        [&] {
            // Only a node whose key starts with "*" passes its tick on, and only to its direct
            // children; a tick on another node changes nothing else.
            if (!node->key().startsWith('*') || node->children() == 0) return;
            const bool on = node->checked();
            for (int i = 0; i < node->children(); ++i) {
                TreeNode* child = node->childNode(i);
                child->setBackColor(on ? kFixedShade : vbRgb(255, 255, 255));
                child->setForeColor(on ? vbRgb(110, 110, 110) : vbRgb(0, 0, 0));
                child->setChecked(on);
            }
        },
        CriticalBox());
}

// Index 2 uncovers Grid1; the other two show the chart frame, raised so that it lies above the
// grid.
void Frm房产汇总::Option2_Click(int index)
{
    Frame1->setVisible(index != 2);
    if (index != 2) Frame1->raise();
}

std::vector<qint64> Frm房产汇总::TickedBuildings() const
{
    return TickedBuildingIds(*TreeView1);
}

void Frm房产汇总::Command2_Click()
{
    // Must stay first: a click during a run cancels it, and must not go on to clear the grids or
    // start another.
    if (run_->cancelIfRunning()) return;
    // Compute uses the parsed date without testing it, so text that is no date has to be stopped
    // here.
    if (!vbIsDate(Text1[0]->text().trimmed())) {
        MsgBox("请正确输入日期[YYYY-MM-DD]", vb::vbOKOnly, "警告");
        Text1[0]->setFocus();
        return;
    }
    if (!natureRowsSet_) {
        // Without nature rows there is nothing to sum into.
        MsgBox("房屋性质未设置，不能汇总", vb::vbCritical, "Tesmaro");
        return;
    }
    // Empties both grids whatever the layout, so that no figures of an earlier run remain after a
    // failed one. Columns 0 and 1 hold the number and the nature and are kept.
    for (FlexGrid* grid : {Grid2, Grid1})
        for (int r = 1; r < grid->rows(); ++r)
            for (int c = 2; c < grid->cols(); ++c) grid->setTextMatrix(r, c, QString());
    bool finished = false;
    if (Option2[0]->isChecked()) {
        Grid2->setCols(8);
        Grid2->setFormatString(kGrid2Area);
        finished = Compute(SummaryLayout::Area);
    } else if (Option2[1]->isChecked()) {
        // This layout has no area columns, so the grid shrinks from eight to six; the area branch
        // sets it back.
        Grid2->setCols(6);
        Grid2->setFormatString(kGrid2Rooms);
        finished = Compute(SummaryLayout::Rooms);
    } else {
        finished = 全部();
    }
    // A failed or cancelled run keeps the run's word for it.
    if (finished) StatusBar1->setPanelText(kReportMessagePanel, "统计完成");
}

bool Frm房产汇总::全部()
{
    return Compute(SummaryLayout::All);
}

// Returns true when the run finished or was refused for want of buildings, and false when it was
// cancelled or failed. The buildings and the date are read from the controls before the run
// starts, so the function passed to it works on plain values and not on widgets.
bool Frm房产汇总::Compute(SummaryLayout layout)
{
    bool done = false;
    const std::vector<qint64> buildings = TickedBuildings();
    if (buildings.empty()) {
        MsgBox("请选择楼！", vb::vbOKOnly, "警告");
        return true;   // a refusal is no failure: the run ends as usual
    }
    const QDate date = parseVbDate(Text1[0]->text().trimmed())->date();
    const bool handled = RunHandler(
        [&] {
            ProgressBar1->setValue(0);
            std::vector<NatureFigures> figures;
            done = run_->run([&](Db& worker, ReportProgress& progress) {
                progress.step("正在统计房产汇总");
                figures = PropertySummaryFigures(worker, buildings, date);
            });
            // A run that did not finish leaves the grids cleared and the chart as it was.
            if (!done) return;
            FlexGrid& grid = layout == SummaryLayout::All ? *Grid1 : *Grid2;
            const auto rows = SummaryGridRows(figures, natureCodes_, layout);
            // Row i goes to grid row i + 1, below the header, and value c to column c + 2, after
            // number and nature. Values beyond the last column are dropped, so the six-column
            // layout takes at most four.
            for (size_t i = 0; i < rows.size(); ++i)
                for (int c = 0; c < rows[i].size() && c + 2 < grid.cols(); ++c)
                    grid.setTextMatrix(int(i) + 1, c + 2, rows[i][c]);
            // The full layout has no chart, so bars, column widths and the headline are left
            // alone.
            if (layout == SummaryLayout::All) return;
            const SummaryMeasure measure = layout == SummaryLayout::Area ? SummaryMeasure::Area : SummaryMeasure::Rooms;
            const SummaryColumns columns = SummaryByRow(figures, natureCodes_, measure);
            // Bars count from 1 and values from 0; values must hold an entry for each bar that
            // Form_Load set up. Heights are relative to the total.
            for (int k = 1; k <= Chart->barCount(); ++k)
                Chart->setHeight(k, BarHeight(columns.values[size_t(k - 1)], columns.total));
            GrowColumnWidthsIn(grid, windowTextMeasure(*this), kMargin, 2, grid.cols() - 1);
            // The headline takes the first figure of the last row, the total; value(0) gives an
            // empty text if that row holds none.
            Label3->setText((layout == SummaryLayout::Area ? "总面积：" : "总单元数：") + rows.back().value(0));
        },
        CriticalBox());
    return handled && done;
}

// Joins the names of the ticked nodes whose key starts with "*", each followed by a blank. It is
// empty when only other nodes are ticked, which is why callers test for that.
QString Frm房产汇总::RangeText() const
{
    QString text;
    for (TreeNode* node : TreeView1->nodes())
        if (node->checked() && node->key().startsWith('*')) text += node->text() + ' ';
    return text;
}

void Frm房产汇总::Command3_Click()
{
    RunHandler(
        [this] {
            const QString range = RangeText();
            QString title = "房产汇总表";
            QString subtitle;
            FlexGrid* grid = Grid2;
            // The option chosen now decides what is printed, so the grid on view goes to the
            // printer.
            if (Option2[2]->isChecked()) {
                title += "[" + range + "]";
                subtitle = "统计范围:" + Text1[0]->text() + "至" + Text1[1]->text();
                grid = Grid1;
            } else {
                if (!range.isEmpty()) title += "[" + range + "]";
                subtitle = "统计日期:" + Today().toString("yyyy/MM/dd");
            }
            // The width of a sample text in the window's font, in twips, serves as the measure for
            // the printed layout.
            const float w = float(pixelsToTwips(QFontMetricsF(font()).horizontalAdvance("测试123")));
            PrintWithPreview([&] {
                int rowsPerPage = 30;
                PrintGrid(*grid, title, subtitle, "宋体", 10.5f, w, rowsPerPage, true, w / 9, true);
            });
        },
        ErrorBox::procedure("Print"));
}

void Frm房产汇总::Grid_Mouse(FlexGrid& grid, bool rightButton)
{
    RunHandler(
        [&] {
            if (rightButton) {
                // Declining the export ends the handler here, so the selection and the lit bar
                // stay as they were.
                if (MsgBox("是否要输出到Execl文件?", vb::vbYesNo, AppExeName()) != vb::vbYes) return;
                const QString range = RangeText();
                ExportGrid(grid, QString(), range.isEmpty() ? QString() : "房产汇总表[" + range + "]", QString(), false);
            }
            // Stretches the selection from the first to the last column, so that the whole row is
            // marked.
            grid.setCol(0);
            grid.setColSel(grid.cols() - 1);
            const int row = grid.row();
            // Grid rows and bars share their numbers. With six rows, rows 1 to 4 light bars 1 to
            // 4, while the header and the total in row 5 light none. Clicks in Grid1 set the bar
            // too, as both grids have the same rows.
            Chart->setLit(row >= 1 && row <= grid.rows() - 2 ? row : 0);
        },
        CriticalBox());
}
