// The demo's notice type prints whole: its layout finds every column, office detail and number
// in the demo's payment-request notices.
#include "DbFixture.h"
#include "SourceTree.h"

#include "platform/Paths.h"
#include "platform/db/Schema.h"
#include "receivables/notices/PaymentNoticeData.h"
#include "shell/SchemaScripts.h"

using namespace payment_notice;

TEST_F(DbFixture, TheDemoNoticeTypePrintsWhole)
{
    runScript(db(), demoDataScript());
    for (const QString name : {"水电费通知单.INI", "水电费通知单Print.INI"})
        ASSERT_TRUE(QFile::copy(QDir(SourceRoot()).filePath("src/app/" + name), besideProgramForWrite(name)));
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
