// The other-items tests' start: a household with a receivable, a deposit item, a receipt type
// and book B1 with the blank receipts 0001 and 0002, and the window on the household with its
// receipt panel filled in.
#pragma once
#include "PostingFixture.h"

#include "platform/db/Db.h"

#include <map>

class OtherItemsFixture : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        item("01", "物业费");
        exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目, 押金) VALUES ('09', '装修押金', '2241', 1)");
        b = building("甲路1");
        r = room(b, "101");
        h = household(r, "王一");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES ('01', '收款收据')");
        id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0001')", {});
        db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0002')", {});
    }
    // The window on the household with the panel filled in: method, staff, dates, book B1 and
    // its first free number; the given receivable rows selected, then no lines.
    std::unique_ptr<frm前台收款处理> desk(const std::vector<int>& rows = {}, bool keepLines = false)
    {
        auto w = openPosting();
        w->mSession.chooseDepartment("D1");
        choose(*w, "01 一号管理处");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
        for (auto [list, text] : {std::pair{w->Combo1, "现金"}, {w->Combo6, "张敏"}, {w->Combo7, "李收"}}) {
            list->AddItem(text);
            list->setListIndex(list->ListCount() - 1);
        }
        w->DTPicker1->setDate(QDate(2024, 5, 6));
        w->DTPicker2->setDate(QDate(2024, 5, 7));
        chooseBook(*w);
        for (int row : rows) {
            w->MSFlexGrid1->setRow(row);
            w->MSFlexGrid1->setCol(3);
            w->MSFlexGrid1_Click();
        }
        if (!keepLines) w->ClearReceiptLines();
        messages_.clear();
        return w;
    }
    // Book B1 and its first free number (ticking 无需打印票据 lists the type's books again).
    static void chooseBook(frm前台收款处理& w)
    {
        w.Combo5->Clear();
        w.Combo5->AddItem("B1 收款收据");
        w.Combo5->setListIndex(0);
    }
    // An other-item line of an amount at 6 %.
    void line(frm前台收款处理& w, const QString& item, const QString& code, const QString& amount, const QString& net)
    {
        draftLine(w, {{0, item}, {3, "1"}, {4, amount}, {5, amount}, {6, "0.06"}, {7, "0.60"}, {9, "5101"}, {10, code},
                      {14, net}, {15, net}});
    }
    qint64 b = 0, r = 0, h = 0, id = 0;
};
