/*
 * Lays out the repair task sheet in twips, then shows it in a window and prints it from the same
 * data. DesignedRepairSheet gives the fixed lines, captions and empty fields, and
 * FilledRepairSheet puts the texts of one order into a fresh copy. The window keeps that filled
 * sheet; SheetPage paints it and PrintRepairSheet sends it to the printer, so a changed position
 * shows in both. InstallRepairTaskSheet has to run first, as it sets the function through which
 * other code opens the window.
 */
#include "service/repairs/frm维修服务任务单打印.h"

#include "platform/FormBuilder.h"
#include "platform/KeyedToolbar.h"
#include "platform/Twips.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/WindowHelpers.h"

#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <set>

namespace {

constexpr int kLeft = 570;
constexpr int kRight = 11190;
constexpr int kCaptionRight = 1680;   // the caption column of the tables
// These Label1 indexes are kept for texts and ticks that depend on the order, so the numbering of
// the fixed captions jumps over them.
const std::set<int> kHeaderFields{70, 82, 84, 85, 86, 87, 88, 89};

// The ruling: the task sheet's table, the cut line is a caption, the receipt's table.
std::vector<QLineF> designedLines()
{
    std::vector<QLineF> lines;
    const auto across = [&](int y) { lines.emplace_back(kLeft, y, kRight, y); };
    const auto down = [&](int x, int top, int bottom) { lines.emplace_back(x, top, x, bottom); };
    for (int y : {1680, 2130, 2970, 3540, 4050, 4410, 5040, 5670, 6330, 7710, 8580, 10350}) across(y);
    down(kLeft, 1680, 10350);
    down(kRight, 1680, 10350);
    // The caption column breaks off between 4050 and 4410, where the heading 完成情况概述 at 4150 runs
    // across the table.
    down(kCaptionRight, 1680, 4050);
    down(kCaptionRight, 4410, 10350);
    // The two dividers leave out the band from 2130 to 2970, so the report text there has the full
    // width for its four lines.
    for (int x : {4680, 7680}) {
        down(x, 1680, 2130);
        down(x, 2970, 4050);
    }
    down(5880, 7710, 8580);
    for (int y : {13530, 13980, 14430}) across(y);
    down(kLeft, 13530, 14430);
    down(kRight, 13530, 14430);
    down(kCaptionRight, 13530, 14430);
    down(5400, 13530, 14430);
    down(6480, 13530, 14430);
    return lines;
}

// A caption holds no index of its own: its place in kCaptions decides which Label1 entry it
// becomes. A row inserted in the middle renumbers those that follow.
struct Caption {
    const char* text;
    int left, top;
    double size;
    bool bold;
};

// The fixed captions in the order their Label1 indexes are given out (header fields skipped).
const Caption kCaptions[] = {
    {"维修服务任务单", 4500, 600, 12, true}, {"Maintenance (Service) Application", 4300, 900, 9, false},
    {"QR-FW-07-01", 9600, 600, 9, true},     {"项目名称", kLeft, 1380, 10.5, true},
    {"Area Name:", 1450, 1400, 9, false},    {"No.", 8600, 1400, 9, false},
    {"报修人", 650, 1730, 10.5, true},       {"Application", 650, 1930, 9, false},
    {"地址：", 4760, 1730, 10.5, true},      {"Address:", 4760, 1930, 9, false},
    {"联系电话", 7760, 1730, 10.5, true},    {"Phone number", 7760, 1930, 9, false},
    {"报修内容", 650, 2400, 10.5, false},    {"Content", 650, 2600, 9, false},
    {"报修部位", 650, 3060, 10.5, false},    {"Items", 650, 3260, 9, false},
    {"□自用部位 Private Items", 1760, 3060, 9, false}, {"□公共部位 Public Items", 1760, 3300, 9, false},
    {"报修日期/时间", 4760, 3060, 10.5, false}, {"Date/Time", 4760, 3260, 9, false},
    {"接待/派工", 7760, 3060, 10.5, false},  {"Reception", 7760, 3260, 9, false},
    {"预约时间", 650, 3600, 10.5, false},    {"Appointment", 650, 3800, 9, false},
    {"到达时间", 4760, 3600, 10.5, false},   {"Start Time", 4760, 3800, 9, false},
    {"完成时间", 7760, 3600, 10.5, false},   {"End Time", 7760, 3800, 9, false},
    {"维修人员", 9500, 3600, 10.5, false},   {"ServiceMen", 9500, 3800, 9, false},
    {"完成情况概述（DetailDescription）", 650, 4150, 9, false},
    {"现象及原因", 650, 4550, 10.5, false},  {"Phenomena/Reason", 650, 4750, 9, false},
    {"维修过程", 650, 5180, 10.5, false},    {"Repair Process", 650, 5380, 9, false},
    {"材料消耗", 650, 5810, 10.5, false},    {"Material Consuming", 650, 6010, 9, false},
    {"完成情况", 650, 6700, 10.5, false},    {"Completion", 650, 6900, 9, false},
    {"□完成", 1760, 6400, 10.5, false},      {"Completed", 2500, 6420, 9, false},
    {"□ 无偿服务", 4000, 6400, 10.5, false}, {"Free-charge Service", 5200, 6420, 9, false},
    {"□有偿服务", 7400, 6400, 10.5, false},  {"Payable services", 8600, 6420, 9, false},
    {"人工费Labor fee：________________； 材料费Material fee：__________________", 1760, 6750, 9, false},
    {"合计Total：_________________ 发票号码 Invoice number：____________________", 1760, 7050, 9, false},
    {"□未完成Uncompleted （原因Reason：                                                                    ）", 1760, 7380, 9, false},
    {"报修人签字", 650, 7900, 10.5, false},  {"Signature", 650, 8100, 9, false},
    {"报修人服务评价", 5940, 7780, 10.5, false}, {"Appraisal", 5940, 7980, 9, false},
    {"□很满意Excellent    ", 7500, 7780, 9, true}, {"□满意Good    ", 9000, 7780, 9, true},
    {"□不满意Poor", 10000, 7780, 9, true},   {"建议Suggestion：_______________________________________", 5940, 8250, 9, false},
    {"回访方式", 650, 8700, 10.5, false},    {"Recall method", 650, 8900, 9, false},
    {"□电话回访Recall  ", 1760, 8750, 9, false}, {"□上门回访Visit   ", 3600, 8750, 9, false},
    {"□其他Other：_________________________________", 5400, 8750, 9, false},
    {"回访记录", 650, 9200, 10.5, false},    {"Recall record", 650, 9400, 9, false},
    {"服务质量Quality： □很满意Excellent □满意Good    □不满意Poor", 1760, 9200, 9, false},
    {"提供发票Invoice Offer：    □是Yes  □否No", 1760, 9450, 9, false},
    {"回访人", 650, 9800, 10.5, false},      {"C.S.", 650, 10000, 9, false},
    {"回访时间", 4000, 9800, 10.5, false},   {"Recall Time", 4000, 10000, 9, false},
    {"经理/设备主管", 7300, 9800, 10.5, false}, {"Manager/Executive", 7300, 10000, 9, false},
    {"---------------------------------------------------------------------------------------------", 0, 11340, 12, true},
    {"报修凭证", 5300, 12600, 12, true},     {"Repair certificate", 5000, 12900, 9, false},
    {"（报修人留存）", 9600, 12900, 9, false}, {"No.", 8600, 13230, 9, false},
    {"报修日期", 650, 13580, 9, false},      {"Date/Time", 650, 13760, 9, false},
    {"报修人", 5460, 13580, 9, false},       {"Application", 5460, 13760, 9, false},
    {"地址：", 8000, 13580, 9, false},       {"Address:", 8000, 13760, 9, false},
    {"报修部位", 650, 14030, 9, false},      {"Breakdown  Position", 650, 14210, 9, false},
    {"报修内容", 5460, 14030, 9, false},     {"Application Content", 5460, 14210, 9, false},
};

SheetLabel label(const QString& caption, int left, int top, double size, bool bold, int width = 0)
{
    SheetLabel l;
    l.caption = caption;
    l.left = left;
    l.top = top;
    l.size = size;
    l.bold = bold;
    l.width = width;
    // A point is 20 twips, so 9 points give 180 + 40 = 220. Printing and painting place text by
    // left and top only and do not clip it to width or height, so a text has to be fitted
    // beforehand.
    l.height = int(size * 20 + 40);
    return l;
}

} // namespace

RepairSheetDesign DesignedRepairSheet()
{
    RepairSheetDesign d;
    d.Line1 = designedLines();
    // `next` runs ahead of the caption's own position once reserved indexes are passed: "经理/设备主管"
    // gets 69, then 70 is skipped and "Manager/Executive" gets 71.
    int next = 0;
    for (const Caption& c : kCaptions) {
        while (kHeaderFields.count(next)) ++next;
        const QString text = QString::fromUtf8(c.text);
        // English sub-captions take the sheet's smaller default font.
        const bool english = std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x80; });
        // Only pure ASCII captions of size 9 shrink: "Address:" becomes 7.5, while "□自用部位 Private
        // Items" stays at 9 because of its Chinese characters, and the dashed cut line keeps its
        // 12.
        d.Label1[size_t(next++)] = label(text, c.left, c.top, english && c.size == 9 ? 7.5 : c.size, c.bold);
    }
    // Hides indexes below 94 that got no caption. The 86 captions and the eight reserved indexes
    // now fill 0 to 93 exactly, so one more caption would take index 94, beyond the range this
    // loop covers.
    for (; next < 94; ++next)
        if (!kHeaderFields.count(next)) d.Label1[size_t(next)].visible = false;
    d.Label1[70] = label(QString(), kLeft, 10500, 10.5, true, kRight - kLeft);
    d.Label1[86] = label(QString(), kLeft, 10780, 9, true, kRight - kLeft);
    // The four footer lines stand 240 twips apart: 82 at 14520, 84 at 14760, 85 at 15000 and 89 at
    // 15240.
    for (int i : {82, 84, 85, 89})
        d.Label1[size_t(i)] = label(QString(), kLeft, 14520 + 240 * (i == 82 ? 0 : i == 84 ? 1 : i == 85 ? 2 : 3), 9, false);
    // The ticks lie over the □ that opens the captions 自用部位 and 公共部位 at left 1760, tops 3060 and
    // 3300. They stay hidden until FilledRepairSheet shows the one for the order's part.
    d.Label1[87] = label(QStringLiteral("√"), 1780, 3040, 10.5, true);
    d.Label1[88] = label(QStringLiteral("√"), 1780, 3280, 10.5, true);
    d.Label1[87].visible = d.Label1[88].visible = false;

    // The data fields; the content lines at their given places and widths.
    struct Field {
        // `index` is the place in Label2. This table and the two loops after it set each of the
        // indexes 0 to 21 once, so a field moved from one to the other must not be left in both.
        int index, left, top, width;
        double size;
        bool bold;
    } fields[] = {{18, 2500, 1400, 5800, 9, false}, {20, 9000, 1400, 2000, 9, true},   {10, kLeft, 1000, 2000, 9, false},
                  {11, kLeft, 1200, 2000, 9, false}, {0, 1710, 1780, 2900, 9, false},  {1, 5700, 1780, 1950, 9, false},
                  {3, 8900, 1780, 2250, 9, false},   {8, 5900, 3100, 1750, 9, false},  {9, 8800, 3100, 2350, 9, false},
                  {2, 1710, 3600, 2900, 9, false},   {19, 1710, 3800, 2900, 9, false}, {21, 9000, 13230, 2000, 9, true},
                  {12, 1710, 13620, 3600, 9, false}, {13, 6570, 13620, 1400, 9, false}, {14, 8800, 13620, 2350, 9, false},
                  {15, 1710, 14100, 3600, 9, false}};
    for (const Field& f : fields) d.Label2[size_t(f.index)] = label(QString(), f.left, f.top, f.size, f.bold, f.width);
    // The tops 2160, 2370, 2580 and 2790 stay inside the content row, which ends at 2970. The
    // width 9480 equals kTaskLineWidth, by which FillRepairTaskSheet breaks the text; changing one
    // calls for changing the other.
    for (int i = 0; i < 4; ++i) d.Label2[size_t(4 + i)] = label(QString(), 1710, 2160 + 210 * i, 9, false, 9480);
    // The width equals kReceiptLineWidth, the measure for the receipt's line breaks. The tops are
    // 14040 and 14220.
    for (int i = 0; i < 2; ++i) d.Label2[size_t(16 + i)] = label(QString(), 6570, 14040 + 180 * i, 9, false, 4590);
    return d;
}

RepairSheetDesign FilledRepairSheet(const RepairTaskSheetFill& fill)
{
    // Starting from a new design each time keeps one order's changes out of the next; the shift
    // further down is added to `top` and would otherwise pile up with each fill.
    RepairSheetDesign d = DesignedRepairSheet();
    // Empty texts are copied as well, which is how a sheet without an office gets blank office
    // lines.
    for (const auto& [index, text] : fill.label1) d.Label1[size_t(index)].caption = text;
    for (size_t i = 0; i < d.Label2.size(); ++i) d.Label2[i].caption = fill.label2[i];
    d.Label1[87].visible = fill.tickPrivate;
    d.Label1[88].visible = fill.tickPublic;
    for (int i : {16, 17}) d.Label2[size_t(i)].size = fill.receiptFontSize;
    // A receipt text of one line moves from 14040 to 14130, midway between the two line positions;
    // with two lines the shift is 0.
    d.Label2[16].top += fill.receiptFirstLineShift;
    return d;
}

void PrintRepairSheet(Canvas& printer, const RepairSheetDesign& sheet)
{
    // Each step on its own: a failing caption or line is left out, the rest still printed.
    const auto guarded = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    // The sheet's coordinates are twips, so the unit has to be set before the first line is drawn.
    guarded([&] { printer.setScaleMode(ScaleUnit::Twips); });
    for (const QLineF& l : sheet.Line1) guarded([&] { printer.Line(l.x1(), l.y1(), l.x2(), l.y2()); });
    const auto print = [&](const SheetLabel& l) {
        // Position and font are set anew for each label, so nothing carries over from the label
        // before. If one of these calls throws, the rest of this label's calls are skipped, Print
        // included.
        guarded([&] {
            printer.setCurrentX(l.left);
            printer.setCurrentY(l.top);
            printer.setFontName(QStringLiteral("宋体"));
            printer.setFontSize(l.size);
            printer.setFontBold(l.bold);
            printer.setFontItalic(false);
            printer.Print(l.caption);
        });
    };
    for (const SheetLabel& l : sheet.Label1)
        if (l.visible && !l.caption.isEmpty()) print(l);
    for (const SheetLabel& l : sheet.Label2)
        if (!l.caption.isEmpty()) print(l);
    // Runs even when earlier steps threw, so the document is still ended.
    guarded([&] { printer.EndDoc(); });
}

namespace {

// The page drawn on screen from the sheet, fields in blue.
class SheetPage : public QWidget {
public:
    SheetPage(const RepairSheetDesign& sheet, QWidget* parent) : QWidget(parent), sheet_(sheet)
    {
        // Without this the white Window colour set below would not be painted behind the sheet.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        resize(twipsToPixels(RepairSheetDesign::kWidth), twipsToPixels(RepairSheetDesign::kHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // After this scaling the painter takes twips, and a pen as wide as kTwipsPerPixel comes
        // out one pixel wide.
        painter.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
        painter.setPen(QPen(Qt::black, kTwipsPerPixel));
        for (const QLineF& l : sheet_.Line1) painter.drawLine(l);
        const auto draw = [&](const SheetLabel& l, const QColor& colour) {
            CanvasFont f;
            f.size = l.size;
            f.bold = l.bold;
            QFont font = f.qfont();
            font.setPointSizeF(l.size * kTwipsPerPixel);   // the painter is scaled down to twips
            painter.setFont(font);
            painter.setPen(colour);
            const QFontMetricsF m(font);
            // drawText places the baseline at the given point, so the ascent is added to make
            // `top` the upper edge of the text.
            painter.drawText(QPointF(l.left, l.top + m.ascent()), l.caption);
        };
        for (const SheetLabel& l : sheet_.Label1)
            if (l.visible && !l.caption.isEmpty()) draw(l, Qt::black);
        for (const SheetLabel& l : sheet_.Label2)
            if (!l.caption.isEmpty()) draw(l, Qt::blue);
    }

private:
    // Refers to the window's own `sheet` member, not a copy. showFill assigns to that same object,
    // so a repaint is enough to show the new order.
    const RepairSheetDesign& sheet_;
};

constexpr ToolbarButton kButtons[] = {{"打印", "打印", "", QStyle::SP_FileIcon},
                                      {"退出", "退出", "", QStyle::SP_DialogCloseButton}};

// Never destroyed: no static destructor may touch Qt.
QPointer<frm维修服务任务单打印>& openSheet()
{
    // A QPointer turns null when its window is deleted, and the function set in
    // InstallRepairTaskSheet takes that as the sign to make a new one.
    static auto* sheet = new QPointer<frm维修服务任务单打印>;
    return *sheet;
}

} // namespace

frm维修服务任务单打印::frm维修服务任务单打印(QWidget* parent) : QWidget(parent), sheet(DesignedRepairSheet())
{
    setObjectName(QStringLiteral("frm维修服务任务单打印"));
    setWindowTitle(QStringLiteral("维修服务任务单打印"));
    Toolbar1 = named(new QToolBar, "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AddToolbarButtons(*Toolbar1, kButtons, [this](const QString& key) { Toolbar1_ButtonClick(key); });
    Picture1 = named(new QWidget, "Picture1");
    // SheetPage keeps a reference to `sheet`, which the initializer list has already filled with
    // the empty design.
    Picture2 = named(new SheetPage(sheet, Picture1), "Picture2");
    VScroll1 = named(new QScrollBar(Qt::Vertical, Picture1), "VScroll1");
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { VScroll1_Change(v); });
    form::column(this, {Toolbar1, {Picture1, 1}});
    form::setStartingSize(*this, QSize(twipsToPixels(RepairSheetDesign::kWidth) + 60, 700));
}

void frm维修服务任务单打印::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPage();
}

void frm维修服务任务单打印::layoutPage()
{
    const int viewport = std::max(0, Picture1->height());
    // Centres the page, or puts it at the left edge when the area is narrower than the page. Its
    // top goes back to 0, in step with the scroll bar value set below.
    Picture2->move(std::max(0, (Picture1->width() - Picture2->width()) / 2), 0);
    VScroll1->setGeometry(Picture2->x() + Picture2->width(), 0, VScroll1->sizeHint().width(), viewport);
    // The range is the part of the page that does not fit: a page 1100 pixels high in an area of
    // 700 scrolls from 0 to 400. When the whole page fits, the range is 0 to 0.
    VScroll1->setRange(0, std::max(0, twipsToPixels(RepairSheetDesign::kHeight) - viewport));
    // Each resize therefore returns to the top of the page.
    VScroll1->setValue(0);
}

// The page itself moves up under Picture1, which cuts off what lies outside it.
void frm维修服务任务单打印::VScroll1_Change(int value) { Picture2->move(Picture2->x(), -value); }

void frm维修服务任务单打印::showFill(const RepairTaskSheetFill& fill)
{
    sheet = FilledRepairSheet(fill);
    Picture2->update();
}

void frm维修服务任务单打印::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QStringLiteral("退出")) {
        // Returns straight after unloading, so nothing here uses the window once it has been
        // closed.
        UnloadWindow(*this);
        return;
    }
    if (key != QStringLiteral("打印")) return;
    Canvas& printer = Printer();
    // A cancelled printer choice prints nothing.
    if (!ChoosePrinter(printer).accepted) return;
    // Prints the sheet now held, which is the one on screen.
    PrintRepairSheet(printer, sheet);
}

void InstallRepairTaskSheet()
{
    // Replaces the empty function, and the window is created on the first call, not here. Later
    // calls refill the same window as long as it exists; after it has been deleted the next call
    // makes another.
    ShowRepairTaskSheet = [](const RepairTaskSheetFill& fill) {
        QPointer<frm维修服务任务单打印>& window = openSheet();
        if (!window) {
            window = new frm维修服务任务单打印;
            AdoptAsChildWindow(*window);
        }
        // Filled before it is brought to the front, so the window does not come up with the
        // previous order's texts.
        window->showFill(fill);
        BringToFront(*window);
    };
}
