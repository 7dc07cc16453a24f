#pragma once

#include "device/state/ParameterList.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// Draws new values for the amplifier controls (ids 1 to 8) or for the three
// effects of a sound (ids 15 to 32) into a patch parameter list, each by its
// row's draw (AmpValues.h) or a rule of its own. Every value is written with
// notification: a value that differs is stored and announced, an equal one
// is left alone. Values without a draw are never touched.
//
// The draws come from a Source; each call of a drawing function should be
// handed a fresh one. The default is the framework's generator seeded from
// the clock; tests hand in a seeded one to repeat a draw.
class Randomiser
{
public:
    class Source
    {
    public:
        virtual ~Source() = default;

        // A uniform whole number in [0, n); 0 for n of 0 or less.
        virtual int nextInt (int n) = 0;
        virtual bool nextBool() = 0;
    };

    // The framework's generator behind the Source interface.
    class JuceSource : public Source
    {
    public:
        JuceSource();                              // seeded from the clock
        explicit JuceSource (juce::int64 seed);

        int nextInt (int n) override;
        bool nextBool() override;

    private:
        juce::Random random;
    };

    using SourceFactory = std::function<std::unique_ptr<Source>()>;

    // A new clock-seeded JuceSource.
    static std::unique_ptr<Source> makeClockSeededSource();

    // What the draws depend on: the connection's product id, and the product
    // id of the identified model (0 when none is identified).
    struct Device
    {
        int productId = 0;
        int modelProductId = 0;
    };

    // Delay times are drawn from 100 ms to this limit less 2 ms.
    static int delayLimitMs (const Device& device) noexcept;

    static void randomiseAmpParameters (ParameterList& list, const Device& device, Source& source);
    static void randomiseEffectParameters (ParameterList& list, const Device& device, Source& source);
};
