/*
 * Checks how the front desk loads an office's charge items with their tax settings, finds one by
 * code and works out the tax of a receipt line. Choosing an office reloads `mChargeItems` and both
 * trees, and a lookup then searches that list and leaves the found settings in the `mCurrent...`
 * fields. The tax calculation works from what the lookup left, so reload, lookup and calculation
 * have to run in that order. The account lookup at the end also answers for items the list leaves
 * out.
 */
#include "PostingFixture.h"

#include "collection/posting/LineFigures.h"

#include <gtest/gtest.h>

// The seeded rows differ in one respect each: no category, empty category, ended, fractional rate,
// no tax account, lower-case code. Changing one shifts the list positions and tree tags the tests
// spell out.
class ChargeItemLookupTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        chargeItem("01", "物业费", "A物业", "5101");
        chargeItem("02", "电费", "B能源", "5102");
        chargeItem("03", "水费", "B能源", "5103");
        // Neither category, account nor tax setting: this item shows that missing values come back
        // as empty strings and a zero rate.
        chargeItem("04", "停车费", {}, {});
        chargeItem("05", "旧项目", "A物业", "5105", "2023-01-01");
        chargeItem("06", "押金", "", "2241");
        chargeItem("07", "装修费", "A物业", "5107");
        chargeItem("k1", "杂费", "B能源", "5109");
        setting("01", "01", "6", "222101", "3040502", "物业服务");
        setting("01", "02", "13", "222102", "1100101", "电力");
        setting("01", "03", "9", {}, "1100301", "自来水");
        setting("01", "07", "1.5", "222107", "3050100", "装修管理");
        setting("01", "k1", "3", "222109", "3069900", "其他");
        // Same item code under another office with different values; a reload that matched
        // settings by code alone would mix the two up.
        setting("02", "01", "3", "9999", "9", "别处");
        office("02", "二号管理处", 0, "D1");
        // Opening the window loads no items yet; the list stays empty until a test chooses an
        // office.
        w = openPosting();
    }
    // `end` left out stores Null, which makes the item a current one.
    void chargeItem(const QString& code, const QString& name, const QVariant& category, const QVariant& account,
                    const QVariant& end = {})
    {
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目, 终止日期) VALUES (?, ?, ?, ?, ?)",
             {code, name, category, account, end});
    }
    // `percent` is a percentage, so "6" means 6 %; the lookup returns it as the fraction 0.06.
    void setting(const QString& officeCode, const QString& code, const QString& percent, const QVariant& taxAccount,
                 const QString& deviceCode, const QString& deviceName)
    {
        exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, 应税科目, SKDH, SKXM) VALUES (?, ?, ?, ?, ?, ?)",
             {officeCode, code, percent, taxAccount, deviceCode, deviceName});
    }
    QStringList codes() const
    {
        QStringList out;
        for (const ChargeItemSetting& item : receipt->mChargeItems) out << item.DH;
        return out;
    }
    // The order must match `Case::side` in the lookup test, which compares the two lists whole.
    QStringList sideValues() const
    {
        return {receipt->mCurrentTaxAccount, receipt->mCurrentDeviceItemCode, receipt->mCurrentDeviceItemName,
                receipt->mCurrentItemAccount};
    }
    // Each root node as "key:text[tag]" with its children in brackets.
    static QString treeShape(const KeyedTree& tree)
    {
        QStringList roots;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            // The cast is unchecked, so it holds only while the tree contains nothing but
            // `TreeNode` items.
            const auto* node = static_cast<const TreeNode*>(tree.topLevelItem(i));
            QString text = node->key() + ':' + node->text() + '[' + node->tag() + ']';
            QStringList children;
            // Goes one level down only, which is enough for categories with their items.
            for (int c = 0; c < node->children(); ++c)
                children << node->childNode(c)->key() + ':' + node->childNode(c)->text() + '[' + node->childNode(c)->tag() + ']';
            if (!children.isEmpty()) text += " {" + children.join(' ') + '}';
            roots << text;
        }
        return roots.join(" | ");
    }

    std::unique_ptr<frm前台收款处理> w;
};

TEST_F(ChargeItemLookupTest, ReloadFillsBothTreesByCategoryInCodeOrder)
{
    EXPECT_TRUE(receipt->mChargeItems.empty());
    choose(*w, "01 一号管理处");
    // Ended items are left out; an item without category (Null or empty) hangs at the root.
    EXPECT_EQ(codes(), QStringList({"04", "06", "01", "07", "02", "03", "k1"}));
    // An item's tag is its index in `mChargeItems`: X01 has tag 2 because 04 and 06 come before
    // it. Category nodes have an empty tag.
    const QString shape = "X04:停车费[0] | X06:押金[1] | LA物业:A物业[] {X01:物业费[2] X07:装修费[3]} | "
                          "LB能源:B能源[] {X02:电费[4] X03:水费[5] Xk1:杂费[6]}";
    EXPECT_EQ(treeShape(*w->TreeView3), shape);
    EXPECT_EQ(treeShape(*w->TreeView4), shape);
    EXPECT_EQ(w->TreeView3->findNode("LA物业")->image(), 8);
    EXPECT_EQ(w->TreeView4->findNode("X01")->image(), 7);

    const ChargeItemSetting& fee = receipt->mChargeItems[2];
    EXPECT_EQ(QStringList({fee.XM, fee.对应科目, fee.收费类别, fee.应税科目, fee.SKDH, fee.SKXM}),
              QStringList({"物业费", "5101", "A物业", "222101", "3040502", "物业服务"}));
    // The list keeps the percentage with four decimals; it becomes a fraction only in the lookup.
    EXPECT_EQ(fee.税率.toString(), "6.0000");
    const ChargeItemSetting& unset = receipt->mChargeItems[0];
    EXPECT_EQ(QStringList({unset.对应科目, unset.收费类别, unset.应税科目, unset.SKDH, unset.SKXM}),
              QStringList({"", "", "", "", ""}));
    EXPECT_TRUE(unset.税率.isZero());

    // The other office's settings are its own.
    choose(*w, "02 二号管理处");
    // The positions are the same for both offices, since the settings don't decide which items are
    // listed: 2 is still item 01, and 4 is item 02, which has no setting here.
    EXPECT_EQ(receipt->mChargeItems[2].SKXM, "别处");
    EXPECT_TRUE(receipt->mChargeItems[4].税率.isZero());

    // An office without current items leaves the empty element and empties both trees.
    exec("UPDATE SETUPSFXM SET 终止日期 = '2024-01-01'");
    receipt->收费项目设置刷新();
    EXPECT_EQ(codes(), QStringList({""}));
    EXPECT_EQ(w->TreeView3->nodeCount(), 0);
    EXPECT_EQ(w->TreeView4->nodeCount(), 0);
}

TEST_F(ChargeItemLookupTest, LookupGivesTheExactRateAndKeepsTheFoundItemsSettings)
{
    EXPECT_TRUE(receipt->查找当前税率("01").isZero());   // before the first reload
    choose(*w, "01 一号管理处");
    // The cases share one receipt and depend on their order: a code not found returns zero but
    // keeps the settings of the last one found, so "K1" expects those of "07". Blanks around a
    // code are ignored, as " 02 " shows.
    struct Case {
        QString code;
        QString rate;
        QStringList side;   // tax account, device code, device name, item account after the lookup
    } cases[] = {
        {"01", "0.06", {"222101", "3040502", "物业服务", "5101"}},
        {" 02 ", "0.13", {"222102", "1100101", "电力", "5102"}},
        {"07", "0.015", {"222107", "3050100", "装修管理", "5107"}},
        {"K1", "0.00", {"222107", "3050100", "装修管理", "5107"}},   // case counts: not found, nothing changes
        {"03", "0.09", {"", "1100301", "自来水", "5103"}},
        {"99", "0.00", {"", "1100301", "自来水", "5103"}},
        {"04", "0.00", {"", "", "", ""}},                          // found, without a setting
        {"k1", "0.03", {"222109", "3069900", "其他", "5109"}},
        {"", "0.00", {"222109", "3069900", "其他", "5109"}},
    };
    for (const Case& c : cases) {
        const Decimal rate = receipt->查找当前税率(c.code);
        EXPECT_EQ(receipt_lines::FormatTaxRate(rate), c.rate) << c.code.toStdString();
        EXPECT_EQ(sideValues(), c.side) << c.code.toStdString();
    }

    // Without an office only the empty element is left, which an empty code finds; the trees stay.
    w->Combo3->setListIndex(0);
    receipt->收费项目设置刷新();
    EXPECT_EQ(codes(), QStringList({""}));
    // Seven items and two categories from the earlier load.
    EXPECT_EQ(w->TreeView3->nodeCount(), 9);
    EXPECT_TRUE(receipt->查找当前税率("01").isZero());
    EXPECT_EQ(sideValues(), QStringList({"222109", "3069900", "其他", "5109"}));
    EXPECT_TRUE(receipt->查找当前税率("").isZero());
    EXPECT_EQ(sideValues(), QStringList({"", "", "", ""}));
}

TEST_F(ChargeItemLookupTest, VatOfALineAndTheItemAccount)
{
    choose(*w, "01 一号管理处");
    // The amount includes the tax, so tax = amount * rate / (1 + rate), rounded to cents: 100 *
    // 0.06 / 1.06 = 5.660, giving 5.66, and 53 * 0.09 / 1.09 = 4.376, giving 4.38.
    struct Case {
        QString code;
        QString amount;
        QString rate;
        QString tax;
    } cases[] = {
        {"01", "106.00", "0.06", "6.00"},
        {"01", "100", "0.06", "5.66"},
        {"02", "1000", "0.13", "115.04"},
        {"03", "53", "0.09", "4.38"},
        {"07", "100", "0.015", "1.48"},
    };
    draftLine(*w, {{15, "7.00"}});
    for (const Case& c : cases) {
        EditLine(*w, 1, [&](data::receipts::DraftLine& l) { l.amount = Decimal::parse(c.amount); });
        // The returned rate is dropped on purpose: the calculation gets only the row number and
        // relies on what this call leaves in the receipt.
        receipt->查找当前税率(c.code);
        receipt->增值税计算(1);
        EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 6), c.rate) << c.amount.toStdString();
        EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 7), c.tax) << c.amount.toStdString();
        EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 12), receipt->mCurrentDeviceItemCode);
        EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 13), receipt->mCurrentDeviceItemName);
        // Column 15 was set once before the loop and must survive each recalculation.
        EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 15), "7.00");
    }

    EXPECT_EQ(receipt->LookupItemAccount("02"), "5102");
    // Item 05 is not in `mChargeItems`, so this answer can't come from the loaded list.
    EXPECT_EQ(receipt->LookupItemAccount("05"), "5105");   // ended items too
    EXPECT_EQ(receipt->LookupItemAccount("04"), "");
    // The quotes count as part of the code, and no item has such a code.
    EXPECT_EQ(receipt->LookupItemAccount("99' OR '1'='1"), "");
}
