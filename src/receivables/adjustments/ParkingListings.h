// The receivables of one parking space and charge item as the parking adjustment screen's grid
// lists them: 19 columns, each row with the state it was read in and its stored remark.
#pragma once
#include "data/receivables/ReceivableAdjustment.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace parking_adjust {

// The grid's columns.
enum ParkingColumn {
    PcNo, PcMark, PcMonth, PcNumber, PcAmount, PcPaidAt, PcCapitals, PcMethod, PcNature, PcMarkText, PcSettledOn,
    PcAdjustedOn, PcRefundedOn, PcBackDatedOn, PcInvoicedOn, PcReceiptBook, PcInvoiceNumber, PcRemark, PcNatureCode,
    PcColumnCount
};
extern const char* const kParkingGridFormat;

struct ParkingLine {
    data::receivables::ReceivableState state;
    QString remark;           // 备注 as stored
    QStringList cells;        // columns 2 … 16, then the house-nature code; empty for Null
    QString description;      // column 17
};

// A household's rented (registrationId) or owned (ownedSpaceId) space: the rows of the household
// and item on either id, by month and latest payment first; column 17 describes the space by the
// registration ("车库:", " 车位:", " 车牌:") when registrationId is not 0, else by the owned space
// of the office.
std::vector<ParkingLine> HouseholdSpaceReceivables(Db& db, const QString& office, const QString& item,
                                                   qint64 householdId, qint64 ownedSpaceId, qint64 registrationId);
// The rows of a space of no household, of an item in the catalogue, by month; column 17 is the
// same `description` on every row.
std::vector<ParkingLine> SpaceReceivables(Db& db, const QString& item, bool rented, qint64 spaceId,
                                          const QString& description);
// One row read again after a save; column 17 holds its stored remark.
std::optional<ParkingLine> ParkingReceivableLine(Db& db, qint64 id);

// The charge-item or office code of a list entry: the text before its first blank, trimmed.
QString ParkingEntryCode(const QString& entry);

} // namespace parking_adjust
