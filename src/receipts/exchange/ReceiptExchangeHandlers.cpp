// The receipt exchange's types, books and numbers, its store of new receipts, the search of the
// old receipt and its load.
#include "platform/FlexGrid.h"
#include "receipts/exchange/frm票据调换处理.h"

#include "data/receipts/ReceiptData.h"
#include "receipts/exchange/ClaimedReceiptNodes.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"

namespace {

constexpr VbColor kRxAccountCellColour = vbRgb(230, 210, 240);

} // namespace

using namespace receipt_exchange;

int frm票据调换处理::kindOf(const ComboBox& types) const
{
    return types.ListIndex() < 0 ? -1 : types.ItemData(types.ListIndex()).toInt();
}

QString frm票据调换处理::exchangeDateText() const { return MonthView1->selectedDate().toString("yyyy-MM-dd"); }

void frm票据调换处理::fillBooks(ComboBox& box, const QString& typeCode, data::receipts::SharedBooks shared)
{
    box.Clear();
    for (const QString& book : data::receipts::OpenBooksOfType(db(), currentUser().gDeptCode, typeCode, shared)) box.AddItem(book);
    box.setListIndex(-1);
}

void frm票据调换处理::fillFreeNumbers(ListBox& list, const QString& book)
{
    WaitCursor wait;
    list.Clear();
    for (const data::receipts::FreeReceipt& r : data::receipts::LoadFreeReceipts(db(), book)) list.AddItem(r.number, r.id);
    if (list.ListCount() > 0) list.setListIndex(0);
}

void frm票据调换处理::Combo4_Click()
{
    if (unsavedInvoiceKept()) return;
    RunHandler(
        [this] {
            const int kind = kindOf(*Combo4);
            const QString code = Combo4->Text().section(' ', 0, 0);
            if (kind > ReceiptKind) {
                Combo1->Clear();
                Combo1->AddItem(kAutoNumber);
                Combo1->setListIndex(0);
                Text4->setText(kAutoNumber);
                Combo1Tag = kDefaultLineLimit;
                return;
            }
            Text4->clear();
            Combo1Tag = NewReceiptLineLimit(db(), kind, code);
            fillBooks(*Combo1, code, data::receipts::SharedBooks::TypesWithoutFixedValue);
        },
        ListLoadingBox());
}

void frm票据调换处理::Combo1_Click()
{
    if (unsavedInvoiceKept()) return;
    Text4->clear();
    Text4Tag.clear();
    // A custom format's placeholder book has no numbers.
    if (Combo1->Text() == kAutoNumber) {
        List1->Clear();
        Text4->setText(kAutoNumber);
        return;
    }
    RunHandler([this] { fillFreeNumbers(*List1, Combo1->Text()); }, ErrorBox::descriptionOnly());
}

void frm票据调换处理::resetOldAndNew()
{
    for (QWidget* w : std::initializer_list<QWidget*>{List1, List2, List3}) w->hide();
    MSFlexGrid1->setRows(1);
    emptyText3();
    clearExchange();
}

void frm票据调换处理::clearExchange()
{
    NewLines.clear();
    showNewLines();
    MSFlexGrid3.clear();
    OldReceipt.reset();
    LoadedReversal.reset();
    negativeIssued_ = {};
    negativeStored_ = {};
}

void frm票据调换处理::emptyText3()
{
    for (int i = 0; i < 26; ++i)
        if (i != 4) Text3[size_t(i)]->clear();
}

void frm票据调换处理::Combo2_Click()
{
    if (unsavedInvoiceKept()) return;
    resetOldAndNew();
    TreeView1->clear();
    Command9->show();
    RunHandler(
        [this] {
            const int kind = kindOf(*Combo2);
            const QString code = Combo2->Text().section(' ', 0, 0);
            if (kind == SelfNumberedKind) {
                Combo3->Clear();
                Combo3->AddItem(code);
                Combo3->setListIndex(0);
                Text6->setText("自动生成");
                Command9->hide();
            } else {
                fillBooks(*Combo3, code, data::receipts::SharedBooks::TypesWithoutFixedValue);
            }
            Check5->setEnabled(true);
            if (kind != InvoiceKind) {
                Check5->setEnabled(false);
                Check5->setChecked(false);
                Check5_Click();
            }
        },
        ListLoadingBox());
}

void frm票据调换处理::Combo3_Click()
{
    Text6->clear();
    Text6Tag.clear();
    RunHandler([this] { fillFreeNumbers(*List3, Combo3->Text()); }, ListLoadingBox());
}

void frm票据调换处理::票据簿列表()
{
    fillBooks(*Combo3, Combo2->Text().section(' ', 0, 0), data::receipts::SharedBooks::AsOwn);
}

// ---- The store of new receipts ----

void frm票据调换处理::showReceiptTotals()
{
    const ReceiptTotals t = LinesTotals(NewLines);
    Text3[7]->setText(t.total.format(2));
    Text3[19]->setText(t.tax.format(2));
    Text3[24]->setText(t.income().format(2));
}

void frm票据调换处理::showStoreTotals()
{
    const ReceiptTotals t = StoreTotals(MSFlexGrid3);
    Text3[9]->setText(t.total.format(2));
    Text3[20]->setText(t.tax.format(2));
    Text3[25]->setText(t.income().format(2));
}

void frm票据调换处理::showPosition()
{
    Label1[13]->setText("第 " + QString::number(Command3Tag) + " 份共 " + QString::number(MSFlexGrid3.size()) + " 份");
}

void frm票据调换处理::显示数据(int k)
{
    if (k < 1 || k > int(MSFlexGrid3.size())) return;
    const NewReceiptEntry& e = MSFlexGrid3[size_t(k - 1)];
    for (int i = 0; i < Combo4->ListCount(); ++i)
        if (Combo4->List(i) == e.type) {
            Combo4->setListIndex(i);
            if (!e.book.isEmpty())
                for (int j = 0; j < Combo1->ListCount(); ++j)
                    if (Combo1->List(j) == e.book) {
                        Combo1->setListIndex(j);
                        break;
                    }
            break;
        }
    showPosition();
    Text4->setText(e.number);
    // The number keeps its own receipt, whatever the book's first free number was.
    Text4Tag = e.receiptId ? QString::number(e.receiptId) : QString();
    Text3[6]->setText(e.payer);
    Text3[5]->setText(e.issueDate);
    Text3[15]->setText(e.address);
    Text3[16]->setText(e.account);
    Text3[17]->setText(e.taxNumber);
    Text3[22]->setText(e.remark);
    NewLines = e.lines;
    showNewLines();
    showReceiptTotals();
}

void frm票据调换处理::writeEntry(NewReceiptEntry& e) const
{
    e.type = Combo4->Text();
    e.book = Combo1->Text();
    e.number = Text4->text();
    e.payer = Text3[6]->text();
    e.issuer = Text3[4]->text();
    e.payMethod = Text3[8]->text();
    e.issueDate = Text3[5]->text();
    e.payDate = Text3[5]->text();
    e.address = Text3[15]->text();
    e.account = Text3[16]->text();
    e.taxNumber = Text3[17]->text();
    e.remark = Text3[22]->text();
    e.receiptId = Text4Tag.toLongLong();
    e.lines = NewLines;
    const ReceiptTotals t = LinesTotals(e.lines);
    e.amount = t.total;
    e.tax = t.tax;
}

void frm票据调换处理::openNumberList()
{
    List1->move(Text4->mapTo(this, QPoint(0, Text4->height())));
    List1->show();
    List1->raise();
    List1->setFocus();
}

bool frm票据调换处理::noPrintTestsPass(int k)
{
    // Only a receipt recorded without printing needs its book and number now; k 0: adding.
    if (!Check4->isChecked()) return true;
    const bool adding = k == 0;
    const auto refuse = [](const QString& text) { MsgBox(text, vb::vbInformation, "系统提示"); };
    if (Combo1->ListIndex() < 0) {
        refuse(adding ? "请选择票据簿及票据编号" : "请选择新票据的票据簿编号");
        return false;
    }
    if (Text4->text().isEmpty()) {
        refuse(adding ? "请选择票据簿编号及票据编号" : "请选择新票据的票据编号");
        openNumberList();
        return false;
    }
    if (adding && NewLines.empty()) {
        refuse("无新增票据的任何数据");
        return false;
    }
    if (RowWithNumber(MSFlexGrid3, Text4->text(), k)) {
        refuse("票据编号【" + Text4->text() + "】已经被使用，请选择其他票据编号");
        openNumberList();
        return false;
    }
    return true;
}

bool frm票据调换处理::新增票据数据()
{
    if (!noPrintTestsPass(0)) return false;
    NewReceiptEntry e;
    writeEntry(e);
    MSFlexGrid3.push_back(std::move(e));
    showStoreTotals();
    return true;
}

bool frm票据调换处理::修改票据数据(int k)
{
    if (k < 1 || k > int(MSFlexGrid3.size())) return false;
    // A printed receipt keeps what it was printed with.
    if (MSFlexGrid3[size_t(k - 1)].issued) return true;
    if (!noPrintTestsPass(k)) return false;
    writeEntry(MSFlexGrid3[size_t(k - 1)]);
    showStoreTotals();
    return true;
}

void frm票据调换处理::NextNewReceipt()
{
    if (NewLines.empty()) return;
    Text5->hide();
    int k = Command3Tag;
    const int n = int(MSFlexGrid3.size());
    if (k <= n && !修改票据数据(k)) return;
    ++k;
    if (k <= n) {
        Command3Tag = k;
        显示数据(k);
        return;
    }
    if (k == n + 2 && !新增票据数据()) return;
    Command3Tag = k;
    NewLines.clear();
    showNewLines();
    for (int i : {7, 19, 24}) Text3[size_t(i)]->setText("0");
    Text4->setText(kindOf(*Combo4) == ReceiptKind ? QString() : kAutoNumber);
    showPosition();
}

void frm票据调换处理::Command3_Click(int index)
{
    // Paging stores the receipt on screen and shows another's date.
    if (unsavedInvoiceKept()) return;
    if (index == 0) {
        NextNewReceipt();
        return;
    }
    Text5->hide();
    if (Command3Tag <= 1) return;
    --Command3Tag;
    显示数据(Command3Tag);
}

// ---- The search and the load ----

void frm票据调换处理::Text1_KeyPress(int& keyAscii)
{
    if (keyAscii == 13) Command1_Click();
}

void frm票据调换处理::Command2_Click()
{
    if (List1->isVisible()) {
        List1->hide();
        return;
    }
    openNumberList();
}

void frm票据调换处理::Command1_Click()
{
    if (unsavedInvoiceKept()) return;
    for (QWidget* w : std::initializer_list<QWidget*>{List1, List2, List3}) w->hide();
    MSFlexGrid1->setRows(1);
    emptyText3();
    clearExchange();
    if (Combo2->ListIndex() < 0) {
        MsgBox("请选择票据类型", vb::vbInformation, "系统提示");
        return;
    }
    OldReceiptCriteria c;
    c.deptCode = currentUser().gDeptCode;
    c.kind = kindOf(*Combo2);
    c.typeCode = Combo2->Text().section(' ', 0, 0);
    if (Check1->isChecked()) c.payer = Text1->text();
    if (Check2->isChecked()) c.number = Text2->text();
    if (Check3->isChecked()) c.issued = std::pair{DTPicker1[0]->date(), DTPicker1[1]->date()};
    if (!c.any()) {
        MsgBox("请选择查询条件", vb::vbInformation, "系统提示");
        return;
    }
    const bool searched = RunHandler(
        [this, &c] {
            WaitCursor wait;
            const std::vector<FoundOldReceipt> found = SearchOldReceipts(db(), c);
            TreeView1->clear();
            TreeNode* book = nullptr;
            std::vector<qint64> ids;
            for (const FoundOldReceipt& f : found) ids.push_back(f.id);
            const QHash<qint64, QString> marks = ClaimedReceiptMarks(db(), ids);
            for (const FoundOldReceipt& f : found) {
                if (!book || book->key() != "R" + f.book) {
                    book = TreeView1->addNode(nullptr, "R" + f.book, f.book, 1);
                    book->setTag(f.category);
                    book->setExpanded(true);
                }
                MarkReceiptNode(TreeView1->addNode(book, "P" + QString::number(f.id), f.nodeText(), 2), f.id, marks);
            }
        },
        ErrorBox::codeAndDescription("系统提示"));
    if (!searched) return;
    for (int i = 0; i < Combo4->ListCount(); ++i)
        if (Combo4->List(i) == Combo2->Text()) {
            Combo4->setListIndex(i);
            break;
        }
}

void frm票据调换处理::TreeView1_NodeClick(TreeNode* node)
{
    if (unsavedInvoiceKept()) return;
    MSFlexGrid1->setRows(1);
    clearExchange();
    Command3Tag = 1;
    for (QWidget* w : std::initializer_list<QWidget*>{Text5, List1, List2, List3}) w->hide();
    emptyText3();
    for (QString& tag : Text3Tag) tag.clear();
    Text3[5]->setText(exchangeDateText());
    if (!node || node->key().startsWith('R')) return;
    RunHandler(
        [this, node] {
            WaitCursor wait;
            Text3[10]->setText(node->parentNode() ? node->parentNode()->key().mid(1) : QString());
            Text3[11]->setText(node->text().section('<', 0, 0));
            const std::optional<LoadedOldReceipt> loaded = LoadOldReceipt(db(), node->key().mid(1).toLongLong());
            if (loaded) showLoaded(*loaded);
            if (MSFlexGrid1->rows() == 1) MSFlexGrid1->setRows(2);
            if (kindOf(*Combo2) < SelfNumberedKind) {
                票据簿列表();
                Text6->clear();
                Text6Tag.clear();
                for (QWidget* w : std::initializer_list<QWidget*>{Label1[19], Label1[20], Command9, Combo3}) w->setEnabled(true);
            } else {
                Combo3->Clear();
                for (QWidget* w : std::initializer_list<QWidget*>{Label1[19], Label1[20], Command9, Combo3}) w->setEnabled(false);
            }
        },
        ErrorBox::codeAndDescription("系统提示"));
    List3->hide();
}

void frm票据调换处理::showLoaded(const LoadedOldReceipt& o)
{
    OldReceipt = o;
    LoadedReversal = o.reversal;
    // A receipt already reversed gets no second negative invoice.
    if (LoadedReversal) {
        Check5->setChecked(false);
        Check5->setEnabled(false);
    } else if (kindOf(*Combo2) == InvoiceKind) {
        Check5->setEnabled(true);
    }
    Text3[0]->setText(o.payer);
    Text3[1]->setText(o.issueDate);
    Text3[2]->setText(o.issuer);
    Text3[3]->setText(o.total.value_or(Money()).format(2));
    Text3[8]->setText(o.payMethod);
    Text3[12]->setText(o.address);
    Text3[13]->setText(o.account);
    Text3[14]->setText(o.taxNumber);
    Text3[18]->setText(o.tax.value_or(Money()).format(2));
    Text3[23]->setText(o.income().format(2));
    Text3[6]->setText(o.payer);
    Text3[15]->setText(o.address);
    Text3[16]->setText(o.account);
    Text3[17]->setText(o.taxNumber);
    Text3[22]->setText(o.remark);
    Text3Tag = {o.householdId, o.parkingRegId, o.parkingSpaceId, o.officeCode, o.contractNo};
    MSFlexGrid1->setRows(int(o.lines.size()) + 1);
    for (size_t r = 0; r < o.lines.size(); ++r) {
        const std::array<QString, 16> cells = o.lines[r].cells();
        const int row = int(r) + 1;
        for (int c = 0; c < 16; ++c)
            if (c != 8) MSFlexGrid1->setTextMatrix(row, c, cells[size_t(c)]);
        MSFlexGrid1->setCellBackColor(row, 9, kRxAccountCellColour);
        MSFlexGrid1->setCellBackColor(row, 10, kRxAccountCellColour);
    }
}
