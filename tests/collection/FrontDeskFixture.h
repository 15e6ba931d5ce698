// The front-desk tests' common start: a cashier 1001 of department D1 without the project right,
// office 01 (一号管理处) of D1, house nature 01, and helpers that add buildings, rooms,
// households, parking rows and receivables and open the window with a recording posting half.
#pragma once
#include "DbFixture.h"
#include "platform/FlexGrid.h"
#include "platform/db/Db.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "shell/CurrentUser.h"

#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <memory>
#include <ostream>

// The payer panels' values changed as choosing another payer would.
inline void ShowPayer(frm前台收款处理& w, const std::function<void(DeskShownPayer&)>& change)
{
    DeskShownPayer shown = w.mSession.shown();
    change(shown);
    w.mSession.showPayer(shown);
    w.DrawShownPayer();
}

// A receipt line (from 1) changed, handed to the session as the line editor hands it.
inline void EditLine(frm前台收款处理& w, int line, const std::function<void(data::receipts::DraftLine&)>& edit)
{
    data::receipts::DraftLine edited = w.mSession.draft().lines.at(size_t(line - 1));
    edit(edited);
    w.mSession.setLine(line, edited);
}

// The draft's lines replaced by these.
inline void SetLines(frm前台收款处理& w, const std::vector<data::receipts::DraftLine>& lines)
{
    w.mSession.clearLines();
    for (const data::receipts::DraftLine& line : lines) w.mSession.appendLine(line);
}

// The payer chosen in a tree, changed as another click would choose it.
inline void ChoosePayer(frm前台收款处理& w, const std::function<void(DeskChosenPayer&)>& change)
{
    DeskChosenPayer chosen = w.mSession.chosen();
    change(chosen);
    w.mSession.choosePayer(chosen);
}

// The department-wide entry of the office list chosen: no office.
inline void ChooseNoOffice(frm前台收款处理& w)
{
    DeskOffice office = w.mSession.office();
    office.chosen = false;
    w.mSession.chooseOffice(office);
}

// The cashier's typing in a box: its text replaced as an edit does, which the session hears of;
// a text set in code is only shown.
inline void CashierTypes(QLineEdit* box, const QString& text)
{
    box->setText(text);
    Q_EMIT box->textEdited(text);
}

// The chosen receipt type's line limit, as choosing a type of that limit sets it.
inline void setLineLimit(frm前台收款处理& w, int limit)
{
    DeskReceiptType type = w.mSession.receiptType();
    type.lineLimit = limit;
    w.mSession.chooseReceiptType(type);
}

// A posting half that records what the window asks of it, keeps receipt lines as counts per
// item text and amount text, and refuses to add the rows listed in `refuse`.
class RecordingPosting : public PostingHalf {
public:
    explicit RecordingPosting(frm前台收款处理& w) : w_(w) {}

    QStringList calls;
    QSet<int> refuse;
    QStringList summaries;   // "item|amount|line" per 摘要处理
    std::vector<std::pair<QString, int>> lines;

    void LoadPaymentMethods() override { calls << "LoadPaymentMethods"; }
    void LoadReceiptTypes(const QString& dept, bool opening) override
    {
        calls << QStringLiteral("LoadReceiptTypes %1 %2").arg(dept, opening ? "opening" : "refill");
        w_.Combo2->Clear();
        // The entry chosen goes to the session, as the real half's Click hands it.
        w_.Combo2->Click = [this] {
            DeskReceiptType chosen;
            chosen.entry = w_.Combo2->ListIndex();
            chosen.noRecord = chosen.entry >= 0 && chosen.entry == w_.Combo2->ListCount() - 1;
            chosen.text = w_.Combo2->Text();
            w_.mSession.chooseReceiptType(chosen);
        };
        w_.Combo2->AddItem("01 普通收据", 1);
        w_.Combo2->AddItem("不记录票据信息", 0);
        w_.Combo2->setListIndex(0);
    }
    void LoadDepartmentStaff(const QString& dept) override { calls << "LoadDepartmentStaff " + dept; }
    void 收费项目设置刷新() override { calls << "收费项目设置刷新"; }
    void 获取扫码支付接口设置() override { calls << "获取扫码支付接口设置"; }
    void 获取电子发票接口设置() override { calls << "获取电子发票接口设置"; }
    Decimal 查找当前税率(const QString& code) override
    {
        calls << "查找当前税率 " + code;
        return Decimal::fromScaled(6, 2);
    }
    bool UpdateReceiptLines(int row, bool add, int& line) override
    {
        calls << QStringLiteral("UpdateReceiptLines %1 %2").arg(row).arg(add);
        if (add && refuse.contains(row)) return false;
        const QString key = w_.MSFlexGrid1->textMatrix(row, 2) + '|' + w_.MSFlexGrid1->textMatrix(row, 4);
        auto it = std::find_if(lines.begin(), lines.end(), [&](auto& l) { return l.first == key; });
        if (add) {
            if (it == lines.end()) it = lines.insert(lines.end(), {key, 0});
            ++it->second;
            line = int(it - lines.begin()) + 1;
        } else {
            line = int(it - lines.begin()) + 1;
            if (--it->second == 0) {
                lines.erase(it);
                line = 0;
            }
        }
        w_.MSFlexGrid2->setRows(int(lines.size()) + 1);
        return true;
    }
    void 摘要处理(const QString& item, const QString& amount, int line) override
    {
        summaries << QStringLiteral("%1|%2|%3").arg(item, amount).arg(line);
    }
    bool 票据保存() override
    {
        calls << "票据保存";
        return saveSucceeds;
    }
    bool saveSucceeds = true;

private:
    frm前台收款处理& w_;
};

class FrontDeskFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        office("01", "一号管理处", 0, "D1");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
    }

    void office(const QString& code, const QString& name, int kind, const QVariant& dept, const QVariant& end = {})
    {
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES (?, ?, ?, ?, ?)",
             {code, name, kind, dept, end});
    }
    void grant(const QString& code) { exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', ?)", {code}); }
    qint64 building(const QString& address, const QString& officeCode = "01")
    {
        return db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES (?, ?, '号')", {officeCode, address}, "L_ID");
    }
    qint64 room(qint64 buildingId, const QVariant& number, const QVariant& word = {}, const QVariant& nature = "01")
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室, 字, 房屋性质, 建筑面积) VALUES (?, ?, ?, ?, 88.5)",
                           {buildingId, number, word, nature}, "S_ID");
    }
    qint64 household(qint64 roomId, const QVariant& name, const QVariant& state = "新进户")
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, ?, ?)", {roomId, name, state}, "ZH_ID");
    }
    void garage(const QString& code, const QString& name, const QString& officeCode = "01")
    {
        exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES (?, ?, ?)", {code, name, officeCode});
    }
    qint64 space(const QString& garageCode, const QString& number, const QVariant& name)
    {
        return db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', ?, ?, ?)",
                           {garageCode, number, name});
    }
    qint64 registration(const QString& garageCode, const QString& number, const QString& plate, const QString& owner,
                        const QVariant& household = {}, const QVariant& settled = {})
    {
        exec("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 联系电话, ZH_ID, 结账日期) "
             "VALUES ('01', ?, ?, ?, ?, '139', ?, ?)",
             {garageCode, number, plate, owner, household, settled});
        return db().scalar("SELECT max(登记ID) FROM 车位申请登记表").toLongLong();
    }
    qint64 ownedSpace(qint64 spaceId, const QVariant& owner, const QVariant& fee = 100, const QVariant& plate = {},
                      int selfUse = 0, const QVariant& settled = {}, const QVariant& household = {})
    {
        return db().insert("INSERT INTO 车位产权 (车位ID, 产权人, 费用, 车牌号, 自用, 结账日期, ZH_ID, 联系电话) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, '137')",
                           {spaceId, owner, fee, plate, selfUse, settled, household});
    }

    void item(const QString& code, const QVariant& name, const QString& account = "5101", const QVariant& end = {})
    {
        exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目, 终止日期) VALUES (?, ?, ?, ?)", {code, name, account, end});
    }
    // An open receivable; `extra` sets further columns ("ZJ_SKRQ = '2024-01-01'").
    qint64 receivable(const QVariant& household, const QString& itemCode, const QString& month, const QString& amount,
                      const QString& extra = QString())
    {
        const qint64 id = db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, ?, ?, ?)",
                                      {household, itemCode, month, amount}, "ZJ_ID");
        if (!extra.isEmpty()) exec("UPDATE WYZJ SET " + extra + " WHERE ZJ_ID = ?", {id});
        return id;
    }
    // The rows of a query, the named columns of each joined by "|" (Null as NULL), one row a line;
    // figures as SQLite gives them, where PostgreSQL's numeric keeps four places.
    QString rows(const QString& sql, const QStringList& names)
    {
        QStringList out;
        for (const Row& row : db().query(sql)) {
            QStringList texts;
            for (const QString& c : names) texts << (row.isNull(c) ? QStringLiteral("NULL") : row.text(c));
            out << texts.join('|');
        }
        return out.join('\n').replace(".0000", "").replace(QRegularExpression(R"((\.\d\d)00\b)"), "\\1");
    }
    static QStringList column(const FlexGrid& grid, int col)
    {
        QStringList texts;
        for (int r = 1; r < grid.rows(); ++r) texts << grid.textMatrix(r, col);
        return texts;
    }

    std::unique_ptr<frm前台收款处理> open()
    {
        auto w = std::make_unique<frm前台收款处理>([this](frm前台收款处理& window) {
            auto p = std::make_unique<RecordingPosting>(window);
            posting = p.get();
            return p;
        });
        return w;
    }
    static void choose(frm前台收款处理& w, const QString& entry)
    {
        const int index = w.Combo3->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        w.Combo3->setListIndex(index);
    }
    static QStringList childTexts(const TreeNode* node)
    {
        QStringList texts;
        for (int i = 0; i < node->children(); ++i) texts << node->childNode(i)->text();
        return texts;
    }

    RecordingPosting* posting = nullptr;
};
