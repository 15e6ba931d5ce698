#include "collection/posting/ReceiptPosting.h"
#include "data/reference/SystemSettings.h"
#include "collection/posting/EInvoicePanel.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

namespace {

const QString kEinvServerDown = QStringLiteral("电子发票开具失败，可能是服务器没有工作，请改用纸质发票开具");
const QString kEinvRefused = QStringLiteral("电子发票开具失败，可能是设置参数不正确，请改用纸质发票开具");
const QString kEinvUnknown = QStringLiteral("电子发票开具结果不明，发票可能已开出，请先核实，切勿重复开具");

} // namespace

void ReceiptPosting::connectEInvoices()
{
    // A choice made in code runs the same as the cashier's click.
    for (int i = 0; i < 2; ++i)
        QObject::connect(w_.Option2[i], &QRadioButton::toggled, &w_, [this, i](bool chosen) {
            if (chosen) RunHandler([this, i] { Option2_Click(i); });
        });
}

void ReceiptPosting::获取电子发票接口设置()
{
    const auto url = data::reference::EInvoiceServiceUrl(db());
    if (!url) return;
    mEInvoiceUrl = url->value;
    for (QRadioButton* option : w_.Option2) option->setEnabled(true);
}

void ReceiptPosting::Option2_Click(int index)
{
    const bool electronic = index == 0;
    for (QCheckBox* box : {w_.Check2, w_.Check6}) {
        box->setChecked(false);
        box->setEnabled(!electronic);
    }
}

einvoice::EInvoiceRequest ReceiptPosting::eInvoiceRequestOfPanel() const
{
    return EInvoiceRequestOfDraft(w_.mSession.payer, w_.mReceiptDraft);
}

bool ReceiptPosting::电子发票处理()
{
    auto posting = eInvoicePostingOfPanel();
    if (!posting) return false;
    const QString body = einvoice::BuildEInvoiceBody(eInvoiceRequestOfPanel());
    const HttpOutcome outcome = eInvoiceService_->Issue(mEInvoiceUrl, body);
    if (outcome.kind == HttpOutcome::Kind::Unknown) {
        // The service may have issued it: the cashier checks before anything is issued again.
        einvoice::WriteEInvoiceLog(QString(), body);
        MsgBox(kEinvUnknown);
        return false;
    }
    if (outcome.kind == HttpOutcome::Kind::NotSent || outcome.text.isEmpty()) {
        if (!outcome.description.isEmpty()) MsgBox(outcome.description);
        MsgBox(kEinvServerDown);
        return false;
    }
    // A log that cannot be written does not stand in the way of an issued invoice.
    einvoice::WriteEInvoiceLog(outcome.text, body);
    if (!einvoice::IsSuccessReply(outcome.text)) {
        MsgBox(kEinvRefused);
        return false;
    }
    return 电子发票开具成功处理(outcome.text, std::move(*posting));
}

bool ReceiptPosting::电子发票开具成功处理(const QString& reply, CollectionPosting posting)
{
    const einvoice::EInvoiceReply read = einvoice::ReadEInvoiceReply(reply);
    if (const auto* invoice = std::get_if<einvoice::EInvoiceAccepted>(&read)) return 保存电子发票信息(*invoice, std::move(posting));
    MsgBox(kEinvUnknown);
    return false;
}
