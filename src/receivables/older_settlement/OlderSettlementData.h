// The older settlement screen's reads (its tree, a household's rows) and its posting: the classes
// the last classification listed, carried out in one transaction after the household's rows and
// opening balances are read again under the write lock.
#pragma once
#include "data/receivables/ReceivableAdjustment.h"
#include "receivables/OpeningBalanceData.h"
#include "receivables/older_settlement/OlderSettlementClassification.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

// One row of the tree query: a room with one of its households (none when the room has none).
struct OlderTreeRow {
    qint64 buildingId = 0;               // L_ID
    QString building;                    // DZ
    qint64 roomId = 0;                   // S_ID
    QString room;                        // 室 followed by 字
    std::optional<qint64> householdId;   // ZH_ID
    QString name;                        // 姓名
    QString state;                       // 说明
};
// The office's rooms with their households, by building address, L_ID, room, S_ID and then the
// latest move-in first; only current households ("新进户") unless `withFormer`.
std::vector<OlderTreeRow> OlderSettlementTree(Db& db, const QString& officeCode, bool withFormer);

// The household's receivable rows, of one item when given, by item and month.
OlderSettlementRows OlderSettlementRowsOfHousehold(Db& db, qint64 householdId,
                                                               const std::optional<QString>& item);

// What the posting carries out: the lists and classes of the last classification and the options.
struct OlderSettlementPosting {
    qint64 householdId = 0;
    std::optional<QString> item;                 // the item the lists were limited to
    OlderSettlementRows rows;        // as listed
    std::vector<OpeningBalance> openings;        // as listed
    OlderClassification classification;          // of those lists
    QString settlementDate;                      // "yyyy-MM-dd"
    QString adjustmentDate;                      // "yyyy-MM-dd"
    bool collect = true;                         // "补收清账"
    bool refund = true;                          // "退款清账"
    QString userId;                              // 收款人ID of collected and refunded rows
    QString today;                               // "yyyy-MM-dd"
};

struct OlderPostingOutcome {
    enum Kind {
        Done,
        Changed,     // rows or opening balances no longer as listed, or added since: nothing written
        OnReceipt,   // "补收" or "删除" rows carrying a receipt number: nothing written
    };
    Kind kind = Done;
    std::vector<data::receivables::ReceivableState> changedRows;   // gone or changed (as listed), then added
    std::vector<OpeningBalance> changedOpenings;                   // likewise
    std::vector<data::receivables::ReceivableState> onReceipt;     // as listed
};

// Everything lands or nothing does.
OlderPostingOutcome PostOlderSettlement(Db& db, const OlderSettlementPosting& posting);
