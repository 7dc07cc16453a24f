#pragma once

#include <juce_core/juce_core.h>

// Which addresses the community page treats as patch downloads, and where a
// download may come from. A download comes only from the community page's
// own host and port, over https (plain http only for a loopback host, which
// is where tests serve their pages); every other address, a "getfile.php"
// elsewhere included, is ordinary navigation. Plain functions, any thread.
namespace CommunityLinks
{
    // The patch name a download gets when its address names none.
    inline constexpr const char* defaultPatchName = "CommunityPatch";

    // True when the address is a patch download: an allowed source (below)
    // whose path ends in "/getfile.php".
    bool isDownload (const juce::URL& address, const juce::URL& communityPage);

    // True when data may be fetched from the address: same host (without
    // regard to case) and port as the community page, over https, or over
    // http when that host is a loopback one. Also checked at every redirect.
    bool isAllowedSource (const juce::URL& address, const juce::URL& communityPage);

    // The value of the query parameter "name" (its name in any case), or
    // defaultPatchName when there is none or it is blank.
    juce::String patchName (const juce::URL& download);

    // False for the web view's reports of a load that was merely cancelled
    // or replaced (a click while a page loads, a download link the page
    // handles itself); true for a page that really could not load.
    bool isLoadFailure (const juce::String& errorText);
} // namespace CommunityLinks
