/*
 * Tests the reading of two binary coefficient formats: cabinet sets, which become a block of
 * filter words, and reflection sets, which become a flat list of values. Bytes builds big-endian
 * images by hand, and cabinetSet lays out a header, the sections and a trailing output gain. From
 * each section the block is expected to take g, -z·g, -2r·cos(theta) with theta clamped to pi, and
 * r². Any bad header, short image or impossible count is expected to yield an invalid, empty set.
 */
#include <gtest/gtest.h>

#include "device/cabinet/CoefficientSetCatalogue.h"
#include "device/cabinet/ErCoefficientSet.h"
#include "device/cabinet/IrCoefficientSet.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
    // Big-endian writer for sets made by the test.
    struct Bytes
    {
        std::vector<unsigned char> data;

        // Appends the four bytes most significant first, so 0x01020304 gives 01 02 03 04, and
        // returns *this so calls can be chained.
        Bytes& u32 (std::uint32_t v)
        {
            for (int shift = 24; shift >= 0; shift -= 8)
                data.push_back ((unsigned char) (v >> shift));
            return *this;
        }

        // Copies the float's bit pattern into an integer and writes it like any word, so the
        // reader sees the IEEE bits in big-endian order.
        Bytes& f32 (float f)
        {
            std::uint32_t bits = 0;
            std::memcpy (&bits, &f, 4);
            return u32 (bits);
        }
    };

    // One section, with its fields in the order they are written.
    struct TestSection { float r, theta, z, g; };

    // The layout is magic, version, count, then 16 bytes per section, then g0. Two sections
    // therefore take 12 + 32 + 4 = 48 bytes. The defaults give a header that the valid cases
    // accept.
    Bytes cabinetSet (const std::vector<TestSection>& sections, float g0,
                      std::uint32_t magic = CoefficientSets::cabinetMagic, std::uint32_t version = 1)
    {
        Bytes b;
        b.u32 (magic).u32 (version).u32 ((std::uint32_t) sections.size());
        for (const auto& s : sections)
            b.f32 (s.r).f32 (s.theta).f32 (s.z).f32 (s.g);
        b.f32 (g0);
        return b;
    }

    // Hands the raw pointer and length to the constructors, the same form the readers take from
    // memory.
    IrCoefficientSet read (const Bytes& b) { return IrCoefficientSet (b.data.data(), b.data.size()); }
    ErCoefficientSet readEr (const Bytes& b) { return ErCoefficientSet (b.data.data(), b.data.size()); }
}

TEST (IrCoefficientSet, BlockWordsAreOutputGainThenFourWordsPerSection)
{
    const std::vector<TestSection> sections {
        { 0.9f, 0.25f, 0.5f, 2.0f },
        { 0.75f, 4.0f, -0.25f, 0.5f },            // above pi: counts as pi
        { 0.5f, 3.1415927f, 1.0f, 3.0f },         // exactly pi
        { 0.99f, 0.0f, 0.0f, -1.5f },
    };
    const auto set = read (cabinetSet (sections, 0.125f));
    ASSERT_TRUE (set.isValid());
    ASSERT_EQ (set.getSections().size(), sections.size());

    const auto words = set.getBlockWords();
    // One gain word, then four per section: four sections give 17 words.
    ASSERT_EQ (words.size(), 4 * sections.size() + 1);
    EXPECT_EQ (words[0], 0.125f);

    for (size_t i = 0; i < sections.size(); ++i)
    {
        SCOPED_TRACE (i);
        const auto& s = sections[i];
        // The expectation clamps theta the same way the reader is expected to, so 4.0 yields
        // cos(pi).
        const float theta = std::min (s.theta, 3.1415927f);
        EXPECT_EQ (words[4 * i + 1], s.g);
        EXPECT_EQ (words[4 * i + 2], -s.z * s.g);
        // Mirrors the reader's arithmetic (a float product times a cosine taken in double), so
        // that exact equality can hold.
        EXPECT_EQ (words[4 * i + 3], (-2.0f * s.r) * (float) std::cos ((double) theta));
        EXPECT_EQ (words[4 * i + 4], s.r * s.r);
    }

    // cos(pi) is -1, so the third word of a clamped section is 2r.
    EXPECT_FLOAT_EQ (words[7], 1.5f);
    // Index 4·i+3 is 7 for section 1 (r 0.75) and 11 for section 2 (r 0.5).
    EXPECT_FLOAT_EQ (words[11], 1.0f);
}

TEST (IrCoefficientSet, BadHeadersAndShortDataGiveAnEmptySet)
{
    const std::vector<TestSection> two { { 0.5f, 1.0f, 0.1f, 1.0f }, { 0.5f, 1.0f, 0.1f, 1.0f } };

    auto truncated = cabinetSet (two, 1.0f);
    // Removing one byte leaves g0 with only three of its four bytes.
    truncated.data.resize (truncated.data.size() - 1);   // g0 cut short

    Bytes huge;
    // The count claims 0xffffffff sections, yet only g0 follows the header.
    huge.u32 (CoefficientSets::cabinetMagic).u32 (1).u32 (0xffffffffu).f32 (1.0f);

    Bytes headerOnly;
    // The header stops before the count word.
    headerOnly.u32 (CoefficientSets::cabinetMagic).u32 (1);

    const std::pair<const char*, Bytes> cases[] {
        { "wrong magic", cabinetSet (two, 1.0f, CoefficientSets::reflectionMagic) },
        { "wrong version", cabinetSet (two, 1.0f, CoefficientSets::cabinetMagic, 2) },
        { "truncated", truncated },
        { "count past the data", huge },
        { "no count", headerOnly },
        { "empty", Bytes {} },
    };

    for (const auto& [what, bytes] : cases)
    {
        const auto set = read (bytes);
        EXPECT_FALSE (set.isValid()) << what;
        EXPECT_TRUE (set.getSections().empty()) << what;
    }

    // A null pointer is refused even with a nonzero length.
    EXPECT_FALSE (IrCoefficientSet (nullptr, 100).isValid());
    // A zero count followed by g0 still forms a valid set.
    EXPECT_TRUE (read (cabinetSet ({}, 0.5f)).isValid());   // no sections is still a set
}

TEST (IrCoefficientSet, SizesOfTheTwoStoredForms)
{
    // 208 equals a 12-section image (12 header bytes, 16 per section, 4 for g0), and 528 equals a
    // 32-section image.
    EXPECT_EQ (CoefficientSets::cabinetSetBytes (CoefficientSets::shortSections), 208);
    EXPECT_EQ (CoefficientSets::cabinetSetBytes (CoefficientSets::longSections), 528);
    // 12 sections give 4·12+1 = 49 words, and 32 sections give 129.
    EXPECT_EQ (read (cabinetSet (std::vector<TestSection> (12, { 0.5f, 1, 0, 1 }), 1)).getBlockWords().size(), 49u);
    EXPECT_EQ (read (cabinetSet (std::vector<TestSection> (32, { 0.5f, 1, 0, 1 }), 1)).getBlockWords().size(), 129u);
}

TEST (ErCoefficientSet, ValuesAreDelayThenGainPerEntry)
{
    Bytes b;
    // Each entry is written as a float gain followed by a 32-bit delay.
    b.u32 (CoefficientSets::reflectionMagic).u32 (1).u32 (3);
    b.f32 (0.5f).u32 (12);
    b.f32 (-0.25f).u32 (480);
    // 3000000000 is above the largest signed 32-bit value, so a signed read would turn it
    // negative.
    b.f32 (0.125f).u32 (3000000000u);   // unsigned: stays positive

    const auto set = readEr (b);
    ASSERT_TRUE (set.isValid());
    EXPECT_EQ (set.getEntryCount(), 3);
    // Values come out per entry as the delay first, converted to float, then the gain.
    EXPECT_EQ (set.getValues(), (std::vector<float> { 12.0f, 0.5f, 480.0f, -0.25f, 3000000000.0f, 0.125f }));
}

TEST (ErCoefficientSet, BadHeadersAndShortDataGiveAnEmptySet)
{
    // Writes the header and then `entries` entries, so the counted and actual entry numbers can
    // differ.
    const auto make = [] (std::uint32_t magic, std::uint32_t version, std::uint32_t count, int entries) {
        Bytes b;
        b.u32 (magic).u32 (version).u32 (count);
        for (int i = 0; i < entries; ++i)
            b.f32 (0.5f).u32 ((std::uint32_t) i);
        return b;
    };

    const std::pair<const char*, Bytes> cases[] {
        { "wrong magic", make (CoefficientSets::cabinetMagic, 1, 2, 2) },
        { "wrong version", make (CoefficientSets::reflectionMagic, 0, 2, 2) },
        { "fewer entries than counted", make (CoefficientSets::reflectionMagic, 1, 3, 2) },
        { "count past the data", make (CoefficientSets::reflectionMagic, 1, 0xffffffffu, 1) },
        { "empty", Bytes {} },
    };

    for (const auto& [what, bytes] : cases)
    {
        const auto set = readEr (bytes);
        EXPECT_FALSE (set.isValid()) << what;
        EXPECT_EQ (set.getEntryCount(), 0) << what;
    }

    // Magic, version 1 and a count equal to the entries present are accepted.
    EXPECT_TRUE (readEr (make (CoefficientSets::reflectionMagic, 1, 2, 2)).isValid());
}
