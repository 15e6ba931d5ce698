/*
 * Shows and prints the arrears reminders of one work table, one sheet per household. prepare()
 * must come before showing: it takes the request and fills the office's texts, and the first show
 * then loads the household list and draws page 1. The toolbar moves CurrentPage, from which
 * ShowSheet refills the shared Texts and the QR picture. Screen and printer both go through
 * DrawReminderSheet, so a layout change reaches both. The form owns the work table and drops it on
 * closing or destruction.
 */
#include "receivables/reminders/frm催缴通知单.h"

#include "platform/AmountInCapitals.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyedToolbar.h"
#include "platform/Settings.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"

#include <QStyle>
#include <algorithm>
#include <cmath>

using namespace reminders;

namespace {

// Sheet measures are in millimetres, which is why both the picture's canvas and the printer are
// set to ScaleUnit::Millimeters before drawing. Only font sizes are in points.
constexpr double kSheetWidth = 195.6;
constexpr double kSheetHeight = 168.8;
// The amount rule is usually the tighter limit: 159.8 - 1.0 - 52.7 = 106.1 is less than this
// width, and DrawReminderSheet takes the smaller.
constexpr double kMonthBoxWidth = 107.7;
constexpr double kMonthBoxHeight = 11.4;
constexpr double kLeastFont = 5;
// Room left between a field and the rule it ends before.
constexpr double kRuleGap = 1.0;
// Used whole on the screen, where it stays inside the frame: its right edge is 141.8 + 37.6 =
// 179.4 and its bottom 124.1 + 33.3 = 157.4. On paper only its left edge counts.
const QRectF kQrBox(141.8, 124.1, 37.6, 33.3);

// One text's place and font on the sheet. The member is an index into the captions or the fields
// of ReminderSheetTexts, depending on the table it stands in, so the entries may be listed in any
// order. For an amount, x is not used, since its place follows from the rule and the text's width.
struct SheetText {
    int member;
    double x, y;
    const char* font;   // nullptr: 宋体
    double size;
    bool bold;
    double right = 0;     // the rule the text ends before; 0: free
    bool amount = false;  // right-aligned to that rule
};

// Captions (Label1) with their texts where fixed.
const SheetText kCaptions[] = {
    {0, 66.7, 13.8, "幼圆", 12, true},   {1, 56.1, 18.5, nullptr, 10.5, false}, {2, 80.2, 26.5, "黑体", 15, true},
    {3, 79.1, 31.8, "幼圆", 12, true},   {4, 17.5, 40.2, nullptr, 10.5, false}, {5, 17.5, 45.0, nullptr, 9, false},
    {6, 17.5, 48.2, nullptr, 9, false},  {7, 19.1, 54.0, nullptr, 10.5, false}, {8, 19.1, 57.7, nullptr, 9, false},
    {9, 105.8, 54.0, nullptr, 10.5, false}, {10, 105.8, 57.7, nullptr, 9, false}, {11, 31.5, 62.4, nullptr, 10.5, false},
    {12, 32.0, 66.7, nullptr, 9, false}, {13, 86.8, 62.4, nullptr, 10.5, false}, {14, 80.7, 66.1, nullptr, 9, false},
    {15, 165.6, 62.4, nullptr, 10.5, false}, {16, 165.6, 66.7, nullptr, 9, false}, {17, 18.8, 113.2, nullptr, 10.5, true},
    {18, 19.1, 118.0, nullptr, 9, false}, {19, 19.1, 125.4, nullptr, 10.5, false}, {20, 19.1, 129.6, nullptr, 9, false},
    {26, 19.1, 134.4, nullptr, 10.5, false}, {27, 19.1, 139.2, nullptr, 9, false}, {21, 19.1, 145.0, nullptr, 10.5, false},
    {25, 19.1, 149.2, nullptr, 9, false},
};
// The rules the fields stand between: each field stays left of its column's right rule, the
// bottom block's left of the QR box.
constexpr double kOwnerRule = 104.2, kItemRule = 51.3, kMonthsRule = 159.8, kFrameRight = 180.4;
// The same value as the left edge of kQrBox; the two have to change together, or the bottom texts
// run into the symbol.
constexpr double kQrLeft = 141.8;
// Members 3 to 14 form three item blocks of four: name, English name, months and total. ShowSheet
// computes its indexes from this numbering. Members 19 and 22 have no rule and are printed at full
// length.
const SheetText kFields[] = {
    {0, 30.2, 55.0, nullptr, 10.5, true, kOwnerRule},   {1, 119.1, 54.0, nullptr, 9, false, kFrameRight},
    {2, 119.1, 57.7, nullptr, 9, false, kFrameRight},   {3, 19.1, 72.0, nullptr, 9, false, kItemRule},
    {4, 19.1, 76.7, nullptr, 9, false, kItemRule},      {5, 52.7, 71.4, nullptr, 9, false, kMonthsRule},
    {6, 177.0, 74.6, nullptr, 9, false, kFrameRight, true}, {7, 19.1, 85.2, nullptr, 9, false, kItemRule},
    {8, 19.1, 90.0, nullptr, 9, false, kItemRule},      {9, 52.4, 84.1, nullptr, 9, false, kMonthsRule},
    {10, 177.0, 87.3, nullptr, 9, false, kFrameRight, true}, {11, 19.1, 98.4, nullptr, 9, false, kItemRule},
    {12, 19.1, 103.2, nullptr, 9, false, kItemRule},    {13, 52.4, 97.4, nullptr, 9, false, kMonthsRule},
    {14, 177.0, 100.5, nullptr, 9, false, kFrameRight, true}, {15, 43.4, 113.2, nullptr, 10.5, true, kMonthsRule},
    {16, 176.7, 115.4, nullptr, 9, true, kFrameRight, true}, {17, 46.6, 125.9, nullptr, 9, false, kQrLeft},
    {18, 54.5, 129.6, nullptr, 9, false, kQrLeft},      {21, 36.0, 134.9, nullptr, 9, false, kQrLeft},
    {20, 36.0, 139.2, nullptr, 9, false, kQrLeft},      {23, 42.3, 145.0, nullptr, 9, false, kQrLeft},
    {24, 42.3, 149.2, nullptr, 9, false, kQrLeft},      {25, 41.8, 154.0, nullptr, 9, false, kQrLeft},
    {19, 130.7, 160.3, nullptr, 9, false},              {22, 130.7, 164.0, nullptr, 9, false},
};
// Each row holds the start x, start y, end x and end y of a line. The vertical lines at 104.2,
// 51.3, 159.8 and 180.4 repeat the rule constants above, so moving one here means changing its
// constant too, or the texts are fitted to a line that is no longer there.
const double kRules[13][4] = {
    {17.5, 52.9, 180.4, 52.9},   {17.5, 61.4, 180.4, 61.4},   {17.5, 52.9, 17.5, 158.8},  {180.4, 52.9, 180.4, 158.8},
    {104.2, 52.9, 104.2, 61.4},  {17.5, 70.4, 180.4, 70.4},   {51.3, 61.4, 51.3, 109.5},  {159.8, 61.4, 159.8, 123.3},
    {17.5, 83.1, 180.4, 83.1},   {17.5, 96.3, 180.4, 96.3},   {17.5, 109.5, 180.4, 109.5}, {17.5, 123.3, 180.4, 123.3},
    {17.5, 158.8, 180.4, 158.8},
};

// The third member of each item block: 3 + 4 * i + 2 gives 5, 9 and 13.
bool isMonthList(int member) { return member == 5 || member == 9 || member == 13; }

// Has to run before every text, because fitBefore and WrapMonthList leave the target at a reduced
// size that the next text would otherwise inherit.
void sheetFont(Canvas& target, const SheetText& t)
{
    target.setFontName(t.font ? QString::fromUtf8(t.font) : QStringLiteral("宋体"));
    target.setFontSize(t.size);
    target.setFontBold(t.bold);
}

void sheetPrint(Canvas& target, double x, double y, const QString& text)
{
    target.setCurrentX(x);
    target.setCurrentY(y);
    target.Print(text, false);
}

// A field that would pass its rule shrinks by whole points down to the least size; what still
// does not fit is cut off at the end, as a box on the screen cuts it.
QString fitBefore(Canvas& target, const QString& text, double width)
{
    while (target.TextWidth(text) > width && target.FontSize() - 1 >= kLeastFont) target.setFontSize(target.FontSize() - 1);
    // The reduced size stays set on the target, so the caller must measure and print with it
    // straight away. A 9-point text can go down to 5, a 10.5-point text only to 5.5, since the
    // next step would be below the least size.
    QString fitted = text;
    while (!fitted.isEmpty() && target.TextWidth(fitted) > width) fitted.chop(1);
    return fitted;
}

// Words per line at the current font: at least one.
int wordsPerLine(Canvas& target, const QStringList& words, double width)
{
    // Counts the words that fit from the start of the list. The result serves as an estimate for
    // the other lines too, which suits entries of similar width such as "202401[120.00]".
    QString line;
    int n = 0;
    for (const QString& w : words) {
        line += w + ' ';
        if (target.TextWidth(line) > width) break;
        ++n;
    }
    // The caller divides by this number, so a first word wider than the box must not give 0.
    return std::max(1, n);
}

} // namespace

// Works in two stages: first the font shrinks until the estimated number of lines fits the height,
// then the lines are broken by their real widths. The target is left at the returned font size,
// ready for printing.
WrappedMonths WrapMonthList(Canvas& target, const QString& text, double fontSize, double width, double height)
{
    WrappedMonths wrapped;
    target.setFontSize(fontSize);
    wrapped.fontSize = fontSize;
    // A text that fits on one line skips the shrinking. An empty text gives no lines at all.
    if (target.TextWidth(text) <= width) {
        if (!text.isEmpty()) wrapped.lines << text;
        return wrapped;
    }
    const QStringList words = text.split(' ');
    for (;;) {
        const int n = wordsPerLine(target, words, width);
        // Division rounded up: 13 words at 5 a line give (13 + 4) / 5 = 3 lines.
        const int lines = int((words.size() + n - 1) / n);
        // The second test ends the loop when another step would go below the least size; the list
        // is then taken at the current size whatever its height.
        if (lines * target.TextHeight("8") < height || wrapped.fontSize - 1 < kLeastFont) break;
        wrapped.fontSize -= 1;
        target.setFontSize(wrapped.fontSize);
    }
    QString line;
    for (const QString& w : words) {
        // Without the test for an empty line, a word wider than the box would first push out a
        // blank line. It gets a line of its own instead.
        if (!line.isEmpty() && target.TextWidth(line + w + ' ') > width) {
            wrapped.lines << line;
            line.clear();
        }
        line += w + ' ';
    }
    if (!line.isEmpty()) wrapped.lines << line;
    return wrapped;
}

// Draws everything except the QR symbol, which the callers paint because its place differs between
// screen and paper. It does not clear the target, and it leaves the last field's font set, on
// which the printed symbol's position depends.
void DrawReminderSheet(Canvas& target, const ReminderSheetTexts& texts, const QColor& fieldColor)
{
    const QColor black(0, 0, 0);
    target.setDrawWidth(1);
    for (const auto& r : kRules) target.Line(r[0], r[1], r[2], r[3], black);
    target.setForeColor(black);
    for (const SheetText& t : kCaptions) {
        sheetFont(target, t);
        sheetPrint(target, t.x, t.y, texts.captions[size_t(t.member)]);
    }
    target.setForeColor(fieldColor);
    for (const SheetText& t : kFields) {
        sheetFont(target, t);
        const QString& text = texts.fields[size_t(t.member)];
        if (!isMonthList(t.member)) {
            if (t.right <= 0) {
                sheetPrint(target, t.x, t.y, text);
            } else if (t.amount) {
                // Amounts end at the table's right rule, however many digits they have.
                const QString fitted = fitBefore(target, text, t.right - kMonthsRule - 2 * kRuleGap);
                // The width is measured after fitBefore has settled the font; measured earlier,
                // the right edge would be off. The column offers 180.4 - 159.8 - 2 * 1.0 = 18.6
                // mm, and the amount ends at 179.4.
                sheetPrint(target, t.right - kRuleGap - target.TextWidth(fitted), t.y, fitted);
            } else {
                // fitBefore runs before sheetPrint is entered, so the text is printed in the size
                // it was fitted to. For the owner's name the room is 104.2 - 1.0 - 30.2 = 73.0 mm.
                sheetPrint(target, t.x, t.y, fitBefore(target, text, t.right - kRuleGap - t.x));
            }
            continue;
        }
        // The box ends before the rule of the amount column.
        const double width = std::min(kMonthBoxWidth, t.right - kRuleGap - t.x);
        const WrappedMonths wrapped = WrapMonthList(target, text, t.size, width, kMonthBoxHeight);
        double y = t.y;
        for (const QString& line : wrapped.lines) {
            sheetPrint(target, t.x, y, line);
            // The line step uses the same TextHeight("8") as the height test in WrapMonthList, so
            // the estimate and the drawing agree.
            y += target.TextHeight("8");
        }
    }
    target.setForeColor(black);
}

frm催缴通知单::frm催缴通知单(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm催缴通知单");
    setWindowTitle("催缴通知单");
    Toolbar1 = named(new QToolBar(this), "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const ToolbarButton buttons[] = {{"F", "最前", "", QStyle::SP_MediaSkipBackward}, {"R", "向前", "", QStyle::SP_MediaSeekBackward},
                                     {"N", "向后", "", QStyle::SP_MediaSeekForward},  {"L", "最后", "", QStyle::SP_MediaSkipForward},
                                     {"P", "打印", "", QStyle::SP_DialogSaveButton},   {"C", "退出", "", QStyle::SP_DialogCloseButton}};
    AddToolbarButtons(*Toolbar1, buttons, [this](const QString& key) { Toolbar1_ButtonClick(key); });
    Picture1 = named(new MergedBillPicture(this), "Picture1");
    Picture1->setSizeMm(kSheetWidth, kSheetHeight);
    Picture1->canvas().setScaleMode(ScaleUnit::Millimeters);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    QWidget* frame = new QWidget(this);
    // Needs the size set by setSizeMm above. The picture sits in the frame without a layout, so
    // only this minimum keeps the frame from becoming smaller than the sheet.
    frame->setMinimumSize(Picture1->size());
    Picture1->setParent(frame);
    form::column(this, {Toolbar1, {frame, 1}, StatusBar1})->setContentsMargins(0, 0, 0, 0);
    // Only the fixed captions are set here; 0 and 1, the company names, are filled in Form_Load.
    Texts.captions[2] = "催 缴 通 知";
    Texts.captions[3] = "Payment Notice";
    Texts.captions[4] = "尊敬的业主，您有以下的款项尚未支付，请您在收到本通知后，即到我服务中心缴纳。谢谢！";
    Texts.captions[5] = "The respected owner, you have the following found not yet paid, please pay the fee as soon as possible";
    Texts.captions[6] = "after you receiving this notice. Thanks!";
    Texts.captions[7] = "业主：";
    Texts.captions[8] = "Owner:";
    Texts.captions[9] = "地址：";
    Texts.captions[10] = "Address:";
    Texts.captions[11] = "项目";
    Texts.captions[12] = "Item";
    Texts.captions[13] = "尚未缴款的月份及金额";
    Texts.captions[14] = "Not yet pays for month & amount";
    Texts.captions[15] = "金 额";
    Texts.captions[16] = "Amount";
    Texts.captions[17] = "合计(大写)：";
    Texts.captions[18] = "Sum total (capital letter) :";
    Texts.captions[19] = "备注：缴费地址";
    Texts.captions[20] = "Note: Payment Address";
    Texts.captions[21] = "银行账号：";
    Texts.captions[25] = "Bank account:";
    Texts.captions[26] = "联系电话：";
    Texts.captions[27] = "Telephone:";
}

// Covers a form destroyed without being closed through done(). After done() the table name is
// already empty and the call does nothing.
frm催缴通知单::~frm催缴通知单() { dropTable(); }

QAction* frm催缴通知单::toolbarButton(const QString& key) const { return ToolbarAction(*Toolbar1, key); }

// Resetting activated_ makes the next show load the new request's households, so one form object
// can serve several requests.
void frm催缴通知单::prepare(const ReminderSheetRequest& request)
{
    request_ = request;
    activated_ = false;
    Form_Load();
}

void frm催缴通知单::Form_Load()
{
    Texts.captions[0] = gCompanyName;
    Texts.captions[1] = gCompanyNameEn;
    RunHandler([this] {
        // The office's texts go into members 17 to 25. ShowSheet clears only 0 to 16, so they are
        // read once and stay on each sheet.
        const ReminderOffice o = ReadReminderOffice(db(), request_.officeCode);
        Texts.fields[17] = o.address;
        Texts.fields[18] = o.englishAddress;
        // The telephone number has no English version and fills both rows beside the two telephone
        // captions.
        Texts.fields[20] = o.telephone;
        Texts.fields[21] = o.telephone;
        Texts.fields[23] = o.accountHolder;
        Texts.fields[24] = o.bank;
        Texts.fields[25] = o.account;
        Texts.fields[19] = o.name;
        Texts.fields[22] = o.englishName;
    });
    drawScreen();
}

void frm催缴通知单::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!activated_) {
        // Show events can come more than once for one dialog, so the list is loaded only at the
        // first after prepare(). The flag is set before the call so that a show event arriving
        // meanwhile does not start the loading again.
        activated_ = true;
        Form_Activate();
    }
}

void frm催缴通知单::Form_Activate()
{
    // No table name means that nothing was prepared or that the table has already been dropped, so
    // there is nothing to show and the dialog closes.
    if (request_.table.isEmpty()) {
        reject();
        return;
    }
    Texts.captions[0] = gCompanyName;
    RunHandler([this] { households_ = ListReminderHouseholds(db(), request_.table); });
    PageCount = int(households_.size());
    const bool any = PageCount > 0;
    for (const char* key : {"F", "R", "N", "L", "P"}) toolbarButton(key)->setEnabled(any);
    if (any) {
        CurrentPage = 1;
        ShowSheet(households_.front().id);
    } else {
        // Page 0 stands for no sheet; the empty form with the office's texts is still drawn.
        CurrentPage = 0;
        drawScreen();
    }
}

// The arrears come from householdId but the name and address from CurrentPage, so the caller must
// set CurrentPage to the same household first.
void frm催缴通知单::ShowSheet(qint64 householdId)
{
    ArrearsLines.clear();
    RunHandler([&] { ArrearsLines = LoadArrearsLines(db(), request_.table, householdId); });
    // Without this, a household with one item would still show the second and third item of the
    // sheet before it.
    for (int m = 0; m <= 16; ++m) Texts.fields[size_t(m)].clear();
    if (CurrentPage >= 1 && CurrentPage <= PageCount) {
        const ReminderHousehold& h = households_[size_t(CurrentPage - 1)];
        Texts.fields[0] = h.name;
        Texts.fields[1] = h.address;
        Texts.fields[2] = h.englishAddress;
    }
    Money total;
    for (size_t i = 0; i < ArrearsLines.size(); ++i) {
        // Added before the limit of three rows is tested, so with five items three are shown while
        // the total covers all five.
        total += ArrearsLines[i].total;
        if (i >= 3) continue;   // counted, not shown
        const size_t base = 3 + 4 * i;
        Texts.fields[base] = ArrearsLines[i].name;
        Texts.fields[base + 1] = ArrearsLines[i].englishName;
        Texts.fields[base + 2] = ArrearsLines[i].months;
        Texts.fields[base + 3] = ArrearsLines[i].total.format(2);
    }
    Texts.fields[16] = total.format(2);
    // Made from the formatted total, so the words and the figures state the same rounded amount.
    Texts.fields[15] = AmountInCapitals(Texts.fields[16]);
    DrawPaymentQr(PaymentLink(GetInstallationSetting("Portal", "PaymentAddress"), householdId));
    drawScreen();
}

void frm催缴通知单::DrawPaymentQr(const QString& text)
{
    // Without a portal there is no page to open: no symbol.
    if (text.isEmpty()) {
        // Clears the symbol of the household shown before, which would otherwise lead to the wrong
        // payment page.
        QrPicture = QImage();
        return;
    }
    // The encoder is created at the first symbol and kept for the following sheets.
    if (!QrEncoder) QrEncoder = std::make_unique<clsQRCode>();
    QrPicture = QrEncoder->EncodeText(text);
}

void frm催缴通知单::drawScreen()
{
    ImageCanvas& c = Picture1->canvas();
    // Drawing only adds to the canvas, so the previous sheet must be wiped first.
    c.Cls();
    DrawReminderSheet(c, Texts, QColor(0, 0, 255));
    if (!QrPicture.isNull()) c.PaintPicture(QrPicture, kQrBox);
    Picture1->update();
}

void frm催缴通知单::Toolbar1_ButtonClick(const QString& key)
{
    if (key == "C") {
        done(QDialog::Rejected);
        return;
    }
    // With no households, the page moves below would lead to an index outside households_.
    if (PageCount == 0) return;
    if (key == "F") CurrentPage = 1;
    else if (key == "R") CurrentPage = std::max(1, CurrentPage - 1);
    else if (key == "N") CurrentPage = std::min(PageCount, CurrentPage + 1);
    else if (key == "L") CurrentPage = PageCount;
    else if (key == "P") {
        PrinterDialogRequest request;
        request.kind = PrinterDialog::Print;
        request.minPage = 1;
        request.maxPage = PageCount;
        // The dialog starts with the range from the sheet on screen to the last one.
        request.fromPage = CurrentPage;
        request.toPage = PageCount;
        request.rangeChosen = true;
        const PrinterChoice choice = ChoosePrinter(Printer(), request);
        if (!choice.accepted) return;
        if (!choice.pageRange) {
            printNotes(1, PageCount);
            return;
        }
        const auto [from, to] = ReminderPrintRange(choice.fromPage, choice.toPage, PageCount);
        printNotes(from, to);
        return;
    } else return;
    // Reached only by the four page keys; printing returns earlier because printNotes has already
    // refreshed the form.
    ShowSheet(households_[size_t(CurrentPage - 1)].id);
}

void frm催缴通知单::printNotes(int firstPage, int lastPage)
{
    Canvas& printer = Printer();
    const int last = std::min(lastPage, PageCount);
    RunHandler([&] {
        for (int p = firstPage; p <= last && p >= 1; ++p) {
            // Printing goes through the form's own state: ShowSheet fills the Texts and the QR
            // picture that are drawn on the printer next. The screen follows along and stays on
            // the last sheet printed.
            CurrentPage = p;
            ShowSheet(households_[size_t(p - 1)].id);
            try {
                printer.setScaleMode(ScaleUnit::Millimeters);
                DrawReminderSheet(printer, Texts, QColor(0, 0, 0));
                if (!QrPicture.isNull()) {
                    // Below the total row by one line of the last field's font, square.
                    const double top = 123.3 + printer.TextHeight("8");
                    printer.PaintPicture(QrPicture, QRectF(kQrBox.left(), top, 32, 32));
                }
                printer.EndJob(p == last);   // one job per sheet
            } catch (...) {
                // Discards the sheet in progress so that no half-drawn page comes out. Sheets
                // before it have already ended as jobs of their own, and rethrowing leaves the
                // loop, so later ones are not started.
                printer.KillDoc();
                throw;
            }
        }
    });
}

void frm催缴通知单::dropTable()
{
    if (request_.table.isEmpty()) return;
    const QString table = request_.table;
    // Cleared before the drop, so a second call from done() or the destructor finds nothing to do,
    // even if the drop failed.
    request_.table.clear();
    RunHandler([&] { db().dropTableIfExists(table); });
}

// QDialog leads accept(), reject() and the window's close button here, so the work table goes
// whichever way the dialog is closed.
void frm催缴通知单::done(int result)
{
    dropTable();
    QDialog::done(result);
}
