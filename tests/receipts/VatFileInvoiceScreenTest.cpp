// The file-interface invoice screen against the simulated invoicing program with a fixed clock:
// the type question, books and locating, voiding, both exports and every way of completing.
#include "data/claims/OutsideActs.h"
#include "data/receipts/ReceiptData.h"
#include "platform/GbkTextFiles.h"
#include "receipts/vat_files/ImportFile.h"
#include "receipts/vat_files/ResultWait.h"
#include "receipts/vat_files/SimulatedTaxProgram.h"
#include "receipts/vat_files/UnstoredInvoices.h"
#include "receipts/vat_files/frm增值税发票打印.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "platform/Settings.h"
#include "platform/RunIdentity.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"
#include "support/DbFixture.h"
#include "support/DbWaitProbe.h"
#include "support/TwoWorkstations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vat_files;

namespace {

// Plays another run of the program (another copy on this workstation) until it goes out of scope.
struct RunAs {
    explicit RunAs(const QString& run) { setThisRunId(run); }
    ~RunAs() { setThisRunId(was); }
    QString was = ThisRunId();
};

class VatFileInvoiceScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1002", "王经理", "0101", "阳光花园管理处"});
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 编号字, 起始编号) VALUES ('01', '阳光花园', 7, 12)");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('05', '增值税专用发票', 0), ('04', '增值税普通发票', 0),"
             " ('01', '定额收据', 1)");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '04'), ('B2', '04'), ('B3', '05')");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', '0101'), ('L2', '0102')");
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B1'), ('L2', 'B2'), ('L1', 'B3')");
        exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('0101', '0102')");
        for (const char* n : {"498", "499", "500", "501", "502", "503"})
            exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES (?, 'B1')", {QString(n)});
        exec("UPDATE 票据 SET 开票日期 = '2026-01-01', 金额 = 106 WHERE 票据编号 = '499'");   // used, with its line
        exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常)"
             " SELECT ID, 入库单编号, 票据编号, '物业费', 106, 1 FROM 票据 WHERE 票据编号 = '499'");
        for (const char* n : {"99", "503"}) exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES (?, 'B2')", {QString(n)});
        exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('1', 'B3')");
        // The receivables the exports are for.
        for (int id = 11; id <= 25; ++id) exec("INSERT INTO WYZJ (ZJ_ID, ZJ_JE, ZJ_CNY) VALUES (?, 106, '202603')", {id});
        for (const char* f : {"out", "back", "bak", "manual"}) QDir(temp_.path()).mkdir(f);
        WriteGbkLines(tempPath("阳光花园.Cfg"), {tempPath("out"), tempPath("back"), tempPath("bak"), tempPath("manual")});
        WriteBesideProgramLine(kVatReceiptTypeFile, "04 增值税普通发票");
        now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        setWaitClock({[this] { return now; }, [this](int ms) {
                          now = now.addMSecs(ms);
                          if (onPause) onPause();
                      }});
        program = std::make_unique<SimulatedTaxProgram>(tempPath("out"), tempPath("back"), "503");
        onPause = [this] { program->processPending(); };
    }
    void TearDown() override
    {
        setWaitClock({});
        currentUser() = CurrentUser();
        DbFixture::TearDown();
    }

    static VatFileInvoicePreparation preparation(const QString& mode)
    {
        VatFileInvoicePreparation p;
        p.mode = mode;
        p.officeText = "01 阳光花园";
        p.lines.push_back({"物业费", "", "月", "1", "106", "106", "0.06", "6.00", "3040"});
        p.buyer = {"张三", "", "", "", ""};
        p.totalsText = "价税合计：106.00元     税额：6.00元";
        return p;
    }
    // A front-desk invoice for these receivables of 106.00 each.
    static data::receipts::ExportPurpose deskPurpose(const std::vector<qint64>& ids)
    {
        data::receipts::ExportPurpose purpose{data::receipts::ExportRoad::FrontDesk, {}, {}};
        for (const qint64 id : ids) purpose.rows.open.push_back({id, Money::fromInteger(106)});
        return purpose;
    }
    std::unique_ptr<frm增值税发票打印> screen(const QString& mode = kModeExchange)
    {
        auto w = std::make_unique<frm增值税发票打印>();
        w->prepare(preparation(mode));
        return w;
    }
    QVariant column(const QString& column, const QString& book, const QString& number)
    {
        return db().scalar("SELECT " + column + " FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number});
    }
    QStringList listTexts(const ListBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.ListCount(); ++i) texts << list.List(i);
        return texts;
    }
    QStringList comboTexts(const ComboBox& combo)
    {
        QStringList texts;
        for (int i = 0; i < combo.ListCount(); ++i) texts << combo.List(i);
        return texts;
    }
    qint64 nextSequence() { return db().scalar("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = '01'").toLongLong(); }
    // The claim's state, holder's run and who handled it.
    QString claimRow(qint64 id)
    {
        return db().scalar("SELECT 状态 || '|' || 运行ID || '|' || COALESCE(处理人, '') FROM 外部操作认领 WHERE 认领ID = ?", {id}).toString();
    }
    // A result file (and the import file it answers) left by a program that ended; with `claimed`,
    // its export claim too, long past, for the receivable.
    qint64 leftBehind(const QString& doc, const QString& answer, bool claimed, qint64 receivable = 11, bool importFile = true)
    {
        WriteGbkLines(tempPath("back/" + ResultFileName(doc)), {"单据号：" + doc + "：" + answer});
        if (importFile) {
            ImportInvoice invoice;
            invoice.documentNo = doc;
            invoice.buyer.name = "张三";
            invoice.lines.push_back({"物业费", "", "月", "1", "106", "106", "0.06", "6.00", "3040"});
            WriteImportFile(tempPath("out"), invoice);
        }
        if (!claimed) return 0;
        data::receipts::ExportClaimRequest request;
        request.documentNo = doc;
        request.receiptType = "04";
        request.purpose = deskPurpose({receivable});
        request.holder = {ThisWorkstation(), "an ended run", "王经理"};
        const auto claimed_ = data::receipts::ClaimExport(db(), request);
        EXPECT_TRUE(std::holds_alternative<qint64>(claimed_));
        ageClaims();
        return std::holds_alternative<qint64>(claimed_) ? std::get<qint64>(claimed_) : 0;
    }
    // Another copy's front-desk export for the receivable, issued and located: it waits at 打印完成.
    std::unique_ptr<frm增值税发票打印> copyWaitingAtPrintDone(const QString& run, qint64 receivable)
    {
        RunAs copy(run);
        VatFileInvoicePreparation p = preparation(kModeFrontDesk);
        p.purpose = deskPurpose({receivable});
        auto w = std::make_unique<frm增值税发票打印>();
        w->prepare(p);
        w->Command1_Click();
        return w;
    }
    UnstoredSearch search() const { return {tempPath("out"), tempPath("back"), {"04"}, "0101", {}, {}}; }
    // Time passes for every claim: deadlines gone, heartbeats old (a holder that ended).
    void ageClaims() { exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = '2000-01-01 00:00:00'"); }

    QDateTime now;
    std::function<void()> onPause;
    std::unique_ptr<SimulatedTaxProgram> program;
};

TEST_F(VatFileInvoiceScreenTest, TheSavedTypeIsChosenAndAnotherIsOfferedForSaving)
{
    auto w = screen();
    EXPECT_EQ(comboTexts(*w->Combo1), QStringList({"04 增值税普通发票", "05 增值税专用发票"}));
    EXPECT_EQ(w->Combo1->Text(), "04 增值税普通发票");
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(comboTexts(*w->Combo2), QStringList({"B1", "B2"}));   // own book first, then the shared one

    messages_.answer(vb::vbNo);
    w->Combo1->setListIndex(1);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].startsWith("您选择了05 增值税专用发票这个票据类型，为增票的票据类型，是否要保存这个选择？\r\n"));
    EXPECT_EQ(ReadBesideProgramValue(kVatReceiptTypeFile), "04 增值税普通发票");
    EXPECT_EQ(comboTexts(*w->Combo2), QStringList({"B3"}));
    w->Combo1->setListIndex(0);
    messages_.answer(vb::vbYes);
    w->Combo1->setListIndex(1);
    EXPECT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(ReadBesideProgramValue(kVatReceiptTypeFile), "05 增值税专用发票");

    QFile::remove(tempPath(kVatReceiptTypeFile));
    messages_.clear();
    auto fresh = screen();
    EXPECT_EQ(fresh->Combo1->ListIndex(), -1);
    fresh->Command1_Click();
    fresh->Command5_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择票据类型", "请选择票据类型"}));
}

TEST_F(VatFileInvoiceScreenTest, AutomaticExportLocatesTheIssuedReceiptAndCompletes)
{
    auto w = screen(kModeExchange);
    w->Command1_Click();
    EXPECT_TRUE(QFile::exists(tempPath("out/700000012.XML")));
    EXPECT_EQ(w->Label1[3]->text(), "自动导入，导入文件：" + QDir::toNativeSeparators(tempPath("out/700000012.XML")));
    EXPECT_EQ(nextSequence(), 13);
    // 503 is blank in both books: the first is chosen, its lower blank receipts are candidates.
    EXPECT_EQ(messages_.texts(), QStringList({"请核对票据入库单编号"}));
    EXPECT_EQ(w->Text1->text(), "503");
    EXPECT_EQ(comboTexts(*w->Combo2), QStringList({"B1", "B2"}));
    EXPECT_EQ(listTexts(*w->List1), QStringList({"498", "500", "501", "502"}));
    EXPECT_EQ(w->Text1Tag, column("ID", "B1", "503").toLongLong());
    EXPECT_TRUE(w->Picture1->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command3->isEnabled());

    w->Combo2->setListIndex(1);
    EXPECT_EQ(listTexts(*w->List1), QStringList({"99"}));
    w->Combo2->setListIndex(0);

    FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 5)));
    for (LedgerRule rule : {LedgerRule::ReceiptHasAmount, LedgerRule::ReceiptPaysSomething})
        waiveLedgerRule(rule, {LedgerReceipt("B1", "503")}, "the screen only stamps the receipt; its caller fills it");
    w->Command2_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    ASSERT_TRUE(w->outcome());
    EXPECT_EQ(w->outcome()->book, "B1");
    EXPECT_EQ(w->outcome()->number, "503");
    EXPECT_EQ(w->outcome()->receiptId, column("ID", "B1", "503").toLongLong());
    EXPECT_EQ(column("开票日期", "B1", "503").toString(), "2026-03-02");
    EXPECT_EQ(nextSequence(), 13);
}

TEST_F(VatFileInvoiceScreenTest, TheInstallationsSimulatedProgramAnswersWhileTheScreenWaits)
{
    setWaitClock({});
    const QString ini = tempPath("installation.ini");
    WriteGbkLines(ini, {"[TaxProgram]", "Simulated=1", "FirstNumber=503"});
    setInstallationSettingsFile(ini);
    auto w = screen();
    w->Command1_Click();
    setInstallationSettingsFile(QString());
    EXPECT_EQ(messages_.texts(), QStringList({"请核对票据入库单编号"}));
    EXPECT_EQ(w->Text1->text(), "503");
}

// Only a flag of zero lets the cashier export again; every result that may have issued (no file,
// no readable flag, no number) goes to locating the number by hand.
TEST_F(VatFileInvoiceScreenTest, ResultsWithoutANumberToLocate)
{
    struct Case { const char* name; QString resultLine; QString writtenAs; QStringList messages; };
    const std::vector<Case> cases = {
        {"flag 0", "单据号：%1：0，失败，", "%1_开票结果.txt", {"批量导出失败"}},
        {"malformed", "单据号：%1", "%1_开票结果.txt",
         {"开票结果无法识别：单据号：%1\r\n请在开票程序中核对是否已开具发票，并手动定位票据编号"}},
        {"NaN", "单据号：%1：NaN，开票成功，503", "%1_开票结果.txt",
         {"开票结果无法识别：单据号：%1：NaN，开票成功，503\r\n请在开票程序中核对是否已开具发票，并手动定位票据编号"}},
        {"no number", "单据号：%1：1，开票成功，", "%1_开票结果.txt",
         {"开票程序已开具发票，但开票结果中没有发票号码\r\n请在开票程序中核对发票号码，并手动定位票据编号"}},
        {"stray", "x：y：1，成功，503", "别的.TXT",
         {"未找到" + QDir::toNativeSeparators(tempPath("back/%1_开票结果.txt")) + "文件"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        auto w = screen();
        onPause = [&] {
            const QString doc = w->mDocumentNo;
            WriteGbkLines(tempPath("back/") + QString(c.writtenAs).replace("%1", doc), {QString(c.resultLine).replace("%1", doc)});
        };
        w->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList(c.messages).replaceInStrings("%1", w->mDocumentNo));
        const bool byHand = QString(c.name) != "flag 0";
        EXPECT_EQ(w->Command1->isEnabled(), !byHand);
        EXPECT_EQ(w->Command5->isEnabled(), !byHand);
        EXPECT_FALSE(w->Command3->isEnabled());
        EXPECT_EQ(w->Picture1->isVisibleTo(w.get()), byHand);
        if (byHand) {
            EXPECT_EQ(w->Label1[5]->text(), "请手动定位票据编号");
            EXPECT_TRUE(w->Text1->text().isEmpty());
        }
        QDir(tempPath("back")).removeRecursively();
        QDir(temp_.path()).mkdir("back");
    }

    // A long line shows only its beginning; a link in place of the result file is not followed.
    WriteGbkLines(tempPath("elsewhere.txt"), {"单据号：x：1，开票成功，503"});
    const std::vector<std::pair<const char*, std::function<void(const QString& path, const QString& doc)>>> odd = {
        {"long line", [](const QString& path, const QString& doc) { WriteGbkLines(path, {"单据号：" + doc + "：NaN，" + QString(300, u'甲')}); }},
        {"link", [this](const QString& path, const QString&) { QFile::link(tempPath("elsewhere.txt"), path); }},
    };
    for (const auto& [name, write] : odd) {
        SCOPED_TRACE(name);
        messages_.clear();
        auto w = screen();
        onPause = [&, write = write] {
            const QString path = tempPath("back/") + ResultFileName(w->mDocumentNo);
            if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path)) write(path, w->mDocumentNo);
        };
        w->Command1_Click();
        ASSERT_EQ(messages_.texts().size(), 1);
        const QString text = messages_.texts()[0];
        EXPECT_LT(text.size(), 160) << text.toStdString();
        EXPECT_TRUE(text.contains(QString(name) == QString("link") ? "是符号链接，未读取" : "甲…")) << text.toStdString();
        EXPECT_TRUE(w->Text1->text().isEmpty());
        EXPECT_EQ(w->Label1[5]->text(), "请手动定位票据编号");
        QDir(tempPath("back")).removeRecursively();
        QDir(temp_.path()).mkdir("back");
    }

    // A line without goods code reaches the program, which refuses it.
    messages_.clear();
    program = std::make_unique<SimulatedTaxProgram>(tempPath("out"), tempPath("back"), "503");
    onPause = [this] { program->processPending(); };
    auto w = screen();
    VatFileInvoicePreparation p = preparation(kModeExchange);
    p.lines[0].goodsCode = " ";
    w->prepare(p);
    w->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"批量导出失败"}));
    EXPECT_EQ(program->nextNumber(), "503");
}

TEST_F(VatFileInvoiceScreenTest, TimeoutQuestionsAndARetryKeepingTheDocumentNumber)
{
    onPause = nullptr;
    auto w = screen();
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbNo);
    w->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"税控盘软件无反应，请确定开票软件是否正常\r\n\r\n是否要继续打印？", "是否要转成手动导出模式？"}));
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_TRUE(QFile::exists(tempPath("out/700000012.XML")));

    // The retry writes the same number; the program answers this time.
    messages_.clear();
    onPause = [this] { program->processPending(); };
    w->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请核对票据入库单编号"}));
    EXPECT_EQ(nextSequence(), 13);
    EXPECT_EQ(QDir(tempPath("out")).entryList({"*.XML"}), QStringList({"700000012.XML"}));

    // Declining to go on closes without an outcome; going on in the manual mode exports there.
    onPause = nullptr;
    auto declined = screen();
    messages_.clear();
    messages_.answer(vb::vbNo);
    declined->Command1_Click();
    EXPECT_EQ(declined->result(), QDialog::Rejected);
    EXPECT_FALSE(declined->outcome());
    EXPECT_EQ(nextSequence(), 14);

    auto manual = screen();
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbYes);
    manual->Command1_Click();
    EXPECT_TRUE(QFile::exists(tempPath("manual/700000014.XML")));
    EXPECT_TRUE(manual->Command6->isVisibleTo(manual.get()));
}

TEST_F(VatFileInvoiceScreenTest, TwoScreensOfOneEstateWriteDifferentNumbers)
{
    onPause = nullptr;
    auto first = screen();
    auto second = screen();
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbNo);
    first->Command1_Click();
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbNo);
    second->Command1_Click();
    EXPECT_EQ(first->mDocumentNo, "700000012");
    EXPECT_EQ(second->mDocumentNo, "700000013");
}

TEST_F(VatFileInvoiceScreenTest, RefusalsBeforeAnythingIsWritten)
{
    struct Case { const char* name; std::function<void(VatFileInvoicePreparation&)> change; QString message; };
    const std::vector<Case> cases = {
        {"no goods code", [](VatFileInvoicePreparation& p) { p.lines[0].goodsCode.clear(); },
         "未设置物业费项目的商品编号，暂时无法打印\r\n按取消打印后，按[开票项目设置]按钮在开票项目设置中进行设置"},
        {"no cfg", [](VatFileInvoicePreparation& p) { p.officeText = "02 翠湖苑"; },
         "未找到“" + QDir::toNativeSeparators(tempPath("翠湖苑.Cfg")) + "”这个接口配置文件，暂时无法打印\r\n"
                                                                            "按取消打印后，按[开票项目设置]按钮，点击[接口文件目录设置]进行设置"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        auto w = screen();
        VatFileInvoicePreparation p = preparation(kModeExchange);
        c.change(p);
        w->prepare(p);
        w->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({c.message}));
        EXPECT_TRUE(w->Command1->isEnabled());
    }
    EXPECT_EQ(nextSequence(), 12);
    EXPECT_TRUE(QDir(tempPath("out")).entryList({"*.XML"}).isEmpty());

    for (const char* update : {"UPDATE 设置管理处 SET 编号字 = NULL", "UPDATE 设置管理处 SET 起始编号 = NULL"}) {
        exec("UPDATE 设置管理处 SET 编号字 = 7, 起始编号 = 12");
        exec(update);
        messages_.clear();
        screen()->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"未设置导出文件编号规则，请先设置规则。暂时无法导出文件"}));
    }
    exec("UPDATE 设置管理处 SET 编号字 = 7, 起始编号 = 100000000");
    messages_.clear();
    screen()->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"起始编号不能大于99999999"}));

    WriteGbkLines(tempPath("阳光花园.Cfg"), {"out", tempPath("back"), "", ""});
    exec("UPDATE 设置管理处 SET 起始编号 = 12");
    messages_.clear();
    screen()->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"接口文件目录“out”不是完整的路径，请在[接口文件目录设置]中重新设置"}));
    messages_.clear();
    screen()->Command5_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"您未设置手动导入目录，暂时无法进行手动导入票据信息"}));

    // A folder that cannot be written is named, and the buttons come back.
    WriteGbkLines(tempPath("阳光花园.Cfg"), {tempPath("无此目录"), tempPath("back"), "", ""});
    messages_.clear();
    auto w = screen();
    w->Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].contains("无此目录"));
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());
}

TEST_F(VatFileInvoiceScreenTest, ManualExportAndLocatingByHand)
{
    for (const char* name : {"manual/1.XML", "manual/note.txt"}) WriteGbkLines(tempPath(name), {"x"});
    auto w = screen(kModeFrontDesk);
    w->Command5_Click();
    EXPECT_EQ(QDir(tempPath("manual")).entryList(QDir::Files), QStringList({"700000012.XML", "note.txt"}));
    EXPECT_EQ(w->Label1[5]->text(), "请定位票据");
    EXPECT_TRUE(w->Command6->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());

    messages_.answer(vb::vbYes);
    w->Command7_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否继续尝试打印？"}));
    EXPECT_FALSE(w->Picture1->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Command1->isEnabled());

    w->Command5_Click();
    EXPECT_EQ(nextSequence(), 13);
    messages_.clear();
    w->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入票据编号"}));
    EXPECT_TRUE(w->Command2->isEnabled());

    // A number no book holds blank: the full list returns.
    messages_.clear();
    w->Text1->setText("499");
    w->票据定位();
    EXPECT_EQ(messages_.texts(), QStringList({"票据定位失败，请核对票据的编号是否正确"}));
    EXPECT_EQ(comboTexts(*w->Combo2), QStringList({"B1", "B2"}));
    EXPECT_TRUE(w->List1->ListCount() == 0);

    messages_.clear();
    w->Text1->setText("502");
    w->票据定位();
    EXPECT_EQ(comboTexts(*w->Combo2), QStringList({"B1"}));
    w->Command2_Click();
    ASSERT_TRUE(w->outcome());
    EXPECT_EQ(w->outcome()->number, "502");
    // The front desk stamps the receipt when it posts.
    EXPECT_TRUE(column("开票日期", "B1", "502").isNull());

    messages_.clear();
    auto declined = screen();
    declined->Command5_Click();
    messages_.answer(vb::vbNo);
    declined->Command7_Click();
    EXPECT_EQ(declined->result(), QDialog::Rejected);
}

TEST_F(VatFileInvoiceScreenTest, LineColumnsFitTheirValues)
{
    VatFileInvoicePreparation p = preparation(kModeFrontDesk);
    p.lines[0].name = "物业管理服务（住宅）";
    p.lines[0].unitPriceIncludingTax = "104.33962264";
    auto w = std::make_unique<frm增值税发票打印>();
    w->prepare(p);
    const TextMeasure measure = windowTextMeasure(*w->MSFlexGrid1);
    const FlexGrid& g = *w->MSFlexGrid1;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < g.rows(); ++r)
            EXPECT_GE(g.colWidth(c), measure(g.textMatrix(r, c))) << r << "," << c << " " << g.textMatrix(r, c).toStdString();
}

// The locating panel lies over the invoice, opaque and in front: only its own captions show.
TEST_F(VatFileInvoiceScreenTest, LocatingPanelCoversTheInvoice)
{
    auto w = screen(kModeFrontDesk);
    w->show();
    w->Command5_Click();
    QApplication::processEvents();
    ASSERT_TRUE(w->Picture1->isVisible());
    EXPECT_TRUE(w->Picture1->autoFillBackground());
    const QRect panel(w->Picture1->mapTo(w.get(), QPoint()), w->Picture1->size());
    int covered = 0;
    for (QWidget* under : std::initializer_list<QWidget*>{w->Label1[0], w->Combo1, w->MSFlexGrid2, w->Label1[1], w->MSFlexGrid1}) {
        const QPoint centre = under->mapTo(w.get(), under->rect().center());
        if (!panel.contains(centre)) continue;
        ++covered;
        QWidget* top = w->childAt(centre);
        EXPECT_TRUE(top == w->Picture1 || w->Picture1->isAncestorOf(top)) << under->objectName().toStdString();
    }
    EXPECT_GT(covered, 0);
}

TEST_F(VatFileInvoiceScreenTest, VoidingSkippedReceipts)
{
    auto w = screen();
    w->Text1->setText("503");
    w->票据定位();
    w->Command4_Click();
    EXPECT_EQ(messages_.texts().last(), "您没有选择任何要标志为作废的票据");

    w->List1->item(0)->setSelected(true);   // 498
    w->List1->item(2)->setSelected(true);   // 501
    PlantIssuedReceipt(db(), "B1", "501", "2026-03-01");   // taken meanwhile
    messages_.clear();
    w->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"所选票据中有票据已被使用或作废，未作任何处理，请重新选择"}));
    EXPECT_TRUE(column("作废日期", "B1", "498").isNull());
    EXPECT_EQ(listTexts(*w->List1), QStringList({"498", "500", "502"}));

    FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    w->List1->item(0)->setSelected(true);
    w->List1->item(1)->setSelected(true);
    messages_.clear();
    w->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"作废处理完成"}));
    EXPECT_EQ(column("作废日期", "B1", "498").toString(), "2026-03-02 09:30:00");
    EXPECT_EQ(column("作废原因", "B1", "500").toString(), "打印错误");
    EXPECT_EQ(column("作废人", "B1", "500").toString(), "1002");
    EXPECT_EQ(listTexts(*w->List1), QStringList({"502"}));
}

TEST_F(VatFileInvoiceScreenTest, CompletionInEveryMode)
{
    struct Case { QString mode; bool outcome; bool stamped; };
    const std::vector<Case> cases = {{kModeFrontDesk, true, false}, {kModeMajorOwner, true, true},
                                     {kModeExchange, true, true}, {kModeInternalExchange, true, true},
                                     {"线上收费", false, false}};
    for (LedgerRule rule : {LedgerRule::ReceiptHasAmount, LedgerRule::ReceiptPaysSomething})
        waiveLedgerRule(rule, {LedgerReceipt("B1", "502")}, "the screen only stamps the receipt; its caller fills it");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        exec("UPDATE 票据 SET 开票日期 = NULL WHERE 票据编号 = '502'");
        auto w = screen(c.mode);
        w->Text1->setText("502");
        w->票据定位();
        w->Command2_Click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(bool(w->outcome()), c.outcome);
        EXPECT_EQ(!column("开票日期", "B1", "502").isNull(), c.stamped);
    }

    // Another book in which the number is not blank, and a receipt taken meanwhile.
    exec("UPDATE 票据 SET 开票日期 = NULL WHERE 票据编号 = '502'");
    auto w = screen(kModeMajorOwner);
    w->Text1->setText("503");
    w->票据定位();
    w->Text1->setText("502");
    w->Combo2->setListIndex(1);
    messages_.clear();
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"票据定位失败，请核对票据的编号是否正确"}));
    EXPECT_FALSE(w->outcome());
    EXPECT_NE(w->result(), QDialog::Accepted);

    w->Combo2->setListIndex(0);
    exec("UPDATE 票据 SET 作废日期 = '2026-03-02' WHERE 入库单编号 = 'B1' AND 票据编号 = '502'");
    messages_.clear();
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"票据定位失败，请核对票据的编号是否正确"}));
    EXPECT_FALSE(w->outcome());

    // The stamp writes only while the receipt is blank.
    const qint64 taken = column("ID", "B1", "502").toLongLong();
    EXPECT_FALSE(data::receipts::StampReceiptIssued(db(), taken, QDate(2026, 3, 2)));
    exec("UPDATE 票据 SET 作废日期 = NULL WHERE 票据编号 = '502'");
    EXPECT_TRUE(data::receipts::StampReceiptIssued(db(), taken, QDate(2026, 3, 2)));
    EXPECT_FALSE(data::receipts::StampReceiptIssued(db(), taken, QDate(2026, 3, 3)));
    EXPECT_EQ(column("开票日期", "B1", "502").toString(), "2026-03-02");
}

TEST_F(VatFileInvoiceScreenTest, GoodsCodeVersionIsReadAndSaved)
{
    auto w = screen();
    EXPECT_EQ(w->Text2->text(), "10.0");
    w->Text2->setText("  ");
    w->Command8_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入商品编码版本号"}));
    EXPECT_FALSE(ReadBesideProgramValue(kGoodsCodeVersionFile));
    w->Text2->setText("33.0");
    w->Command8_Click();
    EXPECT_EQ(screen()->Text2->text(), "33.0");
}


// A program that ends after the tax program answered and before 打印完成 leaves the issue only in
// the result folder: the next search stores it on its blank receipt as the import file printed
// it, once.
TEST_F(VatFileInvoiceScreenTest, AnIssueLeftInTheResultFolderIsStoredAsPrintedOnce)
{
    program = std::make_unique<SimulatedTaxProgram>(tempPath("out"), tempPath("back"), "500");
    auto w = screen(kModeInternalExchange);
    w->Command1_Click();
    ASSERT_EQ(w->Text1->text(), "500");
    const qint64 claim = w->claimId();
    w.reset();   // ended before 打印完成
    // A screen that closes lets go of its claim; one that crashes leaves its last beat.
    EXPECT_EQ(data::claims::ClaimById(db(), claim)->heartbeat, "");
    data::claims::Heartbeat(db(), claim);
    ASSERT_TRUE(column("开票日期", "B1", "500").toString().isEmpty());
    // In flight while its holder may still wait; a crashed holder's claim is found once that is past.
    const UnstoredSearch search{tempPath("out"), tempPath("back"), {"04"}, "0101", {}, {}};
    EXPECT_TRUE(RecoverUnstoredInvoices(db(), search).empty());
    ageClaims();
    const std::vector<UnstoredInvoice> found = RecoverUnstoredInvoices(db(), search);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].outcome, UnstoredInvoice::Stored);
    EXPECT_EQ(UnstoredInvoicesText(found),
              "发票【B1 500】（导出单据号700000012，付款人：张三，金额：106.00）已由开票程序开具但未曾保存，现已按开具内容登记为已开具。\n"
              "请核对该发票所开的收款、换票或红冲，在相应窗口中处理，切勿重复开具。");
    EXPECT_EQ(column("开票日期", "B1", "500").toString(), QFileInfo(tempPath("back/700000012_开票结果.txt")).lastModified().date().toString("yyyy-MM-dd"));
    EXPECT_EQ(column("付款人 || '|' || 开票人 || '|' || 开票部门编号", "B1", "500").toString(), "张三|王经理|0101");
    EXPECT_EQ(Money::fromVariant(column("金额", "B1", "500"))->toString(), "106.00");
    const Row line = *db().queryOne("SELECT 项目, 金额, 税额, 税率, 不含税金额 FROM 票据开票数据 WHERE 入库单编号 = 'B1' AND 票据编号 = '500'");
    EXPECT_EQ(line.text(0), "物业费");
    EXPECT_EQ(Money::fromVariant(line.value(1))->toString() + "|" + Money::fromVariant(line.value(2))->toString() + "|"
                  + Money::fromVariant(line.value(3))->format(2) + "|" + Money::fromVariant(line.value(4))->toString(),
              "106.00|6.00|0.06|100.00");
    EXPECT_TRUE(RecoverUnstoredInvoices(db(), search).empty());   // stored: never again
}

// What cannot be matched to one blank receipt is shown for the user to check and nothing is written;
// what issued nothing, what is stored and what an exchange of this run holds are left alone.
TEST_F(VatFileInvoiceScreenTest, ResultsThatCannotBeStoredAreShownAndNotGuessed)
{
    struct Case {
        const char* name;
        QString answer;        // the result line after "单据号：doc："
        bool importFile;
        bool inHand;
        std::optional<UnstoredInvoice::Outcome> outcome;   // nullopt: not listed
    };
    const std::vector<Case> cases = {
        {"blank in two books", "1，开票成功，503", true, false, UnstoredInvoice::Unmatched},
        {"no number", "1，开票成功，", true, false, UnstoredInvoice::Unmatched},
        {"no import file", "1，开票成功，500", false, false, UnstoredInvoice::Unmatched},
        {"no such receipt", "1，开票成功，9999", true, false, UnstoredInvoice::Unmatched},
        {"NaN", "NaN，开票成功，500", true, false, UnstoredInvoice::Unreadable},
        {"not issued", "0，失败，500", true, false, std::nullopt},
        {"already issued", "1，开票成功，499", true, false, std::nullopt},
        {"held by an exchange", "1，开票成功，500", true, true, std::nullopt},
    };
    const QString before = db().scalar("SELECT COUNT(*) || '|' || COUNT(开票日期) FROM 票据").toString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(tempPath("back")).removeRecursively();
        QDir(temp_.path()).mkdir("back");
        QDir(tempPath("out")).removeRecursively();
        QDir(temp_.path()).mkdir("out");
        const QString doc = "700000099";
        WriteGbkLines(tempPath("back/" + ResultFileName(doc)), {"单据号：" + doc + "：" + c.answer});
        if (c.importFile) {
            ImportInvoice invoice;
            invoice.documentNo = doc;
            invoice.buyer.name = "张三";
            invoice.lines.push_back({"物业费", "", "月", "1", "106", "106", "0.06", "6.00", "3040"});
            WriteImportFile(tempPath("out"), invoice);
        }
        const UnstoredSearch search{tempPath("out"), tempPath("back"), {"04"}, "0101", {}, {}};
        if (c.inHand) {
            data::receipts::ExportClaimRequest held;
            held.documentNo = doc;
            held.holder = data::claims::ThisRunHolder("王经理");
            ASSERT_TRUE(std::holds_alternative<qint64>(data::receipts::ClaimExport(db(), held)));
        }
        const std::vector<UnstoredInvoice> found = RecoverUnstoredInvoices(db(), search);
        ASSERT_EQ(found.size(), c.outcome ? 1u : 0u);
        if (c.outcome) {
            EXPECT_EQ(found[0].outcome, *c.outcome);
            EXPECT_TRUE(UnstoredInvoicesText(found).endsWith("切勿重复开具。"));
        }
        EXPECT_EQ(db().scalar("SELECT COUNT(*) || '|' || COUNT(开票日期) FROM 票据").toString(), before);
    }
}

// What an export is for is claimed before the import file is written: a second invoice for the same
// receivables is refused at its export while the first may be issued, and a "not issued" answer
// frees them; the retry of that number claims them again.
TEST_F(VatFileInvoiceScreenTest, AnExportClaimsWhatItIsForUntilTheProgramIssuesNothing)
{
    const auto claimState = [this] {
        QStringList out;
        for (const Row& r : db().query("SELECT c.状态, d.用途, (SELECT COUNT(*) FROM 外部操作占用 h WHERE h.认领ID = c.认领ID) FROM 外部操作认领 c"
                                       " INNER JOIN 发票导出认领 d ON d.认领ID = c.认领ID ORDER BY c.认领ID"))
            out << r.text(0) + "|" + r.text(1) + "|" + r.text(2);
        return out.join(",");
    };
    VatFileInvoicePreparation p = preparation(kModeFrontDesk);
    p.purpose = deskPurpose({11, 12});
    onPause = [this] { WriteGbkLines(tempPath("back/700000012_开票结果.txt"), {"单据号：700000012：0，失败，"}); };
    frm增值税发票打印 first;
    first.prepare(p);
    first.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"批量导出失败"}));
    EXPECT_EQ(claimState(), "已失败|前台收款|0");
    EXPECT_FALSE(first.keepsClaimInFlight());

    onPause = {};   // the program does not answer the retry
    messages_.answer(vb::vbNo);
    first.Command1_Click();
    // The retry of the number claims them again; the window that stopped waiting beats no more.
    EXPECT_EQ(claimState(), "已失败|前台收款|0,在途|前台收款|2");
    EXPECT_FALSE(first.keepsClaimInFlight());
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT 单据号) FROM 发票导出认领").toInt(), 1);

    // Another desk invoicing one of those receivables writes nothing.
    messages_.clear();
    p.purpose = deskPurpose({12, 13});
    frm增值税发票打印 second;
    second.prepare(p);
    second.Command1_Click();
    ASSERT_EQ(messages_.texts().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].startsWith("所选票据、应收款或订单已有增值税发票正在开具或已开具未保存：\n"
                                                "前台收款的发票开票结果不明（导出单据号700000012，工作站："))
        << messages_.texts()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(tempPath("out/700000013.XML")));
    EXPECT_TRUE(second.Command1->isEnabled());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 发票导出认领").toInt(), 2);
}

// While the holder waits at 打印完成 its heartbeat keeps the export in flight: another copy of the
// program is told who holds it and when it frees, offered no release, and its recovery leaves the
// invoice alone. Once the holder stopped and its last beat is old, the release is asked with 否 first.
TEST_F(VatFileInvoiceScreenTest, AnExportReleaseIsRefusedWhileItsHolderWaitsAtPrintDone)
{
    VatFileInvoicePreparation p = preparation(kModeFrontDesk);
    p.purpose = deskPurpose({11});
    frm增值税发票打印 waiting;
    waiting.prepare(p);
    waiting.Command1_Click();
    ASSERT_EQ(waiting.Text1->text(), "503");   // issued and located: waits at 打印完成
    ASSERT_TRUE(waiting.keepsClaimInFlight());
    const qint64 claim = waiting.claimId();
    const QString holderRun = ThisRunId();
    exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00'");   // only the heartbeat keeps it now

    {
        RunAs other("another copy");
        ModalScript never([](QWidget&) { return int(QDialog::Rejected); });
        messages_.clear();
        EXPECT_FALSE(PrintVatFileInvoice(nullptr, p));
        EXPECT_EQ(never.count(), 0);
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].buttons(), vb::vbOKOnly);
        // Its result was recorded when it was read: the number is named, the claim still holds.
        EXPECT_TRUE(messages_.texts()[0].contains("发票【503】已由开票程序开具，但未按前台收款保存（导出单据号700000012，工作站：" + ThisWorkstation()
                                                  + "，经办人：王经理，时间："))
            << messages_.texts()[0].toStdString();
        EXPECT_TRUE(messages_.texts()[0].contains("可能仍在保存，")) << messages_.texts()[0].toStdString();
        EXPECT_EQ(data::receipts::ReleaseExportClaim(db(), claim, "李四"), data::claims::ReleaseOutcome::NotOpen);
        EXPECT_TRUE(RecoverUnstoredInvoices(db(), search()).empty());
        EXPECT_TRUE(column("开票日期", "B1", "503").isNull());
        EXPECT_EQ(claimRow(claim), "未应用|" + holderRun + "|");
    }

    waiting.reject();   // the holder stops waiting
    EXPECT_FALSE(waiting.keepsClaimInFlight());
    ageClaims();
    RunAs other("another copy");
    ModalScript opened([](QWidget&) { return int(QDialog::Rejected); });
    messages_.clear();
    messages_.answer(vb::vbYes);
    EXPECT_FALSE(PrintVatFileInvoice(nullptr, p));
    EXPECT_EQ(opened.count(), 1);   // released: the screen opens
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].endsWith("解除占用吗？"));
    EXPECT_EQ(messages_.shown()[0].style & vb::vbDefaultButton2, vb::vbDefaultButton2);
    EXPECT_EQ(claimRow(claim), "已处理|" + holderRun + "|王经理");
}

// Two copies of the program on one workstation share its interface folders: neither recovers,
// deletes or takes the other's invoice while the other waits, and each completes its own.
TEST_F(VatFileInvoiceScreenTest, TwoCopiesOfOneWorkstationKeepTheirOwnInvoices)
{
    exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('504', 'B1')");
    VatFileInvoicePreparation p = preparation(kModeFrontDesk);
    p.purpose = deskPurpose({11});
    std::unique_ptr<frm增值税发票打印> a = copyWaitingAtPrintDone("copy A", 11), b;
    ASSERT_EQ(a->Text1->text(), "503");
    {
        RunAs copyB("copy B");
        // B opens a screen of the road: A's invoice is in flight, not B's to recover.
        messages_.clear();
        ShowUnstoredFileInvoices();
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
        EXPECT_TRUE(column("开票日期", "B1", "503").isNull());
        b = std::make_unique<frm增值税发票打印>();
        p.purpose = deskPurpose({12});
        b->prepare(p);
        b->Command1_Click();
        EXPECT_EQ(b->Text1->text(), "504");   // its own answer, not A's file left beside it
    }
    EXPECT_TRUE(QFileInfo::exists(tempPath("back/700000012_开票结果.txt")));
    for (auto* w : {a.get(), b.get()}) {
        w->Command2_Click();
        ASSERT_TRUE(w->outcome());
        EXPECT_EQ(w->outcome()->book + " " + w->outcome()->number, "B1 " + w->Text1->text());
        EXPECT_EQ(w->outcome()->exportClaimId, w->claimId());
    }
    EXPECT_NE(a->claimId(), b->claimId());
    for (auto* w : {a.get(), b.get()}) EXPECT_TRUE(data::receipts::CloseStoredExportClaim(db(), w->claimId(), "B1", w->Text1->text()));
    // The front desk's posting (not played here) stamps them.
    exec("UPDATE 票据 SET 开票日期 = '2026-03-02', 金额 = 106 WHERE 入库单编号 = 'B1' AND 票据编号 IN ('503', '504')");
    exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常)"
         " SELECT ID, 入库单编号, 票据编号, '物业费', 106, 1 FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 IN ('503', '504')");
}

// Two copies, each waiting at 打印完成 with its invoice issued: the number one has read is recorded
// on its claim at once, so the other neither offers it for voiding nor voids it.
TEST_F(VatFileInvoiceScreenTest, ACopyNeverOffersNorVoidsTheNumberAnotherCopyWaitsToStore)
{
    exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('504', 'B1')");
    const std::unique_ptr<frm增值税发票打印> a = copyWaitingAtPrintDone("copy A", 11);
    ASSERT_EQ(a->Text1->text(), "503");
    EXPECT_EQ(db().scalar("SELECT 状态 || '|' || 应答单号 FROM 外部操作认领 WHERE 认领ID = ?", {a->claimId()}).toString(), "未应用|503");
    EXPECT_EQ(db().scalar("SELECT 发票号码 FROM 发票导出认领 WHERE 认领ID = ?", {a->claimId()}).toString(), "503");
    const std::unique_ptr<frm增值税发票打印> c = copyWaitingAtPrintDone("copy C", 12);
    ASSERT_EQ(c->Text1->text(), "504");
    EXPECT_EQ(listTexts(*c->List1), QStringList({"498", "500", "501", "502"}));

    // A list read before A's number was recorded still offers it: the void refuses it.
    const qint64 held = column("ID", "B1", "503").toLongLong();
    c->List1->AddItem("503", held);
    c->List1->item(c->List1->ListCount() - 1)->setSelected(true);
    c->List1->item(0)->setSelected(true);   // 498, free
    messages_.clear();
    c->Command4_Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("所选票据中有票据已由其他发票开具或占用，未作任何处理：\n发票【503】已由开票程序开具，但未按前台收款保存"))
        << messages_.texts()[0].toStdString();
    EXPECT_TRUE(column("作废日期", "B1", "503").isNull());
    EXPECT_TRUE(column("作废日期", "B1", "498").isNull());
    EXPECT_EQ(listTexts(*c->List1), QStringList({"498", "500", "501", "502"}));

    // Nor does the folder's recovery fill A's number for a stray result that names it too.
    leftBehind("700000099", "1，开票成功，503", false);
    const std::vector<UnstoredInvoice> found = RecoverUnstoredInvoices(db(), search());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].outcome, UnstoredInvoice::Left);
    EXPECT_EQ(found[0].why, "所开发票号码503已由导出单据号700000012的发票占用");
    EXPECT_TRUE(column("开票日期", "B1", "503").isNull());

    // A's list, read again up to a higher number, offers its own 503 and nothing of C's.
    a->Text1->setText("505");
    exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('505', 'B1')");
    a->Combo2->Click();
    EXPECT_EQ(listTexts(*a->List1), QStringList({"498", "500", "501", "502", "503"})) << listTexts(*a->List1).join(',').toStdString();
    a->Text1->setText("503");
    a->Combo2->Click();

    FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 5)));
    messages_.clear();
    a->Command2_Click();
    ASSERT_TRUE(a->outcome());
    EXPECT_EQ(a->outcome()->number, "503");
    c->Command2_Click();
    ASSERT_TRUE(c->outcome());
    EXPECT_EQ(c->outcome()->number, "504");
    // The store closes each claim once; the answer recorded on reading stays its answer.
    for (auto* w : {a.get(), c.get()}) {
        EXPECT_TRUE(data::receipts::CloseStoredExportClaim(db(), w->claimId(), "B1", w->Text1->text()));
        EXPECT_EQ(db().scalar("SELECT 状态 || '|' || 应答单号 FROM 外部操作认领 WHERE 认领ID = ?", {w->claimId()}).toString(),
                  "已完成|" + w->Text1->text());
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 外部操作占用 WHERE 认领ID = ?", {w->claimId()}).toInt(), 0);
    }
    exec("UPDATE 票据 SET 开票日期 = '2026-03-02', 金额 = 106 WHERE 入库单编号 = 'B1' AND 票据编号 IN ('503', '504')");
    exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常)"
         " SELECT ID, 入库单编号, 票据编号, '物业费', 106, 1 FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 IN ('503', '504')");
}

// The program answers after the wait gave up: exporting the number again reads and records that
// answer first and locates its invoice, writing no second import file for it to issue again.
TEST_F(VatFileInvoiceScreenTest, AnAnswerThatCameAfterTheWaitIsRecordedBeforeAnyReExport)
{
    VatFileInvoicePreparation p = preparation(kModeFrontDesk);
    p.purpose = deskPurpose({11});
    onPause = nullptr;
    auto w = std::make_unique<frm增值税发票打印>();
    w->prepare(p);
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbNo);
    w->Command1_Click();
    ASSERT_TRUE(w->Command1->isEnabled());
    ASSERT_EQ(program->processPending(), 1);   // the answer comes late
    const QString result = tempPath("back/700000012_开票结果.txt");
    ASSERT_TRUE(QFileInfo::exists(result));

    messages_.clear();
    onPause = [this] { program->processPending(); };
    w->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请核对票据入库单编号"}));
    EXPECT_EQ(w->Text1->text(), "503");
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(program->processPending(), 0);   // nothing written for it to issue again
    EXPECT_EQ(program->nextNumber(), "504");
    EXPECT_TRUE(QFileInfo::exists(result));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 外部操作认领").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT 状态 || '|' || 应答单号 FROM 外部操作认领 WHERE 认领ID = ?", {w->claimId()}).toString(), "未应用|503");
    EXPECT_TRUE(w->keepsClaimInFlight());

    // Another export empties the folder around it: the recorded, unstored answer stays.
    {
        RunAs other("another copy");
        auto next = screen();
        next->Command1_Click();
        EXPECT_EQ(next->Text1->text(), "504");
    }
    EXPECT_TRUE(QFileInfo::exists(result));

    // A late answer that issued nothing ends its claim, and the export goes on under a new one.
    exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('505', 'B1')");
    onPause = nullptr;
    auto failed = screen();
    messages_.clear();
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbNo);
    failed->Command1_Click();
    const qint64 first = failed->claimId();
    WriteGbkLines(tempPath("back/" + ResultFileName(failed->mDocumentNo)), {"单据号：" + failed->mDocumentNo + "：0，失败，"});
    messages_.clear();
    onPause = [this] { program->processPending(); };
    failed->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请核对票据入库单编号"})) << messages_.texts().join('\n').toStdString();
    EXPECT_EQ(failed->Text1->text(), "505");
    EXPECT_EQ(claimRow(first).section('|', 0, 0), "已失败");
    EXPECT_NE(failed->claimId(), first);
}

// Two runs recovering one folder at once take turns file by file: each invoice is stored once, and
// the second run reports nothing the first already stored.
TEST_F(VatFileInvoiceScreenTest, TwoRunsRecoveringOneFolderAtOnceReportNothingFalse)
{
    const QStringList numbers{"498", "500", "501", "502"};
    // Half of them claimed (for receivables 20 and 22), half from before claims.
    for (int i = 0; i < numbers.size(); ++i) leftBehind(QString("7000000%1").arg(40 + i), "1，开票成功，" + numbers[i], i % 2 == 0, 20 + i);
    std::array<std::vector<UnstoredInvoice>, 2> found;
    const std::array<std::string, 2> errors = RunOnTwoWorkstations(connectionString(), [&](Db& conn, int i) {
        found[size_t(i)] = RecoverUnstoredInvoices(conn, search());
    });
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    QStringList stored;
    for (const auto& run : found)
        for (const UnstoredInvoice& u : run) {
            EXPECT_EQ(u.outcome, UnstoredInvoice::Stored) << u.documentNo.toStdString() << " " << UnstoredInvoicesText({u}).toStdString();
            stored << u.number;
        }
    stored.sort();
    EXPECT_EQ(stored, numbers);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'B1' AND 开票日期 IS NOT NULL").toInt(), 1 + numbers.size());
}

// One file that cannot be taken (a link, too large, an overlong number, an unreadable line) is
// named and left; links are not followed, a message shows only an excerpt, the others are stored.
TEST_F(VatFileInvoiceScreenTest, OneBadResultFileAmongGoodOnesIsNamedAndLeft)
{
    QDir(temp_.path()).mkdir("elsewhere");
    WriteGbkLines(tempPath("elsewhere/target.txt"), {"单据号：700000051：1，开票成功，LINKED"});
    ASSERT_TRUE(QFile::link(tempPath("elsewhere/target.txt"), tempPath("back/" + ResultFileName("700000051"))));
    {
        QFile big(tempPath("back/" + ResultFileName("700000052")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write("单据号：700000052：1，开票成功，500\r\n");
        big.write(QByteArray(1024 * 1024, 'x'));
    }
    leftBehind("700000053", "1，开票成功，" + QString(40, u'5'), true, 13);
    const QString longLine = QString(500, u'甲');
    leftBehind("700000054", "NaN，" + longLine, false);
    leftBehind("700000055", "1，开票成功，500", false);
    leftBehind("700000056", "1，开票成功，501", true, 16);

    const std::vector<UnstoredInvoice> found = RecoverUnstoredInvoices(db(), search());
    QStringList outcomes;
    for (const UnstoredInvoice& u : found) outcomes << u.documentNo + " " + QString::number(u.outcome) + " " + u.why;
    EXPECT_EQ(outcomes, QStringList({"700000051 4 是符号链接", "700000052 4 超过1MB", "700000053 4 发票号码过长", "700000054 3 ",
                                     "700000055 1 ", "700000056 1 "}));
    const QString text = UnstoredInvoicesText(found);
    EXPECT_TRUE(text.contains("开票结果文件【700000051_开票结果.txt】是符号链接，未作处理（导出单据号700000051"));
    EXPECT_FALSE(text.contains("LINKED"));
    EXPECT_TRUE(text.contains(("单据号：700000054：NaN，" + longLine).left(60) + "…"));
    EXPECT_FALSE(text.contains(longLine));
    EXPECT_FALSE(column("开票日期", "B1", "500").isNull());
    EXPECT_FALSE(column("开票日期", "B1", "501").isNull());
    // The overlong number's claim stays open, holding its receivable, until a user settles it.
    EXPECT_EQ(data::receipts::LatestExportClaim(db(), "700000053")->act.state, data::claims::ActState::InFlight);
}

// The store of one found invoice fails (the database refuses its receipt row): nothing of it is
// written, its claim stays open holding its receivable and it is reported; the others are still
// stored. The next open stores it, once.
TEST_F(VatFileInvoiceScreenTest, AFailedStoreLeavesItsClaimOpenAndTheNextOpenStoresIt)
{
    const qint64 first = leftBehind("700000071", "1，开票成功，500", true, 11);
    const qint64 failing = leftBehind("700000072", "1，开票成功，501", true, 12);
    const qint64 last = leftBehind("700000073", "1，开票成功，502", true, 13);
    refuseUpdates("票据", "NEW.票据编号 = '501' AND NEW.开票日期 IS NOT NULL");
    const QString failingBefore = claimRow(failing);

    std::vector<UnstoredInvoice> found = RecoverUnstoredInvoices(db(), search());
    QStringList outcomes;
    for (const UnstoredInvoice& u : found) outcomes << u.documentNo + " " + QString::number(u.outcome) + " " + u.why;
    EXPECT_EQ(outcomes, QStringList({"700000071 1 ", "700000072 4 未能保存", "700000073 1 "}));
    const QString text = UnstoredInvoicesText(found);
    EXPECT_TRUE(text.contains("开票结果文件【700000072_开票结果.txt】未能保存，未作处理（导出单据号700000072")) << text.toStdString();
    EXPECT_TRUE(UnstoredInvoicesText({found[1]}).contains("在核对并解除之前")) << UnstoredInvoicesText({found[1]}).toStdString();
    EXPECT_FALSE(text.contains("refused"));
    EXPECT_FALSE(column("开票日期", "B1", "500").isNull());
    EXPECT_TRUE(column("开票日期", "B1", "501").isNull());
    EXPECT_FALSE(column("开票日期", "B1", "502").isNull());
    EXPECT_EQ(claimRow(failing), failingBefore);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 外部操作占用 WHERE 认领ID = ?", {failing}).toInt(), 1);
    for (const qint64 noted : {first, last}) EXPECT_NE(data::claims::ClaimById(db(), noted)->state, data::claims::ActState::Done);

    stopRefusingUpdates("票据");
    found = RecoverUnstoredInvoices(db(), search());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].documentNo, "700000072");
    EXPECT_EQ(found[0].outcome, UnstoredInvoice::Stored);
    EXPECT_FALSE(column("开票日期", "B1", "501").isNull());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'B1' AND 票据编号 = '501'").toInt(), 1);
    EXPECT_TRUE(RecoverUnstoredInvoices(db(), search()).empty());
}

// Another workstation holds the receipt row past the lock wait: that invoice is named and left with
// its claim open, the others are stored where the engine locks rows (SQLite's lock is the whole
// file's: all are left), and the next open stores what was left, once.
TEST_F(VatFileInvoiceScreenTest, ALockTimeOutDuringRecoveryLeavesThatInvoiceForTheNextOpen)
{
    for (const auto& [doc, number, receivable] : {std::tuple{"700000074", "500", 11}, {"700000075", "501", 12}, {"700000076", "502", 13}})
        leftBehind(doc, QStringLiteral("1，开票成功，") + number, true, receivable);
    db().setLockWait(1);
    QStringList left;
    {
        auto other = Db::open(connectionString());
        Transaction holding(*other);
        locks::LockRowsForWrite(*other, "票据", "ID", {column("ID", "B1", "501").toLongLong()});
        for (const UnstoredInvoice& u : RecoverUnstoredInvoices(db(), search())) {
            EXPECT_EQ(u.outcome, u.documentNo == "700000075" || !onPostgres() ? UnstoredInvoice::Left : UnstoredInvoice::Stored)
                << u.documentNo.toStdString();
            if (u.outcome == UnstoredInvoice::Left) {
                EXPECT_EQ(u.why, "未能保存");
                EXPECT_TRUE(u.claimed);
                left << u.documentNo;
            }
        }
    }
    EXPECT_EQ(left, onPostgres() ? QStringList{"700000075"} : QStringList({"700000074", "700000075", "700000076"}));
    EXPECT_TRUE(column("开票日期", "B1", "501").isNull());
    QStringList storedNext;
    for (const UnstoredInvoice& u : RecoverUnstoredInvoices(db(), search())) {
        EXPECT_EQ(u.outcome, UnstoredInvoice::Stored) << u.documentNo.toStdString();
        storedNext << u.documentNo;
    }
    EXPECT_EQ(storedNext, left);
    for (const char* number : {"500", "501", "502"}) EXPECT_FALSE(column("开票日期", "B1", number).isNull()) << number;
    EXPECT_TRUE(RecoverUnstoredInvoices(db(), search()).empty());
}

// An invoice is taken as stored only on the book it fills (the department's books of its type),
// and a claim once closed is never reported again: an invoice located by hand and stored stays quiet.
TEST_F(VatFileInvoiceScreenTest, StoredMeansTheBookItFillsAndAClosedClaimIsQuiet)
{
    // 500 issued in another department's book of the type: B1's 500 is still blank, and is filled.
    exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B4', '04')");
    exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L4', '0199')");
    exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L4', 'B4')");
    exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('500', 'B4')");
    PlantIssuedReceipt(db(), "B4", "500", "2026-03-01");
    leftBehind("700000061", "1，开票成功，500", false);
    // A result without a number: located by hand later.
    const qint64 byHand = leftBehind("700000062", "1，开票成功，", true);

    std::vector<UnstoredInvoice> found = RecoverUnstoredInvoices(db(), search());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].outcome, UnstoredInvoice::Stored);
    EXPECT_EQ(found[0].book, "B1");
    EXPECT_EQ(found[1].outcome, UnstoredInvoice::Unmatched);
    EXPECT_TRUE(found[1].claimed);
    EXPECT_TRUE(UnstoredInvoicesText({found[1]}).contains("在核对并解除之前"));

    // Located by hand on 501 and stored for its receivable, as the front desk's posting does.
    PlantIssuedReceipt(db(), "B1", "501", "2026-03-02");
    EXPECT_TRUE(data::receipts::CloseStoredExportClaim(db(), byHand, "B1", "501"));
    EXPECT_EQ(claimRow(byHand).section('|', 0, 0), "已完成");
    EXPECT_TRUE(RecoverUnstoredInvoices(db(), search()).empty());
}

// The screens' open path reads the receipt type from the claim, or every type without a fixed
// value: never only what an earlier "保存这个选择" kept.
TEST_F(VatFileInvoiceScreenTest, RecoveryNeedsNoSavedTypeChoice)
{
    QFile::remove(tempPath(kVatReceiptTypeFile));
    ASSERT_FALSE(ReadBesideProgramValue(kVatReceiptTypeFile));
    leftBehind("700000081", "1，开票成功，500", false);   // from before claims: any type's books
    leftBehind("700000082", "1，开票成功，1", true);      // claimed on type 04: B3's 1 (type 05) is not its book
    messages_.clear();
    ShowUnstoredFileInvoices();
    ASSERT_EQ(messages_.texts().size(), 1);
    const QString text = messages_.texts()[0];
    EXPECT_TRUE(text.startsWith("发票【B1 500】（导出单据号700000081")) << text.toStdString();
    EXPECT_TRUE(text.contains("开票程序已开具发票【1】（导出单据号700000082")) << text.toStdString();
    EXPECT_FALSE(column("开票日期", "B1", "500").isNull());
    EXPECT_TRUE(column("开票日期", "B3", "1").isNull());
}

// 打印 whose program does not answer, then 是 to go on and to export by hand: the export's claim
// waits for another workstation's lock right after the real question box closed, and the wait is
// told over the dialog.
TEST_F(VatFileInvoiceScreenTest, AWaitAfterTheTimeoutQuestionsIsSeenOverTheDialog)
{
    onPause = nullptr;
    auto w = screen();
    const DbWaitSeen seen = ProbeDbWait(*w, connectionString(), "外部操作认领", [&] { w->Command1_Click(); }, "是(&Y)");
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.inside);
    EXPECT_EQ(seen.boxes, QStringList({"税控盘软件无反应，请确定开票软件是否正常\r\n\r\n是否要继续打印？", "是否要转成手动导出模式？"}));
    EXPECT_TRUE(QFile::exists(tempPath("manual/700000012.XML")));
}

} // namespace
