// The management-office details: ten descriptive columns of one office (设置管理处) and the files
// attached to it, kept inside the database and opened with the desktop's associated program.
#pragma once
#include "platform/ListControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

class StatusBar;

class frm项目信息 : public QWidget {
public:
    explicit frm项目信息(QWidget* parent = nullptr);

    ComboBox* Combo1;                      // "code name" of every current office
    // 0 负责人, 1 服务中心地址, 2 接待电话, 3 报修电话, 4 传真, 5 负责人电话, 6 服务中心电话,
    // 7 总建筑面积, 8 绿化面积; 9 基本情况 is the multi-line Text9_9.
    std::array<QLineEdit*, 9> Text9{};
    QPlainTextEdit* Text9_9;
    QLabel* Label3;                        // the PDF hint
    QListWidget* ListView1;                // attachments; item data the attachment's key "Z<ID>"
    QPushButton* Command1;                 // 添加资料
    QPushButton* Command2;                 // 删除
    QPushButton* Command3;                 // 确定
    QPushButton* Command4;                 // 关闭
    StatusBar* StatusBar1;

    // The folder opened attachments are copied to.
    static QString TempFolder();

    void Form_Load();
    void BMSZCL();
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void ListView1_DblClick();

    QString boxText(int index) const;
    void setBoxText(int index, const QString& text);

private:
    QString officeCode() const;
    void addAttachmentItem(qint64 id, const QString& fileName);
    static qint64 idOfItem(const QListWidgetItem& item);
};
