// The payer's collection history: every receivable that is neither settled nor adjusted,
// coloured by whether it is due and paid, and the lines of the payer's receipts for other
// charge items in the same place.
#include "collection/frontdesk/HistoryData.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"

#include <QSignalBlocker>
#include <cmath>
#include <tuple>

namespace {

// Bars separate the columns, a leading <, ^ or > aligns left, centred or right, and the padding
// blanks set the starting widths. The eleven columns must match the texts Command20_Click fills
// in.
const QString kHistoryFormat = QStringLiteral(
    "<序|^收|<项目                    |<应收年月|>应收金额|<收款日期|<收款方式|收款人|<票据号码|<票据簿编号|<备注                                        ");
// The closing bar makes a fourteenth column without a heading; Check8_Click supplies texts for the
// first thirteen.
const QString kOtherReceiptsFormat = QStringLiteral(
    "<序|^收|<项目            |<摘要          |<单价|<数量|<金额|<收款日期|<收款方式|收款人|<票据号码|<票据簿|<换票信息|");

// The chosen household, as a payer of receivables.
std::optional<HistoryPayer> historyHouseholdPayer(const DeskChosenPayer& chosen)
{
    if (!chosen.householdId) return std::nullopt;
    return HistoryPayer{PayerColumn::ZH_ID, *chosen.householdId};
}

// The style of the no-payer messages: information and stop icons together.
constexpr int kHistoryNoPayerStyle = vb::vbInformation | vb::vbCritical;

// The label is both the legend and the store of its colour: historyLegendColour reads the palette
// back when rows are painted, so a colour changed here changes the rows too. Without the filled
// background the colour would not show.
QLabel* historyLegend(QWidget* parent, const char* name, const QString& caption, VbColor colour)
{
    auto* label = named(new QLabel(caption, parent), name);
    label->setAutoFillBackground(true);
    label->setMargin(2);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    label->setPalette(palette);
    return label;
}

// A starting width that holds the texts a column shows (marks, dates, receipt numbers).
void historyStartingWidth(FlexGrid& grid, const TextMeasure& measure, int col, const QString& sample)
{
    // Never narrows a column: the width from the format string stays if it is already larger than
    // the sample's.
    grid.setColWidth(col, std::max(grid.colWidth(col), int(std::lround(measure(sample) + 90))));
}

VbColor historyLegendColour(const QLabel* label) { return toVbColor(label->palette().color(QPalette::Window)); }

} // namespace

// Sets up both grids with just their heading row and creates the legend labels, which
// Command20_Click needs for its colours. The second grid starts hidden because the two take turns
// in one place.
void frm前台收款处理::buildHistoryPanel()
{
    MSFlexGrid3->setCols(11);
    MSFlexGrid3->setFixedCols(2);
    MSFlexGrid3->setFormatString(kHistoryFormat);
    MSFlexGrid3->setRows(1);
    MSFlexGrid4->setCols(14);
    MSFlexGrid4->setFixedCols(2);
    MSFlexGrid4->setFormatString(kOtherReceiptsFormat);
    MSFlexGrid4->setRows(1);
    MSFlexGrid4->hide();
    const TextMeasure measure = windowTextMeasure(*this);
    for (auto [grid, col, sample] : {std::tuple{MSFlexGrid3, 1, "已收"}, std::tuple{MSFlexGrid3, 5, "0000-00-00"},
                                     std::tuple{MSFlexGrid3, 8, "00000000"}, std::tuple{MSFlexGrid3, 9, "RK0000000"},
                                     std::tuple{MSFlexGrid4, 1, "已收"}, std::tuple{MSFlexGrid4, 7, "0000-00-00"},
                                     std::tuple{MSFlexGrid4, 10, "00000000"}, std::tuple{MSFlexGrid4, 11, "RK0000000"}})
        historyStartingWidth(*grid, measure, col, QString::fromUtf8(sample));
    Label1_23 = historyLegend(Picture6, "Label1(23)", "到期已收", vbRgb(255, 224, 192));
    Label1_22 = historyLegend(Picture6, "Label1(22)", "到期未收", vbRgb(255, 192, 192));
    Label1_21 = historyLegend(Picture6, "Label1(21)", "未到期已收", vbRgb(192, 255, 255));
    Label1_20 = historyLegend(Picture6, "Label1(20)", "未到期未收", vbRgb(255, 255, 255));
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    for (int i : {2, 3}) connect(Option3[i], &QRadioButton::clicked, this, [this, i] { Option3_Click(i); });
    // Runs on every change, also when a new payer unticks the box.
    connect(Check8, &QCheckBox::toggled, this, [this] { Check8_Click(); });
}

// Fills the receivables grid for the chosen household or parking payer, colours its rows, widens
// its columns and brings the panel to the front. With no payer chosen it reports that and leaves
// the panel as it was.
void frm前台收款处理::Command20_Click()
{
    RunHandler([this] {
        const bool household = Option3[0]->isChecked();
        const auto payer = household ? historyHouseholdPayer(mSession.chosen()) : mSession.chosen().parking;
        if (!payer) {
            MsgBox(household ? "尚未选择业主,请选择业主!" : "尚未选择车主,请选择车主!", kHistoryNoPayerStyle, "提示");
            return;
        }
        const auto rows = ReceivableHistoryOf(db(), *payer, Option3[3]->isChecked());
        FlexGrid& grid = *MSFlexGrid3;
        // Holds back painting while rows are filled, coloured and widened; it is switched on again
        // before the panel is shown.
        grid.setRedraw(false);
        FillGridFromQuery(grid, int(rows.size()), [&rows](int i) {
            const HistoryReceivable& h = rows[size_t(i)];
            return QStringList{QString::number(i + 1), h.paidMark,   h.itemName,      h.month,       h.amountText, h.paidDate,
                               h.method,               h.collector, h.receiptNumber, h.receiptBook, h.remark};
        });
        const QString thisMonth = Today().toString("yyyyMM");
        // Indexed [due][paid], with false as 0 and true as 1: a receivable that is due and unpaid
        // takes colours[1][0], the colour of Label1_22.
        const VbColor colours[2][2] = {{historyLegendColour(Label1_20), historyLegendColour(Label1_21)},
                                       {historyLegendColour(Label1_22), historyLegendColour(Label1_23)}};
        for (int r = 1; r < grid.rows(); ++r) {
            // Compares texts, which sorts by date as long as the month is written as six digits:
            // in 202404, "202403" and "202404" are due and "202405" is not. An empty month sorts
            // first and counts as due.
            const bool due = grid.textMatrix(r, 3) <= thisMonth;
            // Any text in the mark column counts as paid.
            const bool paid = !grid.textMatrix(r, 1).isEmpty();
            for (int c = 1; c < grid.cols(); ++c) grid.setCellBackColor(r, c, colours[due][paid]);
            // Moves the current row along, so that it ends on the last row, whose texts the width
            // step below measures.
            grid.setRow(r);
        }
        // Widened to the texts of the current row, the last one painted; never narrowed.
        if (grid.rows() > 1) {
            const TextMeasure measure = windowTextMeasure(*this);
            // Starts at column 2, leaving the two fixed columns at their widths.
            for (int c = 2; c < grid.cols(); ++c) {
                const double width = measure(grid.textMatrix(grid.row(), c)) + 90;
                if (width > grid.colWidth(c)) grid.setColWidth(c, int(std::lround(width)));
            }
        }
        grid.setRedraw(true);
        Picture6->show();
        Picture6->raise();
    });
}

// Swaps the two grids. Ticking loads the other receipts and shows them in place of the
// receivables; unticking just brings the receivables grid back with the rows it already has,
// without a new query.
void frm前台收款处理::Check8_Click()
{
    RunHandler([this] {
        WaitCursor wait;
        if (!Check8->isChecked()) {
            MSFlexGrid4->hide();
            MSFlexGrid3->show();
            return;
        }
        const bool household = Option3[0]->isChecked();
        const auto payer = household ? historyHouseholdPayer(mSession.chosen()) : mSession.chosen().parking;
        if (!payer) {
            MsgBox(household ? "尚未选择业主,请选择业主!" : "尚未选择车主,请选择车主!", kHistoryNoPayerStyle, "提示");
            // Unticking the box emits toggled, which would run this handler again from within
            // itself; the blocker holds that back until the return. The receivables grid has not
            // been hidden yet, so it stays in view.
            const QSignalBlocker quiet(Check8);
            Check8->setChecked(false);
            return;
        }
        const auto lines = OtherReceiptLinesOf(db(), *payer, Option3[3]->isChecked());
        MSFlexGrid4->hide();
        // Row texts go by position, so their order must follow kOtherReceiptsFormat.
        FillGridFromQuery(*MSFlexGrid4, int(lines.size()), [&lines](int i) {
            const OtherReceiptLine& l = lines[size_t(i)];
            return QStringList{QString::number(i + 1), l.mark,   l.item,      l.summary, l.unitPrice, l.quantity,    l.amount,
                               l.paidDate,             l.method, l.collector, l.number,  l.book,      l.exchangeNote};
        });
        // Measured once the rows are in, since the widths depend on their texts; the two fixed
        // columns are left out.
        GrowColumnWidthsIn(*MSFlexGrid4, windowTextMeasure(*this), 90, 2, MSFlexGrid4->cols() - 1);
        MSFlexGrid4->show();
        MSFlexGrid3->hide();
    });
}
