// A department 0101 with one office, its charge items and invoicing settings, a VAT invoice type
// and a receipt type with books issued to the department, and helpers that add issued receipts.
#pragma once
#include "data/claims/OutsideActs.h"
#include "data/receipts/ReceiptVoiding.h"
#include "platform/Clock.h"
#include "platform/GbkTextFiles.h"
#include "platform/Messages.h"
#include "platform/Money.h"
#include "platform/Paths.h"
#include "platform/db/Db.h"
#include "receipts/vat_files/ResultWait.h"
#include "receipts/vat_files/SimulatedTaxProgram.h"
#include "receipts/vat_files/frm增值税发票打印.h"
#include "support/DbFixture.h"

#include <QDir>
#include <memory>

class InternalExchangeFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        signIn();
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('A1', '阳光花园', 0, '0101')");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别) VALUES ('ZP', '增值税普通发票', '发票')");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别) VALUES ('SJ', '内部收据', '收据')");
        for (const auto& [dh, xm, cat] : {std::tuple{"01", "物业费", "日常"}, {"02", "停车费", "日常"}, {"03", "水费", "代收"}})
            exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES (?, ?, ?, ?)", {dh, xm, cat, QString("6001") + dh});
        setTax("A1", "01", "6", "222101", "3040502", "物业服务费");
        setTax("A1", "02", "9", "222101", "3040503", "停车服务费");
        addBook("SJ1", "SJ", "0101", 1, 0);
        addBook("ZP1", "ZP", "0101", 1, 50);
    }

    static void signIn() { currentUser() = CurrentUser::fromValues({"0001", "李四", "0101", "收费部", "P1", "收费员"}); }

    void setTax(const QString& office, const QString& dh, const QString& percent, const QString& account, const QString& skdh,
                const QString& skxm)
    {
        exec("DELETE FROM 税控盘收费项目设置 WHERE 管理处 = ? AND DH = ?", {office, dh});
        exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, 应税科目, SKDH, SKXM) VALUES (?, ?, ?, ?, ?, ?)",
             {office, dh, percent, account, skdh, skxm});
    }

    // A book of the type issued to the department, with blank numbers from..to (eight digits).
    void addBook(const QString& book, const QString& type, const QString& dept, int from, int to)
    {
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {book, type});
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)", {"L" + book, dept});
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES (?, ?)", {"L" + book, book});
        for (int n = from; n <= to; ++n) exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {book, number(n)});
    }
    static QString number(int n) { return QString::number(n).rightJustified(8, '0'); }

    // An issued receipt of the department with one line per (item code, item, summary, quantity, price, amount),
    // for its lines' total. Its lines are of other items (非日常 1): no receivable names the receipt.
    qint64 addReceipt(const QString& book, const QString& no, const QString& issued, const QString& payer,
                      const std::vector<std::tuple<QString, QString, QString, QString, QString, QString>>& lines,
                      const QString& dept = "0101")
    {
        Money total;
        for (const auto& line : lines) total += Money::parse(std::get<5>(line)).value();
        const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 付款人, 开票部门编号, 开票人, 金额, 收款方式, ZH_ID, 管理处) "
                                      "VALUES (?, ?, ?, ?, ?, '张三', ?, '现金', 7, 'A1')",
                                      {book, no, issued, payer, dept, total.toVariant()});
        for (const auto& [code, item, summary, qty, price, amount] : lines)
            exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 收费项目代号, 科目代号, 非日常) "
                 "VALUES (?, ?, ?, ?, ?, '月', ?, ?, ?, 0.06, 0, ?, '6001', 1)",
                 {book, no, id, item, summary, qty.isEmpty() ? QVariant() : QVariant(qty), price, amount, code});
        return id;
    }

    // Another workstation's issue of a blank number of a book: stamped, filled and its line stored.
    void issueBlank(const QString& book, const QString& no, const QString& issued)
    {
        exec("UPDATE 票据 SET 开票日期 = ?, 开票人 = '王', 金额 = 10 WHERE 入库单编号 = ? AND 票据编号 = ?", {issued, book, no});
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 数量, 单价, 金额, 非日常) "
             "SELECT 入库单编号, 票据编号, ID, '物业费', 1, 10, 10, 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?",
             {book, no});
    }

    // The negative invoice of receipt `reversed`, issued elsewhere: the receipt's 金额 negated, in one line.
    qint64 addNegative(qint64 reversed, const QString& book, const QString& no, const QString& issued)
    {
        const QVariant amount = (-Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE ID = ?", {reversed})).value()).toVariant();
        const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 红冲票据ID, 金额) VALUES (?, ?, ?, ?, ?)",
                                      {book, no, issued, reversed, amount});
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 数量, 单价, 金额, 非日常) VALUES (?, ?, ?, '物业费', 1, ?, ?, 1)",
             {book, no, id, amount, amount});
        return id;
    }

    // Another workstation voids the issued receipt from the register, as it was listed there.
    void voidElsewhere(qint64 id)
    {
        auto other = Db::open(connectionString());
        const Row shown = *other->queryOne("SELECT 入库单编号, 票据编号, " + data::receipts::ShownReceiptSelectList() + " FROM 票据 WHERE ID = ?", {id});
        const data::receipts::ReceiptVoidRequest request{shown.text("入库单编号"), shown.text("票据编号"), data::receipts::ShownReceiptOf(shown),
                                                         QDate(2026, 3, 2), "作废", "王五"};
        ASSERT_EQ(data::receipts::VoidIssuedReceipt(*other, request, [](const QDate&) { return true; }).outcome,
                  data::receipts::ReceiptChange::Done);
    }

    // A custom format's book whose serials run to `lastSerial` (those receipts void) and whose
    // next numbers up to `lastTaken` are rows a numbering added and nothing issued.
    void addCustomNumbers(const QString& book, int lastSerial, int lastTaken)
    {
        for (int n = 1; n <= lastSerial; ++n)
            exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票日期, 作废日期) VALUES (?, ?, ?, '2024-05-01', '2024-05-01')",
                 {book, number(n), n});
        for (int n = lastSerial + 1; n <= lastTaken; ++n) exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {book, number(n)});
    }

    // A run of the program that exports one invoice of 阳光花园 for `purpose` through the file
    // screen in `mode` and ends once the tax program has issued it and the screen has located it,
    // before 打印完成; returns the number located. Its claim is left as a crash leaves it.
    QString issuedAndEnded(const QString& mode, const vat_files::VatInvoiceLine& line, const data::receipts::ExportPurpose& purpose = {})
    {
        qint64 claim = 0;
        QString located;
        {
            frm增值税发票打印 print;
            vat_files::VatFileInvoicePreparation p;
            p.mode = mode;
            p.officeText = "A1 阳光花园";
            p.buyer.name = "张三";
            p.lines.push_back(line);
            p.purpose = purpose;
            print.prepare(p);
            print.Command1_Click();
            claim = print.claimId();
            located = print.Text1->text();
        }
        // A closed screen clears its beat; a crash leaves its last one.
        data::claims::Heartbeat(db(), claim);
        return located;
    }

    // The file screen of 阳光花园 exporting into folders beside the program (the test's, or its
    // parent test's in a copy), answered by the simulated tax program (numbers from 00000001, or
    // on from where its state file left them) while the screen waits, and driven to "打印完成";
    // each print's title line goes into `titles`. Ends with the returned guard.
    struct FileEngineRun {
        std::unique_ptr<vat_files::SimulatedTaxProgram> program;
        QDateTime now{QDate(2024, 5, 6), QTime(9, 0)};
        std::unique_ptr<ModalScript> drive;
        QStringList titles;
        QString exportFolder, resultFolder;
        ~FileEngineRun() { vat_files::setWaitClock({}); }
        // The tax program started again, with the stock and answers its state file holds (another
        // run of the program may have used it meanwhile).
        void restartProgram() { program = std::make_unique<vat_files::SimulatedTaxProgram>(exportFolder, resultFolder, "00000001"); }
    };
    std::unique_ptr<FileEngineRun> runFileEngine()
    {
        exec("UPDATE 设置管理处 SET 编号字 = 7, 起始编号 = 12 WHERE GYD_DH = 'A1'");
        const QDir folder(programFolder());
        for (const char* f : {"out", "back", "bak", "manual"}) folder.mkdir(f);
        vat_files::WriteGbkLines(folder.filePath("阳光花园.Cfg"),
                                 {folder.filePath("out"), folder.filePath("back"), folder.filePath("bak"), folder.filePath("manual")});
        vat_files::WriteBesideProgramLine(vat_files::kVatReceiptTypeFile, "ZP 增值税普通发票");
        auto run = std::make_unique<FileEngineRun>();
        run->exportFolder = folder.filePath("out");
        run->resultFolder = folder.filePath("back");
        run->restartProgram();
        FileEngineRun* r = run.get();
        vat_files::setWaitClock({[r] { return r->now; }, [r](int ms) {
                                     r->now = r->now.addMSecs(ms);
                                     r->program->processPending();
                                 }});
        r->drive = std::make_unique<ModalScript>([r](QWidget& screen) {
            auto& s = dynamic_cast<frm增值税发票打印&>(screen);
            r->titles << s.Label1[9]->text();
            s.Command1_Click();
            s.Command2_Click();
            return s.result();
        });
        return run;
    }

    QString cell(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toString(); }
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }

    FixedClock clock_{QDateTime(QDate(2024, 5, 6), QTime(9, 30))};
};
