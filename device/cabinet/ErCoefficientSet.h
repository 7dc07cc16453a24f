#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One stored early-reflection set: reflections in rising order of delay, each
// a gain and a delay in samples (format in CoefficientSetCatalogue.h). A set
// whose magic number or version differs, or whose data ends before its last
// entry, is empty and invalid.
class ErCoefficientSet
{
public:
    ErCoefficientSet() = default;
    ErCoefficientSet (const void* data, std::size_t size);

    // The built-in set of that file name; invalid when there is none.
    static ErCoefficientSet fromResource (const std::string& fileName);

    bool isValid() const noexcept { return valid; }
    int getEntryCount() const noexcept { return (int) values.size() / 2; }

    // Two floats an entry: the delay (as a float), then the gain.
    const std::vector<float>& getValues() const noexcept { return values; }

private:
    std::vector<float> values;
    bool valid = false;
};
