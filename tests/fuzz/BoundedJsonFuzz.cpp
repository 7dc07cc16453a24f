// libFuzzer target over the bounded JSON reader: any bytes a server could
// answer. The first byte picks a small depth limit, so that a scan that loses
// track of where strings, numbers or brackets are shows at once: whatever the
// reader takes, the framework's parser has read no deeper than that limit.
#include "base/BoundedJson.h"

#include <cstdlib>

namespace
{
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    int depthOf (const juce::var& value)
    {
        int deepest = 0;
        if (const auto* array = value.getArray())
            for (const auto& item : *array)
                deepest = std::max (deepest, depthOf (item));
        else if (auto* object = value.getDynamicObject())
            for (const auto& property : object->getProperties())
                deepest = std::max (deepest, depthOf (property.value));
        else
            return 0;
        return deepest + 1;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;

    const int maxDepth = 1 + data[0] % 8;
    const auto result = BoundedJson::parse (data + 1, size - 1, { 1 << 20, maxDepth });

    if (! result.ok())
    {
        check (result.value.isVoid());
        return 0;
    }

    check (result.value.isObject() || result.value.isArray());
    check (depthOf (result.value) <= maxDepth);

    // What was taken can be written out and read back the same.
    const auto written = juce::JSON::toString (result.value, true);
    const auto again = BoundedJson::parse (written, { 1 << 22, maxDepth });
    check (again.ok());
    check (juce::JSON::toString (again.value, true) == written);
    return 0;
}
