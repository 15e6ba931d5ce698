// The benchmarks' estate: offices of buildings of households with their standards, open
// receivables and receipts, written in large multi-row statements inside one transaction.
#pragma once
#include "platform/db/Db.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <memory>

struct EstateBenchShape {
    int offices = 1;                 // 设置管理处 rows, coded after the offices already there
    int buildingsPerOffice = 100;
    int householdsPerBuilding = 100; // one room and one current household each
    int items = 5;                   // charge items "001" …, each of nature "01"
    int standardsPerHousehold = 0;   // current non-zero standards of the first items, from 2020
    int receivableMonths = 0;        // open receivables of every item, months from 200001 on
    std::map<qint64, int> receivableMonthsOf; // households (by ZH_ID) with months of their own
    int receipts = 0;                // 票据 rows in all, the self-numbered serials included
    int receiptBooks = 2000;         // books sharing the receipts that are not self-numbered
    int selfNumberedSerials = 0;     // serials 1 … n under selfNumberedCode
    QString selfNumberedCode = QStringLiteral("ZD01");
};

// The receipts the receipt benches share, without an estate: 1,000,000 票据 in 2,000 books, of
// which 20,000 serials under ZD01.
EstateBenchShape ReceiptBenchShape();
// The arrears benches' estate: 10 offices of 3,000 households, two items over 36 months
// (2,160,000 receivables), with two standards each.
EstateBenchShape ArrearsBenchShape();

// A new SQLite database "bench.db" in the folder, with the program's schema.
std::unique_ptr<Db> OpenBenchDatabase(const QString& folder);

// A copy in `work` of the database kept in the file `cache`, which `generate` fills first when it is
// missing (made beside it and moved in whole, so a broken run leaves no half file; generatedMs then
// holds the time it took). Without a cache file the database is generated into `work` directly.
std::unique_ptr<Db> OpenCachedBenchCopy(const QString& cache, const QString& work, const std::function<void(Db&)>& generate,
                                        double& generatedMs);

// The program's own connection (db()) to a new SQLite database at `file`, as a workstation opens it;
// the caller holds the Session. False when it cannot be opened.
bool OpenBenchSession(const QString& file);

// Receivable lines of 36 months from 202401 of `item` for the rows of `owners` (a query giving
// column id) in `column`, nature "01", with mixed payment, refund, settlement and back-dating dates.
void AddBenchLines(Db& db, const QString& column, const QString& owners, const QString& item);

// Adds the estate described. Ids and office codes follow the rows already there, so a second call
// adds offices of another shape (items already there are kept).
void GenerateEstateBenchData(Db& db, const EstateBenchShape& shape);

// The receipt register's database: the receipt benches' 1,000,000 票据 in 2,000 books of 500,
// issued over two years by 40 departments (one office each, a book's department by book number
// round the departments), with their lines, households, receivables (a third of them on receipts)
// and collections. Written through the bulk insert, on SQLite.
struct RegisterBenchShape {
    int books = 2000;
    int receiptsPerBook = 500;
    int issuedPerBook = 450;           // the rest of each book is blank
    int departments = 40;
    int households = 30000;
    int lines = 2500000;               // 2 or 3 on each issued receipt
    int receivables = 3000000;
    int receivablesOnReceipts = 1000000;
    QDate firstDay{2023, 1, 1};
    int days = 730;                    // issue days run through the receipts in book order
};
RegisterBenchShape ReceiptRegisterBenchShape();

// Where a receipt of the register's database stands: book b (from 1) and index i (from 0).
QString RegisterBenchBook(int book);
QString RegisterBenchNumber(int index);
QString RegisterBenchDepartment(int department);   // "D01" …, department of book b: (b - 1) % departments + 1
QString RegisterBenchOffice(int department);       // "01" …, the office standing for the department
enum class RegisterBenchState { Blank, Paid, PreIssued, Voided, WrittenOff };
RegisterBenchState RegisterBenchStateOf(const RegisterBenchShape& shape, int index);

// Writes the register's database into an empty schema in one transaction.
void GenerateReceiptRegisterBenchData(Db& db, const RegisterBenchShape& shape);

// The internal-receipt exchange's database: the register's receipts over 20 departments and two
// years without receivables, with 50,000 parking registrations and 20,000 owned spaces spread over
// the departments' offices, registration and space ids on every 7th and 11th receipt, invoicing
// settings for every item of every office, and 100 receipts of 12 lines each issued by
// department 3 on 2024-03-15 in book "EXB".
struct ExchangeBenchShape {
    RegisterBenchShape receipts;
    int registrations = 50000;
    int ownedSpaces = 20000;
    int longReceipts = 100;
    int longReceiptLines = 12;
};
ExchangeBenchShape InternalExchangeBenchShape();
void GenerateInternalExchangeBenchData(Db& db, const ExchangeBenchShape& shape);
