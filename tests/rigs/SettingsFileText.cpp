/*
 * Wraps the given VALUE elements in an XML header and a PROPERTIES root, creating the parent
 * folder first.
 */
#include "rigs/SettingsFileText.h"

void writeSettingsFile (const juce::File& file, const juce::String& valueElements)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n" + valueElements + "</PROPERTIES>\n");
}
