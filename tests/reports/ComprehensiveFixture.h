// Two estates (A01 with buildings 阳光路1号 and 阳光路2号, B'02 whose code holds a quote), house
// natures 住 and 商, items 01 物业费, 02 水费 and the ended 03 电费, a household per room, and
// helpers for receivable lines, opening balances and parking spaces.
#pragma once
#include "DbFixture.h"
#include "WholeTexts.h"

#include "platform/KeyedTree.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "reports/comprehensive/ComprehensiveReportWindow.h"
#include "reports/comprehensive/ComprehensiveSelection.h"
#include "reports/frame/ReportFrame.h"
#include "shell/CurrentUser.h"

#include <QFile>
#include <QFileInfo>


class ComprehensiveFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('A01', '阳光花园', 0), ('B''02', '二号', 2)");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('1', '住'), ('2', '商')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('01', '物业费', '物业'), ('02', '水费', '物业')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('03', '电费', '能耗', '2024-01-31')");
        b1 = building("A01", "阳光路", "1");
        b2 = building("A01", "阳光路", "2");
        b3 = building("B'02", "月光路", "9");
        r101 = room(b1, "101");
        r102 = room(b1, "102");
        r201 = room(b2, "201");
        r901 = room(b3, "901");
        h101 = household(r101);
        h102 = household(r102);
        h201 = household(r201);
        h901 = household(r901);
    }

    qint64 building(const QString& office, const QString& road, const QString& number)
    {
        return db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1, 地址2, 字2, 路, 号) VALUES (?, ?, '路', ?, '号', ?, ?)",
                           {office, road.left(2), number, road, number}, "L_ID");
    }
    qint64 room(qint64 b, const QString& name)
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {b, name}, "S_ID");
    }
    qint64 household(qint64 room)
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '户主')", {room}, "ZH_ID");
    }

    struct Line {
        QVariant household;
        QString month;
        QVariant amount = "100";
        QVariant paid = {}, refunded = {}, settled = {}, adjusted = {}, backDated = {};
        QString item = "01";
        QString nature = "1";
        QVariant rented = {}, owned = {};
        QVariant net = {};   // 收入
    };
    qint64 line(const Line& l)
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_BDRQ, "
                           "FWXZ_DH, DJ_ID, CW_ID, 收入) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {l.household, l.item, l.month, l.amount, l.paid, l.refunded, l.settled, l.adjusted,
                            l.backDated, l.nature, l.rented, l.owned, l.net},
                           "ZJ_ID");
    }
    qint64 opening(qint64 household, const QVariant& owed, const QString& item = "01", const QString& nature = "1")
    {
        return db().insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_DH) VALUES (?, ?, ?, ?)",
                           {household, owed, item, nature}, "QC_ID");
    }
    void receipt(qint64 opening, const QString& amount, const QVariant& date)
    {
        exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, ?, ?)", {opening, amount, date});
    }

    reports::comprehensive::ComprehensiveSelection selection(reports::comprehensive::DailyGrouping g) const
    {
        using namespace reports::comprehensive;
        ComprehensiveSelection s;
        s.kind = ChargeKind::Daily;
        s.daily = g;
        s.estateCodes = {"A01"};
        s.items = {{"01", "物业费"}, {"02", "水费"}};
        s.natureCodes = {"1", "2"};
        s.month = "202406";
        if (g == DailyGrouping::Buildings) s.buildingRoomIds = {b1, b2};
        if (g == DailyGrouping::Rooms) s.buildingRoomIds = {r101, r102, r201};
        return s;
    }

    // Exports into a file that is no workbook, then into the workbook at `path` made read-only:
    // each is reported in the window's box, the Excel box stays open, the file keeps its bytes.
    void expectFailedExportsKeepTheirFiles(reports::comprehensive::ComprehensiveReportWindow& w, const QString& path)
    {
        const auto bytesOf = [](const QString& file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QString text = tempPath("说明.xlsx");
        {
            QFile f(text);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("no workbook");
        }
        w.Command13_Click();
        w.Text2->setText(text);
        messages_.clear();
        w.Command8_Click();
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].title, AppExeName());
        EXPECT_FALSE(w.Frame3->isHidden());
        EXPECT_EQ(bytesOf(text), QByteArray("no workbook"));
        w.Text2->setText(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        if (QFileInfo(path).isWritable()) GTEST_SKIP() << "the user writes read-only files";
        const QByteArray bytes = bytesOf(path);
        messages_.clear();
        w.Command8_Click();
        EXPECT_EQ(messages_.shown().size(), 1u);
        EXPECT_FALSE(w.Frame3->isHidden());
        EXPECT_EQ(bytesOf(path), bytes);
    }

    qint64 b1 = 0, b2 = 0, b3 = 0, r101 = 0, r102 = 0, r201 = 0, r901 = 0;
    qint64 h101 = 0, h102 = 0, h201 = 0, h901 = 0;
};

// For the report windows: the program's folders in the test's folder and the project audit
// right; closeWindow() ends the window before the folders are reset.
class ComprehensiveWindowFixture : public ComprehensiveFixture {
protected:
    void SetUp() override
    {
        ComprehensiveFixture::SetUp();
        setProgramFolders(temp_.path(), temp_.path());
        currentUser().gProjectAuditRight = true;
    }
    // Lines of ten millions to a hundred billion in buildings 1 and 2.
    void addLargeFigures()
    {
        line({h101, "202406", "12345678.91"});
        line({h102, "202406", "98765432109.87", "2024-06-03"});
        line({h201, "202312", "1234567890.12", "2024-06-09"});
        line({h201, "202406", "-45678901234.56"});
    }
    // After a run by building over them: every figure shown whole, the report columns equal.
    static void expectLargeFiguresWholeInEqualColumns(reports::comprehensive::ComprehensiveReportWindow& w)
    {
        const FlexGrid& g = *w.MSFlexGrid1;
        ASSERT_EQ(g.rows(), 3 + 2 + 1);
        EXPECT_EQ(g.textMatrix(5, 2), "53098876554.22");
        expectWholeTexts(w, *w.MSFlexGrid1);
        for (int c = 3; c < g.cols() - 1; ++c) EXPECT_EQ(g.colWidth(c), g.colWidth(2)) << c;
        EXPECT_EQ(g.colWidth(g.cols() - 1), 0) << "the key stays hidden";
    }
    void TearDown() override
    {
        closeWindow();
        setProgramFolders({}, {});
        ComprehensiveFixture::TearDown();
    }
    virtual void closeWindow() {}

    static TreeNode* nodeOf(KeyedTree& tree, const QString& key)
    {
        TreeNode* n = tree.findNode(key);
        EXPECT_NE(n, nullptr) << key.toStdString();
        return n;
    }
    // A01 ticked, items 01 and 02, every nature, the month, a daily grouping; with byItsClick another
    // grouping is chosen first, so that choosing this one runs its click.
    static void chooseDaily(reports::comprehensive::ComprehensiveReportWindow& w, int option1, const QString& month, bool byItsClick)
    {
        using reports::comprehensive::ComprehensiveSelectionPanel;
        ComprehensiveSelectionPanel& p = *w.Panel;
        p.Combo1->setSelected(0, true);
        for (const char* key : {"X01", "X02"}) nodeOf(*p.TreeView2, key)->setChecked(true);
        reports::TickAll(*p.List1, true);
        w.Text1->setText(month);
        ComprehensiveSelectionPanel::setOption(p.Option3[0], true);
        if (byItsClick) ComprehensiveSelectionPanel::setOption(p.Option1[size_t((option1 + 1) % 4)], true);
        ComprehensiveSelectionPanel::setOption(p.Option1[size_t(option1)], true);
    }
};
