/*
 * Lets the user pick an estate and edit the invoicing settings of its charge items in a grid, one
 * cell at a time through a text box laid over it. Form_Load builds the rows and leaves the grid
 * disabled; choosing an estate runs Combo1_Click, which fills the rows from the stored settings
 * and enables editing. Entered values stay in the grid until Command1_Click reads them back with
 * readGrid, saves them and reloads. A zero-width column carries the ID of the stored setting, so a
 * row that has one can be told from a row never saved. The same rows can be applied to other
 * estates through Picture1.
 */
#include "receipts/vat_files/frm开票项目设置.h"
#include "platform/FlexGrid.h"
#include "shell/WindowHelpers.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VatKeyPress.h"
#include "platform/grid/CellEditor.h"
#include "shell/Globals.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QScrollBar>
#include <QSet>

using namespace vat_files;

namespace {

// The order of these columns matters. Account to rate is tested as one range when a cell is
// clicked, Enter moves to the next column, and code to ID is cleared as one range. The headers and
// widths in Form_Load follow the same order.
constexpr int kItemColAccount = 3;
constexpr int kItemColCode = 4;
constexpr int kItemColName = 5;
constexpr int kItemColRate = 6;
constexpr int kItemColId = 7;

// Takes the code off the front of a "code name" text: "12 水费" gives "12". A text that starts with
// a space gives an empty string.
QString itemFirstWord(const QString& text) { return text.section(u' ', 0, 0); }

QToolButton* itemCloseIcon(QWidget* parent, const QString& name)
{
    auto* icon = named(new QToolButton(parent), name);
    icon->setText(QStringLiteral("×"));
    icon->setAutoRaise(true);
    return icon;
}

} // namespace

frm开票项目设置::frm开票项目设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm开票项目设置"));
    setWindowTitle(QStringLiteral("开票项目设置"));
    // The controls must exist before Form_Load, which hides panels and fills the grid, the tree
    // and the estate list.
    buildControls();
    Form_Load();
}

void frm开票项目设置::buildControls()
{
    Combo1 = named(new ComboBox(this), "Combo1");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    // The editor and its button are children of the grid, so their positions are in the grid's
    // coordinates and they disappear with it when it is hidden.
    Text1 = named(new QLineEdit(MSFlexGrid1), "Text1");
    Text1->hide();
    Command3 = named(new QToolButton(MSFlexGrid1), "Command3");
    Command3->setText(QStringLiteral("…"));
    Command3->hide();
    Command1 = named(new QPushButton(QStringLiteral("保存"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("退出"), this), "Command2");
    const QStringList links{QStringLiteral("应用到其他项目"), QStringLiteral("接口文件目录设置"), QStringLiteral("接口文件编号设置")};
    for (int i = 0; i < 3; ++i) {
        Label2[size_t(i)] = named(new QPushButton(links[i], this), "Label2", i);
        Label2[size_t(i)]->setFlat(true);
    }

    Picture1 = named(new QGroupBox(QStringLiteral("应用到其他项目"), this), "Picture1");
    List1 = named(new ListBox(Picture1), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Command4 = named(new QPushButton(QStringLiteral("应用"), Picture1), "Command4");
    Image1 = itemCloseIcon(Picture1, "Image1");
    form::column(Picture1, {form::row({new QLabel(QStringLiteral("请选择应用到的项目"), Picture1), form::stretch, Image1}),
                            {List1, 1}, form::row({form::stretch, Command4})});

    Picture5 = named(new QGroupBox(QStringLiteral("应税科目选择"), this), "Picture5");
    TreeView1 = named(new KeyedTree(Picture5), "TreeView1");
    Text6 = named(new QLineEdit(Picture5), "Text6");
    Command11 = named(new QPushButton(QStringLiteral("确定"), Picture5), "Command11");
    Image5 = itemCloseIcon(Picture5, "Image5");
    form::column(Picture5, {form::row({form::stretch, Image5}), {TreeView1, 1}, form::row({{Text6, 1}, Command11})});

    // Has to run before the loop and the overlay below, which use Picture2, Picture3 and Picture4;
    // the code above creates only Picture1 and Picture5.
    buildSettingPanels();
    // The panels lie over the grid: each hides what is under it.
    for (QWidget* panel : std::initializer_list<QWidget*>{Picture1, Picture2, Picture3, Picture4, Picture5}) panel->setAutoFillBackground(true);
    form::column(this, {form::row({{Combo1, 1}, Label2[0], Label2[1], Label2[2]}),
                        {form::overlay({MSFlexGrid1, Picture1, Picture2, Picture3, Picture4, Picture5}), 1},
                        form::row({form::stretch, Command1, Command2})});
    form::setStartingSize(*this, {780, 520});

    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command11, [this] { Command11_Click(); }},
                    {Image1, [this] { Image1_Click(); }},
                    {Image5, [this] { Image5_Click(); }}});
    for (int i = 0; i < 3; ++i) form::onClicks({{Label2[size_t(i)], [this, i] { Label2_Click(i); }}});
    Combo1->Click = [this] { Combo1_Click(); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    // The editor is placed over a cell once and does not follow it, so any scrolling hides it;
    // otherwise it would sit over a different cell from the one it writes to.
    if (auto* area = MSFlexGrid1->findChild<QAbstractScrollArea*>())
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            QObject::connect(bar, &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    attachKeyPress(*Text1, [this](int& key) { Text1_KeyPress(key); });
    connectSettingPanels();
}

QString frm开票项目设置::estateCode() const
{
    return Combo1->ListIndex() < 0 ? QString() : itemFirstWord(Combo1->Text());
}

void frm开票项目设置::Form_Load()
{
    RunHandler([this] {
        for (QWidget* panel : std::initializer_list<QWidget*>{Picture1, Picture2, Picture3, Picture4, Picture5}) panel->hide();
        科目列表();
        MSFlexGrid1->setCols(8);
        MSFlexGrid1->setFixedCols(1);
        MSFlexGrid1->setRows(1);
        const QStringList headers{QStringLiteral("序"), QStringLiteral("收费项目"), QStringLiteral("显示名称"),
                                  QStringLiteral("应税科目"), QStringLiteral("税控盘对应项目编号"),
                                  QStringLiteral("税控盘对应项目名称"), QStringLiteral("税率（%）"), QString()};
        const std::array<int, 8> widths{500, 1800, 1400, 2200, 1800, 1900, 1000, 0};
        for (int c = 0; c < 8; ++c) {
            MSFlexGrid1->setTextMatrix(0, c, headers[c]);
            MSFlexGrid1->setFixedAlignment(c, 4);
            MSFlexGrid1->setColWidth(c, widths[size_t(c)]);
            MSFlexGrid1->setColAlignment(c, c == kItemColRate ? 7 : 1);
        }
        const CurrentUser& user = currentUser();
        for (const EstateEntry& estate : LoadEstatesForUser(db(), user.gUserId, user.gProjectAuditRight))
            Combo1->AddItem(estate.listText());
        // Kept parallel to the grid: row 1 has its default at index 0, row 2 at index 1.
        // Combo1_Click relies on this, so rows must not be sorted, inserted or removed without
        // changing this list too.
        defaultAccounts_.clear();
        for (const ChargeItem& item : LoadCurrentChargeItems(db())) {
            const int r = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(r + 1);
            MSFlexGrid1->setTextMatrix(r, 0, QString::number(r));
            MSFlexGrid1->setTextMatrix(r, 1, item.dh + " " + item.xm);
            MSFlexGrid1->setTextMatrix(r, 2, item.displayName);
            MSFlexGrid1->setTextMatrix(r, kItemColAccount, item.defaultAccount);
            defaultAccounts_.push_back(item.defaultAccount);
        }
        // Nothing can be edited, saved or applied until an estate is chosen, because estateCode is
        // empty until then.
        MSFlexGrid1->setEnabled(false);
        Command1->setEnabled(false);
        for (QPushButton* link : Label2) link->setEnabled(false);
    });
}

void frm开票项目设置::科目列表()
{
    TreeView1->clear();
    const std::vector<Account> accounts = LoadAccounts(db());
    // The hash points into the accounts vector, which must stay unchanged while the tree is built.
    // If a code occurs twice, the later account is the one found here.
    QHash<QString, const Account*> byCode;
    for (const Account& a : accounts) byCode.insert(a.code, &a);
    // An account stays at the top when its parent names no account or would put it under itself.
    auto parentOf = [&](const Account& a) -> const Account* {
        const Account* parent = byCode.value(a.parentCode.trimmed());
        // Walks up the parents until they end or a code repeats. With A under B, B under A and C
        // under B, the walk from each of the three meets a code again, so all three go to the top.
        QSet<QString> seen{a.code};
        for (const Account* up = parent; up; up = byCode.value(up->parentCode.trimmed())) {
            if (seen.contains(up->code)) return nullptr;
            seen.insert(up->code);
        }
        return parent;
    };
    // Adds the parent before the account itself, so the accounts may come in any order. An account
    // already added as someone's parent is found by its code and not added twice. The recursion
    // ends because parentOf gives no parent for a chain that loops.
    std::function<TreeNode*(const Account&)> add = [&](const Account& a) -> TreeNode* {
        if (TreeNode* node = TreeView1->findNode(a.code)) return node;
        const Account* parent = parentOf(a);
        TreeNode* parentNode = parent ? add(*parent) : nullptr;
        return TreeView1->addNode(parentNode, a.code, a.text(), 1);
    };
    for (const Account& a : accounts) add(a);
    for (TreeNode* node : TreeView1->nodes()) node->setExpanded(false);
}

void frm开票项目设置::hideEditor()
{
    // Only hides the editor. Text typed but not entered is not written to the cell here;
    // enterInEditor does that.
    Text1->hide();
    Command3->hide();
}

void frm开票项目设置::hidePanels()
{
    // Picture1 is left out because the grid is disabled while it is open: whoever closes it must
    // enable the grid again as well.
    for (QWidget* panel : std::initializer_list<QWidget*>{Picture2, Picture3, Picture4, Picture5}) panel->hide();
}

void frm开票项目设置::Combo1_Click()
{
    RunHandler([this] {
        hideEditor();
        hidePanels();
        Picture1->hide();
        const QString estate = estateCode();
        const std::vector<ItemSetting> settings = LoadItemSettings(db(), estate);
        MSFlexGrid1->setRedraw(false);
        MSFlexGrid1->hide();
        for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
            // Wipes what the previous estate left, including the IDs. A leftover ID would make
            // readGrid return a row of this estate under another estate's setting.
            for (int c = kItemColCode; c <= kItemColId; ++c) MSFlexGrid1->setTextMatrix(r, c, QString());
            MSFlexGrid1->setTextMatrix(r, kItemColAccount, defaultAccounts_[size_t(r - 1)]);
        }
        for (const ItemSetting& s : settings)
            for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
                // Matches by the item code at the start of column 1. A setting whose item has no
                // row is not shown, and so is not among the rows readGrid returns.
                if (itemFirstWord(MSFlexGrid1->textMatrix(r, 1)) != s.dh) continue;
                MSFlexGrid1->setTextMatrix(r, kItemColCode, s.skdh);
                MSFlexGrid1->setTextMatrix(r, kItemColName, s.skxm);
                MSFlexGrid1->setTextMatrix(r, kItemColRate, s.rate);
                MSFlexGrid1->setTextMatrix(r, kItemColId, QString::number(s.id));
                // A setting stored without an account keeps the item's default account, put in the
                // cell above.
                if (!s.account.isEmpty()) MSFlexGrid1->setTextMatrix(r, kItemColAccount, s.account);
                break;
            }
        MSFlexGrid1->setRedraw(true);
        MSFlexGrid1->show();
        MSFlexGrid1->setEnabled(true);
        Command1->setEnabled(true);
        for (QPushButton* link : Label2) link->setEnabled(true);
        List1->Clear();
        for (int i = 0; i < Combo1->ListCount(); ++i)
            if (i != Combo1->ListIndex()) List1->AddItem(Combo1->List(i));
    });
}

void frm开票项目设置::MSFlexGrid1_Click()
{
    hideEditor();
    hidePanels();
    if (MSFlexGrid1->rows() <= 1) return;
    const int col = MSFlexGrid1->col();
    if (col >= kItemColAccount && col <= kItemColRate) openEditor(false);
}

void frm开票项目设置::MSFlexGrid1_Scroll() { hideEditor(); }

void frm开票项目设置::openEditor(bool proposeName)
{
    const int col = MSFlexGrid1->col();
    PlaceEditorOverCell(*MSFlexGrid1, MSFlexGrid1->row(), col, *Text1);
    QString text = MSFlexGrid1->text();
    // When Enter leads to an empty name cell, the second word of the charge item is proposed: "12
    // 水费" gives "水费". It reaches the grid only once it is entered.
    if (proposeName && col == kItemColName && text.isEmpty())
        text = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), 1).section(u' ', 1, 1);
    Text1->setText(text);
    // An account is picked from the tree, not typed, so that readGrid finds a code as its first
    // word.
    Text1->setReadOnly(col == kItemColAccount);
    Text1->show();
    Text1->raise();
    Text1->setFocus();
    Text1->selectAll();
    if (col == kItemColAccount) {
        const int h = Text1->height();
        // Makes a square button flush with the editor's right edge. An editor at x 100, 200 wide
        // and 20 high has its right edge at 299, so the button starts at 280.
        Command3->setGeometry(Text1->geometry().right() - h + 1, Text1->y(), h, h);
        Command3->show();
        Command3->raise();
    }
}

void frm开票项目设置::enterInEditor()
{
    // Applying to other estates sends what the grid holds, so the link stays off after an entry
    // until Combo1_Click reloads the stored settings.
    Label2[0]->setEnabled(false);
    MSFlexGrid1->setText(Text1->text());
    const int col = MSFlexGrid1->col();
    // The rate is the last editable column, so entry stops here. From the other columns it moves
    // one to the right, for example from account to code.
    if (col == kItemColRate) {
        Text1->hide();
        return;
    }
    hideEditor();
    hidePanels();
    MSFlexGrid1->setCol(col + 1);
    openEditor(true);
}

void frm开票项目设置::Text1_KeyPress(int& keyAscii)
{
    const int col = MSFlexGrid1->col();
    if (keyAscii == 13) {
        enterInEditor();
        return;
    }
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // Codes take digits and backspace (8) only; a rate also takes one decimal point. Whether the
    // rate is complete is checked later, in readGrid.
    if (col == kItemColCode && !digit && keyAscii != 8) keyAscii = 0;
    if (col == kItemColRate && !digit && keyAscii != 8
        && !(keyAscii == '.' && !Text1->text().contains(u'.')))
        keyAscii = 0;
}

void frm开票项目设置::Command3_Click()
{
    Picture5->setVisible(!Picture5->isVisible());
    Picture5->raise();
    const QString account = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), kItemColAccount);
    Text6->setText(account);
    if (account.isEmpty()) return;
    // Selects the node whose whole text equals the cell. If none does, the selection stays as it
    // was.
    for (TreeNode* node : TreeView1->nodes())
        if (node->text() == account) {
            TreeView1->setSelectedNode(node);
            TreeView1->scrollToItem(node);
            break;
        }
}

void frm开票项目设置::TreeView1_NodeClick(TreeNode* node) { Text6->setText(node->text()); }

void frm开票项目设置::Command11_Click()
{
    // Goes through Text1 because enterInEditor writes that box's text to the current cell, then
    // moves on to the code column just as Enter does.
    Text1->setText(Text6->text());
    enterInEditor();
}

// Checks every row before adding any, so on false the caller's list is untouched and the user has
// been told the row. Code, name and rate must be all empty or all filled with a valid rate; a code
// of "101" without a name is refused. An account alone does not count as an entry.
bool frm开票项目设置::readGrid(std::vector<ItemSettingWrite>& rows, bool savedOnly)
{
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        const QString code = MSFlexGrid1->textMatrix(r, kItemColCode);
        const QString name = MSFlexGrid1->textMatrix(r, kItemColName);
        const QString rate = MSFlexGrid1->textMatrix(r, kItemColRate);
        const bool any = !code.isEmpty() || !name.isEmpty() || !rate.isEmpty();
        if (any && (code.isEmpty() || name.isEmpty() || !IsRateText(rate))) {
            MsgBox(QStringLiteral("第%1行，数据不完整，请核对").arg(r));
            return false;
        }
    }
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        const QString idText = MSFlexGrid1->textMatrix(r, kItemColId);
        // Applying takes the rows that have a stored ID, saving those that have a code. After the
        // check above, a row without a code has no name or rate either.
        if (savedOnly ? idText.isEmpty() : MSFlexGrid1->textMatrix(r, kItemColCode).isEmpty()) continue;
        ItemSettingWrite row;
        if (!idText.isEmpty()) row.id = idText.toLongLong();
        row.dh = itemFirstWord(MSFlexGrid1->textMatrix(r, 1));
        row.accountCode = itemFirstWord(MSFlexGrid1->textMatrix(r, kItemColAccount));
        row.skdh = MSFlexGrid1->textMatrix(r, kItemColCode);
        row.skxm = MSFlexGrid1->textMatrix(r, kItemColName);
        row.rate = MSFlexGrid1->textMatrix(r, kItemColRate);
        rows.push_back(row);
    }
    return true;
}

void frm开票项目设置::Command1_Click()
{
    RunHandler([this] {
        std::vector<ItemSettingWrite> rows;
        if (!readGrid(rows, false) || rows.empty()) return;
        SaveItemSettings(db(), estateCode(), rows);
        // Reloads so that newly stored rows show their IDs and the link for applying is enabled
        // again.
        Combo1_Click();
    });
}

void frm开票项目设置::Label2_Click(int index)
{
    if (index == 0) {
        hidePanels();
        // Keeps the rows from changing while targets are chosen. Image1_Click and a completed
        // Command4_Click enable the grid again.
        MSFlexGrid1->setEnabled(false);
        Picture1->show();
        Picture1->raise();
        hideEditor();
    } else if (index == 1) {
        showFolderPanel();
    } else {
        showNumberingPanel();
    }
}

void frm开票项目设置::Command4_Click()
{
    RunHandler([this] {
        QStringList targets;
        for (int i = 0; i < List1->ListCount(); ++i)
            if (List1->item(i)->isSelected()) targets << itemFirstWord(List1->List(i));
        if (targets.isEmpty()) {
            MsgBox(QStringLiteral("您没有选择要应用的项目，请选择项目后再应用"));
            return;
        }
        if (MsgBox(QStringLiteral("一旦应用到所选项目，将会覆盖所选项目原有设置\r\n是否要继续应用？"), vb::vbYesNo) != vb::vbYes)
            return;
        std::vector<ItemSettingWrite> rows;
        // When this fails, or the user declines above, the panel stays open and the grid disabled,
        // so the choice of targets is kept.
        if (!readGrid(rows, true)) return;
        ApplyItemSettings(db(), targets, rows);
        MsgBox(QStringLiteral("应用到其他项目完成！"));
        Picture1->hide();
        MSFlexGrid1->setEnabled(true);
    });
}

void frm开票项目设置::Image1_Click()
{
    Picture1->hide();
    MSFlexGrid1->setEnabled(true);
}

void frm开票项目设置::Image5_Click() { Picture5->hide(); }

void frm开票项目设置::Command2_Click() { UnloadWindow(*this); }
