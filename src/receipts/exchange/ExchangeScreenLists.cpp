// The exchange screen's new-invoice type, book and number, the exchange list with its cell
// editor, and the gathering of receipts into the new invoice.
#include "platform/FlexGrid.h"
#include "platform/db/Db.h"
#include "receipts/exchange/frm内部凭证换税控发票处理.h"

#include "data/receipts/OpenBooks.h"
#include "data/receipts/ReceiptData.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/grid/CellEditor.h"
#include "shell/Globals.h"

namespace {

// Put in Text3 in place of a number when the chosen type is a self-numbered format, which has no
// free number to pick yet.
const QString kExchAutoNumber = QStringLiteral("<自动生成>");
const QString kExchNotInvoice = QStringLiteral("否");
const QString kExchReversed = QStringLiteral("已红冲");

// The issue month "yyyyMM" of an issue date text.
QString exchIssueMonth(const QString& issued)
{
    // Text that does not parse falls back to its digits: "2024-03-05" loses its dashes and gives
    // "202403". Six digits in year and month order let Command3_Click compare two months as plain
    // strings.
    const std::optional<QDateTime> d = parseVbDate(issued);
    return d ? d->toString(QStringLiteral("yyyyMM")) : QString(issued).remove(QLatin1Char('-')).left(6);
}

} // namespace

// Answers -1 when no type is chosen, so callers can compare the result with the format kinds
// without testing the list index first.
int frm内部凭证换税控发票处理::chosenTypeClass() const
{
    return Combo2->ListIndex() < 0 ? -1 : Combo2->ItemData(Combo2->ListIndex()).toInt();
}

// Unticking undoes what ticking allowed: the date returns to today and each listed receipt loses
// its negative book, number and ID. Both listed_ and the grid are cleared, since showNegative only
// copies from the one to the other.
void frm内部凭证换税控发票处理::Check1_Click()
{
    if (unsavedInvoiceKept()) return;
    const bool ticked = Check1->isChecked();
    Combo3->setEnabled(ticked);
    Command7->setEnabled(ticked);
    DTPicker3->setEnabled(ticked);
    if (ticked) return;
    DTPicker3->setDate(Today());
    for (size_t i = 0; i < listed_.size(); ++i) {
        listed_[i].negBook.clear();
        listed_[i].negNumber.clear();
        listed_[i].negId.clear();
        showNegative(int(i) + 1);
    }
    // These controls float over a grid cell; left open, the editor could still write a negative
    // book or number into a row just cleared.
    for (QWidget* w : std::initializer_list<QWidget*>{Command8, Command9, Text8}) w->hide();
}

// Refills the book list for the chosen type. The entry text is a code, a space and a name: "03 A
// B" gives the code "03" through section(0, 0) and the name "A B" through section(1), which keeps
// later spaces.
void frm内部凭证换税控发票处理::Combo2_Click()
{
    if (unsavedInvoiceKept()) return;
    if (!Check1->isChecked()) {
        Combo3->Clear();
        Text3->clear();
        return;
    }
    RunHandler([this] {
        const int kind = chosenTypeClass();
        const QString entry = Combo2->Text();
        // A self-numbered format has no books to choose from: its 编号字 becomes the single, locked
        // entry of Combo3, and List1 is emptied because no free number applies.
        if (kind == SelfNumberedFormat) {
            const std::optional<Row> format =
                db().queryOne("SELECT 编号字 FROM 票据自定义格式 WHERE 部门编号 = ? AND 格式名称 = ? AND 票据管理 = 0 ORDER BY ID",
                              {currentUser().gDeptCode, entry.section(' ', 1)});
            Combo3->Clear();
            if (format) {
                Combo3->AddItem(format->text("编号字"));
                Combo3->setListIndex(0);
                Combo3->setEnabled(false);
            }
            Text3->setText(kExchAutoNumber);
            List1->Clear();
            return;
        }
        Combo3->Clear();
        for (const QString& book : data::receipts::OpenBooksOfType(db(), currentUser().gDeptCode, entry.section(' ', 0, 0)))
            Combo3->AddItem(book);
        // No book is preselected, so the user has to pick one before Combo3_Click can offer its
        // free numbers.
        Combo3->setListIndex(-1);
        Combo3->setEnabled(true);
    });
}

// Loads the book's free receipts and proposes the first one. Text3 shows the number while Text3Tag
// holds the receipt's ID, so the two must be set and cleared together.
void frm内部凭证换税控发票处理::Combo3_Click()
{
    RunHandler([this] {
        List1->Clear();
        for (const data::receipts::FreeReceipt& r : data::receipts::LoadFreeReceipts(db(), Combo3->Text())) List1->AddItem(r.number, r.id);
        // A self-numbered format's number is made when the exchange is stored.
        if (chosenTypeClass() == SelfNumberedFormat) return;
        if (List1->ListCount() == 0) {
            Text3->clear();
            Text3Tag.clear();
        } else {
            Text3->setText(List1->List(0));
            Text3Tag = List1->ItemData(0).toString();
        }
    });
}

void frm内部凭证换税控发票处理::Command7_Click()
{
    List1->setVisible(!List1->isVisible());
    List1->raise();
}

// Takes another free number than the proposed one. The ID moves to Text3Tag in the same step, so
// that the shown number and its ID stay a pair.
void frm内部凭证换税控发票处理::List1_Click()
{
    if (List1->ListIndex() < 0) return;
    Text3->setText(List1->Text());
    Text3Tag = List1->ItemData(List1->ListIndex()).toString();
    List1->hide();
}

// Grid rows count from 1 below the header while listed_ counts from 0, so row 3 is listed_[2]. The
// header and rows past the list answer false.
bool frm内部凭证换税控发票处理::isMarked(int row) const
{
    return row >= 1 && row <= int(listed_.size()) && listed_[size_t(row - 1)].marked;
}

// The row must be between 1 and the size of listed_; it is not tested here. Removing a mark also
// drops the negative book, number and ID, because only a marked row may be given them in the grid.
void frm内部凭证换税控发票处理::setMark(int row, bool marked)
{
    Listed& l = listed_[size_t(row - 1)];
    l.marked = marked;
    MSFlexGrid2->setCellPicture(row, LcMark, marked ? Image2 : Image1);
    MSFlexGrid2->setCellPictureAlignment(row, LcMark, 4);
    if (!marked) {
        l.negBook.clear();
        l.negNumber.clear();
        l.negId.clear();
        showNegative(row);
    }
}

// Copies one way, from listed_ to the grid. Change listed_ first and then call this; a value
// written to the grid alone is lost at the next call.
void frm内部凭证换税控发票处理::showNegative(int row)
{
    const Listed& l = listed_[size_t(row - 1)];
    MSFlexGrid2->setTextMatrix(row, LcNegBook, l.negBook);
    MSFlexGrid2->setTextMatrix(row, LcNegNumber, l.negNumber);
    MSFlexGrid2->setTextMatrix(row, LcNegId, l.negId);
}

// The editor, its buttons and its lists are placed at a cell's position and do not move with the
// grid, so they are hidden. The click and removal handlers call this too, before the current cell
// or the rows change.
void frm内部凭证换税控发票处理::MSFlexGrid2_Scroll()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command9, Command8, Text8, List2, List3}) w->hide();
}

// A click on the mark column toggles the mark; a click on the negative book or number column opens
// the editor, and then only with Check1 ticked and the row marked. The clicked column is kept in
// col because the grid's own current column is moved below.
void frm内部凭证换税控发票处理::MSFlexGrid2_Click()
{
    MSFlexGrid2_Scroll();
    const int row = MSFlexGrid2->row();
    const int col = MSFlexGrid2->col();
    if (row < 1 || row > int(listed_.size())) return;
    const Listed& listed = listed_[size_t(row - 1)];
    // Only an invoice can be reversed: "否" and "已红冲" stay as they are.
    if (col == LcMark && listed.typeClass == InvoiceType && !listed.reversed) {
        // Tested only once a toggle is really due, so that clicks elsewhere in the grid do not
        // raise the notice.
        if (unsavedInvoiceKept()) return;
        setMark(row, !isMarked(row));
    }
    if (!Check1->isChecked() || (col != LcNegBook && col != LcNegNumber)) return;
    MSFlexGrid2->setCol(LcMark);
    if (!isMarked(row)) return;
    RunHandler([this, row, col, &listed] {
        if (col == LcNegBook) {
            List2->Clear();
            const QString type = listed.typeText.section(' ', 0, 0);
            for (const QString& book : data::receipts::OwnOpenBooksOfType(db(), currentUser().gDeptCode, type)) List2->AddItem(book);
            openCellEditor(LcNegBook);
            return;
        }
        // Free numbers belong to a book, so the book comes first. The column is moved to the book
        // and the handler entered again; that second pass takes the book branch, so it goes no
        // deeper than one level.
        if (listed.negBook.isEmpty()) {
            MsgBox("请选择票据簿");
            MSFlexGrid2->setCol(LcNegBook);
            MSFlexGrid2_Click();
            return;
        }
        List3->Clear();
        for (const data::receipts::FreeReceipt& r : data::receipts::LoadFreeReceipts(db(), listed.negBook))
            List3->AddItem(r.number, r.id);
        openCellEditor(LcNegNumber);
    });
}

// Shared by both columns: Text8 is the one editor, and editColumn_ tells Text8_Change which field
// it writes. The grid's current row must be a listed receipt, which MSFlexGrid2_Click has tested.
void frm内部凭证换税控发票处理::openCellEditor(int column)
{
    MSFlexGrid2->setCol(column);
    editColumn_ = column;
    const int row = MSFlexGrid2->row();
    PlaceEditorOverCell(*MSFlexGrid2, row, column, *Text8);
    // Filling the editor changes its text just as typing does. The flag keeps Text8_Change from
    // taking this for an edit and writing it back.
    suppressEditorWrite_ = true;
    const Listed& l = listed_[size_t(row - 1)];
    Text8->setText(column == LcNegBook ? l.negBook : l.negNumber);
    suppressEditorWrite_ = false;
    Text8->show();
    Text8->raise();
    QPushButton* button = column == LcNegBook ? Command8 : Command9;
    button->resize(button->sizeHint().width(), Text8->height());
    // The button sits inside the editor at its right edge: an editor at x 100 with width 80 and a
    // button 20 wide puts the button at 160.
    button->move(Text8->x() + Text8->width() - button->width(), Text8->y() + (Text8->height() - button->height()) / 2);
    button->show();
    button->raise();
}

// Writes each edit straight into the current row of listed_, so there is no separate step to
// confirm it. The row is tested because the grid's current row can be the header.
void frm内部凭证换税控发票处理::Text8_Change()
{
    if (suppressEditorWrite_ || editColumn_ < 0) return;
    const int row = MSFlexGrid2->row();
    if (row < 1 || row > int(listed_.size())) return;
    Listed& l = listed_[size_t(row - 1)];
    (editColumn_ == LcNegBook ? l.negBook : l.negNumber) = Text8->text();
    showNegative(row);
}

// List2 keeps its own width and is lined up with the editor's right edge, whereas List3 in
// Command9_Click takes the editor's width.
void frm内部凭证换税控发票处理::Command8_Click()
{
    List2->move(Text8->x() + Text8->width() - List2->width(), Text8->y() + Text8->height());
    List2->setVisible(!List2->isVisible());
    List2->raise();
}

void frm内部凭证换税控发票处理::Command9_Click()
{
    List3->setGeometry(Text8->x(), Text8->y() + Text8->height(), Text8->width(), List3->height());
    List3->setVisible(!List3->isVisible());
    List3->raise();
}

// Only the editor's text is set here; the row gets its book through Text8_Change, so the write
// must not be suppressed at this point.
void frm内部凭证换税控发票处理::List2_Click()
{
    if (List2->ListIndex() < 0) return;
    Text8->setText(List2->Text());
    List2->hide();
}

// Refuses a number that another row already holds in the same book, since one blank cannot serve
// two reversals. The row itself is left out of the test, so choosing its present number again is
// allowed.
void frm内部凭证换税控发票处理::List3_Click()
{
    if (List3->ListIndex() < 0) return;
    const int row = MSFlexGrid2->row();
    if (row < 1 || row > int(listed_.size())) return;
    const QString book = listed_[size_t(row - 1)].negBook;
    const QString number = List3->Text();
    for (size_t i = 0; i < listed_.size(); ++i)
        if (int(i) + 1 != row && listed_[i].negBook == book && listed_[i].negNumber == number) {
            MsgBox(book + " 票据编号：" + number + "已经选择，不能重复选择");
            return;
        }
    // The number reaches the row through Text8_Change, which knows nothing of the ID. The ID is
    // therefore stored separately below, and showNegative is called again to show it.
    Text8->setText(number);
    List3->hide();
    listed_[size_t(row - 1)].negId = List3->ItemData(List3->ListIndex()).toString();
    showNegative(row);
}

// Moves the receipt selected in TreeView1 into the exchange. It relies on TreeView1_NodeClick
// having filled Text2, Text2Tag, shownLines_ and ShownPaymentMethod for that receipt, and copies
// them into a Listed entry so that later clicks in the tree cannot change it.
void frm内部凭证换税控发票处理::Command3_Click()
{
    if (unsavedInvoiceKept()) return;
    if (Combo6->ListIndex() < 0) {
        MsgBox("请确定税率标准设置");
        return;
    }
    if (Combo2->ListIndex() < 0) {
        MsgBox("请确定票据类型");
        return;
    }
    if (MsgBox("确定要添加到所换票据中去？", vb::vbYesNo) != vb::vbYes) return;
    TreeNode* node = TreeView1->selectedNode();
    if (!node) return;
    // Node keys are "ID" and the receipt's ID, so "ID123" looks up 123. A key that is not in
    // found_ ends the add without a change.
    const auto it = found_.find(node->key().mid(2).toLongLong());
    if (it == found_.end()) return;

    Listed l;
    l.found = it->second;
    l.typeText = Text2[0]->text();
    // An empty tag means that no type matched the receipt; -1 keeps it from being taken for an
    // invoice below.
    l.typeClass = Text2Tag[0].isEmpty() ? -1 : Text2Tag[0].toInt();
    l.lines = shownLines_;
    l.payMethod = ShownPaymentMethod;
    l.reversed = l.found.reversed;
    listed_.push_back(std::move(l));
    invoice_.add(listed_.back().lines, taxes_);

    // The header is row 0, so the row count before growing is the new row's index: with two
    // receipts listed there are 3 rows and the new one is row 3, matching listed_[2].
    const int row = MSFlexGrid2->rows();
    MSFlexGrid2->setRows(row + 1);
    const Listed& added = listed_.back();
    const QStringList cells{QString::number(row), Text2[1]->text(), Text2[2]->text(), Text2[4]->text(), Text2[3]->text(),
                            Text2[8]->text(), Text2[9]->text()};
    for (int c = 0; c < cells.size(); ++c) MSFlexGrid2->setTextMatrix(row, c, cells[c]);
    MSFlexGrid2->setTextMatrix(row, LcType, added.typeText);
    MSFlexGrid2->setTextMatrix(row, LcKey, QString::number(added.found.key.id));
    MSFlexGrid2->setTextMatrix(row, LcTypeClass, Text2Tag[0]);
    MSFlexGrid2->setTextMatrix(row, LcNodeText, node->text());
    // Only an invoice not yet reversed gets a mark picture; the others get a fixed text, which
    // MSFlexGrid2_Click leaves alone.
    if (added.typeClass != InvoiceType) {
        MSFlexGrid2->setTextMatrix(row, LcMark, kExchNotInvoice);
    } else if (added.reversed) {
        MSFlexGrid2->setTextMatrix(row, LcMark, kExchReversed);
    } else {
        const QString issued = exchIssueMonth(Text2[3]->text());
        // An invoice from an earlier month starts marked and one from this month does not: in
        // April 2024, "202403" < "202404" marks it, while "202404" stays unmarked. The user can
        // still toggle it.
        setMark(row, issued < Today().toString("yyyyMM"));
    }
    MSFlexGrid2->setRow(row);

    // An empty payer means that the new invoice has none yet, so payer, tax number, address and
    // account (Text2 4 to 7) are taken over as Text7 0 to 3. A later receipt with another payer
    // replaces all four together, and only if the user agrees.
    if (Text7[0]->text().isEmpty()) {
        for (int i = 0; i < 4; ++i) Text7[size_t(i)]->setText(Text2[size_t(std::array{4, 5, 6, 7}[size_t(i)])]->text());
    } else if (Text2[4]->text() != Text7[0]->text() &&
               MsgBox("现在添加的票据付款人与已经添加的付款人不一致，是否要用现在的付款人替换原来的付款人？", vb::vbYesNo) == vb::vbYes) {
        for (int i = 0; i < 4; ++i) Text7[size_t(i)]->setText(Text2[size_t(std::array{4, 5, 6, 7}[size_t(i)])]->text());
    }
    Command2->setEnabled(true);
    Command4->setEnabled(true);
    showInvoice();
    settingsTest();

    MSFlexGrid1->setRows(1);
    TreeView1->removeNode(node);
    // added refers to the copy in listed_, so its ID is still valid after the node is gone. Taking
    // the receipt out of both the tree and found_ keeps it from being added twice.
    found_.erase(added.found.key.id);
    Command3->setEnabled(false);
    // Must come last, because the grid cells and the payer fields above are read from Text2.
    清空原票据信息();
}

void frm内部凭证换税控发票处理::settingsTest()
{
    // Every line is tested after each add or removal; the exchange follows the test.
    if (const std::optional<internal_exchange::SettingsGap> gap = invoice_.settingsGap()) {
        // With a gap the totals in Text7 are left as they were and the exchange stays disabled;
        // the next add or removal tests again.
        MsgBox(gap->message());
        Command5->setEnabled(false);
        return;
    }
    Command5->setEnabled(!listed_.empty());
    Text7[5]->setText(invoice_.totalAmount().toString());
    Text7[6]->setText(invoice_.totalTax().toString());
}

// Redraws the whole grid from invoice_, so invoice_ has to be up to date before the call. The cell
// order must match the grid's columns.
void frm内部凭证换税控发票处理::showInvoice()
{
    MSFlexGrid3->setRows(1);
    for (const internal_exchange::InvoiceLine& l : invoice_.lines()) {
        const int r = MSFlexGrid3->rows();
        MSFlexGrid3->setRows(r + 1);
        const QStringList cells{QString::number(r), l.item, l.summary, l.unit, l.quantityText(), l.unitPrice.toString(),
                                l.amountText(), l.rate.toPlainString(), l.tax.toString(), l.account, l.taxAccount,
                                l.chargeItemCode, l.SKDH, l.SKXM, l.netUnitPrice.toString(), l.netAmount.toString()};
        for (int c = 0; c < cells.size(); ++c) MSFlexGrid3->setTextMatrix(r, c, cells[c]);
    }
}

void frm内部凭证换税控发票处理::增值税计算(int row)
{
    if (row < 1 || row > int(invoice_.lines().size())) return;
    invoice_.reprice(size_t(row - 1), taxes_.查找当前税率(invoice_.lines()[size_t(row - 1)].chargeItemCode));
    showInvoice();
}

void frm内部凭证换税控发票处理::rebuildInvoice()
{
    // The listed receipts keep the lines read at their add: nothing is read again.
    invoice_.clear();
    for (const Listed& l : listed_) invoice_.add(l.lines, taxes_);
    showInvoice();
}

void frm内部凭证换税控发票处理::Command2_Click()
{
    if (unsavedInvoiceKept()) return;
    if (MSFlexGrid2->rows() <= 1) return;
    // A current row of 0 is the header, so the first receipt is offered for removal instead.
    const int row = std::max(1, MSFlexGrid2->row());
    if (MsgBox("确定要移除编号为" + listed_[size_t(row - 1)].found.key.number + "的内部票据数据？", vb::vbYesNo) != vb::vbYes) return;
    // Goes back to the tree before the erase, because the reference passed here points into
    // listed_.
    addReceiptNode(listed_[size_t(row - 1)].found);
    listed_.erase(listed_.begin() + (row - 1));
    MSFlexGrid2_Scroll();
    if (listed_.empty()) {
        MSFlexGrid2->setRows(1);
        for (QPushButton* b : {Command2, Command4, Command5}) b->setEnabled(false);
        // Command3_Click reads an empty payer as a fresh invoice, so the next receipt added brings
        // its own payer details without a question.
        Text7[0]->clear();
        invoice_.clear();
        MSFlexGrid3->setRows(1);
        return;
    }
    MSFlexGrid2->removeItem(row);
    // Removing row 2 of 3 turns row 3 into row 2; its shown number is rewritten to match, and
    // listed_[r - 1] still belongs to row r.
    for (int r = 1; r < MSFlexGrid2->rows(); ++r) MSFlexGrid2->setTextMatrix(r, LcNo, QString::number(r));
    rebuildInvoice();
    settingsTest();
}

void frm内部凭证换税控发票处理::Command4_Click()
{
    if (unsavedInvoiceKept()) return;
    if (MSFlexGrid2->rows() <= 1) return;
    if (MsgBox("确定要移除全部所选票据数据？", vb::vbYesNo) != vb::vbYes) return;
    // Each receipt returns to the tree while listed_ still holds it; clearing the list first would
    // lose them from the screen until the next search.
    for (const Listed& l : listed_) addReceiptNode(l.found);
    listed_.clear();
    invoice_.clear();
    MSFlexGrid2_Scroll();
    MSFlexGrid2->setRows(1);
    清空新票据信息();
    for (QPushButton* b : {Command2, Command4, Command5}) b->setEnabled(false);
}

void frm内部凭证换税控发票处理::清空新票据信息()
{
    for (QLineEdit* t : Text7) t->clear();
    MSFlexGrid3->setRows(1);
}

void frm内部凭证换税控发票处理::清空原票据信息()
{
    for (QLineEdit* t : Text2) t->clear();
    for (QString& tag : Text2Tag) tag.clear();
    MSFlexGrid1->setRows(1);
    // The lines go with the fields they were shown beside, so that no lines of an earlier receipt
    // remain for a later add.
    shownLines_.clear();
}
