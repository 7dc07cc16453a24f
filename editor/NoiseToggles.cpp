/*
 * Shows one noise gate switch per voice, labelled with the voice list's names and starting from
 * the states it is given. states() reads back what the switches show. followDevice merges later
 * device reports with the user's edits, using deviceGates as the last state the device reported.
 */
#include "editor/NoiseToggles.h"

#include "base/Capitals.h"
#include "editor/model/AmpLists.h"

NoiseToggles::NoiseToggles (const std::array<bool, 6>& gatesOn) : deviceGates (gatesOn)
{
    // The voice list holds English names; each is shown in the user's
    // language, as the amp panel's voice selector shows it.
    const auto& voices = ampVoices();
    for (size_t i = 0; i < toggles.size(); ++i)
    {
        auto& toggle = toggles[i];
        addAndMakeVisible (toggle);
        toggle.outlineStyle = true;
        toggle.textFollowsState = true;
        toggle.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xff00b9f1));
        // If the voice list has fewer names than there are switches, the extra switches get no
        // text.
        toggle.setButtonText ((int) i < voices.size() ? inCapitals (juce::translate (voices[(int) i])) : juce::String());
        toggle.setSize (toggleWidth, toggleHeight);
        toggle.setToggleStateAnimated (gatesOn[i]);
    }

    setSize (panelWidth, panelHeight);
}

void NoiseToggles::resized()
{
    const int w = getWidth(), h = getHeight();
    for (int i = 0; i < 3; ++i)
    {
        // Row 0 is the lowest. With a height of 80, the rows centre at y 50, 30 and 10; with a
        // width of 300, switch 0 sits at x 225 and switch 3 at x 75.
        const int centreY = h - 30 - 20 * i;
        toggles[(size_t) i].setCentrePosition (3 * w / 4, centreY);
        toggles[(size_t) i + 3].setCentrePosition (w / 4, centreY);
    }
}

std::array<bool, 6> NoiseToggles::states() const
{
    std::array<bool, 6> on {};
    for (size_t i = 0; i < toggles.size(); ++i)
        on[i] = toggles[i].getToggleState();
    return on;
}

void NoiseToggles::followDevice (const std::array<bool, 6>& gatesOn)
{
    // A switch moves only if the device changed it and the switch does not already show the new
    // state. For example, if the device goes from on to off while the user left it on, it switches
    // off; if the device did not change, the user's choice stays.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (gatesOn[i] != deviceGates[i] && toggles[i].getToggleState() != gatesOn[i])
            toggles[i].setToggleStateAnimated (gatesOn[i]);
    deviceGates = gatesOn;
}
