// The import file, the result line, the wait and the simulated invoicing program.
#include "platform/GbkTextFiles.h"
#include "receipts/vat_files/ImportFile.h"
#include "receipts/vat_files/ResultWait.h"
#include "receipts/vat_files/SimulatedTaxProgram.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace vat_files;

namespace {

// Two units at 106 make 212, and both figures include the 6% tax. Taken out, they give 100 and
// 200, the values the text test expects. The buyer's name carries &, < and > so that escaping is
// exercised too.
ImportInvoice sampleInvoice()
{
    ImportInvoice invoice;
    invoice.documentNo = "700000012";
    invoice.buyer = {"张三&<李四>", "9144", "广州 020", "工行 123", "备注"};
    invoice.checker = "王经理";
    invoice.goodsCodeVersion = "10.0";
    invoice.lines.push_back({"物业费", "2024年1月", "月", "2", "106", "212", "0.06", "12.00", "3040"});
    return invoice;
}

TEST(VatImportFile, TextOfOneInvoice)
{
    // The whole text is compared, so element order, CRLF ends and empty elements are all fixed
    // here. The checker fills both Fhr and Skr, the bank precedes the address although the struct
    // holds them the other way round, and the quantity is copied as given while price and amount
    // get six decimals.
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"GBK\" ?>\r\n<Kp>\r\n<Version>2.0</Version>\r\n<Fpxx>\r\n<Zsl>1</Zsl>\r\n<Fpsj>\r\n<Fp>\r\n"
        "<Djh>700000012</Djh>\r\n<Gfmc>张三&amp;&lt;李四&gt;</Gfmc>\r\n<Gfsh>9144</Gfsh>\r\n<Gfyhzh>工行 123</Gfyhzh>\r\n"
        "<Gfdzdh>广州 020</Gfdzdh>\r\n<Bz>备注</Bz>\r\n<Fhr>王经理</Fhr>\r\n<Skr>王经理</Skr>\r\n<Spbmbbh>10.0</Spbmbbh>\r\n"
        "<Hsbz>0</Hsbz>\r\n<Sgbz>0</Sgbz>\r\n<Spxx>\r\n"
        "<Sph>\r\n<Xh>1</Xh>\r\n<Spmc>物业费</Spmc>\r\n<Ggxh>2024年1月</Ggxh>\r\n<Jldw>月</Jldw>\r\n<Spbm>3040</Spbm>\r\n"
        "<Qyspbm>01</Qyspbm>\r\n<Syyhzcbz>0</Syyhzcbz>\r\n<Lslbz></Lslbz>\r\n<Yhzcsm></Yhzcsm>\r\n<Dj>100.000000</Dj>\r\n"
        "<Sl>2</Sl>\r\n<Je>200.000000</Je>\r\n<Slv>0.06</Slv>\r\n<Kce></Kce>\r\n</Sph>\r\n"
        "</Spxx>\r\n</Fp>\r\n</Fpsj>\r\n</Fpxx>\r\n</Kp>\r\n");
    EXPECT_EQ(ImportFileText(sampleInvoice()), expected);

    // Without lines the Spxx pair is still written, just empty.
    ImportInvoice empty = sampleInvoice();
    empty.lines.clear();
    EXPECT_TRUE(ImportFileText(empty).contains("<Spxx>\r\n</Spxx>\r\n"));
    EXPECT_EQ(ImportFileName("700000012"), "700000012.XML");
    EXPECT_EQ(ResultFileName("700000012"), "700000012_开票结果.txt");
}

// The amount is divided by one plus the rate and rounded to six decimals: 100 / 1.06 = 94.3396226…
// becomes 94.339623.
TEST(VatImportFile, AmountsWithoutTax)
{
    struct Case { const char* amount; const char* rate; const char* expected; };
    // An empty amount or rate counts as zero, and text after a leading number is ignored: 12.5元 at
    // 0.06abc is 12.5 / 1.06 = 11.792453. The last two cases fix the rounding of a half as the
    // same for both signs.
    for (const Case& c : {Case{"106", "0.06", "100.000000"}, Case{"212", "0.06", "200.000000"}, Case{"100", "0.06", "94.339623"},
                          Case{"-106", "0.06", "-100.000000"}, Case{"106", "", "106.000000"}, Case{"", "0.06", "0.000000"},
                          Case{"12.5元", "0.06abc", "11.792453"},
                          // 0.0000105 / 1.05 = 0.00001 exactly; 0.0000021 / 1.4 = 0.0000015, a half.
                          Case{"0.0000021", "0.4", "0.000002"}, Case{"-0.0000021", "0.4", "-0.000002"}}) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.rate);
        EXPECT_EQ(ExcludingTax(c.amount, c.rate), c.expected);
    }
    // A rate of -1 makes the divisor zero, so it has to be refused before the division.
    EXPECT_THROW(ExcludingTax("1", "-1"), VatFileError);
}

TEST(VatImportFile, WrittenAsGbkOrRefusedNamingTheRow)
{
    QTemporaryDir dir;
    const QString path = WriteImportFile(dir.path(), sampleInvoice());
    EXPECT_EQ(path, QDir(dir.path()).filePath("700000012.XML"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringEncoder gbk("GBK");
    // Comparing raw bytes also catches a text-mode write, which on Windows would turn each CRLF
    // into CR CR LF.
    EXPECT_EQ(f.readAll(), QByteArray(gbk.encode(ImportFileText(sampleInvoice()))));
    // The folder must hold the finished file alone; a leftover temporary file would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"700000012.XML"}));

    ImportInvoice odd = sampleInvoice();
    // The bad character sits at index 1, and the message counts from one, so it names row 2.
    odd.lines.push_back(odd.lines[0]);
    odd.lines[1].name = QString::fromUtf8("\xF0\x9F\x98\x80");   // an emoji
    try {
        WriteImportFile(dir.path(), odd);
        ADD_FAILURE() << "no refusal";
    } catch (const VatFileError& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), "第2行发票项目含有无法写入导入文件的字符");
    }
    // XML has no place for control characters: the file would not parse.
    struct Refusal { const char* what; std::function<void(ImportInvoice&)> spoil; const char* message; };
    // GBK can encode these control characters, so a check of the encoding alone would let them
    // through. Buyer fields have no row to name and share one message. When adding a case, keep
    // hex digits away from the escape: \x takes every hex digit that follows.
    const Refusal refusals[] = {
        {"remark", [](ImportInvoice& i) { i.buyer.remark = QString::fromUtf8("备注\x01结束"); },
         "购方信息或开票人含有无法写入导入文件的字符"},
        {"buyer", [](ImportInvoice& i) { i.buyer.name = QString::fromUtf8("张\x1f三"); },
         "购方信息或开票人含有无法写入导入文件的字符"},
        {"line", [](ImportInvoice& i) { i.lines.push_back(i.lines[0]); i.lines[1].modelSize = QString::fromUtf8("1月\x0b"); },
         "第2行发票项目含有无法写入导入文件的字符"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // A new folder for each case, so that a file found afterwards can only come from the
        // refused write.
        QTemporaryDir spoiltDir;
        ImportInvoice spoilt = sampleInvoice();
        r.spoil(spoilt);
        try {
            WriteImportFile(spoiltDir.path(), spoilt);
            ADD_FAILURE() << "no refusal";
        } catch (const VatFileError& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), QString::fromUtf8(r.message));
        }
        EXPECT_TRUE(QDir(spoiltDir.path()).entryList(QDir::Files).isEmpty());
    }
    // CR, LF and tab are the control characters below U+0020 that XML 1.0 does allow, so a remark
    // of several lines must pass. The document number is the same as before, so this write also
    // replaces an existing file.
    ImportInvoice multiLine = sampleInvoice();
    multiLine.buyer.remark = QStringLiteral("第一行\r\n第二行\t完");
    EXPECT_NO_THROW(WriteImportFile(dir.path(), multiLine));

    // The folder is not created on demand: the write fails and the message names the path.
    try {
        WriteImportFile(dir.filePath("无此目录"), sampleInvoice());
        ADD_FAILURE() << "no refusal";
    } catch (const VatFileError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains("无此目录"));
    }
}

TEST(VatImportFile, ResultLines)
{
    struct Case { const char* line; InvoiceResult::Kind kind; const char* number; };
    // The text after the second full-width colon, up to a further one, is split at full-width
    // commas: item 1 is the flag, item 3 the number. A flag of zero in whatever spelling means not
    // issued, and a number beside it is dropped; another plain decimal means issued. Qt's own
    // number parsing would accept nan, inf and 1e3, so those need a check of their own.
    for (const Case& c : {Case{"单据号：700000012：1，开票成功，00000501", InvoiceResult::Issued, "00000501"},
                          Case{"a：b：2，x，0012：extra", InvoiceResult::Issued, "0012"},
                          Case{"单据号：700000012：0，失败，", InvoiceResult::NotIssued, ""},
                          Case{"单据号：700000012：0.00，失败", InvoiceResult::NotIssued, ""},
                          Case{"单据号：700000012：-0，失败，5", InvoiceResult::NotIssued, ""},
                          // Issued, the number to be located by hand.
                          Case{"单据号：700000012：1，开票成功", InvoiceResult::Issued, ""},
                          Case{"单据号：700000012：1，开票成功，  ", InvoiceResult::Issued, ""},
                          Case{"单据号：700000012： 2.5 ，开票成功，7", InvoiceResult::Issued, "7"},
                          // No number as item 1: it may have issued.
                          Case{"单据号：700000012", InvoiceResult::Unreadable, ""},
                          Case{"单据号：700000012：成功，开票成功，1", InvoiceResult::Unreadable, ""},
                          Case{"单据号：700000012：NaN，开票成功，00000501", InvoiceResult::Unreadable, ""},
                          Case{"单据号：700000012：nan，开票成功，00000501", InvoiceResult::Unreadable, ""},
                          Case{"单据号：700000012：inf，开票成功，00000501", InvoiceResult::Unreadable, ""},
                          Case{"单据号：700000012：-Infinity，开票成功，00000501", InvoiceResult::Unreadable, ""},
                          Case{"单据号：700000012：1e3，开票成功，00000501", InvoiceResult::Unreadable, ""},
                          Case{"单据号：700000012：0x1，开票成功，00000501", InvoiceResult::Unreadable, ""},
                          Case{"单据号：700000012：，开票成功，00000501", InvoiceResult::Unreadable, ""},
                          Case{"", InvoiceResult::Unreadable, ""}}) {
        SCOPED_TRACE(c.line);
        const InvoiceResult r = ParseResultLine(QString::fromUtf8(c.line));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.invoiceNumber, QString::fromUtf8(c.number));
    }
}

class VatResultWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkdir("out");
        QDir(dir.path()).mkdir("back");
        // The 700 ms past the second make it visible whether the wait counts from the whole second
        // or from the exact time.
        now = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 700));
        // The second function stands in for sleeping: it moves the clock, counts the pause, then
        // runs the hook. Ninety seconds of waiting thus take no real time, and a test can drop a
        // file between two checks.
        setWaitClock({[this] { return now; }, [this](int ms) {
                          now = now.addMSecs(ms);
                          ++pauses;
                          if (onPause) onPause();
                      }});
    }
    // The installed functions hold a pointer to this fixture, so they must be gone before it is
    // destroyed.
    void TearDown() override { setWaitClock({}); }

    QString out() const { return dir.filePath("out"); }
    QString back() const { return dir.filePath("back"); }
    // ASSERT_TRUE needs a function returning void, and when it fails it leaves only this helper,
    // not the calling test.
    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QDateTime now;
    int pauses = 0;
    std::function<void()> onPause;
};

TEST_F(VatResultWaitTest, WaitsNinetySecondsByTheClock)
{
    // Another copy's result for its own document is not this export's answer.
    touch(QDir(back()).filePath(ResultFileName("700000011")));
    // With pauses of 200 ms, 446 of them reach 10:01:29.9 and the 447th 10:01:30.1. Ninety seconds
    // from 10:00:00.700 would need at least 450.
    EXPECT_FALSE(WaitForResult(back(), "700000012"));
    // Started at 10:00:00 (whole second): the last check is the first after 10:01:30.
    EXPECT_EQ(pauses, 447);

    pauses = 0;
    // A text file that is not named as another document's result counts as the answer, whatever
    // the case of its extension.
    onPause = [&] { if (pauses == 3) touch(QDir(back()).filePath("other.TxT")); };
    EXPECT_TRUE(WaitForResult(back(), "700000012"));
    EXPECT_EQ(pauses, 3);
}

TEST_F(VatResultWaitTest, SimulatedProgramAnswersNewFilesAndRepeatsItsAnswer)
{
    touch(QDir(out()).filePath("100000001.XML"));   // from before it started: left alone
    // The program notes what is already in the folder when it is constructed, so the order of
    // touch, constructor and write matters in this test.
    SimulatedTaxProgram program(out(), back(), "00000501");
    ImportInvoice invoice = sampleInvoice();
    WriteImportFile(out(), invoice);
    onPause = [&] { program.processPending(); };
    EXPECT_TRUE(WaitForResult(back(), "700000012"));
    EXPECT_EQ(QDir(back()).entryList(QDir::Files), QStringList({"700000012_开票结果.txt"}));
    const QString path = QDir(back()).filePath("700000012_开票结果.txt");
    EXPECT_EQ(ReadResultFirstLine(path), "单据号：700000012：1，开票成功，00000501");

    // A retry writes the file again: the same answer, no new number.
    EmptyResultFolder(back());
    WriteImportFile(out(), invoice);
    EXPECT_EQ(program.processPending(), 1);
    EXPECT_EQ(ParseResultLine(ReadResultFirstLine(path)).invoiceNumber, "00000501");
    EXPECT_EQ(program.nextNumber(), "00000502");

    // A line without goods code is not issued; the stock and answers outlive the program.
    invoice.documentNo = "700000013";
    // A goods code of blanks counts as none.
    invoice.lines[0].goodsCode = " ";
    WriteImportFile(out(), invoice);
    // The start number given here has no effect, since the saved stock goes on at 00000502.
    // Document 700000013 was written before this construction and so stays unanswered, while
    // 700000014 comes after it and is refused without using up a number.
    SimulatedTaxProgram restarted(out(), back(), "00000001");
    EXPECT_EQ(restarted.processPending(), 0);
    invoice.documentNo = "700000014";
    WriteImportFile(out(), invoice);
    EXPECT_EQ(restarted.processPending(), 1);
    EXPECT_EQ(ParseResultLine(ReadResultFirstLine(QDir(back()).filePath("700000014_开票结果.txt"))).kind, InvoiceResult::NotIssued);
    EXPECT_EQ(restarted.nextNumber(), "00000502");
}

TEST_F(VatResultWaitTest, EmptyingDeletesOnlyTheInterfacesOwnFiles)
{
    // A folder whose name ends in .TXT must survive the emptying, which is for files.
    QDir(back()).mkdir("sub.TXT");
    for (const char* name : {"a.TXT", "b.txt", "keep.xml", "700000011_开票结果.txt", "700000012_开票结果.txt"})
        touch(QDir(back()).filePath(name));
    // An open claim's result file is the only trace of its invoice until it is stored.
    EmptyResultFolder(back(), {"700000011"});
    EXPECT_EQ(QDir(back()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"700000011_开票结果.txt", "keep.xml", "sub.TXT"}));

    const QString manual = dir.filePath("manual");
    PrepareManualFolder(manual, out(), back());
    EXPECT_TRUE(QFileInfo(manual).isDir());
    for (const char* name : {"123.XML", "45.xml", "a1.XML", "note.txt"}) touch(QDir(manual).filePath(name));
    // The first call created the folder; this one clears files with an all-digit name and an xml
    // extension in either case. a1.XML and note.txt stay.
    PrepareManualFolder(manual, out(), back());
    EXPECT_EQ(QDir(manual).entryList(QDir::Files), QStringList({"a1.XML", "note.txt"}));

    touch(QDir(out()).filePath("123.XML"));
    // When the manual folder is the exchange folder itself nothing is deleted, because a file like
    // 123.XML there may still be waiting for the invoicing program.
    PrepareManualFolder(out(), out(), back());
    EXPECT_TRUE(QFile::exists(QDir(out()).filePath("123.XML")));
}

} // namespace
