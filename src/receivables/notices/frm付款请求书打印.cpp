/*
 * Runs the window that previews and prints payment-request notices. Choosing a format fills the
 * shared layout and paper size, and choosing an office fills the household list. The listing
 * button then copies the choices into one record, fetches the notices and sets a one-based
 * position. From there, paging and printing share one path: the item lines of the notice at that
 * position are loaded into the current notice, which is then drawn with the layout onto the screen
 * canvas or the printer. Loading must therefore come before drawing, and a position of 0 means
 * there is nothing to draw.
 */
#include "receivables/notices/frm付款请求书打印.h"

#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyedToolbar.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "receivables/MonthlyGeneration.h"
#include "receivables/layout/NoticeTypeData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QFileInfo>
#include <QStyle>
#include <cmath>

using namespace payment_notice;
using namespace notice_layout;

namespace {
constexpr QSize kNoticeScreenSize{1000, 680};
const QString kNoticeTitle = QStringLiteral("系统提示");
// The splitter stays right of 3135 twips.
constexpr int kNoticeLeftMinimumTwips = 3135;

void noticeInform(const QString& text) { MsgBox(text, vb::vbInformation, kNoticeTitle); }

// One axis: offered a bar while the page is larger, else centred.
int noticeScrollMax(double page, double box) { return int(std::nearbyint(page - box + 7)); }
} // namespace

// Places the page in the preview box and decides which scroll bars it needs, with all lengths in
// one unit (the caller passes millimetres). An axis without a bar keeps its centred offset, while
// an axis with one starts at 0 and gets a maximum. In a box of 100 by 100, a page 90 wide and 120
// high gets left 5, no horizontal bar, and a vertical bar with maximum 120 - 100 + 7 = 27.
PreviewPlacement FitPreviewScrollBars(double boxWidth, double boxHeight, double pageWidth, double pageHeight)
{
    PreviewPlacement p;
    p.left = (boxWidth - pageWidth) / 2;
    p.top = (boxHeight - pageHeight) / 2;
    // The second half covers a page that fits on this axis by less than 7 while overflowing on the
    // other. Width 96 in a box of 100 gets a bar with maximum 3 when the height overflows, and
    // stays centred otherwise.
    if (pageWidth > boxWidth || (pageHeight > boxHeight && pageWidth > boxWidth - 7)) {
        p.horizontal = true;
        p.left = 0;
        p.horizontalMax = noticeScrollMax(pageWidth, boxWidth);
    }
    if (pageHeight > boxHeight || (pageWidth > boxWidth && pageHeight > boxHeight - 8)) {
        p.vertical = true;
        p.top = 0;
        p.verticalMax = noticeScrollMax(pageHeight, boxHeight);
    }
    return p;
}

frm付款请求书打印::frm付款请求书打印(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm付款请求书打印");
    setWindowTitle("付款请求书打印");

    Toolbar1 = named(new QToolBar(this), "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The order matters, because enablePreview switches the first ten entries by number. Print,
    // the four paging buttons and Change fall inside that range; PrintSetup, SetupPrint and Exit
    // come after it and stay usable without a preview. Inserting or moving an entry means
    // adjusting that loop.
    const ToolbarButton positions[15] = {
        {nullptr, "", "", {}},
        {"Print", "打印", "打印", QStyle::SP_DialogSaveButton},
        {nullptr, "", "", {}},
        {"MF", "最前", "", QStyle::SP_MediaSkipBackward},
        {"MP", "向前", "", QStyle::SP_MediaSeekBackward},
        {"MN", "向后", "", QStyle::SP_MediaSeekForward},
        {"ML", "最后", "", QStyle::SP_MediaSkipForward},
        {nullptr, "", "", {}},   // placeholder
        {"Change", "放大", "", QStyle::SP_TitleBarMaxButton},
        {nullptr, "", "", {}},
        {"PrintSetup", "配置文件", "配置文件", QStyle::SP_FileDialogContentsView},
        {nullptr, "", "", {}},
        {"SetupPrint", "打印机", "", QStyle::SP_FileDialogDetailedView},
        {nullptr, "", "", {}},
        {"Exit", "退出", "", QStyle::SP_DialogCloseButton},
    };
    AddToolbarButtons(*Toolbar1, positions, [this](const QString& key) { Toolbar1_ButtonClick(key); });
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->setMinimumContentsLength(12);
    Text1 = named(new QLineEdit("100%", this), "Text1");
    Text1->setReadOnly(true);
    Text1->setFixedWidth(Text1->fontMetrics().horizontalAdvance("10000%"));

    QWidget* left = new QWidget(this);
    Combo2 = named(new ComboBox(left), "Combo2");
    List2 = named(new ListBox(left), "List2");
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    Picture1 = named(new QWidget(left), "Picture1");
    for (int i = 0; i < 2; ++i) Text5[i] = named(new QLineEdit(Picture1), "Text5", i);
    // The index carries the meaning: 0 and 1 step the first month back and on, 2 and 3 step the
    // last month on and back. That is why the layout below places button 3 before button 2.
    const char* steps[4] = {"◀", "▶", "▶", "◀"};
    for (int i = 0; i < 4; ++i) {
        Command7[i] = named(new QPushButton(QString::fromUtf8(steps[i]), Picture1), "Command7", i);
        connect(Command7[i], &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
    }
    chHB = named(new QCheckBox("合并输出", Picture1), "chHB");
    Check1 = named(new QCheckBox("能耗合并", Picture1), "Check1");
    List1 = named(new ListBox(Picture1), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Command1 = named(new QPushButton("选择全部客户", Picture1), "Command1");
    Command5 = named(new QPushButton("选择全部项目", Picture1), "Command5");
    Command3 = named(new QPushButton("通知单打印", Picture1), "Command3");
    // Stays disabled until Combo1_Click has read a layout successfully, since a listing needs the
    // elements and paper size from it.
    Command3->setEnabled(false);
    form::column(Picture1, {form::row({new QLabel("应收年月", Picture1), Command7[0], {Text5[0], 1}, Command7[1]}),
                            form::row({chHB, Command7[3], {Text5[1], 1}, Command7[2]}), Check1, {List1, 1},
                            form::row({Command1, Command5}), Command3})
        ->setContentsMargins(0, 0, 0, 0);
    form::column(left, {Combo2, {List2, 1}, {Picture1, 1}})->setContentsMargins(0, 0, 0, 0);
    left->setMinimumWidth(kNoticeLeftMinimumTwips / kTwipsPerPixel);

    PicBOX = named(new MergedBillArea(this), "PicBOX");
    PicBOX->setAutoFillBackground(true);
    PicBOX->setBackgroundRole(QPalette::Dark);
    picPrint = named(new MergedBillPicture(PicBOX), "picPrint");
    VScroll1 = named(new QScrollBar(Qt::Vertical, PicBOX), "VScroll1");
    HScroll1 = named(new QScrollBar(Qt::Horizontal, PicBOX), "HScroll1");
    PicTxt = named(new DragPanel("配置文件", PicBOX), "PicTxt");
    Text4 = named(new QPlainTextEdit(PicTxt), "Text4");
    Command8[0] = named(new QPushButton("保存", PicTxt), "Command8", 0);
    Command8[1] = named(new QPushButton("退出", PicTxt), "Command8", 1);
    // The cast is unchecked and relies on DragPanel having installed a QVBoxLayout in its
    // constructor.
    auto* editor = static_cast<QVBoxLayout*>(PicTxt->layout());
    editor->addWidget(Text4, 1);
    editor->addLayout(form::row({form::Stretch{1}, Command8[0], Command8[1]}));
    PicTxt->closePicture()->Click = [this] { Command8_Click(1); };
    PicTxt->resize(mmToPixels(120), mmToPixels(90));
    PicTxt->hide();
    for (int i = 0; i < 2; ++i) connect(Command8[i], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
    // A click on the page zooms only while the preview area is enabled; the Change button reaches
    // the same method through the toolbar.
    picPrint->onClick = [this] {
        if (PicBOX->isEnabled()) picPrint_Click();
    };
    PicBOX->onResize = [this] { PicBOX_Resize(); };
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    // A drag also redraws the notice.
    connect(HScroll1, &QScrollBar::sliderMoved, this, [this] { ToPictrue(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    Image1 = named(new QSplitter(Qt::Horizontal, this), "Image1");
    Image1->addWidget(left);
    Image1->addWidget(PicBOX);
    Image1->setStretchFactor(1, 1);
    Image1->setHandleWidth(std::max(3, 40 / kTwipsPerPixel));
    Image1->setChildrenCollapsible(false);
    // The list side may take at most half the window.
    connect(Image1, &QSplitter::splitterMoved, this, [this, left] {
        // The minimum width wins over the half in a narrow window. In a window 1000 pixels wide, a
        // list side dragged to 620 is set back to 500, provided its minimum is no larger.
        const int most = std::max(left->minimumWidth(), width() / 2);
        if (left->width() > most) Image1->setSizes({most, Image1->width() - most});
    });

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    // The panels are addressed from 1: the first shows the printer or a load error, the second the
    // notice count and position, and the last two show load times until a listing writes to them.
    for (int i = 0; i < 4; ++i) StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, i < 2);

    form::column(this, {form::row({{Toolbar1, 1}, new QLabel("单据格式", this), Combo1, Text1}), {Image1, 1}, StatusBar1})
        ->setContentsMargins(0, 0, 0, 0);
    form::setStartingSize(*this, kNoticeScreenSize);

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    connect(chHB, &QCheckBox::clicked, this, [this] { chHB_Click(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});
    // Must come last, because it fills the lists and switches the toolbar actions and preview area
    // created above.
    Form_Load();
}

QSize frm付款请求书打印::sizeHint() const { return kNoticeScreenSize.expandedTo(minimumSizeHint()); }

// Counts from 1 and returns null outside the bar. enablePreview uses the result unchecked, so the
// toolbar must keep at least ten actions.
QAction* frm付款请求书打印::toolbarPosition(int position) const
{
    const QList<QAction*> actions = Toolbar1->actions();
    return position >= 1 && position <= actions.size() ? actions[position - 1] : nullptr;
}

QAction* frm付款请求书打印::toolbarButton(const QString& key) const { return ToolbarAction(*Toolbar1, key); }

void frm付款请求书打印::enablePreview(bool on)
{
    for (int p = 1; p <= 10; ++p) toolbarPosition(p)->setEnabled(on);
    PicBOX->setEnabled(on);
}

void frm付款请求书打印::Form_Load()
{
    const QString month = Today().toString("yyyyMM");
    Text5[0]->setText(month);
    Text5[1]->setText(month);
    // Called directly because setting up the form emits no clicked signal; this brings the
    // last-month controls in line with the unticked box.
    chHB_Click();
    enablePreview(false);
    // Entries are added one by one, so an error part way leaves the lists filled up to that point
    // and makes the handler return false.
    const bool loaded = RunHandler(
        [&] {
            QElapsedTimer all;
            all.start();
            OfficeFilter offices = OfficeFilter::residentialOrMixed();
            offices.codeAsText = true;
            for (const QString& entry : BuildOfficeList(offices)) Combo2->AddItem(entry);
            for (const QString& name : NoticeTypeNames(db())) Combo1->AddItem(name);
            // The inner timer covers only the charge items, while the outer one covers the
            // offices, formats and items together. Both are shown in seconds, so 250 ms appears as
            // 0.25.
            QElapsedTimer items;
            items.start();
            data::reference::ChargeItemQuery every;
            every.order = data::reference::ListOrder::ById;
            for (const data::reference::ChargeItem& item : data::reference::ChargeItems(db(), every)) {
                List1->AddItem(item.entry(), item.id);
                // Kept by id so that each listing can hand the names to the notice being drawn
                // without another query.
                itemNames_[item.id] = item.name;
            }
            StatusBar1->setPanelText(3, QString::number(all.elapsed() / 1000.0));
            StatusBar1->setPanelText(4, QString::number(items.elapsed() / 1000.0));
        },
        ErrorBox{[](long number, const QString& d) { return "出现一个错误：(" + QString::number(number) + ")" + d; }, vb::vbOKOnly});
    if (!loaded) StatusBar1->setPanelText(1, "存在错误！");
    picPrint->canvas().setScaleMode(ScaleUnit::Millimeters);
    Printer().setScaleMode(ScaleUnit::Millimeters);
    picPrint->setSizeMm(PaperWidth, PaperHeight);
}

void frm付款请求书打印::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends show events again, for example when a minimised window is restored, so the flag
    // limits activation to the first one.
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

void frm付款请求书打印::Form_Activate()
{
    MaximiseWhenActive(*this);
    StatusBar1->setPanelText(1, "默认打印机：" + Printer().DeviceName());
}

void frm付款请求书打印::Combo1_Click()
{
    const QString format = Combo1->Text();
    if (format.isEmpty()) return;
    // The name becomes part of a file name, so it is checked before any path is built from it.
    if (!IsUsableTypeName(format)) {
        noticeInform(kUnusableTypeName);
        Command3->setEnabled(false);
        return;
    }
    if (!QFileInfo::exists(besideProgramForRead(ElementFileName(format)))) {
        MsgBox("未找到" + format + "Print.INI,请设置这个格式\n你不能打印单据", vb::vbOKOnly);
        Command3->setEnabled(false);
        return;
    }
    RunHandler(
        [&] {
            const LoadedLayout layout = ReadLayout(format);
            if (layout.paperFileCreated) noticeInform("收费通知单纸张尺寸未设置\n将采用默认的100mm×100mm尺寸纸张");
            if (layout.elementFileTooLarge) noticeInform(kElementFileTooLarge);
            if (const auto unread = UnreadableLinesMessage(format, layout)) noticeInform(*unread);
            LayoutItems = layout.elements.records;
            PaperWidth = *PaperLength(layout.paper.width);
            PaperHeight = *PaperLength(layout.paper.height);
            // ZoomState 2 means full size and 1 means half size, the reverse of the divisor used
            // for drawing: state 2 draws with divisor 1, state 1 with divisor 2.
            ZoomState = 2;
            Text1->setText("100%");
            picPrint->setSizeMm(PaperWidth, PaperHeight);
            // The page size has just changed, so the bars and the page offset have to be worked
            // out again.
            PicBOX_Resize();
            Command3->setEnabled(true);
        },
        ErrorBox{[](long, const QString& d) { return d; }, vb::vbCritical});
}

// Replaces the household list, which also drops its selection. A listing already shown is
// unaffected, because it keeps its own office and household ids.
void frm付款请求书打印::Combo2_Click()
{
    if (Combo2->ListIndex() < 0) return;
    List2->Clear();
    RunHandler([&] {
        for (const NoticeHousehold& h : ListNoticeHouseholds(db(), OfficeCodeOf(Combo2->Text()))) List2->AddItem(h.text, h.id);
    });
}

namespace {
// The button's caption is the only record of the state. With the select caption showing, a press
// selects every row and swaps in the cancel caption; the next press clears every row. Rows picked
// by hand do not change it. The caption set in the constructor must equal the select text exactly,
// or the first press would clear instead.
void noticeToggleAll(QPushButton& button, ListBox& list, const QString& select, const QString& cancel)
{
    const bool selecting = button.text() == select;
    button.setText(selecting ? cancel : select);
    for (int i = 0; i < list.count(); ++i) list.item(i)->setSelected(selecting);
}
} // namespace

void frm付款请求书打印::Command1_Click() { noticeToggleAll(*Command1, *List2, "选择全部客户", "取消全部客户"); }
void frm付款请求书打印::Command5_Click() { noticeToggleAll(*Command5, *List1, "选择全部项目", "取消全部项目"); }

// Buttons 0 and 1 act on the first month, 2 and 3 on the last. With 202401 in the last-month box,
// button 3 gives 202312.
void frm付款请求书打印::Command7_Click(int index)
{
    QLineEdit* box = Text5[index < 2 ? 0 : 1];
    box->setText(StepMonth(box->text(), index == 0 || index == 3 ? -1 : 1));
}

void frm付款请求书打印::chHB_Click()
{
    const bool on = chHB->isChecked();
    Text5[1]->setEnabled(on);
    Command7[2]->setEnabled(on);
    Command7[3]->setEnabled(on);
}

void frm付款请求书打印::showPosition()
{
    StatusBar1->setPanelText(2, "共有: " + QString::number(notices_.size()) + " 张单据,显示第 " + QString::number(position_) + " 张");
}

// Builds a new listing from the current choices and shows its first notice. The preview is
// switched off first and comes back only through CheckPaperSize, so the early returns for a bad
// month or an empty household selection leave it off.
void frm付款请求书打印::Command3_Click()
{
    picPrint->canvas().Cls();
    picPrint->update();
    StatusBar1->setPanelText(2, "共有: 0 张单据,显示第 0 张");
    enablePreview(false);
    if (!IsMonthText(Text5[chHB->isChecked() ? 1 : 0]->text())) {
        noticeInform("年月非法！");
        return;
    }
    NoticeListing listing;
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->isSelected()) listing.households.push_back(List2->ItemData(i).toLongLong());
    if (listing.households.empty()) {
        noticeInform("没有选择任何业主或使用人，请选择业主或使用人！");
        return;
    }
    // The code is the part of the entry before its first space, so an entry starting with "12 "
    // gives "12". Selecting nothing leaves the list empty, which stands for every item.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) listing.itemCodes << List1->List(i).section(' ', 0, 0);
    listing.format = Combo1->Text();
    listing.officeCode = OfficeCodeOf(Combo2->Text());
    listing.firstMonth = Text5[0]->text();
    listing.lastMonth = Text5[1]->text();
    listing.merged = chHB->isChecked();
    listing.energyMerge = Check1->isChecked();
    listing.userName = currentUser().gUserName;
    // This also enables the preview, before the query has run, so the failed and the empty outcome
    // below each have to disable it again.
    CheckPaperSize();
    const bool listed = RunHandler([&] {
        std::vector<QVariantMap> notices = ListNotices(db(), listing);
        // Clears the row, lines, total and office of the previous listing; the item names are
        // cleared with them and must be put back.
        notice_ = {};
        notice_.itemNames = itemNames_;
        // Office elements print the listing's office, read once.
        if (const auto office = ReadNoticeOffice(db(), listing.officeCode)) {
            notice_.hasOffice = true;
            notice_.office = *office;
        }
        // These three change together, after both queries have succeeded. If either throws, the
        // previous listing, notices and position still belong to each other.
        listing_ = listing;
        notices_ = std::move(notices);
        position_ = notices_.empty() ? 0 : 1;
    });
    if (!listed) {
        // The box has said why; nothing of the choice is shown.
        enablePreview(false);
        return;
    }
    if (notices_.empty()) {
        noticeInform("没有所选条件的打印数据！请重新生成数据！");
        enablePreview(false);
        picPrint->canvas().Cls();
        picPrint->update();
        StatusBar1->setPanelText(2, "共有 0 张单据");
        StatusBar1->setPanelText(4, "提示：请重新生成单据！");
        return;
    }
    showPosition();
    // Has to precede ToPictrue, which draws whatever notice_ holds and loads nothing itself.
    LoadItemLines();
    ToPictrue();
    StatusBar1->setPanelText(3, "就绪");
}

// Makes notice_ describe the notice at position_, so position 3 takes notices_[2]. The office and
// item names stay, as they belong to the whole listing. A position outside the list changes
// nothing, and a query error is reported here instead of being passed to the caller.
void frm付款请求书打印::LoadItemLines()
{
    if (position_ < 1 || position_ > int(notices_.size())) return;
    notice_.row = notices_[size_t(position_ - 1)];
    // Emptied before the query, so that a failure cannot leave one household's lines and total
    // under another household's row.
    notice_.lines.clear();
    notice_.total = Money();
    RunHandler(
        [&] {
            // The qualification is needed: the member of the same name hides the free function and
            // takes no arguments.
            NoticeLines lines = payment_notice::LoadItemLines(db(), listing_, notice_.row.value("ZH_ID").toLongLong());
            notice_.lines = std::move(lines.lines);
            notice_.total = lines.total;
        },
        ErrorBox{[](long number, const QString& d) {
                     return "生成打印数据出错！\n 错误码：" + QString::number(number) + " 错误描述：" + d;
                 },
                 vb::vbInformation, kNoticeTitle});
}

// Draws notice_ on the screen canvas without clearing it, so callers call Cls first. Only missing
// notice data is caught here; the missing entries are then collected again to word the message.
// Other exceptions pass to the caller.
void frm付款请求书打印::drawPreview(int divisor)
{
    try {
        PrintSource(picPrint->canvas(), divisor, LayoutItems, notice_);
    } catch (const NoticeDataMissing&) {
        picPrint->update();
        noticeInform(MissingDataMessage(MissingNoticeData(LayoutItems, notice_)));
        return;
    }
    picPrint->update();
}

// Clears before checking the position, so that with no notice the page ends up blank instead of
// showing the previous one.
void frm付款请求书打印::ToPictrue()
{
    picPrint->canvas().Cls();
    if (position_ > 0) drawPreview(ZoomState == 2 ? 1 : 2);
    picPrint->update();
}

void frm付款请求书打印::CheckPaperSize()
{
    picPrint->canvas().Cls();
    picPrint->update();
    Canvas& printer = Printer();
    printer.setScaleMode(ScaleUnit::Millimeters);
    // Both sides are narrowed to float so that tiny conversion differences do not count:
    // 210.00000001 and 210 compare equal. A real difference only brings up a message, and the
    // preview is enabled either way.
    if (float(printer.ScaleWidth()) != float(PaperWidth) || float(printer.ScaleHeight()) != float(PaperHeight))
        noticeInform("打印机的纸张规格与通知单纸张设置规格不同\r\n请把打印机纸张设置为宽=" + QString::number(PaperWidth) + "mm 长=" +
                     QString::number(PaperHeight) + "mm规格\r\n(预览没有影响，你在打印时在打印对话框里进行设置)");
    enablePreview(true);
}

// Switches between full and half size and redraws with the matching divisor. A page of 200 by 100
// mm becomes 100 by 50 mm with divisor 2, and the next click restores it.
void frm付款请求书打印::picPrint_Click()
{
    picPrint->canvas().Cls();
    if (ZoomState == 2) {
        picPrint->setSizeMm(PaperWidth / 2, PaperHeight / 2);
        ZoomState = 1;
        Text1->setText("50%");
    } else {
        picPrint->setSizeMm(PaperWidth, PaperHeight);
        ZoomState = 2;
        Text1->setText("100%");
    }
    if (position_ > 0) drawPreview(ZoomState == 2 ? 1 : 2);
    // Runs after the resize because it reads the new page size; it also returns the scroll
    // position to the start.
    fitPage();
}

void frm付款请求书打印::Toolbar1_ButtonClick(const QString& key)
{
    // Handled before the format check, so the window can be closed with no format chosen.
    if (key == "Exit") {
        UnloadWindow(*this);
        return;
    }
    if (Combo1->ListIndex() < 0) {
        noticeInform("请选择单据格式！");
        Combo1->setFocus();
        return;
    }
    if (key == "Print") {
        ToPrint();
    } else if (key == "MF" || key == "MP" || key == "MN" || key == "ML") {
        if (notices_.empty()) return;
        const int last = int(notices_.size());
        // Previous and next stop at the ends: with 5 notices, next on the fifth stays at 5 and
        // merely reloads and redraws it.
        if (key == "MF") position_ = 1;
        else if (key == "ML") position_ = last;
        else if (key == "MP") position_ = std::max(1, position_ - 1);
        else position_ = std::min(last, position_ + 1);
        LoadItemLines();
        showPosition();
        ToPictrue();
    } else if (key == "Change") {
        picPrint_Click();
    } else if (key == "PrintSetup") {
        // The editor panel is a child of the preview area, and Qt disables children along with
        // their parent, so the area must be enabled for the text to be editable.
        PicBOX->setEnabled(true);
        PicTxt->move(mmToPixels(3), mmToPixels(1));
        // A second press on the same button closes the panel, without saving the text.
        if (PicTxt->isVisible()) {
            PicTxt->hide();
            return;
        }
        const QString format = Combo1->Text();
        if (!IsUsableTypeName(format) || !QFileInfo::exists(besideProgramForRead(ElementFileName(format)))) {
            MsgBox("未找到" + format + "Print.INI,请设置这个格式\n你无法修改格式文件", vb::vbOKOnly);
            PicTxt->hide();
            return;
        }
        RunHandler([&] {
            QString text = ReadElementFileText(format);
            text.replace("\r\n", "\n");
            if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
            Text4->setPlainText(text);
            // Remembers which format the text came from, so that saving writes to that file even
            // if another format has been chosen in the meantime.
            editorFormat_ = format;
            PicTxt->show();
            PicTxt->raise();
        });
    } else if (key == "SetupPrint") {
        // Only the scale and the redraw: the lists, months and office stay as chosen.
        ChoosePrinter(Printer());
        Printer().setScaleMode(ScaleUnit::Millimeters);
        ToPictrue();
    }
}

// Refreshes the elements alone; paper size and zoom keep their present values.
void frm付款请求书打印::loadElements(const QString& format)
{
    LayoutItems = ReadLayout(format).elements.records;
}

void frm付款请求书打印::Command8_Click(int index)
{
    // Empty text is not written, so clearing the editor and pressing save leaves the element file
    // as it was.
    if (index == 0 && !Text4->toPlainText().isEmpty()) {
        RunHandler([&] {
            ReplaceFile(ElementFileName(editorFormat_), RawElementFileBytes(Text4->toPlainText()));
            // If the write throws, this reload is skipped and the elements in memory stay. When
            // the edited format is still the chosen one, only its elements need reading again.
            if (Combo1->Text() == editorFormat_) {
                loadElements(editorFormat_);
            } else {
                // The file written is the one read; the screen takes that format again.
                const int at = Combo1->findText(editorFormat_);
                if (at >= 0) Combo1->setListIndex(at);
            }
        });
    } else if (index == 1) {
        PicTxt->hide();
    }
    PicBOX->setEnabled(false);
}

// Recomputes the page position and both bars from the current box and page sizes. The bars count
// in millimetres, and the two Change methods convert to pixels when they move the page.
void frm付款请求书打印::fitPage()
{
    const PreviewPlacement p = FitPreviewScrollBars(pixelsToMm(PicBOX->width()), pixelsToMm(PicBOX->height()),
                                                    picPrint->widthMm(), picPrint->heightMm());
    const int barWidth = VScroll1->sizeHint().width();
    const int barHeight = HScroll1->sizeHint().height();
    const int w = PicBOX->width(), h = PicBOX->height();
    // Each bar is shortened by the thickness of the other when that one is shown, so they do not
    // overlap in the corner.
    VScroll1->setGeometry(w - barWidth, 0, barWidth, p.horizontal ? h - barHeight : h);
    HScroll1->setGeometry(0, h - barHeight, p.vertical ? w - barWidth : w, barHeight);
    for (auto [bar, on, most] : {std::tuple{HScroll1, p.horizontal, p.horizontalMax}, std::tuple{VScroll1, p.vertical, p.verticalMax}}) {
        // With signals blocked, resetting the value does not run the Change methods, and the move
        // after the loop alone sets the page position.
        const QSignalBlocker quiet(bar);
        // The maximum can come out below zero: a page 92.2 high in a box of 100, with the width
        // overflowing, gives 92.2 - 100 + 7 = -0.8, rounded to -1 and lifted here to 0.
        bar->setRange(0, std::max(0, most));
        bar->setValue(0);
        bar->setVisible(on);
    }
    picPrint->move(mmToPixels(p.left), mmToPixels(p.top));
    // The stacking order counts, since all are children of the preview area: bars above the page,
    // editor panel above both.
    VScroll1->raise();
    HScroll1->raise();
    PicTxt->raise();
}

void frm付款请求书打印::PicBOX_Resize() { fitPage(); }

// Scrolling moves the page the opposite way, so a value of 30 puts its left edge 30 mm left of the
// box. The other coordinate is kept, which lets the two bars work independently.
void frm付款请求书打印::HScroll1_Change() { picPrint->move(-mmToPixels(HScroll1->value()), picPrint->y()); }

void frm付款请求书打印::VScroll1_Change() { picPrint->move(picPrint->x(), -mmToPixels(VScroll1->value())); }

// Asks for printer and range, checks the whole range for missing data, then prints notice by
// notice. It works through position_ and notice_, so the window's current notice moves along with
// the printing.
void frm付款请求书打印::ToPrint()
{
    Canvas& printer = Printer();
    const int count = int(notices_.size());
    PrinterDialogRequest request;
    request.kind = PrinterDialog::Print;
    request.minPage = 1;
    // Keeps the dialog's range valid at 1 to 1 when there are no notices; the check after the
    // dialog then stops the printing.
    request.maxPage = std::max(1, count);
    request.fromPage = 1;
    request.toPage = std::max(1, count);
    request.rangeChosen = true;
    PrinterChoice choice;
    if (!RunHandler([&] { choice = ChoosePrinter(printer, request); }, ErrorAtBox("打印")) || !choice.accepted || count == 0)
        return;
    // The return above guarantees a count of at least 1, which clamp needs for its bounds to be in
    // order. With 5 notices, a chosen range of 4 to 9 prints 4 and 5.
    const int from = std::clamp(choice.pageRange ? choice.fromPage : 1, 1, count);
    const int to = std::clamp(choice.pageRange ? choice.toPage : count, 1, count);
    if (to < from) return;
    // Nothing half-drawn reaches the printer: every notice of the range is checked first.
    QStringList missing;
    for (int p = from; p <= to && missing.isEmpty(); ++p) {
        // A copy keeps the office and item names but takes the row under test, leaving the notice
        // on screen untouched. The loop ends at the first notice that lacks something, so the
        // message concerns that one.
        NoticeToDraw probe = notice_;
        probe.row = notices_[size_t(p - 1)];
        missing = MissingNoticeData(LayoutItems, probe);
    }
    if (!missing.isEmpty()) {
        noticeInform(MissingDataMessage(missing));
        return;
    }
    // The first notice is loaded before the loop, because each pass draws what is already in
    // notice_ and only then fetches the next.
    position_ = from;
    LoadItemLines();
    showPosition();
    ToPictrue();
    RunHandler(
        [&] {
            try {
                for (int i = 1; i <= to - from + 1; ++i) {
                    printer.setScaleMode(ScaleUnit::Millimeters);
                    PrintSource(printer, 1, LayoutItems, notice_);
                    // No new page or load follows the last notice. For 3 to 5 there are three
                    // passes and two new pages, and position_ ends at 5.
                    if (i != to - from + 1) {
                        printer.NewPage();
                        ++position_;
                        LoadItemLines();
                    }
                }
                printer.EndDoc();
            } catch (...) {
                // Abandons the print job, then throws again so that RunHandler still reports the
                // error.
                printer.KillDoc();
                throw;
            }
        },
        ErrorAtBox("打印"));
}
