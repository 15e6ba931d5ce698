// The adjustment screens' writes of WYZJ: the panel checks, the save of a new or listed row, the
// delete with its guards, the two batches, and what each does when another workstation got to the
// row first or a statement fails.
#include "DbFixture.h"
#include "TestReceivableRows.h"

#include "data/receivables/ReceivableAdjustment.h"
#include "data/receivables/ReceivableData.h"
#include "data/receivables/ReceivablePayment.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/AmountInCapitals.h"
#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

#include <functional>

using namespace data::receivables;

namespace {

// Stores rows on the fixture's database, runs the receivable functions against them and reads the
// columns back. The usual path is receivable() for a row, listed() for the state a screen would
// hold, then a save, delete or batch given that state, and text(), isNull() or amount() on the
// same id. The state is read before the write, so a second connection can change the row in
// between, as the last test does. Where a call must leave nothing behind, several tests compare
// everything() before and after it. The panel checks at the top need no database and run without
// the fixture.
class ReceivableAdjustmentTest : public DbFixture {
protected:
    // A row of household 7 and item 001 with the columns given.
    qint64 receivable(const QString& month, const QString& amount = "100",
                      const std::vector<std::pair<QString, QVariant>>& more = {})
    {
        // `more` may name one of the four fixed columns again. Cases that pass ZJ_LX as 061 or 003
        // count on that value replacing 001.
        return InsertTestReceivable({"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE"}, {7, "001", month, amount}, more);
    }
    // The row as a listing reads it.
    ReceivableState listed(qint64 id)
    {
        // The query result is dereferenced unchecked, so the id must belong to a stored row. Read
        // the state before a delete, not after it.
        return ReceivableStateFromRow(
            *db().queryOne("SELECT " + ReceivableStateColumns("A") + " FROM WYZJ A WHERE A.ZJ_ID = ?", {id}));
    }
    // Keeps the order of the ids. The batch tests depend on it, because refusedAt and written are
    // compared with positions in this list.
    std::vector<ReceivableState> listed(const std::vector<qint64>& ids)
    {
        std::vector<ReceivableState> states;
        for (qint64 id : ids) states.push_back(listed(id));
        return states;
    }
    QVariant column(qint64 id, const QString& name)
    {
        // A column name cannot be bound as a parameter, so it is put into the SQL text, and only
        // the id is bound. Pass column names written in the tests, not data.
        return db().scalar(QStringLiteral("SELECT %1 FROM WYZJ WHERE ZJ_ID = ?").arg(name), {id});
    }
    // NULL and an empty string both come back as "", so a test that must tell them apart also asks
    // isNull().
    QString text(qint64 id, const QString& name) { return column(id, name).toString(); }
    bool isNull(qint64 id, const QString& name) { return column(id, name).isNull(); }
    // Compares as Money, not as text, so the number of decimals the column shows does not matter.
    // The column must not be NULL, since the result is dereferenced.
    Money amount(qint64 id) { return *Money::fromVariant(column(id, "ZJ_JE")); }
    bool exists(qint64 id) { return db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ?", {id}).has_value(); }
    int rowCount() { return db().scalar("SELECT COUNT(*) FROM WYZJ").toInt(); }
    QStringList everything() { return EveryReceivableRow(); }

    // Gives a second session on the same database to play the other workstation. The caller owns
    // it, and the connection ends with the pointer.
    std::unique_ptr<Db> secondConnection()
    {
        auto other = Db::open(connectionString());
        other->setLockWait(30);
        return other;
    }

    // `condition` is SQL over the row being written, under the name NEW. With the default `when`
    // only updates fail, so a test can let an insert through and stop the update that follows it.
    void failUpdates(const QString& table, const QString& condition, const QString& when = "UPDATE")
    {
        FailWritesWhere(onPostgres(), table, condition, when);
    }
    // Lets a test choose the id of the next row, and with it the length of the number derived from
    // that id.
    void nextIdIs(qint64 id) { NextReceivableIdIs(onPostgres(), id); }

    // A panel that can be stored as it stands: month, amount and nature are filled and the other
    // fields stay as ReceivablePanel creates them. A test then sets only the fields it is about.
    static ReceivablePanel panel(const QString& month = "202603", const QString& amount = "120.5")
    {
        ReceivablePanel p;
        p.month = month;
        p.typeAmount(amount);
        p.nature = "01";
        return p;
    }

    // The id ends up in 收款人ID or the name in 收款人, depending on the PayeeColumn passed. The date is
    // expected back as Updatedate 2026-03-15.
    const AdjustmentAuthor author{"1001", "张敏", QDate(2026, 3, 15)};
};

// ---- the panel's checks ----

TEST(ReceivablePanelCheck, RefusesInTheOrderOfItsSteps)
{
    // `nature` and `item` say whether a choice was made on the screen; they are passed to the
    // check beside the panel. `focus` and `information` are compared only when a message is
    // expected.
    struct Case {
        const char* name;
        std::function<void(ReceivablePanel&)> fill;
        PanelKind kind;
        bool nature;
        bool item;
        QString message;   // empty: passes
        PanelField focus;
        bool information;
    };
    // Fills just the month and the amount, which is enough to pass when nature and item are
    // chosen.
    const auto valid = [](ReceivablePanel& p) {
        p.month = "202602";
        p.typeAmount("10");
    };
    // Applies `valid` first and the change second, so a case spoils only what it names. Both
    // functions are captured by value because the returned lambda is called long after this one
    // has returned.
    const auto with = [valid](std::function<void(ReceivablePanel&)> change) {
        return [valid, change](ReceivablePanel& p) {
            valid(p);
            change(p);
        };
    };
    const auto H = PanelKind::Household;
    // Where a case breaks two steps, the earlier one must answer: month, amount, dates, refund
    // against payment, nature, item. For example, paidAt 2026-02-30 with refundedOn x is refused
    // for PaidAt. The refund refusals leave nature and item unchosen to show that those come
    // later. A refund on 2026/2/1 passes against a payment at 2026-02-01 10:00, so the time of day
    // does not make it too early.
    const std::vector<Case> cases = {
        {"valid", valid, H, true, true, {}, PanelField::None, false},
        {"thirteenth month", with([](auto& p) { p.month = "202613"; }), H, true, true, "202613为非法年月!", PanelField::Month, false},
        {"five characters", with([](auto& p) { p.month = "20262"; }), H, true, true, "20262为非法年月!", PanelField::Month, false},
        {"a hyphen", with([](auto& p) { p.month = "2026-2"; }), H, true, true, "2026-2为非法年月!", PanelField::Month, false},
        {"a blank", with([](auto& p) { p.month = "2026 2"; }), H, true, true, "2026 2为非法年月!", PanelField::Month, false},
        {"empty month", with([](auto& p) { p.month.clear(); }), H, true, true, "为非法年月!", PanelField::Month, false},
        {"month before amount", [](auto& p) { p.month = "2026"; }, H, true, true, "2026为非法年月!", PanelField::Month, false},
        {"empty amount before dates", with([](auto& p) { p.typeAmount(" "); p.paidAt = "x"; }), H, true, true, "请输入应收金额!", PanelField::Amount, false},
        {"letters after digits, before dates", with([](auto& p) { p.typeAmount("12abc"); p.paidAt = "x"; }), H, true, true, "应收金额“12abc”不是金额，请重新输入！", PanelField::Amount, false},
        {"letters on the parking panel", with([](auto& p) { p.typeAmount("abc"); }), PanelKind::ParkingOther, true, true, "应收金额“abc”不是金额，请重新输入！", PanelField::Amount, false},
        {"five decimals", with([](auto& p) { p.typeAmount("1.23456"); }), H, true, true, "应收金额“1.23456”不是金额，请重新输入！", PanelField::Amount, false},
        {"four decimals and a sign", with([](auto& p) { p.typeAmount(" -33.3333 "); }), H, true, true, {}, PanelField::None, false},
        {"payment date before refund date", with([](auto& p) { p.paidAt = "2026-02-30"; p.refundedOn = "x"; }), H, true, true, "2026-02-30为非法日期", PanelField::PaidAt, false},
        {"settlement date", with([](auto& p) { p.paidAt = "2026-02-01"; p.settledOn = "2026/13/1"; p.adjustedOn = "y"; }), H, true, true, "2026/13/1为非法日期", PanelField::SettledOn, false},
        {"adjustment date", with([](auto& p) { p.adjustedOn = "y"; p.backDatedOn = "z"; }), H, true, true, "y为非法日期", PanelField::AdjustedOn, false},
        {"refund date", with([](auto& p) { p.paidAt = "2026-02-01"; p.refundedOn = "r"; p.backDatedOn = "z"; }), H, true, true, "r为非法日期", PanelField::RefundedOn, false},
        {"back-dating date before invoice date", with([](auto& p) { p.backDatedOn = "z"; p.invoicedOn = "i"; }), PanelKind::ParkingOwner, true, true, "z为非法日期", PanelField::BackDatedOn, false},
        {"invoice date of the parking panel", with([](auto& p) { p.invoicedOn = "i"; }), PanelKind::ParkingOther, true, true, "i为非法日期", PanelField::InvoicedOn, false},
        {"the household panel has no invoice date", with([](auto& p) { p.invoicedOn = "i"; }), H, true, true, {}, PanelField::None, false},
        {"refund without payment", with([](auto& p) { p.refundedOn = "2026-02-03"; }), H, false, false, "单据未收过款，不能做退款处理！", PanelField::RefundedOn, false},
        {"refund with payment", with([](auto& p) { p.paidAt = "2026-02-01 10:00"; p.refundedOn = "2026-02-03"; }), H, true, true, {}, PanelField::None, false},
        {"refund on the day of payment", with([](auto& p) { p.paidAt = "2026-02-01 10:00"; p.refundedOn = "2026/2/1"; }), H, true, true, {}, PanelField::None, false},
        {"refund before payment", with([](auto& p) { p.paidAt = "2026-02-05"; p.refundedOn = "2026-02-03"; }), H, false, false, "退款日期2026-02-03早于收款日期2026-02-05，不能做退款处理！", PanelField::RefundedOn, false},
        {"parking refund before payment", with([](auto& p) { p.paidAt = "2026/3/1 9:00"; p.refundedOn = "2026/2/28"; }), PanelKind::ParkingOwner, false, false, "退款日期2026/2/28早于收款日期2026/3/1 9:00，不能做退款处理！", PanelField::RefundedOn, false},
        {"household nature before item", valid, H, false, false, "请选择房屋性质", PanelField::None, false},
        {"owner's space nature", valid, PanelKind::ParkingOwner, false, true, "请选择房屋性质!", PanelField::None, true},
        {"other parker needs no nature", valid, PanelKind::ParkingOther, false, true, {}, PanelField::None, false},
        {"other parker's item", valid, PanelKind::ParkingOther, false, false, "请选择收费项目", PanelField::None, false},
        {"household item", valid, H, true, false, "请选择收费项目", PanelField::None, false},
    };
    for (const Case& c : cases) {
        ReceivablePanel p;
        c.fill(p);
        const auto refusal = CheckReceivablePanel(p, c.kind, c.nature, c.item);
        if (c.message.isEmpty()) {
            // The streamed message is evaluated only when the expectation fails, that is when a
            // refusal exists, so the dereference is not reached on a pass.
            EXPECT_FALSE(refusal) << c.name << ": " << refusal->message.toStdString();
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below dereference the refusal.
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->message, c.message) << c.name;
        EXPECT_EQ(refusal->focus, c.focus) << c.name;
        EXPECT_EQ(refusal->information, c.information) << c.name;
    }
}

// Three results are told apart: an empty string for a blank field, the stored form for a date, and
// nullopt for text that is no date. 2026-02-29 falls in the last group because 2026 is not a leap
// year, and 5/3/2026 because the year must come first. A time is padded and gains seconds, so 9:05
// becomes 09:05:00.
TEST(ReceivablePanelCheck, DatesAreStoredInOneForm)
{
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"", QString()},
        {"  ", QString()},
        {"2026/3/5", "2026-03-05"},
        {" 2026-3-5 ", "2026-03-05"},
        {"20260305", "2026-03-05"},
        {"2026-3-5 9:05", "2026-03-05 09:05:00"},
        {"2026-02-29", std::nullopt},
        {"5/3/2026", std::nullopt},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(StoredDateText(typed), stored) << typed.toStdString();
}

// ---- closed periods ----

TEST_F(ReceivableAdjustmentTest, ClosedPeriodsCompareMonthsAndDatesOfTheirOwnDepartmentOrOffice)
{
    using namespace data::reference;
    // Department D1 of office 01 is closed up to 202602. The row of 202510 is older and has no
    // date, so it must not win. D2 is closed far later and must not affect D1 or office 01. Office
    // 03 has a closing date but no month.
    exec("INSERT INTO 封帐 (管理处, 职能部门代号, 封帐年月, 封帐日期) VALUES ('01', 'D1', '202602', '2026-02-28')");
    exec("INSERT INTO 封帐 (管理处, 职能部门代号, 封帐年月, 封帐日期) VALUES ('01', 'D1', '202510', NULL)");
    exec("INSERT INTO 封帐 (管理处, 职能部门代号, 封帐年月, 封帐日期) VALUES ('02', 'D2', '202612', '2026-12-31')");
    exec("INSERT INTO 封帐 (管理处, 职能部门代号, 封帐年月, 封帐日期) VALUES ('03', 'D3', NULL, '2026-01-31')");
    const struct {
        QString month;
        bool after, from, office;
    } months[] = {{"202601", true, true, true}, {"202602", false, true, true}, {"202603", false, false, false}};
    // The two department questions differ only at the closed month itself. For 202602, "after" is
    // false because no later month is closed, while "from" is true. The office question includes
    // the month too.
    for (const auto& m : months) {
        EXPECT_EQ(DepartmentClosedAfterMonth(db(), "D1", m.month), m.after) << m.month.toStdString();
        EXPECT_EQ(DepartmentClosedFromMonth(db(), "D1", m.month), m.from) << m.month.toStdString();
        EXPECT_EQ(OfficeClosedFromMonth(db(), "01", m.month), m.office) << m.month.toStdString();
    }
    // The closing date 2026-02-28 covers the bare date but not 2026-02-28 10:00:00, which counts
    // as later than the closing date.
    const std::pair<QString, bool> dates[] = {
        {"2026-02-27", true}, {"2026-02-28", true}, {"2026-02-28 10:00:00", false}, {"2026-03-01", false}};
    for (const auto& [date, closed] : dates)
        EXPECT_EQ(DepartmentClosedOnOrAfter(db(), "D1", date), closed) << date.toStdString();
    EXPECT_FALSE(DepartmentClosedOnOrAfter(db(), "D9", "2000-01-01"));
    EXPECT_EQ(LatestClosedMonthOfOffice(db(), "01"), QStringLiteral("202602"));
    // A row without a month gives the same answer as an office with no rows at all, which the next
    // line checks with 09.
    EXPECT_EQ(LatestClosedMonthOfOffice(db(), "03"), std::nullopt);
    EXPECT_EQ(LatestClosedMonthOfOffice(db(), "09"), std::nullopt);
}

// ---- a new row ----

TEST_F(ReceivableAdjustmentTest, ANewRowIsNumberedByItsIdAndCarriesTheStampsOfTheSave)
{
    // The number is the id padded with zeros to eight digits: 1234 gives 00001234. An id of nine
    // digits is kept whole, not cut to eight.
    for (const qint64 id : {qint64(1234), qint64(123456789)}) {
        nextIdIs(id);
        ReceivablePanel p = panel("202603", "-12.345");
        // A number typed on the panel is ignored for a new row; the number expected below comes
        // from the id.
        p.number = "typed";
        p.paidAt = "2026/3/5 9:05";
        p.paymentMethod = "现金";
        p.mark = "差额";
        const AdjustmentOutcome out = AddReceivable(db(), {7, "061", {}, {}}, p, PayeeColumn::UserId, author);
        ASSERT_EQ(out.kind, AdjustmentOutcome::Done);
        ASSERT_EQ(out.id, id);
        EXPECT_EQ(text(id, "ZJ_HM"), id == 1234 ? "00001234" : "123456789");
        EXPECT_EQ(amount(id), *Money::parse(u"-12.345"));
        // The words are made from the amount without its sign, rounded to two decimals: -12.345
        // gives the words of 12.35. The amount column itself keeps the sign and all three
        // decimals.
        EXPECT_EQ(text(id, "ZJ_DX"), AmountInCapitals(QStringLiteral("12.35")));
        // Without this the comparison above would also pass if both sides were empty.
        EXPECT_FALSE(text(id, "ZJ_DX").isEmpty());
        EXPECT_EQ(text(id, "ZJ_LX"), "061");
        EXPECT_EQ(column(id, "ZH_ID").toLongLong(), 7);
        EXPECT_EQ(text(id, "ZJ_SKRQ"), "2026-03-05 09:05:00");
        // With PayeeColumn::UserId only the id column is filled, and the name column stays NULL.
        EXPECT_EQ(text(id, "收款人ID"), "1001");
        EXPECT_TRUE(isNull(id, "收款人"));
        EXPECT_EQ(text(id, "收款方式"), "现金");
        EXPECT_EQ(text(id, "ZJ_BZ"), "差额");
        EXPECT_EQ(text(id, "FWXZ_DH"), "01");
        EXPECT_TRUE(isNull(id, "CZY_ID"));
        EXPECT_EQ(column(id, "interacted").toInt(), 0);
        // toInt() turns NULL into 0 as well, so the line above alone would not prove that a 0 was
        // stored.
        EXPECT_FALSE(isNull(id, "interacted"));
        EXPECT_EQ(text(id, "Updatedate"), "2026-03-15");
        EXPECT_TRUE(isNull(id, "HBDJHM"));
        EXPECT_TRUE(isNull(id, "DJ_ID"));
    }
}

TEST_F(ReceivableAdjustmentTest, ANewParkingRowNamesItsSpaceAndItsCashierByName)
{
    ReceivablePanel p = panel();
    p.paidAt = "2026-03-05";
    p.invoicedOn = "2026/3/6";
    p.remark = "押金";
    // The target's fields are ZH_ID, item, DJ_ID and CW_ID in that order. Here 41 goes to DJ_ID,
    // and in the second call 42 goes to CW_ID. The household stays empty in both.
    const auto rented = AddReceivable(db(), {{}, "002", 41, {}}, p, PayeeColumn::UserName, author);
    // The same panel without a payment date shows that the cashier is named only when the new row
    // is stored as paid.
    p.paidAt.clear();
    const auto owned = AddReceivable(db(), {{}, "002", {}, 42}, p, PayeeColumn::UserName, author);
    EXPECT_EQ(column(rented.id, "DJ_ID").toLongLong(), 41);
    EXPECT_TRUE(isNull(rented.id, "CW_ID"));
    EXPECT_TRUE(isNull(rented.id, "ZH_ID"));
    EXPECT_EQ(text(rented.id, "收款人"), "张敏");
    EXPECT_TRUE(isNull(rented.id, "收款人ID"));
    EXPECT_EQ(text(rented.id, "开票日期"), "2026-03-06");
    EXPECT_EQ(text(rented.id, "备注"), "押金");
    EXPECT_EQ(column(owned.id, "CW_ID").toLongLong(), 42);
    EXPECT_TRUE(isNull(owned.id, "收款人"));   // unpaid: nobody collected it
    EXPECT_TRUE(isNull(owned.id, "收款方式"));
}

// Adding and saving test the panel's values themselves and do not depend on CheckReceivablePanel
// having run. They report unusable input through the outcome's kind instead of throwing.
TEST_F(ReceivableAdjustmentTest, APanelTheDatabaseCannotTakeWritesNothing)
{
    const qint64 id = receivable("202601");
    const QStringList before = everything();
    ReceivablePanel notANumber = panel("202603", "12,5");
    ReceivablePanel notADate = panel();
    notADate.settledOn = "2026-13-01";
    ReceivablePanel badInvoiceDate = panel();
    badInvoiceDate.invoicedOn = "x";
    for (const auto& [p, expected] : std::vector<std::pair<ReceivablePanel, AdjustmentOutcome::Kind>>{
             {notANumber, AdjustmentOutcome::NotANumber},
             {notADate, AdjustmentOutcome::NotADate},
             {badInvoiceDate, AdjustmentOutcome::NotADate}}) {
        EXPECT_EQ(AddReceivable(db(), {7, "001", {}, {}}, p, PayeeColumn::UserId, author).kind, expected);
        // The state is read anew for each panel. It still matches the row only because the
        // attempts before it wrote nothing.
        EXPECT_EQ(SaveReceivable(db(), listed(id), p, PayeeColumn::UserId, author).kind, expected);
    }
    // Covers the listed row, which must be unchanged, and the three refused adds, which must not
    // have left a row.
    EXPECT_EQ(everything(), before);
}

// The number derives from the id, so it is written by an update after the insert. When that update
// fails the insert must be undone too, or a row without a number would remain.
TEST_F(ReceivableAdjustmentTest, ANewRowWhoseNumberFailsIsNotStored)
{
    failUpdates("WYZJ", "NEW.ZJ_HM IS NOT NULL");
    const QStringList before = everything();
    EXPECT_THROW(AddReceivable(db(), {7, "001", {}, {}}, panel(), PayeeColumn::UserId, author), DbError);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(rowCount(), 0);
}

// ---- saving a listed row ----

TEST_F(ReceivableAdjustmentTest, SaveNamesTheCashierOnlyOfARowStoredUnpaid)
{
    // The expected cashier columns are checked together, because a save may write one of them at
    // most and must leave the other alone.
    struct Case {
        const char* name;
        QVariant storedPaidAt;
        QString typedPaidAt;
        PayeeColumn payee;
        QVariant payeeId, payeeName;   // expected
    };
    // The cashier is written only when the stored row has no payment date and the panel brings
    // one. Changing or clearing the date of a paid row keeps whoever collected it, as does saving
    // an unpaid row that stays unpaid.
    const std::vector<Case> cases = {
        {"unpaid, now paid", QVariant(), "2026-03-05", PayeeColumn::UserId, "1001", "原收款人"},
        {"paid, date changed", "2026-02-01", "2026-03-05", PayeeColumn::UserId, "0007", "原收款人"},
        {"unpaid, still unpaid", QVariant(), "", PayeeColumn::UserId, "0007", "原收款人"},
        {"paid, payment cleared", "2026-02-01", "", PayeeColumn::UserId, "0007", "原收款人"},
        {"parking: unpaid, now paid", QVariant(), "2026-03-05", PayeeColumn::UserName, "0007", "张敏"},
        {"parking: paid, date changed", "2026-02-01", "2026-03-05", PayeeColumn::UserName, "0007", "原收款人"},
    };
    for (const Case& c : cases) {
        // Even the unpaid rows start with a cashier id and name, so an unwanted write to either
        // column shows up as a change.
        const qint64 id = receivable("202601", "100", {{"ZJ_SKRQ", c.storedPaidAt}, {"收款人ID", "0007"}, {"收款人", "原收款人"}});
        ReceivablePanel p = panel("202601", "100");
        p.paidAt = c.typedPaidAt;
        ASSERT_EQ(SaveReceivable(db(), listed(id), p, c.payee, author).kind, AdjustmentOutcome::Done) << c.name;
        EXPECT_EQ(text(id, "收款人ID"), c.payeeId.toString()) << c.name;
        EXPECT_EQ(text(id, "收款人"), c.payeeName.toString()) << c.name;
        EXPECT_EQ(column(id, "ZJ_SKRQ").toString(), c.typedPaidAt) << c.name;
        // A cleared payment date must be stored as NULL. The comparison above reads NULL and an
        // empty string alike and could not tell.
        EXPECT_EQ(isNull(id, "ZJ_SKRQ"), c.typedPaidAt.isEmpty()) << c.name;
    }
}

// Fields left unset on the panel keep their columns, while fields set to an empty string clear
// them. The first save leaves payment method, invoice date and remark unset; the second sets the
// first two to empty and gives the remark a text.
TEST_F(ReceivableAdjustmentTest, SaveWritesThePanelAndKeepsWhatThePanelLeavesAlone)
{
    const qint64 id = receivable("202601", "100",
                                 {{"ZJ_LX", "061"}, {"收款方式", "支票"}, {"HBDJHM", 55}, {"CZY_ID", "9"}, {"interacted", 1},
                                  {"开票日期", "2026-01-02"}, {"备注", "押金收款"}, {"凭证号码", "V1"}, {"ZJ_DX", "旧"}});
    ReceivablePanel p = panel("202602", "-33.3333");
    p.number = "A-1";
    p.mark = "差额";
    p.receiptIntake = "B1";
    p.invoiceNumber = "0009";
    ASSERT_EQ(SaveReceivable(db(), listed(id), p, PayeeColumn::UserId, author).kind, AdjustmentOutcome::Done);
    // The panel carries no item, so the row keeps the 061 it was stored with.
    EXPECT_EQ(text(id, "ZJ_LX"), "061");
    EXPECT_EQ(text(id, "ZJ_CNY"), "202602");
    EXPECT_EQ(text(id, "ZJ_HM"), "A-1");
    EXPECT_EQ(amount(id), *Money::parse(u"-33.3333"));
    EXPECT_EQ(text(id, "ZJ_DX"), AmountInCapitals(QStringLiteral("33.33")));
    EXPECT_EQ(text(id, "收款方式"), "支票");
    EXPECT_EQ(column(id, "HBDJHM").toLongLong(), 55);
    EXPECT_EQ(text(id, "开票日期"), "2026-01-02");
    EXPECT_EQ(text(id, "备注"), "押金收款");
    EXPECT_EQ(text(id, "凭证号码"), "V1");
    EXPECT_EQ(text(id, "票据入库单编号"), "B1");
    EXPECT_EQ(text(id, "发票号码"), "0009");
    // The row started with CZY_ID 9 and interacted 1. A save resets both, to NULL and 0.
    EXPECT_TRUE(isNull(id, "CZY_ID"));
    EXPECT_EQ(column(id, "interacted").toInt(), 0);
    EXPECT_EQ(text(id, "Updatedate"), "2026-03-15");

    // An empty payment method is a value and clears the column, unlike the unset one of the first
    // save, which left 支票 in place.
    p.paymentMethod = "";
    // The link in HBDJHM is dropped only on this request. The first save, made without it, kept
    // 55.
    p.clearNotice = true;
    p.invoicedOn = "";
    p.remark = "新";
    // On a listed row an empty number is stored as NULL; it is not built from the id again as it
    // is for a new row.
    p.number.clear();
    // The row is listed again because the first save changed it, and a save expects the state it
    // is given to match what is stored.
    ASSERT_EQ(SaveReceivable(db(), listed(id), p, PayeeColumn::UserName, author).kind, AdjustmentOutcome::Done);
    EXPECT_TRUE(isNull(id, "收款方式"));
    EXPECT_TRUE(isNull(id, "HBDJHM"));
    EXPECT_TRUE(isNull(id, "开票日期"));
    EXPECT_TRUE(isNull(id, "ZJ_HM"));
    EXPECT_EQ(text(id, "备注"), "新");

    p.paymentMethod = "现金";
    ASSERT_EQ(SaveReceivable(db(), listed(id), p, PayeeColumn::UserId, author).kind, AdjustmentOutcome::Done);
    EXPECT_EQ(text(id, "收款方式"), "现金");
}

TEST_F(ReceivableAdjustmentTest, DatesTypedWithATimeFitTheirColumns)
{
    // Settlement, adjustment, refund and back-dating dates hold a date alone; the payment and
    // invoice dates keep the time typed with them.
    const qint64 id = receivable("202601");
    ReceivablePanel p = panel();
    // Payment and invoice dates gain padding and seconds: 2026-3-1 8:30 is stored as 2026-03-01
    // 08:30:00. The other four lose the time: 2026-3-2 8:30 becomes 2026-03-02, and 23:59 on the
    // 4th stays on the 4th.
    p.paidAt = "2026-3-1 8:30";
    p.settledOn = "2026-3-2 8:30";
    p.adjustedOn = "2026/3/3 8:30:15";
    p.refundedOn = "2026-3-4 23:59";
    p.backDatedOn = "20260305 0:00";
    p.invoicedOn = "2026-3-6 12:00";
    ASSERT_EQ(SaveReceivable(db(), listed(id), p, PayeeColumn::UserName, author).kind, AdjustmentOutcome::Done);
    // The same panel goes through the add as well, so both writes are held to the same stored
    // forms in the loop below.
    const qint64 added = AddReceivable(db(), {7, "001", {}, {}}, p, PayeeColumn::UserId, author).id;
    const std::pair<const char*, const char*> stored[] = {
        {"ZJ_SKRQ", "2026-03-01 08:30:00"}, {"ZJ_JZRQ", "2026-03-02"}, {"ZJ_TZRQ", "2026-03-03"},
        {"ZJ_TKRQ", "2026-03-04"},          {"ZJ_BDRQ", "2026-03-05"}, {"开票日期", "2026-03-06 12:00:00"},
    };
    for (const qint64 row : {id, added})
        for (const auto& [name, date] : stored) EXPECT_EQ(text(row, QString::fromUtf8(name)), date) << name;
}

// ---- deleting ----

TEST_F(ReceivableAdjustmentTest, DeleteGuardsLookAtTheStoredRow)
{
    // D1 is closed up to 202602 and 2026-02-28. D2 is closed to the end of the year, so a guard
    // that ignored the department would refuse every month used below.
    exec("INSERT INTO 封帐 (管理处, 职能部门代号, 封帐年月, 封帐日期) VALUES ('01', 'D1', '202602', '2026-02-28')");
    exec("INSERT INTO 封帐 (管理处, 职能部门代号, 封帐年月, 封帐日期) VALUES ('02', 'D2', '202612', '2026-12-31')");
    // Ties the water meter of household 7 to item 001 and the electricity meter to item 003. The
    // allocation guard needs this to know which readings concern the item of a row.
    exec("INSERT INTO 单元表具设置 (ZH_ID, 表具种类, 项目ID) VALUES (7, '水表', '001')");
    exec("INSERT INTO 单元表具设置 (ZH_ID, 表具种类, 项目ID) VALUES (7, '电表', '003')");
    struct Case {
        const char* name;
        QString month;
        std::vector<std::pair<QString, QVariant>> columns;
        DeleteGuards guards;
        QString reading;   // "kind month 分摊" of a reading linked to the row, or empty
        AdjustmentOutcome::Refusal refusal;   // NoRefusal: deleted
    };
    // In order: the department whose closed periods apply, whether allocated readings are tested,
    // and whether a voucher is tested. Without a department no closed period is tested. The
    // receipt guard has no switch and refuses under both settings.
    const DeleteGuards household{"D1", true, false};
    const DeleteGuards parking{std::nullopt, false, true};
    // Month and payment date are tested separately: a row of the open month 202603 is still
    // refused if paid on 2026-02-28, and deletable if paid on 2026-03-01. An allocated reading
    // blocks only if its meter belongs to the stored item and its month is the row's own.
    const std::vector<Case> cases = {
        {"closed month", "202602", {}, household, {}, AdjustmentOutcome::ClosedMonth},
        {"closed later month", "202601", {}, household, {}, AdjustmentOutcome::ClosedMonth},
        {"open month", "202603", {}, household, {}, AdjustmentOutcome::NoRefusal},
        {"another department's month", "202603", {}, {"D9", true, false}, {}, AdjustmentOutcome::NoRefusal},
        {"paid on the closing date", "202603", {{"ZJ_SKRQ", "2026-02-28"}}, household, {}, AdjustmentOutcome::ClosedDate},
        {"paid after it", "202603", {{"ZJ_SKRQ", "2026-03-01"}}, household, {}, AdjustmentOutcome::NoRefusal},
        {"closed month, no department given", "202601", {}, parking, {}, AdjustmentOutcome::NoRefusal},
        {"allocated reading of the item's meter", "202603", {}, household, "水表 202603 1", AdjustmentOutcome::Allocated},
        {"allocated reading of the stored item", "202603", {{"ZJ_LX", "003"}}, household, "电表 202603 1", AdjustmentOutcome::Allocated},
        {"allocated reading of another meter", "202603", {}, household, "电表 202603 1", AdjustmentOutcome::NoRefusal},
        {"allocated reading of another month", "202603", {}, household, "水表 202604 1", AdjustmentOutcome::NoRefusal},
        {"reading not allocated", "202603", {}, household, "水表 202603 0", AdjustmentOutcome::NoRefusal},
        {"allocation not tested", "202603", {}, parking, "水表 202603 1", AdjustmentOutcome::NoRefusal},
        {"voucher", "202603", {{"凭证号码", "V1"}}, parking, {}, AdjustmentOutcome::OnVoucher},
        {"voucher not tested", "202603", {{"凭证号码", "V1"}}, household, {}, AdjustmentOutcome::NoRefusal},
        {"receipt, household", "202603", {{"发票号码", "0001"}}, household, {}, AdjustmentOutcome::OnReceipt},
        {"receipt, parking", "202603", {{"发票号码", "0001"}, {"ZJ_SKRQ", "2026-03-02"}}, parking, {}, AdjustmentOutcome::OnReceipt},
        {"paid without receipt", "202603", {{"ZJ_SKRQ", "2026-03-02"}, {"收款人", "张敏"}}, household, {}, AdjustmentOutcome::NoRefusal},
        {"settled", "202603", {{"ZJ_JZRQ", "2026-03-02"}}, parking, {}, AdjustmentOutcome::NoRefusal},
    };
    // Nothing is cleared between cases. The allocated water reading of 202603 left by an earlier
    // refusal is still there when "another meter" must be deletable, so a reading linked to some
    // other row must not block.
    for (const Case& c : cases) {
        const qint64 id = receivable(c.month, "100", c.columns);
        qint64 reading = 0;
        if (!c.reading.isEmpty()) {
            const QStringList r = c.reading.split(' ');
            reading = db().insert("INSERT INTO 单元抄表信息 (ZH_ID, 表具种类, 年月, 分摊, 单据ID, 单据生成) VALUES (7, ?, ?, ?, ?, 1)",
                                  {r[0], r[1], r[2].toInt(), id});
        }
        const AdjustmentOutcome out = DeleteReceivable(db(), listed(id), c.guards);
        if (c.refusal == AdjustmentOutcome::NoRefusal) {
            EXPECT_EQ(out.kind, AdjustmentOutcome::Done) << c.name;
            EXPECT_FALSE(exists(id)) << c.name;
        } else {
            EXPECT_EQ(out.kind, AdjustmentOutcome::Refused) << c.name;
            EXPECT_EQ(out.refusal, c.refusal) << c.name;
            EXPECT_TRUE(exists(id)) << c.name;
        }
        // A reading outlives its row. After a delete its link is NULL and its 单据生成 flag 0, and
        // after a refusal both are as inserted.
        if (reading) {
            const Row r = *db().queryOne("SELECT 单据ID, 单据生成 FROM 单元抄表信息 WHERE ID = ?", {reading});
            const bool deleted = c.refusal == AdjustmentOutcome::NoRefusal;
            EXPECT_EQ(r.isNull("单据ID"), deleted) << c.name;
            EXPECT_EQ(r.toInt("单据生成"), deleted ? 0 : 1) << c.name;
        }
    }
}

TEST_F(ReceivableAdjustmentTest, DeleteUnlinksEveryReadingOfTheRowAndNoOther)
{
    const qint64 id = receivable("202603");
    const qint64 other = receivable("202604");
    // The second reading differs from the row in meter and month, so the unlinking must go by 单据ID
    // alone. They are not allocated, otherwise the guard would refuse the delete.
    for (const auto& [kind, month, link] : std::vector<std::tuple<QString, QString, qint64>>{
             {"水表", "202603", id}, {"电表", "202601", id}, {"水表", "202604", other}})
        exec("INSERT INTO 单元抄表信息 (ZH_ID, 表具种类, 年月, 分摊, 单据ID, 单据生成) VALUES (7, ?, ?, 0, ?, 1)", {kind, month, link});
    ASSERT_EQ(DeleteReceivable(db(), listed(id), {"D1", true, false}).kind, AdjustmentOutcome::Done);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元抄表信息 WHERE 单据ID IS NULL AND 单据生成 = 0").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元抄表信息 WHERE 单据ID = ? AND 单据生成 = 1", {other}).toInt(), 1);
    EXPECT_TRUE(exists(other));
}

TEST_F(ReceivableAdjustmentTest, AFailingUnlinkKeepsTheRowAndItsReadings)
{
    const qint64 id = receivable("202603");
    exec("INSERT INTO 单元抄表信息 (ZH_ID, 表具种类, 年月, 分摊, 单据ID, 单据生成) VALUES (7, '水表', '202603', 0, ?, 1)", {id});
    // Makes just the unlinking update fail. The delete must then throw and leave row and reading
    // as they were, with no half of the work kept.
    failUpdates("单元抄表信息", "NEW.单据ID IS NULL");
    EXPECT_THROW(DeleteReceivable(db(), listed(id), {}), DbError);
    EXPECT_TRUE(exists(id));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元抄表信息 WHERE 单据ID = ? AND 单据生成 = 1", {id}).toInt(), 1);
}

// ---- batches ----

TEST_F(ReceivableAdjustmentTest, ABatchStopsAtItsFirstRefusedRowKeepingTheRowsAbove)
{
    // The office's latest closed month is 202602.
    struct Case {
        const char* name;
        bool amounts;   // else dates
        QString upperMonth, upperPaid, lowerMonth, lowerPaid;
        AdjustmentOutcome::Refusal refusal;
        // Position in the list passed to the batch, from 0; -1 when no row is refused.
        int refusedAt;
    };
    // Setting dates ignores an existing payment, while setting amounts refuses a paid row. A row
    // both closed and paid, such as 202601 paid on 2026-01-01, must be refused as ClosedMonth, so
    // the month is tested first.
    const std::vector<Case> cases = {
        {"date, closed lower row", false, "202603", "", "202602", "", AdjustmentOutcome::ClosedMonth, 1},
        {"date, closed upper row", false, "202601", "", "202603", "", AdjustmentOutcome::ClosedMonth, 0},
        {"date, paid rows too", false, "202603", "2026-01-01", "202604", "2026-01-01", AdjustmentOutcome::NoRefusal, -1},
        {"amount, closed lower row", true, "202603", "", "202602", "", AdjustmentOutcome::ClosedMonth, 1},
        {"amount, paid lower row", true, "202603", "", "202604", "2026-01-01", AdjustmentOutcome::Paid, 1},
        {"amount, closed before paid", true, "202603", "", "202601", "2026-01-01", AdjustmentOutcome::ClosedMonth, 1},
        {"amount, paid upper row", true, "202603", "2026-01-01", "202604", "", AdjustmentOutcome::Paid, 0},
    };
    const Money newAmount = *Money::parse(u"88.8");
    const BatchRules rules{QStringLiteral("202602"), false};
    for (const Case& c : cases) {
        // Leaves only the two rows of the current case in the table.
        exec("DELETE FROM WYZJ");
        // An empty text in the case means unpaid and has to reach the column as NULL, not as an
        // empty string.
        const std::vector<qint64> rows{receivable(c.upperMonth, "100", {{"ZJ_SKRQ", textOrNull(c.upperPaid)}}),
                                       receivable(c.lowerMonth, "100", {{"ZJ_SKRQ", textOrNull(c.lowerPaid)}})};
        const AdjustmentOutcome out = c.amounts ? SetAmounts(db(), listed(rows), newAmount, rules)
                                                : SetPaymentDates(db(), listed(rows), "2026/3/9", rules);
        EXPECT_EQ(out.kind, c.refusal == AdjustmentOutcome::NoRefusal ? AdjustmentOutcome::Done : AdjustmentOutcome::Refused)
            << c.name;
        EXPECT_EQ(out.refusal, c.refusal) << c.name;
        EXPECT_EQ(out.refusedAt, c.refusedAt) << c.name;
        // The rows above the refused one: refusedAt 1 gives 1 written row, refusedAt 0 gives none,
        // and -1 gives both.
        const int written = c.refusedAt < 0 ? 2 : c.refusedAt;
        EXPECT_EQ(out.written, written) << c.name;
        for (int i = 0; i < 2; ++i) {
            const bool changed = i < written;
            const qint64 id = rows[size_t(i)];
            if (c.amounts) {
                EXPECT_EQ(amount(id), changed ? newAmount : Money::fromInteger(100)) << c.name << ' ' << i;
                // Rows are inserted without ZJ_DX, so a value there shows that the batch reached
                // the row.
                EXPECT_EQ(isNull(id, "ZJ_DX"), !changed) << c.name << ' ' << i;
                if (changed) { EXPECT_EQ(text(id, "ZJ_DX"), AmountInCapitals(QStringLiteral("88.80"))) << c.name; }
            } else {
                EXPECT_EQ(text(id, "ZJ_SKRQ") == "2026-03-09", changed) << c.name << ' ' << i;
            }
        }
    }
}

TEST_F(ReceivableAdjustmentTest, TheDateBatchSetsOrClearsThePaymentAndPassesOverReceiptBooks)
{
    const qint64 unpaid = receivable("202601");
    const qint64 paid = receivable("202602", "100",
                                   {{"ZJ_SKRQ", "2026-01-05 10:00:00"}, {"收款人", "李"}, {"收款人ID", "0007"}, {"收款方式", "现金"}});
    const qint64 booked = receivable("202603", "100", {{"ZJ_SKRQ", "2026-01-05"}, {"票据入库单编号", "B1"}, {"收款人", "李"}});
    waiveLedgerRule(LedgerRule::PaidReceiptNamed, {LedgerReceivable(booked)}, "a row naming a receipt book alone, which the batch passes over");
    // No closed month applies, and the flag makes the batch pass over rows that have a 票据入库单编号.
    const BatchRules parking{std::nullopt, true};

    // The batch stores the date alone, so 10:00 is dropped here, although the panel's payment date
    // keeps its time.
    AdjustmentOutcome out = SetPaymentDates(db(), listed({unpaid, paid, booked}), "2026-3-9 10:00", parking);
    EXPECT_EQ(out.kind, AdjustmentOutcome::Done);
    // The row passed over is left out of the count but does not stop the batch: the outcome is
    // Done, not Refused.
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(text(unpaid, "ZJ_SKRQ"), "2026-03-09");
    // Unlike a save from the panel, the date batch names no cashier on a row that was unpaid.
    EXPECT_TRUE(isNull(unpaid, "收款人"));
    EXPECT_EQ(text(paid, "ZJ_SKRQ"), "2026-03-09");
    EXPECT_EQ(text(paid, "收款人"), "李");
    EXPECT_EQ(text(paid, "收款方式"), "现金");
    EXPECT_EQ(text(booked, "ZJ_SKRQ"), "2026-01-05");

    // An empty date takes the payment back: date, cashier's name and payment method all become
    // NULL. The cashier's id is kept, as the check on 0007 shows.
    out = SetPaymentDates(db(), listed({unpaid, paid, booked}), "", parking);
    EXPECT_EQ(out.written, 2);
    for (const qint64 id : {unpaid, paid}) {
        EXPECT_TRUE(isNull(id, "ZJ_SKRQ"));
        EXPECT_TRUE(isNull(id, "收款人"));
        EXPECT_TRUE(isNull(id, "收款方式"));
    }
    EXPECT_EQ(text(paid, "收款人ID"), "0007");
    EXPECT_EQ(text(booked, "收款人"), "李");

    const QStringList before = everything();
    // The vector type is spelled out because listed({unpaid}) would pick the overload for a single
    // id and return one state, not a list.
    EXPECT_EQ(SetPaymentDates(db(), listed(std::vector<qint64>{unpaid}), "2026-02-30", parking).kind, AdjustmentOutcome::NotADate);
    EXPECT_EQ(SetPaymentDates(db(), {}, "2026-03-01", parking).written, 0);
    EXPECT_EQ(everything(), before);
}

TEST_F(ReceivableAdjustmentTest, ABatchSendsOneStatementPerSliceOfRows)
{
    std::vector<qint64> ids;
    {
        // One transaction around the inserts saves 2000 separate commits.
        Transaction t(db());
        for (int i = 0; i < 2000; ++i) ids.push_back(receivable("202601"));
        t.commit();
    }
    for (int run = 0; run < 3; ++run) {
        // Must come before the statement counter is read, since listing sends one query per row
        // and would add 2000 to the count.
        const std::vector<ReceivableState> marked = listed(ids);
        const qint64 before = db().statementsSent();
        const AdjustmentOutcome out = run == 0   ? SetAmounts(db(), marked, Money::fromInteger(5), {})
                                      : run == 1 ? SetPaymentDates(db(), marked, "2026-03-01", {})
                                                 : SetPaymentDates(db(), marked, "", {});
        EXPECT_EQ(out.written, 2000);
        // The limit covers whatever the call sends, checks included. With 2000 rows in at most 15
        // statements, a statement has to handle well over a hundred rows on average.
        EXPECT_LE(db().statementsSent() - before, 15) << run;
    }
    // The runs build on each other: the amounts of the first must survive the other two, and the
    // third must clear the dates the second set.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_JE = 5 AND ZJ_SKRQ IS NULL").toInt(), 2000);
}

TEST_F(ReceivableAdjustmentTest, ABatchWhoseLastRowFailsWritesNothing)
{
    const std::vector<qint64> ids{receivable("202601"), receivable("202602"), receivable("202603")};
    // Only the last row fails, so the rows before it have to be undone as well, even if they were
    // already written in an earlier statement.
    failUpdates("WYZJ", QStringLiteral("NEW.ZJ_ID = %1").arg(ids.back()));
    const QStringList before = everything();
    EXPECT_THROW(SetAmounts(db(), listed(ids), Money::fromInteger(5), {}), DbError);
    EXPECT_THROW(SetPaymentDates(db(), listed(ids), "2026-03-01", {}), DbError);
    EXPECT_EQ(everything(), before);
}

// ---- rows another workstation changed meanwhile ----

TEST_F(ReceivableAdjustmentTest, ARowPaidSplitOrGoneMeanwhileStopsEveryWriteBeforeItWrites)
{
    enum Meanwhile { Paid, Split, Gone };
    enum Write { Save, Delete, Amounts, Dates };
    for (const Meanwhile meanwhile : {Paid, Split, Gone}) {
        for (const Write write : {Save, Delete, Amounts, Dates}) {
            exec("DELETE FROM WYZJ");
            const qint64 kept = receivable("202601");
            const qint64 taken = receivable("202602", "300");
            // Read before the other connection writes, so the state of `taken` is out of date by
            // the time it is used.
            const std::vector<ReceivableState> states = listed({kept, taken});
            {
                // The block closes the second connection before the main one writes, after its
                // change has been committed.
                auto other = secondConnection();
                Transaction t(*other);
                if (meanwhile == Paid) {
                    ReceivablePayment pay;
                    pay.id = taken;
                    pay.amount = Money::fromInteger(300);
                    pay.paidAt = QStringLiteral("2026-03-10 09:00:00");
                    pay.invoiceNumber = QStringLiteral("0001");
                    pay.receiptIntake = QStringLiteral("B1");
                    pay.updated = *pay.paidAt;
                    pay.income = pay.amount;
                    ASSERT_TRUE(PayReceivables(*other, {pay}).empty());
                } else if (meanwhile == Split) {
                    // The row of 300 keeps 100 and the rest goes to a new row of 200, so the total
                    // is unchanged and only the row's own amount shows that it was split.
                    KeepFirstSplitPart(*other, taken, Money::fromInteger(100), "");
                    other->exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (7, '001', '202602', 200)");
                } else {
                    other->exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {taken});
                }
                t.commit();
            }
            // Taken after the other workstation's change, so any later difference comes from the
            // call under test.
            const QStringList before = everything();
            AdjustmentOutcome out;
            switch (write) {
            case Save: out = SaveReceivable(db(), states[1], panel("202602", "1"), PayeeColumn::UserId, author); break;
            // All guards are on and the paid row carries a receipt number, yet Changed is expected
            // and not OnReceipt: the comparison with the stored row comes before the guards.
            case Delete: out = DeleteReceivable(db(), states[1], {"D1", true, true}); break;
            // The untouched row stands first in the list and still must not be written. A changed
            // row stops the whole batch, unlike a refused one, which keeps the rows above it.
            case Amounts: out = SetAmounts(db(), states, Money::fromInteger(1), {}); break;
            case Dates: out = SetPaymentDates(db(), states, "", {}); break;
            }
            // The enumerators print as numbers, so "1 2" stands for Split with Amounts.
            const std::string name = std::to_string(meanwhile) + ' ' + std::to_string(write);
            EXPECT_EQ(out.kind, AdjustmentOutcome::Changed) << name;
            EXPECT_EQ(out.changed, std::vector<qint64>{taken}) << name;
            EXPECT_EQ(everything(), before) << name;
        }
    }
}

} // namespace
