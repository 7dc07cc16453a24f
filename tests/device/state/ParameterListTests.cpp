/*
 * Tests ParameterList, a fixed-size list of byte values, for its zero start, bounded reads and
 * writes, its space-separated text form and its change messages. Writes that notify (last argument
 * true) reach listeners only after the message thread is pumped, and ChangeCounter counts those
 * calls. Writes that do not notify, or that leave a value unchanged, post nothing. Writes outside
 * the list are dropped whole and logged, and reads outside it give zero or an empty vector. A copy
 * takes the values but not the listeners.
 */
#include "device/state/ParameterList.h"

#include "rigs/ChangeCounter.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/TestTime.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    // Reads every id from 0 to getCount() - 1 one at a time, so one comparison covers the whole
    // list.
    std::vector<unsigned char> valuesOf (const ParameterList& list)
    {
        std::vector<unsigned char> result;
        for (int id = 0; id < list.getCount(); ++id)
            result.push_back (list.getValue (id));
        return result;
    }

    // Builds the expected toString text, e.g. repeated ("0 ", 3) gives "0 0 0 ".
    juce::String repeated (const juce::String& piece, int times)
    {
        juce::String text;
        for (int i = 0; i < times; ++i)
            text << piece;
        return text;
    }
}

TEST (ParameterList, NewListHoldsZerosAndKeepsWrites)
{
    ParameterList list (44);
    EXPECT_EQ (list.getCount(), 44);
    EXPECT_EQ (valuesOf (list), std::vector<unsigned char> (44, 0));

    list.setValue (0, 7, false);
    list.setValue (43, 255, true);
    const unsigned char block[] = { 1, 2, 3 };
    // The block fills ids 10, 11 and 12, so id 13 keeps its zero.
    list.setValues (10, block, 3, false);

    EXPECT_EQ (list.getValue (0), 7);
    EXPECT_EQ (list.getValue (43), 255);
    EXPECT_EQ (list.getValue (10), 1);
    EXPECT_EQ (list.getValue (12), 3);
    EXPECT_EQ (list.getValue (13), 0);
}

TEST (ParameterList, WritesOutsideTheListAreDroppedWholeAndLogged)
{
    const unsigned char four[] = { 9, 9, 9, 9 };

    struct Row { const char* what; int start; int count; };
    // Each row reaches at least one id outside 0 to 42. A block at 40 of four covers 40 to 43, and
    // only 43 is out, yet nothing of it may land. At max() - 1 the start plus four would overflow
    // an int.
    const Row rows[] = {
        { "negative id", -1, 1 },
        { "id equal to the size", 43, 1 },
        { "block running past the end", 40, 4 },
        { "negative start of a block", -2, 4 },
        { "start near the int limit", std::numeric_limits<int>::max() - 1, 4 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        ParameterList list (43);   // ids 0 to 42, the size of the system list
        ChangeCounter counter (list);
        ScopedLogCapture log;

        if (row.count == 1)
            list.setValue (row.start, 9, true);
        else
            list.setValues (row.start, four, row.count, true);

        // Pumps first, so any change message that had been posted would have been counted.
        ChangeCounter::pump();
        EXPECT_EQ (valuesOf (list), std::vector<unsigned char> (43, 0));
        EXPECT_EQ (counter.calls(), 0);
        EXPECT_EQ (log.countContaining ("dropped"), 1);
    }
}

TEST (ParameterList, ReadsOutsideTheListGiveZeroOrNothing)
{
    ParameterList list (44);
    for (int id = 0; id < 44; ++id)
        list.setValue (id, 5, false);

    ScopedLogCapture log;
    EXPECT_EQ (list.getValue (-1), 0);
    EXPECT_EQ (list.getValue (44), 0);
    // Each out-of-range read logs once: two reads, two entries.
    EXPECT_EQ (log.size(), 2);

    EXPECT_TRUE (list.getValues (44).empty());
    EXPECT_TRUE (list.getValues (-1).empty());
}

TEST (ParameterList, GetValuesReturnsACopyFromTheStartId)
{
    ParameterList list (44);
    for (int id = 0; id < 44; ++id)
        list.setValue (id, (unsigned char) (id + 100), false);

    // From id 1 of 44 values come 43, ids 1 to 43, holding 101 to 143.
    const auto fromOne = list.getValues (1);
    ASSERT_EQ (fromOne.size(), 43u);
    EXPECT_EQ (fromOne.front(), 101);
    EXPECT_EQ (fromOne.back(), 143);

    // A second call, on another list, leaves the first result untouched.
    ParameterList other (85);
    const auto cabinet = other.getValues (0);
    EXPECT_EQ (cabinet.size(), 85u);
    list.setValue (1, 0, false);
    EXPECT_EQ (fromOne.front(), 101);
    EXPECT_EQ (list.getValues (43), std::vector<unsigned char> { 143 });
}

TEST (ParameterList, ToStringWritesEveryValueWithATrailingBlank)
{
    EXPECT_EQ (ParameterList (44).toString(), repeated ("0 ", 44));

    ParameterList three (3);
    three.setValue (1, 12, false);
    three.setValue (2, 255, false);
    EXPECT_EQ (three.toString(), "0 12 255 ");

    EXPECT_EQ (ParameterList (0).toString(), "");
}

TEST (ParameterList, FromStringReadsTokens)
{
    struct Row { const char* what; juce::String text; std::vector<std::pair<int, int>> expected; };
    // Each row lists the ids that differ from zero. "300" keeps 300 & 0xff = 44, and "-1" becomes
    // 255. A token with no digits still takes an id, so in "abc 7" the 7 lands at id 1.
    const std::vector<Row> rows = {
        { "three tokens", "1 2 3", { { 0, 1 }, { 1, 2 }, { 2, 3 } } },
        { "low 8 bits", "300", { { 0, 44 } } },
        { "negative", "-1", { { 0, 255 } } },
        { "plus sign", "+5", { { 0, 5 } } },
        { "no digits", "abc 7", { { 1, 7 } } },
        { "digits then letters", "12abc", { { 0, 12 } } },
        { "leading tab", "\t9", { { 0, 9 } } },
        // 10^20 is a multiple of 256, so the low 8 bits are those of what follows
        { "numbers too long for an int", "100000000000000000300 -100000000000000000001", { { 0, 44 }, { 1, 255 } } },
        { "two blanks make an empty token", "4  6", { { 0, 4 }, { 1, 0 }, { 2, 6 } } },
        { "commas quote", ",1 2, 8", { { 0, 0 }, { 1, 8 } } },
        { "empty text", "", {} },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto list = ParameterList::fromString (row.text);
        // The parsed list always holds 44 values, even for empty text.
        ASSERT_EQ (list.getCount(), 44);

        std::vector<unsigned char> expected (44, 0);
        for (const auto& [id, value] : row.expected)
            expected[(size_t) id] = (unsigned char) value;

        EXPECT_EQ (valuesOf (list), expected);
    }
}

TEST (ParameterList, FromStringTakesFortyFourTokensAtMost)
{
    juce::String fortyThree, fortyFive;
    // Builds "1 2 ... 43 " and "1 2 ... 45 ", with a blank after each number.
    for (int i = 1; i <= 45; ++i)
    {
        if (i <= 43)
            fortyThree << i << ' ';
        fortyFive << i << ' ';
    }

    const auto short43 = ParameterList::fromString (fortyThree.trimEnd());
    EXPECT_EQ (short43.getValue (42), 43);
    EXPECT_EQ (short43.getValue (43), 0);

    // Only the first 44 tokens are read: id 43 holds 44, and 45 is dropped.
    const auto long45 = ParameterList::fromString (fortyFive);
    EXPECT_EQ (long45.getCount(), 44);
    EXPECT_EQ (long45.getValue (43), 44);

    // What toString writes, fromString reads back.
    ParameterList original (44);
    for (int id = 0; id < 44; ++id)
        original.setValue (id, (unsigned char) (id * 37), false);
    EXPECT_EQ (valuesOf (ParameterList::fromString (original.toString())), valuesOf (original));
}

TEST (ParameterList, SameValueSendsNoChangeMessage)
{
    ParameterList list (44);
    list.setValue (5, 3, false);
    ChangeCounter counter (list);

    // The same value written with and without notification, singly and as a block, must post no
    // message.
    list.setValue (5, 3, true);
    list.setValue (5, 3, false);
    const unsigned char same[] = { 3 };
    list.setValues (5, same, 1, true);
    ChangeCounter::pump();

    EXPECT_EQ (counter.calls(), 0);
}

TEST (ParameterList, NotifyingWritesOffTheMessageThreadReachListenersOnIt)
{
    ParameterList list (44);
    ChangeCounter counter (list);

    // All ten notifying writes happen on another thread and are joined before any check.
    std::thread writer ([&list]
    {
        for (int i = 1; i <= 10; ++i)
            list.setValue (i, (unsigned char) i, true);
    });
    writer.join();

    EXPECT_EQ (counter.calls(), 0);   // nothing arrives before the message thread runs
    ChangeCounter::pump();

    // Several writes may be merged into one message, so between one and ten calls are accepted,
    // each of them on the message thread.
    EXPECT_GE (counter.calls(), 1);
    EXPECT_LE (counter.calls(), 10);
    EXPECT_TRUE (counter.allOnMessageThread());
}

TEST (ParameterList, SilentWritesReachNoListener)
{
    ParameterList list (44);
    ChangeCounter counter (list);

    std::thread writer ([&list]
    {
        // Only the first five entries are set and the rest are zero. The block covers ids 1 to 43,
        // so id 5 gets block[4], which is 5.
        const unsigned char block[43] = { 1, 2, 3, 4, 5 };
        list.setValues (1, block, 43, false);
        list.setValue (0, 99, false);
    });
    writer.join();
    ChangeCounter::pump();

    EXPECT_EQ (counter.calls(), 0);
    EXPECT_EQ (list.getValue (0), 99);
    EXPECT_EQ (list.getValue (5), 5);
}

TEST (ParameterList, CopyHasTheValuesButItsOwnBroadcasters)
{
    ParameterList original (86);
    original.setValue (85, 200, false);
    ChangeCounter originalCounter (original);

    // The copy gets its own counter, and the original's counter stays on the original.
    ParameterList copy (original);
    ChangeCounter copyCounter (copy);
    EXPECT_EQ (copy.getCount(), 86);
    EXPECT_EQ (copy.getValue (85), 200);

    copy.setValue (85, 1, true);
    ChangeCounter::pump();
    EXPECT_EQ (originalCounter.calls(), 0);
    EXPECT_GE (copyCounter.calls(), 1);
    EXPECT_EQ (original.getValue (85), 200);

    // The original changes id 1 while the copy still reads 0 there, so the two lists share no
    // storage.
    original.setValue (1, 1, true);
    ChangeCounter::pump();
    EXPECT_EQ (originalCounter.calls(), 1);
    EXPECT_EQ (copy.getValue (1), 0);
}

TEST (ParameterList, ListBuiltOnAnotherThreadPassesChangesOn)
{
    std::unique_ptr<ParameterList> list;
    std::atomic<bool> built { false };
    std::thread builder ([&]
    {
        // The list is built off the message thread while the loop below keeps pumping. A build
        // that needed the message thread can therefore finish.
        list = std::make_unique<ParameterList> (44);
        built = true;
    });

    while (! built)
        ChangeCounter::pump();
    builder.join();

    // The counter is attached only after the build, and one notifying write gives exactly one
    // call.
    ChangeCounter counter (*list);
    list->setValue (3, 3, true);
    ChangeCounter::pump();
    EXPECT_EQ (counter.calls(), 1);
}

namespace
{
    // Builds a list once it has been asked to stop, while the message thread
    // is blocked waiting for it to end.
    class BuildWhileStopping : public juce::Thread
    {
    public:
        BuildWhileStopping() : juce::Thread ("list builder") {}

        // Polls every millisecond until stopThread asks it to exit, then builds and writes while
        // the message thread is blocked inside stopThread.
        void run() override
        {
            while (! threadShouldExit())
                wait (1);

            ParameterList list (44);
            list.setValue (1, 1, true);
            // Set only after the notifying write returns, so built shows that run got to its end.
            built = true;
        }

        std::atomic<bool> built { false };
    };
}

TEST (ParameterList, BuildingOnAStoppingThreadCannotDeadlock)
{
    ScopedLogCapture log;
    BuildWhileStopping thread;
    thread.startThread();

    // Waits on the message thread; a builder that waited for the message
    // thread would never finish and be killed. The list it built is whole.
    EXPECT_TRUE (thread.stopThread (TestTime::limitMs()));
    // stopThread returned true and built is set, so the thread ended on its own and was not
    // killed. The log check shows the list still kept its change messages.
    EXPECT_TRUE (thread.built);
    EXPECT_EQ (log.countContaining ("without change messages"), 0);
}
