#include "platform/AtomicFile.h"
#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
    int visibleAndHiddenFiles (const juce::File& folder)
    {
        return folder.getNumberOfChildFiles (juce::File::findFiles);
    }

    mode_t modeOf (const juce::File& file)
    {
        struct stat s {};
        ::stat (file.getFullPathName().toRawUTF8(), &s);
        return s.st_mode & 07777;
    }
}

TEST (AtomicFile, CreatesFoldersAndReplacesWholeFiles)
{
    TemporaryFolder temp;
    const auto target = temp.root.getChildFile ("a/b/Lead.tarnw");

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
    EXPECT_EQ (visibleAndHiddenFiles (temp.root), 1);
}
