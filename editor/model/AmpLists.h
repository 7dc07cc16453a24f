#pragma once

#include <juce_core/juce_core.h>

// Names of the amplifier's controls and the entries of its selectors.
// Each list is built on first use and never changes; the position of an entry
// is the value or control it means, so the order is part of the
// interface. The texts are English: a view translates an entry when it shows
// it, so that every list reads the same whatever language is installed.

// The amp panel's knob names, in knob order.
const juce::StringArray& ampParameterNames();
// The amp panel's button captions: Bank, VXT.
const juce::StringArray& ampButtonNames();
// The captions above the amp panel's knobs.
const juce::StringArray& ampLabelNames();
// The first voice bank: entry i is device voice value i; its length is the
// number of voices a bank holds.
const juce::StringArray& ampVoices();
// The second voice bank of product 32: entry i is device voice value 6 + i.
const juce::StringArray& ampSecondBankVoices();
const juce::StringArray& powerAmpValves();
// The VXT power valves: entry i stands for AmpValue::vxt holding i.
const juce::StringArray& vxtValves();
// MIDI channels 1 to 16, then "All Channels".
const juce::StringArray& midiChannels();
const juce::StringArray& oneToFive();
// Five empty texts.
const juce::StringArray& fiveEmpty();
const juce::StringArray& eqBandNames();
const juce::StringArray& cutFilterNames();
