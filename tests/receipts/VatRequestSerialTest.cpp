// Invoice request serials, their completion and void, and the key and settings rows, on both
// database engines.
#include "data/claims/AnswerJournal.h"
#include "receipts/vat_device/DeviceRecovery.h"
#include "data/invoices/RequestSerialData.h"
#include "receipts/vat_device/TaxSettingsData.h"
#include "shell/Globals.h"
#include "support/DbFixture.h"
#include "support/TwoWorkstations.h"

#include <QSet>

using namespace vat_device;

namespace {

// Open receivables without an amount, as a desk reads them.
data::receipts::RowsAsPosted openRows(const std::vector<qint64>& ids)
{
    data::receipts::RowsAsPosted rows;
    for (const qint64 id : ids) rows.open.push_back({id, Money()});
    return rows;
}

class VatRequestSerialTest : public DbFixture {
protected:
    QString claim(const QString& dept, int year, const QString& type = "004") { return data::invoices::ClaimRequestSerial(db(), dept, type, year); }
    // Writes a row without claiming it, so the serial's text, its department and its running
    // number can be made to disagree.
    void storeRequest(const QString& serial, const QString& dept, int n)
    {
        exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 百旺发票类型代码, 流水号, 发票请求年度) VALUES (?, ?, '004', ?, 2025)",
             {serial, dept, n});
    }
};

TEST_F(VatRequestSerialTest, RunningNumberFollowsTheDepartmentsHighestOverYears)
{
    // The serial is the department, the year and the running number padded to eight digits: 0101,
    // 2025, 00000001.
    EXPECT_EQ(claim("0101", 2025), "0101202500000001");
    // The invoice type has no count of its own: type 007 continues after type 004 with number 2.
    EXPECT_EQ(claim("0101", 2025, "007"), "0101202500000002");
    // Lifts the department's highest number to 41, so that the next claim must give 42 whatever
    // its year.
    storeRequest("0101202500000041", "0101", 41);
    EXPECT_EQ(claim("0101", 2026), "0101202600000042");   // a new year keeps counting
    EXPECT_EQ(claim("0102", 2026), "0102202600000001");   // another department counts on its own
    const Row row = *db().queryOne("SELECT 部门代号, 百旺发票类型代码, 流水号, 发票请求年度, 发票请求日期 FROM 发票请求流水号 "
                                   "WHERE 发票请求流水号 = '0101202500000002'");
    EXPECT_EQ(row.text("部门代号"), "0101");
    EXPECT_EQ(row.text("百旺发票类型代码"), "007");
    EXPECT_EQ(row.toInt("流水号"), 2);
    EXPECT_EQ(row.toInt("发票请求年度"), 2025);
    EXPECT_TRUE(row.isNull("发票请求日期"));
}

TEST_F(VatRequestSerialTest, CandidateStoredUnderAnotherDepartmentIsSkipped)
{
    // Department "01" with number 0101202500000001's tail spells department "0101"'s first serial.
    storeRequest("0101202500000001", "01", 1);
    storeRequest("0101202500000002", "01", 2);
    // Department 0101 has no rows of its own, so it starts from 1. The texts ending in 1 and 2 are
    // taken by department 01, and the first free one ends in 3.
    EXPECT_EQ(claim("0101", 2025), "0101202500000003");
    // The stored number follows the serial finally used; with a lower number here, the next claim
    // would begin again at texts already taken.
    EXPECT_EQ(db().scalar("SELECT 流水号 FROM 发票请求流水号 WHERE 发票请求流水号 = '0101202500000003'").toInt(), 3);
}

TEST_F(VatRequestSerialTest, RefusedIssueKeepsItsRowSoTheRetryGetsANewSerial)
{
    const QString refused = claim("0101", 2025);
    // The device refused the issue: the row stays without completion.
    const QString retry = claim("0101", 2025);
    EXPECT_NE(retry, refused);
    // A row without an invoice code is a claim that was never completed. Both rows remain, which
    // is what keeps a refused serial from being handed out again.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 发票请求流水号 WHERE 发票代码 IS NULL").toInt(), 2);
}

TEST_F(VatRequestSerialTest, NumberBeyondThirtyTwoBitsIsRefused)
{
    // This is the largest signed 32-bit value, so the next number would be 2147483648. The claim
    // must throw and leave only this row.
    storeRequest("X", "0101", 2147483647);
    EXPECT_THROW(claim("0101", 2025), NumberedError);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 发票请求流水号").toInt(), 1);
}

TEST_F(VatRequestSerialTest, TwoConnectionsClaimingAtOnceNeverShareASerial)
{
    constexpr int kEach = 15;
    QStringList serials[2];
    // Each side claims through its own connection, so what keeps the serials apart has to work in
    // the database and not in one connection's memory.
    const auto failures = RunOnTwoWorkstations(connectionString(), [&](Db& own, int w) {
        for (int i = 0; i < kEach; ++i) serials[w] << data::invoices::ClaimRequestSerial(own, "0101", "004", 2025);
    });
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    QSet<QString> all;
    for (const QStringList& list : serials)
        for (const QString& s : list) all.insert(s);
    // The set folds duplicates together, so a size of 30 means that the two lists share no serial.
    EXPECT_EQ(all.size(), 2 * kEach);
    // Thirty different serials with a highest number of 30 also show that competing claims left no
    // gap.
    EXPECT_EQ(db().scalar("SELECT MAX(流水号) FROM 发票请求流水号").toInt(), 2 * kEach);
}

TEST_F(VatRequestSerialTest, CompletionStoresExactTotalsAndTheReversedInvoiceOnlyWhenNegative)
{
    const QString positive = claim("0101", 2025);
    const QString negative = claim("0101", 2025);
    // The paper in the printer the device issued on.
    exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('00001001', 'RK1')");
    data::invoices::RequestCompletion c;
    c.at = QDateTime(QDate(2025, 3, 1), QTime(9, 30));
    c.bookNo = "RK1";
    c.invoiceCode = "4400";
    c.invoiceNumber = "00001001";
    c.issueKind = "正数票开具";
    // Set while negative is still false, this value must not reach the row; the NULL check on
    // 原发票代码 below depends on it.
    c.reversedCode = "ignored";
    c.totalAmount = *Money::parse(u"123456789.01");
    c.totalTax = *Money::parse(u"0.07");
    ASSERT_TRUE(data::invoices::CompleteRequest(db(), positive, c));
    // The same object is reused, so fields not set again, such as the tax of 0.07, carry over into
    // the negative invoice.
    c.negative = true;
    c.issueKind = "负数票开具";
    c.reversedCode = "4399";
    c.reversedNumber = "00000007";
    c.totalAmount = *Money::parse(u"-10.50");
    ASSERT_TRUE(data::invoices::CompleteRequest(db(), negative, c));
    // An unknown serial is reported by the return value; no row is created for it.
    EXPECT_FALSE(data::invoices::CompleteRequest(db(), "nope", c));

    const Row p = *db().queryOne("SELECT * FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {positive});
    EXPECT_EQ(p.text("发票请求日期"), "2025-03-01 09:30:00");
    EXPECT_EQ(p.text("开票类型"), "正数票开具");
    // Both sides are compared as Money, so the form in which a database engine returns the number
    // plays no part, and no rounding is tolerated.
    EXPECT_EQ(*Money::fromVariant(p.value("合计金额")), *Money::parse(u"123456789.01"));
    EXPECT_EQ(*Money::fromVariant(p.value("合计税额")), *Money::parse(u"0.07"));
    EXPECT_TRUE(p.isNull("原发票代码"));
    const Row n = *db().queryOne("SELECT * FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {negative});
    EXPECT_EQ(n.text("原发票代码"), "4399");
    EXPECT_EQ(n.text("原发票号码"), "00000007");
    EXPECT_EQ(*Money::fromVariant(n.value("合计金额")), *Money::parse(u"-10.50"));
}

TEST_F(VatRequestSerialTest, VoidMarksBothRowsOrNeither)
{
    const QString serial = claim("0101", 2025);
    exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('00001001', 'RK1'), ('00001002', 'RK1')");
    // Gives the second paper a write-off date, so that the void below fails on the receipt side.
    exec("UPDATE 票据 SET 核销日期 = '2025-01-01' WHERE 票据编号 = '00001002'");
    const QDateTime at(QDate(2025, 3, 2), QTime(8, 0));
    EXPECT_FALSE(data::invoices::VoidRequestAndReceipt(db(), serial, "RK1", "00001002", "张敏", at));   // written off: not blank
    // The request row could have been voided by itself; its date is still NULL because a failure
    // on the receipt undoes or prevents both changes.
    EXPECT_TRUE(db().queryOne("SELECT 发票作废日期 FROM 发票请求流水号")->isNull("发票作废日期"));

    ASSERT_TRUE(data::invoices::VoidRequestAndReceipt(db(), serial, "RK1", "00001001", "张敏", at));
    const Row r = *db().queryOne("SELECT * FROM 发票请求流水号");
    EXPECT_EQ(r.text("发票作废日期"), "2025-03-02 08:00:00");
    EXPECT_EQ(r.text("作废人"), "张敏");
    EXPECT_EQ(r.text("作废原因"), "纸质发票打印作废");
    const Row p = *db().queryOne("SELECT * FROM 票据 WHERE 票据编号 = '00001001'");
    EXPECT_EQ(p.text("作废日期"), "2025-03-02 08:00:00");
    EXPECT_EQ(p.text("作废人"), "张敏");
    EXPECT_EQ(p.text("作废原因"), "纸质发票打印作废");
}

TEST_F(VatRequestSerialTest, KeyRowsAndSettings)
{
    // With no settings row the result is empty, so callers have to test it before dereferencing.
    EXPECT_FALSE(LoadTaxpayerSettingsRow(db()));
    exec("INSERT INTO 开票服务器及纳税人设置 VALUES ('kp.example.cn', '8001', '9144', '示范物业', '广州 020', '工行 123')");
    const TaxpayerSettings s = *LoadTaxpayerSettingsRow(db());
    EXPECT_EQ(s.ServerDomain, "kp.example.cn");
    EXPECT_EQ(s.ServerPort, "8001");
    EXPECT_EQ(s.SellerBankAccount, "工行 123");

    const char* insert = "INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 开票机器硬盘ID, 税控钥匙标识, 税控钥匙密码, 删除日期, 打印上边距) "
                         "VALUES (?, ?, ?, 'pw', ?, ?)";
    // The retired key is inserted first on purpose: it is the earliest match for this department
    // and disk, and only its deletion date separates it from the current ones.
    exec(insert, {"0101", "DISK", "RETIRED", "2024-01-01", 3});
    exec(insert, {"0101", "DISK", "FIRST", QVariant(QMetaType(QMetaType::QString)), 12});
    exec(insert, {"0101", "DISK", "SECOND", QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString))});
    exec(insert, {"0101", "", "EMPTYKEY", QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString))});
    // Two current rows match; the one inserted first wins, so SECOND is not returned.
    EXPECT_EQ(FindCurrentKeyRow(db(), "0101", "DISK")->keyId, "FIRST");
    EXPECT_EQ(FindCurrentKeyRow(db(), "0101", "DISK")->topMargin, "12");
    // This lookup ignores the deletion date and therefore finds the retired row.
    EXPECT_EQ(FindAnyKeyRow(db(), "0101", "DISK")->keyId, "RETIRED");
    EXPECT_EQ(FindCurrentKeyRow(db(), "0101", "")->keyId, "EMPTYKEY");
    EXPECT_FALSE(FindCurrentKeyRow(db(), "0102", "DISK"));

    // The three updated rows are RETIRED, FIRST and SECOND. Printing settings belong to the
    // department and disk, so the retired key's row is changed as well, as the next check shows.
    EXPECT_EQ(SaveWorkstationPrinting(db(), "0101", "DISK", "HP", "-2.5", ""), 3);
    EXPECT_EQ(FindAnyKeyRow(db(), "0101", "DISK")->topMargin, "-2.5");
    EXPECT_EQ(FindAnyKeyRow(db(), "0101", "DISK")->printerName, "HP");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 打印左边距 IS NULL").toInt(), 4);
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, while 2.51 is past
// the half and gives 3. Blank text counts as 0, text that is no plain number gives no value, and a
// number too large stops at the 64-bit maximum.
TEST(VatMargins, PlainNumbersRoundHalfToEven)
{
    const struct {
        const char* text;
        std::optional<qint64> value;
    } cases[] = {
        {"", 0}, {"  ", 0}, {"-3", -3}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"2.51", 3}, {"+7", 7}, {".5", 0},
        {"4.", 4}, {"12a", std::nullopt}, {"1e3", std::nullopt}, {"1.2.3", std::nullopt}, {"-", std::nullopt},
        {"99999999999999999999", std::numeric_limits<qint64>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(MarginForDevice(c.text), c.value) << c.text;
}

TEST_F(VatRequestSerialTest, ClaimRecordsTheInvoiceAskedForUntilTheDeviceRefusesIt)
{
    data::invoices::RequestCompletion asked;
    asked.bookNo = "RK1";
    asked.invoiceCode = "4400";
    asked.invoiceNumber = "00001001";
    asked.issueKind = "负数票开具";
    asked.negative = true;
    asked.reversedCode = "4399";
    asked.reversedNumber = "00000007";
    asked.totalAmount = *Money::parse(u"-10.50");
    asked.totalTax = *Money::parse(u"-0.60");
    // Both claims ask for the same invoice and differ only in serial, so the later checks can tell
    // releasing one from touching the other.
    const QString refused = data::invoices::ClaimRequestSerial(db(), "0101", "007", 2025, asked, "AB12");
    const QString accepted = data::invoices::ClaimRequestSerial(db(), "0101", "007", 2025, asked, "AB12");
    waiveLedgerRule(LedgerRule::InvoiceRequestStored, {LedgerInvoiceRequest(accepted)}, "an accepted request whose paper invoice no receipt book holds");
    // Joining a NULL with || makes the whole text NULL, so one comparison proves that each of
    // these columns was filled. Only the date may be missing, hence its COALESCE to "-".
    const QString cols = "COALESCE(发票请求日期, '-') || ' ' || 入库单编号 || ' ' || 发票代码 || ' ' || 发票号码 || ' ' || 开票类型 || ' ' || "
                         "原发票代码 || ' ' || 原发票号码 || ' ' || 开票机器硬盘ID";
    EXPECT_EQ(db().scalar("SELECT " + cols + " FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {refused}).toString(),
              "- RK1 4400 00001001 负数票开具 4399 00000007 AB12");
    asked.at = QDateTime(QDate(2025, 3, 1), QTime(9, 30));
    ASSERT_TRUE(data::invoices::CompleteRequest(db(), accepted, asked));
    // Releasing clears what was asked for but keeps the row, so the serial stays used while the
    // invoice is free to be asked for again.
    data::invoices::ReleaseRequest(db(), refused);
    data::invoices::ReleaseRequest(db(), accepted);   // accepted: left as it is
    const Row r = *db().queryOne("SELECT * FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {refused});
    for (const char* c : {"入库单编号", "发票代码", "发票号码", "开票类型", "原发票代码", "原发票号码", "合计金额", "合计税额"})
        EXPECT_TRUE(r.isNull(c)) << c;
    EXPECT_EQ(db().scalar("SELECT 发票号码 FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {accepted}).toString(), "00001001");
    // The released row named this invoice too. Once it is cleared, the book can be found from code
    // and number, and the code from book and number, through the accepted row alone.
    EXPECT_EQ(data::invoices::IssuedInvoiceBook(db(), "4400", "00001001"), std::optional<QString>("RK1"));
    EXPECT_EQ(data::invoices::IssuedInvoiceCode(db(), "RK1", "00001001"), std::optional<QString>("4400"));
}

// Which request rows name an invoice the device issued (or may have) that 票据 does not hold as issued.
TEST_F(VatRequestSerialTest, UnstoredInvoicesOfThisWorkstationAndDepartment)
{
    for (LedgerRule rule : {LedgerRule::ReceiptIsItsLines, LedgerRule::ReceiptPaysSomething})
        waiveLedgerRule(rule, {LedgerReceipt("RK1", "03")}, "a bare stamped receipt");
    exec("INSERT INTO 票据 (票据编号, 入库单编号, 开票日期, 金额) VALUES ('01', 'RK1', NULL, NULL), ('02', 'RK1', NULL, NULL), "
         "('03', 'RK1', '2025-03-01', 10), "
         "('04', 'RK1', NULL, NULL), ('05', 'RK1', NULL, NULL), ('06', 'RK1', NULL, NULL), ('07', 'RK1', NULL, NULL)");
    struct Case {
        const char* serial;
        const char* dept;
        const char* at;
        const char* number;
        const char* voided;
        const char* workstation;
        bool found;
    } cases[] = {
        {"A", "0101", "2025-03-01 09:00:00", "01", nullptr, "AB12", true},    // accepted, paper blank
        {"B", "0101", nullptr, "02", nullptr, "AB12", true},                  // answer never recorded
        {"C", "0101", "2025-03-01 09:00:00", "03", nullptr, "AB12", false},   // stored
        {"D", "0101", "2025-03-01 09:00:00", "04", "2025-03-01", "AB12", false},   // voided
        {"E", "0101", "2025-03-01 09:00:00", "05", nullptr, "CD34", false},   // another workstation's, maybe still waiting
        {"F", "0101", "2025-03-01 09:00:00", "06", nullptr, nullptr, true},   // from before workstations were recorded
        {"G", "0102", "2025-03-01 09:00:00", "07", nullptr, "AB12", false},   // another department's
        {"H", "0101", nullptr, nullptr, nullptr, "AB12", false},              // a refused request
        {"I", "0101", "2025-03-01 09:00:00", "99", nullptr, "AB12", true},    // no paper of that number (issued under another)
    };
    // Counts up through the table, so the rows get running numbers 1 to 9 in the order of the
    // cases.
    int n = 0;
    for (const Case& c : cases)
        exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 流水号, 发票请求年度, 发票请求日期, 入库单编号, 发票代码, 发票号码, 开票类型, "
             "合计金额, 发票作废日期, 开票机器硬盘ID) VALUES (?, ?, ?, 2025, ?, ?, '4400', ?, '正数票开具', 10, ?, ?)",
             {c.serial, c.dept, ++n, c.at ? QVariant(c.at) : QVariant(), c.number ? QVariant("RK1") : QVariant(),
              c.number ? QVariant(c.number) : QVariant(), c.voided ? QVariant(c.voided) : QVariant(),
              c.workstation ? QVariant(c.workstation) : QVariant()});
    QStringList found, expected;
    for (const UnstoredDeviceInvoice& f : FindUnstoredDeviceInvoices(db(), "0101", "AB12")) found << f.serial;
    for (const Case& c : cases)
        if (c.found) expected << c.serial;
    // The lists are compared in order as well: A, B, F, I.
    EXPECT_EQ(found, expected);

    // Only accepted ones are offered to the store; the rest, and what it cannot match, are to be checked.
    QStringList offered;
    // The callback stands in for storing the receipt. Returning true puts the invoice among the
    // stored ones; returning false leaves it to be checked.
    const DeviceRecovery r = RecoverDeviceInvoices(db(), "0101", "AB12", [&](Db&, const UnstoredDeviceInvoice& f) {
        offered << f.serial;
        return f.serial == "A";
    });
    EXPECT_EQ(offered, QStringList({"A", "F", "I"}));
    ASSERT_EQ(r.stored.size(), 1u);
    EXPECT_EQ(r.toCheck.size(), 3u);
    // The inserts above give no tax, and the text shows that missing value as 0.00.
    const QString text = DeviceRecoveryText(r);
    EXPECT_TRUE(text.startsWith("下列税控设备已开具但未保存的发票已按开具结果保存：\n发票【代码：4400 ， 号码：01】（入库单编号 RK1，正数票开具，"
                                "合计金额 10.00，合计税额 0.00）")) << text.toStdString();
    EXPECT_TRUE(text.contains("发票请求流水号【B】发票【代码：4400 ， 号码：02】（入库单编号 RK1，正数票开具，合计金额 10.00，合计税额 0.00）"
                              "的开具结果不明：请在税控设备中核对该发票是否已经开具"));
    EXPECT_TRUE(text.contains("于 2025-03-01 09:00:00 由税控设备开具，但未保存为票据：请核对该发票所开的收款或换票，切勿重复开具"));
}

// Requests made as claims: found by their claim's state and holder rather than the disk id, the
// journal's answers recorded first, stored with the answer applied, or listed unapplied and
// refusing what they were for another device invoice.
TEST_F(VatRequestSerialTest, ClaimedRequestsAreTakenUpByTheirClaim)
{
    using namespace data::claims;
    exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('01', 'RK1'), ('02', 'RK1'), ('03', 'RK1'), ('04', 'RK1'), ('05', 'RK1'), ('06', 'RK1')");
    // One receivable for each of the six requests, numbered to match: 501 for paper 01 up to 506
    // for paper 06.
    for (int id = 501; id <= 506; ++id) exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY) VALUES (?, 0, 'x', '202501')", {id});
    // A holder with another run id, so this run may take over its claims only under the conditions
    // tried below.
    const ActHolder elsewhere{"其他工作站", "R-2", "李四"};
    struct Made {
        QString serial;
        qint64 claimId = 0;
        data::invoices::RequestCompletion completion;
    };
    // Raised before each use, so the first request gets 501 and the third 503. The refused claim
    // near the end names 503 and depends on this order.
    int receivable = 500;
    // Makes a claimed request on disk CD34, while the recovery below is run for AB12. A search by
    // disk id would find none of them.
    const auto request = [&](const char* number, const ActHolder& holder, const QString& road) {
        data::invoices::RequestCompletion c;
        c.bookNo = "RK1";
        c.invoiceCode = "4400";
        c.invoiceNumber = number;
        c.issueKind = "正数票开具";
        c.totalAmount = *Money::parse(u"10");
        data::invoices::DeviceRequestClaim claim{openRows({++receivable}), holder, 60, road, "{}"};
        const auto made = data::invoices::ClaimDeviceRequest(db(), "0101", "004", 2025, c, "CD34", claim);
        EXPECT_TRUE(std::holds_alternative<data::invoices::ClaimedRequest>(made));
        // Set only after the claim was written, so the database has no answer yet; the returned
        // completion carries it for whoever records or journals it.
        c.at = QDateTime(QDate(2025, 3, 1), QTime(9, 30));
        return Made{std::get<data::invoices::ClaimedRequest>(made).serial, std::get<data::invoices::ClaimedRequest>(made).claimId, c};
    };
    std::vector<data::claims::JournalEntry> entries;
    // The reference points into a vector that may move at the next push_back, so use it within the
    // same statement, as the calls below do.
    const auto noted = [&](const Made& m) -> data::claims::JournalEntry& {
        entries.push_back(data::invoices::DeviceAnswerEntry(m.claimId, m.serial, m.completion));
        return entries.back();
    };
    // Moves the claim's deadline into the past, so that a claim held by another run becomes free
    // to take up.
    const auto expire = [this](qint64 id) { exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00' WHERE 认领ID = ?", {id}); };
    const QStringList roads{"前台收款"};

    const Made inFlight = request("01", elsewhere, "前台收款");   // another run's, may still be under way
    ASSERT_TRUE(data::claims::Answer(db(), noted(inFlight)).recordId);
    ASSERT_TRUE(Heartbeat(db(), inFlight.claimId));   // its screen is storing it
    // No expiry is needed here: a claim of this very run that no screen holds can be taken up at
    // once.
    const Made mine = request("02", ThisRunHolder("张敏"), "前台收款");   // this run's, no screen holds it
    ASSERT_TRUE(data::claims::Answer(db(), noted(mine)).recordId);
    // Answered and expired, so it will be offered, but the callback turns down number 03 and it
    // has to remain open.
    const Made unstorable = request("03", elsewhere, "前台收款");
    ASSERT_TRUE(data::claims::Answer(db(), noted(unstorable)).recordId);
    expire(unstorable.claimId);
    const Made journalled = request("04", elsewhere, "前台收款");   // its answer only in the journal
    const QString ownRun = ThisRunId();
    // The run id is switched only for the journal write and put back at once; otherwise the
    // recovery would regard the claims held elsewhere as its own.
    setThisRunId(elsewhere.runId);   // written by the run that made the claim
    WriteAnswerJournal(db(), journalled.claimId, ActKind::TaxDevice, "04", data::invoices::DeviceAnswerPayload(journalled.serial, journalled.completion));
    setThisRunId(ownRun);
    expire(journalled.claimId);
    // A failed claim has no invoice behind it, so it must turn up in none of the three lists.
    const Made failed = request("05", elsewhere, "前台收款");
    data::claims::Fail(db(), failed.claimId);
    // Expired like the others but made on a road that is not in the list passed in, so the
    // recovery must leave it alone.
    const Made otherRoad = request("06", elsewhere, "内换票处理");
    expire(otherRoad.claimId);

    QStringList offered;
    const DeviceRecovery r = RecoverDeviceInvoices(
        db(), "0101", "AB12",
        [&](Db&, const UnstoredDeviceInvoice& f) {
            offered << f.invoiceNumber;
            return f.invoiceNumber != "03";
        },
        roads);
    // Of the six, 01 is still being handled, 05 has failed and 06 is on another road. That 04 is
    // offered shows the journal was read before the search.
    EXPECT_EQ(offered, QStringList({"02", "03", "04"}));
    const auto numbers = [](const std::vector<UnstoredDeviceInvoice>& found) {
        QStringList n;
        for (const UnstoredDeviceInvoice& f : found) n << f.invoiceNumber;
        return n;
    };
    EXPECT_EQ(numbers(r.stored), QStringList({"02", "04"}));
    EXPECT_EQ(numbers(r.toCheck), QStringList({"03"}));
    EXPECT_EQ(numbers(r.inFlight), QStringList({"01"}));
    // Once recorded, an answer leaves the journal; the request date checked next can only have
    // come from that entry.
    EXPECT_TRUE(ReadAnswerJournal(db()).empty());
    EXPECT_EQ(db().scalar("SELECT 发票请求日期 FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {journalled.serial}).toString(),
              "2025-03-01 09:30:00");
    const auto state = [this](qint64 id) {
        // Puts the state and the answer number in one text. A claim without an answer ends in a
        // bare space, as the check for the other road expects.
        return db().scalar("SELECT 状态 || ' ' || COALESCE(应答单号, '') FROM 外部操作认领 WHERE 认领ID = ?", {id}).toString();
    };
    // The recovery did not touch this one: its answer is recorded but still waits to be applied by
    // the screen that holds it.
    EXPECT_EQ(state(inFlight.claimId), "未应用 01");
    EXPECT_EQ(state(mine.claimId), "已完成 02");
    EXPECT_EQ(state(journalled.claimId), "已完成 04");
    // A refused store leaves the claim unapplied, and this state is what blocks its receivable
    // below.
    EXPECT_EQ(state(unstorable.claimId), "未应用 03");
    EXPECT_EQ(state(otherRoad.claimId), "在途 ");
    EXPECT_TRUE(DeviceRecoveryText(r).contains("在保存或登记作废之前，其所开的应收款或原票据不能再由税控设备开具发票"));
    EXPECT_TRUE(DeviceRecoveryText(r).contains("下列税控设备发票可能仍在开具或保存之中，暂不处理：\n发票【代码：4400 ， 号码：01】"));

    // Kept unstored: a second device invoice for its receivable writes nothing, naming it.
    data::invoices::DeviceRequestClaim again{openRows({503}), ThisRunHolder("张敏"), 60, "前台收款", {}};
    // Receivable 503 belongs to the unstorable invoice. The call returns the refusal as a value
    // instead of throwing, and its first claim is the one in the way.
    const auto refused = data::invoices::ClaimDeviceRequest(db(), "0101", "004", 2025, {}, "AB12", again);
    ASSERT_TRUE(std::holds_alternative<data::receipts::ClaimRefused>(refused));
    EXPECT_EQ(std::get<data::receipts::ClaimRefused>(refused).claims.front().id, unstorable.claimId);
    // Still the six rows made above, so the refused call used up no serial.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 发票请求流水号").toInt(), 6);

    // Recovered once: the next open offers only what is still open and free to take up.
    offered.clear();
    RecoverDeviceInvoices(db(), "0101", "AB12", [&](Db&, const UnstoredDeviceInvoice& f) {
        offered << f.invoiceNumber;
        return false;
    }, roads);
    // 02 and 04 are done and 01 is still in flight. Only 03 returns, and it will do so at each
    // recovery until it is stored or otherwise settled.
    EXPECT_EQ(offered, QStringList({"03"}));
}

// The invoice C1/00000501 of 95.00 as asked of the device.
data::invoices::RequestCompletion asked()
{
    // The time is left unset because no answer exists yet; the tests fill it in once the claim has
    // been made.
    data::invoices::RequestCompletion c;
    c.bookNo = "RK1";
    c.invoiceCode = "C1";
    c.invoiceNumber = "00000501";
    c.issueKind = "正数票开具";
    c.totalAmount = *Money::parse(u"95");
    return c;
}

// A device invoice whose answer a killed copy left in the journal: the next start's connection
// records it before any screen opens (nothing else of this process has run), and the first
// recovery stores it as issued. Runs alone as well as with the others.
TEST_F(VatRequestSerialTest, ADeviceAnswerLeftInTheJournalIsRecordedAtConnectionAndStored)
{
    exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY) VALUES (601, 0, 'x', '202501')");
    const QString ownRun = ThisRunId();
    // The claim and the journal entry must both be made under this id, so that after the switch
    // back they belong to a run other than the present one.
    setThisRunId("killed-run");
    data::invoices::RequestCompletion c = asked();
    const auto made = data::invoices::ClaimDeviceRequest(db(), "0101", "004", 2026, c, "CD34",
                                                         {openRows({601}), data::claims::ThisRunHolder("张敏"), 60, "前台收款", "{}"});
    const auto request = std::get<data::invoices::ClaimedRequest>(made);
    c.at = QDateTime(QDate(2026, 12, 28), QTime(23, 40, 42));
    data::claims::WriteAnswerJournal(db(), request.claimId, data::claims::ActKind::TaxDevice, c.invoiceNumber,
                                     data::invoices::DeviceAnswerPayload(request.serial, c));
    setThisRunId(ownRun);
    // The other run can no longer renew its claim; the past deadline is what lets this run take it
    // up.
    exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00' WHERE 认领ID = ?", {request.claimId});

    // Reopening the connection is the step that records the journal. The three checks that follow
    // come before any recovery, so they see the effect of the connection alone.
    ASSERT_TRUE(ReopenConnection());
    EXPECT_TRUE(data::claims::ReadAnswerJournal(db()).empty());
    EXPECT_EQ(db().scalar("SELECT 发票请求日期 FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {request.serial}).toString(), "2026-12-28 23:40:42");
    // Recorded is not yet stored: the answer is on the claim and the request row, but no receipt
    // has been made, so the state is Unapplied and not Done.
    EXPECT_EQ(data::claims::ClaimById(db(), request.claimId)->state, data::claims::ActState::Unapplied);
    // No roads are passed this time, and the claim made on 前台收款 is still taken up.
    const DeviceRecovery r = RecoverDeviceInvoices(db(), "0101", "AB12", [](Db&, const UnstoredDeviceInvoice&) { return true; });
    ASSERT_EQ(r.stored.size(), 1u);
    EXPECT_TRUE(r.toCheck.empty());
    EXPECT_TRUE(DeviceRecoveryText(r).startsWith("下列税控设备已开具但未保存的发票已按开具结果保存：")) << DeviceRecoveryText(r).toStdString();
    // The callback's true is what moves the claim from Unapplied to Done.
    EXPECT_EQ(data::claims::ClaimById(db(), request.claimId)->state, data::claims::ActState::Done);
    waiveLedgerRule(LedgerRule::InvoiceRequestStored, {LedgerInvoiceRequest(request.serial)}, "the store is the test's, writing no receipt");
}

// An invoice number longer than the request row keeps is never cut: the answer is kept whole on
// the claim and listed unapplied with what did not fit; the row is left as it was asked.
TEST_F(VatRequestSerialTest, AnAnswerLongerThanItsRowIsKeptWholeOnTheClaim)
{
    exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('00000501', 'RK1')");   // the blank asked for
    data::invoices::RequestCompletion c = asked();
    const auto made = data::invoices::ClaimDeviceRequest(db(), "0101", "004", 2026, c, "CD34",
                                                         {{}, data::claims::ThisRunHolder("张敏"), 60, "前台收款", "{}"});
    const auto request = std::get<data::invoices::ClaimedRequest>(made);
    c.at = QDateTime(QDate(2026, 12, 28), QTime(23, 40, 42));
    // Replaces the number asked for, 00000501, with forty digits, as if the device had answered
    // with another invoice.
    c.invoiceNumber = QString(40, u'7');
    data::claims::JournalEntry entry = data::invoices::DeviceAnswerEntry(request.claimId, request.serial, c);
    const data::claims::RecordedAnswer recorded = data::claims::Answer(db(), entry);
    // The two results differ on purpose: recorded says the answer was kept on the claim, and the
    // empty recordId says it could not be written to the request row.
    EXPECT_TRUE(recorded.recorded);
    EXPECT_FALSE(recorded.recordId);
    const data::claims::ActClaim claim = *data::claims::ClaimById(db(), request.claimId);
    EXPECT_EQ(claim.state, data::claims::ActState::Unapplied);
    EXPECT_EQ(claim.answerNumber, QString(40, u'7'));
    // The note names the column and quotes the full value, so the number can be read there even
    // though the row could not hold it.
    EXPECT_TRUE(claim.note.contains("发票号码“" + QString(40, u'7') + "”超出")) << claim.note.toStdString();
    EXPECT_TRUE(claim.answerContent.contains(QString(40, u'7')));
    // Nothing of the answer went into the row, not even the date, which would have fitted. A dated
    // row with the old number would pass for an accepted invoice 00000501.
    EXPECT_EQ(db().scalar("SELECT 发票号码 FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {request.serial}).toString(), "00000501");
    EXPECT_TRUE(db().scalar("SELECT 发票请求日期 FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {request.serial}).isNull());
    EXPECT_TRUE(data::claims::ReadAnswerJournal(db()).empty());
}

} // namespace
