// The screens that show an error box of their own go through the one handler wrapper: a lost
// connection in any of them shows that screen's box and re-opens the shared connection, and a
// failure they used to drop is shown.
#include "output/MergedBillFixture.h"

#include "output/excel_export/frm输出到Excel文件.h"
#include "output/merged_bill/frmHeBinPrint.h"
#include "platform/FileDialog.h"
#include "platform/HandlerErrors.h"
#include "platform/Program.h"
#include "platform/db/DbError.h"
#include "receipts/custom/frm自定义票据打印.h"
#include "receipts/vat_device/frm百旺增值税发票打印.h"
#include "receivables/frm日常应收数据完整性核对.h"
#include "register/offices/frm项目信息.h"
#include "shell/MDIForm1.h"

#include <memory>

// Eight screens are driven through their own error handlers, seven after the shared connection has
// been closed and one with a file dialog that fails. Each case opens its screen while the
// connection still works and gives back the handler to run, so the loss strikes inside the handler
// and not while the screen loads. The loop then closes the connection, runs the handler, and
// checks the single box shown, how often the connection was re-opened, and that a query works
// again. The scripted message boxes and the counting reconnect handler are shared by the cases, so
// both are reset before each run.
class LostConnectionHandlersTest : public MergedBillFixture {
protected:
    void TearDown() override
    {
        MDIForm1::destroyInstance();
        MergedBillFixture::TearDown();
    }
};

TEST_F(LostConnectionHandlersTest, EachScreensBoxShowsAndTheConnectionIsReopened)
{
    currentUser() = CurrentUser::superUser();
    addChargeItem("001", "物业管理费");
    writeLayout("\"HM\",1,-1,10,20,\"宋体\",12,\"\"\r\n");
    addPayableBill(1, "10");
    const QString lost = QString::number(DbError::kUnspecifiedFailure);
    // The last case makes this script fail through a reference, so it is declared before the table
    // and outlives the handlers.
    FileDialogScript dialogs;

    struct Case {
        const char* name;
        // Two steps in one: the outer call builds the screen, the inner one is the handler. The
        // inner function holds the screen by shared_ptr, which keeps it alive after open() has
        // returned.
        std::function<std::function<void()>()> open;   // opens the screen; returns the handler to run
        bool losesConnection;                         // false: the failure is another one
        // An empty start matches any text, so those cases rest on the style, the title and the
        // check for a missing description.
        QString textStart;
        int style;
        QString title;   // empty: the program's title
    };
    const Case cases[] = {
        {"main window's menu rights",
         [] {
             MDIForm1& main = MDIForm1::instance();
             return std::function<void()>([&main] { main.ApplyMenuPermissions(); });
         },
         true, "错误号：" + lost + "\n错误描述：", vb::vbInformation, "提示"},
        {"completeness fill",
         [] {
             auto screen = std::make_shared<frm日常应收数据完整性核对>();
             return std::function<void()>([screen] { screen->Command1_Click(); });
         },
         true, "生成单据时出现问题：", vb::vbYesNo, AppExeName()},
        {"custom receipt's format",
         [] {
             auto screen = std::make_shared<frm自定义票据打印>();
             return std::function<void()>([screen] { screen->初始化("收据"); });
         },
         true, lost + " ", vb::vbInformation, AppExeName()},
        {"custom receipt's blank numbers",
         [] {
             auto screen = std::make_shared<frm自定义票据打印>();
             return std::function<void()>([screen] { screen->空白票据列表(); });
         },
         true, "", vb::vbOKOnly, ""},
        {"invoice request serial",
         [] {
             auto screen = std::make_shared<frm百旺增值税发票打印>();
             return std::function<void()>([screen] { screen->NewRequestSerial("0"); });
         },
         true, "发票请求流水号函数出错！\r\n错误代码: " + lost + " 错误描述: ", vb::vbInformation, "系统提示"},
        {"merged bill's items",
         [this] {
             auto screen = std::make_shared<frmHeBinPrint>();
             screen->prepare(request());
             screen->Form_Activate();
             return std::function<void()>([screen] { screen->LoadBillItems(); });
         },
         true, "", vb::vbOKOnly, ""},
        {"office list, dropped before",
         [] {
             auto screen = std::make_shared<frm项目信息>();
             return std::function<void()>([screen] { screen->BMSZCL(); });
         },
         true, lost + " ", vb::vbInformation, AppTitle()},
        {"older export's file dialog, dropped before",
         [&dialogs] {
             auto screen = std::make_shared<frm输出到Excel文件>();
             dialogs.failNext("文件对话框无法打开");
             return std::function<void()>([screen] { screen->Command1_Click(); });
         },
         false, "5 文件对话框无法打开", vb::vbInformation, AppExeName()},
    };
    int reopened = 0;
    // Counts the calls and still re-opens for real, since the following cases need a working
    // connection to open their screens.
    setLostConnectionHandler([&reopened] {
        ++reopened;
        return ReopenConnection();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::function<void()> handler = c.open();
        // Boxes shown while the screen opened are dropped here, so the count below covers the
        // handler alone.
        messages_.clear();
        reopened = 0;
        if (c.losesConnection) CloseConnection();
        // The completeness box asks Yes or No, so an answer is prepared before the handler runs.
        messages_.answer(vb::vbNo);
        handler();
        // Stops the test on any other count, because the next line reads the first box.
        ASSERT_EQ(messages_.shown().size(), 1u) << messages_.texts().join("|").toStdString();
        const ShownMessage& box = messages_.shown()[0];
        EXPECT_TRUE(box.text.startsWith(c.textStart)) << box.text.toStdString();
        // A start such as the error number and a space would also match a box with nothing after
        // it; this rules that out.
        EXPECT_FALSE(box.text.endsWith(' ')) << "the description follows";
        EXPECT_EQ(box.style, c.style);
        EXPECT_EQ(box.title, c.title.isEmpty() ? AppTitle() : c.title);
        // The dialog failure leaves the connection open, so the reconnect handler must stay
        // untouched there: 0 calls against 1 for a loss.
        EXPECT_EQ(reopened, c.losesConnection ? 1 : 0);
        EXPECT_NO_THROW(db().scalar("SELECT 1")) << "the next handler has a connection";
    }
    setLostConnectionHandler(ReopenConnection);
}
