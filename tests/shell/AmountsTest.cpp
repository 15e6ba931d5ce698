// Amounts read back from either engine: Null and empty text are what the caller asks for, a number
// is exact, and text that is not a number is an error naming where it lies, never a silent 0.
#include "DbFixture.h"
#include "platform/Money.h"

#include "platform/db/Amounts.h"

class AmountsTest : public DbFixture {};

TEST_F(AmountsTest, NullEmptyNumberAndBadTextInNumericAndTextColumns)
{
    exec("CREATE TABLE amount_probe (id INTEGER PRIMARY KEY, num NUMERIC(18,4), txt VARCHAR(20))");
    const struct {
        int id;
        QString column;
        QVariant stored;
        std::optional<Money> expected;   // nullopt: Null or empty
        bool refused;
    } cases[] = {
        {1, "num", QVariant(), std::nullopt, false},
        {2, "num", "12.5", Money::parse(u"12.5"), false},
        {3, "num", "-0.0001", Money::parse(u"-0.0001"), false},
        {4, "txt", QVariant(), std::nullopt, false},
        {5, "txt", "", std::nullopt, false},
        {6, "txt", "12.5", Money::parse(u"12.5"), false},
        {7, "txt", "abc", std::nullopt, true},
        {8, "txt", "1,5", std::nullopt, true},
    };
    for (const auto& c : cases)
        exec(QStringLiteral("INSERT INTO amount_probe (id, %1) VALUES (?, ?)").arg(c.column),
             {c.id, c.stored.isValid() ? c.stored : QVariant(QMetaType(QMetaType::QString))});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Row row = *db().queryOne("SELECT num, txt FROM amount_probe WHERE id = ?", {c.id});
        if (c.refused) {
            try {
                AmountOrZero(row, "amount_probe", c.column);
                ADD_FAILURE() << "no error";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.description().contains("amount_probe." + c.column)) << e.description().toStdString();
                EXPECT_FALSE(e.connectionLost());
            }
            EXPECT_THROW(OptionalAmount(row, "amount_probe", c.column), DbError);
            continue;
        }
        EXPECT_EQ(OptionalAmount(row, "amount_probe", c.column), c.expected);
        EXPECT_EQ(AmountOrZero(row, "amount_probe", c.column), c.expected.value_or(Money()));
    }
}
