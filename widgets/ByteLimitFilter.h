#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An editor's input filter that keeps its text within a number of UTF-8
// bytes, the size of a name field on the device: an insertion that would
// not fit is refused whole (the text stays as it was), never cut. Both ways
// of naming a device slot (the library's in-place rename and the
// save-to-slot dialog) type through it. Message thread, as the editor.
class ByteLimitFilter : public juce::TextEditor::InputFilter
{
public:
    explicit ByteLimitFilter (int maxBytesToKeep) : maxBytes (maxBytesToKeep) {}

    juce::String filterNewText (juce::TextEditor&, const juce::String& newInput) override;

    int getMaxBytes() const noexcept { return maxBytes; }

    // What an insertion turns into: the insertion itself when the text that
    // results fits maxBytes, else the highlighted text it would replace (so
    // nothing changes).
    static juce::String filterInsertion (const juce::String& text, juce::Range<int> highlighted,
                                         const juce::String& insertion, int maxBytes);

    // The longest start of the text, in whole characters, that fits maxBytes.
    static juce::String startThatFits (const juce::String& text, int maxBytes);

private:
    const int maxBytes;
};
