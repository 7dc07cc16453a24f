#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One stored cabinet set: a cascade of second-order sections, each a complex
// pole pair r·e^{±jθ} with one real zero z and a gain g, and an output gain
// g0 (format in CoefficientSetCatalogue.h). Read from the set's bytes; a set
// whose magic number or version differs, or whose data ends before its last
// section and output gain, is empty and invalid.
class IrCoefficientSet
{
public:
    struct Section
    {
        float r = 0, theta = 0, z = 0, g = 0;
    };

    IrCoefficientSet() = default;
    IrCoefficientSet (const void* data, std::size_t size);

    // The built-in set of that file name; invalid when there is none.
    static IrCoefficientSet fromResource (const std::string& fileName);

    bool isValid() const noexcept { return valid; }
    const std::vector<Section>& getSections() const noexcept { return sections; }
    float getOutputGain() const noexcept { return outputGain; }

    // The words the device takes for this cascade: g0, then for each section
    // g, -z·g, -2r·cos(min(θ, π)) and r², so 4n + 1 words.
    std::vector<float> getBlockWords() const;

private:
    std::vector<Section> sections;
    float outputGain = 0;
    bool valid = false;
};
