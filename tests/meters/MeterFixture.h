// Offices, kinds and attributes the meter screens need, and meters added in one call.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "meters/MeterKindData.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"

// Derived fixtures that override SetUp have to run this one first, since their rows refer to the
// offices, kinds and attribute numbers stored here. Meters are left to each test.
class MeterFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Each row is code, name, 商用物业 flag and department. The flags 0, 1 and 2 and the one
        // office in D2 let a test tell filtering by property type from filtering by department.
        const char* offices[][4] = {{"01", "阳光", "0", "D1"}, {"02", "商城", "1", "D1"}, {"03", "混合", "2", "D1"},
                                    {"04", "别处", "0", "D2"}};
        for (auto& o : offices)
            exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, ?, ?)",
                 {o[0], o[1], QString(o[2]).toInt(), o[3]});
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "抄表员"});
        currentUser().gProjectAuditRight = true;
        electric_ = InsertMeterKind(db(), "电表", {});
        InsertMeterKind(db(), "水表", {});
        addAttribute("0001", "总表", 0);
        addAttribute("0002", "分户", 1);
    }

    void addAttribute(const QString& number, const QString& name, int household, const QString& kind = "电表")
    {
        // 流水号 is the number read as an integer, so "0002" is stored as 2 and the number must
        // consist of digits.
        exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES (?, ?, ?, ?, ?)",
             {number, name, household, number.toInt(), kind});
    }
    // An empty parent or name is stored as NULL, not as empty text. The parent is not checked, so
    // a test can add a meter whose main meter does not exist.
    void addMeter(const QString& number, int level, const QString& parent, const QString& name = {},
                  const QString& attribute = "0001", int state = 1, const QString& office = "01",
                  const QString& kind = "电表")
    {
        exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 对应总表, 器具名称, 属性, 状态, 初始数, 倍率) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 1)",
             {number, office, kind, level, parent.isEmpty() ? QVariant() : QVariant(parent),
              name.isEmpty() ? QVariant() : QVariant(name), attribute, state});
    }
    int levelOf(const QString& number)
    {
        return db().scalar("SELECT 类型 FROM 电表设置 WHERE 电表编号 = ?", {number}).toInt();
    }
    // Takes the first entry with the prefix; "01 " with its space matches the whole office code.
    // FAIL() needs a void function and leaves only this helper, so the calling test runs on.
    static void choose(ComboBox* box, const QString& startingWith)
    {
        for (int i = 0; i < box->ListCount(); ++i)
            if (box->List(i).startsWith(startingWith)) return box->setListIndex(i);
        FAIL() << "no entry " << startingWith.toStdString();
    }
    // One row per node: key, text, parent key, image, tag. A node without parent has an empty
    // third part, and comparing the whole list also checks the order of the nodes.
    static QStringList treeRows(const KeyedTree& tree)
    {
        QStringList out;
        for (const TreeNode* n : tree.nodes())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(n->key(), n->text(), n->parentNode() ? n->parentNode()->key() : QString())
                       .arg(n->image())
                       .arg(n->tag());
        return out;
    }

    qint64 electric_ = 0;
};
