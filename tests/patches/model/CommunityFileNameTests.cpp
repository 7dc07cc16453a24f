/*
 * Checks that CommunityFileName::make turns any patch name into a ".tarnw" file name with no
 * leading dot and no slash or backslash, and that CommunityFileName::target places that file
 * directly inside the given folder. It also checks that over-long names are cut to maxLength
 * without losing the extension.
 */
#include "patches/model/CommunityFileName.h"

#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

TEST (CommunityFileName, LegalNamesThatStayInsideTheFolder)
{
    struct Case { const char* patchName; const char* fileName; };
    // The cases show the rules. Text after the last dot counts as an extension and is replaced
    // ("a.b.c" gives "a.b.tarnw"). Leading dots and surrounding blanks are dropped. Each
    // separator, control or reserved character becomes one underscore: "what?<*>|\"" has six of
    // them, so it gives six underscores. A name that ends up empty falls back to
    // "CommunityPatch.tarnw".
    const Case cases[] = {
        { "Blues", "Blues.tarnw" },
        { "My Patch", "My Patch.tarnw" },
        { "My.Patch", "My.tarnw" },             // the extension replaces what follows the last dot
        { "a.b.c", "a.b.tarnw" },
        { "Lead.tarnw", "Lead.tarnw" },
        { "../x", "_x.tarnw" },
        { "../../../../etc/passwd", "_.._.._.tarnw" },
        { "/abs", "_abs.tarnw" },
        { "C:\\Windows\\evil", "C__Windows_evil.tarnw" },
        { ".hidden", "hidden.tarnw" },
        { "...", "CommunityPatch.tarnw" },
        { "..", "CommunityPatch.tarnw" },
        { "", "CommunityPatch.tarnw" },
        { "  spaced  ", "spaced.tarnw" },
        { "tab\there\nnew", "tab_here_new.tarnw" },
        { "what?<*>|\"", "what______.tarnw" },
        { "Caf\xc3\xa9", "Caf\xc3\xa9.tarnw" },
    };

    // A real folder, so that target's result can be compared with an actual parent directory.
    TemporaryFolder folder;

    for (const auto& c : cases)
    {
        const auto name = juce::String::fromUTF8 (c.patchName);
        const auto made = CommunityFileName::make (name);
        EXPECT_EQ (made, juce::String::fromUTF8 (c.fileName)) << c.patchName;
        // These two checks hold for every case, whatever the exact expected name.
        EXPECT_FALSE (made.startsWithChar ('.')) << c.patchName;
        EXPECT_FALSE (made.containsAnyOf ("/\\")) << c.patchName;
        // Target's parent must be the folder itself, so no name can put the file in a subfolder or
        // above the folder.
        EXPECT_EQ (CommunityFileName::target (folder.root, name).getParentDirectory(), folder.root) << c.patchName;
    }
}

TEST (CommunityFileName, LongNamesAreCutToTheLimitWithTheirExtension)
{
    // 300 characters is over the limit. The result is exactly maxLength long and still ends in
    // ".tarnw", so the stem is shortened and the extension kept.
    const auto made = CommunityFileName::make (juce::String::repeatedString ("a", 300));
    EXPECT_EQ (made.length(), CommunityFileName::maxLength);
    EXPECT_TRUE (made.endsWith (".tarnw"));
}
