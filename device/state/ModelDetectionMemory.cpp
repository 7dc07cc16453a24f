/*
 * Keeps the user's picks in a map under one lock: a new pick overwrites an earlier one for the
 * same product, and recall gives none for a product never picked.
 */
#include "device/state/ModelDetectionMemory.h"

void ModelDetectionMemory::remember (int productId, int rangeId)
{
    const juce::ScopedLock sl (lock);
    picks[productId] = rangeId;
}

std::optional<int> ModelDetectionMemory::recall (int productId) const
{
    const juce::ScopedLock sl (lock);
    const auto found = picks.find (productId);
    return found != picks.end() ? std::optional<int> (found->second) : std::nullopt;
}

bool ModelDetectionMemory::modelChosenByUser() const
{
    const juce::ScopedLock sl (lock);
    return ! picks.empty();
}
