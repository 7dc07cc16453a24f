#include "app/base/Resources.h"

#include <cstring>

juce::String makeResourceIdentifier (const juce::String& fileName)
{
    auto identifier = fileName.replaceCharacters (" .", "__")
                              .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");

    if (juce::CharacterFunctions::isDigit (identifier[0]))
        identifier = "_" + identifier;

    return identifier;
}

const char* getNamedResource (const char* identifier, int& size)
{
    size = 0;

    if (identifier == nullptr)
        return nullptr;

    // The generated lookup selects by hash only; confirm the name so that a
    // colliding text cannot return another file.
    int foundSize = 0;
    const auto* data = BinaryData::getNamedResource (identifier, foundSize);

    if (data == nullptr)
        return nullptr;

    for (int i = 0; i < resourceIdentifierListSize; ++i)
    {
        if (std::strcmp (resourceIdentifierList[i], identifier) == 0)
        {
            size = foundSize;
            return data;
        }
    }

    return nullptr;
}
