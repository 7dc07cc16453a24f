#include "device/files/PatchFileRoute.h"

#include <benchmark/benchmark.h>

#include <string>

// What judging a file handed over from outside costs on the thread that
// judges it, from the file on disk to what it holds (for a refused file, with
// the reason told): a whole patch, and the same patch piled up to the size
// limit in the ways the end-to-end test of piles hands over.
namespace
{
    enum Pile { none, attributes200k, attributes350k, differentElements350k, emptyElements1M, letteredElements800k, pileCount };

    const char* const pileNames[] { "a whole patch", "200,000 attributes on its root", "350,000 attributes on its root",
                                    "350,000 elements of different names", "a million empty elements",
                                    "800,000 empty elements, a letter after each" };

    // The test suite's amplifier patch with the pile on or inside its root,
    // as the end-to-end test builds it.
    std::string piled (Pile pile)
    {
        const auto patch = juce::File (PELLMARCH_PATCH_FIXTURES).getChildFile ("amplifier-1.tarnw").loadFileAsString().toStdString();
        const auto rootEnd = patch.find ('>', patch.find ("<Sound "));
        const auto repeat = [] (int count, auto piece) { std::string text; for (int i = 0; i < count; ++i) text += piece (i); return text; };
        const auto attributes = [] (int i) { return " n" + std::to_string (i) + "=\"\""; };

        switch (pile)
        {
            case attributes200k:        return patch.substr (0, rootEnd) + repeat (200000, attributes) + patch.substr (rootEnd);
            case attributes350k:        return patch.substr (0, rootEnd) + repeat (350000, attributes) + patch.substr (rootEnd);
            case differentElements350k: return patch.substr (0, rootEnd + 1) + repeat (350000, [] (int i) { return "<t" + std::to_string (i) + "/>"; }) + patch.substr (rootEnd + 1);
            case emptyElements1M:       return patch.substr (0, rootEnd + 1) + repeat (1000000, [] (int) { return std::string ("<e/>"); }) + patch.substr (rootEnd + 1);
            case letteredElements800k:  return patch.substr (0, rootEnd + 1) + repeat (800000, [] (int) { return std::string ("<e/>a"); }) + patch.substr (rootEnd + 1);
            case none:
            case pileCount:             break;
        }
        return patch;
    }

    void examineHandedFile (benchmark::State& state)
    {
        const auto pile = (Pile) state.range (0);
        const auto text = piled (pile);
        const auto file = juce::File::createTempFile (".tarnw");
        file.replaceWithData (text.data(), text.size());

        const auto holds = PatchFileRoute::examine (file);
        state.SetLabel (std::string (pileNames[pile]) + (holds == PatchFileRoute::Holds::ampPatch ? ", read" : ", refused"));
        for (auto _ : state)
            benchmark::DoNotOptimize (PatchFileRoute::examine (file));

        state.SetBytesProcessed ((std::int64_t) state.iterations() * (std::int64_t) text.size());
        file.deleteFile();
    }
}

BENCHMARK (examineHandedFile)->DenseRange (0, pileCount - 1)->Unit (benchmark::kMillisecond)->Iterations (5);
