// A dialog has no status bar: a statement waiting for another workstation's write lock is still
// told over it.
#include "DbFixture.h"
#include "DbWaitProbe.h"

#include "receipts/vat_files/frm增值税发票打印.h"

namespace {

class VatDialogWaitTest : public DbFixture {};

TEST_F(VatDialogWaitTest, AWaitForAnotherWorkstationsLockIsSeenOverTheInvoiceDialog)
{
    frm增值税发票打印 dialog;
    const DbWaitSeen seen = ProbeDbWait(dialog, connectionString(), "WYZJ", [&] {
        db().exec("UPDATE WYZJ SET ZJ_JE = ZJ_JE WHERE ZJ_ID = 0");
    });
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.inside);
}

} // namespace
