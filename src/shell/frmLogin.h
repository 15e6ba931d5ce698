// The login window: from the command line, or a staff number, password and post.
#pragma once
#include "platform/ListControls.h"
#include "data/reference/Staff.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmLogin : public QDialog {
public:
    // commandLine is the program's argument text; empty when started without one, and always
    // empty when log-out re-enters the window.
    explicit frmLogin(const QString& commandLine = QString(), QWidget* parent = nullptr);

    QLineEdit* TxtUser;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* Label1;
    ListBox* List1;
    QLabel* Label2;

    // Empty at start-up; "切换" when log-out re-enters the window.
    QString Tag;

    void Form_Load(const QString& commandLine);
    void cmdOK_Click();
    void cmdCancel_Click();
    void List1_DblClick();
    void TxtUser_GotFocus();
    void txtPassword_GotFocus();

    // What log-out does before showing the window again.
    void prepareForSwitch();
    // True when the command line logged in and the window was never to be shown.
    bool loggedInAtLoad() const { return loggedInAtLoad_; }
    const std::vector<data::reference::PostEntry>& postEntries() const { return posts_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool ConnectDatabase(const QString& connectionString, const QString& companyName);
    bool loginFromCommandLine(const QString& commandLine);
    // The post's ten values, without surrounding blanks, become the current user.
    void usePost(const data::reference::PostEntry& post);
    void openMainWindow();
    void finish();

    std::vector<data::reference::PostEntry> posts_;
    bool loggedInAtLoad_ = false;
    bool finished_ = false;
};

// The connection string built from the per-user settings, field by field.
QString ConnectionStringFromSettings();
