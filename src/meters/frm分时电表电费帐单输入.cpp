#include "meters/frm分时电表电费帐单输入.h"

#include "meters/MeterErrors.h"
#include "meters/TouBillData.h"
#include "meters/TouEstimate.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "receivables/MonthlyGeneration.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

namespace {

const QString kTouTitle = QStringLiteral("系统提示");

void billRefuse(const QString& text) { MsgBox(text, vb::vbOKOnly, kTouTitle); }

QString billPlain(const Decimal& d) { return d.toPlainString(); }

} // namespace

frm分时电表电费帐单输入::frm分时电表电费帐单输入(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm分时电表电费帐单输入");
    setWindowTitle("分时电表电费帐单");
    Combo1 = named(new ComboBox(this), "Combo1");
    Text1 = named(new QLineEdit(this), "Text1");
    Command1 = named(new QPushButton("表具显示", this), "Command1");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setCols(7);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString("<序  |<表具编号                  |>单价          ||||   ");

    Frame1 = named(new QGroupBox("帐单信息", this), "Frame1");
    const auto box = [this](const char* name) { return named(new QLineEdit(Frame1), QString::fromLatin1(name)); };
    txtJB1 = box("txtJB1");
    txtJB2 = box("txtJB2");
    txtJB3 = box("txtJB3");
    txtFS1 = box("txtFS1");
    txtFS2 = box("txtFS2");
    txtFS3 = box("txtFS3");
    txtGS1 = box("txtGS1");
    txtGS2 = box("txtGS2");
    txtGS3 = box("txtGS3");
    txtPS1 = box("txtPS1");
    txtPS2 = box("txtPS2");
    txtPS3 = box("txtPS3");
    Text2 = box("Text2");
    Text2->setReadOnly(true);
    txtLV = box("txtLV");

    form::Fields bill(nullptr);
    const auto group = [&](const char* heading, const char* first, QLineEdit* a, QLineEdit* b, QLineEdit* c) {
        bill.add(new QLabel(QString::fromUtf8(heading), Frame1), 3).next();
        bill.add(first, a).add("单 价", b).add("金 额", c).next();
    };
    group("基本电费(契约电费)", "千瓦", txtJB1, txtJB2, txtJB3);
    group("峰时电费", "千瓦时", txtFS1, txtFS2, txtFS3);
    group("谷时电费", "千瓦时", txtGS1, txtGS2, txtGS3);
    group("平时电费", "千瓦时", txtPS1, txtPS2, txtPS3);
    bill.add("峰谷平金额", Text2).next();
    bill.add(new QLabel("力率调整金额", Frame1), 3).next();
    bill.add("力率金额", txtLV);
    form::column(Frame1, {bill.layout()});

    labShow = named(new QLabel(this), "labShow");
    txtXS = named(new QLineEdit(this), "txtXS");
    labCS = named(new QLineEdit(this), "labCS");
    labQYFY = named(new QLabel(this), "labQYFY");
    comQi = named(new QPushButton("契约电费按建筑面积分摊", this), "comQi");
    comSum = named(new QPushButton("测算单价", this), "comSum");
    comOK = named(new QPushButton("保 存", this), "comOK");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);

    form::Fields choice;
    choice.add("管理处", Combo1).next().add("总表年月", form::row({{Text1, 1}, Command1}));
    auto* left = form::column({choice.layout(), {MSFlexGrid1, 1}});
    form::Fields estimate;
    estimate.add("保留小数位数", txtXS).next();
    estimate.add("单价测算", form::row({{labCS, 1}, new QLabel("度/元", this)})).next();
    estimate.add(labQYFY, 2);
    auto* right = form::column({labShow, Frame1, estimate.layout(), form::row({comQi, comSum, form::stretch, comOK}),
                                form::stretch});
    form::column(this, {form::row({{left, 2}, {right, 3}}), StatusBar1});
    form::setStartingSize(*this, {900, 600});

    QWidget::setTabOrder(txtFS1, txtFS2);
    QWidget::setTabOrder(txtFS2, txtGS1);
    QWidget::setTabOrder(txtGS1, txtGS2);
    QWidget::setTabOrder(txtGS2, txtPS1);
    QWidget::setTabOrder(txtPS1, txtPS2);
    QWidget::setTabOrder(txtPS2, comSum);
    for (QLineEdit* b : {txtFS1, txtFS2, txtGS1, txtGS2, txtPS1, txtPS2})
        connect(b, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    const auto product = [this](QLineEdit* changed, QLineEdit* kwh, QLineEdit* price, QLineEdit* amount) {
        connect(changed, &QLineEdit::textChanged, this,
                [=, this] { ComputeProduct(changed, kwh, price, amount); });
    };
    for (QLineEdit* b : {txtJB1, txtJB2}) product(b, txtJB1, txtJB2, txtJB3);
    for (QLineEdit* b : {txtFS1, txtFS2}) product(b, txtFS1, txtFS2, txtFS3);
    for (QLineEdit* b : {txtGS1, txtGS2}) product(b, txtGS1, txtGS2, txtGS3);
    for (QLineEdit* b : {txtPS1, txtPS2}) product(b, txtPS1, txtPS2, txtPS3);
    for (QLineEdit* b : {txtFS3, txtGS3, txtPS3})
        connect(b, &QLineEdit::textChanged, this, [this, b] { ComputeEnergyTotal(b); });

    Combo1->Click = [this] { Combo1_Click(); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {comQi, [this] { comQi_Click(); }},
                    {comSum, [this] { comSum_Click(); }},
                    {comOK, [this] { comOK_Click(); }}});
    Form_Load();
}

void frm分时电表电费帐单输入::Form_Load()
{
    RunHandler(
        [this] {
            labQYFY->clear();
            Frame1->setEnabled(false);
            comOK->setEnabled(false);
            CenterInMDI(*this);
            Text1->setText(Today().toString("yyyyMM"));
            Combo1->Clear();
            for (const QString& entry : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo1->AddItem(entry);
            MSFlexGrid1->setRows(1);
            for (int c : {ColMeter, ColDbId, ColBillId}) MSFlexGrid1->setColWidth(c, 0);
        },
        ErrorBox::procedure("Form_Load"));
}

bool frm分时电表电费帐单输入::HasMeter() const
{
    return MSFlexGrid1->rows() > MSFlexGrid1->fixedRows() && MSFlexGrid1->row() >= MSFlexGrid1->fixedRows();
}

int frm分时电表电费帐单输入::CurrentMode() const
{
    return MSFlexGrid1->textMatrix(MSFlexGrid1->row(), ColMode).toInt();
}

void frm分时电表电费帐单输入::Combo1_Click() { ListMeters(); }
void frm分时电表电费帐单输入::Command1_Click() { ListMeters(); }

void frm分时电表电费帐单输入::ListMeters()
{
    if (Combo1->ListIndex() < 0) return billRefuse("请选择小区信息!");
    const QString month = Text1->text();
    if (month.isEmpty()) return billRefuse("未输入总表安装年月!");
    if (!IsMonthText(month)) return billRefuse("日期输入格式错误,请重新输入! 格式[yyyymm]");
    RunHandler(
        [&] {
            WaitCursor wait;
            const std::vector<tou::TouMeterRow> meters = tou::TouBillMeters(db(), OfficeCodeOf(Combo1->Text()), month);
            MSFlexGrid1->setRows(1);
            listedMonth_ = month;
            MSFlexGrid1->setRows(int(meters.size()) + 1);
            for (int i = 0; i < int(meters.size()); ++i) {
                const tou::TouMeterRow& m = meters[size_t(i)];
                const int r = i + 1;
                MSFlexGrid1->setTextMatrix(r, ColNo, QString::number(r));
                MSFlexGrid1->setTextMatrix(r, ColMeterText, m.meter + " [" + (m.inUse ? "使用中" : "已停用") + "]");
                MSFlexGrid1->setTextMatrix(r, ColPrice, m.billPrice ? billPlain(*m.billPrice) : QString());
                MSFlexGrid1->setTextMatrix(r, ColMeter, m.meter);
                MSFlexGrid1->setTextMatrix(r, ColDbId, QString::number(m.dbId));
                MSFlexGrid1->setTextMatrix(r, ColBillId, m.billId ? QString::number(*m.billId) : QString());
                MSFlexGrid1->setTextMatrix(r, ColMode, QString::number(m.mode));
            }
            if (!meters.empty()) {
                MSFlexGrid1->setRow(1);
                MSFlexGrid1->setCol(1);
                LoadBill();
            }
        },
        MeterErrorBox());
}

void frm分时电表电费帐单输入::MSFlexGrid1_Click() { RunHandler([this] { LoadBill(); }, MeterErrorBox()); }

void frm分时电表电费帐单输入::LoadBill()
{
    for (QLineEdit* b : {txtJB1, txtJB2, txtJB3, txtFS1, txtFS2, txtFS3, txtPS1, txtPS2, txtPS3, txtGS1, txtGS2, txtGS3,
                         txtLV, labCS, Text2})
        b->clear();
    if (!HasMeter()) return;
    const int row = MSFlexGrid1->row();
    MSFlexGrid1->setCol(MSFlexGrid1->fixedCols());
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
    const QString billId = MSFlexGrid1->textMatrix(row, ColBillId);
    if (!billId.isEmpty()) {
        if (const auto bill = tou::LoadTouBill(db(), billId.toLongLong())) {
            // Each amount after its kWh and price, so the stored amount is what stays.
            const std::pair<QLineEdit*, Decimal> boxes[] = {
                {txtJB1, bill->baseKw},       {txtJB2, bill->basePrice},    {txtJB3, bill->baseAmount},
                {txtFS1, bill->peakKwh},      {txtFS2, bill->peakPrice},    {txtFS3, bill->peakAmount},
                {txtPS1, bill->flatKwh},      {txtPS2, bill->flatPrice},    {txtPS3, bill->flatAmount},
                {txtGS1, bill->offPeakKwh},   {txtGS2, bill->offPeakPrice}, {txtGS3, bill->offPeakAmount},
                {labCS, bill->price},         {txtLV, bill->powerFactor}};
            for (const auto& [b, value] : boxes) b->setText(billPlain(value));
        }
    }
    Frame1->setEnabled(!MSFlexGrid1->textMatrix(row, ColMeterText).contains("已停用"));
    ApplyMode(CurrentMode());
}

void frm分时电表电费帐单输入::ApplyMode(int mode)
{
    const bool estimated = mode == 1 || mode == 2;
    for (QLineEdit* b : {txtJB1, txtJB2, txtJB3}) b->setEnabled(estimated);
    comQi->setEnabled(mode == 1);
    if (!estimated) comSum->setEnabled(false);
    comOK->setEnabled(estimated);
    txtLV->setEnabled(mode == 1);
    labShow->setText(mode == 1 ? "不计契约电费测算" : mode == 2 ? "计契约电费测算" : QString());
}

void frm分时电表电费帐单输入::ComputeProduct(QLineEdit* changed, QLineEdit* kwh, QLineEdit* price, QLineEdit* amount)
{
    if (changed->text().isEmpty()) return;
    RunHandler(
        [&] {
            amount->setText(
                billPlain(tou::BoxProduct(tou::BoxNumber(kwh->text()), tou::BoxNumber(price->text()))));
        },
        MeterErrorBox());
}

void frm分时电表电费帐单输入::ComputeEnergyTotal(QLineEdit* changed)
{
    if (changed->text().isEmpty()) return;
    RunHandler(
        [&] {
            Text2->setText(billPlain(tou::BoxSum(tou::BoxNumber(txtGS3->text()), tou::BoxNumber(txtPS3->text()),
                                                 tou::BoxNumber(txtFS3->text()))));
        },
        MeterErrorBox());
}

void frm分时电表电费帐单输入::comQi_Click()
{
    if (txtJB1->text().trimmed().isEmpty()) return billRefuse("请填写实耗数(千瓦时)!");
    if (txtJB2->text().trimmed().isEmpty()) return billRefuse("请填写单价!");
    RunHandler(
        [this] {
            txtJB3->setText(
                billPlain(tou::BoxProduct(tou::BoxNumber(txtJB1->text()), tou::BoxNumber(txtJB2->text()))));
            comSum->setEnabled(true);
        },
        MeterErrorBox());
}

namespace {
tou::TouBoxes billBoxes(const frm分时电表电费帐单输入& f)
{
    return {f.txtJB1->text(), f.txtJB2->text(), f.txtJB3->text(), f.txtFS1->text(), f.txtFS2->text(),
            f.txtFS3->text(), f.txtGS1->text(), f.txtGS2->text(), f.txtGS3->text(), f.txtPS1->text(),
            f.txtPS2->text(), f.txtPS3->text(), f.txtLV->text()};
}
} // namespace

void frm分时电表电费帐单输入::comSum_Click()
{
    comOK->setEnabled(true);
    const tou::TouBoxes boxes = billBoxes(*this);
    const QString refusal = tou::EstimateInputRefusal(boxes, txtXS->text());
    if (!refusal.isEmpty()) return billRefuse(refusal);
    if (!HasMeter()) return;
    RunHandler(
        [&] {
            const tou::EstimateOutcome outcome =
                tou::EstimatePrice(boxes, CurrentMode(), tou::EstimateDecimals(txtXS->text()));
            if (!outcome.refusal.isEmpty()) return billRefuse(outcome.refusal);
            labCS->setText(outcome.price);
        },
        MeterErrorBox());
}

void frm分时电表电费帐单输入::comOK_Click()
{
    if (!HasMeter()) return;
    const tou::TouBoxes b = billBoxes(*this);
    const auto empty = [](const QString& t) { return t.trimmed().isEmpty(); };
    if (empty(b.FS1) || empty(b.GS1) || empty(b.PS1)) return billRefuse("请填写实耗数(千瓦时)!");
    if (empty(b.FS2) || empty(b.GS2) || empty(b.PS2)) return billRefuse("请填写单价!");
    if (empty(labCS->text())) return billRefuse("单价未测算!");
    const bool saved = RunHandler(
        [&] {
            using tou::BoxNumber;
            const int row = MSFlexGrid1->row();
            tou::TouBillRecord bill;
            bill.master = MSFlexGrid1->textMatrix(row, ColMeter);
            bill.month = listedMonth_;
            // The base fee is stored whole or not at all.
            if (!empty(b.JB1) && !empty(b.JB2) && !empty(b.JB3)) {
                bill.baseKw = BoxNumber(b.JB1);
                bill.basePrice = BoxNumber(b.JB2);
                bill.baseAmount = BoxNumber(b.JB3);
            }
            bill.peakKwh = BoxNumber(b.FS1);
            bill.peakPrice = BoxNumber(b.FS2);
            bill.peakAmount = BoxNumber(b.FS3);
            bill.flatKwh = BoxNumber(b.PS1);
            bill.flatPrice = BoxNumber(b.PS2);
            bill.flatAmount = BoxNumber(b.PS3);
            bill.offPeakKwh = BoxNumber(b.GS1);
            bill.offPeakPrice = BoxNumber(b.GS2);
            bill.offPeakAmount = BoxNumber(b.GS3);
            bill.powerFactor = BoxNumber(b.LV);
            bill.price = BoxNumber(labCS->text());
            const std::optional<Decimal> fee = empty(b.JB3) ? std::nullopt : std::optional<Decimal>(BoxNumber(b.JB3));
            const tou::TouBillSaved result = tou::SaveTouBill(db(), bill, CurrentMode(), fee, currentUser().gUserId);
            labQYFY->setText(billPlain(result.coefficient));
            MSFlexGrid1->setTextMatrix(row, ColBillId, QString::number(result.id));
            MSFlexGrid1->setTextMatrix(row, ColPrice, labCS->text());
        },
        MeterErrorBox());
    if (saved) MsgBox("保存成功!", vb::vbInformation, kTouTitle);
}
