// The file-interface invoices claimed for the same receipts, receivables or order: an invoice still
// under way, or issued and left unstored by a program that ended, keeps them from a second invoice
// until it is stored or a user who checked releases it.
#pragma once
#include "data/receipts/InvoiceExportClaims.h"

#include <QString>
#include <vector>

namespace vat_files {

// Names each claim's invoice (or its unknown fate), its holder and, in flight, when it frees.
QString ClaimedOriginalsText(const std::vector<data::receipts::ExportClaim>& claims);
// The refusal of a void: the receipts chosen are held or named by these claims.
QString ClaimedReceiptsText(const std::vector<data::receipts::ExportClaim>& claims);

// When other claims hold what the purpose names: shows them and, when every one is an export no
// longer in flight, offers the release (default 否), which the user confirms; true (refused)
// unless every one of them is released now.
bool RefuseClaimedOriginals(const data::receipts::ExportPurpose& purpose, const QString& exceptDocumentNo = {});

} // namespace vat_files
