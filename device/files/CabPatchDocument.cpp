/*
 * Writes and reads cabinet patch documents. create lays a slot's values out in Channels, Room and
 * EQs elements, isValid checks the elements a document must hold, and read turns a document back
 * into id and value writes gathered in a SoundDocument::Reading. All three walk the same field
 * tables, so the order create writes is the order read looks for. The product's traits decide
 * whether channel two, its equalisers and the pre-amp values appear. Values are placed by their
 * row's id, and elements are found by tag, not by position.
 */
#include "device/files/CabPatchDocument.h"
#include "device/state/CabinetValues.h"
#include "device/state/ProductRules.h"

#include <iterator>

// The helpers keep to a namespace of their own: the files of this folder are
// compiled in batches.
namespace cabPatchFile
{
namespace
{
    using Reading = SoundDocument::Reading;
    using CabParam::ChannelValue;

    // The document's elements hold the cabinet values in these orders; the
    // ids, names and ranges are the rows'.

    // A channel's values as Channel_Two holds them. Channel_One holds its
    // pan last, where the one-channel product writes its pre-amp values.
    constexpr ChannelValue channelFields[] {
        // Pan comes fifth here; create and read skip it for channel one and handle it on its own.
        CabParam::cabinet, CabParam::microphone, CabParam::axis, CabParam::level,
        CabParam::pan, CabParam::solo, CabParam::mute
    };
    // Every product but the one-channel simulator files both channels and
    // their equalisers.
    bool filesBothChannels (int productId)
    {
        // Only a count of exactly 1 is the one-channel case; any other value, 0 included, files
        // both channels.
        return ProductRules::traits (productId).cabinetChannels != 1;
    }

    constexpr DeviceValue preAmpFields[] {
        CabParam::preAmpDrive, CabParam::preAmpValve, CabParam::preAmpResonance, CabParam::preAmpPresence
    };
    constexpr DeviceValue roomFields[] {
        CabParam::roomType, CabParam::roomLevel, CabParam::roomSolo, CabParam::roomMute, CabParam::roomWidth
    };
    // An equaliser's values; EQ_Master holds the master run's in the same order.
    constexpr ChannelValue eqFields[] {
        CabParam::eqBypass, CabParam::eqLow, CabParam::eqLowMid, CabParam::eqHighMid, CabParam::eqHigh,
        CabParam::eqLowCut, CabParam::eqHighCut, CabParam::eqLowCutOn, CabParam::eqHighCutOn
    };
    constexpr DeviceValue masterEqFields[] {
        CabParam::masterEqBypass, CabParam::masterEqLow, CabParam::masterEqLowMid, CabParam::masterEqHighMid,
        CabParam::masterEqHigh, CabParam::masterEqLowCut, CabParam::masterEqHighCut,
        CabParam::masterEqLowCutOn, CabParam::masterEqHighCutOn
    };

    // EQ_Master keeps EQ_One's order.
    constexpr bool masterEqInEqOrder()
    {
        // Each master row's id must be the channel-one row's id plus masterRun. The static_assert
        // stops the build if the two tables drift apart.
        if (std::size (eqFields) != std::size (masterEqFields))
            return false;
        for (size_t i = 0; i < std::size (eqFields); ++i)
            if (masterEqFields[i].id != eqFields[i].id + CabParam::masterRun)
                return false;
        return true;
    }
    static_assert (masterEqInEqOrder());

    bool isPan (const ChannelValue& field) noexcept
    {
        // The test compares against channel one's pan id, which is right because it is only
        // applied to the entries of channelFields.
        return field.id == CabParam::pan.id;
    }

    int valueAt (const std::vector<unsigned char>& values, int index)
    {
        // An id past the end of values, or a negative one, gives 0, so create writes 0 for every
        // id the slot lacks.
        return index >= 0 && index < (int) values.size() ? values[(size_t) index] : 0;
    }

    // Reads the element tag into row's id. A number past the row's range
    // refuses the document; a switch takes any byte as on or off.
    void readRow (Reading& out, const juce::XmlElement* parent, const char* tag, const DeviceValue& row)
    {
        // A switch accepts any byte up to byteHighest and stores 1 for any non-zero value, so a
        // switch element holding "7" stores 1.
        const bool isSwitch = row.highest == CabParam::switchHighest;

        if (auto* element = SoundDocument::findChild (parent, tag))
        {
            // Nothing is pushed when there is no element or when take yields no number.
            if (const auto number = out.take (tag, element->getAllSubText(), isSwitch ? CabParam::byteHighest : row.highest))
                out.writes.push_back ({ row.id, isSwitch ? (unsigned char) (*number != 0 ? 1 : 0) : (unsigned char) *number });
        }
    }

    void readRow (Reading& out, const juce::XmlElement* parent, const DeviceValue& row)
    {
        readRow (out, parent, row.fileName, row);
    }

    template <typename Rows>
    bool holdsRows (const juce::XmlElement* parent, const Rows& rows)
    {
        // A missing container counts as lacking its rows, so isValid fails on it.
        if (parent == nullptr)
            return false;

        for (const auto& row : rows)
            if (SoundDocument::findChild (parent, row.fileName) == nullptr)
                return false;

        return true;
    }
}
} // namespace cabPatchFile

SoundDocument::Info CabPatchDocument::exportInfo (const juce::String& name)
{
    // Every field except the name carries fixed text.
    return { name, "Creator", "Genre", "Sub-Genre", "SearchTags", "About" };
}

std::unique_ptr<juce::XmlElement> CabPatchDocument::create (const SoundDocument::Info& info,
                                                            const std::vector<unsigned char>& values,
                                                            int productId, int firmwareVersion, juce::Time when)
{
    using namespace cabPatchFile;

    auto root = SoundDocument::createRoot (info);
    const bool preAmp = ProductRules::traits (productId).hasPreAmp;
    const bool twoChannels = filesBothChannels (productId);

    const auto add = [&values] (juce::XmlElement& parent, const DeviceValue& row)
    {
        parent.createNewChildElement (row.fileName)->addTextElement (juce::String (valueAt (values, row.id)));
    };
    const auto addRows = [&add] (juce::XmlElement& parent, const auto& rows)
    {
        for (const auto& row : rows)
            add (parent, row);
    };
    const auto addChannel = [&add] (juce::XmlElement& parent, int channel, bool withPan)
    {
        for (const auto& field : channelFields)
            if (withPan || ! isPan (field))
                add (parent, CabParam::ofChannel (channel, field));
    };

    auto* channels = root->createNewChildElement ("Channels");

    auto* one = channels->createNewChildElement ("Channel_One");
    // Channel one gets its values without pan, then the pre-amp values, then pan only for
    // two-channel products; a one-channel document holds no pan at all.
    addChannel (*one, 1, false);
    if (preAmp)
        addRows (*one, preAmpFields);
    if (twoChannels)
        add (*one, CabParam::pan);

    // Master holds only the master level.
    add (*channels->createNewChildElement ("Master"), CabParam::masterLevel);

    if (twoChannels)
        addChannel (*channels->createNewChildElement ("Channel_Two"), 2, true);

    addRows (*root->createNewChildElement ("Room"), roomFields);

    auto* eqs = root->createNewChildElement ("EQs");
    const auto addEq = [&] (const char* tag, int channel)
    {
        auto* eq = eqs->createNewChildElement (tag);
        for (const auto& field : eqFields)
            add (*eq, CabParam::ofChannel (channel, field));
    };

    // Per-channel equalisers are filed only for two channels, while EQ_Master is always written.
    if (twoChannels)
    {
        addEq ("EQ_One", 1);
        addEq ("EQ_Two", 2);
    }
    addRows (*eqs->createNewChildElement ("EQ_Master"), masterEqFields);

    SoundDocument::setRootAttributes (*root, when);
    SoundDocument::setPatchFirmwareVersion (*root, firmwareVersion);
    return root;
}

bool CabPatchDocument::isValid (const juce::XmlElement* root, bool preAmpRequired)
{
    using namespace cabPatchFile;
    using SD = SoundDocument;

    if (root == nullptr)
        return false;

    auto* channels = SD::findChild (root, "Channels");
    auto* one = SD::findChild (channels, "Channel_One");

    // Channel one's values but its pan.
    if (one == nullptr)
        return false;
    for (const auto& field : channelFields)
        if (! isPan (field) && SD::findChild (one, field.fileName) == nullptr)
            return false;

    // Pre-amp rows are required only when the caller asks for them.
    if (preAmpRequired && ! holdsRows (one, preAmpFields))
        return false;

    // The master level is wrapped in a one-row array so holdsRows can take it like the other
    // tables.
    const DeviceValue masterLevel[] { CabParam::masterLevel };
    // Channel_Two and the per-channel equalisers are not required, because read has fallbacks for
    // both.
    return holdsRows (SD::findChild (channels, "Master"), masterLevel)
        && holdsRows (SD::findChild (root, "Room"), roomFields)
        && holdsRows (SD::findPath (root, { "EQs", "EQ_Master" }), masterEqFields);
}

SoundDocument::Reading CabPatchDocument::read (const juce::XmlElement& root, int productId, bool readPreAmp)
{
    using namespace cabPatchFile;
    using SD = SoundDocument;
    Reading out;
    const bool preAmp = ProductRules::traits (productId).hasPreAmp;
    const bool twoChannels = filesBothChannels (productId);

    auto* channels = SD::findChild (&root, "Channels");
    auto* one = SD::findChild (channels, "Channel_One");
    // Channel one's pan is skipped here and read later, just before channel two's pan, in the
    // two-channel branch.
    for (const auto& field : channelFields)
        if (! isPan (field))
            readRow (out, one, field);

    // Pre-amp values are read only when both the product has them and the caller asks for them.
    if (preAmp && readPreAmp)
        for (const auto& row : preAmpFields)
            readRow (out, one, row);

    if (! twoChannels)
    {
        // The one-channel simulator reads channel one alone.
    }
    else if (auto* two = SD::findChild (channels, "Channel_Two"))
    {
        // Cabinet, microphone, axis and level; both pans; solo and mute.
        for (const auto& field : channelFields)
        {
            // For two channels, the writes come out as channel two's cabinet, microphone, axis and
            // level, then pan one, pan two, then channel two's solo and mute.
            if (isPan (field))
                readRow (out, one, field);
            readRow (out, two, CabParam::ofChannel (2, field));
        }
    }
    else
    {
        // A one-channel document gives channel two the same cabinet.
        for (const auto& field : channelFields)
            if (! isPan (field))
                readRow (out, one, field.fileName, CabParam::ofChannel (2, field));
    }

    readRow (out, SD::findChild (channels, "Master"), CabParam::masterLevel);
    for (const auto& row : roomFields)
        readRow (out, SD::findChild (&root, "Room"), row);

    auto* eqs = SD::findChild (&root, "EQs");

    if (twoChannels)
    {
        const auto readOrBypass = [&] (const char* tag, int channel)
        {
            if (auto* eq = SD::findChild (eqs, tag))
            {
                for (const auto& field : eqFields)
                    readRow (out, eq, CabParam::ofChannel (channel, field));
            }
            else
            {
                // With no EQ element for a channel, only that channel's bypass is written, as on
                // (1); its other equaliser values get no writes.
                out.writes.push_back ({ CabParam::ofChannel (channel, CabParam::eqBypass).id, 1 });
            }
        };

        readOrBypass ("EQ_One", 1);
        readOrBypass ("EQ_Two", 2);
    }

    // When EQ_Master is missing, no master equaliser value is written.
    auto* master = SD::findChild (eqs, "EQ_Master");
    for (const auto& row : masterEqFields)
        readRow (out, master, row);
    return out.finish();
}
