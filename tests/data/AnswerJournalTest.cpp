#include "DbFixture.h"

#include "data/claims/DatabasePlace.h"
#include "data/claims/Lifecycle.h"
#include "data/invoices/RequestSerialData.h"
#include "data/payments/ScanPayments.h"
#include "platform/MoneyJson.h"
#include "platform/Paths.h"
#include "platform/RunIdentity.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

using namespace data::claims;

namespace {

// The answer journal of outside acts: an entry is recorded only in its own database, by another
// run only once its claim cannot be in flight, whole or not at all, and what cannot be recorded
// stays, named for a user.
class AnswerJournalTest : public DbFixture {
protected:
    void TearDown() override
    {
        setThisRunId(ownRun_);
        DbFixture::TearDown();
    }
    // An e-invoice claim of an order, made by `run`: its answers are kept on the claim alone.
    qint64 claim(const QString& run, int requestSeconds = 30)
    {
        Transaction t(db());
        const ActObject order = ActObject::order(QStringLiteral("O%1").arg(++orders_));
        const qint64 id = std::get<qint64>(ClaimObjects(db(), {ActKind::EInvoice, {order}, {"ws1", run, "张敏"}, requestSeconds}));
        t.commit();
        return id;
    }
    QString note(qint64 claimId, const QString& number, const QString& run)
    {
        const QString own = ThisRunId();
        setThisRunId(run);
        const QString file = WriteAnswerJournal(db(), claimId, ActKind::EInvoice, number, {{"amount", "215.00"}});
        setThisRunId(own);
        return file;
    }
    // A device invoice of 95.00 as the screen asks for it, and a claim of it with its request row.
    static data::invoices::RequestCompletion invoiceOf95()
    {
        data::invoices::RequestCompletion issued;
        issued.bookNo = "RK1";
        issued.invoiceCode = "C1";
        issued.invoiceNumber = "00000501";
        issued.issueKind = "正数票开具";
        issued.totalAmount = Money::fromInteger(95);
        return issued;
    }
    data::invoices::ClaimedRequest deviceClaim(const data::invoices::RequestCompletion& issued)
    {
        return std::get<data::invoices::ClaimedRequest>(data::invoices::ClaimDeviceRequest(
            db(), "0101", "004", 2026, issued, "CD34", {{}, ThisRunHolder("张敏"), 60, "前台收款", "{}"}));
    }
    void expire(qint64 id) { exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = NULL WHERE 认领ID = ?", {id}); }
    QString folder() const { return QDir(privateDataFolder()).filePath("外部应答"); }
    static QByteArray bytesOf(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static mode_t modeOf(const QString& path)
    {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    static void writeBytes(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Edits an entry as someone who knows its checksum would: the sum recomputed over the edit.
    static void forge(const QString& file, const std::function<void(QJsonObject&)>& edit)
    {
        QJsonObject o = QJsonDocument::fromJson(bytesOf(file)).object();
        edit(o);
        o.remove("sum");
        o.insert("sum", QString::fromLatin1(QCryptographicHash::hash(QJsonDocument(o).toJson(QJsonDocument::Compact),
                                                                     QCryptographicHash::Sha256).toHex()));
        writeBytes(file, QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    static std::optional<JournalFinding> findingOf(Db& db, const QString& file)
    {
        for (JournalFinding& f : ReadAnswerJournal(db))
            if (f.file == file) return std::move(f);
        return std::nullopt;
    }
    static bool listedForAUser(Db& db, const QString& file)
    {
        const std::vector<JournalFinding> listed = AnswersForAUser(db);
        return std::any_of(listed.begin(), listed.end(), [&](const JournalFinding& f) { return f.file == file; });
    }
    const QString ownRun_ = ThisRunId();
    int orders_ = 0;
};

// Serials and claim ids repeat in every database, and the journal belongs to the user: an entry of
// another database, of the same serial and claim id, changes nothing here and stays, whole.
TEST_F(AnswerJournalTest, AnEntryOfAnotherDatabaseIsLeftUntouched)
{
    data::invoices::RequestCompletion issued = invoiceOf95();
    const data::invoices::ClaimedRequest request = deviceClaim(issued);
    issued.at = QDateTime(QDate(2026, 12, 28), QTime(9, 30));
    JournalEntry own = data::invoices::DeviceAnswerEntry(request.claimId, request.serial, issued);
    ASSERT_TRUE(Answer(db(), own).recordId);

    data::invoices::RequestCompletion theirs = issued;
    theirs.invoiceCode = "C9";
    theirs.invoiceNumber = "77777777";
    JournalEntry foreign = data::invoices::DeviceAnswerEntry(request.claimId, request.serial, theirs);
    foreign.database = "another database";
    const QString file = WriteAnswerJournal(foreign);
    const QByteArray before = bytesOf(file);
    setThisRunId(ThisRunId() + "-next");   // also at a later start of this workstation
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 0);
    EXPECT_EQ(bytesOf(file), before);
    ASSERT_EQ(ReadAnswerJournal(db()).size(), 1u);
    EXPECT_EQ(ReadAnswerJournal(db()).front().standing, JournalStanding::OtherDatabase);
    EXPECT_TRUE(AnswersForAUser(db()).empty());
    EXPECT_EQ(db().scalar("SELECT 发票代码 || '/' || 发票号码 FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {request.serial}).toString(),
              "C1/00000501");
    EXPECT_EQ(ClaimById(db(), request.claimId)->answerNumber, "00000501");
    waiveLedgerRule(LedgerRule::InvoiceRequestStored, {LedgerInvoiceRequest(request.serial)}, "issued, not stored: no screen here");
}

// A second copy on the same workstation opens while the first waits to record its answer: the
// entry is left while the claim may be in flight (deadline or heartbeat), recorded once it cannot.
TEST_F(AnswerJournalTest, AnotherRunsEntryWaitsWhileItsClaimMayBeInFlight)
{
    const qint64 id = claim("run-a");
    const QString file = note(id, "00000003", "run-a");
    setThisRunId("run-b");
    const auto standing = [&] { return ReadAnswerJournal(db()).front().standing; };
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 0);
    EXPECT_EQ(standing(), JournalStanding::InFlight);
    EXPECT_EQ(Release(db(), id, "李强"), ReleaseOutcome::InFlight);
    expire(id);
    ASSERT_TRUE(Heartbeat(db(), id));   // its holder is still waiting
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 0);
    EXPECT_EQ(ClaimById(db(), id)->state, ActState::InFlight);
    expire(id);
    // A release records the claim's answer first: it is then no longer open.
    EXPECT_EQ(Release(db(), id, "李强"), ReleaseOutcome::NotOpen);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(ClaimById(db(), id)->state, ActState::Unapplied);
    EXPECT_EQ(ClaimById(db(), id)->answerNumber, "00000003");
}

// A kill after the entry was flushed and before its rename leaves a `.part`: whole (its checksum
// holds), it is recorded; torn, it is named for a user and kept. One being written now is passed over.
TEST_F(AnswerJournalTest, AWholePartIsRecordedATornOneIsListedAndKept)
{
    const qint64 whole = claim(ThisRunId());
    const QString file = note(whole, "00000003", ThisRunId());
    ASSERT_TRUE(QFile::rename(file, file + ".part"));
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 1);
    EXPECT_FALSE(QFile::exists(file + ".part"));
    EXPECT_EQ(ClaimById(db(), whole)->answerNumber, "00000003");

    const qint64 torn = claim(ThisRunId());
    const QString tornFile = note(torn, "00000004", ThisRunId()) + ".part";
    ASSERT_TRUE(QFile::rename(tornFile.chopped(5), tornFile));
    const QByteArray bytes = bytesOf(tornFile);
    QFile cut(tornFile);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    EXPECT_TRUE(AnswersForAUser(db()).empty()) << "still being written";
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    cut.close();
    const std::vector<JournalFinding> listed = AnswersForAUser(db());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].file, tornFile);
    EXPECT_EQ(listed[0].standing, JournalStanding::Unreadable);
    EXPECT_TRUE(listed[0].text.startsWith(QString::fromUtf8(bytes.left(20))));
    EXPECT_TRUE(QFile::exists(tornFile));
    EXPECT_EQ(ClaimById(db(), torn)->state, ActState::InFlight);
    // A user who checked records what was done: it is set aside with that, never deleted.
    SetAsideAnswerJournal(tornFile, "张敏", "已在服务方核实未开具");
    EXPECT_TRUE(AnswersForAUser(db()).empty());
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath("已处理/" + QFileInfo(tornFile).fileName())));
}

// An entry whose record fails stays, with why, for the next replay and for a user; an entry edited
// after it was written is unreadable and never recorded.
TEST_F(AnswerJournalTest, AnEntryThatCannotBeRecordedStaysNamed)
{
    const qint64 refused = claim(ThisRunId());
    refuseUpdates("外部操作认领", "NEW.应答单号 = '00000009'");
    const QString unrecorded = note(refused, "00000009", ThisRunId());
    ASSERT_EQ(ReplayAnswerJournal(db()).left.size(), 1u);
    EXPECT_TRUE(QFile::exists(unrecorded));
    EXPECT_EQ(ReadAnswerJournal(db()).front().standing, JournalStanding::Recordable);   // tried again next time
    EXPECT_TRUE(ReadAnswerJournal(db()).front().why.contains("refused")) << ReadAnswerJournal(db()).front().why.toStdString();
    stopRefusingUpdates("外部操作认领");
    SetAsideAnswerJournal(unrecorded, "张敏", "已在服务方核对");

    const qint64 id = claim(ThisRunId());
    const QString file = note(id, "00000003", ThisRunId());
    const qint64 edited = claim(ThisRunId());
    const QString editedFile = note(edited, "00000005", ThisRunId());
    QByteArray bytes = bytesOf(editedFile);
    bytes.replace("00000005", "00000006");
    QFile f(editedFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    exec("UPDATE 外部操作认领 SET 类别 = '扫码收款' WHERE 认领ID = ?", {id});   // a kind this program does not know
    const JournalReplay replay = ReplayAnswerJournal(db());
    EXPECT_EQ(replay.recorded, 0);
    ASSERT_EQ(replay.left.size(), 2u);
    EXPECT_EQ(replay.left[0].standing, JournalStanding::NotRecorded);
    EXPECT_TRUE(replay.left[0].why.contains("扫码收款")) << replay.left[0].why.toStdString();
    EXPECT_EQ(replay.left[1].standing, JournalStanding::Unreadable);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(editedFile));
    EXPECT_EQ(AnswersForAUser(db()).size(), 2u);
    EXPECT_THROW(ClaimById(db(), id), NumberedError);
    EXPECT_EQ(ClaimById(db(), edited)->state, ActState::InFlight);
    exec("UPDATE 外部操作认领 SET 类别 = '电子发票' WHERE 认领ID = ?", {id});
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 1);
    EXPECT_FALSE(QFile::exists(file));
}

// A journal folder that is a symbolic link is neither written nor read; the answer is recorded
// all the same, and the folder is named for a user.
TEST_F(AnswerJournalTest, AJournalFolderThatIsALinkIsRefusedAndStopsNoRecord)
{
    QTemporaryDir elsewhere;
    ::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755);
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder()));
    const qint64 id = claim(ThisRunId());
    EXPECT_THROW(WriteAnswerJournal(db(), id, ActKind::EInvoice, "00000003", {}), std::runtime_error);
    JournalEntry entry{QString(), id, ActKind::EInvoice, "00000003", {{"amount", "215.00"}}, QString(), QString()};
    EXPECT_TRUE(Answer(db(), entry).recorded);
    EXPECT_TRUE(entry.file.isEmpty());
    EXPECT_EQ(ClaimById(db(), id)->answerNumber, "00000003");
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(modeOf(elsewhere.path()), 0755u);
    const std::vector<JournalFinding> listed = AnswersForAUser(db());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].file, folder());
}

// Two recorders of one claim (a desk and a replay): one records, whatever the other says.
TEST_F(AnswerJournalTest, OfTwoRecordersOneRecords)
{
    const qint64 id = claim(ThisRunId());
    auto other = Db::open(connectionString());
    EXPECT_TRUE(RecordAnswer(db(), id, {"00000003", Money::fromInteger(215), {}, std::nullopt, {}}, false));
    EXPECT_FALSE(RecordAnswer(*other, id, {"00000004", Money::fromInteger(215), {}, std::nullopt, {}}, false));
    EXPECT_EQ(ClaimById(db(), id)->answerNumber, "00000003");
}

// A request with no time-out of its own is still in flight for the margin the deadline adds.
TEST_F(AnswerJournalTest, TheDeadlineKeepsItsMargin)
{
    const qint64 id = claim("run-a", 0);
    EXPECT_TRUE(ClaimById(db(), id)->inFlight);
    EXPECT_EQ(Release(db(), id, "李强"), ReleaseOutcome::InFlight);
}

// Entries carry payers' accounts and amounts: the folder is its owner's alone (one an earlier
// version left open to others is narrowed), and so is every file the journal writes.
TEST_F(AnswerJournalTest, JournalFilesAreTheirOwnersAlone)
{
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(QDir().mkpath(folder()));
    ::chmod(QFile::encodeName(folder()).constData(), 0755);
    const qint64 id = claim(ThisRunId());
    const QString file = note(id, "00000003", ThisRunId());
    NoteAnswerNotRecorded(file, "应答未能记入数据库");
    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(file + ".why"), 0600u);
    ::chmod(QFile::encodeName(folder()).constData(), 0755);
    ReadAnswerJournal(db());
    EXPECT_EQ(modeOf(folder()), 0700u);

    SetAsideAnswerJournal(file, "张敏", "已在服务方核实未开具");
    ::umask(mask);
    const QString aside = QDir(folder()).filePath("已处理");
    const QString moved = QDir(aside).filePath(QFileInfo(file).fileName());
    EXPECT_EQ(modeOf(aside), 0700u);
    for (const QString& f : {moved, moved + ".why", moved + ".处理说明.txt"}) EXPECT_EQ(modeOf(f), 0600u) << f.toStdString();
    EXPECT_TRUE(QString::fromUtf8(bytesOf(moved + ".处理说明.txt")).contains("张敏：已在服务方核实未开具"));
}

// A link planted in the journal sends nothing elsewhere: a `.why` that is a link is neither shown
// nor written through (the note replaces the link), a set-aside folder that is a link is refused,
// and what they point to stays as it was.
TEST_F(AnswerJournalTest, ALinkPlantedInTheJournalIsNeverFollowed)
{
    const qint64 id = claim(ThisRunId());
    const QString file = note(id, "00000003", ThisRunId());
    const QString outside = tempPath("outside.txt");
    writeBytes(outside, "outside bytes");
    ::chmod(QFile::encodeName(outside).constData(), 0644);
    ASSERT_TRUE(QFile::link(outside, file + ".why"));
    EXPECT_TRUE(findingOf(db(), file)->why.isEmpty());
    NoteAnswerNotRecorded(file, "应答未能记入数据库");
    EXPECT_EQ(bytesOf(outside), "outside bytes");
    EXPECT_EQ(modeOf(outside), 0644u);
    EXPECT_FALSE(QFileInfo(file + ".why").isSymLink());
    EXPECT_EQ(QString::fromUtf8(bytesOf(file + ".why")), "应答未能记入数据库");

    QTemporaryDir elsewhere;
    ::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755);
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(folder()).filePath("已处理")));
    EXPECT_THROW(SetAsideAnswerJournal(file, "张敏", "已核对"), std::runtime_error);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(modeOf(elsewhere.path()), 0755u);
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 1);
}

// An entry edited with its checksum recomputed is believed only as far as its claim confirms it:
// naming another claim, other rows, another request, another kind, another amount than the
// request's or another amount sent than its claim's, it is listed for a user and recorded nowhere. Unedited, each is recorded.
TEST_F(AnswerJournalTest, AnEditedEntryIsRecordedOnlyWhereItAgreesWithItsClaim)
{
    const auto receivable = [&] {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (1, '001', '202603', 10)", {}, "ZJ_ID");
    };
    const qint64 a1 = receivable(), a2 = receivable(), b1 = receivable();
    const auto scanClaim = [&](const std::vector<qint64>& ids) {
        Transaction t(db());
        const Money sent = Money::fromInteger(10 * qint64(ids.size()));
        const qint64 id = std::get<qint64>(ClaimObjects(db(), {ActKind::ScanPay, Receivables(ids), ThisRunHolder("张敏"), 30, sent}));
        t.commit();
        return id;
    };
    const qint64 scanA = scanClaim({a1, a2}), scanB = scanClaim({b1});
    data::payments::ScanPaymentRecord paid;
    paid.orderNo = "HA1457380008";
    paid.office = "01";
    paid.receivable = paid.received = paid.sent = Money::fromInteger(20);
    paid.kind = "微信扫码支付";
    paid.time = "2026-03-01 10:00:00";
    paid.receivables = {{a1, Money::fromInteger(10)}, {a2, Money::fromInteger(10)}};
    paid.claimId = scanA;
    paid.by = "张敏";
    const auto noteEntry = [&](const JournalEntry& e) { return WriteAnswerJournal(db(), e.claimId, e.kind, e.number, e.payload); };
    const auto noteScan = [&] { return noteEntry(data::payments::ScanPaymentEntry(paid)); };

    data::invoices::RequestCompletion issued = invoiceOf95();
    const data::invoices::ClaimedRequest first = deviceClaim(issued), second = deviceClaim(issued);
    issued.at = QDateTime(QDate(2026, 12, 28), QTime(9, 30));
    const auto noteDevice = [&] { return noteEntry(data::invoices::DeviceAnswerEntry(first.claimId, first.serial, issued)); };
    const qint64 einvoice = claim(ThisRunId());
    const auto noteEInvoice = [&] { return note(einvoice, "00000007", ThisRunId()); };

    const auto payload = [](QJsonObject& o, const char* key, const QJsonValue& value) {
        QJsonObject p = o.value("payload").toObject();
        p.insert(key, value);
        o.insert("payload", p);
    };
    QJsonArray withAnother;
    for (const qint64 id : {a1, a2, b1}) withAnother.append(QJsonObject{{"id", QString::number(id)}, {"amount", QString::number(Money::fromInteger(10).raw())}});

    struct Case {
        const char* what;
        std::function<QString()> write;
        std::function<void(QJsonObject&)> edit;
        qint64 named;      // the claim the edited entry names
        const char* why;
    };
    const Case cases[] = {
        {"another claim of its kind", noteScan, [&](QJsonObject& o) { o.insert("claim", QString::number(scanB)); }, scanB,
         "不是认领"},
        {"a row its claim is not for", noteScan, [&](QJsonObject& o) { payload(o, "receivables", withAnother); }, scanA, "不是认领"},
        {"another amount than was sent", noteScan, [&](QJsonObject& o) { payload(o, "sent", QString::number(Money::fromInteger(2).raw())); },
         scanA, "发送金额"},
        {"another claim's request", noteDevice, [&](QJsonObject& o) { o.insert("claim", QString::number(second.claimId)); },
         second.claimId, "不是认领"},
        {"another amount than the request's", noteDevice, [&](QJsonObject& o) { payload(o, "totalAmount", MoneyContent(Money::fromInteger(9))); },
         first.claimId, "与认领"},
        {"another kind", noteEInvoice, [&](QJsonObject& o) { o.insert("kind", "扫码支付"); }, einvoice, "电子发票认领"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = c.write();
        forge(file, c.edit);
        EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 0);
        const std::optional<JournalFinding> f = findingOf(db(), file);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->standing, JournalStanding::Disagrees);
        EXPECT_TRUE(f->why.contains(c.why)) << f->why.toStdString();
        EXPECT_TRUE(listedForAUser(db(), file));
        EXPECT_TRUE(ClaimById(db(), c.named)->answerAt.isEmpty());
        SetAsideAnswerJournal(file, "张敏", "应答记录被改动，已在服务方核对");
    }
    noteScan();
    noteDevice();
    noteEInvoice();
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 3);
    EXPECT_EQ(ClaimById(db(), scanA)->answerNumber, "HA1457380008");
    EXPECT_EQ(ClaimById(db(), first.claimId)->answerNumber, "00000501");
    EXPECT_EQ(ClaimById(db(), einvoice)->answerNumber, "00000007");
    Fail(db(), second.claimId);   // asked of no device
    waiveLedgerRule(LedgerRule::InvoiceRequestStored, {LedgerInvoiceRequest(first.serial)}, "issued, not stored: no screen here");
}

// A copy of the database (a file copied, a PostgreSQL template) carries the same identity and
// claim numbers: an answer noted at the database copied from is listed in the copy and never
// recorded there, and the source records it; one the copy noted is the copy's alone. Told once
// that it was moved from there, a database records what was noted at its former place.
TEST_F(AnswerJournalTest, ACopyListsItsSourcesAnswersAndAMovedDatabaseRecordsThem)
{
    const qint64 first = claim(ThisRunId()), second = claim(ThisRunId());
    auto copy = Db::open(copyOfDatabase("copy"));
    const QString sourceEntry = note(first, "00000003", ThisRunId());
    const QString beforeMove = note(second, "00000004", ThisRunId());
    const QByteArray bytes = bytesOf(sourceEntry);
    EXPECT_EQ(ReplayAnswerJournal(*copy).recorded, 0);
    EXPECT_EQ(bytesOf(sourceEntry), bytes);
    const std::optional<JournalFinding> listed = findingOf(*copy, sourceEntry);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->standing, JournalStanding::Elsewhere);
    EXPECT_TRUE(listed->why.contains(PlaceText(DatabasePlace(db())))) << listed->why.toStdString();
    EXPECT_TRUE(listedForAUser(*copy, sourceEntry));
    EXPECT_EQ(ClaimById(*copy, first)->state, ActState::InFlight);
    EXPECT_TRUE(ClaimById(*copy, first)->answerAt.isEmpty());

    const QString copys = WriteAnswerJournal(*copy, first, ActKind::EInvoice, "00000009", {{"amount", "215.00"}});
    EXPECT_EQ(ReplayAnswerJournal(db(), first).recorded, 1);
    EXPECT_EQ(ClaimById(db(), first)->answerNumber, "00000003");
    EXPECT_FALSE(QFile::exists(sourceEntry));
    EXPECT_EQ(findingOf(db(), copys)->standing, JournalStanding::Elsewhere);
    EXPECT_EQ(ReplayAnswerJournal(*copy, first).recorded, 1);
    EXPECT_EQ(ClaimById(*copy, first)->answerNumber, "00000009");

    const JournalFinding fromBefore = *findingOf(*copy, beforeMove);
    ASSERT_EQ(fromBefore.standing, JournalStanding::Elsewhere);
    EXPECT_TRUE(DeclareDatabaseMoved(*copy, fromBefore, "张敏"));
    EXPECT_FALSE(DeclareDatabaseMoved(*copy, fromBefore, "张敏"));   // said once
    EXPECT_EQ(ReplayAnswerJournal(*copy).recorded, 1);
    EXPECT_EQ(ClaimById(*copy, second)->answerNumber, "00000004");
    EXPECT_FALSE(QFile::exists(beforeMove));
    EXPECT_EQ(copy->scalar("SELECT 确认人 FROM 数据库迁移").toString(), "张敏");
    EXPECT_TRUE(ClaimById(db(), second)->answerAt.isEmpty());
}

// One database reached another way is one place: its file through a linked folder, or a login
// that may not read the cluster's identifier (pg_control_system()). What it noted is recorded there.
TEST_F(AnswerJournalTest, TheSameDatabaseReachedAnotherWayIsOnePlace)
{
    const qint64 id = claim(ThisRunId());
    const QString file = note(id, "00000003", ThisRunId());
    ConnectionString cs = ConnectionString::parse(connectionString());
    if (onPostgres()) {
        exec("REVOKE EXECUTE ON FUNCTION pg_control_system() FROM PUBLIC");
        const QString role = QStringLiteral("tesmaro_place_%1").arg(QCoreApplication::applicationPid());
        exec("CREATE ROLE " + role + " LOGIN");
        dropRoleAfterTest(role);
        exec("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + role);
        cs.set("User ID", role);
    } else {
        const QFileInfo database(cs.value("Data Source"));
        const QString linked = tempPath("linked");
        ASSERT_TRUE(QFile::link(database.absolutePath(), linked));
        cs.set("Data Source", QDir(linked).filePath(database.fileName()));
    }
    auto other = Db::open(cs.toString());
    const QString place = DatabasePlace(*other);
    EXPECT_TRUE(SamePlace(place, DatabasePlace(db()))) << place.toStdString();
    EXPECT_FALSE(place.contains("system")) << "without the right, the cluster is not named";
    EXPECT_EQ(findingOf(*other, file)->standing, JournalStanding::Recordable);
    EXPECT_EQ(ReplayAnswerJournal(db()).recorded, 1);
}

} // namespace
