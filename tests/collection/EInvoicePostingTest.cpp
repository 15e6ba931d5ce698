// Electronic invoices at the front desk against the simulated invoicing service: what each
// outcome shows, stores and logs, the book an invoice code makes, and the collection taken or
// numbered by another workstation around the request.
#include "PostingFixture.h"

#include "collection/posting/EInvoicePanel.h"
#include "collection/posting/PostCollection.h"
#include "data/claims/AnswerJournal.h"
#include "data/claims/OutsideActs.h"
#include "data/receivables/ReceivablePayment.h"
#include "platform/Paths.h"
#include "platform/RunIdentity.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"
#include "receipts/einvoice/EInvoiceSimulator.h"

#include <QDir>
#include <QFile>

namespace {

using namespace std::chrono_literals;

const QString kServerDown = "电子发票开具失败，可能是服务器没有工作，请改用纸质发票开具";
const QString kRefused = "电子发票开具失败，可能是设置参数不正确，请改用纸质发票开具";
const QString kEinvUnknown = "电子发票开具结果不明，发票可能已开出，请先核实，切勿重复开具";
const QString kShareFailed = "税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理";
const QString kEinvCode = "044002600111";
const QString kClaimed = "所选应收款或订单尚有未了结的外部操作，发票可能已开出，切勿重复开具：";

// The service as tests talk to it: over HTTP with a short wait, or a fixed reply, and something
// another workstation does once the reply is in.
class TestService final : public einvoice::EInvoiceService {
public:
    std::optional<HttpOutcome> fixed;
    std::function<void()> afterReply;
    HttpOutcome Issue(const QString& url, const QString& body) override
    {
        HttpOutcome outcome = fixed ? *fixed : einvoice::HttpEInvoiceService(1500ms).Issue(url, body);
        if (afterReply) afterReply();
        return outcome;
    }
};

class EInvoicePostingTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        item("01", "物业费");
        setting("01", "6", "2221", "3040502", "物业服务");
        b = building("甲路1");
        r = room(b, "101");
        h = household(r, "王一");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号, 定额) VALUES ('01', '普通收据', 0, 0),"
             " ('08', '电子发票', 0, 0)");
        simulator = std::make_unique<einvoice::EInvoiceSimulator>(tempPath("stock.json"));
        ASSERT_TRUE(simulator->listen());
        exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', ?)", {simulator->url()});
    }
    // The desk on the household with the rows selected (their lines built as the cashier's clicks
    // build them), the buyer and contact filled and 电子发票 chosen.
    std::unique_ptr<frm前台收款处理> deskWith(const std::vector<int>& rows)
    {
        auto w = openOnHousehold(b, r, h, rows);
        auto s = std::make_unique<TestService>();
        service = s.get();
        receipt->SetEInvoiceService(std::move(s));
        const QStringList buyer = {"甲公司", "91310000X", "甲路1号 021-1", "工行 6222", "备注"};
        for (int i = 0; i < 5; ++i) CashierTypes(w->Text5[i], buyer[i]);
        CashierTypes(w->Text1[4], "13800000000");
        CashierTypes(w->Text1[5], "a@b.cn");
        w->Option2[0]->click();
        messages_.clear();
        return w;
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    int paid() { return count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"); }
    QStringList logs() const { return QDir(dataFolder()).entryList({"电子发票*.Log"}); }
    void removeLogs()
    {
        for (const QString& log : logs()) QFile::remove(QDir(dataFolder()).filePath(log));
    }
    // The first line of the only log.
    QString loggedReply()
    {
        const QStringList all = logs();
        if (all.size() != 1) return QStringLiteral("%1 logs").arg(all.size());
        QFile file(QDir(dataFolder()).filePath(all[0]));
        if (!file.open(QIODevice::ReadOnly)) return "unreadable";
        return AnsiBytesToString(file.readAll()).section("\r\n", 0, 0);
    }
    // The e-invoice claims as 状态|应答单号|the receivables they hold, oldest first.
    QStringList claims()
    {
        QStringList out;
        for (const Row& c : db().query("SELECT 认领ID, 类别, 状态, 应答单号 FROM 外部操作认领 ORDER BY 认领ID", {})) {
            QStringList held;
            for (const Row& o : db().query("SELECT 对象ID FROM 外部操作占用 WHERE 认领ID = ? ORDER BY 对象ID", {c.value("认领ID")}))
                held << o.text("对象ID");
            out << c.text("类别") + "|" + c.text("状态") + "|" + c.text("应答单号") + "|" + held.join(',');
        }
        return out;
    }
    // The last claim as if its request were long over.
    void expireLastClaim() { exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = NULL"); }
    QString row(const QString& sql, const QVariantList& params)
    {
        const auto found = db().queryOne(sql, params);
        if (!found) return "none";
        QStringList texts;
        for (int i = 0; i < found->count(); ++i) {
            // Figures read alike on both engines: "200.0000" and "200" are 200.
            const QString text = found->text(i);
            const auto figure = text.contains('.') ? Decimal::parse(text) : std::nullopt;
            texts << (found->value(i).isNull() ? QStringLiteral("NULL") : figure ? figure->toPlainString() : text);
        }
        return texts.join('|');
    }

    std::unique_ptr<einvoice::EInvoiceSimulator> simulator;
    TestService* service = nullptr;
    qint64 b = 0, r = 0, h = 0;
};

TEST_F(EInvoicePostingTest, IssuedInvoiceIsStoredAsAReceiptAndPostsTheCollection)
{
    const qint64 a = receivable(h, "01", "202401", "100");
    const qint64 second = receivable(h, "01", "202402", "100");
    const qint64 c = receivable(h, "01", "202403", "100");
    auto w = deskWith({1, 3});
    ASSERT_EQ(w->MSFlexGrid2->rows(), 2);
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");

    EXPECT_TRUE(receipt->电子发票处理());
    EXPECT_EQ(messages_.texts(), QStringList());
    EXPECT_EQ(simulator->requests(), 1);
    EXPECT_EQ(row("SELECT 票据类型编号, 入库时间 FROM 票据入库单 WHERE 入库单编号 = ?", {kEinvCode}), "08|" + today);
    const qint64 id = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = '00000001'", {kEinvCode}).toLongLong();
    ASSERT_GT(id, 0);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(simulator->port());
    EXPECT_EQ(row("SELECT 开票部门编号, 开票日期, 付款人, 金额, 预开, 收款日期, 开票人, 收款人, 收款方式, 管理处, 地址, DJ_ID,"
                  " ZH_ID, 合同编号, CW_ID, 无需打印票据, 税额, 税号, 账号, PDFURL, SPURL, 手机号码, 邮箱地址, 备注"
                  " FROM 票据 WHERE ID = ?",
                  {id}),
              QStringList({"D1", today, "甲公司", "200", "0", today, "张敏", "李收", "现金", "01", "甲路1号 021-1", "NULL",
                           QString::number(h), "NULL", "NULL", "0", "11.32", "91310000X", "工行 6222",
                           base + "/pdf/044002600111_00000001.pdf", base + "/view?fpdm=044002600111&fphm=00000001",
                           "13800000000", "a@b.cn", "NULL"})
                  .join('|'));
    EXPECT_EQ(row("SELECT 票据编号, 入库单编号, 票据ID, 项目, 数量, 金额, 税率, 税额, 不含税金额, 非日常 FROM 票据开票数据", {}),
              QStringList({"00000001", kEinvCode, QString::number(id), "物业费  ", "2", "200", "0.06", "11.32", "188.68", "0"})
                  .join('|'));
    for (qint64 zj : {a, c})
        EXPECT_EQ(row("SELECT 发票号码, 票据入库单编号, 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {zj}), "00000001|" + kEinvCode + "|现金");
    EXPECT_EQ(row("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {second}), "NULL");
    // The paid rows left the list, the panel is cleared.
    EXPECT_EQ(column(*w->MSFlexGrid1, 0), QStringList{"1"});
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    EXPECT_FALSE(w->mSession.collectionStarted());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->Text1[i]->text(), "0") << i;
    EXPECT_EQ(receipt->mIssuedReceipt.bookNo + " " + receipt->mIssuedReceipt.number, kEinvCode + " 00000001");
    EXPECT_EQ(receipt->mIssuedReceipt.id, id);
    EXPECT_EQ(loggedReply().left(38), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // Claimed before it was asked, recorded as issued, applied with the posting.
    EXPECT_EQ(claims(), QStringList{"电子发票|已完成|" + kEinvCode + " 00000001|"});
    EXPECT_EQ(row("SELECT 应答金额 FROM 外部操作认领", {}), "200");

    // The next invoice of the same code: a receipt in the book already there.
    w->MSFlexGrid1->setRow(1);
    w->MSFlexGrid1->setCol(3);
    w->MSFlexGrid1_Click();
    EXPECT_TRUE(receipt->电子发票处理());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据入库单 WHERE 入库单编号 = ?", {kEinvCode}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = ?", {kEinvCode}), 2);
    EXPECT_EQ(row("SELECT 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {second}), "00000002");
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
}

// The payer the receipt records, and a receipt for other items: its lines all 非日常 and the
// receivables list left alone. A blank line goes in the request but is not stored.
TEST_F(EInvoicePostingTest, PayerLinkAndReceiptKindShapeTheStoredInvoice)
{
    struct Case {
        const char* name;
        std::function<void(frm前台收款处理&)> arrange;
        QString links;      // DJ_ID|ZH_ID|CW_ID
        QString nonDaily;   // 非日常 of the stored lines
        int listRows;       // MSFlexGrid1 after the invoice
        int paidRows;
    };
    const std::vector<Case> cases = {
        {"household not recorded", [](frm前台收款处理& w) { w.Check4->setChecked(false); }, "NULL|NULL|NULL", "0", 1, 1},
        {"rented space",
         [](frm前台收款处理& w) {
             w.mSession.recordPayerAs(DeskRecordedPayer::Parking);
             ChoosePayer(w, [&](DeskChosenPayer& c) { c.parking = HistoryPayer{PayerColumn::DJ_ID, 7}; });
         },
         "7|NULL|NULL", "0", 1, 1},
        {"other items with a blank line",
         [](frm前台收款处理& w) {
             w.mSession.makeOtherItemsReceipt(true);
             auto lines = w.mSession.draft().lines;
             lines.resize(2);
             SetLines(w, lines);
         },
         "NULL|" + QString::number(h) + "|NULL", "1", 2, 0},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM 票据开票数据");
        exec("DELETE FROM 票据");
        exec("DELETE FROM WYZJ");
        receivable(h, "01", "202401", "100");
        auto w = deskWith({1});
        c.arrange(*w);
        const int request = simulator->requests();
        EXPECT_TRUE(receipt->电子发票处理()) << c.name;
        EXPECT_EQ(simulator->requests(), request + 1) << c.name;
        EXPECT_EQ(simulator->lastDocument().contains(QStringLiteral("size='%1'").arg(w->mSession.otherItemsReceipt() ? 2 : 1)),
                  true)
            << c.name;
        EXPECT_EQ(row("SELECT DJ_ID, ZH_ID, CW_ID FROM 票据", {}), c.links) << c.name;
        EXPECT_EQ(row("SELECT COUNT(*), MIN(非日常), MAX(非日常) FROM 票据开票数据", {}), "1|" + c.nonDaily + "|" + c.nonDaily)
            << c.name;
        EXPECT_EQ(w->MSFlexGrid1->rows(), c.listRows) << c.name;
        EXPECT_EQ(paid(), c.paidRows) << c.name;
    }
}

// Not issued: the claim ends failed and the rows are free for the next try (paper or another
// request). Of unknown fate: the claim keeps the row until a user who checked releases it.
TEST_F(EInvoicePostingTest, AnInvoiceNotIssuedOrOfUnknownFateStoresNothing)
{
    const qint64 a = receivable(h, "01", "202401", "100");
    HttpOutcome successWithoutNumber;
    successWithoutNumber.kind = HttpOutcome::Kind::Reply;
    successWithoutNumber.status = 200;
    successWithoutNumber.text = "开票成功";
    HttpOutcome emptyReply;
    emptyReply.kind = HttpOutcome::Kind::Reply;
    emptyReply.status = 500;
    struct Case {
        const char* name;
        std::function<void(frm前台收款处理&)> arrange;
        QString lastMessage;
        QString logged;   // the log's first line; "0 logs" when none is written
        QString claim;    // 状态 of the request's claim
    };
    const std::vector<Case> cases = {
        {"refused", [](frm前台收款处理& w) { EditLine(w, 1, [&](data::receipts::DraftLine& l) { l.amount = Decimal(999); }); }, kRefused,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RESPONSE_COMMON_FPKJ><returnCode>9999</returnCode>"
         "<returnMessage>开票不成功：发票明细金额合计不符</returnMessage></RESPONSE_COMMON_FPKJ>",
         "已失败"},
        {"not sent", [this](frm前台收款处理&) { receipt->mEInvoiceUrl = "ftp://127.0.0.1/x"; }, kServerDown, "0 logs", "已失败"},
        {"empty reply", [this, emptyReply](frm前台收款处理&) { service->fixed = emptyReply; }, kServerDown, "0 logs", "已失败"},
        {"silence", [this](frm前台收款处理&) { simulator->setBehaviour(einvoice::EInvoiceSimulator::Behaviour::Silent); },
         kEinvUnknown, "", "不明"},
        {"dropped", [this](frm前台收款处理&) { simulator->setBehaviour(einvoice::EInvoiceSimulator::Behaviour::Drop); },
         kEinvUnknown, "", "不明"},
        {"success without a number", [this, successWithoutNumber](frm前台收款处理&) { service->fixed = successWithoutNumber; },
         kEinvUnknown, "开票成功", "不明"},
    };
    for (const Case& c : cases) {
        removeLogs();
        exec("DELETE FROM 外部操作认领");
        simulator->setBehaviour(einvoice::EInvoiceSimulator::Behaviour::Answer);
        auto w = deskWith({1});
        c.arrange(*w);
        EXPECT_FALSE(receipt->电子发票处理()) << c.name;
        ASSERT_FALSE(messages_.texts().isEmpty()) << c.name;
        EXPECT_EQ(messages_.texts().last(), c.lastMessage) << c.name;
        EXPECT_EQ(loggedReply(), c.logged) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM 票据"), 0) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM 票据入库单"), 0) << c.name;
        EXPECT_EQ(paid(), 0) << c.name;
        EXPECT_EQ(w->MSFlexGrid2->rows(), 2) << c.name;
        EXPECT_EQ(w->SelectedReceivables().size(), 1u) << c.name;
        const bool open = c.claim == "不明";
        EXPECT_EQ(claims(), QStringList{"电子发票|" + c.claim + "||" + (open ? QString::number(a) : QString())}) << c.name;
        if (!open) continue;
        // Released by a user who checked with the service, once its request is surely over.
        const qint64 id = db().scalar("SELECT 认领ID FROM 外部操作认领", {}).toLongLong();
        EXPECT_EQ(data::claims::Release(db(), id, "张敏"), data::claims::ReleaseOutcome::InFlight) << c.name;
        expireLastClaim();
        EXPECT_EQ(data::claims::Release(db(), id, "张敏"), data::claims::ReleaseOutcome::Released) << c.name;
    }
}

// The service issues the invoice and the reply is lost: nothing is stored, the row stays claimed,
// and no retry at any desk or run asks the service again; once the request is surely over, the
// cashier who checked enters the invoice, which is stored and posted as an issued one is.
TEST_F(EInvoicePostingTest, LostReplyHoldsTheRowsUntilTheIssuedInvoiceIsEntered)
{
    const qint64 a = receivable(h, "01", "202401", "100");
    auto w = deskWith({1});
    simulator->setBehaviour(einvoice::EInvoiceSimulator::Behaviour::IssueThenDrop);
    EXPECT_FALSE(receipt->电子发票处理());
    EXPECT_EQ(messages_.texts(), QStringList{kEinvUnknown});
    EXPECT_EQ(simulator->requests(), 1);
    EXPECT_EQ(claims(), QStringList{"电子发票|不明||" + QString::number(a)});
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据"), 0);

    simulator->setBehaviour(einvoice::EInvoiceSimulator::Behaviour::Answer);
    const QString run = ThisRunId();
    for (const QString& retryRun : {run, QStringLiteral("another-run")}) {
        setThisRunId(retryRun);
        messages_.clear();
        messages_.answer(vb::vbOK);
        messages_.answer(vb::vbYes);   // not asked: nothing may be done while it may be in flight
        EXPECT_FALSE(receipt->电子发票处理());
        ASSERT_EQ(messages_.texts().size(), 1) << retryRun.toStdString();
        EXPECT_TRUE(messages_.texts()[0].startsWith(kClaimed + "\n电子发票（工作站：" + ThisWorkstation() + "，经办人：")) << messages_.texts()[0].toStdString();
        EXPECT_TRUE(messages_.texts()[0].contains("请求可能仍在进行")) << retryRun.toStdString();
        EXPECT_EQ(simulator->requests(), 1) << retryRun.toStdString();
    }
    setThisRunId(run);

    expireLastClaim();
    messages_.clear();
    messages_.answer(vb::vbOK);   // the refusal
    messages_.answer(vb::vbYes);
    messages_.answerInput(" " + kEinvCode + " ");
    messages_.answerInput("00000001");
    EXPECT_TRUE(receipt->电子发票处理()) << messages_.texts().join("|").toStdString();
    ASSERT_EQ(messages_.texts().size(), 4);
    EXPECT_TRUE(messages_.texts()[0].endsWith("，结果不明）"));
    EXPECT_EQ(messages_.shown()[1].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(messages_.texts().mid(2), QStringList({"请输入已开出的电子发票代码：", "请输入已开出的电子发票号码："}));
    EXPECT_EQ(simulator->requests(), 1);
    EXPECT_EQ(row("SELECT 发票号码, 票据入库单编号, 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {a}), "00000001|" + kEinvCode + "|现金");
    EXPECT_EQ(row("SELECT 金额, PDFURL, ZH_ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = '00000001'", {kEinvCode}),
              "100||" + QString::number(h));
    EXPECT_EQ(claims(), QStringList{"电子发票|已完成|" + kEinvCode + " 00000001|"});
    EXPECT_EQ(row("SELECT 处理说明 FROM 外部操作认领", {}), "张敏核实后录入");
}

// The service issues the invoice and its answer cannot be recorded (another workstation holds the
// claim's row past the lock wait): nothing is stored, the claim keeps the row, the journal keeps
// the answer and the cashier is told in the program's words. A retry for the row is refused
// without asking the service; once the request is surely over the cashier enters the invoice by
// hand, which is stored and posted; the journal's entry, replayed on the next connection, then
// records nothing more.
TEST_F(EInvoicePostingTest, AnIssuedInvoiceWhoseAnswerCannotBeRecordedIsRefusedThenEnteredByHand)
{
    const qint64 a = receivable(h, "01", "202401", "100");
    auto w = deskWith({1});
    db().setLockWait(1);
    std::unique_ptr<Db> blocker;
    std::unique_ptr<Transaction> holding;
    service->afterReply = [&] {
        blocker = Db::open(connectionString());
        holding = std::make_unique<Transaction>(*blocker);
        const qint64 claim = blocker->scalar("SELECT MAX(认领ID) FROM 外部操作认领").toLongLong();
        locks::LockRowsForWrite(*blocker, "外部操作认领", "认领ID", {claim});
    };
    EXPECT_FALSE(receipt->电子发票处理());
    holding.reset();
    blocker.reset();
    service->afterReply = {};
    EXPECT_EQ(messages_.texts(),
              QStringList{"电子发票【" + kEinvCode + " 00000001】已开具，但未能记录，请勿重复开具；重新连接数据库后该发票将自动登记，届时再保存"});
    EXPECT_EQ(simulator->requests(), 1);
    EXPECT_EQ(claims(), QStringList{"电子发票|在途||" + QString::number(a)});
    EXPECT_EQ(data::claims::ReadAnswerJournal(db()).size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据"), 0);
    EXPECT_EQ(paid(), 0);

    messages_.clear();
    EXPECT_FALSE(receipt->电子发票处理());
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith(kClaimed + "\n电子发票（工作站：")) << messages_.texts()[0].toStdString();
    EXPECT_TRUE(messages_.texts()[0].contains("请求可能仍在进行"));
    EXPECT_EQ(simulator->requests(), 1);

    expireLastClaim();
    messages_.clear();
    messages_.answer(vb::vbOK);   // the refusal
    messages_.answer(vb::vbYes);
    messages_.answerInput(kEinvCode);
    messages_.answerInput("00000001");
    EXPECT_TRUE(receipt->电子发票处理()) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(simulator->requests(), 1);
    EXPECT_EQ(row("SELECT 发票号码, 票据入库单编号 FROM WYZJ WHERE ZJ_ID = ?", {a}), "00000001|" + kEinvCode);
    EXPECT_EQ(claims(), QStringList{"电子发票|已完成|" + kEinvCode + " 00000001|"});

    ASSERT_TRUE(ReopenConnection());
    EXPECT_TRUE(data::claims::ReadAnswerJournal(db()).empty());
    EXPECT_EQ(claims(), QStringList{"电子发票|已完成|" + kEinvCode + " 00000001|"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据"), 1);
}

// Checked and found not issued: released only on a second question, each defaulting to 否; then
// a new request is sent.
TEST_F(EInvoicePostingTest, LostReplyReleasedByACashierWhoCheckedLetsANewRequestGo)
{
    receivable(h, "01", "202401", "100");
    auto w = deskWith({1});
    simulator->setBehaviour(einvoice::EInvoiceSimulator::Behaviour::Drop);
    EXPECT_FALSE(receipt->电子发票处理());
    simulator->setBehaviour(einvoice::EInvoiceSimulator::Behaviour::Answer);
    expireLastClaim();
    struct Try {
        std::vector<int> answers;
        QStringList questions;   // the messages after the refusal
        QString claim;
        bool cancelInput = false;
    };
    const QString enter = "请先向电子发票服务核实该发票是否已开出。\n该发票已开出，录入其发票代码和号码吗？";
    const QString release = "确认该发票未开出，释放该笔电子发票的占用？";
    const Try tries[] = {
        {{}, {enter, release}, "不明"},   // Enter on each does nothing
        {{vb::vbYes}, {enter, "请输入已开出的电子发票代码："}, "不明", true},   // the input cancelled
        {{vb::vbNo, vb::vbYes}, {enter, release, "该笔电子发票的占用已释放，可重新开具"}, "已释放"},
    };
    for (const Try& t : tries) {
        messages_.clear();
        if (!t.answers.empty()) messages_.answer(vb::vbOK);   // the refusal
        for (const int answer : t.answers) messages_.answer(answer);
        if (t.cancelInput) messages_.answerInput(std::nullopt);
        EXPECT_FALSE(receipt->电子发票处理());
        ASSERT_FALSE(messages_.texts().isEmpty());
        EXPECT_TRUE(messages_.texts()[0].startsWith(kClaimed));
        EXPECT_EQ(messages_.texts().mid(1), t.questions);
        EXPECT_EQ(db().scalar("SELECT 状态 FROM 外部操作认领", {}).toString(), t.claim);
    }
    EXPECT_EQ(simulator->requests(), 1);
    EXPECT_EQ(row("SELECT 处理人 FROM 外部操作认领", {}), "张敏");
    messages_.clear();
    EXPECT_TRUE(receipt->电子发票处理()) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(simulator->requests(), 2);
    EXPECT_EQ(paid(), 1);
}

TEST_F(EInvoicePostingTest, NothingIsRequestedForACollectionThatCannotBePosted)
{
    const qint64 a = receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "100");
    {
        auto w = deskWith({1, 2});
        auto other = Db::open(connectionString());
        other->exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-01 10:00:00' WHERE ZJ_ID = ?", {a});
        EXPECT_FALSE(receipt->电子发票处理());
        EXPECT_FALSE(messages_.texts().isEmpty());
        EXPECT_FALSE(messages_.texts().contains(kShareFailed));
    }
    {
        messages_.clear();
        auto w = deskWith({1});
        EditLine(*w, 1, [&](data::receipts::DraftLine& l) { l.unitPrice = Decimal(99); });   // the line no longer covers the receivable
        EXPECT_FALSE(receipt->电子发票处理());
        EXPECT_EQ(messages_.texts(), QStringList({"票据记录与所选择收费项目不符，请核对", kShareFailed}));
    }
    EXPECT_EQ(simulator->requests(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 外部操作认领"), 0);
    EXPECT_EQ(paid(), 1);
}

// The invoice exists at the service: its number stays used, on a receipt void as a failed print
// that counts no money, and the message naming the receivable says it is void.
TEST_F(EInvoicePostingTest, ReceivableTakenWhileTheInvoiceIsIssuedLeavesTheInvoiceStoredVoid)
{
    receivable(h, "01", "202401", "100");
    const qint64 b2 = receivable(h, "01", "202402", "100");
    auto w = deskWith({1, 2});
    // The online platform pays it meanwhile: the one write no claim refuses.
    service->afterReply = [&] {
        auto other = Db::open(connectionString());
        EXPECT_EQ(data::receivables::RecordOnlinePayment(*other, {"DEMO01000001", h, {b2}, "2024-05-01 10:00:00", "支付宝网上"}),
                  data::receivables::OnlinePaymentOutcome::Recorded);
    };
    EXPECT_FALSE(receipt->电子发票处理());
    ASSERT_FALSE(messages_.texts().isEmpty());
    EXPECT_EQ(messages_.texts().last(), kShareFailed);
    ASSERT_GE(messages_.texts().size(), 2);   // the taken receivable is named first
    EXPECT_TRUE(messages_.texts()[messages_.texts().size() - 2].endsWith("\n\n已打印的票据【" + kEinvCode + " 00000001】已作废"))
        << messages_.texts().join("|").toStdString();
    const qint64 id = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = '00000001'", {kEinvCode}).toLongLong();
    EXPECT_GT(id, 0);
    EXPECT_EQ(db().scalar("SELECT 作废原因 FROM 票据 WHERE ID = ?", {id}).toString(), "打印失败");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {id}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据入库单 WHERE 入库单编号 = ?", {kEinvCode}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL"), 0);
    EXPECT_EQ(paid(), 1);
}

TEST_F(EInvoicePostingTest, NumberStoredMeanwhileEndsWithTheRequestToVoidTheInvoice)
{
    receivable(h, "01", "202401", "100");
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, '00000001')", {kEinvCode});
    auto w = deskWith({1});
    EXPECT_FALSE(receipt->电子发票处理());
    EXPECT_EQ(messages_.texts(), QStringList{"电子发票【044002600111 00000001】已开具但未能保存，请作废该发票"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据入库单"), 0);
    EXPECT_EQ(paid(), 0);
    EXPECT_EQ(w->MSFlexGrid2->rows(), 2);
    // The issued invoice stays recorded, unapplied, holding its receivable: a retry does not ask
    // for another one but offers to store it (default 否).
    EXPECT_EQ(claims(), QStringList{"电子发票|未应用|" + kEinvCode + " 00000001|1"});
    messages_.clear();
    EXPECT_FALSE(receipt->电子发票处理());
    ASSERT_EQ(messages_.texts().size(), 2) << messages_.texts().join("|").toStdString();
    EXPECT_TRUE(messages_.texts()[0].endsWith("：发票【044002600111 00000001】已开具但未保存")) << messages_.texts()[0].toStdString();
    EXPECT_EQ(messages_.texts()[1], "该电子发票【044002600111 00000001】已开具但未保存，现在保存吗？");
    EXPECT_EQ(simulator->requests(), 1);
}

TEST_F(EInvoicePostingTest, InvoiceKindFollowsTheServiceSettingAndTheChoice)
{
    auto w = deskWith({});
    EXPECT_EQ(receipt->mEInvoiceUrl, simulator->url());
    w->Option2[1]->click();
    for (QCheckBox* box : {w->Check2, w->Check6}) {
        box->setChecked(true);
        EXPECT_TRUE(box->isEnabled());
    }
    w->Option2[0]->click();
    for (QCheckBox* box : {w->Check2, w->Check6}) EXPECT_FALSE(box->isChecked() || box->isEnabled());
    w->Option2[1]->setChecked(true);   // in code as by a click
    for (QCheckBox* box : {w->Check2, w->Check6}) EXPECT_TRUE(!box->isChecked() && box->isEnabled());

    exec("DELETE FROM 系统设置表");
    auto without = openPosting();
    EXPECT_TRUE(receipt->mEInvoiceUrl.isEmpty());
    EXPECT_TRUE(without->Option2[1]->isChecked());
    EXPECT_FALSE(without->Option2[0]->isEnabled() || without->Option2[1]->isEnabled());
}

TEST(EInvoiceContact, OneOfTheTwoIsNeededAndEachMustLookLikeOne)
{
    const QString none = "请输入手机号码或E_Mail地址", badMail = "请输入合法EMail地址", badMobile = "请输入合法手机号码";
    const struct {
        const char* mobile;
        const char* mail;
        QString refusal;
    } cases[] = {
        {"", "", none},
        {" ", " ", none},
        {"13800000000", "", ""},
        {" 13800000000 ", "", ""},
        {"", "a@b.cn", ""},
        {"abc", "", badMobile},
        {"1380000000", "", badMobile},     // ten digits
        {"138000000001", "", badMobile},   // twelve
        {"23800000000", "", badMobile},    // not beginning with 1
        {"1380000000a", "", badMobile},
        {"138 0000 000", "", badMobile},
        {"１３８００００００００", "", badMobile},   // full-width digits
        {"abc", "a@b.cn", badMobile},      // a mobile number given must be one
        {"13800000000", "ab.cn", badMail},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EInvoiceContactRefusal(QString::fromUtf8(c.mobile), QString::fromUtf8(c.mail)), c.refusal) << c.mobile << c.mail;
}

TEST_F(EInvoicePostingTest, ContactIsCheckedBeforeTheServiceIsAsked)
{
    receivable(h, "01", "202401", "100");
    auto w = deskWith({1});
    CashierTypes(w->Text1[4], "abc");
    CashierTypes(w->Text1[5], QString());
    receipt->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请输入合法手机号码"});
    EXPECT_EQ(simulator->requests(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据"), 0);
    EXPECT_EQ(paid(), 0);
}

// After a collection, and for another payer, the panel starts as the screen does: cash, a paper
// invoice, and no contact of the payer before.
TEST_F(EInvoicePostingTest, NextCollectionStartsWithCashPaperAndNoContact)
{
    receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "100");
    const qint64 r2 = room(b, "102");
    const qint64 h2 = household(r2, "李二");
    auto w = deskWith({1});
    w->Combo1->AddItem("支票");
    const auto chooseCheque = [&] { w->Combo1->setListIndex(w->Combo1->ListCount() - 1); };
    chooseCheque();
    receipt->Command1_Click();
    ASSERT_EQ(messages_.texts(), QStringList{"收款处理完成"});
    const auto expectStart = [&](const char* when) {
        EXPECT_EQ(w->Combo1->Text(), "现金") << when;
        EXPECT_TRUE(w->Combo1->isEnabled()) << when;
        EXPECT_TRUE(w->Option2[1]->isChecked()) << when;
        EXPECT_TRUE(w->Check6->isEnabled() && w->Check2->isEnabled()) << when;
        EXPECT_EQ(w->Text1[4]->text() + w->Text1[5]->text(), "") << when;
    };
    expectStart("after the collection");

    w->Option2[0]->click();
    CashierTypes(w->Text1[4], "13800000000");
    chooseCheque();
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r2).arg(h2)));
    expectStart("for another payer");
}

} // namespace
