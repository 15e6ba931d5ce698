/*
 * Carries a bank debit from receivables to invoices by rules that work on values passed in and
 * keep no state apart from constant tables built on first use. Household room rows become details,
 * are indexed by id, and then fill the debit lines that sorted candidate rows are folded into.
 * Those lines are written to a workbook for the bank, and the reply is matched back purely by
 * position, so both steps need the same lines in the same order. Names, codes, accounts and
 * amounts of a line's items travel as joined texts whose pieces share one index; the invoice step
 * relies on that index to pick items out again.
 */
#include "collection/bankdebit/DebitRules.h"

#include "output/bill_file/BillFileLists.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

#include <QDir>
#include <QRegularExpression>

namespace bankdebit {

// The flags are tested in order of the work, so a later flag counts only once the earlier ones are
// set: an order that is confirmed but not exported still shows as not exported. Each branch
// switches on only the actions of its own stage; the finished stage switches on none.
DebitOrderState OrderStateOf(bool exported, bool confirmed, bool invoiced)
{
    DebitOrderState s;
    if (!exported) {
        s.text = QStringLiteral("文件未导出");
        s.image = 2;
        s.exportFile = s.deleteOrder = true;
    } else if (!confirmed) {
        s.text = QStringLiteral("扣缴尚未确认");
        s.image = 4;
        s.importReply = s.confirm = true;
    } else if (!invoiced) {
        s.text = QStringLiteral("发票尚未打印");
        s.image = 3;
        s.printInvoices = true;
    } else {
        s.text = QStringLiteral("扣缴处理完成");
        s.image = 3;
    }
    return s;
}

// Built once on the first call and returned by reference, so callers can keep the reference for
// the life of the program. Names are matched character by character, which makes the mix of
// full-width and half-width brackets significant. The order matters too: one name stands under
// both 509 and 623, and a search from the front yields 509.
const std::vector<std::pair<QString, QString>>& BankCodeTable()
{
    static const std::vector<std::pair<QString, QString>> table = [] {
        const char* const entries[][2] = {
            {"102", "中国工商银行"}, {"103", "中国农业银行"}, {"104", "中国银行"}, {"105", "中国建设银行"},
            {"201", "国家开发银行"}, {"202", "中国进出口银行"}, {"203", "中国农业发展银行"}, {"301", "交通银行"},
            {"302", "中信银行"}, {"303", "中国光大银行"}, {"304", "华夏银行"}, {"305", "中国民生银行"},
            {"306", "广东发展银行"}, {"307", "深圳发展银行"}, {"308", "招商银行"}, {"309", "兴业银行"},
            {"310", "上海浦东发展银行"}, {"313", "城市商业银行"}, {"314", "农村商业银行 (江苏)"}, {"315", "恒丰银行"},
            {"316", "浙商银行"}, {"317", "农村合作银行"},
            {"318", "渤海银行股份有限公司"}, {"319", "徽商银行股份有限公司"}, {"320", "镇银行有限责任公司"},
            {"401", "城市信用社"}, {"402", "农村信用社 (含北京农村商业银行)"}, {"403", "中国邮政储蓄银行"},
            {"501", "汇丰银行"}, {"502", "东亚银行"}, {"503", "南洋商业银行"}, {"504", "恒生银行(中国)有限公司"},
            {"505", "中国银行（香港）有限公司"}, {"506", "集友银行有限公司"}, {"507", "创兴银行有限公司"},
            {"509", "星展银行（中国）有限公司"}, {"510", "永亨银行（中国）有限公司"}, {"512", "永隆银行"},
            {"531", "花旗银行（中国）有限公司"}, {"532", "美国银行有限公司"}, {"533", "摩根大通银行(中国)有限公司"},
            {"561", "三菱东京日联银行(中国）有限公司"}, {"563", "日本三井住友银行股份有限公司"},
            {"564", "瑞穗实业银行（中国）有限公司"},
            {"565", "日本山口银行股份有限公司"}, {"591", "韩国外换银行股份有限公司"}, {"593", "友利银行(中国)有限公司"},
            {"594", "韩国产业银行"}, {"595", "新韩银行(中国)有限公司"}, {"596", "韩国中小企业银行有限公司"},
            {"597", "韩亚银行（中国）有限公司"}, {"621", "华侨银行（中国）有限公司"}, {"622", "大华银行（中国）有限公司"},
            {"623", "星展银行（中国）有限公司"}, {"631", "泰国盘谷银行 (大众有限公司)"},
            {"641", "奥地利中央合作银行股份有限公司"}, {"651", "比利时联合银行股份有限公司"},
            {"652", "比利时富通银行有限公司"}, {"661", "荷兰银行"}, {"662", "荷兰安智银行股份有限公司"}, {"671", "渣打银行"},
            {"672", "英国苏格兰皇家银行公众有限公司"}, {"691", "法国兴业银行（中国)有限公司"},
            {"694", "法国东方汇理银行股份有限公司"}, {"695", "法国外贸银行股份有限公司"}, {"711", "德国德累斯登银行股份公司"},
            {"712", "德意志银行（中国）有限公司"}, {"713", "德国商业银行股份有限公司"}, {"714", "德国西德银行股份有限公司"},
            {"715", "德国巴伐利亚州银行"}, {"716", "德国北德意志州银行"}, {"732", "意大利联合圣保罗银行股份有限公司"},
            {"741", "瑞士信贷银行股份有限公司"}, {"742", "瑞士银行"}, {"751", "加拿大丰业银行有限公司"},
            {"752", "加拿大蒙特利尔银行有限公司"}, {"761", "澳大利亚和新西兰银行集团有限公司"},
            {"771", "摩根士丹利国际银行（中国）有限公司"}, {"775", "联合银行(中国)有限公司"}, {"776", "荷兰合作银行有限公司"},
            {"781", "厦门国际银行"}, {"782", "法国巴黎银行（中国）有限公司"}, {"785", "华商银行"}, {"787", "华一银行"},
            {"969", "(澳门地区)银行"}, {"989", "(香港地区)银行"},
        };
        std::vector<std::pair<QString, QString>> out;
        for (const auto& e : entries) out.emplace_back(QString::fromUtf8(e[0]), QString::fromUtf8(e[1]));
        return out;
    }();
    return table;
}

// Needs the full name exactly as in the table; a short form finds nothing. The empty result is the
// signal that MissingBankCodeMessage later looks for, so it must not be replaced by a default
// code.
QString BankCodeOf(const QString& bankName)
{
    if (bankName.isEmpty()) return {};
    for (const auto& [code, name] : BankCodeTable())
        if (name == bankName) return code;
    return {};
}

namespace {

// Text without the separator comes back whole, so single values need no special case.
QString beforeFirst(const QString& text, QChar c)
{
    const int at = text.indexOf(c);
    return at < 0 ? text : text.left(at);
}

} // namespace

// Expects rows without a household first and then each household's rows together. Element 0 is
// always present and collects the rooms without a household; every later element is one household.
// Rooms are gathered in `location` and handed over only when the next household begins. For
// example, a household with rooms 101 and 102 in building A and 201 in building B ends up with "A
// 101 102,B 201".
std::vector<HouseholdDetail> BuildHouseholdDetails(const std::vector<HouseholdRoomRow>& rows)
{
    std::vector<HouseholdDetail> out(1);
    QString location, previousId, previousAddress;
    for (const HouseholdRoomRow& r : rows) {
        // A row with an empty id never opens an entry; its room is added to whichever entry is
        // current, which is why such rows have to come first.
        if (!r.householdId.isEmpty() && r.householdId != previousId) {
            // `location` still belongs to the previous entry here, so it must be stored before the
            // new entry is appended and the text is restarted.
            out.back().location = location;
            HouseholdDetail d;
            d.householdId = r.householdId;
            d.name = r.name;
            // Several numbers may be stored separated by commas; just the first is kept. A missing
            // value leaves the field empty.
            if (r.mobile) d.mobile = beforeFirst(*r.mobile, u',').trimmed();
            d.idType = QStringLiteral("身份证");
            if (r.idCard) d.idNumber = beforeFirst(*r.idCard, u' ');
            out.push_back(d);
            previousId = r.householdId;
            location = r.buildingAddress + u' ' + r.room;
        } else if (r.buildingAddress == previousAddress) {
            // A further room in the same building adds only its number; the address is written
            // again, after a comma, when the building changes.
            location += u' ' + r.room;
        } else {
            location += u',' + r.buildingAddress + u' ' + r.room;
        }
        previousAddress = r.buildingAddress;
    }
    // No following household triggers the hand-over for the last entry, so it happens here. With
    // no rows at all, this stores an empty text in element 0.
    out.back().location = location;
    return out;
}

// Leaves out the entry without a household, and keeps the first entry if an id occurs twice. The
// pointer-free copy means the index stays valid after `details` is gone.
QHash<QString, HouseholdDetail> IndexHouseholdDetails(const std::vector<HouseholdDetail>& details)
{
    QHash<QString, HouseholdDetail> index;
    index.reserve(qsizetype(details.size()));
    for (const HouseholdDetail& d : details)
        if (!d.householdId.isEmpty() && !index.contains(d.householdId)) index.insert(d.householdId, d);
    return index;
}

// Keeps the order in which the receivables were added, which is also the order of
// `receivableAmounts`.
QString CandidateLine::receivableIdText() const
{
    QStringList ids;
    ids.reserve(qsizetype(receivableIds.size()));
    for (qint64 id : receivableIds) ids << QString::number(id);
    return ids.join(u',');
}

QString GroupAmountText(Money amount) { return Decimal(amount).toPlainString(); }

// Reads the form BuildDebitLines writes, where each amount is preceded by "|". "|15|20" splits
// into an empty piece, 15 and 20, and gives amount 15 at index 0 and 20 at index 1. Empty text is
// a valid empty list, while text without the leading "|" or with one unreadable amount gives
// nullopt for the whole, so that no index can shift.
std::optional<std::vector<Money>> ParseGroupAmounts(const QString& text)
{
    std::vector<Money> out;
    if (text.isEmpty()) return out;
    const QStringList pieces = text.split(u'|');
    if (!pieces.front().isEmpty()) return std::nullopt;
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const auto amount = Money::parse(pieces[i]);
        if (!amount) return std::nullopt;
        out.push_back(*amount);
    }
    return out;
}

// Folds the rows in one pass, so rows of one household and account must be adjacent, and within
// them rows of one item name. Rows A 10, A 5 and B 20 of the same household and account give one
// line with names "A,B", group amounts 15 and 20, and total 35. Rows that are out of order would
// open a second line or repeat an item group.
CandidateLines BuildDebitLines(const std::vector<CandidateRow>& rows, const QHash<QString, HouseholdDetail>& details)
{
    CandidateLines out;
    QString groupName;
    Money groupAmount;
    // Adds the running amount to the last line, so it has to run before a new line is appended. On
    // the first row there is no line yet and it does nothing.
    const auto closeGroup = [&] {
        if (!out.lines.empty()) out.lines.back().groupAmounts += u'|' + GroupAmountText(groupAmount);
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const CandidateRow& r = rows[i];
        // The test for the first row comes first because it keeps `rows[i - 1]` from being read at
        // index 0. The same household with another account gets a line of its own.
        const bool newLine = i == 0 || r.householdId != rows[i - 1].householdId || r.account != rows[i - 1].account;
        if (newLine) {
            closeGroup();
            CandidateLine line;
            line.householdId = QString::number(r.householdId);
            // A household missing from the index still gets its line, with name, location, mobile
            // and identity fields left unfilled.
            if (const auto it = details.constFind(line.householdId); it != details.constEnd()) {
                line.name = it->name;
                line.location = it->location;
                line.mobile = it->mobile;
                line.idNumber = it->idNumber;
                line.idType = it->idType;
            }
            line.total = r.amount;
            line.province = r.province;
            line.city = r.city;
            line.bankCode = BankCodeOf(r.bank);
            line.itemCodes = r.itemCode;
            line.itemAccounts = r.itemAccount;
            line.itemNames = r.itemName;
            line.bank = r.bank;
            line.account = r.account;
            line.accountName = r.accountName;
            out.lines.push_back(std::move(line));
            groupName = r.itemName;
            groupAmount = r.amount;
        } else {
            CandidateLine& line = out.lines.back();
            // Groups are told apart by item name, not by code. The amount of a group is written
            // only when the next group starts, so `groupAmounts` lags one piece behind names,
            // codes and accounts until the line is closed.
            if (r.itemName != groupName) {
                line.itemNames += u',' + r.itemName;
                line.groupAmounts += u'|' + GroupAmountText(groupAmount);
                line.itemAccounts += u'|' + r.itemAccount;
                line.itemCodes += u'|' + r.itemCode;
                groupName = r.itemName;
                groupAmount = r.amount;
            } else {
                groupAmount += r.amount;
            }
            line.total += r.amount;
        }
        // Runs for new and continued lines alike, so ids and amounts stay parallel: index n in
        // both is the same receivable.
        out.lines.back().receivableIds.push_back(r.receivableId);
        out.lines.back().receivableAmounts.push_back(r.amount);
        out.total += r.amount;
    }
    // The last group of the last line has no successor to close it; without this call its amount
    // would be missing from the text.
    closeGroup();
    return out;
}

// Reports only the first line without a bank code, counted from 1 as the user sees it. An empty
// result means that every line has a code.
QString MissingBankCodeMessage(const std::vector<CandidateLine>& lines)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].bankCode.isEmpty())
            return QStringLiteral("第") + QString::number(i + 1) + QStringLiteral("行 ") + lines[i].name
                   + QStringLiteral(" 业主的开户行 ") + lines[i].bank
                   + QStringLiteral(" 未找到银行编号，可能输入了简称或非银联的银行名称");
    return {};
}

// Takes four digits for the year and 01 to 12 for the month; months 00 and 13 are refused.
bool IsDebitMonth(const QString& text)
{
    static const QRegularExpression month(QStringLiteral("^[0-9]{4}(0[1-9]|1[0-2])$"));
    return month.match(text).hasMatch();
}

// The name is taken from the blank onwards, blank included: entry "01 East", month M and sequence
// 5 give " East", M and "-05" in one text. An entry without a blank contributes no name. Two
// digits are a minimum width, so sequence 100 is written in full. CollectionFileName reads the
// sequence back from behind the last "-".
QString DebitOrderNumber(const QString& estateEntry, const QString& debitMonth, int sequence)
{
    const int blank = estateEntry.indexOf(u' ');
    const QString name = blank < 0 ? QString() : estateEntry.mid(blank);
    return name + debitMonth + u'-' + QStringLiteral("%1").arg(sequence, 2, 10, QChar(u'0'));
}

// The number becomes the start of a file name, so characters Windows forbids there and control
// characters are refused. Because `onlyDots` starts true, an empty number is refused as well as
// one made of dots alone.
bool IsBadMerchantNumber(const QString& merchantNo)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    bool onlyDots = true;
    for (const QChar c : merchantNo) {
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
        if (c != u'.') onlyDots = false;
    }
    return onlyDots;
}

// The sequence is the piece after the last "-", so a "-" within the estate's name does no harm. It
// is widened to five digits, "05" becoming "00005"; a piece that is no number is used as it
// stands.
QString CollectionFileName(const QString& merchantNo, const QDate& day, const QString& orderNumber)
{
    const QString piece = orderNumber.section(u'-', -1);
    bool numeric = false;
    const qint64 value = piece.toLongLong(&numeric);
    const QString sequence = numeric && value >= 0 ? QStringLiteral("%1").arg(value, 5, 10, QChar(u'0')) : piece;
    return merchantNo + QStringLiteral("_S02") + day.toString(QStringLiteral("yyyyMMdd")) + u'_' + sequence
           + QStringLiteral(".xlsx");
}

// Accepts both kinds of path separator, since the later of the two positions is taken. A path
// ending in "batch.xlsx" gives "batch_rnt.xlsx", without the folder.
QString ReplyFileName(const QString& exportPath)
{
    QString name = exportPath;
    const int slash = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    if (slash >= 0) name = name.mid(slash + 1);
    const QStringList pieces = name.split(u'.');
    return pieces.value(0) + QStringLiteral("_rnt.") + pieces.value(1);
}

// The bank file carries amounts in fen without a decimal point, so 12.34 becomes "1234".
// ReadDebitReply compares against the same text turned into a number.
QString FenText(Money amount)
{
    return (amount * 100).format(0);
}

// Row 1 is the header and line i, counted from 0, goes to row i + 2. ReadDebitReply depends on
// this layout: sequence in column 1, account in column 5 and fen amount in column 11. Moving a
// column here means moving it there.
void WriteCollectionWorkbook(const QString& path, const CollectionHeader& header, const std::vector<FileLine>& lines)
{
    xl::Workbook book = xl::Workbook::create();
    xl::Worksheet& sheet = book.addSheet(QStringLiteral("数据"));
    sheet.setVisible(true);
    sheet.range(1, 1, 1, 6).setNumberFormat(QStringLiteral("@"));
    // The count comes from `lines` but the total comes from the header, so the caller must pass a
    // total that belongs to these lines.
    const QStringList head = {QStringLiteral("S"), header.merchantNo, header.day.toString(QStringLiteral("yyyyMMdd")),
                              QString::number(lines.size()), FenText(header.total), header.businessType};
    for (int c = 0; c < head.size(); ++c) sheet.setText(1, c + 1, head[c]);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = int(i) + 2;
        const FileLine& l = lines[i];
        // The text format keeps leading zeros and long account numbers intact. It reaches beyond
        // the twelve cells filled below and so covers column 20, where the reply's return code is
        // read and has to be text.
        sheet.range(r, 1, r, 21).setNumberFormat(QStringLiteral("@"));
        const QStringList cells = {QStringLiteral("%1").arg(i + 1, 6, 10, QChar(u'0')), QString(), l.bankCode,
                                   QStringLiteral("00"), l.account, l.accountName, l.province, l.city, l.bankName,
                                   QStringLiteral("0"), FenText(l.amount), QStringLiteral("CNY")};
        for (int c = 0; c < cells.size(); ++c) sheet.setText(r, c + 1, cells[c]);
    }
    book.saveAs(path);
}

QString BankFileFolder()
{
    return GetSetting(QStringLiteral("Folders"), QStringLiteral("银行代收文件"),
                      QDir(dataFolder()).filePath(QStringLiteral("银行代收文件")));
}

// Each entry is a code, a blank and its meaning. The reply reader matches the part before the
// first blank and stores the whole entry as the remark, so a new entry must keep this form.
const QStringList& ReturnCodeList()
{
    static const QStringList list = {
        QStringLiteral("0000 处理成功"),
        QStringLiteral("2002 商户审核不通过（最终结果，全部失败，明细全部为2002状态）"),
        QStringLiteral("2004 银联网络不通过受理（最终结果，全部失败，明细全部为2004状态）"),
        QStringLiteral("2006 银联网络不通过复核（最终结果，全部失败，明细全部为2006状态）"),
        QStringLiteral("3001 查开户方原因"), QStringLiteral("3002 没收卡"), QStringLiteral("3003 不予承兑"),
        QStringLiteral("3004 无效卡号 "), QStringLiteral("3005 受卡方与安全保密部门联系"), QStringLiteral("3006 已挂失卡"),
        QStringLiteral("3007 被窃卡"), QStringLiteral("3008 余额不足"), QStringLiteral("3009 无此账户"),
        QStringLiteral("3010 过期卡"), QStringLiteral("3011 密码错"), QStringLiteral("3012 不允许持卡人进行的交易"),
        QStringLiteral("3013 超出提款限额"), QStringLiteral("3014 原始金额不正确"), QStringLiteral("3015 超出取款次数限制"),
        QStringLiteral("3016 已挂失折"), QStringLiteral("3017 账户已冻结"), QStringLiteral("3018 已清户"),
        QStringLiteral("3019 原交易已被取消或冲正"), QStringLiteral("3020 账户被临时锁定"), QStringLiteral("3021 未登折行数超限"),
        QStringLiteral("3022 存折号码有误"), QStringLiteral("3023 当日存入的金额当日不能支取"),
        QStringLiteral("3024 日期切换正在处理"), QStringLiteral("3025 PIN格式出错"), QStringLiteral("3026 发卡方保密子系统失败"),
        QStringLiteral("3027 原始交易不成功"), QStringLiteral("3028 系统忙，请稍后再提交"), QStringLiteral("3029 交易已被冲正"),
        QStringLiteral("3030 账号错误"), QStringLiteral("3031 账号户名不符"), QStringLiteral("3032 账号货币不符"),
        QStringLiteral("3033 无此原交易"), QStringLiteral("3034 非活期账号"), QStringLiteral("3035 找不到原记录"),
        QStringLiteral("3036 货币错误"), QStringLiteral("3037 磁卡未生效"), QStringLiteral("3038 非通兑户"),
        QStringLiteral("3039 账户已关户"), QStringLiteral("3040 金额错误"), QStringLiteral("3041 非存折户"),
        QStringLiteral("3042 交易金额小于该储种的最低支取金额"), QStringLiteral("3043 未与银行签约"),
        QStringLiteral("3044 超时拒付"), QStringLiteral("3045 合同（协议）号在协议库里不存在"),
        QStringLiteral("3046 合同（协议）号还没有生效"), QStringLiteral("3047 合同（协议）号已撤销"),
        QStringLiteral("3048 业务已经清算，不能撤销"), QStringLiteral("3049 业务已被拒绝，不能撤销"),
        QStringLiteral("3050 业务已撤销"), QStringLiteral("3051 重复业务"), QStringLiteral("3052 找不到原业务"),
        QStringLiteral("3053 批量回执包未到规定最短回执期限（M日）"), QStringLiteral("3054 批量回执包超过规定最长回执期限（N日）"),
        QStringLiteral("3055 当日通兑业务累计金额超过规定金额"), QStringLiteral("3056 退票"), QStringLiteral("3057 账户状态错误"),
    };
    return list;
}

// `row` counts sheet rows and `line` counts debit lines, which are one apart because of the header
// row.
QString ReplyMismatch::message() const
{
    return QStringLiteral("银行回复文件第") + QString::number(row) + QStringLiteral("行与扣缴明细第") + QString::number(line)
           + QStringLiteral("行不符，导入失败");
}

namespace {

// A cell read as a whole number: a number cell, or text of digits.
std::optional<qint64> wholeNumberOf(const xl::CellValue& v)
{
    const auto parsed = Decimal::parse(v.toText().trimmed());
    if (!parsed) return std::nullopt;
    // Rounding to a whole and scaling back shows whether a fraction was lost: 12.00 returns as
    // 12.00 and counts as 12, while 12.5 returns as 13.0 and is refused.
    const Decimal whole = parsed->rescaled(0, Rounding::HalfAwayFromZero);
    if (whole.rescaled(parsed->scale(), Rounding::HalfAwayFromZero).mantissa() != parsed->mantissa()) return std::nullopt;
    return whole.mantissa();
}

} // namespace

// Goes through the debit lines, not the sheet, so result n belongs to line n and rows beyond the
// last line are not looked at. Sequence, account and amount are checked only where the cell is
// filled. The first contradiction ends the import with a mismatch, and none of the results read so
// far are returned.
ReplyOutcome ReadDebitReply(const xl::Worksheet& sheet, const std::vector<FileLine>& lines)
{
    ReplyRead read;
    const QStringList& codes = ReturnCodeList();
    for (int i = 1; i <= int(lines.size()); ++i) {
        const int row = i + 1;
        const FileLine& line = lines[size_t(i - 1)];
        const xl::CellValue a = sheet.value(row, 1);
        const xl::CellValue e = sheet.value(row, 5);
        const xl::CellValue k = sheet.value(row, 11);
        if (!a.isEmpty() && !a.toText().isEmpty() && wholeNumberOf(a) != std::optional<qint64>(i))
            return ReplyMismatch{row, i};
        // Accounts are compared as text, character for character, so leading zeros count.
        if (!e.isEmpty() && !e.toText().isEmpty() && e.toText() != line.account) return ReplyMismatch{row, i};
        if (!k.isEmpty() && !k.toText().isEmpty() && wholeNumberOf(k) != FenText(line.amount).toLongLong())
            return ReplyMismatch{row, i};

        const xl::CellValue t = sheet.value(row, 20);
        ReplyLine out;
        // Only the text "0000" means success. A numeric zero in this cell counts as a failure, as
        // does an empty cell.
        if (t.isText() && t.toText() == QStringLiteral("0000")) {
            out.succeeded = true;
        } else {
            ++read.failures;
            const QString text = t.isText() ? t.toText() : QString();
            // A missing code is a plain failure without mark or remark. Any other content is
            // marked red, and the remark is filled only when the code is text found in the list,
            // so an unknown code stays red with an empty remark.
            if (!t.isEmpty() && !t.toText().isEmpty()) {
                out.red = true;
                if (t.isText())
                    for (const QString& entry : codes)
                        if (beforeFirst(entry, u' ') == text) {
                            out.remark = entry;
                            break;
                        }
            }
        }
        read.lines.push_back(out);
    }
    return read;
}

// Reduces each item to the part before its first blank, "101 A" to "101", which is the form the
// lines' item codes are compared with.
QStringList InvoiceGroup::codes() const
{
    QStringList out;
    for (const QString& item : items) out << beforeFirst(item, u' ');
    return out;
}

// Reads "X {101 A,105 B}" as invoicing item X with two items. The text must have " {" and end in
// "}", and the part before the brace must not be blank; otherwise the result is nullopt.
std::optional<InvoiceGroup> ParseInvoiceGroup(const QString& text)
{
    const int brace = text.indexOf(QStringLiteral(" {"));
    if (brace < 0 || !text.endsWith(u'}')) return std::nullopt;
    InvoiceGroup g;
    g.invoicingItem = text.left(brace).trimmed();
    if (g.invoicingItem.isEmpty()) return std::nullopt;
    // The 3 taken off the length accounts for the blank, the opening brace and the closing brace.
    const QString inside = text.mid(brace + 2, text.size() - brace - 3);
    // Splitting an empty text would give one empty item, so "X {}" is kept as a group without
    // items.
    if (!inside.isEmpty()) g.items = inside.split(u',');
    return g;
}

// Writes the form ParseInvoiceGroup reads. Items are joined by commas, so an item containing a
// comma would be read back as two.
QString InvoiceGroupText(const InvoiceGroup& group)
{
    return group.invoicingItem + QStringLiteral(" {") + group.items.join(u',') + u'}';
}

// Has to match the "lineId|code" keys of the set of items already invoiced, for example "12|101";
// a different form here would let such items be invoiced again.
QString InvoicedKey(qint64 lineId, const QString& itemCode)
{
    return QString::number(lineId) + u'|' + itemCode;
}

// Builds at most one invoice per successfully debited line, holding the group's items that the
// line has and that are not yet invoiced. Items follow the group's order, not the line's. With
// codes "101|105", names "A,B" and amounts 15 and 20, a group of 105 alone finds index 1 and
// invoices B for 20.
std::vector<GroupInvoice> BuildDebitInvoices(const InvoiceGroup& group, const std::vector<InvoiceSourceLine>& lines,
                                             const QString& monthRange, const QSet<QString>& invoiced)
{
    std::vector<GroupInvoice> out;
    const QStringList groupCodes = group.codes();
    const QStringList idTypes = bill_file::payerIdTypeList();
    for (const InvoiceSourceLine& line : lines) {
        if (!line.succeeded) continue;
        const QStringList codes = line.itemCodes.split(u'|');
        const QStringList names = line.itemNames.split(u',');
        const QStringList accounts = line.itemAccounts.split(u'|');
        GroupInvoice built;
        built.lineId = line.lineId;
        bill_file::BatchInvoice& inv = built.shown;
        QStringList itemCodes, itemAccounts, itemAmounts, itemNames;
        for (const QString& code : groupCodes) {
            const int k = codes.indexOf(code);
            // An item without a name or an amount in the line has nothing to invoice.
            if (k < 0 || k >= names.size() || size_t(k) >= line.groupAmounts.size()
                || invoiced.contains(InvoicedKey(line.lineId, code)))
                continue;
            // A missing account becomes an empty text here, whereas a missing name or amount has
            // already excluded the item.
            const DebitInvoiceItem item{code, names[k], accounts.value(k), line.groupAmounts[size_t(k)]};
            const QString amount = GroupAmountText(item.amount);
            // Every item ends with its own "|", the last one included.
            inv.ItemLines += item.name + u',' + amount + u',' + monthRange + u'|';
            itemCodes << u'\'' + code + u'\'';
            itemAccounts << item.account;
            itemAmounts << amount;
            itemNames << item.name;
            built.total += item.amount;
            built.items.push_back(item);
        }
        // A line whose items are all outside the group or already invoiced gives no invoice, so
        // the result can be shorter than `lines`; `lineId` links each invoice to its line.
        if (built.items.empty()) continue;
        inv.InvoiceItem = group.invoicingItem;
        inv.PayerKind = QStringLiteral("0 个人");
        inv.PayerPhone = line.mobile;
        // List entries are compared by the text after their first blank, but the whole entry is
        // stored. An empty or unlisted type leaves the field unset.
        for (const QString& entry : idTypes)
            if (entry.section(u' ', 1) == line.idType && !line.idType.isEmpty()) {
                inv.PayerIdType = entry;
                break;
            }
        inv.PayerIdNumber = line.idNumber;
        inv.PayerName = line.payerName;
        inv.TotalAmount = built.total.toString();
        inv.ChargeItemCodes = itemCodes.join(u',');
        inv.AccountCodes = itemAccounts.join(u',');
        inv.ItemAmounts = itemAmounts.join(u',');
        inv.ItemNames = itemNames.join(u',');
        inv.SourceRow = QString::number(line.gridRow);
        out.push_back(std::move(built));
    }
    return out;
}

// Copies the shown part in the same order, so a position in the result is also the position in
// `invoices`.
bill_file::BatchInvoices ShownInvoices(const std::vector<GroupInvoice>& invoices)
{
    bill_file::BatchInvoices out;
    out.reserve(invoices.size());
    for (const GroupInvoice& i : invoices) out.push_back(i.shown);
    return out;
}

} // namespace bankdebit
