#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The check every outside document passes before the framework's XML parser
// sees it, and the copy the parser gets. The parser recurses once per
// nesting level, expands entities from an inline DTD (into elements, and into
// themselves without end) and loops on text after a processing instruction
// inside an element, so the copy must give it none of these.
//
// The parser also makes every tag and attribute name a pooled name: a
// sorted insert into one pool for the whole program, so a document of many
// different names costs the square of their number. It walks an element's
// attributes in a list for each one looked up. The check bounds both.
//
// Each element, each run of text between tags and each CDATA section
// becomes an element of the tree, and each takes a look-up in that pool
// under its lock, and its freeing later: microseconds each, so a few
// megabytes of the smallest elements held the program for seconds. Each
// reference is read into a text of its own. The check bounds both counts.
//
// One pass over the bytes; any thread. A document is refused when it:
//  - nests elements deeper than the limits allow,
//  - gives one element, or all of its elements together, more attributes
//    than the limits allow, or uses more different tag and attribute names,
//  - holds more elements, text runs and CDATA sections together, or more
//    references, than the limits allow,
//  - holds a DOCTYPE or any other "<!" declaration (comments and CDATA
//    sections are kept),
//  - holds a "&" that is not one of the five named references or a numeric
//    reference to a valid character,
//  - holds "<" anywhere inside a tag (attribute values included), or a "<"
//    that starts neither a tag, an end tag, a comment, a CDATA section nor a
//    processing instruction,
//  - leaves a tag, an end tag, a comment or a CDATA section unclosed, or
//    closes more elements than it opened.
// The same pass says why: past a count bound (attributes, names, nodes,
// references) it stops counting and copying and only walks on for a fault of
// form, so a pile of a few megabytes is told as a pile, not as damaged,
// without being read a second time.
// Processing instructions ("<?...?>", the XML declaration among them) are
// left out of the copy; one left open ends the text.
//
// What is accepted, the parser reads with at most the depth counted here.
namespace XmlPrecheck
{
    // A patch or a backup holds a few hundred attributes under a few dozen
    // names; far beyond that, a document is no document of ours. (The
    // settings file, which keeps folder trees' openness, allows more depth
    // and attributes: UserSettings.)
    struct Limits
    {
        int maxDepth = 32;
        int maxAttributesPerElement = 256;
        int maxAttributes = 65536;
        int maxNames = 1024;   // different tag and attribute names together
        // Elements, runs of text with more than blanks in them, and CDATA
        // sections together. A backup of every slot holds a few hundred.
        int maxNodes = 16384;
        // Named and numeric references, in text and in attribute values. The
        // writer spells every character beyond ASCII as one, so a patch's
        // name and description in another script hold one a letter.
        int maxReferences = 65536;
    };

    // What an accepted text holds, counted as the limits count it.
    struct Counts
    {
        int nodes = 0;
        int attributes = 0;
        int references = 0;
        // The different tag and attribute names, as views into the text
        // given (valid while it is).
        std::vector<std::string_view> names;
    };

    // Why a text is refused, or that it is not.
    enum class Verdict
    {
        accepted,
        // A fault of form, or nesting deeper than the limits allow, whatever
        // the text holds besides.
        malformed,
        // Free of those faults, but past a count bound: the first one passed,
        // in the text's order.
        tooManyAttributes,   // on one element, or in all
        tooManyNames,        // different tag and attribute names
        tooManyNodes,        // elements, text runs and CDATA sections
        tooManyReferences
    };

    // Why a text was refused, in more detail than the verdict: the count
    // bound passed, or the first fault of form met, for a log line.
    enum class Problem
    {
        none, empty, tooDeep, tooManyAttributes, tooManyNames, tooManyNodes, tooManyReferences,
        declaration, badReference, misplacedLessThan, quoteNeverClosed, neverClosed,
        elementWithoutEndTag, endTagWithoutElement
    };

    // What the text holds that was refused, for a log line: "a declaration
    // (\"<!\")", "an element without its end tag"...
    const char* describe (Problem problem) noexcept;

    // True for the verdicts of the count bounds.
    bool isCountBound (Verdict verdict) noexcept;

    // Judges the text in one pass. Accepted, out holds the text the parser may
    // be given and counts, when given, what the text holds; refused, both are
    // unspecified. A count bound is the verdict exactly when the text would
    // be accepted with every count bound lifted (the depth bound kept).
    // problem, when given, receives why a refused text was refused.
    Verdict check (const char* data, std::size_t size, const Limits& limits, std::string& out, Counts* counts = nullptr,
                   Problem* problem = nullptr);

    // check, for a caller that needs no reason: true when accepted.
    bool prepare (const char* data, std::size_t size, const Limits& limits, std::string& out, Counts* counts = nullptr,
                  Problem* problem = nullptr);
} // namespace XmlPrecheck
