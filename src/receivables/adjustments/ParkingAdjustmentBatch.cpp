// The parking adjustment screen's batch payment date over the marked lines.
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "receivables/adjustments/ParkingListings.h"
#include "receivables/adjustments/frm停车应收帐款调整.h"
#include "shell/Globals.h"

using namespace data::receivables;
using namespace parking_adjust;

namespace {

bool parkBatchMarked(const FlexGrid& grid, int row) { return grid.textMatrix(row, PcMark) == QStringLiteral("√"); }

} // namespace

void frm停车应收帐款调整::SSCommand7_Click()
{
    const QString today = Today().toString(QStringLiteral("yyyy/MM/dd"));
    Text4->setText(QStringLiteral("0"));
    Text5->setText(QStringLiteral("0"));
    Text3->setText(today);
    int count = 0;
    Money sum;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        if (!parkBatchMarked(*MSFlexGrid1, r)) continue;
        ++count;
        const auto line = lines_.constFind(MSFlexGrid1->rowData(r));
        if (line != lines_.constEnd() && line->state.amount) sum += *line->state.amount;
    }
    if (count == 0) {
        MsgBox(QStringLiteral("请选择需要批量修改收款日期的记录"));
        return;
    }
    Text4->setText(QString::number(count));
    Text5->setText(sum.format(2));
    Text3->setText(today);
    // Under the button, kept inside the window.
    Picture1->adjustSize();
    const QPoint below = SSCommand7->mapTo(this, QPoint(0, SSCommand7->height() + twipsToPixels(15)));
    Picture1->move(std::max(0, std::min(below.x(), width() - Picture1->width())), below.y());
    Picture1->show();
    Picture1->raise();
    Text3->selectAll();
    Text3->setFocus();
}

void frm停车应收帐款调整::Command1_Click()
{
    const QString date = Text3->text();
    if (!date.isEmpty() && !vbIsDate(date)) {
        MsgBox(QStringLiteral("请输入正确的收款日期"));
        Text3->selectAll();
        Text3->setFocus();
        return;
    }
    std::vector<ReceivableState> marked;
    std::vector<int> rows;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        if (!parkBatchMarked(*MSFlexGrid1, r)) continue;
        const auto line = lines_.constFind(MSFlexGrid1->rowData(r));
        if (line == lines_.constEnd()) continue;
        marked.push_back(line->state);
        rows.push_back(r);
    }
    RunHandler([&] {
        if (!marked.empty()) {
            const AdjustmentOutcome out = SetPaymentDates(db(), marked, date, BatchRules{std::nullopt, true});
            if (out.kind == AdjustmentOutcome::Changed) {
                Picture1->hide();
                return reportChanged(out.changed);
            }
            // Lines with a receipt book were passed over; the others show the date as stored.
            const QString stored = StoredDateText(date).value_or(QString()).left(10);
            for (int r : rows) {
                if (!lines_.value(MSFlexGrid1->rowData(r)).cell(PcReceiptBook).isEmpty()) continue;
                setLineCell(r, PcPaidAt, stored);
                // Taking the payment away also took its payment method.
                if (stored.isEmpty()) setLineCell(r, PcMethod, QString());
                lines_[MSFlexGrid1->rowData(r)].state.paidAt = stored;
                // The panel must not keep the current line's old payment: a further "确定" would
                // write it back.
                if (r == MSFlexGrid1->row() && !addMode()) {
                    Text1[3]->setText(stored);
                    if (stored.isEmpty()) {
                        Combo1->setListIndex(-1);
                        Combo1->setEditText(QString());
                    }
                }
            }
        }
        Picture1->hide();
    }, ErrorBox::numberedLines());
}

void frm停车应收帐款调整::Command2_Click() { Picture1->hide(); }
