// The front desk's receipt draft: what is posted and handed over is what the lines hold as typed
// values, whatever the grid or the totals boxes are made to show; typed figures that are no
// numbers are refused where they are typed.
#include "OtherItemsFixture.h"

#include "collection/drafts/DraftLines.h"
#include "platform/db/Db.h"

#include <gtest/gtest.h>

namespace {

class ReceiptDraftTest : public OtherItemsFixture {
protected:
    // The figures and texts a stored line keeps, "|"-joined.
    static QString stored(const data::receipts::ReceiptLine& l)
    {
        const auto figure = [](const std::optional<Money>& m) { return m ? m->format(4) : QStringLiteral("NULL"); };
        return QStringList{l.项目, l.摘要, l.单位, figure(l.数量), figure(l.单价), figure(l.金额), l.税率.format(4),
                           l.税额.format(4), l.不含税单价.toPlainString(), l.不含税金额.format(4), l.科目代号, l.应税科目,
                           l.收费项目代号, QString::number(l.非日常)}
            .join('|');
    }
    static QStringList stored(const std::vector<data::receipts::ReceiptLine>& lines)
    {
        QStringList out;
        for (const auto& l : lines) out << stored(l);
        return out;
    }
    // Every line row of the grid: its sixteen cells and its row data, "|"-joined.
    static QStringList gridRows(const FlexGrid& g)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 16; ++c) cells << g.textMatrix(r, c);
            out << cells.join('|') + '|' + QString::number(g.rowData(r));
        }
        return out;
    }
    // The rows the draft's lines show.
    static QStringList shownRows(const data::receipts::ReceiptDraft& draft)
    {
        QStringList out;
        for (const auto& l : draft.lines)
            out << drafts::ShownCells(l).join('|') + '|' + QString::number(l.fromReceivables ? 1 : 0);
        return out;
    }
    // The window's other-items panel with one line of 维修费 at 6 %, typed as the cashier does.
    std::unique_ptr<frm前台收款处理> typedLine(const QString& amount)
    {
        auto w = desk();
        w->Picture1->show();
        receipt->Command15_Click(0, 0);
        w->TreeView3->clickNode(w->TreeView3->findNode("X04"));
        type(*w, 1, 5, amount);
        return w;
    }
    void type(frm前台收款处理& w, int line, int col, const QString& text)
    {
        w.MSFlexGrid2->setRow(line);
        w.MSFlexGrid2->setCol(col);
        w.MSFlexGrid2->Click();
        ASSERT_FALSE(w.Text4->isHidden()) << line << ',' << col;
        w.Text4->setText(text);
        emit w.Text4->returnPressed();
    }
    void SetUp() override
    {
        OtherItemsFixture::SetUp();
        item("04", "维修费", "5104");
        setting("04", "6", "222104", "3070201", "维修服务");
        receivable(h, "01", "202401", "106");
        receivable(h, "01", "202402", "106");
    }
};

// The grid shows the draft's lines, each figure as it was typed.
TEST_F(ReceiptDraftTest, TheGridShowsWhatIsStored)
{
    auto w = desk({1, 2}, true);
    w->Picture1->show();
    receipt->Command15_Click(0, 0);
    w->TreeView3->clickNode(w->TreeView3->findNode("X04"));
    type(*w, 2, 3, "3");
    type(*w, 2, 4, "33.3333333");
    ASSERT_EQ(w->mSession.draft().lines.size(), 2u);
    EXPECT_EQ(gridRows(*w->MSFlexGrid2), shownRows(w->mSession.draft()));
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(2, 4), "33.3333333");
    EXPECT_EQ(w->Text1[1]->text(), w->mSession.draft().amount().toString());
    EXPECT_EQ(w->Text1[3]->text(), w->mSession.draft().tax().toString());
    EXPECT_EQ(w->Text1[2]->text(), w->mSession.draft().difference().toString());
}

// Cells and totals altered behind the draft's back: the receipt, its lines and the receivables'
// income are posted from the draft.
TEST_F(ReceiptDraftTest, AlteredCellsChangeNothingThatIsPosted)
{
    auto w = desk({1, 2}, true);
    ASSERT_EQ(w->mSession.draft().lines.size(), 1u);
    const QString drafted = stored(w->mSession.draft().lines[0].stored());
    const Money income = *w->mSession.draft().lines[0].netAmount;
    for (int col : {3, 4, 5, 7, 14, 15}) w->MSFlexGrid2->setTextMatrix(1, col, "9999");
    w->MSFlexGrid2->setTextMatrix(1, 0, "别的项目");
    w->Text1[1]->setText("9999");
    w->Text1[3]->setText("abc");

    const auto payments = receipt->处理WYZJ数据();
    ASSERT_EQ(payments.size(), 2u) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(*payments[0].income + *payments[1].income, income);

    const auto posting = receipt->OtherItemsPosting();
    ASSERT_TRUE(posting);
    ASSERT_EQ(posting->fill.lines.size(), 1u);
    EXPECT_EQ(stored(posting->fill.lines[0]), drafted);
    EXPECT_EQ(posting->fill.amount, Money::fromInteger(212));
    EXPECT_EQ(posting->fill.tax, w->mSession.draft().tax());

    // The hand-overs too: the import-file engine's totals and the scan-pay amount.
    EXPECT_EQ(receipt->PrepareVatFileInvoice().totalsText, "价税合计：212.00元     税额：0.00元");
    receipt->Command26_Click();
    EXPECT_EQ(w->Text12[1]->text(), "212.00");
}

// A figure typed that is no number is refused, a quantity as no number and the money figures as
// no amount; the line, the grid and the totals stay as they were, and the editor stays on the
// cell to be put right. A receivables line's amount once took letters as 0.
TEST_F(ReceiptDraftTest, JunkTypedIntoALineIsRefusedAndLeavesTheDraft)
{
    struct Case {
        const char* name;
        bool daily;
        int col;
        QString text, message;
    } cases[] = {
        {"other line, amount of letters", false, 5, "abc", "金额“abc”不是金额，请重新输入！"},
        {"other line, quantity with letters", false, 3, "2x", "数量“2x”不是数字，请重新输入！"},
        {"other line, quantity with an exponent", false, 3, "1e5", "数量“1e5”不是数字，请重新输入！"},
        {"other line, unit price of letters", false, 4, "x", "单价“x”不是金额，请重新输入！"},
        {"receivables line, amount of letters", true, 5, "abc", "金额“abc”不是金额，请重新输入！"},
        {"receivables line, quantity with a comma", true, 3, "1,5", "数量“1,5”不是数字，请重新输入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = c.daily ? desk({1}, true) : typedLine("100");
        w->Picture1->show();
        const QStringList before = stored(w->mSession.draft().storedLines());
        const QStringList shown = gridRows(*w->MSFlexGrid2);
        const QStringList totals = {w->Text1[1]->text(), w->Text1[2]->text(), w->Text1[3]->text()};
        messages_.clear();
        type(*w, 1, c.col, c.text);
        EXPECT_EQ(messages_.texts(), QStringList{c.message});
        EXPECT_EQ(stored(w->mSession.draft().storedLines()), before);
        EXPECT_EQ(gridRows(*w->MSFlexGrid2), shown);
        EXPECT_EQ(QStringList({w->Text1[1]->text(), w->Text1[2]->text(), w->Text1[3]->text()}), totals);
        EXPECT_FALSE(w->Text4->isHidden());
        EXPECT_EQ(w->Text4->text(), c.text);
    }
}

} // namespace
