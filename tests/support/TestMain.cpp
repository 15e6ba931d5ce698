// Test entry point: a headless application, so screens and widgets can be built in every test.
#include "platform/Paths.h"
#include "platform/QtTranslations.h"
#include "platform/canvas/FontSubstitution.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Every test starts with program and data folders of its own, so no test writes beside the test
// program, reads what an earlier test or run left there, or meets a parallel run's files.
class OwnProgramFolders final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        folder_ = std::make_unique<QTemporaryDir>();
        setProgramFolders(folder_->path(), folder_->path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        setProgramFolders(QString(), QString());
        folder_.reset();
    }

    std::unique_ptr<QTemporaryDir> folder_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Tests see the dates and calendars users see, whatever the machine's locale.
    UseChineseLocale();
    InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new OwnProgramFolders);
    const int result = RUN_ALL_TESTS();
    // Every test has run and cleaned up after itself, so the process ends here: tearing the
    // application down would cost each of thousands of test processes about a fifth of a short
    // run, among it fontconfig loading its whole configuration only for Qt's font database to free
    // it, even in a process that never drew text. The system reclaims the rest.
    std::fflush(nullptr);
    std::_Exit(result);
}
