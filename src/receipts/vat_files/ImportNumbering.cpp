/*
 * Keeps each estate's document numbering rule, a prefix and the next sequence number, and hands
 * out numbers from it. Saving and claiming take the same named lock inside a transaction before
 * they read the rule, so neither decides on values the other is changing. Input problems and rule
 * refusals come back as text for the user, whereas database errors are thrown.
 */
#include "receipts/vat_files/ImportNumbering.h"

#include "data/register/OfficeData.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"

#include <algorithm>

namespace vat_files {

namespace {

const QString kNoNumberingRule = QStringLiteral("未设置导出文件编号规则，请先设置规则。暂时无法导出文件");
const QString kSequenceTooLarge = QStringLiteral("起始编号不能大于99999999");
const QString kPrefixMalformed = QStringLiteral("编号字必须是数字，最多3位，第一位不能为0");

bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The key filter can be got round (deleting a first digit, pasting), so the text itself is checked.
bool wellFormedPrefix(const QString& text)
{
    // An empty text passes, so the caller has to rule it out first. What remains is 1 to 999,
    // which always converts to a number.
    return text.size() <= 3 && allDigits(text) && !text.startsWith(u'0');
}

std::optional<qint64> numberingValue(const Row& row, const QString& column)
{
    // NULL and blank both mean that the value was never set, which is different from a stored 0.
    if (row.isNull(column) || row.text(column).trimmed().isEmpty()) return std::nullopt;
    return row.toLongLong(column);
}

bool prefixTakenElsewhere(Db& db, const QString& estate, qint64 prefix)
{
    return db.queryOne(QStringLiteral("SELECT GYD_DH FROM 设置管理处 WHERE 编号字 = ? AND GYD_DH <> ?"), {prefix, estate})
        .has_value();
}

// Held while a rule is saved or a number claimed, so a save never moves 起始编号 back past a claim.
void lockEstateNumbering(Db& db, const QString& estate)
{
    locks::LockNamed(db, QStringLiteral("设置管理处编号:") + estate);
}

} // namespace

NumberingRule LoadNumberingRule(Db& db, const QString& estate)
{
    NumberingRule rule;
    const std::optional<Row> row = db.queryOne(QStringLiteral("SELECT 编号字, 起始编号 FROM 设置管理处 WHERE GYD_DH = ?"), {estate});
    // estateExists stays false here, which tells an unknown estate from one whose rule is not
    // filled in.
    if (!row) return rule;
    rule.estateExists = true;
    rule.prefix = numberingValue(*row, QStringLiteral("编号字"));
    rule.next = numberingValue(*row, QStringLiteral("起始编号"));
    return rule;
}

QString DocumentNumber(qint64 prefix, qint64 sequence)
{
    // The sequence is padded to eight digits, so prefix 12 and sequence 345 give "1200000345".
    // With a fixed width the last eight digits are the sequence, and different prefixes cannot
    // produce the same number.
    return QString::number(prefix) + QStringLiteral("%1").arg(sequence, 8, 10, QChar(u'0'));
}

QString SaveNumberingRule(Db& db, const QString& estate, const QString& prefixText, const QString& nextText)
{
    if (prefixText.isEmpty() || nextText.isEmpty()) return QStringLiteral("编号字和起始编号不能为空");
    if (!wellFormedPrefix(prefixText)) return kPrefixMalformed;
    if (!allDigits(nextText)) return QStringLiteral("起始编号必须大于等于1");
    const qint64 prefix = prefixText.toLongLong();
    bool ok = false;
    const qint64 next = nextText.toLongLong(&ok);
    // A digit string too long for 64 bits fails the conversion and is reported as too large, like
    // any value above the limit.
    if (!ok || next > kMaxSequenceNumber) return kSequenceTooLarge;
    if (next < 1) return QStringLiteral("起始编号必须大于等于1");
    const QString taken = QStringLiteral("[%1]已经被其他项目使用，请设置另外的编号字").arg(prefixText);
    Transaction t(db);
    lockEstateNumbering(db, estate);
    if (prefixTakenElsewhere(db, estate, prefix)) return taken;
    const NumberingRule stored = LoadNumberingRule(db, estate);
    // The lower bound holds only while the prefix stays the same: with 12 and 345 stored, 12 with
    // 300 is refused because those numbers may be in use, but 13 may start at 1.
    if (stored.prefix && *stored.prefix == prefix) {
        const qint64 least = stored.next.value_or(1);
        if (next < least) return QStringLiteral("起始编号必须大于等于%1").arg(least);
    }
    // The check above cannot see a prefix that another estate is still saving, since the lock is
    // per estate. A failed write is therefore checked again, and an error with another cause is
    // passed on.
    try {
        Transaction write(db);
        data::registry::StoreNumberingRule(db, estate, prefix, next);
        write.commit();
    } catch (const DbError&) {
        // Another estate took the prefix while this write waited for it.
        if (prefixTakenElsewhere(db, estate, prefix)) return taken;
        throw;
    }
    t.commit();
    return {};
}

// The returned variant holds either the claimed number or the text that says why there is none.
std::variant<ClaimedNumber, QString> ClaimDocumentNumber(Db& db, const QString& estate)
{
    Transaction t(db);
    lockEstateNumbering(db, estate);
    for (;;) {
        const NumberingRule rule = LoadNumberingRule(db, estate);
        // Stored values are checked again here, since a rule with a missing part or a prefix
        // outside 1 to 999 cannot form a number.
        if (!rule.estateExists || !rule.prefix || !rule.next || *rule.prefix < 1 || *rule.prefix > 999 || *rule.next < 1)
            return kNoNumberingRule;
        if (*rule.next > kMaxSequenceNumber) return kSequenceTooLarge;
        // The values just read go along with the advance, and a false result starts another round.
        // The number handed out is the one read before the advance, and it is returned only after
        // the commit.
        if (data::registry::AdvanceNumbering(db, estate, *rule.prefix, *rule.next)) {
            t.commit();
            return ClaimedNumber{*rule.prefix, *rule.next, DocumentNumber(*rule.prefix, *rule.next)};
        }
        // A writer that does not take the lock moved the rule: read it again.
    }
}

} // namespace vat_files
