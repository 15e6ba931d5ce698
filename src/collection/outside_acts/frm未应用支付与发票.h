// The one list of what outside parties did that the books do not hold yet: payments taken and
// invoices issued whose use failed (unapplied), until a user records that the service refunded or
// voided them (or, for a scan payment whose rows still fit, applies it), and the claims still open,
// which a user who checked with the service may release.
// The program itself sends no refund or void. Below, the answers noted on this workstation that
// could not be read or recorded, each with its file and what it says, until a user records what
// was done about it, or, for one noted at another place of this database, says that the database
// was moved from there.
#pragma once
#include "data/claims/AnswerJournal.h"
#include "platform/StatusBar.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <optional>
#include <vector>

class FlexGrid;

class frm未应用支付与发票 : public QWidget {
public:
    explicit frm未应用支付与发票(QWidget* parent = nullptr);

    QLabel* Label1;            // what the list holds
    FlexGrid* MSFlexGrid1;     // one act a row, in the order of acts()
    QPushButton* Command1;     // 登记退款或作废
    QPushButton* Command2;     // 释放占用
    QPushButton* Command3;     // 退出
    QPushButton* Command4;     // 应用该笔支付
    FlexGrid* MSFlexGrid2;     // one journal entry a row, in the order of notes()
    QPushButton* Command5;     // 登记已处理
    QPushButton* Command6;     // 确认数据库已迁移
    StatusBar* StatusBar1;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // A scan payment whose receivables are still open and of its amount is written on them.
    void Command4_Click();
    // The chosen journal entry is set aside with what the user says was done about it.
    void Command5_Click();
    // The chosen entry was noted at another place of this database: after a question whose
    // default is No, the user says the database was moved from there, and what was noted there
    // is recorded here.
    void Command6_Click();
    // Reads the list again.
    void 列出();
    // The acts as listed, row 1 first.
    const std::vector<data::claims::ActClaim>& acts() const { return acts_; }
    // The journal's entries as listed, row 1 first.
    const std::vector<data::claims::JournalFinding>& notes() const { return notes_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The act of the current row, if any.
    std::optional<data::claims::ActClaim> chosen() const;
    std::vector<data::claims::ActClaim> acts_;
    std::vector<data::claims::JournalFinding> notes_;
};
