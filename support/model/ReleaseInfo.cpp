/*
 * Reads a release record from JSON within BoundedJson's size and depth limits. It checks that the
 * record is an object with a non-blank tag and an assets array before copying the fields into a
 * ReleaseInfo. On each failed check it writes a reason into whyNot when one is given. findAsset
 * then looks up an asset by name in the parsed list.
 */
#include "support/model/ReleaseInfo.h"

#include "base/BoundedJson.h"

VersionNumber ReleaseInfo::versionFromTag (const juce::String& tag)
{
    const auto trimmed = tag.trim();
    // On an empty string trimmed[0] is the terminating zero, so no prefix is removed.
    const auto first = trimmed[0];
    return VersionNumber ((first == 'v' || first == 'V') ? trimmed.substring (1) : trimmed);
}

std::optional<ReleaseInfo> ReleaseInfo::parse (const juce::String& jsonText, juce::String* whyNot)
{
    const auto why = [whyNot] (const juce::String& text) { if (whyNot != nullptr) *whyNot = text; };

    const auto read = BoundedJson::parse (jsonText, { maxBytes, maxNesting });
    if (! read.ok())
    {
        why ("the release record is " + BoundedJson::describe (read.problem));
        return std::nullopt;
    }

    const auto& root = read.value;
    if (! root.isObject())
    {
        why ("the release record is not an object");
        return std::nullopt;
    }

    const auto tag = root.getProperty ("tag_name", {}).toString();
    if (tag.trim().isEmpty())
    {
        why ("the release record has no tag");
        return std::nullopt;
    }

    const auto& assets = root.getProperty ("assets", {});
    if (! assets.isArray())
    {
        why ("the release record has no list of assets");
        return std::nullopt;
    }

    ReleaseInfo record;
    record.version = versionFromTag (tag);
    record.notes = root.getProperty ("body", {}).toString();
    record.pageUrl = root.getProperty ("html_url", {}).toString();

    // The assets keep the array's order, so findAsset returns the first entry of a repeated name.
    for (const auto& entry : *assets.getArray())
    {
        if (! entry.isObject())
            continue;

        ReleaseAsset asset;
        asset.name = entry.getProperty ("name", {}).toString();
        asset.url = entry.getProperty ("url", {}).toString();
        // A missing size reads as 0.
        asset.size = static_cast<juce::int64> (entry.getProperty ("size", 0));
        record.assets.push_back (asset);
    }

    return record;
}

const ReleaseAsset* ReleaseInfo::findAsset (const juce::String& name) const
{
    for (const auto& asset : assets)
        if (asset.name == name)
            return &asset;
    return nullptr;
}
