/*
 * Follows a voucher from numbering and storage through listing, submitting and voiding. AddVoucher
 * stores a record with its lines and attachments; the four submitted, voided, decided and approved
 * columns then decide its state, and the list filters work on the same columns. Submitting and
 * voiding look at the state in the database when they run and report StateChanged if it no longer
 * allows the step. Voiding also clears the voucher's number from receipts and receivables, and
 * either all of that lands or none of it.
 */
#include "DbFixture.h"

#include "data/vouchers/VoucherData.h"

namespace {

using namespace data::vouchers;

class VoucherDataTest : public DbFixture {
protected:
    // The kinds differ where storage must differ: a transfer has a debit amount and an empty
    // payment method, an income voucher the reverse. The preparer is padded with spaces so that a
    // test can see them trimmed.
    static VoucherRecord record(VoucherKind kind, const QDate& date, const QString& dept = QStringLiteral("D1"))
    {
        VoucherRecord v;
        v.kind = kind;
        v.deptCode = dept;
        v.date = date;
        v.paymentMethod = kind == VoucherKind::Income ? QStringLiteral("现金") : QString();
        v.summary = QStringLiteral("收当年物业费");
        v.amount = *Money::parse(u"100.00");
        if (kind == VoucherKind::Transfer) v.debitAmount = *Money::parse(u"100.00");
        v.preparer = QStringLiteral("  张三 ");
        return v;
    }
    // AddVoucher runs inside the caller's transaction, so the voucher stays only because of the
    // commit here.
    AddedVoucher add(const VoucherRecord& v)
    {
        Transaction t(db());
        AddedVoucher a = AddVoucher(db(), v);
        t.commit();
        return a;
    }
    // A voucher row written as the outside approval system leaves it.
    qint64 voucher(const QString& number, const QString& date, const QVariant& submitted, const QVariant& decided,
                   const QVariant& approved, const QVariant& voided, const QString& dept = QStringLiteral("D1"), int transfer = 0)
    {
        // Bypasses AddVoucher, so any mix of state columns can be written. The serial is a fixed 1
        // and 转帐 is NULL unless a transfer is asked for.
        return db().insert("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 流水号, 转帐, 交审日期, 审批日期,"
                           " 审批同意, 作废日期) VALUES (?, ?, ?, '现金', 's', 1, 1, ?, ?, ?, ?, ?)",
                           {number, dept, date, transfer ? QVariant(1) : QVariant(), submitted, decided, approved, voided});
    }
    // Today is fixed at 2016-03-15, so the meaning of the current month does not depend on when
    // the test runs. Left-out dates are null and set no range.
    QStringList listed(VoucherListFilter filter, const QDate& from = {}, const QDate& to = {})
    {
        QStringList numbers;
        for (const VoucherListRow& r : ListVouchers(db(), {QStringLiteral("D1"), filter, QDate(2016, 3, 15), from, to}))
            numbers << r.number;
        return numbers;
    }
};

TEST_F(VoucherDataTest, NumbersCountAllVouchersTogetherAndSkipTakenCandidates)
{
    const AddedVoucher first = add(record(VoucherKind::Income, QDate(2016, 1, 20)));
    // A letter for the kind, the year and month of the voucher, then the serial padded to six
    // digits. The transfer below gets serial 2 although its kind and month differ, because one
    // count serves all vouchers.
    EXPECT_EQ(first.number, "I201601000001");
    EXPECT_EQ(first.serial, 1);
    const AddedVoucher second = add(record(VoucherKind::Transfer, QDate(2015, 12, 31)));
    EXPECT_EQ(second.number, "C201512000002");
    // A row written with a smaller serial holds the next candidate.
    exec("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 流水号) VALUES ('I201602000003', 'D1', '2016-02-01', '', 1)");
    // The highest serial so far is 2, so the first candidate is I201602000003. The row above
    // already holds that number despite its serial of 1, and the next one, 4, is taken instead.
    EXPECT_EQ(add(record(VoucherKind::Income, QDate(2016, 2, 3))).number, "I201602000004");
    exec("UPDATE 收入凭证 SET 流水号 = 999999 WHERE 凭证编号 = 'I201602000004'");
    const AddedVoucher big = add(record(VoucherKind::Income, QDate(2016, 2, 3)));
    // Six digits are a minimum width: 999999 + 1 gives the seven-digit 1000000, and the number
    // grows by one character instead of being cut.
    EXPECT_EQ(big.number, "I2016021000000");
    EXPECT_EQ(big.serial, 1000000);

    const auto income = db().queryOne("SELECT * FROM 收入凭证 WHERE ID = ?", {first.id});
    EXPECT_EQ(income->text("制单人"), "张三");
    EXPECT_TRUE(income->isNull("借方金额"));
    EXPECT_TRUE(income->isNull("转帐"));
    EXPECT_EQ(income->text("凭证日期"), "2016-01-20");
    const auto transfer = db().queryOne("SELECT * FROM 收入凭证 WHERE ID = ?", {second.id});
    // The transfer's payment method must be stored as empty text, not NULL, because ListVouchers
    // leaves out rows where 收款方式 is NULL.
    EXPECT_FALSE(transfer->isNull("收款方式"));
    EXPECT_EQ(transfer->text("收款方式"), "");
    EXPECT_EQ(transfer->toInt("转帐"), 1);
    EXPECT_EQ(Money::fromVariant(transfer->value("借方金额")), Money::parse(u"100"));
}

TEST_F(VoucherDataTest, LinesKeepSheetOrderAndAttachmentsTheirValues)
{
    VoucherRecord v = record(VoucherKind::Income, QDate(2016, 1, 20));
    // Entered from 9 down to 1, so the order of the sheet is the reverse of a sorted one. Reading
    // back by ID then shows that lines are inserted in the order given.
    for (int i = 9; i >= 1; --i)
        v.lines.push_back({QStringLiteral("摘要%1").arg(i), QStringLiteral("60%1").arg(i), QStringLiteral("科目%1").arg(i),
                           Money::parse(QStringLiteral("%1.10").arg(i)), std::nullopt});
    v.attachments.push_back({"B1", "0001(退票)", "甲", "2016-01-02", *Money::parse(u"10"), *Money::parse(u"0.6"), "开", "收", ""});
    const AddedVoucher a = add(v);
    QStringList summaries;
    for (const Row& r : db().query("SELECT 摘要, 借方金额, 贷方金额 FROM 收入凭证明细 WHERE 凭证ID = ? ORDER BY ID", {a.id})) {
        summaries << r.text("摘要");
        EXPECT_TRUE(r.isNull("借方金额"));
    }
    EXPECT_EQ(summaries, (QStringList{"摘要9", "摘要8", "摘要7", "摘要6", "摘要5", "摘要4", "摘要3", "摘要2", "摘要1"}));
    const auto att = db().queryOne("SELECT * FROM 收入凭证附件清单 WHERE 凭证ID = ?", {a.id});
    EXPECT_EQ(att->text("票据编号"), "0001(退票)");
    EXPECT_EQ(Money::fromVariant(att->value("税额")), Money::parse(u"0.6"));
    EXPECT_EQ(att->text("收款日期"), "");
}

TEST_F(VoucherDataTest, StateFollowsTheFourColumnsInOrder)
{
    // Whether it was submitted is asked first. If not, a void date gives 已作废 and otherwise it is
    // 未提交, whatever the decision columns say. Once submitted, the void date no longer counts:
    // without a decision it is 审核中, and with one only an approval of true passes. An approval of
    // false and one that is absent both give 审核未通过.
    struct Case {
        bool submitted, voided, decided;
        std::optional<bool> approved;
        const char* state;
    } cases[] = {
        {false, false, false, std::nullopt, "未提交"}, {false, false, true, true, "未提交"},
        {false, true, false, std::nullopt, "已作废"},  {false, true, true, true, "已作废"},
        {false, true, true, false, "已作废"},          {true, false, false, true, "审核中"},
        {true, true, false, false, "审核中"},          {true, false, true, true, "审核通过"},
        {true, true, true, true, "审核通过"},          {true, false, true, false, "审核未通过"},
        {true, false, true, std::nullopt, "审核未通过"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VoucherStateText({c.submitted, c.voided, c.decided, c.approved}), QString::fromUtf8(c.state))
            << c.submitted << c.voided << c.decided;
}

TEST_F(VoucherDataTest, FiltersAdmitTheirStatesAndDateRanges)
{
    // Today is 2016-03-15.
    voucher("A-cur-void", "2016-03-01", {}, {}, {}, "2016-03-02");
    // Dated on the last day of the current month, after the fixed today, and still part of that
    // month for the default list.
    voucher("B-cur-ok", "2016-03-31", "2016-03-31", "2016-03-31", 1, {});
    voucher("C-old-open", "2015-12-01", {}, {}, {}, {});
    voucher("D-old-wait", "2015-12-02", "2015-12-03", {}, {}, {});
    voucher("E-old-ok", "2016-02-10", "2016-02-11", "2016-02-12", 1, {});
    voucher("F-old-no", "2016-02-20", "2016-02-21", "2016-02-22", 0, {});
    voucher("G-old-void", "2016-02-01", {}, {}, {}, "2016-02-01");
    voucher("H-no-null", "2016-02-20", "2016-02-21", "2016-02-22", {}, {});
    voucher("I-other-dept", "2016-03-01", {}, {}, {}, {}, "D2");
    // Written directly because voucher() always fills in 现金, and this row needs a NULL payment
    // method to be left out.
    exec("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式) VALUES ('J-unlisted', 'D1', '2016-03-01', NULL)");

    // The default list holds all of the current month, even void or approved vouchers, and from
    // earlier months only what is still open: C is unsubmitted and D waits for approval. E to H
    // are older and finished, so they are missing.
    EXPECT_EQ(listed(VoucherListFilter::Default), (QStringList{"A-cur-void", "B-cur-ok", "C-old-open", "D-old-wait"}));
    EXPECT_EQ(listed(VoucherListFilter::Unsubmitted), (QStringList{"C-old-open"}));
    EXPECT_EQ(listed(VoucherListFilter::UnderApproval), (QStringList{"D-old-wait"}));
    // Both ends of the range are included and apply to the voucher date: E is dated 2016-02-10 and
    // B 2016-03-31. Moving each end inwards by one day, as the next line does, drops both.
    EXPECT_EQ(listed(VoucherListFilter::Approved, QDate(2016, 2, 10), QDate(2016, 3, 31)), (QStringList{"B-cur-ok", "E-old-ok"}));
    EXPECT_EQ(listed(VoucherListFilter::Approved, QDate(2016, 2, 11), QDate(2016, 3, 30)), QStringList{});
    EXPECT_EQ(listed(VoucherListFilter::Approved, QDate(2016, 2, 10), QDate(2016, 2, 10)), (QStringList{"E-old-ok"}));
    // H was decided with a NULL approval. Its state text below is 审核未通过, yet this filter asks for
    // a stored 0 and lists only F.
    EXPECT_EQ(listed(VoucherListFilter::Rejected, QDate(2016, 1, 1), QDate(2016, 12, 31)), (QStringList{"F-old-no"}));
    EXPECT_EQ(listed(VoucherListFilter::None).size(), 8);   // neither D2 nor a Null 收款方式

    const auto rows = ListVouchers(db(), {QStringLiteral("D1"), VoucherListFilter::None, QDate(2016, 3, 15), {}, {}});
    std::map<QString, QString> states;
    for (const auto& r : rows) states[r.number] = r.state;
    EXPECT_EQ(states["A-cur-void"], "已作废");
    EXPECT_EQ(states["H-no-null"], "审核未通过");
    EXPECT_EQ(states["D-old-wait"], "审核中");
}

TEST_F(VoucherDataTest, VoidClearsOnlyItsOwnLinksAndSubmitOnlyUnsubmitted)
{
    const AddedVoucher income = add(record(VoucherKind::Income, QDate(2016, 1, 20)));
    const AddedVoucher other = add(record(VoucherKind::Income, QDate(2016, 1, 20)));
    const AddedVoucher transfer = add(record(VoucherKind::Transfer, QDate(2016, 1, 1)));
    const QString n = income.number, o = other.number;
    exec("INSERT INTO 票据 (入库单编号, 票据编号, 收款凭证编号, 税额凭证编号, 退票凭证编号, 内换凭证编号) VALUES ('B', '1', ?, ?, ?, ?)", {n, n, n, n});
    // Two columns hold the voucher to be voided and two hold the other one, so the test can tell
    // clearing by matching number from clearing the whole receipt row.
    exec("INSERT INTO 票据 (入库单编号, 票据编号, 收款凭证编号, 税额凭证编号, 退票凭证编号, 内换凭证编号) VALUES ('B', '2', ?, ?, ?, ?)", {o, n, o, n});
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 凭证号码) VALUES (1, '01', '201601', 1, ?)", {transfer.number});
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 凭证号码) VALUES (1, '01', '201602', 1, ?)", {o});

    EXPECT_EQ(VoidVoucher(db(), income.id, QDate(2016, 1, 21)), VoucherChange::Done);
    const auto links = [&](const char* number) {
        const auto r = db().queryOne("SELECT 收款凭证编号, 税额凭证编号, 退票凭证编号, 内换凭证编号 FROM 票据 WHERE 票据编号 = ?", {number});
        return QStringList{r->text(0), r->text(1), r->text(2), r->text(3)};
    };
    EXPECT_EQ(links("1"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(links("2"), (QStringList{o, "", o, ""}));
    EXPECT_EQ(db().scalar("SELECT 作废日期 FROM 收入凭证 WHERE ID = ?", {income.id}).toString(), "2016-01-21");
    // Once void, neither submitting nor voiding again changes it.
    EXPECT_EQ(SubmitVoucher(db(), income.id, QDate(2016, 1, 22)), VoucherChange::StateChanged);
    EXPECT_EQ(VoidVoucher(db(), income.id, QDate(2016, 1, 22)), VoucherChange::StateChanged);
    EXPECT_TRUE(db().scalar("SELECT 交审日期 FROM 收入凭证 WHERE ID = ?", {income.id}).isNull());

    // A transfer is linked from WYZJ, so voiding it clears 凭证号码 there. The row that carries the
    // other voucher's number keeps it.
    EXPECT_EQ(VoidVoucher(db(), transfer.id, QDate(2016, 1, 21)), VoucherChange::Done);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 凭证号码 IS NULL").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 凭证号码 = ?", {o}).toInt(), 1);

    EXPECT_EQ(SubmitVoucher(db(), other.id, QDate(2016, 1, 23)), VoucherChange::Done);
    EXPECT_EQ(ReadVoucherRow(db(), other.id)->state, "审核中");
    EXPECT_EQ(ReadVoucherRow(db(), other.id)->submittedDate, "2016-01-23");
    // A submitted voucher can no longer be voided, and the refused call must leave the receipt
    // links as they were.
    EXPECT_EQ(VoidVoucher(db(), other.id, QDate(2016, 1, 24)), VoucherChange::StateChanged);
    EXPECT_EQ(links("2"), (QStringList{o, "", o, ""}));
}

TEST_F(VoucherDataTest, VoidAfterAnotherConnectionSubmittedChangesNothing)
{
    const AddedVoucher v = add(record(VoucherKind::Income, QDate(2016, 1, 20)));
    exec("INSERT INTO 票据 (入库单编号, 票据编号, 收款凭证编号) VALUES ('B', '1', ?)", {v.number});
    // A second connection to the same database plays another user who submits between the moment
    // this one added the voucher and the moment it voids it. It is closed before the void, which
    // must go by the stored row, not by what this connection knew.
    auto other = Db::open(connectionString());
    EXPECT_EQ(SubmitVoucher(*other, v.id, QDate(2016, 1, 21)), VoucherChange::Done);
    other.reset();
    EXPECT_EQ(VoidVoucher(db(), v.id, QDate(2016, 1, 22)), VoucherChange::StateChanged);
    EXPECT_EQ(db().scalar("SELECT 收款凭证编号 FROM 票据").toString(), v.number);
    EXPECT_TRUE(db().scalar("SELECT 作废日期 FROM 收入凭证").isNull());
}

TEST_F(VoucherDataTest, AFailingLastStatementOfTheVoidLeavesTheLinks)
{
    const AddedVoucher v = add(record(VoucherKind::Income, QDate(2016, 1, 20)));
    exec("INSERT INTO 票据 (入库单编号, 票据编号, 收款凭证编号, 内换凭证编号) VALUES ('B', '1', ?, ?)", {v.number, v.number});
    // The trigger refuses updates of 收入凭证 only, so clearing the links in 票据 can succeed before the
    // void date fails. PostgreSQL needs a separate function for the trigger; SQLite takes the body
    // inline.
    if (onPostgres()) {
        exec("CREATE FUNCTION refuse_void() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER refuse_void BEFORE UPDATE ON 收入凭证 FOR EACH ROW EXECUTE FUNCTION refuse_void()");
    } else {
        // ABORT undoes only the failing statement and leaves the transaction open, so links
        // cleared by earlier statements come back only if the whole void is rolled back.
        exec("CREATE TRIGGER refuse_void BEFORE UPDATE ON 收入凭证 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_ANY_THROW(VoidVoucher(db(), v.id, QDate(2016, 1, 22)));
    const auto r = db().queryOne("SELECT 收款凭证编号, 内换凭证编号 FROM 票据");
    EXPECT_EQ(r->text(0), v.number);
    EXPECT_EQ(r->text(1), v.number);
}

} // namespace
