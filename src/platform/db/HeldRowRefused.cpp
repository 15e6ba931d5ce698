/*
 * Turns the database's refusal of a write to a held row into a typed error and back into words for
 * the user. HeldRowRefusalIn recognises the refusal in an engine's error text, and DescribeHeldRow
 * passes a named one to the installed describer. The refusal's wording is both written and parsed
 * here, so the builders and the pattern must change together.
 */
#include "platform/db/HeldRowRefused.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

QString heldRowText(const QString& objectKind, qint64 objectId, qint64 claimId)
{
    return QStringLiteral("%1 %2 被外部操作认领 %3 占用，不能修改或删除").arg(objectKind).arg(objectId).arg(claimId);
}

std::function<NumberedError(const HeldRowRefused&)> gHeldRowDescriber;

void heldRowRefused(sqlite3_context* context, int, sqlite3_value** argv)
{
    const QString kind = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const QByteArray text = heldRowText(kind, sqlite3_value_int64(argv[1]), sqlite3_value_int64(argv[2])).toUtf8();
    // SQLite copies the message, so the local byte array may go when this returns.
    sqlite3_result_error(context, text.constData(), int(text.size()));
}

} // namespace

HeldRowRefused::HeldRowRefused(const QString& objectKind)
    : DbError(kStatementFailure, HeldRowRefusalText(objectKind)), objectKind_(objectKind)
{
}

HeldRowRefused::HeldRowRefused(const QString& objectKind, qint64 objectId, qint64 claimId)
    : DbError(kStatementFailure, heldRowText(objectKind, objectId, claimId)), objectKind_(objectKind), objectId_(objectId),
      claimId_(claimId)
{
}

QString HeldRowRefusalText(const QString& objectKind) { return QStringLiteral("外部操作占用的%1不能修改或删除").arg(objectKind); }

std::optional<HeldRowRefused> HeldRowRefusalIn(const QString& engineText)
{
    // At the start of a line, after the severity PostgreSQL puts before its message (in the
    // server's language).
    static const QRegularExpression refusal(QStringLiteral(
        R"re((?:^|\n)(?:[^\n:：]{1,20}[:：]\s*)?(?:(应收款|票据) (\d+) 被外部操作认领 (\d+) 占用，不能修改或删除|外部操作占用的(应收款|票据)不能修改或删除))re"));
    const auto m = refusal.match(engineText);
    if (!m.hasMatch()) return std::nullopt;
    // Group 4 is filled only by the fixed text, which names no row. "ERROR:  应收款 12 被外部操作认领 3
    // 占用，不能修改或删除" leaves it empty and gives kind 应收款, row 12 and claim 3.
    if (!m.captured(4).isEmpty()) return HeldRowRefused(m.captured(4));
    return HeldRowRefused(m.captured(1), m.captured(2).toLongLong(), m.captured(3).toLongLong());
}

void InstallOlderHeldRowFunction(sqlite3* connection)
{
    // Innocuous, so that triggers may call it even on a connection that distrusts its schema's
    // functions.
    sqlite3_create_function_v2(connection, "held_row_refused", 3, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, heldRowRefused, nullptr,
                               nullptr, nullptr);
}

void setHeldRowDescriber(std::function<NumberedError(const HeldRowRefused&)> describer)
{
    gHeldRowDescriber = std::move(describer);
}

NumberedError DescribeHeldRow(const HeldRowRefused& refused)
{
    // Without a row there is no claim id to look up either.
    if (!gHeldRowDescriber || !refused.named()) return refused;
    try {
        return gHeldRowDescriber(refused);
    } catch (const std::exception&) {
        // The claim could not be read (the connection went): the refusal's own words still say it.
        return refused;
    }
}
