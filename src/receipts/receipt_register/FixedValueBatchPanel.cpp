/*
 * Runs a chain of lists in which each choice refills the next: a type, or a search by receipt
 * number, fills the book list, ticked books fill the receipt grid, and ticked grid rows go to the
 * batch reopen or void. Ticks have no model of their own: a book's tick is its item's check state,
 * a receipt's is the picture in its grid cell. Each grid row carries its receipt's id as row data,
 * and listed_ turns that id back into the receipt when a batch starts. Handlers that reach the
 * database run inside RunHandler, so an exception ends the handler there.
 */
#include "receipts/receipt_register/FixedValueBatchPanel.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "receipts/receipt_register/FixedValueBooks.h"
#include "shell/Globals.h"

#include <QPainter>
#include <QSignalBlocker>
#include <utility>

using data::receipts::FixedValueReceipt;

namespace {

// Column 0 holds the running row number. These positions must agree with the headings and widths
// set in the constructor.
constexpr int kFvbColTick = 1;
constexpr int kFvbColBook = 2;
constexpr int kFvbColNumber = 3;

// The tick column's two pictures: an empty box and a ticked one.
QPixmap fvbTickPicture(bool ticked)
{
    // A one-pixel pen draws an 11 by 11 rectangle over 12 by 12 pixels, so the box fills the
    // height and leaves one white column at the right.
    QPixmap picture(13, 12);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 11, 11);
    if (ticked) {
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygon({QPoint(2, 6), QPoint(5, 9), QPoint(10, 2)}));
    }
    return picture;
}

// "错误码: n 错误描述: text", information icon, titled "系统提示".
ErrorBox fvbErrorBox()
{
    ErrorBox box;
    // The number is put in before the description, so a "%1" inside an error text is not taken for
    // a placeholder.
    box.text = [](long number, const QString& description) {
        return QStringLiteral("错误码: %1 错误描述: %2").arg(number).arg(description);
    };
    box.style = vb::vbInformation;
    box.title = QStringLiteral("系统提示");
    return box;
}

const QString kFvbTitle = QStringLiteral("系统提示");

} // namespace

// Each picture is made once and kept for the panel's life, because isRowTicked recognises a tick
// by the picture's identity and not by its pixels.
FixedValueBatchPanel::FixedValueBatchPanel(QWidget* screen, RegisterPanelHost host)
    : QFrame(screen), host_(std::move(host)), unticked_(fvbTickPicture(false)), ticked_(fvbTickPicture(true))
{
    Label8 = SetUpRegisterPanel(*this, QStringLiteral("Picture3"), QStringLiteral("Label8"), QStringLiteral("定额票批量处理"));
    const std::pair<int, const char*> captions[] = {
        {0, "注意：已经核销与获取收入凭证的定额票不可以批量重开、作废。"},
        {1, "勾选定额发票簿"}, {2, "定额发票面值"}, {3, "定位发票"},
        {16, "待处理额发票列表"}, {17, "开始号码"}, {18, "结束号码"}};
    // Label4 is indexed by the caption's own number, so slots 4 to 15 stay null and a loop over
    // the whole array has to test for that.
    for (const auto& [index, text] : captions)
        Label4[size_t(index)] = named(new QLabel(QString::fromUtf8(text), this), "Label4", index);
    Label4[0]->setStyleSheet(QStringLiteral("color: red"));
    Combo6 = named(new ComboBox(this), "Combo6");
    Text5 = named(new QLineEdit(this), "Text5");
    Text4 = named(new QLineEdit(this), "Text4");
    Text5->setMaxLength(10);
    Text4->setMaxLength(10);
    Command16 = named(new QPushButton(QStringLiteral("查询"), this), "Command16");
    Check2 = named(new QCheckBox(QStringLiteral("全选"), this), "Check2");
    List2 = named(new ListBox(this), "List2");
    Check3 = named(new QCheckBox(QStringLiteral("全选"), this), "Check3");
    MSFlexGrid3 = named(new FlexGrid(this), "MSFlexGrid3");
    Command13 = named(new QPushButton(QStringLiteral("批量重开"), this), "Command13");
    Command14 = named(new QPushButton(QStringLiteral("批量作废"), this), "Command14");
    Command15 = named(new QPushButton(QStringLiteral("返回"), this), "Command15");
    Image1 = named(new QLabel(this), "Image1");
    Image2 = named(new QLabel(this), "Image2");
    // The two hidden labels are the source setRowTicked copies from and isRowTicked compares with.
    // Replacing a label's picture while receipts are listed would make rows already ticked read as
    // unticked.
    Image1->setPixmap(unticked_);
    Image2->setPixmap(ticked_);
    Image1->hide();
    Image2->hide();

    form::column(this, {form::row({Label8, form::stretch}),
                        form::row({Label4[2], {Combo6, 1}, Label4[3], Label4[17], Text5, Label4[18], Text4, Command16}),
                        {form::row({{form::column({form::row({Label4[1], form::stretch, Check2}), {List2, 1}}), 1},
                                    {form::column({form::row({Label4[16], form::stretch, Check3}), {MSFlexGrid3, 1}}), 2}}),
                         1},
                        form::row({Label4[0], form::stretch, Command13, Command14, Command15})});

    MSFlexGrid3->setCols(4);
    MSFlexGrid3->setFixedCols(0);
    // One row means the heading alone. The handlers test rows() < 2 for "no receipts", and receipt
    // rows start at 1.
    MSFlexGrid3->setRows(1);
    const QStringList headings{"序", "选", "入库单编号", "票据编号"};
    const int widths[] = {600, 400, 2000, 1600};
    for (int c = 0; c < 4; ++c) {
        MSFlexGrid3->setTextMatrix(0, c, headings[c]);
        MSFlexGrid3->setColWidth(c, widths[c]);
        MSFlexGrid3->setFixedAlignment(c, flex::AlignLeftCenter);
    }

    form::onClicks({{Command16, [this] { Command16_Click(); }},
                    {Check2, [this] { Check2_Click(); }},
                    {Check3, [this] { Check3_Click(); }},
                    {Command13, [this] { Command13_Click(); }},
                    {Command14, [this] { Command14_Click(); }},
                    {Command15, [this] { Command15_Click(); }}});
    Combo6->Click = [this] { Combo6_Click(); };
    // A book is ticked or unticked in its box.
    connect(List2, &QListWidget::itemChanged, this, [this] { List2_Click(); });
    MSFlexGrid3->Click = [this] { MSFlexGrid3_Click(); };
    MSFlexGrid3->MouseDown = [this](Qt::KeyboardModifiers shift) { MSFlexGrid3_MouseDown(shift); };
    hide();
}

bool FixedValueBatchPanel::isBookTicked(int index) const
{
    // An index outside the list gives a null item, which counts as unticked.
    const QListWidgetItem* item = List2->item(index);
    return item && item->checkState() == Qt::Checked;
}

void FixedValueBatchPanel::setBookTicked(int index, bool ticked)
{
    // Unless the caller blocks List2's signals, a changed state runs List2_Click and reloads the
    // receipts.
    if (QListWidgetItem* item = List2->item(index)) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool FixedValueBatchPanel::isRowTicked(int row) const
{
    // Copies of one QPixmap share a cache key, while a second picture drawn the same way would
    // have another. A cell with any other picture, or none, reads as unticked.
    return MSFlexGrid3->cellPicture(row, kFvbColTick).cacheKey() == Image2->pixmap().cacheKey();
}

void FixedValueBatchPanel::setRowTicked(int row, bool ticked)
{
    MSFlexGrid3->setCellPicture(row, kFvbColTick, ticked ? Image2->pixmap() : Image1->pixmap());
}

void FixedValueBatchPanel::FillCombo6()
{
    RunHandler([this] {
        Combo6->Clear();
        for (const receipt_register::FixedValueType& t : receipt_register::LoadFixedValueTypes(db(), host_.deptCode))
            Combo6->AddItem(t.code + QStringLiteral(" ") + t.name, t.faceValue);
        // No type is preselected, so the user has to choose one before books are listed.
        Combo6->setListIndex(-1);
    });
}

void FixedValueBatchPanel::Command17_Click()
{
    const QWidget& screen = *parentWidget();
    const int statusBar = host_.statusBarPixels();
    // The panel ends above the status bar and a further 400 twips, which is about 27 pixels at 96
    // dpi (400 / 1440 * 96).
    setGeometry(0, 0, screen.width(), screen.height() - statusBar - twipsToPixels(400));
    show();
    raise();
}

void FixedValueBatchPanel::Command15_Click() { hide(); }

void FixedValueBatchPanel::Combo6_Click()
{
    if (Combo6->Text().isEmpty()) return;
    // Clearing the list emits no itemChanged, so List2_Click does not run and the grid has to be
    // emptied here, or receipts of the former type would stay tickable.
    List2->Clear();
    MSFlexGrid3->setRows(1);
    // The entry reads "code name", so the part before the first blank is the code; this holds only
    // while codes contain no blank.
    定额入库单列表(Combo6->Text().section(u' ', 0, 0));
}

void FixedValueBatchPanel::addBooks(const QStringList& books)
{
    // Setting flags and check state both emit itemChanged, so without the blocker each added book
    // would run List2_Click.
    const QSignalBlocker quiet(List2);
    for (const QString& book : books) {
        List2->AddItem(book, book);
        QListWidgetItem* item = List2->item(List2->count() - 1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only once the item has a check state, so the unticked state must be
        // set explicitly.
        item->setCheckState(Qt::Unchecked);
    }
}

void FixedValueBatchPanel::定额入库单列表(const QString& typeCode)
{
    RunHandler(
        [&] {
            // The department's own books come first, then those of each department it shares with.
            // addBooks appends, so the list is cleared once, before the first call.
            List2->Clear();
            addBooks(receipt_register::LoadFixedValueBooks(db(), host_.deptCode, typeCode));
            // The same book may be added more than once; LoadOpenFixedValueReceipts drops the
            // repeats, so ticking both entries lists its receipts once.
            for (const QString& dept : receipt_register::LoadSharingDepartments(db(), host_.deptCode))
                addBooks(receipt_register::LoadFixedValueBooks(db(), dept, typeCode));
        },
        fvbErrorBox());
}

void FixedValueBatchPanel::Command16_Click()
{
    if (Text5->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("开始号码必须要输入！"));
        return;
    }
    if (Combo6->Text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("请选择票据类型！"));
        return;
    }
    RunHandler(
        [this] {
            // A blank end number is passed as an empty text, which makes LoadFixedValueBooks look
            // for the start number alone instead of a range.
            const receipt_register::ReceiptNumberRange numbers{Text5->text(),
                                                               Text4->text().trimmed().isEmpty() ? QString() : Text4->text()};
            const QStringList books =
                receipt_register::LoadFixedValueBooks(db(), host_.deptCode, Combo6->Text().section(u' ', 0, 0), &numbers);
            List2->Clear();
            addBooks(books);
        },
        fvbErrorBox());
}

void FixedValueBatchPanel::List2_Click()
{
    RunHandler(
        [this] {
            // The grid is rebuilt from all ticked books after every change, so receipt ticks made
            // before it are lost.
            QStringList books;
            for (int i = 0; i < List2->count(); ++i)
                if (isBookTicked(i)) books << List2->ItemData(i).toString();
            if (books.isEmpty()) {
                MSFlexGrid3->setRows(1);
                return;
            }
            // The receipts are read before the grid is touched, so a failed query leaves the
            // former rows in place and redrawing switched on.
            const std::vector<receipt_register::ListedFixedValueReceipt> receipts =
                receipt_register::LoadOpenFixedValueReceipts(db(), books);
            MSFlexGrid3->setRedraw(false);
            // Cell colour is only ever set to grey and never set back, so the old rows are dropped
            // to the heading first and new ones made.
            MSFlexGrid3->setRows(1);
            MSFlexGrid3->setRows(1 + int(receipts.size()));
            listed_.clear();
            for (int i = 0; i < int(receipts.size()); ++i) {
                const receipt_register::ListedFixedValueReceipt& r = receipts[size_t(i)];
                const int row = i + 1;
                MSFlexGrid3->setTextMatrix(row, 0, QString::number(row));
                setRowTicked(row, false);
                MSFlexGrid3->setTextMatrix(row, kFvbColBook, r.receipt.bookNo);
                // The cell may begin with the claimed mark, so its text is not a usable receipt
                // number. runBatch therefore goes through the row data and listed_.
                MSFlexGrid3->setTextMatrix(row, kFvbColNumber, r.claimedMark + r.receipt.number);
                MSFlexGrid3->setRowData(row, r.id);
                listed_.insert(r.id, r.receipt);
                // A receipt an outside act holds is greyed, as the collection lists grey a held row.
                if (!r.claimedMark.isEmpty())
                    for (int c = 0; c < MSFlexGrid3->cols(); ++c) MSFlexGrid3->setCellForeColor(row, c, vbRgb(128, 128, 128));
            }
            MSFlexGrid3->setRedraw(true);
        },
        fvbErrorBox());
}

void FixedValueBatchPanel::Check2_Click()
{
    {
        // Without the blocker, ticking 40 books would reload the receipts up to 40 times; the
        // single List2_Click below does it once.
        const QSignalBlocker quiet(List2);
        for (int i = 0; i < List2->count(); ++i) setBookTicked(i, Check2->isChecked());
    }
    // The receipts follow at once, as after a tick by hand.
    List2_Click();
}

void FixedValueBatchPanel::Check3_Click()
{
    for (int r = 1; r < MSFlexGrid3->rows(); ++r) setRowTicked(r, Check3->isChecked());
}

void FixedValueBatchPanel::MSFlexGrid3_Click()
{
    // The flag is read and cleared in one step, so a refused press swallows one click and no more.
    if (std::exchange(dropNextClick_, false)) return;
    if (MSFlexGrid3->rows() < 2) return;
    const int row = MSFlexGrid3->row();
    setRowTicked(row, !isRowTicked(row));
}

void FixedValueBatchPanel::MSFlexGrid3_MouseDown(Qt::KeyboardModifiers shift)
{
    // A press may end without a click, for instance when the button is released elsewhere.
    // Clearing the flag here keeps it from swallowing a later, unrelated click.
    dropNextClick_ = false;
    // Ctrl must be held alone among the three modifiers: Ctrl with Shift does nothing here and
    // ends as a plain click.
    if ((shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::ControlModifier) return;
    if (MSFlexGrid3->rows() < 2) return;
    const int pressed = MSFlexGrid3->row();
    if (isRowTicked(pressed)) return;   // the click that follows takes it off
    // The bottommost ticked row, or 0 when none is ticked. With row 3 ticked, Ctrl on row 7 ticks
    // 4 to 6 here and the click ticks 7; with none ticked, Ctrl on row 5 fills from row 1. Ctrl on
    // row 2 with row 3 ticked is refused.
    int lowest = 0;
    for (int r = MSFlexGrid3->rows() - 1; r >= 1; --r)
        if (isRowTicked(r)) {
            lowest = r;
            break;
        }
    if (pressed < lowest) {
        MsgBox(QStringLiteral("请按照顺序从上向下选择应收帐款！"), vb::vbInformation);
        // Otherwise the click that ends this press would tick the refused row.
        dropNextClick_ = true;
        return;
    }
    // The pressed row itself is ticked by the click that follows.
    MSFlexGrid3->setRedraw(false);
    for (int r = lowest + 1; r < pressed; ++r) setRowTicked(r, true);
    MSFlexGrid3->setRedraw(true);
}

void FixedValueBatchPanel::Command13_Click() { runBatch(BatchAction::Reopen); }

void FixedValueBatchPanel::Command14_Click() { runBatch(BatchAction::Void); }

void FixedValueBatchPanel::runBatch(BatchAction action)
{
    RunHandler(
        [&] {
            if (MSFlexGrid3->rows() < 2) {
                MsgBox(QStringLiteral("请勾选定额发票簿！"), vb::vbInformation, kFvbTitle);
                return;
            }
            // The two vectors run in parallel: rows[i] is the grid row of chosen[i] as it stood
            // before any removal, in ascending order.
            std::vector<FixedValueReceipt> chosen;
            std::vector<int> rows;
            for (int r = 1; r < MSFlexGrid3->rows(); ++r)
                if (isRowTicked(r)) {
                    chosen.push_back(listed_.value(MSFlexGrid3->rowData(r)));
                    rows.push_back(r);
                }
            // The face value comes from the chosen type and serves the question only: 12 receipts
            // at 50 show a total of 600. It is not passed to the batch calls.
            const qint64 face = Combo6->ListIndex() >= 0 ? Combo6->ItemData(Combo6->ListIndex()).toLongLong() : 0;
            const qint64 count = qint64(chosen.size());
            const QString verb = action == BatchAction::Reopen ? QStringLiteral("重开") : QStringLiteral("作废");
            const QString question = QStringList{QStringLiteral("请确认以下的%1信息：").arg(verb),
                                                 QStringLiteral("1) 定额票面值：%1").arg(face),
                                                 QStringLiteral("2) 定额票张数：%1").arg(count),
                                                 QStringLiteral("3) %1总金额：%2").arg(verb).arg(face * count),
                                                 QStringLiteral("是否继续%1？").arg(verb)}
                                         .join(QStringLiteral("\r\n"));
            if (MsgBox(question, vb::vbYesNo | vb::vbQuestion, kFvbTitle) == vb::vbNo) return;

            // Each receipt done leaves the grid at once, so that a failure leaves the rest to do.
            int removed = 0;
            const auto done = [&](size_t index, bool changed) {
                if (!changed) return;
                // Every row already removed lies above this one, so the old row number drops by
                // their count. For rows 2, 5 and 6 the removals hit 2, then 5 - 1 = 4, then 6 - 2
                // = 4. This relies on the indexes being reported in ascending order; an unchanged
                // receipt keeps its row and is not counted.
                const int row = rows[index] - removed++;
                // The last receipt row goes by cutting the grid to its heading, which is the empty
                // state rows() < 2 tests for.
                if (MSFlexGrid3->rows() == 2) MSFlexGrid3->setRows(1);
                else MSFlexGrid3->removeItem(row);
            };
            namespace rc = data::receipts;
            const std::vector<FixedValueReceipt> skipped =
                action == BatchAction::Reopen ? rc::BatchReopenFixedValue(db(), chosen, done)
                                              : rc::BatchVoidFixedValue(db(), chosen, host_.userId, Today(), done);
            if (!skipped.empty()) {
                QStringList lines{QStringLiteral("下列票据未处理：")};
                for (const FixedValueReceipt& r : skipped) lines << r.bookNo + QStringLiteral(" ") + r.number;
                MsgBox(lines.join(QStringLiteral("\r\n")), vb::vbInformation, kFvbTitle);
            }
            MsgBox(action == BatchAction::Reopen ? QStringLiteral("重开成功！") : QStringLiteral("作废成功！"), vb::vbInformation,
                   kFvbTitle);
        },
        fvbErrorBox());
}
