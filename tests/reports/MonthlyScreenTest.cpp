// The monthly report screen through its controls: estate lists of the user's scope, building and
// room labels, the "(所有)" rule, the period check, the refusals in order, runs on the three tabs,
// titles, the chosen font on paper and the export on the right button only.
#include "DbFixture.h"
#include "TickBoxClick.h"
#include "platform/FlexGrid.h"

#include "platform/Clock.h"
#include "platform/FontChoiceDialog.h"
#include "platform/Messages.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "reports/frame/PrintPreview.h"
#include "reports/monthly/Frm月报表.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"

#include <QApplication>
#include <QDoubleSpinBox>

namespace {

QStringList entries(const QComboBox& c)
{
    QStringList t;
    for (int i = 0; i < c.count(); ++i) t << c.itemText(i);
    return t;
}
QStringList entries(const ListBox& l)
{
    QStringList t;
    for (int i = 0; i < l.ListCount(); ++i) t << l.List(i);
    return t;
}
// Writes the ticks as one character per entry, so ".xx" means that the first entry is clear and
// the next two are ticked.
QString ticks(const ListBox& l)
{
    QString t;
    for (int i = 0; i < l.ListCount(); ++i) t += l.Selected(i) ? u'x' : u'.';
    return t;
}

} // namespace

class MonthlyScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The user's number 1002 and department D1 tie in with the grants and estates inserted
        // below, which together decide the estate lists.
        currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
        // Estates with kind 1 are the commercial ones and do not reach the lists: 02 is dropped
        // from the department's estates and 04 from the grants. Estate 03 belongs to another
        // department and gets in by its grant.
        const struct { const char* code; const char* name; int kind; const char* dept; } offices[] = {
            {"01", "阳光花园", 0, "D1"}, {"02", "商场", 1, "D1"}, {"03", "月光苑", 2, "D2"}, {"04", "商厦", 1, "D2"},
        };
        for (const auto& o : offices)
            exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, ?, ?)", {o.code, o.name, o.kind, o.dept});
        for (const char* granted : {"01", "04", "03"})
            exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', ?)", {granted});
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅'), ('02', '商铺')");
        // The items are listed by code as text, so "001" comes before "01" and 水费 has index 1.
        // Tests that tick by index depend on this.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('01', '水费', '物业'), ('001', '电梯费', '物业')");
        // This item ended in 2020, before the fixed clock's date, and must be missing from the
        // item list.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('09', '旧费', '物业', '2020-01-01')");
        // The label joins number and word pair by pair. The Null 地址2 drops its 栋 and the Null 地址4
        // its 层, which leaves "12号A".
        building = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1, 地址2, 字2, 地址3, 地址4, 字4) VALUES "
                               "('01', '12', '号', NULL, '栋', 'A', NULL, '层')",
                               {}, "L_ID");
        other = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '3', '号')", {}, "L_ID");
        // Each of the five rooms owes 100 for March, paid in March, and 10 for February, never
        // paid. The expected totals are multiples of these two amounts.
        for (const char* room : {"101", "102", "103", "104", "105"}) {
            const qint64 s = db().insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, ?, '室')", {building, room}, "S_ID");
            const qint64 h = db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '户主', '新进户')", {s}, "ZH_ID");
            exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, FWXZ_DH) VALUES (?, '01', '202403', 100, '2024-03-05', '01')", {h});
            exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES (?, '01', '202402', 10, '01')", {h});
        }
        // The form is built last because it reads its lists from the tables and the user set up
        // above; later tests expect them filled without another call.
        screen = std::make_unique<Frm月报表>();
    }
    // Picks estate 01 and its second building, which is the one with rooms. The room list is
    // filled from this choice.
    void chooseBuilding()
    {
        screen->cbo小区[0]->setListIndex(0);
        screen->cbo楼->setListIndex(1);   // 12号A, after 3号
    }
    // Ticks the first nature and the first item, which is 001 电梯费. No receivable has that item, so
    // a test that needs figures must tick index 1 as well.
    void tickNatureAndItem()
    {
        screen->List2->setSelected(0, true);
        screen->List3->setSelected(0, true);
    }
    QStringList texts() const
    {
        QStringList t;
        for (const auto& m : messages_.shown()) t << m.text;
        return t;
    }
    // Stands at March 2024, which gives both month boxes their initial 202403.
    FixedClock clock_{QDateTime(QDate(2024, 3, 20), QTime(9, 0))};
    qint64 building = 0, other = 0;
    std::unique_ptr<Frm月报表> screen;
};

TEST_F(MonthlyScreenTest, LoadsTheScopeNaturesItemsAndLabels)
{
    // The department's residential and mixed estates, then the grants less the commercial one.
    const QStringList scoped = {"01 阳光花园", "01 阳光花园", "03 月光苑"};
    EXPECT_EQ(entries(*screen->cbo小区[0]), scoped);
    EXPECT_EQ(entries(*screen->cbo小区[1]), scoped);
    EXPECT_EQ(entries(*screen->List1), scoped);
    // With this right set, a newly built form lists each estate once: 01 no longer appears both
    // through the department and through a grant.
    currentUser().gProjectAuditRight = true;
    EXPECT_EQ(entries(*Frm月报表().List1), QStringList({"01 阳光花园", "03 月光苑"}));

    EXPECT_EQ(screen->txtNY[0]->text(), "202403");
    EXPECT_EQ(screen->txtNY[1]->text(), "202403");
    EXPECT_EQ(entries(*screen->List2), QStringList({"01 住宅", "02 商铺"}));
    EXPECT_EQ(screen->List2->ListIndex(), 0);
    EXPECT_EQ(screen->List2->ItemData(0).toLongLong(), db().scalar("SELECT FWXZ_ID FROM FWXZK WHERE FWXZ_DH = '01'").toLongLong());
    EXPECT_EQ(entries(*screen->List3), QStringList({"001 电梯费", "01 水费"}));
    // No item is current at the start, unlike the natures; the title test relies on this.
    EXPECT_EQ(screen->List3->ListIndex(), -1);

    chooseBuilding();
    EXPECT_EQ(entries(*screen->cbo楼), QStringList({"3号", "12号A"})) << "a pair with a Null 地址 gives nothing";
    EXPECT_EQ(entries(*screen->lst单元), QStringList({"(所有)", "101室", "102室", "103室", "104室", "105室"}));
    screen->cbo小区[1]->setListIndex(0);
    EXPECT_EQ(entries(*screen->lst楼), QStringList({"(所有)", "3号", "12号A"}));
    screen->lst楼->setListIndex(2);
    EXPECT_EQ(screen->lst楼->toolTip(), "12号A");
}

TEST_F(MonthlyScreenTest, TheAllEntryRule)
{
    chooseBuilding();
    ListBox& l = *screen->lst单元;
    struct Step { int entry; bool on; const char* after; };
    // Each step continues from the ticks of the one before. Clearing entry 3 also clears "(所有)",
    // but ticking it again does not bring "(所有)" back although every room is ticked. Ticking or
    // clearing "(所有)" itself sets all entries alike.
    const Step steps[] = {
        {0, true, "xxxxxx"}, {3, false, ".xx.xx"}, {3, true, ".xxxxx"}, {0, true, "xxxxxx"}, {0, false, "......"}, {2, true, "..x..."},
    };
    for (const Step& s : steps) {
        l.setSelected(s.entry, s.on);
        EXPECT_EQ(ticks(l), QString(s.after)) << "entry " << s.entry << (s.on ? " ticked" : " cleared");
    }
    screen->cbo小区[1]->setListIndex(2);   // 03 has no buildings: only "(所有)"
    screen->lst楼->setSelected(0, true);
    EXPECT_EQ(ticks(*screen->lst楼), "x");
}

TEST_F(MonthlyScreenTest, DateCheck)
{
    struct Case { const char* first; const char* last; bool ok; int focus; const char* after0; const char* after1; };
    // Months in the wrong order are swapped and accepted, while a refused input stays as typed. In
    // the fifth case the first box has letters, yet the second is reported, because its length of
    // 4 is found before any content is looked at. Months 13 and 00 are refused too.
    const Case cases[] = {
        {"202403", "202403", true, -1, "202403", "202403"},
        {"202405", "202401", true, -1, "202401", "202405"},
        {"20240", "202401", false, 0, "20240", "202401"},
        {"202401", "2024ab", false, 1, "202401", "2024ab"},
        {"2024ab", "2024", false, 1, "2024ab", "2024"},   // the lengths come first
        {"202413", "202401", false, 0, "202413", "202401"},
        {"202401", "202400", false, 1, "202401", "202400"},
    };
    // The window must be shown and active, or focusWidget() would have nothing to report.
    screen->show();
    QApplication::setActiveWindow(screen.get());
    for (const Case& c : cases) {
        messages_.clear();
        screen->txtNY[0]->setText(c.first);
        screen->txtNY[1]->setText(c.last);
        // Moves the focus away from both boxes first, so that finding it in one of them afterwards
        // is the work of DateCheck().
        screen->cmd统计->setFocus();
        EXPECT_EQ(screen->DateCheck(), c.ok) << c.first << " " << c.last;
        EXPECT_EQ(screen->txtNY[0]->text(), c.after0);
        EXPECT_EQ(screen->txtNY[1]->text(), c.after1);
        if (!c.ok) {
            ASSERT_EQ(messages_.shown().size(), 1u);
            EXPECT_EQ(messages_.shown()[0].text, "非法年月设置");
            EXPECT_EQ(messages_.shown()[0].title, "月报表");
            // The index in c.focus is read in this branch only; accepted cases carry -1.
            EXPECT_EQ(QApplication::focusWidget(), screen->txtNY[size_t(c.focus)]) << c.first << " " << c.last;
        } else {
            EXPECT_TRUE(messages_.shown().empty());
        }
    }
}

TEST_F(MonthlyScreenTest, RefusalsInOrderThenTheUnitRun)
{
    // No building is chosen yet, so the run ends without a message, but the status panel still
    // reports a finished run.
    screen->cmd统计_Click();
    EXPECT_TRUE(messages_.shown().empty()) << "no room list yet: a silent end";
    EXPECT_TRUE(screen->StatusBar1->panelText(7).startsWith("统计完成!耗时"));
    chooseBuilding();
    screen->cmd统计_Click();
    // Each click gets one check further than the last: room, then nature, then item. The messages
    // therefore pile up in exactly this order, one for each refusal.
    screen->lst单元->setSelected(2, true);
    screen->cmd统计_Click();
    screen->List2->setSelected(0, true);
    screen->cmd统计_Click();
    EXPECT_EQ(texts(), QStringList({"请确定室号", "请选定房屋性质", "请选择收费项目"}));
    const auto& shown = messages_.shown();
    EXPECT_EQ(shown[0].title, "月报表");
    EXPECT_EQ(shown[0].icon(), 0);
    EXPECT_EQ(shown[1].title, AppExeName());
    EXPECT_EQ(shown[1].icon(), int(vb::vbInformation));
    EXPECT_EQ(shown[2].title, AppExeName());
    EXPECT_EQ(shown[2].icon(), 0);
    // Only the header row is there, so none of the refused runs touched the grid.
    EXPECT_EQ(screen->Grd单元->rows(), 1) << "refused runs leave the grid";

    screen->List3->setSelected(1, true);   // 01 水费
    const int before = screen->Grd单元->colWidth(1);
    screen->cmd统计_Click();
    FlexGrid& g = *screen->Grd单元;
    ASSERT_EQ(g.rows(), 3) << "one month and the closing row";
    // Room 102 alone: 10.00 from February is still owed this year and 100.00 is due and paid in
    // March, so the rate is 100 / 110 = 90.91.
    EXPECT_EQ(g.textMatrix(1, 1), "202403");
    EXPECT_EQ(g.textMatrix(1, 4), "10.00") << "one room's February";
    EXPECT_EQ(g.textMatrix(1, 5), "100.00");
    EXPECT_EQ(g.textMatrix(1, 10), "100.00");
    EXPECT_EQ(g.textMatrix(1, 16), "90.91");
    EXPECT_EQ(g.textMatrix(2, 1), "结余/合计");
    EXPECT_GE(g.colWidth(1), before);
    EXPECT_GT(g.colWidth(1), 0);

    // "(所有)" takes the whole building, whatever the rooms' ticks.
    screen->lst单元->blockSignals(true);
    screen->lst单元->setSelected(0, true);
    for (int i = 1; i < 6; ++i) screen->lst单元->setSelected(i, i == 4);
    screen->lst单元->blockSignals(false);
    screen->cmd统计_Click();
    // Five rooms of 100 each; counting the ticked room alone would give 100.00.
    EXPECT_EQ(g.textMatrix(1, 5), "500.00");
    EXPECT_EQ(screen->ProgressBar1->value(), 100);
}

TEST_F(MonthlyScreenTest, BuildingAndEstateTabs)
{
    // The first item has no receivables, so the tick is moved on to 01 水费 below.
    tickNatureAndItem();
    screen->List3->setSelected(0, false);
    screen->List3->setSelected(1, true);
    // Starts the period one month earlier, which gives two month rows and makes the grid four rows
    // high with header and closing row.
    screen->txtNY[0]->setText("202402");
    screen->STab->setCurrentIndex(1);
    screen->cbo小区[1]->setListIndex(0);
    screen->cmd统计_Click();
    EXPECT_EQ(texts(), QStringList({"请确定楼(门牌)"}));
    screen->lst楼->setSelected(0, true);
    screen->cmd统计_Click();
    ASSERT_EQ(screen->Grd楼->rows(), 4);
    // Five rooms at 10 each are due in February. In March the same 50.00 has moved to the column
    // for earlier months of this year, and it is still there in the closing row.
    EXPECT_EQ(screen->Grd楼->textMatrix(1, 5), "50.00");
    EXPECT_EQ(screen->Grd楼->textMatrix(2, 4), "50.00");
    EXPECT_EQ(screen->Grd楼->textMatrix(3, 4), "50.00") << "February still owed at the end";

    // Puts a table with an old work table name in place before the run, which must remove it even
    // though no estate is ticked yet.
    exec("CREATE TABLE ZJTJ_LS (x INTEGER)");
    screen->STab->setCurrentIndex(2);
    screen->cmd统计_Click();
    EXPECT_FALSE(db().tableExists("ZJTJ_LS")) << "the legacy names are dropped";
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 4) << "no estate: month rows only";
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(1, 2), "");
    screen->List1->setSelected(0, true);
    // Entries 0 and 1 are both estate 01. Counting it twice would give 100.00 and 1000.00 instead
    // of the 50.00 and 500.00 expected below.
    screen->List1->setSelected(1, true);   // the same estate again counts once
    screen->cmd统计_Click();
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(1, 5), "50.00");
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(2, 5), "500.00");
    // The closing row sums the amounts due of both months, 50 + 500.
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(3, 5), "550.00");
}

TEST_F(MonthlyScreenTest, TitlesPrintingFontAndExport)
{
    EXPECT_EQ(screen->PrintTitle(), "月表报") << "no current item";
    // The entries are ticked by their boxes: the one ticked last is current.
    screen->show();
    // Clicks need the window to be really on screen, so the test stops here if it never gets
    // there.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    ClickTickBox(*screen->List3, 1);
    EXPECT_EQ(screen->PrintTitle(), "水费月表报");
    ClickTickBox(*screen->List3, 0);
    EXPECT_EQ(ticks(*screen->List3), "xx");
    // The title drops the code up to the space, whatever its length; cutting two characters would
    // leave part of "001".
    EXPECT_EQ(screen->PrintTitle(), "电梯费月表报") << "the whole code is cut";
    screen->txtNY[0]->setText("202401");
    // The nature shown is the current entry and not a ticked one, as nothing in that list has been
    // ticked yet. The range text is blank until a title is typed.
    EXPECT_EQ(screen->PrintSubtitle(), "统计范围： 统计性质：01 住宅 统计日期：202401 - 202403");
    ClickTickBox(*screen->List2, 1);
    screen->txt标题->setText("一期");
    EXPECT_EQ(screen->PrintSubtitle(), "统计范围：一期 统计性质：02 商铺 统计日期：202401 - 202403");

    // Answers each modal dialog that opens: the font dialog gets size 12 and is accepted, and the
    // preview returns 1, which means print. It stays in force to the end of the test, except where
    // the inner script takes over.
    ModalScript font([](QWidget& w) {
        if (auto* d = dynamic_cast<FontChoiceDialog*>(&w)) {
            d->sizeBox->setValue(12);
            return int(QDialog::Accepted);
        }
        return 1;   // the preview prints
    });
    screen->Command1_Click();
    EXPECT_EQ(screen->printFontSize, 12);
    tickNatureAndItem();
    chooseBuilding();
    screen->lst单元->setSelected(0, true);
    screen->cmd统计_Click();
    RecordingCanvas rec;
    // Sends printed output to the recorder instead of a real printer for the rest of the test.
    PrinterOverride over(rec);
    {
        // Closed at the preview: nothing printed, and not said to be.
        ModalScript close([](QWidget&) { return 0; });
        const QString before = screen->StatusBar1->panelText(7);
        screen->cmd打印_Click();
        EXPECT_EQ(close.count(), 1);
        EXPECT_TRUE(rec.documents().empty());
        EXPECT_EQ(screen->StatusBar1->panelText(7), before);
    }
    // The inner script is gone, so the outer one answers the preview with 1 and the same print now
    // goes through.
    screen->cmd打印_Click();
    ASSERT_EQ(rec.documents().size(), 1u);
    const CanvasOp* heading = rec.findText("当月应收 ");
    // Lists all printed texts when the heading is missing, since the assertion below would stop
    // without saying what was printed.
    if (!heading) ADD_FAILURE() << rec.texts().join("|").toStdString();
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->font.size, 12);
    EXPECT_EQ(heading->font.name, screen->printFontName);
    EXPECT_TRUE(rec.findText("电梯费月表报"));
    EXPECT_EQ(screen->StatusBar1->panelText(7), "输出到打印机完成");

    std::vector<ExcelExportRequest> exports;
    // Replaces the shared export hook by one that just collects the requests; the old value is
    // kept so it can be put back.
    const auto saved = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { exports.push_back(r); };
    messages_.clear();
    // A left click must neither ask nor export. The right clicks below ask each time and export
    // only after a yes.
    screen->Grid_MouseUp(*screen->Grd单元, Qt::LeftButton);
    EXPECT_TRUE(messages_.shown().empty());
    messages_.answer(vb::vbNo);
    screen->Grid_MouseUp(*screen->Grd单元, Qt::RightButton);
    EXPECT_TRUE(exports.empty());
    messages_.answer(vb::vbYes);
    screen->Grid_MouseUp(*screen->Grd单元, Qt::RightButton);
    // Restored before the ASSERT, which leaves the test on failure; the hook would otherwise keep
    // a reference to the local list exports.
    ShowExcelExport = saved;
    ASSERT_EQ(exports.size(), 1u);
    // Two questions for two right clicks, against a single export: the one answered with no added
    // nothing.
    EXPECT_EQ(texts(), QStringList({"是否要输出到Execl文件?", "是否要输出到Execl文件?"}));
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());
    EXPECT_EQ(exports[0].sourceGrid, screen->Grd单元);
    EXPECT_EQ(exports[0].mainTitle, "");
    EXPECT_EQ(exports[0].sheetName, "");
}
