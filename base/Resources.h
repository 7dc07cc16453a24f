#pragma once

#include <juce_core/juce_core.h>

#include "BinaryData.h"

// The data files built into the executable (fonts, icons, translations,
// images, presets, coefficient sets and firmware images), one blob per kind
// with an index (cmake/EmbeddedResources.cmake). Most users take a file
// directly as BinaryData::<identifier> and BinaryData::<identifier>Size; the
// factory presets and coefficient sets are found by name.

// A built-in file's identifier, made from its name: "_" stands for blanks
// and dots, anything outside ASCII letters, digits and "_" goes, and a
// leading digit is preceded by "_".
// "Jost-700-BoldItalic.ttf" -> "Jost700BoldItalic_ttf".
juce::String makeResourceIdentifier (const juce::String& fileName);

// Looks a built-in file up by its identifier. Returns its bytes and sets
// size, or returns nullptr and sets size to 0 for an unknown identifier or a
// null pointer. The name itself is compared, so a different text that happens
// to share a hash with an identifier finds nothing. Safe from any thread.
using BinaryData::getNamedResource;

// Every identifier, in the stored order (the order of resources/CMakeLists.txt).
inline const char* const* const resourceIdentifierList = BinaryData::namedResourceList;
inline const int resourceIdentifierListSize = BinaryData::namedResourceListSize;

// Makes the embedded translation of a language the framework's current one:
// 2 Spanish, 3 French, 4 Portuguese; 1 (English) and any other index remove
// the installed translation, so every text stays as it is. Texts looked up
// afterwards follow it; texts built before stay as they were.
void installLanguage (int index);
