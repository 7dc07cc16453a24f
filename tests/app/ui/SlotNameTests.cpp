#include "app/ui/PatchToAmp.h"
#include "base/UiStrings.h"
#include "device/state/PatchToAmpResult.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// The name typed into the save-to-slot dialog: only what the device keeps of
// it (its name field holds 21 bytes, an accented letter takes two), one face
// and size for all of it, and a name the device would not keep is never
// dropped without a word.
namespace slotNameTests
{

namespace
{
using Strings = std::vector<std::string>;
using namespace UiTestHelpers;

juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

// Types the text into the editor a key at a time, each key handled (and
// what it posts delivered) before the next, as a user types.
void typeInto (juce::TextEditor& editor, const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        editor.insertTextAtCaret (juce::String::charToString (p.getAndAdvance()));
        deliverPending();
    }
}

// The top and bottom rows of each letter drawn (a run of columns holding
// ink, white on the dark ground), left to right. The editor's bottom row,
// the line under the text, is left out.
std::vector<juce::Range<int>> letterRows (const juce::Image& image)
{
    auto inked = [&image] (int x, int y)
    {
        const auto c = image.getPixelAt (x, y);
        return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 0x90;
    };

    std::vector<juce::Range<int>> letters;
    bool inLetter = false;
    for (int x = 0; x < image.getWidth(); ++x)
    {
        int top = -1, bottom = -1;
        for (int y = 0; y < image.getHeight() - 1; ++y)
            if (inked (x, y))
            {
                if (top < 0)
                    top = y;
                bottom = y + 1;
            }

        if (top < 0)
        {
            inLetter = false;
            continue;
        }
        if (! inLetter)
            letters.push_back ({ top, bottom });
        else
            letters.back() = letters.back().getUnionWith ({ top, bottom });
        inLetter = true;
    }
    return letters;
}
} // namespace

// Typed over a plain proposed name, a name whose middle letter is accented
// is drawn in one face and size: its first letters and its last alike.
TEST (SlotName, ATypedNameIsDrawnInOneFaceAndSize)
{
    ScopedAppLookAndFeel lookAndFeel;
    OfflineConnection offline (1, 15);

    struct Row { const char* proposed; const char* typed; };
    const Row rows[] = {
        { "Clean", "HHH\xc3\x89HHH" },        // plain, then accented while typing
        { "Cr\xc3\xa8me", "HHH\xc3\x89HHH" },  // accented from the start
        { "", "HHH\xc3\x89HHH" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.proposed);
        PatchToAmp dialog (offline.connection, utf8 (row.proposed), 3, true);
        auto* editor = dialog.getNameEditor();
        ASSERT_NE (editor, nullptr);
        deliverPending();

        editor->setHighlightedRegion ({ 0, editor->getTotalNumChars() });
        typeInto (*editor, utf8 (row.typed));
        ASSERT_EQ (editor->getText(), utf8 (row.typed));

        const auto image = PixelProbe::snapshot (*editor);
        PixelProbe::keep (image, juce::String ("slot-name-typed-") + (row.proposed[0] != 0 ? "over-proposed" : "empty")
                                     + juce::String (&row - rows) + ".png");
        const auto letters = letterRows (image);
        ASSERT_EQ (letters.size(), 7u) << "letters drawn apart";

        // Every H the same height in the same place, before the accented
        // letter and after it.
        for (size_t i : { 1u, 2u, 4u, 5u, 6u })
            EXPECT_EQ (letters[i], letters[0]) << "letter " << i << " of the name";
    }
}

// The dialog takes only what the device keeps: a proposed name is cut to its
// longest start that fits, typing stops where the next letter would not fit
// (as the library's rename), and what it shows is what the slot is named.
TEST (SlotName, TheDialogTakesOnlyWhatTheDeviceKeepsAndTheSlotGetsIt)
{
    ScopedAppLookAndFeel lookAndFeel;

    struct Row { const char* what; const char* proposed; const char* typed; const char* shown; };
    const Row rows[] = {
        { "a proposed name of 18 letters in 23 bytes", "M\xc3\xa9lodie \xc3\xa9th\xc3\xa9r\xc3\xa9" "e \xc3\xa7" "a", nullptr,
          "M\xc3\xa9lodie \xc3\xa9th\xc3\xa9r\xc3\xa9" "e " },
        { "the same typed: the cedilla does not fit, the last letter does", "", "M\xc3\xa9lodie \xc3\xa9th\xc3\xa9r\xc3\xa9" "e \xc3\xa7" "a",
          "M\xc3\xa9lodie \xc3\xa9th\xc3\xa9r\xc3\xa9" "e a" },
        { "21 plain letters", "", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstu" },
        { "an accented name that fits", "", "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e", "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        OfflineConnection offline (1, 15);
        const auto before = offline.sentCount();
        {
            PatchToAmp dialog (offline.connection, utf8 (row.proposed), 7, true);
            auto* editor = dialog.getNameEditor();
            ASSERT_NE (editor, nullptr);
            deliverPending();
            if (row.typed != nullptr)
            {
                editor->setHighlightedRegion ({ 0, editor->getTotalNumChars() });
                typeInto (*editor, utf8 (row.typed));
            }
            EXPECT_EQ (editor->getText(), utf8 (row.shown));
            EXPECT_LE ((int) editor->getText().getNumBytesAsUTF8(), AmpConnection::maxPatchNameBytes);

            juce::MessageManager::callAsync ([&dialog] { clickAlertButton (dialog.getAlertWindow(), TRANS (UiStrings::save).toUpperCase()); });
            EXPECT_EQ (dialog.runModal(), 1);
        }
        EXPECT_EQ (offline.sentSince (before), (Strings { "write-name 7", "write-data 7" }));
        EXPECT_EQ (offline.connection.getPatchList().getName (6), utf8 (row.shown));
    }
}

// A name longer than the device keeps, however it reaches the store, stores
// nothing and says so; one that fits is stored and says nothing.
TEST (SlotName, ANameTheDeviceCannotKeepStoresNothingAndTheUserIsTold)
{
    struct Row { const char* what; const char* name; bool kept; };
    const Row rows[] = {
        { "21 bytes with two accents", "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e ABCDE", true },
        { "22 bytes", "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e ABCDEF", false },
        { "18 letters in 23 bytes", "M\xc3\xa9lodie \xc3\xa9th\xc3\xa9r\xc3\xa9" "e \xc3\xa7" "a", false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        OfflineConnection offline (1, 15);
        std::vector<std::pair<juce::String, juce::String>> told;
        AmpConnection::Hooks hooks;
        hooks.tellIncomplete = [&told] (const juce::String& title, const juce::String& text) { told.emplace_back (title, text); };
        offline.connection.setHooks (hooks);
        offline.connection.getPatchList().setNameDirect (4, "Old", false);
        const auto before = offline.sentCount();

        PatchToAmpResult::Answer answer;
        answer.result = 1;
        answer.name = utf8 (row.name);
        answer.proposedSlot = 4;
        answer.chosenSlot = 4;
        answer.fromFile = true;
        PatchToAmpResult::handle (offline.connection, answer, {});

        if (row.kept)
        {
            EXPECT_EQ (offline.sentSince (before), (Strings { "write-name 4", "write-data 4" }));
            EXPECT_EQ (offline.connection.getPatchList().getName (3), utf8 (row.name));
            EXPECT_TRUE (told.empty());
        }
        else
        {
            EXPECT_TRUE (offline.sentSince (before).empty());
            EXPECT_EQ (offline.connection.getPatchList().getName (3), "Old");
            ASSERT_EQ (told.size(), 1u);
            EXPECT_EQ (told[0].first, TRANS (UiStrings::patchNameTooLong));
            EXPECT_EQ (told[0].second, TRANS (UiStrings::patchNameNotSavedText));
        }
    }
}

}
