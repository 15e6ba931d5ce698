// The interface-folder panel with its folder chooser, and the numbering rule of the import files.
#include "VatSettingsFixture.h"
#include "receipts/vat_files/ImportNumbering.h"
#include "receipts/vat_files/InterfaceFolders.h"
#include "receipts/vat_files/frm开票项目设置.h"
#include "support/TwoWorkstations.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

using namespace vat_files;

namespace {

// Adds raw file reading to the shared fixture, so a saved folder file can be compared byte for
// byte, line ends and encoding included.
class VatFoldersAndNumberingTest : public VatSettingsFixture {
protected:
    // The file is opened without text mode, so CR LF pairs arrive untranslated. A file that cannot
    // be opened yields a marker, which keeps a missing file distinct from an empty one.
    QByteArray fileBytes(const QString& name)
    {
        QFile f(tempPath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(VatFoldersAndNumberingTest, FolderPanelReadsAndWritesTheEstatesCfgFile)
{
    frm开票项目设置 w;
    w.Combo1->setListIndex(0);
    w.Label2_Click(1);
    ASSERT_TRUE(w.Picture2->isVisibleTo(&w));
    for (QLineEdit* box : w.Text2) EXPECT_TRUE(box->text().isEmpty());
    w.Command5_Click();
    // Each of the four boxes gets its own line even when blank, because a folder is identified by
    // its line position. Four empty boxes therefore give four bare CR LF pairs.
    EXPECT_EQ(fileBytes("阳光花园.Cfg"), QByteArray("\r\n\r\n\r\n\r\n"));
    EXPECT_FALSE(w.Picture2->isVisibleTo(&w));

    const QString out = tempPath("导出");
    w.Label2_Click(1);
    w.Text2[0]->setText(out);
    w.Text2[1]->setText(tempPath("回写"));
    w.Text2[3]->setText(out);
    // Saving creates the two folders that do not exist yet; their parent, the temporary folder,
    // does. Boxes 0 and 3 hold the same path and are still accepted.
    w.Command5_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    EXPECT_TRUE(QFileInfo(out).isDir());
    EXPECT_TRUE(QFileInfo(tempPath("回写")).isDir());
    QStringEncoder gbk("GBK");
    // Paths are stored in GBK, not UTF-8. Box 2 was left blank, so an empty third line keeps the
    // last path in fourth place.
    EXPECT_EQ(fileBytes("阳光花园.Cfg"), gbk.encode(out + "\r\n" + tempPath("回写") + "\r\n\r\n" + out + "\r\n"));

    // A folder whose parent is missing is reported and the panel stays.
    w.Label2_Click(1);
    EXPECT_EQ(w.Text2[1]->text(), tempPath("回写"));
    w.Text2[2]->setText(tempPath("无/备份"));
    w.Command5_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].contains("备份"));
    EXPECT_TRUE(w.Picture2->isVisibleTo(&w));
}

TEST_F(VatFoldersAndNumberingTest, CfgNameKeepsTheFileInsideItsFolder)
{
    // The estate name is the second space-separated part of the list entry: the code before it and
    // the text after it are dropped. Slashes become underscores, so "../a/b" turns into the plain
    // file name ".._a_b", and an entry with no name gives an empty result.
    EXPECT_EQ(EstateCfgName("03 金街 商铺"), "金街.Cfg");
    EXPECT_EQ(EstateCfgName("04 ../a/b"), ".._a_b.Cfg");
    EXPECT_EQ(EstateCfgName("05"), "");
    SaveFolderLines(EstateCfgName("04 ../a/b"), {"x", "", "", ""});
    EXPECT_TRUE(QFile::exists(tempPath(".._a_b.Cfg")));
    EXPECT_EQ(QFileInfo(CfgWritePath(".._a_b.Cfg")).absolutePath(), QFileInfo(temp_.path()).absoluteFilePath());
}

TEST_F(VatFoldersAndNumberingTest, FolderChooserRefusesADuplicateAndNumbersNewFolders)
{
    frm开票项目设置 w;
    // The form is really shown here because isVisible is true only when every ancestor is visible
    // too; the tests that skip this ask isVisibleTo instead.
    w.show();
    w.Combo1->setListIndex(0);
    w.Label2_Click(1);
    QDir(temp_.path()).mkdir("a");
    QDir(temp_.path()).mkdir("新建文件夹");
    QDir(temp_.path()).mkdir("新建文件夹1");
    w.Text2[0]->setText(tempPath("a"));
    w.Command6_Click(1);
    EXPECT_EQ(w.Label1_7->text(), "回写文件目录");
    w.Dir1_Change(tempPath("a"));
    // Box 0 already holds this folder, so confirming it for box 1 is refused: the chooser stays
    // open and box 1 stays empty.
    w.Command7_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"不能与其他两个目录中任何目录相同，请重新选择"}));
    EXPECT_TRUE(w.Picture3->isVisible());
    EXPECT_TRUE(w.Text2[1]->text().isEmpty());

    w.Dir1_Change(temp_.path());
    // The default name and the one ending in 1 are both taken, so the new folder gets the first
    // free suffix, 2. Its name then appears in an edit box, ready to be changed.
    w.Command9_Click();
    EXPECT_TRUE(QFileInfo(tempPath("新建文件夹2")).isDir());
    EXPECT_TRUE(w.Text4->isVisible());
    EXPECT_EQ(w.Text4->text(), "新建文件夹2");
    EXPECT_EQ(w.Text3->text(), QDir::toNativeSeparators(temp_.path()));
    w.Text4->setText("结果");
    // Key code 13 is Enter, which commits the typed name and hides the edit box. The handler takes
    // the key by reference, hence the variable.
    int enter = 13;
    w.Text4_KeyPress(enter);
    EXPECT_TRUE(QFileInfo(tempPath("结果")).isDir());
    EXPECT_FALSE(w.Text4->isVisible());

    // The manual folder may repeat another folder.
    w.Command6_Click(3);
    w.Command6_Click(3);
    w.Dir1_Change(tempPath("a"));
    w.Command7_Click();
    EXPECT_EQ(w.Text2[3]->text(), QDir::toNativeSeparators(tempPath("a")));
    EXPECT_FALSE(w.Picture3->isVisible());
}

TEST_F(VatFoldersAndNumberingTest, NumberingPanelShowsDefaultsAndPreview)
{
    frm开票项目设置 w;
    w.Combo1->setListIndex(0);
    w.Label2_Click(2);
    EXPECT_EQ(w.Text5[0]->text(), "888");
    EXPECT_EQ(w.Text5[1]->text(), "1");
    // The preview is the prefix followed by the start number padded to eight digits: 888 and 1
    // give 888 and 00000001.
    EXPECT_EQ(w.Label1_11->text(), "【说明】导出文件的编号将从88800000001开始");
    // The defaults exist only in the boxes: opening the panel must not write them to the estate's
    // row.
    EXPECT_TRUE(db().scalar("SELECT 编号字 FROM 设置管理处 WHERE GYD_DH = '01'").isNull());
    w.Text5[1]->clear();
    EXPECT_EQ(w.Label1_11->text(), "【说明】导出文件的编号将从888开始");
    int zero = '0';
    w.Text5[0]->setText("7");
    w.Text5[0]->setCursorPosition(0);
    // A zero typed in front of the 7 would give the prefix a leading zero, so the handler cancels
    // the key by setting it to 0.
    w.Text5_KeyPress(0, zero);
    EXPECT_EQ(zero, 0);
    // The start number box was cleared above, so this save is refused. Once it holds 12, the same
    // click stores the rule and closes the panel.
    w.Command10_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"编号字和起始编号不能为空"}));
    w.Text5[1]->setText("12");
    w.Command10_Click();
    EXPECT_FALSE(w.Picture4->isVisibleTo(&w));
    EXPECT_EQ(LoadNumberingRule(db(), "01").prefix, 7);
    EXPECT_EQ(LoadNumberingRule(db(), "01").next, 12);
}

TEST_F(VatFoldersAndNumberingTest, NumberingRuleRefusals)
{
    exec("UPDATE 设置管理处 SET 编号字 = 5, 起始编号 = 40 WHERE GYD_DH = '02'");
    exec("UPDATE 设置管理处 SET 编号字 = 7, 起始编号 = 20 WHERE GYD_DH = '01'");
    // An empty message means the rule was accepted. The stored values are what the row must hold
    // afterwards, so a refusal has to leave the previous pair untouched.
    struct Case { QString prefix, next, message; qint64 storedPrefix, storedNext; };
    // The cases run in order against one row, so each starts from what the last accepted one
    // stored. With prefix 7 unchanged, the start number may not fall below the stored 20: 19 fails
    // and 20 passes. A changed prefix lowers that floor to 1, which is why the refusals for 9 name
    // 1 and not 3.
    const std::vector<Case> cases = {
        {"5", "1", "[5]已经被其他项目使用，请设置另外的编号字", 7, 20},
        {"7", "19", "起始编号必须大于等于20", 7, 20},
        {"7", "100000000", "起始编号不能大于99999999", 7, 20},
        {"7", "20", "", 7, 20},
        {"8", "3", "", 8, 3},   // a new prefix accepts a lower number
        // What pasting or deleting a first digit leaves in the boxes.
        {"0", "30", "编号字必须是数字，最多3位，第一位不能为0", 8, 3},
        {"07", "30", "编号字必须是数字，最多3位，第一位不能为0", 8, 3},
        {"7x", "30", "编号字必须是数字，最多3位，第一位不能为0", 8, 3},
        {"-5", "30", "编号字必须是数字，最多3位，第一位不能为0", 8, 3},
        {"1234", "30", "编号字必须是数字，最多3位，第一位不能为0", 8, 3},
        {"9", "-5", "起始编号必须大于等于1", 8, 3},
        {"9", "0", "起始编号必须大于等于1", 8, 3},
        {"9", "5x", "起始编号必须大于等于1", 8, 3},
        {"9", "+5", "起始编号必须大于等于1", 8, 3},
        {"999", "1", "", 999, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.prefix + "/" + c.next).toStdString());
        EXPECT_EQ(SaveNumberingRule(db(), "01", c.prefix, c.next), c.message);
        const NumberingRule rule = LoadNumberingRule(db(), "01");
        EXPECT_EQ(rule.prefix, c.storedPrefix);
        EXPECT_EQ(rule.next, c.storedNext);
    }
}

TEST_F(VatFoldersAndNumberingTest, TheDatabaseKeepsPrefixesUnique)
{
    // What a second workstation writing the same prefix at the same moment runs into.
    exec("UPDATE 设置管理处 SET 编号字 = 5 WHERE GYD_DH = '02'");
    // This writes with plain SQL and so bypasses the check in SaveNumberingRule; the refusal has
    // to come from the database itself.
    EXPECT_THROW(exec("UPDATE 设置管理处 SET 编号字 = 5 WHERE GYD_DH = '01'"), DbError);
}

TEST_F(VatFoldersAndNumberingTest, DocumentNumbersAreClaimedOnce)
{
    // A claim returns either a ClaimedNumber or a refusal text. std::get throws if the other one
    // is held, so an unexpected outcome fails the test.
    EXPECT_EQ(std::get<QString>(ClaimDocumentNumber(db(), "01")), "未设置导出文件编号规则，请先设置规则。暂时无法导出文件");
    EXPECT_EQ(std::get<QString>(ClaimDocumentNumber(db(), "99")), "未设置导出文件编号规则，请先设置规则。暂时无法导出文件");
    exec("UPDATE 设置管理处 SET 编号字 = 7 WHERE GYD_DH = '01'");
    // A prefix alone is not a complete rule; the start number is still unset, so the claim is
    // refused.
    EXPECT_TRUE(std::holds_alternative<QString>(ClaimDocumentNumber(db(), "01")));
    exec("UPDATE 设置管理处 SET 起始编号 = 12 WHERE GYD_DH = '01'");
    // The number is the prefix and eight padded digits, 7 and 00000012. Each claim also advances
    // the stored start number, so two claims from 12 leave 14.
    EXPECT_EQ(std::get<ClaimedNumber>(ClaimDocumentNumber(db(), "01")).documentNo, "700000012");
    EXPECT_EQ(std::get<ClaimedNumber>(ClaimDocumentNumber(db(), "01")).documentNo, "700000013");
    EXPECT_EQ(LoadNumberingRule(db(), "01").next, 14);
    // One more than 99999999 needs nine digits and would no longer fit the fixed width, so nothing
    // is issued.
    exec("UPDATE 设置管理处 SET 起始编号 = 100000000 WHERE GYD_DH = '01'");
    EXPECT_EQ(std::get<QString>(ClaimDocumentNumber(db(), "01")), "起始编号不能大于99999999");
    // A rule stored before the boxes were checked never makes a number such as "7-0000005".
    for (const char* stored : {"编号字 = 7, 起始编号 = -5", "编号字 = 7, 起始编号 = 0", "编号字 = 0, 起始编号 = 5"}) {
        SCOPED_TRACE(stored);
        exec(QStringLiteral("UPDATE 设置管理处 SET %1 WHERE GYD_DH = '01'").arg(QString::fromUtf8(stored)));
        EXPECT_EQ(std::get<QString>(ClaimDocumentNumber(db(), "01")), "未设置导出文件编号规则，请先设置规则。暂时无法导出文件");
    }
}

TEST_F(VatFoldersAndNumberingTest, TwoWorkstationsNeverClaimOneDocumentNumber)
{
    exec("UPDATE 设置管理处 SET 编号字 = 7, 起始编号 = 1 WHERE GYD_DH = '01'");
    constexpr int kEach = 15;
    QStringList numbers[2];
    // Each workstation claims through its own connection and appends to its own list, so the lists
    // need no lock and the two meet only in the database.
    const auto failures = RunOnTwoWorkstations(connectionString(), [&](Db& own, int w) {
        for (int i = 0; i < kEach; ++i) numbers[w] << std::get<ClaimedNumber>(ClaimDocumentNumber(own, "01")).documentNo;
    });
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    QStringList all = numbers[0] + numbers[1];
    // Sorting as text also sorts by value here, since all these numbers have the same length.
    all.sort();
    ASSERT_EQ(all.size(), 2 * kEach);
    // The two lists together must be exactly 700000001 to 700000030. A number claimed twice or
    // skipped would shift the sequence and fail the comparison.
    for (int i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], DocumentNumber(7, i + 1));
    EXPECT_EQ(LoadNumberingRule(db(), "01").next, 2 * kEach + 1);
}

} // namespace
