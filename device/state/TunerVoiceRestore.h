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
    void remember (unsigned char voice) noexcept { voice_ = voice; }

    // The tuner is being switched: the voice the amp has now is kept, and it
    // is due again only when the tuner goes off. Called before the switch
    // goes out, as the device's report may come back at once.
    void switching (bool tunerOn, unsigned char currentVoice) noexcept
    {
        voice_ = currentVoice;
        pending = ! tunerOn;
    }

    // On the device's patch-parameter report: the voice to send, once.
    std::optional<unsigned char> takeDueVoice() noexcept
    {
        if (pending.exchange (false))
            return voice_.load();
        return std::nullopt;
    }

    // The device went away: its voice must never reach another device.
    void forget() noexcept { pending = false; }

    unsigned char voice() const noexcept { return voice_.load(); }
    bool isDue() const noexcept { return pending.load(); }

private:
    std::atomic<unsigned char> voice_ { 0 };
    std::atomic<bool> pending { false };
};
