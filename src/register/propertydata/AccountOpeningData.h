// The account-opening data of a room (ZHSZ), one row per room; the one writer of ZHSZ.
#pragma once
#include <QString>
#include <array>
#include <optional>

class Db;

// The values as typed: the three funds and the three dates may be blank.
struct AccountOpening {
    QString account;                  // SZ_ZH
    QString owner;                    // SZ_YZ
    std::array<QString, 3> funds;     // SZ_WXJJ, SZ_JFJJ, SZ_DTJJ
    std::array<QString, 3> dates;     // SZ_GFRQ, SZ_FTRQ, SZ_KHRQ
};

// The checks of a save in their order; the first that fails.
enum class AccountOpeningCheck { Passed, AccountLength, CommitteePrefix, OwnerMissing, BadDate };
struct AccountOpeningCheckResult {
    AccountOpeningCheck check = AccountOpeningCheck::Passed;
    int dateIndex = -1;   // for BadDate: 0 purchase, 1 allocation, 2 opening
};
// The account has 18 characters whose first 7 are the committee prefix's first 7; the owner is
// given; each date is blank or a date.
AccountOpeningCheckResult CheckAccountOpening(const AccountOpening& values, const QString& accountPrefix);

struct AccountOpeningSave {
    bool roomWithoutNature = false;   // nothing written: a first row needs the room's nature
    qint64 SZ_ID = 0;
};
// Writes the row `rowId` names, or the room's first row (with the room's nature, the empty text
// for a room that no longer exists). A room whose row another workstation added meanwhile has
// that row updated; its SZ_ID is returned. Funds that are no number throw NumberedError 13 before
// anything is written; blank funds and dates are stored as NULL, dates as "YYYY-MM-DD".
AccountOpeningSave SaveAccountOpening(Db& db, std::optional<qint64> rowId, qint64 roomId, const AccountOpening& values);
