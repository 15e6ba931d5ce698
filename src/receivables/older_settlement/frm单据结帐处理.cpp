#include "receivables/older_settlement/frm单据结帐处理.h"

#include "data/reference/ChargeItems.h"
#include "receivables/ClaimedRowText.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "receivables/OpenReceivables.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrinting.h"

#include <QStyle>

namespace {

enum OlderRowColumn { OlderRowNo = 0, OlderRowMonth, OlderRowNumber, OlderRowKind, OlderRowAmount, OlderRowPaidAt, OlderRowClass, OlderRowId, OlderRowColumns };
enum OlderOpeningColumn { OlderOpenNo = 0, OlderOpenItem, OlderOpenOpening, OlderOpenReceived, OlderOpenRemainder, OlderOpenClass, OlderOpenId, OlderOpenColumns };
constexpr int kOlderBuildingPicture = 1;
constexpr int kOlderRoomPicture = 2;
constexpr int kOlderHouseholdPicture = 3;

// A typed date as the day it names; nothing when the text is empty or no date.
std::optional<QDate> olderTypedDate(const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    const auto at = parseVbDate(text);
    if (!at) return std::nullopt;
    return at->date();
}

QString olderAmount(const std::optional<Money>& amount) { return amount.value_or(Money()).toString(); }

} // namespace

frm单据结帐处理::frm单据结帐处理(QWidget* parent) : QWidget(parent)
{
    buildControls();
    Form_Load();
}

void frm单据结帐处理::buildControls()
{
    setObjectName("frm单据结帐处理");
    setWindowTitle("应收账结帐处理");

    Frame6 = named(new QGroupBox("选择业户", this), "Frame6");
    Combo1 = named(new ComboBox(Frame6), "Combo1");
    TreeView1 = named(new KeyedTree(Frame6), "TreeView1");
    Check4 = named(new QCheckBox("包含已经迁出业户", Frame6), "Check4");
    Frame3 = named(new QGroupBox("合计", this), "Frame3");
    for (int i = 0; i < 5; ++i) {
        Text3[i] = named(new QLineEdit(i == 0 ? static_cast<QWidget*>(this) : Frame3), "Text3", i);
        Text3[i]->setReadOnly(true);
        if (i > 0) Text3[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Grid2 = named(new FlexGrid(this), "Grid2");
    Frame1 = named(new QGroupBox("期初(无编号单据)结账", this), "Frame1");
    Grid3 = named(new FlexGrid(Frame1), "Grid3");
    Frame2 = named(new QGroupBox(this), "Frame2");
    Text4 = named(new QPlainTextEdit(Frame2), "Text4");
    Text4->setReadOnly(true);
    Frame4[0] = named(new QGroupBox(this), "Frame4", 0);
    Text1 = named(new QLineEdit(Frame4[0]), "Text1");
    Text2 = named(new QLineEdit(Frame4[0]), "Text2");
    Combo2 = named(new ComboBox(Frame4[0]), "Combo2");
    Check1 = named(new QCheckBox("按项目结帐", Frame4[0]), "Check1");
    Frame4[1] = named(new QGroupBox("清账选项", Frame4[0]), "Frame4", 1);
    Check2 = named(new QCheckBox("补收清账", Frame4[1]), "Check2");
    Check3 = named(new QCheckBox("退款清账", Frame4[1]), "Check3");
    Command1 = named(new QPushButton("结帐(&C)", Frame4[0]), "Command1");
    Command2 = named(new QPushButton("确认(&R)", Frame4[0]), "Command2");
    Command3 = named(new QPushButton("打印(&P)", Frame4[0]), "Command3");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 4000);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_DirHomeIcon),
                             style()->standardIcon(QStyle::SP_FileIcon)});

    Grid2->setCols(OlderRowColumns);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(0);
    Grid2->setFormatString("<序  |<单据年月 |<号码      |<单据类型      |>金额      |<收款日期    |<处理  |");
    Grid3->setCols(OlderOpenColumns);
    Grid3->setFixedRows(1);
    Grid3->setFixedCols(0);
    Grid3->setFormatString("<序  |<项目            |>期初      |>收入      |>余额      |<处理  |");

    form::column(Frame6, {Combo1, {TreeView1, 1}, Check4});
    form::column(Frame1, {{Grid3, 1}});
    form::Fields totals(Frame3);
    totals.add("应收", Text3[1]).add("已收", Text3[2]).add("补收", Text3[3]).add("应退", Text3[4]);
    auto* notes = form::column({new QLabel("【注】1、结帐日期是指单据应结帐的日期，如退户日期。", Frame2),
                                new QLabel("2、调整日期是指进行结帐的实际日期。", Frame2)});
    form::column(Frame2, {form::row({new QLabel("【说明】", Frame2), {Text4, 1}}), notes});
    Text4->setMaximumHeight(Text4->fontMetrics().lineSpacing() * 3 + 12);
    form::column(Frame4[1], {Check2, Check3});
    form::column(Frame4[0], {new QLabel("请输入结帐日期", Frame4[0]), Text1, new QLabel("调整日期", Frame4[0]), Text2,
                             new QLabel("请选择收费项目", Frame4[0]), Combo2, Check1, Frame4[1], Command1, Command2,
                             Command3, form::stretch});
    const auto middle = form::column({Text3[0], {Grid2, 3}, {Frame1, 2}, Frame3, Frame2});
    form::column(this, {{form::row({{Frame6, 1}, {middle, 3}, Frame4[0]}), 1}, StatusBar1});
    form::setStartingSize(*this, {1000, 640});

    Check1->setChecked(true);
    Check2->setChecked(true);
    Check3->setChecked(true);
    Check4->setChecked(true);

    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    // A classification holds for the inputs it was made from.
    connect(Text1, &QLineEdit::textChanged, this, [this] { inputsChanged(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { inputsChanged(); });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { inputsChanged(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});
}

void frm单据结帐处理::Form_Load()
{
    RunHandler([this] {
        CenterInMDI(*this);
        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo1->AddItem(entry);
        Combo2->Clear();
        data::reference::ChargeItemQuery current;
        current.currentOnly = true;
        for (const auto& item : data::reference::ChargeItems(db(), current)) Combo2->AddItem(item.entry());
        Combo2->setEnabled(Check1->isChecked());
        Grid2->setRows(1);
        Grid3->setRows(1);
        Grid2->setColWidth(OlderRowId, 0);
        Grid3->setColWidth(OlderOpenId, 0);
        for (int c = 0; c < OlderRowColumns; ++c) Grid2->setFixedAlignment(c, flex::AlignCenterCenter);
        for (int c = 0; c < OlderOpenColumns; ++c) Grid3->setFixedAlignment(c, flex::AlignCenterCenter);
    }, ErrorBox::procedure("Form_Load"));
}

void frm单据结帐处理::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    WaitCursor hourglass;
    RunHandler([this] {
        const auto rows = OlderSettlementTree(db(), OfficeCodeOf(Combo1->Text()), Check4->isChecked());
        TreeView1->clear();
        int count = 0;
        for (const OlderTreeRow& r : rows) {
            const QString buildingKey = "ID" + QString::number(r.buildingId);
            TreeNode* building = TreeView1->findNode(buildingKey);
            if (!building) building = TreeView1->addNode(nullptr, buildingKey, r.building, kOlderBuildingPicture);
            const QString roomKey = QString::number(r.roomId) + 'S';
            TreeNode* room = TreeView1->findNode(roomKey);
            if (!room) room = TreeView1->addNode(building, roomKey, r.room, kOlderRoomPicture);
            if (r.householdId) {
                const QString key = QString::number(*r.householdId) + 'Z';
                if (!TreeView1->findNode(key))
                    TreeView1->addNode(room, key, r.name + (r.state == "新进户" ? QString() : QStringLiteral("已迁出")),
                                       kOlderHouseholdPicture);
            }
            StatusBar1->setPanelText(1, "正在刷新业户列表 记录数" + QString::number(++count));
        }
    });
}

void frm单据结帐处理::TreeView1_NodeClick(TreeNode* node)
{
    if (!node) return;
    RunHandler([this, node] {
        Grid2->setRows(1);
        Grid3->setRows(1);
        Frame4[0]->setEnabled(false);
        Command2->setEnabled(false);
        Text3[0]->clear();
        householdTag_.clear();
        classified_.reset();
        if (!node->key().endsWith('Z')) return;
        Frame4[0]->setEnabled(true);
        TreeNode* room = node->parentNode();
        TreeNode* building = room ? room->parentNode() : nullptr;
        Text3[0]->setText((building ? building->text() : QString()) + (room ? room->text() : QString()) + '/'
                          + node->text());
        householdTag_ = node->key().chopped(1);
        const QString today = Today().toString("yyyy/MM/dd");
        Text1->setText(today);
        Text2->setText(today);
        if (Text1->isVisible() && Text1->isEnabled()) Text1->setFocus();
    });
}

void frm单据结帐处理::Check1_Click()
{
    Combo2->setEnabled(Check1->isChecked());
    inputsChanged();
}

void frm单据结帐处理::inputsChanged()
{
    if (!classified_) return;
    classified_.reset();
    Command2->setEnabled(false);
}

QString frm单据结帐处理::itemEntryOf(const QString& code) const
{
    for (int i = 0; i < Combo2->ListCount(); ++i)
        if (OfficeCodeOf(Combo2->List(i)).trimmed() == code.trimmed()) return Combo2->List(i);
    return {};
}

void frm单据结帐处理::Command1_Click()
{
    if (householdTag_.isEmpty()) {
        MsgBox("请确定结帐的住户");
        return;
    }
    const auto settlement = olderTypedDate(Text1->text());
    if (!settlement) {
        MsgBox("结帐日期非法");
        return;
    }
    const auto adjustment = olderTypedDate(Text2->text());
    if (!adjustment) {
        MsgBox("调整日期非法");
        return;
    }
    if (Check1->isChecked() && Combo2->ListIndex() < 0) {
        MsgBox("请选择项目");
        return;
    }
    WaitCursor hourglass;
    RunHandler([&] {
        grid2Count_ = 0;
        grid3Count_ = 0;
        classified_.reset();
        OlderSettlementPosting p;
        p.householdId = householdTag_.toLongLong();
        if (Check1->isChecked()) p.item = OfficeCodeOf(Combo2->Text()).trimmed();
        p.settlementDate = settlement->toString("yyyy-MM-dd");
        p.adjustmentDate = adjustment->toString("yyyy-MM-dd");
        p.rows = OlderSettlementRowsOfHousehold(db(), p.householdId, p.item);
        p.openings = OpeningBalancesOfHousehold(db(), p.householdId, p.item);
        p.classification = ClassifyOlderSettlement(p.rows, p.openings, settlement->toString("yyyyMM"),
                                                   adjustment->toString("yyyyMM"));
        classified_ = std::move(p);
        fillGrids();
    }, ErrorBox::procedure("Command1_Click"));
}

void frm单据结帐处理::fillGrids()
{
    const OlderSettlementPosting& p = *classified_;
    ClearGrid(*Grid2);
    for (size_t i = 0; i < p.rows.size(); ++i) {
        const int n = ++grid2Count_;
        if (Grid2->rows() - 1 < n) Grid2->setRows(n + 1);
        const auto& s = p.rows[i].state;
        const QStringList cells{QString::number(n), s.month, p.rows[i].number, itemEntryOf(s.item),
                                olderAmount(s.amount), s.paidAt, OlderClassText(p.classification.rows[i]),
                                QString::number(s.id)};
        for (int c = 0; c < OlderRowColumns; ++c) Grid2->setTextMatrix(n, c, cells[c]);
    }
    Grid3->setRows(1);
    for (size_t i = 0; i < p.openings.size(); ++i) {
        const int m = ++grid3Count_;
        if (Grid3->rows() - 1 < m) Grid3->setRows(m + 1);
        const OlderOpeningLine& line = p.classification.openings[i];
        const QStringList cells{QString::number(m), itemEntryOf(p.openings[i].item), line.opening.toString(),
                                line.received.toString(), line.remainder.toString(), OlderClassText(line.cls),
                                QString::number(p.openings[i].id)};
        for (int c = 0; c < OlderOpenColumns; ++c) Grid3->setTextMatrix(m, c, cells[c]);
    }
    const OlderSettlementTotals& t = p.classification.totals;
    Text3[1]->setText(t.receivable.toString());
    Text3[2]->setText(t.received.toString());
    Text3[3]->setText((t.collectAmount + t.openingCollect).toString());
    Text3[4]->setText((t.refundAmount + t.openingRefund).toString());
    Text4->setPlainText(OlderSettlementSummary(t));
    Command2->setEnabled(grid2Count_ > 0 || grid3Count_ > 0);
    const TextMeasure measure = windowTextMeasure(*this);
    GrowColumnWidths(*Grid2, measure);
    Grid2->setColWidth(OlderRowId, 0);
    GrowColumnWidths(*Grid3, measure);
    Grid3->setColWidth(OlderOpenId, 0);
}

void frm单据结帐处理::Command2_Click()
{
    if (!Command2->isEnabled()) return;
    if (!Check2->isChecked() && MsgBox("补收不清帐?", vb::vbOKCancel) == vb::vbCancel) return;
    if (!Check3->isChecked() && MsgBox("退款不清帐?", vb::vbOKCancel) == vb::vbCancel) return;
    WaitCursor hourglass;
    RunHandler([this] { post(); }, ErrorBox::procedure("Command2_Click"));
}

void frm单据结帐处理::post()
{
    if (classified_) {
        OlderSettlementPosting p = *classified_;
        p.collect = Check2->isChecked();
        p.refund = Check3->isChecked();
        p.userId = currentUser().gUserId;
        p.today = Today().toString("yyyy-MM-dd");
        const OlderPostingOutcome outcome = PostOlderSettlement(db(), p);
        if (outcome.kind == OlderPostingOutcome::OnReceipt) {
            QString text = QStringLiteral("下列应收款已开具票据，不能结账处理：");
            for (const auto& s : outcome.onReceipt)
                text += '\n' + itemEntryOf(s.item) + ' ' + s.month + ' ' + olderAmount(s.amount);
            MsgBox(text, vb::vbInformation);
            return;
        }
        if (outcome.kind == OlderPostingOutcome::Changed) {
            std::vector<TakenLine> lines;
            std::vector<qint64> changedIds;
            for (const auto& s : outcome.changedRows) changedIds.push_back(s.id);
            const auto claims = ClaimsOnListedReceivables(db(), changedIds);
            for (const auto& s : outcome.changedRows)
                lines.push_back({itemEntryOf(s.item).isEmpty() ? s.item : itemEntryOf(s.item), s.month,
                                 TakenAmountText(olderAmount(s.amount), claims, s.id)});
            for (const OpeningBalance& b : outcome.changedOpenings)
                lines.push_back({itemEntryOf(b.item).isEmpty() ? b.item : itemEntryOf(b.item), QStringLiteral("期初"),
                                 (b.opening.value_or(Money()) - b.received).toString()});
            ReportTakenReceivables(lines);
            Command1_Click();
            return;
        }
        StatusBar1->setPanelText(1, "正在对应收账进行处理 记录数" + QString::number(grid2Count_));
        if (grid3Count_ > 0) StatusBar1->setPanelText(1, "正在对应收账期初进行处理 记录数" + QString::number(grid3Count_));
    }
    Command1_Click();
    StatusBar1->setPanelText(1, "处理完成");
}

void frm单据结帐处理::Command3_Click()
{
    RunHandler([this] {
        const QString title = Combo2->Text() + "结帐清单";
        const QString subtitle = "【" + Text3[0]->text() + "】" + "结帐日期:" + Text1->text();
        const float sample = float(windowTextMeasure(*this)("测试123"));
        int rows = 35;
        PrintGrid(*Grid2, title, subtitle, "宋体", 10.5f, sample, rows, false, sample / 9, true);
        rows = 35;
        PrintGrid(*Grid3, title, subtitle, "宋体", 10.5f, sample, rows, false, sample / 9, true);
    });
}
