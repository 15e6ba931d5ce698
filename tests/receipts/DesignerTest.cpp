// The format designer: opening, loading a format, saving it, selecting, editing, dragging,
// adding and deleting elements.
#include "CustomReceiptFixture.h"
#include "platform/FlexGrid.h"
#include "platform/FontChoiceDialog.h"
#include "platform/canvas/CanvasUnits.h"
#include "receipts/format_designer/DesignerPage.h"
#include "receipts/format_designer/frm自定义票据格式设置.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QCheckBox>
#include <QFontComboBox>
#include <QTest>

namespace {

using Designer = frm自定义票据格式设置;

// Drives the designer by calling its event handlers and then compares the places that have to
// agree: list cells, page elements and database. Row 0 of each list is the heading and index 0 of
// Line2, Label2 and Label4 is the template, so row n belongs to page element n and an empty list
// goes with a vector of size 1. The last column of each list holds the stored ID and stays blank
// until the element is saved. Positions and sizes on the page are in mm.
class DesignerTest : public CustomReceiptFixture {
protected:
    // A format of department 0101 with one line, one text and two fields.
    qint64 addDesigned(const QString& name = "收据A")
    {
        // In each field the second value ends up in column 5 of the field list; the numbers after
        // it are left, top and width in mm.
        const qint64 id = addFormat(name, "A1", false, {{"付款人", 0, 20, 20, 40}, {"金额", 1, 100, 40, 30}});
        custom_receipt::FormatElements e;
        // nullopt marks an element that has no stored ID yet, so the write adds it as a new row.
        e.lines.push_back({std::nullopt, 10, 35, 200, 35, 2});
        e.texts.push_back({std::nullopt, "收款收据", 80, 5, "黑体", 16, true});
        custom_receipt::WriteFormatElements(db(), id, e);
        return id;
    }

    // The window is shown and its pending events are handled before the test goes on. isVisible()
    // is true only when the parents are shown as well, and the placing of the page depends on the
    // real size of the canvas area.
    std::unique_ptr<Designer> openDesigner()
    {
        auto s = std::make_unique<Designer>();
        s->resize(1200, 800);
        s->show();
        QApplication::processEvents();
        return s;
    }

    // Selecting a format does not load it. The designer opens with the first format selected, and
    // Command12_Click, the refresh, is what fills the lists and the page.
    std::unique_ptr<Designer> openLoaded()
    {
        addDesigned();
        auto s = openDesigner();
        s->Command12_Click();
        QApplication::processEvents();
        return s;
    }

    // The current cell has to be set before the handler runs, because the handler opens the editor
    // or button for the current row and column. The caller passes the handler since each list has
    // its own.
    static void clickCell(FlexGrid* g, int row, int col, const std::function<void()>& click)
    {
        g->setRow(row);
        g->setCol(col);
        click();
    }

    // Types into a list's cell through its editor and Enter, as the user does.
    static void typeInto(Designer& s, FlexGrid* g, int row, int col, const QString& text)
    {
        g->setRow(row);
        g->setCol(col);
        // The click fills the editor with the cell's old value, so the new text must be set after
        // it and before Enter commits it.
        if (g == s.MSFlexGrid1) {
            s.MSFlexGrid1_Click();
            s.Text1->setText(text);
            s.Text1_Enter();
        } else if (g == s.MSFlexGrid2) {
            s.MSFlexGrid2_Click();
            s.Text2->setText(text);
            s.Text2_Enter();
        } else {
            s.MSFlexGrid3_Click();
            s.Text8->setText(text);
            s.Text8_Enter();
        }
    }

    // The ID column is included. Tests on stored elements cut it off with mid(), as the ID is
    // assigned by the database.
    QStringList row(FlexGrid* g, int r)
    {
        QStringList cells;
        for (int c = 0; c < g->cols(); ++c) cells << g->textMatrix(r, c);
        return cells;
    }
};

TEST_F(DesignerTest, OpensOnTheFirstFormatOrInNewFormatMode)
{
    {
        // This block has no format to open on. It ends before formats are added, so that the
        // second designer below reads them as it opens.
        auto s = openDesigner();
        EXPECT_EQ(s->Command9->text(), "取消新增");
        EXPECT_EQ(s->Combo2->currentText(), "");
        EXPECT_EQ(s->Frames->currentWidget(), s->Frame5);
        // Text3 is the height of the page and Text4 its width, 290 by 210 mm for a new format.
        EXPECT_EQ(s->Text3->text(), "290");
        EXPECT_EQ(s->Text4->text(), "210");
        EXPECT_FALSE(s->Command10->isEnabled());
        EXPECT_FALSE(s->Command11->isEnabled());
        EXPECT_TRUE(s->Picture1->isEnabled());
        EXPECT_TRUE(s->Picture3->isVisible());
        EXPECT_EQ(s->MSFlexGrid3->rows(), 1);
        // The ID column is part of the list but has no width, so the user does not see it.
        EXPECT_EQ(s->MSFlexGrid3->colWidth(9), 0);
        // A page smaller than the area is centred with both bars off; a longer one scrolls.
        s->Text3->setText("100");
        s->Text4->setText("100");
        s->纸张尺寸调整();
        EXPECT_FALSE(s->HScroll1->isEnabled());
        EXPECT_FALSE(s->VScroll1->isEnabled());
        // Equal margins: twice the left margin plus the 100 mm page gives the full width of the
        // area.
        EXPECT_NEAR(s->pageLeftMm() * 2 + 100, pixelsToMm(s->Picture3->width()), 1e-6);
        EXPECT_NEAR(s->pageTopMm() * 2 + 100, pixelsToMm(s->Picture3->height()), 1e-6);
        s->Text3->setText("900");
        s->纸张尺寸调整();
        EXPECT_TRUE(s->VScroll1->isEnabled());
        EXPECT_FALSE(s->HScroll1->isEnabled());
        EXPECT_EQ(s->pageTopMm(), 0);
        // The expected range is computed by PlaceAxis from the actual widget sizes, which depend
        // on style and screen. For the vertical direction the bar that takes up room is the
        // horizontal one, hence its height.
        EXPECT_EQ(s->VScroll1->maximum(), designer::PlaceAxis(pixelsToMm(s->Picture3->height()),
                                                              pixelsToMm(s->HScroll1->height()), 900).scrollMax);
        s->VScroll1->setValue(200);
        // One scroll unit is 1 mm and scrolling down moves the page up, so 200 gives a top of
        // -200.
        EXPECT_EQ(s->pageTopMm(), -200);
        EXPECT_EQ(s->Picture4->y(), mmToPixels(-200));
    }
    addDesigned("收据A");
    addDesigned("收据B");
    addFormat("别的部门", "X", false, {}, "0202");
    auto s = openDesigner();
    // The format of department 0202 is left out of the list, which holds the two of 0101.
    EXPECT_EQ(s->Combo2->ListCount(), 2);
    EXPECT_EQ(s->Combo2->currentText(), "收据A");
    EXPECT_EQ(s->mFormatSettings.size(), 2u);
    // A format is selected but not loaded, so the editing area stays disabled and the page hidden
    // until the refresh.
    EXPECT_FALSE(s->Picture1->isEnabled());
    EXPECT_FALSE(s->Picture3->isVisible());
    EXPECT_EQ(s->Command9->text(), "新增格式");
}

TEST_F(DesignerTest, RefreshListsTheStoredElementsAtTheirMillimetres)
{
    auto s = openLoaded();
    EXPECT_TRUE(s->Picture1->isEnabled());
    EXPECT_TRUE(s->Picture3->isVisible());
    EXPECT_EQ(s->Frames->currentWidget(), s->Frame1);
    EXPECT_EQ(s->Text3->text(), "140");
    EXPECT_EQ(s->Text9->text(), "A1");
    EXPECT_EQ(row(s->MSFlexGrid1, 1).mid(0, 6), QStringList({"1", "10", "35", "200", "35", "2"}));
    EXPECT_EQ(row(s->MSFlexGrid2, 1).mid(0, 7), QStringList({"1", "收款收据", "80", "5", "黑体", "16", "是"}));
    EXPECT_EQ(row(s->MSFlexGrid3, 2).mid(0, 9), QStringList({"2", "金额", "100", "40", "30", "1", "宋体", "9", "否"}));
    EXPECT_FALSE(s->MSFlexGrid3->textMatrix(2, 9).isEmpty());
    // One template and one stored line; the stored one is at index 1, matching its row.
    ASSERT_EQ(s->Line2.size(), 2u);
    EXPECT_DOUBLE_EQ(s->Line2[1].x2, 200);
    ASSERT_EQ(s->Label4.size(), 3u);
    EXPECT_DOUBLE_EQ(s->Label4[2]->left, 100);
    EXPECT_DOUBLE_EQ(s->Label4[2]->width, 30);
    EXPECT_EQ(s->Label4[2]->text(), "金额");
    EXPECT_EQ(s->Label2[1]->font.name, "黑体");

    // Nothing chosen: only new-format mode is left.
    s->Command9_Click();
    s->Combo2->setListIndex(-1);
    // With no format selected there is nothing to load, and the refresh leaves the lists alone:
    // the heading and the one line are still there.
    s->Command12_Click();
    EXPECT_EQ(s->Command9->text(), "新增格式");
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
}

TEST_F(DesignerTest, ARowWithoutItsNumbersIsReported)
{
    const qint64 id = addDesigned();
    // The row gives content and position but no font, size or bold setting, which the text list
    // also shows.
    exec("INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T) VALUES (?, '残缺', 1, 1)", {id});
    auto s = openDesigner();
    // Messages shown while opening are dropped, so the count below covers the refresh alone.
    messages_.clear();
    s->Command12_Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    // Just the start is compared, because the row's ID follows in the message. The page is shown
    // all the same, so one incomplete row does not block the format.
    EXPECT_TRUE(messages_.texts()[0].startsWith("票据自定义格式文字中ID为"));
    EXPECT_TRUE(s->Picture3->isVisible());
}

TEST_F(DesignerTest, SaveChecksInOrderAndStoresOnce)
{
    auto s = openDesigner();
    struct Step { std::function<void()> set; QString message; };
    // The steps build on each other: each one cures the problem reported before it, so the next
    // check in line becomes visible. Changing the order of the checks in the save changes which
    // message comes first.
    const std::vector<Step> steps = {
        {[&] { s->Check2->setChecked(true); s->Text10->setText("0"); }, "请输入自定义票据格式名称"},
        {[&] { s->Combo2->setEditText("新收据"); }, "必须输入票据入库时的每本票据的票据份数"},
        {[&] { s->Text10->setText("50"); }, "请输入新收据的票据类别编号"},
    };
    for (const Step& step : steps) {
        step.set();
        messages_.clear();
        s->Command13_Click();
        EXPECT_EQ(messages_.texts(), QStringList{step.message});
    }
    // None of the refused saves may have left a format row behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式"), 0);

    s->Text9->setText("N1");
    s->Command1_Click();
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 6), "");
    messages_.clear();
    s->Command13_Click();
    // A new format without fields: no reminder, but the payer note.
    EXPECT_EQ(messages_.texts(), QStringList{"您没有设置付款人的字段，完整的票据应该有付款人的字段"});
    EXPECT_EQ(s->Combo2->currentText(), "新收据");
    EXPECT_EQ(s->Command9->text(), "新增格式");
    EXPECT_TRUE(s->Command10->isEnabled());
    // The save writes the new ID into the list. The second save relies on it to update the line;
    // with a blank ID it would add the line again.
    EXPECT_FALSE(s->MSFlexGrid1->textMatrix(1, 6).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式 WHERE 格式名称 = '新收据' AND 部门编号 = '0101' AND 份数 = 50 AND 票据管理 = 1"), 1);

    // Saved again as a loaded format: the fields reminder, and no duplicates.
    messages_.clear();
    s->Command13_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"提醒：\n您还没有设置任何票据内容"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式线"), 1);

    // 地址 alone is a payer field.
    s->Command5_Click();
    s->Command16_Click();
    // The index is looked up by name, so the test does not depend on where the entry stands in the
    // list of names.
    s->List1->setListIndex(int(designer::FieldNames().indexOf("地址")));
    messages_.clear();
    s->Command13_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("|").toStdString();
    // The field got its ID in the save before, so saving again must leave a single row.
    s->Command13_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式内容"), 1);

    // A taken name in new-format mode.
    s->Command9_Click();
    s->Combo2->setEditText("新收据");
    s->Text9->setText("N2");
    messages_.clear();
    s->Command13_Click();
    // In new-format mode an existing name is refused rather than overwritten, so the format count
    // stays at 1.
    EXPECT_EQ(messages_.texts(), QStringList{"新收据已经存在，请输入新的格式名称"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式"), 1);
}

TEST_F(DesignerTest, ConfirmWritesThePageSettingsOnly)
{
    auto s = openLoaded();
    s->Text3->setText("150");
    s->Text4->setText("220");
    s->Text9->setText("B2");
    s->Text10->setText("7");
    s->Check2->setChecked(true);
    // Command10 stores height, width and number prefix. The checkbox and the count of 7 were
    // changed on the screen too, but their columns must still read 0 afterwards.
    s->Command10_Click();
    const auto row = db().queryOne("SELECT 高, 宽, 编号字, 票据管理, 份数 FROM 票据自定义格式");
    EXPECT_DOUBLE_EQ(row->value("高").toDouble(), 150);
    EXPECT_DOUBLE_EQ(row->value("宽").toDouble(), 220);
    EXPECT_EQ(row->text("编号字"), "B2");
    EXPECT_EQ(row->toInt("票据管理"), 0);
    EXPECT_EQ(row->toInt("份数"), 0);
    // The settings held in memory must follow the database. They are compared with float
    // precision.
    EXPECT_FLOAT_EQ(s->mFormatSettings[0].height, 150);
}

TEST_F(DesignerTest, SavesAreRefusedBeforeAnythingIsWritten)
{
    addDesigned();
    addFormat("收据B", "B1", false, {});
    auto s = openDesigner();
    struct Case { std::function<void()> set; QString message; };
    // Each case spoils one thing after a fresh refresh. The height 777 serves as a marker: if a
    // row with that height turns up, the save wrote something before it was refused.
    const std::vector<Case> cases = {
        {[&] { s->Text10->setText("40000"); }, "票据份数必须在0到32767之间"},
        {[&] { s->Text10->setText("-1"); }, "票据份数必须在0到32767之间"},
        {[&] { s->Text3->setText("0"); }, "纸张的高和宽必须大于0且不超过1000"},
        {[&] { s->Text4->setText("1001"); }, "纸张的高和宽必须大于0且不超过1000"},
        // A value stored by another tool that the lists cannot keep.
        {[&] {
             // The size is changed in the database and then loaded by a refresh, which overwrites
             // Text3, so the marker has to be typed again.
             exec("UPDATE 票据自定义格式内容 SET 字号 = 0 WHERE 内容 = '金额'");
             s->Command12_Click();
             s->Text3->setText("777");
         },
         "票据内容列表第2行的“字号”必须大于0"},
        {[&] { s->Combo2->setEditText("改名"); }, "请先选择格式并按“刷新”载入后再操作"},
    };
    for (const Case& c : cases) {
        // Reloading undoes what the previous case typed, so that each case meets a single problem.
        s->Command12_Click();
        s->Text3->setText("777");
        c.set();
        messages_.clear();
        s->Command13_Click();
        EXPECT_EQ(messages_.texts(), QStringList{c.message});
        EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式 WHERE 高 = 777"), 0) << c.message.toStdString();
    }
    // Row 2, column 7 is the size cell named in the message. The case after it is refused for the
    // changed name and leaves this cell current.
    EXPECT_EQ(s->MSFlexGrid3->row(), 2);   // the refused cell made current
    EXPECT_EQ(s->MSFlexGrid3->col(), 7);

    // Another format chosen, not refreshed.
    s->Combo2->setEditText("收据A");
    s->Command12_Click();
    // The selected format and the loaded one now differ. Save and confirm must both refuse, or the
    // elements and settings of the first format would be written to the second.
    s->Combo2->setListIndex(1);
    messages_.clear();
    s->Command13_Click();
    s->Command10_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请先选择格式并按“刷新”载入后再操作", "请先选择格式并按“刷新”载入后再操作"}));
}

TEST_F(DesignerTest, AFailedSaveLeavesDatabaseAndScreenAsTheyWere)
{
    auto s = openLoaded();
    s->Command1_Click();
    s->Text3->setText("160");
    // With the table for fields gone, the save fails part of the way through. The counts below
    // show that the line and the page height were not kept either, so the save succeeds or fails
    // as a whole.
    exec("DROP TABLE 票据自定义格式内容");
    messages_.clear();
    s->Command13_Click();
    EXPECT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式线"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式 WHERE 高 = 160"), 0);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 3);
    // The new line's ID cell must stay blank after the failure. An ID left here would stand for a
    // row that does not exist, and a later save would try to update it.
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(2, 6), "");
    EXPECT_EQ(s->Text3->text(), "160");
}

TEST_F(DesignerTest, PositionsAreStoredAsTheCellsShowThem)
{
    auto s = openLoaded();
    s->Command1_Click();   // a new line at the template line's 10.583, 5.821 to 65.087, 5.821
    typeInto(*s, s->MSFlexGrid2, 1, 2, "80.3");
    s->Text3->setText("290.7");
    messages_.clear();
    s->Command13_Click();
    // The ID is needed for the queries below; a blank cell would convert to 0 and match no row, so
    // the test stops here.
    ASSERT_FALSE(s->MSFlexGrid1->textMatrix(2, 6).isEmpty());
    auto stored = [&](const QString& sql, const QVariantList& p) { return db().scalar(sql, p).toDouble(); };
    const QVariantList line{s->MSFlexGrid1->textMatrix(2, 6).toLongLong()};
    // EXPECT_EQ rather than a tolerance: the stored number must be exactly the one the cell shows,
    // without digits left over from a float.
    EXPECT_EQ(stored("SELECT X1 FROM 票据自定义格式线 WHERE ID = ?", line), 10.583);
    EXPECT_EQ(stored("SELECT Y1 FROM 票据自定义格式线 WHERE ID = ?", line), 5.821);
    EXPECT_EQ(stored("SELECT X2 FROM 票据自定义格式线 WHERE ID = ?", line), 65.087);
    EXPECT_EQ(stored("SELECT L FROM 票据自定义格式文字 WHERE ID = ?", {s->MSFlexGrid2->textMatrix(1, 7).toLongLong()}), 80.3);
    EXPECT_EQ(stored("SELECT 高 FROM 票据自定义格式 WHERE ID = ?", {s->Combo2->ItemData(0)}), 290.7);
    // Widening float(10.583) to double gives a number slightly off 10.583, by less than a
    // millionth. StoredNumber rounds that away.
    EXPECT_EQ(designer::StoredNumber(double(float(10.583))), 10.583);
}

TEST_F(DesignerTest, CellsAlteredBehindTheListsChangeNothingStored)
{
    auto s = openLoaded();
    const qint64 amount = db().scalar("SELECT ID FROM 票据自定义格式内容 WHERE 内容 = '金额'").toLongLong();
    // setTextMatrix changes the cell without passing through the editor, so the designer does not
    // take the value over. Even "abc", which would be refused when typed, causes no message, as
    // the save does not read these cells.
    s->MSFlexGrid1->setTextMatrix(1, 2, "abc");
    s->MSFlexGrid1->setTextMatrix(1, 5, "9");
    s->MSFlexGrid2->setTextMatrix(1, 1, "篡改");
    s->MSFlexGrid2->setTextMatrix(1, 2, "99");
    s->MSFlexGrid3->setTextMatrix(2, 4, ".");
    // Row 1 now shows the ID of the other field. If the save trusted the cell, the typed 21 would
    // be written to the wrong row.
    s->MSFlexGrid3->setTextMatrix(1, 9, QString::number(amount));
    typeInto(*s, s->MSFlexGrid3, 1, 3, "21");   // a typed cell beside them is taken
    messages_.clear();
    s->Command13_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("|").toStdString();
    const auto line = db().queryOne("SELECT Y1, W FROM 票据自定义格式线");
    EXPECT_EQ(line->value("Y1").toDouble(), 35);
    EXPECT_EQ(line->value("W").toInt(), 2);
    const auto text = db().queryOne("SELECT 内容, L FROM 票据自定义格式文字");
    EXPECT_EQ(text->text("内容"), "收款收据");
    EXPECT_EQ(text->value("L").toDouble(), 80);
    // The typed top reached the row that was loaded into list row 1, and the other field kept its
    // width of 30.
    EXPECT_EQ(db().scalar("SELECT T FROM 票据自定义格式内容 WHERE 内容 = '付款人'").toDouble(), 21);
    EXPECT_EQ(db().scalar("SELECT W FROM 票据自定义格式内容 WHERE ID = ?", {amount}).toDouble(), 30);

    // Deleting row 1 with its key altered to 金额's deletes 付款人, as listed.
    s->MSFlexGrid3->setTextMatrix(1, 9, QString::number(amount));
    s->MSFlexGrid3->setTextMatrix(1, 1, "篡改");
    s->MSFlexGrid3->setRow(1);
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command6_Click();
    // The question names the field as it was loaded, not the altered text of the cell.
    EXPECT_EQ(messages_.texts(), QStringList{"确认要删除[付款人]这个票据内容？"});
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 票据自定义格式内容 WHERE 内容 = '付款人'").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 票据自定义格式内容 WHERE ID = ?", {amount}).toInt(), 1);
    // The remaining field moves up to row 1 and shows its real values again; the width is 30, not
    // the "." put into the cell.
    EXPECT_EQ(row(s->MSFlexGrid3, 1).mid(1, 4), QStringList({"金额", "100", "40", "30"}));
}

TEST_F(DesignerTest, ConcurrentChangesFailTheSave)
{
    // An element deleted elsewhere.
    auto s = openLoaded();
    // Removes the text in the database while the designer still lists it, as another user could
    // do.
    custom_receipt::DeleteFormatElement(db(), custom_receipt::ElementTable::Texts, s->MSFlexGrid2->textMatrix(1, 7).toLongLong());
    s->Command1_Click();
    messages_.clear();
    s->Command13_Click();
    EXPECT_EQ(messages_.shown().size(), 1u);
    // Updating the missing text fails the whole save, so the line added just before it is not
    // stored and gets no ID.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式线"), 1);
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(2, 6), "");

    // A name created elsewhere after the designer listed the formats.
    s->Command9_Click();
    s->Combo2->setEditText("同时");
    s->Text9->setText("T");
    // The format is added after the designer read its list, so the name can be found taken only by
    // asking the database during the save.
    addFormat("同时", "T", false, {});
    messages_.clear();
    s->Command13_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"同时已经存在，请输入新的格式名称"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式 WHERE 格式名称 = '同时'"), 1);
}

TEST_F(DesignerTest, ANewFormatFromALoadedOneCopiesItsElements)
{
    auto s = openLoaded();
    const QString oldRows = "SELECT COUNT(*) FROM 票据自定义格式内容 WHERE 格式ID = ?";
    const qint64 oldId = s->Combo2->ItemData(0).toLongLong();
    s->Command9_Click();
    EXPECT_EQ(s->MSFlexGrid3->rows(), 3);                  // kept on the screen
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(1, 9), "");       // as copies
    s->Combo2->setEditText("副本");
    s->Text9->setText("C1");
    typeInto(*s, s->MSFlexGrid3, 1, 2, "55");
    s->Command13_Click();
    // The copies had no IDs, so the save inserted them under the new format. The old format keeps
    // both its fields, and the left of 20 is not replaced by the typed 55.
    EXPECT_EQ(count(oldRows, {oldId}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式内容 WHERE 格式ID = ? AND L = 20", {oldId}), 1);
    EXPECT_EQ(count(oldRows, {s->Combo2->ItemData(1).toLongLong()}), 2);
    EXPECT_EQ(s->Combo2->currentText(), "副本");

    // "取消新增" reloads the chosen format.
    s->Command9_Click();
    // The first click enters new-format mode and blanks the IDs; the second cancels it and loads
    // the format again, which brings the IDs back.
    s->Command9_Click();
    EXPECT_EQ(s->Command9->text(), "新增格式");
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(1, 2), "55");
    EXPECT_FALSE(s->MSFlexGrid3->textMatrix(1, 9).isEmpty());
}

TEST_F(DesignerTest, SelectingOpensTheEditorOrTheButtonOfTheColumn)
{
    auto s = openLoaded();
    // Columns with free input open a text box; columns filled by choosing, such as field name,
    // font or bold, show a button instead. Only one of the two may be visible.
    struct Case { FlexGrid* grid; int col; QWidget* shown; QWidget* hidden; };
    const std::vector<Case> cases = {
        {s->MSFlexGrid2, 1, s->Text2, s->Command15}, {s->MSFlexGrid2, 3, s->Text2, s->Command15},
        {s->MSFlexGrid2, 4, s->Command15, s->Text2}, {s->MSFlexGrid2, 6, s->Command15, s->Text2},
        {s->MSFlexGrid3, 1, s->Command16, s->Text8}, {s->MSFlexGrid3, 2, s->Text8, s->Command16},
        {s->MSFlexGrid3, 5, s->Text8, s->Command16}, {s->MSFlexGrid3, 6, s->Command16, s->Text8},
        {s->MSFlexGrid3, 8, s->Command16, s->Text8},
    };
    for (const Case& c : cases) {
        const int tab = c.grid == s->MSFlexGrid2 ? 1 : 2;
        // The tab has to be switched first, as a widget on a hidden tab reports itself as not
        // visible.
        s->TabStrip1->setCurrentIndex(tab);
        s->TabStrip1_Click();
        clickCell(c.grid, 1, c.col, [&] { c.grid == s->MSFlexGrid2 ? s->MSFlexGrid2_Click() : s->MSFlexGrid3_Click(); });
        EXPECT_TRUE(c.shown->isVisible()) << c.col;
        EXPECT_FALSE(c.hidden->isVisible()) << c.col;
    }
    // The selections of the two lists are independent: selecting a field leaves the text selected
    // and its delete button enabled.
    EXPECT_TRUE(s->Label2[1]->bordered());
    EXPECT_TRUE(s->Label4[1]->bordered());
    EXPECT_TRUE(s->Command4->isEnabled());

    s->TabStrip1->setCurrentIndex(0);
    s->TabStrip1_Click();
    clickCell(s->MSFlexGrid1, 1, 3, [&] { s->MSFlexGrid1_Click(); });
    EXPECT_TRUE(s->Picture5[0]->isVisible());
    // The two handles sit on the ends of the line, and handle 1 is on the second end, at X2 = 200.
    EXPECT_NEAR(s->Picture5[1]->centreX(), 200, 1e-6);
    EXPECT_EQ(s->Text1->text(), "200");
    EXPECT_TRUE(s->Command2->isEnabled());

    // A click on the page itself ends all selections: handles, editors, buttons and name list are
    // hidden and the delete buttons disabled.
    s->Picture4_Click();
    // The element type is spelled out because the list mixes pointers to different widget classes,
    // from which no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{s->Picture5[0], s->Picture5[1], s->Text1, s->Text2, s->Text8, s->Command15, s->Command16, s->List1, s->Text7})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(s->Label2[1]->bordered());
    EXPECT_FALSE(s->Label4[2]->bordered());
    EXPECT_FALSE(s->Command2->isEnabled() || s->Command4->isEnabled() || s->Command6->isEnabled());
}

TEST_F(DesignerTest, EnterCommitsTheCellAndMovesOn)
{
    auto s = openLoaded();
    s->TabStrip1->setCurrentIndex(1);
    s->TabStrip1_Click();
    clickCell(s->MSFlexGrid2, 1, 3, [&] { s->MSFlexGrid2_Click(); });
    s->Text2->setText("12.5");
    // Enter writes the cell, moves the page element and goes to the next column. That is the font
    // column, so the button takes the place of the text box.
    s->Text2_Enter();
    EXPECT_EQ(s->MSFlexGrid2->textMatrix(1, 3), "12.5");
    EXPECT_DOUBLE_EQ(s->Label2[1]->top, 12.5);
    EXPECT_EQ(s->MSFlexGrid2->col(), 4);
    EXPECT_TRUE(s->Command15->isVisible());

    // A bad number is refused; the element keeps its place.
    s->TabStrip1->setCurrentIndex(0);
    s->TabStrip1_Click();
    clickCell(s->MSFlexGrid1, 1, 5, [&] { s->MSFlexGrid1_Click(); });
    s->Text1->setText("abc");
    messages_.clear();
    s->Text1_Enter();
    EXPECT_EQ(messages_.texts(), QStringList{"画线列表第1行的“线宽”必须是数字"});
    // The refused text stays out of the cell, which still shows the old width of 2.
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 5), "2");
    s->Text1->setText("3");
    s->Text1_Enter();
    EXPECT_EQ(s->Line2[1].width, 3);
    EXPECT_EQ(s->MSFlexGrid1->col(), 5);   // the last column keeps the editor
    EXPECT_TRUE(s->Text1->isVisible());
}

TEST_F(DesignerTest, KeyFilters)
{
    auto s = openLoaded();
    s->TabStrip1->setCurrentIndex(1);
    s->TabStrip1_Click();
    clickCell(s->MSFlexGrid2, 1, 2, [&] { s->MSFlexGrid2_Click(); });
    s->Text2->setText("1.2");
    messages_.clear();
    // The box already holds a decimal point, so the second one is refused with its own message and
    // the letter with the general one; neither changes the text.
    QTest::keyClicks(s->Text2, ".x");
    EXPECT_EQ(messages_.texts(), QStringList({"小数点已经存在", "只能输入数字和小数点"}));
    EXPECT_EQ(s->Text2->text(), "1.2");
    QApplication::clipboard()->setText("ab");
    QTest::keyClick(s->Text2, Qt::Key_V, Qt::ControlModifier);
    // The filter looks at typed keys only, so pasted letters get into the box. It is the check on
    // Enter that keeps such text out of the cell.
    EXPECT_EQ(s->Text2->text(), "1.2ab");

    // Column 1 holds the text itself, where the same box must accept letters and points.
    clickCell(s->MSFlexGrid2, 1, 1, [&] { s->MSFlexGrid2_Click(); });
    messages_.clear();
    QTest::keyClicks(s->Text2, "x.");
    EXPECT_TRUE(messages_.texts().isEmpty());

    // The number of copies is a whole number, so here even the first decimal point is refused.
    QTest::keyClicks(s->Text10, ".");
    EXPECT_EQ(messages_.texts(), QStringList{"只能输入数字"});
}

TEST_F(DesignerTest, PageEditorNameListAndDragging)
{
    auto s = openLoaded();
    s->Label2_DblClick(1);
    EXPECT_TRUE(s->Text7->isVisible());
    EXPECT_EQ(s->Text7->text(), "收款收据");
    // With column 1 current, Text2 is on the same cell as the page editor, so it has to follow the
    // change as well as the cell and the page element.
    s->MSFlexGrid2->setCol(1);
    s->Text7->setText("收款收据（存根）");
    s->Text7_Change();
    EXPECT_EQ(s->MSFlexGrid2->textMatrix(1, 1), "收款收据（存根）");
    EXPECT_EQ(s->Text2->text(), "收款收据（存根）");
    EXPECT_EQ(s->Label2[1]->text(), "收款收据（存根）");
    // The editor grows with the text: it is 3 mm wider than the measured element.
    EXPECT_EQ(s->Text7->width(), mmToPixels(s->Label2[1]->width + 3));
    s->Text7_Enter();
    EXPECT_FALSE(s->Text7->isVisible());

    s->TabStrip1->setCurrentIndex(2);
    s->TabStrip1_Click();
    clickCell(s->MSFlexGrid3, 2, 1, [&] { s->MSFlexGrid3_Click(); });
    s->Command16_Click();
    EXPECT_TRUE(s->List1->isVisible());
    EXPECT_EQ(s->List1->ListCount(), 17);
    EXPECT_EQ(s->List1->List(16), "开票人");
    s->List1->setListIndex(5);   // 金额 → 金额 stays; pick 税额
    s->List1->setListIndex(7);
    // Choosing a name closes the list and puts the name into both the cell and the page element.
    EXPECT_FALSE(s->List1->isVisible());
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(2, 1), "税额");
    EXPECT_EQ(s->Label4[2]->text(), "税额");

    // A data field at 11.5 moved 48.6 twips.
    s->MSFlexGrid3->setTextMatrix(1, 2, "11.5");
    // The cell and the page element are set to the same start by hand, since setting the cell
    // alone does not move the element.
    s->Label4[1]->setPlace(11.5, 20);
    s->Label4_MouseDown(1, 1, 100, 30);
    // What counts is the distance from the point of the press: 148.6 - 100 = 48.6, which is 1 mm
    // and takes the field from 11.5 to 12.5. The vertical position is unchanged.
    s->Label4_MouseMove(1, 1, 148.6, 30);
    s->Label_MouseUp();
    EXPECT_NEAR(s->Label4[1]->left, 12.5, 1e-5);
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(1, 2), "12.5");
    EXPECT_EQ(s->MSFlexGrid3->row(), 1);
    s->Label4_MouseMove(1, 1, 300, 30);   // not dragging any more
    EXPECT_NEAR(s->Label4[1]->left, 12.5, 1e-5);

    // Handle 1 moves only the second end point, rewriting all four cells.
    s->TabStrip1->setCurrentIndex(0);
    s->TabStrip1_Click();
    clickCell(s->MSFlexGrid1, 1, 1, [&] { s->MSFlexGrid1_Click(); });
    // "10.0" is the same number written differently. Reading "10" afterwards proves that the drag
    // rewrites the cells of the first end too, although that end does not move.
    s->MSFlexGrid1->setTextMatrix(1, 1, "10.0");
    s->Picture5_MouseDown(1, 1, 0.5, 0.5);
    // The handles are dragged in mm: the second end moves by 2.5 - 0.5 = 2 to X 202 and by 1.5 -
    // 0.5 = 1 to Y 36.
    s->Picture5_MouseMove(1, 1, 2.5, 1.5);
    s->Picture5_MouseUp();
    EXPECT_EQ(row(s->MSFlexGrid1, 1).mid(1, 4), QStringList({"10", "35", "202", "36"}));
    EXPECT_DOUBLE_EQ(s->Line2[1].x1, 10);
    // The open editor is on column 1 and must show the rewritten cell, not its earlier content.
    EXPECT_EQ(s->Text1->text(), "10");
}

TEST_F(DesignerTest, AddingAndDeletingElements)
{
    auto s = openLoaded();
    s->TabStrip1->setCurrentIndex(2);
    s->TabStrip1_Click();
    s->Command5_Click();
    s->Command5_Click();
    // A new field starts with a prompt instead of a name, with default position and font, and with
    // a blank ID. The whole row can be compared because that ID is known.
    EXPECT_EQ(row(s->MSFlexGrid3, 4), QStringList({"4", "请选择票据内容", "5.821", "4.233", "10.054", "1", "宋体", "9", "否", ""}));
    EXPECT_TRUE(s->Command16->isVisible());
    EXPECT_EQ(s->Label4.size(), 5u);
    EXPECT_EQ(s->Label4[4]->text(), "请选择票据内容");

    // The middle one: the rest move up, page elements follow.
    clickCell(s->MSFlexGrid3, 2, 2, [&] { s->MSFlexGrid3_Click(); });
    // The ID is read before the deletion, as the row is gone from the list afterwards.
    const qint64 stored = s->MSFlexGrid3->textMatrix(2, 9).toLongLong();
    messages_.answer(vb::vbNo);
    s->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"确认要删除[金额]这个票据内容？"});
    EXPECT_EQ(s->MSFlexGrid3->rows(), 5);
    messages_.answer(vb::vbYes);
    s->Command6_Click();
    // Deleting a stored element takes effect in the database at once, without waiting for a save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式内容 WHERE ID = ?", {stored}), 0);
    EXPECT_EQ(s->MSFlexGrid3->rows(), 4);
    EXPECT_EQ(s->Label4.size(), 4u);
    EXPECT_EQ(row(s->MSFlexGrid3, 2).mid(0, 2), QStringList({"2", "请选择票据内容"}));
    // The element of the following row has moved down to index 2 along with its row, so rows and
    // page elements still match.
    EXPECT_FLOAT_EQ(s->Label4[2]->left, 5.821f);
    // After a deletion nothing is selected, so the button is off until a row is clicked again.
    EXPECT_FALSE(s->Command6->isEnabled());

    // The last, unsaved: no statement.
    clickCell(s->MSFlexGrid3, 3, 2, [&] { s->MSFlexGrid3_Click(); });
    // The statement counter shows that the database is not asked at all for an element that has no
    // ID.
    const qint64 before = db().statementsSent();
    s->Command6_Click();
    EXPECT_EQ(db().statementsSent(), before);
    EXPECT_EQ(s->MSFlexGrid3->rows(), 3);
    EXPECT_DOUBLE_EQ(s->Label4[1]->left, 20);

    // The only text, and the line question.
    s->TabStrip1->setCurrentIndex(1);
    s->TabStrip1_Click();
    clickCell(s->MSFlexGrid2, 1, 2, [&] { s->MSFlexGrid2_Click(); });
    messages_.clear();
    s->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"确认要删除[收款收据]这段文字？"});
    EXPECT_EQ(s->MSFlexGrid2->rows(), 1);
    // Only the template is left, and it must survive, because elements added later are made from
    // it.
    EXPECT_EQ(s->Label2.size(), 1u);
    EXPECT_FALSE(s->Command4->isEnabled());
    s->Command3_Click();
    EXPECT_EQ(row(s->MSFlexGrid2, 1), QStringList({"1", "请输入文本", "5.821", "4.233", "宋体", "9", "否", ""}));
    // The page element starts with a different prompt from the cell, so the two wordings are
    // checked separately.
    EXPECT_EQ(s->Label2[1]->text(), "请输入文字内容");

    s->TabStrip1->setCurrentIndex(0);
    s->TabStrip1_Click();
    clickCell(s->MSFlexGrid1, 1, 1, [&] { s->MSFlexGrid1_Click(); });
    messages_.clear();
    s->Command2_Click();
    // A line has no text to name it by, so the question gives its row number.
    EXPECT_EQ(messages_.texts(), QStringList{"确认要删除第1条线段？"});
    EXPECT_EQ(s->Line2.size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式线"), 0);

    // Leaving stores nothing of what was added.
    s->Command1_Click();
    s->Command14_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式线"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式文字"), 0);
}

TEST_F(DesignerTest, AFailedDeleteKeepsTheElement)
{
    auto s = openLoaded();
    // Without its table the stored line cannot be deleted. The row and the page element must then
    // stay, as they may be removed only once the database has done so.
    exec("DROP TABLE 票据自定义格式线");
    s->TabStrip1->setCurrentIndex(0);
    s->TabStrip1_Click();
    clickCell(s->MSFlexGrid1, 1, 1, [&] { s->MSFlexGrid1_Click(); });
    messages_.clear();
    s->Command2_Click();
    EXPECT_EQ(messages_.shown().size(), 2u);   // the question, then the failure
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(s->Line2.size(), 2u);
}

TEST_F(DesignerTest, FontDialogAndTheNameListPlace)
{
    auto s = openLoaded();
    s->TabStrip1->setCurrentIndex(2);
    s->TabStrip1_Click();
    {
        // A modal dialog would block the test, so the script answers it while it is in scope. The
        // count of 1 shows that the button in the size column does open a dialog.
        ModalScript cancel([](QWidget&) { return int(QDialog::Rejected); });
        clickCell(s->MSFlexGrid3, 1, 7, [&] { s->MSFlexGrid3_Click(); });
        s->Command16_Click();
        EXPECT_EQ(cancel.count(), 1);
    }
    EXPECT_EQ(row(s->MSFlexGrid3, 1).mid(6, 3), QStringList({"宋体", "9", "否"}));
    const double oldHeight = s->Label4[1]->height;
    {
        ModalScript bigger([](QWidget& w) {
            // The cast relies on the dialog being a FontChoiceDialog, which is what the button
            // opens in the font columns.
            auto& d = static_cast<FontChoiceDialog&>(w);
            d.sizeBox->setValue(18);
            d.boldBox->setChecked(true);
            return int(QDialog::Accepted);
        });
        s->Command16_Click();
    }
    EXPECT_EQ(row(s->MSFlexGrid3, 1).mid(4, 5), QStringList({"40", "0", "宋体", "18", "是"}));
    // The width belongs to the layout and stays at 40; only the height follows the larger font.
    EXPECT_DOUBLE_EQ(s->Label4[1]->width, 40);
    EXPECT_GT(s->Label4[1]->height, oldHeight);

    // At the frame's bottom the name list opens upwards.
    s->MSFlexGrid3->setRowHeight(2, (s->MSFlexGrid3->height() - 40) * 15);
    clickCell(s->MSFlexGrid3, 2, 1, [&] { s->MSFlexGrid3_Click(); });
    s->Command16_Click();
    EXPECT_LT(s->List1->geometry().bottom(), s->Command16->geometry().top() + 1);
    // The button works as a switch: a second click closes the list without choosing a name.
    s->Command16_Click();
    EXPECT_FALSE(s->List1->isVisible());
}

TEST_F(DesignerTest, ADesignedFormatPrintsWhereItWasLaidOut)
{
    auto s = openLoaded();
    s->TabStrip1->setCurrentIndex(2);
    s->TabStrip1_Click();
    // The payer field is stored at 20, 20 and dragged to 30, 25. The save has to come before the
    // designer is closed, since printing reads the format from the database.
    s->Label4_MouseDown(1, 1, 0, 0);
    s->Label4_MouseMove(1, 1, 486, 243);   // 10 mm right, 5 mm down
    s->Label_MouseUp();
    s->Command13_Click();
    s->Command14_Click();

    // The receipt form names the format by number prefix and name together, "A1 收据A".
    FrontDeskReceiptValues v;
    v.Combo2 = "A1 收据A";
    v.DTPicker1 = QDate(2024, 5, 4);
    v.Text5_0 = "王五";
    v.lines = {deskLine({"物业费", "五月", "", "1", "10.00", "10.00", "0", "0"}, true)};
    auto print = open({"", v});
    print->票据打印();
    const CanvasOp* payer = printer_.findText("王五");
    ASSERT_NE(payer, nullptr);
    // The printer records twips; turned back into mm, they must give the position to which the
    // field was dragged.
    EXPECT_NEAR(payer->at.x() / kTwipsPerMm, 30, 0.01);
    EXPECT_NEAR(payer->at.y() / kTwipsPerMm, 25, 0.01);
    const CanvasOp* title = printer_.findText("收款收据");
    ASSERT_NE(title, nullptr);
    // The title was not touched, so it is printed where addDesigned put it, at 80, 5.
    EXPECT_NEAR(title->at.x() / kTwipsPerMm, 80, 0.01);
    EXPECT_NEAR(title->at.y() / kTwipsPerMm, 5, 0.01);
    for (const CanvasOp& op : printer_.ops())
        if (op.kind == CanvasOp::Kind::Line) { EXPECT_NEAR(op.to.x() / kTwipsPerMm, 200, 0.01); }
}

} // namespace
