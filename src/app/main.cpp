#include "app/AllScreens.h"
#include "collection/StandIns.h"
#include "collection/bankdebit/BankDebitDemo.h"
#include "collection/online/SimulatedPaymentPlatform.h"
#include "output/bill_file/BillFileDemo.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/QtTranslations.h"
#include "platform/Settings.h"
#include "platform/canvas/FontSubstitution.h"
#include "receipts/einvoice/EInvoiceDemo.h"
#include "receivables/reminders/ReminderData.h"
#include "receipts/vat_device/VatDeviceDemo.h"
#include "receipts/vat_files/VatFilesDemo.h"
#include "register/renovation/ViolationDemo.h"
#include "service/sms/SmsTexts.h"
#include "shell/Demo.h"
#include "shell/Globals.h"
#include "shell/ProgramIcon.h"
#include "shell/frmLogin.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Before the first widget, which takes the default locale when it is made.
    UseChineseLocale();
    QApplication::setApplicationName("Tesmaro");
    QApplication::setOrganizationName("Tesmaro");
    QApplication::setWindowIcon(ProgramIcon());
    InstallFontSubstitutions();
    InstallQtTranslations();
    RegisterAllScreens();
    // Made after the application and ended before it: the connection and the windows close
    // on every way out.
    Session session;

    QStringList args = QApplication::arguments().mid(1);
    const bool demo = !args.isEmpty() && args.first() == "--demo";
    const QString demoPath = !demo ? QString() : args.size() > 1 ? args[1] : QDir(userDataFolder()).filePath("demo.db");
    const ErrorBox startFailed = ErrorBox::whileConnecting("错误信息：", vb::vbInformation, "信息文本");
    if (demo) {
        QString demoInstallation;
        if (!RunHandler([&] {
                CreateDemoDatabase(demoPath);
                // Before the demo's files are made: they go into its own data folder.
                UseDemoSettings(demoPath);
                const QString folder = dataFolder();
                bill_file::CreateBillFileDemo(folder);
                // Both tax-control stand-ins write their keys into one demo installation file.
                demoInstallation = vat_device::CreateVatDeviceDemo(folder);
                vat_files::CreateVatFilesDemo(folder);
                AddScanPayDemo(demoInstallation);
                reminders::AddPaymentPortalDemo(demoInstallation);
                einvoice::CreateEInvoiceDemo(folder);
                bankdebit::CreateBankDebitDemo(demoPath);
                online::CreateOnlinePaymentDemo(demoPath);
                violations::CreateViolationDemo(demoPath);
                service::CreateSmsTextsDemo();
            },
                        startFailed))
            return 1;
        // The demo runs the simulated tax-control device and program in place of installed ones.
        setInstallationSettingsFile(demoInstallation);
        args.clear();
    }
    // The stand-in services the installation names (the demo's); they end before the application
    // object. One that cannot listen stops the start: its callers would reach nothing, or another's.
    StandInServices standIns;
    if (!RunHandler([&] {
            standIns = demo ? StartDemoStandIns(demoPath) : StartInstalledStandIns();
        },
                    startFailed))
        return 1;

    // A launcher passes its whole line as the arguments; they are one command line again.
    frmLogin login(args.join(' '));
    if (!login.loggedInAtLoad()) login.show();
    return app.exec();
}
