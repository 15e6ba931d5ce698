#include "platform/QtTranslations.h"

#include <QCoreApplication>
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
        EXPECT_TRUE(std::any_of(translated.begin(), translated.end(), [](QChar c) { return c.unicode() >= 0x4e00; }))
            << context << " " << translated.toStdString();
    }
}
