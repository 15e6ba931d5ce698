/*
 * Sums move-in fees collected in a date range on two tabs: one office's households by item, and
 * the ticked offices by item. Each tab works as choose, tick, refresh: choosing or ticking an
 * office loads item names, and a refresh turns the ticked names into grid columns, queries the
 * sums and writes them as text. From then on the grid text is the working data. The column tools,
 * the total row and the printout of the combined table read and change those cells without going
 * back to the database. CombinedLastRow and CombinedLastCol tie these steps together, so a refresh
 * has to come before the tools.
 */
#include "charges/movein_charges/frm进户收费汇总.h"

#include "charges/movein_charges/OlderMoveInData.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/canvas/TextMeasure.h"
#include "platform/db/DbError.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrinting.h"

#include <QListWidgetItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <cmath>

using namespace movein;

namespace {

// Constructing the item with the list as parent appends it and gives the list ownership. The calls
// after that change an item already in the list, so on List2 they raise itemChanged and run
// List2_Click.
void addTicked(ListBox& list, const QString& text, bool ticked)
{
    auto* item = new QListWidgetItem(text, &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// The mask keeps the two slashes in text() even when nothing was typed, so an unfilled box is not
// an empty string. Whether a date was entered has to be tested with vbIsDate, as datesValid does.
QLineEdit* dateBox(QWidget* parent, const char* name, int index)
{
    auto* box = named(new QLineEdit(parent), name, index);
    box->setInputMask(QStringLiteral("9999/99/99;_"));
    return box;
}

// The number a cell's text begins with, 0 when none.
Money cellValue(const FlexGrid& grid, int row, int col) { return vbValMoney(grid.textMatrix(row, col)); }

} // namespace

// The order matters: both refreshes lay out their columns from this result and then place the
// returned amounts by position.
QStringList frm进户收费汇总::TickedEntries(const ListBox& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked) out << list.item(i)->text();
    return out;
}

// Every widget gets a Qt parent, which deletes it. Form_Load runs last because it fills Combo1,
// List2 and both grids, which must exist by then.
frm进户收费汇总::frm进户收费汇总(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("进户收费汇总");
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto* detail = new QWidget(SSTab1);
    auto* combined = new QWidget(SSTab1);
    SSTab1->addTab(detail, "收款汇总");
    SSTab1->addTab(combined, "综合表");

    const char* steps[] = {"【操作说明】", "1、选择管理处(所)", "2、输入统计时间范围", "3、确定要统计的项目", "4、按刷新键"};
    // The five steps take labels 3 to 7: i = 0 is the heading in Label1[3], i = 4 the last step in
    // Label1[7].
    for (int i = 0; i < 5; ++i) Label1[size_t(3 + i)] = named(new QLabel(steps[i], detail), "Label1", 3 + i);
    Label1[0] = named(new QLabel("管理处(小区)", detail), "Label1", 0);
    Label1[1] = named(new QLabel("统计时间范围", detail), "Label1", 1);
    Label1[2] = named(new QLabel("至", detail), "Label1", 2);
    Combo1 = named(new ComboBox(detail), "Combo1");
    for (int i = 0; i < 2; ++i) MaskedEdit1[size_t(i)] = dateBox(detail, "MaskedEdit1", i);
    auto* frame3 = named(new QGroupBox("收费项目", detail), "Frame3");
    List1 = named(new ListBox(frame3), "List1");
    form::column(frame3, {List1});
    Grid1 = named(new FlexGrid(detail), "Grid1");
    Grid1->setRows(2);
    Grid1->setCols(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Command1 = named(new QPushButton("刷新", detail), "Command1");
    Command2 = named(new QPushButton("打印", detail), "Command2");
    Command3 = named(new QPushButton("打印机设置", detail), "Command3");
    auto* frame2 = named(new QGroupBox(detail), "Frame2");
    form::column(frame2, {form::row({Label1[0], {Combo1, 1}}),
                          form::row({Label1[1], MaskedEdit1[0], Label1[2], MaskedEdit1[1]})});
    form::column(detail, {form::row({form::column({Label1[3], Label1[4], Label1[5], Label1[6], Label1[7], frame2, {frame3, 1},
                                     form::row({Command1, Command2, Command3})}),
                                   {Grid1, 1}})});

    auto* frame4 = named(new QGroupBox("管理处", combined), "Frame4");
    List2 = named(new ListBox(frame4), "List2");
    form::column(frame4, {List2});
    auto* frame5 = named(new QGroupBox("收费项目", combined), "Frame5");
    List3 = named(new ListBox(frame5), "List3");
    form::column(frame5, {List3});
    auto* frame6 = named(new QGroupBox("统计日期范围", combined), "Frame6");
    Label1[10] = named(new QLabel("起始日期", frame6), "Label1", 10);
    Label1[11] = named(new QLabel("终止日期", frame6), "Label1", 11);
    for (int i = 0; i < 2; ++i) MaskEdBox1[size_t(i)] = dateBox(frame6, "MaskEdBox1", i);
    Command4 = named(new QPushButton("刷新", frame6), "Command4");
    Command5 = named(new QPushButton("打印", frame6), "Command5");
    form::column(frame6, {form::row({Label1[10], MaskEdBox1[0]}), form::row({Label1[11], MaskEdBox1[1]}),
                          form::row({Command4, Command5})});
    Grid2 = named(new FlexGrid(combined), "Grid2");
    Grid2->setRows(2);
    Grid2->setCols(2);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(1);
    auto* frame7 = named(new QGroupBox("综合表修正", combined), "Frame7");
    auto* frame8 = named(new QGroupBox("数据修正", frame7), "Frame8");
    Label1[9] = named(new QLabel("数据输入", frame8), "Label1", 9);
    Text2 = named(new QLineEdit(frame8), "Text2");
    Command9 = named(new QPushButton("修正确定", frame8), "Command9");
    Command10 = named(new QPushButton("生成合计行", frame8), "Command10");
    form::column(frame8, {form::row({Label1[9], {Text2, 1}}), form::row({Command9, Command10})});
    auto* newColumn = named(new QGroupBox("新增一列", frame7), "Frame1", 0);
    Text1 = named(new QLineEdit(newColumn), "Text1");
    Command6 = named(new QPushButton("确定", newColumn), "Command6");
    form::column(newColumn, {form::row({{Text1, 1}, Command6})});
    auto* merge = named(new QGroupBox("合并列", frame7), "Frame1", 1);
    Label1[8] = named(new QLabel("从第", merge), "Label1", 8);
    Label1[14] = named(new QLabel("列合并到", merge), "Label1", 14);
    Label1[13] = named(new QLabel("标题", merge), "Label1", 13);
    for (int i = 0; i < 3; ++i) Text3[size_t(i)] = named(new QLineEdit(merge), "Text3", i);
    Command8 = named(new QPushButton("确定", merge), "Command8");
    form::column(merge, {form::row({Label1[8], Text3[0], Label1[14], Text3[1], Label1[13], {Text3[2], 1}, Command8})});
    Label1[12] = named(new QLabel("列号", frame7), "Label1", 12);
    Text4 = named(new QLineEdit(frame7), "Text4");
    Command7 = named(new QPushButton("删除一列", frame7), "Command7");
    form::column(frame7, {form::row({frame8, newColumn}), form::row({{merge, 1}, Label1[12], Text4, Command7})});
    form::column(combined, {{form::row({{frame4, 1}, {frame5, 1}, frame6}), 1}, {Grid2, 2}, frame7});

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    form::column(this, {{SSTab1, 1}, StatusBar1});
    form::setStartingSize(*this, {980, 640});
    // The window opens on the combined table, the second tab.
    SSTab1->setCurrentIndex(1);

    Combo1->Click = [this] { Combo1_Click(); };
    // itemChanged reports a changed tick, but the handler looks at the list's current item. It
    // relies on a mouse press making the entry current before the release toggles its box.
    connect(List2, &QListWidget::itemChanged, this, [this] { List2_Click(); });
    Grid2->Click = [this] { Grid2_Click(); };
    // Mouse events of a table view arrive at its viewport, so a filter on the view itself would
    // miss the right click that offers the export.
    for (FlexGrid* g : {Grid1, Grid2}) g->view()->viewport()->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Combo1, MaskedEdit1[0], MaskedEdit1[1], MaskEdBox1[0], MaskEdBox1[1]})
        w->installEventFilter(this);
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}, {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}, {Command9, [this] { Command9_Click(); }},
                    {Command6, [this] { Command6_Click(); }}, {Command8, [this] { Command8_Click(); }},
                    {Command7, [this] { Command7_Click(); }}, {Command10, [this] { Command10_Click(); }}});
    Form_Load();
}

// The same offices go into Combo1, where one is chosen, and into List2, where several can be
// ticked. They start unticked, so the itemChanged signals raised while filling make List2_Click
// return early and List3 stays empty.
void frm进户收费汇总::Form_Load()
{
    RunHandler(
        [this] {
            CenterInMDI(*this);
            for (const QString& entry : BuildOfficeList(OfficeFilter::residentialCurrentDepartmentOnly())) {
                Combo1->AddItem(entry);
                addTicked(*List2, entry, false);
            }
            List1->Clear();
            Grid1->setTextMatrix(0, 0, "NO.");
            Grid1->setTextMatrix(0, 1, "地                址");
            for (int c : {0, 1}) Grid1->setFixedAlignment(c, 2);
            Grid1->setColWidth(0, 550);
            Grid1->setColWidth(1, 4000);
            Grid2->setTextMatrix(0, 0, "代号");
            Grid2->setFixedAlignment(0, 2);
            Grid2->setColWidth(0, 550);
            // With the last row at 0, Grid2_Click ignores clicks below the heading until a refresh
            // has filled the table.
            CombinedLastCol = 0;
            CombinedLastRow = 0;
        },
        ErrorBox::procedure("Form_Load"));
}

// Returning true swallows an event. That happens just for Enter and for typing in the office list;
// focus and mouse events are acted on and then still reach their widget.
bool frm进户收费汇总::eventFilter(QObject* watched, QEvent* event)
{
    const bool dateBox = watched == MaskedEdit1[0] || watched == MaskedEdit1[1] || watched == MaskEdBox1[0]
                         || watched == MaskEdBox1[1];
    // Enter moves on in the office list and the date boxes; the office list takes no typing.
    if (event->type() == QEvent::KeyPress && (dateBox || watched == Combo1)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // Keys that carry no text, such as the arrows, pass through, so the office can still be
        // changed from the keyboard.
        if (watched == Combo1 && !key->text().isEmpty()) return true;
    }
    if (event->type() == QEvent::FocusIn && dateBox) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The selection is queued so that it runs after the box has finished its own focus
        // handling, which could otherwise replace it. Ten characters cover the whole mask, so
        // typing overwrites the old date.
        QMetaObject::invokeMethod(box, [box] { box->setSelection(0, 10); }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (watched == Grid1->view()->viewport()) Grid_MouseUp(*Grid1, button);
        if (watched == Grid2->view()->viewport()) Grid_MouseUp(*Grid2, button);
    }
    return QWidget::eventFilter(watched, event);
}

// Choosing an office empties the previous listing and reloads the item names, all ticked, so ticks
// removed earlier are lost. The 20 by 7 size is just an empty sheet: TongJiChuLi cuts the columns
// back to two and adds its own.
void frm进户收费汇总::Combo1_Click()
{
    WaitCursor wait;
    RunHandler(
        [this] {
            ClearGrid(*Grid1);
            Grid1->setRows(20);
            Grid1->setCols(7);
            List1->Clear();
            for (const QString& name : OlderMoveInItemNames(db())) addTicked(*List1, name, true);
            MaskedEdit1[0]->setFocus();
        },
        ErrorBox::procedure("Combo1_Click"));
}

// This handler only adds. Unticking an office returns early and leaves its items in List3, and a
// name already held keeps the tick the user gave it. With A held but unticked and the database
// returning A and B, B alone is added, ticked.
void frm进户收费汇总::List2_Click()
{
    RunHandler(
        [this] {
            QListWidgetItem* item = List2->currentItem();
            if (!item || item->checkState() != Qt::Checked) return;
            QStringList held;
            for (int i = 0; i < List3->count(); ++i) held << List3->item(i)->text();
            for (const QString& name : OlderMoveInItemNames(db()))
                if (!held.contains(name)) addTicked(*List3, name, true);
        },
        ErrorBox::procedure("List2_Click"));
}

namespace {

// False after the message, with the focus in the first box that holds no valid date.
bool datesValid(const std::array<QLineEdit*, 2>& boxes, const QString& message)
{
    for (QLineEdit* box : boxes)
        if (!vbIsDate(box->text())) {
            MsgBox(message, vb::vbOKOnly, AppExeName());
            box->setFocus();
            return false;
        }
    return true;
}

} // namespace

void frm进户收费汇总::Command1_Click()
{
    RunHandler(
        [this] {
            if (datesValid(MaskedEdit1, QStringLiteral("非法日期"))) TongJiChuLi();
        },
        ErrorBox::procedure("刷新"));
}

void frm进户收费汇总::Command4_Click()
{
    RunHandler(
        [this] {
            if (!datesValid(MaskEdBox1, QStringLiteral("日期非法"))) return;
            WaitCursor wait;
            TongJiChuLi_ZHB();
        },
        ErrorBox::procedure("刷新"));
}

// The width is in twips and follows the window's font, which takePrintFont changes, so a refresh
// after printing can give other widths. A title 800 twips wide gives 1040 and is raised to 1200;
// one of 2000 gives 2600.
int frm进户收费汇总::itemColumnWidth(const QString& name) const
{
    return std::max(1200, int(std::lround(1.3 * ScreenTextWidthTwips(font(), name))));
}

// Columns are number, address, one per ticked item from column 2, then the subtotal. With three
// items the amounts take columns 2 to 4, DetailLastCol ends at 5 and the grid has 6 columns.
// Cutting to two columns first drops those of the previous run.
void frm进户收费汇总::TongJiChuLi()
{
    RunHandler([this] {
        ClearGrid(*Grid1);
        Grid1->setCols(2);
        Grid1->setTextMatrix(0, 0, "序");
        Grid1->setTextMatrix(0, 1, "地址");
        for (int c : {0, 1}) Grid1->setCellAlignment(0, c, flex::AlignLeftCenter);
        Grid1->setColWidth(1, 3000);
        const QStringList items = TickedEntries(*List1);
        DetailLastCol = 1;
        for (const QString& item : items) {
            ++DetailLastCol;
            if (DetailLastCol >= Grid1->cols()) Grid1->setCols(DetailLastCol + 1);
            Grid1->setTextMatrix(0, DetailLastCol, item);
            Grid1->setCellAlignment(0, DetailLastCol, flex::AlignRightCenter);
            Grid1->setColWidth(DetailLastCol, itemColumnWidth(item));
        }
        // A counter still at 1 means that no item was ticked. The old listing has already been
        // cleared by then, so the grid stays without data.
        if (DetailLastCol == 1) {
            MsgBox("请确定要统计的项目", vb::vbOKOnly, AppExeName());
            return;
        }
        ++DetailLastCol;
        if (DetailLastCol >= Grid1->cols()) Grid1->setCols(DetailLastCol + 1);
        Grid1->setTextMatrix(0, DetailLastCol, "小计");
        Grid1->setCellAlignment(0, DetailLastCol, flex::AlignRightCenter);

        const auto from = parseVbDate(MaskedEdit1[0]->text());
        const auto to = parseVbDate(MaskedEdit1[1]->text());
        // Both values are dereferenced in the query below, so a failed parse has to stop here even
        // though Command1_Click has checked the boxes.
        if (!from || !to) throw NumberedError(13, StandardErrorDescription(13));
        const MoveInDetail detail = MoveInDetailSummary(db(), OfficeCodeOf(Combo1->Text()), from->date(), to->date(), items);
        DetailLastRow = 0;
        // Advances to the next row and enlarges the grid only when that row does not exist yet.
        // With 20 rows, rows 1 to 19 fit and the step to row 20 makes it 21.
        const auto needRow = [this] {
            ++DetailLastRow;
            if (DetailLastRow >= Grid1->rows()) Grid1->setRows(DetailLastRow + 1);
        };
        for (const MoveInDetailRow& row : detail.rows) {
            needRow();
            Grid1->setTextMatrix(DetailLastRow, 0, QString::number(DetailLastRow));
            Grid1->setTextMatrix(DetailLastRow, 1, row.label);
            // An amount without a value leaves the cell blank, which keeps "nothing collected
            // under this item" apart from a zero.
            for (size_t i = 0; i < row.amounts.size(); ++i)
                Grid1->setTextMatrix(DetailLastRow, 2 + int(i), row.amounts[i] ? row.amounts[i]->toString() : QString());
            Grid1->setTextMatrix(DetailLastRow, DetailLastCol, row.subtotal.toString());
        }
        // The total row follows the last household and has no number. It is written for an empty
        // result too, and then stands in row 1.
        needRow();
        Grid1->setTextMatrix(DetailLastRow, 0, QString());
        Grid1->setTextMatrix(DetailLastRow, 1, "合计:");
        for (size_t i = 0; i < detail.totals.size(); ++i)
            Grid1->setTextMatrix(DetailLastRow, 2 + int(i), detail.totals[i].toString());
    });
}

// Two heading rows are fixed: row 0 carries the column numbers that the merge and delete boxes
// refer to, row 1 the titles. Offices therefore start at row 2, a rule the merge, total and print
// code share.
void frm进户收费汇总::TongJiChuLi_ZHB()
{
    RunHandler([this] {
        ClearGrid(*Grid2);
        Grid2->setCols(2);
        // Going back to three rows discards offices and any total row of the last run. It precedes
        // the two fixed rows so that one ordinary row remains below them.
        Grid2->setRows(3);
        Grid2->setFixedRows(2);
        Grid2->setTextMatrix(0, 0, "0");
        Grid2->setTextMatrix(1, 0, "序");
        Grid2->setTextMatrix(0, 1, "1");
        Grid2->setTextMatrix(1, 1, "管理处");
        Grid2->setColWidth(1, 2500);
        const QStringList items = TickedEntries(*List3);
        CombinedLastCol = 1;
        for (const QString& item : items) {
            ++CombinedLastCol;
            if (CombinedLastCol >= Grid2->cols()) Grid2->setCols(CombinedLastCol + 1);
            Grid2->setTextMatrix(0, CombinedLastCol, QString::number(CombinedLastCol));
            Grid2->setTextMatrix(1, CombinedLastCol, item);
            Grid2->setColWidth(CombinedLastCol, itemColumnWidth(item));
        }
        if (CombinedLastCol == 1) {
            MsgBox("请确定要统计的项目", vb::vbOKOnly, AppExeName());
            return;
        }
        // codes is built in the order of offices, and sums is read back as sums[office][item] by
        // position, so neither list may be reordered or filtered between the query and the loop.
        // With no office ticked the loop does nothing and the headings stand alone.
        const QStringList offices = TickedEntries(*List2);
        QStringList codes;
        for (const QString& entry : offices) codes << OfficeCodeOf(entry);
        const auto from = parseVbDate(MaskEdBox1[0]->text());
        const auto to = parseVbDate(MaskEdBox1[1]->text());
        if (!from || !to) throw NumberedError(13, StandardErrorDescription(13));
        const auto sums = MoveInCombinedSummary(db(), codes, from->date(), to->date(), items);
        // Counting starts on the title row, so the first office lands in row 2 and is numbered 2 -
        // 1 = 1.
        CombinedLastRow = 1;
        for (int o = 0; o < offices.size(); ++o) {
            ++CombinedLastRow;
            if (CombinedLastRow >= Grid2->rows()) Grid2->setRows(CombinedLastRow + 1);
            Grid2->setTextMatrix(CombinedLastRow, 0, QString::number(CombinedLastRow - 1));
            Grid2->setTextMatrix(CombinedLastRow, 1, offices[o]);
            for (int i = 0; i < items.size(); ++i)
                Grid2->setTextMatrix(CombinedLastRow, 2 + i, sums[size_t(o)][size_t(i)].toString());
        }
    });
}

// Moves the text of each later column one place left, then cuts off the last column. With 6
// columns and ColNo 3, column 4 goes to 3, 5 goes to 4, and 5 columns remain. Widths are not
// moved; they stay with their positions.
void frm进户收费汇总::Remove_COL(int& ColNo, FlexGrid& Grid)
{
    RunHandler([&] {
        for (int i = ColNo + 1; i < Grid.cols(); ++i)
            for (int j = 0; j < Grid.rows(); ++j) Grid.setTextMatrix(j, i - 1, Grid.textMatrix(j, i));
        if (Grid.cols() > 1) Grid.setCols(Grid.cols() - 1);
    });
}

// Remove_COL shifts row 0 along with the rest, so removing column 3 leaves the numbers 1, 2, 4, 5.
// Rewriting them keeps what the user reads equal to the real column index. Column 0 keeps its "0".
void frm进户收费汇总::renumberCombinedColumns()
{
    for (int c = 1; c < Grid2->cols(); ++c) Grid2->setTextMatrix(0, c, QString::number(c));
}

void frm进户收费汇总::Grid_MouseUp(FlexGrid& grid, Qt::MouseButton button)
{
    if (button != Qt::RightButton) return;
    RunHandler([&] {
        if (MsgBox("是否要输出到Execl文件?", vb::vbYesNo, AppExeName()) != vb::vbYes) return;
        // ShowExcelExport can be unset, so it is tested before the call and reported as an error
        // instead.
        if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
        ExcelExportRequest request;
        for (int c = 0; c < grid.cols(); ++c)
            request.columns.push_back({grid.textMatrix(0, c), true, grid.fixedAlignment(c), grid.colWidth(c)});
        // The request carries a pointer to the live grid, with the column titles taken from row 0.
        request.sourceGrid = &grid;
        ShowExcelExport(request);
    });
}

// Copies the clicked column's number into the delete box and the cell's text into the correction
// box, ready for Command7_Click and Command9_Click. Rows below the last filled one are ignored.
void frm进户收费汇总::Grid2_Click()
{
    if (Grid2->row() > CombinedLastRow) return;
    Text4->setText(QString::number(Grid2->col()));
    Text2->setText(Grid2->textMatrix(Grid2->row(), Grid2->col()));
}

// Writes to the grid's current cell, normally the one Grid2_Click copied from. Totals are plain
// text, so an existing total row does not follow the correction.
void frm进户收费汇总::Command9_Click() { Grid2->setTextMatrix(Grid2->row(), Grid2->col(), Text2->text()); }

// The new column gets a number and a title; its data cells are filled one by one through the
// correction box. With columns 0 to 4 the counter goes from 4 to 5 and the grid grows to 6. If a
// removal has left 5 columns with the counter at 5, it reaches 6 and is set back to 5.
void frm进户收费汇总::Command6_Click()
{
    RunHandler([this] {
        ++CombinedLastCol;
        // After a removal the grid may be narrower than the counter: the new column goes last.
        if (CombinedLastCol >= Grid2->cols()) {
            Grid2->setCols(Grid2->cols() + 1);
            CombinedLastCol = Grid2->cols() - 1;
        }
        Grid2->setTextMatrix(0, CombinedLastCol, QString::number(CombinedLastCol));
        Grid2->setTextMatrix(1, CombinedLastCol, Text1->text());
        Grid2->setColWidth(CombinedLastCol, itemColumnWidth(Text1->text()));
        MsgBox("请输入数据", vb::vbOKOnly, AppExeName());
    });
}

// Adds a later column into an earlier one and removes the later. Merging 5 into 3 turns 120 and 30
// into 150 in column 3, and the former column 6 becomes 5.
void frm进户收费汇总::Command8_Click()
{
    RunHandler([this] {
        const double s = vbVal(Text3[0]->text());
        const double t = vbVal(Text3[1]->text());
        // An empty or non-numeric box reads as 0 and is refused here as well. Columns 0 and 1 hold
        // the number and the office name, which cannot be added.
        if (s <= 1 || t <= 1) {
            MsgBox("不能合并第0列或第1列", vb::vbOKOnly, AppExeName());
            return;
        }
        if (t > s) {
            MsgBox("只能把后面的列合并到前面来", vb::vbOKOnly, AppExeName());
            return;
        }
        int from = int(std::lround(s));
        const int into = int(std::lround(t));
        // Both indexes are checked before any cell is written, so a number beyond the grid leaves
        // the table unchanged.
        if (from >= Grid2->cols() || into >= Grid2->cols()) throw NumberedError(381, QStringLiteral("下标越界"));
        // Starting at row 2 spares the two heading rows. A total row is added like any other, so
        // it still matches its column after the merge.
        for (int row = 2; row < Grid2->rows(); ++row)
            Grid2->setTextMatrix(row, into, (cellValue(*Grid2, row, from) + cellValue(*Grid2, row, into)).toString());
        if (!Text3[2]->text().isEmpty()) Grid2->setTextMatrix(1, into, Text3[2]->text());
        // The source column may go only after its amounts have been added, since the removal
        // overwrites it. An empty title box has left the target's own title in place.
        Remove_COL(from, *Grid2);
        renumberCombinedColumns();
    });
}

void frm进户收费汇总::Command7_Click()
{
    int column = int(vbVal(Text4->text()));
    Remove_COL(column, *Grid2);
    renumberCombinedColumns();
}

// Appends a row below the last filled one and sums each column from 2 on, including added ones.
// With three offices in rows 2 to 4 the total goes to row 5. Blank cells and text without a
// leading number count as 0. Since CombinedLastRow now includes the row, it can be clicked and
// corrected too.
void frm进户收费汇总::Command10_Click()
{
    RunHandler([this] {
        ++CombinedLastRow;
        if (CombinedLastRow >= Grid2->rows()) Grid2->setRows(CombinedLastRow + 1);
        Grid2->setTextMatrix(CombinedLastRow, 1, "合计：");
        for (int c = 2; c < Grid2->cols(); ++c) {
            Money sum;
            for (int row = 2; row < CombinedLastRow; ++row) sum += cellValue(*Grid2, row, c);
            Grid2->setTextMatrix(CombinedLastRow, c, sum.toString());
        }
    });
}

// Bold and italic stay in Dialog1Font for ZongHeBiaoDaYin to apply. The window keeps the new font
// after printing.
void frm进户收费汇总::takePrintFont()
{
    Dialog1Font = ChooseFont({QStringLiteral("宋体"), 8}, this);
    QFont own = font();
    own.setFamily(Dialog1Font.face);
    own.setPointSizeF(Dialog1Font.size);
    setFont(own);
}

void frm进户收费汇总::Command2_Click()
{
    RunHandler(
        [this] {
            takePrintFont();
            // Measured after takePrintFont, because font() must already be the chosen one for the
            // sample width to fit the print.
            const double sample = ScreenTextWidthTwips(font(), QStringLiteral("测试123"));
            int rowsPerPage = 33;
            PrintGrid(*Grid1, "进 户 收 费 汇 总",
                      Combo1->Text() + "  统计日期：" + MaskedEdit1[0]->text() + " - " + MaskedEdit1[1]->text(),
                      Dialog1Font.face, float(Dialog1Font.size), float(sample), rowsPerPage, true, float(sample / 9), true);
        },
        ErrorBox::procedure("打印"));
}

void frm进户收费汇总::Command3_Click()
{
    try {
        ChoosePrinter(Printer());
    } catch (...) {
        // A failure of the printer dialog is ignored.
    }
}

void frm进户收费汇总::Command5_Click()
{
    RunHandler(
        [this] {
            takePrintFont();
            ZongHeBiaoDaYin();
        },
        ErrorBox::procedure("打印处理"));
}

// Prints the combined grid as it stands, with corrections, merges and added columns. y is the
// running position down the page in twips. Text sizes depend on the font set at that moment, so
// each font change has to come before the measuring that relies on it.
void frm进户收费汇总::ZongHeBiaoDaYin()
{
    RunHandler([this] {
        Canvas& p = Printer();
        p.setScaleMode(ScaleUnit::Twips);
        p.setFontName(QStringLiteral("宋体"));
        p.setFontBold(false);
        p.setFontItalic(false);
        p.setFontSize(12);
        const double w12 = p.TextWidth(QStringLiteral("的123"));
        p.setFontSize(Dialog1Font.size);
        // Grid widths are taken as fitting 12-point text and scaled to the chosen size. At 12
        // points the factor is 1; at 8 it is about two thirds, so a 2500-twip column prints about
        // 1667 wide.
        const double f = p.TextWidth(QStringLiteral("的123")) / w12;
        std::vector<double> widths;
        double total = 0;
        for (int c = 0; c < Grid2->cols(); ++c) {
            widths.push_back(Grid2->colWidth(c) * f);
            total += widths.back();
        }
        // Centres on the table's width, not the paper's: with a total of 9000, a text 3000 wide
        // starts at 3000.
        const auto centred = [&](const QString& text, double y) {
            p.setCurrentX((total - std::round(p.TextWidth(text))) / 2);
            p.setCurrentY(y);
            p.Print(text);
        };
        // The extra 100 matches the left offset at which the cells start, so the rule reaches the
        // right edge of the last column.
        const auto rule = [&](double y) { p.Line(0, y, total + 100, y); };
        p.setFontSize(16);
        const QString title = QStringLiteral("进 户 收 费 综 合");
        centred(title, p.TextHeight(title));
        double y = 3 * p.TextHeight(title);
        p.setFontSize(10);
        const QString period = "统计日期：" + MaskEdBox1[0]->text() + " - " + MaskEdBox1[1]->text();
        centred(period, y);
        y += 2 * p.TextHeight(period);
        rule(y);
        p.setFontName(Dialog1Font.face);
        p.setFontSize(Dialog1Font.size);
        p.setFontBold(Dialog1Font.bold);
        p.setFontItalic(Dialog1Font.italic);
        const double h = p.TextHeight(QStringLiteral("的"));
        // Number and office name start at the column's left edge; the other columns end at their
        // right edge so that amounts line up. At x = 4000 with width 1500, a text 600 wide starts
        // at 4900.
        const auto line = [&](int row, double at) {
            double x = 100;
            for (int c = 0; c < Grid2->cols(); ++c) {
                const QString text = Grid2->textMatrix(row, c);
                p.setCurrentX(c <= 1 ? x : x + widths[size_t(c)] - p.TextWidth(text));
                p.setCurrentY(at);
                p.Print(text);
                x += widths[size_t(c)];
            }
        };
        y += h / 2;
        // Only the title row is printed as heading; the column numbers in row 0 serve the screen
        // tools.
        line(1, y);
        y += 1.5 * h;
        rule(y);
        const int last = Grid2->rows() - 1;
        // The last grid row, whatever it holds, is set off by a rule of its own, which suits the
        // row Command10_Click makes. With h = 180, ordinary rows are 240 apart, while the last
        // comes 270 down to the rule and 60 below it.
        for (int r = 2; r <= last; ++r) {
            if (r == last) {
                y += 1.5 * h;
                rule(y);
            }
            y += (r == 2 || r == last) ? h / 3 : h + h / 3;
            line(r, y);
        }
        y += 1.5 * h;
        rule(y);
        y += 1.5 * h;
        const auto at = [&](double x, const QString& text) {
            p.setCurrentX(x);
            p.setCurrentY(y);
            p.Print(text);
        };
        // The footer is placed by the table's width, so the two signature labels move with the
        // columns.
        at(150, Today().toString("yyyy-MM-dd"));
        at(total / 3, QStringLiteral("审核"));
        at(total / 2, QStringLiteral("制单"));
        // Ends the document and releases it to the printer; everything drawn has to come before.
        p.EndDoc();
    });
}
