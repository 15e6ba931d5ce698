#include "TestIsolation.h"

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "shell/Globals.h"
#include "shell/MDIForm1.h"
#include "shell/MergedBillHandOff.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace {

// No test writes beside the test program or into its user's settings, reads what an earlier test
// or run left there, or meets a parallel run's files.
class OwnProgramFolders final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        folder_ = std::make_unique<QTemporaryDir>();
        setProgramFolders(folder_->path(), folder_->path());
        setUserSettingsFile(QDir(folder_->path()).filePath("user.ini"));
        setInstallationSettingsFile(QDir(folder_->path()).filePath("installation.ini"));
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        setProgramFolders(QString(), QString());
        setUserSettingsFile(QString());
        setInstallationSettingsFile(QString());
        folder_.reset();
    }

    std::unique_ptr<QTemporaryDir> folder_;
};

// After the test and its fixture are gone: what the program keeps for its run (the login's values,
// the latest notice print's work table) is emptied, and the windows a test left open are destroyed,
// the main window first (its instance pointer goes with it).
class FreshRunState final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        gConnectionString.clear();
        gDbEdition.clear();
        gCompanyName.clear();
        gCompanyNameEn.clear();
        gReportTitlePrefix.clear();
        gWorkTableSuffix.clear();
        gBillFields = {};
        currentUser() = CurrentUser();
        if (MDIForm1::exists()) MDIForm1::destroyInstance();
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) windows << w;   // a window with a parent goes with it
        for (const QPointer<QWidget>& w : windows) delete w.data();   // one may take others with it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

void InstallTestIsolation(::testing::TestEventListeners& listeners)
{
    listeners.Append(new OwnProgramFolders);
    listeners.Append(new FreshRunState);
}
