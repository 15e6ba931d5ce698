// The charge items with the chosen office's invoicing settings: the two item trees, the rate and
// device item of an item code, and the tax contained in a receipt line.
#include "collection/posting/ReceiptPosting.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/posting/LineFigures.h"
#include "data/reference/ChargeItems.h"
#include "platform/VbConvert.h"
#include "platform/db/Amounts.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QStyle>

namespace {

// Both numbers are positions counted from 1 in the image list that connectChargeItems builds: six
// empty icons fill 1 to 6, the file icon comes seventh and the directory icon eighth. Change the
// numbers and that list together.
constexpr int kChargeItemsItemPicture = 7;
constexpr int kChargeItemsCategoryPicture = 8;

// The category node is made when the first item of the category arrives, and later items find it
// by its key. The prefixes keep the two kinds of node apart in one tree: a category "01" has the
// key "L01", an item "01" the key "X01".
void chargeItemsAddNode(KeyedTree& tree, const ChargeItemSetting& item, int index)
{
    const QString categoryKey = "L" + item.收费类别;
    if (!item.收费类别.isEmpty() && !tree.findNode(categoryKey))
        tree.addNode(nullptr, categoryKey, item.收费类别, kChargeItemsCategoryPicture);
    // An item without a category has no category node to hang under: it stays at the root.
    TreeNode* parent = item.收费类别.isEmpty() ? nullptr : tree.findNode(categoryKey);
    // The tag is the item's position in the loaded list, which is its position in mChargeItems
    // once 收费项目设置刷新 has finished.
    tree.addNode(parent, "X" + item.DH, item.XM, kChargeItemsItemPicture)->setTag(QString::number(index));
}

} // namespace

// An item without a category sorts first on both engines.
std::vector<ChargeItemSetting> ChargeItemsOfOffice(Db& db, const QString& officeCode)
{
    // The office is tested in the join and not in WHERE, so that an item for which the office has
    // no setting still comes back, with its rate and device columns null.
    const QString sql =
        "SELECT x.DH, x.XM, x.对应科目, x.收费类别, s.税率, s.应税科目, s.SKDH, s.SKXM FROM SETUPSFXM x "
        "LEFT JOIN 税控盘收费项目设置 s ON s.DH = x.DH AND s.管理处 = ? WHERE " +
        data::reference::CurrentChargeItemCondition("x") + " ORDER BY COALESCE(x.收费类别, ''), x.DH";
    std::vector<ChargeItemSetting> items;
    for (const Row& r : db.query(sql, {officeCode})) {
        // The percent is kept as currency is, four places.
        const Money percent = OptionalAmount(r, "税控盘收费项目设置", "税率").value_or(Money());
        items.push_back({r.text("DH"), r.text("XM"), r.text("对应科目"), r.text("收费类别"), Decimal(percent),
                         r.text("应税科目"), r.text("SKDH"), r.text("SKXM")});
    }
    return items;
}

void ReceiptPosting::connectChargeItems()
{
    QList<QIcon> pictures;
    for (int i = 1; i < kChargeItemsItemPicture; ++i) pictures << QIcon();
    pictures << w_.style()->standardIcon(QStyle::SP_FileIcon) << w_.style()->standardIcon(QStyle::SP_DirIcon);
    for (KeyedTree* tree : {w_.TreeView3, w_.TreeView4}) tree->setImageList(pictures);
}

void ReceiptPosting::收费项目设置刷新()
{
    // One blank entry stands for "nothing loaded", so the list is not empty after this method. It
    // stays when ListIndex is 0 or below, and when the query finds no items.
    mChargeItems.assign(1, ChargeItemSetting{});
    if (w_.Combo3->ListIndex() <= 0) return;
    auto items = ChargeItemsOfOffice(db(), OfficeCodeOf(w_.Combo3->Text()));
    for (KeyedTree* tree : {w_.TreeView3, w_.TreeView4}) {
        tree->clear();
        for (int n = 0; n < int(items.size()); ++n) chargeItemsAddNode(*tree, items[n], n);
    }
    // Moved only after both trees are filled from it, and in unchanged order, so that the tags
    // point to the right entries.
    if (!items.empty()) mChargeItems = std::move(items);
}

// Besides returning the rate, a match sets the four mCurrent members for the item; 增值税计算 then
// writes two of them into the line. While only the blank entry is loaded, an empty code matches it
// and clears all four.
Decimal ReceiptPosting::查找当前税率(const QString& itemCode)
{
    const QString code = itemCode.trimmed();
    for (const ChargeItemSetting& item : mChargeItems) {
        if (item.DH != code) continue;
        mCurrentTaxAccount = item.应税科目;
        mCurrentDeviceItemCode = item.SKDH;
        mCurrentDeviceItemName = item.SKXM;
        mCurrentItemAccount = item.对应科目;
        return receipt_lines::TaxRateOfPercent(item.税率);
    }
    return {};
}

// The line's amount must already be in the grid, since the tax is worked out as a part of it, not
// added on top. The rate comes from the form and the device item from the last match of 查找当前税率, so
// that lookup must have been made for this line's item.
void ReceiptPosting::增值税计算(int line)
{
    using namespace receipt_lines;
    FlexGrid& grid = *w_.MSFlexGrid2;
    const Decimal rate = w_.mCurrentTaxRate;
    grid.setTextMatrix(line, RateCol, FormatTaxRate(rate));
    grid.setTextMatrix(line, TaxCol, VatContained(vbValMoney(grid.textMatrix(line, AmountCol)), rate).toString());
    grid.setTextMatrix(line, DeviceCodeCol, mCurrentDeviceItemCode);
    grid.setTextMatrix(line, DeviceNameCol, mCurrentDeviceItemName);
}

// Reads the table itself, so it depends neither on the chosen office nor on mChargeItems. The code
// is matched as given, untrimmed.
QString ReceiptPosting::LookupItemAccount(const QString& itemCode)
{
    const auto row = db().queryOne("SELECT 对应科目 FROM SETUPSFXM WHERE DH = ?", {itemCode});
    return row ? row->text("对应科目") : QString();
}
