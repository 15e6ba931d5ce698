// The charge items with the chosen office's invoicing settings: the two item trees, the rate and
// device item of an item code, and the tax contained in a receipt line.
#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"
#include "platform/db/Db.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/drafts/DraftLines.h"
#include "collection/posting/LineFigures.h"
#include "data/reference/ChargeItemSettings.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QStyle>

namespace {

constexpr int kChargeItemsItemPicture = 7;
constexpr int kChargeItemsCategoryPicture = 8;

} // namespace

void AddChargeItemNode(KeyedTree& tree, const ChargeItemSetting& item, int index, bool codeInText)
{
    const QString categoryKey = "L" + item.收费类别;
    if (!item.收费类别.isEmpty() && !tree.findNode(categoryKey))
        tree.addNode(nullptr, categoryKey, item.收费类别, kChargeItemsCategoryPicture);
    // An item without a category has no category node to hang under: it stays at the root.
    TreeNode* parent = item.收费类别.isEmpty() ? nullptr : tree.findNode(categoryKey);
    tree.addNode(parent, "X" + item.DH, codeInText ? item.DH + u' ' + item.XM : item.XM, kChargeItemsItemPicture)->setTag(QString::number(index));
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
    mChargeItems.assign(1, ChargeItemSetting{});
    if (!w_.mSession.office().chosen) return;
    auto items = data::reference::ChargeItemSettingsOfOffice(db(), w_.mSession.office().code);
    w_.mSession.chooseFixedValueItem(std::nullopt);   // its node is gone with the tree's
    for (KeyedTree* tree : {w_.TreeView3, w_.TreeView4}) {
        tree->clear();
        for (int n = 0; n < int(items.size()); ++n) AddChargeItemNode(*tree, items[n], n);
    }
    if (!items.empty()) mChargeItems = std::move(items);
}

Decimal ReceiptPosting::查找当前税率(const QString& itemCode)
{
    const QString code = itemCode.trimmed();
    for (const ChargeItemSetting& item : mChargeItems) {
        if (item.DH != code) continue;
        mCurrentTaxAccount = item.应税科目;
        mCurrentDeviceItemCode = item.SKDH;
        mCurrentDeviceItemName = item.SKXM;
        mCurrentItemAccount = item.对应科目;
        mCurrentTaxRate = receipt_lines::TaxRateOfPercent(item.税率);
        return mCurrentTaxRate;
    }
    mCurrentTaxRate = Decimal();
    return mCurrentTaxRate;
}

void ReceiptPosting::增值税计算(int line)
{
    data::receipts::DraftLine computed = w_.mSession.draft().lines.at(size_t(line - 1));
    drafts::TaxContainedInAmount(computed, LookedUpSettings());
    w_.mSession.setLine(line, computed);
    ShowReceiptDraft();
}

QString ReceiptPosting::LookupItemAccount(const QString& itemCode)
{
    const auto row = db().queryOne("SELECT 对应科目 FROM SETUPSFXM WHERE DH = ?", {itemCode});
    return row ? row->text("对应科目") : QString();
}
