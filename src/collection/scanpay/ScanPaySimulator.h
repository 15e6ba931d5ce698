// A stand-in for the scan-to-pay service, for the demo and for tests: an HTTP server on 127.0.0.1
// that answers the front desk's form in the service's reply format. Only an installation that
// names it starts it ([ScanPay] Simulated=1, Port=…).
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpServer;
class QTcpSocket;

class ScanPaySimulator {
public:
    // A reply chosen in advance. By default a payment of the amount sent.
    struct Answer {
        QString status = QStringLiteral("100");
        std::optional<QString> received;   // ssje in place of the amount sent
        std::optional<QByteArray> body;    // the reply's body exactly
        bool cutShort = false;             // closes the connection in the middle of the reply
        std::function<void()> meanwhile;   // runs before the reply goes: what happens elsewhere while it is out
    };

    ScanPaySimulator();
    ~ScanPaySimulator();
    ScanPaySimulator(const ScanPaySimulator&) = delete;
    ScanPaySimulator& operator=(const ScanPaySimulator&) = delete;

    // Listens on 127.0.0.1 (0: a free port).
    bool listen(quint16 port = 0);
    // Why the last listen failed.
    QString errorString() const;
    quint16 port() const;
    QString url() const;

    // The next requests get these replies in order; once they are used up, each request is
    // answered by the rules: a code of 10 to 30 digits and an amount above zero pay ("100"), an
    // unusable code asks for a new scan ("103"), a form of no channel or amount fails ("102").
    void queue(Answer answer) { answers_.push_back(std::move(answer)); }
    // The forms received, their values decoded.
    const std::vector<QHash<QString, QString>>& requests() const { return requests_; }

private:
    void read(QTcpSocket* socket);
    QByteArray answer(const QHash<QString, QString>& form);

    std::unique_ptr<QTcpServer> server_;
    std::deque<Answer> answers_;
    std::vector<QHash<QString, QString>> requests_;
    int orders_ = 0;
};

// The stand-in the installation names, listening; nullptr when it names none. Throws
// std::runtime_error when it cannot listen.
std::unique_ptr<ScanPaySimulator> StartInstalledScanPaySimulator();
// Names the stand-in, on a free port, in an installation file.
void AddScanPayDemo(const QString& installationFile);
