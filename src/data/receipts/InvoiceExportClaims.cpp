/*
 * Keeps the export detail row beside each tax export act and answers from the two together which
 * documents, rows and invoices are still waiting. Reads go the same way: acts come from the claims
 * module, iecWithDetails joins their details by 认领ID, and iecClaim rebuilds the purpose from road
 * and objects. A claim starts in ClaimExport, gets its number from RecordExportAnswer or
 * NoteUnstoredInvoice, and ends through CloseStoredExportClaim or ReleaseExportClaim. Recording an
 * answer and voiding receipts share one named lock, taken first inside their transactions, so
 * neither works from a state the other is changing.
 */
#include "data/receipts/InvoiceExportClaims.h"

#include "data/receipts/ReceiptData.h"
#include "data/claims/Lifecycle.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QJsonDocument>
#include <stdexcept>
#include <algorithm>

namespace data::receipts {

namespace claims = data::claims;

namespace {

const QString kDetailColumns = QStringLiteral("认领ID, 单据号, 管理处, 用途, 票据类型编号, 发票入库单编号, 发票号码");

// Reverses ExportRoadText by comparing the text with that of each named road, so the two can't
// drift apart. Empty or unknown text falls through to None.
ExportRoad iecRoad(const QString& text)
{
    for (const ExportRoad r : {ExportRoad::InternalNegative, ExportRoad::InternalNew, ExportRoad::ExchangeNegative, ExportRoad::ExchangeNew,
                               ExportRoad::FrontDesk, ExportRoad::MajorOwner, ExportRoad::Online})
        if (ExportRoadText(r) == text) return r;
    return ExportRoad::None;
}

// The act with its export detail, when it has one.
ExportClaim iecClaim(const claims::ActClaim& act, const Row* detail)
{
    ExportClaim c;
    c.id = act.id;
    c.act = act;
    // An act of another kind has no detail: its document number stays empty and its road None,
    // which callers rely on to tell it from an export.
    if (detail) {
        c.documentNo = detail->text("单据号");
        c.officeText = detail->text("管理处");
        c.purpose.road = iecRoad(detail->text("用途"));
        c.receiptType = detail->text("票据类型编号");
        c.invoiceBook = detail->text("发票入库单编号");
        c.invoiceNumber = detail->text("发票号码");
    }
    RowsAsPosted& rows = c.purpose.rows;
    for (const claims::ActObject& o : act.objects) {
        // The road must be read before this loop, since it decides where a receivable goes: paid
        // for Online, open for the others. The amount of an open row is a default Money, because
        // the object carries just its ID. An object that is neither receivable nor receipt gives
        // its key as the order number.
        if (o.kind == claims::ObjectKind::Receivable && c.purpose.road == ExportRoad::Online) rows.paid.ids.push_back(o.id);
        else if (o.kind == claims::ObjectKind::Receivable) rows.open.push_back({o.id, Money()});
        else if (o.kind == claims::ObjectKind::Receipt) rows.receipts.push_back(o.id);
        else c.purpose.orderNo = o.key;
    }
    return c;
}

// Returns one claim per act in the order given, which lets iecById take front() for its single
// act. Details are fetched in slices of IDs rather than act by act, and an act without a row
// passes a null detail.
std::vector<ExportClaim> iecWithDetails(Db& db, const std::vector<claims::ActClaim>& acts)
{
    std::vector<qint64> ids;
    for (const claims::ActClaim& a : acts)
        if (a.kind == claims::ActKind::TaxExport) ids.push_back(a.id);
    QHash<qint64, Row> details;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query(QStringLiteral("SELECT ") + kDetailColumns + QStringLiteral(" FROM 发票导出认领 WHERE 认领ID IN (%1)").arg(idList),
                                     bound))
            details.insert(r.toLongLong("认领ID"), r);
    });
    std::vector<ExportClaim> out;
    for (const claims::ActClaim& a : acts) {
        const auto it = details.constFind(a.id);
        out.push_back(iecClaim(a, it == details.constEnd() ? nullptr : &it.value()));
    }
    return out;
}

std::optional<ExportClaim> iecById(Db& db, qint64 claimId)
{
    const std::optional<claims::ActClaim> act = claims::ClaimById(db, claimId);
    if (!act) return std::nullopt;
    return iecWithDetails(db, {*act}).front();
}

std::optional<qint64> iecLatestId(Db& db, const QString& documentNo)
{
    const QVariant id = db.scalar(QStringLiteral("SELECT MAX(认领ID) FROM 发票导出认领 WHERE 单据号 = ?"), {documentNo});
    // MAX over no rows yields one row holding NULL, so a document never claimed is caught here and
    // not read as claim 0.
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toLongLong();
}

// A result recorded and a receipt voided take turns, as the folder's recovery does: a void never
// misses a number recorded meanwhile.
void iecLockResults(Db& db) { locks::LockNamed(db, QStringLiteral("发票导出恢复")); }

} // namespace

// These texts are stored in 用途 and compared by iecRoad; changing one would make existing rows read
// back as None.
QString ExportRoadText(ExportRoad road)
{
    switch (road) {
    case ExportRoad::None: break;
    case ExportRoad::InternalNegative: return QStringLiteral("内换负票");
    case ExportRoad::InternalNew: return QStringLiteral("内换新票");
    case ExportRoad::ExchangeNegative: return QStringLiteral("调换负票");
    case ExportRoad::ExchangeNew: return QStringLiteral("调换新票");
    case ExportRoad::FrontDesk: return QStringLiteral("前台收款");
    case ExportRoad::MajorOwner: return QStringLiteral("大业主收款");
    case ExportRoad::Online: return QStringLiteral("线上收费");
    }
    return QString();
}

std::vector<claims::ActObject> ExportPurpose::objects() const { return rows.objects(orderNo); }

std::vector<ExportClaim> OpenClaimsNaming(Db& db, const ExportPurpose& purpose, const QString& exceptDocumentNo)
{
    std::vector<ExportClaim> out;
    // Claims of other kinds have an empty document number. They stay in the result when a number
    // is excepted, and the isEmpty test keeps them there when none is.
    for (ExportClaim& c : iecWithDetails(db, claims::OpenClaimsOn(db, purpose.objects())))
        if (exceptDocumentNo.isEmpty() || c.documentNo != exceptDocumentNo) out.push_back(std::move(c));
    return out;
}

std::variant<qint64, ExportClaimRefused> ClaimExport(Db& db, const ExportClaimRequest& request)
{
    // A retry of the number while this run's claim of it is open: exported again for the same
    // invoice, its rows held by that claim all along.
    if (const std::optional<qint64> latest = iecLatestId(db, request.documentNo))
        if (const std::optional<ExportClaim> own = iecById(db, *latest);
            own && own->open() && own->act.holder.workstation == request.holder.workstation && own->act.holder.runId == request.holder.runId)
            return own->id;
    const ExportPurpose& p = request.purpose;
    // The callback gets the new claim's ID and adds the detail under it. The invoice's book and
    // number are left out of the insert, as they become known later.
    auto claimed = ClaimRowsAsPosted(db, claims::ActKind::TaxExport, p.rows, p.orderNo, request.holder, request.requestSeconds,
                                     [&](Db& db, qint64 id) {
                                         db.exec(QStringLiteral("INSERT INTO 发票导出认领 (认领ID, 单据号, 管理处, 用途, 票据类型编号) VALUES (?, ?, ?, ?, ?)"),
                                                 {id, request.documentNo, textOrNull(request.officeText), ExportRoadText(p.road),
                                                  textOrNull(request.receiptType)});
                                     });
    if (const qint64* id = std::get_if<qint64>(&claimed)) return *id;
    // The refusing claims may be of any kind, so they go through iecWithDetails to show the
    // document and road where there is one.
    ClaimRefused& refused = std::get<ClaimRefused>(claimed);
    return ExportClaimRefused{iecWithDetails(db, refused.claims), std::move(refused.taken)};
}

std::optional<ExportClaim> LatestExportClaim(Db& db, const QString& documentNo)
{
    const std::optional<qint64> id = iecLatestId(db, documentNo);
    if (!id) return std::nullopt;
    return iecById(db, *id);
}

QSet<QString> OpenExportDocuments(Db& db)
{
    QSet<QString> out;
    for (const Row& r : db.query(QStringLiteral("SELECT d.单据号 FROM 发票导出认领 d INNER JOIN 外部操作认领 c ON c.认领ID = d.认领ID "
                                                "WHERE ") + claims::NotEndedSql(QStringLiteral("c.状态"))))
        out.insert(r.text("单据号"));
    return out;
}

claims::JournalEntry ExportResultEntry(qint64 claimId, const QString& number, const QString& line)
{
    claims::JournalEntry entry;
    entry.claimId = claimId;
    entry.kind = claims::ActKind::TaxExport;
    entry.number = number;
    // RecordExportAnswer serialises this whole payload as the answer's content, so the raw line is
    // kept along with the number taken from it.
    entry.payload = {{QStringLiteral("number"), number}, {QStringLiteral("line"), line}};
    return entry;
}

claims::RecordedAnswer RecordExportAnswer(Db& db, const claims::JournalEntry& e, const QString& note)
{
    Transaction transaction(db);
    // The named lock comes before the row lock, and the claim is read after both, so the state
    // tested below can't change before the commit.
    iecLockResults(db);
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {e.claimId});
    const std::optional<claims::ActClaim> claim = claims::ClaimById(db, e.claimId);
    if (!claim || claim->kind != claims::ActKind::TaxExport)
        throw std::runtime_error(QStringLiteral("税控导出认领 %1 不存在").arg(e.claimId).toStdString());
    // Taken from the state before the answer is recorded, so the caller learns whether the claim
    // still held its objects when the answer came.
    const bool wasOpen = claims::HoldsObjects(claim->state);
    const QString content = QString::fromUtf8(QJsonDocument(e.payload).toJson(QJsonDocument::Compact));
    if (!claims::RecordAnswer(db, e.claimId, {e.number, std::nullopt, QString(), std::nullopt, content}, false, note))
        return {false, wasOpen, std::nullopt};
    // Only the number is known here. The book is not set, and NamedAmong treats an empty book as
    // matching every book.
    db.exec(QStringLiteral("UPDATE 发票导出认领 SET 发票号码 = ? WHERE 认领ID = ?"), {e.number, e.claimId});
    transaction.commit();
    return {true, wasOpen, std::nullopt};
}

std::vector<NamedInvoice> InvoicesNamedByOtherClaims(Db& db, qint64 exceptClaimId)
{
    std::vector<qint64> ids;
    for (const Row& r : db.query(QStringLiteral("SELECT d.认领ID FROM 发票导出认领 d INNER JOIN 外部操作认领 c ON c.认领ID = d.认领ID "
                                                "WHERE ") + claims::NotEndedSql(QStringLiteral("c.状态"))
                                     + QStringLiteral(" AND d.发票号码 IS NOT NULL AND d.认领ID <> ? ORDER BY d.认领ID"),
                                 {exceptClaimId}))
        ids.push_back(r.toLongLong("认领ID"));
    std::vector<NamedInvoice> out;
    // The query passes any number that is not NULL; foundIssued then drops empty ones, which would
    // otherwise match receipts without a number.
    for (const qint64 id : ids)
        if (std::optional<ExportClaim> c = iecById(db, id); c && c->foundIssued()) out.push_back({c->invoiceBook, c->invoiceNumber, *c});
    return out;
}

// An entry with number 0012 and no book matches receipt 0012 of every book; with book A1 it
// matches that book's alone. The pointer refers into `named` and is valid only while that vector
// lives unchanged.
const NamedInvoice* NamedAmong(const std::vector<NamedInvoice>& named, const QString& book, const QString& number)
{
    for (const NamedInvoice& n : named)
        if (n.number == number && (n.book.isEmpty() || n.book == book)) return &n;
    return nullptr;
}

std::variant<bool, std::vector<ExportClaim>> VoidUnclaimedReceipts(Db& db, const std::vector<qint64>& receiptIds, qint64 exceptClaimId,
                                                                    const QString& userId, const QDateTime& at)
{
    Transaction transaction(db);
    iecLockResults(db);
    std::vector<ExportClaim> refusing;
    // A claim can be met several times: claim 7 holding receipts 1 and 2 comes twice from the
    // lookup by receipt, and again if it names one by number. It is listed once.
    const auto refuse = [&](const ExportClaim& c) {
        if (std::none_of(refusing.begin(), refusing.end(), [&](const ExportClaim& r) { return r.id == c.id; })) refusing.push_back(c);
    };
    std::vector<claims::ActClaim> holding;
    for (const auto& [id, claim] : claims::OpenClaimsOnIds(db, claims::ObjectKind::Receipt, receiptIds).asKeyValueRange())
        if (claim.id != exceptClaimId) holding.push_back(claim);
    for (const ExportClaim& c : iecWithDetails(db, holding)) refuse(c);
    const std::vector<NamedInvoice> named = InvoicesNamedByOtherClaims(db, exceptClaimId);
    // Second check, by number: an issued invoice may use a receipt that its claim does not hold as
    // an object, so the book and number of each receipt are compared too.
    ForEachIdSlice(db, receiptIds, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query(QStringLiteral("SELECT 入库单编号, 票据编号 FROM 票据 WHERE ID IN (%1)").arg(idList), bound))
            if (const NamedInvoice* n = NamedAmong(named, r.text("入库单编号"), r.text("票据编号"))) refuse(n->claim);
    });
    if (!refusing.empty()) return refusing;
    // Leaving before the commit keeps the void all or nothing: one receipt no longer blank leaves
    // the others as they were.
    if (!VoidReceipts(db, receiptIds, userId, at)) return false;
    transaction.commit();
    return true;
}

void NoteUnstoredInvoice(Db& db, qint64 claimId, const QString& book, const QString& number)
{
    Transaction transaction(db);
    // The book may still be unknown and is then stored as NULL. The number and the unknown state
    // are committed together, so the claim can't show one without the other.
    db.exec(QStringLiteral("UPDATE 发票导出认领 SET 发票入库单编号 = ?, 发票号码 = ? WHERE 认领ID = ?"), {textOrNull(book), number, claimId});
    claims::MarkUnknown(db, claimId, QStringLiteral("已开具发票%1，未按用途保存").arg(number));
    transaction.commit();
}

claims::ReleaseOutcome ReleaseExportClaim(Db& db, qint64 claimId, const QString& by)
{
    return claims::Release(db, claimId, by, QStringLiteral("已核实该发票未开具或已作废"));
}

bool CloseStoredExportClaim(Db& db, qint64 claimId, const QString& book, const QString& number)
{
    // Stores without an export pass 0 and go on as if closed. Otherwise Apply decides first, and
    // the detail gets its book and number only once the answer is applied. There is no transaction
    // of its own, so these writes stand or fall with the caller's store.
    if (claimId == 0) return true;
    if (!claims::Apply(db, claimId, {number, std::nullopt, QString(), std::nullopt, QString()}, QString())) return false;
    db.exec(QStringLiteral("UPDATE 发票导出认领 SET 发票入库单编号 = ?, 发票号码 = ? WHERE 认领ID = ?"), {book, number, claimId});
    return true;
}

} // namespace data::receipts
