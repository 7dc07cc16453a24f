/*
 * Picks a family's presets out of the built-in resource list with one name test, then reads a
 * chosen preset's bytes as XML. The list is scanned afresh for each count, lookup and text, each
 * time in the same stored order.
 */
#include "patches/model/FactoryPresetCatalogue.h"

#include "base/Resources.h"

namespace
{
    bool isWordCharacter (juce::juce_wchar c) noexcept
    {
        // Only ASCII letters and digits count, so punctuation, a blank or a non-ASCII letter
        // beside a word leaves it whole.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
}

juce::String FactoryPresetCatalogue::familyWordOf (const juce::String& familyName)
{
    return familyName.removeCharacters (".");
}

juce::String FactoryPresetCatalogue::readableForm (const juce::String& identifier)
{
    auto text = identifier;
    // Only the first "__" becomes one blank, so "QX_2__Warm_txt" reads "QX 2 Warm txt".
    if (const int twin = text.indexOf ("__"); twin >= 0)
        text = text.replaceSection (twin, 2, " ");
    return text.replaceCharacter ('_', ' ');
}

bool FactoryPresetCatalogue::containsWholeWord (const juce::String& text, const juce::String& word)
{
    if (word.isEmpty())
        return false;

    // Each occurrence is tried in turn, the next search starting one character later: "QX 2" in
    // "QX 20 QX 2" fails at 0 (a digit follows) and succeeds at 6.
    for (int at = text.indexOf (word); at >= 0; at = text.indexOf (at + 1, word))
    {
        const int end = at + word.length();
        const bool freeBefore = at == 0 || ! isWordCharacter (text[at - 1]);
        const bool freeAfter = end >= text.length() || ! isWordCharacter (text[end]);
        if (freeBefore && freeAfter)
            return true;
    }
    return false;
}

bool FactoryPresetCatalogue::isPreset (const juce::String& identifier, const juce::String& familyWord)
{
    // A family word of only blanks yields no presets, as do identifiers that are not text
    // resources.
    if (familyWord.trim().isEmpty() || ! identifier.endsWith ("_txt"))
        return false;

    const auto words = readableForm (identifier);
    return containsWholeWord (words, familyWord) && ! containsWholeWord (words, "Size");
}

juce::StringArray FactoryPresetCatalogue::presetsIn (const juce::StringArray& identifiers, const juce::String& familyWord)
{
    juce::StringArray presets;
    for (const auto& identifier : identifiers)
        if (isPreset (identifier, familyWord))
            presets.add (identifier);
    return presets;
}

juce::StringArray FactoryPresetCatalogue::builtInPresets (const juce::String& familyWord)
{
    juce::StringArray all;
    for (int i = 0; i < resourceIdentifierListSize; ++i)
        all.add (resourceIdentifierList[i]);
    return presetsIn (all, familyWord);
}

int FactoryPresetCatalogue::countPresets (const juce::String& familyWord)
{
    return builtInPresets (familyWord).size();
}

std::unique_ptr<juce::XmlElement> FactoryPresetCatalogue::presetXml (const juce::String& familyWord, int index)
{
    const auto presets = builtInPresets (familyWord);
    // Negative and out-of-range indices give null.
    if (! juce::isPositiveAndBelow (index, presets.size()))
        return {};

    return documentOf (presets[index]);
}

std::unique_ptr<juce::XmlElement> FactoryPresetCatalogue::documentOf (const juce::String& identifier)
{
    int size = 0;
    // The size comes back through size; null data or no bytes give null.
    const char* data = getNamedResource (identifier.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};

    // Only size bytes are decoded; text that does not parse as XML gives null.
    return juce::parseXML (juce::String::fromUTF8 (data, size));
}

juce::String FactoryPresetCatalogue::presetText (const juce::String& familyWord, int index)
{
    const auto xml = presetXml (familyWord, index);
    return xml != nullptr ? xml->toString() : juce::String();
}

juce::String FactoryPresetCatalogue::displayName (const juce::String& name, const juce::String& familyWord)
{
    // Case counts here: "Factory QX 2 Warm Blend" with "QX 2" shows "Warm Blend"; a name without
    // the word is shown whole.
    if (familyWord.isNotEmpty() && name.contains (familyWord))
        return name.fromFirstOccurrenceOf (familyWord, false, false).trim();
    return name.trim();
}
