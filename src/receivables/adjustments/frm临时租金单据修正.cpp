/*
 * Lets the user correct the amount of a household's receivables for one charge item. Choosing an
 * office fills the tree; a click on a room shows its two histories, and a click on a household
 * sets household_, which the query button needs. The query fills Grid1 and listed_ together, and
 * the two correction buttons write a new amount through correct(), which depends on both staying
 * in step. An address search joins the same path by picking the office and then the room.
 */
#include "receivables/adjustments/frm临时租金单据修正.h"

#include "data/receivables/AdjustmentData.h"
#include "data/receivables/ReceivableAdjustment.h"
#include "data/receivables/ReceivableData.h"
#include "data/reference/ChargeItems.h"
#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/TypedAmount.h"
#include "platform/VbConvert.h"
#include "platform/db/Amounts.h"
#include "platform/WaitCursor.h"
#include "platform/db/Db.h"
#include "receivables/OpenReceivables.h"
#include "receivables/adjustments/HouseholdAdjustmentData.h"
#include "register/NatureHistoryData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QScopeGuard>
#include <QStyle>

namespace {

// An entry without a blank is returned whole.
QString listCode(const QString& entry) { return entry.section(u' ', 0, 0); }

ErrorBox tesmaroBox()
{
    return ErrorBox::numbered(QStringLiteral("Tesmaro"));
}

// lastCol is the index of the last column, not a count: 6 for the seven columns of Grid2.
void growColumns(FlexGrid& grid, const TextMeasure& measure, int lastCol)
{
    GrowColumnWidthsIn(grid, measure, 90, 0, lastCol);
}

} // namespace

frm临时租金单据修正::frm临时租金单据修正(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("临时租金单据修正");
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto* page = new QWidget(SSTab1);
    SSTab1->addTab(page, "修正处理");
    Combo6 = named(new ComboBox(page), "Combo6");
    Combo3 = named(new ComboBox(page), "Combo3");
    for (int i = 0; i < 2; ++i) Text4[size_t(i)] = named(new QLineEdit(page), "Text4", i);
    Command1 = named(new QPushButton("查询", page), "Command1");
    TreeView1 = named(new KeyedTree(page), "TreeView1");
    // Combo6_Click gives buildings, rooms and households the pictures 1, 2 and 3, so the order of
    // these icons matters.
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_DirOpenIcon),
                             style()->standardIcon(QStyle::SP_FileIcon)});
    TreeView1->setMinimumSize(220, 320);
    Text3 = named(new QLineEdit(page), "Text3");
    Grid1 = named(new FlexGrid(page), "Grid1");
    Grid1->setCols(Columns);
    // From 年月 on, the titles must follow the order of the fields that 显示单据 copies across. A title
    // moved here alone would stand over the wrong values.
    Grid1->setFormatString("序|<年月|<应收帐编号|>应收金额|<收 款 日 期|<大写     |<收款方式|<凭证号码|<房屋性质|<说明        "
                           "|<结帐日期|<调整日期|<退款日期|<补打日期|");
    Grid1->setRows(2);
    Grid1->setMinimumSize(600, 260);
    Label5 = named(new QLabel("记录数:0", page), "Label5");
    Text1 = named(new QLineEdit(page), "Text1");
    SSCommand3 = named(new QPushButton("单行修正", page), "SSCommand3");
    SSCommand4 = named(new QPushButton("全部修正", page), "SSCommand4");
    SSCommand5 = named(new QPushButton("退出", page), "SSCommand5");
    Frame1[0] = named(new QGroupBox("收费标准调整记录", page), "Frame1", 0);
    Frame1[1] = named(new QGroupBox("房屋性质变更记录", page), "Frame1", 1);
    Grid2 = named(new FlexGrid(Frame1[0]), "Grid2");
    Grid2->setCols(7);
    Grid2->setFormatString("序|<调整日期|<调整说明|>标准金额|>标准调整数|>实收金额|>实收调整数");
    Grid2->setRows(2);
    Grid3 = named(new FlexGrid(Frame1[1]), "Grid3");
    Grid3->setCols(4);
    Grid3->setFormatString("序|<更改日期|<更改说明|<房屋性质");
    Grid3->setRows(2);
    form::column(Frame1[0], {Grid2});
    form::column(Frame1[1], {Grid3});
    // Combo1 stays hidden and serves as a lookup table: TreeView1_NodeClick finds the text of a
    // house nature in it by its code.
    Combo1 = named(new ComboBox(page), "Combo1");
    Combo1->hide();
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel();

    form::Fields top;
    top.add("管理处", Combo6).add("选择项目", Combo3).add("年月范围", form::row({Text4[0], Text4[1]}));
    form::Fields address;
    address.add("地址检索", Text3);
    form::Fields amount;
    amount.add("修正后金额", Text1);
    form::column(page, {form::row({top.layout(), Label5, form::stretch}),
                        form::row({form::column({{TreeView1, 1}, address.layout()}),
                                   {form::column({{Grid1, 1},
                                                  form::row({amount.layout(), Command1, SSCommand3, SSCommand4, SSCommand5,
                                                             form::stretch}),
                                                  form::row({Frame1[0], Frame1[1]})}),
                                    1}}),
                        Combo1});
    form::column(this, {{SSTab1, 1}, StatusBar1});
    form::setStartingSize(*this, {1100, 640});
    selectAllOnFocus({Text1, Text3, Text4[0], Text4[1]});

    // The handlers are set before Form_Load fills the lists, so a selection made there can already
    // reach them.
    Combo6->Click = [this] { Combo6_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    // returnPressed comes only with Enter, so the key code is fixed at 13, the one value
    // Text3_KeyPress accepts.
    connect(Text3, &QLineEdit::returnPressed, this, [this] { Text3_KeyPress(13); });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {SSCommand3, [this] { SSCommand3_Click(); }},
                    {SSCommand4, [this] { SSCommand4_Click(); }},
                    {SSCommand5, [this] { SSCommand5_Click(); }}});
    Form_Load();
}

// Empty when no item is chosen. Command1_Click rules that case out before it lists anything.
QString frm临时租金单据修正::itemCode() const { return Combo3->ListIndex() < 0 ? QString() : listCode(Combo3->Text()); }

void frm临时租金单据修正::Form_Load()
{
    RunHandler(
        [this] {
            Combo6->Clear();
            for (const QString& office : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo6->AddItem(office);
            // No office is preselected, so the tree stays empty until the user or an address
            // search picks one. The first charge item, by contrast, is selected at once if there
            // is one.
            Combo6->setListIndex(-1);
            TreeView1->clear();
            Combo3->Clear();
            for (const auto& item : data::reference::ChargeItems(db(), {.currentOnly = true})) Combo3->AddItem(item.entry());
            if (Combo3->ListCount() > 0) Combo3->setListIndex(0);
            Combo1->Clear();
            // Code, blank, name: the form that listCode takes apart.
            for (const Row& r : db().query("SELECT FWXZ_DH, FWXZ_XZ FROM FWXZK ORDER BY FWXZ_DH"))
                Combo1->AddItem(r.text("FWXZ_DH") + u' ' + r.text("FWXZ_XZ"));
            if (Combo1->ListCount() > 0) Combo1->setListIndex(0);
        },
        ErrorBox::procedure("Form_Load"));
}

void frm临时租金单据修正::Combo6_Click()
{
    // With no office chosen, as after Form_Load, the tree is left as it is.
    if (Combo6->ListIndex() < 0) return;
    ErrorBox box = ErrorBox::numbered(QString());
    box.text = [](long number, const QString& description) { return QString::number(number) + "| " + description; };
    WaitCursor wait;
    RunHandler(
        [this] {
            TreeView1->clear();
            // The ids of the building and room added last. Each row is compared only with these,
            // so the rows must come grouped by building and, within it, by room. A group that came
            // back later would be added again under the same key.
            qint64 building = 0, room = 0;
            const QString office = listCode(Combo6->Text()).trimmed();
            for (const AdjustmentTreeRow& r : AdjustmentTreeRows(db(), office, true, RoomOrder::Text)) {
                // Rooms whose house nature is not in the list stay out.
                if (r.natureEntry.isEmpty()) continue;
                // Skipped rooms never get this far, so a building with no other rooms gets no
                // node.
                if (r.buildingId != building) {
                    TreeView1->addNode(nullptr, "ID" + QString::number(r.buildingId), r.address, 1);
                    building = r.buildingId;
                }
                if (r.roomId != room) {
                    TreeView1->addChild("ID" + QString::number(r.buildingId), QString::number(r.roomId) + "S",
                                        r.roomNumber, 2);
                    room = r.roomId;
                }
                // A room without a household keeps its node and has no child. The last letter of
                // the key tells the levels apart: "30S" is a room and "12Z" a household.
                if (r.householdId)
                    TreeView1->addChild(QString::number(r.roomId) + "S", QString::number(*r.householdId) + "Z",
                                        r.householdText, 3);
            }
            if (TreeView1->nodeCount() > 0) TreeView1->setSelectedNode(TreeView1->nodes().front());
        },
        box);
}

void frm临时租金单据修正::Text3_KeyPress(int keyAscii)
{
    if (keyAscii != 13 || Text3->text().isEmpty()) return;
    ErrorBox box = ErrorBox::numbered(QString());
    box.style = vb::vbOKOnly;
    box.text = [](long number, const QString& description) { return "[" + QString::number(number) + "] " + description; };
    RunHandler(
        [this] {
            const auto found = RoomsAtAddressKey(db(), Text3->text());
            if (found.empty()) {
                MsgBox("未查到匹配数据");
                return;
            }
            // All matching rooms are kept, but 查询住户 opens only the first. The office comes from
            // the same first match, so the two belong together.
            foundRooms_.clear();
            for (const RoomAtAddress& r : found) foundRooms_.push_back(r.roomId);
            foundOffice_ = found.front().office;
            for (int i = 0; i < Combo6->ListCount(); ++i)
                if (listCode(Combo6->List(i)) == foundOffice_) {
                    // The tree has to hold the found office's rooms before 查询住户 searches it. If
                    // that office is already selected, the click handler is called directly to
                    // build the tree again; otherwise the selection changes.
                    if (Combo6->ListIndex() == i) Combo6_Click();
                    else Combo6->setListIndex(i);
                }
            查询住户();
        },
        box);
}

// Opens the first found room as if it had been clicked. If the tree has no node for it, for
// example because its house nature is not in the list or its office is not in Combo6, nothing
// changes and no message appears.
void frm临时租金单据修正::查询住户()
{
    if (foundRooms_.empty()) return;
    const QString key = QString::number(foundRooms_.front()) + "S";
    for (TreeNode* node : TreeView1->nodes())
        if (node->key() == key) {
            // The selection must be set before the call, because TreeView1_NodeClick ignores its
            // argument and reads selectedNode.
            TreeView1->setSelectedNode(node);
            TreeView1_NodeClick(node);
            return;
        }
}

void frm临时租金单据修正::TreeView1_NodeClick(TreeNode*)
{
    RunHandler(
        [this] {
            // Cleared first, so that a click on a building or room leaves no household for
            // Command1_Click to list.
            household_ = 0;
            TreeNode* node = TreeView1->selectedNode();
            if (!node) return;
            const QString key = node->key();
            // "12Z" makes household_ 12. The return comes before the grids are cleared, so the
            // histories already on screen stay there.
            if (key.endsWith(u'Z')) {
                household_ = key.chopped(1).toLongLong();
                return;
            }
            // One row is the heading alone. For a building the work ends here with both histories
            // empty, as its key does not end in S.
            Grid2->setRows(1);
            Grid3->setRows(1);
            if (!key.endsWith(u'S')) return;
            const qint64 room = key.chopped(1).toLongLong();
            for (const auto& r : data::receivables::AdjustmentRecordOfRoom(db(), room, itemCode())) {
                // The row count before growing is the index of the new row. With the heading at 0,
                // the first record goes to row 1, which is also its serial number.
                const int row = Grid2->rows();
                Grid2->setRows(row + 1);
                // A missing amount shows as zero, while a date that can't be parsed leaves its
                // cell blank.
                const auto money = [](const std::optional<Money>& m) { return m.value_or(Money()).format(2); };
                const auto day = parseVbDate(r.date);
                const QString cells[] = {QString::number(row), day ? day->date().toString("yyyy-MM-dd") : QString(),
                                         r.note, money(r.amount), money(r.standardChange), money(r.chargedAmount),
                                         money(r.chargedChange)};
                for (int c = 0; c < 7; ++c) Grid2->setTextMatrix(row, c, cells[c]);
            }
            for (const NatureChange& n : NatureHistoryOfRoom(db(), room)) {
                const int row = Grid3->rows();
                Grid3->setRows(row + 1);
                QString nature;
                // The search stops at the first entry with the code. A code that Combo1 lacks
                // leaves the cell blank.
                for (int i = 0; i < Combo1->ListCount() && nature.isEmpty(); ++i)
                    if (listCode(Combo1->List(i)) == n.natureCode) nature = Combo1->List(i);
                const auto day = parseVbDate(n.date);
                const QString cells[] = {QString::number(row), day ? day->date().toString("yyyy-MM-dd") : QString(),
                                         n.remark, nature};
                for (int c = 0; c < 4; ++c) Grid3->setTextMatrix(row, c, cells[c]);
            }
            const TextMeasure measure = windowTextMeasure(*this);
            growColumns(*Grid2, measure, 6);
            growColumns(*Grid3, measure, 3);
        },
        ErrorBox::procedure("TreeView1_NodeClick"));
}

void frm临时租金单据修正::Command1_Click()
{
    if (Combo3->ListIndex() < 0) {
        MsgBox("请选择收费项目", vb::vbOKOnly, "Tesmaro");
        return;
    }
    if (household_ != 0) 显示单据(household_);
    else MsgBox("请选择住户", vb::vbOKOnly, "Tesmaro");
}

void frm临时租金单据修正::显示单据(qint64 householdId)
{
    RunHandler(
        [this, householdId] {
            Grid1->setRedraw(false);
            Grid1->setRows(1);
            // Emptied together with the grid and refilled row by row with it, so that grid row n
            // is listed_[n - 1]. correct() relies on this.
            listed_.clear();
            int count = 0;
            data::receivables::ReadReceivablesOfItem(
                db(), householdId, itemCode(), Text4[0]->text(), Text4[1]->text(), [&](const ResultReader& r) {
                    const int row = Grid1->rows();
                    Grid1->setRows(row + 1);
                    Grid1->setTextMatrix(row, CNumber, QString::number(row));
                    // Formatted once, so the cell and listed_ hold the same text. The field is
                    // found by the same shift as the others: grid column c reads IrMonth + (c -
                    // CMonth), so column CMonth + 1 reads field IrMonth + 1.
                    const QString amount =
                        AmountOrZero(r.value(CAmount - CMonth + data::receivables::IrMonth), "WYZJ", "ZJ_JE").format(2);
                    for (int c = CMonth; c < Columns; ++c)
                        Grid1->setTextMatrix(row, c, c == CAmount ? amount : r.text(c - CMonth + data::receivables::IrMonth));
                    const qint64 id = r.value(data::receivables::IrId).toLongLong();
                    // The heading is row 0, so the id goes with the row just added.
                    Grid1->setRowData(row, id);
                    listed_.push_back({id, r.text(data::receivables::IrMonth), amount});
                    ++count;
                });
            GrowColumnWidthsIn(*Grid1, windowTextMeasure(*this), 90, 0, CBackDated);
            Grid1->setRedraw(true);
            Label5->setText("记录数:" + QString::number(count));
        },
        tesmaroBox());
}

// nullopt means that the message has already been shown, so the callers just stop.
std::optional<Money> frm临时租金单据修正::correctedAmount()
{
    const TypedAmount typed = ParseTypedAmount(Text1->text(), data::receivables::kReceivableDecimals);
    if (!typed.value) MsgBox("请输入正确的修正后金额");
    return typed.value;
}

void frm临时租金单据修正::correct(const std::vector<int>& rows, Money amount)
{
    // Row 1 is listed_[0]. The heading and rows past the list give nullptr, and so does the blank
    // row the grid starts with, while listed_ is still empty.
    const auto listed = [this](int row) { return row >= 1 && size_t(row) <= listed_.size() ? &listed_[size_t(row - 1)] : nullptr; };
    std::vector<qint64> ids;
    for (int row : rows)
        if (const ListedRent* l = listed(row)) ids.push_back(l->id);
    const std::vector<qint64> written = data::receivables::CorrectAmounts(db(), ids, amount);
    std::vector<TakenLine> left;
    const QString amountText = amount.format(2);
    // One amount goes to all the rows, so its capitals are worked out once.
    const QString capitals = data::receivables::AmountInCapitalsOfRow(amount);
    Grid1->setRedraw(false);
    // Turns drawing back on however the function is left, also when an exception passes through.
    const auto redraw = qScopeGuard([this] { Grid1->setRedraw(true); });
    for (int row : rows) {
        ListedRent* l = listed(row);
        if (!l) continue;
        // binary_search needs `written` in ascending order. An id missing from it was not
        // corrected: its row keeps the old amount and goes into the report with it.
        if (std::binary_search(written.begin(), written.end(), l->id)) {
            // Kept equal to the cell, so that a later report quotes the amount now on screen.
            l->amountText = amountText;
            Grid1->setTextMatrix(row, CAmount, amountText);
            Grid1->setTextMatrix(row, CCapitals, capitals);
        } else {
            left.push_back({Combo3->Text(), l->month, l->amountText});
        }
    }
    ReportTakenReceivables(left, QStringLiteral("下列应收款已收款、开票或结账，未修正："));
}

void frm临时租金单据修正::SSCommand3_Click()
{
    // Fewer than two rows means that only the heading is left. An empty amount box ends the click
    // without a message.
    if (Grid1->rows() < 2 || Text1->text().isEmpty()) return;
    const auto amount = correctedAmount();
    if (!amount) return;
    // Only the current row is passed. correct() updates its cells in place, and the list is not
    // read again.
    RunHandler([this, amount] { correct({Grid1->row()}, *amount); }, tesmaroBox());
}

void frm临时租金单据修正::SSCommand4_Click()
{
    if (Grid1->rows() < 2 || Text1->text().isEmpty()) return;
    const auto amount = correctedAmount();
    if (!amount) return;
    std::vector<int> rows;
    // Starts at 1 to pass over the heading.
    for (int r = 1; r < Grid1->rows(); ++r) rows.push_back(r);
    // After a failure the grid is left as it stands. After success the query runs again, since
    // correct() refreshes only the amount and capitals cells.
    if (!RunHandler([&] { correct(rows, *amount); }, ErrorBox::procedure("SSCommand4_click"))) return;
    Command1_Click();
}

void frm临时租金单据修正::SSCommand5_Click() { UnloadWindow(*this); }
