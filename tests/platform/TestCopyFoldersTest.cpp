// A copy of the test program that is killed, as the race tests kill a stalled workstation, leaves
// none of its temporary folders behind.
#include "TestCopies.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

TEST(KilledCopyWorker, Run)
{
    if (qEnvironmentVariableIsEmpty("TESMARO_KILLED_COPY")) GTEST_SKIP() << "run by TestCopyFoldersTest only";
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("made-by-the-copy"));
    QDir().mkpath(own);
    SayToParent("folders " + programFolder() + "|" + own);
    std::string line;
    std::getline(std::cin, line);   // killed while it waits
}

TEST(TestCopyFoldersTest, AKilledCopyLeavesNoTemporaryFolder)
{
    QStringList folders;
    {
        auto copy = StartTestCopy("KilledCopyWorker.Run", {{"TESMARO_KILLED_COPY", "1"}});
        const QString said = NextCopyLine(*copy, QDeadlineTimer(60000));
        ASSERT_TRUE(said.startsWith("folders ")) << CopyOutput(*copy);
        folders = said.mid(8).split(u'|');
        for (const QString& f : folders) ASSERT_TRUE(QFileInfo(f).isDir()) << f.toStdString();
        copy->kill();
        ASSERT_TRUE(copy->waitForFinished(10000));
    }
    for (const QString& f : folders) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
}
