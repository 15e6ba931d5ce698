/*
 * Checks the typed account-opening values of a room and stores them as its single ZHSZ row.
 * CheckAccountOpening reports the first rule that fails and touches no database.
 * SaveAccountOpening does not call it: it converts the texts itself, then tries an update by row
 * ID and falls back to an insert, all in one transaction.
 */
#include "register/propertydata/AccountOpeningData.h"

#include "platform/NumberedError.h"
#include "platform/VbConvert.h"
#include "platform/db/Db.h"
#include "register/RegisterNumbers.h"

namespace {

QVariant fundValue(const QString& typed)
{
    if (typed.trimmed().isEmpty()) return QVariant();
    const std::optional<QString> number = NumericColumnText(typed.trimmed());
    if (!number) throw NumberedError(13, QStringLiteral("类型不匹配"));
    return *number;
}

// Any time of day is dropped, since only the date part is written.
QVariant dateValue(const QString& typed)
{
    if (typed.trimmed().isEmpty()) return QVariant();
    const std::optional<QDateTime> date = parseVbDate(typed);
    if (!date) throw NumberedError(13, QStringLiteral("类型不匹配"));
    return date->date().toString("yyyy-MM-dd");
}

} // namespace

AccountOpeningCheckResult CheckAccountOpening(const AccountOpening& values, const QString& accountPrefix)
{
    if (values.account.size() != 18) return {AccountOpeningCheck::AccountLength};
    // A prefix shorter than 7 characters refuses every account. With the prefix 123456789, an
    // account must begin with 1234567.
    if (accountPrefix.size() < 7 || values.account.left(7) != accountPrefix.left(7))
        return {AccountOpeningCheck::CommitteePrefix};
    if (values.owner.isEmpty()) return {AccountOpeningCheck::OwnerMissing};
    for (int i = 0; i < 3; ++i)
        if (!values.dates[size_t(i)].trimmed().isEmpty() && !vbIsDate(values.dates[size_t(i)]))
            return {AccountOpeningCheck::BadDate, i};
    return {};
}

AccountOpeningSave SaveAccountOpening(Db& db, std::optional<qint64> rowId, qint64 roomId, const AccountOpening& values)
{
    // The order follows the placeholders of both statements: account, owner, three funds, three
    // dates. Converting before the transaction starts means a bad value throws with nothing
    // written.
    QVariantList columns{values.account, values.owner};
    for (const QString& f : values.funds) columns << fundValue(f);
    for (const QString& d : values.dates) columns << dateValue(d);
    Transaction batch(db);
    // If the row no longer exists the update changes 0 rows, and the code goes on to the insert.
    if (rowId && db.exec("UPDATE ZHSZ SET SZ_ZH = ?, SZ_YZ = ?, SZ_WXJJ = ?, SZ_JFJJ = ?, SZ_DTJJ = ?, SZ_GFRQ = ?, "
                         "SZ_FTRQ = ?, SZ_KHRQ = ? WHERE SZ_ID = ?",
                         columns + QVariantList{*rowId}) > 0) {
        batch.commit();
        return {false, *rowId};
    }
    // Used for a new row only: the conflict update leaves FWXZ_DH out, so an existing row keeps
    // its own.
    QVariant nature = QString();
    if (const auto room = db.queryOne("SELECT 房屋性质 FROM 室表 WHERE S_ID = ?", {roomId})) {
        nature = room->value("房屋性质");
        if (nature.isNull()) return {true, 0};
    }
    // The unique room index turns a second first row into an update of the room's row.
    const qint64 id = db.insert("INSERT INTO ZHSZ (S_ID, SZ_ZH, SZ_YZ, SZ_WXJJ, SZ_JFJJ, SZ_DTJJ, SZ_GFRQ, SZ_FTRQ, "
                                "SZ_KHRQ, FWXZ_DH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (S_ID) DO UPDATE SET "
                                "SZ_ZH = excluded.SZ_ZH, SZ_YZ = excluded.SZ_YZ, SZ_WXJJ = excluded.SZ_WXJJ, "
                                "SZ_JFJJ = excluded.SZ_JFJJ, SZ_DTJJ = excluded.SZ_DTJJ, SZ_GFRQ = excluded.SZ_GFRQ, "
                                "SZ_FTRQ = excluded.SZ_FTRQ, SZ_KHRQ = excluded.SZ_KHRQ",
                                QVariantList{roomId} + columns + QVariantList{nature}, "SZ_ID");
    batch.commit();
    return {false, id};
}
