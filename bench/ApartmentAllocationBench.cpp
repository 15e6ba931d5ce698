// The elevator allocation of a large apartment office on SQLite: 1,000 buildings of 30 rooms
// (30,000 households, every 50th room without one, two segments), 300,000 receivable rows of other
// items and an open elevator-item row for half the households. Best of five rounds from the same
// rows, indexes and durability, it times (1) "确定" of the elevator panel over all buildings through
// the screen (the queries, the grid, the header, 30,000 lines and their reload) against a
// transaction sent bare through the engine's client library: the segment GROUP BY, the rooms read
// into structs, one multi-row insert of the same lines and their re-read into structs; (2) "生成应收"
// of that record against the same writes sent bare (INSERT … SELECT, UPDATE … FROM, the links and
// the flag). Prints times, ratios and statements; exits 1 when (1) exceeds 6 or (2) 3, or either
// sends one statement per 100 lines.
#include "AllocationBench.h"
#include "meters/allocation/frm公寓电费分摊处理.h"

namespace {

struct BareRoom {
    QString label, name, segment;
    double area = 0;
    qint64 room = 0;
    QVariant household;
};

void prepareEstate(Db& db)
{
    PrepareAllocationBenchEstate(db, "071", "公寓电梯电费", [](Db& db) {
        db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('04', '公寓') ON CONFLICT DO NOTHING");
        db.exec("UPDATE 设置管理处 SET 商用物业 = 0, 公寓电梯电费项目 = '071', 公寓电梯电费房屋性质 = '04' WHERE GYD_DH = '01'");
        db.exec("INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号, 分摊系数, 说明) VALUES ('01', '1', 1, '低区'), ('01', '2', 1.5, '高区')");
        db.exec("UPDATE 室表 SET 房屋性质 = '04', 段 = CASE WHEN S_ID % 30 < 15 THEN '1' ELSE '2' END, 建筑面积 = 50 + S_ID % 40");
    });
}

// (1) bare: the GROUP BY, the rooms into structs, one insert of the lines, their re-read.
void bareAllocation(BareStatements& bare, const QString& number, const QString& month)
{
    bare.begin();
    std::vector<std::pair<QString, double>> segments;
    bare.query("SELECT S.段, SUM(S.建筑面积) FROM 室表 S INNER JOIN 楼表 L ON L.L_ID = S.L_ID WHERE L.管理处 = '01' "
               "AND S.房屋性质 = '04' AND S.段 IS NOT NULL GROUP BY S.段",
               {}, [&](const BareRow& q) { segments.emplace_back(q.string(0), q.real(1)); });
    std::vector<BareRoom> rooms;
    bare.query("SELECT L.地址1, L.地址2, L.字2, S.建筑面积, S.段, S.S_ID, S.室, Y.ZH_ID, Y.姓名 FROM 楼表 L INNER JOIN 室表 S "
               "ON S.L_ID = L.L_ID LEFT JOIN 业主表 Y ON Y.S_ID = S.S_ID AND Y.说明 = '新进户' WHERE L.管理处 = '01' AND "
               "S.房屋性质 = '04' AND S.段 IS NOT NULL ORDER BY length(L.地址1), L.地址1, length(L.地址2), L.地址2, "
               "length(S.室), S.室",
               {}, [&](const BareRow& q) {
                   rooms.push_back({q.string(0) + q.string(1) + q.string(2) + " " + q.string(6), q.string(8), q.string(4), q.real(3),
                                    q.integer(5), q.isNull(7) ? QVariant() : QVariant(q.integer(7))});
               });
    bare.query("INSERT INTO 公寓电梯电费分摊记录 (编号, 管理处, 流水号, 年月, 总金额, 总电量, 电价, 精度, 分摊面积) "
               "VALUES (?, '01', 999999, ?, 6000, 10000, 0.6, '分', 1)",
               {number, month});
    QJsonArray lines;
    for (const BareRoom& r : rooms)
        lines.append(QJsonArray{number, r.label, r.name, r.area, r.segment, 1, r.area * 0.1, 0.6, r.area * 0.06,
                                "071 公寓电梯电费", "5101 物业管理费收入", r.room, QJsonValue::fromVariant(r.household)});
    BareInsertJson(bare, "公寓电梯电费分摊记录明细",
                   {"记录编号", "室", "住户姓名", "面积", "段号", "分摊系数", "分摊电量", "电价", "分摊金额", "项目", "科目", "S_ID", "ZH_ID"},
                   lines);
    std::vector<BareAllocationLine> reread;
    bare.query("SELECT 记录编号, 室, 段号, 面积, 分摊金额, 住户姓名, 项目, 分摊系数, 分摊电量, 电价, S_ID, ZH_ID, 科目, ID, "
               "ZJ_ID FROM 公寓电梯电费分摊记录明细 WHERE 记录编号 = ? ORDER BY length(室), 室",
               {number}, [&](const BareRow& q) {
                   reread.push_back({q.integer(13), q.integer(10), q.integer(11), q.integer(14), q.string(1), q.string(5),
                                     q.string(2), q.string(6), q.string(12), q.real(3), q.real(8), q.real(9), q.real(4)});
               });
    bare.commit();
}

void bareBilling(BareStatements& bare, const QString& number, const QString& month)
{
    BareAllocationBilling(bare, "公寓电梯电费分摊记录", "公寓电梯电费分摊记录明细", "071", "电梯电费", "'04'", number, month);
}

} // namespace

int main(int argc, char** argv)
{
    return RunAllocationBench(argc, argv, "apartment-allocation-bench", prepareEstate, [] {
        auto screen = std::make_shared<frm公寓电费分摊处理>();
        screen->Combo1->setListIndex(0);
        AllocationBenchCase c{"公寓电梯电费分摊记录", "公寓电梯电费分摊记录明细", "071", "(1) elevator 确定", {}, {}, {}, bareAllocation,
                              bareBilling, screen};
        c.openPanel = [s = screen.get()] {
            s->Command1_Click();
            for (int i = 0; i < s->List1->count(); ++i) s->List1->item(i)->setSelected(true);
            s->chooseClick(0);
            s->Text3->setText(Today().toString("yyyyMM"));
            s->Text4->setText("10000");
            s->Text5->setText("0.6");
        };
        c.confirm = [s = screen.get()] {
            s->Command6_Click();
            return s->Label1[25]->text();
        };
        c.bill = [s = screen.get()] { s->Command8_Click(); };
        return c;
    });
}
