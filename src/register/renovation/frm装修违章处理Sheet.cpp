// The violation sheet: a ruled one-page form filled from the fields on the screen, shown in a
// panel over the screen, scrolled with its own bar and printed on the program's printer.
#include "platform/HandlerErrors.h"
#include "platform/KeyedToolbar.h"
#include "platform/FormBuilder.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/canvas/TextMeasure.h"
#include "register/renovation/frm装修违章处理.h"
#include "shell/Globals.h"

#include <QPainter>

namespace {

// The surface's size in twips. The frame ends at x = 11250 and y = 15840, inside it, and
// Form_Resize takes the scroll range from the height.
constexpr int kSheetWidth = 11625;
constexpr int kSheetHeight = 16200;
const QString kSheetFont = QStringLiteral("宋体");

// One entry places a text both on the screen and on the paper, so moving it here moves both. The
// size goes into the label's font, which the printing reads back.
struct SheetText {
    const char* caption;
    int left, top;
    double size;
    int width;   // 0: sized to its text
};
// The fixed captions in index order; 10 is the company name.
const SheetText kSheetCaptions[12] = {
    {"装修违章处理单", 1740, 1680, 14.25, 0},
    {"违章日期", 5130, 810, 10.5, 0},
    {"现场处置人", 5130, 1260, 10.5, 0},
    {"违章性质", 5130, 1740, 10.5, 0},
    {"处理完成日期", 8040, 810, 10.5, 0},
    {"处理人", 8400, 1290, 10.5, 0},
    {"违章情况详细", 600, 2670, 10.5, 0},
    {"对应法律法规及有关规定依据", 600, 5040, 10.5, 0},
    {"现场处置", 600, 8010, 10.5, 0},
    {"处理结果和意见", 630, 12180, 10.5, 0},
    {"公司", 2325, 1080, 14.25, 0},
    {"处理状态", 5130, 2160, 10.5, 0},
};
// The value fields in index order.
const SheetText kSheetValues[6] = {
    {"", 6330, 840, 10.5, 1515}, {"", 9570, 810, 10.5, 1665}, {"", 6330, 1260, 10.5, 1545},
    {"", 9570, 1260, 10.5, 1605}, {"", 6330, 1740, 10.5, 4755}, {"", 6330, 2160, 10.5, 4815},
};
// The printing takes left and top from here and spaces the lines by SheetLinePitch; width and
// height size the boxes on the screen.
struct SheetArea {
    int left, top, width, height;
};
const SheetArea kSheetAreas[4] = {{540, 3090, 10605, 1665}, {540, 5520, 10605, 2175}, {540, 8460, 10605, 3495}, {540, 12630, 10605, 3045}};

QFont violationSheetFont(double size, bool bold)
{
    QFont f(InstalledFontFamily(kSheetFont));
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

// A label or text area as the printer takes it: at its place, in its font.
void printSheetText(Canvas& printer, int left, double top, const QFont& font, const QString& text)
{
    // The printer is given kSheetFont by name, while the font passed in carries the family
    // InstalledFontFamily returned for the screen. Weight, slant and size do come from that font.
    printer.setCurrentX(left);
    printer.setCurrentY(top);
    printer.setFontBold(font.bold());
    printer.setFontName(kSheetFont);
    printer.setFontItalic(font.italic());
    printer.setFontSize(font.pointSizeF());
    printer.Print(text);
}

} // namespace

SheetSurface::SheetSurface(QWidget* parent) : QWidget(parent)
{
    // Each entry is x1, y1, x2, y2 in twips, then the width: {420, 690, 420, 15840, 2} is the
    // frame's left edge. Painting and printing both walk this array, so a changed line changes
    // both. An array size larger than the list would leave lines of zeros at its end.
    Line1 = {{{420, 690, 11250, 690, 2},     {420, 2490, 11250, 2490, 2},   {420, 690, 420, 15840, 2},
              {11250, 690, 11250, 15840, 2}, {5040, 690, 5040, 2490, 1},    {5070, 1140, 11250, 1140, 1},
              {5070, 1590, 11250, 1590, 1},  {6270, 690, 6270, 2490, 1},    {7950, 690, 7950, 1590, 1},
              {9450, 690, 9450, 1590, 2},    {420, 3000, 11250, 3000, 1},   {420, 4890, 11250, 4890, 2},
              {420, 5370, 11250, 5370, 1},   {420, 7830, 11250, 7830, 2},   {420, 8310, 11220, 8310, 1},
              {420, 12060, 11250, 12060, 2}, {420, 12540, 11250, 12540, 1}, {420, 15840, 11250, 15840, 2},
              {5040, 2070, 11250, 2070, 1}}};
    // Without the fill the panel's colour would show through instead of the white set below.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void SheetSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (const Line& l : Line1) {
        // The pen width is in pixels and is not converted, unlike the end points.
        p.setPen(QPen(Qt::black, l.borderWidth));
        p.drawLine(twipsToPixels(l.x1), twipsToPixels(l.y1), twipsToPixels(l.x2), twipsToPixels(l.y2));
    }
}

void frm装修违章处理::buildSheet()
{
    Picture4 = named(new QFrame(this), "Picture4");
    Picture4->setAutoFillBackground(true);
    // Parked hidden beyond the right edge; Command14_Click gives the panel its place each time it
    // opens.
    Picture4->setGeometry(width() + 10, 0, twipsToPixels(12165), twipsToPixels(9195));
    Picture4->hide();
    Toolbar1 = named(new QToolBar(Picture4), "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    static const ToolbarButton buttons[] = {{"打印", "打印", "", QStyle::SP_FileDialogDetailedView},
                                            {"退出", "退出", "", QStyle::SP_DialogCloseButton}};
    AddToolbarButtons(*Toolbar1, buttons, [this](const QString& key) { Toolbar1_ButtonClick(key); });
    // 630 twips high, or what its captions need.
    Toolbar1->setGeometry(0, 0, Picture4->width(), std::max(twipsToPixels(630), Toolbar1->sizeHint().height()));
    VScroll2 = named(new QScrollBar(Qt::Vertical, Picture4), "VScroll2");
    // Form_Resize reads this width back when it puts the bar at the right edge, so it has to be
    // set here.
    VScroll2->resize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), VScroll2->height());
    VScroll2->setSingleStep(150);
    VScroll2->setPageStep(900);
    // A drag also changes the value. While the slider is held, the move is left to
    // VScroll2_Scroll; arrows, page clicks and the wheel come through here.
    connect(VScroll2, &QScrollBar::valueChanged, this, [this] {
        if (!VScroll2->isSliderDown()) VScroll2_Change();
    });
    // The filter above swallows the changes of a drag, so the release has to set the final
    // position itself.
    connect(VScroll2, &QScrollBar::sliderReleased, this, [this] { VScroll2_Change(); });
    connect(VScroll2, &QScrollBar::sliderMoved, this, [this] { VScroll2_Scroll(); });
    Picture5 = named(new SheetSurface(Picture4), "Picture5");
    Picture5->setGeometry(twipsToPixels(150), twipsToPixels(570), twipsToPixels(kSheetWidth), twipsToPixels(kSheetHeight));
    // The scrolled sheet slides up behind the toolbar and under the scroll bar; both have to stay
    // on top of it.
    Picture5->lower();
    for (int i = 0; i < 12; ++i) {
        const SheetText& s = kSheetCaptions[i];
        QLabel* l = named(new QLabel(QString::fromUtf8(s.caption), Picture5), "Label4", i);
        l->setFont(violationSheetFont(s.size, true));
        l->move(twipsToPixels(s.left), twipsToPixels(s.top));
        l->adjustSize();
        Label4[size_t(i)] = l;
    }
    for (int i = 0; i < 6; ++i) {
        const SheetText& s = kSheetValues[i];
        QLabel* l = named(new QLabel(Picture5), "Label5", i);
        l->setFont(violationSheetFont(s.size, false));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, toQColor(vbcolor::vbBlue));
        l->setPalette(p);
        // A value has a fixed width from the table, and a height of one line of its font plus 2
        // pixels.
        l->setGeometry(twipsToPixels(s.left), twipsToPixels(s.top), twipsToPixels(s.width), QFontMetrics(l->font()).height() + 2);
        Label5[size_t(i)] = l;
    }
    for (int i = 0; i < 4; ++i) {
        const SheetArea& a = kSheetAreas[i];
        // The areas can be edited on the sheet. The printing reads them, so such edits reach the
        // paper, but they are not copied back to the screen's fields, and the next Command14_Click
        // overwrites them.
        QPlainTextEdit* t = named(new QPlainTextEdit(Picture5), "Text6", i);
        t->setFont(violationSheetFont(10.5, false));
        t->setFrameShape(QFrame::NoFrame);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette p = t->palette();
        p.setColor(QPalette::Text, toQColor(vbcolor::vbBlue));
        t->setPalette(p);
        t->setGeometry(twipsToPixels(a.left), twipsToPixels(a.top), twipsToPixels(a.width), twipsToPixels(a.height));
        Text6[size_t(i)] = t;
    }
}

void frm装修违章处理::Command14_Click()
{
    // The panel covers the whole dialog. Its size must be set before Form_Resize, which works out
    // the scroll range from it.
    Picture4->setGeometry(rect());
    Toolbar1->setGeometry(0, 0, Picture4->width(), Toolbar1->height());
    Picture4->show();
    Picture4->raise();
    Form_Resize();
    // Replaces the caption 公司 from the table; the label is then resized, or a longer name would be
    // cut at the old width.
    Label4[10]->setText(gCompanyName);
    Label4[10]->adjustSize();
    const QString format = QStringLiteral("yyyy-MM-dd");
    // All values come from the fields as they stand, not from the stored violation, so unsaved
    // changes appear on the sheet too.
    Label5[0]->setText(DTPicker1->date().toString(format));
    Label5[1]->setText(DTPicker2->date().toString(format));
    Label5[2]->setText(Combo1->Text());
    Label5[3]->setText(Combo3->Text());
    Label5[4]->setText(Combo2->Text());
    Label5[5]->setText(QString());
    Text6[0]->setPlainText(Text1->toPlainText());
    Text6[1]->setPlainText(Text4->toPlainText());
    Text6[2]->setPlainText(Text2->toPlainText());
    Text6[3]->setPlainText(Text3->toPlainText());
}

double frm装修违章处理::SheetLinePitch()
{
    QFont f(InstalledFontFamily(QStringLiteral("微软雅黑")));
    f.setPointSizeF(9);
    // If the character measures 240 twips, the pitch is 360, and the fourth line of the first area
    // prints at 3090 + 3 × 360 = 4170.
    return 1.5 * ScreenTextHeightTwips(f, QStringLiteral("的"));
}

void frm装修违章处理::Toolbar1_ButtonClick(const QString& key)
{
    // Leaving the sheet hides the panel; the dialog itself stays open with its fields untouched.
    if (key == QStringLiteral("退出")) {
        Picture4->hide();
        return;
    }
    if (key != QStringLiteral("打印")) return;
    RunHandler([this] {
        Canvas& printer = Printer();
        PrinterDialogRequest setup;
        setup.kind = PrinterDialog::Setup;
        // Cancelling the dialog ends here, before anything is drawn.
        if (!ChoosePrinter(printer, setup).accepted) return;
        // The tables and the ruling lines are in twips, so the scale has to be set before the
        // first Line or Print.
        printer.setScaleMode(ScaleUnit::Twips);
        for (const SheetSurface::Line& l : Picture5->Line1) {
            // Screen widths 1 and 2 become 3 and 6 here, which keeps the heavy lines twice as
            // thick as the light ones.
            printer.setDrawWidth(3 * l.borderWidth);
            printer.Line(l.x1, l.y1, l.x2, l.y2, QColor(Qt::black));
        }
        // isHidden tells whether the label itself was hidden, whatever the state of the panel
        // around it.
        for (int i = 0; i < 12; ++i)
            if (!Label4[size_t(i)]->isHidden())
                printSheetText(printer, kSheetCaptions[i].left, kSheetCaptions[i].top, Label4[size_t(i)]->font(), Label4[size_t(i)]->text());
        for (int i = 0; i < 6; ++i)
            if (!Label5[size_t(i)]->isHidden())
                printSheetText(printer, kSheetValues[i].left, kSheetValues[i].top, Label5[size_t(i)]->font(), Label5[size_t(i)]->text());
        const double pitch = SheetLinePitch();
        for (int i = 0; i < 4; ++i) {
            // Each line break starts a new printed line, and a blank line still takes up its
            // pitch. An empty area is skipped.
            const QString text = Text6[size_t(i)]->toPlainText();
            if (text.isEmpty()) continue;
            // The box's line breaks are the text's CR LF.
            const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
            for (int j = 0; j < lines.size(); ++j)
                printSheetText(printer, kSheetAreas[i].left, kSheetAreas[i].top + j * pitch, Text6[size_t(i)]->font(), lines[j]);
        }
        printer.EndDoc();
    });
}

void frm装修违章处理::Form_Resize()
{
    const int inner = int(pixelsToTwips(Picture4->height()));
    const int toolbar = int(pixelsToTwips(Toolbar1->height()));
    VScroll2->setGeometry(Picture4->width() - VScroll2->width(), twipsToPixels(toolbar + 10), VScroll2->width(),
                          twipsToPixels(inner - toolbar));
    VScroll2->setMinimum(0);
    // The bar counts twips. With a panel 9195 high the maximum is 16200 − 9195 + 900 = 7905; there
    // the sheet's top is at −7355 and its bottom at 8845, so the end is in view. From a height of
    // 17100 on, the maximum is 0.
    VScroll2->setMaximum(std::max(0, kSheetHeight - inner + 900));
    // Every new layout starts from the top. If the bar is already at 0, no signal comes and the
    // sheet is not moved.
    VScroll2->setValue(0);
}

void frm装修违章处理::VScroll2_Change()
{
    // The value is subtracted because scrolling down moves the sheet up: 1000 puts its top at
    // −450.
    Picture5Top = 550 - VScroll2->value();
    Picture5->move(Picture5->x(), twipsToPixels(Picture5Top));
}

void frm装修违章处理::VScroll2_Scroll()
{
    // This position lasts for the drag; the release runs VScroll2_Change, which sets it anew.
    Picture5Top = int(pixelsToTwips(Toolbar1->height())) - VScroll2->value() - 500;
    Picture5->move(Picture5->x(), twipsToPixels(Picture5Top));
}
