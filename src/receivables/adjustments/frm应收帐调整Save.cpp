// The detail panel's buttons: a new row ("新增" / "取消"), the save ("确定") and the delete ("删除").
#include "platform/db/DbError.h"
#include "receivables/adjustments/frm应收帐调整.h"

#include "data/receivables/ReceivableData.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/AmountInCapitals.h"
#include "platform/Clock.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "receivables/adjustments/HouseholdAdjustmentData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <algorithm>

using namespace data::receivables;

namespace {

// Adds, saves and deletes one receivable through the detail panel. The caption of SSCommand3 holds
// the state: it decides whether a save inserts a row or writes over the current one. A save reads
// the controls into one value, checks it, tests the closed periods, stores it, and then reads the
// stored row back into the grid and listed_. Both save and delete pass the state as listed, and an
// outcome of Changed ends in a report and a reload instead of an update of the grid.
const QString kAdjAdding = QStringLiteral("取消");
const QString kAdjEditing = QStringLiteral("新增");

// "number description", critical, the program's title.
ErrorBox adjCriticalBox()
{
    ErrorBox box;
    box.text = [](long number, const QString& description) { return QString::number(number) + u' ' + description; };
    box.style = vb::vbCritical;
    return box;
}

// A typed date as the closed-period tests take it: "yyyy-MM-dd"; empty stays empty.
QString adjDay(const QString& typed)
{
    if (typed.isEmpty()) return {};
    // Text that does not parse comes out empty too. The fixed width makes text order equal date
    // order, which the std::max in saveSteps relies on: "2024/3/5" becomes "2024-03-05" and sorts
    // before "2024-03-20".
    const auto at = parseVbDate(typed);
    return at ? at->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

bool frm应收帐调整::addingRow() const { return SSCommand3->text() == kAdjAdding; }

ReceivablePanel frm应收帐调整::panelValues() const
{
    ReceivablePanel p;
    p.month = Text1[0]->text();
    p.number = Text1[1]->text();
    p.typeAmount(Text1[2]->text());
    p.paidAt = Text1[3]->text();
    p.settledOn = Text1[5]->text();
    p.adjustedOn = Text1[6]->text();
    p.refundedOn = Text1[7]->text();
    p.backDatedOn = Text1[8]->text();
    p.receiptIntake = Text1[9]->text();
    p.invoiceNumber = Text1[10]->text();
    p.mark = Combo5->Text();
    // With nothing chosen the nature keeps its default; CheckReceivablePanel is told separately
    // whether there is a choice.
    if (Combo2->ListIndex() >= 0) p.nature = OfficeCodeOf(Combo2->List(Combo2->ListIndex()));
    // Combo1 is editable, but only a method chosen from its list is taken; free text leaves the
    // field at its default.
    if (Combo1->ListIndex() >= 0) p.paymentMethod = Combo1->List(Combo1->ListIndex());
    p.clearNotice = !Check4->isChecked();
    return p;
}

void frm应收帐调整::SSCommand3_Click()
{
    RunHandler([this] {
        if (SSCommand3->text() == kAdjAdding) {
            // Cancelling goes through the click handler, which puts the current row's values back
            // into the panel and sets the buttons by its month again.
            if (dataRows() >= 1) MSFlexGrid1_Click();
            SSCommand3->setText(kAdjEditing);
            return;
        }
        SSCommand3->setText(kAdjAdding);
        for (QLineEdit* box : Text1) box->clear();
        if (Combo1->ListCount() > 0) Combo1->setListIndex(0);
        // Suggests the house nature whose entry equals the selected tree node's tag; without a
        // match the previous choice stays.
        if (TreeNode* node = TreeView1->selectedNode())
            for (int i = 0; i < Combo2->ListCount(); ++i)
                if (Combo2->List(i) == node->tag()) {
                    Combo2->setListIndex(i);
                    break;
                }
        Text1[0]->setFocus();
    }, adjCriticalBox());
}

void frm应收帐调整::SSCommand4_Click()
{
    RunHandler([this] { saveSteps(); }, ErrorBox::procedure("SSCommand4_click"));
}

void frm应收帐调整::saveSteps()
{
    // No household is chosen, so there is nothing the row could belong to.
    if (household_ == 0) return;
    const ReceivablePanel panel = panelValues();
    if (const auto refusal = CheckReceivablePanel(panel, PanelKind::Household, Combo2->ListIndex() >= 0,
                                                  Combo3->ListIndex() >= 0)) {
        MsgBox(refusal->message);
        // The document number and the capitals are not in this table because they are filled in by
        // the save; a refusal that names a field not listed here shows its message and leaves the
        // focus alone.
        const std::pair<PanelField, QLineEdit*> focus[] = {
            {PanelField::Month, Text1[0]},      {PanelField::Amount, Text1[2]},     {PanelField::PaidAt, Text1[3]},
            {PanelField::SettledOn, Text1[5]},  {PanelField::AdjustedOn, Text1[6]}, {PanelField::RefundedOn, Text1[7]},
            {PanelField::BackDatedOn, Text1[8]},
        };
        for (const auto& [field, box] : focus)
            if (field == refusal->focus) box->setFocus();
        return;
    }
    // The amount is dereferenced without a test, so this must stay behind the check above.
    Text1[4]->setText(AmountInCapitalsOfRow(*panel.amount.value));

    // Closed periods of the office's department. A refused new row stays a new row: were the panel
    // to fall back to editing, a further "确定" would write the new row's values over the listed one.
    const bool adding = addingRow();
    const QString paidOn = adjDay(panel.paidAt);
    const auto refuse = [](const QString& message) { MsgBox(message, vb::vbOKOnly, QStringLiteral("警告")); };
    using namespace data::reference;
    // A new back-dated row is tested by the later of its back date and payment date, and its month
    // is not tested. Back-dated 2024-03-05 and paid 2024-03-20 tests 2024-03-20; an empty payment
    // date sorts first, so the back date is used.
    if (adding && !panel.backDatedOn.isEmpty()) {
        const QString backDated = adjDay(panel.backDatedOn);
        if (DepartmentClosedOnOrAfter(db(), officeDept_, std::max(backDated, paidOn)))
            return refuse(QStringLiteral("该月已封帐,不能收款!"));
    } else {
        // Edits and ordinary new rows are tested by month first. This refusal also disables the
        // delete button, which the refusals over a payment date do not.
        if (DepartmentClosedAfterMonth(db(), officeDept_, panel.month)) {
            refuse(QStringLiteral("该月已封帐,不能处理!"));
            SSCommand5->setEnabled(false);
            return;
        }
        if (!paidOn.isEmpty() && DepartmentClosedOnOrAfter(db(), officeDept_, paidOn))
            return refuse(QStringLiteral("该月已封帐,不能收款!"));
    }

    // An edit needs a listed row to write to; a new row can be saved into an empty list.
    if (!adding && dataRows() < 1) return;
    const AdjustmentAuthor author{currentUser().gUserId, currentUser().gUserName, Today()};
    const AdjustmentOutcome outcome =
        adding ? AddReceivable(db(), {household_, itemCode(), std::nullopt, std::nullopt}, panel, PayeeColumn::UserId, author)
               : SaveReceivable(db(), listed_[size_t(MSFlexGrid1->row() - 1)].state, panel, PayeeColumn::UserId, author);
    if (outcome.kind == AdjustmentOutcome::Changed) return reportChanged(outcome.changed);
    // An amount or a date the columns cannot take: nothing was stored.
    if (outcome.kind != AdjustmentOutcome::Done) throw NumberedError(13, StandardErrorDescription(13));

    // The document number is the id padded to eight digits: 1234 gives 00001234. A longer id is
    // shown whole.
    Text1[1]->setText(QStringLiteral("%1").arg(outcome.id, 8, 10, QChar(u'0')));
    int gridRow = MSFlexGrid1->row();
    if (adding) {
        // rows() counts the heading, so it is also the index of the row about to be added: with 3
        // data rows it is 4, and the entry appended to listed_ gets index 3.
        gridRow = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(gridRow + 1);
        MSFlexGrid1->setRowData(gridRow, outcome.id);
        listed_.emplace_back().state.id = outcome.id;
    }
    const auto stored = AdjustmentListRowById(db(), outcome.id);
    // The row can be gone again by now. A new one then keeps only its id in the grid and in
    // listed_, and the panel still returns to editing.
    if (!stored) {
        SSCommand3->setText(kAdjEditing);
        return;
    }
    // A saved row leaves the batch; its colour stays.
    marks_.remove(outcome.id);
    // The parking cell is left as it is, and the widths below are grown from the month column on.
    setRowCells(gridRow, *stored, false);
    listed_[size_t(gridRow - 1)] = *stored;
    GrowColumnWidthsToCells(*MSFlexGrid1, windowTextMeasure(*this), 90, kColMonth, kColNotice, gridRow, gridRow);
    // The new row becomes the current one, so that the panel and the current row belong together.
    if (adding) {
        MSFlexGrid1->setRow(gridRow);
        MSFlexGrid1->setCol(1);
        MSFlexGrid1->setColSel(kListCols - 1);
    }
    // Set at the end, so a refusal or an error on the way leaves a new row marked as new.
    SSCommand3->setText(kAdjEditing);
}

void frm应收帐调整::SSCommand5_Click()
{
    RunHandler([this] { deleteSteps(); }, adjCriticalBox());
}

void frm应收帐调整::deleteSteps()
{
    if (dataRows() < 1) return;
    // The delete takes the current row of the list even while the panel holds an unsaved new one.
    const int r = MSFlexGrid1->row();
    if (r < 1) return;
    if (MsgBox("确信要删除[" + MSFlexGrid1->textMatrix(r, kColNumber) + "]单据", vb::vbYesNo) != vb::vbYes) return;

    const bool adding = addingRow();
    DeleteGuards guards;
    guards.closingDept = officeDept_;
    guards.allocation = true;
    // Copied because the entry in listed_ is erased before the mark is removed.
    const qint64 id = listed_[size_t(r - 1)].state.id;
    const AdjustmentOutcome outcome = DeleteReceivable(db(), listed_[size_t(r - 1)].state, guards);
    if (outcome.kind == AdjustmentOutcome::Changed) return reportChanged(outcome.changed);
    // A refusal leaves the list, the marks and the panel as they were.
    if (outcome.kind == AdjustmentOutcome::Refused) {
        switch (outcome.refusal) {
        case AdjustmentOutcome::ClosedMonth:
        case AdjustmentOutcome::ClosedDate:
            MsgBox("该月已封帐,不能删除!", vb::vbOKOnly, "警告");
            break;
        case AdjustmentOutcome::Allocated: MsgBox("该单据已做过分摊,不能删除该月份的应收"); break;
        default: MsgBox("已经进行过收款处理，不能删除该条记录！", vb::vbOKOnly | vb::vbInformation | vb::vbCritical); break;
        }
        return;
    }

    // The last data row goes through emptyList, which resets the grid, listed_ and the marks
    // together.
    if (dataRows() == 1) {
        emptyList();
    } else {
        MSFlexGrid1->removeItem(r);
        // Grid and listed_ must lose the same row, or each row below would be paired with its
        // neighbour's receivable.
        listed_.erase(listed_.begin() + (r - 1));
        marks_.remove(id);
        // The numbers stay consecutive: after deleting row 2 of 4, the former rows 3 and 4 show 2
        // and 3.
        for (int row = 1; row <= dataRows(); ++row) MSFlexGrid1->setTextMatrix(row, kColNumber, QString::number(row));
    }
    // The panel must not keep the deleted row's values over another current row: a further "确定"
    // would write them there.
    if (adding) return;
    if (dataRows() >= 1) fillPanelFromRow(MSFlexGrid1->row());
    else clearPanel();
}
