#include "receipts/vat_files/UnstoredInvoices.h"

#include "data/receipts/ReceiptConditions.h"
#include "data/receipts/ReceiptData.h"
#include "platform/GbkTextFiles.h"
#include "platform/HandlerErrors.h"
#include "platform/Http.h"
#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "platform/db/DbError.h"
#include "data/reference/ReceiptTypes.h"
#include "platform/RunIdentity.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"
#include "receipts/vat_files/InterfaceFolders.h"
#include "shell/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <map>

namespace vat_files {

namespace {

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

// Receipts of that number in the books: blank ones (where it may be stored) and whether one is
// issued, void or written off (where it was stored, or dealt with by hand).
struct NumberInBooks {
    std::vector<data::receipts::BlankReceipt> blank;
    bool handled = false;
};

NumberInBooks unstoredInBooks(Db& db, const QString& number, const QStringList& books)
{
    NumberInBooks found;
    if (books.isEmpty()) return found;
    found.blank = data::receipts::LocateBlankReceipts(db, number, books);
    QStringList marks;
    QVariantList params{number};
    for (const QString& b : books) {
        marks << QStringLiteral("?");
        params << b;
    }
    found.handled = db.queryOne(QStringLiteral("SELECT ID FROM 票据 WHERE 票据编号 = ? AND 入库单编号 IN (%1) AND NOT (").arg(marks.join(u','))
                                    + data::receipts::kReceiptIsBlank + QStringLiteral(") LIMIT 1"),
                                params)
                        .has_value();
    return found;
}

// The books the invoice may fill: the one its claim found it in, else the department's books of
// the claim's receipt type (or the search's types).
QStringList unstoredBooks(Db& db, const UnstoredSearch& search, const std::optional<data::receipts::ExportClaim>& claim)
{
    if (claim && !claim->invoiceBook.isEmpty()) return {claim->invoiceBook};
    const QStringList types = claim && !claim->receiptType.isEmpty() ? QStringList{claim->receiptType} : search.vatTypeCodes;
    QStringList books;
    for (const QString& type : types)
        for (const data::receipts::ReceiptBook& b : data::receipts::LoadReceiptBooks(db, search.deptCode, type))
            if (!books.contains(b.bookNo)) books << b.bookNo;
    return books;
}

// One result file, under the recovery's lock: two runs recovering one folder take turns, and the
// second finds what the first stored. Nothing is listed for a file that needs nothing.
std::optional<UnstoredInvoice> unstoredRecoverOne(Db& db, const UnstoredSearch& search, const QFileInfo& file, const QString& documentNo)
{
    UnstoredInvoice u;
    u.documentNo = documentNo;
    u.fileName = file.fileName();
    const std::optional<data::receipts::ExportClaim> claim = data::receipts::LatestExportClaim(db, documentNo);
    if (claim) {
        // Stored, released or not issued: dealt with. In flight: its holder still waits.
        if (!claim->open() || claim->act.inFlight) return std::nullopt;
        if (!search.workstation.isEmpty() && claim->act.holder.workstation != search.workstation) return std::nullopt;
    }
    // An open claim that names something keeps it refused until the invoice is stored for it.
    u.claimed = claim && claim->open() && !claim->act.objects.empty();
    const QString unfit = ResultFileUnfit(file.filePath());
    if (!unfit.isEmpty()) {
        u.outcome = UnstoredInvoice::Left;
        u.why = unfit;
        return u;
    }
    std::optional<QStringList> lines;
    try {
        lines = ReadGbkLines(file.filePath());
    } catch (const FileTooLargeError&) {
        u.why = QStringLiteral("超过1MB");
    }
    if (!lines) {
        u.outcome = UnstoredInvoice::Left;
        if (u.why.isEmpty()) u.why = QStringLiteral("无法读取");
        return u;
    }
    u.resultLine = lines->isEmpty() ? QString() : lines->first();
    const InvoiceResult result = ParseResultLine(u.resultLine);
    if (result.kind == InvoiceResult::NotIssued) {
        if (claim) data::claims::Fail(db, claim->id);
        return std::nullopt;
    }
    std::optional<PrintedInvoice> printed;
    try {
        printed = unstoredReadImport(QDir(search.exportFolder).filePath(ImportFileName(documentNo)));
    } catch (const FileTooLargeError&) {
    }
    if (printed) {
        u.payer = printed->receipt.payer;
        u.amount = printed->amount;
    }
    if (result.kind == InvoiceResult::Unreadable) {
        u.outcome = UnstoredInvoice::Unreadable;
        return u;
    }
    u.number = result.invoiceNumber.trimmed();
    if (u.number.size() > kMaxInvoiceNumberChars) {
        u.outcome = UnstoredInvoice::Left;
        u.why = QStringLiteral("发票号码过长");
        u.number.clear();
        return u;
    }
    NumberInBooks inBooks;
    const QStringList books = u.number.isEmpty() ? QStringList() : unstoredBooks(db, search, claim);
    // Another invoice waiting to be stored names the number: which one the paper is, only the user
    // can tell, and neither is filled in here.
    const std::vector<data::receipts::NamedInvoice> named =
        u.number.isEmpty() ? std::vector<data::receipts::NamedInvoice>() : data::receipts::InvoicesNamedByOtherClaims(db, claim ? claim->id : 0);
    for (const QString& book : books)
        if (const data::receipts::NamedInvoice* n = data::receipts::NamedAmong(named, book, u.number)) {
            u.outcome = UnstoredInvoice::Left;
            u.why = QStringLiteral("所开发票号码%1已由导出单据号%2的发票占用").arg(u.number, n->claim.documentNo);
            return u;
        }
    if (!u.number.isEmpty()) inBooks = unstoredInBooks(db, u.number, books);
    // Stored on its book (or dealt with by hand) and nowhere blank: a claim still open says so where
    // what it names is refused.
    if (inBooks.handled && inBooks.blank.empty()) return std::nullopt;
    const QDate issued = file.lastModified().date();
    // Two books with that number blank, or one blank and one issued: which one the paper is, only
    // the user can tell.
    const bool one = inBooks.blank.size() == 1 && !inBooks.handled;
    if (one && claim && claim->open() && search.storeClaimed
        && search.storeClaimed(db, *claim, {inBooks.blank.front().bookNo, u.number, inBooks.blank.front().id, issued})) {
        u.outcome = UnstoredInvoice::Completed;
        u.book = inBooks.blank.front().bookNo;
        return u;
    }
    if (printed && one) {
        data::receipts::IssuedReceipt r = printed->receipt;
        r.deptCode = search.deptCode;
        r.issueDate = issued.toString(QStringLiteral("yyyy-MM-dd"));
        if (data::receipts::FillBookReceipt(db, inBooks.blank.front().id, inBooks.blank.front().bookNo, u.number, r, false)) {
            u.outcome = UnstoredInvoice::Stored;
            u.book = inBooks.blank.front().bookNo;
        }
    }
    // Stored as printed or not at all, it is not stored for what it was issued for: what the claim
    // names stays held, now naming the invoice.
    if (claim && claim->open() && !u.number.isEmpty()) {
        // Nothing named: stored as printed is all it was for.
        if (u.claimed || u.outcome != UnstoredInvoice::Stored) {
            data::receipts::NoteUnstoredInvoice(db, claim->id, u.book, u.number);
        } else if (!data::receipts::CloseStoredExportClaim(db, claim->id, u.book, u.number)) {
            // Stored or settled meanwhile by a user: named, and the fill is not kept (the caller rolls back).
            u.outcome = UnstoredInvoice::Left;
            u.why = QStringLiteral("所对应的导出认领已由他人处理");
        }
    }
    return u;
}

} // namespace

std::vector<UnstoredInvoice> RecoverUnstoredInvoices(Db& db, const UnstoredSearch& search)
{
    std::vector<UnstoredInvoice> found;
    const QString suffix = ResultFileName(QString());
    QDir dir(search.resultFolder);
    // Links are listed (to be named) but never followed.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
        if (!file.fileName().endsWith(suffix) || file.fileName().size() == suffix.size()) continue;
        const QString documentNo = file.fileName().chopped(suffix.size());
        try {
            Transaction transaction(db);
            locks::LockNamed(db, QStringLiteral("发票导出恢复"));
            const std::optional<UnstoredInvoice> u = unstoredRecoverOne(db, search, file, documentNo);
            // Left: nothing of it is kept.
            if (!u || u->outcome != UnstoredInvoice::Left) transaction.commit();
            if (u) found.push_back(*u);
        } catch (const DbError&) {
            // Its store failed and nothing of it was written: named and left, the others still recovered.
            UnstoredInvoice u;
            u.outcome = UnstoredInvoice::Left;
            u.documentNo = documentNo;
            u.fileName = file.fileName();
            u.why = QStringLiteral("未能保存");
            // Its claim, untouched, still refuses what it names: said so when it can still be read.
            try {
                const std::optional<data::receipts::ExportClaim> claim = data::receipts::LatestExportClaim(db, documentNo);
                u.claimed = claim && claim->open() && !claim->act.objects.empty();
            } catch (const DbError&) {
            }
            found.push_back(u);
        }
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
            parts << QStringLiteral("开票结果无法识别") + doc + QStringLiteral("：") + ResultExcerpt(u.resultLine)
                         + QStringLiteral("\n请在开票程序中核对该单据是否已开具发票，切勿重复开具。") + refused;
            break;
        case UnstoredInvoice::Left:
            parts << QStringLiteral("开票结果文件【") + u.fileName + QStringLiteral("】") + u.why + QStringLiteral("，未作处理") + doc
                         + QStringLiteral("。\n请在开票程序中核对该单据是否已开具发票，切勿重复开具。") + refused;
            break;
        }
    }
    return parts.join(QStringLiteral("\n\n"));
}

void ShowUnstoredFileInvoices(const ClaimedInvoiceStore& store)
{
    RunHandler([&store] {
        UnstoredSearch search;
        search.workstation = ThisWorkstation();
        search.storeClaimed = store;
        // Never only what an earlier "保存这个选择" kept.
        const QString saved = ReadBesideProgramValue(kVatReceiptTypeFile).value_or(QString()).section(u' ', 0, 0);
        if (!saved.isEmpty()) search.vatTypeCodes << saved;
        for (const data::reference::ReceiptType& type : data::reference::ReceiptTypes(db(), {.withoutFixedValue = true}))
            if (!search.vatTypeCodes.contains(type.code)) search.vatTypeCodes << type.code;
        search.deptCode = currentUser().gDeptCode;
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
