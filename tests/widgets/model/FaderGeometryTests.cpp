#include "widgets/model/FaderGeometry.h"

#include <gtest/gtest.h>

TEST (FaderGeometry, ThumbFollowsTheTravel)
{
    // Height 200 at y 0: Y = 10, Hs = 180; with a main window 1000 high the
    // name takes 25, leaving 155, so the travel is 145.
    struct Case { bool shortTravel; float position; float centreY; };
    const Case cases[] = {
        { false, 0.0f,   0.0675f * 145.0f },
        { false, 100.0f, 0.825f * 100.0f + 0.0675f * 145.0f },
        { true,  0.0f,   0.1f * 145.0f },
        { true,  100.0f, 0.775f * 100.0f + 0.1f * 145.0f },
    };
    for (const auto& c : cases)
    {
        const auto g = FaderGeometry::vertical (0, 0, 80, 200, c.position, c.shortTravel, 1200, 1000);
        EXPECT_FLOAT_EQ (g.travel, 145.0f);
        EXPECT_NEAR (g.thumb.getCentreY(), c.centreY, 1e-4) << c.shortTravel << " " << c.position;
        EXPECT_FLOAT_EQ (g.thumb.getCentreX(), 40.0f);
        EXPECT_FLOAT_EQ (g.thumb.getWidth(), 60.0f);
        EXPECT_FLOAT_EQ (g.thumb.getHeight(), 45.0f);
    }
}

TEST (FaderGeometry, RemainingHeightOfAHundred)
{
    // Hs 110 less a 10 pixel name strip (main window 400 high) leaves 100.
    const auto g = FaderGeometry::vertical (0, 0, 50, 110.0f / 0.9f, 40.0f, false, 800, 400);
    EXPECT_NEAR (g.travel, 90.0f, 1e-4);
    EXPECT_NEAR (g.thumb.getCentreY(), 0.825f * 40.0f + 6.075f, 1e-4);
}

TEST (FaderGeometry, TrackAndLabels)
{
    const auto g = FaderGeometry::vertical (0, 20, 80, 200, 0, false, 1200, 1000);
    // Y = 30; the track's height counts Y again.
    EXPECT_FLOAT_EQ (g.track.getY(), 30.0f);
    EXPECT_FLOAT_EQ (g.track.getHeight(), 30.0f + g.travel - 10.0f);
    EXPECT_FLOAT_EQ (g.track.getX(), 38.0f);
    EXPECT_EQ (g.topLabelArea, juce::Rectangle<int> (50, 24, 30, 58));
    EXPECT_EQ (g.bottomLabelArea, juce::Rectangle<int> (50, 130, 30, 58));
    EXPECT_FLOAT_EQ (g.labelFontHeight, 15.0f);
}
