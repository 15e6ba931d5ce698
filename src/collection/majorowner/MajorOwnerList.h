// The major-owner receivable list: the untouched receivables of one charge item of an office's
// households, narrowed by owner name, house nature and cut-off month, owned parking spaces first.
#pragma once
#include "data/claims/OutsideActs.h"
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

namespace major_owner {

struct ListConditions {
    QString officeCode;
    QString itemCode;
    std::optional<QString> ownerName;     // part of 业主表.姓名
    std::optional<QString> houseNature;   // FWXZ_DH
    std::optional<QString> cutOffMonth;   // "yyyymm": months up to it
};

struct ListedReceivable {
    qint64 receivableId = 0;   // ZJ_ID
    QString month;             // ZJ_CNY
    std::optional<Money> amount;
    QString amountText;        // the stored amount in plain form ("120", "33.3333"); "0" when Null
    QString address;
    QString name;              // 姓名
    QString itemName;          // XM
    QString itemCode;          // ZJ_LX
    QString account;           // 对应科目
    QString houseNature;       // FWXZ_DH
    qint64 householdId = 0;
    QString parkingText;       // 备注: the rented or owned space
    QString parkingKey;        // "DJ…", then "CW…" when both are set
    // The number of the unconfirmed debit order holding it (empty when its line is gone);
    // nullopt when free. A held receivable is the bank's to collect.
    std::optional<QString> debitOrder;
    // The open claim of an outside act holding it when listed: not collected here until it ends.
    std::optional<data::claims::ActClaim> claim;
};

// One statement; the values of the conditions are bound.
std::vector<ListedReceivable> MajorOwnerReceivables(Db& db, const ListConditions& conditions);

} // namespace major_owner
