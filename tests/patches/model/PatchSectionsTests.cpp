#include "patches/model/PatchSections.h"

#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

namespace
{
    using S = PatchSections::Section;
    using List = std::vector<S>;

    const List pedalRow { S::device, S::local };
    const List presetsRow { S::presets, S::device, S::local };
    const List amplifierRow { S::device, S::local, S::backups };
}

// The rows per product: the connection's own id decides, except that an
// identified two-channel simulator model shows the presets unless the
// connection is the pedal.
TEST (PatchSections, SectionsFollowTheProductAndTheModelRecord)
{
    struct Case
    {
        int connected, model;
        List expected;
    };
    const Case cases[] = {
        { 0, 0, amplifierRow },      // nothing connected
        { 1, 1, amplifierRow },
        { 16, 16, amplifierRow },
        { 17, 17, amplifierRow },
        { 18, 18, amplifierRow },
        { 32, 32, amplifierRow },
        { 48, 48, amplifierRow },
        { 77, 0, amplifierRow },     // unknown product
        { 144, 144, pedalRow },
        { 144, 0, pedalRow },        // not identified yet
        { 90, 90, presetsRow },
        { 112, 0, presetsRow },
        { 114, 0, presetsRow },
        { 128, 128, presetsRow },
        { 128, 0, presetsRow },
        // The model record's rule.
        { 0, 128, presetsRow },      // identified as 128 while the connection's id reads 0
        { 1, 128, presetsRow },
        { 144, 128, pedalRow },      // the pedal row wins over a 128 model record
        { 128, 1, presetsRow },      // another model: the connection's id decides
        { 1, 144, amplifierRow },    // only a 128 model record overrides
        { 0, 1, amplifierRow },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PatchSections::present (c.connected, c.model), c.expected)
            << "connected " << c.connected << ", model " << c.model;
}

TEST (PatchSections, HeadersRestOneHeaderBelowTheOther)
{
    EXPECT_EQ (PatchSections::headerHeight, 40);
    EXPECT_EQ (PatchSections::restOffset (0), 0);
    EXPECT_EQ (PatchSections::restOffset (1), 40);
    EXPECT_EQ (PatchSections::restOffset (2), 80);
}

// A remembered section beyond the sections present opens the last one;
// with no section there is none to open.
TEST (PatchSections, RememberedSectionIsClampedToThoseShown)
{
    struct Case { int remembered, count, expected; };
    const Case cases[] = {
        { 0, 3, 0 }, { 2, 3, 2 }, { 1, 2, 1 },
        { 2, 2, 1 }, { 3, 2, 1 }, { 7, 3, 2 },
        { -1, 3, 0 },
        { 0, 0, -1 }, { 2, 0, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PatchSections::clampSelected (c.remembered, c.count), c.expected)
            << "remembered " << c.remembered << " of " << c.count;
}

// Ctrl+F picks the binary cabinet backup; any other key state writes the
// backup file.
TEST (PatchSections, CtrlFChoosesTheBinaryBackup)
{
    using B = PatchSections::Backup;
    struct Keys { bool ctrl, shift, alt, f; const char* name; B expected; };
    const Keys keyStates[] = {
        { true, false, false, true, "Ctrl+F", B::binaryCabinet },
        { true, true, false, true, "Ctrl+Shift+F", B::file },
        { true, false, true, true, "Ctrl+Alt+F", B::file },
        { false, false, false, true, "F", B::file },
        { true, false, false, false, "Ctrl", B::file },
        { false, false, false, false, "nothing", B::file },
    };

    for (const auto& k : keyStates)
        EXPECT_EQ (PatchSections::backupFor (k.ctrl, k.shift, k.alt, k.f), k.expected) << k.name;
}
