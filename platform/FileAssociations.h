#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <utility>
#include <vector>

// Makes the desktop know both patch-file types, for this user, the freedesktop
// way: a shared-mime-info package declaring the types by their extensions,
// and a desktop entry that opens such a file with this executable. The
// application's icon goes into the user's hicolor icon theme at every size
// given; the entry and both types name it, and the entry names the class of
// the program's windows so that docks group them with their launcher. Files are
// rewritten only when their content changes (a moved executable changes the
// desktop entry); after a change the desktop's caches are rebuilt.
class FileAssociations
{
public:
    // Runs a tool given as an argument vector (no shell); returns an empty
    // text on success, else what went wrong.
    using ToolRunner = std::function<juce::String (const juce::StringArray& arguments)>;

    // The icon as PNG files, one per square size in pixels.
    using IconFiles = std::vector<std::pair<int, juce::MemoryBlock>>;

    struct Result
    {
        bool iconsWritten = false;
        bool mimeWritten = false;
        bool desktopEntryWritten = false;
        juce::StringArray problems;   // for the log; none stops the program
    };

    // dataHome: the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
    FileAssociations (const juce::File& dataHome, const juce::File& executable, ToolRunner runner = runTool);

    void setIcons (IconFiles pngs)  { icons = std::move (pngs); }

    static juce::File defaultDataHome();
    static juce::String runTool (const juce::StringArray& arguments);

    Result update();

    juce::File mimePackageFile() const;
    juce::File desktopEntryFile() const;
    juce::File iconFile (int size) const;

    juce::String mimePackageText() const;
    // Empty when the executable's path cannot be written into a desktop entry.
    juce::String desktopEntryText() const;

    // One argument of an Exec= line: in double quotes, with the characters the
    // Desktop Entry rules reserve escaped. False for a path that holds a
    // control character, which an Exec= line cannot carry.
    static bool quoteExecArgument (const juce::String& argument, juce::String& quoted);

    static constexpr const char* amplifierPatchType = "application/x-tarnowick-patches";
    static constexpr const char* cabinetPatchType = "application/x-torvan-patches";
    // The icon's name in the theme, and the class (WM_CLASS) of the
    // program's windows.
    static constexpr const char* iconName = "tarnowick-pellmarch";
    static constexpr const char* windowClass = JUCE_APPLICATION_NAME_STRING;

private:
    juce::File dataHome, executable;
    ToolRunner runner;
    IconFiles icons;
};
