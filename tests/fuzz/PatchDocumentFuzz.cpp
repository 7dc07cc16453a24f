// libFuzzer target over the patch-document reader: any bytes a ".tarnw" or
// ".torvan" file could hold, read on every product. A value stored outside
// its list aborts, a reading with a fault must store nothing, a cabinet,
// microphone or room type must be one the filters exist for, whatever a
// document stores must survive being written again and read back unchanged,
// and a refusal's reason must be the one full scans give.
#include "device/files/AmpPatchDocument.h"
#include "device/files/CabPatchDocument.h"

#include "base/XmlPrecheck.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>

namespace
{
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    std::vector<unsigned char> store (std::vector<unsigned char> values, const SoundDocument::Reading& reading)
    {
        check (reading.isValid() || reading.writes.empty());
        for (const auto& w : reading.writes)
        {
            check (w.index >= 0 && w.index < (int) values.size());
            values[(size_t) w.index] = w.value;
        }
        return values;
    }

    int depthOf (const juce::XmlElement& element)
    {
        int deepest = 0;
        for (auto* child : element.getChildIterator())
            deepest = std::max (deepest, depthOf (*child));
        return deepest + 1;
    }

    // Gathers the tag and attribute names the parser pooled, and checks no
    // element carries more attributes than the bound.
    void gatherNames (const juce::XmlElement& element, const XmlPrecheck::Limits& limits, std::set<juce::String>& names, int& attributes)
    {
        if (element.isTextElement())
            return;
        names.insert (element.getTagName());
        check (element.getNumAttributes() <= limits.maxAttributesPerElement);
        attributes += element.getNumAttributes();
        for (int i = 0; i < element.getNumAttributes(); ++i)
            names.insert (element.getAttributeName (i));
        for (auto* child : element.getChildIterator())
            gatherNames (*child, limits, names, attributes);
    }

    // The one pass that judges the bytes gives the reason separate full
    // scans give: accepted as the check with every bound accepts, a count
    // bound exactly when the check with the count bounds lifted (the depth
    // bound kept) accepts, and that bound among those passed.
    void checkReason (const std::uint8_t* data, std::size_t size, const SoundDocument::Judgement& judged)
    {
        if (! judged.utf8)
            return;

        auto* text = reinterpret_cast<const char*> (data);
        if (size >= 3 && std::memcmp (text, "\xef\xbb\xbf", 3) == 0)
        {
            text += 3;
            size -= 3;
        }
        if (size == 0)
            return check (judged.check == XmlPrecheck::Verdict::malformed);

        XmlPrecheck::Limits bounds;
        bounds.maxDepth = SoundDocument::maxDepth;
        auto lifted = bounds;
        lifted.maxAttributesPerElement = lifted.maxAttributes = lifted.maxNames = lifted.maxNodes = lifted.maxReferences
            = std::numeric_limits<int>::max();

        std::string out;
        const bool accepted = XmlPrecheck::prepare (text, size, bounds, out);
        const bool acceptedLifted = XmlPrecheck::prepare (text, size, lifted, out);
        check ((judged.check == XmlPrecheck::Verdict::accepted) == accepted);
        check (XmlPrecheck::isCountBound (judged.check) == (! accepted && acceptedLifted));
        if (! XmlPrecheck::isCountBound (judged.check))
            return;

        // The bound told is one the text passes.
        auto one = lifted;
        switch (judged.check)
        {
            case XmlPrecheck::Verdict::tooManyAttributes:
                one.maxAttributesPerElement = bounds.maxAttributesPerElement;
                one.maxAttributes = bounds.maxAttributes;
                break;
            case XmlPrecheck::Verdict::tooManyNames:      one.maxNames = bounds.maxNames; break;
            case XmlPrecheck::Verdict::tooManyNodes:      one.maxNodes = bounds.maxNodes; break;
            case XmlPrecheck::Verdict::tooManyReferences: one.maxReferences = bounds.maxReferences; break;
            case XmlPrecheck::Verdict::accepted:
            case XmlPrecheck::Verdict::malformed:         break;
        }
        check (! XmlPrecheck::prepare (text, size, one, out));
    }

    std::unique_ptr<juce::XmlElement> again (const std::unique_ptr<juce::XmlElement>& written)
    {
        auto parsed = SoundDocument::parse (SoundDocument::toText (*written));
        check (parsed != nullptr);
        return parsed;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto judged = SoundDocument::judgeBytes (data, size);
    checkReason (data, size, judged);
    const auto& root = judged.root;
    if (root == nullptr)
        return 0;

    // Whatever is accepted is no deeper than the bound the reader promises,
    // and gave the parser no more attributes and names than the check allows.
    check (depthOf (*root) <= SoundDocument::maxDepth + 1);   // text elements count one more
    const XmlPrecheck::Limits limits;
    std::set<juce::String> names;
    int attributes = 0;
    gatherNames (*root, limits, names, attributes);
    check ((int) names.size() <= limits.maxNames && attributes <= limits.maxAttributes);

    (void) SoundDocument::readName (*root);
    (void) SoundDocument::infoText (*root);
    const auto when = juce::Time (2022, 4, 10, 9, 16, 38);
    const SoundDocument::Info info { SoundDocument::readName (*root), "c", "0", "-1", {}, {} };

    (void) AmpPatchDocument::isValid (root.get());
    // One product of each kind an input, chosen by its bytes, keeps each run short.
    const auto choice = size > 0 ? data[size / 2] : 0;
    const int ampProducts[] { 1, 17, 18, 48 };
    const int cabProducts[] { 90, 128, 144 };

    for (const int product : { ampProducts[choice % 4] })
    {
        // Index 0 is outside the patch block: no document reaches it.
        const auto values = store (std::vector<unsigned char> (44, 0), AmpPatchDocument::read (*root, product));
        check (values[0] == 0);

        const auto reread = again (AmpPatchDocument::create (info, values, { product, false, 1 }, when));
        check (AmpPatchDocument::isValid (reread.get()));
        const auto rereading = AmpPatchDocument::read (*reread, product);
        check (rereading.isValid() && store (values, rereading) == values);
    }

    for (const bool preAmp : { false, true })
        (void) CabPatchDocument::isValid (root.get(), preAmp);

    for (const int product : { cabProducts[choice % 3] })
    {
        for (const bool readPreAmp : { (choice & 4) != 0 })
        {
            const auto values = store (std::vector<unsigned char> (85, 0), CabPatchDocument::read (*root, product, readPreAmp));

            // Cabinets 0 to 23, microphones and room types 0 to 5 (values
            // never written stay 0).
            check (values[0] <= 23 && values[28] <= 23);
            check (values[1] <= 5 && values[29] <= 5 && values[56] <= 5);

            const auto reread = again (CabPatchDocument::create (info, values, product, 3, when));
            check (CabPatchDocument::isValid (reread.get(), product == 144));
            const auto rereading = CabPatchDocument::read (*reread, product, readPreAmp);
            check (rereading.isValid() && store (values, rereading) == values);
        }
    }

    return 0;
}
