#include "widgets/TapButton.h"

#include "base/TapTempo.h"
#include "widgets/HeldKeys.h"
#include "widgets/StyleDrawing.h"

#include <algorithm>
#include <iterator>

// Follows whether the button is on screen (a parent hidden or a window
// minimised sends the button nothing of its own) and runs its timer only while
// it is, and only while the light can change: a frame timer for the breathing
// sine, one wake-up per edge for the on/off square, none at rate 0.
struct TapButton::Blink : private juce::ComponentMovementWatcher,
                          private juce::Timer
{
    explicit Blink (TapButton& b) : juce::ComponentMovementWatcher (&b), button (b) { update(); }
    ~Blink() override { stopTimer(); }

    bool running() const noexcept { return isTimerRunning(); }
    int interval() const noexcept { return getTimerInterval(); }

    void update()
    {
        if (! button.isShowing())
        {
            stopTimer();
            return;
        }
        // A new rate or shape may change the light at once.
        repaintIfChanged();
        schedule();
    }

    void repaintIfChanged()
    {
        if (button.oscillator->getValue() != button.shownValue)
            button.repaint();
    }

    void schedule()
    {
        const auto ms = button.oscillator->msUntilNextChange (blinkFrameMs);
        if (ms < 0.0)
        {
            stopTimer();
            return;
        }
        const auto interval = juce::jlimit (1, 60'000, (int) std::ceil (ms));
        if (! isTimerRunning() || getTimerInterval() != interval)
            startTimer (interval);
    }

    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentVisibilityChanged() override          { update(); }
    void componentPeerChanged() override                { update(); }
    void componentMovedOrResized (bool, bool) override  {}

    void timerCallback() override
    {
        repaintIfChanged();
        schedule();
    }

    TapButton& button;
};

TapButton::TapButton (Clock clockToUse)
    : clock (clockToUse ? std::move (clockToUse) : Clock ([] { return juce::Time::currentTimeMillis(); })),
      oscillator (std::make_unique<SineWaveNumber> (0.0, 0.0))
{
    lastTap = clock();
    setToggleState (false, juce::dontSendNotification);
    setBufferedToImage (true);
    blink = std::make_unique<Blink> (*this);
}

TapButton::~TapButton()
{
    blink = nullptr;
}

bool TapButton::isBlinking() const noexcept
{
    return blink != nullptr && blink->running();
}

int TapButton::blinkIntervalMs() const noexcept
{
    return isBlinking() ? blink->interval() : 0;
}

void TapButton::mouseDown (const juce::MouseEvent&)
{
    // The button's own press handling is left out on purpose: a tap is not a click.
    tap();
}

namespace
{
    const int tapKeys[] = { juce::KeyPress::spaceKey, juce::KeyPress::returnKey };

    bool isTapKey (const juce::KeyPress& key)
    {
        return std::find (std::begin (tapKeys), std::end (tapKeys), key.getKeyCode()) != std::end (tapKeys);
    }

    // Down as the display server holds it now: for a key held since before
    // the button took the keys.
    bool isHeldNow (int keyCode)
    {
        return juce::KeyPress::isKeyCurrentlyDown (keyCode) || HeldKeys::isDown (keyCode);
    }
}

bool TapButton::keyPressed (const juce::KeyPress& key)
{
    if (! isTapKey (key))
        return juce::TextButton::keyPressed (key);

    // With a modifier it is another command's, and never a click of this
    // button. Without, it taps once when it goes down; its repeats while
    // held tap nothing.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    if (tapKeysDown.insert (key.getKeyCode()).second)
        tap();
    return true;
}

bool TapButton::keyStateChanged (bool isKeyDown)
{
    if (! isKeyDown)
        forgetReleasedTapKeys();
    return juce::TextButton::keyStateChanged (isKeyDown);
}

void TapButton::focusGained (FocusChangeType cause)
{
    // A key already held when the keys arrive was pressed for something
    // else: its repeats are not taps.
    tapKeysDown.clear();
    for (auto code : tapKeys)
        if (isHeldNow (code))
            tapKeysDown.insert (code);
    juce::TextButton::focusGained (cause);
}

void TapButton::forgetReleasedTapKeys()
{
    // The framework's record, not the server's: a held key's repeats come
    // as presses alone (KeyFocusMark has the server send them so), while
    // the server, asked once the program comes to a release, may already
    // hold the next quick press down.
    for (auto it = tapKeysDown.begin(); it != tapKeysDown.end();)
        it = juce::KeyPress::isKeyCurrentlyDown (*it) ? std::next (it) : tapKeysDown.erase (it);
}

void TapButton::tap()
{
    const auto interval = clock() - lastTap;
    lastTap = clock();

    setRate (TapTempo::rateForTap (interval, minPeriodMs, maxPeriodMs));
    sendChangeMessage();
}

void TapButton::setRate (float hz)
{
    oscillator->frequencyHz = hz;
    blink->update();
}

void TapButton::setPeriodMs (float ms)
{
    setRate (TapTempo::rateForPeriod (ms));
}

void TapButton::setRateNormalised (float position)
{
    normalisedRate = position;
    setRate (TapTempo::rateForPosition (position, minPeriodMs, maxPeriodMs));
}

void TapButton::setRateRange (float minHz, float maxHz)
{
    const auto range = TapTempo::periodRangeForRates (minHz, maxHz);
    if (! range)
        return;

    minPeriodMs = range->minPeriodMs;
    maxPeriodMs = range->maxPeriodMs;
    setRateNormalised (normalisedRate);
}

void TapButton::setWaveShape (bool sine)
{
    const auto hz = (double) (float) oscillator->frequencyHz;

    if (sine)
        oscillator = std::make_unique<SineWaveNumber> (hz, (double) 0.785398185f);
    else
        oscillator = std::make_unique<SquareWaveNumber> (0.5f, hz, 0.0);
    blink->update();
}

float TapButton::getRate() const noexcept
{
    return (float) oscillator->frequencyHz;
}

void TapButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto pressed = isMouseButtonDown();
    auto ring = findColour (juce::TextButton::buttonColourId);

    // A value of exactly 1 leaves the colour's own opacity.
    const auto v = oscillator->getValue();
    shownValue = v;
    if (v >= 0.0f && v < 1.0f)
        ring = ring.withAlpha (v);

    StyleDrawing::drawRingButton (g, getWidth(), getHeight(), ring, StyleDrawing::darkGrey,
                                  pressed ? 5.0f : 4.0f, "TAP", pressed ? 11.0f : 13.0f, showsKeyFocus (*this));
}
