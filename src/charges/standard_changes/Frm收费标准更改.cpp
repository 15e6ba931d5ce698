/*
 * Shows the charge standards of one household in a grid and lets the user adjust one, add an item,
 * or correct or delete a record. A row click copies the row into the entry boxes; Command4 and
 * Command2 then set a mode text in the status bar, and Command1 reads it to choose between 标准调整
 * and newItem. Command5 and Command3 act directly on the selected row. listed_ mirrors the grid,
 * with grid row r at listed_[r - 1], and ItemCodes runs parallel to the entries of Combo6, so each
 * pair has to change together. ShowStandardChangeScreen hands over the ids through prepare before
 * Form_Activate loads the rows.
 */
#include "charges/standard_changes/Frm收费标准更改.h"

#include "charges/standard_changes/HouseholdStandardChanges.h"
#include "data/charges/HouseholdStandardData.h"
#include "data/reference/ChargeItems.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/TypedAmount.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QGroupBox>
#include <QPointer>

namespace {

const QString kAdjustMode = QStringLiteral("调整标准");
const QString kNewItemMode = QStringLiteral("新增项目");
const QString kRecordMode = QStringLiteral("修改或删除记录");
const QString kChangedMeanwhile = QStringLiteral("该收费标准已被修改，请重新选择！");
// The position carries meaning: typeText uses 0 and 1 as kind codes, and the handlers take list
// index 1 of CbType for 单价, the type that has a calculation.
const QStringList kTypes{QStringLiteral("固定金额"), QStringLiteral("单价"), QStringLiteral("其他")};

// An empty optional equals neither 0 nor 1, so a standard without a kind reads as 其他, like any
// other code.
QString typeText(const std::optional<int>& kind)
{
    return kind == 0 || kind == 1 ? kTypes[*kind] : kTypes[2];
}


// Returns -1 when the text is not listed, which the callers pass on to setListIndex as no
// selection.
int indexOfText(const ComboBox& box, const QString& text)
{
    for (int i = 0; i < box.ListCount(); ++i)
        if (box.List(i) == text) return i;
    return -1;
}

// Shows the refusal and puts the cursor in the box it names; a refusal that names none of the
// three boxes leaves the focus where it is.
void checkMessage(const EntryRefusal& refusal, Frm收费标准更改& w)
{
    MsgBox(refusal.message);
    QLineEdit* box = refusal.focus == EntryBox::Date       ? w.Text1[0]
                     : refusal.focus == EntryBox::Standard ? w.Text1[1]
                     : refusal.focus == EntryBox::Charged  ? w.Text1[2]
                                                           : nullptr;
    if (box) box->setFocus();
}

} // namespace

Frm收费标准更改::Frm收费标准更改(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("收费标准更改");
    Grid1 = named(new FlexGrid(this), "Grid1");
    Grid1->setCols(Columns);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    // In the order of the column constants. The last two have no heading because they hold the
    // record id and the item code and are set to width 0.
    const char* headers[] = {"序 ", "调整日期  ", "收费项目  ", "标准金额", "实收金额", "签报文号", "类型", "计算方式", "", ""};
    for (int c = 0; c < Columns; ++c) Grid1->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
    for (int c = CDate; c <= CCalculation; ++c) Grid1->setColAlignment(c, flex::AlignLeftCenter);
    Grid1->setMinimumSize(560, 320);
    Check1 = named(new QCheckBox("显示历史调整记录", this), "Check1");
    Command3 = named(new QPushButton("删除记录", this), "Command3");
    auto* Frame1 = named(new QGroupBox(this), "Frame1");
    Combo6 = named(new ComboBox(Frame1), "Combo6");
    Combo6->setEditable(true);
    for (int i = 0; i < 4; ++i) Text1[size_t(i)] = named(new QLineEdit(Frame1), "Text1", i);
    Text1[1]->setAlignment(Qt::AlignRight);
    Text1[2]->setAlignment(Qt::AlignRight);
    attachDecimalKeyFilter(*Text1[1]);
    attachDecimalKeyFilter(*Text1[2]);
    Combo3 = named(new ComboBox(Frame1), "Combo3");
    for (const char* kind : {"增加", "减少", "取消", "减免(增加)", "减免(减少)", "超标(增加)", "超标(减少)"})
        Combo3->AddItem(QString::fromUtf8(kind));
    Combo3->setListIndex(-1);
    CbType = named(new ComboBox(Frame1), "CbType");
    for (const QString& t : kTypes) CbType->AddItem(t);
    CbType->setListIndex(-1);
    CbSuan = named(new ComboBox(Frame1), "CbSuan");
    for (const char* m : {"单价*数量", "单价*抄见数", "单价*建筑面积"}) CbSuan->AddItem(QString::fromUtf8(m));
    CbSuan->setListIndex(-1);
    Command2 = named(new QPushButton("新增项目", Frame1), "Command2");
    Command4 = named(new QPushButton("收费调整", Frame1), "Command4");
    Command5 = named(new QPushButton("修改记录", Frame1), "Command5");
    Command1 = named(new QPushButton("确定", Frame1), "Command1");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    for (int i = 0; i < 4; ++i) StatusBar1->addPanel();

    form::Fields fields(Frame1);
    fields.add("收费项目", Combo6).next();
    fields.add("调整日期", Text1[0]).next();
    fields.add("标准金额", Text1[1]).next();
    fields.add("实收金额", Text1[2]).next();
    fields.add("签报文号", Text1[3]).next();
    fields.add("调整说明", Combo3).next();
    fields.add("类    型", CbType).next();
    fields.add("计算方式", CbSuan).next();
    fields.add("", form::row({Command2, Command4})).next();
    fields.add("", form::row({Command1, Command5}));
    form::column(this, {form::row({{form::column({{Grid1, 1}, form::row({Check1, form::stretch, Command3})}), 1},
                                   form::column({Frame1, form::stretch})}),
                        StatusBar1});
    form::setStartingSize(*this, {900, 460});
    setTabOrder(Grid1, Command3);
    QWidget* order[] = {Command3, Check1, Combo3, Command2, Command4, Combo6, Text1[0], Text1[1],
                        Text1[2], Text1[3], Command1, Command5, CbSuan, CbType};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    new EnterMovesFocus(this, {Text1[0], Text1[1], Text1[2], Text1[3]});

    Grid1->Click = [this] { RunHandler([this] { Grid1_Click(); }); };
    CbType->Click = [this] { CbType_Click(); };
    Combo3->Click = [this] { Combo3_Click(); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}});
    // These wait for an action: deleting and correcting need a row picked from the history, the
    // item list is for new items, and the kind of adjustment becomes available through Command4.
    for (QWidget* w : std::initializer_list<QWidget*>{Command3, Command5, Combo6, Combo3, CbType, CbSuan})
        w->setEnabled(false);
}

// Stores the ids and reads nothing. The grid goes on showing the previous household until
// Form_Activate runs.
void Frm收费标准更改::prepare(const StandardChangeRequest& request)
{
    roomId_ = request.S_ID;
    householdId_ = request.ZH_ID;
}

// The panel text is the mode itself and no field repeats it, so any other text written to panel 1
// would change what Command1 does.
QString Frm收费标准更改::mode() const { return StatusBar1->panelText(1); }
void Frm收费标准更改::setMode(const QString& mode) { StatusBar1->setPanelText(1, mode); }

void Frm收费标准更改::Form_Activate()
{
    RunHandler([this] {
        CenterInMDI(*this);
        StatusBar1->setPanelText(2, currentUser().gDeptName + u' ');
        StatusBar1->setPanelText(4, currentUser().gPostName + u' ');
        Combo6->Clear();
        ItemCodes.clear();
        // The item list must be filled before VisibleXM, because fillRow turns each item code into
        // its entry through rowItemEntry.
        for (const data::reference::ChargeItem& item : data::reference::ChargeItems(db(), {.currentOnly = true})) {
            Combo6->AddItem(item.entry());
            ItemCodes.push_back(item.code);
        }
        Combo6->setListIndex(-1);
        // With an empty catalogue ItemCodes holds one blank code while Combo6 has no entry, so
        // code that walks both has to test both lengths.
        if (ItemCodes.empty()) ItemCodes.emplace_back();
        VisibleXM();
        Grid1->setColWidth(CItemCode, 0);
        Grid1->setColWidth(CId, 0);
    });
}

// Returns an empty text for a code that is not among the current items. Such a row shows no item
// name, but its code stays in the hidden column and in listed_.
QString Frm收费标准更改::rowItemEntry(const QString& code) const
{
    const QString trimmed = code.trimmed();
    for (size_t i = 0; i < ItemCodes.size() && int(i) < Combo6->ListCount(); ++i)
        if (ItemCodes[i] == trimmed) return Combo6->List(int(i));
    return {};
}

// Widens columns and does not narrow them. The loop ends at Columns - 3, which leaves out the two
// hidden columns; otherwise their ids and codes would come into view.
void Frm收费标准更改::growColumns(int row)
{
    const TextMeasure measure = windowTextMeasure(*this);
    for (int c = 0; c <= Columns - 3; ++c) {
        const int needed = int(std::lround(measure(Grid1->textMatrix(row, c)))) + 90;
        if (needed > Grid1->colWidth(c)) Grid1->setColWidth(c, needed);
    }
}

// Rebuilds the grid and listed_ from the database, with the superseded records included when
// Check1 is ticked. Correcting and deleting are switched off because a rebuilt list has no row
// chosen yet.
void Frm收费标准更改::VisibleXM()
{
    const auto rows = data::charges::OwnStandardsOfHousehold(db(), householdId_, Check1->isChecked());
    Command3->setEnabled(false);
    Command5->setEnabled(false);
    Grid1->setRows(1);
    listed_.clear();
    for (const data::charges::HouseholdStandardRow& s : rows) {
        // A missing amount is shown as zero, and the calculation is taken over for kind 1 alone,
        // so a text stored with another kind does not appear.
        appendRow({s.id, s.startDate.isValid() ? s.startDate.toString("yyyy-MM-dd") : QString(), s.itemCode,
                   s.standardAmount.value_or(Money()), s.amount.value_or(Money()), s.documentNumber, typeText(s.kind),
                   s.kind == 1 ? s.calculation : QString()});
        const int row = Grid1->rows() - 1;
        Grid1->setTextMatrix(row, CNumber, QString::number(row));
        growColumns(row);
    }
    if (!dataRows()) {
        Command4->setEnabled(false);
        Command5->setEnabled(false);
    }
}

void Frm收费标准更改::fillRow(int row, const ListedStandard& s)
{
    const QString cells[] = {rowItemEntry(s.itemCode), s.standard.format(2), s.amount.format(2), s.documentNumber,
                             s.typeText, s.calculation, QString::number(s.id), s.itemCode};
    Grid1->setTextMatrix(row, CDate, s.dateText);
    // cells starts at CItem, so cells[0] belongs to that column and the array must hold one text
    // for each column from there to the end. The date stands before it and is written separately.
    for (int c = CItem; c < Columns; ++c) Grid1->setTextMatrix(row, c, cells[c - CItem]);
}

// The old row count is the index of the new row: with the heading and two records, rows() is 3 and
// the record goes to row 3 and listed_[2].
void Frm收费标准更改::appendRow(const ListedStandard& s)
{
    const int row = Grid1->rows();
    Grid1->setRows(row + 1);
    listed_.push_back(s);
    fillRow(row, s);
}

// The caller must have checked the row, since erase is given row - 1 untested. The last record is
// removed by cutting the grid back to its heading row.
void Frm收费标准更改::removeRow(int row)
{
    listed_.erase(listed_.begin() + (row - 1));
    if (Grid1->rows() > 2) Grid1->removeItem(row);
    else Grid1->setRows(1);
}

void Frm收费标准更改::showEntryInRow(int row, Money standard, Money amount)
{
    ListedStandard& s = listed_[size_t(row - 1)];
    // The date is kept as it was typed, not in a fixed form, which is why 标准调整 parses dateText
    // again before it passes it on.
    s.dateText = Text1[0]->text();
    s.standard = standard;
    s.amount = amount;
    s.documentNumber = Text1[3]->text();
    fillRow(row, s);
}

void Frm收费标准更改::Check1_Click()
{
    RunHandler([this] {
        VisibleXM();
        if (Check1->isChecked()) {
            CbType->setEnabled(true);
            for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command2, Command1}) w->setEnabled(false);
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{Command2, Command1, Command4, Combo3, Combo6})
                w->setEnabled(true);
        }
    });
}

void Frm收费标准更改::Grid1_Click()
{
    if (!dataRows()) return;
    const int row = Grid1->row();
    if (row < 1 || size_t(row) > listed_.size()) return;
    // A reference into listed_, valid as long as the list is not rebuilt or changed in this
    // handler.
    const ListedStandard& s = listed_[size_t(row - 1)];
    Grid1->setCol(0);
    Grid1->setColSel(Columns - 1);
    Combo6->setListIndex(-1);
    if (const QString item = rowItemEntry(s.itemCode); !item.isEmpty()) Combo6->setListIndex(indexOfText(*Combo6, item));
    const bool history = Check1->isChecked();
    // In the history the record itself is corrected, so its date and document number are offered.
    // For an adjustment both start empty, because the new standard needs its own.
    Text1[0]->setText(history ? s.dateText : QString());
    Text1[1]->setText(s.standard.format(2));
    Text1[2]->setText(s.amount.format(2));
    Text1[3]->setText(history ? s.documentNumber : QString());
    CbType->setListIndex(indexOfText(*CbType, s.typeText));
    CbSuan->setListIndex(s.typeText == kTypes[1] ? indexOfText(*CbSuan, s.calculation) : -1);
    CbType->setEnabled(false);
    CbSuan->setEnabled(false);
    Combo6->setEnabled(false);
    if (history) {
        Command3->setEnabled(true);
        Command5->setEnabled(true);
        Combo3->setListIndex(-1);
        Combo3->setEnabled(false);
        setMode(kRecordMode);
    } else {
        // A click on a current row drops a mode chosen earlier, so the user has to press Command4
        // again before Command1 adjusts this row.
        setMode(QString());
        Command4->setEnabled(true);
    }
}

void Frm收费标准更改::CbType_Click()
{
    if (CbType->ListIndex() == 1) CbSuan->setEnabled(true);
    else CbSuan->setListIndex(-1);
}

// A cancellation means zero amounts, so both boxes are set to 0 and locked. Another kind unlocks
// them but leaves the zeros for the user to overwrite. With no selection the method returns early
// and the lock stays as it was.
void Frm收费标准更改::Combo3_Click()
{
    if (Combo3->ListIndex() < 0) return;
    const bool cancel = Combo3->Text() == kCancelKind;
    if (cancel) {
        Text1[1]->setText("0");
        Text1[2]->setText("0");
    }
    Text1[1]->setReadOnly(cancel);
    Text1[2]->setReadOnly(cancel);
}

// Prepares the entry and writes nothing; the adjustment is saved when Command1 finds this mode.
void Frm收费标准更改::Command4_Click()
{
    setMode(kAdjustMode);
    Command1->setEnabled(true);
    Combo3->setEnabled(true);
    Combo3->setFocus();
}

void Frm收费标准更改::Command2_Click()
{
    setMode(kNewItemMode);
    Combo6->setEnabled(true);
    Combo3->setEnabled(false);
    CbType->setEnabled(true);
    CbSuan->setEnabled(false);
    for (QLineEdit* box : Text1) box->clear();
    // Unlocked here because clearing Combo3 does not do it: Combo3_Click returns at once for index
    // -1, and a lock left by a cancellation would stay.
    Text1[1]->setReadOnly(false);
    Text1[2]->setReadOnly(false);
    Combo3->setListIndex(-1);
    Combo6->setFocus();
    Command1->setEnabled(true);
}

// Returns nothing after the message has been shown and the cursor put in the box, so callers just
// stop.
std::optional<QDate> Frm收费标准更改::entryDate()
{
    const auto date = TypedDate(Text1[0]->text());
    if (!date) {
        MsgBox("请输入合法调整日期");
        Text1[0]->setFocus();
    }
    return date;
}

// Gives the pair in the order standard, charged. The standard is read first, so when both texts
// are bad the user is sent to that box and meets the other on the next try.
std::optional<std::pair<Money, Money>> Frm收费标准更改::entryAmounts()
{
    const auto standard = ReadTypedAmount(QStringLiteral("标准金额"), Text1[1]->text(), kStandardDecimals);
    if (!standard) {
        Text1[1]->setFocus();
        return std::nullopt;
    }
    const auto amount = ReadTypedAmount(QStringLiteral("实收金额"), Text1[2]->text(), kStandardDecimals);
    if (!amount) {
        Text1[2]->setFocus();
        return std::nullopt;
    }
    return std::pair{*standard, *amount};
}

int Frm收费标准更改::typeCode() const { return KindCodeOfType(CbType->ListIndex()); }

void Frm收费标准更改::Command1_Click()
{
    RunHandler([this] {
        const QString m = mode();
        if (m == kAdjustMode) 标准调整();
        else if (m == kNewItemMode && !newItem()) return;
        // The fitting is given the whole grid and no columns to leave out, so the id and item code
        // columns are set back to width 0 after it.
        AutoFitColumns(*Grid1, windowTextMeasure(*this));
        Grid1->setColWidth(CId, 0);
        Grid1->setColWidth(CItemCode, 0);
    });
}

void Frm收费标准更改::标准调整()
{
    const auto date = entryDate();
    if (!date) return;
    if (!dataRows()) return;
    const int row = Grid1->row();
    if (row < 1 || size_t(row) > listed_.size()) return;
    // A copy, since the values shown before the adjustment are still needed for the checks and for
    // the request below.
    const ListedStandard listed = listed_[size_t(row - 1)];
    if (const auto refused = CheckAdjustmentDate(*date, listed.dateText)) return checkMessage(*refused, *this);
    const auto amounts = entryAmounts();
    if (!amounts) return;
    const auto [standard, amount] = *amounts;
    const QString kind = Combo3->ListIndex() < 0 ? QString() : Combo3->Text();
    if (const auto refused = CheckAdjustmentKind(kind, standard, amount, listed.standard, listed.amount))
        return checkMessage(*refused, *this);

    HouseholdAdjustment a;
    a.standardId = listed.id;
    // The values the user saw go along with the change, so that it can be refused if the record is
    // no longer the same. The date is brought to one form first: the list may hold it as typed, or
    // empty.
    const auto shown = TypedDate(listed.dateText);
    a.shownDate = shown ? shown->toString("yyyy-MM-dd") : QString();
    a.shownStandard = listed.standard;
    a.shownAmount = listed.amount;
    a.roomId = roomId_;
    a.householdId = householdId_;
    a.adjustmentKind = kind;
    a.entry = {*date, standard, amount, Text1[3]->text(), typeCode(), CbSuan->ListIndex() < 0 ? QString() : CbSuan->Text()};
    const AdjustAnswer answer = AdjustHouseholdStandard(db(), a);
    // Not done is taken to mean that the record has changed since it was listed. The list is read
    // again, and the user has to pick the row anew.
    if (!answer.done) {
        MsgBox(kChangedMeanwhile);
        VisibleXM();
        return;
    }
    // A cancellation leaves no current standard to show, so the row goes instead of taking a
    // successor's id.
    if (kind == kCancelKind) return removeRow(row);
    ListedStandard& s = listed_[size_t(row - 1)];
    s.typeText = CbType->ListIndex() < 0 ? QString() : CbType->Text();
    if (CbType->ListIndex() == 1) s.calculation = CbSuan->Text();
    // The adjustment created a new record. The row must carry its id, or the next adjustment would
    // refer to the superseded one.
    s.id = answer.successorId;
    showEntryInRow(row, standard, amount);
}

// Returns true when the item was stored and its row appended. Each refusal has already shown its
// message, so Command1_Click just leaves.
bool Frm收费标准更改::newItem()
{
    const auto date = entryDate();
    if (!date) return false;
    if (CbType->ListIndex() == 1 && CbSuan->ListIndex() < 0) {
        MsgBox("计算方式未选择！");
        return false;
    }
    const int item = Combo6->ListIndex();
    if (item < 0 || size_t(item) >= ItemCodes.size()) {
        MsgBox("请选择收费项目");
        Combo6->setFocus();
        return false;
    }
    const QString code = ItemCodes[size_t(item)];
    const QString duplicate = Combo6->List(item) + "已经存在，不能新增！";
    // Catches an item already in the list without going to the database. AddHouseholdItem can
    // still refuse, for instance for an item added elsewhere since the list was read, and the same
    // message is shown then.
    for (const ListedStandard& s : listed_)
        if (s.itemCode == code) {
            MsgBox(duplicate);
            return false;
        }
    const auto amounts = entryAmounts();
    if (!amounts) return false;
    const auto [standard, amount] = *amounts;
    NewHouseholdItem n;
    n.roomId = roomId_;
    n.householdId = householdId_;
    n.itemCode = code;
    n.entry = {*date, standard, amount, Text1[3]->text(), typeCode(), CbSuan->ListIndex() < 0 ? QString() : CbSuan->Text()};
    const NewItemAnswer answer = AddHouseholdItem(db(), n);
    if (!answer.done) {
        MsgBox(duplicate);
        return false;
    }
    appendRow({answer.standardId, Text1[0]->text(), code, standard, amount, Text1[3]->text(),
               CbType->ListIndex() < 0 ? QString() : CbType->Text(), CbType->ListIndex() == 1 ? CbSuan->Text() : QString()});
    Grid1->setRow(Grid1->rows() - 1);
    return true;
}

// Corrects the chosen record under its own id, unlike 标准调整, which ends with a successor. The row
// in the grid is then rewritten from the entry boxes without reading the list again.
void Frm收费标准更改::Command5_Click()
{
    CbType->setEnabled(true);
    RunHandler([this] {
        const auto date = entryDate();
        if (!date) return;
        if (!dataRows()) return;
        const int row = Grid1->row();
        if (row < 1 || size_t(row) > listed_.size()) return;
        const auto amounts = entryAmounts();
        if (!amounts) return;
        const auto [standard, amount] = *amounts;
        StandardCorrection c;
        c.standardId = listed_[size_t(row - 1)].id;
        c.roomId = roomId_;
        const int item = Combo6->ListIndex();
        if (item >= 0 && size_t(item) < ItemCodes.size()) c.itemCode = ItemCodes[size_t(item)];
        c.entry = {*date, standard, amount, Text1[3]->text(), typeCode(),
                   CbSuan->ListIndex() < 0 ? QString() : CbSuan->Text()};
        CorrectHouseholdStandard(db(), c);
        ListedStandard& s = listed_[size_t(row - 1)];
        // A calculation belongs to the type 单价; for any other type the selection and the listed
        // text are cleared, so the row does not show one that no longer applies.
        if (CbType->ListIndex() == 1) {
            s.typeText = CbType->Text();
            s.calculation = CbSuan->Text();
        } else {
            CbSuan->setListIndex(-1);
            s.typeText = CbType->ListIndex() < 0 ? QString() : CbType->Text();
            s.calculation.clear();
        }
        showEntryInRow(row, standard, amount);
    });
}

void Frm收费标准更改::Command3_Click()
{
    RunHandler([this] {
        if (!dataRows()) return;
        const int row = Grid1->row();
        if (row < 1 || size_t(row) > listed_.size()) return;
        // Refers to the element that removeRow erases further down, so s must not be used after
        // that call.
        const ListedStandard& s = listed_[size_t(row - 1)];
        if (MsgBox("是否要删除" + s.dateText + "的" + rowItemEntry(s.itemCode) + "设置记录？",
                   vb::vbYesNo | vb::vbInformation)
            != vb::vbYes)
            return;
        if (!DeleteHouseholdStandard(db(), s.id)) return;
        // Taken before the removal, while the count still includes the row: 2 means the heading
        // and this record alone.
        const bool others = Grid1->rows() > 2;
        removeRow(row);
        if (others) {
            // The rows below have moved up by one, so the numbers in the first column are written
            // again from 1.
            for (int r = 1; r < Grid1->rows(); ++r) Grid1->setTextMatrix(r, CNumber, QString::number(r));
            return;
        }
        Check1->setChecked(false);
        // Called directly because the handler is connected to clicked, which Qt does not emit for
        // setChecked. It loads the current standards in place of the emptied history.
        Check1_Click();
        // After Check1_Click, which has just enabled Command4 and Command1; the other order would
        // leave them enabled.
        for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command5, Command3, Command1}) w->setEnabled(false);
        setMode(QString());
    });
}

namespace {
// A QPointer turns null when the widget is destroyed, so the next call builds a new window instead
// of using a dangling pointer.
QPointer<Frm收费标准更改> gStandardChangeScreen;
}

void ShowStandardChangeScreen(const StandardChangeRequest& request)
{
    const bool created = !gStandardChangeScreen;
    if (created) {
        gStandardChangeScreen = new Frm收费标准更改;
        AdoptAsChildWindow(*gStandardChangeScreen);
    }
    Frm收费标准更改& screen = *gStandardChangeScreen;
    screen.prepare(request);
    // Registered once, when the window is created. Doing it on each call would add another hook to
    // a window that is reused.
    if (created) ActivateOnReturn(screen, [&screen] { screen.Form_Activate(); });
    BringToFront(screen);
    // Called on each request, since a window that is already open would otherwise keep showing the
    // household of the previous one.
    screen.Form_Activate();
}
