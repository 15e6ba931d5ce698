/*
 * Builds a window of tick lists, a grid and a floating totals panel, reads the ticked offices on a
 * run's worker and writes the results once the run has returned. Form_Load fills the lists and
 * gives matrix_ its items and natures, so it has to come before a run. Command1_Click copies the
 * choices out of the widgets, collects rows or a stored exception per office, then passes the rows
 * through matrix_ into the grid. The running totals go to Text2 and end as the grand total row.
 * Printing and export work from the grid, with the date boxes and mPayMethodsText for the titles.
 */
#include "reports/summaries/frm收费汇总.h"
#include "platform/db/Transaction.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "data/reference/Staff.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportFrame.h"
#include "reports/summaries/CollectionSummaryGrid.h"
#include "reports/summaries/CollectionSummaryPrint.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QTime>
#include <exception>

using namespace reports;

namespace {
const QString kSummaryCaption = QStringLiteral("收费汇总");

// A failure of a run: the box shows the number, a blank and the description, no icon.
ErrorBox summaryFailureBox()
{
    ErrorBox box = ErrorBox::numbered(AppExeName());
    box.style = vb::vbOKOnly;
    return box;
}

ListBox* summaryTickList(QWidget* parent, const char* name)
{
    ListBox* list = named(new ListBox(parent), name);
    list->setCheckBoxStyle(true);
    return list;
}

// Returns the data stored beside the ticked entries, in list order. Form_Load stores the plain
// code there, so the shown text, which also has a name and perhaps an end date, needs no cutting
// up.
QStringList summaryTickedData(const ListBox& list)
{
    QStringList codes;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i)) codes << list.ItemData(i).toString();
    return codes;
}

// One ticked office as read for the run.
struct SummaryOfficeResult {
    // Position among the ticked offices, counted from 1, not the place in Combo1: ticks on entries
    // 0 and 3 give numbers 1 and 2.
    int number = 0;
    QString name;
    std::vector<CollectionSummaryRow> rows;
};
} // namespace

frm收费汇总::frm收费汇总(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm收费汇总");
    setWindowTitle(kSummaryCaption);
    QFont windowFont(QStringLiteral("微软雅黑"));
    windowFont.setPointSizeF(9);
    setFont(windowFont);

    Grid1 = named(new FlexGrid(this), "Grid1");
    Grid1->setCols(8);
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setMergeCells(1);
    Grid1->setFormatString(kCollectionSummaryFormat);

    const std::array<const char*, 7> captions = {"管理处(小区)", "统计日期范围", "房屋性质", "收费项目", "", "收款人", "收款方式"};
    // Index 4 is left out and Label2[4] stays null, so a loop over the whole array has to skip it.
    for (int i : {0, 1, 2, 3, 5, 6}) Label2[size_t(i)] = named(new QLabel(captions[size_t(i)], this), "Label2", i);
    for (int i = 0; i < 4; ++i) Check1[size_t(i)] = named(new QCheckBox("全部", this), "Check1", i);
    Combo1 = summaryTickList(this, "Combo1");
    List1 = summaryTickList(this, "List1");
    List2 = summaryTickList(this, "List2");
    List3 = summaryTickList(this, "List3");
    for (int i = 0; i < 2; ++i) Text1[size_t(i)] = named(new QLineEdit(this), "Text1", i);
    Combo3 = named(new ComboBox(this), "Combo3");
    Combo3->setEditable(true);
    Command1 = named(new QPushButton("汇总确定", this), "Command1");
    Command2 = named(new QPushButton("打印", this), "Command2");
    Command4 = named(new QPushButton("显示合计", this), "Command4");
    Command5 = named(new QPushButton("输出至Excel", this), "Command5");
    Command6 = named(new QPushButton("退出", this), "Command6");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    // Panels are addressed from 1 in the order they are added here: panel 1 is the "状态：" caption
    // and panel 2 the text that a run writes and that opens the totals when clicked. A panel
    // inserted before them would shift both numbers.
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "状态：");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    auto listColumn = [&](int label, int check, ListBox* list, int widthTwips) {
        list->setMinimumWidth(twipsToPixels(widthTwips));
        return form::column({form::row({Label2[size_t(label)], form::stretch, Check1[size_t(check)]}), {list, 1}});
    };
    auto* dates = form::column({Label2[1], Text1[0], Text1[1], form::stretch, Label2[5], Combo3, form::stretch});
    auto* buttons = form::column({Command1, Command2, Command4, Command5, form::stretch, Command6});
    form::column(this, {{Grid1, 3},
                        {form::row({{listColumn(0, 0, Combo1, 2985), 3}, {listColumn(2, 1, List1, 1935), 2},
                                    {listColumn(3, 2, List2, 2325), 2}, {listColumn(6, 3, List3, 2055), 2}, dates,
                                    buttons}),
                         2},
                        ProgressBar1,
                        StatusBar1});

    // The totals panel floats over the grid.
    Picture1 = named(new DragPanel("合计信息", this), "Picture1");
    Picture1->closePicture()->hide();
    if (auto* strip = Picture1->findChild<QLabel*>("caption")) {
        QFont stripFont(QStringLiteral("微软雅黑"));
        stripFont.setPointSizeF(10.5);
        strip->setFont(stripFont);
        strip->setStyleSheet("background-color: #0A246A; color: white; padding: 1px 4px;");
    }
    const std::array<const char*, 4> totalCaptions = {"合计收入旧租", "合计收入新租", "合计收入", "合计单据数"};
    for (int i = 0; i < 4; ++i) {
        Label1[size_t(i)] = named(new QLabel(totalCaptions[size_t(i)], Picture1), "Label1", i);
        Text2[size_t(i)] = named(new QLineEdit(Picture1), "Text2", i);
        Text2[size_t(i)]->setMinimumWidth(twipsToPixels(1965));
    }
    Command3 = named(new QPushButton("确定", Picture1), "Command3");
    form::Fields totals;
    // Captions and boxes are numbered differently: Text2 starts with the document count, whose
    // caption is the last one, Label1[3]. Text2[1] to Text2[3] then pair with Label1[0] to
    // Label1[2]. Text2 has to keep this order because a run copies its four totals into it index
    // by index.
    totals.add(Label1[3], Text2[0]).next().add(Label1[0], Text2[1]).next().add(Label1[1], Text2[2]).next().add(
        Label1[2], Text2[3]);
    // The cast is unchecked and relies on DragPanel using a QVBoxLayout as its own layout.
    static_cast<QVBoxLayout*>(Picture1->layout())->addLayout(totals.layout());
    static_cast<QVBoxLayout*>(Picture1->layout())->addLayout(form::row({form::stretch, Command3}));
    Picture1->move(twipsToPixels(3225), twipsToPixels(1590));

    form::setStartingSize(*this, {twipsToPixels(12375), twipsToPixels(8340)}, true);

    // The run's end replaces panel 2's running text.
    run_ = std::make_unique<ReportRun>(
        Command1,
        [this](const QString& text) {
            // Only a text that is a whole number moves the bar: "50" sets it to 50, while words
            // leave it where it stands.
            bool ok = false;
            const int percent = text.toInt(&ok);
            if (ok) ProgressBar1->setValue(percent);
        },
        [this](const QString& text) { StatusBar1->setPanelText(2, text); });

    // clicked comes from the user's action and not from setChecked, so setting a box in code does
    // not tick or clear its list.
    for (int i = 0; i < 4; ++i) connect(Check1[size_t(i)], &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
    StatusBar1->PanelClick = [this](int panel) { StatusBar1_PanelClick(panel); };
    // Comes last because it fills the lists, boxes and grid created above.
    Form_Load();
}

frm收费汇总::~frm收费汇总() = default;

void frm收费汇总::closeEvent(QCloseEvent* event)
{
    // The run's reads go on in a worker: stop them before the window goes.
    if (run_->cancelIfRunning()) {
        // The window stays open while the run is being stopped, since the run's callbacks write to
        // its widgets. Nothing here repeats the close, so the user closes again once the run has
        // ended.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frm收费汇总::Form_Load()
{
    RunHandler([this] {
        CenterInMDI(*this);
        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixed())) Combo1->AddItem(entry);
        List1->Clear();
        QStringList natureEntries;
        for (const auto& n : data::reference::HouseNatures(db(), data::reference::ListOrder::ByCode)) {
            // The same text, code, blank and name, goes into the list and, in the same order, into
            // the matrix.
            natureEntries << n.code + u' ' + n.name;
            List1->AddItem(natureEntries.back(), n.code);
        }
        List3->Clear();
        for (const QString& method : PaymentMethodNames(db())) List3->AddItem(method);
        Combo3->Clear();
        Combo3->AddItem("选择全部");
        for (const auto& staff : data::reference::DepartmentStaff(db(), currentUser().gDeptCode))
            Combo3->AddItem(staff.name);
        Combo3->setListIndex(0);
        List2->Clear();
        data::reference::ChargeItemQuery itemQuery;
        itemQuery.order = data::reference::ListOrder::ById;
        std::vector<std::pair<QString, QString>> items;
        for (const auto& item : data::reference::ChargeItems(db(), itemQuery)) {
            // The list shows the name together with its end date, whereas the matrix below gets
            // the bare name. The code is stored as data because the run selects by it.
            List2->AddItem(item.code + u'\t' + ChargeItemText(item.name, item.endDate, "yyyy-MM-dd"), item.code);
            items.emplace_back(item.code, item.name);
        }
        matrix_ = CollectionSummaryMatrix(items, natureEntries);
        fillDefaultDates();
        // Leaves the heading row alone. Printing and export take a row count of 1 to mean that
        // there is nothing to put out.
        Grid1->setRows(1);
        for (int c = 0; c < Grid1->cols(); ++c) Grid1->setFixedAlignment(c, flex::AlignCenterCenter);
        for (int c = 0; c <= 2; ++c) Grid1->setMergeCol(c, true);
    });
}

void frm收费汇总::fillDefaultDates()
{
    const QDate today = Today();
    const QString month = today.toString("yyyy/MM");
    Text1[0]->setText(month + "/01");
    // Counts down from 31 to the last day the month has: in February 2023 the days 31, 30 and 29
    // are invalid and 28 stays, giving "2023/02/28".
    int day = 31;
    while (!QDate(today.year(), today.month(), day).isValid()) --day;
    Text1[1]->setText(month + "/" + QString::number(day));
}

void frm收费汇总::Check1_Click(int index)
{
    // The order has to match the Check1 boxes as the constructor lays them out: 0 offices, 1
    // natures, 2 items, 3 methods.
    ListBox* lists[] = {Combo1, List1, List2, List3};
    TickAll(*lists[index], Check1[size_t(index)]->isChecked());
}

void frm收费汇总::Command3_Click() { Picture1->hide(); }

void frm收费汇总::Command4_Click()
{
    Picture1->show();
    Picture1->raise();
}

void frm收费汇总::StatusBar1_PanelClick(int panel)
{
    if (panel == 2) Command4_Click();
}

void frm收费汇总::Command6_Click() { UnloadWindow(*this); }

QString frm收费汇总::chosenCollector() const
{
    const QString text = Combo3->currentText();
    // The first entry, "选择全部", is found at index 0 and gives an empty text. A name missing from
    // the list is found at -1 and is returned as it stands. An emptied box returns an empty text
    // as well, which ExportLine treats as no collector.
    const int index = Combo3->findText(text, Qt::MatchExactly);
    // Entry 0 is every collector; a typed name that is no entry compares as typed.
    return index == 0 ? QString() : text;
}

QString frm收费汇总::ExportLine() const
{
    QString line = "统计日期：" + Text1[0]->text() + "至" + Text1[1]->text() + " 收款方式：" + mPayMethodsText;
    const QString collector = chosenCollector();
    if (!collector.isEmpty()) line += " 收款人：" + collector;
    return line;
}

void frm收费汇总::Command5_Click()
{
    // ShowExcelExport is a hook that may be unset; the button then does nothing.
    if (Grid1->rows() <= 1 || !ShowExcelExport) return;
    ExcelExportRequest request = GridExportRequest(*Grid1, kSummaryCaption, kSummaryCaption);
    request.secondTitle = ExportLine();
    ShowExcelExport(request);
}

void frm收费汇总::Command2_Click()
{
    if (Grid1->rows() <= 1) return;
    RunHandler([this] { PrintWithPreview([this] { PrintCollectionSummary(*Grid1, Text1[0]->text(), Text1[1]->text()); }); },
               ErrorBox::numbered(AppExeName()));
}

// Runs in three stages: check and copy the choices on the window's thread, read the offices on the
// worker, then write grid and totals back on the window's thread. The same button starts and stops
// a run.
void frm收费汇总::Command1_Click()
{
    // Has to stay first: a click during a run arrives while the earlier call is still inside
    // run(), and it must not change mPayMethodsText or the progress display.
    if (run_->cancelIfRunning()) return;
    const std::pair<ListBox*, const char*> checks[] = {{Combo1, "请勾选管理处！"},
                                                       {List1, "请勾选房屋性质！"},
                                                       {List2, "请勾选收费项目！"},
                                                       {List3, "请勾选收款方式！"}};
    // Checked in this order, and the first list without a tick ends the click with its message.
    for (const auto& [list, message] : checks)
        if (!list->AnySelected()) {
            MsgBox(message, vb::vbInformation, "系统提示");
            return;
        }
    CollectionSummarySelection s;
    s.methods = TickedTexts(*List3);
    QStringList quoted;
    for (const QString& m : s.methods) quoted << "'" + m + "'";
    mPayMethodsText = quoted.join(',');
    const auto from = parseVbDate(Text1[0]->text());
    const auto to = parseVbDate(Text1[1]->text());
    if (!from || !to) {
        MsgBox("日期非法", vb::vbOKOnly, AppExeName());
        return;
    }
    s.from = from->date();
    s.to = to->date();
    // Takes the year from the front of the text, so "2024/03/01" gives "2024". This relies on the
    // year standing first, as fillDefaultDates writes it.
    s.startYear = Text1[0]->text().left(4);
    s.natureCodes = summaryTickedData(*List1);
    s.itemCodes = summaryTickedData(*List2);
    s.collector = chosenCollector();

    std::vector<SummaryOfficeResult> offices;
    struct Ticked {
        int number;
        QString code, name;
    };
    std::vector<Ticked> ticked;
    const int entries = Combo1->ListCount();
    std::vector<bool> tickedAt;   // read here: the worker never touches the window
    for (int i = 0; i < entries; ++i) {
        tickedAt.push_back(Combo1->Selected(i));
        if (tickedAt.back()) {
            const QString entry = Combo1->List(i);
            const qsizetype blank = entry.indexOf(u' ');
            // The entry is cut at its first blank: "01 东区" gives the name "东区", and an entry
            // without a blank gives an empty name.
            ticked.push_back({int(ticked.size()) + 1, OfficeCodeOf(entry), blank < 0 ? QString() : entry.mid(blank + 1)});
        }
    }

    StatusBar1->setPanelText(1, "状态：");
    StatusBar1->setPanelText(2, "正在进行统计,请稍等......");
    QElapsedTimer clock;
    clock.start();
    ProgressBar1->setValue(0);
    // Together with failure this tells three endings apart: done is a full run, a set failure is
    // an error outside the office reads, and neither of them is a cancel.
    bool done = false;
    std::exception_ptr failure;
    // A failed office is skipped and the run goes on with the next; its box follows the run.
    std::vector<std::exception_ptr> officeFailures;
    {
        WaitCursor wait;
        try {
            done = run_->run([&](Db& worker, ReportProgress& progress) {
                // Walks ticked in step with the ticks: if entries 1 and 4 are ticked, i = 1 takes
                // ticked[0] and i = 4 takes ticked[1].
                size_t next = 0;
                for (int i = 0; i < entries; ++i) {
                    if (tickedAt[size_t(i)]) {
                        const Ticked& office = ticked[next++];
                        try {
                            // Lives for one office. It is destroyed before the catch body runs, so
                            // the next office starts with a savepoint of its own.
                            const ReadSavepoint officeReads(worker);
                            if (BeforeOfficeSummary) BeforeOfficeSummary(worker, office.number);
                            offices.push_back({office.number, office.name, CollectionSummaryRows(worker, office.code, s)});
                        } catch (const std::exception&) {
                            progress.check();   // a cancel that broke a statement ends the run
                            // Kept as an exception pointer because the box has to be shown from
                            // the window's thread, after the run.
                            officeFailures.push_back(std::current_exception());
                        }
                    }
                    // Sent as a bare number, the form the bar's callback accepts. Four entries
                    // give 0, 25, 50 and 75, as the division drops the remainder; the full 100 is
                    // set after the grand total. Unticked entries count as steps too.
                    progress.step(QString::number(entries == 1 ? 100 : i * 100 / entries));
                }
            });
        } catch (...) {
            failure = std::current_exception();
        }
    }
    const bool cancelled = !done && !failure;
    if (cancelled) {   // grid and totals as they were, unless an office's box is to follow
        if (officeFailures.empty()) return;
        // A cancel after a failed office shows that office's box over an emptied grid, not a part
        // of the figures.
        offices.clear();
    }

    // The offices read are written before any box, so that no earlier run's figures stand beside
    // it; a failure outside them ends the run with its box.
    for (QLineEdit* t : Text2) t->setText("0");
    Grid1->setRows(1);
    SummaryGroup group;
    const TextMeasure measure = windowTextMeasure(*this);
    // The totals are carried as texts in the order of Text2, and AddOfficeTotals returns the new
    // sums after each office.
    QStringList shown = {"0", "0", "0", "0"};
    for (const SummaryOfficeResult& office : offices) {
        // matrix_ is used again for each office; without the clear the amounts of the previous
        // office would be added to this one. After the loop it holds the last office written.
        matrix_.clear();
        for (const CollectionSummaryRow& row : office.rows) matrix_.add(row);
        const OfficeTotals totals = AppendOfficeBlock(*Grid1, matrix_, office.number, office.name, group, measure);
        shown = AddOfficeTotals(shown, totals);
        for (int i = 0; i < 4; ++i) Text2[size_t(i)]->setText(shown[i]);
    }
    // Rethrown inside RunHandler so that each failed office gets its own box, in the order the
    // offices were read.
    for (const std::exception_ptr& officeFailure : officeFailures)
        RunHandler([&] { std::rethrow_exception(officeFailure); }, summaryFailureBox());
    if (cancelled) return;
    // The offices read before the failure stay in the grid, but without a grand total.
    if (failure) {
        RunHandler([&] { std::rethrow_exception(failure); }, summaryFailureBox());
        return;
    }
    // Reached only by a run that went through to the end. An office that failed has added nothing
    // to these sums.
    AppendGrandTotal(*Grid1, shown, measure);
    ProgressBar1->setValue(100);
    // Milliseconds divided by 1000.0 keep their fraction: 1534 shows as 1.534.
    StatusBar1->setPanelText(2, "统计完成!耗时" + QString::number(clock.elapsed() / 1000.0) + "秒");
}
