// The open receivables (WYZJ rows unpaid, without receipt and unsettled) as the front desk lists
// them, and the re-read that tells which of the rows shown have been taken meanwhile.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

struct ListedReceivable {
    qint64 ZJ_ID = 0;
    QString itemCode;        // ZJ_LX
    QString itemName;        // SETUPSFXM.XM as stored
    QString month;           // ZJ_CNY
    std::optional<Money> amount;
    QString amountText;      // the stored amount in plain form ("120", "120.5", "33.3333"); empty when Null
    QString account;         // SETUPSFXM.对应科目
    QString remark;          // what the list shows in its remark column
    // The debit order (扣缴单编号) holding the row until it is confirmed; the bank collects it.
    std::optional<QString> debitOrder;
    // The scan payment on the row: the order it carries (paid, not yet posted) and whether
    // 微信交易记录 holds that order; or the request claiming it while its fate is open.
    QString scanOrder;
    bool scanOrderRecorded = false;
    std::optional<qint64> scanClaim;
};

enum class ReceivableOrder { ByItem, ByMonth };

// A household's open receivables not billed to a lease (adjusted ones included), of items in
// the catalogue; rows for parking spaces describe their space in place of the remark.
std::vector<ListedReceivable> OpenReceivablesOfHousehold(Db& db, qint64 householdId, ReceivableOrder order);
// The open receivables of several households together (an id listed twice lists its rows once),
// as the combined household list shows them: households with a room and a building only, by
// item or month and then the household's address. The remark reads "【备注】", the address and
// the name, then the rented or owned space in brackets.
std::vector<ListedReceivable> OpenReceivablesOfHouseholds(Db& db, const std::vector<qint64>& householdIds,
                                                          ReceivableOrder order);
// The open, unadjusted receivables of rented spaces (registrations) or owned spaces. ByItem lists
// by month first, as the parking list always has.
std::vector<ListedReceivable> OpenReceivablesOfParking(Db& db, const std::vector<qint64>& ids, bool registrations,
                                                     ReceivableOrder order);

// A receivable as it was shown when it was selected.
struct ShownReceivable {
    qint64 ZJ_ID = 0;
    Money amount;
};
// The ids among `shown` that are no longer open (paid, on a receipt, settled, gone or held by a
// debit order) or whose amount is no longer the one shown; one statement.
std::vector<qint64> TakenReceivables(Db& db, const std::vector<ShownReceivable>& shown);

// A row as the message of taken rows names it.
struct TakenLine {
    QString item;         // the item as the list shows it
    QString month;        // ZJ_CNY
    QString amountText;   // the amount as the list shows it
};
// Tells the user that these listed rows were collected or changed meanwhile, so the list is read
// again; shows nothing when there are none.
void ReportTakenReceivables(const std::vector<TakenLine>& lines);
// The heading of that message.
extern const QString kTakenReceivablesHeading;
// The same under another heading; a closing text (what became of the receipt printed for them)
// ends the message after an empty line.
void ReportTakenReceivables(const std::vector<TakenLine>& lines, const QString& heading, const QString& closing = QString());
