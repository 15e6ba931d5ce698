/*
 * Fills a demo database with four debit orders by calling the same data functions that create,
 * export, confirm and invoice real ones. Each helper performs one step and hands its result to the
 * next: demoOrder gives the order, demoExport its lines, and demoConfirm takes both. The four
 * months stop at successive steps, so 202510 ends invoiced, 202511 confirmed, 202512 exported and
 * 202601 only created.
 */
#include "collection/bankdebit/BankDebitDemo.h"

#include "collection/bankdebit/DebitOrderData.h"
#include "platform/db/Db.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

#include <QDir>

namespace bankdebit {

namespace {

const QString kEstate = QStringLiteral("01 阳光花园");
const QString kMerchant = QStringLiteral("898320155000101");

// The order of a month from its candidates, the households with a bank code only.
CreatedOrder demoOrder(Db& db, const QString& month, const QString& at)
{
    NewDebitOrder o;
    o.office = QStringLiteral("01");
    o.estateEntry = kEstate;
    o.month = month;
    o.firstMonth = month;
    o.lastMonth = month;
    o.itemCodes = {QStringLiteral("001")};
    const auto details = IndexHouseholdDetails(BuildHouseholdDetails(HouseholdRoomsOfEstate(db, o.office)));
    for (const CandidateLine& l : BuildDebitLines(DebitCandidates(db, o.office, o.itemCodes, month, month), details).lines)
        if (!l.bankCode.isEmpty()) {
            o.lines.push_back(l);
            // The total is summed here over the kept lines, since households without a bank code
            // drop out of the order.
            o.total += l.total;
        }
    o.userId = QStringLiteral("1001");
    o.now = at;
    // CreateDebitOrder may answer that receivables were taken; std::get then throws
    // std::bad_variant_access, which ends the demo setup.
    return std::get<CreatedOrder>(CreateDebitOrder(db, o));
}

// Exports the order on `day` and writes the bank's reply: "0000" for every line but the
// failed positions.
std::vector<DebitLine> demoExport(Db& db, const CreatedOrder& order, const QDate& day, const QStringList& codes)
{
    const QString folder = BankFileFolder();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(CollectionFileName(kMerchant, day, order.number));
    const std::vector<DebitLine> lines = LinesOfOrder(db, order.id);
    std::vector<FileLine> file;
    Money total;
    for (const DebitLine& l : lines) {
        file.push_back({l.bankCode, l.account, l.accountName, l.province, l.city, l.bankName, l.amount});
        total += l.amount;
    }
    // The workbook is written inside the callback, which MarkOrderExported runs before its commit,
    // so the order is marked only together with its file.
    MarkOrderExported(db, order.id, path, day.toString(QStringLiteral("yyyy-MM-dd 10:00:00")), QStringLiteral("1001"), [&] {
        WriteCollectionWorkbook(path, {kMerchant, day, total, QStringLiteral("10703")}, file);
        return true;
    });
    xl::Workbook reply = xl::Workbook::create();
    xl::Worksheet& sheet = reply.addSheet(QStringLiteral("Sheet1"));
    for (size_t i = 0; i < file.size(); ++i) {
        // Line i goes to row i + 2, leaving row 1 free, with its position padded to six digits:
        // the first line gets "000001" in row 2.
        sheet.setText(int(i) + 2, 1, QStringLiteral("%1").arg(i + 1, 6, 10, QChar(u'0')));
        sheet.setText(int(i) + 2, 5, file[i].account);
        sheet.setText(int(i) + 2, 11, FenText(file[i].amount));
        // Positions beyond the end of the list count as debited, so an empty list means that every
        // line succeeded.
        sheet.setText(int(i) + 2, 20, codes.value(int(i), QStringLiteral("0000")));
    }
    reply.saveAs(QDir(folder).filePath(ReplyFileName(path)));
    return lines;
}

void demoConfirm(Db& db, const CreatedOrder& order, const std::vector<DebitLine>& lines, const QStringList& codes,
                 const QDate& day)
{
    // The results come from the same code list as the reply workbook, which is not read back here.
    // A failed line takes as its remark the whole entry of ReturnCodeList whose first word is the
    // code, or an empty remark if there is none.
    std::vector<LineResult> results;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString code = codes.value(int(i), QStringLiteral("0000"));
        QString remark;
        for (const QString& entry : ReturnCodeList())
            if (entry.section(u' ', 0, 0) == code) remark = entry;
        results.push_back({lines[i].id, code == QStringLiteral("0000"), code == QStringLiteral("0000") ? QString() : remark});
    }
    ConfirmDebitOrder(db, order.id, results,
                      {QStringLiteral("1001"), QStringLiteral("张敏"), day.toString(QStringLiteral("yyyy-MM-dd 15:00:00")),
                       day.toString(QStringLiteral("yyyy-MM-dd"))});
}

} // namespace

void CreateBankDebitDemo(const QString& databasePath)
{
    auto db = Db::open(QStringLiteral("Provider=SQLite;Data Source=") + databasePath);
    // Made once: a demo database opened again keeps its orders.
    if (db->scalar(QStringLiteral("SELECT count(*) FROM 业主银行扣缴单")).toInt() > 0) return;

    const CreatedOrder done = demoOrder(*db, QStringLiteral("202510"), QStringLiteral("2025-10-15 09:00:00"));
    demoConfirm(*db, done, demoExport(*db, done, QDate(2025, 10, 16), {}), {}, QDate(2025, 10, 25));
    // The pass carries no invoices and only sets the finishing date, which moves the order to its
    // last state.
    StoreDebitInvoicePass(*db, done.id, {}, QStringLiteral("2025-10-28"));

    // The first line succeeds, the second fails with 3008, and later ones fall back to "0000".
    const QStringList failed = {QStringLiteral("0000"), QStringLiteral("3008")};
    const CreatedOrder toInvoice = demoOrder(*db, QStringLiteral("202511"), QStringLiteral("2025-11-14 09:00:00"));
    demoConfirm(*db, toInvoice, demoExport(*db, toInvoice, QDate(2025, 11, 17), failed), failed, QDate(2025, 11, 26));

    const CreatedOrder toConfirm = demoOrder(*db, QStringLiteral("202512"), QStringLiteral("2025-12-15 09:00:00"));
    demoExport(*db, toConfirm, QDate(2025, 12, 16), failed);

    demoOrder(*db, QStringLiteral("202601"), QStringLiteral("2026-01-15 09:00:00"));
}

} // namespace bankdebit
