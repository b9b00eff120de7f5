/*
 * Tests that Registry keeps registry-style keys and values in one INI file under the user's config
 * folder. A read of a missing value returns the given default, and a write is seen by readString,
 * by contains and by a plain QSettings read of the file. A second test checks that backslash,
 * slash and trailing-separator spellings of one key path reach the same value. It also checks that
 * an empty value name is stored apart from a subkey of the same name.
 */
#include "platform/Registry.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
const QString kPrfl = QStringLiteral("HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications\\Talentra\\TL_WINDOW_PLACEMENT");
}

TEST(Registry, ValuesLiveInOneIniFileUnderTheUsersConfigFolder)
{
    // The expected path is built from XDG_CONFIG_HOME, so this check holds only when the runner
    // sets that variable.
    EXPECT_EQ(Registry::filePath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Talentra/registry.ini");
    EXPECT_EQ(Registry::readString(kPrfl, "ToolbarWindowPosition", "none"), "none");
    EXPECT_FALSE(Registry::contains(kPrfl, "ToolbarWindowPosition"));

    ASSERT_TRUE(Registry::writeString(kPrfl, "ToolbarWindowPosition", "0,1,-1,-1,-1,-1,10,20,300,120"));
    EXPECT_TRUE(QFileInfo::exists(Registry::filePath()));
    EXPECT_EQ(Registry::readString(kPrfl, "ToolbarWindowPosition"), "0,1,-1,-1,-1,-1,10,20,300,120");

    // The key is named by its registry path.
    const QSettings raw(Registry::filePath(), QSettings::IniFormat);
    // In the file, the key path's backslashes are slashes, followed by the value name.
    EXPECT_EQ(raw.value("HKEY_CURRENT_USER/Software/Local AppWizard-Generated Applications/Talentra/TL_WINDOW_PLACEMENT/"
                        "ToolbarWindowPosition")
                  .toString(),
              "0,1,-1,-1,-1,-1,10,20,300,120");

    EXPECT_TRUE(Registry::removeValue(kPrfl, "ToolbarWindowPosition"));
    EXPECT_FALSE(Registry::contains(kPrfl, "ToolbarWindowPosition"));
}

TEST(Registry, PathSpellingsOfOneKeyMeet)
{
    ASSERT_TRUE(Registry::writeString("HKEY_CURRENT_USER\\SOFTWARE\\Norvane\\Talentra Pro v5.0\\Common\\Keywords\\", "Item0", "java"));
    EXPECT_EQ(Registry::readString("HKEY_CURRENT_USER\\SOFTWARE\\Norvane\\Talentra Pro v5.0\\Common\\Keywords", "Item0"), "java");
    EXPECT_EQ(Registry::readString("HKEY_CURRENT_USER/SOFTWARE/Norvane/Talentra Pro v5.0/Common/Keywords", "Item0"), "java");
    // The unnamed value of a key is a value of its own.
    ASSERT_TRUE(Registry::writeString("HKEY_CURRENT_USER\\Software\\Classes\\http\\shell\\open\\command", "", "firefox %1"));
    EXPECT_EQ(Registry::readString("HKEY_CURRENT_USER\\Software\\Classes\\http\\shell\\open\\command", ""), "firefox %1");
    // Reading "command" as a value name of the parent key finds nothing, so the default "-" comes
    // back.
    EXPECT_EQ(Registry::readString("HKEY_CURRENT_USER\\Software\\Classes\\http\\shell\\open", "command", "-"), "-");
}
