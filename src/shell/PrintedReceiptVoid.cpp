/*
 * Voids a receipt through the data layer within an error handler; the result decides whether the
 * user is told.
 */
#include "shell/PrintedReceiptVoid.h"

#include "data/receipts/ReceiptData.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

bool VoidPrintedReceipt(const QString& bookNo, const QString& number, const ErrorBox& box)
{
    // Stays false if the call throws, so callers cannot tell an error from a receipt that was not
    // voided.
    bool voided = false;
    RunHandler([&] { voided = data::receipts::VoidUnpostedPrint(db(), bookNo, number, currentUser().gUserName, Today()); }, box);
    return voided;
}

bool VoidPrintedReceiptAndTell(const QString& bookNo, const QString& number, const ErrorBox& box)
{
    if (!VoidPrintedReceipt(bookNo, number, box)) return false;
    MsgBox(data::receipts::UnpostedPrintVoidNotice(bookNo, number), vb::vbInformation, QStringLiteral("系统提示"));
    return true;
}
