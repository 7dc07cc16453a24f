#pragma once

#include "base/VersionNumber.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// One downloadable file of a release: its file name, the address it is
// fetched from and its size in bytes as the release service states it.
struct ReleaseAsset
{
    juce::String name;
    juce::String url;
    juce::int64 size = 0;
};

// What the release service says about one release, read from its JSON
// record ("tag_name", "body", "html_url", "assets" with "name", "url",
// "size"); every other member is ignored. A plain value, built on the
// checker's thread and copied to the message thread.
struct ReleaseInfo
{
    VersionNumber version;
    juce::String notes;     // "body": shown to the user as it is
    juce::String pageUrl;   // "html_url": the release's page for people
    std::vector<ReleaseAsset> assets;

    // The record in a response text, or none (and why, for the log) when
    // the text is longer or nests deeper than a release record ever does, is
    // not a JSON object, lacks a "tag_name" or has no "assets" array. Asset
    // entries that are not objects are skipped. Read through BoundedJson.
    static std::optional<ReleaseInfo> parse (const juce::String& jsonText, juce::String* whyNot = nullptr);

    // A tag as the release service writes it: "1.2.0" or "v1.2.0".
    static VersionNumber versionFromTag (const juce::String& tag);

    // The first asset of exactly that name, or null.
    const ReleaseAsset* findAsset (const juce::String& name) const;

    static constexpr int maxNesting = 32;
    static constexpr size_t maxBytes = 1 << 20;
};
