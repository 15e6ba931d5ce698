// The simulated invoicing service over HTTP: invoices from a stock that survives restarts, and
// refusals of documents that do not parse or do not add up.
#include "platform/Settings.h"
#include "receipts/einvoice/EInvoiceReply.h"
#include "receipts/einvoice/EInvoiceRequest.h"
#include "receipts/einvoice/EInvoiceService.h"
#include "receipts/einvoice/EInvoiceSimulator.h"

#include <QFile>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Inside the namespace: the tests of the tax device have names of their own alike.
namespace einvoice {
using namespace std::chrono_literals;

namespace {

// Sends invoices over real HTTP to a simulator running in the test process: invoiceOf fills a
// request, BuildEInvoiceBody makes the form body, and issue posts it and sorts the reply into
// accepted, refused or unknown. Numbers come from a stock file in each test's temporary folder, so
// a second simulator on the same path goes on counting. A simulator has to listen before its url
// or port is used. The last test instead lets the installation settings decide whether a simulator
// starts at all.
EInvoiceRequest invoiceOf(const QString& total, const QString& net, const QString& tax)
{
    EInvoiceRequest r;
    r.buyerName = "甲公司";
    r.total = total;
    r.net = net;
    r.tax = tax;
    // The two lines are the same whatever totals are passed: 47.17 twice is 94.34 net, 2.83 twice
    // is 5.66 tax, together 100.00. Tests break the sums through the arguments alone.
    r.lines = {{"物业服务", "2024.01", "月", "1", "47.169811", "47.17", "0.06", "2.83"},
               {"物业服务", "2024.02", "月", "1", "47.169811", "47.17", "0.06", "2.83"}};
    return r;
}

// What the service answered to a body: the invoice, or which other outcome.
EInvoiceReply issue(EInvoiceSimulator& simulator, const QString& body)
{
    // replied() only says that an answer came within the five seconds; a refusal is an answer too
    // and passes the check below.
    const HttpOutcome outcome = HttpEInvoiceService(5s).Issue(simulator.url(), body);
    EXPECT_TRUE(outcome.replied()) << outcome.description.toStdString();
    return ReadEInvoiceReply(outcome.text);
}

QString numberOf(const EInvoiceReply& reply)
{
    const auto* invoice = std::get_if<EInvoiceAccepted>(&reply);
    // "none" makes a comparison with an expected number fail readably when no invoice came back.
    return invoice ? invoice->number : QStringLiteral("none");
}

} // namespace

TEST(EInvoiceSimulatorTest, IssuesNumbersFromAStockThatOutlivesTheService)
{
    QTemporaryDir folder;
    const QString stock = folder.filePath("stock.json");
    const QString body = BuildEInvoiceBody(invoiceOf("100.00", "94.34", "5.66"));
    {
        // This simulator lives only in the block, so the one started afterwards can know the two
        // numbers used only from the stock file.
        EInvoiceSimulator simulator(stock);
        ASSERT_TRUE(simulator.listen());
        const EInvoiceReply reply = issue(simulator, body);
        const auto* invoice = std::get_if<EInvoiceAccepted>(&reply);
        ASSERT_NE(invoice, nullptr);
        EXPECT_EQ(invoice->code, "044002600111");
        EXPECT_EQ(invoice->number, "00000001");
        // The port is not fixed, so the expected links are built from the one the simulator got.
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(simulator.port());
        EXPECT_EQ(invoice->pdfLink, base + "/pdf/044002600111_00000001.pdf");
        EXPECT_EQ(invoice->link, base + "/view?fpdm=044002600111&fphm=00000001");
        EXPECT_EQ(numberOf(issue(simulator, body)), "00000002");
    }
    EInvoiceSimulator restarted(stock);
    ASSERT_TRUE(restarted.listen());
    // Two numbers were issued before the restart, so the third follows.
    EXPECT_EQ(numberOf(issue(restarted, body)), "00000003");
}

TEST(EInvoiceSimulatorTest, RefusesDocumentsThatDoNotParseOrAddUpAndKeepsTheirNumbers)
{
    QTemporaryDir folder;
    EInvoiceSimulator simulator(folder.filePath("stock.json"));
    ASSERT_TRUE(simulator.listen());
    EInvoiceRequest noLines = invoiceOf("0.00", "0.00", "0.00");
    // With all totals zero the sums still agree, so only the missing lines can cause the refusal.
    noLines.lines.clear();
    // Each body fails for one reason. Cutting 30 characters removes the root's closing tag (22)
    // and part of the one before it. 94.34 + 5.66 is not 100.01. 90.00 + 10.00 does make 100.00,
    // but the lines add up to 94.34 and 5.66.
    const std::vector<std::pair<const char*, QString>> refused = {
        {"cut document", BuildEInvoiceBody(invoiceOf("100.00", "94.34", "5.66")).chopped(30)},
        {"not a form of it", "content=<GMF_MC>x</GMF_MC>"},
        {"total", BuildEInvoiceBody(invoiceOf("100.01", "94.34", "5.66"))},
        {"lines' tax", BuildEInvoiceBody(invoiceOf("100.00", "90.00", "10.00"))},
        {"no lines", BuildEInvoiceBody(noLines)},
        {"amount not a number", BuildEInvoiceBody(invoiceOf("100.00", "94.34", "五"))},
    };
    for (const auto& [name, body] : refused)
        EXPECT_TRUE(std::holds_alternative<EInvoiceRefused>(issue(simulator, body))) << name;
    // A cent a line of rounding passes.
    EXPECT_EQ(numberOf(issue(simulator, BuildEInvoiceBody(invoiceOf("100.00", "94.35", "5.65")))), "00000001");
    // Refused requests are counted too, six and the accepted one. That one got 00000001, so the
    // refusals used up no number.
    EXPECT_EQ(simulator.requests(), int(refused.size()) + 1);
}

// A stock file grown past any stock (here a link to a device) refuses the invoice instead of
// taking the service's memory.
TEST(EInvoiceSimulatorTest, RefusesWhenTheStockFileIsTooLarge)
{
    QTemporaryDir folder;
    const QString stock = folder.filePath("stock.json");
    // Reading /dev/zero never reaches an end, so the simulator has to limit how much it reads. The
    // link must exist before the simulator is asked for an invoice.
    ASSERT_TRUE(QFile::link("/dev/zero", stock));
    EInvoiceSimulator simulator(stock);
    // Listening succeeds even with this stock; the failure shows only when an invoice needs a
    // number.
    ASSERT_TRUE(simulator.listen());
    const HttpOutcome outcome =
        HttpEInvoiceService(5s).Issue(simulator.url(), BuildEInvoiceBody(invoiceOf("100.00", "94.34", "5.66")));
    ASSERT_TRUE(outcome.replied()) << outcome.description.toStdString();
    EXPECT_TRUE(std::holds_alternative<EInvoiceRefused>(ReadEInvoiceReply(outcome.text)));
    // The request itself adds up, so this text ties the refusal to the stock and not to the
    // document.
    EXPECT_TRUE(outcome.text.contains("发票库存无法读取")) << outcome.text.toStdString();
}

// A body as the request builds it arrives as typed, "&", "+", "%" and markup included.
TEST(EInvoiceSimulatorTest, ReadsTheDocumentAsSent)
{
    QTemporaryDir folder;
    EInvoiceSimulator simulator(folder.filePath("stock.json"));
    ASSERT_TRUE(simulator.listen());
    EInvoiceRequest r = invoiceOf("100.00", "94.34", "5.66");
    r.buyerName = "甲&乙<丙>+%20";
    r.remark = "水费&money=0.01";
    EXPECT_EQ(numberOf(issue(simulator, BuildEInvoiceBody(r))), "00000001");
    // The simulator's decoded document must equal the one built before escaping, which checks both
    // directions together.
    EXPECT_EQ(simulator.lastDocument(), BuildEInvoiceDocument(r));
}

TEST(EInvoiceSimulatorTest, StartsOnlyWhenTheInstallationNamesIt)
{
    QTemporaryDir folder;
    const QString before = installationSettingsFile();
    const auto restore = qScopeGuard([&] { setInstallationSettingsFile(before); });
    quint16 port = 0;
    {
        // Listening on port 0 lets the system choose a free port. The block closes the probe
        // again, so that the simulator can bind the same number in the last case.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    // A port alone starts nothing; Simulated=1 decides, with or without a port.
    const std::vector<std::pair<QByteArray, bool>> cases = {
        {"", false},
        {"[EInvoice]\nSimulated=0\nPort=" + QByteArray::number(port) + "\n", false},
        {"[EInvoice]\nSimulated=1\n", true},
        {"[EInvoice]\nSimulated=1\nPort=" + QByteArray::number(port) + "\n", true},
    };
    int i = 0;
    for (const auto& [ini, starts] : cases) {
        const QString path = folder.filePath(QStringLiteral("installation%1.ini").arg(i++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
        file.close();
        setInstallationSettingsFile(path);
        // Held inside the loop body, so a started simulator is gone before the next case begins.
        const auto simulator = StartConfiguredEInvoiceSimulator();
        EXPECT_EQ(simulator != nullptr, starts) << ini.constData();
        if (!simulator) continue;
        // Without a port of its own it takes a free one.
        if (ini.contains("Port=")) EXPECT_EQ(simulator->url(), QStringLiteral("http://127.0.0.1:%1/einvoice").arg(port));
        else EXPECT_NE(simulator->port(), 0);
    }
}

} // namespace einvoice
