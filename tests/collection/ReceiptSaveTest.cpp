// The save of an other-items receipt without printing: its checks in order, the receipt's lines,
// a paid receivable per deposit line and the receipt row, all in one posting.
#include "OtherItemsFixture.h"

#include "platform/db/Db.h"


namespace {

class ReceiptSaveTest : public OtherItemsFixture {
protected:
    QString columns(const QString& sql, const QStringList& names, const QVariantList& params = {})
    {
        QStringList rows;
        for (const Row& row : db().query(sql, params)) {
            QStringList texts;
            for (const QString& c : names) texts << (row.isNull(c) ? QStringLiteral("NULL") : row.text(c));
            rows << texts.join('|');
        }
        return rows.join('\n');
    }
    QString receiptRow(const QStringList& names) { return columns("SELECT * FROM 票据 WHERE ID = ?", names, {id}); }
    QString depositRows()
    {
        return columns("SELECT * FROM WYZJ ORDER BY ZJ_ID",
                       {"ZH_ID", "ZJ_CNY", "ZJ_JE", "ZJ_LX", "FWXZ_DH", "备注", "发票号码", "票据入库单编号", "收款方式",
                        "ZJ_SKRQ", "收款人", "GYD", "收入"});
    }
    bool nothingStored()
    {
        return receiptRow({"开票日期"}) == "NULL" && db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt() == 0
            && db().scalar("SELECT COUNT(*) FROM WYZJ").toInt() == 0;
    }
};

TEST_F(ReceiptSaveTest, ChecksRefuseInOrderAndStoreNothing)
{
    exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D1', '2024-05-06')");
    struct Case {
        const char* name;
        std::function<void(frm前台收款处理&)> arrange;
        QStringList messages;
        std::vector<int> answers;
    } cases[] = {
        // A pre-issued receipt needs a method too.
        {"no method", [](frm前台收款处理& w) { w.Combo1->setListIndex(-1); w.Check2->setChecked(true); w.Combo8->setListIndex(-1); },
         {"请选择收款方式!"}, {}},
        {"no number", [](frm前台收款处理& w) { w.Combo8->setListIndex(-1); ShowPayer(w, [](DeskShownPayer& s) { s.householdAddress.clear(); }); }, {"请选择票据"}, {}},
        {"no household", [](frm前台收款处理& w) { ShowPayer(w, [](DeskShownPayer& s) { s.householdAddress.clear(); }); }, {"请确定缴费的业主"}, {}},
        {"no car owner", [](frm前台收款处理& w) { w.Option3[1]->setChecked(true); ShowPayer(w, [](DeskShownPayer& s) { s.owner.clear(); }); },
         {"请确定缴费的车主或车位产权人"}, {}},
        {"no payer, No", [](frm前台收款处理& w) { w.Check4->setChecked(false); CashierTypes(w.Text5[0], QString()); },
         {"没有输入付款人，是否确认不保存付款人？"}, {vb::vbNo}},
        // Yes to the closed-period box still refuses.
        {"closed", [](frm前台收款处理&) {}, {"该月已封帐,不能收款!"}, {vb::vbYes}},
    };
    for (const Case& c : cases) {
        auto w = desk();
        line(*w, "装修押金", "09", "200", "200");
        c.arrange(*w);
        for (int a : c.answers) messages_.answer(a);
        EXPECT_FALSE(receipt->票据保存()) << c.name;
        EXPECT_EQ(messages_.texts(), c.messages) << c.name;
        EXPECT_TRUE(nothingStored()) << c.name;
    }
    // The closed-period box offers Yes and No; the day after the closing date is open.
    EXPECT_EQ(messages_.shown().back().buttons(), vb::vbYesNo);
    messages_.clear();
    auto w = desk();
    line(*w, "物业费", "01", "100", "100");
    w->DTPicker1->setDate(QDate(2024, 5, 7));
    w->Check4->setChecked(false);
    CashierTypes(w->Text5[0], QString());
    messages_.answer(vb::vbYes);   // no payer: stored with an empty one
    EXPECT_TRUE(receipt->票据保存());
    EXPECT_EQ(receiptRow({"付款人", "开票日期"}), "|2024-05-07");
}

TEST_F(ReceiptSaveTest, DepositLinesBookPaidReceivablesWithTheReceipt)
{
    auto w = desk();
    ChoosePayer(*w, [&](DeskChosenPayer& c) { c.natureCode = "01"; });
    CashierTypes(w->Text5[4], "三月装修");
    line(*w, "装修押金", "09", "212.00", "200.00");
    line(*w, "物业费", "01", "106.00", "100.00");
    w->mSession.appendLine();   // a line without item is not stored
    // The boxes show no totals: the receipt takes its amount and tax from its lines.
    w->Text1[1]->setText("0");
    w->Text1[3]->setText("0");
    ASSERT_TRUE(receipt->票据保存());
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();

    EXPECT_EQ(receiptRow({"付款人", "ZH_ID", "管理处", "开票部门编号", "开票日期", "收款日期", "收款人", "收款方式", "预开", "备注"}),
              QStringLiteral("王一|%1|01|D1|2024-05-07|2024-05-06|李收|现金|0|【三月装修】押金收款").arg(h));
    // The receipt's amount and tax are its lines', not what the totals boxes show.
    const Row stored = *db().queryOne("SELECT 金额, 税额 FROM 票据 WHERE ID = ?", {id});
    EXPECT_EQ(Money::fromVariant(stored.value("金额")), Money::fromInteger(318));
    EXPECT_EQ(Money::fromVariant(stored.value("税额")), Money::parse(u"1.20"));
    EXPECT_EQ(columns("SELECT * FROM 票据开票数据 ORDER BY ID", {"票据ID", "入库单编号", "票据编号", "项目", "收费项目代号", "非日常"}),
              QStringLiteral("%1|B1|0001|装修押金|09|0\n%1|B1|0001|物业费|01|1").arg(id));
    EXPECT_EQ(depositRows().replace(".0000", ""),
              QStringLiteral("%1|202405|200|09|01|押金收款|0001|B1|现金|2024-05-06|李收|01|200").arg(h));
    // The number is taken: the list offers the next one, and the next receipt goes on it.
    EXPECT_EQ(w->Combo8->findText("0001"), -1);
    EXPECT_EQ(w->Combo8->ListCount(), 1);
    w->ClearReceiptLines();
    line(*w, "物业费", "01", "50.00", "50.00");
    ASSERT_TRUE(receipt->票据保存());
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
    EXPECT_EQ(columns("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL ORDER BY 票据编号", {"票据编号", "金额"}).replace(".0000", ""),
              "0001|318\n0002|50");
}

TEST_F(ReceiptSaveTest, PreIssuedParkingDepositHasNoHouseholdNoPaymentAndNoOffice)
{
    auto w = desk();
    w->Option3[1]->setChecked(true);
    ShowPayer(*w, [](DeskShownPayer& s) {
        s.owner = "赵车主";
        s.ownerGroup = "一号车库";
    });
    w->mSession.recordPayerAs(DeskRecordedPayer::Parking);
    w->Check2->setChecked(true);
    ChooseNoOffice(*w);   // the department-wide entry: no office code
    line(*w, "装修押金", "09", "100", "100");
    ASSERT_TRUE(receipt->票据保存());
    EXPECT_EQ(w->Text5[0]->text(), "赵车主 一号车库");
    EXPECT_EQ(depositRows().replace(".0000", ""), "NULL|202405|100|09|NULL|押金收款|0001|B1|NULL|NULL|NULL|NULL|100");
    EXPECT_EQ(receiptRow({"付款人", "ZH_ID", "管理处", "预开", "收款方式", "收款日期", "备注"}),
              "赵车主 一号车库|NULL|NULL|1|NULL|NULL|押金收款");
}

TEST_F(ReceiptSaveTest, RemarkWithoutDepositsIsTheRemarkOrNull)
{
    for (const auto& [remark, stored] : {std::pair{"", "NULL"}, {"备注一", "备注一"}}) {
        exec("UPDATE 票据 SET 开票日期 = NULL, 备注 = NULL");
        exec("DELETE FROM 票据开票数据");
        auto w = desk();
        CashierTypes(w->Text5[4], remark);
        line(*w, "物业费", "01", "100", "100");
        ASSERT_TRUE(receipt->票据保存()) << remark;
        EXPECT_EQ(receiptRow({"备注"}), stored);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ").toInt(), 0);
    }
}

TEST_F(ReceiptSaveTest, TakenNumberOrFailureLeavesNothingAndReturnsFalse)
{
    {   // Another workstation issued the number after the list was filled.
        auto w = desk();
        line(*w, "装修押金", "09", "100", "100");
        Db::open(connectionString())->exec("UPDATE 票据 SET 开票日期 = '2024-05-01' WHERE ID = ?", {id});
        EXPECT_FALSE(receipt->票据保存());
        EXPECT_EQ(messages_.texts(), QStringList({"票据【B1 0001】已被使用，收费处理失败，请核对！"}));
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ").toInt() + db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 0);
        EXPECT_EQ(w->Combo8->Text(), "0002");   // the free numbers listed again
        EXPECT_EQ(w->Combo8->ListCount(), 1);
        exec("UPDATE 票据 SET 开票日期 = NULL WHERE ID = ?", {id});
    }
    messages_.clear();
    {   // A failure inside the posting rolls everything back and shows the error box.
        auto w = desk();
        line(*w, "装修押金", "09", "100", "100");
        SetPostingCommitHook([](Db& db) { db.exec("UPDATE no_such_table SET x = 1"); });
        const bool saved = receipt->票据保存();
        SetPostingCommitHook({});
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误代码："));
        EXPECT_TRUE(nothingStored());
        EXPECT_EQ(w->Combo8->Text(), "0001");   // still free, still chosen
    }
}

} // namespace
