// The household adjustment screen's tests: the receivables fixture's clerk, office 01 (department
// D1) with building 甲路5号, items 001 and 002, natures 01 and 02, and two payment methods; the
// screen opened on a household and an item.
#pragma once
#include "../ReceivablesFixture.h"
#include "TestReceivableRows.h"

#include "receivables/adjustments/DifferencePanel.h"
#include "receivables/adjustments/frm应收帐调整.h"
#include "shell/Globals.h"

#include <memory>

class HouseholdScreenFixture : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('转帐')");
    }

    static QStringList entries(const QComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
        return out;
    }

    // The tree as indented texts, depth first.
    static QStringList treeTexts(const KeyedTree& tree)
    {
        QStringList out;
        std::function<void(TreeNode*, int)> walk = [&](TreeNode* node, int depth) {
            out << QString(depth * 2, u' ') + node->text();
            for (int i = 0; i < node->children(); ++i) walk(node->childNode(i), depth + 1);
        };
        for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(static_cast<TreeNode*>(tree.topLevelItem(i)), 0);
        return out;
    }

    // A receivable of the household; `more` adds or replaces columns.
    qint64 receivable(qint64 household, const QString& month, const QString& amount = "100",
                      const std::vector<std::pair<QString, QVariant>>& more = {}, const QString& item = "001")
    {
        return InsertTestReceivable({"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "FWXZ_DH"}, {household, item, month, amount, "01"},
                                    more);
    }

    // The screen with office 01 and the item chosen and the household clicked.
    std::unique_ptr<frm应收帐调整> openOn(qint64 household, int itemIndex = 0)
    {
        auto screen = std::make_unique<frm应收帐调整>();
        screen->Combo6->setListIndex(0);
        screen->Combo3->setListIndex(itemIndex);
        if (TreeNode* node = screen->TreeView1->findNode(QString::number(household) + 'Z'))
            screen->TreeView1->clickNode(node);
        return screen;
    }

    static void clickRow(frm应收帐调整& screen, int row)
    {
        screen.MSFlexGrid1->setRow(row);
        screen.MSFlexGrid1_Click();
    }

    // Column `col` of every data row.
    static QStringList column(const frm应收帐调整& screen, int col)
    {
        QStringList out;
        for (int r = 1; r < screen.MSFlexGrid1->rows(); ++r) out << screen.MSFlexGrid1->textMatrix(r, col);
        return out;
    }

    QVariant stored(qint64 id, const QString& name)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM WYZJ WHERE ZJ_ID = ?").arg(name), {id});
    }

    void closeDepartment(const QString& month, const QVariant& date = QVariant(), const QString& dept = "D1")
    {
        exec("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, ?, ?)", {dept, month, date});
    }
    void closeOffice(const QString& month, const QString& office = "01")
    {
        exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES (?, ?)", {office, month});
    }
};
