#include "device/files/PatchFileRoute.h"

#include "device/state/ProductRules.h"
#include "rigs/PatchDocumentSamples.h"
#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    using Holds = PatchFileRoute::Holds;
    using Action = PatchFileRoute::Action;

    const char* const backupText =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Backup TIMESTAMP=\"16 May 2022 9:05:07\" GENERATION=\"1\" AMPRANGE=\"Stagg\">"
        "<PATCH patchNumber=\"1\" patchName=\"A\" patchData=\"0 1 2 \"/></Backup>";
}

// Every kind of file handed over from outside, under each name it may
// carry, with an amplifier (product 1) and a cabinet simulator (product 144)
// connected: only a file named as a patch that was read and found damaged
// may be offered for deletion; valid documents go to the reader of what they hold or get a
// message that says what they are.
TEST (PatchFileRoute, EachFileGoesToTheReaderOfWhatItHolds)
{
    TemporaryFolder temp;
    const auto amp = samples::fixture ("amplifier-1.tarnw").loadFileAsString();
    // Well-formed, but with far more attributes than any patch holds, on one
    // element or under different names.
    juce::String crowded ("<Sound"), named ("<Sound>");
    for (int i = 0; i < 2000; ++i)
    {
        crowded << " a" << i << "=\"1\"";
        named << "<n" << i << "/>";
    }
    crowded << "/>";
    named << "</Sound>";
    const auto cab = samples::fixture ("cabinet-144.torvan").loadFileAsString();
    // A whole patch, swollen with the smallest elements or with references
    // far past what any patch holds.
    const auto elements = juce::String::repeatedString ("<e/>", 20000);
    const auto references = juce::String::repeatedString ("&#233;", 70000);
    const auto swollen = amp.replace ("</Sound>", elements + "</Sound>");
    const auto described = amp.replace ("</Name>", references + "</Name>");
    jassert (swollen != amp && described != amp);

    enum class Make { text, raw, folder, fifo, missing, huge };
    struct Case
    {
        const char* file;
        Make make;
        juce::String text;
        Holds holds;
        Action onAmp, onCab;
        std::string raw = {};
    };

    const std::vector<Case> cases {
        { "Lead.tarnw",            Make::text, amp, Holds::ampPatch, Action::loadAmpPatch, Action::tellWrongDevice },
        { "Room.torvan",           Make::text, cab, Holds::cabPatch, Action::tellWrongDevice, Action::loadCabPatch },
        { "All.btarnw",            Make::text, backupText, Holds::backup, Action::openBackup, Action::openBackup },
        // What it holds counts, not its name.
        { "Room named amp.tarnw",  Make::text, cab, Holds::cabPatch, Action::tellWrongDevice, Action::loadCabPatch },
        { "Lead \"quoted\".tarnw", Make::text, amp, Holds::ampPatch, Action::loadAmpPatch, Action::tellWrongDevice },
        { "Lead.TARNW",            Make::text, amp, Holds::ampPatch, Action::loadAmpPatch, Action::tellWrongDevice },
        { "Lead.txt",              Make::text, amp, Holds::ampPatch, Action::loadAmpPatch, Action::tellWrongDevice },
        // Damaged: the trash is offered only under a patch's name.
        { "Half.tarnw",            Make::text, amp.substring (0, amp.length() / 2), Holds::damaged, Action::offerTrash, Action::offerTrash },
        { "Bare.torvan",           Make::text, "<Sound><Info/></Sound>", Holds::damaged, Action::offerTrash, Action::offerTrash },
        { "Notes.txt",             Make::text, "just some notes", Holds::damaged, Action::tellNotPatchFile, Action::tellNotPatchFile },
        // Named as a backup: told as a damaged backup (one cut short while
        // it was written), never offered for deletion.
        { "Broken.btarnw",         Make::text, "no backup here", Holds::damaged, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Cut short.btarnw",      Make::text, juce::String (backupText).substring (0, 120), Holds::damaged, Action::tellCannotOpen,
                                   Action::tellCannotOpen },
        // Too large to read: nothing says it is damaged, so it is never
        // offered for deletion under any name.
        { "Huge.tarnw",            Make::huge, {}, Holds::tooLarge, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Huge.torvan",           Make::huge, {}, Holds::tooLarge, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Huge.bin",              Make::huge, {}, Holds::tooLarge, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Huge.btarnw",           Make::huge, {}, Holds::tooLarge, Action::tellCannotOpen, Action::tellCannotOpen },
        // Refused for holding far more than a patch: not damaged, so not
        // offered for deletion either.
        { "Crowded.tarnw",         Make::text, crowded, Holds::tooManyNames, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Named.torvan",          Make::text, named, Holds::tooManyNames, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Swollen.tarnw",         Make::text, swollen, Holds::tooManyElements, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Described.tarnw",       Make::text, described, Holds::tooManyElements, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Million.tarnw",         Make::text, "<Sound>" + juce::String::repeatedString ("<e/>", 1000000) + "</Sound>",
                                   Holds::tooManyElements, Action::tellCannotOpen, Action::tellCannotOpen },
        // Nothing to lose, or nothing this program reads: a message only.
        { "Empty.tarnw",           Make::text, {}, Holds::empty, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Wide.tarnw",            Make::raw, {}, Holds::otherEncoding, Action::tellCannotOpen, Action::tellCannotOpen,
                                   std::string ("\xff\xfe<\0S\0o\0u\0n\0d\0/\0>\0", 16) },
        { "Nul.tarnw",             Make::raw, {}, Holds::otherEncoding, Action::tellCannotOpen, Action::tellCannotOpen,
                                   std::string ("<Sound>\0</Sound>", 16) },
        { "Folder.tarnw",          Make::folder, {}, Holds::folder, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Pipe.tarnw",            Make::fifo, {}, Holds::notRegular, Action::tellCannotOpen, Action::tellCannotOpen },
        { "Absent.tarnw",          Make::missing, {}, Holds::missing, Action::tellCannotOpen, Action::tellCannotOpen },
    };

    const auto ampTraits = ProductRules::traits (1);
    const auto cabTraits = ProductRules::traits (144);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const auto file = temp.root.getChildFile (c.file);

        switch (c.make)
        {
            case Make::text:    ASSERT_TRUE (file.replaceWithText (c.text, false, false, nullptr)); break;
            case Make::raw:     ASSERT_TRUE (file.replaceWithData (c.raw.data(), c.raw.size())); break;
            case Make::folder:  ASSERT_TRUE (file.createDirectory()); break;
            case Make::fifo:    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0); break;
            case Make::missing: break;
            case Make::huge:
            {
                // Sparse: large on paper, no disk space.
                const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT, 0600);
                ASSERT_GE (fd, 0);
                ASSERT_EQ (::ftruncate (fd, PatchFileRoute::largestFileBytes + 1), 0);
                ::close (fd);
                break;
            }
        }

        // A pipe with no writer would block a plain open for ever; this
        // returns at once.
        const auto holds = PatchFileRoute::examine (file);
        EXPECT_EQ (holds, c.holds);
        EXPECT_EQ (PatchFileRoute::decide (holds, file, ampTraits), c.onAmp);
        EXPECT_EQ (PatchFileRoute::decide (holds, file, cabTraits), c.onCab);

        for (const auto action : { c.onAmp, c.onCab })
            if (action == Action::tellCannotOpen || action == Action::tellWrongDevice || action == Action::tellNotPatchFile)
                EXPECT_TRUE (PatchFileRoute::explain (holds, action).isNotEmpty());
    }

    // A file without read permission (root reads anything).
    if (::geteuid() != 0)
    {
        const auto locked = temp.root.getChildFile ("Locked.tarnw");
        ASSERT_TRUE (locked.replaceWithText (amp));
        ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0), 0);
        EXPECT_EQ (PatchFileRoute::examine (locked), Holds::unreadable);
        EXPECT_EQ (PatchFileRoute::decide (Holds::unreadable, locked, ampTraits), Action::tellCannotOpen);
    }
}

// The messages tell a patch of the other kind, a backup and an unreadable
// file apart.
TEST (PatchFileRoute, MessagesSayWhatTheFileIs)
{
    const std::pair<Holds, Action> distinct[] {
        { Holds::ampPatch, Action::tellWrongDevice },  { Holds::cabPatch, Action::tellWrongDevice },
        { Holds::backup, Action::tellWrongDevice },    { Holds::empty, Action::tellCannotOpen },
        { Holds::otherEncoding, Action::tellCannotOpen }, { Holds::missing, Action::tellCannotOpen },
        { Holds::folder, Action::tellCannotOpen },     { Holds::notRegular, Action::tellCannotOpen },
        { Holds::unreadable, Action::tellCannotOpen }, { Holds::damaged, Action::tellNotPatchFile },
        { Holds::tooLarge, Action::tellCannotOpen },   { Holds::tooManyNames, Action::tellCannotOpen },
        { Holds::damaged, Action::tellCannotOpen },
    };

    juce::StringArray texts;
    for (const auto& [holds, action] : distinct)
        texts.addIfNotAlreadyThere (PatchFileRoute::explain (holds, action));
    EXPECT_EQ (texts.size(), (int) std::size (distinct));

    // Refused for its size alone: what it holds was never looked at.
    EXPECT_TRUE (PatchFileRoute::explain (Holds::tooLarge, Action::tellCannotOpen).contains ("too large"));

    // Refused for its counts, whichever bound it passed (attributes, names,
    // elements or references): told as holding far more than any patch,
    // naming no one of them.
    for (const auto holds : { Holds::tooManyNames, Holds::tooManyElements })
    {
        const auto tooMany = PatchFileRoute::explain (holds, Action::tellCannotOpen);
        EXPECT_TRUE (tooMany.contains ("far more than any patch")) << tooMany;
        for (const auto* word : { "attribute", "name", "element", "reference" })
            EXPECT_FALSE (tooMany.contains (word)) << tooMany;
    }

    // A backup that does not parse is told as a damaged backup, never as no
    // backup at all; a damaged file under no backup's name as no patch.
    const auto backup = PatchFileRoute::explain (Holds::damaged, Action::tellCannotOpen);
    EXPECT_TRUE (backup.contains ("backup") && backup.contains ("damaged")) << backup;
    EXPECT_FALSE (backup.contains ("not a patch or backup")) << backup;
    EXPECT_TRUE (PatchFileRoute::explain (Holds::damaged, Action::tellNotPatchFile).contains ("not a patch or backup"));
}

// A refused document is judged in one pass, and the reason that pass gives
// is the one separate full scans give: a count bound only for a document
// that passes with every count bound lifted (the depth bound kept), and the
// bound it passes; damaged when a fault of form comes anywhere, before the
// bound or after it.
TEST (PatchFileRoute, TheReasonOfARefusalIsTheOneFullScansGive)
{
    using Verdict = XmlPrecheck::Verdict;
    TemporaryFolder temp;
    const auto amp = samples::fixture ("amplifier-1.tarnw").loadFileAsString().toStdString();
    const XmlPrecheck::Limits bounds;

    const auto repeated = [] (int count, const std::function<std::string (int)>& piece)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += piece (i);
        return text;
    };
    const auto within = [&amp] (const std::string& before, const std::string& text)
    {
        auto whole = amp;
        whole.insert (whole.find (before), text);
        return whole;
    };
    // The patch with a pile before its end, then whatever follows the pile.
    const auto piled = [&] (const std::string& pile, const std::string& after = {}) { return within ("</Sound>", pile + after); };
    const auto elements = repeated (bounds.maxNodes + 10, [] (int) { return "<e/>"; });
    const auto names = repeated (bounds.maxNames + 10, [] (int i) { return "<n" + std::to_string (i) + "/>"; });
    const auto manyAttributes = [] (int count) { return [count] (int) {
        std::string element = "<e";
        for (int i = 0; i < count; ++i)
            element += " a" + std::to_string (i) + "=\"1\"";
        return element + "/>"; }; };
    const auto nest = [] (int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<d>";
        for (int i = 0; i < depth; ++i)
            text += "</d>";
        return text;
    };

    struct Case { const char* what; std::string text; Verdict verdict; Holds holds; };
    const Case cases[] {
        { "the whole patch",             amp,                                                                          Verdict::accepted, Holds::ampPatch },
        { "elements",                    piled (elements),                                                             Verdict::tooManyNodes, Holds::tooManyElements },
        { "lettered elements",           piled (repeated (bounds.maxNodes / 2 + 10, [] (int) { return "<e/>a"; })),  Verdict::tooManyNodes, Holds::tooManyElements },
        { "CDATA sections",              piled (repeated (bounds.maxNodes + 10, [] (int) { return "<![CDATA[x]]>"; })), Verdict::tooManyNodes, Holds::tooManyElements },
        { "references",                  within ("</Name>", repeated (bounds.maxReferences + 10, [] (int) { return "&#233;"; })), Verdict::tooManyReferences, Holds::tooManyElements },
        { "references in a value",       within (" CE=", " r=\"" + repeated (bounds.maxReferences + 10, [] (int) { return "&amp;"; }) + "\""), Verdict::tooManyReferences, Holds::tooManyElements },
        { "attributes on one element",   piled (manyAttributes (bounds.maxAttributesPerElement + 1) (0)),             Verdict::tooManyAttributes, Holds::tooManyNames },
        { "attributes in all",           piled (repeated (bounds.maxAttributes / 200 + 2, manyAttributes (200))),     Verdict::tooManyAttributes, Holds::tooManyNames },
        { "names",                       piled (names),                                                                Verdict::tooManyNames, Holds::tooManyNames },
        { "elements, then nesting within the depth", piled (elements, nest (SoundDocument::maxDepth - 2)),            Verdict::tooManyNodes, Holds::tooManyElements },
        // A fault of form anywhere makes it damaged, whatever it piles up.
        { "nesting too deep",            piled (nest (SoundDocument::maxDepth + 1)),                                   Verdict::malformed, Holds::damaged },
        { "elements, then nesting too deep", piled (elements, nest (SoundDocument::maxDepth + 1)),                    Verdict::malformed, Holds::damaged },
        { "elements, then a declaration", piled (elements, "<!DOCTYPE d>"),                                           Verdict::malformed, Holds::damaged },
        { "elements, then an unknown reference", piled (elements, "&nbsp;"),                                          Verdict::malformed, Holds::damaged },
        { "elements, then a tag left open", piled (elements, "<e a=\"1\""),                                         Verdict::malformed, Holds::damaged },
        { "elements, then an end too many", piled (elements, "</e>"),                                                 Verdict::malformed, Holds::damaged },
        { "names, then a CDATA section left open", piled (names, "<![CDATA[x"),                                      Verdict::malformed, Holds::damaged },
        { "references, then a stray <",  within ("</Name>", repeated (bounds.maxReferences + 10, [] (int) { return "&lt;"; }) + "<"), Verdict::malformed, Holds::damaged },
        { "a declaration, then elements", piled ("<!DOCTYPE d>" + elements),                                          Verdict::malformed, Holds::damaged },
    };

    // The full scans: the check with every count bound, with none, and with
    // each alone.
    XmlPrecheck::Limits lifted = bounds;
    lifted.maxDepth = SoundDocument::maxDepth;
    for (auto* limit : { &lifted.maxAttributesPerElement, &lifted.maxAttributes, &lifted.maxNames, &lifted.maxNodes, &lifted.maxReferences })
        *limit = std::numeric_limits<int>::max();
    const std::pair<int XmlPrecheck::Limits::*, Verdict> eachBound[] {
        { &XmlPrecheck::Limits::maxAttributesPerElement, Verdict::tooManyAttributes },
        { &XmlPrecheck::Limits::maxAttributes, Verdict::tooManyAttributes },
        { &XmlPrecheck::Limits::maxNames, Verdict::tooManyNames },
        { &XmlPrecheck::Limits::maxNodes, Verdict::tooManyNodes },
        { &XmlPrecheck::Limits::maxReferences, Verdict::tooManyReferences },
    };
    const auto fullScans = [&] (const std::string& text)
    {
        std::string out;
        if (! XmlPrecheck::prepare (text.data(), text.size(), lifted, out))
            return Verdict::malformed;

        std::vector<Verdict> passed;
        for (const auto& [limit, verdict] : eachBound)
        {
            auto one = lifted;
            one.*limit = bounds.*limit;
            if (! XmlPrecheck::prepare (text.data(), text.size(), one, out) && std::find (passed.begin(), passed.end(), verdict) == passed.end())
                passed.push_back (verdict);
        }
        // Each pile passes one kind of bound, so the reason is not a matter of order.
        EXPECT_LE (passed.size(), 1u);
        return passed.empty() ? Verdict::accepted : passed.front();
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_LE (c.text.size(), SoundDocument::maxFileBytes);
        ASSERT_EQ (fullScans (c.text), c.verdict) << "the table is wrong";

        const auto judged = SoundDocument::judgeBytes (c.text.data(), c.text.size());
        EXPECT_TRUE (judged.utf8);
        EXPECT_EQ (judged.check, c.verdict);
        EXPECT_EQ (judged.root != nullptr, c.verdict == Verdict::accepted);

        const auto file = temp.root.getChildFile ("Pile.tarnw");
        ASSERT_TRUE (file.replaceWithData (c.text.data(), c.text.size()));
        EXPECT_EQ (PatchFileRoute::examine (file), c.holds);
    }
}

// A file judged and then opened is parsed once: the reader takes the
// document the judge read, only while the file still holds the same bytes,
// and only once.
TEST (PatchFileRoute, TheReaderTakesTheJudgedDocumentOfTheSameBytesOnce)
{
    TemporaryFolder temp;
    const auto file = temp.root.getChildFile ("Lead.tarnw");
    const auto other = temp.root.getChildFile ("Other.tarnw");
    const auto amp = samples::fixture ("amplifier-1.tarnw").loadFileAsString();
    ASSERT_TRUE (file.replaceWithText (amp, false, false, nullptr));
    ASSERT_TRUE (other.replaceWithText (amp, false, false, nullptr));

    // What the judge reads: the document of the file.
    EXPECT_EQ (PatchFileRoute::examine (file), Holds::ampPatch);
    const auto parsed = SoundDocument::parseBytes (amp.toRawUTF8(), amp.getNumBytesAsUTF8());
    ASSERT_NE (parsed, nullptr);
    const auto taken = SoundDocument::parseFile (file);
    ASSERT_NE (taken, nullptr);
    EXPECT_TRUE (taken->isEquivalentTo (parsed.get(), false));

    // Kept with a mark, to tell a document taken from one parsed anew.
    const auto keepMarked = [&] (const juce::File& judged, const juce::String& text)
    {
        auto root = SoundDocument::parseBytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
        root->setAttribute ("kept", 1);
        SoundDocument::keepJudged (judged, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), std::move (root));
    };
    const auto wasKept = [] (const std::unique_ptr<juce::XmlElement>& root) { return root != nullptr && root->hasAttribute ("kept"); };

    keepMarked (file, amp);
    EXPECT_TRUE (wasKept (SoundDocument::parseFile (file)));
    EXPECT_FALSE (wasKept (SoundDocument::parseFile (file)));    // taken once

    keepMarked (file, amp);
    EXPECT_FALSE (wasKept (SoundDocument::parseFile (other)));   // another file: parsed, and the kept one dropped
    EXPECT_FALSE (wasKept (SoundDocument::parseFile (file)));

    // Changed between judging and opening: what the file holds now is read.
    keepMarked (file, amp);
    const auto renamed = amp.replace ("<Name>", "<Name>X");
    ASSERT_TRUE (file.replaceWithText (renamed, false, false, nullptr));
    const auto changed = SoundDocument::parseFile (file);
    EXPECT_FALSE (wasKept (changed));
    ASSERT_NE (changed, nullptr);
    EXPECT_TRUE (SoundDocument::readName (*changed).startsWith ("X"));

    keepMarked (file, renamed);
    ASSERT_TRUE (file.deleteFile());
    EXPECT_EQ (SoundDocument::parseFile (file), nullptr);         // gone: nothing handed over
}
