#include "shell/frmLogin.h"

#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Program.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/db/ConnectionString.h"
#include "shell/Globals.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

namespace {
// The original trims blanks only, not tabs or line breaks.
QString trimBlanks(const QString& s)
{
    int b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.mid(b, e - b);
}

QString defaultDatabaseFile()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(dir.isEmpty() ? QDir::homePath() : dir).filePath("tesmaro.db");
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
    cs.set("Data Source", sqlite && server.isEmpty() ? defaultDatabaseFile() : server);
    return cs.toString();
}

frmLogin::frmLogin(const QString& commandLine, QWidget* parent) : QDialog(parent)
{
    setObjectName("frmLogin");
    setWindowTitle(AppTitle());
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(5115 / kTwipsPerPixel, 3420 / kTwipsPerPixel);

    TxtUser = new QLineEdit(this);
    txtPassword = new QLineEdit(this);
    cmdOK = new QPushButton(this);
    cmdCancel = new QPushButton(this);
    Label1 = new QLabel(this);
    List1 = new ListBox(this);
    Label2 = new QLabel("请您选择要登录的岗位", this);
    TxtUser->setObjectName("TxtUser");
    txtPassword->setObjectName("txtPassword");
    cmdOK->setObjectName("cmdOK");
    cmdCancel->setObjectName("cmdCancel");
    Label1->setObjectName("Label1");
    List1->setObjectName("List1");
    Label2->setObjectName("Label2");

    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cmdOK->setToolTip("确定");
    cmdCancel->setToolTip("取消");
    // Enter on a focused button presses it, as the original's buttons do.
    cmdOK->setAutoDefault(true);
    cmdCancel->setAutoDefault(true);
    Label1->setStyleSheet("color: blue; background: transparent;");
    Label2->setStyleSheet("color: #800000; background: transparent;");

    // Positions on the 341 × 228 background, in pixels.
    auto* userCaption = new QLabel("用户名", this);
    auto* passwordCaption = new QLabel("密  码", this);
    userCaption->setGeometry(40, 62, 50, 22);
    passwordCaption->setGeometry(40, 94, 50, 22);
    TxtUser->setGeometry(95, 62, 140, 22);
    txtPassword->setGeometry(95, 94, 140, 22);
    cmdOK->setGeometry(250, 62, 60, 24);
    cmdCancel->setGeometry(250, 94, 60, 24);
    Label1->setGeometry(250, 200, 80, 20);
    Label2->setGeometry(40, 122, 200, 18);
    List1->setGeometry(40, 142, 270, 56);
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
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (watched == TxtUser || watched == txtPassword)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::reject()
{
    // Escape does not leave the login: only OK or Cancel do.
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
    const QStringList parts = commandLine.split(QStringLiteral("【】"));
    if (parts.size() < 3) return false;
    const QStringList fields = parts[0].split(QStringLiteral("{}"));
    if (fields.size() < 10) return false;
    // The super-user is an installation account: a caller cannot claim it.
    if (trimBlanks(fields[0]) == kSuperUserId) return false;

    SetCurrentUserValues(fields.mid(0, 10));
    if (!ConnectDatabase(parts[1], parts[2])) return false;

    bool holds = false;
    const bool ok = RunHandler([&] { holds = HoldsPost(trimBlanks(fields[0]), trimBlanks(fields[2]), trimBlanks(fields[4])); });
    if (!ok || !holds) {
        ClearCurrentUserValues();
        return false;
    }
    return true;
}

bool frmLogin::ConnectDatabase(const QString& connectionString, const QString& companyName)
{
    if (!connectionString.isEmpty()) {
        gConnectionString = connectionString;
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
    if (TxtUser->text().isEmpty()) {
        MsgBox("用户名不能为空!", vb::vbInformation);
        return;
    }
    if (txtPassword->text().isEmpty()) {
        MsgBox("密码不能为空!", vb::vbInformation);
        return;
    }
    ClearCurrentUserValues();
    if (!ConnectDatabase(QString(), QString())) {
        EndProgram(0);
        return;
    }

    const QString user = TxtUser->text();
    const QString password = txtPassword->text();
    const QString superName = GetInstallationSetting("SuperUser", "Name", "qv");
    const QString superPassword = GetInstallationSetting("SuperUser", "Password");
    if (!superPassword.isEmpty() && user == superName && password == superPassword) {
        SetCurrentUserValues({kSuperUserId});
        if (Tag.isEmpty()) openMainWindow();
        finish();
        return;
    }

    RunHandler([&] {
        if (!PasswordMatches(user, trimBlanks(password))) {
            MsgBox("用户名或密码不正确,请重新输入!", vb::vbInformation);
            return;
        }
        posts_ = CurrentPosts(user);
        List1->Clear();
        if (posts_.empty()) {
            MsgBox("对不起，您没有岗位，请选择系统管理员", vb::vbOKOnly);
            return;
        }
        for (const PostEntry& p : posts_) List1->AddItem(p.listText());
        if (posts_.size() == 1) {
            List1->setListIndex(0);
            List1_DblClick();
        } else {
            Label2->show();
            List1->show();
        }
    });
}

void frmLogin::List1_DblClick()
{
    const int i = List1->ListIndex();
    if (i < 0 || i >= static_cast<int>(posts_.size())) return;
    QStringList values;
    for (const QString& v : posts_[i].values()) values << trimBlanks(v);
    SetCurrentUserValues(values);
    if (Tag.isEmpty()) openMainWindow();
    finish();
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
