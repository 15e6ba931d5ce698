// Statements over id lists: every listed id and no other, across the slice boundary, with ids a
// double could not hold.
#include "DbFixture.h"

#include "platform/db/IdSlices.h"

#include <set>

namespace {

class IdSlicesTest : public DbFixture {};

// The table holds 1 to 45000, a value past 2^53 and -7, so listed ids always sit among unlisted
// rows that a wrong slice could touch.
TEST_F(IdSlicesTest, EveryListedIdAndNoOtherAcrossSlices)
{
    exec("CREATE TABLE id_probe (id BIGINT PRIMARY KEY, hit INTEGER NOT NULL DEFAULT 0)");
    // The first whole number a double cannot hold: passed through one it becomes 9007199254740992,
    // which matches no row here.
    const qint64 big = 9007199254740993;   // 2^53 + 1
    std::vector<QVariantList> rows;
    for (qint64 i = 1; i <= 45000; ++i) rows.push_back({i});
    rows.push_back({big});
    rows.push_back({-7});
    db().insertRows("id_probe", {"id"}, rows);

    struct Case { const char* name; std::vector<qint64> ids; };
    std::vector<qint64> many;
    for (qint64 i = 2; i <= 45000; i += 2) many.push_back(i);   // 22,500 ids: more than one slice
    // An empty list must change nothing. In {-7, -7, 3} the repeat must count once, so two rows
    // are expected to change.
    const Case cases[] = {{"none", {}}, {"one", {big}}, {"negative and repeated", {-7, -7, 3}}, {"many", many}};
    for (const Case& c : cases) {
        exec("UPDATE id_probe SET hit = 0");
        // The statement adds 1 rather than setting it, so a row reached twice ends at 2 and the
        // later search for hit = 1 misses it.
        const int changed = ExecOverIds(db(), "UPDATE id_probe SET hit = hit + ? WHERE id IN (%1)", c.ids, {1});
        // The set drops repeats, which makes its size the number of rows to expect.
        const std::set<qint64> wanted(c.ids.begin(), c.ids.end());
        EXPECT_EQ(changed, int(wanted.size())) << c.name;
        std::set<qint64> hit;
        ForEachIdSlice(db(), c.ids, [&](const QString& idList, const QVariantList& bound) {
            for (const Row& r : db().query("SELECT id FROM id_probe WHERE hit = 1 AND id IN (" + idList + ")", bound))
                hit.insert(r.toLongLong("id"));
        });
        EXPECT_EQ(hit, wanted) << c.name;
        // The sliced query looks only at listed ids. This count covers the whole table and so
        // catches a row changed outside the list.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM id_probe WHERE hit <> 0").toInt(), int(wanted.size())) << c.name;
    }
}

TEST_F(IdSlicesTest, EveryPairAcrossSlices)
{
    exec("CREATE TABLE id_probe (id BIGINT PRIMARY KEY, hit BIGINT)");
    const qint64 big = 9007199254740993;   // 2^53 + 1
    std::vector<QVariantList> rows;
    std::vector<std::pair<qint64, qint64>> pairs;
    for (qint64 i = 1; i <= 45000; ++i) {
        // hit starts as NULL, so IS NOT NULL later counts exactly the rows that were written.
        rows.push_back({i, QVariant()});
        if (i % 2) pairs.emplace_back(i, 3 * i);   // 22,500 pairs: more than one slice
    }
    rows.push_back({big, QVariant()});
    rows.push_back({-7, QVariant()});
    db().insertRows("id_probe", {"id", "hit"}, rows);
    // The second number of a pair is tested past 2^53 as well, with both signs.
    pairs.emplace_back(big, -big);
    pairs.emplace_back(-7, big);

    int changed = 0;
    ForEachIdPairSlice(db(), pairs, [&](const QString& pairRows, const QVariantList& bound) {
        // Each call reports the rows of its own slice, so the sum must reach the number of pairs.
        changed += db().exec("UPDATE id_probe SET hit = p.b FROM (" + pairRows + ") AS p WHERE id_probe.id = p.a", bound);
    });
    EXPECT_EQ(changed, int(pairs.size()));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM id_probe WHERE hit IS NOT NULL").toInt(), int(pairs.size()));
    // Odd ids from 1 to 45000 give 22,500 rows. Even ids keep NULL, for which hit = 3 * id is not
    // true, so they drop out.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM id_probe WHERE id BETWEEN 1 AND 45000 AND hit = 3 * id").toInt(), 22500);
    EXPECT_EQ(db().scalar("SELECT hit FROM id_probe WHERE id = ?", {big}).toLongLong(), -big);
    EXPECT_EQ(db().scalar("SELECT hit FROM id_probe WHERE id = -7").toLongLong(), big);
}

} // namespace
