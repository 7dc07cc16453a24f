/*
 * Tests, inside a temporary home, how the Documents folder is found through the desktop's
 * user-dirs.dirs, how the program's folders are made inside it without disturbing existing
 * contents, and InstallLocation's writability check and executable lookup.
 */
#include "platform/UserFolders.h"
#include "platform/InstallLocation.h"
#include "rigs/TemporaryHome.h"

#include <gtest/gtest.h>

TEST (UserFolders, CreatedInTheDocumentsFolderTheDesktopNames)
{
    TemporaryHome home;
    // With no user-dirs.dirs, the folder falls back to Documents under the home folder.
    EXPECT_EQ (UserFolders::documentsFolder(), home.home().getChildFile ("Documents"));

    const auto named = home.home().getChildFile ("Dokumente");
    named.createDirectory();
    home.configFolder().createDirectory();
    // $HOME in the entry is expanded to the temporary home, which gives the Dokumente folder made
    // above.
    home.configFolder().getChildFile ("user-dirs.dirs").replaceWithText ("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", false, false, "\n");
    ASSERT_EQ (UserFolders::documentsFolder(), named);

    // Existing folders stay as they are.
    named.getChildFile ("Tarnowick/Backups/keep.btarnw").create();
    const auto maker = UserFolders::createUserFolders (named);

    EXPECT_EQ (maker, named.getChildFile ("Tarnowick"));
    EXPECT_TRUE (maker.getChildFile ("Saved Patches").isDirectory());
    EXPECT_TRUE (maker.getChildFile ("Saved Patches/Community").isDirectory());
    // The backup file made before the call is still there, so existing folders were not replaced.
    EXPECT_TRUE (maker.getChildFile ("Backups/keep.btarnw").existsAsFile());
    // createUserFolders also makes the folder it creates the current working directory.
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), maker);
}

TEST (InstallLocation, AFolderThatIsMissingOrAFileIsNotWritable)
{
    TemporaryHome home;
    EXPECT_TRUE (InstallLocation::folderIsWritable (home.home()));
    EXPECT_FALSE (InstallLocation::folderIsWritable (home.home().getChildFile ("missing")));
    home.home().getChildFile ("file").create();
    // A plain file fails the check just as a missing path does.
    EXPECT_FALSE (InstallLocation::folderIsWritable (home.home().getChildFile ("file")));
    EXPECT_TRUE (InstallLocation::executable().existsAsFile());
}
