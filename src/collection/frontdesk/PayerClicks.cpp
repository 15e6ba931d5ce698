// Choosing a payer in either tree: the screen returns to "payer chosen, nothing selected", the
// payer panel and the payer variables are filled and the open receivables listed.
#include "collection/frontdesk/ControlTag.h"
#include "collection/frontdesk/PayerData.h"
#include "collection/frontdesk/PayerTrees.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

namespace {

constexpr VbColor kDeskChosenNodeColor = vbRgb(0, 192, 192);

// The space as an owned-space node shows it: the part after "：" of its first word.
QString deskSpaceOfNodeText(const QString& text)
{
    // For "A01：B-12 张三" the first word is "A01：B-12" and the result "B-12"; a first word without
    // the full-width colon gives empty text.
    const QString word = text.section(' ', 0, 0);
    const int colon = word.indexOf(QStringLiteral("："));
    return colon < 0 ? QString() : word.mid(colon + 1);
}

} // namespace

// Clears the screen first and looks at the node afterwards, so a null node or an empty tree still
// leaves a blank desk. A '$' node opens its building, an '@' node fills the payer panel or joins
// the combined list. The early returns skip finishPayerClick, so the node marked before then keeps
// its colour.
void frm前台收款处理::TreeView1_NodeClick(TreeNode* node)
{
    // Set ahead of everything else, so none of the early returns below can leave the session with
    // the previous node's answer; a null node counts as no household.
    mSession.chooseHouseholdNode(node && node->key().startsWith('@'));
    RunHandler([this, node] {
        emptyGrids();
        MSFlexGrid3->setRows(1);
        MSFlexGrid4->setRows(1);
        Check8->setChecked(false);
        // While Picture3 is shown, households are being gathered in List5: the payer already
        // chosen must survive the click, so the payer reset below is skipped.
        const bool combining = !Picture3->isHidden();
        if (!combining) {
            for (QLineEdit* box : Text2) box->clear();
            mSession.choosePayer({});
            mSession.showPayer({});
            List5->Clear();
            posting_->StartNextCollection();
        }
        Picture6->hide();
        if (TreeView1->nodeCount() == 0) return;

        Command16->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{Picture1, TreeView3, Text4, Command8}) w->hide();
        mSession.makeOtherItemsReceipt(false);
        DrawReceiptMode();
        MSFlexGrid1->setEnabled(true);
        Command1->setEnabled(!currentUser().gProjectAuditRight);
        Picture4->hide();
        if (!node) return;

        // Households are loaded when their building is first clicked; once the node has children
        // it is not filled again.
        if (node->key().startsWith('$') && node->children() == 0) {
            OpenBuildingNode(*TreeView1, node, Check7->isChecked());
        } else if (node->key().startsWith('@')) {
            if (Option3[1]->isChecked()) return;
            // Empty also when the household exists but its room, building or house nature does not
            // join. The cashier is told so for a single payer; while combining, nothing is added.
            const auto details = HouseholdDetailsOf(db(), HouseholdIdOfKey(node->key()));
            if (!combining) {
                if (!details) {
                    MsgBox("无业户信息");
                    return;
                }
                DeskShownPayer shown;
                shown.householdAddress = details->address;
                shown.householdName = details->name;
                mSession.showPayer(shown);
                DrawShownPayer();
                Text2[2]->setText(details->natureName);
                Text2[3]->setText(details->mobilePhone);
                Text2[4]->setText(details->fixedPhone);
                // Kept in the session apart from the shown payer: these are the id and the invoice
                // data, not what the panel draws.
                DeskChosenPayer chosen;
                chosen.householdId = details->ZH_ID;
                chosen.taxpayerNumber = details->taxpayerNumber;
                chosen.natureCode = details->natureCode;
                chosen.invoiceAddress = details->invoiceAddress;
                // Bank and account are joined without a separator, bank first.
                chosen.bankAccount = details->bank + details->account;
                mSession.choosePayer(chosen);
                Text9->setText(details->area);
                业户应收列表(details->ZH_ID);
                Command11->setEnabled(true);
            } else if (details) {
                // Appended again when already listed; its receivables are still listed once.
                List5->AddItem(details->address + ' ' + details->name, details->ZH_ID);
            }
        }
        // Reached by building nodes as well, so opening a building also zeroes the totals and
        // moves the colour.
        finishPayerClick(*TreeView1);
    });
}

// Follows the same order as the household click, clear first and then fill, but resets the payer
// in every case, as there is no combining here. Keys starting with 'D' are rented spaces and with
// 'Q' owned ones; other nodes only clear the desk and get the colour.
void frm前台收款处理::TreeView2_NodeClick(TreeNode* node)
{
    RunHandler([this, node] {
        emptyGrids();
        MSFlexGrid3->setRows(1);
        MSFlexGrid4->setRows(1);
        Check8->setChecked(false);
        for (QLineEdit* box : Text2) box->clear();
        mSession.showPayer({});
        posting_->StartNextCollection();
        // Forgotten before the lookup, so a space whose details are not found does not leave the
        // previous parking payer chosen.
        mSession.chooseParkingPayer(std::nullopt);
        ClearTag(Text2[9]);
        Picture6->hide();
        Command16->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{Picture1, TreeView3, Text4, Command8}) w->hide();
        mSession.makeOtherItemsReceipt(false);
        DrawReceiptMode();
        MSFlexGrid1->setEnabled(true);
        Command1->setEnabled(!currentUser().gProjectAuditRight);
        Picture4->hide();
        Text1[0]->setText("0");
        Text1[1]->setText("0");
        if (!node) return;

        const bool rented = node->key().startsWith('D');
        if (rented || node->key().startsWith('Q')) {
            const qint64 id = node->tag().toLongLong();
            const auto details = rented ? RentedSpaceDetails(db(), id) : OwnedSpaceDetails(db(), id);
            if (details) {
                // The column goes with the id: a registration id counts under DJ_ID and an
                // ownership id under CW_ID. OtherReceiptLinesOf filters receipts by this same
                // pair.
                mSession.chooseParkingPayer(HistoryPayer{rented ? PayerColumn::DJ_ID : PayerColumn::CW_ID, details->id});
                const TreeNode* group = node->parentNode();
                DeskShownPayer shown;
                shown.owner = details->owner;
                // The text comes from two levels above the space; it stays empty when the tree is
                // not that deep.
                shown.ownerGroup = group && group->parentNode() ? group->parentNode()->text() : QString();
                shown.plate = details->plate;
                mSession.showPayer(shown);
                DrawShownPayer();
                // OwnedSpaceDetails returns no space number, so for an owned space it is cut out
                // of the node's text.
                Text2[7]->setText(rented ? details->spaceNumber : deskSpaceOfNodeText(node->text()));
                Text2[9]->setText(details->phone);
                mSession.setPayerField(DeskPayerField::Name, shown.owner);
                DrawReceiptPayer();
            }
            const QString kind = ParkingKind(rented);
            // While Picture5 is shown the space joins the parking list instead of being listed
            // alone; the return leaves the kind tag cleared and the node uncoloured.
            if (!Picture5->isHidden()) {
                addToParkingList(kind, node->key().mid(1).toLongLong());
                return;
            }
            SetParkingKindTag(Text2[9], kind);
            MSFlexGrid1->setEnabled(true);
            // Stands outside the details check, so the receivables are listed by the node's id
            // even when the details were not found.
            车位应收列表({id}, kind);
        }
        markSelectedNode(*TreeView2);
    });
}

// Runs after the click has enabled Command1 and Command11, so whatever applyAuditRight decides is
// applied last.
void frm前台收款处理::finishPayerClick(KeyedTree& tree)
{
    Text1[0]->setText("0");
    Text1[1]->setText("0");
    applyAuditRight();
    ClearDueTick();
    markSelectedNode(tree);
}

void frm前台收款处理::markSelectedNode(KeyedTree& tree)
{
    // Only this window colours nodes, so taking the colour off the node it marked last is the
    // same as giving every node the window's colour.
    const QString markedKey = tree.property("MarkedKey").toString();
    // The mark is remembered by key, not by pointer, because a rebuilt tree would leave a pointer
    // dangling. The old colour is removed before the new one is set, so clicking the same node
    // twice leaves it coloured.
    if (TreeNode* old = markedKey.isEmpty() ? nullptr : tree.findNode(markedKey)) old->setBackColor(0);
    TreeNode* chosen = tree.selectedNode();
    if (chosen) chosen->setBackColor(kDeskChosenNodeColor);
    // Stored on the tree itself, so each tree keeps its own mark; an empty key means that no node
    // is marked.
    tree.setProperty("MarkedKey", chosen ? chosen->key() : QString());
}

// Repeats the whole click on the selected node of the tree that Option3 points to, including the
// clearing. With nothing selected the handler gets null and stops once the desk is cleared.
void frm前台收款处理::ReloadPayer()
{
    if (Option3[0]->isChecked()) TreeView1_NodeClick(TreeView1->selectedNode());
    else TreeView2_NodeClick(TreeView2->selectedNode());
}
