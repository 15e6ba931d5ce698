// The configuration editor: the configuration tree and panel with its numbering, the items pane
// with its cell editors, and the category and unit list panels.
#include "RentalFixture.h"
#include "platform/FlexGrid.h"

#include "charges/rental/frm公租房套内设备设施及家俱设置.h"
#include "platform/Clock.h"
#include "platform/db/PlainNumber.h"

// Drives the configuration editor through its widgets and click handlers and checks both what the
// widgets show and what the tables hold. open() builds the screen and chooses an office, click()
// and clickItem() pick a tree node or a grid cell, and enterText() types into the open cell
// editor. The tree and the choice lists are read when an office is chosen, so a test inserts its
// rows before open() or calls choose() again afterwards. The helpers share one screen, and the
// message boxes it raises are recorded in messages_, which tests clear before checking a single
// message.
class ConfigurationEditorTest : public RentalFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the insert below needs its database.
        RentalFixture::SetUp();
        // The clock is pinned so that the start date stored for a new configuration is
        // predictable: it must read 2026-03-05.
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        // A second office in another department, D2. It is offered while the audit right is set
        // and not without it, and it has no configurations, so choosing it leaves just the two
        // kind nodes in the tree.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('08', '八号管理处', 1, 'D2')");
    }
    // Each call replaces the screen, so a widget or node pointer taken from an earlier one is dead
    // afterwards. An empty office leaves nothing chosen, which is the state right after start.
    frm公租房套内设备设施及家俱设置& open(const QString& office = "07")
    {
        screen = std::make_unique<frm公租房套内设备设施及家俱设置>();
        if (!office.isEmpty()) choose(office);
        return *screen;
    }
    // Choosing the office already chosen runs the choice again.
    void choose(const QString& office)
    {
        // The space after the code makes the match end at the whole code: "07 " finds "07 七号管理处"
        // but would not find an office numbered 070.
        const int index = screen->Combo1->findText(office + ' ', Qt::MatchStartsWith);
        // A changed index runs the office's click handler by itself, as the filled tree after
        // open() shows. With the index unchanged the handler is called by hand, so that rows
        // inserted since the last choice are read.
        if (index == screen->Combo1->ListIndex()) screen->Combo1_Click();
        else screen->Combo1->setListIndex(index);
    }
    // The kinds have the keys B and Z; a configuration has P followed by its number, so 07-0002 is
    // found as P07-0002.
    TreeNode* node(const QString& key) { return screen->TreeView1->findNode(key); }
    // The assertion leaves just this helper when the key is missing; the calling test carries on
    // with whatever node was chosen before.
    void click(const QString& key)
    {
        TreeNode* n = node(key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        // The selection is set before the handler runs, as with a real click, so the handler finds
        // the same node in the tree and in its argument.
        screen->TreeView1->setSelectedNode(n);
        screen->TreeView1_NodeClick(n);
    }
    // The keys come in tree order, so comparing the result checks sorting as well as membership.
    // The key must name an existing node, since it is used unchecked.
    QStringList childKeys(const QString& key)
    {
        QStringList keys;
        for (int i = 0; i < node(key)->children(); ++i) keys << node(key)->childNode(i)->key();
        return keys;
    }
    // The handler takes no arguments and works on the grid's current cell, so row and column must
    // be set before it is called. Row 0 is the heading; items start at row 1.
    void clickItem(int row, int col)
    {
        screen->MSFlexGrid1->setRow(row);
        screen->MSFlexGrid1->setCol(col);
        screen->MSFlexGrid1_Click();
    }
    // The handler takes the key code by reference and may change it, so it needs a variable. The
    // changed value is dropped here; the test of the quantity keys calls the handler directly to
    // see it.
    void key(int code)
    {
        int k = code;
        screen->Text9_KeyPress(k);
    }
    // Key 13 is Enter: it takes the text into the current cell and moves on to the next column, or
    // saves the item when the cell is the remark in column 8. The grid must already stand on a
    // text column.
    void enterText(const QString& text)
    {
        screen->Text9->setText(text);
        key(13);
    }
    // Columns 1 to 8 are the item's data. The running number in column 0 and the record's ID in
    // column 9 are left out by default.
    QStringList itemCells(int row, int last = 8)
    {
        QStringList cells;
        for (int c = 1; c <= last; ++c) cells << screen->MSFlexGrid1->textMatrix(row, c);
        return cells;
    }
    QStringList entries(const ComboBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.ListCount(); ++i) texts << list.List(i);
        return texts;
    }
    // Kind 1 is a category and kind 0 a form; both live in the same table. A row with ended set to
    // 1 must not be offered for choice.
    qint64 addCategory(const QString& office, const QString& content, int kind = 1, int ended = 0)
    {
        return db().insert("INSERT INTO 公租房配套设备类别及形式 (管理处, 内容, 类别, 终止) VALUES (?, ?, ?, ?)",
                           {office, content, kind, ended});
    }
    // Owner 1 makes the row a property owner, offered in Combo4; 0 makes it a maintenance unit,
    // offered in Combo5.
    qint64 addUnit(const QString& office, const QString& name, int owner, int ended = 0)
    {
        return db().insert("INSERT INTO 公租房配套设备产权及维修单位设置 (管理处, 产权, 名称, 联系电话, 联系人, 终止) "
                           "VALUES (?, ?, ?, '123', '老王', ?)",
                           {office, owner, name, ended});
    }
    // Pass 1 as firstRow for a grid with a heading row, and 0 for the category grid, MSFlexGrid2,
    // whose data starts in row 0.
    QStringList listColumn(const FlexGrid& grid, int col, int firstRow)
    {
        QStringList cells;
        for (int r = firstRow; r < grid.rows(); ++r) cells << grid.textMatrix(r, col);
        return cells;
    }

    // Declared before the screen so that it is destroyed after it: members are destroyed in
    // reverse order, and the fixed time stays in force for the screen's whole life.
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<frm公租房套内设备设施及家俱设置> screen;
};

TEST_F(ConfigurationEditorTest, OfficesAndTheTreeOfCurrentConfigurationsUnderTheirKinds)
{
    // Its end date lies before the fixed day, so this configuration must not appear in the tree.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处, 终止日期) "
         "VALUES ('07-0009', '旧配置', '一房', '标配', '07', '2025-01-01')");
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处) VALUES ('A02', '杂项', '通用', '', '07')");
    // This goes in after the fixture's B01, so finding PA01 ahead of PB01 shows that the tree
    // sorts by number and not by order of insertion.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处) VALUES ('A01', '二房标配', '二房', '标配', '07')");
    open("");
    EXPECT_EQ(entries(*screen->Combo1), (QStringList{"07 七号管理处", "08 八号管理处"}));
    EXPECT_EQ(screen->Combo1->ListIndex(), -1);
    for (QPushButton* b : {screen->Command5, screen->Command10, screen->Command12, screen->Command13, screen->Command1})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    choose("07");
    EXPECT_EQ(screen->TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(node("B")->text(), "标准配置");
    EXPECT_EQ(node("Z")->text(), "租赁设备");
    EXPECT_TRUE(node("B")->isExpanded() && node("Z")->isExpanded());
    EXPECT_EQ(childKeys("B"), (QStringList{"PA01", "PB01"}));
    // Any form but 标配, empty included, is listed with the rental sets.
    EXPECT_EQ(childKeys("Z"), (QStringList{"PA02", "PZ01"}));
    EXPECT_EQ(node("PA01")->text(), "A01 二房标配 [二房]");
    EXPECT_EQ(node("PA01")->image(), 2);
    // Command1 is missing from this list because it adds items: it is enabled once a configuration
    // is clicked, not by the office alone.
    for (QPushButton* b : {screen->Command5, screen->Command10, screen->Command12, screen->Command13})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    choose("08");
    EXPECT_EQ(screen->TreeView1->nodeCount(), 2);

    // Without the right, the department's offices only.
    currentUser().gProjectAuditRight = false;
    // A new screen is built so that the office list is filled again under the changed right.
    open("");
    EXPECT_EQ(entries(*screen->Combo1), QStringList{"07 七号管理处"});
}

// The panel has two modes, told apart by the caption of Command6: 新增 means an existing
// configuration is being edited, 取消新增 means a new one is being entered.
TEST_F(ConfigurationEditorTest, ThePanelsModesFollowTheTreeAndItsButtons)
{
    open();
    // Opened before any node is clicked: existing mode with empty boxes, and 确定 saves nothing.
    screen->Command5_Click();
    EXPECT_FALSE(screen->Picture1->isHidden());
    EXPECT_EQ(screen->Command6->text(), "新增");
    // Both boxes are filled so that the checks for a blank name or flat type cannot be what stops
    // the save.
    screen->Text5->setText("名");
    screen->Text6->setText("房");
    const int before = count("公租房套内配套设备表");
    screen->Command7_Click();
    EXPECT_EQ(count("公租房套内配套设备表"), before);

    // A kind node puts the panel in new mode with the form already set: 租赁 for Z, 标配 for B.
    click("Z");
    EXPECT_EQ(screen->Text4->text(), "<保存时自动生成>");
    EXPECT_EQ(screen->Text5->text(), "");
    EXPECT_EQ(screen->Text10->text(), "租赁");
    EXPECT_EQ(screen->Command6->text(), "取消新增");
    EXPECT_TRUE(screen->Command7->isEnabled());
    EXPECT_FALSE(screen->Command8->isEnabled());
    EXPECT_FALSE(screen->Command10->isEnabled());
    // 取消新增 without a chosen configuration stays in new mode.
    screen->Command6_Click();
    EXPECT_EQ(screen->Command6->text(), "取消新增");

    click("PB01");
    EXPECT_EQ(screen->chosenConfiguration(), "PB01");
    EXPECT_EQ(screen->Command6->text(), "新增");
    EXPECT_EQ((QStringList{screen->Text4->text(), screen->Text5->text(), screen->Text6->text(), screen->Text10->text()}),
              (QStringList{"B01", "一房标配", "一房", "标配"}));
    EXPECT_TRUE(screen->Command8->isEnabled());
    EXPECT_TRUE(screen->Command10->isEnabled());

    // With a configuration chosen, 新增 blanks the name but keeps the form, here 标配 from PB01.
    // Pressing the button again returns to PB01 and fills the boxes from it.
    screen->Command6_Click();
    EXPECT_EQ(screen->Command6->text(), "取消新增");
    EXPECT_EQ(screen->Text4->text(), "<保存时自动生成>");
    EXPECT_EQ(screen->Text5->text(), "");
    EXPECT_EQ(screen->Text10->text(), "标配");
    screen->Command6_Click();
    EXPECT_EQ(screen->Command6->text(), "新增");
    EXPECT_EQ(screen->Text5->text(), "一房标配");

    // Opening the panel fills the boxes again from the chosen configuration, so a change that was
    // typed but not confirmed is lost.
    screen->Text5->setText("改了没存");
    screen->Command5_Click();
    EXPECT_EQ(screen->Text5->text(), "一房标配");

    // The item grid's click and a new office hide the panel; the boxes stay as they were.
    clickItem(1, 2);
    EXPECT_TRUE(screen->Picture1->isHidden());
    screen->Command5_Click();
    choose("08");
    EXPECT_TRUE(screen->Picture1->isHidden());
    EXPECT_EQ(screen->chosenConfiguration(), "");
    EXPECT_EQ(screen->Text4->text(), "B01");
    EXPECT_EQ(screen->Text10->text(), "标配");
}

TEST_F(ConfigurationEditorTest, ConfirmChecksCreatesAndRenames)
{
    // A number another workstation took is passed over.
    auto other = Db::open(connectionString());
    // The row takes the number 07-0001 without setting a 流水号, so the clash shows only in the
    // number itself. The configuration created below must therefore become 07-0002 with serial 2.
    other->exec("INSERT INTO 公租房套内配套设备表 (配套编号, 管理处) VALUES ('07-0001', '07')");

    open();
    // One box is blank in each case, so each message belongs to one check. Spaces alone count as
    // blank.
    const struct {
        QString name, flatType, message;
    } checks[] = {{"", "一房", "请输入类别名称"}, {"   ", "一房", "请输入类别名称"}, {"名", "", "请输入对于房型"}, {"名", " ", "请输入对于房型"}};
    click("B");
    for (const auto& c : checks) {
        messages_.clear();
        screen->Text5->setText(c.name);
        screen->Text6->setText(c.flatType);
        screen->Command7_Click();
        EXPECT_EQ(messages_.texts(), QStringList{c.message}) << c.name.toStdString() << '/' << c.flatType.toStdString();
    }
    // The fixture's two configurations and the other workstation's row make three, so the refused
    // attempts stored nothing.
    EXPECT_EQ(count("公租房套内配套设备表"), 3);

    // The spaces around the name matter: the blank check ignores them, but the name is stored
    // exactly as typed.
    screen->Text5->setText(" 三房标配 ");
    screen->Text6->setText("三房");
    screen->Command7_Click();
    EXPECT_EQ(screen->Text4->text(), "07-0002");
    // After the save the panel is in existing mode on the new configuration, so the next 确定
    // changes that row instead of creating another.
    EXPECT_EQ(screen->Command6->text(), "新增");
    EXPECT_TRUE(screen->Command8->isEnabled());
    EXPECT_EQ(screen->chosenConfiguration(), "P07-0002");
    EXPECT_EQ(screen->TreeView1->selectedNode(), node("P07-0002"));
    EXPECT_EQ(node("P07-0002")->parentNode(), node("B"));
    const auto row = db().queryOne("SELECT * FROM 公租房套内配套设备表 WHERE 配套编号 = '07-0002'");
    EXPECT_EQ(row->text("配套名称"), " 三房标配 ");
    EXPECT_EQ(row->toInt("流水号"), 2);
    EXPECT_EQ(row->text("开始日期"), "2026-03-05");
    EXPECT_EQ(row->text("形式"), "标配");

    // Renamed in existing mode: the node shows it at once; an office chosen again reads it back.
    screen->Text5->setText("三房新标配");
    screen->Text6->setText("三房两厅");
    screen->Command7_Click();
    EXPECT_EQ(node("P07-0002")->text(), "07-0002 三房新标配 [三房两厅]");
    choose("07");
    EXPECT_EQ(node("P07-0002")->text(), "07-0002 三房新标配 [三房两厅]");

    // A set of another form saved from under 租赁设备 becomes 租赁.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处) VALUES ('A02', '杂项', '通用', '其他', '07')");
    choose("07");
    click("PA02");
    // The box shows 租赁 although the row still holds 其他, so confirming without touching anything
    // changes the stored form.
    EXPECT_EQ(screen->Text10->text(), "租赁");
    screen->Command7_Click();
    EXPECT_EQ(db().scalar("SELECT 形式 FROM 公租房套内配套设备表 WHERE 配套编号 = 'A02'").toString(), "租赁");

    // The last serial refuses another configuration.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 管理处, 流水号) VALUES ('07-32767', '07', 32767)");
    click("Z");
    screen->Text5->setText("满");
    screen->Text6->setText("满");
    messages_.clear();
    // With 32767 stored, the next serial would be 32768, which is refused. The full row was
    // inserted after the office was last chosen and still counts.
    screen->Command7_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"流水号已满，不能新增配套类别"});
    EXPECT_EQ(screen->Command6->text(), "取消新增");
}

TEST_F(ConfigurationEditorTest, ANewConfigurationNeedsAKind)
{
    open();
    // Going through Command5 and Command6 reaches new mode without a click on a kind node, so no
    // form is set and the save must ask for one.
    screen->Command5_Click();
    screen->Command6_Click();
    screen->Text5->setText("无形式");
    screen->Text6->setText("一房");
    screen->Command7_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请先选择标准配置或租赁设备"});
    EXPECT_EQ(count("公租房套内配套设备表"), 2);
}

TEST_F(ConfigurationEditorTest, AConfigurationsItemsLoadSortedAndAnEmptyOneStartsAdding)
{
    addConfigurationItem("B01", "电器", "电视", "", "台", "1.50");
    open();
    click("PB01");
    EXPECT_EQ((QStringList{screen->Text1->text(), screen->Text2->text(), screen->Text3->text()}),
              (QStringList{"B01", "一房标配", "一房"}));
    // The heading, the fixture's two items and the one added here. The test stops if a row is
    // missing, as the checks below read cells by row.
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 4);
    // By category, then name.
    EXPECT_EQ(listColumn(*screen->MSFlexGrid1, 1, 1), (QStringList{"家具", "电器", "电器"}));
    // The expected order is that of character codes, not pinyin: 家 is U+5BB6, 电 U+7535 and 空
    // U+7A7A, so 家具 stands before 电器 and 电视 before 空调. By pinyin, 电器 would come first.
    EXPECT_EQ(listColumn(*screen->MSFlexGrid1, 2, 1), (QStringList{"床", "电视", "空调"}));
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(1, 0), "1");
    // Nulls read back as empty cells, the quantity as its plain number.
    EXPECT_EQ(itemCells(2), (QStringList{"电器", "电视", "", "台", "1.5", "", "", ""}));
    EXPECT_EQ(screen->Command1->text(), "新增");
    EXPECT_TRUE(screen->Command1->isEnabled());
    EXPECT_FALSE(screen->Command2->isEnabled());

    // 新增 then 取消新增 drops the unsaved row.
    screen->Command1_Click();
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 5);
    // The screen itself is not shown in these tests, and in Qt isVisible() is false for a child of
    // a hidden window. isVisibleTo() tells whether the widget would appear if the screen were
    // shown.
    EXPECT_TRUE(screen->Combo2->isVisibleTo(screen.get()));
    clickItem(2, 3);
    EXPECT_EQ(messages_.texts(), QStringList{"新增状态下不能选择其他行"});
    EXPECT_TRUE(screen->Text9->isHidden());
    screen->Command1_Click();
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(screen->Command1->text(), "新增");
    EXPECT_FALSE(screen->Command2->isEnabled());

    // An empty configuration starts adding on its first cell, and cannot cancel its only row.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处) VALUES ('B02', '空', '一房', '标配', '07')");
    choose("07");
    click("PB02");
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->Command1->text(), "取消新增");
    EXPECT_TRUE(screen->Command2->isEnabled());
    EXPECT_EQ(screen->MSFlexGrid1->col(), 1);
    EXPECT_TRUE(screen->Combo2->isVisibleTo(screen.get()));
    screen->Command1_Click();
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->Command1->text(), "取消新增");

    // A kind node empties the pane.
    click("Z");
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(screen->Text1->text(), "");
    EXPECT_FALSE(screen->Command1->isEnabled());
}

TEST_F(ConfigurationEditorTest, AnItemIsEnteredLeftToRightAndSavedOnTheRemark)
{
    addCategory("07", "家具");
    addCategory("07", "灯具", 1, 1);
    addUnit("07", "市住房公司", 1);
    addUnit("07", "旧产权", 1, 1);
    addUnit("07", "维修一公司", 0);
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处) VALUES ('B02', '空', '一房', '标配', '07')");
    open();
    // Ended look-up rows are not offered; owners and units carry their ID.
    EXPECT_EQ(entries(*screen->Combo2), QStringList{"家具"});
    EXPECT_EQ(entries(*screen->Combo4), QStringList{"市住房公司"});
    EXPECT_EQ(entries(*screen->Combo5), QStringList{"维修一公司"});
    EXPECT_EQ(screen->Combo4->ItemData(0).toLongLong(),
              db().scalar("SELECT ID FROM 公租房配套设备产权及维修单位设置 WHERE 名称 = '市住房公司'").toLongLong());

    click("PB02");
    // Picking from a list moves on just as Enter does in a text cell. The walk is category, name,
    // model, unit and quantity in columns 1 to 5, owner and maintenance unit from lists in 6 and
    // 7, and the remark in 8.
    screen->Combo2->setListIndex(0);
    EXPECT_EQ(screen->MSFlexGrid1->col(), 2);
    EXPECT_TRUE(screen->Text9->isVisibleTo(screen.get()));
    enterText("衣柜");
    enterText("");
    enterText("个");
    EXPECT_EQ(screen->MSFlexGrid1->col(), 5);
    enterText("2.5");
    EXPECT_EQ(screen->MSFlexGrid1->col(), 6);
    EXPECT_TRUE(screen->Combo4->isVisibleTo(screen.get()));
    screen->Combo4->setListIndex(0);
    screen->Combo5->setListIndex(0);
    EXPECT_EQ(screen->MSFlexGrid1->col(), 8);
    // Enter on the remark saves the item even when the remark is empty. Empty optional cells are
    // stored as Null, not as empty text.
    enterText("");
    const auto stored = db().queryOne("SELECT * FROM 公租房套内配套设备详细表 WHERE 配套编号 = 'B02'");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->text("名称"), "衣柜");
    // The quantity is compared as a plain number, so trailing zeros in the stored value make no
    // difference.
    EXPECT_EQ(PlainNumber(stored->value("数量")), "2.5");
    EXPECT_EQ(stored->text("产权人"), "市住房公司");
    EXPECT_EQ(stored->text("维修单位"), "维修一公司");
    EXPECT_TRUE(stored->isNull("规格型号"));
    EXPECT_TRUE(stored->isNull("备注"));
    EXPECT_TRUE(stored->isNull("形式"));
    // The saved row takes over the new record's ID in column 9, which ties the grid row to its
    // record.
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(1, 9), stored->text("ID"));
    // Adding goes on in a new row with the category list open.
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(screen->MSFlexGrid1->row(), 2);
    EXPECT_EQ(screen->Command1->text(), "取消新增");
    EXPECT_TRUE(screen->Combo2->isVisibleTo(screen.get()));
    EXPECT_TRUE(screen->Text9->isHidden());

    // An item naming an ended category keeps it until another is picked.
    addConfigurationItem("B02", "灯具", "吊灯", "", "盏", "1");
    click("PB02");
    // The list starts at grid row 1, so index 0 means row 1. A missing name gives -1 + 1 = 0,
    // which the next line catches before the heading row is clicked.
    const int lamp = listColumn(*screen->MSFlexGrid1, 2, 1).indexOf("吊灯") + 1;
    ASSERT_GT(lamp, 0);
    clickItem(lamp, 1);
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(lamp, 1), "灯具");
    EXPECT_EQ(screen->Combo2->ListIndex(), -1);
    // A saved item keeps its place in the grid and its configuration and form in the table.
    clickItem(lamp, 2);
    // The text is left in the open editor without Enter, so the save has to take it from there and
    // not just from the grid.
    screen->Text9->setText("壁灯");
    screen->Command2_Click();
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(lamp, 2), "壁灯");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 公租房套内配套设备详细表 WHERE 名称 = '壁灯' AND 配套编号 = 'B02' AND 形式 = '标配'").toInt(), 1);
}

TEST_F(ConfigurationEditorTest, IncompleteRowsAndTheQuantityKeys)
{
    open();
    click("PB01");
    const int items = count("公租房套内配套设备详细表");
    const struct {
        int col;
        QString text;
    } blanks[] = {{1, ""}, {2, ""}, {4, ""}, {5, ""}, {5, "-"}};
    // Category, name, unit and quantity are required, and a lone minus sign is no quantity. Each
    // cell is put back after its turn, so that a single cell is wrong in each round.
    for (const auto& b : blanks) {
        SCOPED_TRACE(b.col);
        messages_.clear();
        const QString kept = screen->MSFlexGrid1->textMatrix(1, b.col);
        screen->MSFlexGrid1->setTextMatrix(1, b.col, b.text);
        clickItem(1, 2);
        screen->Command2_Click();
        EXPECT_EQ(messages_.texts(), QStringList{"数据不完整，请核对！"});
        screen->MSFlexGrid1->setTextMatrix(1, b.col, kept);
    }
    EXPECT_EQ(count("公租房套内配套设备详细表"), items);

    clickItem(1, 5);
    // The editor already holds a decimal point, so a second one is refused in the quantity column.
    screen->Text9->setText("1.5");
    const struct {
        int col;
        QChar typed;
        bool passes;
        QString message;
    } keys[] = {{5, '7', true, ""}, {5, '-', true, ""}, {5, '.', false, "小数点已经存在"},
                {5, 'a', false, "只能输入数字和小数点"}, {2, 'a', true, ""}, {2, '.', true, ""}};
    for (const auto& k : keys) {
        messages_.clear();
        // Only the column changes and the text stays 1.5. The same second point therefore passes
        // in column 2, which shows that the key rules belong to the quantity.
        screen->MSFlexGrid1->setCol(k.col);
        int code = k.typed.unicode();
        screen->Text9_KeyPress(code);
        // The handler swallows a key by setting its code to 0. A minus sign passes here even
        // though it is refused on saving when it stands alone.
        EXPECT_EQ(code != 0, k.passes) << k.col << ' ' << QString(k.typed).toStdString();
        EXPECT_EQ(messages_.texts().join(""), k.message);
    }
}

TEST_F(ConfigurationEditorTest, TheCategoryListAddsSavesEndsAndRefillsTheChoiceList)
{
    open();
    // No category: the panel opens adding its only row, which 取消 keeps and 关闭 leaves the list empty.
    screen->Command10_Click();
    EXPECT_FALSE(screen->Picture3->isHidden());
    EXPECT_EQ(screen->Label1_8->text(), "类别设置");
    // This grid has no heading, so the one row is the blank row being added.
    EXPECT_EQ(screen->MSFlexGrid2->rows(), 1);
    EXPECT_EQ(screen->Command16->text(), "取消");
    EXPECT_TRUE(screen->Text7->isVisibleTo(screen.get()));
    screen->Command16_Click();
    EXPECT_EQ(screen->Command16->text(), "取消");
    screen->Command17_Click();
    EXPECT_TRUE(screen->Picture3->isHidden());
    EXPECT_EQ(screen->Combo2->ListCount(), 0);

    const qint64 furniture = addCategory("07", "家具");
    const qint64 electric = addCategory("07", "电器");
    const qint64 lamps = addCategory("07", "灯具");
    // Kind 0 makes this a form, so it must stay out of the category list opened next.
    addCategory("07", "标配", 0);
    screen->Command10_Click();
    EXPECT_EQ(listColumn(*screen->MSFlexGrid2, 0, 0), (QStringList{"家具", "电器", "灯具"}));
    EXPECT_EQ(screen->Command16->text(), "新增");
    EXPECT_FALSE(screen->Command15->isEnabled());

    // Adding: other rows refused, closing refused (the choice list left empty), then saved.
    screen->Command16_Click();
    screen->MSFlexGrid2->setRow(0);
    screen->MSFlexGrid2_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"新增状态，不能选择其他类别设置"});
    // The refused click puts the grid back on the row being added: the three saved categories fill
    // rows 0 to 2, the new one is row 3.
    EXPECT_EQ(screen->MSFlexGrid2->row(), 3);
    screen->Command17_Click();
    EXPECT_EQ(messages_.texts().last(), "新增内容状态不能关闭");
    EXPECT_FALSE(screen->Picture3->isHidden());
    EXPECT_EQ(screen->Combo2->ListCount(), 0);
    screen->Text7->setText("卫浴");
    screen->Command15_Click();
    const auto added = db().queryOne("SELECT * FROM 公租房配套设备类别及形式 WHERE 内容 = '卫浴'");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text("管理处"), "07");
    EXPECT_EQ(added->toInt("类别"), 1);
    EXPECT_EQ(screen->MSFlexGrid2->textMatrix(3, 1), added->text("ID"));
    EXPECT_EQ(screen->Command16->text(), "新增");
    EXPECT_TRUE(screen->Command14->isEnabled());

    // Editing a row saves its name by key.
    screen->MSFlexGrid2->setRow(0);
    screen->MSFlexGrid2_Click();
    EXPECT_EQ(screen->Text7->text(), "家具");
    screen->Text7->setText("家私");
    screen->Command15_Click();
    EXPECT_EQ(db().scalar("SELECT 内容 FROM 公租房配套设备类别及形式 WHERE ID = ?", {furniture}).toString(), "家私");

    // Ending the middle row: asked by name; No keeps it, Yes removes it and disables 确定.
    screen->MSFlexGrid2->setRow(1);
    screen->MSFlexGrid2_Click();
    messages_.clear();
    // The answer has to be set before the click, because the question is asked and answered inside
    // the handler.
    messages_.answer(vb::vbNo);
    screen->Command14_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "确认要终止电器的设置？");
    EXPECT_EQ(messages_.shown()[0].buttons(), vb::vbYesNo);
    EXPECT_EQ(screen->MSFlexGrid2->rows(), 4);
    messages_.answer(vb::vbYes);
    screen->Command14_Click();
    EXPECT_EQ(db().scalar("SELECT 终止 FROM 公租房配套设备类别及形式 WHERE ID = ?", {electric}).toInt(), 1);
    EXPECT_EQ(listColumn(*screen->MSFlexGrid2, 0, 0), (QStringList{"家私", "灯具", "卫浴"}));
    // The IDs in column 1 must move up together with the names, or a later save would write to the
    // wrong record. 卫浴 is cut off by mid() because its ID is not kept in a variable here.
    EXPECT_EQ(listColumn(*screen->MSFlexGrid2, 1, 0).mid(0, 2),
              (QStringList{QString::number(furniture), QString::number(lamps)}));
    EXPECT_FALSE(screen->Command15->isEnabled());
    EXPECT_FALSE(screen->Command14->isEnabled());

    screen->Command17_Click();
    EXPECT_TRUE(screen->Picture3->isHidden());
    EXPECT_EQ(entries(*screen->Combo2), (QStringList{"家私", "灯具", "卫浴"}));
    // Four rows inserted above plus 卫浴: ending a category marks its row and does not delete it.
    EXPECT_EQ(count("公租房配套设备类别及形式"), 5);
}

TEST_F(ConfigurationEditorTest, EndingTheOnlyCategoryAndTheFormsList)
{
    addCategory("07", "家具");
    const qint64 form = addCategory("07", "标配", 0);
    open();
    screen->Command10_Click();
    screen->MSFlexGrid2->setRow(0);
    screen->MSFlexGrid2_Click();
    messages_.answer(vb::vbYes);
    screen->Command14_Click();
    // Ending the last category leaves one blank row in adding mode rather than an empty grid.
    EXPECT_EQ(screen->MSFlexGrid2->rows(), 1);
    EXPECT_EQ(screen->MSFlexGrid2->textMatrix(0, 0), "");
    EXPECT_EQ(screen->Command16->text(), "取消");
    EXPECT_TRUE(screen->Command15->isEnabled());
    // Closing is allowed while adding when the blank row is the only one; with saved rows beside
    // it, closing is refused.
    screen->Command17_Click();
    EXPECT_EQ(screen->Combo2->ListCount(), 0);

    // The forms list: its own rows, saved as forms, and closing it leaves the category choices alone.
    choose("07");
    EXPECT_EQ(screen->Combo2->ListCount(), 0);
    addCategory("07", "电器");
    // The office is chosen again so that Combo2 holds 电器. Finding just that entry at the end shows
    // that closing the forms list does not refill the category choices.
    choose("07");
    screen->形式设置();
    EXPECT_EQ(screen->Label1_8->text(), "形式设置");
    EXPECT_EQ(listColumn(*screen->MSFlexGrid2, 1, 0), QStringList{QString::number(form)});
    screen->Command16_Click();
    screen->MSFlexGrid2->setRow(0);
    screen->MSFlexGrid2_Click();
    EXPECT_EQ(messages_.texts().last(), "新增状态，不能选择其他形式设置");
    // A blank form is accepted and stored as empty text, whereas the unit list asks for a name.
    screen->Text7->setText("");
    screen->Command15_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 公租房配套设备类别及形式 WHERE 类别 = 0 AND 内容 = ''").toInt(), 1);
    screen->Command17_Click();
    EXPECT_TRUE(screen->Picture3->isHidden());
    EXPECT_EQ(entries(*screen->Combo2), QStringList{"电器"});
}

TEST_F(ConfigurationEditorTest, TheUnitListWalksWithEnterAndFillsItsChoiceListWithKeys)
{
    // Contract, bank and account have no column in the unit grid. They are filled here to show
    // that a save from the grid leaves them as they were.
    exec("INSERT INTO 公租房配套设备产权及维修单位设置 (管理处, 产权, 名称, 合同编号, 银行, 账号, 终止) "
         "VALUES ('07', 0, '甲维修', 'HT-1', '工行', '6222', 0)");
    // This must run before the other units are added: the query has no condition and relies on the
    // table holding one row.
    const qint64 first = db().scalar("SELECT ID FROM 公租房配套设备产权及维修单位设置").toLongLong();
    const qint64 second = addUnit("07", "乙维修", 0);
    addUnit("07", "丙维修", 0);
    addUnit("07", "丁维修", 0);
    open();
    // No owners: adding the only row; 取消 keeps it, 关闭 leaves the owner choices empty.
    screen->Command12_Click();
    EXPECT_EQ(screen->Label1_9->text(), "产权设置");
    EXPECT_EQ(screen->MSFlexGrid3->rows(), 2);
    EXPECT_EQ(screen->Command19->text(), "取消");
    screen->Command19_Click();
    EXPECT_EQ(screen->MSFlexGrid3->rows(), 2);
    screen->Command20_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请输入单位名称"});
    // Enter walks name, telephone, contact and saves there; empty cells are stored as Null.
    screen->Text8->setText("市住房公司");
    // One variable serves all three key presses, so the handler must leave the code at 13; if it
    // were set to 0, the next press would no longer be Enter.
    int enter = 13;
    screen->Text8_KeyPress(enter);
    EXPECT_EQ(screen->MSFlexGrid3->col(), 2);
    screen->Text8_KeyPress(enter);
    EXPECT_EQ(screen->MSFlexGrid3->col(), 3);
    screen->Text8_KeyPress(enter);
    EXPECT_TRUE(screen->Text8->isHidden());
    const auto owner = db().queryOne("SELECT * FROM 公租房配套设备产权及维修单位设置 WHERE 名称 = '市住房公司'");
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->toInt("产权"), 1);
    EXPECT_TRUE(owner->isNull("联系电话"));
    EXPECT_TRUE(owner->isNull("联系人"));
    EXPECT_EQ(screen->MSFlexGrid3->textMatrix(1, 4), owner->text("ID"));
    screen->Command18_Click();
    EXPECT_EQ(entries(*screen->Combo4), QStringList{"市住房公司"});
    EXPECT_EQ(screen->Combo4->ItemData(0).toLongLong(), owner->toLongLong("ID"));

    screen->Command13_Click();
    EXPECT_EQ(listColumn(*screen->MSFlexGrid3, 1, 1), (QStringList{"甲维修", "乙维修", "丙维修", "丁维修"}));
    EXPECT_EQ(screen->MSFlexGrid3->textMatrix(1, 2), "");
    // A change typed in a cell is what the save writes; contract, bank and account stay.
    screen->MSFlexGrid3->setRow(1);
    screen->MSFlexGrid3->setCol(2);
    screen->MSFlexGrid3_Click();
    screen->Text8->setText("555");
    screen->Command20_Click();
    const auto saved = db().queryOne("SELECT * FROM 公租房配套设备产权及维修单位设置 WHERE ID = ?", {first});
    EXPECT_EQ(saved->text("联系电话"), "555");
    EXPECT_EQ(saved->text("合同编号"), "HT-1");
    EXPECT_EQ(saved->text("账号"), "6222");

    // Adding refuses other rows and closing.
    screen->Command19_Click();
    screen->MSFlexGrid3->setRow(2);
    screen->MSFlexGrid3_Click();
    EXPECT_EQ(messages_.texts().last(), "新增状态不能选择该行");
    // The heading and four units fill rows 0 to 4, so the new unit is in row 5 and the refused
    // click returns there.
    EXPECT_EQ(screen->MSFlexGrid3->row(), 5);
    screen->Command18_Click();
    EXPECT_EQ(messages_.texts().last(), "新增内容状态不能关闭");
    // The refused close has already emptied the choice list; the successful close further down
    // fills it again.
    EXPECT_EQ(screen->Combo5->ListCount(), 0);
    screen->Command19_Click();
    EXPECT_EQ(screen->MSFlexGrid3->rows(), 5);

    // Ending the second of four renumbers the rest.
    screen->MSFlexGrid3->setRow(2);
    screen->MSFlexGrid3->setCol(1);
    screen->MSFlexGrid3_Click();
    messages_.clear();
    messages_.answer(vb::vbYes);
    screen->Command21_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"确认要终止乙维修的设置？"});
    EXPECT_EQ(db().scalar("SELECT 终止 FROM 公租房配套设备产权及维修单位设置 WHERE ID = ?", {second}).toInt(), 1);
    EXPECT_EQ(listColumn(*screen->MSFlexGrid3, 0, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(listColumn(*screen->MSFlexGrid3, 1, 1), (QStringList{"甲维修", "丙维修", "丁维修"}));
    EXPECT_FALSE(screen->Command20->isEnabled());
    screen->Command18_Click();
    EXPECT_EQ(entries(*screen->Combo5), (QStringList{"甲维修", "丙维修", "丁维修"}));
    EXPECT_EQ(screen->Combo5->ItemData(0).toLongLong(), first);
    // Closing the maintenance list refills Combo5 and leaves the owners in Combo4 as they were.
    EXPECT_EQ(entries(*screen->Combo4), QStringList{"市住房公司"});

    // A unit added in the maintenance list is a maintenance unit of the office.
    screen->Command13_Click();
    screen->Command19_Click();
    screen->Text8->setText("戊维修");
    screen->Command20_Click();
    const auto added = db().queryOne("SELECT * FROM 公租房配套设备产权及维修单位设置 WHERE 名称 = '戊维修'");
    ASSERT_TRUE(added);
    // The same panel serves both lists. The button that opened it decides the stored value:
    // Command12 gives 1 for owners, Command13 gives 0 for maintenance units.
    EXPECT_EQ(added->toInt("产权"), 0);
    EXPECT_EQ(added->text("管理处"), "07");
    EXPECT_EQ(screen->MSFlexGrid3->textMatrix(4, 4), added->text("ID"));
    EXPECT_EQ(screen->MSFlexGrid3->textMatrix(4, 0), "");
}

TEST_F(ConfigurationEditorTest, ADatabaseFailureShowsTheNumberedBox)
{
    open();
    // The table is dropped after the office was chosen, so the failure comes from opening the unit
    // list and not from filling the choice lists. The error must end in one message box with the
    // panel still hidden.
    exec("DROP TABLE 公租房配套设备产权及维修单位设置");
    screen->Command12_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_TRUE(screen->Picture4->isHidden());
}
