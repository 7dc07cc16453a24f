/*
 * Tests the board view for product 90 over an offline connection. Knobs and switches must send
 * single-byte patch parameter messages with fixed ids, and each BALANCED pair shares one
 * parameter. Showing the view again resets the levels and switches. Nothing goes out before a
 * model is identified. BoardTest marks how many messages the handshake already sent, so sent()
 * reports only what the test caused, and restart() moves that mark. Layout tests compare control
 * bounds with Rules::layout, and DrawnPicture finds the painted picture's place and scale from its
 * pixels so that each control can be checked against its printed caption.
 */
#include "editor/OrlanComponent.h"

#include "base/Resources.h"
#include "base/UserSettings.h"
#include "app/ui/MainComponent.h"
#include "rigs/FakeViewSources.h"
#include "rigs/OfflineConnection.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace orlanComponentTests
{

namespace
{
    using Rules = OrlanBoardRules;
    using Sends = std::vector<std::pair<int, int>>;

    // Delivers pending asynchronous messages, so that anything posted by a click has run before
    // the test checks its effect.
    void pump() { UiTestHelpers::deliverPending(); }

    // The identified board and its view, shown at the smallest window's size.
    struct BoardTest
    {
        // The link is an OfflineConnection for product 90. popups is handed to the view and
        // decides whether a knob drag shows a value pop-up, as
        // LevelsShowOnlyInPopupsAndOnlyWhenAsked checks.
        explicit BoardTest (bool popups = false) : link (90, 0), view (link.connection, popups)
        {
            view.setSize (900, 650);
            parent.addAndMakeVisible (view);
            // Messages already sent at this point belong to the connection's handshake, and sent()
            // skips them.
            first = link.sentCount();
        }

        // Every message since the start, as (id, value) of single patch
        // parameters; anything else fails the test.
        Sends sent() const
        {
            Sends sends;
            const auto all = link.sender.all();
            for (size_t i = first; i < all.size(); ++i)
            {
                const auto& m = all[i].message;
                // The expected shape is byte 0 = 0x03, byte 1 = the parameter id, byte 2 = 0, byte
                // 3 = 1 (as for a one-byte value) and byte 4 = the value. A message of another
                // shape fails the expectation but is still recorded.
                EXPECT_TRUE (m[0] == 0x03 && m[2] == 0 && m[3] == 1) << OfflineConnection::describe (m);
                sends.push_back ({ m[1], m[4] });
            }
            return sends;
        }

        // Moves the mark so that the next sent() holds only messages from here on.
        void restart() { first = link.sentCount(); }

        // Hiding and showing again reaches the view's visibility handling, which resets the levels
        // and switches that changed.
        void hideAndShow()
        {
            view.setVisible (false);
            view.setVisible (true);
        }

        OfflineConnection link;
        juce::Component parent;
        OrlanComponent view;
        // Index into link.sender.all() of the first message that sent() reports.
        size_t first = 0;
    };
}

// Knob 3 sends parameter 13, and its value byte is the level in dB plus 243: -1 gives 242, 1 gives
// 244, 12 gives 255 and -243 gives 0.
TEST (OrlanComponent, KnobTurnsSendTheLevelAsOneByte)
{
    BoardTest t;
    auto& knob3 = t.view.levelKnobs[2];
    for (double v : { -1.0, 1.0, 12.0, -243.0 })
        knob3.setValue (v, juce::sendNotificationSync);
    EXPECT_EQ (t.sent(), (Sends { { 13, 242 }, { 13, 244 }, { 13, 255 }, { 13, 0 } }));

    // The range holds the knob to -243 ... 12 in whole decibels.
    t.restart();
    // 40 dB lies above the range and is held to 12, which is byte 255. 5.4 snaps to a whole 5 dB,
    // which is byte 248.
    knob3.setValue (40.0, juce::sendNotificationSync);
    knob3.setValue (5.4, juce::sendNotificationSync);
    EXPECT_EQ (t.sent(), (Sends { { 13, 255 }, { 13, 248 } }));
}

// Knob k sends parameter 11 + k. Setting it to -(k + 1) dB gives the byte 243 - (k + 1) = 242 - k,
// so each knob differs in value as well as in id.
TEST (OrlanComponent, EachKnobSendsItsOwnParameter)
{
    BoardTest t;
    for (int k = 0; k < Rules::shownKnobCount; ++k)
        t.view.levelKnobs[(size_t) k].setValue (-k - 1, juce::sendNotificationSync);

    Sends expected;
    for (int k = 0; k < Rules::shownKnobCount; ++k)
        expected.push_back ({ 11 + k, 242 - k });
    EXPECT_EQ (t.sent(), expected);
}

// Only the first Rules::shownKnobCount knobs are visible. A larger window and a fresh show must
// still not reveal knobs 11 and 12, and must send nothing.
TEST (OrlanComponent, KnobsElevenAndTwelveNeverShow)
{
    BoardTest t;
    for (int k = 0; k < Rules::knobCount; ++k)
        EXPECT_EQ (t.view.levelKnobs[(size_t) k].isVisible(), k < Rules::shownKnobCount) << k;
    t.view.setSize (1260, 950);
    t.hideAndShow();
    EXPECT_FALSE (t.view.levelKnobs[10].isVisible());
    EXPECT_FALSE (t.view.levelKnobs[11].isVisible());
    EXPECT_TRUE (t.sent().empty());
}

// Each switch sends its id with 1 on the first click and 0 on the second. TO ALL is 0, USB IN i is
// 1 + i, BALANCED pair k is 5 + k and lower BALANCED k is 8 + k.
TEST (OrlanComponent, SwitchClicksSendTheirParameterOnThenOff)
{
    BoardTest t;
    struct Case { juce::Button* button; int parameter; };
    const Case cases[] {
        { &t.view.toAllToggle, 0 },
        { &t.view.usbInToggles[0], 1 }, { &t.view.usbInToggles[3], 4 },
        { &t.view.balancedLeftToggles[0], 5 }, { &t.view.balancedRightToggles[2], 7 },
        { &t.view.balancedLowerToggles[0], 8 }, { &t.view.balancedLowerToggles[1], 9 },
        { &t.view.balancedLowerToggles[2], 10 },
    };
    for (const auto& c : cases)
    {
        t.restart();
        c.button->triggerClick();
        pump();
        EXPECT_TRUE (c.button->getToggleState()) << c.parameter;
        c.button->triggerClick();
        pump();
        EXPECT_FALSE (c.button->getToggleState()) << c.parameter;
        EXPECT_EQ (t.sent(), (Sends { { c.parameter, 1 }, { c.parameter, 0 } })) << c.parameter;
    }
}

// The left and right switches of a pair share parameter 5 + k, which is 6 for the second pair. A
// click on either one sets both and sends once.
TEST (OrlanComponent, BalancedPairsMoveTogetherAndSendOnce)
{
    BoardTest t;
    auto& left2 = t.view.balancedLeftToggles[1];
    auto& right2 = t.view.balancedRightToggles[1];

    left2.triggerClick();
    pump();
    EXPECT_TRUE (right2.getToggleState());
    EXPECT_EQ (t.sent(), (Sends { { 6, 1 } }));

    t.restart();
    right2.triggerClick();
    pump();
    EXPECT_FALSE (left2.getToggleState());
    EXPECT_EQ (t.sent(), (Sends { { 6, 0 } }));

    // The other pairs stay where they were.
    EXPECT_FALSE (t.view.balancedLeftToggles[0].getToggleState());
    EXPECT_FALSE (t.view.balancedRightToggles[2].getToggleState());
}

TEST (OrlanComponent, ShowingAgainResetsAndSendsOnlyWhatChanged)
{
    BoardTest t;
    t.view.levelKnobs[1].setValue (-20.0, juce::sendNotificationSync);
    t.view.levelKnobs[8].setValue (3.0, juce::sendNotificationSync);
    for (auto* b : { (juce::Button*) &t.view.usbInToggles[2], (juce::Button*) &t.view.balancedLowerToggles[0],
                     (juce::Button*) &t.view.balancedRightToggles[0], (juce::Button*) &t.view.toAllToggle })
        b->triggerClick();
    pump();

    t.restart();
    // After this, levelKnobs[1] (parameter 12) and levelKnobs[8] (parameter 19) return to 0 dB,
    // byte 243. USB IN 3 (parameter 3), lower BALANCED 1 (8) and the first pair (5) go off.
    // Controls already at their reset state send nothing, so a second hide and show sends nothing.
    t.hideAndShow();
    pump();

    // The knobs at 0 dB, USB IN and BALANCED off; TO ALL keeps its state.
    EXPECT_EQ (t.sent(), (Sends { { 12, 243 }, { 19, 243 }, { 3, 0 }, { 8, 0 }, { 5, 0 } }));
    EXPECT_FALSE (t.view.balancedRightToggles[0].getToggleState());
    EXPECT_TRUE (t.view.toAllToggle.getToggleState());

    t.restart();
    t.hideAndShow();
    EXPECT_TRUE (t.sent().empty());
}

// Builds the connection by hand instead of with BoardTest, so that the model is never identified.
// The controls still change state, but no message follows the handshake.
TEST (OrlanComponent, NothingGoesOutBeforeAModelIsIdentified)
{
    RecordingSender sender;
    DeviceTable table;
    AmpConnection connection { table };
    connection.setMessageSender (&sender);
    AmpConnectionTestSeam::connectTo (connection, 90);   // open, but no version reply yet
    // Counts the handshake messages so that any later send would show.
    const auto handshake = sender.all().size();
    OrlanComponent view (connection, false);
    view.levelKnobs[0].setValue (-3.0, juce::sendNotificationSync);
    view.usbInToggles[0].triggerClick();
    pump();
    EXPECT_TRUE (view.usbInToggles[0].getToggleState());
    EXPECT_EQ (sender.all().size(), handshake);
}

// Going through a zero size first checks that the bounds are rebuilt from nothing. 1800 x 1350 is
// twice the smallest size, so the same rules must scale the bounds and the knob text box.
TEST (OrlanComponent, ControlsFollowTheLayoutAndRecoverFromAZeroSize)
{
    BoardTest t;
    for (auto [w, h] : { std::pair { 900, 650 }, std::pair { 1800, 1350 } })
    {
        t.view.setSize (0, 0);
        t.view.setSize (w, h);
        const auto l = Rules::layout (w, h);
        for (size_t k = 0; k < (size_t) Rules::shownKnobCount; ++k)
            EXPECT_EQ (t.view.levelKnobs[k].getBounds(), l.knobs[k]) << w << " knob " << k;
        for (size_t k = 0; k < (size_t) Rules::pairCount; ++k)
        {
            EXPECT_EQ (t.view.balancedLeftToggles[k].getBounds(), l.balancedLeft[k]) << w;
            EXPECT_EQ (t.view.balancedRightToggles[k].getBounds(), l.balancedRight[k]) << w;
            EXPECT_EQ (t.view.balancedLowerToggles[k].getBounds(), l.balancedLower[k]) << w;
        }
        for (size_t i = 0; i < (size_t) Rules::usbInCount; ++i)
            EXPECT_EQ (t.view.usbInToggles[i].getBounds(), l.usbIn[i]) << w;
        EXPECT_EQ (t.view.toAllToggle.getBounds(), l.toAll) << w;
        EXPECT_EQ (t.view.levelKnobs[0].getTextBoxWidth(), l.knobTextBoxWidth) << w;
        EXPECT_EQ (t.view.levelKnobs[0].getTextBoxHeight(), l.knobTextBoxHeight) << w;
    }
}

// Both settings share the same hidden text box: below the knob, not editable, with a fully
// transparent text colour, and values written in whole dB. popups changes only whether a drag
// shows the value.
TEST (OrlanComponent, LevelsShowOnlyInPopupsAndOnlyWhenAsked)
{
    for (bool popups : { false, true })
    {
        BoardTest t (popups);
        auto& knob = t.view.levelKnobs[0];
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_FALSE (knob.isTextBoxEditable());
        EXPECT_EQ (knob.findColour (juce::Slider::textBoxTextColourId).getAlpha(), 0);
        EXPECT_EQ (knob.getTextFromValue (-6.0), "-6 dB");

        // A press on the knob starts a drag, which shows the pop-up when asked.
        const juce::Point<float> at (20.0f, 20.0f);
        const auto now = juce::Time::getCurrentTime();
        // A left-button press at (20, 20) with the knob as both event and original component,
        // handed straight to mouseDown.
        const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), at,
                                      juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      &knob, &knob, now, at, now, 1, false);
        knob.mouseDown (press);
        EXPECT_EQ (knob.getCurrentPopupDisplay() != nullptr, popups);
        knob.mouseUp (press);
    }
}

TEST (OrlanComponent, SwitchesCarryTheirTexts)
{
    BoardTest t;
    EXPECT_EQ (t.view.toAllToggle.getButtonText(), "TO ALL");
    for (auto& b : t.view.usbInToggles)
        EXPECT_EQ (b.getButtonText(), "USB IN");
    for (auto* group : { &t.view.balancedLowerToggles, &t.view.balancedLeftToggles, &t.view.balancedRightToggles })
        for (auto& b : *group)
        {
            EXPECT_EQ (b.getButtonText(), "BALANCED");
            // outlineStyle, centredLayout and textFollowsState are flags on the BALANCED buttons,
            // and every one of the three groups must have all of them set.
            EXPECT_TRUE (b.outlineStyle && b.centredLayout && b.textFollowsState);
        }
}

// Product 90 makes MainComponent show the board. At 900 x 700 the view fills the area below the
// top 50 pixels, and the patch and amp panel views stay hidden.
TEST (OrlanComponent, TheMainComponentShowsTheBoardForProduct90)
{
    OfflineConnection link (90, 0);
    FakeViewSources fake;
    auto sources = fake.makeFor (link.connection);
    MainComponent main (sources);
    main.setSize (900, 700);
    // The change message lets MainComponent react to the identified connection, and pump delivers
    // it.
    link.connection.sendChangeMessage();
    pump();

    auto& place = main.view (MainComponent::ViewId::orlan);
    EXPECT_NE (dynamic_cast<OrlanComponent*> (&place), nullptr);
    EXPECT_TRUE (place.isVisible());
    EXPECT_EQ (place.getBounds(), juce::Rectangle<int> (0, 50, 900, 650));
    EXPECT_FALSE (main.view (MainComponent::ViewId::patches).isVisible());
    EXPECT_FALSE (main.view (MainComponent::ViewId::ampPanel).isVisible());
}

// Where the board picture is drawn in the view, found in its pixels: the
// picture's frame is a line 3 pixels wide centred 2 pixels in from its
// edges, so the drawn ink spans its pixels 0.5 to 909.5 across and 0.5 to
// 754.5 down.
struct DrawnPicture
{
    // x and y are the picture's origin in view pixels, and scale is view pixels per picture pixel.
    // The same scale serves both axes.
    float x = 0, y = 0, scale = 0;

    static DrawnPicture of (OrlanComponent& view)
    {
        // The image starts fully transparent, so only what paint draws has alpha.
        juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        {
            juce::Graphics g (image);
            view.paint (g);
        }
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
        // Takes the bounding box of every pixel more than half opaque; the frame is the outermost
        // ink.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (pixels.getPixelColour (x, y).getAlpha() > 0x80)
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                }
        const juce::Rectangle<int> ink (left, top, right + 1 - left, bottom + 1 - top);

        DrawnPicture p;
        // The ink spans 909 picture pixels across (0.5 to 909.5), so the scale is the ink width
        // over 909. For example, at scale 1 with ink starting at pixel 10, the picture origin
        // falls at 9.5.
        p.scale = (float) ink.getWidth() / 909.0f;
        p.x = (float) ink.getX() - 0.5f * p.scale;
        p.y = (float) ink.getY() - 0.5f * p.scale;
        return p;
    }

    // Maps a point in picture pixels to view pixels.
    juce::Point<float> inView (juce::Point<float> inPicture) const
    {
        return { x + inPicture.x * scale, y + inPicture.y * scale };
    }
};

// The board's window at its smallest size, a larger one at the same ratio,
// its largest, and sizes asked from outside (wider and narrower than the
// ratio): each control's centre stands where the picture prints the place of
// its captions, in the picture's own pixels: six columns 120 apart from
// x = 70, the paired BALANCED row at y = 124 under the "IN 1 - 2" brackets,
// the input levels at 212 over "IN 1" ... "IN 6", TO ALL at (134, 317), USB IN
// at 437 under "OUT 1" ... "OUT 4", the output levels at 542 and the lower
// BALANCED switches at 659 under "OUT 1 - 2" ... "OUT 5 - 6".
TEST (OrlanComponent, EveryControlStandsOnItsPrintedPlaceAtEveryWindowSize)
{
    // Caption column k in picture pixels: 70, 190, 310, 430, 550 and 670.
    const auto column = [] (int k) { return 70.0f + 120.0f * (float) k; };

    // The first three sizes keep the board's ratio; 1500 x 1000 is wider than that ratio and 1100
    // x 1000 narrower.
    for (auto [width, height] : { std::pair { 900, 700 }, std::pair { 1280, 996 }, std::pair { 1800, 1400 },
                                  std::pair { 1500, 1000 }, std::pair { 1100, 1000 } })
    {
        SCOPED_TRACE (juce::String (width) + " x " + juce::String (height));
        OfflineConnection link (90, 0);
        FakeViewSources fake;
        auto sources = fake.makeFor (link.connection);
        MainComponent main (sources);
        main.setSize (width, height);
        link.connection.sendChangeMessage();
        pump();

        auto* view = dynamic_cast<OrlanComponent*> (&main.view (MainComponent::ViewId::orlan));
        ASSERT_NE (view, nullptr);
        ASSERT_TRUE (view->isVisible());
        const auto picture = DrawnPicture::of (*view);
        // If no ink was found, the width is not positive and the test stops here.
        ASSERT_GT (picture.scale, 0.0f);

        struct Place { juce::Component* control; const char* name; float x, y; };
        std::vector<Place> places;
        for (int k = 0; k < 3; ++k)
        {
            // Pair k's left switch sits under column 2k and its right switch under column 2k + 1;
            // lower BALANCED switch k shares the right column.
            places.push_back ({ &view->balancedLeftToggles[(size_t) k], "pair left", column (2 * k), 124.0f });
            places.push_back ({ &view->balancedRightToggles[(size_t) k], "pair right", column (2 * k + 1), 124.0f });
            places.push_back ({ &view->balancedLowerToggles[(size_t) k], "lower BALANCED", column (2 * k + 1), 659.0f });
        }
        for (int k = 0; k < 6; ++k)
            places.push_back ({ &view->levelKnobs[(size_t) k], "input level", column (k), 212.0f });
        for (int k = 0; k < 4; ++k)
        {
            places.push_back ({ &view->usbInToggles[(size_t) k], "USB IN", column (k), 437.0f });
            // levelKnobs 0 to 5 are the input levels and 6 to 9 the output levels, with the
            // outputs under the first four columns.
            places.push_back ({ &view->levelKnobs[(size_t) (6 + k)], "output level", column (k), 542.0f });
        }
        places.push_back ({ &view->toAllToggle, "TO ALL", 134.0f, 317.0f });

        for (const auto& p : places)
        {
            const auto wanted = picture.inView ({ p.x, p.y });
            const auto centre = p.control->getBounds().toFloat().getCentre();
            // A centre may differ from the mapped caption place by up to 2 view pixels on each
            // axis.
            EXPECT_NEAR (centre.x, wanted.x, 2.0f) << p.name << " at " << p.x << ", " << p.y;
            EXPECT_NEAR (centre.y, wanted.y, 2.0f) << p.name << " at " << p.x << ", " << p.y;
        }
    }
}

TEST (OrlanComponent, ThePictureIsEmbeddedAtTheSizeTheLayoutFitsIt)
{
    const auto picture = juce::ImageCache::getFromMemory (BinaryData::OrlanVadaZudirIzor_png,
                                                          BinaryData::OrlanVadaZudirIzor_pngSize);
    // The embedded picture must measure Rules::pictureWidth by Rules::pictureHeight, the size the
    // layout rules place controls against.
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getWidth(), Rules::pictureWidth);
    EXPECT_EQ (picture.getHeight(), Rules::pictureHeight);
}
} // namespace orlanComponentTests
