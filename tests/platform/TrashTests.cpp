/*
 * Tests the trash mover and its record writer against a data home inside a temporary folder. A
 * moved file lands under Trash/files with a free name, and a matching .trashinfo record goes under
 * Trash/info. The record's path is percent-escaped, a failed move leaves everything where it was,
 * and the default data home follows XDG_DATA_HOME. Each move is given fixedTime, so its record can
 * be compared exactly with recordText.
 */
#include "platform/Trash.h"
#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
    mode_t modeOf (const juce::File& file)
    {
        // Zero-filled, so a failed stat yields mode 0 and the comparison with 0700 fails.
        struct stat s {};
        ::stat (file.getFullPathName().toRawUTF8(), &s);
        // Keeps only the permission, setuid, setgid and sticky bits, dropping the file-type bits,
        // so folders compare directly with 0700.
        return s.st_mode & 07777;
    }

    juce::Time fixedTime() { return juce::Time (2024, 2, 9, 14, 5, 7); }   // 9 March 2024, local
}

// Each trashed file lands in files/ under a free name, with a record in
// info/ that a file manager reads to put it back; clashing names get numbers.
TEST (Trash, MovesFilesWithARecordAndNumbersClashingNames)
{
    TemporaryFolder temp;
    const auto home = temp.root.getChildFile ("data");
    // A quote in the folder's name puts a character that must be escaped into every record's path.
    const auto patches = temp.root.getChildFile ("My \"Patches\"");
    ASSERT_TRUE (patches.createDirectory());

    struct Case { const char* file; const char* expectedName; };
    // The cases run in order on one trash: the second and third Lead.tarnw clash with earlier ones
    // and so take .2 and .3 before the extension, while a name without an extension is kept whole.
    const std::vector<Case> cases {
        { "Lead.tarnw", "Lead.tarnw" },
        { "Lead.tarnw", "Lead.2.tarnw" },
        { "Lead.tarnw", "Lead.3.tarnw" },
        { "no extension", "no extension" },
        { "caf\xc3\xa9 100%.torvan", "caf\xc3\xa9 100%.torvan" },
    };

    for (const auto& c : cases)
    {
        const auto name = juce::String (juce::CharPointer_UTF8 (c.file));
        SCOPED_TRACE (name.toStdString());
        const auto file = patches.getChildFile (name);
        ASSERT_TRUE (file.replaceWithText ("content of " + name));

        const auto outcome = Trash::moveToTrash (file, home, fixedTime());
        ASSERT_TRUE (outcome.result.wasOk()) << outcome.result.getErrorMessage();

        const auto expected = juce::String (juce::CharPointer_UTF8 (c.expectedName));
        EXPECT_FALSE (file.exists());
        EXPECT_EQ (outcome.trashed, home.getChildFile ("Trash/files").getChildFile (expected));
        EXPECT_EQ (outcome.trashed.loadFileAsString(), "content of " + name);

        const auto record = home.getChildFile ("Trash/info").getChildFile (expected + ".trashinfo");
        // The record is checked against recordText on the original path, so escaping itself is
        // tested separately below.
        EXPECT_EQ (record.loadFileAsString(), Trash::recordText (file.getFullPathName(), fixedTime()));
    }

    // The three trash folders made by the moves must be readable only by their owner.
    EXPECT_EQ (modeOf (home.getChildFile ("Trash")), 0700u);
    EXPECT_EQ (modeOf (home.getChildFile ("Trash/files")), 0700u);
    EXPECT_EQ (modeOf (home.getChildFile ("Trash/info")), 0700u);
}

// The record's path is percent-escaped byte by byte; its date is local time
// without a zone, as file managers write it.
TEST (Trash, RecordEscapesThePathAndDatesTheMove)
{
    struct Case { const char* path; const char* escaped; };
    // Unreserved characters such as - _ . ! ~ * ' ( ) stay as they are; every other byte, %
    // included, becomes % and two uppercase hex digits.
    const Case cases[] {
        { "/home/ann/Lead.tarnw", "/home/ann/Lead.tarnw" },
        { "/home/ann/My Patches/a b.tarnw", "/home/ann/My%20Patches/a%20b.tarnw" },
        { "/tmp/\"quoted\"#1?x=%.torvan", "/tmp/%22quoted%22%231%3Fx%3D%25.torvan" },
        { "/tmp/caf\xc3\xa9.tarnw", "/tmp/caf%C3%A9.tarnw" },
        { "/tmp/line\nbreak", "/tmp/line%0Abreak" },
        { "/tmp/keep-_.!~*'()", "/tmp/keep-_.!~*'()" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        EXPECT_EQ (Trash::escapePath (juce::String (juce::CharPointer_UTF8 (c.path))), juce::String (c.escaped));
    }

    // Month index 2 of juce::Time shows as 03 in the date; the record is the header line, then
    // Path and DeletionDate, each ended by a newline.
    EXPECT_EQ (Trash::recordText ("/a b", fixedTime()),
               "[Trash Info]\nPath=/a%20b\nDeletionDate=2024-03-09T14:05:07\n");
}

// A name whose file is in the trash without a record is taken all the same;
// an existing record is never overwritten.
TEST (Trash, NeverOverwritesWhatIsInTheTrash)
{
    TemporaryFolder temp;
    const auto home = temp.root.getChildFile ("data");
    ASSERT_TRUE (home.getChildFile ("Trash/files").createDirectory());
    ASSERT_TRUE (home.getChildFile ("Trash/info").createDirectory());
    // A file without a record and a record without a file each occupy their name, so the new move
    // must skip both Lead.tarnw and Lead.2.tarnw and land at Lead.3.tarnw.
    ASSERT_TRUE (home.getChildFile ("Trash/files/Lead.tarnw").replaceWithText ("older, no record"));
    ASSERT_TRUE (home.getChildFile ("Trash/info/Lead.2.tarnw.trashinfo").replaceWithText ("a record without its file"));

    const auto file = temp.root.getChildFile ("Lead.tarnw");
    ASSERT_TRUE (file.replaceWithText ("new"));

    const auto outcome = Trash::moveToTrash (file, home, fixedTime());
    ASSERT_TRUE (outcome.result.wasOk()) << outcome.result.getErrorMessage();
    EXPECT_EQ (outcome.trashed.getFileName(), "Lead.3.tarnw");
    EXPECT_EQ (home.getChildFile ("Trash/files/Lead.tarnw").loadFileAsString(), "older, no record");
    EXPECT_EQ (home.getChildFile ("Trash/info/Lead.2.tarnw.trashinfo").loadFileAsString(), "a record without its file");
    // No record is written for the name whose file was already in the trash.
    EXPECT_FALSE (home.getChildFile ("Trash/info/Lead.tarnw.trashinfo").exists());
}

// What cannot be trashed stays where it is, and no record is left behind.
TEST (Trash, AFailedMoveLeavesTheFileAndNoRecord)
{
    TemporaryFolder temp;
    const auto home = temp.root.getChildFile ("data");

    // Missing file.
    auto outcome = Trash::moveToTrash (temp.root.getChildFile ("absent.tarnw"), home);
    // This call leaves out the time, so the default argument is used.
    EXPECT_TRUE (outcome.result.failed());

    // The trash cannot be made: its place is taken by a file.
    const auto blocked = temp.root.getChildFile ("blocked");
    ASSERT_TRUE (blocked.replaceWithText ("not a folder"));
    const auto file = temp.root.getChildFile ("Lead.tarnw");
    ASSERT_TRUE (file.replaceWithText ("keep me"));
    // The data home is a file, so Trash cannot be created under it.
    outcome = Trash::moveToTrash (file, blocked);
    EXPECT_TRUE (outcome.result.failed());
    EXPECT_EQ (file.loadFileAsString(), "keep me");

    // The file's folder refuses the removal (not for root, which may do anything).
    if (::geteuid() != 0)
    {
        const auto locked = temp.root.getChildFile ("locked");
        ASSERT_TRUE (locked.createDirectory());
        const auto inside = locked.getChildFile ("Lead.tarnw");
        ASSERT_TRUE (inside.replaceWithText ("keep me too"));
        // Mode 0500 takes away write permission on the folder, so the file inside cannot be
        // removed from it.
        ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0500), 0);

        // Write permission is restored before any check, so the temporary folder can still be
        // cleaned up when a check fails.
        outcome = Trash::moveToTrash (inside, home);
        ::chmod (locked.getFullPathName().toRawUTF8(), 0700);

        EXPECT_TRUE (outcome.result.failed());
        EXPECT_EQ (inside.loadFileAsString(), "keep me too");
        // Neither a record nor a copy of the file is left in the trash.
        EXPECT_EQ (home.getChildFile ("Trash/info").getNumberOfChildFiles (juce::File::findFiles), 0);
        EXPECT_EQ (home.getChildFile ("Trash/files").getNumberOfChildFiles (juce::File::findFiles), 0);
    }
}

TEST (Trash, DefaultDataHomeFollowsTheEnvironment)
{
    const auto saved = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    // getenv tells an unset variable from one set to an empty value, which the saved string alone
    // cannot, so the variable can be restored exactly.
    const bool hadValue = ::getenv ("XDG_DATA_HOME") != nullptr;

    ::setenv ("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ (Trash::defaultDataHome(), juce::File ("/srv/data"));
    ::setenv ("XDG_DATA_HOME", "relative/data", 1);
    // A relative value is ignored, and the fallback ~/.local/share is used.
    EXPECT_EQ (Trash::defaultDataHome(), juce::File ("~/.local/share"));

    if (hadValue)
        ::setenv ("XDG_DATA_HOME", saved.toRawUTF8(), 1);
    else
        ::unsetenv ("XDG_DATA_HOME");
}
