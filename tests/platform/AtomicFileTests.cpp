/*
 * Checks AtomicFile on a temporary folder. A write creates missing folders, replaces a file whole,
 * keeps its permission bits and leaves no temporary file. A failed write reports an error and
 * leaves the folder as it was. followLinks resolves a symbolic link by the raw bytes of its
 * target's name so a write can go through it, and OsText converts between byte paths and juce
 * strings for these checks.
 */
#include "platform/AtomicFile.h"
#include "platform/OsText.h"
#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
    int visibleAndHiddenFiles (const juce::File& folder)
    {
        // Counts files only, hidden ones included, so a leftover temporary file would add one;
        // folders are not counted.
        return folder.getNumberOfChildFiles (juce::File::findFiles);
    }

    mode_t modeOf (const juce::File& file)
    {
        struct stat s {};
        ::stat (file.getFullPathName().toRawUTF8(), &s);
        // Keeps the permission bits, setuid, setgid and sticky included, and drops the file-type
        // bits; a failed stat leaves s zeroed and gives 0.
        return s.st_mode & 07777;
    }
}

TEST (AtomicFile, CreatesFoldersAndReplacesWholeFiles)
{
    TemporaryFolder temp;
    const auto target = temp.root.getChildFile ("a/b/Lead.tarnw");

    // Read back as raw bytes, so the check covers the exact bytes, the CR LF ending included.
    ASSERT_TRUE (AtomicFile::write (target, juce::String (juce::CharPointer_UTF8 ("first \xc3\xa9\r\n"))).wasOk());
    juce::MemoryBlock bytes;
    target.loadFileAsData (bytes);
    EXPECT_EQ (bytes.toString(), juce::String (juce::CharPointer_UTF8 ("first \xc3\xa9\r\n")));

    // A replaced file keeps its permissions; no temporary file stays behind.
    ::chmod (target.getFullPathName().toRawUTF8(), 0640);
    ASSERT_TRUE (AtomicFile::write (target, "second").wasOk());
    EXPECT_EQ (target.loadFileAsString(), "second");
    EXPECT_EQ (modeOf (target), (mode_t) 0640);
    EXPECT_EQ (visibleAndHiddenFiles (target.getParentDirectory()), 1);
}

TEST (AtomicFile, FailuresSayWhatFailedAndChangeNothing)
{
    TemporaryFolder temp;

    // A folder where the file should be.
    const auto folder = temp.root.getChildFile ("Lead.tarnw");
    folder.createDirectory();
    const auto inTheWay = AtomicFile::write (folder, "x");
    EXPECT_TRUE (inTheWay.failed());
    EXPECT_TRUE (folder.isDirectory());

    // A file where a folder should be.
    const auto blocker = temp.root.getChildFile ("Patches");
    blocker.replaceWithText ("not a folder");
    const auto noFolder = AtomicFile::write (blocker.getChildFile ("Lead.tarnw"), "x");
    EXPECT_TRUE (noFolder.failed());
    EXPECT_FALSE (noFolder.getErrorMessage().isEmpty());
    EXPECT_EQ (blocker.loadFileAsString(), "not a folder");
    // Only the blocker remains as a file: Lead.tarnw is a folder, and no temporary file was left.
    EXPECT_EQ (visibleAndHiddenFiles (temp.root), 1);
}

TEST (AtomicFile, ALinkToANameOfAnyBytesIsWrittenThroughByThoseBytes)
{
    // Targets named in UTF-8, decomposed UTF-8 and Latin-1: the link is
    // followed to the file it names by that name's bytes, and a write there
    // leaves the link a link.
    const char* const names[] = { "M\xc3\xa9lodie.tarnw", "Me\xcc\x81lodie.tarnw", "M\xe9lodie.tarnw" };
    for (const auto* name : names)
    {
        TemporaryFolder temp;
        const auto folder = OsText::bytesOf (temp.root.getFullPathName());
        const auto targetBytes = folder + "/" + name;
        const auto linkBytes = folder + "/" + name + std::string (" link");
        // The link's target is the bare name, so it resolves inside the same folder.
        ASSERT_EQ (::symlink (name, linkBytes.c_str()), 0) << name;

        const auto link = juce::File (OsText::fromBytes (linkBytes.c_str()));
        juce::File followed;
        ASSERT_TRUE (AtomicFile::followLinks (link, followed).wasOk()) << name;
        EXPECT_EQ (OsText::bytesOf (followed.getFullPathName()), targetBytes) << name;

        ASSERT_TRUE (AtomicFile::write (followed, "through").wasOk()) << name;
        struct stat info {};
        ASSERT_EQ (::lstat (linkBytes.c_str(), &info), 0);
        EXPECT_TRUE (S_ISLNK (info.st_mode)) << name;
        ASSERT_EQ (::stat (targetBytes.c_str(), &info), 0) << name;
        // 7 is the length of "through", so the write reached the target, while lstat above shows
        // the link is still a link.
        EXPECT_EQ (info.st_size, 7) << name;
    }
}
