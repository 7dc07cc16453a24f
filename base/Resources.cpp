#include "base/Resources.h"

juce::String makeResourceIdentifier (const juce::String& fileName)
{
    auto identifier = fileName.replaceCharacters (" .", "__")
                              .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");

    if (juce::CharacterFunctions::isDigit (identifier[0]))
        identifier = "_" + identifier;

    return identifier;
}
