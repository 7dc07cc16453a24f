#include "patches/PatchFileTree.h"
#include "patches/PatchFolderList.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <malloc.h>
#include <memory>

// What the Backups section costs with 5,000 backups in its folder (and with
// 200 to 2,000), two ways:
// the framework's plain file tree over its directory list (filled on a
// time-slice thread, "*.btarnw"), and the program's own list and tree
// (PatchFolderList, PatchFileTree) as the section builds them. Each run
// builds the tree over the folder and waits until it holds a row for every
// backup ("fill"), then a new backup arrives and the list reads the folder
// again, as after the folder watcher's call ("refresh"). Counters:
//   s             seconds until the tree shows every backup
//   cpu_s         CPU seconds of the whole process (every thread) for the step
//   longest_ms    the longest single turn of the message loop meanwhile:
//                 the longest the window could not answer the user
//   heap_MB       heap the list and the tree hold once filled
// Run in a Release build; the folder is made once and removed at the end.
namespace backupsTreeBench
{
    struct BackupsFolder
    {
        explicit BackupsFolder (int backupCount)
        {
            root.deleteRecursively();
            root.createDirectory();
            // Names as the backup button writes them: the device and a date.
            for (int i = 0; i < backupCount; ++i)
                root.getChildFile ("Amplifier Backup " + juce::String (i % 28 + 1) + " May 2022 "
                                   + juce::String (i / 28 % 12 + 1) + "-" + juce::String (i % 60).paddedLeft ('0', 2)
                                   + "-" + juce::String (i).paddedLeft ('0', 4) + ".btarnw")
                    .replaceWithText ("<Backups/>");
            // A family sub-folder of cabinet backups, which the tree leaves closed.
            root.getChildFile ("Cabinet").createDirectory();
        }

        ~BackupsFolder() { root.deleteRecursively(); }

        const juce::File root { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("pellmarch-backups-bench") };
    };

    // The folder of the count asked for last (made again for another count).
    const juce::File& backupsFolder (int backupCount)
    {
        static std::unique_ptr<BackupsFolder> folder;
        static int made = -1;
        if (made != backupCount)
        {
            folder = nullptr;
            folder = std::make_unique<BackupsFolder> (backupCount);
            made = backupCount;
        }
        return folder->root;
    }

    double heapBytes()
    {
        const auto info = mallinfo2();
        return (double) info.uordblks + (double) info.hblkhd;
    }

    // One step's figures.
    struct Step
    {
        double seconds = 0, cpuSeconds = 0, longestMs = 0;
        bool done = false;
    };

    // Turns the message loop until done() holds (five minutes at most),
    // timing each turn: a turn lasts 1 ms unless a message inside it takes
    // longer.
    template <typename Done>
    Step runUntil (Done done)
    {
        Step step;
        const auto cpuBefore = BenchSupport::processCpuSeconds();
        const auto begin = juce::Time::getMillisecondCounterHiRes();
        const auto deadline = begin + 300000.0;

        while (! (step.done = done()) && juce::Time::getMillisecondCounterHiRes() < deadline)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            step.longestMs = juce::jmax (step.longestMs, juce::Time::getMillisecondCounterHiRes() - start);
        }

        step.cpuSeconds = BenchSupport::processCpuSeconds() - cpuBefore;
        step.seconds = (juce::Time::getMillisecondCounterHiRes() - begin) / 1000.0;
        return step;
    }

    void report (benchmark::State& state, const Step& fill, const Step& refresh, double heap, int iterations)
    {
        state.counters["fill_s"] += fill.seconds / iterations;
        state.counters["fill_cpu_s"] += fill.cpuSeconds / iterations;
        state.counters["fill_longest_ms"] = juce::jmax ((double) state.counters["fill_longest_ms"], fill.longestMs);
        state.counters["refresh_s"] += refresh.seconds / iterations;
        state.counters["refresh_cpu_s"] += refresh.cpuSeconds / iterations;
        state.counters["refresh_longest_ms"] = juce::jmax ((double) state.counters["refresh_longest_ms"], refresh.longestMs);
        state.counters["heap_MB"] += heap / (1024.0 * 1024.0) / iterations;
        // Not done within the limit: the figures say so (done 0), with the
        // rows shown by then.
        state.counters["done"] = fill.done && refresh.done ? 1 : 0;
    }

    juce::File newBackup (const juce::File& root, int run)
    {
        return root.getChildFile ("Amplifier Backup 1 June 2022 run " + juce::String (run) + ".btarnw");
    }

    // The framework's plain tree over its directory list.
    struct PlainWay
    {
        using List = juce::DirectoryContentsList;
        using Tree = juce::FileTreeComponent;
        static void point (List& list, const juce::File& root) { list.setDirectory (root, true, true); }
    };

    // The program's own list and tree, as the Backups section makes them.
    struct OwnWay
    {
        using List = PatchFolderList;
        using Tree = PatchFileTree;
        static void point (List& list, const juce::File& root) { list.setDirectory (root); }
    };

    template <typename Way>
    void measure (benchmark::State& state)
    {
        BenchSupport::initialiseFramework();
        const auto backupCount = (int) state.range (0);
        const auto& root = backupsFolder (backupCount);
        const auto iterations = (int) state.max_iterations;
        int run = 0;

        for (auto _ : state)
        {
            const auto heapBefore = heapBytes();
            juce::WildcardFileFilter filter ("*.btarnw", "*", "Patches");
            juce::TimeSliceThread scanThread ("backups");
            scanThread.startThread();
            typename Way::List list (&filter, scanThread);
            Way::point (list, root);
            typename Way::Tree tree (list);
            tree.setMultiSelectEnabled (false);
            tree.setDefaultOpenness (false);
            tree.setItemHeight (22);
            tree.setSize (300, 600);

            const auto fill = runUntil ([&] { return tree.getNumRowsInTree() >= backupCount + 1 && ! list.isStillLoading(); });
            const auto heap = heapBytes() - heapBefore;
            state.counters["rows"] = tree.getNumRowsInTree();

            const auto added = newBackup (root, ++run);
            added.replaceWithText ("<Backups/>");
            list.refresh();
            const auto refresh = fill.done ? runUntil ([&] { return tree.getNumRowsInTree() >= backupCount + 2 && ! list.isStillLoading(); })
                                           : Step {};
            added.deleteFile();

            report (state, fill, refresh, heap, iterations);
        }
    }

    void plainFileTree (benchmark::State& state) { measure<PlainWay> (state); }
    void ownFileTree (benchmark::State& state)   { measure<OwnWay> (state); }
}

// 5,000 backups, and fewer (down to what a weekly backup makes in a few
// years) to show how each way grows.
BENCHMARK (backupsTreeBench::plainFileTree)->Arg (200)->Arg (500)->Arg (1000)->Arg (2000)->Arg (5000)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (1);
BENCHMARK (backupsTreeBench::ownFileTree)->Arg (200)->Arg (500)->Arg (1000)->Arg (2000)->Arg (5000)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);
