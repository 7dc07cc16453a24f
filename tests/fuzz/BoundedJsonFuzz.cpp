// libFuzzer target over the bounded JSON reader: any bytes a server could
// answer. The first byte picks a small depth limit, so that a scan that loses
// track of where strings, numbers or brackets are shows at once: whatever the
// reader takes, the framework's parser has read no deeper than that limit.
#include "base/BoundedJson.h"

#include <algorithm>
#include <cmath>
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

    // Whether a text holds a character the framework cannot write and read
    // back the same. It reads each \u escape as one character, so an escaped
    // pair (or half of one) becomes surrogates; and it writes a character
    // beyond the basic plane as an escaped pair, which it then reads back as
    // those two halves.
    bool cannotRoundTrip (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            if ((*p >= 0xd800 && *p <= 0xdfff) || *p > 0xffff)
                return true;
        return false;
    }

    bool cannotRoundTrip (const juce::var& value)
    {
        if (value.isString())
            return cannotRoundTrip (value.toString());
        if (const auto* items = value.getArray())
            return std::any_of (items->begin(), items->end(), [] (const juce::var& item) { return cannotRoundTrip (item); });
        if (auto* object = value.getDynamicObject())
            for (const auto& property : object->getProperties())
                if (cannotRoundTrip (property.name.toString()) || cannotRoundTrip (property.value))
                    return true;
        return false;
    }

    // The same document, numbers allowed a last digit apart: the framework
    // does not write a fraction so that reading it gives the same bits.
    bool sameValue (const juce::var& a, const juce::var& b)
    {
        if (a.isDouble() || b.isDouble())
        {
            const double x = a, y = b;
            return std::abs (x - y) <= 1.0e-12 * std::max ({ 1.0, std::abs (x), std::abs (y) });
        }
        if (const auto* items = a.getArray())
        {
            const auto* others = b.getArray();
            if (others == nullptr || others->size() != items->size())
                return false;
            for (int i = 0; i < items->size(); ++i)
                if (! sameValue (items->getReference (i), others->getReference (i)))
                    return false;
            return true;
        }
        if (auto* object = a.getDynamicObject())
        {
            auto* other = b.getDynamicObject();
            if (other == nullptr || other->getProperties().size() != object->getProperties().size())
                return false;
            for (const auto& property : object->getProperties())
                if (! other->hasProperty (property.name) || ! sameValue (property.value, other->getProperty (property.name)))
                    return false;
            return true;
        }
        return a == b;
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

    // What was taken can be written out and read back the same, unless it
    // holds a character the framework cannot (see above).
    if (cannotRoundTrip (result.value))
        return 0;
    const auto written = juce::JSON::toString (result.value, true);
    const auto again = BoundedJson::parse (written, { 1 << 22, maxDepth });
    check (again.ok());
    // Either the same text again or the same values: the framework does not
    // write a fraction so that it reads back to the same bits.
    check (juce::JSON::toString (again.value, true) == written || sameValue (again.value, result.value));
    return 0;
}
