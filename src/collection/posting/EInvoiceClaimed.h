// An electronic invoice asked of the service under its claim, for every screen that issues one:
// how the request ended (the claim freed, kept or its answer recorded before the invoice is
// stored), and what a request refused by an earlier claim on its rows or order offers.
#pragma once
#include "data/receipts/EInvoiceClaims.h"
#include "receipts/einvoice/EInvoiceReply.h"
#include "receipts/einvoice/EInvoiceService.h"

#include <functional>
#include <optional>

// Shows one of the road's messages, as the screen shows them.
using EInvoiceTell = std::function<void(const QString&)>;

// The request's time-out as a claim's.
int EInvoiceRequestSeconds();

struct EInvoiceAsked {
    enum class Result {
        Refused,     // not claimed: `refused` says why (nothing told yet)
        Issued,      // recorded on the claim as issued: to be stored
        NotIssued,   // not sent or refused: the claim freed its rows, the cashier told
        Unknown,     // the fate is open (or the answer could not be recorded): the claim holds on
    };
    Result result = Result::NotIssued;
    qint64 claimId = 0;
    einvoice::EInvoiceAccepted invoice;
    data::receipts::ClaimRefused refused;
};
// Claims what `request` is for and sends `body` under the claim (data::claims::DriveAct), judging
// the reply, and tells the cashier what became of it. `logged`: the reply (empty when none came)
// and the body are written to the e-invoice log.
EInvoiceAsked AskEInvoiceService(einvoice::EInvoiceService& service, const QString& url, const QString& body,
                                 const data::receipts::EInvoiceClaimRequest& request, Money amount, bool logged,
                                 const EInvoiceTell& tell);

// The invoice a user took over from an earlier claim, recorded on it, to be stored with the
// claim marked applied.
struct ClaimedEInvoice {
    qint64 claimId = 0;
    einvoice::EInvoiceAccepted invoice;
};
// Names the claims that refused a request for `asked` (every claim's kind, holder and time; an
// issued invoice not stored by its number). When a single e-invoice claim for exactly `asked`
// refused it and it can no longer be in flight, offers, each question defaulting to 否: to store
// the invoice it recorded; or, its fate open, to enter the code and number of the invoice the
// service issued, or to release the claim for a new request.
std::optional<ClaimedEInvoice> OfferClaimedEInvoice(const std::vector<data::claims::ActClaim>& claims,
                                                    const std::vector<data::claims::ActObject>& asked, Money amount,
                                                    const EInvoiceTell& tell, const QString& title = QString());

// One claim as a line of those messages.
QString EInvoiceClaimLine(const data::claims::ActClaim& claim);
