#include "device/files/CabPatchDocument.h"
#include "device/cabinet/CoefficientSetCatalogue.h"
#include "device/state/ProductRules.h"

namespace
{
    using Reading = SoundDocument::Reading;

    constexpr int channelTwoOffset = 28;
    constexpr int masterOffset = 56;

    constexpr int byteHighest = 255;

    // The cabinets (0 "no cabinet", then the device's cabinets 1 to 23),
    // microphones and room types the filter sets exist for: a number beyond
    // them would tell the device a cabinet the uploaded filters do not match.
    constexpr int cabinetHighest = CoefficientSets::cabinetCount;
    constexpr int microphoneHighest = CoefficientSets::microphoneCount - 1;
    constexpr int roomTypeHighest = CoefficientSets::roomTypeCount - 1;

    struct Field
    {
        const char* tag;
        int index;
        int highest = byteHighest;
    };

    // An equaliser's values in document order, by position in its run; the
    // two toggles are stored as 0 or 1.
    struct EqField
    {
        const char* suffix;
        int position;
        bool toggle;
    };

    constexpr EqField eqFields[] {
        { "_Bypass", 18, false }, { "_Low", 14, false }, { "_LowMid", 17, false }, { "_HighMid", 21, false },
        { "_High", 25, false }, { "_LowCut", 11, false }, { "_HighCut", 27, false },
        { "_LowCutToggle", 10, true }, { "_HighCutToggle", 26, true }
    };
    constexpr int eqBypassPosition = 18;

    constexpr Field preAmpFields[] {
        { "PreAmp_Drive", 8 }, { "PreAmp_Valve", 9 }, { "PreAmp_Resonance", 10 }, { "PreAmp_Presence", 11 }
    };
    constexpr Field roomFields[] {
        { "Room_Type", 56, roomTypeHighest }, { "Room_Level", 57 }, { "Room_Solo", 58 }, { "Room_Mute", 59 }, { "Room_Width", 60 }
    };
    constexpr Field levelMaster { "Level_Master", 65 };

    // Channel one's values in document order, with where channel two keeps them.
    constexpr Field channelOneFields[] {
        { "Cab_One", 0, cabinetHighest }, { "Mic_One", 1, microphoneHighest }, { "Axis_One", 2 }, { "Level_One", 3 }, { "Solo_One", 5 }, { "Mute_One", 6 }
    };
    constexpr Field channelTwoFields[] {
        { "Cab_Two", 28, cabinetHighest }, { "Mic_Two", 29, microphoneHighest }, { "Axis_Two", 30 }, { "Level_Two", 31 },
        { "Pan_Two", 32 }, { "Solo_Two", 33 }, { "Mute_Two", 34 }
    };
    constexpr Field panOne { "Pan_One", 4 };

    int valueAt (const std::vector<unsigned char>& values, int index)
    {
        return index >= 0 && index < (int) values.size() ? values[(size_t) index] : 0;
    }

    void readValue (Reading& out, const juce::XmlElement* parent, const char* tag, int index,
                    int highest = byteHighest, bool toggle = false)
    {
        if (auto* element = SoundDocument::findChild (parent, tag))
        {
            if (const auto number = out.take (tag, element->getAllSubText(), highest))
                out.writes.push_back ({ index, toggle ? (unsigned char) (*number != 0 ? 1 : 0) : (unsigned char) *number });
        }
    }

    void readField (Reading& out, const juce::XmlElement* parent, const Field& field, int offset = 0)
    {
        readValue (out, parent, field.tag, field.index + offset, field.highest);
    }

    void readFields (Reading& out, const juce::XmlElement* parent, const Field* fields, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            readField (out, parent, fields[i]);
    }

    juce::String eqTag (const juce::String& prefix, const EqField& field)
    {
        return prefix + field.suffix;
    }

    void readEq (Reading& out, const juce::XmlElement* eq, const juce::String& prefix, int offset)
    {
        for (const auto& field : eqFields)
            readValue (out, eq, eqTag (prefix, field).toRawUTF8(), offset + field.position, byteHighest, field.toggle);
    }
}

SoundDocument::Info CabPatchDocument::exportInfo (const juce::String& name)
{
    return { name, "Creator", "Genre", "Sub-Genre", "SearchTags", "About" };
}

std::unique_ptr<juce::XmlElement> CabPatchDocument::create (const SoundDocument::Info& info,
                                                            const std::vector<unsigned char>& values,
                                                            int productId, int firmwareVersion, juce::Time when)
{
    auto root = SoundDocument::createRoot (info);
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

    if (! preAmp)
    {
        addEq ("EQ_One", 0);
        addEq ("EQ_Two", channelTwoOffset);
    }
    addEq ("EQ_Master", masterOffset);

    SoundDocument::setRootAttributes (*root, when);
    SoundDocument::setPatchFirmwareVersion (*root, firmwareVersion);
    return root;
}

bool CabPatchDocument::isValid (const juce::XmlElement* root, bool preAmpRequired)
{
    using SD = SoundDocument;

    if (root == nullptr)
        return false;

    auto* channels = SD::findChild (root, "Channels");
    auto* one = SD::findChild (channels, "Channel_One");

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

SoundDocument::Reading CabPatchDocument::read (const juce::XmlElement& root, int productId, bool readPreAmp)
{
    using SD = SoundDocument;
    Reading out;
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
        readFields (out, two, channelTwoFields, 4);   // cabinet, microphone, axis, level
        readField (out, one, panOne);
        readFields (out, two, channelTwoFields + 4, 3);   // pan, solo, mute
    }
    else
    {
        // A one-channel document gives channel two the same cabinet.
        for (const auto& field : channelOneFields)
            readField (out, one, field, channelTwoOffset);
    }

    readField (out, SD::findChild (channels, "Master"), levelMaster);
    readFields (out, SD::findChild (&root, "Room"), roomFields, std::size (roomFields));

    auto* eqs = SD::findChild (&root, "EQs");

    if (! preAmp)
    {
        const auto readOrBypass = [&] (const char* prefix, int offset)
        {
            if (auto* eq = SD::findChild (eqs, prefix))
                readEq (out, eq, prefix, offset);
            else
                out.writes.push_back ({ offset + eqBypassPosition, 1 });
        };

        readOrBypass ("EQ_One", 0);
        readOrBypass ("EQ_Two", channelTwoOffset);
    }

    readEq (out, SD::findChild (eqs, "EQ_Master"), "EQ_Master", masterOffset);
    return out.finish();
}
