// The charge items with the chosen office's invoicing settings: the two item trees, the rate and
// device item of an item code, and the tax contained in a receipt line.
#include "collection/posting/ReceiptPosting.h"
#include "platform/db/Db.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/LineFigures.h"
#include "data/reference/ChargeItemSettings.h"
#include "shell/Globals.h"

void ReceiptPosting::收费项目设置刷新()
{
    mChargeItems.assign(1, ChargeItemSetting{});
    if (!session_.office().chosen) return;
    auto items = data::reference::ChargeItemSettingsOfOffice(db(), session_.office().code);
    session_.chooseFixedValueItem(std::nullopt);   // its node is gone with the tree's
    view_.listChargeItems(items);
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
    data::receipts::DraftLine computed = session_.draft().lines.at(size_t(line - 1));
    drafts::TaxContainedInAmount(computed, LookedUpSettings());
    session_.setLine(line, computed);
    ShowReceiptDraft();
}

QString ReceiptPosting::LookupItemAccount(const QString& itemCode)
{
    const auto row = db().queryOne("SELECT 对应科目 FROM SETUPSFXM WHERE DH = ?", {itemCode});
    return row ? row->text("对应科目") : QString();
}
