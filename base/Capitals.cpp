#include "base/Capitals.h"

juce::juce_wchar capitalOf (juce::juce_wchar c) noexcept
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;

    if (c < 0xb5)
        return c;

    if (c == 0xb5)                                   // micro sign: Greek mu
        return 0x39c;
    if (c >= 0xe0 && c <= 0xfe && c != 0xf7)         // à..þ, not the division sign
        return c - 0x20;
    if (c == 0xff)                                   // ÿ
        return 0x178;

    if (c == 0x131)                                  // dotless i
        return 'I';

    // Latin Extended-A: upper and lower case in pairs.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14a && c <= 0x177))
        return (c & 1) != 0 ? c - 1 : c;             // Ā ā ... Œ œ ... Ŷ ŷ
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17e))
        return (c & 1) == 0 ? c - 1 : c;             // Ĺ ĺ ... Ň ň, Ź ź ... Ž ž
    if (c == 0x17f)                                  // long s
        return 'S';

    // Greek.
    if (c == 0x3c2)                                  // final sigma
        return 0x3a3;
    if (c >= 0x3b1 && c <= 0x3cb)
        return c - 0x20;
    if (c == 0x3ac)
        return 0x386;
    if (c >= 0x3ad && c <= 0x3af)
        return c - 0x25;
    if (c == 0x3cc)
        return 0x38c;
    if (c == 0x3cd || c == 0x3ce)
        return c - 0x3f;

    // Cyrillic.
    if (c >= 0x430 && c <= 0x44f)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45f)
        return c - 0x50;

    return c;
}

juce::String inCapitals (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        result += capitalOf (p.getAndAdvance());

    return result;
}
