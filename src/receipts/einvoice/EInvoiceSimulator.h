// A stand-in for the invoicing service, for the demo and the tests: an HTTP server on 127.0.0.1
// that checks each invoice document and issues numbers from a stock kept in a small JSON file,
// so that numbers are never issued twice across restarts.
#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <memory>

class QTcpSocket;

namespace einvoice {

class EInvoiceSimulator : public QObject {
public:
    // How the simulator treats the requests it reads (tests ask for the failures): answer, say
    // nothing, drop the connection before issuing, or issue the invoice and then drop it.
    enum class Behaviour { Answer, Silent, Drop, IssueThenDrop };

    // The stock file is created at the first invoice when missing: code 044002600111, numbers
    // from 00000001.
    explicit EInvoiceSimulator(QString stockFile, QObject* parent = nullptr);
    ~EInvoiceSimulator() override;

    // Listens on 127.0.0.1 only; port 0 takes a free one.
    bool listen(quint16 port = 0);
    // Why the last listen failed.
    QString errorString() const { return server_.errorString(); }
    quint16 port() const { return server_.serverPort(); }
    QString url() const;
    void setBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
    // Requests read, answered or not, and the last invoice document (decoded from its form).
    int requests() const { return requests_; }
    const QString& lastDocument() const { return lastDocument_; }

    // The reply to a request body: refused when the document does not parse or does not add up,
    // else an invoice from the stock.
    QByteArray replyTo(const QByteArray& body);

private:
    void read(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const QByteArray& status, const QByteArray& body);

    QString stockFile_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    Behaviour behaviour_ = Behaviour::Answer;
    int requests_ = 0;
    QString lastDocument_;
};

// The simulator the installation names ("EInvoice/Simulated" 1, "EInvoice/Port" or a free port),
// its stock in the data folder; none when the installation names none. Throws std::runtime_error
// when it cannot listen.
std::unique_ptr<EInvoiceSimulator> StartConfiguredEInvoiceSimulator();

} // namespace einvoice
