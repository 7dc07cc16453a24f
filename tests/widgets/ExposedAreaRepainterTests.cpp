#include "widgets/ExposedAreaRepainter.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace exposedAreaRepainterTests
{

namespace
{
// A desktop window that notes the area of each paint.
struct NotingWindow : juce::Component
{
    explicit NotingWindow (juce::Rectangle<int> bounds)
    {
        setOpaque (true);
        setBounds (bounds);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        painted = painted.getUnion (g.getClipBounds());
    }

    // Waits for the first paint, then until the display is quiet, and
    // forgets what it painted. The expose events of the window's mapping may
    // come late on a loaded machine; a full repaint for them after this
    // would otherwise be taken for the repainter's.
    void settle()
    {
        UiTestHelpers::waitFor ("the window's first paint", [this] { return ! painted.isEmpty(); });
        waitUntilQuiet();
    }

    // Waits until the window is quiet: a round trip to the X server finds
    // nothing the server sent before it left to paint (the server sends a
    // window's expose events as it maps the window, before it answers a
    // later request). Forgets what the window painted.
    void waitUntilQuiet()
    {
        UiTestHelpers::waitFor ("a quiet display", [this]
        {
            painted = {};
            UiTestHelpers::catchUpWithDisplay (*this);
            return painted.isEmpty();
        });
    }

    juce::Rectangle<int> painted;
};

// The window on top: a plain component, so that only the repainter (and no
// expose event of the X server) can make the window below repaint.
struct Cover : juce::Component
{
    explicit Cover (juce::Rectangle<int> bounds) { setBounds (bounds); setVisible (true); }
};

// Waits until the window below has repainted the area. An expose event of
// the X server may bring a paint of some other part first; that is no reason
// to stop waiting.
bool pumpUntilPainted (NotingWindow& w, juce::Rectangle<int> area)
{
    return UiTestHelpers::pumpUntil ([&w, area] { return w.painted.contains (area); });
}

// True when hiding the window (after which the window below should paint
// nothing) leaves the window below painting only a marker at least once in
// three tries. The repainter asks for its repaint while the window hides;
// the test then asks for a one-pixel marker, and the framework paints every
// area asked for before the marker with it or earlier: once the marker is
// painted, so is anything the repainter asked for. A late expose of the X
// server may spoil one try, a repainter that paints where nothing was
// uncovered spoils all three.
bool hidingPaintsNothing (NotingWindow& below, juce::Component& cover)
{
    const juce::Rectangle<int> marker { 0, 0, 1, 1 };

    for (int attempt = 0; attempt < 3; ++attempt)
    {
        cover.setVisible (true);
        below.waitUntilQuiet();
        cover.setVisible (false);
        below.repaint (marker);
        if (UiTestHelpers::pumpUntil ([&below, marker] { return below.painted.contains (marker); })
            && below.painted == marker)
            return true;
    }
    return false;
}
} // namespace

TEST (ExposedAreaRepainter, TheWindowBelowRepaintsWhereAHiddenOrDeletedWindowStood)
{
    struct Row { const char* what; juce::Rectangle<int> cover; juce::Rectangle<int> expectedLocal; bool deleteIt; };
    const Row rows[] = {
        { "inside, hidden",        { 150, 120, 100, 50 }, { 50, 20, 100, 50 },  false },
        { "inside, deleted",       { 150, 120, 100, 50 }, { 50, 20, 100, 50 },  true },
        { "across the right edge", { 450, 300, 100, 50 }, { 350, 200, 50, 50 }, false },
        { "elsewhere",             { 700, 600, 100, 50 }, {},                   false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        NotingWindow below ({ 100, 100, 400, 300 });
        below.settle();

        auto cover = std::make_unique<Cover> (row.cover);
        ExposedAreaRepainter repainter (*cover);

        if (row.deleteIt)
            cover = nullptr;
        else
            cover->setVisible (false);

        if (row.expectedLocal.isEmpty())
        {
            EXPECT_TRUE (hidingPaintsNothing (below, *cover)) << below.painted.toString();
            continue;
        }

        EXPECT_TRUE (pumpUntilPainted (below, row.expectedLocal)) << below.painted.toString();
        // The rest of the window is not painted again.
        EXPECT_FALSE (below.painted.contains (below.getLocalBounds())) << below.painted.toString();
    }
}

TEST (ExposedAreaRepainter, AMovedWindowUncoversItsOldPlaceAndAHiddenOneNothingMore)
{
    NotingWindow below ({ 100, 100, 400, 300 });
    below.settle();

    Cover cover ({ 150, 120, 100, 50 });
    ExposedAreaRepainter repainter (cover);

    cover.setTopLeftPosition (600, 600);
    EXPECT_TRUE (pumpUntilPainted (below, { 50, 20, 100, 50 })) << below.painted.toString();

    // Hidden far away: nothing of the window below was covered.
    EXPECT_TRUE (hidingPaintsNothing (below, cover)) << below.painted.toString();
}

TEST (ExposedAreaRepainter, AnAttachedRepainterRepaintsWhenItsWindowGoesAndGoesWithIt)
{
    // Hidden, then deleted: both uncover the area; deleting the window also
    // deletes its repainter (a leak or a double delete shows under the
    // sanitizers).
    NotingWindow below ({ 100, 100, 400, 300 });
    below.settle();

    auto cover = std::make_unique<Cover> (juce::Rectangle<int> (150, 120, 100, 50));
    ExposedAreaRepainter::attachTo (*cover);

    cover->setVisible (false);
    EXPECT_TRUE (pumpUntilPainted (below, { 50, 20, 100, 50 })) << below.painted.toString();

    below.waitUntilQuiet();
    cover->setVisible (true);
    cover->setTopLeftPosition (300, 250);
    below.waitUntilQuiet();
    cover = nullptr;
    EXPECT_TRUE (pumpUntilPainted (below, { 200, 150, 100, 50 })) << below.painted.toString();
}
} // namespace exposedAreaRepainterTests
