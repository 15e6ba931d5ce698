/*
 * Maintains graded charge rates for one office and daily charge item. The choice in Combo1 and
 * Combo2 fills the tree of grades, a click on a grade lists its monthly rates in List1, and the
 * rate picked there sets chosenMonth_ and rate_ and loads its breakdown into the grid. Changes go
 * to the database first and to the screen state after it. Data row r of the grid is breakdown_[r -
 * 1], while listedRates_ and gradedItems_ are read with the indices of List1 and Combo3. The
 * caption of Command2 says whether Command3 inserts or updates.
 */
#include "charges/frm分等收费标准设置.h"
#include "charges/CodedListEditing.h"
#include "charges/OpeningErrorBox.h"
#include "platform/FlexGrid.h"
#include "shell/WindowHelpers.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/TypedAmount.h"
#include "platform/VbConvert.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QStyle>
#include <limits>

namespace {

// The caption of Command2 doubles as the mode. With 取消添加 showing, a new row is being entered and
// Command3 inserts; with 添加 showing, Command3 updates the current grid row.
const QString kAddMode = QStringLiteral("取消添加");
const QString kEditMode = QStringLiteral("添加");

// Entries read as code, blank, name, and are taken apart at the first blank: "A1 Lift and lobby"
// gives "A1" and "Lift and lobby". A code must therefore hold no blank itself.
QString gradesFirstWord(const QString& text) { return text.section(u' ', 0, 0); }
QString gradesAfterFirstBlank(const QString& text)
{
    const int blank = text.indexOf(u' ');
    return blank < 0 ? QString() : text.mid(blank + 1);
}

// The rate box takes digits, Backspace and one decimal point; other keys are dropped silently.
int gradesRateKey(int key, const QString& text)
{
    if ((key >= '0' && key <= '9') || key == 8) return key;
    if (key == '.' && !text.contains(u'.')) return key;
    return 0;
}
// Digits and Backspace alone, so a sign or point cannot be typed into a month. The text is ignored
// but keeps the signature equal to gradesRateKey, as both go to attachKeyFilter.
int gradesMonthKey(int key, const QString&) { return (key >= '0' && key <= '9') || key == 8 ? key : 0; }

} // namespace

frm分等收费标准设置::frm分等收费标准设置(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("分等收费标准设置");
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo2 = named(new ComboBox(this), "Combo2");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_FileIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Command1 = named(new QPushButton("添加代号及名称", this), "Command1");
    Command6 = named(new QPushButton("删除代号及名称", this), "Command6");
    Command9 = named(new QPushButton("新收费标准", this), "Command9");
    Command5 = named(new QPushButton("关闭", this), "Command5");
    Text2 = named(new QLineEdit(this), "Text2");
    Text2->setReadOnly(true);
    Command10 = named(new QPushButton(this), "Command10");
    Command10->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    List1 = named(new ListBox(this), "List1");
    Label1[6] = named(new QLabel("计算精度：", this), "Label1", 6);
    Label1[18] = named(new QLabel("0.0000", this), "Label1", 18);
    Label1[19] = named(new QLabel("0", this), "Label1", 19);

    Frame1 = named(new QGroupBox(this), "Frame1");
    Text3 = named(new QLineEdit(Frame1), "Text3");
    Text4 = named(new QLineEdit(Frame1), "Text4");
    Command7 = named(new QPushButton("确定", Frame1), "Command7");
    Command8 = named(new QPushButton("取消", Frame1), "Command8");
    form::column(Frame1, {form::Fields().add("代号", Text3).add("名称", Text4).layout(),
                          form::row({form::stretch, Command7, Command8})});

    Picture1 = named(new QGroupBox(this), "Picture1");
    const char* precisions[] = {"元", "角", "分"};
    // These captions are data as well as labels: Command12_Click passes the checked one's text to
    // RecordRate as the precision.
    for (int i = 0; i < 3; ++i) Option1[size_t(i)] = named(new QRadioButton(precisions[i], Picture1), "Option1", i);
    // One option is checked from the start, and sibling radio buttons exclude each other, so the
    // precision is never left empty.
    Option1[2]->setChecked(true);
    Text7 = named(new QLineEdit("0", Picture1), "Text7");
    Text8 = named(new QLineEdit("201406", Picture1), "Text8");
    Check1 = named(new QCheckBox("现有项目保持不变", Picture1), "Check1");
    Check1->setChecked(true);
    Check2 = named(new QCheckBox("新标准为当前标准", Picture1), "Check2");
    Check2->setStyleSheet("color: red;");
    Command12 = named(new QPushButton("确定", Picture1), "Command12");
    Command11 = named(new QPushButton("放弃", Picture1), "Command11");
    form::column(Picture1, {form::Fields()
                                .add("计算精度：", form::row({Option1[0], Option1[1], Option1[2], form::stretch}))
                                .next()
                                .add("分等收费合计", form::row({Text7, new QLabel("元/月.平方米", Picture1)}))
                                .next()
                                .add("开始年月", Text8)
                                .layout(),
                            form::row({Check1, Check2, form::stretch}),
                            form::row({form::stretch, Command12, Command11})});

    Combo3 = named(new ComboBox(this), "Combo3");
    Text1 = named(new QLineEdit(this), "Text1");
    Text5 = named(new QLineEdit(this), "Text5");
    Text6 = named(new QLineEdit(this), "Text6");
    Command2 = named(new QPushButton(kEditMode, this), "Command2");
    Command3 = named(new QPushButton("确定", this), "Command3");
    Command4 = named(new QPushButton("删除", this), "Command4");
    Command13 = named(new QPushButton("全部取消", this), "Command13");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setCols(ColumnCount);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setFormatString("<序  |<项目                  |<对应科目名称        |<对应科目代号  |>金额          "
                                 "|>比例%              |<执行年月  |<取消年月  |");

    auto* left = form::column({form::Fields().add("管理项目（小区）", Combo1).next().add("对应业户收费项目", Combo2).layout(),
                               new QLabel("分等收费标准代号名称", this),
                               {TreeView1, 1},
                               form::row({Command1, Command6}),
                               form::row({Command9, form::stretch, Command5})});
    auto* rate = form::row({new QLabel("分等收费标准", this), {Text2, 1}, new QLabel("（元/月.平方米）", this), Command10,
                            Label1[6], form::stretch});
    auto* breakdown = form::Fields()
                          .add("分等收费项目", Combo3, 2)
                          .add("金额", Text1)
                          .next()
                          .add("开始年月", Text5)
                          .add("取消年月", Text6)
                          .layout();
    // List1 shares the grid's place, so it covers the breakdown while open; Command10_Click
    // toggles it and List1_Click hides it again.
    auto* right = form::column({rate,
                                Frame1,
                                Picture1,
                                breakdown,
                                form::row({Command2, Command3, Command4, Command13, form::stretch}),
                                {form::overlay({MSFlexGrid1, List1}), 1},
                                form::row({new QLabel("分等明细合计", this), Label1[18], form::stretch,
                                           new QLabel("分等明细百分比合计", this), Label1[19]})});
    auto* whole = form::row({{left, 2}, {right, 5}});
    setLayout(whole);
    form::setStartingSize(*this, {900, 560});

    Frame1->hide();
    Picture1->hide();
    List1->hide();
    // These wait for something to act on: Combo2_Click enables Command1 once office and item are
    // chosen, and a click on a grade enables Command2 and Command6.
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command6, Command13}) b->setEnabled(false);
    attachKeyFilter(*Text7, &gradesRateKey);
    attachKeyFilter(*Text8, &gradesMonthKey);

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    List1->Click = [this] { List1_Click(); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},   {Command7, [this] { Command7_Click(); }},
                    {Command8, [this] { Command8_Click(); }},   {Command6, [this] { Command6_Click(); }},
                    {Command9, [this] { Command9_Click(); }},   {Command12, [this] { Command12_Click(); }},
                    {Command11, [this] { Command11_Click(); }}, {Command10, [this] { Command10_Click(); }},
                    {Command2, [this] { Command2_Click(); }},   {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},   {Command13, [this] { Command13_Click(); }},
                    {Command5, [this] { Command5_Click(); }}});
    Form_Load();
}

void frm分等收费标准设置::Form_Load()
{
    RunHandler(
        [this] {
            Combo1->Clear();
            for (const QString& entry : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo1->AddItem(entry);
            Combo2->Clear();
            using namespace data::reference;
            for (const ChargeItem& item : ChargeItems(db(), {true, {QStringLiteral("日常收费")}, false, ListOrder::ById}))
                Combo2->AddItem(item.entry());
            Combo3->Clear();
            // Kept beside Combo3, in the same order, because readBreakdownRow takes the ledger
            // account from gradedItems_ at the index chosen in Combo3.
            gradedItems_ = ChargeItems(db(), {true, {QStringLiteral("分等收费")}, true, ListOrder::ById});
            for (const ChargeItem& item : gradedItems_) Combo3->AddItem(item.entry());
            MSFlexGrid1->setColWidth(ColId, 0);
            for (int c = 0; c < ColumnCount; ++c) MSFlexGrid1->setCellAlignment(0, c, flex::AlignCenterCenter);
            MSFlexGrid1->setRows(1);
        },
        OpeningErrorBox());
}

QString frm分等收费标准设置::officeCode() const { return gradesFirstWord(Combo1->Text()); }
QString frm分等收费标准设置::itemCode() const { return gradesFirstWord(Combo2->Text()); }
// The selected tree node decides the grade for rates and breakdown rows alike. The result is empty
// while no node is selected, which Command12_Click checks before it records a rate.
QString frm分等收费标准设置::gradeCode() const
{
    TreeNode* node = TreeView1->selectedNode();
    return node ? gradesFirstWord(node->text()) : QString();
}

// Both go together: rows left in breakdown_ would be counted by showTotals and hit by
// Command13_Click although the grid no longer shows them.
void frm分等收费标准设置::clearBreakdown()
{
    MSFlexGrid1->setRows(1);
    breakdown_.clear();
}

// Keeps the value for calculation apart from its text. An empty rate_ is allowed and means that
// readBreakdownRow can work out no share and refuses the row.
void frm分等收费标准设置::showRate(const std::optional<Decimal>& rate, const QString& shown)
{
    rate_ = rate;
    Text2->setText(shown);
}

void frm分等收费标准设置::resetBreakdown()
{
    for (QPushButton* b : {Command2, Command3, Command4}) b->setEnabled(false);
    Text1->setText("0");
    showRate(Decimal(), "0");
    Combo3->setListIndex(-1);
    clearBreakdown();
    showTotals();
}

void frm分等收费标准设置::Combo1_Click() { Combo2_Click(); }

void frm分等收费标准设置::Combo2_Click()
{
    RunHandler([this] {
        TreeView1->clear();
        resetBreakdown();
        // The rates of the grade shown before belong to no grade of the new list.
        List1->Clear();
        chosenMonth_ = 0;
        // Comes after the clearing, so that an incomplete choice leaves an empty tree and not the
        // grades of the earlier one.
        if (Combo2->ListIndex() < 0 || Combo1->ListIndex() < 0) return;
        // The key is "D" and the grade's ID; Command6_Click drops the first character to get the
        // ID back, "D42" giving 42.
        for (const GradeRecord& g : GradesOf(db(), officeCode(), itemCode()))
            TreeView1->addNode(nullptr, "D" + QString::number(g.id), g.code + u' ' + g.name, 1);
        Command1->setEnabled(true);
        if (TreeView1->nodeCount() > 0) {
            Frame1->hide();
        } else {
            Frame1->show();
            Frame1->raise();
            for (QPushButton* b : {Command2, Command3, Command4}) b->setEnabled(false);
        }
        Command6->setEnabled(false);
    });
}

void frm分等收费标准设置::TreeView1_NodeClick(TreeNode* node)
{
    if (!node) return;
    RunHandler([this, node] {
        // Selected before anything else, because gradeCode() reads the selected node when a rate
        // is picked or recorded.
        TreeView1->setSelectedNode(node);
        Command2->setEnabled(true);
        Command6->setEnabled(true);
        Command3->setEnabled(false);
        Command4->setEnabled(false);
        Combo3->setListIndex(-1);
        clearBreakdown();
        const QString code = gradesFirstWord(node->text());
        List1->Clear();
        listedRates_.clear();
        chosenMonth_ = 0;
        // Each entry is month, rate and precision parted by single blanks, and List1_Click takes
        // the second word as the rate shown. A missing rate leaves an empty word, as in "201406",
        // "", "分", so the precision does not slip into its place.
        for (const GradeRate& r : RatesOfGrade(db(), code)) {
            List1->AddItem(QString::number(r.month) + u' ' + (r.rate ? r.rate->toPlainString() : QString()) + u' ' +
                           r.precision);
            listedRates_.emplace_back(r.month, r.rate);
        }
        const auto grade = GradeByCode(db(), code);
        if (!grade) return;
        showRate(grade->rate, grade->rate ? grade->rate->toPlainString() : QString());
        Label1[6]->setText("计算精度：" + grade->precision);
        // The entry whose month equals the grade's start month is selected, the first one if
        // several match. Without a match chosenMonth_ stays 0 and the breakdown stays empty until
        // a rate is picked.
        for (int i = 0; i < List1->ListCount(); ++i) {
            if (gradesFirstWord(List1->List(i)) == grade->startMonth) {
                List1->setListIndex(i);
                break;
            }
        }
    });
}

void frm分等收费标准设置::Command1_Click()
{
    Frame1->show();
    Frame1->raise();
}

void frm分等收费标准设置::Command8_Click() { Frame1->hide(); }

void frm分等收费标准设置::Command7_Click()
{
    RunHandler([this] {
        if (!CodeAndNameTyped(Text3->text(), Text4->text())) return;
        GradeRecord grade;
        grade.officeCode = officeCode();
        grade.code = Text3->text();
        grade.name = Text4->text();
        grade.itemCode = itemCode();
        grade.itemName = gradesAfterFirstBlank(Combo2->Text());
        // InsertGrade returns no ID when the code is taken; the panel then stays open with what
        // was typed. The node is added afterwards because its key needs the new ID.
        const auto id = InsertGrade(db(), grade);
        if (!id) {
            MsgBox("代号已经被使用，请输入新的编号");
            return;
        }
        TreeView1->addNode(nullptr, "D" + QString::number(*id), grade.code + u' ' + grade.name, 1);
        Frame1->hide();
    });
}

void frm分等收费标准设置::Command6_Click()
{
    RunHandler([this] {
        TreeNode* node = TreeView1->selectedNode();
        if (!node) return;
        if (MsgBox("确认要删除" + node->text() + "分等收费标准?", vb::vbYesNo) != vb::vbYes) return;
        // The ID is read from the node here, before removeNode takes it out of the tree, and a
        // delete that throws leaves the node in place.
        DeleteGrade(db(), node->key().mid(1).toLongLong());
        TreeView1->removeNode(node);
        showRate(Decimal(), "0");
        Text1->setText("0");
        clearBreakdown();
        Combo3->setListIndex(-1);
        for (QPushButton* b : {Command2, Command3, Command4, Command6}) b->setEnabled(false);
        List1->Clear();
        listedRates_.clear();
        chosenMonth_ = 0;
        showTotals();
        if (TreeView1->nodeCount() == 0) {
            Frame1->show();
            Frame1->raise();
        }
    });
}

void frm分等收费标准设置::Command9_Click()
{
    Picture1->show();
    Picture1->raise();
}

void frm分等收费标准设置::Command11_Click() { Picture1->hide(); }

void frm分等收费标准设置::Command12_Click()
{
    RunHandler([this] {
        if (Text7->text().isEmpty()) {
            MsgBox("请输入分等收费标准");
            return;
        }
        if (Text8->text().isEmpty()) {
            MsgBox("请输入开始年月");
            return;
        }
        bool digits = false;
        // Read as 64 bits so that the range can be checked before the narrowing to int: 3000000000
        // parses but exceeds 2147483647 and is refused. The last two digits are the month, so
        // 201413 fails and 201412 passes.
        const qint64 month = Text8->text().toLongLong(&digits);
        if (!digits || month < 0 || month > std::numeric_limits<int>::max() ||
            (month != 0 && Text8->text().right(2).toInt() > 12)) {
            MsgBox("开始年月的月份非法");
            return;
        }
        const auto rate = Decimal::parse(Text7->text());
        if (!rate) {
            MsgBox("请输入分等收费标准");
            return;
        }
        // The panel opens without a selected grade too, so this is the check that keeps a rate
        // from being recorded under an empty code.
        const QString code = gradeCode();
        if (code.isEmpty()) {
            MsgBox("请先选择分等收费标准代号");
            return;
        }
        QString precision;
        for (QRadioButton* option : Option1)
            if (option->isChecked()) precision = option->text();
        RecordRate(db(), {code, int(month), *rate, precision, Check1->isChecked(), Check2->isChecked()});
        // Two blanks before the precision differ from the entries TreeView1_NodeClick makes, but
        // the rate is still the second word, which is what List1_Click reads.
        List1->AddItem(Text8->text() + u' ' + Text7->text() + QStringLiteral("  ") + precision);
        // Added before the entry is selected, because List1_Click looks up the month and rate by
        // that index.
        listedRates_.emplace_back(int(month), *rate);
        List1->setListIndex(List1->ListCount() - 1);
        Picture1->hide();
    });
}

void frm分等收费标准设置::Command10_Click()
{
    if (List1->isHidden()) {
        List1->show();
        List1->raise();
    } else {
        List1->hide();
    }
}

void frm分等收费标准设置::List1_Click()
{
    const int index = List1->ListIndex();
    if (index < 0) return;
    RunHandler([this, index] {
        Command2->setEnabled(true);
        Command6->setEnabled(true);
        Command3->setEnabled(false);
        Command4->setEnabled(false);
        Command13->setEnabled(false);
        Combo3->setListIndex(-1);
        const QStringList words = List1->List(index).split(u' ');
        // The month and rate used for work come from listedRates_; the entry's words only supply
        // the text shown. An index beyond the list falls back to month 0 and no rate.
        const auto listed = size_t(index) < listedRates_.size() ? listedRates_[size_t(index)]
                                                                 : std::pair<int, std::optional<Decimal>>{};
        showRate(listed.second, words.value(1));
        chosenMonth_ = listed.first;
        clearBreakdown();
        MSFlexGrid1->setRedraw(false);
        for (const BreakdownRow& b : BreakdownOfRate(db(), gradeCode(), chosenMonth_)) {
            const int row = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(row + 1);
            MSFlexGrid1->setTextMatrix(row, ColNumber, QString::number(row));
            breakdown_.push_back(b);
            writeCells(row, b);
        }
        MSFlexGrid1->setRedraw(true);
        // One row is the heading alone. An empty breakdown goes straight to entering a first row;
        // otherwise Command3 stays off until a row is clicked, and cancelling all rows becomes
        // possible.
        if (MSFlexGrid1->rows() == 1) {
            Command2->setText(kAddMode);
            Command3->setEnabled(true);
        } else {
            Command2->setText(kEditMode);
            Command13->setEnabled(true);
        }
        showTotals();
        List1->hide();
    });
}

// Fills all cells but the row number, which depends on the position and is written by the callers.
// The share is rounded for display here; breakdown_ keeps it as it came.
void frm分等收费标准设置::writeCells(int row, const BreakdownRow& b)
{
    MSFlexGrid1->setTextMatrix(row, ColItem, b.itemCode + u' ' + b.itemName);
    MSFlexGrid1->setTextMatrix(row, ColAccount, b.accountName);
    MSFlexGrid1->setTextMatrix(row, ColAccountCode, b.accountCode);
    MSFlexGrid1->setTextMatrix(row, ColAmount, b.amount.format(4));
    MSFlexGrid1->setTextMatrix(row, ColShare, b.share.rescaled(8, Rounding::HalfAwayFromZero).toString());
    MSFlexGrid1->setTextMatrix(row, ColMonth, QString::number(b.month));
    MSFlexGrid1->setTextMatrix(row, ColCancel, b.cancelMonth ? QString::number(*b.cancelMonth) : QString());
    MSFlexGrid1->setTextMatrix(row, ColId, QString::number(b.id));
}

// Sums breakdown_ and not the cells, rows with a cancel month included. Shares are rounded before
// they are added, so the total matches the column: three of 33.3333333333 give 99.99999999, not
// 100.
void frm分等收费标准设置::showTotals()
{
    Money amounts;
    Decimal shares;
    for (const BreakdownRow& b : breakdown_) {
        amounts += b.amount;
        // As the list shows it: to eight decimals.
        shares = shares.plus(b.share.rescaled(8, Rounding::HalfAwayFromZero));
    }
    Label1[18]->setText(amounts.format(4));
    Label1[19]->setText(shares.toPlainString());
}

void frm分等收费标准设置::MSFlexGrid1_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        if (MSFlexGrid1->rows() <= 1 || row < 1 || size_t(row) > breakdown_.size()) return;
        const BreakdownRow& b = breakdown_[size_t(row - 1)];
        Command2->setText(kEditMode);
        Command4->setEnabled(true);
        Command3->setEnabled(true);
        const int entry = Combo3->findText(b.itemCode + u' ' + b.itemName);
        if (entry >= 0) Combo3->setListIndex(entry);
        Text1->setText(b.amount.format(4));
        Text5->setText(QString::number(b.month));
        Text6->setText(b.cancelMonth ? QString::number(*b.cancelMonth) : QString());
    });
}

void frm分等收费标准设置::Command2_Click()
{
    if (Command2->text() != kEditMode) {
        // Cancelling reloads the current row, and MSFlexGrid1_Click puts the caption back to 添加.
        // Without a data row it returns early, so an empty breakdown stays in add mode.
        MSFlexGrid1_Click();
        return;
    }
    Command2->setText(kAddMode);
    Command4->setEnabled(false);
    Combo3->setListIndex(-1);
    Text1->setText("0");
    // A new row starts in the month of the chosen rate, but the box may be changed and
    // readBreakdownRow takes what it then holds.
    Text5->setText(QString::number(chosenMonth_));
    Text6->clear();
}

// Checks the entry boxes in turn and stops at the first that fails; b is filled only after the
// last check, so a false result leaves it untouched. The id is left to the caller, who knows
// whether the row is new.
bool frm分等收费标准设置::readBreakdownRow(BreakdownRow& b)
{
    const int entry = Combo3->ListIndex();
    if (entry < 0 || entry >= int(gradedItems_.size())) {
        MsgBox("请选择分等收费项目");
        return false;
    }
    const QString typed = Text1->text();
    if (typed.trimmed().isEmpty()) {
        MsgBox("请输入金额");
        return false;
    }
    // A number with text after it is refused, not saved as its leading number.
    const auto read = ReadTypedAmount(QStringLiteral("金额"), typed, Money::Decimals);
    if (!read) {
        Text1->setFocus();
        return false;
    }
    if (read->isZero()) {
        MsgBox("请输入金额");
        return false;
    }
    const Money amount = *read;
    const auto month = ParseMonth(Text5->text());
    if (!month) {
        MsgBox("开始年月的月份非法");
        Text5->setFocus();
        return false;
    }
    std::optional<int> cancel;
    // An empty box is valid and means no cancel month; anything typed must be a month.
    if (!Text6->text().isEmpty()) {
        cancel = ParseMonth(Text6->text());
        if (!cancel) {
            MsgBox("取消年月的月份非法");
            Text6->setFocus();
            return false;
        }
    }
    // A missing rate_ and a ShareOfRate without result end in the same refusal, since a row cannot
    // be saved without its share.
    const auto share = rate_ ? ShareOfRate(amount, *rate_) : std::nullopt;
    if (!share) {
        MsgBox("分等收费标准为0，不能计算比例");
        return false;
    }
    const data::reference::ChargeItem& item = gradedItems_[size_t(entry)];
    b.gradeCode = gradeCode();
    b.itemCode = gradesFirstWord(Combo3->Text());
    b.itemName = gradesAfterFirstBlank(Combo3->Text());
    b.accountName = item.accountName.value_or(QString());
    b.accountCode = item.account;
    b.amount = amount;
    b.share = *share;
    b.month = *month;
    b.cancelMonth = cancel;
    return true;
}

void frm分等收费标准设置::Command3_Click()
{
    RunHandler([this] {
        BreakdownRow b;
        if (!readBreakdownRow(b)) return;
        if (Command2->text() == kAddMode) {
            // The new ID must be in b before it goes into breakdown_, because later updates,
            // deletes and cancellations find the row by it.
            b.id = InsertBreakdownRow(db(), b);
            const int row = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(row + 1);
            breakdown_.push_back(b);
            // Makes the new row current. With the caption back at 添加, another press of Command3
            // updates this row and does not insert a second one.
            MSFlexGrid1->setRow(row);
            MSFlexGrid1->setTextMatrix(row, ColNumber, QString::number(row));
            writeCells(row, b);
            Command2->setText(kEditMode);
        } else {
            const int row = MSFlexGrid1->row();
            if (row < 1 || row >= MSFlexGrid1->rows() || size_t(row) > breakdown_.size()) return;
            b.id = breakdown_[size_t(row - 1)].id;
            UpdateBreakdownRow(db(), b);
            breakdown_[size_t(row - 1)] = b;
            writeCells(row, b);
        }
        showTotals();
    });
}

void frm分等收费标准设置::Command4_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        if (MSFlexGrid1->rows() <= 1 || row < 1 || size_t(row) > breakdown_.size()) return;
        // A reference into breakdown_, valid until the erase below, so the delete must read b.id
        // first. Grid row 3 is element 2.
        const BreakdownRow& b = breakdown_[size_t(row - 1)];
        if (MsgBox("确认要删除" + b.itemCode + u' ' + b.itemName + "项目?", vb::vbYesNo) != vb::vbYes) return;
        DeleteBreakdownRow(db(), b.id);
        breakdown_.erase(breakdown_.begin() + (row - 1));
        RemoveNumberedRow(*MSFlexGrid1, row);
        showTotals();
    });
}

void frm分等收费标准设置::Command13_Click()
{
    RunHandler([this] {
        const auto month = ParseMonth(Text6->text());
        if (!month) {
            MsgBox("请输入正确的取消年月");
            Text6->setFocus();
            return;
        }
        // Takes in the rows of the rate now listed, those with a cancel month already included,
        // and gives them all the one month from Text6.
        std::vector<qint64> ids;
        for (const BreakdownRow& b : breakdown_) ids.push_back(b.id);
        if (ids.empty()) return;
        CancelBreakdownRows(db(), ids, *month);
        for (BreakdownRow& b : breakdown_) b.cancelMonth = *month;
        for (int row = 1; row < MSFlexGrid1->rows(); ++row) MSFlexGrid1->setTextMatrix(row, ColCancel, Text6->text());
    });
}

void frm分等收费标准设置::Command5_Click() { UnloadWindow(*this); }
