/*
 * Loads the about library at run time, sets a heading, a file name and the system-info switch
 * through its exported setters, then opens its box and reads the labels back by object name while
 * a helper closes the modal. A second showing, with the switch off, checks that the system-info
 * label is gone.
 */
#include "about/about.h"
#include "platform/DynLib.h"

#include "MdlBx.h"

#include <QApplication>
#include <QLabel>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

// Filled from the about box's labels; hasSysInfo tells a missing label apart from an empty one.
struct Box {
    QString title;
    QString heading;
    QString version;
    bool hasSysInfo = false;
    QString sysInfo;
};

// closeModalOf runs the call that shows the box and hands each matching modal to the callback
// before closing it. The title it saw goes into the Box, and about()'s return value goes into
// result.
Box showAndRead(qvAboutFn about, int& result)
{
    Box box;
    box.title = tltest::closeModalOf(tltest::Titled(QStringLiteral("About Information")), [&] { result = about(); },
                                     [&](QWidget* w, tltest::ModalSeen&) {
                                         // findChild gives null for a missing label, so that field
                                         // just stays empty.
                                         if (auto* l = w->findChild<QLabel*>("aboutDisplayText")) box.heading = l->text();
                                         if (auto* l = w->findChild<QLabel*>("aboutVersion")) box.version = l->text();
                                         if (auto* l = w->findChild<QLabel*>("aboutSysInfo")) {
                                             box.hasSysInfo = true;
                                             box.sysInfo = l->text();
                                         }
                                     })
                    .title;
    return box;
}

}  // namespace

TEST(AboutLib, ShowsTheGivenTextsAndTheSystemWhenAsked)
{
    DynLib lib;
    ASSERT_TRUE(lib.load("about.dll")) << qPrintable(lib.errorText());
    auto setFile = lib.function<qvSetFileNameFn>("qvSetFileName");
    auto setText = lib.function<qvSetDisplayTextFn>("qvSetDisplayText");
    auto sysInfo = lib.function<qvShowSysInfoFn>("qvShowSysInfo");
    auto about = lib.function<qvAboutFn>("qvAbout");
    // Only the presence of these three exports is checked; none of them is called.
    for (const char* name : {"qvSetIcon", "qvSetUrl", "qvSetExtUrl"}) EXPECT_NE(lib.symbol(name), nullptr) << name;
    ASSERT_TRUE(setFile && setText && sysInfo && about);

    // The version label is built from this value: the file name, then " Version ", then "5.0".
    QCoreApplication::setApplicationVersion("5.0");
    // Texts are Windows-1252 with their length; bytes past the length are not read.
    EXPECT_EQ(setText("Talentra Pro v5.0\xE9garbage", 18), 1);
    EXPECT_EQ(setFile("Talentra.exe", 12), 1);
    EXPECT_EQ(sysInfo(1), 1);
    int result = 0;
    Box box = showAndRead(about, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(box.title, "About Information");
    // With length 18, the 17 ASCII characters plus byte 0xE9 are read, and 0xE9 decodes from
    // Windows-1252 to U+00E9; "garbage" lies past the length.
    EXPECT_EQ(box.heading, QString("Talentra Pro v5.0") + QChar(0xE9));
    EXPECT_EQ(box.version, "Talentra.exe Version 5.0");
    ASSERT_TRUE(box.hasSysInfo);
    // Only containment is checked, so the label may carry more than these two strings.
    EXPECT_TRUE(box.sysInfo.contains(QSysInfo::prettyProductName()));
    EXPECT_TRUE(box.sysInfo.contains(QSysInfo::currentCpuArchitecture()));

    EXPECT_EQ(sysInfo(0), 1);
    box = showAndRead(about, result);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(box.hasSysInfo);
}
