/*
 * Reads a cabinet set from raw bytes, first its sections and then its output gain, once entryCount
 * has checked it. getBlockWords turns it into the words of a coefficient block: the output gain
 * first, then four words for each section, worked out from the section's pole radius and angle,
 * its zero and its gain. A set that fails the check has no sections and is invalid.
 */
#include "device/cabinet/IrCoefficientSet.h"

#include "base/Resources.h"
#include "device/cabinet/CoefficientSetCatalogue.h"

#include <algorithm>
#include <cmath>

IrCoefficientSet::IrCoefficientSet (const void* data, std::size_t size)
{
    // The sections, then the output gain.
    const auto count = CoefficientSets::entryCount (data, size, CoefficientSets::cabinetMagic,
                                                    CoefficientSets::sectionBytes, 4);
    // A count of 0 or more guarantees that the data holds count × 16 bytes plus the 4-byte gain
    // after the header, so the reads below stay inside it.
    if (count < 0)
        return;

    juce::MemoryInputStream in (data, size, false);
    in.setPosition (CoefficientSets::cabinetHeaderBytes);

    sections.resize ((std::size_t) count);
    for (auto& s : sections)
    {
        s.r = in.readFloatBigEndian();
        s.theta = in.readFloatBigEndian();
        s.z = in.readFloatBigEndian();
        s.g = in.readFloatBigEndian();
    }

    outputGain = in.readFloatBigEndian();
    valid = true;
}

IrCoefficientSet IrCoefficientSet::fromResource (const std::string& fileName)
{
    int size = 0;
    const auto* data = getNamedResource (makeResourceIdentifier (fileName).toRawUTF8(), size);
    return data != nullptr ? IrCoefficientSet (data, (std::size_t) size) : IrCoefficientSet();
}

std::vector<float> IrCoefficientSet::getBlockWords() const
{
    constexpr float pi = 3.1415927f;

    std::vector<float> words;
    words.reserve (sections.size() * 4 + 1);
    // The block holds 1 + 4n words: 12 sections give 49 words, and 32 sections give 129.
    words.push_back (outputGain);

    for (const auto& s : sections)
    {
        // An angle above pi counts as pi; the cosine is taken in double
        // precision from the single-precision angle.
        const auto cosine = (float) std::cos ((double) std::min (s.theta, pi));
        // The first two words are the numerator g·(1 − z·x): for g = 2 and z = 0.5 they are 2 and
        // −1.
        words.push_back (s.g);
        words.push_back (-s.z * s.g);
        // The last two words are the denominator 1 − 2r·cosθ·x + r²·x² of the pole pair: for r =
        // 0.5 and θ = π/2 they are 0 and 0.25.
        words.push_back ((-2.0f * s.r) * cosine);
        words.push_back (s.r * s.r);
    }

    return words;
}
