#include "widgets/DeviceBindings.h"

#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{
    // Ids 1 and 2 hold one byte each, 3 and 4 one value split in two bytes;
    // id 9 is a marker whose binding tells that the list's message arrived.
    constexpr int markerId = 9;

    struct Rig
    {
        ParameterList list { 12 };
        DeviceBindings bindings;
        std::map<juce::String, int> shows;
        int markerShows = 0;

        Rig()
        {
            bindings.value (list, 1, [this] (unsigned char) { ++shows["one"]; });
            bindings.value (list, 2, [this] (unsigned char) { ++shows["two"]; });
            bindings.values (list, { 3, 4 }, [this] { ++shows["pair"]; });
            bindings.value (list, markerId, [this] (unsigned char) { ++markerShows; });
            bindings.showAll();
            shows.clear();
            markerShows = 0;
        }

        // Waits until the list's change message for everything written so
        // far has reached the bindings: the marker is written last.
        void deliver()
        {
            list.setValue (markerId, (unsigned char) (list.getValue (markerId) + 1), true);
            const auto before = markerShows;
            ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return markerShows > before; }));
        }
    };

    using Writes = std::vector<std::pair<int, int>>;
}

TEST (DeviceBindings, AReportMovesOnlyTheControlsWhoseValueChanged)
{
    struct Case { const char* what; Writes writes; std::map<juce::String, int> moved; };
    const Case cases[] = {
        { "one byte",                       { { 1, 5 } },                   { { "one", 1 } } },
        { "two bytes, two controls",        { { 1, 5 }, { 2, 6 } },         { { "one", 1 }, { "two", 1 } } },
        { "low byte of a split value",      { { 3, 1 } },                   { { "pair", 1 } } },
        { "both bytes of a split value",    { { 3, 1 }, { 4, 2 } },         { { "pair", 1 } } },
        { "a byte no control shows",        { { 7, 9 } },                   {} },
        { "the value it already had",       { { 2, 0 } },                   {} },
        { "changed and back before shown",  { { 1, 9 }, { 1, 0 } },         {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig;
        for (const auto& [id, value] : c.writes)
            rig.list.setValue (id, (unsigned char) value, true);
        rig.deliver();
        EXPECT_EQ (rig.shows, c.moved);
    }
}

TEST (DeviceBindings, TheDeviceTakingBackAnEditShowsTheDevicesValue)
{
    // The connection stores an edit in the list without a change message and
    // sends it; the device then reports the value it had before the edit.
    // The knob is bound as a view binds it: shown without notification, its
    // own handler storing the edit silently.
    ParameterList list (8);
    DeviceBindings bindings;
    juce::Slider knob;
    knob.setRange (0.0, 127.0, 1.0);
    int sends = 0;
    bindings.value (list, 3, [&] (unsigned char v) { knob.setValue (v, juce::dontSendNotification); });
    knob.onValueChange = [&] { list.setValue (3, (unsigned char) (int) knob.getValue(), false); ++sends; };

    list.setValue (3, 20, true);
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return knob.getValue() == 20.0; }));
    EXPECT_EQ (sends, 0);

    knob.setValue (90.0, juce::sendNotificationSync);
    EXPECT_EQ (list.getValue (3), 90);
    list.setValue (3, 20, true);
    EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return knob.getValue() == 20.0; }));
    EXPECT_EQ (sends, 1);
}

TEST (DeviceBindings, WatchesRunAndForgottenValuesShowAgain)
{
    ParameterList list (4);
    juce::ChangeBroadcaster connection;
    int shows = 0, watched = 0, listMessages = 0;

    {
        DeviceBindings bindings;
        bindings.value (list, 1, [&] (unsigned char) { ++shows; });
        bindings.onChange (connection, [&] { ++watched; bindings.forgetShown(); });
        bindings.onChange (list, [&] { ++listMessages; });
        bindings.showAll();
        EXPECT_EQ (shows, 1);

        // A change of the connection changes how values map: the next message
        // of the list shows the value again though the byte did not change.
        connection.sendChangeMessage();
        ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return watched == 1; }));
        list.sendChangeMessage();
        ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return shows == 2; }));

        // Without that, an unchanged byte shows nothing.
        const auto messages = listMessages;
        list.setValue (2, 1, true);
        ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return listMessages > messages; }));
        EXPECT_EQ (shows, 2);
    }

    // Gone bindings no longer listen.
    list.setValue (1, 3, true);
    connection.sendChangeMessage();
    UiTestHelpers::deliverPending();
    EXPECT_EQ (shows, 2);
    EXPECT_EQ (watched, 1);
}

TEST (DeviceBindings, AViewThatListensItselfWorksEachMessageOnce)
{
    ParameterList list (4);
    juce::ChangeBroadcaster connection;
    int shows = 0, watched = 0;

    // The view is the listener and hands every message on to its bindings.
    struct View : juce::ChangeListener
    {
        DeviceBindings bindings { *this };
        std::vector<juce::ChangeBroadcaster*> heard;

        void changeListenerCallback (juce::ChangeBroadcaster* source) override
        {
            heard.push_back (source);
            bindings.handleChange (source);
        }
    };

    {
        View view;
        view.bindings.value (list, 1, [&] (unsigned char) { ++shows; });
        view.bindings.onChange (connection, [&] { ++watched; });
        view.bindings.showAll();
        shows = 0;

        list.setValue (1, 5, true);
        connection.sendChangeMessage();
        ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return view.heard.size() >= 2; }));
        UiTestHelpers::deliverPending();

        // Heard by the view, one message from each, and worked once.
        EXPECT_EQ (view.heard.size(), 2u);
        EXPECT_EQ (std::count (view.heard.begin(), view.heard.end(), &list), 1);
        EXPECT_EQ (std::count (view.heard.begin(), view.heard.end(), &connection), 1);
        EXPECT_EQ (shows, 1);
        EXPECT_EQ (watched, 1);
    }

    // A view that is gone is no longer registered anywhere.
    list.setValue (1, 7, true);
    connection.sendChangeMessage();
    UiTestHelpers::deliverPending();
    EXPECT_EQ (shows, 1);
    EXPECT_EQ (watched, 1);
}
