// The posting tests' start: the front-desk fixture with the window's real posting half.
#pragma once
#include "FrontDeskFixture.h"

#include "collection/posting/ReceiptPosting.h"

class PostingFixture : public FrontDeskFixture {
protected:
    std::unique_ptr<frm前台收款处理> openPosting()
    {
        auto w = std::make_unique<frm前台收款处理>([this](frm前台收款处理& window) {
            auto p = std::make_unique<ReceiptPosting>(window);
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

    ReceiptPosting* receipt = nullptr;
};
