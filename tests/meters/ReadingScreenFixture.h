// The reading screen over three households of office 01: 陈 (north building, room 1, a new row
// with a subsidy and a multiplier of 2), 王 (north, room 2, moved out, a saved and unbilled
// reading) and 李 (south, room 3, a saved reading without an amount, its link charging a
// surcharge of 0.0375). Today is 2024-05-20.
#pragma once
#include "ReadingFixture.h"
#include "platform/FlexGrid.h"

#include "meters/ReadingGrids.h"
#include "meters/frm耗量输入.h"
#include "platform/Clock.h"

#include <memory>

class ReadingScreenFixture : public ReadingFixture {
protected:
    void SetUp() override
    {
        ReadingFixture::SetUp();
        chen_ = addHousehold(north_, "1", "陈");
        wang_ = addHousehold(north_, "2", "王", "迁出");
        li_ = addHousehold(south_, "3", "李");
        Link chen;
        chen.subsidy = "2.345";
        chen.multiplier = 2;
        chen.initial = 100;
        h1_ = addLink(chen_, "H1", chen);
        h2_ = addLink(wang_, "H2");
        Link li;
        li.surcharge = true;
        li.rate = "0.0375";
        h3_ = addLink(li_, "H3", li);
        wangReading_ = addReading(wang_, h2_, "H2", "100", "150", "50", "25.36", 0);
        liReading_ = addReading(li_, h3_, "H3", "200", "300", "100", {}, {});
    }

    qint64 addReading(qint64 household, qint64 link, const QString& meter, const QVariant& last, const QVariant& now,
                      const QVariant& consumption, const QVariant& amount, const QVariant& billed,
                      const QString& month = "202405")
    {
        return db().insert("INSERT INTO 单元抄表信息 (ZH_ID, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, "
                           "抄表日期, 耗量, 单价, 谷时单价, 倍率, 应收, 收费项目, 单据生成) "
                           "VALUES (?, ?, '01', ?, '电表', ?, ?, ?, '2024-05-03', ?, 0.5, 0, 1, ?, '061', ?)",
                           {household, link, month, meter, last, now, consumption, amount, billed}, "ID");
    }

    // The screen with office 01 chosen and, unless told otherwise, every building.
    std::unique_ptr<frm耗量输入> open(const QString& building = "全部楼层")
    {
        auto s = std::make_unique<frm耗量输入>();
        choose(s->Combo2, "电表");
        choose(s->Combo1, "01 ");
        if (!building.isEmpty()) choose(s->CbLou, building);
        return s;
    }
    // Clicks a cell of the household grid (or of the list, in front), types `text` into its edit
    // box and presses Enter.
    static void keyInto(frm耗量输入& s, bool list, int row, int col, const QString& text)
    {
        FlexGrid& g = list ? *s.MSFlexGrid2 : *s.MSFlexGrid1;
        QLineEdit& box = list ? *s.Text3 : *s.Text2;
        g.setRow(row);
        g.setCol(col);
        list ? s.MSFlexGrid2_Click() : s.MSFlexGrid1_Click();
        ASSERT_TRUE(box.isVisibleTo(&s)) << row << "," << col;
        box.setText(text);
        int enter = 13;
        list ? s.Text3_KeyPress(enter) : s.Text2_KeyPress(enter);
    }
    static void key(frm耗量输入& s, int row, int col, const QString& text) { keyInto(s, false, row, col, text); }
    static void keyList(frm耗量输入& s, int row, int col, const QString& text) { keyInto(s, true, row, col, text); }
    // The given columns of a grid row, joined by "|".
    static std::string cells(const FlexGrid& g, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols) out << g.textMatrix(row, c);
        return out.join(QChar(0x7C)).toStdString();
    }
    int count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toInt();
    }

    FixedClock clock_{QDateTime(QDate(2024, 5, 20), QTime(9, 0))};
    qint64 chen_ = 0, wang_ = 0, li_ = 0, h1_ = 0, h2_ = 0, h3_ = 0, wangReading_ = 0, liReading_ = 0;
};
