// Scan-to-pay on the receipt panel: the payment method, the scan box (Picture7) and the barcode
// typed or scanned into it, drawn and connected; and the receipt total left with no amount.
#include "collection/frontdesk/ReceiptPanel.h"

#include "collection/frontdesk/PostingHalf.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/FormBehaviour.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"

void ReceiptPanel::connectFixedValueAndScan()
{
    connectScanPay();
    connectFixedValue();
}

void ReceiptPanel::connectScanPay()
{
    w_.Combo1->Click = [this] {
        // Emptying the list chooses nothing.
        w_.mSession.choosePayMethod(w_.Combo1->ListIndex() < 0 ? QString() : w_.Combo1->Text());
        if (w_.Combo1->ListIndex() >= 0) posting_->Combo1_Click();
    };
    QObject::connect(w_.Command26, &QPushButton::clicked, &w_, [this] { posting_->Command26_Click(); });
    QObject::connect(w_.Command19, &QPushButton::clicked, &w_, [this] { hideScanBox(); });
    // Enter in the barcode box requests the payment; in the amount and reply boxes it does nothing.
    QObject::connect(w_.Text12[0], &QLineEdit::returnPressed, &w_, [this] { posting_->RequestScanPayment(w_.Text12[0]->text()); });
    QLineEdit* total = w_.Text1[1];
    onFocusChange(total, FocusChange::Lost, [total] {
        const QString text = total->text();
        if (text.isEmpty() || DecimalDigits::parsePlain(text)) return;
        MsgBox(QStringLiteral("只能输入金额"), vb::vbInformation | vb::vbYesNo);
        total->clear();
    });
}

void ReceiptPanel::enablePaymentMethodChoice(bool enabled) { w_.Combo1->setEnabled(enabled); }

void ReceiptPanel::enableScanPayment(bool enabled) { w_.Command26->setEnabled(enabled); }

void ReceiptPanel::showScanBox(const QString& amount)
{
    w_.Picture7->show();
    w_.Picture7->raise();
    w_.Text12[1]->setText(amount);
    clearBarcode();
}

void ReceiptPanel::hideScanBox() { w_.Picture7->hide(); }

void ReceiptPanel::clearBarcode()
{
    w_.Text12[0]->clear();
    w_.Text12[0]->setFocus();
}

void ReceiptPanel::showScanReply(const QString& message) { w_.Text12[2]->setText(message); }
