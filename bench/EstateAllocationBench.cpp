// The estate public energy allocation of a large office on SQLite: 1,000 buildings of 30 rooms
// (30,000 households, every 50th room without one; residential, shop and parking natures), 300,000
// receivable rows of other items and an open row of the estate item for half the households. Best
// of five rounds from the same rows, indexes and durability, it times (1) "确定" of the estate screen
// (the rooms' query, the grid, the header, 30,000 lines and their reload) against a transaction
// sent bare through the engine's client library: the area sum, the rooms read into structs, one
// multi-row insert of the same lines and their re-read into structs; (2) "生成应收" of that record
// against the same writes sent bare (INSERT … SELECT, UPDATE … FROM, the links and the flag).
// Prints times, ratios and statements; exits 1 when (1) exceeds 6 or (2) 3, or either sends one
// statement per 100 lines. The shop kinds run the same code.
#include "AllocationBench.h"
#include "meters/allocation/frm小区公共能耗分摊处理.h"
#include <cmath>

namespace {

struct BareEstateRoom {
    QString label, name, nature, natureName;
    double area = 0;
    qint64 room = 0;
    QVariant household;
};

void prepareEstate(Db& db)
{
    PrepareAllocationBenchEstate(db, "091", "小区公共能耗", [](Db& db) {
        db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺'), ('03', '车位') ON CONFLICT DO NOTHING");
        db.exec("UPDATE 设置管理处 SET 商用物业 = 0, 小区能耗项目 = '091' WHERE GYD_DH = '01'");
        db.exec("UPDATE 室表 SET 房屋性质 = CASE S_ID % 3 WHEN 0 THEN '01' WHEN 1 THEN '02' ELSE '03' END, "
                "建筑面积 = 50.004 + S_ID % 40");
    });
}

// (1) bare: the area sum, the rooms into structs, one insert of the lines, their re-read.
void bareAllocation(BareStatements& bare, const QString& number, const QString& month)
{
    bare.begin();
    double area = 0;
    bare.query("SELECT SUM(ROUND(S.建筑面积, 2)) FROM 室表 S INNER JOIN 楼表 L ON L.L_ID = S.L_ID WHERE L.管理处 = '01' "
               "AND S.房屋性质 IN (SELECT FWXZ_DH FROM FWXZK)",
               {}, [&](const BareRow& q) { area = q.real(0); });
    std::vector<BareEstateRoom> rooms;
    bare.query("SELECT L.地址1, L.地址2, L.字2, S.建筑面积, S.房屋性质, X.FWXZ_XZ, S.S_ID, S.室, Y.ZH_ID, Y.姓名 FROM 楼表 L "
               "INNER JOIN 室表 S ON S.L_ID = L.L_ID INNER JOIN FWXZK X ON X.FWXZ_DH = S.房屋性质 LEFT JOIN 业主表 Y "
               "ON Y.S_ID = S.S_ID AND Y.说明 = '新进户' WHERE L.管理处 = '01' ORDER BY length(L.地址1), L.地址1, "
               "length(L.地址2), L.地址2, length(S.室), S.室",
               {}, [&](const BareRow& q) {
                   rooms.push_back({q.string(0) + q.string(1) + q.string(2) + " " + q.string(7), q.string(9), q.string(4), q.string(5),
                                    q.real(3), q.integer(6), q.isNull(8) ? QVariant() : QVariant(q.integer(8))});
               });
    bare.query("INSERT INTO 小区能耗分摊记录 (编号, 管理处, 流水号, 年月, 类别, 总金额, 总耗量, 单价, 精度, 分摊面积) "
               "VALUES (?, '01', 999999, ?, '外景观用电', 6000, 10000, 0.6, '分', 1)",
               {number, month});
    QJsonArray lines;
    for (const BareEstateRoom& r : rooms)
        lines.append(QJsonArray{number, r.label, r.nature, r.name, r.area, r.area * 0.1, 0.6, std::round(r.area * 6.0) / 100.0,
                                "091 小区公共能耗", "5101 物业管理费收入", r.room, QJsonValue::fromVariant(r.household)});
    BareInsertJson(bare, "小区能耗分摊记录明细",
                   {"记录编号", "室", "性质", "住户姓名", "面积", "分摊量", "单价", "分摊金额", "项目", "科目", "S_ID", "ZH_ID"}, lines);
    std::vector<BareAllocationLine> reread;
    bare.query("SELECT D.ID, D.室, D.性质, X.FWXZ_XZ, D.住户姓名, D.面积, D.分摊量, D.单价, D.分摊金额, D.项目, D.科目, D.S_ID, "
               "D.ZH_ID, D.ZJ_ID FROM 小区能耗分摊记录明细 D LEFT JOIN FWXZK X ON X.FWXZ_DH = D.性质 WHERE D.记录编号 = ? "
               "ORDER BY length(D.室), D.室",
               {number}, [&](const BareRow& q) {
                   reread.push_back({q.integer(0), q.integer(11), q.integer(12), q.integer(13), q.string(1), q.string(4),
                                     q.string(2) + " " + q.string(3), q.string(9), q.string(10), q.real(5), q.real(6), q.real(7),
                                     q.real(8)});
               });
    bare.commit();
}

void bareBilling(BareStatements& bare, const QString& number, const QString& month)
{
    BareAllocationBilling(bare, "小区能耗分摊记录", "小区能耗分摊记录明细", "091", "外景观用电", "D.性质", number, month);
}

} // namespace

int main(int argc, char** argv)
{
    return RunAllocationBench(argc, argv, "estate-allocation-bench", prepareEstate, [] {
        auto screen = std::make_shared<frm小区公共能耗分摊处理>();
        screen->Combo1->setListIndex(0);
        AllocationBenchCase c{"小区能耗分摊记录", "小区能耗分摊记录明细", "091", "(1) estate 确定", {}, {}, {}, bareAllocation,
                              bareBilling, screen};
        c.openPanel = [s = screen.get()] {
            s->Command1_Click();
            s->Combo2->setListIndex(0);
            s->Text3->setText(Today().toString("yyyyMM"));
            s->Text4->setText("10000");
            s->Text5->setText("0.6");
        };
        c.confirm = [s = screen.get()] {
            s->Command7_Click();
            return s->Label1[25]->text();
        };
        c.bill = [s = screen.get()] { s->Command5_Click(); };
        return c;
    });
}
