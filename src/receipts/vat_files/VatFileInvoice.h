// What a collection screen hands to the file-interface invoice screen, and what it gets back.
#pragma once
#include "data/receipts/InvoiceExportClaims.h"
#include "receipts/vat_files/ImportFile.h"

#include <QString>
#include <memory>
#include <vector>

namespace vat_files {

// The modes whose opener takes the outcome.
inline const QString kModeFrontDesk = QStringLiteral("前台收款");
inline const QString kModeMajorOwner = QStringLiteral("大业主收款");
inline const QString kModeExchange = QStringLiteral("票据调换");
inline const QString kModeInternalExchange = QStringLiteral("内换票处理");

struct VatFileInvoicePreparation {
    QString mode;
    QString officeText;                    // GYD_DH, a blank, GYD_Name
    std::vector<VatInvoiceLine> lines;     // unit price and amount including tax
    VatBuyer buyer;
    QString totalsText;                    // "价税合计：…元     税额：…元"
    QString typeText;                      // "发票类型：…", empty to keep the default
    QString titleText;                     // the red title of a negative invoice
    bool cancelAllowed = true;
    data::receipts::ExportPurpose purpose;   // what the invoice is for: claimed before each export
};

// The receipt the invoice was issued on; an empty book means nothing was issued. Its row may
// still be blank (the screen's stamp failed): the opener's store fills it either way.
struct VatFileInvoiceOutcome {
    QString book;      // 入库单编号
    QString number;    // 票据编号
    qint64 receiptId = 0;
    std::shared_ptr<const void> inHand;   // an exchange's: kept while it holds the invoice unstored
    qint64 exportClaimId = 0;             // closed by the opener's store
    // Nothing was exported: these rows were taken meanwhile, for the opener to name and read again.
    data::receipts::RowsTaken taken = {};
};

} // namespace vat_files
