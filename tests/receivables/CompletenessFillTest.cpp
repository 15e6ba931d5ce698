/*
 * Checks how missing receivables listed by the screen become stored WYZJ rows, and what happens
 * when another writer, altered cells or a database error gets in between. Three tests search,
 * change something behind the screen, then press Command1 and look at what was stored or kept. Two
 * call FillMissingReceivables directly to control its ids and row numbers, and one covers handing
 * the list to the export screen. Answers to message boxes are queued in messages_ before the
 * action that asks.
 */
#include "NoticeFixture.h"

#include "platform/Program.h"
#include "platform/FlexGrid.h"
#include "platform/Settings.h"
#include "receivables/CompletenessData.h"
#include "receivables/frm日常应收数据完整性核对.h"
#include "shell/ExcelExportHandOff.h"

#include <QFile>
#include <QSettings>
#include <QStringDecoder>

namespace {

class CompletenessFillTest : public NoticeFixture {
protected:
    // This one standard prices each month from 202601 on at 85.50, so a search lists one row for
    // each month in its range that is not yet stored.
    void SetUp() override
    {
        NoticeFixture::SetUp();
        household = addHousehold("101", "甲");
        db().insert("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy) VALUES (?, '2026-01-05', '001', 85.5, 1, 0)",
                    {household});
    }

    std::unique_ptr<frm日常应收数据完整性核对> searched(const QString& first, const QString& last)
    {
        auto screen = std::make_unique<frm日常应收数据完整性核对>();
        screen->Combo1->setListIndex(0);
        screen->Check2->setChecked(true);
        screen->Check2_Click();
        screen->Combo2->setListIndex(0);
        screen->Text1[2]->setText(first);
        screen->Text1[3]->setText(last);
        screen->Command3_Click();
        return screen;
    }

    // Every row of the household as "month amount capitals back-dated number-matches-id".
    QStringList rows()
    {
        // ZJ_HM prints as hm when it equals the id padded with zeros to eight digits, and as
        // itself otherwise, so a wrong number shows up in the comparison. A null back-date prints
        // as a dash.
        QStringList out;
        for (const Row& r : db().query("SELECT ZJ_ID, ZJ_CNY, ZJ_JE, ZJ_DX, ZJ_BDRQ, ZJ_HM, FWXZ_DH FROM WYZJ "
                                       "ORDER BY ZJ_CNY"))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r.text("ZJ_CNY"), Money::fromVariant(r.value("ZJ_JE")).value_or(Money()).toString(),
                            r.text("ZJ_DX"), r.isNull("ZJ_BDRQ") ? "-" : r.text("ZJ_BDRQ"), r.text("FWXZ_DH"),
                            r.text("ZJ_HM") == QStringLiteral("%1").arg(r.toLongLong("ZJ_ID"), 8, 10, QChar('0'))
                                ? "hm"
                                : r.text("ZJ_HM"));
        return out;
    }

    qint64 household = 0;
};

TEST_F(CompletenessFillTest, FillWritesTheListedRowsOnceWithTheirNumberAndMark)
{
    auto screen = searched("202602", "202604");
    ASSERT_EQ(screen->listedCount(), 3);
    EXPECT_TRUE(screen->Command1->isEnabled());
    // A generation at another workstation writes March after the search.
    auto other = Db::open(connectionString());
    // The second connection writes after the list was built, so the fill must notice March when it
    // writes; the screen still lists it. This row has no capitals, nature or number, hence the
    // gaps in its expected text.
    other->exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '001', '202603', 85.5)", {household});
    other.reset();

    // Ticking Check1 back-dates February to 2026-03-15 but leaves April, a month later than that
    // date, without one.
    screen->Check1->setChecked(true);
    screen->Command1_Click();
    EXPECT_FALSE(screen->Command1->isEnabled());
    // The status says the fill ended with the rows and the sum stored (March was written
    // elsewhere), and the rows dealt with leave the list.
    EXPECT_EQ(screen->StatusBar1->panelText(7), "应收生成完毕！记录数2  金额171.00");
    EXPECT_EQ(screen->listedCount(), 0);
    EXPECT_EQ(screen->Grid1->rows(), 2);
    EXPECT_EQ(screen->Text1[1]->text(), "0");
    EXPECT_EQ(screen->Grid1->textMatrix(1, 1), "合计");
    EXPECT_EQ(rows(), (QStringList{"202602 85.50 捌拾伍圆伍角 2026-03-15 01 hm", "202603 85.50  -  ",
                                   "202604 85.50 捌拾伍圆伍角 - 01 hm"}));

    // Without the mark nothing is back-dated; a new search no longer lists the months written.
    exec("DELETE FROM WYZJ WHERE ZJ_CNY = '202602'");
    screen = searched("202602", "202604");
    ASSERT_EQ(screen->listedCount(), 1);
    screen->Command1_Click();
    EXPECT_EQ(rows().first(), "202602 85.50 捌拾伍圆伍角 - 01 hm");
}

TEST_F(CompletenessFillTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    auto screen = searched("202602", "202603");
    ASSERT_EQ(screen->listedCount(), 2);
    const int columns[] = {3, 4, 5, 6};   // 单据年月, 金额 and the hidden household and nature
    const char* junk[] = {"209912", "abc", "999", "07"};
    // The loop runs over the total row too, so no figure in these columns is left to fall back on.
    for (int r = 1; r < screen->Grid1->rows(); ++r)
        for (int c = 0; c < 4; ++c) screen->Grid1->setTextMatrix(r, columns[c], junk[c]);
    // The total and the deletion question read the listed rows too.
    messages_.answer(vb::vbNo);
    // Answering No keeps row 1 listed, so the fill below still has both months to store.
    screen->Grid1->setRow(1);
    screen->Grid1_KeyUp(Qt::Key_Delete);
    EXPECT_EQ(messages_.texts().value(0), "是否要删除甲路5号/甲[202602]单据？");
    screen->Command1_Click();
    EXPECT_EQ(rows(), (QStringList{"202602 85.50 捌拾伍圆伍角 - 01 hm", "202603 85.50 捌拾伍圆伍角 - 01 hm"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZH_ID = ?", {household}).toInt(), 2);
}

TEST_F(CompletenessFillTest, NumberIsTheIdInEightDigits)
{
    // Both branches leave 122 as the last id used, so the next row gets 123 and the number
    // 00000123. The SQLite one needs a real row, given household 0 to keep it out of the query
    // below.
    if (onPostgres())
        exec("SELECT setval(pg_get_serial_sequence('wyzj', 'zj_id'), 122)");
    else
        exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY) VALUES (122, 0, 'x', '200001')");
    FillMissingReceivables(db(), "001", {{household, "202601", Money::fromInteger(1), "01"}}, std::nullopt);
    EXPECT_EQ(db().scalar("SELECT ZJ_HM FROM WYZJ WHERE ZH_ID = ?", {household}).toString(), "00000123");
}

TEST_F(CompletenessFillTest, ALongFillReportsEveryRowNumbersEachAndKeepsTheBatchesCommittedBeforeAFailure)
{
    // 1,200 rows over households 1 … 1,200: one written meanwhile, one listed twice.
    std::vector<FillRow> rows;
    for (qint64 h = 1; h <= 1200; ++h) rows.push_back({h, "202601", Money::fromInteger(h), "01"});
    // Household h sits at number h, so number 701 now repeats household 700 and household 701 is
    // absent. With household 3 already stored, 1200 − 2 = 1198 rows are written.
    rows[700] = rows[699];
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (3, '001', '202601', 1)");
    // The first row gets id 99999999 and later ones need nine digits: eight is a minimum width,
    // and longer ids must not be cut.
    if (onPostgres())
        exec("SELECT setval(pg_get_serial_sequence('wyzj', 'zj_id'), 99999998)");
    else
        exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY) VALUES (99999998, 0, 'x', '200001')");
    std::vector<int> notStored;
    int reported = 0;
    EXPECT_EQ(FillMissingReceivables(db(), "001", rows, std::nullopt,
                                     [&](int number, bool stored) {
                                         // Numbers count from 1 without gaps, and rows that were
                                         // not stored are reported as well.
                                         EXPECT_EQ(number, ++reported);
                                         if (!stored) notStored.push_back(number);
                                     }),
              1198);
    EXPECT_EQ(reported, 1200);
    EXPECT_EQ(notStored, (std::vector<int>{3, 701}));
    // Amounts equal household ids, so this also proves that no row took another's amount; the
    // earlier row of household 3, with amount 1, drops out.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_LX = '001' AND ZJ_JE = ZH_ID AND ZJ_HM = "
                          "CAST(ZJ_ID AS VARCHAR(20))").toInt(), 1198);
    EXPECT_EQ(db().scalar("SELECT ZJ_HM FROM WYZJ WHERE ZH_ID = 1").toString(), "99999999");

    // A failure in a later batch keeps the earlier batches and reports none of its own rows.
    exec("DELETE FROM WYZJ");
    if (onPostgres()) {
        exec("CREATE FUNCTION fill_refuse() RETURNS trigger AS $$ BEGIN IF NEW.ZH_ID = 1100 THEN "
             "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER fill_refuse BEFORE INSERT ON WYZJ FOR EACH ROW EXECUTE FUNCTION fill_refuse()");
    } else {
        exec("CREATE TRIGGER fill_refuse BEFORE INSERT ON WYZJ WHEN NEW.ZH_ID = 1100 "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    reported = 0;
    // The table was emptied, so household 3 is stored this time and only the duplicate at 701 is
    // skipped. Reports stop at the last committed batch: a final number of 1000, for example, must
    // leave 999 rows.
    EXPECT_THROW(FillMissingReceivables(db(), "001", rows, std::nullopt, [&](int number, bool) { reported = number; }),
                 DbError);
    EXPECT_GT(reported, 0);
    EXPECT_LT(reported, 1100);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), reported - 1);
}

TEST_F(CompletenessFillTest, AFailedFillAsksAndWritesTheErrorLog)
{
    {
        QSettings installation(installationSettingsFile(), QSettings::IniFormat);
        installation.setValue("Supplier/Fax", "021-1234");
    }
    QString opened;
    setOpenWithDesktopHandler([&](const QString& path) {
        opened = path;
        return true;
    });
    auto screen = searched("202602", "202602");
    // Renamed after the search, so that the search works and only the fill fails.
    exec("ALTER TABLE WYZJ RENAME TO WYZJ_gone");
    messages_.answer(vb::vbYes);
    screen->Command1_Click();
    // Nothing was written: the row stays listed.
    EXPECT_EQ(screen->listedCount(), 1);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("生成单据时出现问题："));
    EXPECT_TRUE(messages_.shown()[0].text.endsWith("\r\n如您不能解决这一问题，请按[是]"));
    ASSERT_EQ(opened, tempPath("Command1_Click出错信息.txt"));
    QFile log(opened);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is GBK text with CRLF line ends. Only the fax was set above, so it has a fax line
    // and no e-mail line.
    QStringDecoder gbk("GBK");
    const QStringList lines = QString(gbk.decode(log.readAll())).split("\r\n");
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "【日常应收数据完整性核对】");
    EXPECT_TRUE(lines[1].startsWith("生成单据时出现问题："));
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], QString(43, QChar('-')));
    EXPECT_TRUE(lines.contains("传真：021-1234"));
    EXPECT_FALSE(lines.join(' ').contains("电子邮件"));
    exec("ALTER TABLE WYZJ_gone RENAME TO WYZJ");
}

TEST_F(CompletenessFillTest, RightClickHandsTheListToTheExportScreen)
{
    std::vector<ExcelExportRequest> requests;
    ShowExcelExport = [&](const ExcelExportRequest& r) { requests.push_back(r); };
    auto screen = searched("202602", "202602");
    messages_.answer(vb::vbNo);
    screen->Grid1_MouseUp(Qt::RightButton);
    EXPECT_TRUE(requests.empty());
    messages_.answer(vb::vbYes);
    screen->Grid1_MouseUp(Qt::RightButton);
    // The hook refers to the local requests, so it is reset before the ASSERT, whose early return
    // would leave it pointing at a destroyed vector.
    ShowExcelExport = nullptr;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(messages_.texts().last(), "是否要输出到Execl文件?");
    EXPECT_EQ(requests[0].mainTitle, "核对表");
    EXPECT_EQ(requests[0].sheetName, "01 一号管理处日常应收数据完整性核对");
    EXPECT_EQ(requests[0].sourceGrid, screen->Grid1);
    ASSERT_EQ(requests[0].columns.size(), 7u);
    // The hidden columns go along in the request too, but 5 is not chosen and 6 has width 0.
    EXPECT_TRUE(requests[0].columns[4].chosen);
    EXPECT_FALSE(requests[0].columns[5].chosen);
    EXPECT_EQ(requests[0].columns[6].width, 0);
}

} // namespace
