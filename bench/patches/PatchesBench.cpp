#include "patches/LocalPatches.h"
#include "patches/model/DevicePatchRows.h"
#include "patches/model/PatchNameFilter.h"
#include "patches/PatchFolderList.h"
#include "patches/wendlebryFileTree.h"

#include "BenchSupport.h"
#include "device/files/PatchFiles.h"
#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "tests/rigs/ScriptedPatchPrompts.h"

#include <benchmark/benchmark.h>

// What one keystroke in the device patches' find box costs (filter the 128
// rows of the largest device, then sort them by name again; the goal is well
// under one frame, 16 ms), and what showing a large patch folder in the file
// tree costs (5,000 patch files in 200 sub-folders, every folder open, until
// the tree holds a row for each; the goal is under 0.5 s). A chain of
// folders thousands deep is listed, and the local patches' name filter is
// set and cleared on it: each should cost in proportion to the depth. Run
// with --benchmark_repetitions to read the median.
namespace
{
    juce::StringArray deviceNames()
    {
        const char* words[] = { "Clean", "Crunch", "Lead", "Solo", "Blues", "Metal", "Jazz", "Ambient" };
        juce::StringArray names;
        for (int slot = 1; slot <= 128; ++slot)
            names.add (juce::String (words[slot % 8]) + " " + words[(slot / 8) % 8] + " " + juce::String (slot));
        return names;
    }

    void filterAndSortDeviceRows (benchmark::State& state)
    {
        DevicePatchRows rows;
        rows.setNames (deviceNames(), 1);
        rows.setSort (DevicePatchRows::nameColumn, false);

        // The texts of typing "lead 1" and deleting it again, one per keystroke.
        const juce::StringArray keystrokes { "l", "le", "lea", "lead", "lead ", "lead 1", "lead ", "lead", "lea", "le", "l", "" };
        int next = 0;

        for (auto _ : state)
        {
            rows.setFilter (keystrokes[next]);
            next = (next + 1) % keystrokes.size();
            benchmark::DoNotOptimize (rows.getNumShown());
        }
    }

    // 200 folders of 25 patch files each, made once for the whole run and
    // removed at its end.
    struct LargePatchFolder
    {
        LargePatchFolder()
        {
            root.deleteRecursively();
            for (int f = 0; f < 200; ++f)
            {
                const auto sub = root.getChildFile ("Folder " + juce::String (f));
                sub.createDirectory();
                for (int p = 0; p < 25; ++p)
                    sub.getChildFile ("Patch " + juce::String (p) + ".tarnw").replaceWithText ("<Sound/>");
            }
        }

        ~LargePatchFolder() { root.deleteRecursively(); }

        const juce::File root { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("pellmarch-tree-bench") };
    };

    const juce::File& largePatchFolder()
    {
        static const LargePatchFolder folder;
        return folder.root;
    }

    void buildFileTree (benchmark::State& state)
    {
        BenchSupport::initialiseFramework();
        const auto& root = largePatchFolder();
        juce::TimeSliceThread scanner ("bench scanner");
        scanner.startThread();
        constexpr int wantedRows = 200 + 5000;

        for (auto _ : state)
        {
            PatchFolderList list (nullptr, scanner);
            list.setDirectory (root);
            wendlebryFileTree tree (list);
            tree.setDefaultOpenness (true);
            tree.setItemHeight (22);
            tree.refresh();   // items made before the openness was set stay closed
            tree.setSize (300, 600);

            const auto deadline = juce::Time::getMillisecondCounter() + 60000;
            while (tree.getNumRowsInTree() < wantedRows)
            {
                if (juce::Time::getMillisecondCounter() > deadline)
                {
                    state.SkipWithError ("the tree did not fill within a minute");
                    break;
                }
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            }
            benchmark::DoNotOptimize (tree.getNumRowsInTree());
        }
    }

    // Folders one in the next, with one patch at the bottom; made for one
    // run and removed at its end.
    struct DeepPatchChain
    {
        explicit DeepPatchChain (int depth)
        {
            root.deleteRecursively();
            auto folder = root;
            for (int i = 0; i < depth; ++i)
                folder = folder.getChildFile ("d");
            folder.createDirectory();
            patch = folder.getChildFile ("Deep Lead.tarnw");
            patch.replaceWithText ("<Sound/>");
        }

        ~DeepPatchChain() { root.deleteRecursively(); }

        const juce::File root { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("pellmarch-chain-bench") };
        juce::File patch;
    };

    // Pumps the message loop until the tree shows the rows and the list has
    // nothing left to read; false after half an hour.
    bool settles (const PatchFileTree& tree, PatchFolderList& list, int rows)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 30 * 60000;
        // The rows are counted only once nothing is left to read: counting
        // walks the tree.
        while (list.isStillLoading() || tree.getNumItemsShown() != rows)
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
        return true;
    }

    void listDeepChain (benchmark::State& state)
    {
        BenchSupport::initialiseFramework();
        const auto depth = (int) state.range (0);
        const DeepPatchChain chain (depth);
        juce::TimeSliceThread scanner ("bench scanner");
        scanner.startThread();
        const int wholeChain = depth + 1;

        for (auto _ : state)
        {
            PatchNameFilter filter ("*.tarnw", "Patches");
            PatchNameFilter filtered ("*.tarnw", "Patches", "deep lead");
            PatchFolderList list (&filter, scanner);
            list.setDirectory (chain.root);
            wendlebryFileTree tree (list);
            tree.setDefaultOpenness (true);
            tree.setItemHeight (22);
            tree.refresh();
            tree.setSize (300, 600);

            if (! settles (tree, list, wholeChain))
            {
                state.SkipWithError ("the chain was not listed within half an hour");
                break;
            }

            list.setFileFilter (&filtered);
            list.refresh();
            if (! settles (tree, list, wholeChain) || tree.getNumRowsInTree() != wholeChain
                || tree.getItemOnRow (wholeChain - 1)->getUniqueName() != chain.patch.getFullPathName())
            {
                state.SkipWithError ("the filter did not find the patch within half an hour");
                break;
            }
        }
    }

    // The folder of the chain's deepest level (the one holding the patch).
    juce::TreeViewItem* deepestFolder (juce::TreeView& tree)
    {
        auto* item = tree.getRootItem();
        while (item != nullptr && item->getNumSubItems() == 1 && item->getSubItem (0)->mightContainSubItems())
            item = item->getSubItem (0);
        return item;
    }

    // CPU seconds of one step: the whole process's, and the message
    // thread's alone (the window answers nobody meanwhile).
    struct StepCpu
    {
        double process = -1.0, messageThread = -1.0;
    };

    // Pumps the message loop until the panel's list has nothing left to read
    // and done() holds; negative figures after half an hour.
    template <typename Done>
    StepCpu cpuUntilSettled (LocalPatches& panel, Done done)
    {
        const auto processBefore = BenchSupport::processCpuSeconds();
        const auto threadBefore = BenchSupport::threadCpuSeconds();
        const auto deadline = juce::Time::getMillisecondCounter() + 30 * 60000;
        // done() walks the tree: it is asked only once nothing is left to read.
        while (panel.getList().isStillLoading() || ! done())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return {};
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
        return { BenchSupport::processCpuSeconds() - processBefore, BenchSupport::threadCpuSeconds() - threadBefore };
    }

    // The local patches' name filter on the chain, the deepest folder closed
    // by the user: typing a name that finds the patch at the bottom (every
    // folder opens), then clearing it (the whole chain back, the deepest
    // folder closed again). Counters: type_cpu_s and clear_cpu_s, CPU
    // seconds of the whole process until the tree has settled, and
    // type_msg_cpu_s and clear_msg_cpu_s, those of the message thread.
    void filterDeepChain (benchmark::State& state)
    {
        BenchSupport::initialiseFramework();
        BenchSupport::SilentLogger logger;
        const auto depth = (int) state.range (0);
        const DeepPatchChain chain (depth);
        DeviceTable table;
        AmpConnection connection { table };
        ScriptedPatchPrompts prompts;
        PatchFiles files { connection, prompts, chain.root };

        for (auto _ : state)
        {
            LocalPatches panel (connection, files, chain.root);
            panel.setSize (300, 600);
            auto& tree = panel.getTree();

            if (cpuUntilSettled (panel, [&] { return tree.getNumItemsShown() == depth + 1; }).process < 0)
            {
                state.SkipWithError ("the chain was not listed within half an hour");
                break;
            }
            auto* deepest = deepestFolder (tree);
            deepest->setOpen (false);
            const auto closedPath = deepest->getUniqueName();

            panel.setNameFilter ("deep lead");
            const auto typing = cpuUntilSettled (panel, [&] {
                return tree.getNumItemsShown() == depth + 1 && tree.getNumRowsInTree() == depth + 1
                    && tree.getItemOnRow (depth)->getUniqueName() == chain.patch.getFullPathName();
            });

            panel.setNameFilter ({});
            const auto clearing = cpuUntilSettled (panel, [&] {
                auto* folder = deepestFolder (tree);
                return tree.getNumItemsShown() == depth && folder != nullptr
                    && folder->getUniqueName() == closedPath && ! folder->isOpen();
            });

            if (typing.process < 0 || clearing.process < 0)
            {
                state.SkipWithError ("the filter did not settle within half an hour");
                break;
            }
            state.counters["type_cpu_s"] = typing.process;
            state.counters["type_msg_cpu_s"] = typing.messageThread;
            state.counters["clear_cpu_s"] = clearing.process;
            state.counters["clear_msg_cpu_s"] = clearing.messageThread;
        }
    }
}

BENCHMARK (filterAndSortDeviceRows)->Unit (benchmark::kMicrosecond);
BENCHMARK (buildFileTree)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (5);
BENCHMARK (listDeepChain)->Arg (500)->Arg (1000)->Arg (2000)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations (1);
BENCHMARK (filterDeepChain)->Arg (500)->Arg (1000)->Arg (2000)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations (1);
