// Direct changes of one household's standards (WYDJ) with the room record (WYZJ_TZ) behind each:
// the kind rules of an adjustment, and the adjustment, the new item, the correction and the
// deletion, each one transaction. Writes that supersede a current standard take the room's lock
// first and read again inside, so a change and request processing never leave two successors.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>

class Db;

// The kinds of an adjustment, as the kind list offers them.
inline const QString kCancelKind = QStringLiteral("取消");

// Which entry box a refused check puts the focus in.
enum class EntryBox { Unchanged, Date, Standard, Charged };
struct EntryRefusal {
    QString message;
    EntryBox focus = EntryBox::Unchanged;
};
// The kind's amount rule against the selected row's 标准金额 and 实收金额 (the messages quote them
// as the list shows them, "#0.00"). Bounds and equality are inclusive; no kind, no rule.
std::optional<EntryRefusal> CheckAdjustmentKind(const QString& kind, Money newStandard, Money newCharged,
                                                Money rowStandard, Money rowCharged);
// The adjustment date must not lie before the row's 调整日期 cell; an empty or undated cell passes.
std::optional<EntryRefusal> CheckAdjustmentDate(const QDate& date, const QString& rowDateCell);

// A typed date: the date check of the entry boxes; none when the text is not a date.
std::optional<QDate> TypedDate(const QString& text);
// The decimals of a household standard's amounts (WYDJ.BZ, WYDJ.JE): typed amounts are read at
// this scale, so nothing is rounded on the way in.
inline constexpr int kStandardDecimals = 2;

// 类型 from the type list's position: 1 单价, 0 固定金额, 2 for 其他 or nothing chosen.
int KindCodeOfType(int typeIndex);

struct StandardEntry {
    QDate date;               // StDate, TZ_TZRQ
    Money standardAmount;     // BZ, TZ_JE
    Money amount;             // JE, TZ_sszj
    QString documentNumber;   // WenHao, WENHAO
    int kind = 2;             // 类型
    QString calculation;      // 计算方式, with 类型 1 only
};

struct HouseholdAdjustment {
    qint64 standardId = 0;           // the selected row
    // The row as the list shows it: the change goes on only while it is still so.
    QString shownDate;               // "yyyy-MM-dd" or empty
    Money shownStandard, shownAmount;
    qint64 roomId = 0, householdId = 0;
    QString adjustmentKind;          // TZ_SM; empty when none chosen
    StandardEntry entry;
};
struct AdjustAnswer {
    bool done = false;        // false: the row was changed or superseded meanwhile, nothing written
    qint64 successorId = 0;   // the new WYDJ row
    QString itemCode;         // the row's DH, which the record and successor take
};
// Supersedes the row, adds the room record (kind, absolute changes against the row) and the
// successor (superseded for "取消"), in one transaction under the room's lock.
AdjustAnswer AdjustHouseholdStandard(Db& db, const HouseholdAdjustment& adjustment);

struct NewHouseholdItem {
    qint64 roomId = 0, householdId = 0;
    QString itemCode;
    StandardEntry entry;
};
struct NewItemAnswer {
    bool done = false;     // false: the household has a current standard of the item
    qint64 standardId = 0;
};
// Adds the record "新增" and the current standard, in one transaction under the room's lock,
// after the duplicate test on the household's current own rows (exact item code).
NewItemAnswer AddHouseholdItem(Db& db, const NewHouseholdItem& item);

struct StandardCorrection {
    qint64 standardId = 0;
    qint64 roomId = 0;         // a new record's room
    QString itemCode;          // a new record's item; empty takes the row's own
    StandardEntry entry;
};
// Rewrites the row, then its record (changes kept against the stored amounts) or, without one, a
// new record "新增" linked to it; one transaction. Fails (nothing written) when the row is gone.
void CorrectHouseholdStandard(Db& db, const StandardCorrection& correction);
// Deletes the row and, when no other row names it, its record; one transaction. False when the
// row is gone.
bool DeleteHouseholdStandard(Db& db, qint64 standardId);
