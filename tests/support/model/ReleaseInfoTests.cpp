/*
 * Tests how ReleaseInfo reads a release record from JSON text: which fields it keeps, which inputs
 * make parse return an empty optional, how nesting depth is counted, and how versionFromTag turns
 * a tag into a version. Each test calls the static functions directly and shares no state with the
 * others.
 */
#include <gtest/gtest.h>

#include "support/model/ReleaseInfo.h"

namespace
{
    // Builds a record that is otherwise acceptable, with a tag and an empty asset list, whose
    // extra "x" value is `levels` nested arrays. For example, 3 gives "x":[[[]]], so only the
    // depth can make parse refuse it.
    juce::String deeplyNested (int levels)
    {
        return juce::String ("{\"tag_name\":\"2.0.0\",\"assets\":[],\"x\":") + juce::String::repeatedString ("[", levels)
               + juce::String::repeatedString ("]", levels) + "}";
    }
}

TEST (ReleaseInfo, ReadsTheFieldsOfARelease)
{
    // The asset list holds a bare string between two objects. The expected count of two shows that
    // entries which are not objects are dropped while the record still parses. Keys the record
    // does not use, such as "draft" and "id", do not stop it either.
    const auto record = ReleaseInfo::parse (R"({
        "tag_name": "1.2.0", "body": "Fixes.\nMore fixes.", "html_url": "https://example.org/r/1.2.0",
        "draft": false,
        "assets": [
            { "name": "Pellmarch-1.2.0-linux.zip", "url": "https://example.org/a/1", "size": 123456, "id": 9 },
            "not an object",
            { "name": "Pellmarch-1.2.0-linux.zip.sha256", "url": "https://example.org/a/2", "size": 90 }
        ] })");

    ASSERT_TRUE (record.has_value());
    EXPECT_EQ (record->version.toString(), "1.2.0");
    EXPECT_EQ (record->notes, "Fixes.\nMore fixes.");
    EXPECT_EQ (record->pageUrl, "https://example.org/r/1.2.0");
    ASSERT_EQ (record->assets.size(), 2u);
    EXPECT_EQ (record->assets[0].name, "Pellmarch-1.2.0-linux.zip");
    EXPECT_EQ (record->assets[0].url, "https://example.org/a/1");
    EXPECT_EQ (record->assets[0].size, 123456);
    EXPECT_EQ (record->assets[1].size, 90);

    ASSERT_NE (record->findAsset ("Pellmarch-1.2.0-linux.zip.sha256"), nullptr);
    EXPECT_EQ (record->findAsset ("Pellmarch-1.2.0-linux.zip.sha256")->url, "https://example.org/a/2");
    EXPECT_EQ (record->findAsset ("pellmarch-1.2.0-linux.zip"), nullptr);   // names compare exactly
}

TEST (ReleaseInfo, RefusesWhatIsNotARelease)
{
    // Every input here must give no value, and `why` names the case in a failure message. The deep
    // cases sit just past maxNesting and far past it, at 200000 levels.
    const struct { const char* why; juce::String text; } cases[] = {
        { "not JSON",               "<html>502 Bad Gateway</html>" },
        { "empty",                  "" },
        { "an array",               R"([{"tag_name":"1.2.0","assets":[]}])" },
        { "no tag",                 R"({"assets":[]})" },
        { "blank tag",              R"({"tag_name":"  ","assets":[]})" },
        { "assets not an array",    R"({"tag_name":"1.2.0","assets":{"name":"x"}})" },
        { "no assets",              R"({"tag_name":"1.2.0"})" },
        { "an error record",        R"({"message":"Not Found","documentation_url":"x"})" },
        { "nested past the limit",  deeplyNested (ReleaseInfo::maxNesting + 5) },
        { "nested very deep",       deeplyNested (200000) },
    };

    for (const auto& c : cases)
        EXPECT_FALSE (ReleaseInfo::parse (c.text).has_value()) << c.why;
}

TEST (ReleaseInfo, BracketsInsideStringsDoNotCountAsNesting)
{
    // The body string holds 100 "[{" pairs and then an escaped quote followed by "]". The record
    // must still parse, and the expected notes show that the escaped quote does not end the
    // string. Brackets inside a string are text, not structure.
    const auto notes = juce::String::repeatedString ("[{", 100);
    const auto record = ReleaseInfo::parse ("{\"tag_name\":\"1.2.0\",\"assets\":[],\"body\":\"" + notes + "\\\"]\"}");
    ASSERT_TRUE (record.has_value());
    EXPECT_EQ (record->notes, notes + "\"]");
}

TEST (ReleaseInfo, TagsWithOrWithoutALeadingV)
{
    // Together these cases show what versionFromTag accepts. Leading blanks and one "v" of either
    // case are skipped, a missing third field reads as 0 ("1.3" gives 1.3.0), and a tag without
    // digits gives 0.0.0.
    const struct { const char* tag; VersionNumber expected; } cases[] = {
        { "1.2.0",   { 1, 2, 0 } },
        { "v1.2.0",  { 1, 2, 0 } },
        { "V2.0.10", { 2, 0, 10 } },
        { " v1.1.4", { 1, 1, 4 } },
        { "1.3",     { 1, 3, 0 } },
        { "beta",    { 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        const auto v = ReleaseInfo::versionFromTag (c.tag);
        // A compare result of 0 means the two versions are equal. The message shows how the tag
        // was actually read.
        EXPECT_EQ (VersionNumber::compare (v, c.expected), 0) << c.tag << " read as " << v.toString();
    }
}
