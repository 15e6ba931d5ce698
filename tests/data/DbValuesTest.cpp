// Values bound and read back the same way on both engines, and placeholders numbered only where
// they stand for values.
#include "DbFixture.h"

#include "platform/Money.h"
#include "platform/db/PgNative.h"

#include <QDate>
#include <cmath>

namespace {

class DbValuesTest : public DbFixture {};

// Only text is rewritten here, so this is a plain TEST with no database fixture.
TEST(PgPlaceholders, OnlyThoseOutsideQuotesAndCommentsAreNumbered)
{
    struct Case { QString sql, numbered; };
    // Numbers run without gaps over the marks that count: in the second case the quoted mark and
    // the one after -- are passed over, and the mark past the newline is $2. A doubled quote does
    // not end its literal or quoted name, and an unterminated literal runs to the end of the text,
    // which comes back unchanged.
    const Case cases[] = {
        {"SELECT ? + ?", "SELECT $1 + $2"},
        {"SELECT '?', ? -- ?\n, ?", "SELECT '?', $1 -- ?\n, $2"},
        {"SELECT 'it''s ?', \"a?\"\"b\", ?", "SELECT 'it''s ?', \"a?\"\"b\", $1"},
        {"SELECT /* ? */ ?", "SELECT /* ? */ $1"},
        {"SELECT 'unterminated ?", "SELECT 'unterminated ?"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberPgPlaceholders(c.sql), c.numbered) << c.sql.toStdString();
}

TEST_F(DbValuesTest, BoundValuesComeBackAsTheyWent)
{
    exec(QStringLiteral("CREATE TABLE value_probe (i INTEGER, b BIGINT, n NUMERIC(18,4), t VARCHAR(50), x %1)")
             .arg(onPostgres() ? "BYTEA" : "BLOB"));
    // The length is given because the first byte is zero, which would end a C string at once.
    const QByteArray bytes("\x00\x01\xff'?\\", 6);
    // 2^53 + 1, the first whole number a double cannot hold: a trip through one would give ...992.
    const qint64 big = 9007199254740993;
    exec("INSERT INTO value_probe (i, b, n, t, x) VALUES (?, ?, ?, ?, ?)",
         {7, big, QStringLiteral("-12.3456"), QStringLiteral("它's ?"), bytes});
    // An invalid QVariant binds as NULL, whatever the column's type.
    exec("INSERT INTO value_probe (i, b, n, t, x) VALUES (?, ?, ?, ?, ?)",
         {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});

    const Row r = *db().queryOne("SELECT i, b, n, t, x FROM value_probe WHERE i = ?", {7});
    EXPECT_EQ(r.toInt("i"), 7);
    EXPECT_EQ(r.toLongLong("b"), big);
    // Money's raw unit is a ten-thousandth, so -12.3456 is -123456.
    EXPECT_EQ(Money::fromVariant(r.value("n")), Money::fromRaw(-123456));
    EXPECT_EQ(r.text("t"), QStringLiteral("它's ?"));
    EXPECT_EQ(r.value("x").toByteArray(), bytes);

    const Row empty = *db().queryOne("SELECT i, b, n, t, x FROM value_probe WHERE i IS NULL");
    for (int c = 0; c < empty.count(); ++c) EXPECT_TRUE(empty.value(c).isNull()) << c;
    EXPECT_EQ(empty.text("t"), QString());

    EXPECT_EQ(db().scalar("SELECT count(*) FROM value_probe WHERE t = ?", {QStringLiteral("它's ?")}).toInt(), 1);
    // No row at all gives an invalid QVariant.
    EXPECT_FALSE(db().scalar("SELECT i FROM value_probe WHERE i = ?", {8}).isValid());
    // Two rows are counted: the one of NULLs and the one with 7.
    EXPECT_EQ(db().exec("UPDATE value_probe SET t = ? WHERE i IS NULL OR i = ?", {QStringLiteral("x"), 7}), 2);
    // Names are known even when no row matches, and an alias replaces the column's own name.
    EXPECT_EQ(db().columnNames("SELECT i, t AS 名称 FROM value_probe WHERE i = ?", {0}),
              QStringList({"i", "名称"}));
}

TEST_F(DbValuesTest, AFailedStatementNamesItsCauseAndAUniqueKeyIsToldApart)
{
    exec("CREATE TABLE unique_probe (k INTEGER PRIMARY KEY)");
    exec("INSERT INTO unique_probe (k) VALUES (?)", {1});
    try {
        exec("INSERT INTO unique_probe (k) VALUES (?)", {1});
        // Reached only if the insert did not throw; FAIL then leaves the test.
        FAIL() << "a second row of one key";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.uniqueViolation()) << e.description().toStdString();
    }
    try {
        db().query("SELECT no_such_column FROM unique_probe WHERE k = ?", {1});
        FAIL() << "an unknown column";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.uniqueViolation());
        EXPECT_FALSE(e.connectionLost());
        EXPECT_TRUE(e.description().contains("no_such_column")) << e.description().toStdString();
    }
}

TEST_F(DbValuesTest, AFlagIsTrueWhenItsNumberOrTextIsNotZero)
{
    exec("CREATE TABLE flag_probe (k INTEGER, i INTEGER, n NUMERIC(18,4), t VARCHAR(10))");
    struct Case { int key; QVariant i, n, t; bool expected; };
    // 0.5 must not be cut to 0, a negative number counts as true, text is read past its
    // surrounding spaces, and NULL is false.
    const Case cases[] = {
        {1, 1, QStringLiteral("0.5"), QStringLiteral("1"), true},
        {2, 0, QStringLiteral("0"), QStringLiteral("0"), false},
        {3, -3, QStringLiteral("-2"), QStringLiteral(" true "), true},
        {4, QVariant(), QVariant(), QStringLiteral("no"), false},
    };
    for (const Case& c : cases) exec("INSERT INTO flag_probe VALUES (?, ?, ?, ?)", {c.key, c.i, c.n, c.t});
    for (const Case& c : cases) {
        const Row r = *db().queryOne("SELECT i, n, t FROM flag_probe WHERE k = ?", {c.key});
        for (const char* column : {"i", "n", "t"}) EXPECT_EQ(VariantIsTrue(r.value(column)), c.expected) << c.key << column;
    }
    // NaN is false, although it compares unequal to zero.
    EXPECT_FALSE(VariantIsTrue(QVariant(std::nan(""))));
    // The low 32 bits of 2^40 are all zero, so narrowing to int would make it false.
    EXPECT_TRUE(VariantIsTrue(QVariant(qulonglong(1) << 40)));
}

} // namespace
