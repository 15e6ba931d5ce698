// The six intakes of the custom receipt print screen: each reads the values its caller handed
// over, loads the format and fills the receipt in hand and the page's boxes.
#include "receipts/custom/frm自定义票据打印.h"

#include "platform/AmountInCapitals.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

using namespace custom_receipt;

namespace {

// Shown when a line finds no 项目 box carrying its number in the chosen format.
const QString kIntakeLinesMessage =
    QStringLiteral("您所选择的自定义票据格式的行数少于应打票据的行数，请重新选择自定义票据格式");

QString intakeDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// An amount as a line box shows it: no fixed decimals ("25", "12.5").
QString intakePlain(Money m) { return Decimal(m).toPlainString(); }

// A rate fraction as "#0.00%".
QString intakePercent(Money rate) { return (rate * 100).format(2) + QLatin1Char('%'); }

// The format name of a receipt-type text: its second word at single blanks.
QString intakeSecondWord(const QString& typeText) { return typeText.split(QLatin1Char(' ')).value(1); }

} // namespace

void frm自定义票据打印::runIntake()
{
    // The final else takes whatever type is not named above it. A new alternative in the variant
    // needs its own branch, because 获取装修票据数据 would throw std::bad_variant_access on it.
    std::visit(
        [this](const auto& values) {
            using T = std::decay_t<decltype(values)>;
            if constexpr (std::is_same_v<T, FrontDeskReceiptValues>) 获取前台收款数据();
            else if constexpr (std::is_same_v<T, MajorOwnerReceiptValues>) 获取大业主收款数据();
            else if constexpr (std::is_same_v<T, OnlineReceiptValues>) 获取线上收费数据();
            else if constexpr (std::is_same_v<T, InternalExchangeReceiptValues>) 获取内换票处理数据();
            else if constexpr (std::is_same_v<T, ReceiptExchangeValues>) 获取调换票处理数据();
            else 获取装修票据数据();
        },
        request_.values);
}

void frm自定义票据打印::refuse(const QString& message)
{
    // An empty message refuses silently, for a failure the user has already been told about.
    if (!message.isEmpty()) MsgBox(message);
    // Refusing does not unwind the intake: the caller decides whether to go on filling boxes,
    // while Command1 stays disabled.
    refused_ = true;
    Command1->setEnabled(false);
}

bool frm自定义票据打印::loadOrRefuse(const QString& formatName)
{
    // On failure loadReported_ tells whether loading already showed its own message, so that the
    // user does not get two.
    if (初始化(formatName)) return true;
    refuse(loadReported_ ? QString() : QStringLiteral("没有找到自定义票据格式设置"));
    return false;
}

bool frm自定义票据打印::showLine(int n, const QStringList& texts)
{
    // The order of the sets is the order of the texts passed in: 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额. A
    // change here must be made in both callers too.
    static const BoxSet kLineSets[] = {BoxSet::TextXM, BoxSet::TextZY, BoxSet::TextDW, BoxSet::TextSL,
                                       BoxSet::TextDJ, BoxSet::TextJE, BoxSet::TextSLV, BoxSet::TextSE};
    bool hasItemBox = false;
    for (size_t s = 0; s < std::size(kLineSets); ++s) {
        // A missing or null text leaves its boxes as they are, whereas an empty non-null text
        // clears them. With the six texts of takeOwnLines, TextSLV and TextSE are skipped. The
        // item text is exempt from this test, so texts must hold at least one entry.
        if (s > 0 && (s >= size_t(texts.size()) || texts[qsizetype(s)].isNull())) continue;
        auto& set = boxes(kLineSets[s]);
        // Boxes start at index 1. Each box tagged with this line number gets the text, not just
        // the first one.
        for (size_t i = 1; i < set.size(); ++i)
            if (set[i]->Tag.toInt() == n) {
                set[i]->setText(texts[qsizetype(s)]);
                if (s == 0) hasItemBox = true;
            }
        // 项目 is handled first, so a line without an item box is turned down before anything of it
        // is written to the other sets.
        if (s == 0 && !hasItemBox) return false;
    }
    return true;
}

QString frm自定义票据打印::firstFieldText(const QString& name) const
{
    // The lowest index wins when several boxes carry the same field name; with no match the result
    // is an empty string.
    for (size_t i = 1; i < Text1.size(); ++i)
        if (Text1[i]->Tag == name) return Text1[i]->text();
    return {};
}

void frm自定义票据打印::fillFields(const std::vector<std::pair<QString, QString>>& values)
{
    // Each box with a matching tag is filled, and boxes whose name is not in the list keep their
    // text. If a name occurs twice in the list, the later pair wins.
    for (size_t i = 1; i < Text1.size(); ++i)
        for (const auto& [name, text] : values)
            if (Text1[i]->Tag == name) {
                Text1[i]->setText(text);
                if (name == QStringLiteral("合计金额")) Text1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
}

// The collection screens' lines, typed: an absent figure is taken as 0.
void frm自定义票据打印::takeCollectedLines(const std::vector<data::receipts::ReceiptLine>& lines, bool totalTax)
{
    // Line numbers shown to showLine count from 1. The first line that does not fit ends the loop,
    // so later lines reach neither mLines nor the total.
    for (size_t k = 0; k < lines.size(); ++k)
        if (!takeCollectedLine(int(k) + 1, lines[k], totalTax)) return;
}

bool frm自定义票据打印::takeCollectedLine(int n, const data::receipts::ReceiptLine& given, bool totalTax)
{
    data::receipts::ReceiptLine line;
    line.项目 = given.项目;
    line.摘要 = given.摘要;
    line.单位 = given.单位;
    // The three figures are resolved once, so that the stored line, the total and the boxes all
    // use the same values.
    const Money quantity = given.数量.value_or(Money()), price = given.单价.value_or(Money()), amount = given.金额.value_or(Money());
    line.数量 = quantity;
    line.单价 = price;
    line.金额 = amount;
    line.税率 = given.税率;
    line.税额 = given.税额;
    line.科目代号 = given.科目代号;
    line.收费项目代号 = given.收费项目代号;
    line.应税科目 = given.应税科目;
    line.非日常 = given.非日常;
    // The line is stored and counted before it is shown, so a refused line is still part of mLines
    // and mTotalAmount.
    mLines.push_back(line);
    mTotalAmount += amount;
    // Only the front desk intake asks for this sum; for the other two collection intakes mTotalTax
    // stays zero.
    if (totalTax) mTotalTax += line.税额;
    // A rate of 0.06 shows as "6.00%", while quantity, price, amount and tax appear without fixed
    // decimals.
    if (showLine(n, {line.项目, line.摘要, line.单位, intakePlain(quantity), intakePlain(price), intakePlain(amount),
                     intakePercent(line.税率), intakePlain(line.税额)}))
        return true;
    refuse(kIntakeLinesMessage);
    return false;
}

// The exchange and renovation lines: their texts shown as handed over, in 项目 to 金额 only.
void frm自定义票据打印::startOwnIntake()
{
    // Must run before takeOwnLines, which adds to the total and appends to the lines. These
    // intakes always record cash and use today as both issue and payment date; mPreIssued,
    // mAddress and mTaxAmount are not set here.
    mTotalAmount = Money();
    mTotalTax = Money();
    mPayMethod = QStringLiteral("现金");
    mLines.clear();
    mIssueDate = intakeDate(Today());
    mPayDate = mIssueDate;
}

void frm自定义票据打印::takeOwnLines(const std::vector<data::receipts::ReceiptLine>& lines)
{
    for (size_t k = 0; k < lines.size(); ++k) {
        const data::receipts::ReceiptLine& given = lines[k];
        data::receipts::ReceiptLine line;
        line.项目 = given.项目;
        line.摘要 = given.摘要;
        line.单位 = given.单位;
        line.数量 = given.数量.value_or(Money());
        line.单价 = given.单价.value_or(Money());
        line.金额 = given.金额.value_or(Money());
        line.科目代号 = given.科目代号;
        line.收费项目代号 = given.收费项目代号;
        mLines.push_back(line);
        // value_or gave 金额 a value above, so the dereference cannot meet an empty optional.
        mTotalAmount += *line.金额;
        // Only 项目 to 金额 are shown; a quantity not handed over shows empty.
        const QString quantity = given.数量 ? intakePlain(*given.数量) : QString();
        // Price and amount have two fixed decimals here, unlike in takeCollectedLine: a price of
        // 12.5 shows as "12.50". As there, the line is already stored and counted when it is
        // refused.
        if (!showLine(int(k) + 1, {line.项目, line.摘要, line.单位, quantity, line.单价->format(2), line.金额->format(2)})) {
            refuse(kIntakeLinesMessage);
            return;
        }
    }
}

void frm自定义票据打印::fillOwnFields(const QString& payer, bool withPayer)
{
    // Reads mTotalAmount and mIssueDate, so the lines must have been taken first. The receipt
    // number is only a placeholder text at this point.
    std::vector<std::pair<QString, QString>> values{
        {QStringLiteral("合计金额"), mTotalAmount.toString()},
        {QStringLiteral("大写"), AmountInCapitals(mTotalAmount.toString())},
        {QStringLiteral("备注"), QString()},
        {QStringLiteral("开票日期"), mIssueDate},
        {QStringLiteral("票据编号"), QStringLiteral("<打印时自动生成>")},
        {QStringLiteral("开票人"), currentUser().gUserName},
    };
    // Without the pair the 付款人 box is left untouched; an empty payer in the list would clear it
    // instead.
    if (withPayer) values.push_back({QStringLiteral("付款人"), payer});
    fillFields(values);
}

// The fields every collection intake fills: payer, totals, remark, dates, issuer, address and how
// it was paid.
void frm自定义票据打印::fillCollectedFields(const QString& payer, const QString& remark, const QString& address,
                                         const QString& payMethod, const QString& issueKind,
                                         std::vector<std::pair<QString, QString>> more)
{
    // The common fields go after the caller's own, so they prevail in fillFields if a name is in
    // both.
    more.insert(more.end(), {
        {QStringLiteral("付款人"), payer},
        {QStringLiteral("合计金额"), mTotalAmount.toString()},
        {QStringLiteral("大写"), AmountInCapitals(mTotalAmount.toString())},
        {QStringLiteral("备注"), remark},
        {QStringLiteral("开票日期"), mIssueDate},
        {QStringLiteral("票据编号"), QStringLiteral("<打印完成后自动生成>")},
        {QStringLiteral("开票人"), currentUser().gUserName},
        {QStringLiteral("地址"), address},
        {QStringLiteral("收款方式"), payMethod},
        {QStringLiteral("开票方式"), issueKind},
    });
    fillFields(more);
}

void frm自定义票据打印::获取前台收款数据()
{
    const auto& v = std::get<FrontDeskReceiptValues>(request_.values);
    mTotalAmount = Money();
    mTotalTax = Money();
    // Only the second piece counts: "A B" gives "B". A text without a blank, or with two blanks
    // after its first word, gives an empty name.
    const QString formatName = intakeSecondWord(v.Combo2);
    mPayMethod = v.Combo1;
    mLines.clear();
    mIssueDate = intakeDate(v.DTPicker1);
    mPreIssued = v.Check2 ? 1 : 0;
    mPayDate = intakeDate(v.DTPicker1);
    mAddress = v.Text5_2;
    // The caption of Check4 decides whether a household or a car owner is linked; with any other
    // caption, or Check4 off, neither id is set here.
    if (v.Check4 && v.Check4Caption == QStringLiteral("票据记录对应业户信息")) {
        mHouseholdId = v.Text2_0Tag;
    } else if (v.Check4 && v.Check4Caption == QStringLiteral("票据记录对应车主信息")) {
        // Only "DJ_ID=" or "CW_ID=" with a whole number links a car owner.
        const QStringList tag = v.Text2_5Tag.split(QLatin1Char('='));
        bool whole = false;
        // "DJ_ID=12" sets mParkingRegId to "12". "DJ_ID=" fails the number test and "DJ_ID=1=2"
        // splits into three pieces, so neither links anything.
        if (tag.size() == 2) tag[1].toLongLong(&whole);
        if (whole && tag[0] == QStringLiteral("DJ_ID")) mParkingRegId = tag[1];
        else if (whole && tag[0] == QStringLiteral("CW_ID")) mParkingSpaceId = tag[1];
    }
    mTaxAmount = v.tax;
    // Lines are matched against the boxes of the loaded format, so loading comes first. On refusal
    // the header values above are already set, but no line or field is filled.
    if (!loadOrRefuse(formatName)) return;
    takeCollectedLines(v.lines, true);
    // The selected option picks the source of the name. With neither selected no 户名 pair is
    // passed, and that box keeps its text.
    const QString holder = v.Option3_0 ? v.Text2_1 : v.Option3_1 ? v.Text2_5 : QString();
    std::vector<std::pair<QString, QString>> holderField;
    if (v.Option3_0 || v.Option3_1) holderField.push_back({QStringLiteral("户名"), holder});
    // A pre-issued receipt shows "预开" and no payment method, although mPayMethod still holds the
    // choice from Combo1.
    fillCollectedFields(v.Text5_0, v.Text5_4, v.Text5_2, v.Check2 ? QString() : v.Combo1,
                        v.Check2 ? QStringLiteral("预开") : QString(), holderField);
}

void frm自定义票据打印::获取大业主收款数据()
{
    const auto& v = std::get<MajorOwnerReceiptValues>(request_.values);
    mTotalAmount = Money();
    mTotalTax = Money();
    const QString formatName = intakeSecondWord(v.Combo2);
    mPayMethod = v.Combo1;
    mLines.clear();
    // Issue and payment dates come from separate pickers here, whereas the front desk uses one for
    // both.
    mIssueDate = intakeDate(v.DTPicker2);
    mPreIssued = v.Check2 ? 1 : 0;
    mPayDate = intakeDate(v.DTPicker1);
    mAddress = v.Text5_2;
    mTaxAmount = v.tax;
    if (!loadOrRefuse(formatName)) return;
    takeCollectedLines(v.lines, false);
    // The payer text also serves as 户名.
    fillCollectedFields(v.Text5_0, v.Text5_4, v.Text5_2, v.Check2 ? QString() : v.Combo1,
                        v.Check2 ? QStringLiteral("预开") : QString(), {{QStringLiteral("户名"), v.Text5_0}});
}

void frm自定义票据打印::获取线上收费数据()
{
    const auto& v = std::get<OnlineReceiptValues>(request_.values);
    mTotalAmount = Money();
    mTotalTax = Money();
    const QString formatName = intakeSecondWord(v.Combo3);
    mPayMethod = v.Text2_1;
    mLines.clear();
    mIssueDate = intakeDate(v.DTPicker3);
    // Taken as text exactly as handed over, without passing through intakeDate like the issue
    // date.
    mPayDate = v.Text2_0;
    // Set explicitly because this intake has no pre-issue choice; the same holds for the empty
    // 开票方式 passed below.
    mPreIssued = 0;
    mAddress = v.Text5_2;
    mHouseholdId = v.Picture2Tag;
    mTaxAmount = v.tax;
    if (!loadOrRefuse(formatName)) return;
    takeCollectedLines(v.lines, false);
    fillCollectedFields(v.Text5_0, v.Text5_4, v.Text5_2, v.Text2_1, QString(), {{QStringLiteral("户名"), v.Text5_0}});
}

void frm自定义票据打印::获取内换票处理数据()
{
    const auto& v = std::get<InternalExchangeReceiptValues>(request_.values);
    startOwnIntake();
    // The whole text is the format name here; the collection intakes take only its second word.
    if (!loadOrRefuse(v.Combo2)) return;
    takeOwnLines(v.lines);
    fillOwnFields(v.Text7_0, true);
}

void frm自定义票据打印::获取调换票处理数据()
{
    const auto& v = std::get<ReceiptExchangeValues>(request_.values);
    startOwnIntake();
    if (!loadOrRefuse(v.formatName)) return;
    takeOwnLines(v.lines);
    fillOwnFields(v.Text3_6, true);
}

void frm自定义票据打印::获取装修票据数据()
{
    const auto& v = std::get<RenovationReceiptValues>(request_.values);
    startOwnIntake();
    if (!loadOrRefuse(v.formatName)) return;
    takeOwnLines(v.lines);
    // An empty payer means the box is not written at all, so whatever text it has remains.
    fillOwnFields(v.payer, !v.payer.isEmpty());
}
