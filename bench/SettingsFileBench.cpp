#include "base/SettingsFileLayout.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

// What the settings file costs at start and at a save: a file holding the
// program's own values and, besides them, a number of values it does not
// know (left by another version, or by hand; they are kept and written back).
// The argument is that number: 0, 1,000 and 11,000 (about 1.4 MB, the size a
// user's file reached). Opening should cost in proportion to the file's size,
// so 11,000 values about eleven times what 1,000 cost. Run with
// --benchmark_repetitions to read the median.
namespace
{
    juce::File settingsFileWith (int unknownValues)
    {
        const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getChildFile ("pellmarch-settings-bench")
                              .getChildFile (juce::String (unknownValues) + ".settings");
        if (file.existsAsFile())
            return file;

        juce::MemoryOutputStream text;
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
             << "  <VALUE name=\"justUpdated\" val=\"0\"/>\n  <VALUE name=\"language\" val=\"1\"/>\n"
             << "  <VALUE name=\"createLogs\" val=\"0\"/>\n  <VALUE name=\"showKnobsValues\" val=\"1\"/>\n";
        juce::Random random (unknownValues);
        for (int i = 0; i < unknownValues; ++i)
        {
            juce::String value;
            for (int c = 0; c < 80; ++c)
                value << (char) ('a' + random.nextInt (26));
            text << "  <VALUE name=\"plugin.extra.value" << juce::String (i).paddedLeft ('0', 5)
                 << "\" val=\"" << value << "\"/>\n";
        }
        text << "</PROPERTIES>\n";

        file.getParentDirectory().createDirectory();
        file.replaceWithText (text.toString());
        return file;
    }

    // Opening the file and reading a value, as the start does.
    void openSettingsFile (benchmark::State& state)
    {
        BenchSupport::initialiseFramework();
        const auto file = settingsFileWith ((int) state.range (0));

        for (auto _ : state)
        {
            UserSettings settings (file);
            benchmark::DoNotOptimize ((int) settings.getValue (SettingsKeys::language, 1));
        }
        state.SetBytesProcessed ((int64_t) state.iterations() * file.getSize());
    }

    // Opening it, changing one value and closing it: one read and one save.
    void openChangeAndSaveSettingsFile (benchmark::State& state)
    {
        BenchSupport::initialiseFramework();
        const auto file = settingsFileWith ((int) state.range (0));
        int language = 1;

        for (auto _ : state)
        {
            UserSettings settings (file);
            language = language % 4 + 1;
            settings.setValue (SettingsKeys::language, language);
        }
    }
}

BENCHMARK (openSettingsFile)->Arg (0)->Arg (1000)->Arg (11000)->Arg (UserSettings::maxValues - 4)->Unit (benchmark::kMillisecond);
BENCHMARK (openChangeAndSaveSettingsFile)->Arg (0)->Arg (1000)->Arg (11000)->Unit (benchmark::kMillisecond);

// The largest files the settings admit, each value judged on its own: the
// most values of the program's own size, tree states up to the elements and
// attributes allowed in all, one value as deep as allowed, a file of one
// value as long as the file may be, and one of the references allowed. Each must open well under a second.
namespace
{
    enum SettingsShape { mostValues, mostTreeElements, deepestValue, longestValue, mostReferences, mostNames, settingsShapeCount };
    const char* const settingsShapeNames[] { "mostValues", "mostTreeElements", "deepestValue", "longestValue", "mostReferences",
                                             "mostNames" };

    juce::File largestSettingsFile (SettingsShape shape)
    {
        const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getChildFile ("pellmarch-settings-bench")
                              .getChildFile (juce::String ("largest-") + settingsShapeNames[shape] + ".settings");
        if (file.existsAsFile())
            return file;

        juce::MemoryOutputStream text;
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"language\" val=\"3\"/>\n";
        switch (shape)
        {
            case mostValues:
                for (int i = 1; i < UserSettings::maxValues; ++i)
                    text << "  <VALUE name=\"value" << i << "\" val=\"a value of about the length of a window state\"/>\n";
                break;
            case mostTreeElements:
                // Trees of 250 open folders, an attribute each.
                for (int tree = 0; (tree + 1) * 252 < UserSettings::maxFileNodes; ++tree)
                {
                    text << "  <VALUE name=\"tree" << tree << "\"><OPEN id=\"root\">";
                    for (int i = 0; i < 250; ++i)
                        text << "<OPEN id=\"folder " << i << "\"/>";
                    text << "</OPEN></VALUE>\n";
                }
                break;
            case deepestValue:
                text << "  <VALUE name=\"deep\">";
                for (int i = 2; i < UserSettings::maxFileDepth; ++i)
                    text << "<OPEN id=\"" << i << "\">";
                for (int i = 2; i < UserSettings::maxFileDepth; ++i)
                    text << "</OPEN>";
                text << "</VALUE>\n";
                break;
            case longestValue:
                text << "  <VALUE name=\"long\" val=\"" << juce::String::repeatedString ("a", (int) UserSettings::maxFileBytes - 200) << "\"/>\n";
                break;
            case mostReferences:
                text << "  <VALUE name=\"accents\" val=\"" << juce::String::repeatedString ("&#233;", UserSettings::maxFileReferences) << "\"/>\n";
                break;
            case mostNames:
                // Values of 1,022 names of their own each (with VALUE and
                // name, as many as one value admits), as many as the file admits.
                for (int value = 0; (value + 1) * 1022 + 2 <= UserSettings::maxFileNames; ++value)
                {
                    text << "  <VALUE name=\"names" << value << "\"><g" << value << "_0 h" << value << "_0=\"\">";
                    for (int i = 1; i < 511; ++i)
                        text << "<g" << value << "_" << i << " h" << value << "_" << i << "=\"\"/>";
                    text << "</g" << value << "_0></VALUE>\n";
                }
                break;
            case settingsShapeCount:
                break;
        }
        text << "</PROPERTIES>\n";

        file.getParentDirectory().createDirectory();
        file.replaceWithText (text.toString());
        return file;
    }

    void openLargestSettingsFile (benchmark::State& state)
    {
        BenchSupport::initialiseFramework();
        const auto shape = (SettingsShape) state.range (0);
        const auto file = largestSettingsFile (shape);
        {
            UserSettings settings (file);
            state.SetLabel (std::string (settingsShapeNames[shape]) + (settings.getValuesLeftOut().isEmpty() ? ", read whole" : ", read in part"));
        }

        for (auto _ : state)
        {
            UserSettings settings (file);
            benchmark::DoNotOptimize ((int) settings.getValue (SettingsKeys::language, 1));
        }
        state.SetBytesProcessed ((int64_t) state.iterations() * file.getSize());
    }
}

BENCHMARK (openLargestSettingsFile)->DenseRange (0, settingsShapeCount - 1)->Unit (benchmark::kMillisecond)->Iterations (3);

// The layout scan alone over a file of as many values as the settings admit,
// each whole, each with its "/" forgotten, or each with its closing quote
// forgotten: a slip ends at the next value, so all three cost in proportion
// to the file's size (16,384 values about sixteen times what 1,024 cost).
namespace
{
    const char* const slipNames[] { "whole", "slash forgotten", "quote forgotten" };

    void scanSettingsLayout (benchmark::State& state)
    {
        const auto slip = state.range (1);
        const char* const endings[] { "\"/>", "\">", "/>" };
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n";
        for (int i = 0; i < state.range (0); ++i)
            text += "  <VALUE name=\"value" + std::to_string (i) + "\" val=\"a value of about the length of a window state"
                    + endings[slip] + "\n";
        text += "</PROPERTIES>\n";
        state.SetLabel (slipNames[slip]);

        for (auto _ : state)
            benchmark::DoNotOptimize (SettingsFileLayout::scan (text).values.size());
        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.size());
    }
}

BENCHMARK (scanSettingsLayout)->ArgsProduct ({ { 1024, UserSettings::maxValues }, { 0, 1, 2 } })->Unit (benchmark::kMicrosecond);
