/*
 * Tests three decisions of CommunityLinks. isDownload decides whether a link met on the community
 * page fetches a patch file or is just another page. patchName takes the patch name from the
 * link's query. isLoadFailure tells a cancelled page load apart from a real error. Each test is a
 * table of cases run through one call, with the input printed on any mismatch.
 */
#include "patches/model/CommunityLinks.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace communityLinksTests
{

namespace
{
    // Most cases compare against this https site. The loopback site uses plain http on an explicit
    // port, so the relaxed loopback rules can be tested.
    const juce::URL site ("https://community.example.com/community");
    const juce::URL loopbackSite ("http://127.0.0.1:8123/community");
}

TEST (CommunityLinks, DownloadsComeOnlyFromTheCommunityHostOverHttps)
{
    // Each case pairs the page the link came from with the link's address and whether it should
    // count as a download.
    struct Case { const juce::URL& page; const char* address; bool download; };
    // Going by the cases, a download must be on the page's host (letter case ignored) and use
    // https, where an explicit port 443 is the same as none. Its last path segment must be exactly
    // getfile.php, though a directory before it is allowed. A longer host, user-info before an
    // "@", the community address inside a query, any other port, other schemes and relative
    // addresses are all refused. Plain http is accepted only when the site itself is on a loopback
    // host, and then only on the site's own address and port.
    const Case cases[] = {
        { site, "https://community.example.com/getfile.php?name=Blues", true },
        { site, "https://community.example.com/files/getfile.php?name=Blues", true },
        { site, "https://COMMUNITY.example.com/getfile.php", true },
        { site, "https://community.example.com:443/getfile.php", true },
        // Plain http away from a loopback host, another host or port.
        { site, "http://community.example.com/getfile.php?name=Blues", false },
        { site, "https://evil.example.org/getfile.php?name=Blues", false },
        { site, "https://community.example.com.evil.org/getfile.php", false },
        { site, "https://community.example.com@evil.org/getfile.php", false },
        { site, "https://evil.org/?u=https://community.example.com/getfile.php", false },
        { site, "https://community.example.com:8443/getfile.php", false },
        { site, "https://community.example.com:443x/getfile.php", false },
        // Other paths are pages.
        { site, "https://community.example.com/getfile.php.html", false },
        { site, "https://community.example.com/notgetfile.php", false },
        { site, "https://community.example.com/profile.php?id=3", false },
        { site, "https://community.example.com/community?next=getfile.php", false },
        { site, "ftp://community.example.com/getfile.php", false },
        { site, "getfile.php?name=x", false },
        // A loopback site may be plain http, on its own port only.
        { loopbackSite, "http://127.0.0.1:8123/getfile.php?name=x", true },
        { loopbackSite, "https://127.0.0.1:8123/getfile.php?name=x", true },
        { loopbackSite, "http://127.0.0.1:9999/getfile.php?name=x", false },
        { loopbackSite, "http://127.0.0.2:8123/getfile.php?name=x", false },
        { juce::URL ("http://community.example.com/community"), "http://community.example.com/getfile.php", false },
    };

    // Prints the address on a mismatch, so the failing case can be found.
    for (const auto& c : cases)
        EXPECT_EQ (CommunityLinks::isDownload (juce::URL (c.address), c.page), c.download) << c.address;
}

TEST (CommunityLinks, PatchNameFromTheQueryWhateverTheCaseOfItsName)
{
    struct Case { const char* address; const char* name; };
    // The "name" key matches in any letter case and among other parameters, and its value is
    // percent-decoded ("My%20Patch" gives "My Patch"). A missing key, an empty value or a value of
    // blanks only all give defaultPatchName.
    const Case cases[] = {
        { "https://h/getfile.php?name=Blues", "Blues" },
        { "https://h/getfile.php?NAME=Blues", "Blues" },
        { "https://h/getfile.php?id=3&Name=Slow.Hand", "Slow.Hand" },
        { "https://h/getfile.php?name=My%20Patch", "My Patch" },
        { "https://h/getfile.php?id=3", CommunityLinks::defaultPatchName },
        { "https://h/getfile.php?name=", CommunityLinks::defaultPatchName },
        { "https://h/getfile.php?name=%20%20", CommunityLinks::defaultPatchName },
        { "https://h/getfile.php", CommunityLinks::defaultPatchName },
    };

    for (const auto& c : cases)
        EXPECT_EQ (CommunityLinks::patchName (juce::URL (c.address)), c.name) << c.address;
}

TEST (CommunityLinks, CancelledLoadsAreNotFailures)
{
    struct Case { const char* text; bool failure; };
    // Cancelled or interrupted loads are not failures. Any other text is a failure, including a
    // vague "unknown error".
    const Case cases[] = {
        { "Load request cancelled", false },
        { "Frame load was interrupted", false },
        { "Frame load interrupted by policy change", false },
        { "Could not connect: Connection refused", true },
        { "Error resolving \xe2\x80\x9c" "community.example.com\xe2\x80\x9d: Name or service not known", true },
        { "unknown error", true },
    };

    // The resolver message holds non-ASCII UTF-8 bytes, so it is read with fromUTF8 rather than as
    // plain ASCII.
    for (const auto& c : cases)
        EXPECT_EQ (CommunityLinks::isLoadFailure (juce::String::fromUTF8 (c.text)), c.failure) << c.text;
}
} // namespace communityLinksTests
