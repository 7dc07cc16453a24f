#pragma once

#include "device/files/PatchFilePrompts.h"

#include <functional>
#include <string>
#include <vector>

// Answers the patch files' questions from a script and keeps a line for each
// one asked: "info Lead", "overwrite Lead", "load-anyway <title>",
// "corrupt x.tarnw", "cannot-load <title>", "show <title>", "write-failed x.tarnw".
struct ScriptedPatchPrompts : public PatchFilePrompts
{
    std::optional<SoundDocument::Info> describe;   // the save dialog's answer (nothing: Cancel)
    bool overwrite = false;
    bool loadAnyway = false;
    bool deleteCorrupt = false;

    // Runs while the load-anyway question is open, before it is answered
    // (a test pulls the cable there).
    std::function<void()> whileAskingLoadAnyway;

    std::vector<std::string> asked;
    juce::String lastDefaultName, lastInfoText, lastMessage;

    std::optional<SoundDocument::Info> askPatchInfo (const juce::String& defaultName, const juce::String&) override
    {
        lastDefaultName = defaultName;
        asked.push_back ("info " + defaultName.toStdString());
        return describe;
    }

    bool confirmOverwritePatch (const juce::String& name) override
    {
        asked.push_back ("overwrite " + name.toStdString());
        return overwrite;
    }

    bool askLoadAnyway (const juce::String& title, const juce::String& message) override
    {
        lastMessage = message;
        asked.push_back ("load-anyway " + title.toStdString());
        if (whileAskingLoadAnyway)
            whileAskingLoadAnyway();
        return loadAnyway;
    }

    bool askDeleteCorruptPatch (const juce::File& file) override
    {
        asked.push_back ("corrupt " + file.getFileName().toStdString());
        return deleteCorrupt;
    }

    void showCannotLoad (const juce::String& title, const juce::String& text) override
    {
        lastMessage = text;
        asked.push_back ("cannot-load " + title.toStdString());
    }

    void showPatchInfo (const juce::String& title, const juce::String& text) override
    {
        lastInfoText = text;
        asked.push_back ("show " + title.toStdString());
    }

    void showWriteFailure (const juce::File& file, const juce::String&) override
    {
        asked.push_back ("write-failed " + file.getFileName().toStdString());
    }

    static SoundDocument::Info info (const juce::String& name)
    {
        return { name, "Ann", "4", "-1", "clean warm", "Line one\nLine two" };
    }
};
