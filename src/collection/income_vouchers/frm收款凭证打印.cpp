/*
 * Prints a saved voucher: its lines are read from the database, cut into labelled pages and drawn
 * as a ruled form, with the same drawing code for the preview picture and the printer. The caller
 * hands over the request with prepare before the first show, because that show loads the pages,
 * once. From then on the paging buttons move the current page number and redraw the preview from
 * the loaded pages. Printing sends those pages from first to last as one document, whichever page
 * the preview shows.
 */
#include "collection/income_vouchers/frm收款凭证打印.h"

#include "data/vouchers/VoucherData.h"
#include "output/merged_bill/MergedBillPreview.h"
#include "platform/AmountInCapitals.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/Globals.h"

#include <QFrame>
#include <cmath>

using data::vouchers::VoucherLine;

namespace {

// Millimetres. The titles are centred on this width and the table's right rule stands at it.
constexpr double kFormWidth = 190;
// The table has nine rows of this height, 55.8 mm in all.
constexpr double kRowHeight = 6.2;
// The preview picture: 10829 × 6735 twips, its inner width 190 mm.
constexpr double kPreviewHeight = kFormWidth * 6735.0 / 10829.0;

void textAt(Canvas& c, double x, double y, const QString& text)
{
    c.setCurrentX(x);
    c.setCurrentY(y);
    c.Print(text, false);
}

// An empty slot gives an empty text, so its cell stays blank, while a line without an amount on
// the asked side gives the text of a zero amount.
QString amountCell(const std::optional<VoucherLine>& line, bool credit)
{
    if (!line) return {};
    return (credit ? line->credit : line->debit).value_or(Money()).toString();
}

} // namespace

std::vector<VoucherPrintPage> VoucherPrintPages(const std::vector<VoucherLine>& lines, const QString& numberField)
{
    // The suffix in the field gives way to each page's own number: "123-02" yields "123-01",
    // "123-02" and so on. Without a "-" the label is the bare page number.
    const qsizetype dash = numberField.indexOf(u'-');
    const QString prefix = dash < 0 ? QString() : numberField.left(dash + 1);
    std::vector<VoucherPrintPage> pages;
    int n = 0;
    for (const VoucherPage& p : PageLines(lines)) {
        ++n;
        pages.push_back({prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), p});
    }
    return pages;
}

void DrawVoucherCell(Canvas& c, const QString& text, double y, double x, double width, bool rightAligned)
{
    // Set before the empty-text return, so shrinking left over from the previous cell is undone in
    // either case. The size chosen below stays on the canvas, so text drawn after a cell must set
    // its own.
    c.setFontSize(10.5);
    if (text.isEmpty()) return;
    if (rightAligned) {
        if (c.TextWidth(text) > width) c.setFontSize(8);
        if (c.TextWidth(text) > width) c.setFontSize(7);
        // The text ends 1 mm before the cell's right edge. A text still too wide at 7 pt keeps
        // that right end and runs out over the left edge.
        textAt(c, x + width - c.TextWidth(text) - 1, y + (kRowHeight - c.TextHeight(text)) / 2, text);
        return;
    }
    if (c.TextWidth(text) > width) c.setFontSize(8);
    if (c.TextWidth(text) <= width) {
        textAt(c, x, y + (kRowHeight - c.TextHeight(text)) / 2, text);
        return;
    }
    // Two lines at 8 pt, split where the average character width says; nothing is cut.
    const double average = c.TextWidth(text) / double(text.size());
    // For example, 40 characters measuring 80 mm average 2 mm, so a 66 mm cell takes 33 on the
    // first line and 7 on the second. With uneven character widths the first line can still exceed
    // the cell, and the second takes whatever is left.
    const int n = int(std::nearbyint(width / average));
    const double lineHeight = c.TextHeight(QStringLiteral("测"));
    textAt(c, x, y + 0.5, text.left(n));
    textAt(c, x, y + 0.5 + lineHeight, text.mid(n));
}

void DrawVoucherPage(Canvas& c, const VoucherPrintRequest& r, const VoucherPrintPage& page, bool onPaper)
{
    // Has to come first, since every position below is in millimetres and the printer's canvas
    // gets its unit here.
    c.setScaleMode(ScaleUnit::Millimeters);
    c.setFontName(QStringLiteral("宋体"));
    // Company line and title.
    c.setFontSize(16);
    c.setFontBold(true);
    // Centring measures the text, so size and weight must be set before this.
    c.setCurrentX((kFormWidth - c.TextWidth(gCompanyName)) / 2);
    c.setCurrentY(0);
    c.Print(gCompanyName);
    c.Print();
    c.setFontSize(14);
    const QString title = QStringLiteral("核  算  凭  证");
    c.setCurrentX((kFormWidth - c.TextWidth(title)) / 2);
    c.Print(title);
    c.setFontBold(false);
    c.Print();
    // The heights y0, y1 and top are read back from the canvas after printing, so a change of
    // title font moves the whole form with it.
    const double y0 = c.CurrentY();

    // Header captions.
    c.setFontSize(10.5);
    textAt(c, 0, y0, r.transfer ? QStringLiteral("凭证类型：转帐凭证") : QStringLiteral("凭证类型：收款凭证"));
    textAt(c, 53, y0, QStringLiteral("凭证日期："));
    textAt(c, 101, y0, QStringLiteral("凭证编号："));
    textAt(c, 160, y0, QStringLiteral("附件张数："));
    c.Print();
    c.Print();
    const double y1 = c.CurrentY();
    textAt(c, 0, y1, QStringLiteral("核算单位："));
    if (!r.transfer) textAt(c, 150, y1, QStringLiteral("收款方式："));
    c.Print();
    c.Print();
    const double top = c.CurrentY();
    // Row 0 holds the captions, rows 1 to 7 the lines and row 8 the totals; sums is the top of row
    // 8, 49.6 mm below top.
    const double bottom = top + 9 * kRowHeight;
    const double sums = bottom - kRowHeight;

    // Rules.
    for (int k = 0; k <= 9; ++k) c.Line(0, top + kRowHeight * k, kFormWidth, top + kRowHeight * k);
    for (double x : {0.0, 151.5, 171.5, 190.0}) c.Line(x, top, x, bottom);
    // These two rules stop above the totals row, which leaves one wide cell there for the amount
    // in capitals. The short rule at 10 mm sets off the 合计 caption.
    for (double x : {68.2, 94.5}) c.Line(x, top, x, sums);
    c.Line(10, sums, 10, bottom);

    // Column captions.
    struct Caption {
        const char* text;
        double from, width;
    };
    const Caption captions[] = {{"摘   要", 0, 68.2}, {"科目代码", 68.2, 26.3}, {"科目名称", 94.5, 57}, {"借方金额", 151.5, 20}, {"贷方金额", 171.5, 18.5}};
    for (const Caption& cap : captions) {
        const QString text = QString::fromUtf8(cap.text);
        textAt(c, cap.from + (cap.width - c.TextWidth(text)) / 2, top + c.TextHeight(text) / 3, text);
    }
    const QString total = QStringLiteral("合计");
    textAt(c, (10 - c.TextWidth(total)) / 2, sums + c.TextHeight(total) / 3, total);

    // Header values and footer.
    textAt(c, 70, y0, r.header[1]);
    // The page's own label stands here instead of header[0], which only supplies the label's
    // prefix.
    textAt(c, 118, y0, page.label);
    textAt(c, 177, y0, r.header[5]);
    textAt(c, 17, y1, r.header[2]);
    textAt(c, 95, y1, r.header[3]);
    const double foot = bottom + c.TextHeight(total) / 3;
    textAt(c, 160, foot, r.preparerLine);
    textAt(c, 2, foot, r.debitTotalLine);
    textAt(c, 2, foot + 4, r.creditTotalLine);

    // Lines.
    for (int i = 1; i <= kVoucherPageSlots; ++i) {
        const auto& line = page.page.lines[size_t(i - 1)];
        const double y = top + kRowHeight * i;
        DrawVoucherCell(c, line ? line->summary : QString(), y, 1, 66, false);
        // A code 24.5 mm wide at 10.5 pt therefore shrinks on paper but not in the preview.
        DrawVoucherCell(c, line ? line->accountCode : QString(), y, 69, onPaper ? 24 : 25, false);
        DrawVoucherCell(c, line ? line->accountName : QString(), y, 95.5, 56, false);
        // The credit text ends at 171.5 + 19 - 1 = 189.5 mm and the debit text at 153 + 19 - 1 =
        // 171 mm, each half a millimetre inside its column's right rule.
        DrawVoucherCell(c, amountCell(line, true), y, 171.5, 19, true);
        DrawVoucherCell(c, amountCell(line, false), y, 153, 19, true);
    }
    // Sums of this page alone; the voucher's grand totals arrive as finished texts in the footer
    // lines.
    const Money credit = page.page.creditTotal(), debit = page.page.debitTotal();
    if (!r.transfer) {
        // The last amount cell may have left the font at 8 or 7 pt.
        c.setFontSize(10.5);
        textAt(c, 11, sums + (kRowHeight - c.TextHeight(QStringLiteral("金"))) / 2, QStringLiteral("大写：") + AmountInCapitals(credit));
    }
    DrawVoucherCell(c, credit.toString(), sums, 171.5, 19, true);
    DrawVoucherCell(c, debit.toString(), sums, 153, 19, true);
}

frm收款凭证打印::frm收款凭证打印(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("收款凭证打印"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    Picture1 = named(new MergedBillPicture(frame), "Picture1");
    Picture1->setSizeMm(kFormWidth, kPreviewHeight);
    Picture1->canvas().setScaleMode(ScaleUnit::Millimeters);
    // The whole form width shows; the window grows to it.
    Picture1->setFixedSize(Picture1->size());
    frame->setLayout(form::row({Picture1}));
    // Command4_Click switches on this index order; the button row below places them as 2, 0, 1, 3.
    const char* paging[] = {"<", ">", "|<", ">|"};
    for (int i = 0; i < 4; ++i) Command4[size_t(i)] = named(new QPushButton(QString::fromUtf8(paging[i]), this), "Command4", i);
    Label1 = named(new QLabel(this), "Label1");
    Command2 = named(new QPushButton(QStringLiteral("打印设置"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("打印"), this), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("取消"), this), "Command3");
    form::column(this, {frame,
                        form::row({Command4[2], Command4[0], Command4[1], Command4[3], Label1, form::stretch, Command2, Command1,
                                   Command3})});
    setTabOrder(Command1, Command3);
    Command1->setFocus();
    for (int i = 0; i < 4; ++i) connect(Command4[size_t(i)], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});
    form::setStartingSize(*this, {twipsToPixels(11205), twipsToPixels(7860)}, true);
}

frm收款凭证打印::~frm收款凭证打印() = default;

void frm收款凭证打印::prepare(const VoucherPrintRequest& request) { request_ = request; }

void frm收款凭证打印::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag is set before loading, so a later show does not load again, even if the first load
    // failed.
    if (!activated_) {
        activated_ = true;
        RunHandler([this] { Form_Activate(); });
    }
}

void frm收款凭证打印::Form_Activate()
{
    pages_ = VoucherPrintPages(data::vouchers::ReadVoucherLines(db(), request_.voucherId), request_.header[0]);
    Label1->setText(QStringLiteral("第 1 张 共 %1张").arg(pages_.size()));
    for (QPushButton* b : Command4) b->setEnabled(pages_.size() > 1);
    current_ = 1;
    ShouCertificate(1);
}

// Single steps stop at the first and last page, so current_ stays a valid page number, counted
// from 1, while there are pages.
void frm收款凭证打印::Command4_Click(int index)
{
    const int count = int(pages_.size());
    switch (index) {
    case 0: current_ = current_ > 1 ? current_ - 1 : current_; break;
    case 1: current_ = count > current_ ? current_ + 1 : current_; break;
    case 2: current_ = 1; break;
    default: current_ = count; break;
    }
    Label1->setText(QStringLiteral("第 %1 张 共 %2 张").arg(current_).arg(count));
    ShouCertificate(current_);
}

void frm收款凭证打印::ShouCertificate(int page)
{
    ImageCanvas& c = Picture1->canvas();
    // Cleared before the range check, so a page number out of range leaves a blank picture instead
    // of the previous page.
    c.Cls();
    if (page >= 1 && page <= int(pages_.size())) DrawVoucherPage(c, request_, pages_[size_t(page - 1)], false);
    Picture1->update();
}

void frm收款凭证打印::PrintCertificate(int page)
{
    Canvas& printer = Printer();
    // The page number is not checked here: it must lie between 1 and the number of pages.
    DrawVoucherPage(printer, request_, pages_[size_t(page - 1)], true);
    printer.NewPage();
}

void frm收款凭证打印::Command1_Click()
{
    // A page that fails discards the whole document: nothing half-printed is sent.
    const ErrorBox box{[](long, const QString& d) { return d; }, vb::vbOKOnly, AppTitle()};
    RunHandler(
        [this] {
            try {
                for (int p = 1; p <= int(pages_.size()); ++p) PrintCertificate(p);
                Printer().EndDoc();
            } catch (...) {
                Printer().KillDoc();
                // Passed on so that RunHandler still receives the error after the document is
                // discarded.
                throw;
            }
        },
        box);
}

void frm收款凭证打印::Command2_Click()
{
    try {
        ChoosePrinter(Printer());
    } catch (...) {
        // A failing or cancelled setup is ignored.
    }
}

void frm收款凭证打印::Command3_Click() { reject(); }
