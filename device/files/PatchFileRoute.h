#pragma once

#include "device/state/ProductTraits.h"
#include "device/files/SoundDocument.h"

#include <juce_core/juce_core.h>

// Where a file opened from outside the program (its command line, a second
// start, a file manager) goes: judged from what the file holds rather than
// from its name, against the product that is connected. Only a file that
// claims by its name to be a patch and was read and found damaged may be
// offered for deletion; a valid document of another kind, a file for another
// product, an empty file, one in another encoding or one too large to read
// gets a message instead.
// No state; any thread.
class PatchFileRoute
{
public:
    // What a file holds.
    enum class Holds
    {
        ampPatch, cabPatch, backup,
        damaged,         // UTF-8 text that is no patch or backup document
        empty, otherEncoding,
        missing, folder, notRegular, unreadable,
        tooLarge,        // far larger than any patch or backup
        // Well-formed, but holding far more than any patch or backup:
        tooManyNames,    // attributes, or different names
        tooManyElements  // elements, runs of text and CDATA sections, or references
    };

    enum class Action
    {
        loadAmpPatch, loadCabPatch, openBackup,
        offerTrash,        // the corrupt-file box, which moves the file to the trash
        tellCannotOpen,    // not a readable file, or a damaged backup: explain says why
        tellWrongDevice,   // a valid patch of the kind the connected product does not take
        tellNotPatchFile
    };

    // Larger than any patch or backup document by far: the same bound the
    // document reader keeps.
    static constexpr juce::int64 largestFileBytes = (juce::int64) SoundDocument::maxFileBytes;

    // What a parsed document is (damaged for none).
    static Holds ofDocument (const juce::XmlElement* root);

    // What the bytes judged hold: the document's kind, or the reason the one
    // pass over them refused them.
    static Holds ofJudgement (const SoundDocument::Judgement& judged);

    // Reads the file (ordinary files only, up to largestFileBytes) and judges
    // it in one pass over its bytes (SoundDocument::judgeBytes), the reason
    // of a refusal included. A document it parsed is kept for the reader
    // that opens the file next (SoundDocument::keepJudged).
    static Holds examine (const juce::File& file);

    // The action for what the file holds, its name and the connected product.
    static Action decide (Holds holds, const juce::File& file, const ProductTraits& connected);

    // True for the extensions of the two patch kinds (any case).
    static bool hasPatchExtension (const juce::File& file);

    // The message for tellCannotOpen, tellWrongDevice and tellNotPatchFile (untranslated).
    static juce::String explain (Holds holds, Action action);
};
