#include "receivables/ReceivableSplit.h"

#include "platform/db/TextOrNull.h"

namespace {

// The payer keys are copied as they are; 0 counts as none.
QVariant splitKeyOrNull(const Row& row, const QString& column)
{
    const qint64 key = row.toLongLong(column);
    return key == 0 ? QVariant() : QVariant(key);
}

} // namespace

SplitOutcome SaveReceivableSplit(Db& db, const ReceivableSplit& split)
{
    Transaction transaction(db);
    // SQLite's write transaction already holds the database; PostgreSQL locks the row, so a
    // posting or another split at a second workstation waits for this one or is seen by it.
    const QString lock = db.engine() == Db::Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
    const auto stored = db.queryOne("SELECT ZH_ID, ZL_ID, DJ_ID, CW_ID, FWXZ_DH, ZJ_JE, ZJ_SKRQ, 发票号码, ZJ_JZRQ "
                                    "FROM WYZJ WHERE ZJ_ID = ?" + lock,
                                    {split.ZJ_ID});
    if (!stored) return SplitOutcome::Missing;
    const Money storedAmount = Money::fromVariant(stored->value("ZJ_JE")).value_or(Money());
    if (!stored->isNull("ZJ_SKRQ") || !stored->isNull("发票号码") || !stored->isNull("ZJ_JZRQ")
        || storedAmount != split.amountBefore)
        return SplitOutcome::Changed;
    Money total = split.firstAmount;
    for (const NewReceivablePart& part : split.newParts) total += part.amount;
    if (total != storedAmount) return SplitOutcome::Unbalanced;

    const QString mark = QStringLiteral("拆分");
    db.exec("UPDATE WYZJ SET ZJ_JE = ?, ZJ_BZ = ?, 备注 = ? WHERE ZJ_ID = ?",
            {split.firstAmount.toVariant(), mark, textOrNull(split.firstRemark.trimmed()), split.ZJ_ID});
    const QVariantList payer{splitKeyOrNull(*stored, "ZH_ID"), splitKeyOrNull(*stored, "ZL_ID"),
                             splitKeyOrNull(*stored, "DJ_ID"), splitKeyOrNull(*stored, "CW_ID")};
    const QVariant nature = textOrNull(stored->text("FWXZ_DH"));
    const QString updated = split.at.toString("yyyy-MM-dd HH:mm");
    for (const NewReceivablePart& part : split.newParts)
        db.exec("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZH_ID, ZL_ID, DJ_ID, CW_ID, ZJ_JE, CZY_ID, ZJ_BZ, FWXZ_DH, 备注, Updatedate) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                QVariantList{part.itemCode, part.month} + payer
                    + QVariantList{part.amount.toVariant(), split.operatorId, mark, nature,
                                   textOrNull(part.remark.trimmed()), updated});
    transaction.commit();
    return SplitOutcome::Saved;
}
