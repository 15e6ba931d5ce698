/*
 * Runs the window where an office's move-in charge lists and their items are kept. Data flows one
 * way: the office in Combo1 fills the tree, a tree node fills the grid, and a grid row fills the
 * editor below it. Picking an office empties the tree, grid and item choice, and the buttons come
 * on again as each level is chosen. One confirm button both adds and edits, and the caption of
 * Command2 alone decides which. The grid also carries each item's database ID, which edits and
 * deletes go by, so a row must get its ID when it is written.
 */
#include "charges/movein_charges/frm进户收费清单设置.h"

#include "charges/CodedListEditing.h"
#include "charges/OpeningErrorBox.h"
#include "charges/movein_charges/MoveInPricing.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QButtonGroup>
#include <QStyle>

using namespace movein;

namespace {

// The two captions of Command2 double as the mode flag. While it reads 取消添加, Command3_Click adds a
// new item; while it reads 添加, Command3_Click overwrites the current grid row. Code that sets the
// caption therefore switches the mode as well.
const QString kListAddMode = QStringLiteral("取消添加");
const QString kListEditMode = QStringLiteral("添加");
const QString kListYes = QStringLiteral("是");

} // namespace

frm进户收费清单设置::frm进户收费清单设置(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("进户收费清单设置");
    const char* labels[] = {"进户收费代号及名称", "管理项目", "收费项目", "单价或金额", "默认数量"};
    // Label1 has gaps: 0 to 4 are set here, 8 and 9 further down, and 5 to 7 stay null from the
    // header's initializer. A loop over the whole array must test each pointer.
    for (int i = 0; i < 5; ++i) Label1[size_t(i)] = named(new QLabel(labels[i], this), "Label1", i);
    Combo1 = named(new ComboBox(this), "Combo1");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_FileIcon)});
    Picture2 = named(new QWidget(this), "Picture2");
    Command1 = named(new QPushButton("添加代号及名称", Picture2), "Command1");
    Command6 = named(new QPushButton("删除代号及名称", Picture2), "Command6");
    form::column(Picture2, {form::row({Command1, Command6})});

    Frame1 = named(new QGroupBox(this), "Frame1");
    Label1[8] = named(new QLabel("代号", Frame1), "Label1", 8);
    Label1[9] = named(new QLabel("名称", Frame1), "Label1", 9);
    Text3 = named(new QLineEdit(Frame1), "Text3");
    Text4 = named(new QLineEdit(Frame1), "Text4");
    Command7 = named(new QPushButton("确定", Frame1), "Command7");
    Command8 = named(new QPushButton("取消", Frame1), "Command8");
    form::column(Frame1, {form::row({Label1[8], {Text3, 1}}), form::row({Label1[9], {Text4, 1}}),
                          form::row({form::stretch, Command7, Command8})});

    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setCols(ColumnCount);
    // The single row is the heading, so rows() <= 1 means no items and item rows start at 1. The
    // row checks in the handlers rest on this.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    // One field for each Column value, in the same order. The empty tenth field after the last bar
    // is ColId, which has no heading. A column added to the enum needs its field at the same place
    // here.
    MSFlexGrid1->setFormatString("<序|<项目名称           |<对应科目     |<对应科目编号    |^按面积|^按数量|>单价或金额    "
                                 "|>默认数量|<票据类型|");

    Picture1 = named(new QWidget(this), "Picture1");
    Combo2 = named(new ComboBox(Picture1), "Combo2");
    Text1 = named(new QLineEdit("0", Picture1), "Text1");
    const char* bases[] = {"固定金额", "按建筑面积×单价", "按数量×单价"};
    for (int i = 0; i < 3; ++i) Option1[size_t(i)] = named(new QRadioButton(bases[i], Picture1), "Option1", i);
    Text2 = named(new QLineEdit("0", Picture1), "Text2");
    Frame2 = named(new QGroupBox("票据类型", Picture1), "Frame2");
    Option2[0] = named(new QRadioButton("发票", Frame2), "Option2", 0);
    Option2[1] = named(new QRadioButton("收据", Frame2), "Option2", 1);
    form::column(Frame2, {form::row({Option2[0], Option2[1]})});
    Command2 = named(new QPushButton(kListEditMode, Picture1), "Command2");
    Command3 = named(new QPushButton("确定", Picture1), "Command3");
    Command4 = named(new QPushButton("删除", Picture1), "Command4");
    Command5 = named(new QPushButton("关闭", Picture1), "Command5");
    // The options exclude one another only within their own group; none is set at opening.
    auto* bases1 = new QButtonGroup(Picture1);
    for (QRadioButton* o : Option1) bases1->addButton(o);
    form::column(Picture1, {form::row({Label1[2], {Combo2, 2}, Label1[3], {Text1, 1}}),
                            form::row({Option1[0], Option1[1], Option1[2], Label1[4], {Text2, 1}}),
                            form::row({Frame2, form::stretch, Command2, Command3, Command4, Command5})});

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    // Frame1 shares the tree's place, which is why it is raised each time it is shown.
    auto* left = form::column({Label1[0], {form::overlay({TreeView1, Frame1}), 1}, Picture2});
    auto* right = form::column({{MSFlexGrid1, 1}, Picture1});
    form::column(this, {form::row({Label1[1], {Combo1, 1}, form::stretch}), {form::row({{left, 2}, {right, 5}}), 1},
                        StatusBar1});
    form::setStartingSize(*this, {twipsToPixels(12540), twipsToPixels(9075)});

    Frame1->hide();
    // Command1 waits for an office, Command2 and Command6 for a tree node, Command4 for a grid
    // row, and Command3 for a grid row or a list without items.
    for (QPushButton* b : {Command1, Command6, Command2, Command3, Command4, Command5}) b->setEnabled(false);
    Text2->setEnabled(false);
    Label1[4]->setEnabled(false);

    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    for (int i = 0; i < 3; ++i)
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command7, [this] { Command7_Click(); }},
                    {Command8, [this] { Command8_Click(); }}, {Command6, [this] { Command6_Click(); }},
                    {Command2, [this] { Command2_Click(); }}, {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }}});
    // Comes last because it fills Combo1 and Combo2, which must exist by then.
    Form_Load();
}

void frm进户收费清单设置::Form_Load()
{
    RunHandler(
        [this] {
            Combo1->Clear();
            for (const QString& entry : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo1->AddItem(entry);
            Combo2->Clear();
            using namespace data::reference;
            items_ = ChargeItems(db(), {true, {QStringLiteral("进户收费")}, true, ListOrder::ById});
            // Command3_Click uses Combo2's index to look up items_, so the entries must be added
            // one for one and in this order. Sorting or filtering the combo alone would save the
            // wrong item.
            for (const ChargeItem& item : items_) Combo2->AddItem(item.entry());
        },
        OpeningErrorBox());
}

// The code comes from the node's tag, while its key holds the list's ID. Items are tied to their
// list by code; deleting a list goes by ID.
QString frm进户收费清单设置::chosenListCode() const
{
    TreeNode* node = TreeView1->selectedNode();
    return node ? node->tag() : QString();
}

// setChecked does not emit clicked, so the handler that sets the state of the quantity box is
// called by hand.
void frm进户收费清单设置::setBasis(int index)
{
    Option1[size_t(index)]->setChecked(true);
    Option1_Click(index);
}

// Only basis 2 works with a default quantity. Command3_Click reads Text2 even while it is
// disabled, so clearing it here keeps a quantity typed for another basis from being read.
void frm进户收费清单设置::Option1_Click(int index)
{
    const bool byQuantity = index == 2;
    Text2->setEnabled(byQuantity);
    Label1[4]->setEnabled(byQuantity);
    if (!byQuantity) Text2->clear();
}

void frm进户收费清单设置::clearItemChoice() { Combo2->setListIndex(-1); }

void frm进户收费清单设置::Combo1_Click()
{
    RunHandler([this] {
        TreeView1->clear();
        // The items shown belonged to the previous office's list, so the item buttons go off until
        // a node is chosen again.
        for (QPushButton* b : {Command2, Command3, Command4}) b->setEnabled(false);
        Text1->setText("0");
        clearItemChoice();
        MSFlexGrid1->setRows(1);
        // With no office chosen the handler stops after the emptying, and Command1 and Command6
        // keep their state.
        if (Combo1->ListIndex() < 0) return;
        // The key is "D" and the list's ID, so ID 12 gives "D12"; Command6_Click cuts the letter
        // off again to get the ID. The tag holds the code that the items are read by.
        for (const MoveInList& list : MoveInListsOf(db(), OfficeCodeOf(Combo1->Text())))
            TreeView1->addNode(nullptr, "D" + QString::number(list.id), list.entry(), 1)->setTag(list.code);
        Command1->setEnabled(true);
        // An office without lists has nothing to choose in the tree, so the panel for a new list
        // opens at once.
        if (TreeView1->nodeCount() == 0) {
            Frame1->show();
            Frame1->raise();
        } else {
            Frame1->hide();
        }
        Command6->setEnabled(false);
    });
}

void frm进户收费清单设置::Command1_Click()
{
    Frame1->show();
    Frame1->raise();
}

void frm进户收费清单设置::Command8_Click() { Frame1->hide(); }

void frm进户收费清单设置::Command7_Click()
{
    RunHandler([this] {
        if (!CodeAndNameTyped(Text3->text(), Text4->text())) return;
        // The ID is 0 because the list has none yet; the node's key below is built from the ID
        // that the insert returns.
        const MoveInList list{0, OfficeCodeOf(Combo1->Text()), Text3->text(), Text4->text()};
        const auto id = AddMoveInList(db(), list);
        // No ID back means the code is taken. Frame1 stays open with the typed text, so only the
        // code needs changing.
        if (!id) {
            MsgBox("代号已经被使用，请输入新的编号");
            return;
        }
        TreeView1->addNode(nullptr, "D" + QString::number(*id), list.entry(), 1)->setTag(list.code);
        Frame1->hide();
    });
}

void frm进户收费清单设置::Command6_Click()
{
    RunHandler([this] {
        TreeNode* node = TreeView1->selectedNode();
        if (!node) return;
        if (MsgBox("确认要删除" + node->text() + "进户收费清单?", vb::vbYesNo) != vb::vbYes) return;
        // From the key "D12", mid(1) leaves "12". The database goes first: if the delete throws,
        // the node is still in the tree.
        DeleteMoveInList(db(), node->key().mid(1).toLongLong());
        TreeView1->removeNode(node);
        // The grid and editor still show the deleted list's items, so they are emptied, and the
        // buttons that need a list go off.
        Text2->setText("0");
        Text1->setText("0");
        MSFlexGrid1->setRows(1);
        clearItemChoice();
        for (QPushButton* b : {Command2, Command3, Command4, Command6}) b->setEnabled(false);
        if (TreeView1->nodeCount() == 0) {
            Frame1->show();
            Frame1->raise();
        }
    });
}

// Fills one existing grid row, numbered by its own index. The item's ID must be set before the
// call, because ColId is written from it and later saves and deletes read it back. The quantity
// comes as text since loaded rows show the rounded figure and saved rows the text as typed.
void frm进户收费清单设置::writeItemCells(int row, const MoveInListItem& item, const QString& quantityText, bool loaded)
{
    const QString no = loaded ? QString() : QStringLiteral("否");
    MSFlexGrid1->setTextMatrix(row, ColNumber, QString::number(row));
    MSFlexGrid1->setTextMatrix(row, ColItem, item.entry());
    MSFlexGrid1->setTextMatrix(row, ColAccount, item.accountName);
    MSFlexGrid1->setTextMatrix(row, ColAccountCode, item.accountCode);
    // MSFlexGrid1_Click tests these cells for "是" alone, so "否" and an empty cell count the same
    // there.
    MSFlexGrid1->setTextMatrix(row, ColByArea, item.byArea ? kListYes : no);
    MSFlexGrid1->setTextMatrix(row, ColByQuantity, item.byQuantity ? kListYes : no);
    MSFlexGrid1->setTextMatrix(row, ColAmount, item.amount ? item.amount->toString() : QString());
    MSFlexGrid1->setTextMatrix(row, ColQuantity, quantityText);
    MSFlexGrid1->setTextMatrix(row, ColReceipt, item.receiptKind);
    MSFlexGrid1->setTextMatrix(row, ColId, QString::number(item.id));
}

void frm进户收费清单设置::TreeView1_NodeClick(TreeNode* node)
{
    if (!node) return;
    RunHandler([this, node] {
        TreeView1->setSelectedNode(node);
        Command2->setEnabled(true);
        Command6->setEnabled(true);
        Command3->setEnabled(false);
        Command4->setEnabled(false);
        clearItemChoice();
        const std::vector<MoveInListItem> items = MoveInListItems(db(), node->tag());
        // Drawing is held back while the rows are added one at a time.
        MSFlexGrid1->setRedraw(false);
        MSFlexGrid1->setRows(1);
        for (const MoveInListItem& item : items) {
            const int row = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(row + 1);
            // The stored quantity is rounded to two decimals, halves away from zero, so 2.345
            // shows as 2.35. An item without a default quantity gets an empty cell, not a zero.
            const QString quantity =
                item.defaultQuantity
                    ? Money::fromDecimal(*item.defaultQuantity, 2, Rounding::HalfAwayFromZero).toString()
                    : QString();
            writeItemCells(row, item, quantity, true);
        }
        MSFlexGrid1->setRedraw(true);
        // An empty list has no row to edit, so it opens in add mode with the confirm button on.
        // Otherwise edit mode is set, and Command3 waits for a row to be clicked.
        if (items.empty()) {
            Command2->setText(kListAddMode);
            Command3->setEnabled(true);
        } else {
            Command2->setText(kListEditMode);
        }
    });
}

void frm进户收费清单设置::MSFlexGrid1_Click()
{
    RunHandler([this] {
        // The fixed amount is the starting basis; the flags read further down replace it. A row
        // with neither flag keeps it, and if both flags were set the quantity would win, being
        // tested last.
        setBasis(0);
        const int row = MSFlexGrid1->row();
        if (MSFlexGrid1->rows() <= 1 || row < 1) return;
        Command2->setText(kListEditMode);
        Command4->setEnabled(true);
        Command3->setEnabled(true);
        // The match is on the full entry text. An item that Combo2 does not offer leaves no
        // choice, and Command3_Click then asks for one.
        Combo2->setListIndex(Combo2->findText(MSFlexGrid1->textMatrix(row, ColItem)));
        if (MSFlexGrid1->textMatrix(row, ColByArea) == kListYes) setBasis(1);
        if (MSFlexGrid1->textMatrix(row, ColByQuantity) == kListYes) setBasis(2);
        // The two texts must follow the setBasis calls, because Option1_Click empties Text2 for
        // the bases 0 and 1.
        Text1->setText(MSFlexGrid1->textMatrix(row, ColAmount));
        Text2->setText(MSFlexGrid1->textMatrix(row, ColQuantity));
        // A receipt kind other than 发票, an empty one included, selects 收据.
        const bool invoice = MSFlexGrid1->textMatrix(row, ColReceipt) == QStringLiteral("发票");
        Option2[invoice ? 0 : 1]->setChecked(true);
    });
}

void frm进户收费清单设置::Command2_Click()
{
    if (Command2->text() == kListEditMode) {
        Command2->setText(kListAddMode);
        Command4->setEnabled(false);
        clearItemChoice();
        Text1->setText("0");
        return;
    }
    // With no rows there is nothing to edit, so add mode stays on and only the basis is reset.
    if (MSFlexGrid1->rows() <= 1) {
        setBasis(0);
        return;
    }
    // Leaves add mode through the row's own handler, which sets the caption back and refills the
    // editor from the current row.
    MSFlexGrid1_Click();
}

void frm进户收费清单设置::Command3_Click()
{
    RunHandler([this] {
        // The checks on the item and the figures come before the mode is looked at, so a refused
        // entry changes neither the database nor the grid.
        const int entry = Combo2->ListIndex();
        if (entry < 0 || entry >= int(items_.size())) {
            MsgBox("请选择收费项目");
            return;
        }
        const MoveInItemFigures figures = ReadMoveInItemFigures(Text1->text(), Text2->text());
        if (!figures.error.isEmpty()) {
            MsgBox(figures.error);
            return;
        }
        const data::reference::ChargeItem& chosen = items_[size_t(entry)];
        MoveInListItem item;
        item.listCode = chosenListCode();
        item.itemCode = chosen.code;
        item.itemName = chosen.name;
        item.accountName = chosen.accountName.value_or(QString());
        item.accountCode = chosen.account;
        item.amount = figures.amount;
        item.byArea = Option1[1]->isChecked();
        item.byQuantity = Option1[2]->isChecked();
        item.defaultQuantity = figures.defaultQuantity;
        item.receiptKind = Option2[0]->isChecked() ? QStringLiteral("发票") : QStringLiteral("收据");
        if (Command2->text() == kListAddMode) {
            // The insert comes before the grid row because the row stores the new ID. With three
            // items rows() is 4, so the new one becomes row 4 and the grid grows to 5.
            item.id = AddMoveInListItem(db(), item);
            const int row = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(row + 1);
            // The new row becomes the current one, and edit mode follows. Pressing confirm again
            // then saves this same item instead of adding a second.
            MSFlexGrid1->setRow(row);
            writeItemCells(row, item, Text2->text(), false);
            Command2->setText(kListEditMode);
        } else {
            const int row = MSFlexGrid1->row();
            // Row 0 is the heading and has no item ID to save under.
            if (row < 1 || row >= MSFlexGrid1->rows()) return;
            item.id = MSFlexGrid1->textMatrix(row, ColId).toLongLong();
            SaveMoveInListItem(db(), item);
            writeItemCells(row, item, Text2->text(), false);
        }
    });
}

void frm进户收费清单设置::Command4_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        if (MSFlexGrid1->rows() <= 1 || row < 1) return;
        if (MsgBox("确认要删除" + MSFlexGrid1->textMatrix(row, ColItem) + "项目?", vb::vbYesNo) != vb::vbYes) return;
        // The ID is taken from the row while it is still there, and the row goes only after the
        // database delete.
        DeleteMoveInListItem(db(), MSFlexGrid1->textMatrix(row, ColId).toLongLong());
        RemoveNumberedRow(*MSFlexGrid1, row);
    });
}
