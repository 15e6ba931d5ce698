/*
 * Previews and prints the bills of a work table one at a time. prepare names the table, Form_Load
 * takes the paper size and the layout, and Form_Activate reads the bills into bills_, where
 * position_ marks the current one counted from 1. moveTo changes position_ alone, so a caller then
 * runs LoadBillItems before it draws, else the new bill would appear with the old one's lines.
 * Screen and printer share PrintSource, called with another target and with a divisor of 2 for
 * half size or 1 for full size.
 */
#include "output/merged_bill/frmHeBinPrint.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyedToolbar.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStyle>
#include <cmath>

namespace {
// The error a cancelled print dialog raises.
constexpr int kMergedBillPrintCancelled = 32755;
constexpr QSize kMergedBillStartingSize{760, 560};
} // namespace

frmHeBinPrint::frmHeBinPrint(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmHeBinPrint");
    setWindowTitle("合并单据打印");

    Toolbar1 = named(new QToolBar(this), "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const ToolbarButton buttons[] = {
        {"Print", "打印", "Print", QStyle::SP_DialogSaveButton},
        {"Exit", "退出", "Exit", QStyle::SP_DialogCloseButton},
        {"SetupPrint", "打印设置", "Printer Setup", QStyle::SP_FileDialogDetailedView},
        {nullptr, nullptr, nullptr, {}},
        {"MF", "第一张", "", QStyle::SP_MediaSkipBackward},
        {"MP", "上一张", "", QStyle::SP_MediaSeekBackward},
        {"MN", "下一张", "", QStyle::SP_MediaSeekForward},
        {"ML", "最后一张", "", QStyle::SP_MediaSkipForward},
        {nullptr, nullptr, nullptr, {}},
        {"Change", "缩放", "", QStyle::SP_TitleBarMaxButton},
    };
    AddToolbarButtons(*Toolbar1, buttons, [this](const QString& key) { Toolbar1_ButtonClick(key); });
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setReadOnly(true);
    Text1->setFixedWidth(Text1->fontMetrics().horizontalAdvance("10000%"));

    PicBOX = named(new MergedBillArea(this), "PicBOX");
    PicBOX->setAutoFillBackground(true);
    PicBOX->setBackgroundRole(QPalette::Dark);
    picPrint = named(new MergedBillPicture(PicBOX), "picPrint");
    VScroll1 = named(new QScrollBar(Qt::Vertical, PicBOX), "VScroll1");
    HScroll1 = named(new QScrollBar(Qt::Horizontal, PicBOX), "HScroll1");
    picPrint->onClick = [this] { picPrint_Click(); };
    PicBOX->onResize = [this] { PicBOX_Resize(); };
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Text);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    form::column(this, {form::row({{Toolbar1, 1}, Text1}), {PicBOX, 1}, StatusBar1})->setContentsMargins(0, 0, 0, 0);
    form::setStartingSize(*this, kMergedBillStartingSize);
    // Loading comes last because it writes Text1 and places picPrint and the bars, all of which
    // must exist by then.
    Form_Load();
}

QSize frmHeBinPrint::sizeHint() const
{
    return kMergedBillStartingSize.expandedTo(minimumSizeHint());
}

const Row* frmHeBinPrint::currentBill() const
{
    // The pointer leads into bills_ and goes stale once Form_Activate clears the list; position 0
    // gives null.
    return position_ >= 1 && position_ <= int(bills_.size()) ? &bills_[size_t(position_ - 1)] : nullptr;
}

void frmHeBinPrint::prepare(const MergedBillRequest& request)
{
    const QString previous = workTable_;
    request_ = request;
    workTable_ = MergedBillWorkTable(request.workTableSuffix);
    // A repeated name is not dropped, since the next activation reads that very table.
    if (!previous.isEmpty() && previous != workTable_) db().dropTableIfExists(previous);
}

void frmHeBinPrint::Form_Load()
{
    CenterInMDI(*this);
    picPrint->canvas().setScaleMode(ScaleUnit::Millimeters);
    Canvas& printer = Printer();
    printer.setScaleMode(ScaleUnit::Millimeters);
    SkippedBills = 0;
    loadCancelled_ = false;
    // On paper that is not user-defined the printer choice must be accepted to go on; what was
    // chosen is not tested again. A cancel returns before size, zoom and layout are touched, so a
    // reload keeps the earlier ones and a first load leaves a picture of 0 by 0 mm.
    if (printer.PaperSize() != kPaperUserDefined) {
        MsgBox("请把打印机纸张设置为自定义纸");
        if (!ChoosePrinter(printer).accepted) {
            loadCancelled_ = true;
            return;
        }
    }
    const double width = printer.ScaleWidth();
    const double height = printer.ScaleHeight();
    ZoomState = 1;
    Text1->setText("50%");
    // Halves are rounded away from zero: paper 241 mm wide gives 121, and since picPrint_Click
    // doubles the stored size, full size shows 242.
    picPrint->setSizeMm(std::round(width / 2), std::round(height / 2));
    layoutPicture();
    // The earlier layout stays when the file cannot be read whole.
    RunHandler([this] { LayoutItems = ReadLayoutFile(); }, ErrorBox::numbered(AppTitle()));
}

void frmHeBinPrint::Form_Activate()
{
    StatusBar1->setPanelText(1, "默认打印机：" + Printer().DeviceName());
    bills_.clear();
    position_ = 0;
    if (!workTable_.isEmpty()) {
        // bills_ was emptied first, so a failed query shows as 0 bills. XH order is the order that
        // paging and the print range count in.
        RunHandler([this] {
            bills_ = db().query("SELECT DZ, HB_ID, Cny, JinE, DX, Name, CB, FWXZ_DH, CNY1, FWXZ_XZ FROM " + workTable_
                                + " WHERE JinE <> 0 ORDER BY XH");
        });
    }
    if (bills_.empty()) {
        StatusBar1->setPanelText(2, "共有: 0 张单据");
    } else {
        position_ = 1;
        showPosition();
    }
    // Pending events run here and may include a toolbar click, so the items are loaded afterwards,
    // for the position that then holds.
    QCoreApplication::processEvents();
    LoadBillItems();
    ToPictrue();
}

void frmHeBinPrint::showPosition()
{
    StatusBar1->setPanelText(2, "共有: " + QString::number(bills_.size()) + " 张单据,显示第 " + QString::number(position_)
                                    + " 张");
}

void frmHeBinPrint::moveTo(int position)
{
    if (bills_.empty()) return;
    // Stepping past an end stays there: with 3 bills, position 4 becomes 3 and 0 becomes 1. The
    // empty list has returned above, as clamp needs its upper bound to be at least 1.
    position_ = std::clamp(position, 1, int(bills_.size()));
}

void frmHeBinPrint::Toolbar1_ButtonClick(const QString& key)
{
    if (key == "Print") {
        ToPrint();
    } else if (key == "Exit") {
        UnloadWindow(*this);
    } else if (key == "SetupPrint") {
        ChoosePrinter(Printer());
        Form_Load();
        ToPictrue();
    } else if (key == "MF" || key == "MP" || key == "MN" || key == "ML") {
        if (bills_.empty()) return;
        if (key == "MF") moveTo(1);
        else if (key == "MP") moveTo(position_ - 1);
        else if (key == "MN") moveTo(position_ + 1);
        else moveTo(int(bills_.size()));
        LoadBillItems();
        showPosition();
        ToPictrue();
    } else if (key == "Change") {
        picPrint_Click();
    }
}

void frmHeBinPrint::picPrint_Click()
{
    const double width = picPrint->widthMm();
    const double height = picPrint->heightMm();
    // In both branches drawing follows setSizeMm because that clears the image; the repaint it
    // requests happens later, from the event loop, and so shows the new drawing.
    if (ZoomState == 2) {
        picPrint->setSizeMm(width / 2, height / 2);
        ZoomState = 1;
        PrintSource(picPrint->canvas(), 2);
        Text1->setText("50%");
    } else {
        picPrint->setSizeMm(width * 2, height * 2);
        ZoomState = 2;
        PrintSource(picPrint->canvas(), 1);
        Text1->setText("100%");
    }
    layoutPicture();
}

void frmHeBinPrint::HScroll1_Change()
{
    // Bar values are millimetres: at 30 the picture's left edge stands 30 mm left of the area's.
    picPrint->move(-mmToPixels(HScroll1->value()), picPrint->y());
}

void frmHeBinPrint::VScroll1_Change()
{
    picPrint->move(picPrint->x(), -mmToPixels(VScroll1->value()));
}

void frmHeBinPrint::PicBOX_Resize()
{
    const int w = PicBOX->width();
    const int h = PicBOX->height();
    const page_view::ScrollBarPlaces bars =
        page_view::PlaceScrollBars(w, h, VScroll1->sizeHint().width(), HScroll1->sizeHint().height());
    VScroll1->setGeometry(int(bars.verticalLeft), 0, VScroll1->sizeHint().width(), std::max(0, int(bars.verticalHeight)));
    HScroll1->setGeometry(0, int(bars.horizontalTop), std::max(0, int(bars.horizontalWidth)), HScroll1->sizeHint().height());
    layoutPicture();
}

void frmHeBinPrint::layoutPicture()
{
    // With 200 mm of room and 120 mm of paper the margin is 80, so the paper is centred at 40.
    // With 100 mm of room the bar runs from 0 to 120 - 100 + 7 = 27.
    const page_view::PageAxis across = PlacePicture(pixelsToMm(PicBOX->width()), picPrint->widthMm());
    const page_view::PageAxis down = PlacePicture(pixelsToMm(PicBOX->height()), picPrint->heightMm());
    for (auto [bar, axis] : {std::pair{HScroll1, across}, std::pair{VScroll1, down}})
        page_view::ShowAxisOnBar(*bar, axis, page_view::IdleBar::Hidden);
    picPrint->move(mmToPixels(across.offset), mmToPixels(down.offset));
    VScroll1->raise();
    HScroll1->raise();
}

void frmHeBinPrint::PrintSource(Canvas& target, int scaleDivisor)
{
    const MergedBillPage page{LayoutItems, currentBill(), BillItems_, request_.billFields};
    // The leading :: selects the free function that draws the page; the member of the same name
    // would hide it. Previews count skipped bills too, which is why ToPrint resets the counter.
    if (::PrintSource(target, scaleDivisor, page) == BillDrawing::NothingToPay) ++SkippedBills;
}

void frmHeBinPrint::LoadBillItems()
{
    BillItems_ = {};
    const Row* bill = currentBill();
    if (!bill) return;
    // A failed read leaves empty items, so the lines of the bill shown before do not appear under
    // this one.
    if (!RunHandler([&] { BillItems_ = LoadBillItemsOf(db(), bill->toLongLong("HB_ID")); }, ErrorBox::descriptionOnly()))
        BillItems_ = {};
}

void frmHeBinPrint::ToPictrue()
{
    picPrint->canvas().Cls();
    PrintSource(picPrint->canvas(), ZoomState == 2 ? 1 : 2);
    picPrint->update();
}

void frmHeBinPrint::ToPrint()
{
    Canvas& printer = Printer();
    if (printer.PaperSize() != kPaperUserDefined) {
        const int answer = MsgBox("请把打印机设置为自定义纸张\r\n是否要继续输出到打印机？", vb::vbYesNo | vb::vbExclamation,
                                  AppExeName());
        if (answer == vb::vbNo) {
            ChoosePrinter(printer);
            ToPictrue();
            return;
        }
    }
    RunHandler([&] {
        const int count = int(bills_.size());
        PrinterDialogRequest request;
        request.kind = PrinterDialog::Print;
        request.minPage = 1;
        request.maxPage = std::max(count, 1);
        request.fromPage = 1;
        request.toPage = std::max(count, 1);
        request.rangeChosen = true;
        const PrinterChoice choice = ChoosePrinter(printer, request);
        if (!choice.accepted) throw NumberedError(kMergedBillPrintCancelled, StandardErrorDescription(kMergedBillPrintCancelled));
        if (count == 0) return;
        // The chosen range is forced into the list: of 5 bills, 0 to 9 prints 1 to 5, and 4 to 2
        // prints bill 4 alone.
        const int from = std::clamp(choice.fromPage, 1, count);
        const int to = std::clamp(choice.toPage, from, count);
        moveTo(from);
        LoadBillItems();
        ToPictrue();
        // The ToPictrue call above may have counted the first bill, so counting starts after it;
        // otherwise that bill would count twice.
        SkippedBills = 0;
        for (int i = 1; i <= to - from + 1; ++i) {
            printer.setScaleMode(ScaleUnit::Millimeters);
            PrintSource(printer, 1);
            if (i != to - from + 1) {
                // This tests the bill just drawn, before LoadBillItems replaces its items. A zero
                // total leaves the page for the next bill: totals 100, 0 and 50 take two pages,
                // with one bill counted as skipped.
                if (!BillItems_.total.isZero()) printer.NewPage();
                moveTo(position_ + 1);
                LoadBillItems();
            }
        }
        printer.EndDoc();
        MsgBox("打印结束！[有" + QString::number(SkippedBills) + "张不需打印]", vb::vbOKOnly, "警告");
    }, ErrorAtBox("打印"));
}

QAction* frmHeBinPrint::toolbarButton(const QString& key) const { return ToolbarAction(*Toolbar1, key); }

void frmHeBinPrint::closeEvent(QCloseEvent* event)
{
    if (!workTable_.isEmpty()) RunHandler([this] { db().dropTableIfExists(workTable_); });
    QWidget::closeEvent(event);
}
