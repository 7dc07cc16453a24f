/*
 * Checks FileAssociations against a temporary home: the MIME package and desktop entry written for
 * the two patch types, the icons put into the hicolor theme, and which cache tools it asks to run.
 * Most tests build it through make, which passes a recorder instead of running tools, so toolRuns
 * lists each argument vector in call order. One test uses the constructor without a recorder, so
 * the real tools run. Each update returns what it wrote and a list of problems, and files whose
 * content is unchanged are not rewritten.
 */
#include "platform/FileAssociations.h"
#include "rigs/TemporaryHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
    struct ToolResult { int code; juce::String output; };

    ToolResult runTool (const juce::StringArray& arguments)
    {
        // Starts the process with the arguments as given, with no shell; a tool that cannot start
        // gives code -1 and a note, so a missing validator fails with a readable message.
        juce::ChildProcess process;
        if (! process.start (arguments))
            return { -1, arguments[0] + " not found" };
        // The output is read to the end before the exit code is taken.
        auto output = process.readAllProcessOutput();
        return { (int) process.getExitCode(), output };
    }

    struct FileAssociationsTest : public ::testing::Test
    {
        TemporaryHome home;
        juce::Array<juce::StringArray> toolRuns;

        FileAssociations make (const juce::File& executable)
        {
            // The recorder returns an empty string for every run, and with it update is expected
            // to report no problems.
            return FileAssociations (home.dataFolder(), executable, [this] (const juce::StringArray& arguments)
            {
                toolRuns.add (arguments);
                return juce::String();
            });
        }

        // The executable need not exist; only its path goes into the Exec line.
        juce::File executable() const { return home.home().getChildFile ("bin/Pellmarch"); }
    };
}

TEST_F (FileAssociationsTest, WritesAValidMimePackageAndDesktopEntryForBothTypes)
{
    auto associations = make (executable());
    const auto result = associations.update();
    EXPECT_TRUE (result.mimeWritten);
    EXPECT_TRUE (result.desktopEntryWritten);
    EXPECT_TRUE (result.problems.isEmpty()) << result.problems.joinIntoString ("; ");

    const auto mime = home.dataFolder().getChildFile ("mime/packages/tarnowick-pellmarch.xml");
    const auto desktop = home.dataFolder().getChildFile ("applications/tarnowick-pellmarch.desktop");
    ASSERT_TRUE (mime.existsAsFile());
    ASSERT_TRUE (desktop.existsAsFile());

    const auto lint = runTool ({ "xmllint", "--noout", mime.getFullPathName() });
    EXPECT_EQ (lint.code, 0) << lint.output;
    const auto validate = runTool ({ "desktop-file-validate", desktop.getFullPathName() });
    EXPECT_EQ (validate.code, 0) << validate.output;
    // desktop-file-validate prints warnings as well as errors, so empty output means neither came
    // up.
    EXPECT_TRUE (validate.output.trim().isEmpty()) << validate.output;

    auto xml = juce::parseXML (mime);
    ASSERT_NE (xml, nullptr);
    juce::StringPairArray globs;
    // Maps each mime-type's type attribute to its glob pattern, so each extension is checked under
    // its type's name.
    for (auto* type : xml->getChildWithTagNameIterator ("mime-type"))
        if (auto* glob = type->getChildByName ("glob"))
            globs.set (type->getStringAttribute ("type"), glob->getStringAttribute ("pattern"));
    EXPECT_EQ (globs[FileAssociations::amplifierPatchType], "*.tarnw");
    EXPECT_EQ (globs[FileAssociations::cabinetPatchType], "*.torvan");

    const auto entry = desktop.loadFileAsString();
    // The path is quoted and followed by %f, which the desktop entry format replaces with the file
    // being opened.
    EXPECT_TRUE (entry.contains ("\nExec=\"" + executable().getFullPathName() + "\" %f\n")) << entry;
    EXPECT_TRUE (entry.contains ("\nMimeType=application/x-tarnowick-patches;application/x-torvan-patches;\n")) << entry;
    EXPECT_TRUE (entry.contains ("\nIcon=tarnowick-pellmarch\n")) << entry;
    EXPECT_TRUE (entry.contains ("\nStartupWMClass=Pellmarch\n")) << entry;   // the framework's class for the windows

    int typesWithIcon = 0;
    for (auto* type : xml->getChildWithTagNameIterator ("mime-type"))
        if (auto* icon = type->getChildByName ("icon"); icon != nullptr && icon->getStringAttribute ("name") == "tarnowick-pellmarch")
            ++typesWithIcon;
    EXPECT_EQ (typesWithIcon, 2);

    // The caches are rebuilt with plain argument vectors.
    ASSERT_EQ (toolRuns.size(), 2);
    EXPECT_EQ (toolRuns[0], juce::StringArray ("update-mime-database", home.dataFolder().getChildFile ("mime").getFullPathName()));
    EXPECT_EQ (toolRuns[1], juce::StringArray ("update-desktop-database", home.dataFolder().getChildFile ("applications").getFullPathName()));
}

TEST_F (FileAssociationsTest, RewritesOnlyWhatChanged)
{
    // The first update writes everything; its runs are cleared so only the later runs are seen.
    make (executable()).update();
    toolRuns.clear();

    const auto same = make (executable()).update();
    // With identical content nothing is written and no tool runs.
    EXPECT_FALSE (same.mimeWritten);
    EXPECT_FALSE (same.desktopEntryWritten);
    EXPECT_TRUE (toolRuns.isEmpty());

    // A moved executable takes the association with it.
    const auto moved = make (home.home().getChildFile ("elsewhere/Pellmarch")).update();
    // Only the desktop entry holds the executable's path, so only it is rewritten and only its
    // database is rebuilt.
    EXPECT_FALSE (moved.mimeWritten);
    EXPECT_TRUE (moved.desktopEntryWritten);
    ASSERT_EQ (toolRuns.size(), 1);
    EXPECT_EQ (toolRuns[0][0], "update-desktop-database");
}

// The icon goes into the user's hicolor theme, one file per size, before the
// entry that names it; unchanged files are left alone, a changed one is
// rewritten. The theme's icon cache is brought up to date after a change
// where the theme has one, and never made.
TEST_F (FileAssociationsTest, WritesTheIconIntoTheUsersThemeAtEverySize)
{
    const auto png = [] (int size, juce::uint8 fill)
    {
        // Each icon is size bytes all set to fill, which is enough to tell the sizes and the
        // contents apart.
        const std::vector<juce::uint8> bytes ((size_t) size, fill);   // stands in for a PNG file
        return std::pair<int, juce::MemoryBlock> (size, juce::MemoryBlock (bytes.data(), bytes.size()));
    };

    auto associations = make (executable());
    associations.setIcons ({ png (16, 1), png (256, 2) });
    const auto first = associations.update();
    EXPECT_TRUE (first.iconsWritten);
    EXPECT_TRUE (first.problems.isEmpty()) << first.problems.joinIntoString ("; ");

    for (auto [size, fill] : { std::pair<int, int> { 16, 1 }, { 256, 2 } })
    {
        const auto file = home.dataFolder().getChildFile ("icons/hicolor/" + juce::String (size) + "x" + juce::String (size)
                                                          + "/apps/tarnowick-pellmarch.png");
        // iconFile (size) names the same file the theme layout gives, size by size.
        EXPECT_EQ (file, associations.iconFile (size));
        juce::MemoryBlock written;
        ASSERT_TRUE (file.loadFileAsData (written)) << file.getFullPathName();
        EXPECT_EQ (written.getSize(), (size_t) size);
        EXPECT_EQ ((int) (juce::uint8) written[0], fill);
    }

    const auto theme = home.dataFolder().getChildFile ("icons/hicolor");
    const juce::StringArray cacheUpdate { "gtk-update-icon-cache", "--quiet", "--ignore-theme-index", theme.getFullPathName() };
    // The theme has no cache yet, so the cache tool is not run and no cache file is created.
    EXPECT_FALSE (toolRuns.contains (cacheUpdate));
    EXPECT_FALSE (theme.getChildFile ("icon-theme.cache").exists());

    // With a cache file now present, an unchanged icon set still writes and runs nothing.
    ASSERT_TRUE (theme.getChildFile ("icon-theme.cache").replaceWithText ("cache"));
    toolRuns.clear();
    auto again = make (executable());
    again.setIcons ({ png (16, 1), png (256, 2) });
    EXPECT_FALSE (again.update().iconsWritten);
    EXPECT_TRUE (toolRuns.isEmpty());

    auto changed = make (executable());
    changed.setIcons ({ png (16, 1), png (256, 3) });
    EXPECT_TRUE (changed.update().iconsWritten);
    juce::MemoryBlock written;
    ASSERT_TRUE (changed.iconFile (256).loadFileAsData (written));
    EXPECT_EQ ((int) (juce::uint8) written[0], 3);
    // Changing only the 256 icon rewrites it and runs exactly the cache update; the entry is
    // unchanged, so no database tool runs.
    EXPECT_EQ (toolRuns, juce::Array<juce::StringArray> { cacheUpdate });
}

// An icon that came out empty (its picture could not be encoded) is written
// once and then found unchanged; the empty file and the empty icon are
// compared without reading through either one's missing bytes.
TEST_F (FileAssociationsTest, AnEmptyIconIsWrittenOnceAndThenFoundUnchanged)
{
    auto associations = make (executable());
    // An empty MemoryBlock as the only icon.
    associations.setIcons ({ { 16, juce::MemoryBlock() } });
    EXPECT_TRUE (associations.update().iconsWritten);
    ASSERT_TRUE (associations.iconFile (16).existsAsFile());
    EXPECT_EQ (associations.iconFile (16).getSize(), 0);

    auto again = make (executable());
    again.setIcons ({ { 16, juce::MemoryBlock() } });
    // The empty file and the empty icon compare equal, so the second update writes nothing.
    EXPECT_FALSE (again.update().iconsWritten);
}

TEST_F (FileAssociationsTest, ExecLineQuotesReservedCharactersOfThePath)
{
    struct Case { const char* path; const char* exec; };
    // Inside the quotes, a double quote, dollar sign or backtick gets two backslashes before it
    // and a backslash becomes four: one level for the quoting and one for the entry's string
    // value. % becomes %%, and ; & | ' need nothing inside quotes.
    const Case cases[] {
        { "/opt/Pell march/Pellmarch",  R"("/opt/Pell march/Pellmarch")" },
        { "/opt/a\"b/Pellmarch",        R"("/opt/a\\"b/Pellmarch")" },
        { "/opt/$HOME/Pellmarch",       R"("/opt/\\$HOME/Pellmarch")" },
        { "/opt/`x`/Pellmarch",         R"("/opt/\\`x\\`/Pellmarch")" },
        { "/opt/a\\b/Pellmarch",        R"("/opt/a\\\\b/Pellmarch")" },
        { "/opt/100%/Pellmarch",        R"("/opt/100%%/Pellmarch")" },
        { "/opt/a;b&c|d'e/Pellmarch",   R"("/opt/a;b&c|d'e/Pellmarch")" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        juce::String quoted;
        ASSERT_TRUE (FileAssociations::quoteExecArgument (c.path, quoted));
        EXPECT_EQ (quoted, c.exec);

        // The whole entry stays valid with such a path.
        auto associations = make (juce::File (c.path));
        associations.update();
        const auto validate = runTool ({ "desktop-file-validate", associations.desktopEntryFile().getFullPathName() });
        EXPECT_EQ (validate.code, 0) << validate.output;
    }

    juce::String quoted;
    // A newline cannot be quoted, so quoteExecArgument refuses it; update then writes no entry and
    // reports one problem.
    EXPECT_FALSE (FileAssociations::quoteExecArgument ("/opt/a\nb/Pellmarch", quoted));
    auto broken = make (juce::File ("/opt/a\nb/Pellmarch"));
    const auto result = broken.update();
    EXPECT_FALSE (result.desktopEntryWritten);
    EXPECT_EQ (result.problems.size(), 1);
}

TEST_F (FileAssociationsTest, RealMimeDatabaseKnowsBothExtensionsAndFailuresAreOnlyReported)
{
    // Built without a recorder, so the real update-mime-database runs and builds globs2, which is
    // read back.
    FileAssociations associations (home.dataFolder(), executable());
    const auto result = associations.update();
    EXPECT_TRUE (result.problems.isEmpty()) << result.problems.joinIntoString ("; ");

    const auto globs = home.dataFolder().getChildFile ("mime/globs2").loadFileAsString();
    EXPECT_TRUE (globs.contains ("application/x-tarnowick-patches:*.tarnw")) << globs;
    EXPECT_TRUE (globs.contains ("application/x-torvan-patches:*.torvan")) << globs;

    // A tool that cannot be started gives a non-empty message rather than stopping the test.
    const auto missing = FileAssociations::runTool ({ "no-such-tool-here", "x" });
    EXPECT_TRUE (missing.isNotEmpty());
}

TEST_F (FileAssociationsTest, WhatLiesInTheDesktopEntrysPlaceIsReplacedUnreadEvenAPipe)
{
    // A named pipe with no writer would never end a read of it.
    const auto desktop = home.dataFolder().getChildFile ("applications/tarnowick-pellmarch.desktop");
    ASSERT_TRUE (desktop.getParentDirectory().createDirectory());
    ASSERT_EQ (::mkfifo (desktop.getFullPathName().toRawUTF8(), 0600), 0);

    auto associations = make (executable());
    const auto result = associations.update();
    EXPECT_TRUE (result.desktopEntryWritten);
    // The FIFO is replaced by a regular file holding exactly desktopEntryText; if update read the
    // old entry to compare, this test would hang.
    EXPECT_EQ (desktop.loadFileAsString(), associations.desktopEntryText());
}
