#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Byte strings from outside the program turned into text, in one place: file
// names from the system and from folder reads, the command line, a second
// start's hand-over, the C library's and other libraries' messages. File
// names on this system are bytes, not always UTF-8 (old Latin-1 systems and
// archives leave such names): valid UTF-8 is read as it is, and each byte
// that is not part of valid UTF-8 becomes a mark of its own (a code point of
// U+DC80 to U+DCFF, which no valid UTF-8 text holds), so that the text still
// says exactly which bytes it came from. Paths made of such text reach the
// system through bytesOf, which gives the marks back as their bytes: a file
// with such a name is opened by its real name. Drawn, a mark is the
// replacement character U+FFFD; in the log, \xNN.
//
// No state; any thread.
namespace OsText
{
    // The text of bytes from outside (a C string without its end).
    juce::String fromBytes (const char* bytes, size_t size);
    juce::String fromBytes (const char* nulTerminated);

    // The bytes a text stands for: UTF-8, with each mark given back as its
    // byte. What a path is handed to the system as.
    std::string bytesOf (const juce::String& text);

    // Whether a character is the mark of a byte that was not UTF-8, and which.
    inline bool isRawByte (juce::juce_wchar c) noexcept      { return c >= 0xdc80 && c <= 0xdcff; }
    inline int rawByteOf (juce::juce_wchar c) noexcept       { return (int) c - 0xdc00; }

    // The text as it is drawn: each mark becomes U+FFFD.
    juce::String shown (const juce::String& text);

    // A text the framework made of UTF-8 bytes by reading each byte as a
    // character of its own (Latin-1), as it does with a C string from a
    // library: read as the bytes it came from. Text with a character beyond
    // one byte is returned as it is.
    juce::String fromMisreadBytes (const juce::String& text);

    // The command line's arguments (without the program), as main was given
    // them, once main has stored them; empty before.
    void storeArguments (int argc, const char* const* argv);
    bool hasArguments();
    juce::StringArray arguments();
}
