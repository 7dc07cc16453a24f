/*
 * Keeps every selector and caption list as a function-local constant that is built on its first
 * call, so each caller gets a reference to the same array for the rest of the run. AmpPanelRules
 * takes its selector entry counts from the sizes of ampVoices and vxtValves. Adding or removing an
 * entry there therefore changes the knob ranges and the offset of the second voice bank.
 */
#include "editor/model/AmpLists.h"

#include "base/UiStrings.h"

using namespace UiStrings;

const juce::StringArray& ampParameterNames()
{
    // Ten names, one for each AmpPanelRules knob and in the same order; the VXT name is shared
    // with the button and caption lists.
    static const juce::StringArray list { ampControlVoice, ampControlGain, ampControlVolume, ampControlBass,
                                          ampControlMiddle, ampControlTreble, ampControlKSH, ampControlVXT,
                                          ampControlResonance, ampControlPresence };
    return list;
}

const juce::StringArray& ampButtonNames()
{
    static const juce::StringArray list { ampButtonBank, ampControlVXT };
    return list;
}

const juce::StringArray& ampLabelNames()
{
    static const juce::StringArray list { ampControlVoice, ampControlGain, ampControlVolume, ampLabelEQ, ampControlVXT };
    return list;
}

const juce::StringArray& ampVoices()
{
    // Six voices; AmpPanelRules::voiceCount reads this size, so device voice values 0 to 5 fall in
    // this bank and 6 onward in the second.
    static const juce::StringArray list { cleanWarmVoice, cleanBrightVoice, crunchVoice,
                                          superCrunchVoice, odOneVoice, odTwoVoice };
    return list;
}

const juce::StringArray& ampSecondBankVoices()
{
    static const juce::StringArray list { acousticOneVoice, acousticTwoVoice, acousticSimOneVoice,
                                          acousticSimTwoVoice, bassOneVoice, bassTwoVoice };
    return list;
}

const juce::StringArray& powerAmpValves()
{
    static const juce::StringArray list { "6L6", "EL34", "EL84" };
    return list;
}

const juce::StringArray& vxtValves()
{
    static const juce::StringArray list { "EL84", "6V6", "EL34", "KT66", "6L6", "KT88" };
    return list;
}

const juce::StringArray& midiChannels()
{
    // Built once by a lambda: the numbers 1 to 16 at indices 0 to 15, then the all-channels entry
    // at index 16, making 17 entries in all.
    static const juce::StringArray list = []
    {
        juce::StringArray channels;
        for (int channel = 1; channel <= 16; ++channel)
            channels.add (juce::String (channel));
        channels.add (allChannels);
        return channels;
    }();
    return list;
}

const juce::StringArray& oneToFive()
{
    static const juce::StringArray list { "1", "2", "3", "4", "5" };
    return list;
}

const juce::StringArray& fiveEmpty()
{
    static const juce::StringArray list { "", "", "", "", "" };
    return list;
}

const juce::StringArray& eqBandNames()
{
    static const juce::StringArray list { "Low", "Low Mids", "High Mids", "High" };
    return list;
}

const juce::StringArray& cutFilterNames()
{
    static const juce::StringArray list { "Low Cut", "High Cut" };
    return list;
}
