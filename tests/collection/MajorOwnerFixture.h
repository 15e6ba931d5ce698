// The major-owner tests' start: the front-desk fixture's cashier 1001 of D1 and office 01, an
// item 01 物业费 at 6 %, a numbered receipt type 01 with book B1 of D1 (numbers 0001-0003), and an
// owner (household h) of two rooms in building 甲路1 with open receivables.
#pragma once
#include "FrontDeskFixture.h"
#include "platform/db/Db.h"

#include "collection/majorowner/frm大业主收款处理.h"
#include "collection/posting/PostCollection.h"
#include "RecordingPrinters.h"

#include <QRegularExpression>

class MajorOwnerFixture : public FrontDeskFixture {
protected:
    void SetUp() override
    {
        FrontDeskFixture::SetUp();
        item("01", "物业费");
        exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, 应税科目, SKDH, SKXM) VALUES ('01', '01', 6, '2221', 'S01', '物业服务')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('01', '收款收据', 0)");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '01')");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY1', 'D1')");
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY1', 'B1')");
        for (const char* number : {"0001", "0002", "0003"})
            db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {number});
        b = building("甲路1");
        h = household(room(b, "101"), "大业主公司");
    }
    void TearDown() override
    {
        SetPostingCommitHook({});
        FrontDeskFixture::TearDown();
    }

    // The window on office 01 with item 01 listed (no other condition) and the receipt type chosen.
    std::unique_ptr<frm大业主收款处理> openListed(const QString& type = QStringLiteral("不记录票据信息"))
    {
        auto w = std::make_unique<frm大业主收款处理>();
        auto p = std::make_unique<RecordingPrinters>();
        printers = p.get();
        w->SetReceiptPrinters(std::move(p));
        w->Combo3->setListIndex(w->Combo3->findText(QStringLiteral("01 一号管理处")));
        w->Command2_Click();
        w->Text2[3]->setText(QStringLiteral("01 物业费"));
        w->Command12_Click();
        w->Combo2->setListIndex(w->Combo2->findText(type));
        return w;
    }
    // Step 2 with the payer filled and the receipt amount typed into line 1; then 收款确定.
    static void confirm(frm大业主收款处理& w, const QString& amount = QString())
    {
        w.Command17_Click();
        w.Text5[0]->setText(QStringLiteral("大业主公司"));
        if (!amount.isEmpty()) {
            w.MSFlexGrid2->setRow(1);
            w.MSFlexGrid2->setCol(5);
            w.Text4->setText(amount);
            w.Text4_KeyPress(13);
        }
        w.Command1_Click();
    }
    // Rows of WYZJ as "month amount income paid-on receipt-book receipt-number remark", by ZJ_ID.
    QStringList ledger()
    {
        QStringList out;
        for (const Row& r : db().query("SELECT ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 票据入库单编号, 发票号码, 备注, DJ_ID, CW_ID FROM WYZJ ORDER BY ZJ_ID"))
            out << QStringList{r.text("ZJ_CNY"), Money::fromVariant(r.value("ZJ_JE")).value_or(Money()).toString(),
                               r.isNull("收入") ? "-" : Money::fromVariant(r.value("收入")).value_or(Money()).toString(),
                               r.text("ZJ_SKRQ").isEmpty() ? "open" : "paid", r.text("票据入库单编号"), r.text("发票号码"),
                               r.text("备注"), r.text("DJ_ID") + r.text("CW_ID")}
                       .filter(QRegularExpression(QStringLiteral(".")))
                       .join(u' ');
        return out;
    }

    qint64 b = 0;
    qint64 h = 0;
    RecordingPrinters* printers = nullptr;
};
