// The exchange screen driven through its controls: set-up, search, books and numbers, gathering,
// and the exchange with scripted print screens.
#include "PlantedClaims.h"
#include "InternalExchangeFixture.h"
#include "TestCopies.h"
#include "data/receipts/ReceiptData.h"
#include "platform/FlexGrid.h"
#include "platform/GbkTextFiles.h"
#include "platform/db/Locks.h"
#include "receipts/exchange/frm内部凭证换税控发票处理.h"
#include "receipts/vat_files/ResultWait.h"
#include "receipts/vat_files/SimulatedTaxProgram.h"
#include "receipts/vat_files/frm增值税发票打印.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

namespace internal_exchange {
namespace {

// Prints as the file screen does: locates the next blank number of its book and stamps it; or,
// scripted, hands back nothing or a given number.
class FakeExchangePrinters : public ExchangePrinters {
public:
    explicit FakeExchangePrinters(QString book) : book_(std::move(book)) {}
    IssuedPrint printVatFile(QWidget*, const vat_files::VatFileInvoicePreparation& p) override
    {
        prepared.push_back(p);
        if (onPrint) onPrint();
        if (nothingNext > 0) {
            --nothingNext;
            return {};
        }
        if (!forcedNumbers.empty()) {
            const QString n = forcedNumbers.front();
            forcedNumbers.erase(forcedNumbers.begin());
            return {book_, n, 0, {}};
        }
        const auto free = data::receipts::LoadFreeReceipts(db(), book_);
        if (free.empty()) return {};
        data::receipts::StampReceiptIssued(db(), free.front().id, QDate(2024, 5, 6));
        return {book_, free.front().number, free.front().id, {}};
    }
    IssuedPrint printVatDevice(QWidget*, const vat_device::VatInvoicePreparation&) override
    {
        ADD_FAILURE() << "the internal exchange prints through the file screen";
        return {};
    }
    IssuedPrint printCustom(const CustomReceiptRequest& request) override
    {
        customRequests.push_back(request);
        return custom;
    }
    std::vector<vat_files::VatFileInvoicePreparation> prepared;
    std::vector<CustomReceiptRequest> customRequests;
    IssuedPrint custom;
    int nothingNext = 0;
    std::vector<QString> forcedNumbers;
    std::function<void()> onPrint;

private:
    QString book_;
};

class ExchangeScreenTest : public InternalExchangeFixture {
protected:
    // Types the negative invoice's book and number of a marked row into the cell editor.
    static void typeNegative(frm内部凭证换税控发票处理& w, int row, const QString& book, const QString& number)
    {
        w.MSFlexGrid2->setRow(row);
        w.MSFlexGrid2->setCol(frm内部凭证换税控发票处理::LcNegBook);
        w.MSFlexGrid2_Click();
        if (!book.isEmpty()) w.Text8->setText(book);
        w.MSFlexGrid2->setCol(frm内部凭证换税控发票处理::LcNegNumber);
        w.MSFlexGrid2_Click();
        w.Text8->setText(number);
    }
    void SetUp() override
    {
        InternalExchangeFixture::SetUp();
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0101', '自定收据', 'ZD', 0)");
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES (NULL, '公用格式', NULL, 1)");
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0202', '他部格式', 'TB', 0)");
        plain = addReceipt("SJ1", "00000001", "2024-05-02 10:00:00", "张三", {{"01", "物业费", "202405", "1", "106", "106"}});
        invoice = addReceipt("ZP1", "00000101", "2024-04-02 09:00:00", "张三",
                             {{"01", "物业费", "202404", "2", "53", "106"}, {"02", "停车费", "202404", "1", "109", "109"}});
        exec("UPDATE 票据开票数据 SET 税额 = 6 WHERE 票据ID = ? AND 收费项目代号 = '01'", {invoice});
        exec("UPDATE 票据开票数据 SET 税率 = 0.09, 税额 = 9 WHERE 票据ID = ? AND 收费项目代号 = '02'", {invoice});
    }

    std::unique_ptr<frm内部凭证换税控发票处理> open()
    {
        auto w = std::make_unique<frm内部凭证换税控发票处理>();
        auto fake = std::make_unique<FakeExchangePrinters>("ZP1");
        printers = fake.get();
        w->setPrinters(std::move(fake));
        return w;
    }
    static QStringList entries(const ComboBox& c)
    {
        QStringList t;
        for (int i = 0; i < c.ListCount(); ++i) t << c.List(i);
        return t;
    }
    static void pick(ComboBox& c, const QString& text)
    {
        const int i = c.findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c.setListIndex(i);
    }
    // Searches the default range with no option and shows the receipt of that ID.
    void search(frm内部凭证换税控发票处理& w)
    {
        w.DTPicker1->setDate(QDate(2024, 4, 1));
        w.Command12_Click();
        w.Command1_Click();
    }
    void show(frm内部凭证换税控发票处理& w, qint64 id)
    {
        TreeNode* node = w.TreeView1->findNode("ID" + QString::number(id));
        ASSERT_NE(node, nullptr);
        w.TreeView1->setSelectedNode(node);
        w.TreeView1_NodeClick(node);
    }
    void add(frm内部凭证换税控发票处理& w, qint64 id, int answer = vb::vbYes)
    {
        show(w, id);
        messages_.answer(answer);
        w.Command3_Click();
    }
    // Opens the screen with the type chosen and the default range searched.
    std::unique_ptr<frm内部凭证换税控发票处理> openSearched(const QString& type)
    {
        auto w = open();
        pick(*w->Combo2, type);
        search(*w);
        return w;
    }
    static void tick(frm内部凭证换税控发票处理& w, bool notPrinted)
    {
        w.Check1->setChecked(notPrinted);
        w.Check1_Click();
    }
    // 换票确定 with both questions answered Yes (the second only when printing).
    void confirm(frm内部凭证换税控发票处理& w)
    {
        messages_.answer(vb::vbYes);
        if (!w.Check1->isChecked()) messages_.answer(vb::vbYes);
        w.Command5_Click();
    }
    QString marks(qint64 id)
    {
        const Row r = *db().queryOne("SELECT 内换日期, 内换票据编号, 对应调换票据入库单, 对应调换票据编号 FROM 票据 WHERE ID = ?", {id});
        return QStringList{r.text(0), r.text(1), r.text(2), r.text(3)}.join('|');
    }

    FakeExchangePrinters* printers = nullptr;
    qint64 plain = 0, invoice = 0;
};

TEST_F(ExchangeScreenTest, SetUpListsTypesOfficesAndThePresetType)
{
    vat_files::WriteBesideProgramLine(vat_files::kVatReceiptTypeFile, "ZP 增值税普通发票");
    auto w = open();
    EXPECT_EQ(entries(*w->Combo1), QStringList({"全部类型", "SJ 内部收据", "ZP 增值税普通发票", "ZD 自定收据", " 公用格式"}));
    EXPECT_EQ(entries(*w->Combo2), QStringList({"SJ 内部收据", "ZP 增值税普通发票", "ZD 自定收据", " 公用格式"}));
    QList<int> kinds;
    for (int i = 0; i < w->Combo2->ListCount(); ++i) kinds << w->Combo2->ItemData(i).toInt();
    EXPECT_EQ(kinds, QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(w->TypeListCodes, QStringList({"", "SJ", "ZP", "ZD", ""}));
    EXPECT_EQ(w->Combo1->ListIndex(), 0);
    EXPECT_EQ(w->Combo2->Text(), "ZP 增值税普通发票");
    EXPECT_EQ(entries(*w->Combo6), QStringList({"A1 阳光花园"}));
    EXPECT_FALSE(w->Combo6->isEnabled());
    EXPECT_EQ(w->Combo5->ListIndex(), -1);
    EXPECT_EQ(w->taxTable().查找当前税率("01").SKXM, "物业服务费");
    EXPECT_EQ(w->MSFlexGrid2->colWidth(frm内部凭证换税控发票处理::LcNegId), 0);

    // An unknown preset, or none, leaves the type unchosen; no office of the department: no settings.
    vat_files::WriteBesideProgramLine(vat_files::kVatReceiptTypeFile, "ZP  增值税普通发票");
    exec("UPDATE 设置管理处 SET 对应部门代号 = '0202'");
    auto again = open();
    EXPECT_EQ(again->Combo2->ListIndex(), -1);
    EXPECT_EQ(again->Combo6->ListCount(), 0);
    EXPECT_FALSE(again->Combo6->isEnabled());
    EXPECT_TRUE(again->taxTable().查找当前税率("01").rate.isZero());
}

TEST_F(ExchangeScreenTest, SearchShowsReceiptsAndTheirTypes)
{
    const qint64 custom = addReceipt("ZD", "00000001", "2024-05-04", "王五", {{"01", "物业费", "202405", "1", "10", "10"}});
    const qint64 loose = addReceipt("QQ", "00000001", "2024-05-04", "钱七", {{"01", "物业费", "", "1", "10", "10"}});
    auto w = open();
    w->Command12_Click();
    w->Option1[0]->setChecked(true);
    w->Command1_Click();   // no payer given
    ASSERT_EQ(messages_.texts(), QStringList({""}));
    EXPECT_TRUE(w->Picture2->isVisibleTo(w.get()));
    w->Text1[0]->setText("张");
    w->DTPicker1->setDate(QDate(2024, 4, 1));
    w->Command1_Click();
    EXPECT_EQ(w->TreeView1->nodeCount(), 2);
    EXPECT_FALSE(w->Picture2->isVisibleTo(w.get()));

    // A receipt an outside act holds is listed greyed with the act named; the others as they are.
    ASSERT_GT(PlantClaim(db(), data::claims::ActObject::receipt(custom)), 0);
    search(*w);
    ASSERT_EQ(w->TreeView1->nodeCount(), 4);
    EXPECT_TRUE(w->TreeView1->findNode("ID" + QString::number(custom))->text().startsWith("【税控导出（工作站：ws2"));
    EXPECT_FALSE(w->TreeView1->findNode("ID" + QString::number(loose))->text().startsWith("【"));
    show(*w, invoice);
    EXPECT_EQ(w->Text2[0]->text(), "ZP 增值税普通发票");
    EXPECT_EQ(w->Text2Tag[0], "1");
    EXPECT_EQ(w->Text2[8]->text(), "215.00");
    EXPECT_EQ(w->MSFlexGrid1->rows(), 3);
    EXPECT_TRUE(w->Command3->isEnabled());
    // A receipt without a book row shows the format of its 编号字, with its kind; never the previous receipt's.
    show(*w, custom);
    EXPECT_EQ(w->Text2[0]->text(), "ZD 自定收据");
    EXPECT_EQ(w->Text2Tag[0], "2");
    show(*w, loose);
    EXPECT_EQ(w->Text2[0]->text(), "");
    EXPECT_EQ(w->Text2Tag[0], "");
    EXPECT_EQ(w->ShownPaymentMethod, "现金");
}

TEST_F(ExchangeScreenTest, TypeBookAndNumberChoices)
{
    addBook("ZP9", "ZP", "0202", 1, 2);
    exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('0101', '0202')");
    exec("UPDATE 票据 SET 作废日期 = '2024-05-01' WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'");
    auto w = open();
    pick(*w->Combo2, "ZP 增值税普通发票");   // not ticked: nothing listed
    EXPECT_EQ(w->Combo3->ListCount(), 0);
    EXPECT_FALSE(w->Combo3->isEnabled());
    tick(*w, true);
    EXPECT_EQ(w->Combo3->ListCount(), 0);   // ticking later does not fill it
    pick(*w->Combo2, "SJ 内部收据");
    pick(*w->Combo2, "ZP 增值税普通发票");
    EXPECT_EQ(entries(*w->Combo3), QStringList({"ZP1", "ZP9"}));   // own books, then shared ones
    w->Combo3->setListIndex(0);
    EXPECT_EQ(w->Text3->text(), "00000002");   // the void blank is not offered
    EXPECT_EQ(w->List1->ListCount(), 49);
    pick(*w->Combo2, "ZD 自定收据");
    EXPECT_EQ(entries(*w->Combo3), QStringList({"ZD"}));
    EXPECT_FALSE(w->Combo3->isEnabled());
    EXPECT_EQ(w->Text3->text(), "<自动生成>");
    tick(*w, false);
    EXPECT_FALSE(w->DTPicker3->isEnabled());
}

TEST_F(ExchangeScreenTest, NegativeInvoiceCellEditor)
{
    auto w = openSearched("ZP 增值税普通发票");
    add(*w, invoice);
    add(*w, plain);
    FlexGrid& g = *w->MSFlexGrid2;
    ASSERT_EQ(g.rows(), 3);
    EXPECT_TRUE(w->isMarked(1));   // an invoice of last month
    EXPECT_EQ(g.textMatrix(2, frm内部凭证换税控发票处理::LcMark), "否");
    // "否" stays; a marked row flips.
    g.setRow(2);
    g.setCol(frm内部凭证换税控发票处理::LcMark);
    w->MSFlexGrid2_Click();
    EXPECT_EQ(g.textMatrix(2, frm内部凭证换税控发票处理::LcMark), "否");
    EXPECT_FALSE(w->isMarked(2));

    tick(*w, true);
    g.setRow(1);
    g.setCol(frm内部凭证换税控发票处理::LcNegNumber);
    w->MSFlexGrid2_Click();
    EXPECT_EQ(messages_.texts().last(), "请选择票据簿");
    EXPECT_EQ(w->List2->ListCount(), 1);   // ZP1, the department's own book
    w->List2->setListIndex(0);
    w->List2_Click();
    EXPECT_EQ(g.textMatrix(1, frm内部凭证换税控发票处理::LcNegBook), "ZP1");
    g.setCol(frm内部凭证换税控发票处理::LcNegNumber);
    w->MSFlexGrid2_Click();
    w->List3->setListIndex(2);
    w->List3_Click();
    EXPECT_EQ(g.textMatrix(1, frm内部凭证换税控发票处理::LcNegNumber), "00000003");
    EXPECT_FALSE(g.textMatrix(1, frm内部凭证换税控发票处理::LcNegId).isEmpty());
    // Unmarking empties book and number.
    g.setCol(frm内部凭证换税控发票处理::LcMark);
    w->MSFlexGrid2_Click();
    EXPECT_EQ(g.textMatrix(1, frm内部凭证换税控发票处理::LcNegBook), "");
}

TEST_F(ExchangeScreenTest, GatheringPayerQuestionAndRemovalWithoutReading)
{
    const qint64 other = addReceipt("SJ1", "00000002", "2024-05-03", "李四", {{"01", "物业费", "202406", "1", "106", "106"}});
    auto w = open();
    search(*w);
    show(*w, plain);
    w->Command3_Click();
    EXPECT_EQ(messages_.texts().last(), "请确定票据类型");
    pick(*w->Combo2, "ZP 增值税普通发票");
    add(*w, plain);
    EXPECT_EQ(w->Text7[0]->text(), "张三");
    EXPECT_TRUE(w->Command5->isEnabled());
    show(*w, other);
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbNo);   // keep the payer
    w->Command3_Click();
    EXPECT_EQ(messages_.texts().last(), "现在添加的票据付款人与已经添加的付款人不一致，是否要用现在的付款人替换原来的付款人？");
    EXPECT_EQ(w->Text7[0]->text(), "张三");
    EXPECT_EQ(w->MSFlexGrid3->rows(), 2);   // one merged line
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(1, frm内部凭证换税控发票处理::NcAmount), "212");
    EXPECT_EQ(w->Text7[5]->text(), "212.00");
    add(*w, invoice);   // a line of 53 and one of 109

    const qint64 before = db().statementsSent();
    w->MSFlexGrid2->setRow(1);
    messages_.answer(vb::vbYes);
    w->Command2_Click();
    EXPECT_EQ(db().statementsSent(), before);
    EXPECT_EQ(w->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 0), "1");
    EXPECT_EQ(w->Text7[5]->text(), "321.00");
    EXPECT_NE(w->TreeView1->findNode("ID" + QString::number(plain)), nullptr);

    // An item without settings blocks the exchange until its receipt is removed.
    exec("DELETE FROM 税控盘收费项目设置 WHERE DH = '02'");
    w->Combo6_Click();
    const qint64 parking = addReceipt("SJ1", "00000003", "2024-05-03", "张三", {{"02", "停车费", "", "1", "5", "5"}});
    search(*w);
    add(*w, plain);
    add(*w, parking);
    EXPECT_EQ(messages_.texts().last(), "未设置停车费02对应增值税税率或对应开票项目等信息，暂时不能换票");
    EXPECT_FALSE(w->Command5->isEnabled());
    w->MSFlexGrid2->setRow(2);
    messages_.answer(vb::vbYes);
    w->Command2_Click();
    EXPECT_TRUE(w->Command5->isEnabled());
}

TEST_F(ExchangeScreenTest, PrintedExchangeReversesAtTheStoredRate)
{
    setTax("A1", "01", "9", "222101", "3040502", "物业服务费");   // changed after the receipt was issued at 6 %
    auto w = openSearched("ZP 增值税普通发票");
    add(*w, invoice);
    add(*w, plain);
    confirm(*w);
    ASSERT_EQ(printers->prepared.size(), 2u);
    const auto& neg = printers->prepared[0];
    EXPECT_EQ(neg.titleText, "换票负发票打印");
    EXPECT_FALSE(neg.cancelAllowed);
    EXPECT_EQ(neg.officeText, "A1 阳光花园");
    ASSERT_EQ(neg.lines.size(), 2u);
    EXPECT_EQ(neg.lines[0].unitPriceIncludingTax, "-53.00");
    EXPECT_EQ(neg.lines[0].amountIncludingTax, "-106.00");
    EXPECT_EQ(neg.lines[0].rate, "0.06");
    EXPECT_EQ(neg.lines[0].tax, "-6.00");
    EXPECT_EQ(neg.totalsText, "价税合计：-215.00元     税额：-15.00元");
    EXPECT_EQ(printers->prepared[1].titleText, "换票新发票打印");
    EXPECT_EQ(printers->prepared[1].buyer.name, "张三");

    const Row n = *db().queryOne("SELECT * FROM 票据 WHERE 红冲票据ID = ?", {invoice});
    EXPECT_EQ(n.text("票据编号"), "00000001");
    EXPECT_EQ(n.text("退款原因"), "红冲 ZP1 00000101");
    EXPECT_EQ(Money::fromVariant(n.value("税额"))->toString(), "-15.00");
    EXPECT_EQ(marks(invoice), "||ZP1|00000002");
    EXPECT_EQ(marks(plain), "2024-05-06|00000002|ZP1|00000002");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);   // ready for the next payer
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000002'"), 3);
}

TEST_F(ExchangeScreenTest, CellsAlteredBehindTheScreensBackChangeNothingStored)
{
    auto w = openSearched("ZP 增值税普通发票");
    add(*w, invoice);
    add(*w, plain);
    // The shown receipt's lines and the new invoice's quantities and amounts overwritten.
    for (FlexGrid* g : {w->MSFlexGrid1, w->MSFlexGrid3})
        for (int r = 1; r < g->rows(); ++r)
            for (int c = 1; c < g->cols(); ++c) g->setTextMatrix(r, c, "9x");
    confirm(*w);
    const auto figures = [this](const QString& number) {
        QStringList out;
        for (const Row& r : db().query("SELECT 数量, 金额 FROM 票据开票数据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = ? ORDER BY ID",
                                       {number}))
            out << Decimal(*Money::fromVariant(r.value(0))).toPlainString() + "," + Money::fromVariant(r.value(1))->toString();
        return out.join('|');
    };
    EXPECT_EQ(figures("00000001"), "2,-106.00|1,-109.00");   // the negative invoice
    EXPECT_EQ(figures("00000002"), "2,106.00|1,109.00|1,106.00");
    EXPECT_EQ(printers->prepared.at(1).lines.at(0).quantity, "2");
}

TEST_F(ExchangeScreenTest, TakenBeforePrintingIsNamedAndNothingPrinted)
{
    auto w = openSearched("ZP 增值税普通发票");
    add(*w, invoice);
    add(*w, plain);
    exec("UPDATE 票据 SET 作废日期 = '2024-05-06' WHERE ID = ?", {plain});   // another workstation voids it
    confirm(*w);
    EXPECT_TRUE(printers->prepared.empty());
    EXPECT_EQ(messages_.texts().last(), "下列票据已被换票、作废或退票，请重新选择：\nSJ1 00000001");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, frm内部凭证换税控发票处理::LcNumber), "00000101");
}

TEST_F(ExchangeScreenTest, FailingStoreThenRetryPrintsOnlyWhatIsMissing)
{
    auto w = openSearched("ZP 增值税普通发票");
    add(*w, invoice);
    printers->forcedNumbers = {"00000077"};   // a number with no row: its store fails
    confirm(*w);
    EXPECT_EQ(printers->prepared.size(), 1u);
    EXPECT_TRUE(messages_.texts().last().startsWith("发票【ZP1 00000077】已开具但未能保存："));
    EXPECT_TRUE(messages_.texts().last().endsWith("请再次点击【换票确定】保存，切勿重复开具"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {invoice}), 0);

    exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期) VALUES ('ZP1', '00000077', '2024-05-06')");
    confirm(*w);
    EXPECT_EQ(printers->prepared.size(), 2u);   // the negative is stored, only the new invoice printed
    EXPECT_EQ(printers->prepared[1].titleText, "换票新发票打印");
    EXPECT_EQ(cell("SELECT 票据编号 FROM 票据 WHERE 红冲票据ID = ?", {invoice}), "00000077");
    EXPECT_EQ(marks(invoice), "||ZP1|00000001");
}

// While an issued invoice is unstored (the marked invoice's negative, or the new invoice with the
// mark taken off), leaving and everything that would change what the retry stores are refused with
// the notice and change nothing; the retry stores what was printed, and all of it works again.
TEST_F(ExchangeScreenTest, HeldInvoiceRefusesLeavingAndChangesUntilStored)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('A2', '阳光二期', 0, '0101')");
    const qint64 other = addReceipt("SJ1", "00000002", "2024-05-03", "李四", {{"01", "物业费", "202406", "1", "106", "106"}});
    exec("UPDATE 票据 SET 收款方式 = '转账' WHERE ID = ?", {other});
    for (const bool negative : {true, false}) {
        const QString number = negative ? "00000077" : "00000078";
        SCOPED_TRACE(number.toStdString());
        const qint64 listed = addReceipt("ZP1", negative ? "00000121" : "00000122", "2024-04-02 09:00:00", "张三",
                                         {{"01", "物业费", "202404", "1", "106", "106"}});
        auto w = openSearched("ZP 增值税普通发票");
        w->show();
        add(*w, listed);
        FlexGrid& list = *w->MSFlexGrid2;
        const auto markClick = [&] {
            if (list.rows() < 2) return;   // emptied once it works again
            list.setRow(1);
            list.setCol(frm内部凭证换税控发票处理::LcMark);
            w->MSFlexGrid2_Click();
        };
        if (!negative) markClick();
        show(*w, plain);   // shown, ready to be added
        printers->forcedNumbers = {number};   // a number with no row: its store fails
        confirm(*w);
        ASSERT_TRUE(messages_.texts().last().startsWith("发票【ZP1 " + number + "】已开具但未能保存："));
        const QString notice = "发票【ZP1 " + number + "】已开具但未能保存，请再次点击【换票确定】保存，切勿重复开具";
        const std::vector<std::pair<std::string, std::function<void()>>> actions{
            {"移除票据", [&] { w->Command2_Click(); }},
            {"移除全部票据", [&] { w->Command4_Click(); }},
            {"添加", [&] { w->Command3_Click(); }},
            {"票据检索", [&] { w->Command12_Click(); }},
            {"检索", [&] { w->Command1_Click(); }},
            {"显示票据", [&] { show(*w, other); }},
            {"负票红冲", markClick},
            {"不打印票据", [&] { tick(*w, true); }},
            {"票据类型", [&] { pick(*w->Combo2, "SJ 内部收据"); }},
            {"税率标准", [&] { w->Combo6->setListIndex(1); }},
            {"付款人", [&] { QTest::keyClicks(w->Text7[0], "X"); }},
            {"退出", [&] { w->Command6_Click(); }},
            {"关闭", [&] { w->close(); }},
        };
        const auto state = [&] {
            QStringList s{QString::number(w->isVisible()), w->Combo2->Text(), w->Combo6->Text(), QString::number(w->Check1->isChecked()),
                          QString::number(w->isMarked(1)), w->ShownPaymentMethod, w->Text2[4]->text(),
                          QString::number(w->Picture2->isVisibleTo(w.get())), QString::number(w->TreeView1->nodeCount())};
            for (QLineEdit* t : w->Text7) s << t->text();
            for (FlexGrid* g : {w->MSFlexGrid2, w->MSFlexGrid3})
                for (int r = 0; r < g->rows(); ++r)
                    for (int c = 0; c < g->cols(); ++c) s << g->textMatrix(r, c);
            s << cell("SELECT COUNT(*) FROM 票据 WHERE COALESCE(开票人, '') <> '' OR 红冲票据ID IS NOT NULL") << marks(listed);
            return s.join('|');
        };
        const QString before = state();
        for (const auto& [name, act] : actions) {
            SCOPED_TRACE(name);
            messages_.clear();
            messages_.answer(vb::vbYes);   // a question asked would go ahead
            act();
            EXPECT_EQ(messages_.texts().join('\n'), notice);
            EXPECT_EQ(state(), before);
        }

        exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期) VALUES ('ZP1', ?, '2024-05-06')", {number});
        messages_.clear();
        confirm(*w);
        EXPECT_EQ(list.rows(), 1);   // exchanged, with the payer and the payment method it was printed with
        EXPECT_EQ(cell("SELECT 付款人 || ' ' || 收款方式 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = ?",
                       {negative ? QString("00000001") : number}),
                  "张三 现金");
        for (const auto& [name, act] : actions) {
            SCOPED_TRACE(name);
            messages_.clear();
            act();
            EXPECT_FALSE(messages_.texts().contains(notice));
        }
        EXPECT_EQ(w->Combo2->Text(), "SJ 内部收据");
        EXPECT_TRUE(w->Text7[0]->text().endsWith('X'));
        EXPECT_FALSE(w->isVisible());
    }
}

// A negative invoice held while another workstation voids or reverses its receipt is stored all
// the same (void when a second reversal) and named to be voided; the row goes only once it is stored.
TEST_F(ExchangeScreenTest, HeldNegativeOfAReceiptTakenMeanwhileIsNeverDropped)
{
    struct Case {
        const char* name;
        bool voided;      // else reversed by another negative invoice
        bool storable;    // the retry's store succeeds
        QString last;     // the retry's last message (its start, for a failure)
        int rows;         // the exchange list's rows afterwards, the header included
        QString stored;   // our negatives of the receipt, and the void reason of one
    };
    const Case cases[] = {
        {"voided, stored", true, true, "下列票据已被换票、作废或退票，请重新选择：\nZP1 00000111\n\n下列已开具的发票请作废：\nZP1 00000077", 2, "1|"},
        {"voided, unstorable", true, false, "发票【ZP1 00000078】已开具但未能保存：\n", 3, "0|"},
        {"reversed", false, true, "下列已开具的发票请作废：\nZP1 00000079", 1, "1|重复红冲"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString mine = number(77 + n);
        const qint64 reversed = addReceipt("ZP1", number(111 + n), "2024-04-02 09:00:00", "张三", {{"01", "物业费", "202404", "1", "106", "106"}});
        ++n;
        auto w = openSearched("ZP 增值税普通发票");
        w->show();
        add(*w, reversed);
        add(*w, plain);
        printers->forcedNumbers = {mine};
        confirm(*w);
        ASSERT_TRUE(messages_.texts().last().startsWith("发票【ZP1 " + mine + "】已开具但未能保存："));
        if (c.voided) exec("UPDATE 票据 SET 作废日期 = '2024-05-06' WHERE ID = ?", {reversed});
        else addNegative(reversed, "ZP1", "00000090", "2024-05-06");
        if (c.storable) exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期) VALUES ('ZP1', ?, '2024-05-06')", {mine});
        messages_.clear();
        confirm(*w);
        EXPECT_TRUE(messages_.texts().last().startsWith(c.last)) << messages_.texts().last().toStdString();
        EXPECT_EQ(cell("SELECT COUNT(*) || '|' || COALESCE(MAX(作废原因), '') FROM 票据 WHERE 红冲票据ID = ? AND 票据编号 = ?",
                       {reversed, mine}),
                  c.stored);
        EXPECT_EQ(w->MSFlexGrid2->rows(), c.rows);
        if (!c.voided) { EXPECT_EQ(marks(reversed), "||ZP1|00000001"); }
        // Held only while unstored.
        messages_.clear();
        w->Command6_Click();
        EXPECT_EQ(w->isVisible(), !c.storable);
        EXPECT_EQ(messages_.texts().size(), c.storable ? 0 : 1);
    }
}

TEST_F(ExchangeScreenTest, NotPrintedExchangeChecksAndNumbers)
{
    auto w = open();
    tick(*w, true);
    pick(*w->Combo2, "ZP 增值税普通发票");
    w->Combo3->setListIndex(0);
    search(*w);
    add(*w, invoice);
    add(*w, plain);
    messages_.answer(vb::vbYes);
    w->Command5_Click();
    EXPECT_EQ(messages_.texts().last(), "请输入对应的退票负票号码\n\n合计税额\n票据检索");
    EXPECT_EQ(w->MSFlexGrid2->col(), frm内部凭证换税控发票处理::LcNegBook);
    typeNegative(*w, 1, "ZP1", w->Text3->text());
    messages_.answer(vb::vbYes);
    w->Command5_Click();
    EXPECT_EQ(messages_.texts().last(), "您所选择的负票与新票据的编号一致，请核对！");

    // A number used by another workstation meanwhile rolls everything back.
    typeNegative(*w, 1, "", "00000005");
    issueBlank("ZP1", "00000005", "2024-05-05");
    messages_.answer(vb::vbYes);
    w->Command5_Click();
    EXPECT_EQ(messages_.texts().last(), "票据【ZP1 00000005】已被使用，换票处理失败，请核对！");
    EXPECT_EQ(marks(plain), "|||");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID IS NOT NULL"), 0);

    typeNegative(*w, 1, "", "00000006");
    messages_.answer(vb::vbYes);
    w->Command5_Click();
    EXPECT_TRUE(printers->prepared.empty());
    EXPECT_EQ(cell("SELECT 票据编号 FROM 票据 WHERE 红冲票据ID = ?", {invoice}), "00000006");
    EXPECT_EQ(marks(plain), "2024-05-06|00000001|ZP1|00000001");
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_EQ(w->List1->List(0), "00000002");   // the used number left the list
}

TEST_F(ExchangeScreenTest, SelfNumberedFormatNotPrintedAndCustomPrinted)
{
    addCustomNumbers("ZD", 41, 43);
    auto w = open();
    tick(*w, true);
    pick(*w->Combo2, "ZD 自定收据");
    search(*w);
    add(*w, plain);
    messages_.answer(vb::vbYes);
    w->Command5_Click();
    EXPECT_EQ(marks(plain), "2024-05-06|00000044|ZD|00000044");

    // Printed on the format: the custom screen stores the receipt, the exchange its four columns.
    tick(*w, false);
    search(*w);
    add(*w, invoice);
    w->MSFlexGrid2->setRow(1);
    w->MSFlexGrid2->setCol(frm内部凭证换税控发票处理::LcMark);
    w->MSFlexGrid2_Click();   // no negative invoice
    const qint64 stored = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 开票人) VALUES ('ZD', '00000045', '2024-05-06', '李四')", {});
    for (const char* amount : {"106", "109"})
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 数量, 单价, 金额, 非日常) VALUES ('ZD', '00000045', ?, '物业费', 1, ?, ?, 1)",
             {stored, amount, amount});
    printers->custom = {"ZD", "00000045", 0, {}};
    confirm(*w);
    ASSERT_EQ(printers->customRequests.size(), 1u);
    const auto& v = std::get<InternalExchangeReceiptValues>(printers->customRequests[0].values);
    EXPECT_EQ(v.Combo2, "自定收据");
    ASSERT_EQ(v.lines.size(), 2u);
    EXPECT_EQ(v.lines[0].金额.value_or(Money()) + v.lines[1].金额.value_or(Money()), *Money::parse(u"215"));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE ID = ?", {stored}))->toString(), "215.00");
    EXPECT_EQ(marks(invoice), "2024-05-06|00000045|ZD|00000045");
}

TEST_F(ExchangeScreenTest, EndToEndThroughTheSimulatedTaxProgram)
{
    const auto files = runFileEngine();
    auto w = std::make_unique<frm内部凭证换税控发票处理>();   // the real print screens
    EXPECT_EQ(w->Combo2->Text(), "ZP 增值税普通发票");
    search(*w);
    add(*w, invoice);
    add(*w, plain);
    confirm(*w);
    // The file screen asks the cashier to check the book it located, once per invoice.
    EXPECT_EQ(messages_.texts().mid(4), QStringList({"请核对票据入库单编号", "请核对票据入库单编号"}));
    EXPECT_EQ(files->titles, QStringList({"换票负发票打印", "换票新发票打印"}));
    EXPECT_EQ(cell("SELECT 票据编号 FROM 票据 WHERE 红冲票据ID = ?", {invoice}), "00000001");
    EXPECT_EQ(marks(invoice), "||ZP1|00000002");
    EXPECT_EQ(marks(plain), "2024-05-06|00000002|ZP1|00000002");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
}

// A listed receipt voided at another workstation after the negative invoice of the other was
// stored: the new invoice is not exported for it; the receipt is named and dropped from the list,
// and the exchange goes on with the receipt left.
TEST_F(ExchangeScreenTest, AReceiptVoidedMeanwhileGetsNoNewInvoiceAndIsDropped)
{
    const auto files = runFileEngine();
    auto w = std::make_unique<frm内部凭证换税控发票处理>();   // the real print screens
    search(*w);
    add(*w, invoice);
    add(*w, plain);
    ModalScript voidingFirst([&](QWidget& screen) {
        if (files->titles.size() == 1) voidElsewhere(plain);   // while the new invoice's screen opens
        return files->drive->run(screen);
    });
    confirm(*w);
    EXPECT_EQ(files->titles, QStringList({"换票负发票打印", "换票新发票打印"}));
    EXPECT_EQ(messages_.texts().last(), "下列票据已被换票、作废或退票，请重新选择：\nSJ1 00000001");
    EXPECT_EQ(cell("SELECT 票据编号 FROM 票据 WHERE 红冲票据ID = ?", {invoice}), "00000001");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 外部操作认领"), 1);   // the negative's alone
    EXPECT_EQ(cell("SELECT COALESCE(开票日期, '-') FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000002'"), "-");
    EXPECT_EQ(marks(plain), "|||");
    ASSERT_EQ(w->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, frm内部凭证换税控发票处理::LcNumber), "00000101");
}

// The print screen's 打印完成 cannot stamp the issued negative invoice while another workstation
// holds the write lock: the exchange still learns of it and holds it, refuses leaving, and its
// retry stores it as printed and prints only the new invoice; nothing is reversed twice.
TEST_F(ExchangeScreenTest, FileRoadSaveFailedUnderAWriteLockHoldsTheInvoiceForTheRetry)
{
    const auto files = runFileEngine();
    db().setLockWait(1);
    std::unique_ptr<Db> other;
    std::optional<Transaction> holding;
    bool taken = false;
    FileEngineRun* r = files.get();
    vat_files::setWaitClock({[r] { return r->now; }, [&, r](int ms) {
                                 r->now = r->now.addMSecs(ms);
                                 r->program->processPending();
                                 // Taken as soon as the first result file appears.
                                 if (taken || QDir(tempPath("back")).entryList(QDir::Files).isEmpty()) return;
                                 taken = true;
                                 other = Db::open(connectionString());
                                 holding.emplace(*other);
                                 std::vector<qint64> ids;
                                 for (const Row& row : other->query("SELECT ID FROM 票据 WHERE 入库单编号 = 'ZP1'")) ids.push_back(row.toLongLong("ID"));
                                 locks::LockRowsForWrite(*other, "票据", "ID", ids);
                             }});
    auto w = std::make_unique<frm内部凭证换税控发票处理>();
    w->show();
    search(*w);
    add(*w, invoice);
    add(*w, plain);
    confirm(*w);
    EXPECT_EQ(files->titles, QStringList({"换票负发票打印"}));   // held: the new invoice waits
    ASSERT_TRUE(messages_.texts().last().startsWith("发票【ZP1 00000001】已开具但未能保存：")) << messages_.texts().join('\n').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {invoice}), 0);

    messages_.clear();
    w->Command6_Click();   // 退出
    EXPECT_EQ(messages_.texts(), QStringList({"发票【ZP1 00000001】已开具但未能保存，请再次点击【换票确定】保存，切勿重复开具"}));
    EXPECT_TRUE(w->isVisible());

    holding.reset();
    other.reset();
    messages_.clear();
    confirm(*w);
    EXPECT_EQ(files->titles, QStringList({"换票负发票打印", "换票新发票打印"}));
    EXPECT_EQ(cell("SELECT 票据编号 FROM 票据 WHERE 红冲票据ID = ?", {invoice}), "00000001");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {invoice}), 1);
    EXPECT_EQ(marks(invoice), "||ZP1|00000002");
    EXPECT_EQ(marks(plain), "2024-05-06|00000002|ZP1|00000002");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
}

// A program ended after the tax program answered and before the invoice was stored: the exchange's
// next opening, before any export, stores the invoice as printed and says so; it never comes again.
TEST_F(ExchangeScreenTest, AnInvoiceIssuedBeforeACrashIsStoredWhenTheScreenOpens)
{
    const auto files = runFileEngine();
    ASSERT_EQ(issuedAndEnded(vat_files::kModeInternalExchange, {"物业服务费", "", "月", "2", "-53", "-106", "0.06", "-6.00", "3040502"}),
              "00000001");   // ended before 打印完成
    // Opened again at once, the export may still be in flight: left to its holder.
    messages_.clear();
    { frm内部凭证换税控发票处理 early; }
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
    exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = '2000-01-01 00:00:00'");   // its holder long gone
    messages_.clear();
    auto w = std::make_unique<frm内部凭证换税控发票处理>();
    ASSERT_EQ(messages_.texts().size(), 1u) << messages_.texts().join('\n').toStdString();
    EXPECT_TRUE(messages_.texts()[0].startsWith("发票【ZP1 00000001】（导出单据号700000012，付款人：张三，金额：-106.00）已由开票程序开具但未曾保存"));
    EXPECT_EQ(cell("SELECT 付款人 || '|' || 金额 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'").section('.', 0, 0), "张三|-106");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'"), 1);

    messages_.clear();
    w = std::make_unique<frm内部凭证换税控发票处理>();
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// The copy the test below kills: on its parent test's database and folders, the exchange of the
// fixture's invoice (with its negative invoice) and receipt runs until the tax program has issued
// the negative invoice and the print screen has located it, and waits there to be killed.
class KilledExchangeCopy : public ExchangeScreenTest {
protected:
    void SetUp() override
    {
        if (!attachToParentTest()) GTEST_SKIP() << "run by ExchangeScreenTest's killed copy only";
        signIn();
        invoice = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000101'").toLongLong();
        plain = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'SJ1' AND 票据编号 = '00000001'").toLongLong();
    }
};

TEST_F(KilledExchangeCopy, IssuesTheNegativeInvoiceAndAwaitsTheKill)
{
    const auto files = runFileEngine();
    ModalScript issueThenWait([this](QWidget& screen) -> int {
        auto& print = dynamic_cast<frm增值税发票打印&>(screen);
        print.Command1_Click();   // exported, issued and located
        SayToParentAndAwaitKill(print.Text1->text() == "00000001" ? "issued" : "not issued: " + messages_.texts().join('|').replace('\n', ' '));
    });
    auto w = std::make_unique<frm内部凭证换税控发票处理>();
    search(*w);
    add(*w, invoice);
    add(*w, plain);
    confirm(*w);
    ADD_FAILURE() << "the exchange ended without printing: " << messages_.texts().join('\n').toStdString();
}

// The program (a copy of this test program) is killed after the tax program issued the exchange's
// negative invoice and before anything stored it: the next opening on this workstation stores it as
// the exchange's retry would, as the reversal of the exchanged receipt, and the reopened exchange
// issues no second negative invoice for that receipt.
TEST_F(ExchangeScreenTest, ANegativeInvoiceIssuedBeforeAKillIsStoredAsItsReversalOnTheNextOpen)
{
    const auto files = runFileEngine();
    auto copy = startCopyOnThisTest("KilledExchangeCopy.IssuesTheNegativeInvoiceAndAwaitsTheKill");
    ASSERT_TRUE(KillCopyWhenItSays(*copy, "issued"));
    ASSERT_EQ(cell("SELECT c.状态 || '|' || d.用途 || '|' || h.对象ID FROM 外部操作认领 c INNER JOIN 发票导出认领 d ON d.认领ID = c.认领ID"
                   " INNER JOIN 外部操作占用 h ON h.认领ID = c.认领ID"),
              "未应用|内换负票|" + QString::number(invoice));
    // The killed run's deadline and last heartbeat past: its claim is this run's to recover.
    exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = '2000-01-01 00:00:00'");
    ASSERT_EQ(QDir(tempPath("back")).entryList(QDir::Files).size(), 1);
    ASSERT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {invoice}), 0);

    files->restartProgram();   // with the stock the killed run left
    messages_.clear();
    auto w = std::make_unique<frm内部凭证换税控发票处理>();
    ASSERT_EQ(messages_.texts().size(), 1u);
    EXPECT_EQ(messages_.texts()[0], "发票【ZP1 00000001】（导出单据号700000012，付款人：张三，金额：-215.00）已由开票程序开具但未曾保存，现已按其所开的红冲登记。");
    const Row negative = *db().queryOne("SELECT 票据编号, 金额, 税额, 退款原因, 付款人 FROM 票据 WHERE 红冲票据ID = ?", {invoice});
    EXPECT_EQ(negative.text(0) + "|" + Money::fromVariant(negative.value(1))->toString() + "|" + Money::fromVariant(negative.value(2))->toString()
                  + "|" + negative.text(3) + "|" + negative.text(4),
              "00000001|-215.00|-15.00|红冲 ZP1 00000101|张三");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'"), 2);
    EXPECT_EQ(cell("SELECT c.状态 || '|' || d.发票入库单编号 || '|' || d.发票号码 FROM 外部操作认领 c INNER JOIN 发票导出认领 d"
                   " ON d.认领ID = c.认领ID"),
              "已完成|ZP1|00000001");

    search(*w);
    add(*w, invoice);
    add(*w, plain);
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, frm内部凭证换税控发票处理::LcMark), "已红冲");
    confirm(*w);
    EXPECT_EQ(files->titles, QStringList({"换票新发票打印"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {invoice}), 1);
    EXPECT_EQ(marks(invoice), "||ZP1|00000002");
    EXPECT_EQ(marks(plain), "2024-05-06|00000002|ZP1|00000002");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 外部操作认领 WHERE 类别 = '税控导出' AND 状态 = '已完成'"), 2);
    EXPECT_EQ(files->program->nextNumber(), "00000003");   // two invoices issued in all
}

TEST_F(ExchangeScreenTest, HouseholdChooser)
{
    const qint64 b1 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('A1', '10', '栋')", {}, "L_ID");
    exec("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('A1', '2', '栋')");
    for (const char* room : {"101", "2", "10", "1"}) exec("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, ?, '室')", {b1, QString(room)});
    const qint64 r10 = db().scalar("SELECT S_ID FROM 室表 WHERE 室 = '10'").toLongLong();
    exec("INSERT INTO 业主表 (ZH_ID, S_ID, 说明, 姓名) VALUES (7, ?, '新进户', '张三'), (8, ?, '迁出', '老王')", {r10, r10});
    auto w = open();
    w->Command12_Click();
    w->Command10_Click();
    w->Combo5->setListIndex(0);
    QStringList buildings;
    for (TreeNode* n : w->TreeView2->nodes()) buildings << n->text();
    EXPECT_EQ(buildings, QStringList({"2栋", "10栋"}));
    TreeNode* building = w->TreeView2->findNode("$" + QString::number(b1));
    w->TreeView2_NodeClick(building);
    QStringList rooms;
    for (int i = 0; i < building->children(); ++i) rooms << building->childNode(i)->text();
    ASSERT_EQ(rooms.size(), 5);
    EXPECT_EQ(rooms.mid(0, 2), QStringList({"1室 （迁出)", "2室 （迁出)"}));
    EXPECT_TRUE(rooms.contains("10室 张三") && rooms.contains("10室 老王（迁出)"));
    EXPECT_EQ(rooms.last(), "101室 （迁出)");
    TreeNode* current = nullptr;
    for (int i = 0; i < building->children(); ++i)
        if (building->childNode(i)->text() == "10室 张三") current = building->childNode(i);
    w->TreeView2_NodeClick(current);
    EXPECT_TRUE(w->Command14->isEnabled());
    w->Command14_Click();
    EXPECT_EQ(w->Text1[1]->text(), "10室 张三");
    EXPECT_EQ(w->Text1Tag[1], "7");
    w->Option1[1]->setChecked(true);
    w->DTPicker1->setDate(QDate(2024, 4, 1));
    w->Command1_Click();
    EXPECT_EQ(w->TreeView1->nodeCount(), 2);   // the fixture's receipts are household 7's
    // The same office again: the tree is kept, the choice cleared.
    w->Combo5_Click();
    EXPECT_EQ(building->children(), 5);
    EXPECT_EQ(w->Label1_35->text(), "请选择业户");
    EXPECT_FALSE(w->Command14->isEnabled());
}

TEST_F(ExchangeScreenTest, ClosedWithoutResultAndReversedReceipts)
{
    auto w = openSearched("ZP 增值税普通发票");
    add(*w, plain);
    // Nothing marked and the new invoice not issued: nothing is written and the list stays.
    printers->nothingNext = 1;
    confirm(*w);
    EXPECT_EQ(w->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(marks(plain), "|||");

    // A marked invoice, then the new invoice not issued: the negative is stored, no receipt marked.
    add(*w, invoice);
    printers->nothingNext = 0;
    printers->onPrint = [this] {
        if (printers->prepared.size() == 3) printers->nothingNext = 1;   // the new invoice, after the negative
    };
    confirm(*w);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {invoice}), 1);
    EXPECT_EQ(marks(plain), "|||");
    EXPECT_EQ(marks(invoice), "|||");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);

    // Found again, the reversed invoice shows "已红冲", gets no second negative and the reversed row's mark.
    printers->onPrint = nullptr;
    printers->prepared.clear();
    search(*w);
    add(*w, invoice);
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, frm内部凭证换税控发票处理::LcMark), "已红冲");
    w->MSFlexGrid2->setRow(1);
    w->MSFlexGrid2->setCol(frm内部凭证换税控发票处理::LcMark);
    w->MSFlexGrid2_Click();
    EXPECT_FALSE(w->isMarked(1));
    confirm(*w);
    ASSERT_EQ(printers->prepared.size(), 1u);
    EXPECT_EQ(printers->prepared[0].titleText, "换票新发票打印");
    EXPECT_EQ(marks(invoice), "||ZP1|00000002");
}

TEST_F(ExchangeScreenTest, TakenAfterPrintingKeepsTheInvoiceAndNamesItToBeVoided)
{
    auto w = openSearched("ZP 增值税普通发票");
    add(*w, plain);
    add(*w, invoice);
    w->MSFlexGrid2->setRow(2);
    w->MSFlexGrid2->setCol(frm内部凭证换税控发票处理::LcMark);
    w->MSFlexGrid2_Click();   // no negative invoice
    printers->onPrint = [this] {
        // A second workstation exchanges the receipt while the invoice prints.
        auto other = Db::open(connectionString());
        other->exec("UPDATE 票据 SET 内换日期 = '2024-05-06', 对应调换票据入库单 = 'X', 对应调换票据编号 = '9' WHERE ID = ?", {plain});
    };
    confirm(*w);
    EXPECT_EQ(messages_.texts().last(), "下列票据已被换票、作废或退票，请重新选择：\nSJ1 00000001\n\n下列已开具的发票请作废：\nZP1 00000001");
    EXPECT_EQ(cell("SELECT 付款人 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'"), "张三");
    EXPECT_EQ(marks(invoice), "|||");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, frm内部凭证换税控发票处理::LcNumber), "00000101");
}

TEST_F(ExchangeScreenTest, StaleNumberKeyIsNeverUsed)
{
    auto w = open();
    tick(*w, true);
    pick(*w->Combo2, "ZP 增值税普通发票");
    w->Combo3->setListIndex(0);
    w->Text3Tag = "999999";   // a key left from another number
    search(*w);
    add(*w, invoice);
    // 00000008 picked from the list, then 00000009 typed over it: the picked key is stale.
    typeNegative(*w, 1, "ZP1", "");
    for (int i = 0; i < w->List3->ListCount(); ++i)
        if (w->List3->List(i) == "00000008") w->List3->setListIndex(i);
    w->List3_Click();
    ASSERT_EQ(w->MSFlexGrid2->textMatrix(1, frm内部凭证换税控发票处理::LcNegId),
              cell("SELECT ID FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000008'"));
    w->Text8->setText("00000009");
    // A cell altered behind the list's back is not what is stored.
    w->MSFlexGrid2->setTextMatrix(1, frm内部凭证换税控发票处理::LcNegNumber, "00000007");
    messages_.answer(vb::vbYes);
    w->Command5_Click();
    EXPECT_EQ(cell("SELECT 票据编号 FROM 票据 WHERE 红冲票据ID = ?", {invoice}), "00000009");
    EXPECT_EQ(cell("SELECT COALESCE(开票日期, '') FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000008'"), "");
    const QString newId = cell("SELECT ID FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {newId}), 2);
}

TEST_F(ExchangeScreenTest, SelfNumberedFormatOfNoDepartmentHasNoCode)
{
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES (NULL, '通用收据', 'TY', 0)");
    auto w = open();
    tick(*w, true);
    pick(*w->Combo2, "TY 通用收据");
    EXPECT_EQ(w->Combo3->ListCount(), 0);
    EXPECT_EQ(w->Text3->text(), "<自动生成>");
    search(*w);
    add(*w, plain);
    messages_.answer(vb::vbYes);
    w->Command5_Click();
    EXPECT_EQ(messages_.texts().last(), "没有找到自定义票据格式设置");
    EXPECT_EQ(marks(plain), "|||");
}

TEST_F(ExchangeScreenTest, VatOfALineFromItsItemsSettings)
{
    auto w = openSearched("ZP 增值税普通发票");
    add(*w, plain);
    // A cell altered behind the invoice's back is not what the tax is taken from.
    w->MSFlexGrid3->setTextMatrix(1, frm内部凭证换税控发票处理::NcAmount, "212");
    w->MSFlexGrid3->setTextMatrix(1, frm内部凭证换税控发票处理::NcTax, "");
    w->增值税计算(1);
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(1, frm内部凭证换税控发票处理::NcRate), "0.06");
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(1, frm内部凭证换税控发票处理::NcTax), "6.00");
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(1, frm内部凭证换税控发票处理::NcAmount), "106.00");
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(1, frm内部凭证换税控发票处理::NcSKXM), "物业服务费");
}

} // namespace
} // namespace internal_exchange
