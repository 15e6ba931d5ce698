/*
 * Checks how a meter is linked to a household, both through the form and through the functions in
 * data::meters. SetUp builds one building with rooms, households and meters; the helpers then walk
 * the form in its fixed order: kind and office, a meter node, a household from the second tree,
 * the terms, and finally the save. Links a test needs beforehand are inserted straight into
 * 单元表具设置. Results are read from the tree nodes, the button states, the queued messages and the
 * table.
 */
#include "MeterFixture.h"

#include "data/meters/MeterLinkData.h"
#include "meters/frm业户对应表具设置.h"
#include "platform/Clock.h"
#include "register/RegisterData.h"

#include <QApplication>
#include <QTest>

class MeterLinksTest : public MeterFixture {
protected:
    void SetUp() override
    {
        MeterFixture::SetUp();
        // Charge items of different categories, one of them with an end date well before the fixed
        // clock. The form tests pick from them by list index, so adding or reordering items can
        // change what an index means.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('001', '电费', '日常收费')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('002', '附加费', '代收费')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('003', '旧电费', '日常收费', '2020-01-01')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('004', '押金', '押金')");
        building_ = db().insert("INSERT INTO 楼表 (管理处, 地址1, 地址2, 字2) VALUES ('01', '阳光路', '5', '号')", {}, "L_ID");
        // Rooms go in as 10, 9, 8 on purpose of order: the household tree is expected as 8, 9, 10,
        // so neither insertion order nor text order would pass.
        room10_ = addRoom("10");
        room9_ = addRoom("9");
        room8_ = addRoom("8");
        chen_ = addHousehold(room10_, "陈", "新进户");
        // Room 9 has a household that moved out and a current one, while room 8 starts with none.
        wang_ = addHousehold(room9_, "王", "迁出");
        li_ = addHousehold(room9_, "李", "新进户");
        addMeter("M", 1, {}, "总表");
        // The H meters have the household attribute 0002; N1 has 0001, which is not meant for
        // households and so cannot be linked.
        addMeter("H1", 2, "M", {}, "0002");
        addMeter("H2", 2, "M", {}, "0002");
        addMeter("H3", 2, "M", {}, "0002");
        addMeter("N1", 2, "M", {}, "0001");
    }
    qint64 addRoom(const QString& number)
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building_, number}, "S_ID");
    }
    qint64 addHousehold(qint64 room, const QString& name, const QString& state)
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, ?, ?)", {room, name, state}, "ZH_ID");
    }
    // An empty end is stored as NULL, which makes the link current. The insert bypasses
    // SaveMeterLink, so a test can create states that a save refuses, such as two current links of
    // one meter.
    qint64 addLink(qint64 household, const QString& meter, const QString& end = {}, const QString& start = "202401")
    {
        return db().insert("INSERT INTO 单元表具设置 (ZH_ID, 表具编号, 表具种类, 表具属性编号, 起始年月, 终止日期, 倍率) "
                           "VALUES (?, ?, '电表', '0002', ?, ?, 1)",
                           {household, meter, start, end.isEmpty() ? QVariant() : QVariant(end)}, "设置ID");
    }
    std::unique_ptr<frm业户对应表具设置> openForm()
    {
        auto form = std::make_unique<frm业户对应表具设置>();
        choose(form->Combo1, "电表");
        choose(form->Combo2, "01 ");
        return form;
    }
    // Meter nodes have the key "D" plus the meter number.
    void clickMeter(frm业户对应表具设置& form, const QString& number)
    {
        form.TreeView1->clickNode(form.TreeView1->findNode("D" + number));
    }
    // Clicks a free meter, opens the household panel and takes the household of the room.
    void takeHousehold(frm业户对应表具设置& form, const QString& meter, qint64 room)
    {
        // The room node's key is the room ID followed by "S". The household should have no link
        // yet, otherwise Command4_Click first asks whether to add another meter.
        clickMeter(form, meter);
        form.Command1_Click();
        form.TreeView2->clickNode(form.TreeView2->findNode(QString::number(room) + "S"));
        form.Command4_Click();
    }
    // Fills what taking a household leaves open, so that a following save passes every check
    // unless a test spoils a field.
    void fillTerms(frm业户对应表具设置& form)
    {
        form.Combo3->setListIndex(0);
        form.Combo4->setListIndex(0);
        form.Text1[2]->setText("0.61");
    }
    QVariant linkValue(qint64 household, const QString& meter, const QString& column)
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement; the
        // values are bound. Use it where the pair has a single row.
        return db().scalar("SELECT " + column + " FROM 单元表具设置 WHERE ZH_ID = ? AND 表具编号 = ?", {household, meter});
    }

    // As a member it exists before SetUp runs and lasts for the whole test. It makes 202503 the
    // start month offered for a new link.
    FixedClock clock_{QDateTime(QDate(2025, 3, 4), QTime(9, 0))};
    qint64 building_ = 0, room10_ = 0, room9_ = 0, room8_ = 0, chen_ = 0, wang_ = 0, li_ = 0;
};

TEST_F(MeterLinksTest, TreesAndTheirMarks)
{
    // H1 belongs to a household that moved out, H2 has only an ended link, and H3 has two current
    // ones.
    addLink(wang_, "H1");
    addLink(chen_, "H2", "2025-01-31");
    const qint64 first = addLink(li_, "H3");
    addLink(chen_, "H3");   // a second current link of one meter
    addHousehold(room8_, "乙", "新进户");
    // Read while 乙 is the only household in room 8. With 丙 added afterwards, the room node must
    // still show 乙, the one with the lower ID.
    const qint64 lowest = db().scalar("SELECT MIN(ZH_ID) FROM 业主表 WHERE S_ID = ?", {room8_}).toLongLong();
    addHousehold(room8_, "丙", "新进户");
    ASSERT_GT(first, 0);

    auto form = openForm();
    // H1 keeps its link and adds the state (迁出) to the name. H2 counts as free, with tag 0. H3
    // shows 李, whose link was added first, although 陈 was entered earlier as a household. The tag
    // is the household ID.
    EXPECT_EQ(treeRows(*form->TreeView1),
              QStringList({"Root|电表||4|", "DM|M 总表|Root|1|0", "DH1|H1 【阳光路5号9室王(迁出)】|DM|2|" + QString::number(wang_),
                           "DH2|H2|DM|2|0", "DH3|H3 【阳光路5号9室李】|DM|2|" + QString::number(li_), "DN1|N1|DM|2|0"}));

    clickMeter(*form, "H2");
    form->Command1_Click();
    EXPECT_TRUE(form->Picture1->isVisibleTo(form.get()));
    const QString b = "ID" + QString::number(building_);
    // Each room shows one current household: room 9 has 李 and leaves out 王, who moved out.
    EXPECT_EQ(treeRows(*form->TreeView2),
              QStringList({b + "|阳光路5号||1|", QString::number(room8_) + "S|8乙|" + b + "|2|" + QString::number(lowest),
                           QString::number(room9_) + "S|9李|" + b + "|2|" + QString::number(li_),
                           QString::number(room10_) + "S|10陈|" + b + "|2|" + QString::number(chen_)}));
}

TEST_F(MeterLinksTest, ButtonStates)
{
    addLink(wang_, "H1");
    addLink(li_, "H3");
    auto form = openForm();
    // One digit per button, 1 for enabled: Command1 opens the household panel, Command2 ends a
    // link, Command8 saves, Command9 deletes. "0011" therefore means that saving and deleting are
    // possible.
    auto states = [&] {
        return QStringLiteral("%1%2%3%4")
            .arg(form->Command1->isEnabled())
            .arg(form->Command2->isEnabled())
            .arg(form->Command8->isEnabled())
            .arg(form->Command9->isEnabled());
    };
    EXPECT_EQ(states(), "0000");
    clickMeter(*form, "H2");
    EXPECT_EQ(states(), "1000");
    EXPECT_EQ(form->Text3->text(), "分户[业户用]");
    EXPECT_EQ(form->attributeNumber(), "0002");
    clickMeter(*form, "N1");
    EXPECT_EQ(states(), "0000") << "not a household attribute";
    // H1's household has moved out, so ending is the only action offered. H3's household still
    // lives there, so its link can be changed or deleted.
    clickMeter(*form, "H1");
    EXPECT_EQ(states(), "0100");
    clickMeter(*form, "H3");
    EXPECT_EQ(states(), "0011");
    EXPECT_EQ(form->Text1[1]->text(), "202401");
    // A free meter with a household taken can be saved, and Command1 stays enabled so that another
    // household can be chosen.
    takeHousehold(*form, "H2", room10_);
    EXPECT_EQ(states(), "1010");
    EXPECT_EQ(form->Label2->text(), "【阳光路5号10陈】");
    // The start month now comes from the clock; for H3 above it came from the stored link.
    EXPECT_EQ(form->Text1[1]->text(), "202503");

    clickMeter(*form, "H3");
    messages_.answer(vb::vbYes);
    form->Command9_Click();
    // Deleting frees the meter at once: H3 can be linked again, and its node loses the name and
    // goes back to tag 0.
    EXPECT_EQ(states(), "1000");
    EXPECT_EQ(form->TreeView1->findNode("DH3")->text(), "H3");
    EXPECT_EQ(form->TreeView1->findNode("DH3")->tag(), "0");
}

TEST_F(MeterLinksTest, SaveChecksInOrder)
{
    struct Case {
        const char* name;
        // Applied to a form that would otherwise save, so the message can only come from what the
        // case changed.
        std::function<void(frm业户对应表具设置&)> fill;
        QString message;
    };
    // Several cases spoil two fields, and the expected message tells which check comes first. The
    // first case clears reading and month and gets the reading's message; the second clears month
    // and multiplier and gets the month's. Multiplier and fixed price both come before the charge
    // item, that before the surcharge rate, and the rate before the surcharge item.
    const std::vector<Case> cases = {
        {"no initial reading", [](frm业户对应表具设置& f) { f.Text1[0]->clear(); f.Text1[1]->clear(); }, "初始抄见数不能为空,请输入数据!"},
        {"no month", [](frm业户对应表具设置& f) { f.Text1[1]->clear(); f.Text1[5]->clear(); }, "起始年月不能为空,请输入!"},
        {"month 13", [](frm业户对应表具设置& f) { f.Text1[1]->setText("202413"); }, "起始年月输入格式错误,请重新输入! 格式为YYYYMM"},
        {"month with a hyphen", [](frm业户对应表具设置& f) { f.Text1[1]->setText("2024-12"); }, "起始年月输入格式错误,请重新输入! 格式为YYYYMM"},
        {"multiplier 0.0", [](frm业户对应表具设置& f) { f.Text1[5]->setText("0.0"); f.Combo3->setListIndex(-1); }, "倍率不能为 0 , 如果无倍率,即默认为 1 "},
        {"empty multiplier", [](frm业户对应表具设置& f) { f.Text1[5]->clear(); }, "倍率不能为 0 , 如果无倍率,即默认为 1 "},
        {"no fixed price", [](frm业户对应表具设置& f) { f.Text1[2]->setText("0"); f.Combo3->setListIndex(-1); }, "请输入固定单价!"},
        {"no charge item", [](frm业户对应表具设置& f) { f.Combo3->setListIndex(-1); f.Check2->setChecked(true); }, "请设置对应收费项目"},
        {"no surcharge rate", [](frm业户对应表具设置& f) { f.Check2->setChecked(true); }, "请输入附加费费率"},
        {"no surcharge item", [](frm业户对应表具设置& f) { f.Check2->setChecked(true); f.Text1[4]->setText("0.1"); }, "请设置附加费对应收费项目"},
        {"end date", [](frm业户对应表具设置& f) { f.Text1[6]->setText("2025-02-30"); }, "终止日期设置非法，请重新设定！"},
        // Typed junk is refused, never saved as 0 or as its leading number.
        {"multiplier 1O", [](frm业户对应表具设置& f) { f.Text1[5]->setText("1O"); }, "倍率“1O”不是金额，请重新输入！"},
        {"initial reading 12,5", [](frm业户对应表具设置& f) { f.Text1[0]->setText("12,5"); }, "初始抄见数“12,5”不是金额，请重新输入！"},
        {"off-peak reading", [](frm业户对应表具设置& f) { f.Text1[8]->setText("abc"); }, "谷时初始抄见数“abc”不是金额，请重新输入！"},
        {"fixed price 0.6元", [](frm业户对应表具设置& f) { f.Text1[2]->setText("0.6元"); }, "固定单价“0.6元”不是金额，请重新输入！"},
        {"subsidy", [](frm业户对应表具设置& f) { f.Text1[3]->setText("5x"); }, "分表固定补贴额“5x”不是金额，请重新输入！"},
        {"surcharge rate", [](frm业户对应表具设置& f) { f.Text1[4]->setText("0.1.2"); }, "附加费费率“0.1.2”不是金额，请重新输入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case keeps a field spoilt by one case out of the next.
        auto form = openForm();
        takeHousehold(*form, "H2", room10_);
        fillTerms(*form);
        c.fill(*form);
        messages_.clear();
        form->Command8_Click();
        // Exactly one message, so the save stops at the first failed check, and the empty table
        // shows that nothing was written before it.
        EXPECT_EQ(messages_.texts(), QStringList({c.message}));
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元表具设置").toInt(), 0);
        // Both the zero and the empty multiplier are replaced by 1 in the field. The message for
        // "1O" begins differently and is not covered here.
        if (c.message.startsWith("倍率不能")) {
            EXPECT_EQ(form->Text1[5]->text(), "1");
        }
    }
}

TEST_F(MeterLinksTest, SavingAddsThenRewritesThePair)
{
    // The meter's own initial reading is offered as the first reading of a new link.
    exec("UPDATE 电表设置 SET 初始数 = 120.5 WHERE 电表编号 = 'H2'");
    auto form = openForm();
    takeHousehold(*form, "H2", room10_);
    EXPECT_EQ(form->Text1[0]->text(), "120.5");
    form->Combo3->setListIndex(0);
    // Without a choice in Combo4 the save goes through with no price entered, and 处理流程 is stored
    // as -1.
    form->Combo4->setListIndex(-1);
    form->Text1[3]->setText("5");         // not stored without 按耗量分摊补贴
    form->Text1[4]->setText("0.2");       // stored though 收取附加费 is not ticked
    form->Combo5->setListIndex(1);
    form->Text1[5]->setText("2");
    form->Text1[7]->setText("新表");
    form->Command8_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    const qint64 id = linkValue(chen_, "H2", "设置ID").toLongLong();
    EXPECT_EQ(linkValue(chen_, "H2", "处理流程").toInt(), -1);
    EXPECT_EQ(linkValue(chen_, "H2", "项目ID").toString(), "001");
    EXPECT_EQ(linkValue(chen_, "H2", "附加费项目ID").toString(), "002");
    // Numbers are compared in plain form, so the format does not matter; the same zero subsidy
    // appears in the form as 0.0000.
    EXPECT_EQ(PlainNumber(linkValue(chen_, "H2", "附加费费率")), "0.2");
    EXPECT_EQ(PlainNumber(linkValue(chen_, "H2", "固定补贴金额")), "0");
    EXPECT_EQ(PlainNumber(linkValue(chen_, "H2", "起始抄见数")), "120.5");
    EXPECT_EQ(PlainNumber(linkValue(chen_, "H2", "倍率")), "2");
    EXPECT_EQ(linkValue(chen_, "H2", "起始年月").toString(), "202503");
    EXPECT_EQ(linkValue(chen_, "H2", "表具属性编号").toString(), "0002");
    EXPECT_TRUE(linkValue(chen_, "H2", "终止日期").isNull());
    EXPECT_EQ(form->TreeView1->findNode("DH2")->text(), "H2 【阳光路5号10陈】");
    EXPECT_EQ(form->TreeView1->findNode("DH2")->tag(), QString::number(chen_));

    // Clicking the node again loads the stored link, so the checks below cover reading back as
    // well as writing.
    clickMeter(*form, "H2");
    EXPECT_EQ(form->Text1[5]->text(), "2");
    EXPECT_EQ(form->Combo5->ListIndex(), 1);
    EXPECT_EQ(form->Text1[3]->text(), "0.0000");
    // With Check1 ticked the subsidy of 5 is stored this time; the first save left it at 0.
    form->Check1->setChecked(true);
    form->Text1[3]->setText("5");
    // The date may be typed with slashes and without leading zeros; it is stored as 2025-03-31.
    form->Text1[6]->setText("2025/3/31");
    form->Combo4->setListIndex(0);
    form->Text1[2]->setText("0.6");
    form->Command8_Click();
    // The same 设置ID and a count of 1 show that saving the same household and meter again updates
    // the row and does not add one.
    EXPECT_EQ(linkValue(chen_, "H2", "设置ID").toLongLong(), id);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元表具设置").toInt(), 1);
    EXPECT_EQ(linkValue(chen_, "H2", "终止日期").toString(), "2025-03-31");
    EXPECT_EQ(PlainNumber(linkValue(chen_, "H2", "固定补贴金额")), "5");
    EXPECT_EQ(PlainNumber(linkValue(chen_, "H2", "固定单价")), "0.6");
}

TEST_F(MeterLinksTest, AMeterHasOneCurrentLink)
{
    auto form = openForm();
    takeHousehold(*form, "H2", room10_);
    fillTerms(*form);
    // Another workstation links the meter to another household meanwhile.
    data::meters::MeterLinkRecord other;
    // This link is stored after the form has taken its household, so the form still regards H2 as
    // free. The conflict can only be found at the moment of saving.
    other.household = li_;
    other.meter = "H2";
    other.kind = "电表";
    other.startMonth = "202501";
    ASSERT_EQ(data::meters::SaveMeterLink(db(), other), data::meters::LinkSaved::Inserted);
    form->Command8_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"表具【H2】已有未终止的业户关联,不能重复设置!"}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 = 'H2'").toInt(), 1);
    EXPECT_EQ(form->TreeView1->findNode("DH2")->text(), "H2") << "the node changes only after a store";
}

TEST_F(MeterLinksTest, EndingAndDeleting)
{
    // The pair has an ended row and a current one, because ending and deleting apply to both.
    const qint64 ended = addLink(li_, "H3", "2024-06-30");
    addLink(li_, "H3");
    auto form = openForm();
    clickMeter(*form, "H3");
    // Opens the panel for the end date and locks Frame1 until the panel is left. The handler is
    // called directly, so it runs whatever state the button is in.
    form->Command2_Click();
    EXPECT_FALSE(form->Frame1->isEnabled());
    EXPECT_EQ(form->Text2->text(), "H3 【阳光路5号9室李】");
    form->DTPicker1->setDate(QDate(2025, 2, 28));
    form->Command10_Click();
    EXPECT_TRUE(form->Frame1->isEnabled());
    // Both rows get the new end date, also the one that had ended on 2024-06-30.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元表具设置 WHERE 终止日期 = '2025-02-28'").toInt(), 2);

    // The reading hangs on the row that ended first. It is enough to block deleting the whole
    // pair.
    exec("INSERT INTO 单元抄表信息 (设置ID, 年月, 表具编号) VALUES (?, '202405', 'H3')", {ended});
    clickMeter(*form, "H3");
    messages_.clear();
    messages_.answer(vb::vbYes);
    form->Command9_Click();
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[0].text, "您确定删除 H3 【阳光路5号9室李】关联设置?\n（如数据没有问题，请使用终止功能）");
    EXPECT_EQ(messages_.shown()[1].text, "该关联已有抄表记录,不能删除,请使用终止功能!");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元表具设置").toInt(), 2);
    // The refused delete leaves the node as it was, still carrying its household ID.
    EXPECT_NE(form->TreeView1->findNode("DH3")->tag(), "0");

    exec("DELETE FROM 单元抄表信息");
    clickMeter(*form, "H3");
    messages_.answer(vb::vbYes);
    form->Command9_Click();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元表具设置").toInt(), 0) << "ended rows of the pair go too";
}

TEST_F(MeterLinksTest, HouseholdChoiceRefusalsAndQuestions)
{
    addLink(chen_, "H1");
    auto form = openForm();
    clickMeter(*form, "N1");
    // The attribute disappears while the form is open. N1 is clicked again before Command1, which
    // must then refuse to open the choice of households.
    exec("DELETE FROM 表具属性设置 WHERE 编号 = '0001'");
    clickMeter(*form, "N1");
    form->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"表具【N1】的属性未设置，不能与业户关联！\r\n请去进行表具设置!"}));

    messages_.clear();
    clickMeter(*form, "H2");
    form->Command1_Click();
    form->TreeView2->clickNode(form->TreeView2->findNode(QString::number(room8_) + "S"));
    form->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择业户室号!"})) << "a room without current household";
    messages_.clear();
    form->TreeView2->clickNode(form->TreeView2->findNode(QString::number(room10_) + "S"));
    // 陈 already has H1, so taking the room asks first. With No the panel stays open for another
    // choice, and there is nothing to save yet.
    messages_.answer(vb::vbNo);
    form->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"选择的业户已有关联表具,\r\n是否增加新的关联表具?"}));
    EXPECT_TRUE(form->Picture1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Command8->isEnabled());
}

// A link counts from its start month up to, but not including, the month of its end date. With
// start 202401 and end 2024-03-15, month 202402 is in force and 202403 is not. A link that starts
// and ends in 202402 is not in force even in that month. The function for one link and the
// database query must agree in each case.
TEST_F(MeterLinksTest, LinksInForceByMonth)
{
    struct Case {
        QString start, end, month;
        bool inForce;
    };
    const std::vector<Case> cases = {
        {"202401", "", "202312", false}, {"202401", "", "202401", true},          {"202401", "", "209912", true},
        {"202401", "2024-03-15", "202402", true}, {"202401", "2024-03-15", "202403", false},
        {"202401", "2024-03-15", "202404", false}, {"202402", "2024-02-01", "202402", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.start + " " + c.end + " " + c.month).toStdString());
        EXPECT_EQ(data::meters::LinkInForce(c.start, c.end, c.month), c.inForce);
        // Removes the rows of the previous case, including the water meter's.
        exec("DELETE FROM 单元表具设置");
        const qint64 id = addLink(chen_, "H1", c.end, c.start);
        // This water meter link starts long before the months tested and gets no end date, so it
        // would show up in each result if the query ignored the kind.
        exec("INSERT INTO 单元表具设置 (ZH_ID, 表具编号, 表具种类, 起始年月) VALUES (1, 'W', '水表', '200001')");
        EXPECT_EQ(data::meters::LinksInForce(db(), "电表", c.month),
                  c.inForce ? std::vector<qint64>{id} : std::vector<qint64>{});
    }
}

TEST_F(MeterLinksTest, EnterOrderAndDraggedPanels)
{
    auto form = openForm();
    form->show();
    // Widgets get the keyboard focus only in an active window; without this hasFocus() would stay
    // false.
    QApplication::setActiveWindow(form.get());
    // Enter moves to the next field: 0 to 1, 5 to 6, 7 to 8. Fields 6 and 8 keep the focus.
    for (int from : {0, 5, 7}) {
        form->Text1[size_t(from)]->setFocus();
        QTest::keyClick(form->Text1[size_t(from)], Qt::Key_Return);
        EXPECT_TRUE(form->Text1[size_t(from == 7 ? 8 : from + 1)]->hasFocus()) << from;
    }
    for (int still : {6, 8}) {
        form->Text1[size_t(still)]->setFocus();
        QTest::keyClick(form->Text1[size_t(still)], Qt::Key_Return);
        EXPECT_TRUE(form->Text1[size_t(still)]->hasFocus()) << still;
    }

    form->Picture2->placeAndShow();
    const QPoint placed = form->Picture2->pos();
    EXPECT_EQ(placed.x(), (form->width() - form->Picture2->width()) / 2);
    // Positions are relative to the panel. Dragging from (10,10) to (40,25) moves it by (30,15),
    // and the release at the same point must not move it further.
    QTest::mousePress(form->Picture2, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(form->Picture2, QPoint(40, 25));
    QTest::mouseRelease(form->Picture2, Qt::LeftButton, {}, QPoint(40, 25));
    EXPECT_EQ(form->Picture2->pos(), placed + QPoint(30, 15));
    // Closing the panel this way also leaves Frame1 usable.
    form->Image2_Click(1);
    EXPECT_FALSE(form->Picture2->isVisible());
    EXPECT_TRUE(form->Frame1->isEnabled());
}
