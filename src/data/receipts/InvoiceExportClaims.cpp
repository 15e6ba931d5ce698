#include "data/receipts/InvoiceExportClaims.h"

#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <algorithm>

namespace data::receipts {

namespace {

// Open while the invoice may be issued and is not stored for its purpose: exported (fate not yet
// known) or found issued after a crash and left for a user to settle.
const QString kExported = QStringLiteral("已导出");
const QString kFound = QStringLiteral("待核对");
const QString kOpen = QStringLiteral("状态 IN ('已导出', '待核对')");
const QString kColumns = QStringLiteral("认领ID, 单据号, 工作站, 管理处, 用途, 原票据ID, 应收款ID, 订单号, 导出人, 导出时间, 发票入库单编号, 发票号码");

// Ids as ",12,15,": a list of few ids, read back whole.
QString iecIdList(const std::vector<qint64>& ids)
{
    if (ids.empty()) return QString();
    QStringList texts;
    for (const qint64 id : ids) texts << QString::number(id);
    return u',' + texts.join(u',') + u',';
}

std::vector<qint64> iecIds(const QString& text)
{
    std::vector<qint64> ids;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) ids.push_back(part.toLongLong());
    return ids;
}

ExportRoad iecRoad(const QString& text)
{
    for (const ExportRoad r : {ExportRoad::InternalNegative, ExportRoad::InternalNew, ExportRoad::ExchangeNegative, ExportRoad::ExchangeNew,
                               ExportRoad::FrontDesk, ExportRoad::MajorOwner, ExportRoad::Online})
        if (ExportRoadText(r) == text) return r;
    return ExportRoad::None;
}

ExportClaim iecClaim(const Row& r)
{
    ExportClaim c;
    c.id = r.toLongLong("认领ID");
    c.documentNo = r.text("单据号");
    c.workstation = r.text("工作站");
    c.officeText = r.text("管理处");
    c.purpose.road = iecRoad(r.text("用途"));
    c.purpose.receiptIds = iecIds(r.text("原票据ID"));
    c.purpose.receivableIds = iecIds(r.text("应收款ID"));
    c.purpose.orderNo = r.text("订单号");
    c.exportedBy = r.text("导出人");
    c.exportedAt = r.text("导出时间");
    c.invoiceBook = r.text("发票入库单编号");
    c.invoiceNumber = r.text("发票号码");
    return c;
}

bool iecShare(const std::vector<qint64>& a, const std::vector<qint64>& b)
{
    return std::any_of(a.begin(), a.end(), [&](qint64 id) { return std::find(b.begin(), b.end(), id) != b.end(); });
}

// Ends an open claim as `state`.
bool iecEnd(Db& db, qint64 claimId, const QString& state, const QString& by, const QString& at)
{
    return db.exec(QStringLiteral("UPDATE 发票导出认领 SET 状态 = ?, 处理人 = ?, 处理时间 = ? WHERE 认领ID = ? AND ") + kOpen,
                   {state, textOrNull(by), textOrNull(at), claimId})
           == 1;
}

} // namespace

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

bool ExportPurpose::overlaps(const ExportPurpose& other) const
{
    return iecShare(receiptIds, other.receiptIds) || iecShare(receivableIds, other.receivableIds)
           || (!orderNo.isEmpty() && orderNo == other.orderNo);
}

std::vector<ExportClaim> OpenClaimsNaming(Db& db, const ExportPurpose& purpose, const QString& exceptDocumentNo)
{
    std::vector<ExportClaim> claims;
    // Open claims are the few invoices under way or left by a crash: read whole, matched here.
    for (const Row& r : db.query(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM 发票导出认领 WHERE ") + kOpen
                                     + QStringLiteral(" AND 单据号 <> ? ORDER BY 认领ID"),
                                 {textOrEmpty(exceptDocumentNo)})) {
        ExportClaim c = iecClaim(r);
        if (c.purpose.overlaps(purpose)) claims.push_back(std::move(c));
    }
    return claims;
}

std::variant<qint64, std::vector<ExportClaim>> ClaimExport(Db& db, const ExportClaimRequest& request)
{
    Transaction transaction(db);
    locks::LockNamed(db, QStringLiteral("发票导出认领"));
    if (std::vector<ExportClaim> held = OpenClaimsNaming(db, request.purpose, request.documentNo); !held.empty()) return held;
    const ExportPurpose& p = request.purpose;
    const QVariantList values{request.officeText, ExportRoadText(p.road), textOrNull(iecIdList(p.receiptIds)),
                              textOrNull(iecIdList(p.receivableIds)), textOrNull(p.orderNo), request.by, request.at, kExported};
    const QVariant existing = db.scalar(QStringLiteral("SELECT 认领ID FROM 发票导出认领 WHERE 单据号 = ? AND 工作站 = ?"),
                                        {request.documentNo, request.workstation});
    qint64 id = 0;
    if (existing.isValid() && !existing.isNull()) {
        // A retry of the number: exported again for the same invoice.
        id = existing.toLongLong();
        db.exec(QStringLiteral("UPDATE 发票导出认领 SET 管理处 = ?, 用途 = ?, 原票据ID = ?, 应收款ID = ?, 订单号 = ?, 导出人 = ?, "
                               "导出时间 = ?, 状态 = ?, 发票入库单编号 = NULL, 发票号码 = NULL, 处理人 = NULL, 处理时间 = NULL "
                               "WHERE 认领ID = ?"),
                values + QVariantList{id});
    } else {
        id = db.insert(QStringLiteral("INSERT INTO 发票导出认领 (单据号, 工作站, 管理处, 用途, 原票据ID, 应收款ID, 订单号, 导出人, "
                                      "导出时间, 状态) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       QVariantList{request.documentNo, request.workstation} + values, QStringLiteral("认领ID"));
    }
    transaction.commit();
    return id;
}

std::optional<ExportClaim> OpenExportClaim(Db& db, const QString& documentNo, const QString& workstation)
{
    const std::optional<Row> r = db.queryOne(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM 发票导出认领 WHERE 单据号 = ? AND 工作站 = ? AND ") + kOpen,
                                             {documentNo, workstation});
    if (!r) return std::nullopt;
    return iecClaim(*r);
}

void ReleaseNotIssuedClaim(Db& db, qint64 claimId) { iecEnd(db, claimId, QStringLiteral("未开具"), {}, {}); }

void NoteUnstoredInvoice(Db& db, qint64 claimId, const QString& book, const QString& number)
{
    db.exec(QStringLiteral("UPDATE 发票导出认领 SET 状态 = ?, 发票入库单编号 = ?, 发票号码 = ? WHERE 认领ID = ? AND ") + kOpen,
            {kFound, book, number, claimId});
}

bool ReleaseExportClaim(Db& db, qint64 claimId, const QString& by, const QString& at)
{
    return iecEnd(db, claimId, QStringLiteral("已释放"), by, at);
}

void CloseStoredExportClaim(Db& db, qint64 claimId, const QString& book, const QString& number)
{
    if (claimId == 0) return;
    db.exec(QStringLiteral("UPDATE 发票导出认领 SET 状态 = '已保存', 发票入库单编号 = ?, 发票号码 = ? WHERE 认领ID = ? AND ") + kOpen,
            {book, number, claimId});
}

} // namespace data::receipts
