#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Registers the two patch-file types for the current user the freedesktop
// way: a shared-mime-info package declaring the types by their extensions,
// and a desktop entry that opens such a file with this executable. Files are
// rewritten only when their content changes (a moved executable changes the
// desktop entry); after a change the desktop's caches are rebuilt.
class FileAssociations
{
public:
    // Runs a tool given as an argument vector (no shell); returns an empty
    // text on success, else what went wrong.
    using ToolRunner = std::function<juce::String (const juce::StringArray& arguments)>;

    struct Result
    {
        bool mimeWritten = false;
        bool desktopEntryWritten = false;
        juce::StringArray problems;   // for the log; none stops the program
    };

    // dataHome: the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
    FileAssociations (const juce::File& dataHome, const juce::File& executable, ToolRunner runner = runTool);

    static juce::File defaultDataHome();
    static juce::String runTool (const juce::StringArray& arguments);

    Result update();

    juce::File mimePackageFile() const;
    juce::File desktopEntryFile() const;

    juce::String mimePackageText() const;
    // Empty when the executable's path cannot be written into a desktop entry.
    juce::String desktopEntryText() const;

    // One argument of an Exec= line: in double quotes, with the characters the
    // Desktop Entry rules reserve escaped. False for a path that holds a
    // control character, which an Exec= line cannot carry.
    static bool quoteExecArgument (const juce::String& argument, juce::String& quoted);

    static constexpr const char* amplifierPatchType = "application/x-tarnowick-patches";
    static constexpr const char* cabinetPatchType = "application/x-torvan-patches";

private:
    juce::File dataHome, executable;
    ToolRunner runner;
};
