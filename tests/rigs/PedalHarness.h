#pragma once

#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "rigs/OfflineConnection.h"
#include "rigs/ScopedSettings.h"
#include "rigs/UiTestHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// What the pedal tests share: an identified connection without a device that
// records every message, the pedal under test on it (sized as in the effects
// row and told of the connection as the program tells it), and the patch
// messages it sent since, each as [start, count, values...].
namespace PedalHarness
{
    using Sends = std::vector<std::vector<int>>;

    // Delivers the messages pending now (change messages, asynchronous
    // value updates) and what they post in turn.
    inline void pump() { UiTestHelpers::deliverPending(); }

    inline Sends patchSends (const RecordingSender& sender, size_t first)
    {
        Sends sends;
        const auto all = sender.all();
        for (size_t i = first; i < all.size(); ++i)
        {
            const auto& m = all[i].message;
            if (m[0] != 0x03)
                continue;
            std::vector<int> send { m[1], m[3] };
            for (int k = 0; k < m[3] && 4 + k < (int) m.size(); ++k)
                send.push_back (m[(size_t) (4 + k)]);
            sends.push_back (send);
        }
        return sends;
    }

    // A message of one value: { id, 1, value }.
    inline std::vector<int> one (int id, int value) { return { id, 1, value }; }

    template <typename Pedal>
    struct Fixture
    {
        template <typename... Args>
        Fixture (int productId, int rangeId, Args&&... args)
            : link (productId, rangeId), pedal (link.connection, std::forward<Args> (args)...)
        {
            pedal.setSize (160, 375);
            link.connection.sendChangeMessage();
            link.connection.getSystemParams().sendChangeMessage();
            pump();
            first = link.sentCount();
        }

        Sends sent() const { return patchSends (link.sender, first); }
        size_t sentCount() const { return link.sentCount() - first; }

        // Values as the decoder writes them: each with its change message.
        void deviceReports (std::initializer_list<std::pair<int, int>> values)
        {
            for (auto [id, value] : values)
                link.connection.getPatchParams().setValue (id, (unsigned char) value, true);
            pump();
        }

        void pick (int position)
        {
            pedal.typeSelector.setSelectedItemIndex (position, juce::sendNotificationSync);
            pump();
        }

        OfflineConnection link;
        Pedal pedal;
        size_t first = 0;
    };

    // Presses a tap button at the given time of its clock, and lets its
    // owner hear of it.
    template <typename Button>
    void tapAt (Button& button, juce::int64& now, juce::int64 ms)
    {
        now = ms;
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                      0.0f, 0.0f, &button, &button, juce::Time(), {}, juce::Time(), 1, false);
        button.mouseDown (event);
        pump();
    }
}
