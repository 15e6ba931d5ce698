// "存盘" and "生成应收帐" through the reading screen: checks and questions in order, the rows
// saved and the ids written back, the scope the grid was filled for, billing what was saved.
#include "DbWaitProbe.h"
#include "PlantedClaims.h"
#include "ReadingScreenFixture.h"

using namespace reading_grid;

// Drives the reading screen's save and billing by calling the button handlers directly, then
// compares the recorded message boxes, the grid cells and the database rows. Figures enter through
// key and keyList, which click the cell, fill its edit box and send Enter, whereas setTextMatrix
// changes the shown text alone. Billing works on saved records, so a test that bills first gives
// 陈's row a date and presses Command1, and Command4 then adds to WYZJ. A question gets the reply
// queued with messages_.answer; without one it goes ahead as if answered yes.
class ReadingScreenSaveTest : public ReadingScreenFixture {
protected:
    // Reads one column of a link's record in a form that compares as text. Numbers come back in
    // plain notation and anything else, such as a date, as its own text. A link without a record
    // and a Null column both give "<null>", so the record count has to show separately that a row
    // was stored. The column name is joined into the SQL, so pass a literal name.
    QString stored(qint64 link, const QString& column)
    {
        const auto row = db().queryOne("SELECT " + column + " AS v FROM 单元抄表信息 WHERE 设置ID = ?", {link});
        if (!row || row->isNull("v")) return "<null>";
        const auto d = Decimal::fromVariant(row->value("v"));
        return d ? d->toPlainString() : row->text("v");
    }
};

TEST_F(ReadingScreenSaveTest, SavingAsksChecksDatesThenStoresTheRowsAndWritesTheirIdsBack)
{
    const qint64 zhao = addHousehold(south_, "4", "赵");
    const qint64 h4 = addLink(zhao, "H4");
    addMeter("H5", 2, "M", {}, "0002");
    const qint64 qian = addHousehold(south_, "5", "钱");
    const qint64 h5 = addLink(qian, "H5");
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    // The heading, five links and the totals row. 赵 is row 4, 钱 row 5 and the totals row 6; the
    // row numbers below depend on this order.
    ASSERT_EQ(g.rows(), 7);
    // 赵 has only an off-peak consumption, 钱 nothing at all.
    key(*s, 4, kOffPeakConsumption, "5");

    // The queued "no" serves one question. The save must end there, with the question as the only
    // box shown.
    messages_.answer(vb::vbNo);
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"您确定要保存抄表数据吗？"});
    EXPECT_EQ(messages_.shown()[0].style, vb::vbQuestion | vb::vbYesNo);

    // 陈's row bills its subsidy, so it needs a date.
    messages_.clear();
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要保存抄表数据吗？", "抄表日期格式错误或为空,请重新输入"}));
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), kDate);
    // Still just the two records from SetUp: a missing date in one row keeps back the whole save,
    // 赵's row included.
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息"), 2);

    messages_.clear();
    key(*s, 1, kDate, "2024/5/3");
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要保存抄表数据吗？", "抄表数据存盘完毕!"}));
    EXPECT_EQ(messages_.shown()[1].title, "系统提示!");
    EXPECT_EQ(s->StatusBar1->panelText(7), "数据保存完成! 耗时0秒");
    // 王 and 李 are updated, 陈 and 赵 inserted, which makes 4. 赵's row is stored although the test
    // never enters a date for it; 钱's empty row is passed over and gets no record.
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息 WHERE 设置ID = ?", {h5}), 0);
    const QString chenId = db().scalar("SELECT ID FROM 单元抄表信息 WHERE 设置ID = ?", {h1_}).toString();
    // The new id must reach the row's hidden record cell, as the second save below has to update
    // this record and not insert another.
    EXPECT_EQ(g.textMatrix(1, kRecord), chenId);
    EXPECT_EQ(g.textMatrix(2, kRecord), QString::number(wangReading_));
    EXPECT_NE(g.textMatrix(4, kRecord), "");
    EXPECT_EQ(g.textMatrix(5, kRecord), "");
    EXPECT_EQ(g.textMatrix(6, kMeter), kTotalsCaption);
    // As shown: the subsidy as rounded, the amount at "角", empty readings as Null, the date as stored.
    EXPECT_EQ(QStringList({stored(h1_, "表具编号"), stored(h1_, "年月"), stored(h1_, "上月抄见数"),
                           stored(h1_, "本月抄见数"), stored(h1_, "抄表日期"), stored(h1_, "倍率"), stored(h1_, "单价"),
                           stored(h1_, "固定补贴金额"), stored(h1_, "应收"), stored(h1_, "ZH_ID"), stored(h1_, "抄表人")}),
              QStringList({"H1", "202405", "100", "<null>", "2024-05-03", "2", "0.5", "2.35", "2.4",
                           QString::number(chen_), "张敏"}));
    // 王's row was not touched, yet its record changes: it held 25.36, and the save writes the
    // amount as shown at "角", 25.4.
    EXPECT_EQ(stored(h2_, "应收"), "25.4");
    EXPECT_EQ(stored(h4, "谷时耗量"), "5");

    // Again: the same records, updated.
    messages_.clear();
    // With the ids in place the second save leaves the count at 4 and changes just the date of 陈's
    // record.
    key(*s, 1, kDate, "2024-05-08");
    s->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "抄表数据存盘完毕!");
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息"), 4);
    EXPECT_EQ(g.textMatrix(1, kRecord), chenId);
    EXPECT_EQ(stored(h1_, "抄表日期"), "2024-05-08");
}

TEST_F(ReadingScreenSaveTest, CellsAlteredBehindTheScreensBackChangeNothingSavedOrBilled)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    // The one real entry of this half. It goes through the edit box, so the row itself takes the
    // date; the writes below reach the cells and not the rows behind them.
    key(*s, 1, kDate, "2024-05-03");
    // Every cell a save or billing once read, given other figures, junk, keys and marks.
    const struct {
        int row, col;
        QString text;
    } altered[] = {
        {1, kConsumption, "99999999999999999999"}, {1, kAmount, "999"}, {1, kSubsidy, "abc"},
        {1, kMultiplier, "7"}, {1, kHousehold, QString::number(li_)}, {1, kLink, QString::number(h3_)},
        {1, kItem, "062"}, {2, kPrice, "9"}, {2, kDate, "junk"}, {2, kRecord, QString::number(liReading_)},
        {2, kAmount, "0"}, {3, kRate, "5"}, {3, kSurcharge, "1e6"}, {3, kBilled, "是"},
        {3, kNow, "1O"}, {4, kAmount, "1"},
    };
    // Row 4 is the totals row here, so its amount is altered as well. The keys in rows 1 and 2
    // point at 李's household, link and record: a save that trusted them would write to the wrong
    // household.
    for (const auto& a : altered) g.setTextMatrix(a.row, a.col, a.text);
    s->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "抄表数据存盘完毕!");
    // 陈's record is new and the other two are updated, so 2 becomes 3 even with 李's record id in
    // 王's row.
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息"), 3);
    EXPECT_EQ(QStringList({stored(h1_, "耗量"), stored(h1_, "倍率"), stored(h1_, "固定补贴金额"), stored(h1_, "应收"),
                           stored(h1_, "ZH_ID")}),
              QStringList({"<null>", "2", "2.35", "2.4", QString::number(chen_)}));
    EXPECT_EQ(db().scalar("SELECT 收费项目 FROM 单元抄表信息 WHERE 设置ID = ?", {h1_}).toString(), "061");
    EXPECT_EQ(QStringList({stored(h2_, "单价"), stored(h2_, "抄表日期"), stored(h2_, "应收"), stored(h2_, "ID")}),
              QStringList({"0.5", "2024-05-03", "25.4", QString::number(wangReading_)}));
    // The rate 0.0375 is stored as rounded, 0.04, and the surcharge follows from it: 100 units at
    // 0.04 make 4.
    EXPECT_EQ(QStringList({stored(h3_, "本月抄见数"), stored(h3_, "附加费率"), stored(h3_, "附加金额")}),
              QStringList({"300", "0.04", "4"}));

    // Billing takes the rows as held too: every row, at its held amount.
    s->Command4_Click();
    EXPECT_EQ(messages_.texts().last(), "应收帐生成完毕!");
    QStringList receivables;
    for (const Row& r : db().query("SELECT ZH_ID, ZJ_LX, ZJ_JE FROM WYZJ ORDER BY ZH_ID, ZJ_LX"))
        receivables << r.text("ZH_ID") + '|' + r.text("ZJ_LX") + '|' + Money::fromVariant(r.value("ZJ_JE"))->format(2);
    // Three rows give four receivables, because 李's surcharge is billed under its own item 062.
    // The "是" written into 李's cell does not keep the row from being billed.
    EXPECT_EQ(receivables, QStringList({QStringLiteral("%1|061|2.40").arg(chen_), QStringLiteral("%1|061|25.40").arg(wang_),
                                        QStringLiteral("%1|061|50.00").arg(li_), QStringLiteral("%1|062|4.00").arg(li_)}));

    // The list likewise.
    addMeter("N", 1, {});
    // An empty building name leaves the building unchosen, which the list of meters outside
    // households does not need.
    auto list = open({});
    list->Check2->click();
    FlexGrid& m = *list->MSFlexGrid2;
    keyList(*list, 1, kMeterNow, "120");
    keyList(*list, 1, kMeterDate, "2024-05-06");
    keyList(*list, 2, kMeterDate, "2024-05-07");
    // The altered record cell names 李's record, and the date and reading cells no longer match
    // what was typed. The save must follow the typed values.
    for (const auto& [col, text] : {std::pair{int(kMeterNow), QStringLiteral("999")}, {kMeterLast, "abc"},
                                    {kMeterConsumption, "5"}, {kMeterMultiplier, "3"}, {kMeterDate, "junk"},
                                    {kMeterRecord, QString::number(liReading_)}})
        m.setTextMatrix(1, col, text);
    list->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "抄表数据存盘完毕!");
    const auto meterM = db().queryOne("SELECT 本月抄见数, 上月抄见数, 耗量, 倍率, 抄表日期 FROM 单元抄表信息 "
                                      "WHERE 设置ID IS NULL AND 表具编号 = 'M'");
    ASSERT_TRUE(meterM);
    // M has no previous reading, so the consumption is the whole reading: 120 stored as 120, with
    // the previous reading left Null.
    EXPECT_EQ(QStringList({Decimal::fromVariant(meterM->value("本月抄见数"))->toPlainString(),
                           meterM->isNull("上月抄见数") ? "<null>" : "n", Decimal::fromVariant(meterM->value("耗量"))->toPlainString(),
                           Decimal::fromVariant(meterM->value("倍率"))->toPlainString(), meterM->text("抄表日期")}),
              QStringList({"120", "<null>", "120", "1", "2024-05-06"}));
    // 李's record would show another reading if the save had followed the record id planted in the
    // list.
    EXPECT_EQ(stored(h3_, "本月抄见数"), "300");
}

TEST_F(ReadingScreenSaveTest, SaveAndBillingCheckWhatTheGridWasFilledFor)
{
    // A screen whose household grid was never filled: either just the kind is chosen, or the kind
    // and the office but no building.
    const auto unfilled = [&](bool office) {
        auto s = std::make_unique<frm耗量输入>();
        choose(s->Combo2, "电表");
        if (office) choose(s->Combo1, "01 ");
        return s;
    };
    // Fills the grid for a good month first, then enters month 13. Both buttons must refuse on
    // account of the later reload, though an earlier fill had succeeded.
    const auto badMonth = [&] {
        auto s = open();
        s->Text1->setText("202413");
        int enter = 13;
        s->Text1_KeyPress(enter);
        return s;
    };
    const struct {
        std::function<std::unique_ptr<frm耗量输入>()> screen;
        QString message;
    } cases[] = {
        {[&] { return unfilled(false); }, "请选择小区!"},
        {[&] { return unfilled(true); }, "请选择楼号!"},
        {badMonth, "年月输入格式错误,请重新输入! 格式[yyyymm]"},
    };
    // The two buttons check at different points: saving asks its question first and then names
    // what is lacking, billing names it before asking about the precision.
    for (const auto& k : cases) {
        auto s = k.screen();
        messages_.clear();
        s->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"您确定要保存抄表数据吗？", k.message}));
        messages_.clear();
        s->Command4_Click();
        EXPECT_EQ(messages_.texts(), QStringList{k.message});
        EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    }

    // Boxes changed without a reload redirect nothing.
    auto s = open();
    key(*s, 1, kDate, "2024-05-03");
    // The month is typed without Enter, so no reload runs. The three rows must still be saved
    // under 202405 and office 01, for which they were read.
    s->Text1->setText("202406");
    choose(s->Combo1, "04 ");
    messages_.clear();
    s->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "抄表数据存盘完毕!");
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息 WHERE 年月 = '202405' AND 管理处 = '01'"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息 WHERE 年月 <> '202405' OR 管理处 <> '01'"), 0);
}

TEST_F(ReadingScreenSaveTest, TheNonHouseholdListSavesEveryMeterUnderItsNumberAlone)
{
    addMeter("N", 1, {});
    auto s = open({});
    s->Check2->click();
    FlexGrid& g = *s->MSFlexGrid2;
    // The heading and the meters M and N; the list has no totals row.
    ASSERT_EQ(g.rows(), 3);
    keyList(*s, 1, kMeterNow, "120");
    keyList(*s, 1, kMeterDate, "2024-05-06");
    // M is complete but N has no date, so the save stops at row 2 and stores neither. Unlike an
    // empty household row, a listed meter without a reading is not passed over.
    s->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "抄表日期格式错误或为空,请重新输入");
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), kMeterDate);
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息 WHERE 设置ID IS NULL"), 0);

    // A date typed as eight digits is accepted and stored as 2024-05-07.
    keyList(*s, 2, kMeterDate, "20240507");
    s->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "抄表数据存盘完毕!");
    QStringList rows;
    for (const Row& r : db().query("SELECT ID, 表具编号, 本月抄见数, 上月抄见数, 抄表日期, ZH_ID FROM 单元抄表信息 "
                                   "WHERE 设置ID IS NULL ORDER BY 表具编号"))
        rows << r.text("ID") + '|' + r.text("表具编号") + '|' + (r.isNull("本月抄见数") ? "-" : "n") + '|'
                    + (r.isNull("上月抄见数") ? "-" : "n") + '|' + r.text("抄表日期") + '|' + r.text("ZH_ID");
    ASSERT_EQ(rows.size(), 2);
    // Each line opens with the id read from the database, so the match also proves that the id was
    // written back to the right row. The empty last field is the household: these records have
    // none.
    EXPECT_EQ(rows[0], g.textMatrix(1, kMeterRecord) + "|M|n|-|2024-05-06|");
    EXPECT_EQ(rows[1], g.textMatrix(2, kMeterRecord) + "|N|-|-|2024-05-07|");
}

TEST_F(ReadingScreenSaveTest, BillingAsksThePrecisionAndBillsOnlyWhatWasSaved)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    // 陈's row is not saved yet: nothing is billed.
    s->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请确认金额精度为【角】\r\n是否要继续？", "请先存盘后再生成应收帐!"}));
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbInformation);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM WYZJ"), 0);
    // The refusal must leave the button usable, as the same screen bills again below.
    EXPECT_TRUE(s->Command4->isEnabled());

    key(*s, 1, kDate, "2024-05-03");
    s->Command1_Click();
    messages_.clear();
    messages_.answer(vb::vbNo);
    s->Command4_Click();
    // A "no" to the precision question ends the run: no second box and no receivable.
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM WYZJ"), 0);

    messages_.clear();
    s->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请确认金额精度为【角】\r\n是否要继续？", "应收帐生成完毕!"}));
    EXPECT_EQ(s->StatusBar1->panelText(7), "生成单据完成!耗时0秒");
    QStringList receivables;
    for (const Row& r : db().query("SELECT ZH_ID, ZJ_LX, ZJ_JE FROM WYZJ ORDER BY ZH_ID, ZJ_LX"))
        receivables << r.text("ZH_ID") + '|' + r.text("ZJ_LX") + '|' + Money::fromVariant(r.value("ZJ_JE"))->format(2);
    EXPECT_EQ(receivables, QStringList({QStringLiteral("%1|061|2.40").arg(chen_), QStringLiteral("%1|061|25.40").arg(wang_),
                                        QStringLiteral("%1|061|50.00").arg(li_), QStringLiteral("%1|062|4.00").arg(li_)}));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(g.textMatrix(r, kBilled), "是") << r;
    // Three records are marked as billed and carry a 单据ID, although they gave four receivables;
    // 李's charge and surcharge belong to one record.
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息 WHERE 单据生成 = 1 AND 单据ID IS NOT NULL"), 3);

    // Billed rows are passed over on a second run.
    messages_.clear();
    s->Command4_Click();
    EXPECT_EQ(messages_.texts().last(), "应收帐生成完毕!");
    EXPECT_EQ(count("SELECT count(*) FROM WYZJ"), 4);

    // A closed month is refused before the question.
    exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202405')");
    messages_.clear();
    s->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"账期【202405】已经封帐,不能再生成该月份的单据!"});
}

// A surcharge would grow the open row of its item and month: one an outside act holds refuses the
// batch, the claim named, and is billed once the claim has ended.
TEST_F(ReadingScreenSaveTest, BillingRefusesToGrowARowAnOutsideActHolds)
{
    // An open row of 10 for 李 under the surcharge item and the same month. Billing would raise it
    // by 李's surcharge of 4, and that is what the claim forbids.
    const qint64 openRow = db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '062', '202405', 10)", {li_}, "ZJ_ID");
    const qint64 claim = PlantClaim(db(), data::claims::ActObject::receivable(openRow), data::claims::ActKind::ScanPay);
    auto s = open();
    key(*s, 1, kDate, "2024-05-03");
    s->Command1_Click();
    messages_.clear();
    s->Command4_Click();
    const QStringList texts = messages_.texts();
    ASSERT_EQ(texts.size(), 2) << texts.join("|").toStdString();
    EXPECT_TRUE(texts[1].startsWith("错误号: 5 错误描述: 下列外部操作尚未了结")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(data::claims::ClaimText(*data::claims::ClaimById(db(), claim)))) << texts[1].toStdString();
    // The refusal covers the whole batch. The plain charges of 陈, 王 and 李 do not touch the claimed
    // row, yet none of them is left in WYZJ.
    EXPECT_EQ(count("SELECT count(*) FROM WYZJ"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM WYZJ WHERE ZJ_JE = 10"), 1);
    for (int r = 1; r <= 3; ++r) EXPECT_NE(s->MSFlexGrid1->textMatrix(r, kBilled), "是") << r;

    EndPlantedClaim(db(), claim);
    messages_.clear();
    s->Command4_Click();
    EXPECT_EQ(messages_.texts().last(), "应收帐生成完毕!");
    // 10 + 4 = 14 under the same ZJ_ID: the surcharge was added to the open row and not billed as
    // a row of its own.
    EXPECT_EQ(count("SELECT count(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_JE = 14", {openRow}), 1);
}

TEST_F(ReadingScreenSaveTest, RowsBilledMeanwhileFromAnotherScreenShowItAndAreNotBilledAgain)
{
    auto first = open();
    key(*first, 1, kDate, "2024-05-03");
    first->Command1_Click();
    // Opened after the save but before the billing, so this screen holds saved, unbilled rows that
    // the first screen is about to make stale.
    auto second = open();
    ASSERT_EQ(second->MSFlexGrid1->textMatrix(1, kBilled), "否");
    first->Command4_Click();
    ASSERT_EQ(count("SELECT count(*) FROM WYZJ"), 4);

    messages_.clear();
    second->Command4_Click();
    EXPECT_EQ(messages_.texts().last(), "应收帐生成完毕!");
    EXPECT_EQ(count("SELECT count(*) FROM WYZJ"), 4);
    // The second run adds no receivable but brings the cells up to date: "否" becomes "是" for rows
    // billed elsewhere.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(second->MSFlexGrid1->textMatrix(r, kBilled), "是") << r;
}

// A figure refused at Enter and still in its edit box is not in its row: the save stores the row
// as it was and says which figure it did not take, instead of "完毕".
TEST_F(ReadingScreenSaveTest, AFigureRefusedAndLeftInItsBoxIsNamedAsNotSaved)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    key(*s, 1, kDate, "2024-05-03");
    key(*s, 1, kNow, "150");
    // The same cell takes 150 first and then refuses this figure, so the row still holds 150 while
    // the box shows the refused text.
    key(*s, 1, kNow, "99999999999999999");
    messages_.clear();
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要保存抄表数据吗？",
                                              "第1行本月平时抄见数“99999999999999999”未被接受，没有存盘；其余抄表数据已存盘。"}));
    EXPECT_EQ(g.textMatrix(1, kNow), "150");
    EXPECT_EQ(stored(h1_, "本月抄见数"), "150");
    EXPECT_TRUE(s->Text2->isHidden());
    messages_.clear();
    s->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "抄表数据存盘完毕!") << "the box was hidden: nothing refused stands";

    // The list: a refused figure then put right is saved; one left standing is named.
    addMeter("N", 1, {});
    auto list = open({});
    list->Check2->click();
    keyList(*list, 1, kMeterDate, "2024-05-06");
    keyList(*list, 2, kMeterDate, "2024-05-07");
    // The last character is the letter O, so the text is not a number and the box keeps it.
    keyList(*list, 1, kMeterNow, "12O");
    messages_.clear();
    list->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "第1行本月平时抄见数“12O”未被接受，没有存盘；其余抄表数据已存盘。");
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息 WHERE 设置ID IS NULL AND 表具编号 = 'M' AND 本月抄见数 IS NULL"), 1);
    // The corrected figure goes into the edit box without another click on the cell, and must
    // still land in M's row.
    list->Text3->setText("120");
    int enter = 13;
    list->Text3_KeyPress(enter);
    messages_.clear();
    list->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "抄表数据存盘完毕!");
    EXPECT_EQ(count("SELECT count(*) FROM 单元抄表信息 WHERE 设置ID IS NULL AND 表具编号 = 'M' AND 本月抄见数 = 120"), 1);
}

// 存盘 while another workstation holds the write lock: the wait is told over the screen, in front of
// its status bar's panels, right after the real question box closed, and the save completes once
// the lock goes.
TEST_F(ReadingScreenSaveTest, AWaitForAnotherWorkstationsLockIsSeenOverTheScreen)
{
    auto s = open();
    // 陈's row needs this date; without it the save would end at the date check before storing
    // anything.
    key(*s, 1, kDate, "2024/5/3");
    s->resize(1000, 700);
    const DbWaitSeen seen = ProbeDbWait(*s, connectionString(), "单元抄表信息", [&] { s->Command1_Click(); }, "是(&Y)");
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.inside);
    // Just the question and the closing message: the wait itself adds no box, and the save ends
    // without an error.
    EXPECT_EQ(seen.boxes, QStringList({"您确定要保存抄表数据吗？", "抄表数据存盘完毕!"}));
}
