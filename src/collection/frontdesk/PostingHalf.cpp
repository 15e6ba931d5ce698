#include "collection/frontdesk/PostingHalf.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "receipts/exchange/FoundNewReceipt.h"
#include "receipts/exchange/IssuingReceipt.h"
#include "receipts/vat_device/DeviceRecovery.h"

void PostingHalf::RecoverDeviceInvoices()
{
    vat_device::RecoverDeviceInvoicesOnOpen(receipt_exchange::StoreFoundExchangeInvoice, {receipt_exchange::kExchangePrintMode});
}

namespace {

class ReceiptlessPosting final : public PostingHalf {
public:
    explicit ReceiptlessPosting(frm前台收款处理& window) : window_(window) {}

    void LoadPaymentMethods() override {}
    void LoadReceiptTypes(const QString&, bool) override
    {
        const QString noRecord = QStringLiteral("不记录票据信息");
        window_.Combo2->Clear();
        window_.Combo2->AddItem(noRecord, 0);
        window_.Combo2->setListIndex(0);
        DeskReceiptType chosen;
        chosen.entry = 0;
        chosen.kind = ReceiptKind::NoRecord;
        chosen.noRecord = true;
        chosen.code = chosen.text = noRecord;
        window_.mSession.chooseReceiptType(chosen);
    }
    void LoadDepartmentStaff(const QString&) override {}
    void 收费项目设置刷新() override {}
    void 获取扫码支付接口设置() override {}
    void 获取电子发票接口设置() override {}
    Decimal 查找当前税率(const QString&) override { return {}; }
    bool UpdateReceiptLines(int, bool, int& line) override
    {
        line = 0;
        return true;
    }
    void 摘要处理(const QString&, const QString&, int) override {}
    bool 票据保存() override { return false; }

private:
    frm前台收款处理& window_;
};

} // namespace

std::unique_ptr<PostingHalf> MakeReceiptlessPosting(frm前台收款处理& window)
{
    return std::make_unique<ReceiptlessPosting>(window);
}
