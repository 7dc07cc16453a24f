/*
 * Converts a cabinet patch between its flat value array and an XML sound document. Fixed tables
 * map each tag to its index in the array: channel one's values from 0, channel two's 28 further
 * on, the master equaliser from 56, with room and master level at fixed indexes. create walks the
 * tables to build the document, isValid checks the children a document must have, and read walks
 * the same tables back into a list of index and value writes, only for tags that are present.
 * Products with a pre-amp get pre-amp values, no second channel and no channel equalisers.
 */
#include "device/CabPatchDocument.h"
#include "device/ProductRules.h"

namespace
{
    using Writes = std::vector<SoundDocument::ValueWrite>;

    // Added to a channel-one index to get its channel-two index: Cab_One at 0 becomes 28.
    constexpr int channelTwoOffset = 28;
    constexpr int masterOffset = 56;

    struct Field
    {
        const char* tag;
        int index;
    };

    // An equaliser's values in document order, by position in its run; the
    // two toggles are stored as 0 or 1.
    struct EqField
    {
        const char* suffix;
        int position;
        bool toggle;
    };

    // Positions are relative to the run's offset: EQ_Two_Low sits at 28 + 14 = 42,
    // EQ_Master_Bypass at 56 + 18 = 74.
    constexpr EqField eqFields[] {
        { "_Bypass", 18, false }, { "_Low", 14, false }, { "_LowMid", 17, false }, { "_HighMid", 21, false },
        { "_High", 25, false }, { "_LowCut", 11, false }, { "_HighCut", 27, false },
        { "_LowCutToggle", 10, true }, { "_HighCutToggle", 26, true }
    };
    // Equals the _Bypass entry's position above; read writes 1 there for a missing channel
    // equaliser.
    constexpr int eqBypassPosition = 18;

    constexpr Field preAmpFields[] {
        { "PreAmp_Drive", 8 }, { "PreAmp_Valve", 9 }, { "PreAmp_Resonance", 10 }, { "PreAmp_Presence", 11 }
    };
    constexpr Field roomFields[] {
        { "Room_Type", 56 }, { "Room_Level", 57 }, { "Room_Solo", 58 }, { "Room_Mute", 59 }, { "Room_Width", 60 }
    };
    constexpr Field levelMaster { "Level_Master", 65 };

    // Channel one's values in document order, with where channel two keeps them.
    constexpr Field channelOneFields[] {
        { "Cab_One", 0 }, { "Mic_One", 1 }, { "Axis_One", 2 }, { "Level_One", 3 }, { "Solo_One", 5 }, { "Mute_One", 6 }
    };
    // Channel two's pan is in this table while channel one's is separate in panOne; read takes pan
    // to be the fifth entry here.
    constexpr Field channelTwoFields[] {
        { "Cab_Two", 28 }, { "Mic_Two", 29 }, { "Axis_Two", 30 }, { "Level_Two", 31 },
        { "Pan_Two", 32 }, { "Solo_Two", 33 }, { "Mute_Two", 34 }
    };
    // Written and read only for products without a pre-amp.
    constexpr Field panOne { "Pan_One", 4 };

    int valueAt (const std::vector<unsigned char>& values, int index)
    {
        // An index outside the array reads as 0, so a short array still gives a complete document.
        return index >= 0 && index < (int) values.size() ? values[(size_t) index] : 0;
    }

    void readValue (Writes& out, const juce::XmlElement* parent, const char* tag, int index, bool toggle = false)
    {
        // A missing tag adds no write for its index.
        if (auto* element = SoundDocument::findChild (parent, tag))
        {
            const auto byte = SoundDocument::lowByte (SoundDocument::readNumber (element));
            // Toggles are stored as exactly 0 or 1: any nonzero byte becomes 1.
            out.push_back ({ index, toggle ? (unsigned char) (byte != 0 ? 1 : 0) : byte });
        }
    }

    void readFields (Writes& out, const juce::XmlElement* parent, const Field* fields, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            readValue (out, parent, fields[i].tag, fields[i].index);
    }

    juce::String eqTag (const juce::String& prefix, const EqField& field)
    {
        return prefix + field.suffix;
    }

    void readEq (Writes& out, const juce::XmlElement* eq, const juce::String& prefix, int offset)
    {
        for (const auto& field : eqFields)
            readValue (out, eq, eqTag (prefix, field).toRawUTF8(), offset + field.position, field.toggle);
    }
}

SoundDocument::Info CabPatchDocument::exportInfo (const juce::String& name)
{
    // Only the name varies; the other info fields get fixed words.
    return { name, "Creator", "Genre", "Sub-Genre", "SearchTags", "About" };
}

std::unique_ptr<juce::XmlElement> CabPatchDocument::create (const SoundDocument::Info& info,
                                                            const std::vector<unsigned char>& values,
                                                            int productId, int firmwareVersion, juce::Time when)
{
    auto root = SoundDocument::createRoot (info);
    // The product's traits, not the values, decide which sections the document gets.
    const bool preAmp = ProductRules::traits (productId).hasPreAmp;

    const auto add = [&values] (juce::XmlElement& parent, const juce::String& tag, int index)
    {
        parent.createNewChildElement (tag)->addTextElement (juce::String (valueAt (values, index)));
    };
    const auto addFields = [&add] (juce::XmlElement& parent, const Field* fields, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            add (parent, fields[i].tag, fields[i].index);
    };

    auto* channels = root->createNewChildElement ("Channels");

    auto* one = channels->createNewChildElement ("Channel_One");
    addFields (*one, channelOneFields, std::size (channelOneFields));
    if (preAmp)
        addFields (*one, preAmpFields, std::size (preAmpFields));
    else
        add (*one, panOne.tag, panOne.index);

    add (*channels->createNewChildElement ("Master"), levelMaster.tag, levelMaster.index);

    // A pre-amp product gets no Channel_Two element.
    if (! preAmp)
        addFields (*channels->createNewChildElement ("Channel_Two"), channelTwoFields, std::size (channelTwoFields));

    addFields (*root->createNewChildElement ("Room"), roomFields, std::size (roomFields));

    auto* eqs = root->createNewChildElement ("EQs");
    const auto addEq = [&] (const juce::String& prefix, int offset)
    {
        auto* eq = eqs->createNewChildElement (prefix);
        for (const auto& field : eqFields)
            add (*eq, eqTag (prefix, field), offset + field.position);
    };

    // The channel equalisers start at channel one's and channel two's offsets; a pre-amp product
    // gets only the master one.
    if (! preAmp)
    {
        addEq ("EQ_One", 0);
        addEq ("EQ_Two", channelTwoOffset);
    }
    addEq ("EQ_Master", masterOffset);

    // The root attributes are set after all children are added.
    SoundDocument::setRootAttributes (*root, firmwareVersion, when);
    return root;
}

bool CabPatchDocument::isValid (const juce::XmlElement* root, bool preAmpRequired)
{
    using SD = SoundDocument;

    if (root == nullptr)
        return false;

    auto* channels = SD::findChild (root, "Channels");
    auto* one = SD::findChild (channels, "Channel_One");

    // Pan is not required, so one-channel and two-channel documents both pass; Channel_Two and the
    // channel equalisers are never checked.
    if (! SD::hasChildren (one, { "Cab_One", "Mic_One", "Axis_One", "Level_One", "Solo_One", "Mute_One" }))
        return false;

    if (preAmpRequired && ! SD::hasChildren (one, { "PreAmp_Drive", "PreAmp_Valve", "PreAmp_Resonance", "PreAmp_Presence" }))
        return false;

    auto* master = SD::findPath (root, { "EQs", "EQ_Master" });

    return SD::hasChildren (SD::findChild (channels, "Master"), { "Level_Master" })
        && SD::hasChildren (SD::findChild (root, "Room"), { "Room_Type", "Room_Level", "Room_Solo", "Room_Mute", "Room_Width" })
        && SD::hasChildren (master, { "EQ_Master_Bypass", "EQ_Master_Low", "EQ_Master_LowMid", "EQ_Master_HighMid",
                                      "EQ_Master_High", "EQ_Master_LowCut", "EQ_Master_HighCut",
                                      "EQ_Master_LowCutToggle", "EQ_Master_HighCutToggle" });
}

std::vector<SoundDocument::ValueWrite> CabPatchDocument::read (const juce::XmlElement& root, int productId, bool readPreAmp)
{
    using SD = SoundDocument;
    Writes out;
    // The layout follows the given product, not the document; readPreAmp matters only for a
    // pre-amp product and lets the caller leave its pre-amp values without writes.
    const bool preAmp = ProductRules::traits (productId).hasPreAmp;

    auto* channels = SD::findChild (&root, "Channels");
    auto* one = SD::findChild (channels, "Channel_One");
    readFields (out, one, channelOneFields, std::size (channelOneFields));

    if (preAmp)
    {
        if (readPreAmp)
            readFields (out, one, preAmpFields, std::size (preAmpFields));
    }
    else if (auto* two = SD::findChild (channels, "Channel_Two"))
    {
        // The writes come out as channel two's cabinet, microphone, axis and level (28 to 31),
        // then channel one's pan (4), then channel two's pan, solo and mute (32 to 34).
        readFields (out, two, channelTwoFields, 4);   // cabinet, microphone, axis, level
        readValue (out, one, panOne.tag, panOne.index);
        readFields (out, two, channelTwoFields + 4, 3);   // pan, solo, mute
    }
    else
    {
        // A one-channel document gives channel two the same cabinet.
        for (const auto& field : channelOneFields)
            readValue (out, one, field.tag, field.index + channelTwoOffset);
    }

    // Master level and room are read for every product.
    readValue (out, SD::findChild (channels, "Master"), levelMaster.tag, levelMaster.index);
    readFields (out, SD::findChild (&root, "Room"), roomFields, std::size (roomFields));

    auto* eqs = SD::findChild (&root, "EQs");

    if (! preAmp)
    {
        const auto readOrBypass = [&] (const char* prefix, int offset)
        {
            // A missing channel equaliser still gets a write: 1 at its bypass position, index 18
            // for EQ_One or 46 for EQ_Two.
            if (auto* eq = SD::findChild (eqs, prefix))
                readEq (out, eq, prefix, offset);
            else
                out.push_back ({ offset + eqBypassPosition, 1 });
        };

        readOrBypass ("EQ_One", 0);
        readOrBypass ("EQ_Two", channelTwoOffset);
    }

    // The master equaliser is read for every product, pre-amp ones included.
    readEq (out, SD::findChild (eqs, "EQ_Master"), "EQ_Master", masterOffset);
    return out;
}
