#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The factory cabinet presets built into the program: which built-in files
// are the presets of a device family, how many there are, their document
// texts and the names the presets table shows. One rule decides whether an
// identifier is a preset, so the count and the lookup by index always agree.
// Plain functions; any thread (the built-in data never changes).
class FactoryPresetCatalogue
{
public:
    // The word that names a family among the built-in files: its name
    // without dots ("Q.X 2" -> "QX 2").
    static juce::String familyWordOf (const juce::String& familyName);

    // An identifier as words: its first "__" becomes one blank, then every
    // "_" a blank ("Valmsey_Warm_Blend_txt" -> "Valmsey Warm Blend txt").
    static juce::String readableForm (const juce::String& identifier);

    // True when the identifier is a preset document of that family: a text
    // file ("..._txt") whose readable form holds the family word as a whole
    // word (case counts) and not the word "Size". An empty word has none.
    static bool isPreset (const juce::String& identifier, const juce::String& familyWord);

    // The family's presets among these identifiers, in their order.
    static juce::StringArray presetsIn (const juce::StringArray& identifiers, const juce::String& familyWord);

    // The same over the built-in files, in their stored order.
    static juce::StringArray builtInPresets (const juce::String& familyWord);
    static int countPresets (const juce::String& familyWord);

    // The document text of the family's preset at index (from 0); empty when
    // there is no such preset or its data is not a document.
    static juce::String presetText (const juce::String& familyWord, int index);
    static std::unique_ptr<juce::XmlElement> presetXml (const juce::String& familyWord, int index);

    // The parsed document of one built-in file; null when it is unknown or
    // not a document.
    static std::unique_ptr<juce::XmlElement> documentOf (const juce::String& identifier);

    // What the table shows for a preset named name: the part after the first
    // occurrence of the family word, trimmed, when the name holds it; else
    // the whole name, trimmed.
    static juce::String displayName (const juce::String& name, const juce::String& familyWord);

    // True when a whole-word occurrence of word lies in text (not preceded
    // or followed by an ASCII letter or digit).
    static bool containsWholeWord (const juce::String& text, const juce::String& word);
};
