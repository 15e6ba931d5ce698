// Gathering a transfer voucher: the department's receivables of a month that were paid in an
// earlier month on a prepaid item and that no transfer voucher holds yet, grouped by item and
// accounts into a debit line on the prepaid account and a credit line on the income account.
// Nothing is stored; saving marks exactly the receivables counted, while each is still as counted.
#pragma once
#include "collection/income_vouchers/VoucherPages.h"
#include "data/receivables/ReceivableData.h"
#include "data/vouchers/VoucherData.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

struct TransferGatheringRequest {
    QString deptCode;   // the estates whose 对应部门代号 it is
    QDate month;        // the picker's date; its month is the transfer month
    QString userId;     // ends the work table's name
};

struct TransferGathering {
    std::vector<VoucherPage> pages;   // empty when no group was found
    Money total;                      // each group's amount once
    QString month;                    // "yyyyMM"
    QDate date;                       // the picker's date
    QStringList prepaidItems;         // items with a nature beginning with "预收"
    std::vector<data::receivables::TransferReceivableState> receivables;   // those counted, by ZJ_ID
};

// The work table's name for a user at a moment ("转帐_", the time, the user id or "user").
QString TransferWorkTableName(const QDateTime& at, const QString& userId);

TransferGathering GatherTransferVoucher(Db& db, const TransferGatheringRequest& request);

struct TransferVoucherHeader {
    QString deptCode;
    QString preparer;
};
struct TransferVoucherSaveResult {
    std::optional<data::vouchers::AddedVoucher> saved;
    // When refused: the receivables no longer as counted, as counted.
    std::vector<data::receivables::TransferReceivableState> changed;
};
// One transaction: the voucher of the gathered month and date with its lines, and its number on
// the receivables counted, locked and re-read first; nothing when one is no longer unmarked,
// paid before the month and of the amount counted.
TransferVoucherSaveResult SaveTransferVoucher(Db& db, const TransferGathering& g, const TransferVoucherHeader& header);
QString TransferVoucherRefusalText(const std::vector<data::receivables::TransferReceivableState>& changed);
