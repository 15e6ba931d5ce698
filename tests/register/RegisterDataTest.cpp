#include "DbFixture.h"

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
    for (auto& b : buildings) {
        QVariantList p;
        for (const char* v : b) p << (v ? QVariant(QString::fromUtf8(v)) : QVariant());
        exec("INSERT INTO 楼表 (管理处, 地址1, 字1, 地址2, 字2, 路, 弄, 号) VALUES ('01', ?, ?, ?, ?, ?, ?, ?)", p);
    }
    exec("INSERT INTO 楼表 (管理处, 地址1) VALUES ('02', '别处')");

    QStringList names;
    for (const auto& b : BuildingsOfOffice("01", BuildingOrder::ByAddress)) names << b.name;
    EXPECT_EQ(names, QStringList({"9号", "甲5号", "乙路3号", "乙路12号"}));
    names.clear();
    for (const auto& b : BuildingsOfOffice("01", BuildingOrder::ByStreet)) names << b.name;
    EXPECT_EQ(names, QStringList({"乙路12号", "乙路3号", "9号", "甲5号"}));   // 号 3 before 号 12

    const qint64 building = BuildingsOfOffice("01", BuildingOrder::ByAddress).front().L_ID;
    for (const char* room : {"1001", "201", "A", "1002"})
        exec("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, ?, ?)", {building, room, QString(room) == "A" ? QVariant("座") : QVariant()});
    QStringList rooms;
    for (const auto& r : RoomsOfBuilding(building)) rooms << r.text;
    EXPECT_EQ(rooms, QStringList({"A座", "201", "1001", "1002"}));
}

TEST(PlainNumber, DropsTrailingZerosOnly)
{
    EXPECT_EQ(PlainNumber(QVariant("120.5000")), "120.5");
    EXPECT_EQ(PlainNumber(QVariant(100.0)), "100");
    EXPECT_EQ(PlainNumber(QVariant(0.1 + 0.2)), "0.3");
    EXPECT_EQ(PlainNumber(QVariant("1200")), "1200");
    EXPECT_EQ(PlainNumber(QVariant()), "");
}
