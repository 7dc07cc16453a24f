#pragma once

#include <juce_core/juce_core.h>

// The fixed vocabularies of the cabinet simulators and of the lite cabinet.
// An entry's place in its list equals the value the matching
// cabinet parameter (or lite-word field) holds, so the order is part of the
// interface. Each list is built once, on first use, from English texts and
// never changes; a view that shows an entry decides whether to translate it
// (rooms, equaliser presets and lite cabinets are translated where shown; the
// cabinet models, microphones, stereo modes, lite microphones and lite knob
// names stay English).
//
// Reading a position outside a list through StringArray::operator[] gives an
// empty text; cabinetListEntry below also logs it. Any thread (the lists are
// immutable once built).

// The 24 cabinet models of cabinet parameters 0 and 28; position 0, "DI",
// means no cabinet.
const juce::StringArray& cabinetModels();

// The six microphones of parameters 1 and 29: a model-number prefix joined
// with its type text ("57 - Dynamic "); every entry ends in a blank.
const juce::StringArray& cabinetMicrophones();

// The six rooms of parameter 56.
const juce::StringArray& cabinetRooms();

// The 14 equaliser preset names, in menu order.
const juce::StringArray& eqVoicings();

// The stereo modes of parameter 60: Mono, Stereo, Wide.
const juce::StringArray& stereoModes();

// The lite cabinet's nine cabinet types, three microphone types (each ending
// in a blank) and the names of its three level controls (Low, High, Level).
const juce::StringArray& liteCabinets();
const juce::StringArray& liteMicrophones();
const juce::StringArray& liteKnobNames();

// The entry at a position that came from the device or a file: the empty
// text, and a log line naming the list, when the position is outside it, so
// that a stray value never indexes past a table. what names the list in the
// log ("cabinet", "microphone", ...).
juce::String cabinetListEntry (const juce::StringArray& list, int position, const juce::String& what);
