// The demo's notice type prints whole: its layout finds every column, office detail and number
// in the demo's payment-request notices, and a printed notice shows every line its total adds.
#include "DbFixture.h"
#include "PdfText.h"
#include "SourceTree.h"

#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/canvas/PrinterCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/db/Schema.h"
#include "receivables/notices/PaymentNoticeData.h"
#include "receivables/notices/frm付款请求书打印.h"
#include "shell/CurrentUser.h"
#include "shell/SchemaScripts.h"

#include <QScopeGuard>
#include <QTemporaryDir>

// Named, so that the notice names stay out of the files this one is compiled with.
namespace demo_notice_test {

using namespace payment_notice;

namespace {

void copyDemoLayout()
{
    for (const QString name : {"水电费通知单.INI", "水电费通知单Print.INI"})
        ASSERT_TRUE(QFile::copy(QDir(SourceRoot()).filePath("src/app/" + name), besideProgramForWrite(name)));
}

} // namespace

TEST_F(DbFixture, TheDemoNoticeTypePrintsWhole)
{
    runScript(db(), demoDataScript());
    copyDemoLayout();
    const auto layout = notice_layout::ReadLayout("水电费通知单");
    ASSERT_TRUE(layout.elements.badLines.isEmpty());
    ASSERT_FALSE(layout.elements.records.empty());

    NoticeListing listing;
    listing.officeCode = "01";
    listing.firstMonth = db().scalar("SELECT MAX(ZJ_CNY) FROM WYZJ w JOIN 业主表 y ON y.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = y.S_ID "
                                     "JOIN 楼表 l ON l.L_ID = s.L_ID WHERE l.管理处 = '01' AND w.ZJ_SKRQ IS NULL").toString();
    for (const NoticeHousehold& h : ListNoticeHouseholds(db(), "01")) listing.households.push_back(h.id);
    const std::vector<QVariantMap> notices = ListNotices(db(), listing);
    ASSERT_FALSE(notices.empty());
    NoticeToDraw notice;
    notice.hasOffice = true;
    notice.office = *ReadNoticeOffice(db(), "01");
    for (const QVariantMap& row : notices) {
        notice.row = row;
        EXPECT_EQ(MissingNoticeData(layout.elements.records, notice), QStringList()) << row.value("地址").toString().toStdString();
    }
}

// The notice's total adds every open line of the month, and the printed notice shows each of them.
TEST_F(DbFixture, TheDemoNoticeShowsEveryLineItsTotalAdds)
{
    runScript(db(), demoDataScript());
    copyDemoLayout();
    for (const auto& [item, amount] : {std::pair{"003", "43.82"}, std::pair{"061", "52.26"}})
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, GYD) SELECT ZH_ID, ?, '202612', ?, '01' FROM 业主表 WHERE 姓名 = '陈建国'",
             {item, amount});

    const CurrentUser before = currentUser();
    currentUser() = CurrentUser::superUser();
    currentUser().gProjectAuditRight = true;
    const auto restore = qScopeGuard([&] { currentUser() = before; });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("notice.pdf");
    PdfCanvas pdf(path);
    pdf.setPaperSizeMm(210, 140);   // the notice type's paper
    PrinterOverride use(pdf);
    frm付款请求书打印 screen;
    screen.Combo1->setListIndex(screen.Combo1->findText("水电费通知单"));
    screen.Combo2->setListIndex(0);
    ASSERT_TRUE(screen.Combo2->currentText().startsWith("01 "));
    for (int i = 0; i < screen.List2->count(); ++i)
        screen.List2->item(i)->setSelected(screen.List2->item(i)->text().endsWith("陈建国"));
    screen.Text5[0]->setText("202612");
    screen.Command3_Click();
    ASSERT_EQ(screen.notices().size(), 1u);
    EXPECT_EQ(screen.notice().total.format(2), "96.08");
    ModalScript all([](QWidget&) { return int(QDialog::Accepted); });
    screen.Toolbar1_ButtonClick("Print");
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();

    const QString text = PdfText(path);
    for (const char* shown : {"水费", "43.82", "电费", "52.26", "96.08", "玖拾陆圆零捌分整"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

} // namespace demo_notice_test
