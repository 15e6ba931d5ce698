/*
 * Builds the common window and drives one report run from ticked lists to filled grid, leaving
 * headers, query and row layout to the derived screens. Form_Load fills the two lists and sets the
 * date, so it has to come before a useful run. Command1_Click copies the ticked codes and the date
 * into a selection, hands read() to run_ and calls fill() once the run reports success. While a
 * run is under way, the same button and the window's close both turn into a cancel.
 */
#include "reports/arrears/ArrearsScreen.h"

#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "reports/frame/ReportFrame.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>

namespace reports::arrears {

namespace {
const QString kFetching = QStringLiteral("正在从服务器上获取数据，数据量可能比较大，请耐心等待......");
const QString kCounting = QStringLiteral("正在统计从服务器上获得的数据，请稍等......");

// The description alone, information icon, the program file's name as title.
ErrorBox arrearsErrorBox(std::function<void()> before)
{
    return {[](long, const QString& description) { return description; }, vb::vbInformation, AppExeName(), true,
            std::move(before), {}};
}

// The label serves as a colour holder: its palette carries the shade though it is never shown
// here. The Window role only paints with autoFillBackground on, so both are set together.
void colourLabel(QLabel* label, VbColor colour)
{
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    label->setPalette(p);
    label->hide();
}
} // namespace

// Only builds and wires the controls. The pure virtual hooks can't be reached while the base is
// under construction, so lists, date and headers wait for Form_Load, called on the finished
// object.
ArrearsScreen::ArrearsScreen(const QString& name, const QString& caption, QWidget* parent, const ArrearsFrameCaptions& frames)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    Frame1 = named(new QGroupBox(frames.offices, this), "Frame1");
    List1 = named(new ListBox(Frame1), "List1");
    Check1 = named(new QCheckBox("全部", Frame1), "Check1");
    Frame2 = named(new QGroupBox(frames.items, this), "Frame2");
    List2 = named(new ListBox(Frame2), "List2");
    Check2 = named(new QCheckBox("全部", Frame2), "Check2");
    for (ListBox* l : {List1, List2}) l->setSelectionMode(QAbstractItemView::MultiSelection);
    form::column(Frame1, {{List1, 1}, form::row({form::stretch, Check1})});
    form::column(Frame2, {{List2, 1}, form::row({form::stretch, Check2})});
    Frame1->setMinimumWidth(twipsToPixels(3200));
    Frame2->setMinimumWidth(twipsToPixels(3200));
    Frame2->setMinimumHeight(twipsToPixels(3000));

    Picture1 = named(new QWidget(this), "Picture1");
    Label1[0] = named(new QLabel("截止日期", Picture1), "Label1", 0);
    for (int i = 1; i <= 3; ++i) Label1[size_t(i)] = named(new QLabel(Picture1), "Label1", i);
    colourLabel(Label1[1], shades_.first);
    colourLabel(Label1[2], shades_.window);
    colourLabel(Label1[3], shades_.third);
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    DTPicker1->setDisplayFormat("yyyy-MM-dd");
    DTPicker1->setCalendarPopup(true);
    Check3 = named(new QCheckBox("显示终止项目", Picture1), "Check3");
    Command1 = named(new QPushButton("统计", Picture1), "Command1");
    Command2 = named(new QPushButton("导出EXCEL", Picture1), "Command2");
    Command3 = named(new QPushButton("退出", Picture1), "Command3");
    form::column(Picture1, {form::row({Label1[0], DTPicker1, Check3, Command1, Command2, form::stretch, Command3})});

    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);
    form::column(this, {{form::row({form::column({{Frame1, 1}, Frame2}), {MSFlexGrid1, 1}}), 1}, Picture1, StatusBar1});
    form::setStartingSize(*this, {1000, 640});

    // An empty progress text is skipped, so the panel keeps its last message instead of going
    // blank.
    run_ = std::make_unique<ReportRun>(Command1, [this](const QString& text) {
        if (!text.isEmpty()) StatusBar1->setPanelText(kReportMessagePanel, text);
    });
    // clicked fires on the user's action but not on setChecked, so code may change a box without
    // running its handler.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { DTPicker1_Change(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});
}

ArrearsScreen::~ArrearsScreen() = default;

void ArrearsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void ArrearsScreen::closeEvent(QCloseEvent* event)
{
    // A close during a run only cancels it and keeps the window, because the run's callbacks use
    // this object. The window closes on a later attempt, when nothing is running.
    if (run_->cancelIfRunning()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Returns the entries in list order, ticked or not; an empty list gives an empty result.
QStringList ArrearsScreen::entries(const ListBox& list) const
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
}

void ArrearsScreen::loadItems(bool atLoad)
{
    List2->Clear();
    data::reference::ChargeItemQuery q;
    q.currentOnly = !Check3->isChecked();
    // Length order needs both the first load and the derived screen's consent; a reload from
    // Check3 uses plain code order.
    q.order = atLoad && itemsByLengthAtLoad() ? data::reference::ListOrder::ByCodeLength : data::reference::ListOrder::ByCode;
    for (const auto& item : data::reference::ChargeItems(db(), q)) List2->AddItem(item.code + " " + item.name);
}

void ArrearsScreen::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        // The department's estates, then the granted ones (an estate can show twice).
        List1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixed())) List1->AddItem(entry);
        loadItems(true);
        // setDate would emit dateChanged and run setHeaders through DTPicker1_Change, but emits
        // nothing if the date is already today's. Blocking the signal and calling setHeaders
        // directly gives one call in both cases.
        const QSignalBlocker quiet(DTPicker1);
        DTPicker1->setDate(Today());
        setHeaders(DTPicker1->date());
    }, arrearsErrorBox({}));
}

void ArrearsScreen::Check1_Click() { TickAll(*List1, Check1->isChecked()); }

void ArrearsScreen::Check2_Click() { TickAll(*List2, Check2->isChecked()); }

void ArrearsScreen::Check3_Click()
{
    RunHandler([this] { loadItems(false); }, arrearsErrorBox({}));
}

// setHeaders also cuts the grid to its header row, so figures of the previous date don't stay
// under the new headings.
void ArrearsScreen::DTPicker1_Change() { setHeaders(DTPicker1->date()); }

void ArrearsScreen::Command1_Click()
{
    // Has to come first: during a run this click means cancel, and going on would clear the grid
    // and start another run.
    if (run_->cancelIfRunning()) return;
    ArrearsSelection s;
    s.cutoff = DTPicker1->date();
    s.officeCodes = TickedEntryCodes(*List1);
    s.itemCodes = TickedEntryCodes(*List2);
    // An estate can be listed twice and ticked twice, so codes 01, 03, 01 become 01, 03.
    s.officeCodes.removeDuplicates();
    if (s.officeCodes.isEmpty()) {
        MsgBox("请选择管理处！", vb::vbInformation, AppExeName());
        return;
    }
    if (s.itemCodes.isEmpty()) {
        MsgBox("请选择收费项目！", vb::vbInformation, AppExeName());
        return;
    }
    WaitCursor wait;
    StatusBar1->setPanelText(kReportMessagePanel, kFetching);
    // Cut first: a failed or cancelled run leaves no figures of an earlier one.
    MSFlexGrid1->setRows(1);
    bool hidden = false;
    // Handed to the error box for failures. If fill() throws, hidden is still true and the grid is
    // shown again; a failure in the run finds it visible and changes only the panel text.
    const auto restore = [&] {
        if (hidden) MSFlexGrid1->show();
        const QString text = failureText();
        if (!text.isEmpty()) StatusBar1->setPanelText(kReportMessagePanel, text);
    };
    RunHandler([&] {
        // The lambda holds s by reference, which works because run() returns its result before
        // this function ends. It reads the copied selection, not the controls.
        const bool done = run_->run([&](Db& worker, ReportProgress& progress) {
            progress.step(kFetching);
            if (BeforeRead) BeforeRead(worker);
            read(worker, s);
        });
        if (!done) return;
        StatusBar1->setPanelText(kReportMessagePanel, kCounting);
        // Hidden so that the grid isn't repainted for each cell written; the flag follows at once
        // so restore knows to undo it.
        MSFlexGrid1->hide();
        hidden = true;
        // Takes no arguments, so read() must have kept its rows in the derived screen. Widgets are
        // touched here, after the run, and not inside it.
        fill();
        MSFlexGrid1->show();
        hidden = false;
        StatusBar1->setPanelText(kReportMessagePanel, "统计完成！");
    }, arrearsErrorBox(restore));
}

void ArrearsScreen::Command3_Click() { UnloadWindow(*this); }

} // namespace reports::arrears
