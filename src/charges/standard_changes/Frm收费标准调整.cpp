#include "charges/standard_changes/Frm收费标准调整.h"

#include "charges/standard_changes/HouseholdStandardChanges.h"
#include "data/charges/HouseholdStandardData.h"
#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/TypedAmount.h"
#include "platform/db/PlainNumber.h"
#include "register/NatureHistoryData.h"
#include "register/RegisterData.h"
#include "register/RoomStandardsData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QKeyEvent>
#include <QStyle>

QString WithSign(const QString& text, QChar sign)
{
    if (!text.contains(u'+') && !text.contains(u'-')) return sign + text;
    QString out = text;
    out[0] = sign;
    return out;
}

QString ChangeFill(Money typed, Money recordAbove) { return PlainNumber((typed - recordAbove).abs().toVariant()); }

namespace {

const QStringList kKinds{"新增", "增加", "减少", "取消", "减免(增加)", "减免(减少)", "超标(增加)", "超标(减少)"};

QString entryCode(const QString& entry) { return entry.section(u' ', 0, 0); }

// The change boxes keep the record's scale; the amounts that of the household standards they carry into.
constexpr int kChangeDecimals = 4;
const char* const kBoxFields[] = {"调整日期", "标准金额", "应收金额", "标准金额调整数", "应收金额调整数", "签报文号"};

// An empty box is 0; anything else must be an amount. None after the message.
std::optional<Money> amountOrZero(QLineEdit& box, int index)
{
    if (box.text().trimmed().isEmpty()) return Money();
    const auto typed = ReadTypedAmount(QString::fromUtf8(kBoxFields[index]), box.text(),
                                       index <= 2 ? kStandardDecimals : kChangeDecimals);
    if (!typed) box.setFocus();
    return typed;
}

// Hands every typed character of the entry boxes to the screen's key handler.
class EntryKeys : public QObject {
public:
    EntryKeys(Frm收费标准调整& screen, int index) : QObject(screen.Text1[size_t(index)]), screen_(screen), index_(index) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        int code = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13
                   : key->key() == Qt::Key_Backspace                           ? 8
                   : key->text().size() == 1                                   ? key->text()[0].unicode()
                                                                               : -1;
        if (code < 0) return false;
        const int typed = code;
        screen_.Text1_KeyPress(index_, code);
        // Enter was handled by the screen; a swallowed or changed key never reaches the box.
        if (typed == 13) return true;
        return code != typed;
    }

private:
    Frm收费标准调整& screen_;
    int index_;
};

} // namespace

Frm收费标准调整::Frm收费标准调整(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("收费标准调整处理");
    Frame2 = named(new QGroupBox("选择管理项目", this), "Frame2");
    TreeView1 = named(new KeyedTree(Frame2), "TreeView1");
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    TreeView1->setMinimumSize(240, 360);
    form::column(Frame2, {{TreeView1, 1}});
    Combo2 = named(new ComboBox(this), "Combo2");
    Grid3 = named(new FlexGrid(this), "Grid3");
    Grid3->setCols(Columns);
    Grid3->setFormatString("序|<调整日期    |>标准金额  |>应收金额  |<调整说明    |>调整标准金额|>调整实收金额|<文号        |ID");
    Grid3->setRows(20);
    Grid3->setMinimumSize(600, 300);
    for (int i = 0; i < 6; ++i) Text1[size_t(i)] = named(new QLineEdit(i >= 1 && i <= 4 ? "0.00" : "", this), "Text1", i);
    Combo3 = named(new ComboBox(this), "Combo3");
    for (const QString& k : kKinds) Combo3->AddItem(k);
    Combo3->setListIndex(-1);
    SSCommand2 = named(new QPushButton("确定", this), "SSCommand2");
    Command3D4 = named(new QPushButton("删除", this), "Command3D4");
    SSCommand1 = named(new QPushButton("查询", this), "SSCommand1");
    Frame1 = named(new QFrame(this), "Frame1(0)");
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setAutoFillBackground(true);
    Label1_8 = named(new QLabel("室数据", Frame1), "Label1(8)");
    Grid1 = named(new FlexGrid(Frame1), "Grid1");
    Grid1->setCols(4);
    Grid1->setFormatString("<序|<项目|>标准金额|>实收金额");
    Grid1->setRows(2);
    Command1 = named(new QPushButton("确定", Frame1), "Command1");
    form::column(Frame1, {Label1_8, {Grid1, 1}, form::row({form::stretch, Command1})});
    Frame1->hide();
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "部门");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "岗位");
    StatusBar1->addPanel();
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    form::Fields entry;
    entry.add("调整日期", Text1[0]).add("标准金额", Text1[1]).add("应收金额", Text1[2]).add("说明", Combo3).next();
    entry.add("标准金额调整数", Text1[3]).add("应收金额调整数", Text1[4]).add("签报文号", Text1[5]);
    form::Fields item;
    item.add("收费项目", Combo2);
    auto* right = form::column({item.layout(), {form::overlay({Grid3, Frame1}), 1}, entry.layout(),
                                form::row({form::stretch, SSCommand2, Command3D4, SSCommand1})});
    form::column(this, {form::row({Frame2, {right, 1}}), StatusBar1});
    form::setStartingSize(*this, {980, 600});
    QWidget* order[] = {Text1[0], Text1[1], Text1[2], Combo3, Text1[3], Text1[4], Text1[5], SSCommand2, Command3D4, SSCommand1};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    for (int i = 0; i < 6; ++i) Text1[size_t(i)]->installEventFilter(new EntryKeys(*this, i));
    selectAllOnFocus({Text1[0], Text1[1], Text1[2], Text1[3], Text1[4], Text1[5]});
    auto* comboEnter = new EnterMovesFocus(this, {Combo3});
    Q_UNUSED(comboEnter);

    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    Combo2->Click = [this] { Grid2_Click(); };
    Grid3->Click = [this] { RunHandler([this] { Grid3_Click(); }, ErrorBox::numbered()); };
    form::onClicks({{SSCommand1, [this] { SSCommand1_Click(); }},
                    {SSCommand2, [this] { SSCommand2_Click(); }},
                    {Command3D4, [this] { Command3D4_Click(); }},
                    {Command1, [this] { Frame1->hide(); }}});
    Form_Load();
}

QString Frm收费标准调整::itemCode() const
{
    const int i = Combo2->ListIndex();
    return i >= 0 && size_t(i) < ItemCodes.size() ? ItemCodes[size_t(i)] : QString();
}

void Frm收费标准调整::Form_Load()
{
    RunHandler(
        [this] {
            CenterInMDI(*this);
            StatusBar1->setPanelText(2, u' ' + currentUser().gDeptName);
            StatusBar1->setPanelText(4, u' ' + currentUser().gPostName);
            TreeView1->clear();
            for (const QString& office : BuildOfficeList(OfficeFilter::residentialDepartmentOnly()))
                TreeView1->addNode(nullptr, "GYD" + entryCode(office), office.section(u' ', 1), 1);
            if (TreeView1->nodeCount() > 0) TreeView1->setSelectedNode(TreeView1->nodes().front());
            Combo2->Clear();
            ItemCodes.clear();
            for (const auto& i : data::reference::ChargeItems(db(), {true, {QStringLiteral("日常收费")}})) {
                Combo2->AddItem(i.entry());
                ItemCodes.push_back(i.code);
            }
            Combo2->setListIndex(-1);
            if (Combo2->ListCount() > 0) Combo2->setListIndex(0);
            Text1[0]->setText(Today().toString("yyyy/MM/dd"));
            Grid3->setColWidth(CId, 0);
        },
        ErrorBox::procedure("Form_Load"));
}

void Frm收费标准调整::TreeView1_NodeClick(TreeNode*)
{
    RunHandler([this] {
        Grid3->setRows(1);
        Grid3Tag.clear();
        TreeNode* node = TreeView1->selectedNode();
        if (!node) return;
        const QString key = node->key();
        if (key.startsWith(u'G') && node->children() == 0) {
            for (const BuildingEntry& b : BuildingsOfOffice(db(), key.mid(3), BuildingOrder::ByAddress))
                TreeView1->addNode(node, "L" + QString::number(b.L_ID), b.name, 1);
            return;
        }
        if (key.startsWith(u'L') && node->children() == 0) {
            for (const RoomEntry& r : RoomsOfBuilding(db(), key.mid(1).toLongLong()))
                TreeView1->addNode(node, "S" + QString::number(r.S_ID), r.text, 2);
            return;
        }
        if (key.startsWith(u'S')) Grid2_Click();
    });
}

void Frm收费标准调整::Grid2_Click()
{
    RunHandler(
        [this] {
            if (Combo2->ListIndex() < 0) {
                MsgBox("请选择收费项目", vb::vbOKOnly, AppExeName());
                Combo2->setFocus();
                return;
            }
            TreeNode* node = TreeView1->selectedNode();
            if (!node || !node->key().startsWith(u'S', Qt::CaseInsensitive)) return;
            Grid3Tag = node->key().mid(1);
            records_ = AdjustmentRecordOfRoom(db(), roomOfList(), itemCode());
            Grid3->setRows(1);
            for (const RoomAdjustment& r : records_) {
                const int row = Grid3->rows();
                Grid3->setRows(row + 1);
                const auto money = [](const std::optional<Money>& m) { return m.value_or(Money()).format(2); };
                const QString cells[Columns] = {QString::number(row), r.date, money(r.amount), money(r.chargedAmount), r.note,
                                                money(r.standardChange), money(r.chargedChange), r.documentNumber,
                                                QString::number(r.TZ_ID)};
                for (int c = 0; c < Columns; ++c) Grid3->setTextMatrix(row, c, cells[c]);
            }
            const int entryRow = Grid3->rows();
            Grid3->setRows(entryRow + 1);
            Grid3->setTextMatrix(entryRow, CNumber, ">");
            if (entryRow > Grid3->topRow() + 17) Grid3->setTopRow(entryRow - 17);
            Grid3->setRow(entryRow);
            Grid3_Click();
            Text1[0]->setFocus();
        },
        ErrorBox::procedure("Grid2_Click"));
}

void Frm收费标准调整::Grid3_Click()
{
    const int current = Grid3->row();
    for (int r = 1; r < Grid3->rows(); ++r) Grid3->setTextMatrix(r, CNumber, QString::number(r));
    if (current >= 1) Grid3->setTextMatrix(current, CNumber, ">");
    const RoomAdjustment* r = recordOfRow(current);
    const auto money = [r](const std::optional<Money> RoomAdjustment::*field) {
        return r ? (r->*field).value_or(Money()).format(2) : QString();
    };
    Text1[0]->setText(r ? r->date : QString());
    Text1[1]->setText(money(&RoomAdjustment::amount));
    Text1[2]->setText(money(&RoomAdjustment::chargedAmount));
    Combo3->setListIndex(-1);
    if (r) Combo3->setListIndex(Combo3->findText(r->note));
    Text1[3]->setText(money(&RoomAdjustment::standardChange));
    Text1[4]->setText(money(&RoomAdjustment::chargedChange));
    Text1[5]->setText(r ? r->documentNumber : QString());
    Grid3->setCol(0);
    Grid3->setColSel(Columns - 1);
    Command3D4->setEnabled(current != Grid3->rows() - 1);
    Text1[0]->setFocus();
}

void Frm收费标准调整::SSCommand1_Click()
{
    RunHandler(
        [this] {
            if (Grid3Tag.isEmpty()) return;
            Grid1->setRows(1);
            if (const auto household = HouseholdNotMovedOut(db(), roomOfList())) {
                const TextMeasure measure = [this](const QString& t) { return double(fontMetrics().horizontalAdvance(t)) * 15; };
                for (const auto& s : data::charges::CurrentRowsOfHousehold(db(), *household)) {
                    const int row = Grid1->rows();
                    Grid1->setRows(row + 1);
                    int found = -1;
                    for (size_t i = 0; i < ItemCodes.size() && found < 0; ++i)
                        if (ItemCodes[i] == s.itemCode.trimmed()) found = int(i);
                    const QString cells[] = {QString::number(row), found < 0 ? QString() : Combo2->List(found),
                                             s.standardAmount.value_or(Money()).format(2),
                                             s.amount.value_or(Money()).format(2)};
                    for (int c = 0; c < 4; ++c) {
                        Grid1->setTextMatrix(row, c, cells[c]);
                        const int needed = int(std::lround(measure(cells[c]))) + 90;
                        if (Grid1->colWidth(c) < needed) Grid1->setColWidth(c, needed);
                    }
                }
            }
            TreeNode* node = TreeView1->selectedNode();
            Label1_8->setText((node && node->parentNode() ? node->parentNode()->text() : QString())
                              + (node ? node->text() : QString()) + " 目前日常收费标准");
            Frame1->show();
            Frame1->raise();
        },
        ErrorBox::procedure("SSCommand1_Click"));
}

void Frm收费标准调整::SSCommand2_Click()
{
    if (Grid3Tag.isEmpty()) return;
    int key = 13;
    Text1_KeyPress(5, key);
}

void Frm收费标准调整::Text1_KeyPress(int index, int& keyAscii)
{
    RunHandler(
        [&] {
            QLineEdit* box = Text1[size_t(index)];
            if (keyAscii != 13) {
                if (index < 1 || index > 4) return;
                const QChar c(keyAscii);
                if (keyAscii == 8 || c.isDigit()) return;
                if (c == u'.') {
                    if (box->text().contains(u'.')) keyAscii = 0;
                    return;
                }
                if (c == u'+' || c == u'-') box->setText(WithSign(box->text(), c));
                keyAscii = 0;
                return;
            }
            if (index == 5) {
                if (!Grid3Tag.isEmpty()) store();
                return;
            }
            if ((index == 1 || index == 2) && onEntryRow()) {
                const auto typed = amountOrZero(*box, index);
                if (!typed) return;
                const RoomAdjustment* above = recordOfRow(Grid3->rows() - 2);
                Text1[size_t(index + 2)]->setText(
                    above ? ChangeFill(*typed, (index == 1 ? above->amount : above->chargedAmount).value_or(Money()))
                          : box->text());
            }
            if (QWidget* next = EnterMovesFocus::nextField(box)) next->setFocus();
        },
        ErrorBox::procedure("Text1_KeyPress"));
}

void Frm收费标准调整::store()
{
    if (!TypedDate(Text1[0]->text())) {
        MsgBox("非法日期!", vb::vbOKOnly, AppExeName());
        Text1[0]->setFocus();
        return;
    }
    if (Combo3->ListIndex() < 0) return void(MsgBox("请确定调整说明", vb::vbOKOnly, AppExeName()));
    if (Combo2->ListIndex() < 0) return void(MsgBox("请选择调整内容！", vb::vbOKOnly, AppExeName()));
    const QString kind = Combo3->Text();
    if (kind != kKinds[0] && (Text1[3]->text().isEmpty() || Text1[4]->text().isEmpty()))
        return void(MsgBox("请输入调整数", vb::vbOKOnly, AppExeName()));
    // "取消" needs an amount to compare: an empty box is refused as not an amount.
    if (kind == kCancelKind && Text1[2]->text().trimmed().isEmpty()) {
        MsgBox(TypedAmountMessage(QString::fromUtf8(kBoxFields[2]), Text1[2]->text(), AmountFault::NotAmount),
               vb::vbInformation);
        Text1[2]->setFocus();
        return;
    }
    entry_ = typedEntry();
    if (!entry_) return;
    if (kind == kCancelKind && entry_->charged > Money())
        return void(MsgBox("实收数应为零", vb::vbOKOnly, AppExeName()));
    if (onEntryRow()) {
        新增();
    } else {
        修正();
        Grid3->setRow(Grid3->rows() - 1);
    }
    Grid3_Click();
}

std::optional<Frm收费标准调整::TypedEntry> Frm收费标准调整::typedEntry()
{
    const auto date = TypedDate(Text1[0]->text());
    if (!date) return std::nullopt;
    TypedEntry e{*date, {}, {}, {}, {}};
    Money* into[] = {&e.standard, &e.charged, &e.standardChange, &e.chargedChange};
    for (int i = 1; i <= 4; ++i) {
        const auto typed = amountOrZero(*Text1[size_t(i)], i);
        if (!typed) return std::nullopt;
        *into[i - 1] = *typed;
    }
    return e;
}

const RoomAdjustment* Frm收费标准调整::recordOfRow(int row) const
{
    return row >= 1 && size_t(row) <= records_.size() ? &records_[size_t(row - 1)] : nullptr;
}

void Frm收费标准调整::entryIntoRecord(RoomAdjustment& r) const
{
    r.date = entry_->date.toString("yyyy-MM-dd");
    r.amount = entry_->standard;
    r.chargedAmount = entry_->charged;
    r.note = Combo3->Text();
    r.standardChange = entry_->standardChange;
    r.chargedChange = entry_->chargedChange;
    r.documentNumber = Text1[5]->text();
    r.interacted = false;
    r.updateDate = Today().toString("yyyy-MM-dd");
}

void Frm收费标准调整::新增()
{
    if (Grid3Tag.isEmpty() || !entry_) return;
    const int row = Grid3->row();
    const bool stored = RunHandler(
        [&] {
            RoomAdjustment r;
            r.roomId = roomOfList();
            r.itemCode = itemCode();
            entryIntoRecord(r);
            const qint64 id = AddRoomRecord(db(), r);
            r.TZ_ID = id;
            records_.push_back(r);
            const QString cells[] = {QString::number(row), Text1[0]->text(), Text1[1]->text(), Text1[2]->text(),
                                     Combo3->Text(), Text1[3]->text(), Text1[4]->text(), Text1[5]->text(),
                                     QString::number(id)};
            for (int c = 0; c < Columns; ++c) Grid3->setTextMatrix(row, c, cells[c]);
        },
        ErrorBox::procedure("新增"));
    if (!stored) {
        // The list is read again, so no row stands without its record.
        Grid2_Click();
        return;
    }
    数据修正处理(row, true);
    const int entryRow = Grid3->rows();
    Grid3->setRows(entryRow + 1);
    Grid3->setTextMatrix(entryRow, CNumber, QString::number(entryRow));
    if (Grid3->topRow() + 12 < entryRow) Grid3->setTopRow(entryRow - 12);
    Grid3->setRow(entryRow);
    Grid3->setTextMatrix(entryRow, CNumber, ">");
    Text1[0]->setFocus();
}

void Frm收费标准调整::修正()
{
    const int row = Grid3->row();
    const RoomAdjustment* listed = recordOfRow(row);
    if (!listed || !entry_) return;
    RunHandler(
        [&] {
            auto record = data::receivables::RoomRecordById(db(), listed->TZ_ID);
            if (record) {
                entryIntoRecord(*record);
                data::receivables::RewriteRoomRecord(db(), *record, data::receivables::RecordRewrite::WithNote);
                records_[size_t(row - 1)] = *record;
                for (int c = CDate; c <= CDocument; ++c)
                    Grid3->setTextMatrix(row, c, c == CKind ? Combo3->Text() : Text1[size_t(c < CKind ? c - 1 : c - 2)]->text());
            }
            Text1[0]->setFocus();
        },
        ErrorBox::procedure("修正"));
    数据修正处理(row, false);
}

void Frm收费标准调整::数据修正处理(int row, bool isNew)
{
    ErrorBox box = ErrorBox::numbered(AppExeName());
    box.style = vb::vbCritical;
    RunHandler(
        [&] {
            const RoomAdjustment* record = recordOfRow(row);
            if (!record || !entry_) return;
            if (isNew && MsgBox("是否要修改当前业户的收费标准？", vb::vbYesNo | vb::vbExclamation) != vb::vbYes) return;
            data::charges::RoomRecordCarry c;
            c.roomId = roomOfList();
            c.roomRecordId = record->TZ_ID;
            c.itemCode = itemCode();
            c.isNew = isNew;
            c.date = entry_->date;
            c.standardAmount = entry_->standard;
            c.amount = entry_->charged;
            c.documentNumber = Text1[5]->text();
            c.today = Today();
            data::charges::CarryRoomRecord(db(), c);
        },
        box);
}

void Frm收费标准调整::Command3D4_Click()
{
    RunHandler(
        [this] {
            const int row = Grid3->row();
            const RoomAdjustment* record = recordOfRow(row);
            if (!record) return;
            if (MsgBox("确定要删除第 " + QString::number(row) + " 行数据", vb::vbYesNo, "Tesmaro") == vb::vbYes) {
                DeleteRoomStandard(db(), record->TZ_ID);
                records_.erase(records_.begin() + (row - 1));
                if (Grid3->rows() < 3) {
                    Grid3->setRows(1);
                    Grid3->setRows(2);
                } else {
                    Grid3->removeItem(row);
                }
                for (int r = 1; r < Grid3->rows(); ++r) Grid3->setTextMatrix(r, CNumber, QString::number(r));
            }
            Grid3->setRow(Grid3->rows() - 1);
            Grid3_Click();
            if (Grid3->topRow() + 11 < Grid3->row()) Grid3->setTopRow(Grid3->row() - 11);
            Text1[0]->setFocus();
        },
        ErrorBox::procedure("Command3D4_Click"));
}
