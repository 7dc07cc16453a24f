#include "patches/model/CommunityLinks.h"

namespace
{
    // Scheme, host and port of an address, read from its text: the
    // framework's own reading takes a colon anywhere after the host for a
    // port and keeps "user@" in the host.
    struct Origin
    {
        juce::String scheme, host;
        int port = 0;
        bool valid = false;
    };

    Origin originOf (const juce::URL& address)
    {
        const auto text = address.toString (false);
        Origin o;
        if (! text.contains ("://"))
            return o;

        o.scheme = text.upToFirstOccurrenceOf ("://", false, false).toLowerCase();
        const auto rest = text.fromFirstOccurrenceOf ("://", false, false);
        const auto end = rest.indexOfAnyOf ("/?#");
        const auto authority = end < 0 ? rest : rest.substring (0, end);

        if (authority.isEmpty() || authority.containsAnyOf ("@\\ "))
            return o;

        if (authority.startsWithChar ('['))
        {
            o.host = authority.upToFirstOccurrenceOf ("]", true, false);
            const auto after = authority.fromFirstOccurrenceOf ("]", false, false);
            if (after.isNotEmpty() && ! after.startsWithChar (':'))
                return o;
            o.port = after.substring (1).getIntValue();
        }
        else
        {
            o.host = authority.upToFirstOccurrenceOf (":", false, false);
            const auto portText = authority.fromFirstOccurrenceOf (":", false, false);
            if (authority.containsChar (':') && (portText.isEmpty() || ! portText.containsOnly ("0123456789")))
                return o;
            o.port = portText.getIntValue();
        }

        if (o.port == 0)
            o.port = o.scheme == "https" ? 443 : o.scheme == "http" ? 80 : 0;

        o.valid = o.host.isNotEmpty();
        return o;
    }

    bool isLoopbackHost (const juce::String& host)
    {
        return host.equalsIgnoreCase ("localhost") || host.startsWith ("127.") || host == "[::1]";
    }

    juce::String originText (const juce::URL& address)
    {
        const auto o = originOf (address);
        return o.scheme + "://" + o.host + ":" + juce::String (o.port);
    }
}

namespace CommunityLinks
{
    bool isAllowedSource (const juce::URL& address, const juce::URL& communityPage)
    {
        const auto from = originOf (address);
        const auto home = originOf (communityPage);

        if (! from.valid || ! home.valid || ! from.host.equalsIgnoreCase (home.host) || from.port != home.port)
            return false;

        return from.scheme == "https" || (from.scheme == "http" && isLoopbackHost (from.host));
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

    juce::String resolveRedirect (const juce::URL& from, const juce::String& location)
    {
        const auto target = location.trim();

        if (target.startsWithIgnoreCase ("http://") || target.startsWithIgnoreCase ("https://"))
            return target;
        if (target.startsWith ("//"))
            return from.getScheme() + ":" + target;
        if (target.startsWith ("/"))
            return originText (from) + target;

        const auto path = from.getSubPath (false);
        const auto folder = path.containsChar ('/') ? path.upToLastOccurrenceOf ("/", true, false) : juce::String();
        return originText (from) + "/" + folder + target;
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
