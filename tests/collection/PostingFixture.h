// The posting tests' start: the front-desk fixture with the window's real posting half.
#pragma once
#include "FrontDeskFixture.h"

#include "collection/posting/ReceiptPosting.h"

#include <map>

class PostingFixture : public FrontDeskFixture {
protected:
    std::unique_ptr<frm前台收款处理> openPosting()
    {
        auto w = std::make_unique<frm前台收款处理>([this](frm前台收款处理& window) {
            auto p = std::make_unique<ReceiptPosting>(window.mSession, window.view());
            receipt = p.get();
            return p;
        });
        return w;
    }
    // The invoicing setting of an item at office 01: rate in percent, taxable account, device item.
    void setting(const QString& code, const QString& percent, const QString& taxAccount, const QString& deviceCode,
                 const QString& deviceName)
    {
        exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, 应税科目, SKDH, SKXM) VALUES ('01', ?, ?, ?, ?, ?)",
             {code, percent, taxAccount, deviceCode, deviceName});
    }

    // The window on a household of office 01, its receivables listed and the given rows selected,
    // with 现金, issuer 张敏 and collector 李收 chosen.
    std::unique_ptr<frm前台收款处理> openOnHousehold(qint64 buildingId, qint64 roomId, qint64 householdId,
                                                     const std::vector<int>& rows)
    {
        auto w = openPosting();
        choose(*w, "01 一号管理处");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(buildingId)));
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(roomId).arg(householdId)));
        for (int row : rows) {
            w->MSFlexGrid1->setRow(row);
            w->MSFlexGrid1->setCol(3);
            w->MSFlexGrid1_Click();
        }
        for (auto [list, text] : {std::pair{w->Combo1, "现金"}, {w->Combo6, "张敏"}, {w->Combo7, "李收"}}) {
            list->AddItem(text);
            list->setListIndex(list->ListCount() - 1);
        }
        return w;
    }

    // A receipt line put on the window's draft from the texts its grid cells show (a figure
    // that is no number stays absent), and the draft shown.
    void draftLine(frm前台收款处理& w, const std::map<int, QString>& cells, bool fromReceivables = false)
    {
        const auto text = [&](int c) { return cells.count(c) ? cells.at(c) : QString(); };
        const auto decimal = [&](int c) -> std::optional<Decimal> {
            const auto value = Decimal::parse(text(c));
            if (!value) return std::nullopt;
            return drafts::WithTypedPlaces(*value, text(c));
        };
        const auto money = [&](int c) { return Money::parse(text(c)); };
        data::receipts::DraftLine l;
        l.item = text(0);
        l.summary = text(1);
        l.unit = text(2);
        l.quantity = decimal(3);
        l.unitPrice = decimal(4);
        l.amount = decimal(5);
        l.rate = decimal(6);
        l.tax = money(7);
        l.account = text(9);
        l.itemCode = text(10);
        l.taxAccount = text(11);
        l.deviceItemCode = text(12);
        l.deviceItemName = text(13);
        l.netUnitPrice = decimal(14);
        l.netAmount = money(15);
        l.fromReceivables = fromReceivables;
        w.mSession.appendLine(l);
        receipt->ShowReceiptDraft();
    }

    ReceiptPosting* receipt = nullptr;
};
