#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

// Points HOME and the XDG folders at a fresh temporary folder for the life
// of the object, so that code which finds its folders by itself writes there;
// restores the variables and the current folder afterwards.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    juce::File home() const { return folder; }
    juce::File configFolder() const { return folder.getChildFile (".config"); }
    juce::File dataFolder() const { return folder.getChildFile (".local/share"); }
    juce::File runtimeFolder() const { return folder.getChildFile ("run"); }

private:
    juce::File folder;
    juce::File previousWorkingDirectory;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
