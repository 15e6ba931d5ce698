// The comprehensive fixture's estates and households with graded standards for item 01: standard
// G1 (P1 保洁 60 %, P2 保安 40 % from 202001) held by h101 and h102 from 2024-01-01, and helpers
// for further standards and parts.
#pragma once
#include "ComprehensiveFixture.h"

#include "reports/graded/GradedQueries.h"

class GradedFixture : public ComprehensiveFixture {
protected:
    void SetUp() override
    {
        ComprehensiveFixture::SetUp();
        part("G1", "P1", "保洁", "60", 202001);
        part("G1", "P2", "保安", "40", 202001);
        standard(h101, "G1");
        standard(h102, "G1");
    }

    void part(const QString& standardCode, const QString& code, const QString& name, const QString& percent,
              int start, const QVariant& end = {})
    {
        exec("INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 金额, 比例, 执行年月, 取消年月) "
             "VALUES (?, ?, ?, 10, ?, ?, ?)",
             {standardCode, code, name, percent, start, end});
    }
    void standard(qint64 household, const QString& standardCode, const QString& start = "2024-01-01",
                  int history = 0, const QString& item = "01")
    {
        exec("INSERT INTO WYDJ (ZH_ID, DH, StDate, 分等标准, Histroy) VALUES (?, ?, ?, ?, ?)",
             {household, item, start, standardCode, history});
    }

    reports::graded::GradedSelection graded(const QString& month = "202406") const
    {
        reports::graded::GradedSelection s;
        s.estateCode = "A01";
        s.itemCode = "01";
        s.itemText = "01 物业费";
        s.natureCodes = {"1", "2"};
        s.month = month;
        return s;
    }
};
