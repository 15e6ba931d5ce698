#include "collection/posting/ReceiptPosting.h"

#include "data/reference/PaymentMethods.h"
#include "data/reference/Staff.h"
#include "platform/HandlerErrors.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/InvoicingItemSettingsHandOff.h"
#include "shell/ReceiptRegisterHandOff.h"

void ReceiptPosting::LoadPaymentMethods()
{
    session_.choosePayMethod(QString());   // a list emptied in code runs no Click
    session_.chooseFixedValueMethod(QString());
    view_.listPaymentMethods(data::reference::PaymentMethods(db()));
}

void ReceiptPosting::StartNextCollection()
{
    // A scan payment waiting for its collection keeps its method, locked, until it is posted; one
    // whose rows left the list was let go before (LeaveScanPayment).
    if (!scanPaymentPending()) {
        view_.chooseUsualPaymentMethod();
        session_.settleMethodLock(false);
        drawMethodLock();
    }
    view_.choosePaperInvoice();
    session_.setPayerField(DeskPayerField::Mobile, QString());
    session_.setPayerField(DeskPayerField::Email, QString());
    view_.drawReceiptPayer();
}

void ReceiptPosting::LoadDepartmentStaff(const QString& deptCode)
{
    const QString user = currentUser().gUserName;
    QStringList names{user};
    for (const data::reference::StaffMember& m : data::reference::DepartmentStaff(db(), deptCode)) names << m.name;
    session_.chooseIssuer(QString());   // the lists emptied in code run no Click
    session_.chooseCollector(QString());
    int chosen = -1;
    for (int i = 0; i < int(names.size()) && chosen < 0; ++i)
        if (names[i].trimmed() == user.trimmed()) chosen = i;
    view_.listStaff(names, chosen);
}

void ReceiptPosting::Command22_Click()
{
    RunHandler([this] {
        if (ShowInvoicingItemSettings) ShowInvoicingItemSettings();
        // The settings are read now, not when that window closes.
        收费项目设置刷新();
        const auto& lines = session_.draft().lines;
        for (int line = 1; line <= int(lines.size()); ++line) {
            查找当前税率(lines[size_t(line - 1)].itemCode);
            RecomputeLineTax(line);
        }
    });
}

void ReceiptPosting::Command3_Click()
{
    RunHandler([] {
        if (ShowReceiptRegister) ShowReceiptRegister({true});
    });
}
