#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>

// The models picked so far in this run, by product id. A picked range stands
// in for any later range of the same product that the table does not know,
// so a device that is plugged in again is identified without asking again.
// Only an actual pick counts; closing the picker without one stores nothing.
// Safe to use from any thread.
class ModelDetectionMemory
{
public:
    void remember (int productId, int rangeId);
    std::optional<int> recall (int productId) const;

    // True once the user has picked any model in this run.
    bool modelChosenByUser() const;

private:
    mutable juce::CriticalSection lock;
    std::map<int, int> picks;
};
