#include "receipts/vat_files/UnstoredInvoices.h"

#include "data/receipts/ReceiptConditions.h"
#include "data/receipts/ReceiptData.h"
#include "platform/GbkTextFiles.h"
#include "platform/HandlerErrors.h"
#include "platform/Http.h"
#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "receipts/vat_files/ClaimedOriginals.h"
#include "receipts/vat_files/InterfaceFolders.h"
#include "shell/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <map>

namespace vat_files {

namespace {

// Document number → how many tokens hold it.
QHash<QString, int>& unstoredInHand()
{
    static QHash<QString, int> inHand;
    return inHand;
}

// What an import file says was printed; nullopt when it is missing or not one of ours.
struct PrintedInvoice {
    data::receipts::IssuedReceipt receipt;
    Money amount;
};

Money unstoredIncludingTax(const Decimal& net, const Decimal& rate)
{
    return Money::fromDecimal(net.times(rate.plus(Decimal::fromScaled(1, 0)), 6, Rounding::HalfAwayFromZero), 2,
                              Rounding::HalfAwayFromZero);
}

std::optional<PrintedInvoice> unstoredReadImport(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadSmallFile(path);
    if (!bytes) return std::nullopt;
    QXmlStreamReader xml(AnsiBytesToString(*bytes));
    PrintedInvoice p;
    data::receipts::IssuedReceipt& r = p.receipt;
    std::map<QString, QString> line;
    const auto endLine = [&]() -> bool {
        const std::optional<Decimal> net = Decimal::parse(line["Je"]);
        const std::optional<Decimal> netPrice = Decimal::parse(line["Dj"]);
        const std::optional<Decimal> rate = line["Slv"].trimmed().isEmpty() ? Decimal() : Decimal::parse(line["Slv"]);
        if (!net || !netPrice || !rate) return false;
        data::receipts::ReceiptLine l;
        l.项目 = line["Spmc"];
        l.摘要 = line["Ggxh"];
        l.单位 = line["Jldw"];
        l.数量 = Money::parse(line["Sl"]);
        l.金额 = unstoredIncludingTax(*net, *rate);
        l.单价 = unstoredIncludingTax(*netPrice, *rate);
        l.税率 = Money::fromDecimal(*rate, 4, Rounding::HalfAwayFromZero);
        l.不含税金额 = Money::fromDecimal(*net, 2, Rounding::HalfAwayFromZero);
        l.税额 = *l.金额 - l.不含税金额;
        l.不含税单价 = netPrice->rescaled(6, Rounding::HalfAwayFromZero);
        p.amount += *l.金额;
        r.lines.push_back(std::move(l));
        line.clear();
        return true;
    };
    bool inLine = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (name == u"Sph") inLine = true;
            else if (inLine) line[name] = xml.readElementText();
            else if (name == u"Gfmc") r.payer = xml.readElementText();
            else if (name == u"Gfdzdh") r.address = xml.readElementText();
            else if (name == u"Bz") r.remark = xml.readElementText();
            else if (name == u"Gfsh") r.taxNumber = xml.readElementText();
            else if (name == u"Gfyhzh") r.account = xml.readElementText();
            else if (name == u"Fhr") r.issuer = xml.readElementText().trimmed();
        } else if (xml.isEndElement() && xml.name() == u"Sph") {
            inLine = false;
            if (!endLine()) return std::nullopt;
        }
    }
    if (xml.hasError() || r.lines.empty()) return std::nullopt;
    r.amount = p.amount;
    return p;
}

// A receipt of that number in the type's books that is issued, void or written off: the
// invoice was stored (or dealt with by hand).
bool unstoredHandled(Db& db, const QString& number, const QString& typeCode)
{
    return db.queryOne(QStringLiteral("SELECT ID FROM 票据 WHERE 票据编号 = ? AND 入库单编号 IN (SELECT 入库单编号 FROM 票据入库单"
                                      " WHERE 票据类型编号 = ?) AND NOT (")
                           + data::receipts::kReceiptIsBlank + QStringLiteral(") LIMIT 1"),
                       {number, typeCode})
        .has_value();
}

} // namespace

std::vector<UnstoredInvoice> RecoverUnstoredInvoices(Db& db, const UnstoredSearch& search)
{
    std::vector<UnstoredInvoice> found;
    const QString suffix = ResultFileName(QString());
    QDir dir(search.resultFolder);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
        if (!file.fileName().endsWith(suffix) || file.fileName().size() == suffix.size()) continue;
        UnstoredInvoice u;
        u.documentNo = file.fileName().chopped(suffix.size());
        if (search.inHand.contains(u.documentNo)) continue;
        u.resultLine = ReadResultFirstLine(file.filePath());
        const InvoiceResult result = ParseResultLine(u.resultLine);
        const std::optional<data::receipts::ExportClaim> claim =
            search.workstation.isEmpty() ? std::nullopt : data::receipts::OpenExportClaim(db, u.documentNo, search.workstation);
        u.claimed = claim.has_value();
        if (result.kind == InvoiceResult::NotIssued) {
            if (claim) data::receipts::ReleaseNotIssuedClaim(db, claim->id);
            continue;
        }
        const std::optional<PrintedInvoice> printed =
            unstoredReadImport(QDir(search.exportFolder).filePath(ImportFileName(u.documentNo)));
        if (printed) {
            u.payer = printed->receipt.payer;
            u.amount = printed->amount;
        }
        if (result.kind == InvoiceResult::Unreadable) {
            u.outcome = UnstoredInvoice::Unreadable;
            found.push_back(u);
            continue;
        }
        u.number = result.invoiceNumber.trimmed();
        if (!u.number.isEmpty() && !search.vatTypeCode.isEmpty() && unstoredHandled(db, u.number, search.vatTypeCode)) continue;
        std::vector<data::receipts::BlankReceipt> blank;
        if (!u.number.isEmpty() && !search.vatTypeCode.isEmpty()) {
            QStringList books;
            for (const data::receipts::ReceiptBook& b : data::receipts::LoadReceiptBooks(db, search.deptCode, search.vatTypeCode))
                books << b.bookNo;
            if (!books.isEmpty()) blank = data::receipts::LocateBlankReceipts(db, u.number, books);
        }
        const QDate issued = file.lastModified().date();
        // Two books with that number blank: which one the paper is, only the user can tell.
        if (blank.size() == 1 && claim && search.storeClaimed
            && search.storeClaimed(db, *claim, {blank.front().bookNo, u.number, blank.front().id, issued})) {
            u.outcome = UnstoredInvoice::Completed;
            u.book = blank.front().bookNo;
        } else if (printed && blank.size() == 1) {
            data::receipts::IssuedReceipt r = printed->receipt;
            r.deptCode = search.deptCode;
            r.issueDate = issued.toString(QStringLiteral("yyyy-MM-dd"));
            if (data::receipts::FillBookReceipt(db, blank.front().id, blank.front().bookNo, u.number, r, false)) {
                u.outcome = UnstoredInvoice::Stored;
                u.book = blank.front().bookNo;
            }
        }
        // Stored as printed or not at all, it is not stored for what it was issued for: what the
        // claim names stays refused, now naming the invoice.
        if (claim && u.outcome != UnstoredInvoice::Completed && !u.number.isEmpty())
            data::receipts::NoteUnstoredInvoice(db, claim->id, u.book, u.number);
        found.push_back(u);
    }
    return found;
}

QString UnstoredInvoicesText(const std::vector<UnstoredInvoice>& found)
{
    QStringList parts;
    for (const UnstoredInvoice& u : found) {
        const QString printed = u.payer.isEmpty() && u.amount.isZero()
                                    ? QString()
                                    : QStringLiteral("，付款人：") + u.payer + QStringLiteral("，金额：") + u.amount.toString();
        const QString doc = QStringLiteral("（导出单据号") + u.documentNo + printed + QStringLiteral("）");
        const QString refused = u.claimed ? QStringLiteral("\n在核对并解除之前，该发票所开的票据、应收款或订单不能再开增值税发票。") : QString();
        switch (u.outcome) {
        case UnstoredInvoice::Completed:
            parts << QStringLiteral("发票【") + u.book + QLatin1Char(' ') + u.number + QStringLiteral("】") + doc
                         + QStringLiteral("已由开票程序开具但未曾保存，现已按其所开的红冲登记。");
            break;
        case UnstoredInvoice::Stored:
            parts << QStringLiteral("发票【") + u.book + QLatin1Char(' ') + u.number + QStringLiteral("】") + doc
                         + QStringLiteral("已由开票程序开具但未曾保存，现已按开具内容登记为已开具。\n请核对该发票所开的收款、换票或红冲，在相应窗口中处理，切勿重复开具。") + refused;
            break;
        case UnstoredInvoice::Unmatched:
            parts << QStringLiteral("开票程序已开具发票") + (u.number.isEmpty() ? QString() : QStringLiteral("【") + u.number + QStringLiteral("】"))
                         + doc + QStringLiteral("，但未曾保存，也未能对应到唯一的空白票据。\n请核对票据入库单和票据编号，切勿重复开具。") + refused;
            break;
        case UnstoredInvoice::Unreadable:
            parts << QStringLiteral("开票结果无法识别") + doc + QStringLiteral("：") + u.resultLine
                         + QStringLiteral("\n请在开票程序中核对该单据是否已开具发票，切勿重复开具。") + refused;
            break;
        }
    }
    return parts.join(QStringLiteral("\n\n"));
}

std::shared_ptr<const void> HoldInvoiceInHand(const QString& documentNo)
{
    ++unstoredInHand()[documentNo];
    return std::shared_ptr<const void>(nullptr, [documentNo](const void*) {
        if (--unstoredInHand()[documentNo] <= 0) unstoredInHand().remove(documentNo);
    });
}

void ShowUnstoredFileInvoices(const ClaimedInvoiceStore& store)
{
    RunHandler([&store] {
        UnstoredSearch search;
        search.workstation = ExportWorkstation();
        search.storeClaimed = store;
        search.vatTypeCode = ReadBesideProgramValue(kVatReceiptTypeFile).value_or(QString()).section(u' ', 0, 0);
        search.deptCode = currentUser().gDeptCode;
        for (const QString& documentNo : unstoredInHand().keys()) search.inHand.insert(documentNo);
        std::vector<UnstoredInvoice> found;
        QSet<QString> seen;
        for (const Row& estate : db().query(QStringLiteral("SELECT GYD_DH, GYD_Name FROM 设置管理处 ORDER BY GYD_DH"))) {
            const QString cfgName = EstateCfgName(estate.text(0) + QLatin1Char(' ') + estate.text(1));
            if (cfgName.isEmpty() || seen.contains(cfgName)) continue;
            seen.insert(cfgName);
            const std::optional<FolderLines> lines = ReadFolderLines(cfgName);
            if (!lines) continue;
            search.exportFolder = FirstValue((*lines)[0]);
            search.resultFolder = FirstValue((*lines)[1]);
            if (QDir::isRelativePath(search.resultFolder) || QDir::isRelativePath(search.exportFolder)) continue;
            for (UnstoredInvoice& u : RecoverUnstoredInvoices(db(), search)) found.push_back(std::move(u));
        }
        if (!found.empty()) MsgBox(UnstoredInvoicesText(found));
    });
}

} // namespace vat_files
