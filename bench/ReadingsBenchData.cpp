/*
 * Adds meters and prices to a generated estate: master meters, household meters tied to them,
 * links holding each household's pricing, last month's readings and the masters' bills. Rows are
 * gathered in vectors, then written table by table, with values in the order of the column lists.
 * Every value follows from a loop index, so runs repeat exactly.
 */
#include "ReadingsBenchData.h"

#include "EstateBenchData.h"

#include <vector>

namespace readings_bench {

namespace {

// Deals households round the masters: 1 gives Z01, 40 gives Z40, 41 gives Z01 again. Numbers up to
// kMasters map to themselves, so the master loop can use it too.
QString masterOf(int household) { return QStringLiteral("Z%1").arg((household - 1) % kMasters + 1, 2, 10, QChar('0')); }

} // namespace

void CreateReadingsBenchData(Db& db)
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = kBuildings;
    shape.householdsPerBuilding = kHouseholdsPerBuilding;
    shape.items = 0;
    GenerateEstateBenchData(db, shape);
    const int households = kBuildings * kHouseholdsPerBuilding;
    Transaction batch(db);
    db.exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('061', '电费', '代收费'), ('062', '附加费', '代收费')");
    db.exec("INSERT INTO 表具类型列表 (表具类型) VALUES ('电表')");
    db.exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES ('0001', '总表', 0, 1, '电表'), "
            "('0002', '分户', 1, 2, '电表')");
    std::vector<QVariantList> meters, links, readings, bills;
    for (int m = 1; m <= kMasters; ++m) {
        const QString master = masterOf(m);
        meters.push_back({master, "01", "电表", 1, QVariant(), "总表", "0001", 1});
        // Every other master prices its households by its bill of the month.
        if (m % 2 == 1) bills.push_back({master, kMonth, QStringLiteral("0.6%1").arg(m, 2, 10, QChar('0'))});
    }
    for (int h = 1; h <= households; ++h) {
        const QString meter = QStringLiteral("S%1").arg(h, 5, 10, QChar('0'));
        const QString master = masterOf(h);
        // Has to match the odd-master test above: household 41 falls to Z01, which has a bill, and
        // gets no fixed price; household 2 falls to Z02 and gets 0.52.
        const bool byBill = ((h - 1) % kMasters) % 2 == 0;
        const bool surcharge = h % kSurchargeEvery == 0;
        meters.push_back({meter, "01", "电表", 2, master, QVariant(), "0002", 1});
        links.push_back({h, h, meter, "电表", "0002", "061", byBill ? 1 : 0, byBill ? QVariant() : QVariant("0.52"),
                         h % 7 == 0 ? QVariant("1.50") : QVariant(), surcharge ? 1 : 0,
                         surcharge ? QVariant("0.0375") : QVariant(), surcharge ? QVariant("062") : QVariant(), 1, "202001",
                         0});
        // The ranges 900 to 988 and 1000 to 1096 never overlap, so consumption stays positive:
        // household 100 goes from 911 to 1003.
        readings.push_back({h, h, "01", kLastMonth, "电表", meter, QString::number(900 + h % 89),
                            QString::number(1000 + h % 97), 1});
    }
    db.insertRows("电表设置", {"电表编号", "管理处", "种类", "类型", "对应总表", "器具名称", "属性", "状态"}, meters);
    db.insertRows("单元表具设置", {"设置ID", "ZH_ID", "表具编号", "表具种类", "表具属性编号", "项目ID", "处理流程", "固定单价",
                                   "固定补贴金额", "收附加费", "附加费费率", "附加费项目ID", "倍率", "起始年月", "起始抄见数"},
                  links);
    db.insertRows("单元抄表信息", {"ZH_ID", "设置ID", "管理处", "年月", "表具种类", "表具编号", "上月抄见数", "本月抄见数", "单据生成"},
                  readings);
    db.insertRows("分时电表信息", {"总表编号", "年月", "测算单价"}, bills);
    batch.commit();
}

} // namespace readings_bench
