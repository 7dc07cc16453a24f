#include "device/state/PatchList.h"

#include "rigs/ChangeCounter.h"
#include "rigs/ScopedLogCapture.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

// One thread writes random ids and values into the lists, out-of-range ones
// included, and replaces the patch slots again and again, while the message
// thread and a second reader read. Built with the address or thread
// sanitiser, it shows that nothing is written outside a list and no reader
// meets freed or half-built slots.
TEST (ParameterModelStress, WritesAndSetupsWhileOthersRead)
{
    ScopedLogCapture log;   // the dropped writes would otherwise flood the output
    ParameterList deviceList (44);
    PatchList patches;
    patches.setup (6, 43);
    ChangeCounter listCounter (deviceList);
    ChangeCounter patchCounter (patches);

    std::atomic<bool> writing { true };
    std::atomic<bool> readerDone { false };

    std::thread writer ([&]
    {
        std::mt19937 random (1234);
        auto pick = [&random] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); };

        struct Size { int slots; int block; };
        const Size sizes[] = { { 6, 43 }, { 3, 85 }, { 36, 43 }, { 0, 43 }, { 12, 43 } };
        unsigned char block[90];

        for (int step = 0; step < 20000; ++step)
        {
            for (auto& byte : block)
                byte = (unsigned char) pick (0, 255);

            switch (pick (0, 5))
            {
                case 0: deviceList.setValue (pick (-3, 47), block[0], pick (0, 1) == 1); break;
                case 1: deviceList.setValues (pick (-3, 47), block, pick (0, 46), pick (0, 1) == 1); break;
                case 2: patches.setData (pick (-1, 40), block, pick (0, 90), pick (-1, 90)); break;
                case 3: patches.setNameDirect (pick (-1, 40), juce::String (step), pick (0, 1) == 1); break;
                case 4: if (pick (0, 9) == 0) patches.setName (pick (0, 40), "Named " + juce::String (step)); break;
                default: if (pick (0, 99) == 0) { const auto& size = sizes[pick (0, 4)]; patches.setup (size.slots, size.block); } break;
            }
        }

        writing = false;
    });

    std::thread reader ([&]
    {
        std::mt19937 random (99);
        while (writing)
        {
            const int index = std::uniform_int_distribution<int> (-1, 40) (random);
            juce::ignoreUnused (patches.getName (index), patches.getNames(), deviceList.getValues (0));
            if (index % 8 == 0)
                juce::ignoreUnused (patches.getPatch (index).toString());
        }
        readerDone = true;
    });

    std::mt19937 random (7);
    size_t valuesRead = 0;

    while (writing)
    {
        for (int i = 0; i < 200; ++i)
        {
            const int index = std::uniform_int_distribution<int> (-1, 40) (random);
            valuesRead += deviceList.getValues (1).size();
            valuesRead += (size_t) patches.getName (index).length();
            valuesRead += (size_t) patches.getPatch (index).getCount();
            valuesRead += (size_t) patches.getNames().size();
        }
        ChangeCounter::pump();   // delivers the change messages meanwhile
    }

    // The reader's last round may still be running: change messages go on
    // being delivered until it has finished.
    while (! readerDone)
        ChangeCounter::pump();

    writer.join();
    reader.join();
    ChangeCounter::pump();

    EXPECT_GT (valuesRead, 0u);
    EXPECT_GT (listCounter.calls(), 0);
    EXPECT_TRUE (listCounter.allOnMessageThread());
    EXPECT_TRUE (patchCounter.allOnMessageThread());
    EXPECT_GT (log.countContaining ("dropped"), 0);
    EXPECT_EQ (deviceList.getCount(), 44);
}
