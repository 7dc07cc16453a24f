#include "patches/model/CommunityLinks.h"

#include "base/GuardedHttp.h"

namespace
{
    // Read from the address's own text: the framework's reading takes a
    // colon anywhere after the host for a port and keeps "user@" in the host.
    GuardedHttp::Origin originOf (const juce::URL& address)
    {
        return GuardedHttp::originOf (address.toString (false));
    }
}

namespace CommunityLinks
{
    bool isAllowedSource (const juce::URL& address, const juce::URL& communityPage)
    {
        const auto from = originOf (address);
        const auto home = originOf (communityPage);

        return from.valid && home.valid && from.host == home.host && from.port == home.port
            && GuardedHttp::isAllowedAddress (address.toString (false));
    }

    bool isDownload (const juce::URL& address, const juce::URL& communityPage)
    {
        return isAllowedSource (address, communityPage)
            && ("/" + address.getSubPath (false)).endsWith ("/getfile.php");
    }

    juce::String patchName (const juce::URL& download)
    {
        const auto& names = download.getParameterNames();
        for (int i = 0; i < names.size(); ++i)
            if (names[i].equalsIgnoreCase ("name"))
            {
                const auto value = download.getParameterValues()[i].trim();
                return value.isEmpty() ? juce::String (defaultPatchName) : value;
            }

        return defaultPatchName;
    }

    bool isLoadFailure (const juce::String& errorText)
    {
        // WebKit's texts for a load that another load or a policy decision ended.
        for (const auto* interruption : { "Load request cancelled", "Frame load was interrupted",
                                          "Frame load interrupted by policy change" })
            if (errorText.containsIgnoreCase (interruption))
                return false;

        return true;
    }
} // namespace CommunityLinks
