#include "data/receivables/ReceivablePayment.h"

#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

#include <QHash>

namespace data::receivables {

namespace {

void paySet(QStringList& sets, QVariantList& params, const char* column, const std::optional<QString>& value)
{
    if (!value) return;
    sets << QString::fromUtf8(column) + QStringLiteral(" = ?");
    params << textOrNull(*value);
}

} // namespace

std::vector<qint64> LockOpenReceivables(Db& db, const std::vector<HeldReceivable>& held)
{
    if (held.empty()) return {};
    std::vector<qint64> ids;
    ids.reserve(held.size());
    for (const HeldReceivable& h : held) ids.push_back(h.id);
    // A split or another posting at a second workstation waits for this one or is seen by it.
    locks::LockRowsForWrite(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), ids);

    QHash<qint64, std::optional<Money>> open;
    constexpr size_t kChunk = 1000;
    for (size_t from = 0; from < ids.size(); from += kChunk) {
        QString marks;
        QVariantList params;
        for (size_t i = from; i < std::min(ids.size(), from + kChunk); ++i) {
            marks += i == from ? QStringLiteral("?") : QStringLiteral(",?");
            params << ids[i];
        }
        for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (%1) AND %2")
                                         .arg(marks, OpenReceivableCondition(OpenReceivable::Open)),
                                     params))
            open.insert(r.toLongLong("ZJ_ID"), OptionalAmount(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")));
    }
    std::vector<qint64> taken;
    for (const HeldReceivable& h : held) {
        const auto it = open.constFind(h.id);
        if (it == open.constEnd() || it.value().value_or(Money()) != h.amount) taken.push_back(h.id);
    }
    return taken;
}

std::vector<qint64> PayReceivables(Db& db, const std::vector<ReceivablePayment>& payments)
{
    std::vector<HeldReceivable> held;
    held.reserve(payments.size());
    for (const ReceivablePayment& p : payments) held.push_back({p.id, p.amount});
    if (auto taken = LockOpenReceivables(db, held); !taken.empty()) return taken;

    for (const ReceivablePayment& p : payments) {
        QStringList sets;
        QVariantList params;
        paySet(sets, params, "ZJ_Skrq", p.paidAt);
        paySet(sets, params, "收款方式", p.paymentMethod);
        paySet(sets, params, "收款人", p.payee);
        paySet(sets, params, "发票号码", p.invoiceNumber);
        paySet(sets, params, "票据入库单编号", p.receiptIntake);
        paySet(sets, params, "Updatedate", p.updated);
        paySet(sets, params, "CzyDh", p.operatorCode);
        if (p.income) {
            sets << QStringLiteral("收入 = ?");
            params << p.income->toVariant();
        }
        params << p.id;
        db.exec(QStringLiteral("UPDATE WYZJ SET %1 WHERE ZJ_ID = ?").arg(sets.join(QStringLiteral(", "))), params);
    }
    return {};
}

void AddDepositReceivables(Db& db, const std::vector<DepositReceivable>& deposits, const QString& bookNo,
                           const QString& number)
{
    if (deposits.empty()) return;
    std::vector<Receivable> rows;
    rows.reserve(deposits.size());
    for (const DepositReceivable& d : deposits) {
        Receivable r;
        r.householdId = d.householdId;
        r.month = d.month;
        r.amount = d.amount;
        r.item = d.item;
        r.nature = d.nature;
        r.remark = QStringLiteral("押金收款");
        r.invoiceNumber = number;
        r.receiptIntake = bookNo;
        r.paymentMethod = d.paymentMethod;
        r.paidAt = d.paidOn;
        r.payee = d.payee;
        r.estate = d.office;
        r.income = d.amount;
        rows.push_back(std::move(r));
    }
    WriteReceivables(db, rows, ExistingRows::Ignore);
}

} // namespace data::receivables
