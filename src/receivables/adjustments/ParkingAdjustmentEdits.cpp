// The parking adjustment screen's row editing: the household tree's click, the grid's click with
// its marks, add mode, the save, the delete and the exit.
#include "data/receivables/ReceivableData.h"
#include "platform/AmountInCapitals.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "receivables/OpenReceivables.h"
#include "receivables/adjustments/ParkingListings.h"
#include "receivables/adjustments/ParkingSpaces.h"
#include "receivables/adjustments/frm停车应收帐款调整.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

using namespace data::receivables;
using namespace parking_adjust;

namespace {

const QString kParkAddCaption = QStringLiteral("新增");
const QString kParkCancelCaption = QStringLiteral("取消");
constexpr VbColor kParkMarked = vbRgb(255, 128, 128);

ErrorBox parkCriticalBox()
{
    ErrorBox box = ErrorBox::numbered(AppTitle());
    box.style = vb::vbCritical;
    return box;
}

} // namespace

// The button's caption is the mode itself and no flag stands beside it, so code that sets the
// caption also switches between adding and editing.
bool frm停车应收帐款调整::addMode() const { return SSCommand3->text() == kParkCancelCaption; }

// Everything of the previous household goes before the key is tested, so a node whose key does not
// end in "Z" leaves an empty list and no ids for an add to pick up.
void frm停车应收帐款调整::TreeView1_NodeClick(TreeNode* node)
{
    RunHandler([&] {
        emptyList();
        // Without this, reportChanged could bring back the listing of the node left behind.
        relist_ = nullptr;
        householdId_ = ownedSpaceId_ = registrationId_ = 0;
        clearPanel();
        if (!node || !node->key().endsWith(u'Z')) return;
        const SpaceTag tag = ParseSpaceTag(node->tag());
        householdId_ = tag.householdId;
        ownedSpaceId_ = tag.ownedSpaceId;
        registrationId_ = tag.registrationId;
        if (Combo3->ListIndex() < 0) MsgBox(QStringLiteral("请选择收费项目!"), 80, QStringLiteral("停车应收帐款调整"));
        显示单据(householdId_, ownedSpaceId_, registrationId_);
    }, ErrorBox::procedure(QStringLiteral("TreeView1_NodeClick")));
    // Stands outside the handler because a return in the lambda leaves just the lambda: add mode
    // ends whichever node was clicked.
    SSCommand3->setText(kParkAddCaption);
}

// Takes text and colour from marks_, so a caller changes marks_ first. The colour runs from PcMark
// up to the column before PcNatureCode.
void frm停车应收帐款调整::paintMark(int row)
{
    const qint64 id = MSFlexGrid1->rowData(row);
    const bool marked = marks_.contains(id);
    MSFlexGrid1->setTextMatrix(row, PcMark, marks_.cellText(id));
    for (int c = PcMark; c < PcNatureCode; ++c)
        MSFlexGrid1->setCellBackColor(row, c, marked ? kParkMarked : vbcolor::vbWindowBackground);
}

void frm停车应收帐款调整::MSFlexGrid1_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        if (MSFlexGrid1->rows() <= 1 || row < 1) return;
        // Marks hang on the receivable's id, not on the row, so they survive the renumbering after
        // a delete. A second click takes the mark off but fills the panel just the same.
        marks_.toggle(MSFlexGrid1->rowData(row));
        paintMark(row);

        // The line as listed, never the cells.
        const Line line = lines_.value(MSFlexGrid1->rowData(row));
        const auto cell = [&](int col) { return line.cell(col); };
        // Pairs of Text1 index and column. readPanel reads the boxes by the same indices, so the
        // two must change together; 11, the remark, is filled apart below.
        const std::pair<int, int> boxes[] = {{0, PcMonth},      {1, PcNumber},     {2, PcAmount},      {4, PcCapitals},
                                             {3, PcPaidAt},     {9, PcInvoicedOn}, {5, PcSettledOn},   {6, PcAdjustedOn},
                                             {8, PcBackDatedOn}, {7, PcRefundedOn}, {10, PcInvoiceNumber}};
        for (const auto& [box, col] : boxes) Text1[box]->setText(cell(col));
        TxtPZ->setText(cell(PcReceiptBook));
        Combo5->setEditText(cell(PcMarkText));
        // The stored remark, not the space description of column 17: a save keeps a deposit's remark.
        Text1[11]->setText(line.remark);
        // findText gives -1 for a method the list does not offer; the box then ends up empty
        // rather than showing the previous line's.
        Combo1->setListIndex(-1);
        Combo1->setListIndex(Combo1->findText(cell(PcMethod), Qt::MatchExactly));
        if (Combo1->ListIndex() < 0) Combo1->setEditText(QString());
        Combo2->setListIndex(-1);
        for (int i = 0; i < Combo2->ListCount(); ++i)
            if (ParkingEntryCode(Combo2->List(i)) == cell(PcNatureCode)) {
                Combo2->setListIndex(i);
                break;
            }
    }, ErrorBox::procedure(QStringLiteral("MSFlexGrid1_Click")));
}

void frm停车应收帐款调整::SSCommand3_Click()
{
    RunHandler([this] {
        if (!addMode()) {
            SSCommand3->setText(kParkCancelCaption);
            for (QLineEdit* box : Text1) box->clear();
            if (Combo1->ListCount() > 0) {
                Combo1->setListIndex(-1);
                Combo1->setEditText(QString());
            }
            if (Combo2->ListCount() > 0) Combo2->setListIndex(-1);
            Text1[0]->setFocus();
            return;
        }
        if (MSFlexGrid1->rows() > 1) MSFlexGrid1_Click();
        SSCommand3->setText(kParkAddCaption);
    }, parkCriticalBox());
}

// Collects the texts for CheckReceivablePanel to judge afterwards. Text1[4], the amount in
// capitals, is left out because SSCommand4_Click fills it from the amount.
ReceivablePanel frm停车应收帐款调整::readPanel() const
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
    p.invoicedOn = Text1[9]->text();
    p.invoiceNumber = Text1[10]->text();
    p.remark = Text1[11]->text();
    p.receiptIntake = TxtPZ->text();
    p.mark = Combo5->Text();
    if (Option1->isChecked() && Combo2->ListIndex() >= 0) p.nature = ParkingEntryCode(Combo2->Text());
    p.paymentMethod = Combo1->Text();
    return p;
}

// Fills the owner of a receivable to be added and returns whether a space was found. With Option1
// the ids of the household tree's last click decide, a registration ahead of an owned space;
// otherwise the node selected in TreeView3 does. The item, and the household if there is one, are
// set even when the answer is false.
bool frm停车应收帐款调整::chooseSpace(NewReceivableOwner& owner) const
{
    owner.item = itemCode();
    if (householdId_ != 0) owner.householdId = householdId_;
    if (Option1->isChecked()) {
        if (registrationId_ != 0) owner.registrationId = registrationId_;
        else if (ownedSpaceId_ != 0) owner.ownedSpaceId = ownedSpaceId_;
        return owner.registrationId || owner.ownedSpaceId;
    }
    const TreeNode* node = TreeView3->selectedNode();
    const QString key = node ? node->key() : QString();
    bool number = false;
    // "D57" gives registration 57 and "Q8" owned space 8. No selection means an empty key, which
    // fails the conversion just as a key without digits does.
    const qint64 id = key.mid(1).toLongLong(&number);
    if (!number || id == 0) return false;
    if (key.startsWith(u'D')) owner.registrationId = id;
    else if (key.startsWith(u'Q')) owner.ownedSpaceId = id;
    return owner.registrationId || owner.ownedSpaceId;
}

// Checks, stores, then reads the line back. Nothing is stored until the panel and, for an add, the
// space have passed; an edit needs no space because it works on the listed line's state.
void frm停车应收帐款调整::SSCommand4_Click()
{
    const ReceivablePanel panel = readPanel();
    const PanelKind kind = Option1->isChecked() ? PanelKind::ParkingOwner : PanelKind::ParkingOther;
    if (const auto refusal = CheckReceivablePanel(panel, kind, Combo2->ListIndex() >= 0, Combo3->ListIndex() >= 0)) {
        if (refusal->information) MsgBox(refusal->message, vb::vbInformation, QStringLiteral("系统提示"));
        else MsgBox(refusal->message);
        const std::pair<PanelField, QLineEdit*> focus[] = {
            {PanelField::Month, Text1[0]},      {PanelField::Amount, Text1[2]},     {PanelField::PaidAt, Text1[3]},
            {PanelField::SettledOn, Text1[5]},  {PanelField::AdjustedOn, Text1[6]}, {PanelField::RefundedOn, Text1[7]},
            {PanelField::BackDatedOn, Text1[8]}, {PanelField::InvoicedOn, Text1[9]}};
        for (const auto& [field, box] : focus)
            if (field == refusal->focus) box->setFocus();
        return;
    }
    const bool adding = addMode();
    NewReceivableOwner owner;
    if (adding && !chooseSpace(owner)) {
        MsgBox(QStringLiteral("尚未选择车主,请选择车主!"), 80, QStringLiteral("提示"));
        return;
    }
    // The dereference relies on CheckReceivablePanel having refused a panel without an amount.
    Text1[4]->setText(AmountInCapitalsOfRow(*panel.amount.value));

    RunHandler([&] {
        const CurrentUser& user = currentUser();
        const AdjustmentAuthor author{user.gUserId, user.gUserName, Today()};
        int row = MSFlexGrid1->row();
        AdjustmentOutcome out;
        if (adding) {
            out = AddReceivable(db(), owner, panel, PayeeColumn::UserName, author);
        } else {
            if (MSFlexGrid1->rows() <= 1 || row < 1) return;
            const auto line = lines_.constFind(MSFlexGrid1->rowData(row));
            if (line == lines_.constEnd()) return;
            // line->state is the receivable as listed; a Changed outcome carries the ids that
            // reportChanged then reports before listing again.
            out = SaveReceivable(db(), line->state, panel, PayeeColumn::UserName, author);
        }
        if (out.kind == AdjustmentOutcome::Changed) return reportChanged(out.changed);
        // A store the database would refuse: the amount or a date that is none.
        if (out.kind != AdjustmentOutcome::Done) return ShowError(13, QStringLiteral("SSCommand4_click"), windowTitle());

        // Id 1234 shows as "00001234"; an id of more than eight digits is shown whole.
        Text1[1]->setText(QStringLiteral("%1").arg(out.id, 8, 10, QLatin1Char('0')));
        if (adding) {
            // The added line becomes the current one, so the next save in edit mode writes to it.
            row = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(row + 1);
            MSFlexGrid1->setRowData(row, out.id);
            MSFlexGrid1->setRow(row);
        }
        // Shows what the database holds, not what was typed. writeLine also replaces the state in
        // lines_, without which the next save would go out with the old one.
        if (const auto line = ParkingReceivableLine(db(), out.id)) {
            MSFlexGrid1->setTextMatrix(row, PcNo, QString::number(row));
            // A saved line leaves the batch; its colour stays.
            marks_.remove(out.id);
            MSFlexGrid1->setTextMatrix(row, PcMark, marks_.cellText(out.id));
            writeLine(row, *line);
            growColumns();
        }
        MsgBox(adding ? QStringLiteral("新增成功，请核对新增的数据！") : QStringLiteral("修改成功，请核对修改的数据！"),
               vb::vbInformation);
        // Reached after a completed store only; the returns above leave add mode as it was.
        SSCommand3->setText(kParkAddCaption);
    }, ErrorBox::procedure(QStringLiteral("SSCommand4_click")));
}

void frm停车应收帐款调整::SSCommand5_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        if (MSFlexGrid1->rows() <= 1 || row < 1) return;
        if (MsgBox(QStringLiteral("确定要删除[") + MSFlexGrid1->textMatrix(row, PcNo) + QStringLiteral("]单据"),
                   vb::vbYesNo) != vb::vbYes)
            return;
        const qint64 id = MSFlexGrid1->rowData(row);
        // line points into lines_, so it must not be used after the removal below or after
        // reportChanged, which may rebuild the list.
        const auto line = lines_.constFind(id);
        if (line == lines_.constEnd()) return;
        const AdjustmentOutcome out = DeleteReceivable(db(), line->state, DeleteGuards{std::nullopt, false, true});
        if (out.kind == AdjustmentOutcome::Changed) return reportChanged(out.changed);
        if (out.kind == AdjustmentOutcome::Refused) {
            MsgBox(QStringLiteral("已经进行过收款处理，不能删除该条记录！"), 80);
            return;
        }
        lines_.remove(id);
        marks_.remove(id);
        if (MSFlexGrid1->rows() == 2) {
            MSFlexGrid1->setRows(1);
            return;
        }
        MSFlexGrid1->removeItem(row);
        for (int r = 1; r < MSFlexGrid1->rows(); ++r) MSFlexGrid1->setTextMatrix(r, PcNo, QString::number(r));
    }, parkCriticalBox());
}

void frm停车应收帐款调整::Command3_Click() { UnloadWindow(*this); }

void frm停车应收帐款调整::reportChanged(const std::vector<qint64>& ids)
{
    // The texts are gathered before relist_ runs, since that empties lines_ and the grid. Ids that
    // are not listed are passed over.
    std::vector<TakenLine> taken;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        const qint64 id = MSFlexGrid1->rowData(r);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
        const Line line = lines_.value(id);
        const QString item = line.state.item;
        taken.push_back({itemCode() == item ? Combo3->Text() : item, line.cell(PcMonth), line.cell(PcAmount)});
    }
    ReportTakenReceivables(taken);
    if (relist_) relist_();
}
