// The books' invariants: what every test that writes must leave true, whatever it did.
//  - an issued, unvoided receipt has lines that sum to its 金额, and 金额 is not 0.00;
//  - the lines made from receivables (非日常 0) of a receipt the daily report counts sum to the
//    receivables it pays (to the cent of each line; a deposit at its amount without tax): no
//    receipt counts money that no posting took, nor the other way round;
//  - a paid receivable pointing to a receipt finds it issued and not void, and under the receipt's
//    method when it records one;
//  - a receivable carrying an order number is paid under that order's method: a scan order's
//    receivables all under its channel once any is posted, to the order's amount;
//  - no number of a book is held twice; a custom-numbered book has no gaps but voids.
#pragma once
#include <QStringList>

class Db;

// What is wrong with the books, one line a fault; empty when they hold.
QStringList LedgerViolations(Db& db);
