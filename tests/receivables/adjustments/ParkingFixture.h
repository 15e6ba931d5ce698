// The parking adjustment screen's tests: the receivables fixture's clerk and estate (office 01,
// building 甲路5号), the parking items P1 and the one-character 5, car parks A and B of office 01,
// the payment methods 现金 and 转账, and helpers for spaces, registrations, owned spaces and rows.
#pragma once
#include "../ReceivablesFixture.h"

#include "receivables/adjustments/frm停车应收帐款调整.h"

#include <memory>

class ParkingFixture : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('P1', '车位租金', '停车收费')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('5', '月租', '停车收费')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('P9', '旧租金', '停车收费', '2025-01-01')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('转账')");
        exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('A', '地下车库', '01')");
        exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('B', '地面车库', '01')");
    }

    void TearDown() override
    {
        screen.reset();
        ReceivablesFixture::TearDown();
    }

    // A space of office 01.
    qint64 space(const QString& carPark, const QString& number, const QVariant& name = QVariant(),
                 const QVariant& householdId = QVariant())
    {
        return db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称, ZH_ID) VALUES ('01', ?, ?, ?, ?)",
                           {carPark, number, name, householdId});
    }

    // Every member has a default, so that a case names only the members it sets.
    struct Registration {
        QVariant householdId{};
        QVariant holder{};
        QVariant plate{};
        QVariant cancelledOn{};
        QVariant settledOn{};
        QVariant id{};           // a chosen 登记ID
    };
    qint64 rent(const QString& carPark, const QString& number, const Registration& r)
    {
        const QVariantList values{carPark, number, r.householdId, r.holder, r.plate, r.cancelledOn, r.settledOn};
        const QString columns = "管理处, 车库编号, 车位编号, ZH_ID, 车主姓名, 牌照号, 注销日期, 结账日期";
        if (!r.id.isNull())
            return db().insert("INSERT INTO 车位申请登记表 (登记ID, " + columns + ") VALUES (?, '01', ?, ?, ?, ?, ?, ?, ?)",
                               QVariantList{r.id} + values, "登记ID");
        return db().insert("INSERT INTO 车位申请登记表 (" + columns + ") VALUES ('01', ?, ?, ?, ?, ?, ?, ?)", values,
                           "登记ID");
    }

    // Every member has a default, so that a case names only the members it sets.
    struct Ownership {
        QVariant householdId{};
        QVariant fee = 80;
        QVariant owner{};
        QVariant plate{};
        QVariant settledOn{};
        QVariant id{};           // a chosen ID
    };
    qint64 own(qint64 spaceId, const Ownership& o)
    {
        if (!o.id.isNull())
            return db().insert("INSERT INTO 车位产权 (ID, 车位ID, ZH_ID, 费用, 产权人, 车牌号, 结账日期) VALUES (?, ?, ?, ?, ?, ?, ?)",
                               {o.id, spaceId, o.householdId, o.fee, o.owner, o.plate, o.settledOn});
        return db().insert("INSERT INTO 车位产权 (车位ID, ZH_ID, 费用, 产权人, 车牌号, 结账日期) VALUES (?, ?, ?, ?, ?, ?)",
                           {spaceId, o.householdId, o.fee, o.owner, o.plate, o.settledOn});
    }

    // A receivable row with the columns given.
    qint64 receivable(const std::vector<std::pair<QString, QVariant>>& columns)
    {
        QStringList names;
        QVariantList values;
        for (const auto& [name, value] : columns) {
            names << name;
            values << value;
        }
        const QString marks = QStringLiteral("?,").repeated(int(values.size())).chopped(1);
        return db().insert(QStringLiteral("INSERT INTO WYZJ (%1) VALUES (%2)").arg(names.join(','), marks), values,
                           "ZJ_ID");
    }
    // 王一 of room 101 with the rented space A 001 (registration), the listing's usual space.
    void addHouseholdSpace()
    {
        wang = addHousehold("101", "王一");
        space("A", "001", "A区1号");
        registration = rent("A", "001", {wang, "王先生", "沪A1"});
    }
    QString rentKey() const { return QString::number(registration) + 'Z'; }
    // A row of 王一's rented space and item P1, with more columns (or others in place of those).
    qint64 rentRow(const QString& month, const std::vector<std::pair<QString, QVariant>>& more = {})
    {
        std::vector<std::pair<QString, QVariant>> columns{
            {"ZH_ID", wang}, {"DJ_ID", registration}, {"ZJ_LX", "P1"}, {"ZJ_CNY", month}};
        for (const auto& [name, value] : more) {
            const auto same = std::find_if(columns.begin(), columns.end(), [&](const auto& c) { return c.first == name; });
            if (same != columns.end()) same->second = value;
            else columns.emplace_back(name, value);
        }
        return receivable(columns);
    }

    QVariant column(qint64 id, const QString& name)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM WYZJ WHERE ZJ_ID = ?").arg(name), {id});
    }
    // Every row, every column, to show that nothing was written.
    QStringList everything()
    {
        QStringList rows;
        for (const Row& r : db().query("SELECT * FROM WYZJ ORDER BY ZJ_ID")) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << r.text(i);
            rows << cells.join('|');
        }
        return rows;
    }

    // Updates of WYZJ rows that `condition` (on NEW) names fail.
    void failWyzjUpdates(const QString& condition)
    {
        if (onPostgres()) {
            exec(QStringLiteral("CREATE FUNCTION park_refuse() RETURNS trigger AS $$ BEGIN IF %1 THEN "
                                "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                     .arg(condition));
            exec("CREATE TRIGGER park_refuse BEFORE UPDATE ON WYZJ FOR EACH ROW EXECUTE FUNCTION park_refuse()");
        } else {
            exec(QStringLiteral("CREATE TRIGGER park_refuse BEFORE UPDATE ON WYZJ WHEN %1 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(condition));
        }
    }

    std::unique_ptr<Db> secondConnection()
    {
        auto other = Db::open(connectionString());
        other->setLockWait(30);
        return other;
    }

    // The screen, opened with office 01 chosen.
    frm停车应收帐款调整& open(bool chooseOffice = true)
    {
        screen = std::make_unique<frm停车应收帐款调整>();
        if (chooseOffice) screen->Combo6->setListIndex(screen->Combo6->findText("01", Qt::MatchStartsWith));
        return *screen;
    }
    void chooseItem(const QString& code)
    {
        for (int i = 0; i < screen->Combo3->ListCount(); ++i)
            if (screen->Combo3->List(i).startsWith(code + ' ')) screen->Combo3->setListIndex(i);
    }
    // Clicks the node with the key in the tree.
    void click(KeyedTree* tree, const QString& key)
    {
        TreeNode* node = tree->findNode(key);
        ASSERT_TRUE(node) << key.toStdString();
        tree->clickNode(node);
    }
    // Clicks a grid line (marking or unmarking it and filling the panel).
    void clickLine(int row)
    {
        screen->MSFlexGrid1->setRow(row);
        screen->MSFlexGrid1_Click();
    }
    QString cell(int row, int col) const { return screen->MSFlexGrid1->textMatrix(row, col); }
    int lines() const { return screen->MSFlexGrid1->rows() - 1; }

    std::unique_ptr<frm停车应收帐款调整> screen;
    qint64 wang = 0;
    qint64 registration = 0;
};
