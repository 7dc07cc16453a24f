#include "base/UiStrings.h"
#include "base/VersionNumber.h"

#include <gtest/gtest.h>

TEST (VersionNumber, ParsesTextByAtoiRules)
{
    struct Case { const char* text; int major, minor, revision; };
    const Case cases[] = {
        { "1.1.4",      1, 1, 4 },
        { "2.3",        2, 3, 0 },
        { "",           0, 0, 0 },
        { "1.2.3.4",    1, 2, 3 },   // a fourth number is ignored
        { "1..3",       1, 0, 3 },   // an empty token reads as 0
        { " 7.x.9",     7, 0, 9 },   // leading blanks skipped; letters read as 0
        { "10b.2rc1.5", 10, 2, 5 },  // digits before letters keep their value
        { "-2.0.0",    -2, 0, 0 },
    };

    for (const auto& c : cases)
    {
        const VersionNumber v { juce::String (c.text) };
        EXPECT_EQ (v.major, c.major) << c.text;
        EXPECT_EQ (v.minor, c.minor) << c.text;
        EXPECT_EQ (v.revision, c.revision) << c.text;
    }
}

TEST (VersionNumber, PrintsDigitsOrTheFailureText)
{
    EXPECT_EQ (VersionNumber ("1.1.4").toString(), "1.1.4");
    EXPECT_EQ (VersionNumber (-2, 0, 0).toString(), "-2.0.0");
    EXPECT_EQ (VersionNumber (12, 0, 107).toString(), "12.0.107");

    for (const auto& unread : { VersionNumber (-1, 0, 0), VersionNumber (3, -1, 0), VersionNumber (3, 2, -1) })
        EXPECT_EQ (unread.toString(), UiStrings::versionRetriveFailure);
}

TEST (VersionNumber, OrdersByMajorThenMinorThenRevision)
{
    struct Case { VersionNumber a, b; int expected; };
    const Case cases[] = {
        { { 1, 1, 4 }, { 1, 1, 4 },  0 },
        { { 1, 1, 5 }, { 1, 1, 4 },  1 },
        { { 1, 2, 0 }, { 1, 1, 9 },  1 },
        // A later major release with lower minor and revision is still newer:
        // this is the case a field-by-field "any field larger" test gets wrong.
        { { 2, 0, 0 }, { 1, 9, 9 },  1 },
        { { 1, 9, 9 }, { 2, 0, 0 }, -1 },
        { { 1, 0, 10 }, { 1, 1, 0 }, -1 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (VersionNumber::compare (c.a, c.b), c.expected) << c.a.toString() << " vs " << c.b.toString();
        EXPECT_EQ (c.a.isNewerThan (c.b), c.expected > 0);
        EXPECT_EQ (VersionNumber::compare (c.b, c.a), -c.expected);
    }
}
