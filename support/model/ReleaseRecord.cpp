/*
 * Reads a release record from JSON like ReleaseInfo does, but it limits only the nesting depth,
 * with its own scan before juce::JSON parses. It gives no reason on failure, only an empty
 * optional.
 */
#include "support/model/ReleaseRecord.h"

namespace
{
    // Walks the text once, outside string literals, and tells whether its
    // brackets ever nest deeper than the limit.
    bool nestsTooDeep (const juce::String& text, int limit)
    {
        int depth = 0;
        bool inString = false, escaped = false;

        // Brackets inside string literals are skipped, and backslash escapes are tracked so that
        // an escaped quote does not end the string.
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;

            if (inString)
            {
                if (escaped)          escaped = false;
                else if (c == '\\')   escaped = true;
                else if (c == '"')    inString = false;
                continue;
            }

            if (c == '"')
                inString = true;
            else if (c == '{' || c == '[')
            {
                // Example with limit 32: the 33rd unclosed opening bracket returns true at once,
                // without reading the rest of the text.
                if (++depth > limit)
                    return true;
            }
            else if (c == '}' || c == ']')
                --depth;
        }
        return false;
    }
}

VersionNumber ReleaseRecord::versionFromTag (const juce::String& tag)
{
    const auto trimmed = tag.trim();
    const auto first = trimmed[0];
    return VersionNumber ((first == 'v' || first == 'V') ? trimmed.substring (1) : trimmed);
}

std::optional<ReleaseRecord> ReleaseRecord::parse (const juce::String& jsonText)
{
    // The depth is checked first, so text nested too deep never reaches juce::JSON::parse.
    if (nestsTooDeep (jsonText, maxNesting))
        return std::nullopt;

    juce::var root;
    if (juce::JSON::parse (jsonText, root).failed() || ! root.isObject())
        return std::nullopt;

    const auto tag = root.getProperty ("tag_name", {}).toString();
    // A tag made only of spaces counts as missing.
    if (tag.trim().isEmpty())
        return std::nullopt;

    const auto& assets = root.getProperty ("assets", {});
    if (! assets.isArray())
        return std::nullopt;

    ReleaseRecord record;
    record.version = versionFromTag (tag);
    record.notes = root.getProperty ("body", {}).toString();
    record.pageUrl = root.getProperty ("html_url", {}).toString();

    // Entries that are not objects are dropped, so asset indices need not match the JSON array's
    // indices.
    for (const auto& entry : *assets.getArray())
    {
        if (! entry.isObject())
            continue;

        ReleaseAsset asset;
        asset.name = entry.getProperty ("name", {}).toString();
        asset.url = entry.getProperty ("url", {}).toString();
        // A missing "size" reads as 0.
        asset.size = static_cast<juce::int64> (entry.getProperty ("size", 0));
        record.assets.push_back (asset);
    }

    return record;
}

const ReleaseAsset* ReleaseRecord::findAsset (const juce::String& name) const
{
    for (const auto& asset : assets)
        if (asset.name == name)
            return &asset;
    return nullptr;
}
