#pragma once

#include "editor/AmpPanel.h"
#include "editor/AmpSettings.h"
#include "editor/FXComponent.h"
#include "editor/FXPedalDelay.h"
#include "editor/FXPedalModulation.h"
#include "editor/FXPedalTuner.h"
#include "editor/FXPedalTwoKnob.h"
#include "widgets/VoiceSelectKnob.h"
#include "widgets/model/VoiceSelectLayout.h"
#include "rigs/OfflineConnection.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/UiTestHelpers.h"

#include <memory>
#include <optional>
#include <thread>

// The amplifier's editor as a guitarist sees it, for tests that look at what
// is drawn: every view of the amp side (the panel, the row of pedals with the
// tuner, the settings page) on one connection that has identified the
// product without a device. Reports are handed to the connection as the HID
// thread hands them; what the views send is recorded. Message thread.
namespace AmpEditorRig
{
    using Pedal = EffectsRowRules::Pedal;
    using Knob = AmpPanelRules::Knob;

    // Delivers the messages pending now (change messages, asynchronous
    // value updates) and what they post in turn.
    inline void pump() { UiTestHelpers::deliverPending(); }

    struct AmpEditor
    {
        AmpEditor (int productId, int rangeId, std::optional<VersionNumber> firmware = {})
            : link (productId, rangeId)
        {
            if (firmware)
                AmpConnectionTestSeam::setFirmwareVersion (link.connection, firmware->major, firmware->minor, firmware->revision);

            panel = std::make_unique<AmpPanel> (link.connection);
            row = std::make_unique<FXComponent> (link.connection);
            page = std::make_unique<AmpSettings> (link.connection);
            panel->setSize (940, 214);
            row->setSize (1000, 430);
            page->setSize (270, 445);

            link.connection.sendChangeMessage();
            link.connection.getSystemParams().sendChangeMessage();
            pump();
            first = link.sentCount();
        }

        ~AmpEditor()
        {
            page = nullptr;
            row = nullptr;
            panel = nullptr;
            pump();
        }

        // One report as the device sends it, decoded on a thread of its own
        // as the HID thread decodes it; the views then hear the change
        // messages on the message thread.
        void report (const std::vector<int>& bytes)
        {
            DeviceMessage message {};
            for (size_t i = 0; i < bytes.size() && i < message.size(); ++i)
                message[i] = (std::uint8_t) bytes[i];
            std::thread hid ([this, &message] { link.connection.getMessager().decode (message, (int) message.size()); });
            hid.join();
            pump();
        }

        // Patch values from `id` on, in one report; one system value.
        void patchValues (int id, const std::vector<int>& values)
        {
            std::vector<int> bytes { 0x03, id, 0, (int) values.size() };
            bytes.insert (bytes.end(), values.begin(), values.end());
            report (bytes);
        }
        void patchValue (int id, int value) { patchValues (id, { value }); }
        void setting (int id, int value) { report ({ 0x08, id, 0, 1, value }); }

        template <typename P>
        P& pedal (Pedal which) { return dynamic_cast<P&> (row->pedal (which)); }
        FXPedalModulation& modulation() { return pedal<FXPedalModulation> (Pedal::modulation); }
        FXPedalDelay& delay() { return pedal<FXPedalDelay> (Pedal::delay); }
        FXPedalTwoKnob& twoKnob (Pedal which) { return pedal<FXPedalTwoKnob> (which); }
        FXPedalTuner& tuner() { return pedal<FXPedalTuner> (Pedal::tuner); }

        size_t sentSinceStart() const { return link.sentCount() - first; }

        OfflineConnection link;
        std::unique_ptr<AmpPanel> panel;
        std::unique_ptr<FXComponent> row;
        std::unique_ptr<AmpSettings> page;
        size_t first = 0;
    };

    // The entry a selector knob lights, as its style draws it: translated,
    // in capitals; empty when it lights none.
    inline juce::String litEntry (juce::Slider& selector)
    {
        auto* style = dynamic_cast<VoiceSelectKnob*> (&selector.getLookAndFeel());
        if (style == nullptr)
            return "(not a selector)";
        const auto index = VoiceSelectLayout::selectedIndex (selector.getValue(), style->variant.voiceValueCountsFromZero,
                                                             style->names.size());
        return index < 0 ? juce::String() : juce::translate (style->names[index]).toUpperCase();
    }

    // The text a slider's value box shows (its child label).
    inline juce::String valueBoxText (juce::Slider& slider)
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label->getText();
        return "(no value box)";
    }

    // A value that differs from v, reported first so that each case moves
    // its control.
    inline int otherThan (int v) { return v == 1 ? 2 : 1; }
}
