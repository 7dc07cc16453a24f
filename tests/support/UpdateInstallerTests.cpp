/*
 * Tests UpdateInstaller in two parts. The static verify compares a downloaded archive with the
 * release asset's stated size and a SHA-256 digest. install unpacks a zip inside the work folder,
 * moves the executable it holds to the new-executable path with mode 0755 and removes the unpack
 * folder. Place makes a temporary root holding work and bin and lists everything below it, so each
 * test can assert exactly what install leaves on disk. Bad archives, a stop request and a place
 * that cannot be replaced must each fail with a UiStrings message and leave the tree as it was.
 */
#include <gtest/gtest.h>

#include "base/UiStrings.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UpdateArchives.h"
#include "support/UpdateInstaller.h"
#include "support/model/UpdateRules.h"

#include <sys/stat.h>

namespace
{
    struct Place
    {
        TemporaryFolder temp;
        // Members are initialised in declaration order, so temp must come first for these paths to
        // be derived from its root.
        juce::File work = temp.root.getChildFile ("work");
        juce::File bin = temp.root.getChildFile ("bin");
        juce::File newExecutable = bin.getChildFile ("Pellmarch_new");

        // Only the two folders are made; newExecutable does not exist until a test creates it.
        Place()
        {
            work.createDirectory();
            bin.createDirectory();
        }

        // With the name Pellmarch, the executable must sit at Pellmarch/Pellmarch inside the
        // archive, as the refusal cases show.
        UpdateInstaller installer() const { return UpdateInstaller ({ "Pellmarch", work, newExecutable }); }

        // Every file and folder below the temporary root, as relative paths.
        juce::StringArray everything() const
        {
            juce::StringArray names;
            for (const auto& f : temp.root.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
                names.add (f.getRelativePathFrom (temp.root));
            // A case-sensitive sort gives a fixed order to compare with the literal arrays.
            names.sort (false);
            return names;
        }
    };

    ReleaseAsset assetFor (const juce::MemoryBlock& data)
    {
        // The stated size equals the data's own size, so this asset matches unless a case changes
        // it.
        return { "Pellmarch-1.2.0-linux.zip", "https://example.org/a/1", (juce::int64) data.getSize() };
    }
}

TEST (UpdateInstaller, VerifiesSizeAndChecksum)
{
    const auto data = UpdateArchives::release();
    const auto digest = UpdateRules::sha256Of (data.getData(), data.getSize());
    auto otherData = data;
    // Flipping one bit keeps the size and changes the digest, so only the checksum can catch it.
    static_cast<char*> (otherData.getData())[10] ^= 1;

    auto wrongSize = assetFor (data);
    wrongSize.size += 1;
    auto noSize = assetFor (data);
    // A stated size of 0 is refused as a mismatch, not taken as unknown.
    noSize.size = 0;

    // The capitals case shows digests are compared without regard to case; an empty digest is a
    // checksum mismatch.
    const struct { const char* why; juce::MemoryBlock data; ReleaseAsset asset; juce::String digest; juce::String error; } cases[] = {
        { "good",                data,      assetFor (data), digest,               {} },
        { "digest in capitals",  data,      assetFor (data), digest.toUpperCase(), {} },
        { "one byte changed",    otherData, assetFor (data), digest,               UiStrings::updateChecksumMismatch },
        { "stated size differs", data,      wrongSize,       digest,               UiStrings::updateSizeMismatch },
        { "no stated size",      data,      noSize,          digest,               UiStrings::updateSizeMismatch },
        { "no digest",           data,      assetFor (data), {},                   UiStrings::updateChecksumMismatch },
    };

    for (const auto& c : cases)
    {
        const auto error = UpdateInstaller::verify (c.data, c.asset, c.digest);
        // Errors are matched by prefix, so install may add detail after the UiStrings text.
        if (c.error.isEmpty())
            EXPECT_TRUE (error.isEmpty()) << c.why << ": " << error;
        else
            EXPECT_TRUE (error.startsWith (c.error)) << c.why << ": " << error;
    }
}

TEST (UpdateInstaller, PutsTheNewExecutableInPlaceAndRunnable)
{
    Place place;
    // {} means no stop callback.
    const auto error = place.installer().install (UpdateArchives::release ("#!/bin/sh\necho fresh\n"), {});

    ASSERT_TRUE (error.isEmpty()) << error;
    EXPECT_EQ (place.newExecutable.loadFileAsString(), "#!/bin/sh\necho fresh\n");

    struct stat info {};
    ASSERT_EQ (::stat (place.newExecutable.getFullPathName().toRawUTF8(), &info), 0);
    // Only the permission bits are compared: rwxr-xr-x.
    EXPECT_EQ (info.st_mode & 0777, 0755u);

    // The unpack folder is gone again.
    EXPECT_EQ (place.everything(), juce::StringArray ({ "bin", "bin/Pellmarch_new", "work" }));
}

TEST (UpdateInstaller, RefusesBadArchivesWithoutLeavingAnythingBehind)
{
    using E = UpdateArchives::Entries;
    // Refusing the "climbs out last" case shows every entry is judged, not just the first. A
    // backslash counts as a separator.
    const struct { const char* why; juce::MemoryBlock archive; juce::String error; } cases[] = {
        { "not a zip",                { "just text", 9 },                                                  UiStrings::downloadNotValid },
        { "empty zip",                UpdateArchives::zip ({}),                                             UiStrings::downloadNotValid },
        { "climbs out first",         UpdateArchives::zip (E { { "../escaped", "x" }, { "Pellmarch/Pellmarch", "y" } }), UiStrings::unsafeArchiveEntry },
        { "climbs out last",          UpdateArchives::zip (E { { "Pellmarch/Pellmarch", "y" }, { "Pellmarch/../../escaped", "x" } }), UiStrings::unsafeArchiveEntry },
        { "climbs out with \\",       UpdateArchives::zip (E { { "Pellmarch\\..\\..\\escaped", "x" } }),    UiStrings::unsafeArchiveEntry },
        { "absolute path",            UpdateArchives::zip (E { { "/tmp/escaped", "x" } }),                  UiStrings::unsafeArchiveEntry },
        { "executable elsewhere",     UpdateArchives::zip (E { { "Other/Pellmarch", "y" } }),               UiStrings::overwriteFailure },
        { "executable is a folder",   UpdateArchives::zip (E { { "Pellmarch/Pellmarch/", "" } }),           UiStrings::overwriteFailure },
    };

    for (const auto& c : cases)
    {
        // A fresh Place for each case, so one case's leftovers cannot hide another's.
        Place place;
        const auto error = place.installer().install (c.archive, {});

        EXPECT_TRUE (error.startsWith (c.error)) << c.why << ": " << error;
        // Not even entries placed before the bad one may remain.
        EXPECT_EQ (place.everything(), juce::StringArray ({ "bin", "work" })) << c.why;
    }
}

TEST (UpdateInstaller, UnpacksBesideAnEarlierDownloadFolder)
{
    Place place;
    // A folder under the name install unpacks to is already there, holding a file.
    const auto earlier = place.work.getChildFile ("Pellmarch_download");
    earlier.getChildFile ("keep.txt").create();

    // Watches where the archive is unpacked: the stop question comes while and after unpacking.
    juce::StringArray unpackedInto;
    // The callback records each folder seen in work; returning false lets install go on.
    const auto error = place.installer().install (UpdateArchives::release(), [&]
    {
        for (const auto& f : place.work.findChildFiles (juce::File::findDirectories, false))
            unpackedInto.addIfNotAlreadyThere (f.getFileName());
        return false;
    });

    ASSERT_TRUE (error.isEmpty()) << error;
    unpackedInto.sort (false);
    // The occupied name is skipped and the unpack goes to Pellmarch_download2.
    EXPECT_EQ (unpackedInto, juce::StringArray ({ "Pellmarch_download", "Pellmarch_download2" }));
    EXPECT_TRUE (earlier.getChildFile ("keep.txt").existsAsFile());
    // The earlier folder and its file stay; only the folder install made is removed.
    EXPECT_FALSE (place.work.getChildFile ("Pellmarch_download2").exists());
}

TEST (UpdateInstaller, AStopAfterUnpackingPlacesNothing)
{
    Place place;
    // A stop callback that always answers true ends install with the translated cancelled text.
    const auto error = place.installer().install (UpdateArchives::release(), [] { return true; });

    EXPECT_EQ (error, TRANS (UiStrings::cancelled));
    EXPECT_EQ (place.everything(), juce::StringArray ({ "bin", "work" }));
}

// The new executable replaces an earlier one by a rename within its folder,
// also when the archive was unpacked on another filesystem: the earlier
// file is never written into (a second name for it still reads the old
// bytes), the new one is runnable from its first moment there, and no
// partial file is left beside it.
TEST (UpdateInstaller, ReplacesAnEarlierNewExecutableWholeFromAnyFolder)
{
    // The other filesystem; the case is skipped where it is not writable.
    const juce::File otherFilesystem ("/dev/shm");

    const struct { const char* why; bool earlierFile; bool unpackElsewhere; } cases[] = {
        { "nothing there yet",             false, false },
        { "an earlier file there",         true,  false },
        { "unpacked on another filesystem", true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        if (c.unpackElsewhere && ! otherFilesystem.hasWriteAccess())
            continue;

        Place place;
        const auto held = place.temp.root.getChildFile ("held");
        if (c.earlierFile)
        {
            ASSERT_TRUE (place.newExecutable.replaceWithText ("earlier"));
            // A hard link to the earlier file; it would read the new bytes if install wrote into
            // that file rather than renaming over it.
            ASSERT_EQ (::link (place.newExecutable.getFullPathName().toRawUTF8(), held.getFullPathName().toRawUTF8()), 0);
        }

        // A nonexistent child name keeps runs apart, since this folder lies outside the temporary
        // root.
        const auto work = c.unpackElsewhere ? otherFilesystem.getNonexistentChildFile ("pellmarch-work", {}) : place.work;
        work.createDirectory();
        const auto error = UpdateInstaller ({ "Pellmarch", work, place.newExecutable }).install (UpdateArchives::release ("new"), {});

        EXPECT_TRUE (error.isEmpty()) << error;
        EXPECT_EQ (place.newExecutable.loadFileAsString(), "new");
        struct stat info {};
        ASSERT_EQ (::stat (place.newExecutable.getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ (info.st_mode & 0777, 0755u);
        if (c.earlierFile)
            EXPECT_EQ (held.loadFileAsString(), "earlier");

        // Exactly one entry in bin: no partial file is left from the replacement.
        EXPECT_EQ (place.bin.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "hidden files counted";
        EXPECT_EQ (work.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "the unpack folder is gone";

        if (c.unpackElsewhere)
            work.deleteRecursively();
    }
}

// A place that cannot be replaced (here a folder holding a file) fails the
// installation with the folder as it was and no partial file beside it.
TEST (UpdateInstaller, APlaceThatCannotBeReplacedKeepsItAndLeavesNothingBeside)
{
    Place place;
    // The target path becomes a folder with a file inside, which a file cannot replace.
    ASSERT_TRUE (place.newExecutable.getChildFile ("inside").create().wasOk());

    const auto error = place.installer().install (UpdateArchives::release(), {});

    EXPECT_EQ (error, TRANS (UiStrings::overwriteFailure));
    // The folder and its file are unchanged and nothing new sits beside them.
    EXPECT_EQ (place.everything(), juce::StringArray ({ "bin", "bin/Pellmarch_new", "bin/Pellmarch_new/inside", "work" }));
}
