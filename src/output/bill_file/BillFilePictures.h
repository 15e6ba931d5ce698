// The pictures of the batch grid: an invoice's payer block (column 1) and its receipt number
// (column 5), drawn from the editors' texts at the editors' own positions, values in teal.
#pragma once
#include "output/bill_file/BillInvoice.h"

#include <QPixmap>
#include <array>

class Canvas;

namespace bill_file {

// The payer editor's five fields: kind, mobile, name, document type, document number.
using PayerFields = std::array<QString, 5>;
// The number editor's fields: receipt number, actual number; and the receipt's ID.
struct NumberFields {
    QString receiptNo;
    QString actualReceiptNo;
    QString receiptId;
};

constexpr double kPayerPictureWidth = 3645, kPayerPictureHeight = 1515;     // twips
constexpr double kNumberPictureWidth = 1725, kNumberPictureHeight = 1515;

PayerFields DataToPicture8(const BatchInvoice& invoice);
NumberFields DataToPicture11(const BatchInvoice& invoice);
// Draws on a cleared canvas measured in twips.
void PrintTopicture10(Canvas& canvas, const PayerFields& fields);
void PrintTopicture12(Canvas& canvas, const NumberFields& fields);
// The same drawings as pictures for a grid cell.
QPixmap payerPicture(const PayerFields& fields);
QPixmap numberPicture(const NumberFields& fields);

} // namespace bill_file
