/*
 * Checks that Qt's own texts, calendars, dates and file lists appear in Chinese. The program's
 * setup functions are called first, then what Qt translates or formats is compared with the
 * expected text.
 */
#include "platform/QtTranslations.h"

#include "platform/FileDialog.h"

#include <QAbstractProxyModel>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

TEST(QtTranslations, QtsOwnDialogsSpeakChinese)
{
    ASSERT_TRUE(InstallQtTranslations());
    EXPECT_TRUE(InstallQtTranslations());   // a second call installs nothing more
    for (const auto& [context, text] : {std::pair{"QPrintDialog", "Print"}, std::pair{"QFileDialog", "Save As"},
                                        std::pair{"QColorDialog", "Select Color"}}) {
        const QString translated = QCoreApplication::translate(context, text);
        EXPECT_NE(translated, QString::fromLatin1(text)) << context;
        // translate() hands back the source text when it finds no translation. The CJK ideographs
        // start at U+4E00, so one such character also rules out a translation into a Latin-script
        // language.
        EXPECT_TRUE(std::any_of(translated.begin(), translated.end(), [](QChar c) { return c.unicode() >= 0x4e00; }))
            << context << " " << translated.toStdString();
    }
}

TEST(QtTranslations, CalendarsAndDatesSpeakChineseWhateverTheMachinesLocale)
{
    // A workstation set to English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Widgets take the default locale when they are created, so this has to come before the
    // calendar and the date field.
    UseChineseLocale();
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().standaloneMonthName(12), "十二月");
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), "周一");
    QDateEdit date(QDate(2026, 12, 27));
    EXPECT_EQ(date.text(), "2026/12/27");
}

TEST(QtTranslations, TheFileDialogsListDatesAndFoldersInChinese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("报表"));
    QFile file(dir.filePath("抄表.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 27), QTime(9, 5)), QFileDevice::FileModificationTime));
    file.close();
    QFileSystemModel files;
    const QModelIndex root = files.setRootPath(dir.path());
    // QFileSystemModel lists a folder in the background, so the rows arrive only while the event
    // loop runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(root) == 2; }));
    QAbstractProxyModel* list = FileListInProgramLocale(&files);
    list->setSourceModel(&files);
    const auto shown = [&](const QString& name, int col) {
        // Goes from the file model's index to the proxy's, to read what a view would show. Column
        // 0 is the name, 2 the type and 3 the modification date.
        return list->mapFromSource(files.index(dir.filePath(name), col)).data().toString();
    };
    EXPECT_EQ(shown("抄表.xlsx", 3), "2026/12/27 09:05");
    EXPECT_EQ(shown("报表", 2), "文件夹");
    EXPECT_EQ(shown("抄表.xlsx", 0), "抄表.xlsx");
}
