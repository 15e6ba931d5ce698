// The bank debit tests' start: user 1001 (张敏) of department D1, estate 01 阳光花园 assigned to D1,
// items 101 物业费 and 105 停车费, and helpers for households with bank accounts and receivables.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "collection/bankdebit/DebitOrderData.h"
#include "shell/CurrentUser.h"

// Seeds the rows a bank debit test starts from and offers builders that follow one another: a
// household gets a room, an account and flagged standards, a receivable hangs on the household,
// newOrder gathers candidates from the database, create stores them as an order, and exportOrder
// moves that order one state on. Receivables have to exist before newOrder runs, because it reads
// them at that moment. The builders work through the fixture's own connection, db().
class BankDebitFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        estate("01", "阳光花园");
        exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('101', '物业费', '5101'), ('105', '停车费', '5105')");
        // Street and suffix are stored apart; with room 101 they come out on an order line as
        // 阳光路1号 101.
        buildingId = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '阳光路1', '号')", {}, "L_ID");
    }

    void estate(const QString& code, const QString& name, const QString& dept = "D1", int kind = 0)
    {
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES (?, ?, ?)", {code, name, kind});
        exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES (?, ?)", {dept, code});
    }
    // A household in a new room of the building, with an account at the bank and standards of
    // the items flagged for bank debit.
    qint64 household(const QString& name, const QString& room, const QVariant& bank = "中国工商银行",
                     const QStringList& flagged = {"101", "105"}, qint64 building = 0)
    {
        const qint64 roomId = db().insert("INSERT INTO 室表 (L_ID, 室, 层次) VALUES (?, ?, 1)",
                                          {building ? building : buildingId, room}, "S_ID");
        // The untidy values are deliberate input: on an order line '320101 X' becomes 320101 and
        // '139001, 138002' becomes 139001.
        const qint64 id = db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明, 银行, 账号, 账户名, 所在省, 所在市, 身份证, 移动电话) "
                                      "VALUES (?, ?, '新进户', ?, ?, ?, '江苏', '南京', '320101 X', '139001, 138002')",
                                      {roomId, name, bank, QStringLiteral("6222%1").arg(room), name},
                                      "ZH_ID");
        // An empty list leaves the household without standards, which keeps its receivables out of
        // the candidates.
        for (const QString& code : flagged)
            exec("INSERT INTO WYDJ (ZH_ID, DH, 银行划转, Histroy) VALUES (?, ?, 1, 0)", {id, code});
        return id;
    }
    qint64 receivable(qint64 household, const QString& item, const QString& month, const QString& amount,
                      const QString& extra = QString())
    {
        const qint64 id = db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, GYD) VALUES (?, ?, ?, ?, '01')",
                                      {household, item, month, amount}, "ZJ_ID");
        // extra is pasted into the statement as it stands, so it has to be a complete assignment
        // with its own quotes, such as ZJ_SKRQ = '2024-03-05'.
        if (!extra.isEmpty()) exec("UPDATE WYZJ SET " + extra + " WHERE ZJ_ID = ?", {id});
        return id;
    }
    bankdebit::NewDebitOrder newOrder(const QString& month = "202405", const QStringList& items = {"101", "105"},
                                      const QString& first = "202401", const QString& last = "202405")
    {
        using namespace bankdebit;
        NewDebitOrder o;
        o.office = "01";
        o.estateEntry = "01 阳光花园";
        o.month = month;
        o.firstMonth = first;
        o.lastMonth = last;
        o.itemCodes = items;
        // The order keeps a snapshot: a receivable changed after this call still stands in it with
        // its old amount.
        const auto details = IndexHouseholdDetails(BuildHouseholdDetails(HouseholdRoomsOfEstate(db(), "01")));
        const CandidateLines lines = BuildDebitLines(DebitCandidates(db(), "01", items, first, last), details);
        o.lines = lines.lines;
        o.total = lines.total;
        o.userId = "1001";
        o.now = "2024-05-06 10:00:00";
        return o;
    }
    bankdebit::CreatedOrder create(const bankdebit::NewDebitOrder& o)
    {
        const auto outcome = bankdebit::CreateDebitOrder(db(), o);
        const auto* created = std::get_if<bankdebit::CreatedOrder>(&outcome);
        // ADD_FAILURE does not stop the test, so an empty CreatedOrder is returned for it to go on
        // with.
        if (!created) ADD_FAILURE() << "order not created";
        return created ? *created : bankdebit::CreatedOrder{};
    }
    void exportOrder(qint64 id, const QString& path = "/tmp/x.xlsx")
    {
        // The callback stands for writing the file; no file appears at path. A second order
        // exported in the same test needs a path of its own, since a name recorded for another
        // order is refused.
        const auto outcome = bankdebit::MarkOrderExported(db(), id, path, "2024-05-07 09:00:00", "1001", [] { return true; });
        ASSERT_EQ(std::get<bankdebit::StepResult>(outcome), bankdebit::StepResult::Done);
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    qint64 buildingId = 0;
};
