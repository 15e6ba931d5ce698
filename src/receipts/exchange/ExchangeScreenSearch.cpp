// The exchange screen's search panel, household chooser and receipt details.
#include "platform/FlexGrid.h"
#include "platform/db/Db.h"
#include "receipts/exchange/frm内部凭证换税控发票处理.h"

#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "receipts/exchange/ClaimedReceiptNodes.h"
#include "receipts/exchange/MonthList.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QFontMetrics>

namespace {

// A missing amount gives an empty cell, which keeps it apart from a stored zero.
QString exchSearchAmount(const std::optional<Money>& m) { return m ? m->toString() : QString(); }

} // namespace

// Opens the search panel with no option chosen and no leftover text or household ID from the
// previous search.
void frm内部凭证换税控发票处理::Command12_Click()
{
    if (unsavedInvoiceKept()) return;
    for (int i = 0; i < 4; ++i) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so
        // exclusivity is lifted for the moment of clearing and then restored.
        Option1[size_t(i)]->setAutoExclusive(false);
        Option1[size_t(i)]->setChecked(false);
        Option1[size_t(i)]->setAutoExclusive(true);
        Text1[size_t(i)]->clear();
        Text1Tag[size_t(i)].clear();
    }
    Picture6->hide();
    Picture2->show();
    Picture2->raise();
}

void frm内部凭证换税控发票处理::Command11_Click()
{
    Picture2->hide();
    Picture6->hide();
}

void frm内部凭证换税控发票处理::Command10_Click()
{
    Picture6->show();
    Picture6->raise();
}

void frm内部凭证换税控发票处理::Command13_Click() { Picture6->hide(); }

// Hands the chosen household to the search panel. The name is only for display; Command1_Click
// searches by the ID in Text1Tag[1], so both are copied.
void frm内部凭证换税控发票处理::Command14_Click()
{
    Text1[1]->setText(Label1_35->text());
    Text1Tag[1] = Label1_35Tag;
    Picture6->hide();
}

// A household picked under the previous office no longer applies, so the pick is dropped and
// Command14 stays disabled until TreeView2_NodeClick sets a new one.
void frm内部凭证换税控发票处理::Combo5_Click()
{
    业户列表();
    Label1_35Tag.clear();
    Label1_35->setText("请选择业户");
    Command14->setEnabled(false);
}

void frm内部凭证换税控发票处理::业户列表()
{
    if (Combo5->ListIndex() < 0) return;
    const QString position = QString::number(Combo5->ListIndex());
    // TreeView2Tag holds the index of the office whose buildings are loaded, so choosing the same
    // office again keeps the tree, with its opened buildings, and runs no query.
    if (TreeView2Tag == position) return;
    try {
        WaitCursor wait;
        // Sorting by length before text puts "2" ahead of "10", which plain text order would
        // reverse. COALESCE keeps one missing address part from turning the whole joined address
        // into null.
        const Rows rows = db().query(
            "SELECT L_ID, COALESCE(地址1, '') || COALESCE(字1, '') || COALESCE(地址2, '') || COALESCE(字2, '') || "
            "COALESCE(地址3, '') || COALESCE(字3, '') || COALESCE(地址4, '') || COALESCE(字4, '') AS 地址 FROM 楼表 WHERE 管理处 = ? "
            "ORDER BY length(COALESCE(地址1, '')), 地址1, length(COALESCE(地址2, '')), 地址2, length(COALESCE(地址3, '')), 地址3, "
            "length(COALESCE(地址4, '')), 地址4",
            {OfficeCodeOf(Combo5->Text())});
        TreeView2->clear();
        for (const Row& r : rows) TreeView2->addNode(nullptr, "$" + r.text("L_ID"), r.text("地址"), 3);
        // Set only after the query and the filling have succeeded; set earlier, a failed load
        // would count as done.
        TreeView2Tag = position;
    } catch (const std::exception&) {
        // The tag keeps its value, so choosing the office again retries.
    }
}

// The first character of the key tells the level: "$" is a building, whose rooms are loaded on its
// first click, and "@" is a household, which becomes the pick. A building that already has
// children is not queried again.
void frm内部凭证换税控发票处理::TreeView2_NodeClick(TreeNode* node)
{
    if (!node || TreeView2->nodeCount() == 0) return;
    RunHandler([this, node] {
        if (node->key().startsWith('$') && node->children() == 0) {
            const Rows rows = db().query("SELECT 室表.S_ID, 室表.室, 室表.字, 业主表.姓名, 业主表.ZH_ID, 业主表.说明 FROM 室表 "
                                         "LEFT JOIN 业主表 ON 业主表.S_ID = 室表.S_ID WHERE 室表.L_ID = ? "
                                         "ORDER BY length(COALESCE(室表.室, '')), 室表.室",
                                         {node->key().mid(1).toLongLong()});
            int n = 0;
            for (const Row& r : rows) {
                const QString room = r.isNull("室") ? QString() : r.text("室") + r.text("字");
                QString text = room + ' ' + r.text("姓名");
                const bool current = r.text("说明") == "新进户";
                if (!current) text += "（迁出)";
                // A room's households share the room's key; the count keeps each node's key unique.
                TreeNode* child = TreeView2->addNode(node, "@" + r.text("S_ID") + "*" + r.text("ZH_ID") + "*" + QString::number(++n),
                                                     text, 2);
                // Red sets households that are not current apart from current ones; they can still
                // be picked, since their receipts can be searched too.
                if (!current) child->setForeColor(vbRgb(255, 0, 0));
            }
            node->setExpanded(true);
        } else if (node->key().startsWith('@')) {
            // The key is "@", room ID, household ID and count, split by "*": "@12*345*3" gives
            // "345".
            Label1_35Tag = node->key().section('*', 1, 1);
            Label1_35->setText(node->text());
            Command14->setEnabled(true);
        }
    });
}

// Collects the criteria from the panel, runs the search and replaces both the tree and the
// exchange in progress. The criteria are read before the handler starts, so the lambda works on a
// finished set.
void frm内部凭证换税控发票处理::Command1_Click()
{
    // A search starts the exchange afresh.
    if (unsavedInvoiceKept()) return;
    internal_exchange::ExchangeSearch s;
    s.deptCode = currentUser().gDeptCode;
    s.from = DTPicker1->date();
    s.to = DTPicker2->date();
    // The first entry, like no choice at all, sets no type filter; from the others the code before
    // the first space is taken.
    if (Combo1->ListIndex() > 0) s.typeCode = Combo1->Text().section(' ', 0, 0);
    if (Option1[0]->isChecked()) {
        s.option = internal_exchange::SearchOption::Payer;
        s.text = Text1[0]->text();
    } else if (Option1[1]->isChecked()) {
        s.option = internal_exchange::SearchOption::Household;
        s.householdId = Text1Tag[1];
    } else if (Option1[2]->isChecked()) {
        s.option = internal_exchange::SearchOption::Car;
        s.carMode = Combo4->Text();
        s.text = Text1[2]->text();
    } else if (Option1[3]->isChecked()) {
        s.option = internal_exchange::SearchOption::SpaceOwner;
        s.text = Text1[3]->text();
    }
    RunHandler([this, &s] {
        std::optional<std::vector<internal_exchange::FoundReceipt>> found;
        {
            // The inner scope ends the wait cursor before a message box can open.
            WaitCursor wait;
            found = internal_exchange::SearchExchangeReceipts(db(), s);
        }
        // No value means that the chosen option was not filled in. Returning here leaves the tree,
        // found_ and the exchange as they were.
        if (!found) {
            MsgBox(QString());
            return;
        }
        WaitCursor wait;
        TreeView1->hide();
        TreeView1->clear();
        found_.clear();
        std::vector<qint64> ids;
        for (const internal_exchange::FoundReceipt& f : *found) ids.push_back(f.key.id);
        // Read in one call for all the receipts found, and before any node is added, because
        // addReceiptNode marks each node from claimedMarks_.
        claimedMarks_ = ClaimedReceiptMarks(db(), ids);
        for (const internal_exchange::FoundReceipt& f : *found) addReceiptNode(f);
        TreeView1->show();
        // The new result can contain receipts that were already listed, so the old list is
        // emptied; otherwise the same receipt could stand in both places.
        resetExchange();
        Picture2->hide();
    });
}

// Enters a receipt in both found_ and the tree under the same ID. The click handlers go from node
// to receipt by dropping the "ID" prefix of the key, so the prefix must stay two characters long.
void frm内部凭证换税控发票处理::addReceiptNode(const internal_exchange::FoundReceipt& f)
{
    found_[f.key.id] = f;
    // A receipt taken back from the exchange keeps the mark the search gave it: nothing is read.
    MarkReceiptNode(TreeView1->addNode(nullptr, "ID" + QString::number(f.key.id), f.nodeText(), 1), f.key.id, claimedMarks_);
}

// Empties the lists and the grids together, so that grid rows and listed_ entries keep matching.
// The tree and found_ are left alone, which lets Command1_Click fill them before this call.
void frm内部凭证换税控发票处理::resetExchange()
{
    Text2[2]->clear();
    Command3->setEnabled(false);
    MSFlexGrid1->setRows(1);
    MSFlexGrid2->setRows(1);
    MSFlexGrid3->setRows(1);
    listed_.clear();
    invoice_.clear();
    for (QPushButton* b : {Command2, Command4, Command5}) b->setEnabled(false);
}

void frm内部凭证换税控发票处理::TreeView1_NodeClick(TreeNode* node)
{
    // The shown receipt's payment method is the one the exchange stores.
    if (unsavedInvoiceKept()) return;
    if (!node) return;
    const auto it = found_.find(node->key().mid(2).toLongLong());
    if (it == found_.end()) return;
    const internal_exchange::FoundReceipt& f = it->second;
    const internal_exchange::ExchangeReceiptKey& k = f.key;
    // A receipt with a book row shows its book's type; one without shows the custom format whose
    // 编号字 is its book; else no type and no kind.
    Text2[0]->clear();
    Text2Tag[0].clear();
    // TypeListCodes runs parallel to the entries of Combo1, and entry 0 is skipped as it is no
    // type. For a receipt without a book row the code is compared with the book, and only for
    // format entries: book "A" matches a format coded "A", never an invoice type with that code.
    for (int i = 1; i < Combo1->ListCount() && i < TypeListCodes.size(); ++i) {
        const int kind = Combo1->ItemData(i).toInt();
        const bool format = kind == SelfNumberedFormat || kind == BookFormat;
        const bool matches = f.hasBookRow ? TypeListCodes[i] == k.typeField : format && !k.book.isEmpty() && TypeListCodes[i] == k.book;
        if (matches) {
            Text2[0]->setText(Combo1->List(i));
            Text2Tag[0] = QString::number(kind);
            break;
        }
    }
    Text2[1]->setText(k.book);
    Text2[2]->setText(k.number);
    Text2[3]->setText(k.issueDate);
    // Command3_Click copies fields 4 to 7 into the new invoice in this order, so the order here
    // must not change alone.
    Text2[4]->setText(k.payer);
    Text2[5]->setText(k.taxNumber);
    Text2[6]->setText(k.address);
    Text2[7]->setText(k.account);
    Picture8->setVisible(!k.pdfUrl.isEmpty() || !k.spUrl.isEmpty());
    RunHandler([this, &f] {
        WaitCursor wait;
        // One read per click: the lines and the payment method.
        const internal_exchange::ReceiptLines read = internal_exchange::ReadReceiptLines(db(), f.key.book, f.key.number);
        // Kept for Command3_Click, which adds these same lines to the invoice without reading them
        // again.
        shownLines_ = read.lines;
        ShownPaymentMethod = read.payMethod;
        // Redrawing is off while the rows are filled and the columns widened, and is turned on
        // again once the loop ends.
        MSFlexGrid1->setRedraw(false);
        MSFlexGrid1->setRows(1);
        const QFontMetrics metrics(font());
        Money amount, tax;
        for (const internal_exchange::SourceLine& l : read.lines) {
            const int r = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(r + 1);
            const QStringList cells{QString::number(r), l.项目, internal_exchange::CompactMonthList(l.摘要), l.单位, l.quantityText(), exchSearchAmount(l.单价),
                                    exchSearchAmount(l.金额), exchSearchAmount(l.税率), exchSearchAmount(l.税额), l.科目代号,
                                    l.应税科目, l.收费项目代号};
            for (int c = 0; c < cells.size(); ++c) MSFlexGrid1->setTextMatrix(r, c, cells[c]);
            // Widens a column to its longest text and never narrows it. With 12 columns this
            // covers 1 to 8, leaving out the last three; column 2, the month summary, keeps its
            // width because its text can be long.
            for (int c = 1; c <= MSFlexGrid1->cols() - 4; ++c) {
                if (c == 2) continue;
                // The text is measured in pixels but column widths are in twips, hence the
                // conversion; the 90 added is a margin in twips.
                const int need = int(pixelsToTwips(metrics.horizontalAdvance(cells[c]))) + 90;
                if (need > MSFlexGrid1->colWidth(c)) MSFlexGrid1->setColWidth(c, need);
            }
            // A line without an amount or tax counts as zero in the totals, although its cell
            // stays empty.
            amount += l.金额.value_or(Money());
            tax += l.税额.value_or(Money());
        }
        MSFlexGrid1->setRedraw(true);
        Text2[8]->setText(amount.toString());
        Text2[9]->setText(tax.toString());
        if (!read.lines.empty()) Command3->setEnabled(true);
        if (Label2->text() == "恢复") Label2_Click();
    });
}
