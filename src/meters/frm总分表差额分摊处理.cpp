#include "meters/frm总分表差额分摊处理.h"

#include "data/reference/ClosedPeriods.h"
#include "meters/DifferenceSplit.h"
#include "meters/MeterKindData.h"
#include "meters/TypedMeterBox.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "receivables/MonthlyGeneration.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QStyle>
#include <optional>

namespace {

const QString kShareMonthMessage = QStringLiteral("日期输入格式错误,请重新输入! 格式[yyyymm]");
constexpr int kShareEmptyRows = 15;

ErrorBox shareErrorBox() { return ErrorBox::numbered(AppTitle()); }

QString sharePlain(const std::optional<Decimal>& d) { return d ? d->toPlainString() : QString(); }
QString shareFixed(const std::optional<Decimal>& d, int decimals)
{
    return d ? d->rescaled(decimals, Rounding::HalfAwayFromZero).toString() : QString();
}

} // namespace

frm总分表差额分摊处理::frm总分表差额分摊处理(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm总分表差额分摊处理");
    setWindowTitle("总分表差额分摊处理");
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->setMinimumContentsLength(14);
    Combo2 = named(new ComboBox(this), "Combo2");
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setMaximumWidth(90);
    Command7[0] = named(new QPushButton(this), "Command7", 0);
    Command7[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    Command7[1] = named(new QPushButton(this), "Command7", 1);
    Command7[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    Check1 = named(new QCheckBox("按分表平均分摊", this), "Check1");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid2 = named(new FlexGrid(this), "MSFlexGrid2");
    for (int i = 0; i < 4; ++i) {
        Text2[size_t(i)] = named(new QLineEdit(this), "Text2", i);
        Text2[size_t(i)]->setAlignment(Qt::AlignRight);
    }
    for (int i = 0; i < 3; ++i) {
        static const char* precisions[] = {"元", "角", "分"};
        Option1[size_t(i)] = named(new QRadioButton(precisions[i], this), "Option1", i);
    }
    Option1[1]->setChecked(true);
    Command1 = named(new QPushButton("分摊", this), "Command1");
    Command2 = named(new QPushButton("保存", this), "Command2");
    Command3 = named(new QPushButton("分摊恢复", this), "Command3");
    Command4 = named(new QPushButton("生成单据", this), "Command4");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");

    form::Fields boxes;
    boxes.add("分表使用数", Text2[0]).add("差额", Text2[1]).next().add("分摊系数", Text2[2]).add("分摊合计", Text2[3]);
    form::column(this, {form::row({new QLabel("项目", this), Combo1, new QLabel("表具种类", this), Combo2,
                                   new QLabel("年月", this), Text1, Command7[0], Command7[1], Check1, form::stretch}),
                        {form::row({{MSFlexGrid1, 2},
                                    {form::column({{MSFlexGrid2, 1},
                                                   boxes.layout(),
                                                   form::row({new QLabel("金额精度", this), Option1[0], Option1[1],
                                                              Option1[2], form::stretch}),
                                                   form::row({Command1, Command2, Command3, Command4})}),
                                     3}}),
                         1},
                        StatusBar1});
    form::setStartingSize(*this, {900, 560});

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command7[0], [this] { Command7_Click(0); }},
                    {Command7[1], [this] { Command7_Click(1); }},
                    {Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }}});
    Form_Load();
}

void frm总分表差额分摊处理::Form_Load()
{
    MSFlexGrid1->setFormatString("<序 |<总 表 编 号  |>本月使用数量||");
    MSFlexGrid2->setFormatString(">序 |<分表编号   |>本月使用数量|>分摊数   |>单价    |>金额     |^单据生成||");
    for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) {
        g->setColWidth(g->cols() - 1, 0);
        g->setColWidth(g->cols() - 2, 0);
    }
    setButtons(false, false, false, false);
    Text1->setText(Today().toString("yyyyMM"));
    RunHandler(
        [this] {
            CenterInMDI(*this);
            Combo1->Clear();
            for (const QString& entry : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo1->AddItem(entry);
            Combo2->Clear();
            for (const MeterKind& kind : ListMeterKinds(db(), KindOrder::AsStored)) Combo2->AddItem(kind.name);
        },
        shareErrorBox());
    StripeGridRows(*MSFlexGrid1, MSFlexGrid1->rows());
    StripeGridRows(*MSFlexGrid2, kShareEmptyRows);
}

int frm总分表差额分摊处理::precision() const
{
    for (int i = 0; i < 3; ++i)
        if (Option1[size_t(i)]->isChecked()) return i;
    return -1;
}

void frm总分表差额分摊处理::setButtons(bool split, bool save, bool remove, bool bill)
{
    Command1->setEnabled(split);
    Command2->setEnabled(save);
    Command3->setEnabled(remove);
    Command4->setEnabled(bill);
}

void frm总分表差额分摊处理::clearSubList()
{
    subs_.clear();
    MSFlexGrid2->setRows(1);
    StripeGridRows(*MSFlexGrid2, kShareEmptyRows);
}

void frm总分表差额分摊处理::growSubColumns() { GrowColumnWidthsIn(*MSFlexGrid2, windowTextMeasure(*this), 90, kNo, kBilled); }

void frm总分表差额分摊处理::总表列表()
{
    for (QLineEdit* box : Text2) box->clear();
    clearSubList();
    setButtons(false, false, false, false);
    listed_.masterRow = 0;
    if (Combo1->ListIndex() < 0 || Combo2->ListIndex() < 0) return;
    WaitCursor wait;
    RunHandler(
        [this] {
            Listed listed;
            listed.office = OfficeCodeOf(Combo1->Text());
            listed.kind = Combo2->Text();
            listed.month = Text1->text();
            listed.filled = true;
            const auto masters = MasterMeterReadings(db(), listed.office, listed.kind, listed.month);
            masters_.clear();
            MSFlexGrid1->setRows(1);
            MSFlexGrid1->setRows(1 + int(masters.size()));
            for (int i = 0; i < int(masters.size()); ++i) {
                const MasterMeterReading& m = masters[size_t(i)];
                MSFlexGrid1->setTextMatrix(i + 1, 1, m.meter);
                MSFlexGrid1->setTextMatrix(i + 1, 2, m.consumption.toPlainString());
                MSFlexGrid1->setTextMatrix(i + 1, 3, m.billed ? QStringLiteral("√") : QString());
                MSFlexGrid1->setTextMatrix(i + 1, 4, QString::number(m.readingId));
            }
            listed_ = listed;
            masters_ = masters;
            StripeGridRows(*MSFlexGrid1, MSFlexGrid1->rows());
        },
        shareErrorBox());
}

void frm总分表差额分摊处理::Combo1_Click() { 总表列表(); }

void frm总分表差额分摊处理::Combo2_Click() { 总表列表(); }

void frm总分表差额分摊处理::Command7_Click(int index)
{
    const QString month = Text1->text();
    if (!IsMonthText(month)) {
        MsgBox(kShareMonthMessage);
        return;
    }
    const QDate first = QDate(month.left(4).toInt(), month.mid(4).toInt(), 1).addMonths(index == 1 ? 1 : -1);
    Text1->setText(QStringLiteral("%1%2").arg(first.year(), 4, 10, QChar('0')).arg(first.month(), 2, 10, QChar('0')));
    总表列表();
}

void frm总分表差额分摊处理::MSFlexGrid1_Click()
{
    // The month the list was filled for; the box's only while nothing was listed.
    if (!IsMonthText(listed_.filled ? listed_.month : Text1->text())) {
        MsgBox(kShareMonthMessage);
        return;
    }
    chooseMaster(MSFlexGrid1->row());
}

void frm总分表差额分摊处理::chooseMaster(int row)
{
    for (int i = 0; i < 3; ++i) Text2[size_t(i)]->clear();
    if (MSFlexGrid1->rows() <= 1 || row < 1 || row > int(masters_.size())) return;
    RunHandler(
        [&] {
            const MasterMeterReading& master = masters_[size_t(row - 1)];
            Listed chosen = listed_;
            chosen.masterRow = row;
            chosen.master = master.meter;
            chosen.masterReading = master.readingId;
            const std::vector<DifferenceShareRecord> saved = ReadDifferenceShares(db(), chosen.scope());
            chosen.saved = !saved.empty();

            FlexGrid& g = *MSFlexGrid2;
            std::vector<SubLine> lines;
            g.setRows(1);
            if (chosen.saved) {
                g.setRows(1 + int(saved.size()));
                bool anyBilled = false;
                for (int i = 0; i < int(saved.size()); ++i) {
                    const DifferenceShareRecord& s = saved[size_t(i)];
                    SubLine line{s, 2};
                    // At the figures shown.
                    if (s.share) line.record.share = s.share->rescaled(3, Rounding::HalfAwayFromZero);
                    if (s.price) line.record.price = s.price->rescaled(2, Rounding::HalfAwayFromZero);
                    if (s.amount) line.record.amount = s.amount->round(2, Rounding::HalfAwayFromZero);
                    lines.push_back(std::move(line));
                    g.setTextMatrix(i + 1, kMeter, s.meter);
                    g.setTextMatrix(i + 1, kUsed, sharePlain(s.consumption));
                    g.setTextMatrix(i + 1, kShare, shareFixed(s.share, 3));
                    g.setTextMatrix(i + 1, kPrice, shareFixed(s.price, 2));
                    g.setTextMatrix(i + 1, kAmount, s.amount ? s.amount->format(2) : QString());
                    g.setTextMatrix(i + 1, kBilled, s.billed ? QStringLiteral("√") : QString());
                    g.setTextMatrix(i + 1, kHousehold, QString::number(s.household));
                    g.setTextMatrix(i + 1, kShareId, QString::number(s.id));
                    anyBilled = anyBilled || s.billed;
                }
                // A removal after billing would leave the billed amounts in the receivables.
                setButtons(false, false, !anyBilled && !master.billed, true);
            } else {
                const std::vector<SubMeterReading> subs = SubMeterReadings(db(), chosen.scope());
                g.setRows(1 + int(subs.size()));
                for (int i = 0; i < int(subs.size()); ++i) {
                    const SubMeterReading& s = subs[size_t(i)];
                    SubLine line;
                    line.record.meter = s.meter;
                    line.record.consumption = s.consumption;
                    if (s.price) line.record.price = s.price->rescaled(2, Rounding::HalfAwayFromZero);
                    line.record.household = s.household;
                    lines.push_back(std::move(line));
                    g.setTextMatrix(i + 1, kMeter, s.meter);
                    g.setTextMatrix(i + 1, kUsed, s.consumption.toPlainString());
                    g.setTextMatrix(i + 1, kPrice, shareFixed(s.price, 2));
                    g.setTextMatrix(i + 1, kHousehold, QString::number(s.household));
                }
                setButtons(true, false, false, false);
            }
            Decimal used, shares;
            for (int r = 1; r < g.rows(); ++r) g.setTextMatrix(r, kNo, QString::number(r));
            for (const SubLine& l : lines) {
                used = used.plus(l.record.consumption.value_or(Decimal()));
                shares = shares.plus(l.record.share.value_or(Decimal()));
            }
            Text2[0]->setText(used.toPlainString());
            Text2[1]->setText(master.consumption.minus(used).toPlainString());
            Text2[3]->setText(shares.toPlainString());
            listed_ = chosen;
            subs_ = std::move(lines);
            growSubColumns();
            StripeGridRows(g, g.rows());
        },
        shareErrorBox());
}

void frm总分表差额分摊处理::Command1_Click()
{
    if (listed_.masterRow == 0) return;
    FlexGrid& g = *MSFlexGrid2;
    std::vector<SplitLine> lines;
    for (const SubLine& l : subs_)
        lines.push_back({l.record.consumption.value_or(Decimal()), l.record.price.value_or(Decimal())});
    // The boxes may be edited: "分摊" reads their texts, each once, here.
    const auto difference = ReadMeterBox(QStringLiteral("差额"), Text2[1]);
    if (!difference) return;
    const auto used = ReadMeterBox(QStringLiteral("分表使用数"), Text2[0]);
    if (!used) return;
    const int decimals = precision() < 0 ? 2 : precision();
    std::optional<SplitOutcome> outcome;
    if (!RunHandler(
            [&] { outcome = SplitDifference(Check1->isChecked(), Decimal(*difference), Decimal(*used), lines, decimals); },
            shareErrorBox()))
        return;
    if (outcome->refused) {
        MsgBox(listed_.master + " 没有分表抄见数，不能分摊");
        return;
    }
    Text2[2]->setText(outcome->coefficient.toString());
    for (size_t i = 0; i < subs_.size(); ++i) {
        subs_[i].record.share = outcome->shares[i];
        subs_[i].record.amount = outcome->amounts[i];
        subs_[i].amountDecimals = decimals;
        g.setTextMatrix(int(i) + 1, kShare, outcome->shares[i].toString());
        g.setTextMatrix(int(i) + 1, kAmount, outcome->amounts[i].format(decimals));
    }
    growSubColumns();
    Text2[3]->setText(outcome->total.toPlainString());
    Command2->setEnabled(true);
}

void frm总分表差额分摊处理::Command2_Click()
{
    if (listed_.masterRow == 0) return;
    FlexGrid& g = *MSFlexGrid2;
    std::vector<DifferenceShareRecord> records;
    std::vector<int> rows;
    for (size_t i = 0; i < subs_.size(); ++i) {
        const DifferenceShareRecord& line = subs_[i].record;
        if (line.consumption.value_or(Decimal()).isZero()) continue;
        DifferenceShareRecord s;
        s.meter = line.meter;
        s.consumption = line.consumption;
        s.household = line.household;
        s.share = line.share.value_or(Decimal());
        s.price = line.price.value_or(Decimal());
        s.amount = line.amount.value_or(Money());
        records.push_back(std::move(s));
        rows.push_back(int(i));
    }
    std::optional<std::vector<qint64>> ids;
    if (!RunHandler([&] { ids = SaveDifferenceShares(db(), listed_.scope(), listed_.masterReading, records); },
                    shareErrorBox()))
        return;
    if (!ids) {
        // Saved meanwhile at another workstation: those shares are the master's.
        chooseMaster(listed_.masterRow);
        return;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        subs_[size_t(rows[i])].record.id = (*ids)[i];
        g.setTextMatrix(rows[i] + 1, kShareId, QString::number((*ids)[i]));
    }
    listed_.saved = true;
    setButtons(false, false, true, true);
}

void frm总分表差额分摊处理::Command3_Click()
{
    if (listed_.masterRow == 0) return;
    if (MsgBox("是否要恢复分摊？", vb::vbYesNo) != vb::vbYes) return;
    if (!RunHandler([&] { RemoveDifferenceShares(db(), listed_.scope(), listed_.masterReading); }, shareErrorBox()))
        return;
    // Removed, or billed meanwhile and kept: the list shows which.
    chooseMaster(listed_.masterRow);
}

void frm总分表差额分摊处理::Command4_Click()
{
    if (listed_.masterRow == 0) return;
    bool closed = false;
    if (!RunHandler([&] { closed = data::reference::OfficeMonthClosed(db(), listed_.office, listed_.month); },
                    shareErrorBox()))
        return;
    if (closed) {
        MsgBox(listed_.month + "已经封帐,不能再生成该月份的单据");
        return;
    }
    const int chosen = precision();
    if (chosen >= 0
        && MsgBox("请确认金额精度为[" + Option1[size_t(chosen)]->text() + "]\r\n是否要继续？", vb::vbYesNo) != vb::vbYes)
        return;

    FlexGrid& g = *MSFlexGrid2;
    std::vector<ShareBillingLine> lines;
    for (const SubLine& l : subs_) {
        if (l.record.id == 0 || l.record.billed) continue;
        lines.push_back({l.record.id, l.record.meter, l.record.household, l.record.amount, l.amountDecimals});
    }
    ShareBillingResult result;
    {
        WaitCursor wait;
        if (!RunHandler(
                [&] { result = BillDifferenceShares(db(), listed_.scope(), listed_.masterReading, lines, chosen < 0 ? 2 : chosen); },
                shareErrorBox()))
            return;
    }
    if (result.removedMeanwhile) {
        chooseMaster(listed_.masterRow);
        return;
    }
    if (result.missingReceivable) {
        MsgBox("发现还有客户未生成本月对应项目的应收帐，请先在抄见数输入里生成单据");
        return;
    }
    for (const qint64 id : result.billed)
        for (size_t i = 0; i < subs_.size(); ++i)
            if (subs_[i].record.id == id) {
                subs_[i].record.billed = true;
                g.setTextMatrix(int(i) + 1, kBilled, QStringLiteral("√"));
            }
    masters_[size_t(listed_.masterRow - 1)].billed = true;
    MSFlexGrid1->setTextMatrix(listed_.masterRow, 3, QStringLiteral("√"));
    setButtons(false, false, false, false);
}
