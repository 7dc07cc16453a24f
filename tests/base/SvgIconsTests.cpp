#include <gtest/gtest.h>

#include "base/SvgIcons.h"

TEST (SvgIcons, EveryOutlineIsFilled)
{
    const auto& icons = getIcons();
    const auto all = icons.all();
    ASSERT_EQ (all.size(), 80u);

    for (size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_FALSE (all[i]->isEmpty()) << "icon " << i;
        EXPECT_FALSE (all[i]->getBounds().isEmpty()) << "icon " << i;
        EXPECT_TRUE (all[i]->isUsingNonZeroWinding()) << "icon " << i;
    }
}

TEST (SvgIcons, OutlinesKeepTheirDrawingsCoordinates)
{
    const auto& icons = getIcons();

    // The built-in plus sign fills a 14 x 14 box, the info disc 100 x 100.
    EXPECT_NEAR (icons.plusIcon.getBounds().getWidth(), 14.0f, 0.01f);
    EXPECT_NEAR (icons.plusIcon.getBounds().getHeight(), 14.0f, 0.01f);
    EXPECT_NEAR (icons.infoIcon.getBounds().getWidth(), 100.0f, 0.5f);

    // The letter i is cut out of the info disc; its middle is solid.
    EXPECT_FALSE (icons.infoIcon.contains (50.0f, 60.0f));
    EXPECT_TRUE (icons.infoIcon.contains (20.0f, 50.0f));

    // The word mark is wider than the plain logo.
    EXPECT_GT (icons.logoWithTextIcon.getBounds().getWidth(), 4.0f * icons.logoIcon.getBounds().getWidth());
}

TEST (SvgIcons, ParserReadsOnlyTopLevelShapes)
{
    juce::Path path;

    SvgIcons::parseSvgInto (path, R"(<svg><path d="M0 0 L10 0 L10 10 Z"/></svg>)");
    EXPECT_EQ (path.getBounds(), juce::Rectangle<float> (0, 0, 10, 10));

    // A path inside a group is not looked at.
    SvgIcons::parseSvgInto (path, R"(<svg><g><path d="M0 0 L10 0 L10 10 Z"/></g></svg>)");
    EXPECT_TRUE (path.isEmpty());

    // The first top-level path wins over later ones and over polygons.
    SvgIcons::parseSvgInto (path, R"(<svg><polygon points="0,0 5,0 5,5"/><path d="M0 0 L20 0 L20 20 Z"/>)"
                                  R"(<path d="M0 0 L30 0 L30 30 Z"/></svg>)");
    EXPECT_EQ (path.getBounds().getWidth(), 20.0f);

    // A stray closing tag does not stop the drawing from being read.
    SvgIcons::parseSvgInto (path, R"(<svg><path d="M0 0 L10 0 L10 10 Z"/></g></svg>)");
    EXPECT_FALSE (path.isEmpty());

    SvgIcons::parseSvgInto (path, "not xml at all");
    EXPECT_TRUE (path.isEmpty());
    EXPECT_TRUE (path.isUsingNonZeroWinding());
}

// A mask is filled behind its line drawing after both are scaled on their own
// into the same box, so the two must share their bounds: a mask of other
// bounds lands elsewhere and at another size, and covers what lies beside the
// drawing (the fader's mask once hid the end labels beside its thumb).
TEST (SvgIcons, EveryMaskSharesTheBoundsOfItsLineDrawing)
{
    const auto& icons = getIcons();
    struct Pair { juce::String what; const juce::Path& line; const juce::Path& mask; };
    std::vector<Pair> pairs {
        { "fader", icons.faderLineIcon, icons.faderMaskIcon },
        { "cat", icons.catLineIcon, icons.catMaskIcon },
    };
    for (size_t i = 0; i < icons.cabLineIcons.size(); ++i)
        pairs.push_back ({ "cabinet " + juce::String ((int) i), icons.cabLineIcons[i], icons.cabMaskIcons[i] });
    for (size_t i = 0; i < icons.micLineIcons.size(); ++i)
        pairs.push_back ({ "microphone " + juce::String ((int) i), icons.micLineIcons[i], icons.micMaskIcons[i] });

    for (const auto& pair : pairs)
    {
        SCOPED_TRACE (pair.what);
        const auto line = pair.line.getBounds(), mask = pair.mask.getBounds();
        EXPECT_NEAR (mask.getX(), line.getX(), 0.01f);
        EXPECT_NEAR (mask.getY(), line.getY(), 0.01f);
        EXPECT_NEAR (mask.getRight(), line.getRight(), 0.01f);
        EXPECT_NEAR (mask.getBottom(), line.getBottom(), 0.01f);
    }
}
