/*
 * Limits an editor's text to a UTF-8 byte count by accepting or refusing each insertion whole, and
 * cuts a given text to its longest start that fits.
 */
#include "widgets/ByteLimitFilter.h"

juce::String ByteLimitFilter::filterNewText (juce::TextEditor& editor, const juce::String& newInput)
{
    return filterInsertion (editor.getText(), editor.getHighlightedRegion(), newInput, maxBytes);
}

juce::String ByteLimitFilter::filterInsertion (const juce::String& text, juce::Range<int> highlighted,
                                               const juce::String& insertion, int limit)
{
    const auto kept = text.substring (0, highlighted.getStart()) + text.substring (highlighted.getEnd());
    const auto replaced = text.substring (highlighted.getStart(), highlighted.getEnd());

    if ((int) (kept.getNumBytesAsUTF8() + insertion.getNumBytesAsUTF8()) <= limit)
        return insertion;

    // Replacing the selection with itself leaves the text as it was: with a limit of 10, inserting
    // "xyz" into "abcdefgh" with nothing selected needs 11 bytes, so the empty selection comes
    // back.
    return replaced;
}

juce::String ByteLimitFilter::startThatFits (const juce::String& text, int limit)
{
    // One walk over the characters, counting the bytes each is sent as.
    size_t bytes = 0;
    auto end = text.getCharPointer();

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto size = juce::CharPointer_UTF8::getBytesRequiredFor (p.getAndAdvance());
        if ((int) (bytes + size) > limit)
            break;

        bytes += size;
        end = p;
    }

    return juce::String (text.getCharPointer(), end);
}
