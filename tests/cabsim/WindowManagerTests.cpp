/*
 * Checks the single WindowManager instance shared by the whole process. Eight threads racing on
 * getInstance all get one object. A getInstance call made from inside the instance's own
 * constructor gets null, and only one instance is built. deleteInstance destroys the four owned
 * windows in a fixed order and lets a later call build a fresh instance. Each test calls
 * deleteInstance first and last, so no instance carries over to the next test.
 */
#include "cabsim/WindowManager.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace windowManagerTests
{

namespace
{
struct CountedWindow : juce::Component
{
    explicit CountedWindow (std::vector<int>& log, int id) : deletions (log), number (id) {}
    // Records its id on destruction, so the shared vector ends up holding the order in which the
    // manager destroyed its windows.
    ~CountedWindow() override { deletions.push_back (number); }
    std::vector<int>& deletions;
    int number;
};

// An instance whose construction asks for the instance again.
struct ReentrantManager : WindowManager
{
    ReentrantManager() { seenDuringConstruction = WindowManager::getInstance(); ++constructed; }

    static WindowManager* make() { return new ReentrantManager(); }
    // Passing false removes the factory again; the test does so before its next getInstance, so
    // later instances are built normally.
    static void install (bool on) { setFactoryForTesting (on ? &ReentrantManager::make : nullptr); }

    // Starts non-null, so reading null afterwards can only come from the getInstance call inside
    // the constructor.
    static inline WindowManager* seenDuringConstruction = reinterpret_cast<WindowManager*> (1);
    static inline int constructed = 0;
};
} // namespace

TEST (WindowManager, EveryThreadGetsTheSameInstance)
{
    WindowManager::deleteInstance();

    std::vector<WindowManager*> seen (8, nullptr);
    std::vector<std::thread> threads;

    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&seen, i] { seen[i] = WindowManager::getInstance(); });

    for (auto& t : threads)
        t.join();

    // The set collapses duplicates: a size of one means every thread saw the same pointer, and the
    // check below rules out that this pointer is null.
    const std::set<WindowManager*> distinct (seen.begin(), seen.end());
    ASSERT_EQ (distinct.size(), 1u);
    EXPECT_NE (*distinct.begin(), nullptr);
    EXPECT_EQ (WindowManager::getInstance(), *distinct.begin());

    WindowManager::deleteInstance();
}

TEST (WindowManager, AskingDuringConstructionGivesNull)
{
    WindowManager::deleteInstance();
    ReentrantManager::install (true);

    auto* made = WindowManager::getInstance();
    ReentrantManager::install (false);

    EXPECT_NE (made, nullptr);
    EXPECT_EQ (ReentrantManager::constructed, 1);
    // The nested call during construction got null instead of recursing into a second
    // construction, as the count of one confirms.
    EXPECT_EQ (ReentrantManager::seenDuringConstruction, nullptr);
    EXPECT_EQ (WindowManager::getInstance(), made);

    WindowManager::deleteInstance();
}

TEST (WindowManager, DeletingTheInstanceDeletesItsWindowsInOrderAndALaterCallMakesANewOne)
{
    WindowManager::deleteInstance();
    std::vector<int> deletions;

    auto* first = WindowManager::getInstance();
    first->micWindowChannel2 = std::make_unique<CountedWindow> (deletions, 4);
    first->cabWindowChannel1 = std::make_unique<CountedWindow> (deletions, 1);
    first->micWindowChannel1 = std::make_unique<CountedWindow> (deletions, 3);
    first->cabWindowChannel2 = std::make_unique<CountedWindow> (deletions, 2);

    WindowManager::deleteInstance();
    // The windows were assigned in the order 4, 1, 3, 2, yet are destroyed as 1, 2, 3, 4.
    // Destruction follows the members cabinet 1, cabinet 2, microphone 1, microphone 2, not the
    // order of assignment.
    EXPECT_EQ (deletions, (std::vector<int> { 1, 2, 3, 4 }));

    auto* second = WindowManager::getInstance();
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->cabWindowChannel1, nullptr);

    // Deleted directly, the instance still clears the shared pointer.
    delete second;
    auto* third = WindowManager::getInstance();
    EXPECT_NE (third, nullptr);
    EXPECT_EQ (third->micWindowChannel2, nullptr);
    WindowManager::deleteInstance();
    // The second call finds no instance and must not crash or create one.
    WindowManager::deleteInstance();   // nothing left: no effect
}
} // namespace windowManagerTests
