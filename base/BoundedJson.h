#pragma once

#include <juce_core/juce_core.h>

// The one way to read a JSON document that came from outside the program (a
// server's answer, a manifest file): the size is bounded first, then one
// iterative pass checks the text's syntax and nesting, and only a text that
// passes goes to the framework's parser, which recurses once per level and
// would run off the end of the stack on a deep text.
//
// The pass accepts a strict subset of what the framework's parser takes
// (standard JSON, plus the single-quoted string values that parser also
// reads), token for token the way that parser reads them, so a text it
// accepts nests in the parsed value exactly as deep as it counted. Anything
// outside that subset is refused rather than guessed at. Plain functions;
// any thread.
namespace BoundedJson
{
    // The framework's parser makes each key a pooled name (a sorted insert
    // into one pool for the whole program) and looks every key up among the
    // keys its object already has: a text of many keys costs the square of
    // their number. The answers the program reads hold a few dozen.
    // Each key also looks up its object's keys so far: objects of the most
    // keys allowed, one after another, cost seconds within the size bound.
    // A release record of a hundred files holds a few thousand keys.
    struct Names
    {
        int maxKeysPerObject = 1024;
        int maxNames = 1024;   // different keys in the whole text
        int maxKeys = 16384;   // keys in the whole text
    };

    struct Limits
    {
        size_t maxBytes = 1 << 20;
        int maxDepth = 32;   // containers inside containers, the outermost counting one
        Names names {};
    };

    enum class Problem
    {
        none,
        tooLarge,      // more than maxBytes
        tooDeep,       // nests deeper than maxDepth
        tooManyNames,  // an object with more keys, or more keys or different keys in all, than the limits
        notJson        // not an object or array in the accepted syntax
    };

    struct Result
    {
        Problem problem = Problem::notJson;
        juce::var value;   // the object or array; void unless problem is none

        bool ok() const noexcept  { return problem == Problem::none; }
    };

    // The text's first object or array, as the framework's parser reads it
    // (text after it is ignored, as that parser does).
    Result parse (const juce::String& text, Limits limits = {});
    Result parse (const void* data, size_t size, Limits limits = {});

    // The check alone: none when the text may go to the framework's parser.
    // maxBytes is not looked at here.
    Problem check (const juce::String& text, int maxDepth, Names names = {});

    // "too large", "nested too deeply", "too many names", "not JSON": for log lines and boxes.
    juce::String describe (Problem problem);
} // namespace BoundedJson
