// The user print formats as this program reads them (自定义打印格式 and 自定义打印格式详细):
// one record per format, one per item. Both tables are maintained outside the program.
#pragma once
#include <QString>
#include <vector>

class Db;

struct PrintFormat {
    QString ID;
    QString 格式名称;
    QString 使用部门;
    QString 窗体名称;
    QString Sql;       // header query: its first row feeds the field items
    QString LSql;      // list query: its rows feed the list and the totals
    QString LOrder;
    QString 预览条件;
    QString 说明;
    float 头部 = 0;    // millimetres
    float 列表 = 0;
    float 底部 = 0;
    float PaperHeight = 0;
    float PaperWidth = 0;
};

struct PrintItem {
    QString ID;
    QString 类别;
    QString 名称;
    float T = 0;
    float L = 0;
    float W = 0;
    float H = 0;
    QString 字体;
    QString 字号;
    bool 粗体 = false;
    bool 斜体 = false;
    bool 下划线 = false;
    bool 删除线 = false;
    bool 换行 = false;
    float 行间距 = 1;
    QString FormatString;
    qint16 对齐 = 0;
    QString 内容;
};

// The formats of a department ("code name" in 使用部门) whose 窗体名称 holds the window name,
// sorted by name.
std::vector<PrintFormat> FindPrintFormats(Db& db, const QString& deptCode, const QString& deptName, const QString& windowName);
// The items of one format, in the order the database returns them.
std::vector<PrintItem> LoadPrintItems(Db& db, qint32 formatId);
