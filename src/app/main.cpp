#include "platform/Messages.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/db/DbError.h"
#include "output/OutputScreens.h"
#include "register/RegisterScreens.h"
#include "shell/Demo.h"
#include "shell/frmLogin.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tesmaro");
    QApplication::setOrganizationName("Tesmaro");
    InstallFontSubstitutions();
    RegisterRegisterScreens();
    RegisterOutputScreens();

    QStringList args = QApplication::arguments().mid(1);
    if (!args.isEmpty() && args.first() == "--demo") {
        const QString path = args.size() > 1
            ? args[1]
            : QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("demo.db");
        try {
            CreateDemoDatabase(path);
        } catch (const DbError& e) {
            MsgBox("错误信息：" + e.description(), vb::vbInformation, "信息文本");
            return 1;
        }
        UseDemoSettings(path);
        args.clear();
    }

    // The original takes its whole argument text as one command line.
    auto* login = new frmLogin(args.join(' '));
    login->setAttribute(Qt::WA_DeleteOnClose);
    if (login->loggedInAtLoad()) login->close();
    else login->show();
    return app.exec();
}
