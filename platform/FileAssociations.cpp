#include "platform/FileAssociations.h"

#include "platform/AtomicFile.h"
#include "platform/SameBytes.h"

namespace
{
    const char* const fileBaseName = "tarnowick-pellmarch";

    // Writes the text when the file does not hold it already. The size is
    // compared first: whatever else lies there (a big file, a pipe that would
    // never end a read) is not read at all, only replaced.
    bool writeIfChanged (const juce::File& file, const juce::String& text, juce::StringArray& problems)
    {
        if (file.existsAsFile() && file.getSize() == (juce::int64) text.getNumBytesAsUTF8()
            && file.loadFileAsString() == text)
            return false;

        if (AtomicFile::write (file, text).failed())
        {
            problems.add ("could not write " + file.getFullPathName());
            return false;
        }
        return true;
    }

    bool writeIfChanged (const juce::File& file, const juce::MemoryBlock& bytes, juce::StringArray& problems)
    {
        if (file.existsAsFile() && file.getSize() == (juce::int64) bytes.getSize())
        {
            juce::MemoryBlock old;
            if (file.loadFileAsData (old) && sameBytes (old, bytes))
                return false;
        }

        if (AtomicFile::write (file, bytes.getData(), bytes.getSize()).failed())
        {
            problems.add ("could not write " + file.getFullPathName());
            return false;
        }
        return true;
    }
}

FileAssociations::FileAssociations (const juce::File& data, const juce::File& exe, ToolRunner r)
    : dataHome (data), executable (exe), runner (std::move (r))
{
}

juce::File FileAssociations::defaultDataHome()
{
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    if (juce::File::isAbsolutePath (xdg))
        return juce::File (xdg);
    return juce::File ("~/.local/share");
}

juce::String FileAssociations::runTool (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    // No output is read: the tools' output goes to /dev/null.
    if (! process.start (arguments, 0))
        return arguments[0] + " could not be started";

    if (! process.waitForProcessToFinish (10000))
    {
        process.kill();
        return arguments[0] + " did not finish";
    }

    const auto code = process.getExitCode();
    return code == 0 ? juce::String() : arguments[0] + " ended with code " + juce::String (code);
}

juce::File FileAssociations::mimePackageFile() const
{
    return dataHome.getChildFile ("mime/packages").getChildFile (juce::String (fileBaseName) + ".xml");
}

juce::File FileAssociations::desktopEntryFile() const
{
    return dataHome.getChildFile ("applications").getChildFile (juce::String (fileBaseName) + ".desktop");
}

juce::File FileAssociations::iconFile (int size) const
{
    const auto folder = juce::String (size) + "x" + juce::String (size);
    return dataHome.getChildFile ("icons/hicolor").getChildFile (folder).getChildFile ("apps")
                   .getChildFile (juce::String (iconName) + ".png");
}

juce::String FileAssociations::mimePackageText() const
{
    juce::String text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         << "  <mime-type type=\"" << amplifierPatchType << "\">\n"
         << "    <comment>Tarnowick Amplifiers Patches</comment>\n"
         << "    <sub-class-of type=\"application/xml\"/>\n"
         << "    <icon name=\"" << iconName << "\"/>\n"
         << "    <glob pattern=\"*.tarnw\"/>\n"
         << "  </mime-type>\n"
         << "  <mime-type type=\"" << cabinetPatchType << "\">\n"
         << "    <comment>Tarnowick TorVan Patches</comment>\n"
         << "    <sub-class-of type=\"application/xml\"/>\n"
         << "    <icon name=\"" << iconName << "\"/>\n"
         << "    <glob pattern=\"*.torvan\"/>\n"
         << "  </mime-type>\n"
         << "</mime-info>\n";
    return text;
}

bool FileAssociations::quoteExecArgument (const juce::String& argument, juce::String& quoted)
{
    // Inside double quotes, `"`, `` ` ``, `$` and `\` take a backslash; then
    // every backslash is doubled, as in any string value of a desktop entry;
    // `%` is doubled so that it is not read as a field code.
    juce::String inner;
    for (auto c : argument)
    {
        if (c < 0x20 || c == 0x7f)
            return false;
        if (c == '\\')
            inner << "\\\\\\\\";
        else if (c == '"' || c == '`' || c == '$')
            inner << "\\\\" << juce::String::charToString (c);
        else if (c == '%')
            inner << "%%";
        else
            inner << juce::String::charToString (c);
    }
    quoted = "\"" + inner + "\"";
    return true;
}

juce::String FileAssociations::desktopEntryText() const
{
    juce::String exec;
    if (! quoteExecArgument (executable.getFullPathName(), exec))
        return {};

    juce::String text;
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=Tarnowick " JUCE_APPLICATION_NAME_STRING "\n"
         << "Comment=Edit and manage Tarnowick amplifiers over USB\n"
         << "Exec=" << exec << " %f\n"
         << "Icon=" << iconName << "\n"
         << "StartupWMClass=" << windowClass << "\n"
         << "Terminal=false\n"
         << "Categories=AudioVideo;Audio;\n"
         << "MimeType=" << amplifierPatchType << ";" << cabinetPatchType << ";\n";
    return text;
}

FileAssociations::Result FileAssociations::update()
{
    Result result;

    // The icon first: the entry and the types name it.
    for (const auto& [size, png] : icons)
        result.iconsWritten = writeIfChanged (iconFile (size), png, result.problems) || result.iconsWritten;

    result.mimeWritten = writeIfChanged (mimePackageFile(), mimePackageText(), result.problems);

    const auto entry = desktopEntryText();
    if (entry.isEmpty())
        result.problems.add ("the executable's path cannot be written into a desktop entry");
    else
        result.desktopEntryWritten = writeIfChanged (desktopEntryFile(), entry, result.problems);

    auto run = [&] (const juce::StringArray& arguments)
    {
        const auto problem = runner (arguments);
        if (problem.isNotEmpty())
            result.problems.add (problem);
    };

    if (result.mimeWritten)
        run ({ "update-mime-database", dataHome.getChildFile ("mime").getFullPathName() });
    if (result.desktopEntryWritten)
        run ({ "update-desktop-database", dataHome.getChildFile ("applications").getFullPathName() });

    // A theme's cache, where there is one, would go on hiding the new icon
    // files; without one the desktop reads the folders themselves, and none is
    // made (nothing else would keep it up to date).
    const auto theme = dataHome.getChildFile ("icons/hicolor");
    if (result.iconsWritten && theme.getChildFile ("icon-theme.cache").existsAsFile())
        run ({ "gtk-update-icon-cache", "--quiet", "--ignore-theme-index", theme.getFullPathName() });

    return result;
}
