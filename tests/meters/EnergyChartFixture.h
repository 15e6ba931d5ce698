// Meters, households and readings for the energy chart tests.
#pragma once
#include "MeterFixture.h"

#include "platform/FlexGrid.h"
#include "platform/Money.h"
#include "platform/db/Amounts.h"

// A grid's rows as "cell|cell|…", each cell trimmed.
inline QStringList chartGridRows(const FlexGrid& grid)
{
    QStringList out;
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c) cells << grid.textMatrix(r, c).trimmed();
        out << cells.join('|');
    }
    return out;
}

class EnergyChartFixture : public MeterFixture {
protected:
    void SetUp() override
    {
        MeterFixture::SetUp();
        building_ = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1, 地址2, 字2) VALUES ('01', '阳光路', '5号', '2', '栋')", {},
                                "L_ID");
    }
    // A reading of the office, month and kind; an empty text is Null.
    void addReading(const QString& meter, const QString& month, const QString& normal, const QString& offPeak = {},
                    const QString& kind = "电表", const QString& office = "01", int multiplier = 1)
    {
        exec("INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 耗量, 谷时耗量, 倍率) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {office, month, kind, meter, normal.isEmpty() ? QVariant() : QVariant(normal),
              offPeak.isEmpty() ? QVariant() : QVariant(offPeak), multiplier});
    }
    qint64 addHousehold(const QString& room, const QString& name, const QString& state)
    {
        const qint64 roomId = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building_, room}, "S_ID");
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, ?, ?)", {roomId, name, state}, "ZH_ID");
    }
    void link(qint64 household, const QString& meter, const QString& endDate = {})
    {
        exec("INSERT INTO 单元表具设置 (ZH_ID, 表具编号, 表具种类, 终止日期) VALUES (?, ?, '电表', ?)",
             {household, meter, endDate.isEmpty() ? QVariant() : QVariant(endDate)});
    }
    // A summed column as plain decimal text, Null as "0".
    static QString plain(const QVariant& value)
    {
        return Decimal(AmountOrZero(value, "t", "c")).toPlainString();
    }

    qint64 building_ = 0;
};
