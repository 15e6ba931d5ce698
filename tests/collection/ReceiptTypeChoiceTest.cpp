/*
 * Drives the receipt type list of the posting window and checks what a choice there changes: the
 * line limit, the paper option Check6, the books in Combo5, the free numbers in Combo8 and the
 * selected receivables. Rows go into the database, and a remembered type into its file, before
 * openPosting, because the window fills its list and picks its start while opening. From there
 * control runs from Combo2 through Check6 to the books, then to the numbers, so the tests act in
 * that order. Window state carries over between steps, and several expectations depend on what the
 * step before left behind.
 */
#include "PostingFixture.h"

#include "platform/Clock.h"
#include "platform/GbkTextFiles.h"

#include <QFile>

class ReceiptTypeChoiceTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        // Inserted out of code order, so the sorted list the tests expect cannot come from
        // insertion order. Type 03 has 定额 1 and must stay out of the list; type 02 has a NULL 行数.
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号, 行数, 定额) VALUES"
             " ('02', '打印文件', 1, NULL, 0), ('01', '普通收据', 0, 8, 0), ('03', '定额收据', 0, 5, 1)");
        // ZB belongs to D9 but has 票据管理 1, and D1 and D2 both see it; ZD and ZX have 0 and show
        // only for their own department.
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES"
             " ('D1', '停车收据', 'ZD', 0), ('D9', '物业收据', 'ZB', 1), ('D2', '别处收据', 'ZX', 0)");
    }

    // Books open to D1 of type 01: B1 issued to D1; B2 issued to D2, which shares with D1.
    void books()
    {
        // B3 carries the format code ZB as its type, so it must appear under ZB and not beside B1
        // and B2.
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '01'), ('B2', '01'), ('B3', 'ZB')");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D1'), ('L2', 'D2')");
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B1'), ('L2', 'B2'), ('L1', 'B3')");
        exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('D1', 'D2')");
    }
    // A receipt of the book; an issued one was used for a line of 10.00 of another item.
    qint64 paper(const QString& book, const QString& number, const QVariant& issued = {}, const QVariant& voided = {})
    {
        // A free receipt keeps a NULL amount; only an issued one gets 10, equal to its single line
        // below.
        const QVariant amount = issued.isValid() ? QVariant(10) : QVariant();
        const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 作废日期, 金额) VALUES (?, ?, ?, ?, ?)",
                                      {book, number, issued, voided, amount}, "ID");
        if (issued.isValid())
            exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, ?, ?, '其他', 10, 1)", {id, book, number});
        return id;
    }

    static QStringList entries(const ComboBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.ListCount(); ++i) texts << list.List(i);
        return texts;
    }
    // ASSERT_GE leaves only this helper, so after a missing entry the calling test goes on with
    // the old choice.
    static void pick(ComboBox& list, const QString& text)
    {
        const int index = list.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list.setListIndex(index);
    }
    // The file as the VAT screen leaves it: GBK text.
    void writeRemembered(const QString& text)
    {
        // Must run before openPosting, since the start entry is checked right after the window
        // opens.
        QFile file(tempPath(vat_files::kVatReceiptTypeFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*vat_files::EncodeGbk(text));
    }
};

TEST_F(ReceiptTypeChoiceTest, ListsTypesFormatsAndNoRecordWithTheirKindsAndLimits)
{
    auto w = openPosting();
    EXPECT_EQ(entries(*w->Combo2), QStringList({"01 普通收据", "02 打印文件", "ZB 物业收据", "ZD 停车收据", "不记录票据信息"}));
    QList<int> kinds;
    for (int i = 0; i < w->Combo2->ListCount(); ++i) kinds << w->Combo2->ItemData(i).toInt();
    // In list order: numbered type 01 is 1, type 02 with 无票据编号 is 4, ZB with 票据管理 1 is 3, ZD with
    // 0 is 2, and the no-record entry is 0.
    EXPECT_EQ(kinds, QList<int>({1, 4, 3, 2, 0}));
    // The NULL 行数 of type 02 reads as 0, as do the formats and the no-record entry. Choosing an
    // entry with 0 gives the session a limit of 200, as the later tests show.
    EXPECT_EQ(receipt->mTypeLineLimits, std::vector<int>({8, 0, 0, 0, 0}));
    // Without a remembered type the first entry starts, with its line limit.
    EXPECT_EQ(w->Combo2->ListIndex(), 0);
    EXPECT_EQ(receipt->ChosenReceiptKind(), ReceiptKind::Numbered);
    EXPECT_FALSE(receipt->NoReceiptRecordChosen());
    EXPECT_EQ(w->mSession.receiptType().lineLimit, 8);

    // An office's department brings its own formats; fixed-value types stay out either way.
    office("02", "二号管理处", 0, "D2");
    grant("02");
    auto again = openPosting();
    choose(*again, "02 二号管理处");
    // Moving from D1 to D2 swaps ZD for ZX, while ZB stays and the first entry is chosen again.
    EXPECT_EQ(entries(*again->Combo2), QStringList({"01 普通收据", "02 打印文件", "ZB 物业收据", "ZX 别处收据", "不记录票据信息"}));
    EXPECT_EQ(again->Combo2->ListIndex(), 0);

    const std::vector<ReceiptTypeEntry> opening = ReceiptTypeEntries(db(), "D1", true);
    ASSERT_EQ(opening.size(), 5u);
    EXPECT_EQ(opening.back().text, "不记录票据信息");
}

TEST_F(ReceiptTypeChoiceTest, TheRememberedVatTypeStartsTheListWhenItIsThere)
{
    // The optional separates no file from an empty one: a missing file starts the list at entry 0,
    // whereas an empty or unknown text leaves nothing chosen (-1).
    struct Case {
        const char* name;
        std::optional<QString> file;
        int index;
        int limit;
    } cases[] = {
        {"missing", std::nullopt, 0, 8},
        {"first field of the first line", QString("ZD 停车收据,x\r\n01 普通收据\r\n"), 3, 200},
        {"no record", QString("不记录票据信息\r\n"), 4, 200},
        {"empty", QString(), -1, 200},
        {"unknown", QString("77 已删除\r\n"), -1, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one temp path, so the file of the case before has to go first, or
        // "missing" would find it.
        QFile::remove(tempPath(vat_files::kVatReceiptTypeFile));
        if (c.file) writeRemembered(*c.file);
        auto w = openPosting();
        EXPECT_EQ(w->Combo2->ListIndex(), c.index);
        // Without a start nothing changes: no kind and the window's own limit.
        EXPECT_EQ(receipt->ChosenReceiptKind().has_value(), c.index >= 0);
        EXPECT_EQ(w->mSession.receiptType().lineLimit, c.limit);
    }
}

// The steps form one chain, each starting from the state the last one left. No record ticks Check6
// and locks it; going on to 01 keeps the tick, which is why the books load there. Types 02, ZB and
// ZD clear it, and the old books stay listed but disabled until the next tick reloads them, as B1
// and B2 do under ZB until B3 replaces them.
TEST_F(ReceiptTypeChoiceTest, TypeAndOptionChangesKeepThePanelInOneOfItsStates)
{
    books();
    paper("B1", "0001");
    paper("B3", "0001");
    auto w = openPosting();
    struct Step {
        const char* action;   // "type …" chooses a Combo2 entry, "tick"/"clear" sets Check6
        bool paper;           // Check6 ticked
        bool optionFree;      // Check6 enabled
        bool booksOn;         // Combo5, Combo8 and their labels enabled
        QStringList books;
        bool printing;        // Command16 enabled
        bool fixedValue;      // Check3 enabled
        const char* note;
        int limit;
    } steps[] = {
        {"type 01 普通收据", false, true, false, {}, false, false, "", 8},
        {"type 不记录票据信息", true, false, false, {}, false, true, "", 200},
        {"type 01 普通收据", true, true, true, {"B1 普通收据", "B2 普通收据"}, false, true, "", 8},
        {"type ZB 物业收据", false, true, false, {"B1 普通收据", "B2 普通收据"}, false, false, "【注】自定义票据格式，将采用打印票据模式处理。", 200},
        {"tick", true, true, true, {"B3 物业收据"}, false, true, "【注】自定义票据格式，将采用打印票据模式处理。", 200},
        {"type 02 打印文件", false, true, false, {"B3 物业收据"}, false, false, "【注】采用打印文件导出方式打印票据。", 200},
        {"type ZD 停车收据", false, true, false, {"B3 物业收据"}, false, false, "【注】自定义票据格式，将采用打印票据模式处理。", 200},
        {"tick", true, true, true, {}, false, true, "【注】自定义票据格式，将采用打印票据模式处理。", 200},
        {"clear", false, true, false, {}, false, false, "【注】自定义票据格式，将采用打印票据模式处理。", 200},
    };
    for (const Step& s : steps) {
        const QString action = s.action;
        SCOPED_TRACE(s.action);
        if (action.startsWith("type ")) pick(*w->Combo2, action.mid(5));
        else w->Check6->setChecked(action == "tick");
        EXPECT_EQ(w->Check6->isChecked(), s.paper);
        EXPECT_EQ(w->Check6->isEnabled(), s.optionFree);
        for (QWidget* c : std::initializer_list<QWidget*>{w->Combo5, w->Combo8, w->Label1_18, w->Label1_19})
            EXPECT_EQ(c->isEnabled(), s.booksOn) << c->objectName().toStdString();
        EXPECT_EQ(entries(*w->Combo5), s.books);
        // Loading books chooses none, so Combo8 stays empty although B1 and B3 each hold a free
        // receipt.
        EXPECT_EQ(w->Combo5->ListIndex(), -1);
        EXPECT_EQ(w->Combo8->ListCount(), 0);
        EXPECT_EQ(w->Command16->isEnabled(), s.printing);
        EXPECT_EQ(w->Check3->isEnabled(), s.fixedValue);
        // isHidden reports an explicit hide, so it works even if the window itself is not shown,
        // where isVisible would be false regardless.
        EXPECT_EQ(w->Label1_25->isHidden(), QString(s.note).isEmpty());
        if (*s.note) { EXPECT_EQ(w->Label1_25->text(), s.note); }
        EXPECT_EQ(w->mSession.receiptType().lineLimit, s.limit);
    }
    // No record locks the other-items buttons and empties the lines; a type frees them again.
    w->MSFlexGrid2->setRows(3);
    pick(*w->Combo2, "不记录票据信息");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_FALSE(w->Command2->isEnabled());
    pick(*w->Combo2, "01 普通收据");
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_TRUE(w->Command2->isEnabled());
    // Clearing the option outside the other-items receipt keeps printing off and locks both dates to today.
    w->DTPicker1->setDate(QDate(2020, 1, 1));
    // Check6 is ticked here, because no record ticked it and type 01 kept the tick. Without that,
    // setChecked(false) would change nothing and emit no signal.
    w->Check6->setChecked(false);
    EXPECT_FALSE(w->Command16->isEnabled());
    EXPECT_EQ(w->DTPicker1->date(), Today());
    EXPECT_FALSE(w->DTPicker1->isEnabled());
    EXPECT_FALSE(w->DTPicker2->isEnabled());
    // With the session set to an other-items receipt the same clearing has the opposite result:
    // Command16 becomes enabled. The tick in between is needed so that clearing is a change again.
    w->mSession.makeOtherItemsReceipt(true);
    w->Check6->setChecked(true);
    EXPECT_TRUE(w->DTPicker2->isEnabled());
    w->Check6->setChecked(false);
    EXPECT_TRUE(w->Command16->isEnabled());
}

// Selects two receivables by hand, changes the type and expects both to survive; then repeats the
// change with Check1 ticked and expects an empty selection.
TEST_F(ReceiptTypeChoiceTest, ATypeChangeRebuildsTheSelectedReceivablesUnlessCheck1SelectedThem)
{
    item("01", "物业费");
    const qint64 b = building("甲路1");
    const qint64 r = room(b, "101");
    const qint64 h = household(r, "王一");
    receivable(h, "01", "202401", "120");
    receivable(h, "01", "202402", "30.5");
    auto w = openPosting();
    choose(*w, "01 一号管理处");
    // The building node is clicked before the room and household node is looked up; the keys are
    // "$building" and "@room household".
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
    ASSERT_EQ(w->MSFlexGrid1->rows(), 3);
    for (int row : {1, 2}) {
        w->MSFlexGrid1->setRow(row);
        w->MSFlexGrid1->setCol(3);
        w->MSFlexGrid1_Click();
    }
    // The list starts on type 01, so this is a real change. Both receivables stay selected and the
    // total is still 120 + 30.5 = 150.50.
    pick(*w->Combo2, "02 打印文件");
    EXPECT_EQ(w->SelectedReceivables().size(), 2u);
    EXPECT_EQ(w->Text1[0]->text(), "150.50");

    w->Check1->setChecked(true);
    w->Check1_Click();
    // With Check1 ticked, the type change unticks it and drops the selection instead of rebuilding
    // it.
    pick(*w->Combo2, "01 普通收据");
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_TRUE(w->SelectedReceivables().empty());
    EXPECT_EQ(w->Text1[0]->text(), "0");
}

TEST_F(ReceiptTypeChoiceTest, ABookListsItsFreeNumbersAndLocatingPrefersAFreeReceipt)
{
    books();
    paper("B1", "0005", "2026-01-02");
    // 0005 is inserted before 0003, so the expected order 0003, 0005 has to come from the numbers.
    // Its ID is kept to tell it from the used 0005 in B1.
    const qint64 free5 = paper("B2", "0005");
    paper("B2", "0003");
    paper("B2", "0004", {}, "2026-01-03");
    paper("B1", "0007", {}, "2026-01-03");
    paper("B9", "0009");
    auto w = openPosting();
    // The detour through no record leaves Check6 ticked, and choosing type 01 then lists the
    // books; picking 01 straight away would leave Combo5 empty.
    pick(*w->Combo2, "不记录票据信息");
    pick(*w->Combo2, "01 普通收据");
    ASSERT_EQ(entries(*w->Combo5), QStringList({"B1 普通收据", "B2 普通收据"}));

    // The book's free numbers in number order, the lowest chosen; a book without any leaves none.
    w->Combo5->setListIndex(1);
    // 0004 is missing because it is voided. B1 offers nothing below, as its 0005 is issued and its
    // 0007 voided.
    EXPECT_EQ(entries(*w->Combo8), QStringList({"0003", "0005"}));
    EXPECT_EQ(w->Combo8->ListIndex(), 0);
    w->Combo5->setListIndex(0);
    EXPECT_EQ(w->Combo8->ListCount(), 0);

    // The order of the cases matters: 0009 expects book 0 only because 0007 has just moved the
    // choice there, and 0004 then moves it back to B2. The blanks around the first 0005 must not
    // prevent a match.
    struct Case {
        const char* typed;
        int book;
        const char* number;   // empty: not found, and the message shows
    } cases[] = {
        {" 0005 ", 1, "0005"},   // used in B1, free in B2
        {"0003", 1, "0003"},
        {"0007", 0, ""},         // voided: its book is chosen all the same
        {"0009", 0, ""},         // only in a book not listed: the choice stays
        {"0004", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages_.clear();
        w->Text10->setText(c.typed);
        // setText does not emit returnPressed, so the test emits it to start the search.
        emit w->Text10->returnPressed();
        EXPECT_EQ(w->Combo5->ListIndex(), c.book);
        if (*c.number) {
            EXPECT_EQ(w->Combo8->Text(), c.number);
            EXPECT_TRUE(messages_.shown().empty());
        } else {
            ASSERT_EQ(messages_.texts(), QStringList({"未找到匹配的票据本和票据，请核对！"}));
            EXPECT_EQ(messages_.shown()[0].title, "提醒");
            EXPECT_EQ(messages_.shown()[0].style, vb::vbInformation);
        }
    }
    w->Text10->setText("0005");
    emit w->Text10->returnPressed();
    // Both books have a 0005, so the text alone proves little; the item's ID shows that the free
    // receipt of B2 was chosen.
    EXPECT_EQ(w->Combo8->ItemData(w->Combo8->ListIndex()).toLongLong(), free5);
}
