#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "data/reference/PaymentMethods.h"
#include "data/reference/Staff.h"
#include "platform/HandlerErrors.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/InvoicingItemSettingsHandOff.h"
#include "shell/ReceiptRegisterHandOff.h"

namespace {

// Cash is the usual way: the last method named so.
void chooseUsualMethod(ComboBox& methods)
{
    int usual = -1;
    for (int i = 0; i < methods.ListCount(); ++i)
        if (methods.List(i).contains(QStringLiteral("现金"))) usual = i;
    methods.setListIndex(usual);
}

} // namespace

void ReceiptPosting::connectPanelLists()
{
    QObject::connect(w_.Command22, &QPushButton::clicked, &w_, [this] { Command22_Click(); });
    QObject::connect(w_.Command3, &QPushButton::clicked, &w_, [this] { Command3_Click(); });
    // The register is offered once its area is part of the program.
    w_.Command3->setEnabled(bool(ShowReceiptRegister));
}

void ReceiptPosting::LoadPaymentMethods()
{
    w_.Combo1->Clear();
    w_.mSession.choosePayMethod(QString());   // a list emptied in code runs no Click
    w_.Combo9->Clear();
    w_.mSession.chooseFixedValueMethod(QString());
    for (const data::reference::PaymentMethod& m : data::reference::PaymentMethods(db()))
        for (ComboBox* list : {w_.Combo1, w_.Combo9}) list->AddItem(m.name, m.id);
    for (ComboBox* list : {w_.Combo1, w_.Combo9}) chooseUsualMethod(*list);
}

void ReceiptPosting::StartNextCollection()
{
    // A scan payment waiting for its collection keeps its method, locked, until it is posted.
    if (!scanPaymentPending()) {
        chooseUsualMethod(*w_.Combo1);
        w_.mSession.settleMethodLock(false);
        drawMethodLock();
    }
    w_.Option2[1]->setChecked(true);
    w_.mSession.setPayerField(DeskPayerField::Mobile, QString());
    w_.mSession.setPayerField(DeskPayerField::Email, QString());
    w_.DrawReceiptPayer();
}

void ReceiptPosting::LoadDepartmentStaff(const QString& deptCode)
{
    const QString user = currentUser().gUserName;
    QStringList names{user};
    for (const data::reference::StaffMember& m : data::reference::DepartmentStaff(db(), deptCode)) names << m.name;
    w_.mSession.chooseIssuer(QString());   // the lists emptied in code run no Click
    w_.mSession.chooseCollector(QString());
    for (ComboBox* list : {w_.Combo6, w_.Combo7}) {
        list->Clear();
        for (const QString& name : names) list->AddItem(name);
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i).trimmed() == user.trimmed()) {
                list->setListIndex(i);
                break;
            }
    }
}

void ReceiptPosting::Command22_Click()
{
    RunHandler([this] {
        if (ShowInvoicingItemSettings) ShowInvoicingItemSettings();
        // The settings are read now, not when that window closes.
        收费项目设置刷新();
        const auto& lines = w_.mSession.draft().lines;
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
