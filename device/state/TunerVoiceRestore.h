#pragma once

#include <atomic>
#include <optional>

// The voice the device loses while its tuner runs. The device leaves the
// amp on another voice when it tunes; the voice heard before is remembered
// when the tuner is switched (and whenever the amp panel changes it), and
// once the tuner has been switched off it is sent again after the device's
// next patch-parameter report, because the device only takes it then.
//
// One object per connection: switched on the message thread, taken on the
// HID thread when the patch report arrives. Every field is atomic.
class TunerVoiceRestore
{
public:
    // The voice to send again, as the amp panel last set or the device last reported it.
    void remember (unsigned char voice) noexcept { voiceReapplyValue = voice; }

    // The tuner is being switched: the voice the amp has now is kept, and it
    // is due again only when the tuner goes off. Called before the switch
    // goes out, as the device's report may come back at once.
    void switching (bool tunerOn, unsigned char currentVoice) noexcept
    {
        voiceReapplyValue = currentVoice;
        voiceReapplyPending = ! tunerOn;
    }

    // On the device's patch-parameter report: the voice to send, once.
    std::optional<unsigned char> takeDueVoice() noexcept
    {
        if (voiceReapplyPending.exchange (false))
            return voiceReapplyValue.load();
        return std::nullopt;
    }

    // The device went away: its voice must never reach another device.
    void forget() noexcept { voiceReapplyPending = false; }

    unsigned char voice() const noexcept { return voiceReapplyValue.load(); }
    bool isDue() const noexcept { return voiceReapplyPending.load(); }

private:
    std::atomic<unsigned char> voiceReapplyValue { 0 };
    std::atomic<bool> voiceReapplyPending { false };
};
