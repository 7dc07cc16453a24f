#pragma once

#include "app/ui/MainViewSources.h"
#include "device/state/ProductRules.h"
#include "rigs/UiTestHelpers.h"

#include <map>

// Stand-ins for what the main window and component watch: a connection
// whose state a test sets, a system list, a community page and a settings
// store, all in memory.
struct FakeViewSources
{
    struct CommunityPage : public juce::Component, public juce::ChangeBroadcaster
    {
        void visibilityChanged() override { sendChangeMessage(); }
    };

    juce::ChangeBroadcaster connection, systemList;
    CommunityPage community;
    ViewSelection::Inputs state;
    std::map<juce::String, juce::var> settings;

    MainViewSources make()
    {
        MainViewSources s;
        s.connection = &connection;
        s.systemList = &systemList;
        s.communityPage = &community;
        s.communityChanges = &community;
        s.readConnection = [this] { return state; };
        s.readSetting = [this] (const juce::Identifier& key, const juce::var& def)
        {
            auto it = settings.find (key.toString());
            return it != settings.end() ? it->second : def;
        };
        s.writeSetting = [this] (const juce::Identifier& key, const juce::var& value)
        {
            settings[key.toString()] = value;
        };
        return s;
    }

    // The sources of a real connection, with this page and settings store.
    MainViewSources makeFor (AmpConnection& amp)
    {
        auto s = make();
        auto real = MainViewSources::forConnection (amp);
        s.ampConnection = real.ampConnection;
        s.connection = real.connection;
        s.systemList = real.systemList;
        s.readConnection = real.readConnection;
        return s;
    }

    void identify (int productId, bool cabSim)
    {
        state = {};
        state.identified = true;
        state.productId = productId;
        state.traits = ProductRules::traits (productId);
        state.cabSimFamily = cabSim;
    }

    void disconnect() { state = {}; }

    // Change messages arrive later on the message thread, as they do when
    // the HID thread announces them: delivers those pending now.
    static void pump() { UiTestHelpers::deliverPending(); }
};
