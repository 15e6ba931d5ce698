/*
 * Builds the refund listing window, checks the user's choices, runs the listing and offers its
 * grid for printing or export. The constructor creates the widgets, then run_, then the signal
 * connections, and calls Form_Load last to fill the lists and dates. A click on the statistics
 * button turns the controls into a query, reads it through run_ with a worker connection, and
 * shapes and shows the rows back in the handler. Printing and the right-click export work from
 * whatever MSFlexGrid1 then holds.
 */
#include "reports/collection_status/frm退款情况统计.h"

#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "reports/collection_status/RefundListingData.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrinting.h"

#include <QCloseEvent>
#include <QTableView>

using namespace reports;

namespace {

// Nine fields for the nine columns set in the constructor. The sign before a heading aligns its
// column, so the amount alone goes to the right.
const QString kRefundFormat =
    QStringLiteral("<序|<地址|<住户|<退  户|<项  目|<年    月|<收  款  日  期|<退  款  日  期|>退  款  金  额");
const QString kAllRefundItems = QStringLiteral("全部项目（默认）");
// Progress goes to the empty panel: panel 1 keeps the listing's own texts.
constexpr int kRefundProgressPanel = 2;

} // namespace

frm退款情况统计::frm退款情况统计(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm退款情况统计");
    setWindowTitle("退款情况统计");
    QFont screenFont = font();
    screenFont.setFamily("微软雅黑");
    screenFont.setPointSizeF(9);
    setFont(screenFont);

    Label1[0] = named(new QLabel("管理处(所)", this), "Label1", 0);
    Combo1 = named(new ComboBox(this), "Combo1");
    Label1[1] = named(new QLabel("收费项目", this), "Label1", 1);
    Combo2 = named(new ComboBox(this), "Combo2");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setCols(9);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kRefundFormat);
    Label1[2] = named(new QLabel("统计日期", this), "Label1", 2);
    Text1[0] = named(new QLineEdit(this), "Text1", 0);
    Text1[1] = named(new QLineEdit(this), "Text1", 1);
    Command1 = named(new QPushButton("统计", this), "Command1");
    Command2 = named(new QPushButton("打印", this), "Command2");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, {}, 0, true);
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);
    for (ComboBox* box : {Combo1, Combo2}) box->setMinimumWidth(twipsToPixels(2325));

    form::column(this, {form::row({Label1[0], {Combo1, 1}, Label1[1], {Combo2, 1}}),
                        {MSFlexGrid1, 1},
                        form::row({Label1[2], Text1[0], Text1[1], form::stretch, Command1, Command2}),
                        StatusBar1});
    // Each call links one pair, so the calls follow the chain: office, grid, item, the two
    // buttons, then the two dates.
    setTabOrder(Combo1, MSFlexGrid1);
    setTabOrder(MSFlexGrid1, Combo2);
    setTabOrder(Combo2, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Text1[0]);
    setTabOrder(Text1[0], Text1[1]);
    form::setStartingSize(*this, {twipsToPixels(8355), twipsToPixels(5625)});

    // The run's end replaces panel 1's running text.
    run_ = std::make_unique<ReportRun>(
        Command1, [this](const QString& text) { StatusBar1->setPanelText(kRefundProgressPanel, text); },
        [this](const QString& text) { StatusBar1->setPanelText(1, text); });
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }}});
    MSFlexGrid1->view()->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MSFlexGrid1->view()->viewport(), &QWidget::customContextMenuRequested, this,
            [this] { MSFlexGrid1_MouseUp(Qt::RightButton); });
    // Comes last because it fills the combo boxes and date boxes created above.
    Form_Load();
}

frm退款情况统计::~frm退款情况统计() = default;

void frm退款情况统计::closeEvent(QCloseEvent* event)
{
    // run_ decides first: when it refuses the close, the base handler is not called.
    if (!run_->refusesClose(*event)) QWidget::closeEvent(event);
}

void frm退款情况统计::Form_Load()
{
    // A failing list leaves the lists filled as far as they came.
    RunHandler(
        [this] {
            CenterInMDI(*this);
            FillOfficeList(*Combo1, OfficeFilter::residentialOrMixedDepartmentActiveWithRight());
            Combo2->Clear();
            // Must stay entry 0: Command1_Click reads index 0 as "no item filter" and collects the
            // real items from index 1.
            Combo2->AddItem(kAllRefundItems);
            data::reference::ChargeItemQuery items;
            items.currentOnly = true;
            for (const auto& item : data::reference::ChargeItems(db(), items)) Combo2->AddItem(item.entry());
            Combo2->setListIndex(0);
            for (QLineEdit* box : Text1) box->setText(Today().toString("yyyy/MM/dd"));
        },
        ErrorBox::procedure("Form_Load"));
}

void frm退款情况统计::Command1_Click()
{
    // The button that starts a run also cancels one. Without this return, a click during a run
    // would go on to start another.
    if (run_->cancelIfRunning()) return;
    // Both texts must be dates before the query is built, because the parse results are
    // dereferenced there without a check. The focus goes to the first box that fails.
    for (QLineEdit* box : Text1)
        if (!vbIsDate(box->text())) {
            MsgBox("非法日期", vb::vbOKOnly, AppExeName());
            box->setFocus();
            return;
        }
    if (Combo1->ListIndex() < 0) {
        MsgBox("请选择管理处", vb::vbOKOnly, AppExeName());
        return;
    }
    RunHandler(
        [this] {
            StatusBar1->setPanelText(1, "正在统计，请稍等。。。。。。");
            // Leaves just the header row, so a run that is cancelled or fails does not show the
            // rows of an earlier one.
            MSFlexGrid1->setRows(1);
            RefundListingQuery q;
            q.office = EntryCode(Combo1->Text());
            // At index 0 q.item keeps its default; from index 1 on it gets the code taken from the
            // chosen entry.
            if (Combo2->ListIndex() > 0) q.item = EntryCode(Combo2->Text());
            q.from = parseVbDate(Text1[0]->text())->date();
            q.to = parseVbDate(Text1[1]->text())->date();
            QStringList entries;
            // Starts at 1 to skip the entry for all items. RefundListing gets the full item list
            // even when the query names a single item.
            for (int i = 1; i < Combo2->ListCount(); ++i) entries << Combo2->List(i);
            const auto refunds = run_->read("正在读取退款", [&](Db& worker) { return ReadRefundListing(worker, q); });
            // Without a result the handler ends here: the grid stays at its header and the
            // completion text is not written.
            if (!refunds) return;
            const std::vector<QStringList> rows = RefundListing(*refunds, entries);
            FillReportGrid(*MSFlexGrid1, int(rows.size()), [&](int i) { return rows[size_t(i)]; }, {}, 90, false);
            FitColumnWidths(*MSFlexGrid1, windowTextMeasure(*this));
            StatusBar1->setPanelText(1, "统计完成！");
        },
        ErrorBox::procedure("Command1_click"));
}

QString frm退款情况统计::PrintSubtitle() const
{
    return "管理处：" + Combo1->Text() + "  统计日期：" + Text1[0]->text() + "-" + Text1[1]->text() + "  收费项目：" +
           Combo2->Text();
}

void frm退款情况统计::Command2_Click()
{
    RunHandler([this] {
        // Subtitle and sample width are taken once, before the preview, so the callback uses the
        // same values however often it is called.
        const QString subtitle = PrintSubtitle();
        const float sample = float(windowTextMeasure(*this)(QStringLiteral("测试123")));
        PrintWithPreview([&] {
            // Declared inside the callback, so each call hands PrintGrid a variable that starts at
            // 0.
            int rows = 0;
            PrintGrid(*MSFlexGrid1, "退款情况统计", subtitle, font().family(), float(font().pointSizeF()), sample, rows,
                      true, sample / 9, true);
        });
    });
}

void frm退款情况统计::MSFlexGrid1_MouseUp(Qt::MouseButton button)
{
    // The context menu connection passes the right button; a call with another button does
    // nothing. The export then still needs an explicit Yes.
    if (button != Qt::RightButton) return;
    if (MsgBox("是否要输出到Execl文件?", vb::vbYesNo, AppExeName()) != vb::vbYes) return;
    RunHandler([this] { ExportGrid(*MSFlexGrid1, QString(), QString(), QString(), false); });
}
