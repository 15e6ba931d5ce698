#include "platform/HandlerErrors.h"

#include "platform/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/HeldRowRefused.h"

#include <QDebug>
#include <optional>

namespace {
// The number of a failure raised by the program itself (an invalid call or argument).
constexpr long kProgramFailure = 5;

std::function<bool()> gLostConnectionHandler;
// The last re-opening of a lost connection failed (the server away): the next handler tries again.
bool gReopenDue = false;

bool lostConnection(const std::exception& error)
{
    const auto* db = dynamic_cast<const DbError*>(&error);
    return db && db->connectionLost();
}

const DbError* serverLost(const std::exception& error)
{
    const auto* db = dynamic_cast<const DbError*>(&error);
    return db && db->serverLost() ? db : nullptr;
}

void logServerLost(const DbError& error) { qWarning().noquote() << "database connection lost:" << error.engineText(); }

bool reopen(const std::exception& error)
{
    if (!lostConnection(error) || !gLostConnectionHandler) return false;
    gReopenDue = !gLostConnectionHandler();
    return !gReopenDue;
}

// A box says the connection was made again only once it has been: what it shows instead.
std::optional<DbError> notReconnectedOf(const std::exception& error, bool reopened)
{
    if (const DbError* lost = serverLost(error); lost && !reopened) return lost->notReconnected();
    return std::nullopt;
}

void showAfterReopening(const ErrorBox& box, const std::exception& error, bool reopened)
{
    if (const auto said = notReconnectedOf(error, reopened)) box.show(*said);
    else box.show(error);
}
} // namespace

long ErrorNumber(const std::exception& error)
{
    if (const auto* held = dynamic_cast<const HeldRowRefused*>(&error)) return DescribeHeldRow(*held).number();
    if (const auto* numbered = dynamic_cast<const NumberedError*>(&error)) return numbered->number();
    return kProgramFailure;
}

QString ErrorDescription(const std::exception& error)
{
    if (const auto* held = dynamic_cast<const HeldRowRefused*>(&error)) return DescribeHeldRow(*held).description();
    if (const auto* numbered = dynamic_cast<const NumberedError*>(&error)) return numbered->description();
    return QString::fromStdString(error.what());
}

ErrorBox ErrorBox::numbered(const QString& title)
{
    return {[](long n, const QString& d) { return QString::number(n) + " " + d; }, vb::vbInformation,
            title.isEmpty() ? AppExeName() : title};
}

ErrorBox ErrorBox::numberedLines(const QString& title)
{
    return {[](long n, const QString& d) { return "错误号：" + QString::number(n) + "\n错误描述：" + d; },
            vb::vbInformation, title};
}

ErrorBox ErrorBox::codeAndDescription(const QString& title)
{
    return {[](long n, const QString& d) { return "错误码: " + QString::number(n) + " 错误描述: " + d; },
            vb::vbInformation, title};
}

ErrorBox ErrorBox::descriptionOnly()
{
    return {[](long, const QString& d) { return d; }, vb::vbOKOnly, QString()};
}

ErrorBox ErrorBox::procedure(const QString& procedureName)
{
    return {[procedureName](long n, const QString&) { return QString::number(n) + " " + procedureName; },
            vb::vbOKOnly, QString()};
}

ErrorBox ErrorBox::whileConnecting(const QString& prefix, int style, const QString& title)
{
    return {[prefix](long, const QString& d) { return prefix + d; }, style, title, false};
}

int ErrorBox::show(const std::exception& error) const
{
    // The box says it in the user's words; what the engine said goes to the log.
    if (const auto* db = dynamic_cast<const DbError*>(&error); db && db->lockWait())
        qWarning().noquote() << "lock wait ended:" << db->engineText();
    else if (db && db->serverLost())
        logServerLost(*db);
    if (beforeShowing) beforeShowing();
    // A held row's claim is read once for the box.
    const auto* held = dynamic_cast<const HeldRowRefused*>(&error);
    const std::optional<NumberedError> described = held ? std::optional(DescribeHeldRow(*held)) : std::nullopt;
    const long number = described ? described->number() : ErrorNumber(error);
    const QString description = described ? described->description() : ErrorDescription(error);
    const int answer = MsgBox(text(number, description), style, title);
    if (answered) answered(answer, number, description);
    return answer;
}

bool RunHandler(const std::function<void()>& body, const ErrorBox& box)
{
    // A connection lost while the server was away is opened again first: once the server is back
    // the click works, with no box saying the connection is not open. While it is still away the
    // re-opening's own box says why, and a body that needs no database still runs.
    bool failedJustNow = false;
    if (gReopenDue && box.reopensLostConnection && gLostConnectionHandler) {
        gReopenDue = !gLostConnectionHandler();
        failedJustNow = gReopenDue;
    }
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        showAfterReopening(box, e, box.reopensLostConnection && !failedJustNow && reopen(e));
        return false;
    }
}

void setLostConnectionHandler(std::function<bool()> handler)
{
    gLostConnectionHandler = std::move(handler);
    gReopenDue = false;
}

bool ReopenIfConnectionLost(const std::exception& error)
{
    // These callers say it in words of their own; the engine's text still goes to the log.
    if (const DbError* lost = serverLost(error)) logServerLost(*lost);
    return reopen(error);
}

QString DescriptionAfterReopening(const std::exception& error)
{
    const bool reopened = ReopenIfConnectionLost(error);
    if (const auto said = notReconnectedOf(error, reopened)) return said->description();
    return ErrorDescription(error);
}
