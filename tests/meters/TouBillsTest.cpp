// The time-of-use bill screen: listing an office's master meters for a month, loading a bill and
// the controls of its mode, the box arithmetic, the estimate, and the save with its contract-fee
// step (one bill per master and month, spread over the links in force in the bill's month).
#include "ReadingFixture.h"
#include "TestCopies.h"
#include "platform/FlexGrid.h"

#include "meters/TouBillData.h"
#include "meters/frm分时电表电费帐单输入.h"
#include "platform/Clock.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <iostream>
#include <map>
#include <set>
#include <string>

class TouBillsTest : public ReadingFixture {
protected:
    void SetUp() override
    {
        ReadingFixture::SetUp();
        // M (level 1) spreads the contract fee; its sub-meters H1, H2 bill rooms of 90 and 310 m².
        setTou("M", 1);
        chen_ = addHousehold(north_, "1", "陈");
        wang_ = addHousehold(north_, "2", "王", "迁出");
        exec("UPDATE 室表 SET 建筑面积 = 90 WHERE S_ID = (SELECT S_ID FROM 业主表 WHERE ZH_ID = ?)", {chen_});
        exec("UPDATE 室表 SET 建筑面积 = 310 WHERE S_ID = (SELECT S_ID FROM 业主表 WHERE ZH_ID = ?)", {wang_});
        h1_ = addLink(chen_, "H1");
        h2_ = addLink(wang_, "H2");
    }
    void setTou(const QString& meter, int mode, const QString& installed = {})
    {
        exec("UPDATE 电表设置 SET 分时电表 = 1, 单价测算 = ?, 安装日期 = ? WHERE 电表编号 = ?",
             {mode, installed.isEmpty() ? QVariant() : QVariant(installed), meter});
    }
    std::unique_ptr<frm分时电表电费帐单输入> openForm()
    {
        auto form = std::make_unique<frm分时电表电费帐单输入>();
        choose(form->Combo1, "01 ");
        return form;
    }
    static QStringList gridRows(const frm分时电表电费帐单输入& f)
    {
        QStringList out;
        for (int r = 1; r < f.MSFlexGrid1->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < f.MSFlexGrid1->cols(); ++c)
                cells << (c == frm分时电表电费帐单输入::ColDbId ? QString() : f.MSFlexGrid1->textMatrix(r, c));
            out << cells.join('|');
        }
        return out;
    }
    static void selectRow(frm分时电表电费帐单输入& f, int row)
    {
        f.MSFlexGrid1->setRow(row);
        f.MSFlexGrid1_Click();
    }
    // Peak 100 kWh at 0.5, off-peak 100 at 0.2, flat 100 at 0.3, power factor -3, two decimals.
    static void typeEnergy(frm分时电表电费帐单输入& f)
    {
        f.txtFS1->setText("100");
        f.txtFS2->setText("0.5");
        f.txtGS1->setText("100");
        f.txtGS2->setText("0.2");
        f.txtPS1->setText("100");
        f.txtPS2->setText("0.3");
        f.txtLV->setText("-3");
        f.txtXS->setText("2");
    }
    static void typeFee(frm分时电表电费帐单输入& f, const char* kw, const char* price)
    {
        f.txtJB1->setText(kw);
        f.txtJB2->setText(price);
    }
    QString subsidy(qint64 link)
    {
        const QVariant v = db().scalar("SELECT 固定补贴金额 FROM 单元表具设置 WHERE 设置ID = ?", {link});
        return v.isNull() ? QStringLiteral("Null") : Decimal::fromVariant(v)->rescaled(2, Rounding::HalfAwayFromZero).toString();
    }
    QString billColumn(const QString& column, const QString& master = "M", const QString& month = "202405")
    {
        const QVariant v =
            db().scalar("SELECT " + column + " FROM 分时电表信息 WHERE 总表编号 = ? AND 年月 = ?", {master, month});
        if (v.isNull() || !v.isValid()) return "Null";
        if (column == "操作员" || column == "时间") return v.toString();
        return Decimal::fromVariant(v)->toPlainString();
    }
    int billCount() { return db().scalar("SELECT count(*) FROM 分时电表信息").toInt(); }

    FixedClock clock_{QDateTime(QDate(2024, 5, 20), QTime(10, 30, 15))};
    qint64 chen_ = 0, wang_ = 0, h1_ = 0, h2_ = 0;
};

TEST_F(TouBillsTest, ListsTheOfficesTimeOfUseMastersOfTheMonth)
{
    addMeter("T2", 1, {}, "二号");
    setTou("T2", 2, "2024-05-31");
    addMeter("T9", 1, {});
    setTou("T9", -1);
    addMeter("TS", 3, "M", {}, "0001", 0);   // stopped, a third level
    setTou("TS", 1, "2023-01-01");
    addMeter("TL", 1, {});
    setTou("TL", 1, "2024-06-01");           // installed after the month
    addMeter("T0", 1, {});
    setTou("T0", 0);                         // needs no estimate
    addMeter("TN", 1, {});                   // not a time-of-use meter
    exec("UPDATE 电表设置 SET 单价测算 = 1 WHERE 电表编号 = 'TN'");
    addMeter("TW", 1, {}, {}, "0001", 1, "01", "水表");
    setTou("TW", 1);
    addMeter("TX", 1, {}, {}, "0001", 1, "04");
    setTou("TX", 1);
    exec("INSERT INTO 分时电表信息 (总表编号, 年月, 测算单价) VALUES ('T2', '202405', 0.523456)");
    exec("INSERT INTO 分时电表信息 (总表编号, 年月, 测算单价) VALUES ('T9', '202404', 0.4)");
    const qint64 bill = db().scalar("SELECT ID FROM 分时电表信息 WHERE 年月 = '202405'").toLongLong();

    auto form = openForm();
    EXPECT_EQ(form->Text1->text(), "202405");
    EXPECT_EQ(form->listedMonth(), "202405");
    EXPECT_EQ(gridRows(*form), QStringList({"1|M [使用中]||M|||1", QStringLiteral("2|T2 [使用中]|0.523456|T2||%1|2").arg(bill),
                                            "3|T9 [使用中]||T9|||-1", "4|TS [已停用]||TS|||1"}));
    for (int c : {3, 4, 5}) EXPECT_EQ(form->MSFlexGrid1->colWidth(c), 0);
    EXPECT_TRUE(messages_.texts().isEmpty());

    // Month checks, in order; a refused listing keeps the list.
    const std::pair<const char*, const char*> months[] = {{"", "未输入总表安装年月!"},
                                                          {"202413", "日期输入格式错误,请重新输入! 格式[yyyymm]"},
                                                          {"2024-1", "日期输入格式错误,请重新输入! 格式[yyyymm]"},
                                                          {"20245", "日期输入格式错误,请重新输入! 格式[yyyymm]"}};
    for (const auto& [month, message] : months) {
        messages_.clear();
        form->Text1->setText(month);
        form->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList(message)) << month;
    }
    EXPECT_EQ(form->MSFlexGrid1->rows(), 5);
    EXPECT_EQ(form->listedMonth(), "202405");

    form->Text1->setText("202404");
    form->Command1_Click();
    // T2 is installed after April.
    EXPECT_EQ(form->MSFlexGrid1->textMatrix(2, 1) + form->MSFlexGrid1->textMatrix(2, 2), "T9 [使用中]0.4");
    EXPECT_EQ(form->listedMonth(), "202404");

    messages_.clear();
    auto none = std::make_unique<frm分时电表电费帐单输入>();
    none->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList("请选择小区信息!"));
}

TEST_F(TouBillsTest, LoadingABillSetsTheControlsOfItsMode)
{
    addMeter("T2", 1, {});
    setTou("T2", 2);
    addMeter("T9", 1, {});
    setTou("T9", -1);
    addMeter("TS", 1, {}, {}, "0001", 0);
    setTou("TS", 1);
    exec("INSERT INTO 分时电表信息 (总表编号, 年月, 基本电费千瓦时, 基本电费单价, 基本电费金额, 峰时电费千瓦时, 峰时电费单价, "
         "峰时电费金额, 平时电费千瓦时, 平时电费单价, 平时电费金额, 谷时电费千瓦时, 谷时电费单价, 谷时电费金额, 测算单价, 力率调整金额) "
         "VALUES ('T2', '202405', 100, 6, 599.5, 100, 0.5, 51, 100, 0.3, NULL, 100, 0.2, 20, 2.3333, NULL)");

    auto form = openForm();
    // M, mode 1, no bill: every box empty.
    EXPECT_EQ(form->labShow->text(), "不计契约电费测算");
    EXPECT_TRUE(form->Frame1->isEnabled());
    for (QWidget* w : {(QWidget*)form->txtJB1, (QWidget*)form->comQi, (QWidget*)form->comOK, (QWidget*)form->txtLV})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form->txtFS1->text().isEmpty());

    selectRow(*form, 2);   // T2, mode 2: the stored amounts stay, a Null shows 0
    EXPECT_EQ(form->labShow->text(), "计契约电费测算");
    EXPECT_EQ(QStringList({form->txtJB1->text(), form->txtJB2->text(), form->txtJB3->text(), form->txtFS3->text(),
                           form->txtPS3->text(), form->txtGS3->text(), form->labCS->text(), form->txtLV->text(),
                           form->Text2->text()}),
              QStringList({"100", "6", "599.5", "51", "0", "20", "2.3333", "0", "71"}));
    EXPECT_TRUE(form->txtJB1->isEnabled());
    EXPECT_FALSE(form->comQi->isEnabled());
    EXPECT_FALSE(form->txtLV->isEnabled());
    EXPECT_TRUE(form->comOK->isEnabled());
    EXPECT_TRUE(form->comSum->isEnabled());

    selectRow(*form, 3);   // T9, no mode chosen
    EXPECT_EQ(form->labShow->text(), "");
    for (QWidget* w : {(QWidget*)form->txtJB1, (QWidget*)form->txtJB3, (QWidget*)form->comQi, (QWidget*)form->comSum,
                       (QWidget*)form->comOK, (QWidget*)form->txtLV})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form->txtFS1->text().isEmpty());

    selectRow(*form, 4);   // TS, stopped: the frame is closed, the buttons follow the mode
    EXPECT_FALSE(form->Frame1->isEnabled());
    EXPECT_TRUE(form->comOK->isEnabled());
    EXPECT_FALSE(form->comSum->isEnabled());   // enabled again only by comQi
    form->txtJB1->setText("10");
    form->txtJB2->setText("5");
    form->comQi_Click();
    EXPECT_EQ(form->txtJB3->text(), "50");
    EXPECT_TRUE(form->comSum->isEnabled());
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(TouBillsTest, BoxArithmeticAndTheEstimate)
{
    auto form = openForm();
    typeEnergy(*form);
    EXPECT_EQ(QStringList({form->txtFS3->text(), form->txtGS3->text(), form->txtPS3->text(), form->Text2->text()}),
              QStringList({"50", "20", "30", "100"}));
    form->txtFS2->clear();   // an emptied box changes nothing
    EXPECT_EQ(form->txtFS3->text(), "50");
    form->txtFS2->setText("0.123456789");
    EXPECT_EQ(form->txtFS3->text(), "12.3456789");
    EXPECT_EQ(form->Text2->text(), "62.3456789");
    form->txtFS2->setText("0.5");

    form->comSum_Click();
    EXPECT_EQ(form->labCS->text(), "0.32");
    form->txtXS->setText("9");   // more than six decimals act as six
    form->comSum_Click();
    EXPECT_EQ(form->labCS->text(), "0.323333");
    EXPECT_TRUE(messages_.texts().isEmpty());

    // A refusal keeps the estimate and still enables the save.
    form->comOK->setEnabled(false);
    form->txtLV->clear();
    form->comSum_Click();
    EXPECT_EQ(messages_.texts(), QStringList("峰时金额、谷时金额、平时金额、峰时耗用数、谷时耗用数、力率调整金额,必须填写!"));
    EXPECT_EQ(form->labCS->text(), "0.323333");
    EXPECT_TRUE(form->comOK->isEnabled());

    messages_.clear();
    form->txtJB1->clear();
    form->comQi_Click();
    form->txtJB1->setText("100");
    form->comQi_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请填写实耗数(千瓦时)!", "请填写单价!"}));
}

TEST_F(TouBillsTest, SaveRefusalsInOrder)
{
    auto form = openForm();
    typeEnergy(*form);
    const std::pair<QLineEdit*, const char*> steps[] = {
        {form->txtPS1, "请填写实耗数(千瓦时)!"}, {form->txtGS2, "请填写单价!"}, {form->labCS, "单价未测算!"}};
    // Each box emptied in turn; every refusal shows until its box is filled again.
    for (const auto& [box, message] : steps) box->clear();
    for (const auto& [box, message] : steps) {
        messages_.clear();
        form->comOK_Click();
        EXPECT_EQ(messages_.texts(), QStringList(message));
        box->setText("1");
    }
    EXPECT_EQ(billCount(), 0);
}

TEST_F(TouBillsTest, SavingAModeOneBillSpreadsTheContractFeeByFloorArea)
{
    exec("UPDATE 单元表具设置 SET 固定补贴金额 = 7 WHERE 设置ID = ?", {h1_});
    // Not in the scope: a link ended before the month, one starting later, a meter under another
    // master, a link whose household has no room.
    const qint64 gone = addHousehold(north_, "3", "赵");
    exec("UPDATE 室表 SET 建筑面积 = 1000 WHERE S_ID = (SELECT S_ID FROM 业主表 WHERE ZH_ID = ?)", {gone});
    Link ended;
    ended.end = "2024-04-30";
    const qint64 endedLink = addLink(gone, "H3", ended);
    Link later;
    later.start = "202406";
    const qint64 laterLink = addLink(gone, "H4", later);
    exec("UPDATE 单元表具设置 SET 固定补贴金额 = 3 WHERE 设置ID IN (?, ?)", {endedLink, laterLink});
    // In scope without a floor area: it adds nothing and its share is none.
    const qint64 noArea = addLink(addHousehold(south_, "1", "孙"), "H4", Link{.subsidy = 3});

    auto form = openForm();
    typeEnergy(*form);
    typeFee(*form, "100", "10");
    form->comQi_Click();
    form->comSum_Click();
    form->comOK_Click();
    EXPECT_EQ(messages_.texts(), QStringList("保存成功!"));
    EXPECT_EQ(messages_.shown().back().icon(), vb::vbInformation);
    EXPECT_EQ(form->labQYFY->text(), "2.5");
    EXPECT_EQ(subsidy(h1_), "225.00");
    EXPECT_EQ(subsidy(h2_), "775.00");   // a moved-out household's link counts too
    EXPECT_EQ(subsidy(endedLink), "3.00");
    EXPECT_EQ(subsidy(laterLink), "3.00");
    EXPECT_EQ(subsidy(noArea), "Null");

    const QString id = form->MSFlexGrid1->textMatrix(1, 5);
    EXPECT_EQ(id, QString::number(db().scalar("SELECT ID FROM 分时电表信息").toLongLong()));
    EXPECT_EQ(form->MSFlexGrid1->textMatrix(1, 2), "0.32");
    EXPECT_EQ(billColumn("契约电费分摊系数"), "2.5");
    EXPECT_EQ(billColumn("基本电费金额"), "1000");
    EXPECT_EQ(billColumn("测算单价"), "0.32");
    EXPECT_EQ(billColumn("力率调整金额"), "-3");
    EXPECT_EQ(billColumn("操作员"), "1001");
    EXPECT_EQ(billColumn("时间"), "2024-05-20 10:30:15");

    // Saved again by another user with the fee emptied: the same row, the coefficient and every
    // share 0, the inserting user kept.
    currentUser().gUserId = "2002";
    form->txtJB3->clear();
    messages_.clear();
    form->comOK_Click();
    EXPECT_EQ(messages_.texts(), QStringList("保存成功!"));
    EXPECT_EQ(billCount(), 1);
    EXPECT_EQ(form->MSFlexGrid1->textMatrix(1, 5), id);
    EXPECT_EQ(form->labQYFY->text(), "0");
    EXPECT_EQ(subsidy(h1_), "0.00");
    EXPECT_EQ(subsidy(h2_), "0.00");
    EXPECT_EQ(billColumn("契约电费分摊系数"), "0");
    // The base fee is stored whole or not at all.
    EXPECT_EQ(billColumn("基本电费千瓦时") + billColumn("基本电费单价") + billColumn("基本电费金额"), "000");
    EXPECT_EQ(billColumn("操作员"), "1001");
}

TEST_F(TouBillsTest, ModeTwoAndMastersWithoutRoomsLeaveTheSubsidies)
{
    exec("UPDATE 单元表具设置 SET 固定补贴金额 = 7");
    setTou("M", 2);
    addMeter("ME", 1, {});   // a master without sub-meters
    setTou("ME", 1);

    auto form = openForm();
    typeEnergy(*form);
    typeFee(*form, "100", "6");
    form->txtXS->setText("4");
    form->comSum_Click();
    EXPECT_EQ(form->labCS->text(), "2.3333");
    form->comOK_Click();
    EXPECT_EQ(form->labQYFY->text(), "0");
    EXPECT_EQ(billColumn("契约电费分摊系数"), "0");
    EXPECT_EQ(billColumn("测算单价"), "2.3333");
    EXPECT_EQ(billColumn("基本电费金额"), "600");
    EXPECT_EQ(subsidy(h1_) + subsidy(h2_), "7.007.00");

    selectRow(*form, 2);
    typeEnergy(*form);
    typeFee(*form, "100", "10");
    form->comSum_Click();
    form->comOK_Click();
    EXPECT_EQ(form->labQYFY->text(), "0");
    EXPECT_EQ(billColumn("契约电费分摊系数", "ME"), "0");
    EXPECT_EQ(subsidy(h1_) + subsidy(h2_), "7.007.00");
    EXPECT_EQ(messages_.texts(), QStringList({"保存成功!", "保存成功!"}));
}

TEST_F(TouBillsTest, ABillDeletedOrSavedElsewhereSinceTheListingIsOneRowPerMasterAndMonth)
{
    auto form = openForm();
    typeEnergy(*form);
    form->comSum_Click();
    form->comOK_Click();
    const qint64 first = form->MSFlexGrid1->textMatrix(1, 5).toLongLong();
    exec("DELETE FROM 分时电表信息");
    form->comOK_Click();
    EXPECT_EQ(billCount(), 1);
    EXPECT_NE(form->MSFlexGrid1->textMatrix(1, 5).toLongLong(), first);
    EXPECT_EQ(billColumn("测算单价"), "0.32");

    // A month typed without a new listing redirects nothing.
    form->Text1->setText("202406");
    form->comOK_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 分时电表信息 WHERE 年月 = '202405'").toInt(), 1);
    EXPECT_EQ(billCount(), 1);

    // Two workstations listed April without a bill; the other saves first, then this one.
    form->Text1->setText("202404");
    form->Command1_Click();
    auto other = Db::open(connectionString());
    tou::TouBillRecord theirs;
    theirs.master = "M";
    theirs.month = "202404";
    theirs.price = *Decimal::parse(u"0.4");
    theirs.baseAmount = 400;
    const tou::TouBillSaved saved = tou::SaveTouBill(*other, theirs, 1, Decimal(400), "3003");
    EXPECT_TRUE(saved.inserted);
    EXPECT_EQ(saved.coefficient.toPlainString(), "1");
    EXPECT_EQ(subsidy(h1_), "90.00");
    EXPECT_TRUE(form->MSFlexGrid1->textMatrix(1, 5).isEmpty());
    typeEnergy(*form);
    form->comSum_Click();
    form->comOK_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 分时电表信息 WHERE 年月 = '202404'").toInt(), 1);
    EXPECT_EQ(form->MSFlexGrid1->textMatrix(1, 5).toLongLong(), saved.id);
    EXPECT_EQ(billColumn("测算单价", "M", "202404"), "0.32");
    EXPECT_EQ(billColumn("操作员", "M", "202404"), "3003");
    EXPECT_EQ(subsidy(h1_), "0.00");   // no fee typed here
}

TEST_F(TouBillsTest, NoMeterListedSavesAndEstimatesNothing)
{
    exec("UPDATE 电表设置 SET 分时电表 = 0");
    auto form = openForm();
    EXPECT_EQ(form->MSFlexGrid1->rows(), 1);
    typeEnergy(*form);
    form->labCS->setText("0.5");
    form->comOK->setEnabled(true);
    form->comOK_Click();
    form->comSum_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(form->labCS->text(), "0.5");
    EXPECT_EQ(billCount(), 0);
}

// The copy's part: TESMARO_TOURACE_WORKER holds its number; skipped otherwise. It saves M's bills
// of twelve months twice, each save with a contract fee of 400 × k (the coefficient k in mode 1),
// and reports "saved MONTH K ID INSERTED".
TEST(TouBillRaceWorker, Run)
{
    const QString worker = qEnvironmentVariable("TESMARO_TOURACE_WORKER");
    if (worker.isEmpty()) GTEST_SKIP() << "run by TouBillsTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_TOURACE_DB"), 30);
    db->setLockWait(60);
    // Every copy in the same order, so that they meet on each month's first save.
    std::vector<QString> months;
    for (int round = 0; round < 2; ++round)
        for (int m = 1; m <= 12; ++m) months.push_back(QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0')));
    SayToParent("ready");
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    int n = 0;
    for (const QString& month : months) {
        const int k = worker.toInt() * 100 + ++n;
        tou::TouBillRecord bill;
        bill.master = "M";
        bill.month = month;
        bill.price = k;
        const int mode = worker.toInt() % 2 + 1;   // mode 2 writes no link, so nothing else orders the copies
        const tou::TouBillSaved saved = tou::SaveTouBill(*db, bill, mode, Decimal(400 * k), "race" + worker);
        SayToParent(QStringLiteral("saved %1 %2 %3 %4").arg(month).arg(k).arg(saved.id).arg(saved.inserted ? 1 : 0));
    }
}

TEST_F(TouBillsTest, WorkstationsSavingOneMastersBillsAtOnceLeaveOneBillPerMonthAndOneSpread)
{
    const QDeadlineTimer deadline(240 * 1000);
    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (int i = 1; i <= 4; ++i)
        copies.push_back(StartTestCopy("TouBillRaceWorker.Run",
                                       {{"TESMARO_TOURACE_DB", connectionString()}, {"TESMARO_TOURACE_WORKER", QString::number(i)}}));
    for (auto& c : copies) ASSERT_EQ(NextCopyLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) c->write("go\n");
    for (auto& c : copies) {
        ASSERT_TRUE(c->waitForBytesWritten(int(deadline.remainingTime())));
        c->closeWriteChannel();
    }
    std::map<QString, std::set<qint64>> idsByMonth;
    std::map<QString, int> insertsByMonth;
    std::set<int> savedKs;
    for (auto& c : copies) {
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline)) {
            const QStringList w = line.split(' ');
            ASSERT_EQ(w.size(), 5) << line.toStdString();
            idsByMonth[w[1]].insert(w[3].toLongLong());
            insertsByMonth[w[1]] += w[4].toInt();
            savedKs.insert(w[2].toInt());
        }
        ASSERT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
        EXPECT_TRUE(c->exitStatus() == QProcess::NormalExit && c->exitCode() == 0) << c->readAllStandardError().toStdString();
    }
    EXPECT_EQ(savedKs.size(), 96u);
    EXPECT_EQ(billCount(), 12);
    for (const auto& [month, ids] : idsByMonth) {
        EXPECT_EQ(ids.size(), 1u) << month.toStdString();
        EXPECT_EQ(insertsByMonth[month], 1) << month.toStdString();
        // The row keeps the coefficient and price of one and the same save (0 for mode 2).
        const QString coefficient = billColumn("契约电费分摊系数", "M", month);
        EXPECT_TRUE(coefficient == "0" || coefficient == billColumn("测算单价", "M", month)) << month.toStdString();
    }
    // Both shares come from one mode-1 save: 90 k and 310 k.
    const Decimal h1 = *Decimal::parse(subsidy(h1_)), h2 = *Decimal::parse(subsidy(h2_));
    const Decimal k = h1.dividedBy(90, 0, Rounding::Exact);
    EXPECT_TRUE(savedKs.count(int(k.mantissa()))) << subsidy(h1_).toStdString();
    EXPECT_EQ(h2.toPlainString(), k.times(310, 0, Rounding::Exact).toPlainString());
}
