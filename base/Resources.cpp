/*
 * Turns file names into resource identifiers and installs an embedded translation as the
 * framework's current strings.
 */
#include "base/Resources.h"

juce::String makeResourceIdentifier (const juce::String& fileName)
{
    auto identifier = fileName.replaceCharacters (" .", "__")
                              .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");

    // For an empty result, identifier[0] is the terminating zero, not a digit, so it stays empty.
    if (juce::CharacterFunctions::isDigit (identifier[0]))
        identifier = "_" + identifier;

    return identifier;
}

void installLanguage (int index)
{
    const char* text = nullptr;
    int size = 0;

    switch (index)
    {
        case 2:  text = BinaryData::Spanish_txt;    size = BinaryData::Spanish_txtSize;    break;
        case 3:  text = BinaryData::French_txt;     size = BinaryData::French_txtSize;     break;
        case 4:  text = BinaryData::Portuguese_txt; size = BinaryData::Portuguese_txtSize; break;
        default: break;
    }

    // Null clears the mappings; the framework takes ownership of a new LocalisedStrings object.
    juce::LocalisedStrings::setCurrentMappings (text == nullptr
        ? nullptr
        : new juce::LocalisedStrings (juce::String::fromUTF8 (text, size), false));
}
