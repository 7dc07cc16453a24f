#pragma once

#include <juce_core/juce_core.h>

// Texts shown "in capitals". The framework's upper-casing goes through the C
// library, which in the "C" locale the program runs in maps only ASCII: a
// Spanish, French or Portuguese heading would keep its accented letters
// small ("ECUALIZACIóN"). This mapping knows the Latin letters of those
// languages (Latin-1 and Latin Extended-A, Œ and Ÿ among them) and the Greek
// and Cyrillic ones the application font draws, whatever the locale.
// Letters without a single-letter capital (ß, ŉ) stay as they are, so a text
// keeps its length.
juce::juce_wchar capitalOf (juce::juce_wchar c) noexcept;

// The text with every letter replaced by its capital.
juce::String inCapitals (const juce::String& text);
