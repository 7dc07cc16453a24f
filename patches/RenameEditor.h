#pragma once

#include "widgets/ByteLimitFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The one-line editor that renames a device slot in place. It takes only
// text whose UTF-8 bytes fit the device's name field: an insertion that
// would not fit is refused whole (the text stays as it was), never cut.
// While modal, Return ends it with 1; Escape, losing the keyboard focus or
// a click anywhere else ends it with 0. Message thread.
class RenameEditor : public juce::TextEditor
{
public:
    explicit RenameEditor (int maxNameBytes);

    void inputAttemptWhenModal() override;

    int getMaxBytes() const noexcept { return limit.getMaxBytes(); }

    // What an insertion turns into (ByteLimitFilter's rule).
    static juce::String filterInsertion (const juce::String& text, juce::Range<int> highlighted,
                                         const juce::String& insertion, int maxBytes)
    {
        return ByteLimitFilter::filterInsertion (text, highlighted, insertion, maxBytes);
    }

private:
    ByteLimitFilter limit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameEditor)
};
