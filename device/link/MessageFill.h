#pragma once

#include <cstdint>
#include <functional>

// What fills the payload bytes a message leaves free. By default they are
// random; while the log is being written they are zeros, so that two equal
// edits give equal reports and equal log lines. Tests may install their own
// source to see exactly which bytes a builder leaves alone.
class MessageFill
{
public:
    using Source = std::function<void (std::uint8_t* bytes, int count)>;

    // Fills `count` bytes: zeros when random fill is not wanted or logging is
    // on, otherwise from the installed source (random by default).
    static void fill (std::uint8_t* bytes, int count, bool randomWanted);

    // Set at start-up from the logging setting.
    static void setLoggingOn (bool shouldBeOn);
    static bool isLoggingOn();

    // Replaces the random source; an empty function restores the default.
    static void setSource (Source newSource);

    // The default source: a freshly seeded generator for every message.
    static void randomFill (std::uint8_t* bytes, int count);
};
