/*
 * Runs the monthly report window, where the operator picks a place on one of three tabs, ticks
 * house natures and charge items and enters two months. cmd统计_Click checks the months, and the
 * tab's method turns the ticks into a MonthlySelection for runMonthly, which reads in a worker and
 * then fills the tab's grid. Printing and export work from what that grid holds, without reading
 * again. Two flags link the handlers: applyingRule_ mutes the tick handler while code changes a
 * list, and runInterrupted_ tells cmd统计_Click whether the run reached its end.
 */
#include "reports/monthly/Frm月报表.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "platform/FlexGrid.h"
#include "platform/FontChoiceDialog.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/canvas/TextMeasure.h"
#include "platform/Clock.h"
#include "platform/db/Db.h"
#include "register/RegisterData.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSql.h"
#include "reports/monthly/MonthlyGrid.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrinting.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableView>

using namespace reports;
using namespace reports::monthly;

namespace {

const QString kMonthlyTitle = QStringLiteral("月报表");
// Always entry 0 of lst单元 and lst楼. The tick rule and the loops that collect ids know it by that
// position, so it has to be added first.
const QString kAllEntry = QStringLiteral("(所有)");

// A building's label: each (地址, 字) pair whose 地址 is set, 字 Null counting as empty.
QString monthlyBuildingLabelSql()
{
    QStringList parts;
    // In SQL a Null operand makes the whole concatenation Null, so without the CASE one unset 地址
    // would blank the label. A 字 whose 地址 is Null is dropped with it.
    for (int i = 1; i <= 4; ++i)
        parts << QStringLiteral("CASE WHEN b.地址%1 IS NULL THEN '' ELSE b.地址%1||COALESCE(b.字%1,'') END").arg(i);
    return "(" + parts.join("||") + ")";
}

// Six characters that make a year and a month 01 to 12.
bool isMonthText(const QString& t)
{
    if (t.size() != 6) return false;
    // toInt alone would also take a sign or blanks, so the characters are tested first. "202412"
    // passes, "202413" fails on the month and "000012" on the year.
    for (const QChar ch : t)
        if (ch < u'0' || ch > u'9') return false;
    const int month = t.mid(4, 2).toInt();
    return t.left(4).toInt() >= 1 && month >= 1 && month <= 12;
}

// Leaves a grid with its heading row and nothing else, the same state runMonthly goes back to when
// a run fails.
void setupMonthlyGrid(FlexGrid* grid, int rateBlanks)
{
    grid->setCols(kMonthlyColumns);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setFormatString(MonthlyFormatString(rateBlanks));
}

} // namespace

// The order matters: the widgets are built first, then run_ and the handlers are attached, and
// Form_Load comes last because it writes to the status bar, the month boxes and the lists.
Frm月报表::Frm月报表(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frm月报表");
    setWindowTitle(kMonthlyTitle);
    QFont windowFont(printFontName);
    windowFont.setPointSizeF(printFontSize);
    setFont(windowFont);

    txt标题 = named(new QLineEdit(this), "txt标题");
    STab = named(new QTabWidget(this), "STab");

    QWidget* unitTab = new QWidget;
    cbo小区[0] = named(new ComboBox(unitTab), "cbo小区", 0);
    cbo楼 = named(new ComboBox(unitTab), "cbo楼");
    lst单元 = named(new ListBox(unitTab), "lst单元");
    lst单元->setCheckBoxStyle(true);
    Grd单元 = named(new FlexGrid(unitTab), "Grd单元");
    QWidget* unitLeft = new QWidget(unitTab);
    form::column(unitLeft, {new QLabel("选择小区"), cbo小区[0], new QLabel("选择楼"), cbo楼, new QLabel("单元"), {lst单元, 1}});
    unitLeft->layout()->setContentsMargins(0, 0, 0, 0);
    // Sizes are given in twips, 1440 to the inch, so 2200 is about 147 pixels at 96 dpi.
    unitLeft->setFixedWidth(twipsToPixels(2200));
    form::column(unitTab, {{form::row({unitLeft, {Grd单元, 1}}), 1}});
    STab->addTab(unitTab, "按单元统计");

    QWidget* buildingTab = new QWidget;
    cbo小区[1] = named(new ComboBox(buildingTab), "cbo小区", 1);
    lst楼 = named(new ListBox(buildingTab), "lst楼");
    lst楼->setCheckBoxStyle(true);
    Grd楼 = named(new FlexGrid(buildingTab), "Grd楼");
    QWidget* buildingLeft = new QWidget(buildingTab);
    form::column(buildingLeft, {new QLabel("选择小区"), cbo小区[1], new QLabel("选择楼"), {lst楼, 1}});
    buildingLeft->layout()->setContentsMargins(0, 0, 0, 0);
    buildingLeft->setFixedWidth(twipsToPixels(2200));
    form::column(buildingTab, {{form::row({buildingLeft, {Grd楼, 1}}), 1}});
    STab->addTab(buildingTab, "按楼统计");

    QWidget* estateTab = new QWidget;
    List1 = named(new ListBox(estateTab), "List1");
    List1->setCheckBoxStyle(true);
    List1->setFixedWidth(twipsToPixels(2200));
    MSFlexGrid1 = named(new FlexGrid(estateTab), "MSFlexGrid1");
    form::column(estateTab, {{form::row({List1, {MSFlexGrid1, 1}}), 1}});
    STab->addTab(estateTab, "按小区统计");

    setupMonthlyGrid(Grd单元, 3);
    setupMonthlyGrid(Grd楼, 2);
    setupMonthlyGrid(MSFlexGrid1, 2);

    Frame1[1] = named(new QGroupBox("房屋性质", this), "Frame1", 1);
    List2 = named(new ListBox(Frame1[1]), "List2");
    // A tick and the current row are separate things in these lists: ticks choose what is counted,
    // while the current row supplies the wording of the print title and subtitle.
    List2->setCheckBoxStyle(true);
    List2->setFixedHeight(twipsToPixels(1500));
    form::column(Frame1[1], {List2});
    Frame1[1]->setFixedWidth(twipsToPixels(2400));

    Frame1[0] = named(new QGroupBox(this), "Frame1", 0);
    List3 = named(new ListBox(Frame1[0]), "List3");
    List3->setCheckBoxStyle(true);
    for (int i = 0; i < 2; ++i) txtNY[size_t(i)] = named(new QLineEdit(Frame1[0]), "txtNY", i);
    cmd统计 = named(new QPushButton("统计(&T)", Frame1[0]), "cmd统计");
    Command2 = named(new QPushButton("打印设置(&S)", Frame1[0]), "Command2");
    Command1 = named(new QPushButton("字体设置(&F)", Frame1[0]), "Command1");
    cmd打印 = named(new QPushButton("打印(&P)", Frame1[0]), "cmd打印");
    ProgressBar1 = named(new QProgressBar(Frame1[0]), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    form::column(Frame1[0], {new QLabel("收费项目"), {List3, 1}, new QLabel("统计年月"), txtNY[0], txtNY[1], cmd统计,
                             Command2, Command1, cmd打印, ProgressBar1});
    Frame1[0]->setFixedWidth(twipsToPixels(2600));

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    form::column(this, {form::row({new QLabel("打印标题"), {txt标题, 1}}),
                        {form::row({{form::column({{STab, 1}, form::row({Frame1[1], form::stretch})}), 1}, Frame1[0]}), 1},
                        StatusBar1});
    form::setStartingSize(*this, {twipsToPixels(12000), twipsToPixels(8000)});

    // The run is tied to cmd统计, whose handler also cancels. Empty texts are skipped so that the
    // last message stays in the panel.
    run_ = std::make_unique<ReportRun>(cmd统计, [this](const QString& text) {
        if (!text.isEmpty()) StatusBar1->setPanelText(kReportMessagePanel, text);
    });
    cbo小区[0]->Click = [this] { cbo小区_Click(0); };
    cbo小区[1]->Click = [this] { cbo小区_Click(1); };
    cbo楼->Click = [this] { cbo楼_Click(); };
    lst楼->Click = [this] { lst楼_Click(); };
    // itemChanged also fires for changes made by code. Without the applyingRule_ test, the ticks
    // set by lst_ItemCheck would call it again for the entries it is changing.
    for (ListBox* list : {lst单元, lst楼})
        connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) {
            if (!applyingRule_) lst_ItemCheck(*list, list->row(item));
        });
    selectAllOnFocus({txtNY[0], txtNY[1]});
    form::onClicks({{cmd统计, [this] { cmd统计_Click(); }},
                    {cmd打印, [this] { cmd打印_Click(); }},
                    {Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }}});
    for (FlexGrid* grid : {Grd单元, Grd楼, MSFlexGrid1}) {
        grid->Click = [this, grid] { Grid_MouseUp(*grid, Qt::LeftButton); };
        // With this policy Qt reports a right click on the cells as a signal, which is what leads
        // to the export question. The Click hook above passes the left button, which Grid_MouseUp
        // ignores.
        grid->view()->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid->view()->viewport(), &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint&) { Grid_MouseUp(*grid, Qt::RightButton); });
    }
    Form_Load();
}

Frm月报表::~Frm月报表() = default;

void Frm月报表::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void Frm月报表::closeEvent(QCloseEvent* event)
{
    // The run's reads go on in a worker: stop them before the window goes.
    if (run_->cancelIfRunning()) {
        // The close is refused, not postponed: runMonthly is still waiting for the worker and uses
        // this window afterwards. The user has to close again once the run has ended.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Frm月报表::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        // Both boxes start at the current month, so an untouched form reports a single month.
        const QString month = Today().toString("yyyyMM");
        txtNY[0]->setText(month);
        txtNY[1]->setText(month);
        cbo小区[0]->Clear();
        cbo小区[1]->Clear();
        List1->Clear();
        // One read of the offices fills both estate combos and the estate tab's list, so the three
        // hold the same entries in the same order.
        for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixed())) {
            cbo小区[0]->AddItem(entry);
            cbo小区[1]->AddItem(entry);
            List1->AddItem(entry);
        }
        // No estate is chosen at the start, so buildings and rooms are first read when the
        // operator picks one.
        cbo小区[0]->setListIndex(-1);
        cbo小区[1]->setListIndex(-1);
        List2->Clear();
        // The code comes first, followed by a blank, because the selection later takes the ticked
        // entries' codes from this text.
        for (const auto& n : data::reference::HouseNatures(db(), data::reference::ListOrder::ByCode))
            List2->AddItem(n.code + u' ' + n.name, n.id);
        // Makes the first nature current without ticking it, so the subtitle has a nature to name
        // while the operator still has to tick one to run.
        if (List2->ListCount() > 0) List2->setCurrentRow(0);
        List3->Clear();
        data::reference::ChargeItemQuery q;
        q.currentOnly = true;
        for (const auto& item : data::reference::ChargeItems(db(), q)) List3->AddItem(item.entry());
        // With no current item PrintTitle falls back to its general title.
        List3->setCurrentRow(-1);
    });
}

// Fills the building control of the tab that was used: the combo on the unit tab for index 0, the
// tick list on the building tab for index 1. The other tab keeps its own estate and buildings.
void Frm月报表::cbo小区_Click(int index)
{
    const QString entry = cbo小区[size_t(index)]->Text();
    // An empty text means that no estate is selected, so the lists stay as they are.
    if (entry.isEmpty()) return;
    RunHandler([&] {
        const QString code = EntryCode(entry).trimmed();
        const Rows rows = db().query("SELECT b.L_ID, " + monthlyBuildingLabelSql() + " AS DZ FROM 楼表 b WHERE b.管理处 = ? ORDER BY " +
                                         BuildingOrderSql("b") + ", b.L_ID",
                                     {code});
        // Filling a tick list must not look like the user's ticks, so the rule is off until the
        // list is complete.
        applyingRule_ = true;
        if (index == 0) {
            cbo楼->Clear();
            // The rooms belonged to a building of the previous estate. They go at once and come
            // back when a building is picked in cbo楼_Click.
            lst单元->Clear();
            for (const Row& r : rows) cbo楼->AddItem(r.text("DZ"), r.toLongLong("L_ID"));
            cbo楼->setListIndex(-1);
        } else {
            lst楼->Clear();
            lst楼->AddItem(kAllEntry);
            for (const Row& r : rows) lst楼->AddItem(r.text("DZ"), r.toLongLong("L_ID"));
        }
        applyingRule_ = false;
    });
    // Repeated outside the handler because an error inside skips the first reset. If the flag
    // stayed true, the "(所有)" rule would stop answering the user.
    applyingRule_ = false;
}

void Frm月报表::cbo楼_Click()
{
    // Clearing the selection gives index -1, which has no building id to read rooms for.
    if (cbo楼->ListIndex() < 0) return;
    RunHandler([this] {
        applyingRule_ = true;
        lst单元->Clear();
        lst单元->AddItem(kAllEntry);
        for (const RoomEntry& r : RoomsOfBuilding(db(), cbo楼->ItemData(cbo楼->ListIndex()).toLongLong()))
            lst单元->AddItem(r.text, r.S_ID);
        applyingRule_ = false;
    });
    applyingRule_ = false;
}

void Frm月报表::lst楼_Click()
{
    // The tooltip shows the whole label of the current building, as the narrow list can cut off a
    // long address.
    if (lst楼->ListIndex() >= 0) lst楼->setToolTip(lst楼->List(lst楼->ListIndex()));
}

void Frm月报表::lst_ItemCheck(ListBox& list, int index)
{
    // A list that is empty or holds nothing but "(所有)" has no entries for the rule to act on.
    if (list.ListCount() <= 1 || index < 0) return;
    applyingRule_ = true;
    if (index == 0) {
        // Entry 0 passes its own state on, so ticking it ticks the whole list and unticking it
        // clears the list.
        const bool on = list.Selected(0);
        for (int i = 1; i < list.ListCount(); ++i) list.setSelected(i, on);
    } else {
        // A change to a single entry takes the tick off "(所有)" and leaves the others alone. With
        // everything ticked, unticking entry 3 leaves the rest without 0 and 3; ticking all
        // entries one by one does not tick "(所有)" either.
        list.setSelected(0, false);
    }
    applyingRule_ = false;
}

// Checks both lengths before any digits, so a short second month is reported ahead of a bad first
// one. On refusal the focus goes to the box at fault.
bool Frm月报表::DateCheck()
{
    const auto refuse = [this](int box) {
        MsgBox("非法年月设置", vb::vbOKOnly, kMonthlyTitle);
        txtNY[size_t(box)]->setFocus();
        return false;
    };
    if (txtNY[0]->text().size() != 6) return refuse(0);
    if (txtNY[1]->text().size() != 6) return refuse(1);
    if (!isMonthText(txtNY[0]->text())) return refuse(0);
    if (!isMonthText(txtNY[1]->text())) return refuse(1);
    // As yyyymm numbers the months compare in calendar order. 202406 to 202401 is turned round in
    // the boxes themselves, so the run and the printed subtitle both see 202401 to 202406.
    if (txtNY[1]->text().toInt() < txtNY[0]->text().toInt()) {
        const QString first = txtNY[0]->text();
        txtNY[0]->setText(txtNY[1]->text());
        txtNY[1]->setText(first);
    }
    return true;
}

void Frm月报表::cmd统计_Click()
{
    // The same button starts and stops: a click during a run cancels it and goes no further. This
    // comes before DateCheck so that months edited meanwhile cannot block the cancel.
    if (run_->cancelIfRunning()) return;
    if (!DateCheck()) return;
    QElapsedTimer clock;
    clock.start();
    StatusBar1->setPanelText(kReportMessagePanel, "正在统计...");
    // Reset before the tab's method is called; runMonthly raises it for the length of the run and
    // lowers it on success.
    runInterrupted_ = false;
    switch (STab->currentIndex()) {
    case 0: 按单元统计(); break;
    case 1: 按楼统计(); break;
    default: 按小区统计(); break;
    }
    if (runInterrupted_) return;   // the run's word for its failure or cancel stays
    const float seconds = float(clock.nsecsElapsed()) / 1e9f;
    StatusBar1->setPanelText(kReportMessagePanel, "统计完成!耗时" + QString::number(seconds) + "秒");
}

// The part of the selection that the three tabs share. It returns false after telling the user
// what is missing, and then s is only partly filled and must not be run.
bool Frm月报表::selectNaturesAndItems(MonthlySelection& s)
{
    s.natureCodes = TickedEntryCodes(*List2);
    if (s.natureCodes.isEmpty()) {
        MsgBox("请选定房屋性质", vb::vbInformation, AppExeName());
        return false;
    }
    // The whole code before the entry's blank, not its first two characters.
    s.itemCodes = TickedEntryCodes(*List3);
    if (s.itemCodes.isEmpty()) {
        MsgBox("请选择收费项目", vb::vbOKOnly, AppExeName());
        return false;
    }
    // Relies on DateCheck having passed, since toInt would turn unreadable text into 0.
    s.firstMonth = txtNY[0]->text().toInt();
    s.lastMonth = txtNY[1]->text().toInt();
    return true;
}

void Frm月报表::按单元统计()
{
    if (lst单元->ListCount() == 0) return;
    MonthlySelection s;
    // With "(所有)" ticked the building's id is sent in place of its rooms: ids holds one L_ID and
    // place says WholeBuilding. Otherwise ids holds the S_ID of each ticked room, so place and ids
    // must change together.
    if (lst单元->Selected(0) && cbo楼->ListIndex() >= 0) {
        s.place = MonthlyPlace::WholeBuilding;
        s.ids = {cbo楼->ItemData(cbo楼->ListIndex()).toLongLong()};
    } else {
        s.place = MonthlyPlace::Rooms;
        for (int i = 1; i < lst单元->ListCount(); ++i)
            if (lst单元->Selected(i)) s.ids.push_back(lst单元->ItemData(i).toLongLong());
    }
    if (s.ids.empty()) {
        MsgBox("请确定室号", vb::vbOKOnly, kMonthlyTitle);
        return;
    }
    if (!selectNaturesAndItems(s)) return;
    runMonthly(*Grd单元, s);
}

void Frm月报表::按楼统计()
{
    MonthlySelection s;
    s.place = MonthlyPlace::Buildings;
    // Starts at 1 because entry 0 is "(所有)" and carries no building id; its tick has already been
    // copied to the buildings.
    for (int i = 1; i < lst楼->ListCount(); ++i)
        if (lst楼->Selected(i)) s.ids.push_back(lst楼->ItemData(i).toLongLong());
    if (s.ids.empty()) {
        MsgBox("请确定楼(门牌)", vb::vbOKOnly, kMonthlyTitle);
        return;
    }
    if (!selectNaturesAndItems(s)) return;
    runMonthly(*Grd楼, s);
}

void Frm月报表::按小区统计()
{
    // Every estate run drops these four tables through the form's own connection before the
    // selection is read. A table that does not exist is no error, but a failed drop ends the
    // method here.
    bool dropped = RunHandler([] {
        for (const char* legacy : {"ZJTJ", "ZJTJ_LS", "QCZJ", "QCZJ_LS"}) db().dropTableIfExists(QString::fromUtf8(legacy));
    });
    if (!dropped) return;
    MonthlySelection s;
    s.place = MonthlyPlace::Estates;
    if (!selectNaturesAndItems(s)) return;
    // An estate ticked twice (the department's and a grant) counts once.
    for (const QString& code : TickedEntryCodes(*List1))
        if (!s.estateCodes.contains(code)) s.estateCodes << code;
    runMonthly(*MSFlexGrid1, s);
}

void Frm月报表::runMonthly(FlexGrid& grid, const MonthlySelection& s)
{
    // Assumes the worst until the last step, so an error or a cancel at any point leaves the flag
    // true without further code.
    runInterrupted_ = true;
    RunHandler([&] {
        ProgressBar1->setValue(0);
        MonthlyReportData data;
        // The worker writes to the local data and leaves the widgets alone, because Qt allows them
        // to be used from the GUI thread only. The grid is touched once run has returned.
        const bool done = run_->run([&](Db& worker, ReportProgress& progress) { data = ReadMonthlyReport(worker, s, &progress); });
        // A cancelled run leaves before the layout, so the grid keeps the figures it had.
        if (!done) return;
        ProgressBar1->setValue(50);
        WaitCursor wait;
        // Layout must come before filling: FillMonthRows reads the months and the opening figures
        // back from the cells written here.
        LayOutMonthRows(grid, data.period, data.opening);
        FillMonthRows(grid, data.lines, printMeasure());
        ProgressBar1->setValue(100);
        runInterrupted_ = false;
    }, ClearingBeforeBox(ErrorBox::numbered(), [this, &grid] {
        // A failed run leaves no figures of an earlier one and no running text beside its box.
        grid.setRows(grid.fixedRows());
        StatusBar1->setPanelText(kReportMessagePanel, kReportRunFailed);
    }));
}

// Builds a text measure for the print font as it is now, so it has to be fetched again after a
// font change. The returned function shares ownership of the meter, which therefore lives as long
// as any copy of the function.
TextMeasure Frm月报表::printMeasure() const
{
    QFont f(printFontName);
    f.setPointSizeF(printFontSize);
    const auto meter = std::make_shared<const TextWidthMeter>(f, MeasureDevice(kScreenDpi));
    return [meter](const QString& text) { return meter->twips(text); };
}

QString Frm月报表::PrintTitle() const
{
    // Goes by the current row, not the ticks. An entry "03 租金" gives "租金月表报"; an entry without a
    // blank gives "月表报" alone.
    const int current = List3->ListIndex();
    if (current < 0) return QStringLiteral("月表报");
    const QString entry = List3->List(current);
    const int blank = entry.indexOf(u' ');
    return (blank < 0 ? QString() : entry.mid(blank + 1).trimmed()) + "月表报";
}

QString Frm月报表::PrintSubtitle() const
{
    const int nature = List2->ListIndex();
    return "统计范围：" + txt标题->text() + " 统计性质：" + (nature >= 0 ? List2->List(nature) : QString()) + " 统计日期：" +
           txtNY[0]->text() + " - " + txtNY[1]->text();
}

bool Frm月报表::printMonthly(FlexGrid& grid)
{
    const QString title = PrintTitle();
    const QString subtitle = PrintSubtitle();
    const float sample = float(printMeasure()(QStringLiteral("测试123")));
    return PrintWithPreview([&] {
        // Declared inside the drawing function, so each call starts again from 22 rows.
        int rowsPerPage = 22;
        PrintGrid(grid, title, subtitle, printFontName, float(printFontSize), sample, rowsPerPage, true, sample / 9, true);
    });
}

bool Frm月报表::按单元打印() { return printMonthly(*Grd单元); }
bool Frm月报表::按楼打印() { return printMonthly(*Grd楼); }
bool Frm月报表::按小区打印() { return printMonthly(*MSFlexGrid1); }

void Frm月报表::cmd打印_Click()
{
    // Kept before the panel is overwritten, so that closing the preview can put the earlier
    // message back.
    const QString before = StatusBar1->panelText(kReportMessagePanel);
    RunHandler([&] {
        WaitCursor wait;
        StatusBar1->setPanelText(kReportMessagePanel, "正在输出到打印机...");
        bool printed = false;
        switch (STab->currentIndex()) {
        case 0: printed = 按单元打印(); break;
        case 1: printed = 按楼打印(); break;
        default: printed = 按小区打印(); break;
        }
        // Closed at the preview: nothing went to the printer.
        StatusBar1->setPanelText(kReportMessagePanel, printed ? QStringLiteral("输出到打印机完成") : before);
    });
}

// The new font counts from the next measuring or printing on. The window's own font and the
// columns already sized do not change.
void Frm月报表::Command1_Click()
{
    const FontChoice chosen = ChooseFont({printFontName, printFontSize}, this);
    printFontName = chosen.face;
    printFontSize = chosen.size;
}

void Frm月报表::Command2_Click()
{
    RunHandler([] { ChoosePrinter(Printer(), {PrinterDialog::Setup}); });
}

void Frm月报表::Grid_MouseUp(FlexGrid& grid, Qt::MouseButton button)
{
    if (button != Qt::RightButton) return;
    RunHandler([&] {
        // Anything but a clear yes leaves without exporting.
        if (MsgBox("是否要输出到Execl文件?", vb::vbYesNo, AppExeName()) != vb::vbYes) return;
        ExportGrid(grid, QString(), QString(), QString(), false);
    });
}
