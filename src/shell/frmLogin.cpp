#include "shell/frmLogin.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/db/ConnectionString.h"
#include "shell/Globals.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace {
// Blanks only: tabs and line breaks stay part of the text.
QString trimBlanks(const QString& s)
{
    int b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.mid(b, e - b);
}

} // namespace

QString ConnectionStringFromSettings()
{
    const QString provider = GetSetting("DBConfig", "Provider", "SQLite");
    const QString server = GetSetting("DBConfig", "Svr");
    ConnectionString cs;
    cs.set("Provider", provider);
    cs.set("Password", GetSetting("DBConfig", "PWD"));
    cs.set("Persist Security Info", "False");
    cs.set("User ID", GetSetting("DBConfig", "UID"));
    cs.set("Initial Catalog", GetSetting("DBConfig", "DBname"));
    const bool sqlite = provider.compare("SQLite", Qt::CaseInsensitive) == 0;
    cs.set("Data Source", sqlite && server.isEmpty() ? QDir(userDataFolder()).filePath("tesmaro.db") : server);
    return cs.toString();
}

frmLogin::frmLogin(const QString& commandLine, QWidget* parent) : QDialog(parent)
{
    setObjectName("frmLogin");
    setWindowTitle(AppTitle());
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    TxtUser = named(new QLineEdit(this), "TxtUser");
    txtPassword = named(new QLineEdit(this), "txtPassword");
    cmdOK = named(new QPushButton(this), "cmdOK");
    cmdCancel = named(new QPushButton(this), "cmdCancel");
    Label1 = named(new QLabel(this), "Label1");
    List1 = named(new ListBox(this), "List1");
    Label2 = named(new QLabel("请您选择要登录的岗位", this), "Label2");

    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cmdOK->setToolTip("确定");
    cmdCancel->setToolTip("取消");
    // Enter presses the focused button, or 确定 when the focus is in a box or the post list.
    cmdOK->setAutoDefault(true);
    cmdCancel->setAutoDefault(true);
    cmdOK->setDefault(true);
    Label1->setStyleSheet("color: blue; background: transparent;");
    Label2->setStyleSheet("color: #800000; background: transparent;");

    // The fields sit below the title that paintEvent draws across the top of the background.
    form::Fields login;
    login.add("用户名", TxtUser).add(cmdOK).next();
    login.add("密  码", txtPassword).add(cmdCancel);
    auto* window = form::column(this, {login.layout(), Label2, {List1, 1}, form::row({form::stretch, Label1})});
    window->setContentsMargins(40, 56, 30, 6);
    // Sized with the post list showing, so that it fits when it appears.
    form::setStartingSize(*this, {5115 / kTwipsPerPixel, 3420 / kTwipsPerPixel}, true);
    Label2->hide();
    List1->hide();
    setTabOrder(TxtUser, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    List1->DblClick = [this] { List1_DblClick(); };
    TxtUser->installEventFilter(this);
    txtPassword->installEventFilter(this);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Form_Load(commandLine);
}

void frmLogin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(70, 120, 190));
    g.setColorAt(0.35, QColor(225, 235, 248));
    g.setColorAt(1, QColor(245, 248, 252));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(16);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 8, width(), 40), Qt::AlignCenter, AppTitle());
    p.setPen(QColor(120, 140, 170));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == TxtUser) TxtUser_GotFocus();
        else if (watched == txtPassword) txtPassword_GotFocus();
    } else if (event->type() == QEvent::KeyPress) {
        // Enter in the user box moves on to the password; in the password box it goes on to the
        // default button 确定.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched == TxtUser) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::reject()
{
    // Escape leaves as 取消 does.
    if (!finished_) cmdCancel_Click();
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // The window's close box (Alt+F4 on this borderless window) leaves as 取消 does.
    event->accept();
    if (!finished_) cmdCancel_Click();
}

void frmLogin::Form_Load(const QString& commandLine)
{
    if (!commandLine.isEmpty() && loginFromCommandLine(commandLine)) {
        loggedInAtLoad_ = true;
        openMainWindow();
        finish();
    }
    Label1->setText(QStringLiteral("V%1.%2版").arg(TESMARO_VERSION_MAJOR).arg(TESMARO_VERSION_MINOR));
}

bool frmLogin::loginFromCommandLine(const QString& commandLine)
{
    // A refused line leaves no value behind: the login window starts from nothing.
    currentUser() = CurrentUser();
    const QStringList parts = commandLine.split(QStringLiteral("【】"));
    if (parts.size() < 3) return false;
    // Exactly the ten values; a line with more or fewer is not a launcher's line.
    const QStringList fields = parts[0].split(QStringLiteral("{}"));
    if (fields.size() != 10) return false;
    // The super-user is an installation account: a caller cannot claim it.
    const QString userId = trimBlanks(fields[0]);
    if (userId == kSuperUserId) return false;

    if (!ConnectDatabase(parts[1], parts[2])) return false;
    // The line's codes only name the post; every value then comes from its database row, so a
    // caller cannot put another name on receipts.
    std::optional<data::reference::PostEntry> post;
    RunHandler([&] { post = data::reference::CurrentPost(db(), userId, trimBlanks(fields[2]), trimBlanks(fields[4])); });
    if (!post) return false;
    usePost(*post);
    return true;
}

bool frmLogin::ConnectDatabase(const QString& connectionString, const QString& companyName)
{
    if (!connectionString.isEmpty()) {
        gConnectionString = WithStoredPassword(connectionString);
        gCompanyName = companyName;
    } else {
        gCompanyName = GetSetting("CompanyName", "Name");
        gCompanyNameEn = GetSetting("CompanyName", "Name_ENG");
        gDbEdition = GetSetting("DBConfig", "Edition", "2000");
        gConnectionString = ConnectionStringFromSettings();
    }
    if (OpenConnection()) return true;
    MsgBox("数据库连接失败!", vb::vbInformation, "连接提示");
    return false;
}

void frmLogin::cmdOK_Click()
{
    // With the post list up, OK (or Enter) takes the selected post, as a double-click does.
    if (!List1->isHidden() && List1->ListIndex() >= 0) {
        List1_DblClick();
        return;
    }
    if (TxtUser->text().isEmpty()) {
        MsgBox("用户名不能为空!", vb::vbInformation);
        return;
    }
    if (txtPassword->text().isEmpty()) {
        MsgBox("密码不能为空!", vb::vbInformation);
        return;
    }
    currentUser() = CurrentUser();
    if (!ConnectDatabase(QString(), QString())) {
        EndProgram(0);
        return;
    }

    const QString user = TxtUser->text();
    const QString password = txtPassword->text();
    const QString superName = GetInstallationSetting("SuperUser", "Name", "qv");
    const QString superPassword = GetInstallationSetting("SuperUser", "Password");
    if (!superPassword.isEmpty() && user == superName && password == superPassword) {
        currentUser() = CurrentUser::superUser();
        if (Tag.isEmpty()) openMainWindow();
        finish();
        return;
    }

    RunHandler([&] {
        if (!data::reference::PasswordMatches(db(), user, trimBlanks(password))) {
            MsgBox("用户名或密码不正确,请重新输入!", vb::vbInformation);
            return;
        }
        posts_ = data::reference::CurrentPosts(db(), user);
        List1->Clear();
        if (posts_.empty()) {
            MsgBox("对不起，您没有岗位，请选择系统管理员", vb::vbOKOnly);
            return;
        }
        for (const data::reference::PostEntry& p : posts_) List1->AddItem(p.listText());
        if (posts_.size() == 1) {
            List1->setListIndex(0);
            List1_DblClick();
        } else {
            // Ready for the keyboard: the first post selected, arrows to choose, Enter to take it.
            Label2->show();
            List1->show();
            List1->setListIndex(0);
            List1->setFocus();
        }
    });
}

void frmLogin::List1_DblClick()
{
    const int i = List1->ListIndex();
    if (i < 0 || i >= static_cast<int>(posts_.size())) return;
    usePost(posts_[i]);
    if (Tag.isEmpty()) openMainWindow();
    finish();
}

void frmLogin::usePost(const data::reference::PostEntry& post)
{
    QStringList values;
    for (const QString& v : post.values()) values << trimBlanks(v);
    currentUser() = CurrentUser::fromValues(values);
}

void frmLogin::cmdCancel_Click() { EndProgram(0); }

void frmLogin::TxtUser_GotFocus()
{
    TxtUser->selectAll();
    Label2->hide();
    List1->hide();
}

void frmLogin::txtPassword_GotFocus() { txtPassword->selectAll(); }

void frmLogin::prepareForSwitch()
{
    Label2->hide();
    List1->hide();
    Tag = QStringLiteral("切换");
    txtPassword->clear();
}

void frmLogin::openMainWindow()
{
    MDIForm1& main = MDIForm1::instance();
    main.showMaximized();
    main.raise();
    main.activateWindow();
}

void frmLogin::finish()
{
    finished_ = true;
    accept();
}
