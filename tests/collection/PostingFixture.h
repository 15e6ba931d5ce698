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

    ReceiptPosting* receipt = nullptr;
};
