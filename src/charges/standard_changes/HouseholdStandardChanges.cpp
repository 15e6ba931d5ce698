/*
 * Checks typed changes to a household's standard and writes them together with the room record
 * behind it. The two checks return a refusal with its message and the box to focus, or nothing.
 * Each write function runs in one transaction and turns the same entry into both rows through
 * recordOf and standardOf, so date, amounts and document number agree. A new room record is added
 * before the household row because its id goes into that row. Adjusting and adding lock the room
 * before reading; correcting and deleting lock the household row only.
 */
#include "charges/standard_changes/HouseholdStandardChanges.h"

#include "data/charges/HouseholdStandardData.h"
#include "data/receivables/AdjustmentData.h"
#include "platform/NumberedError.h"
#include "platform/VbConvert.h"
#include "platform/db/DbError.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"

using data::charges::HouseholdStandardRow;
using data::receivables::RoomAdjustment;

std::optional<EntryRefusal> CheckAdjustmentKind(const QString& kind, Money newStandard, Money newCharged,
                                                Money rowStandard, Money rowCharged)
{
    const QString rowStandardCell = rowStandard.format(2);
    const QString rowChargedCell = rowCharged.format(2);
    const bool standardKind = kind == "增加" || kind == "减少" || kind == kCancelKind;
    // These three kinds need both amounts equal, so the tests of the standard below cover the
    // charged amount too: 120.00 and 110.00 are refused whatever the row holds. Focus stays where
    // it is, since either box may be the mistyped one.
    if (standardKind && newStandard != newCharged) return EntryRefusal{QStringLiteral("标准金额与实收金额不一致")};
    // An unchanged amount passes: against a row of 100.00, 增加 takes 100.00 and refuses 99.99,
    // while 减少 takes 100.00 and refuses 100.01.
    if (kind == "增加" && newStandard < rowStandard)
        return EntryRefusal{"你选择增加调整，标准金额不能小于" + rowStandardCell, EntryBox::Standard};
    if (kind == "减少" && newStandard > rowStandard)
        return EntryRefusal{"你选择减少调整，标准金额不能大于" + rowStandardCell, EntryBox::Standard};
    if (kind == kCancelKind && !newStandard.isZero())
        return EntryRefusal{QStringLiteral("你选择取消调整，标准金额应该为0"), EntryBox::Standard};
    struct ChargedRule {
        const char* kind;
        bool upperBound;   // the new amount may not exceed the row's
        const char* message;
    };
    static const ChargedRule rules[] = {
        {"减免(增加)", true, "你选择减免 (增加)调整，实收金额不能大于"},
        {"减免(减少)", false, "你选择减免 (减少)调整，实收金额不能小于"},
        {"超标(增加)", false, "你选择超标 (增加)调整，实收金额不能小于"},
        {"超标(减少)", true, "你选择超标 (减少)调整，实收金额不能大于"},
    };
    // At most one rule matches, and a kind without one passes. The word in brackets gives the
    // direction of the relief or excess, not of the charge: 减免(增加) on a row charged 80.00 accepts
    // 80.00 and refuses 80.01.
    for (const ChargedRule& r : rules) {
        if (kind != QString::fromUtf8(r.kind)) continue;
        if (r.upperBound ? newCharged > rowCharged : newCharged < rowCharged)
            return EntryRefusal{QString::fromUtf8(r.message) + rowChargedCell, EntryBox::Charged};
    }
    return std::nullopt;
}

std::optional<EntryRefusal> CheckAdjustmentDate(const QDate& date, const QString& rowDateCell)
{
    const auto row = TypedDate(rowDateCell);
    // Fixed-width yyyyMMdd texts sort like the dates themselves. An invalid date gives an empty
    // text, which sorts first and is refused whenever the cell holds a date.
    if (!row || date.toString("yyyyMMdd") >= row->toString("yyyyMMdd")) return std::nullopt;
    return EntryRefusal{"调整日期不应该小于" + rowDateCell + "!", EntryBox::Date};
}

std::optional<QDate> TypedDate(const QString& text)
{
    const auto parsed = parseVbDate(text.trimmed());
    if (!parsed) return std::nullopt;
    return parsed->date();
}

int KindCodeOfType(int typeIndex) { return typeIndex == 0 || typeIndex == 1 ? typeIndex : 2; }

namespace {

// Taken before the caller reads anything, so that two changes in one room run one after the other
// and the second reads what the first committed.
void lockRoom(Db& db, qint64 roomId)
{
    locks::LockRowsForWrite(db, QStringLiteral("室表"), QStringLiteral("S_ID"), {roomId});
}

// Leaves the note and the two change amounts to the caller, because they depend on whether a
// standard existed before. An invalid date is stored as empty text.
RoomAdjustment recordOf(qint64 roomId, const QString& itemCode, const StandardEntry& e)
{
    RoomAdjustment r;
    r.roomId = roomId;
    r.itemCode = itemCode;
    r.date = e.date.isValid() ? e.date.toString("yyyy-MM-dd") : QString();
    r.amount = e.standardAmount;
    r.chargedAmount = e.amount;
    r.documentNumber = e.documentNumber;
    r.kind = e.kind;
    if (e.kind == 1) r.calculation = e.calculation;
    return r;
}

// The id, the link to the room record and the superseded mark are left unset here; each caller
// fills those it needs.
HouseholdStandardRow standardOf(qint64 householdId, const QString& itemCode, const StandardEntry& e)
{
    HouseholdStandardRow s;
    s.householdId = householdId;
    s.itemCode = itemCode;
    s.startDate = e.date;
    s.standardAmount = e.standardAmount;
    s.amount = e.amount;
    s.documentNumber = e.documentNumber;
    s.kind = e.kind;
    if (e.kind == 1) s.calculation = e.calculation;
    return s;
}

} // namespace

AdjustAnswer AdjustHouseholdStandard(Db& db, const HouseholdAdjustment& a)
{
    AdjustAnswer answer;
    Transaction t(db);
    lockRoom(db, a.roomId);
    const auto row = data::charges::LockHouseholdStandard(db, a.standardId);
    if (!row || row->superseded) return answer;
    const QString stored = row->startDate.isValid() ? row->startDate.toString("yyyy-MM-dd") : QString();
    // Compares the locked row with what the user saw in the list. Missing amounts count as 0, so a
    // row without an amount still matches a shown 0.00. Returning here writes nothing.
    if (stored != a.shownDate || row->standardAmount.value_or(Money()) != a.shownStandard
        || row->amount.value_or(Money()) != a.shownAmount)
        return answer;
    answer.itemCode = row->itemCode;
    data::charges::SupersedeHouseholdStandard(db, a.standardId);
    RoomAdjustment record = recordOf(a.roomId, row->itemCode, a.entry);
    record.note = a.adjustmentKind;
    // Only the size of the change is kept: going from 100.00 to 80.00 stores 20.00, and the
    // direction is left to the kind in the note.
    record.standardChange = (a.shownStandard - a.entry.standardAmount).abs();
    record.chargedChange = (a.shownAmount - a.entry.amount).abs();
    HouseholdStandardRow successor = standardOf(a.householdId, row->itemCode, a.entry);
    successor.roomStandardId = data::receivables::AddRoomRecord(db, record);
    // A cancellation still gets a successor row, but one already superseded, so the change is on
    // file and does not become a current standard.
    successor.superseded = a.adjustmentKind == kCancelKind;
    answer.successorId = data::charges::AddHouseholdStandard(db, successor);
    t.commit();
    answer.done = true;
    return answer;
}

NewItemAnswer AddHouseholdItem(Db& db, const NewHouseholdItem& item)
{
    NewItemAnswer answer;
    Transaction t(db);
    lockRoom(db, item.roomId);
    // Asked only once the room is locked; asked earlier, two callers adding the same item could
    // both find none.
    if (data::charges::HasCurrentOwnStandard(db, item.householdId, item.itemCode)) return answer;
    RoomAdjustment record = recordOf(item.roomId, item.itemCode, item.entry);
    record.note = QStringLiteral("新增");
    record.standardChange = item.entry.standardAmount;
    record.chargedChange = item.entry.amount;
    HouseholdStandardRow standard = standardOf(item.householdId, item.itemCode, item.entry);
    standard.roomStandardId = data::receivables::AddRoomRecord(db, record);
    answer.standardId = data::charges::AddHouseholdStandard(db, standard);
    t.commit();
    answer.done = true;
    return answer;
}

// A row without a link gets a new record; a row whose linked record exists has that record
// rewritten; a link whose record is gone leaves only the household row rewritten.
void CorrectHouseholdStandard(Db& db, const StandardCorrection& c)
{
    Transaction t(db);
    const auto row = data::charges::LockHouseholdStandard(db, c.standardId);
    if (!row) throw NumberedError(3021, QStringLiteral("该收费标准已不存在"));
    HouseholdStandardRow standard = standardOf(row->householdId, row->itemCode, c.entry);
    standard.id = c.standardId;
    const qint64 link = row->roomStandardId.value_or(0);
    const auto record = link != 0 ? data::receivables::RoomRecordById(db, link) : std::nullopt;
    if (link == 0) {
        RoomAdjustment added = recordOf(c.roomId, c.itemCode.isEmpty() ? row->itemCode : c.itemCode, c.entry);
        added.note = QStringLiteral("新增");
        added.standardChange = c.entry.standardAmount;
        added.chargedChange = c.entry.amount;
        standard.roomStandardId = data::receivables::AddRoomRecord(db, added);
    }
    data::charges::RewriteHouseholdStandard(db, standard);
    if (record) {
        RoomAdjustment rewritten = recordOf(record->roomId, record->itemCode, c.entry);
        rewritten.TZ_ID = link;
        const Money storedAmount = record->amount.value_or(Money());
        const Money storedCharged = record->chargedAmount.value_or(Money());
        rewritten.standardChange =
            (record->standardChange.value_or(Money()) - (storedAmount - c.entry.standardAmount)).abs();
        rewritten.chargedChange = (record->chargedChange.value_or(Money()) - (storedCharged - c.entry.amount)).abs();
        // recordOf takes the calculation for kind 1 only, so for other kinds the stored text is
        // carried over.
        if (c.entry.kind != 1) rewritten.calculation = record->calculation;
        data::receivables::RewriteRoomRecord(db, rewritten, data::receivables::RecordRewrite::WithKind);
    }
    t.commit();
}

bool DeleteHouseholdStandard(Db& db, qint64 standardId)
{
    Transaction t(db);
    const auto row = data::charges::LockHouseholdStandard(db, standardId);
    if (!row) return false;
    // A record copied to the room's other households stays while one of them still names it.
    const qint64 link = row->roomStandardId.value_or(0);
    // A link of 0 means there is no record. The row's own id is passed along so that its own
    // reference does not count as another one.
    if (link != 0 && !data::charges::RoomRecordNamedByOthers(db, link, standardId))
        data::receivables::DeleteRoomStandard(db, link);
    data::charges::DeleteHouseholdStandardRow(db, standardId);
    t.commit();
    return true;
}
