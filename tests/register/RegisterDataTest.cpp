/*
 * Checks how buildings, rooms and nature changes are read and written in a test database, and how
 * stored numbers become text. The database tests insert their own rows through the fixture, call
 * the register functions and compare the returned order or the stored columns. PlainNumber is
 * tested without a database.
 */
#include "DbFixture.h"

#include "register/NatureHistoryData.h"
#include "register/RegisterData.h"

class RegisterDataTest : public DbFixture {};

TEST_F(RegisterDataTest, BuildingsAndRoomsInTheRegisterOrder)
{
    const char* buildings[][7] = {
        // 地址1, 字1, 地址2, 字2, 路, 弄, 号
        {"甲", nullptr, "5", "号", "B路", "10", "1"},
        {"乙路", nullptr, "12", "号", "A路", "2", "3"},
        {"乙路", nullptr, "3", "号", "A路", "2", "12"},
        {nullptr, nullptr, "9", "号", "A路", "11", "1"},
    };
    // The values are bound in the array's column order, and a nullptr becomes a null QVariant, so
    // that column is stored as NULL.
    for (auto& b : buildings) {
        QVariantList p;
        for (const char* v : b) p << (v ? QVariant(QString::fromUtf8(v)) : QVariant());
        exec("INSERT INTO 楼表 (管理处, 地址1, 字1, 地址2, 字2, 路, 弄, 号) VALUES ('01', ?, ?, ?, ?, ?, ?, ?)", p);
    }
    // A building of another office, which must appear in neither list below.
    exec("INSERT INTO 楼表 (管理处, 地址1) VALUES ('02', '别处')");

    QStringList names;
    for (const auto& b : BuildingsOfOffice(db(), "01", BuildingOrder::ByAddress)) names << b.name;
    // The NULL 地址1 comes first and 3 precedes 12, which a plain text comparison would reverse. 甲
    // precedes 乙路 although its code point is the higher one.
    EXPECT_EQ(names, QStringList({"9号", "甲5号", "乙路3号", "乙路12号"}));
    names.clear();
    for (const auto& b : BuildingsOfOffice(db(), "01", BuildingOrder::ByStreet)) names << b.name;
    EXPECT_EQ(names, QStringList({"乙路12号", "乙路3号", "9号", "甲5号"}));   // 号 3 before 号 12

    const qint64 building = BuildingsOfOffice(db(), "01", BuildingOrder::ByAddress).front().L_ID;
    for (const char* room : {"1001", "201", "A", "1002"})
        exec("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, ?, ?)", {building, room, QString(room) == "A" ? QVariant("座") : QVariant()});
    QStringList rooms;
    for (const auto& r : RoomsOfBuilding(db(), building)) rooms << r.text;
    // Plain text order would give 1001, 1002, 201 and A座 last.
    EXPECT_EQ(rooms, QStringList({"A座", "201", "1001", "1002"}));
}

TEST(PlainNumber, DropsTrailingZerosOnly)
{
    EXPECT_EQ(PlainNumber(QVariant("120.5000")), "120.5");
    EXPECT_EQ(PlainNumber(QVariant(100.0)), "100");
    // The sum is 0.30000000000000004 as a double, so the conversion has to round as well as drop
    // zeros.
    EXPECT_EQ(PlainNumber(QVariant(0.1 + 0.2)), "0.3");
    EXPECT_EQ(PlainNumber(QVariant("1200")), "1200");
    EXPECT_EQ(PlainNumber(QVariant()), "");
}

// The one writer of WYXZ_GG: a correction rewrites only the change itself, and a row that is gone
// comes back as a new row with every column of the record.
TEST_F(RegisterDataTest, NatureHistoryCorrectionsKeepWhoWroteTheRow)
{
    NatureHistoryRecord first;
    first.S_ID = 7;
    first.date = QDate(2024, 3, 15);
    first.natureCode = "01";
    first.remark = "第一次输入";
    first.operatorId = "E01";
    first.updatedAt = "2024-03-15 09:30:05";
    const qint64 id = AddNatureHistory(db(), first);

    // Remark and operator stay unset here: the correction clears the remark to NULL but leaves the
    // stored operator and time alone.
    NatureHistoryRecord change;
    change.S_ID = 7;
    change.date = QDate(2024, 5, 1);
    change.documentNo = "沪房(2024)12号";
    change.natureCode = "02";
    EXPECT_EQ(SaveNatureChange(db(), id, change), id);
    auto row = db().queryOne("SELECT * FROM WYXZ_GG WHERE GG_ID = ?", {id});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("GG_GGRQ"), "2024-05-01");
    EXPECT_EQ(row->text("WENHAO"), "沪房(2024)12号");
    EXPECT_EQ(row->text("FWXZ_DH"), "02");
    EXPECT_TRUE(row->isNull("GG_SM"));
    EXPECT_EQ(row->text("CZY_DH"), "E01");
    EXPECT_EQ(row->text("UpdateDate"), "2024-03-15 09:30:05");

    exec("DELETE FROM WYXZ_GG WHERE GG_ID = ?", {id});
    const qint64 again = SaveNatureChange(db(), id, change);
    EXPECT_NE(again, id);
    row = db().queryOne("SELECT * FROM WYXZ_GG WHERE GG_ID = ?", {again});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toLongLong("S_ID"), 7);
    EXPECT_EQ(row->text("FWXZ_DH"), "02");
    // The new row takes its operator from the change, which has none; E01 went with the deleted
    // row.
    EXPECT_TRUE(row->isNull("CZY_DH"));
    EXPECT_TRUE(row->isNull("UpdateDate"));
}
