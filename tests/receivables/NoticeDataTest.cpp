/*
 * Checks how payment notices are made from the unpaid WYZJ rows of chosen households: rows are
 * summed per household and month or month group into drafts, and each draft is stored as an HBDD
 * record whose id is stamped on the rows it covers. The stamp keeps a row out of later runs, so
 * several tests run the same selection twice or look at which rows stayed unstamped. Totals are
 * taken again when a notice is stored, so a row paid between drafting and storing must drop out of
 * the amount.
 */
#include "NoticeFixture.h"

#include "platform/db/Db.h"

namespace {

using NoticeDataTest = NoticeFixture;

TEST(NoticeMonthGroupsTest, GroupsOfNMonthsEndAtTheLastMonth)
{
    using Groups = std::vector<std::pair<QString, QString>>;
    // Groups are counted from the first month, not from calendar quarters, and the last one is cut
    // at the last month. From 202511 to 202604 are six months: by 3 they make two full groups, by
    // 4 the second group is only 202603 to 202604.
    struct Case {
        const char* first;
        const char* last;
        int n;
        Groups expected;
    } cases[] = {
        {"202511", "202604", 3, {{"202511", "202601"}, {"202602", "202604"}}},
        {"202511", "202604", 4, {{"202511", "202602"}, {"202603", "202604"}}},
        {"202511", "202512", 4, {{"202511", "202512"}}},
        {"202510", "202603", 3, {{"202510", "202512"}, {"202601", "202603"}}},
        {"202601", "202603", 1, {{"202601", "202601"}, {"202602", "202602"}, {"202603", "202603"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2 by %3").arg(c.first, c.last).arg(c.n).toStdString());
        EXPECT_EQ(NoticeMonthGroups(c.first, c.last, c.n), c.expected);
    }
    // A group size of zero or less gives no groups; stepping by it would never reach the last
    // month.
    EXPECT_TRUE(NoticeMonthGroups("202601", "202603", 0).empty());
    EXPECT_TRUE(NoticeMonthGroups("202601", "202603", -1).empty());
}

TEST_F(NoticeDataTest, MonthlyNoticesPerHouseholdAndMonthSkipZeroSumsAndStampTheirRows)
{
    const qint64 a = addHousehold("101", "甲");
    const qint64 b = addHousehold("102", "乙");
    // The status 已退户 keeps this household out, although it is selected and has an unpaid row in
    // range.
    const qint64 gone = addHousehold("103", "丙", QVariant(), "01", "已退户");
    const qint64 a1 = addRow(a, "001", "202601", "100.50");
    const qint64 a2 = addRow(a, "002", "202601", "20");        // item not chosen
    // +30 and -30 cancel out, so February gives household a no notice and both rows stay
    // unstamped.
    const qint64 zeroPlus = addRow(a, "001", "202602", "30");
    const qint64 zeroMinus = addRow(a, "001", "202602", "-30");
    // A negative sum is not a zero sum: it makes a notice of -12.30, whose amount in words carries
    // no sign.
    const qint64 credit = addRow(b, "001", "202601", "-12.30");
    // The payment date excludes this row, which leaves household b without a notice for February.
    const qint64 paid = addRow(b, "001", "202602", "50", QVariant(), "2026-02-10 10:00:00");
    const qint64 goneRow = addRow(gone, "001", "202601", "40");

    std::vector<int> progress;
    // The callback receives the running count of notices made, here 1 and then 2; months and
    // households without a notice do not advance it.
    const int made = MakeMonthlyNotices(db(), selectionOf({a, b, gone}), "202601", "202603",
                                        [&](int n) { progress.push_back(n); });
    EXPECT_EQ(made, 2);
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    EXPECT_EQ(notices(), (QStringList{QStringLiteral("%1 202601- 100.50 壹佰圆伍角 001").arg(a),
                                      QStringLiteral("%1 202601- -12.30 壹拾贰圆叁角 001").arg(b)}));
    EXPECT_FALSE(noticeOf(a1).isNull());
    EXPECT_FALSE(noticeOf(credit).isNull());
    for (qint64 row : {a2, zeroPlus, zeroMinus, paid, goneRow}) EXPECT_TRUE(noticeOf(row).isNull()) << row;

    // Stamped rows are not gathered again.
    EXPECT_EQ(MakeMonthlyNotices(db(), selectionOf({a, b, gone}), "202601", "202603"), 0);
    EXPECT_EQ(notices().size(), 2);
}

TEST_F(NoticeDataTest, NoticeStoresTheRoomAndItemsAsChosen)
{
    const qint64 a = addHousehold("101", "甲", QVariant(), "02");
    exec("UPDATE 室表 SET S_CYBH = 'CY-9' WHERE 室 = '101'");
    addRow(a, "002", "202601", "10");
    // Only item 002 has a row, but LXTJ must list both chosen items, in the order they were chosen
    // and not sorted.
    ASSERT_EQ(MakeMonthlyNotices(db(), selectionOf({a}, {"002", "001"}), "202601", "202601"), 1);
    const auto n = db().queryOne("SELECT DZ, S_sh, S_CYBH, ZH_Name, LXTJ, FWXZ_DH FROM HBDD");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->text("DZ"), "甲路5号");
    EXPECT_EQ(n->text("S_sh"), "101");
    EXPECT_EQ(n->text("S_CYBH"), "CY-9");
    EXPECT_EQ(n->text("ZH_Name"), "甲");
    EXPECT_EQ(n->text("LXTJ"), "002,001");
    EXPECT_EQ(n->text("FWXZ_DH"), "02");
}

TEST_F(NoticeDataTest, MergedNoticesSpanTheirGroupWhateverMonthsHaveRows)
{
    const qint64 a = addHousehold("101", "甲");
    // The first group has a row in December only, yet its notice is labelled 202511-202601. The
    // second adds 5 + 5 from two months into one 10.00.
    addRow(a, "001", "202512", "10");
    addRow(a, "001", "202602", "5");
    addRow(a, "001", "202603", "5");
    std::vector<int> progress;
    EXPECT_EQ(MakeMergedNotices(db(), selectionOf({a}), "202511", "202604", 3, [&](int n) { progress.push_back(n); }),
              2);
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    EXPECT_EQ(notices(), (QStringList{QStringLiteral("%1 202511-202601 10.00 壹拾圆整 001").arg(a),
                                      QStringLiteral("%1 202602-202604 10.00 壹拾圆整 001").arg(a)}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE HBDJHM IS NULL").toInt(), 0);
}

TEST_F(NoticeDataTest, DifferenceOnlyGathersDifferenceRowsAndLeavesTheOthersForLater)
{
    const qint64 a = addHousehold("101", "甲");
    const qint64 plain = addRow(a, "001", "202601", "100");
    const qint64 diff = addRow(a, "001", "202601", "7", "差额");
    // The true argument limits the run to rows marked 差额, so the notice is 7.00 and not 107.00.
    // The ordinary run after it finds only the 100, because the 7 is already stamped.
    EXPECT_EQ(MakeMonthlyNotices(db(), selectionOf({a}, {"001"}, true), "202601", "202601"), 1);
    EXPECT_TRUE(noticeOf(plain).isNull());
    EXPECT_FALSE(noticeOf(diff).isNull());
    EXPECT_EQ(MakeMonthlyNotices(db(), selectionOf({a}), "202601", "202601"), 1);
    EXPECT_EQ(notices(), (QStringList{QStringLiteral("%1 202601- 7.00 柒圆整 001").arg(a),
                                      QStringLiteral("%1 202601- 100.00 壹佰圆整 001").arg(a)}));
}

TEST_F(NoticeDataTest, RowsThatCancelOutExactlyMakeNoNotice)
{
    const qint64 a = addHousehold("101", "甲");
    // In binary floating point 0.10 + 0.20 - 0.30 leaves a tiny remainder, which would produce a
    // notice over 0.00. The sum has to be exact.
    addRow(a, "001", "202601", "0.10");
    addRow(a, "001", "202601", "0.20");
    addRow(a, "001", "202601", "-0.30");
    EXPECT_EQ(MakeMonthlyNotices(db(), selectionOf({a}), "202601", "202601"), 0);
    EXPECT_EQ(MakeMergedNotices(db(), selectionOf({a}), "202601", "202601", 2), 0);
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE HBDJHM IS NOT NULL").toInt(), 0);
}

TEST_F(NoticeDataTest, ANoticeTotalsOnlyTheRowsItStamps)
{
    const qint64 a = addHousehold("101", "甲");
    addRow(a, "001", "202601", "100");
    const qint64 taken = addRow(a, "001", "202601", "40");
    const auto drafts = NoticeDrafts(db(), selectionOf({a}), "202601", "202601", true);
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0].total.toString(), "140.00");

    // Another workstation pays one row between the totals and the stamping.
    auto other = Db::open(connectionString());
    other->exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-01-20 09:00:00' WHERE ZJ_ID = ?", {taken});
    other.reset();

    // The draft still says 140.00, but storing sums the rows it actually stamps: only the 100 is
    // still unpaid, so both the amount and its words become 100.00.
    const auto id = StoreNotice(db(), selectionOf({a}), drafts[0]);
    ASSERT_TRUE(id);
    EXPECT_EQ(notices(), QStringList{QStringLiteral("%1 202601- 100.00 壹佰圆整 001").arg(a)});
    EXPECT_TRUE(noticeOf(taken).isNull());

    // When nothing is left to stamp, nothing of the notice is kept.
    EXPECT_FALSE(StoreNotice(db(), selectionOf({a}), drafts[0]));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM HBDD").toInt(), 1);
}

// A batch of notices in one call: each draft stored or dropped on its own rows, in order, and the
// rows of a dropped draft left as they were.
TEST_F(NoticeDataTest, ABatchOfNoticesStoresEachDraftOnItsOwnRows)
{
    const qint64 a = addHousehold("101", "甲");
    const qint64 b = addHousehold("102", "乙");
    const qint64 c = addHousehold("103", "丙");
    const qint64 a1 = addRow(a, "001", "202601", "10");
    const qint64 a2 = addRow(a, "001", "202602", "20");
    const qint64 bPlus = addRow(b, "001", "202601", "5");
    const qint64 bMinus = addRow(b, "001", "202601", "-5");
    const qint64 c1 = addRow(c, "001", "202601", "7");
    const auto drafts = NoticeDrafts(db(), selectionOf({a, b, c}), "202601", "202602", true);
    ASSERT_EQ(drafts.size(), 3u);   // b's rows cancel out already in the drafts

    // b's rows now sum to 5 in the draft's eyes, but cancel out when stamped; c's row is paid meanwhile.
    std::vector<NoticeDraft> batch = drafts;
    // The drafts are a's January, a's February and c's January. A copy of the first, readdressed
    // to household b, goes in at index 2, which makes the batch a, a, b, c.
    NoticeDraft bDraft = drafts[0];
    bDraft.householdId = b;
    bDraft.firstMonth = "202601";
    batch.insert(batch.begin() + 2, bDraft);
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-01-20 09:00:00' WHERE ZJ_ID = ?", {c1});

    const auto stored = StoreNotices(db(), selectionOf({a, b, c}), batch);
    // Results keep the positions of the batch: a notice id for each stored draft and an empty
    // value for each dropped one. A dropped draft does not stop or undo the others.
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_TRUE(stored[0] && stored[1]);
    EXPECT_FALSE(stored[2]);
    EXPECT_FALSE(stored[3]);
    EXPECT_EQ(notices(), (QStringList{QStringLiteral("%1 202601- 10.00 壹拾圆整 001").arg(a),
                                      QStringLiteral("%1 202602- 20.00 贰拾圆整 001").arg(a)}));
    // The returned id is the same value that is stamped on the rows, each draft having stamped its
    // own month.
    EXPECT_EQ(noticeOf(a1).toLongLong(), *stored[0]);
    EXPECT_EQ(noticeOf(a2).toLongLong(), *stored[1]);
    for (qint64 row : {bPlus, bMinus, c1}) EXPECT_TRUE(noticeOf(row).isNull()) << row;

    EXPECT_TRUE(StoreNotices(db(), selectionOf({a}), {}).empty());
}

} // namespace
