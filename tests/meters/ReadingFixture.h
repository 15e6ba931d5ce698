// Two buildings of office 01 with households, a master meter with household sub-meters, charge
// items and links, for the reading records, fills, save and billing.
#pragma once
#include "MeterFixture.h"

#include "data/meters/ReadingData.h"

class ReadingFixture : public MeterFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the inserts below use the db() and helpers inherited from
        // it.
        MeterFixture::SetUp();
        // addLink refers to these items by code: 061 as the charge item and 062 as the surcharge
        // item.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('061', '电费', '代收费')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('062', '附加费', '代收费')");
        // As text, 12 would sort before 5, so these two numbers show whether a fill orders
        // buildings by the length of the number first.
        north_ = db().insert("INSERT INTO 楼表 (管理处, 地址1, 地址2, 字2) VALUES ('01', '阳光路', '5', '号')", {}, "L_ID");
        south_ = db().insert("INSERT INTO 楼表 (管理处, 地址1, 地址2, 字2) VALUES ('01', '阳光路', '12', '号')", {}, "L_ID");
        addMeter("M", 1, {}, "总表");
        for (const char* m : {"H1", "H2", "H3", "H4"}) addMeter(m, 2, "M", {}, "0002");
        exec("UPDATE 电表设置 SET 器具名称 = '一号' WHERE 电表编号 = 'H1'");
    }

    // Each call creates a new room, because the household row stores its S_ID. The returned ZH_ID
    // is what links and readings refer to.
    qint64 addHousehold(qint64 building, const QString& room, const QString& name, const QString& state = "新进户")
    {
        const qint64 s = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, room}, "S_ID");
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, ?, ?)", {s, name, state}, "ZH_ID");
    }

    // Every member has a default, so that a case names only the members it sets.
    struct Link {
        // Designated initialisers must follow the order of declaration, so moving a member breaks
        // cases that name several. The start is a month as yyyymm, the end a day as yyyy-mm-dd.
        QString start = "202401";
        QString end{};
        int method = 0;
        QVariant price = "0.5";
        // A default QVariant is bound as NULL, so an unset member leaves its column NULL rather
        // than 0.
        QVariant subsidy{};
        bool surcharge = false;
        QVariant rate{};
        QVariant multiplier = 1;
        QVariant initial{};
        QVariant offPeakInitial{};
        QString remark{};
    };
    // Links are written with attribute 0002; a case that needs another updates the row by the
    // returned 设置ID. An empty end or remark is stored as NULL, and so is the surcharge item unless
    // surcharge is set.
    qint64 addLink(qint64 household, const QString& meter, const Link& l)
    {
        return db().insert(
            "INSERT INTO 单元表具设置 (ZH_ID, 表具编号, 表具种类, 表具属性编号, 项目ID, 处理流程, 固定单价, 固定补贴金额, 收附加费, "
            "附加费费率, 附加费项目ID, 倍率, 起始年月, 起始抄见数, 谷时起始抄见数, 终止日期, 备注) "
            "VALUES (?, ?, '电表', '0002', '061', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {household, meter, l.method, l.price, l.subsidy, l.surcharge ? 1 : 0, l.rate,
             l.surcharge ? QVariant("062") : QVariant(), l.multiplier, l.start, l.initial, l.offPeakInitial,
             l.end.isEmpty() ? QVariant() : QVariant(l.end), l.remark.isEmpty() ? QVariant() : QVariant(l.remark)},
            "设置ID");
    }
    qint64 addLink(qint64 household, const QString& meter) { return addLink(household, meter, Link{}); }

    static data::meters::ReadingScope scope(const QString& month, qint64 building = 0)
    {
        return {"01", "电表", month, building};
    }
    // The parse result is dereferenced without a check, so the literal has to be a valid number;
    // the same holds for money().
    static Decimal dec(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }
    static Money money(const char* text) { return *Money::parse(QString::fromUtf8(text)); }
    // An absent value becomes an empty string, so a case can expect "" for an empty cell.
    static QString plain(const std::optional<Decimal>& d) { return d ? d->toPlainString() : QString(); }

    // A household row as the grid would save it: readings, consumption, price and amount.
    static data::meters::ReadingRecord householdRow(qint64 link, qint64 household, const QString& meter,
                                                    const char* last, const char* now, const char* amount)
    {
        data::meters::ReadingRecord r;
        r.link = link;
        r.household = household;
        r.meter = meter;
        r.lastReading = dec(last);
        r.reading = dec(now);
        // Plain difference without the multiplier: 100 and 150 give 50. The amount is taken from
        // the caller and not computed from this.
        r.consumption = r.reading->minus(*r.lastReading);
        r.readOn = "2024-05-03";
        r.multiplier = 1;
        r.price = dec("0.5");
        r.amount = money(amount);
        r.item = "061";
        return r;
    }

    qint64 north_ = 0, south_ = 0;
};
