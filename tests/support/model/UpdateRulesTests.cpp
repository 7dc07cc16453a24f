/*
 * Tests the helpers of UpdateRules that decide whether to offer a release, name the release assets
 * and the executable inside the archive, limit which addresses may be queried, read and compute
 * SHA-256 checksums, and place the new executable and the download folder. Only the last test
 * touches the file system, inside a TemporaryFolder that it owns.
 */
#include <gtest/gtest.h>

#include "rigs/TemporaryFolder.h"
#include "support/model/UpdateRules.h"

TEST (UpdateRules, OffersOnlyNewerReleasesUnlessForced)
{
    const VersionNumber installed { 1, 1, 4 };
    // Versions compare field by field from the first, so 1.0.5 is older than 1.1.4 even though 5 >
    // 4. An equal version is not offered unless forced, and forcing offers even an older release.
    const struct { VersionNumber release; bool forced; bool offered; } cases[] = {
        { { 1, 2, 0 }, false, true },
        { { 1, 1, 5 }, false, true },
        { { 2, 0, 0 }, false, true },
        { { 1, 1, 4 }, false, false },
        { { 1, 0, 5 }, false, false },   // an older release with a larger last field
        { { 0, 9, 9 }, false, false },
        { { 1, 1, 4 }, true,  true },
        { { 1, 0, 0 }, true,  true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (UpdateRules::shouldOffer (c.release, installed, c.forced), c.offered)
            << c.release.toString() << (c.forced ? " forced" : "");
}

TEST (UpdateRules, AssetNames)
{
    // The archive name is the app name, the version and "-linux.zip". The checksum asset appends
    // ".sha256", and the executable sits in a folder of the app's name inside the archive.
    EXPECT_EQ (UpdateRules::expectedAssetName ("Pellmarch", { 1, 2, 0 }), "Pellmarch-1.2.0-linux.zip");
    EXPECT_EQ (UpdateRules::checksumAssetName ("Pellmarch-1.2.0-linux.zip"), "Pellmarch-1.2.0-linux.zip.sha256");
    EXPECT_EQ (UpdateRules::archiveExecutablePath ("Pellmarch"), "Pellmarch/Pellmarch");
}

TEST (UpdateRules, AsksOnlyHttpsOrThisMachine)
{
    const struct { const char* url; bool allowed; } cases[] = {
        { "https://api.example.org/repos/x/releases/latest", true },
        { "HTTPS://api.example.org/", true },
        { "http://127.0.0.1:8123/releases/latest", true },
        { "http://127.1.2.3/x", true },
        { "http://localhost:9000/x", true },
        { "http://[::1]:9000/x", true },
        { "http://api.example.org/releases/latest", false },
        { "http://127.0.0.1.example.org/x", false },
        { "http://127.0.0.256/x", false },
        { "http://10.0.0.1/x", false },
        { "http://user@127.0.0.1/x", false },
        { "https://user:pw@api.example.org/", false },
        { "ftp://127.0.0.1/x", false },
        { "file:///etc/passwd", false },
        { "127.0.0.1/x", false },
        { "https://", false },
        { "", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (UpdateRules::isAllowedAddress (c.url), c.allowed) << c.url;
}

TEST (UpdateRules, ReadsAPublishedChecksum)
{
    const juce::String digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    // A checksum is 64 hex digits at the start, after optional blanks, ended by the end of the
    // text or by whitespace, which may be followed by a file name. 63 or 65 digits, a non-hex
    // start, empty text and an HTML page all fail. The upper-case input still equals the
    // lower-case digest, so the digest read is lower-cased.
    const struct { juce::String text; bool found; } cases[] = {
        { digest, true },
        { digest + "\n", true },
        { digest + "  Pellmarch-1.2.0-linux.zip\n", true },
        { digest + "\tPellmarch-1.2.0-linux.zip", true },
        { "  " + digest.toUpperCase(), true },
        { digest.dropLastCharacters (1), false },
        { digest + "0", false },
        { "zz" + digest.substring (2), false },
        { "", false },
        { "<html>Not Found</html>", false },
    };

    for (const auto& c : cases)
    {
        const auto read = UpdateRules::checksumFromText (c.text);
        // ASSERT stops at the first case that disagrees, so *read is only taken when a value was
        // both expected and found.
        ASSERT_EQ (read.has_value(), c.found) << c.text;
        if (c.found)
            EXPECT_EQ (*read, digest);
    }
}

TEST (UpdateRules, Sha256OfKnownTexts)
{
    // The result is lower-case hex. The second call checks that a zero-length input still gives a
    // digest.
    EXPECT_EQ (UpdateRules::sha256Of ("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ (UpdateRules::sha256Of ("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST (UpdateRules, TheNewExecutableLiesBesideTheOld)
{
    const juce::File folder ("/opt/tools/pellmarch");
    // "_new" goes before the extension and the rest of the name is kept, spaces included:
    // "Pellmarch.bin" would become "Pellmarch_new.bin".
    EXPECT_EQ (UpdateRules::newExecutableFile (folder.getChildFile ("Pellmarch")), folder.getChildFile ("Pellmarch_new"));
    EXPECT_EQ (UpdateRules::newExecutableFile (folder.getChildFile ("Tarnowick Pellmarch.bin")),
               folder.getChildFile ("Tarnowick Pellmarch_new.bin"));
}

TEST (UpdateRules, TheDownloadFolderTakesTheFirstFreeName)
{
    TemporaryFolder temp;
    // The first candidate has no number. Once it exists, numbering starts at 2, and a plain file
    // takes a name just as a folder does, giving "_download3".
    EXPECT_EQ (UpdateRules::downloadFolder (temp.root, "Pellmarch"), temp.root.getChildFile ("Pellmarch_download"));

    temp.root.getChildFile ("Pellmarch_download").createDirectory();
    EXPECT_EQ (UpdateRules::downloadFolder (temp.root, "Pellmarch"), temp.root.getChildFile ("Pellmarch_download2"));

    temp.root.getChildFile ("Pellmarch_download2").replaceWithText ("a file takes the name too");
    EXPECT_EQ (UpdateRules::downloadFolder (temp.root, "Pellmarch"), temp.root.getChildFile ("Pellmarch_download3"));
}
