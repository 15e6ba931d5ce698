// Public rental housing: the charges fixture's office with a vacant room beside 王五's, a
// standard configuration, a rental set, and helpers for equipment rows.
#pragma once
#include "ChargesFixture.h"

#include "charges/rental/FlatEquipmentData.h"

// Tests derive their suites from this by alias, and since the set-up runs before each test, they
// can rely on exactly one standard and one rental configuration for office 07.
class RentalFixture : public ChargesFixture {
protected:
    void SetUp() override
    {
        // Comes first because the room and configuration inserts below need the database and the
        // building it prepares.
        ChargesFixture::SetUp();
        vacantRoomId = addRoom("102", "60");
        exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处) VALUES ('B01', '一房标配', '一房', '标配', '07')");
        exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处) VALUES ('Z01', '家电租赁', '通用', '租赁', '07')");
        addConfigurationItem("B01", "家具", "床", "1.5米", "张", "1");
        addConfigurationItem("B01", "电器", "空调", "1匹", "台", "2");
        addConfigurationItem("Z01", "电器", "冰箱", "200L", "台", "1", "市住房公司", "维修一公司");
    }
    qint64 addConfigurationItem(const QString& code, const QString& category, const QString& name, const QString& model,
                                const QString& unit, const QVariant& quantity, const QString& owner = {},
                                const QString& maintainer = {})
    {
        // The item's own form is fixed to 标配, even under the rental set Z01. Tests depend on this
        // to show that the configuration's form decides. An omitted owner or maintainer is stored
        // as NULL and not as empty text.
        return db().insert("INSERT INTO 公租房套内配套设备详细表 (配套编号, 类别, 名称, 规格型号, 单位, 数量, 形式, 产权人, 维修单位) "
                           "VALUES (?, ?, ?, ?, ?, ?, '标配', ?, ?)",
                           {code, category, name, model, unit, quantity, owner.isEmpty() ? QVariant() : QVariant(owner),
                            maintainer.isEmpty() ? QVariant() : QVariant(maintainer)});
    }
    // A stored equipment row of the household.
    qint64 addItem(qint64 household, const QString& form, const QString& name, const QString& number = {},
                   const QString& endDate = {}, const QString& category = "家具")
    {
        // Quantity 1 and start date 2026-01-02 are fixed. An empty end date becomes NULL, which is
        // what makes the row current.
        return db().insert("INSERT INTO 业主套内设备清单 (ZH_ID, 类别, 编号, 名称, 单位, 数量, 形式, 开始日期, 终止日期) "
                           "VALUES (?, ?, ?, ?, '件', 1, ?, '2026-01-02', ?)",
                           {household, category, number.isEmpty() ? QVariant() : QVariant(number), name, form,
                            endDate.isEmpty() ? QVariant() : QVariant(endDate)});
    }
    QVariant itemValue(qint64 id, const QString& column)
    {
        // The column is joined into the text because a placeholder can stand only for a value, so
        // callers pass plain column names. Tests use isValid() on the result to see whether the
        // row exists and isNull() to see whether the column is filled.
        return db().scalar("SELECT " + column + " FROM 业主套内设备清单 WHERE ID = ?", {id});
    }
    QVariant householdValue(qint64 id, const QString& column)
    {
        return db().scalar("SELECT " + column + " FROM 业主表 WHERE ZH_ID = ?", {id});
    }

    qint64 vacantRoomId = 0;
};
