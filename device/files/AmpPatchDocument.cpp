#include "device/files/AmpPatchDocument.h"
#include "device/state/ProductRules.h"

namespace
{
    using Reading = SoundDocument::Reading;

    constexpr int tempoLowIndex = 27;
    constexpr int tempoHighIndex = 28;

    struct Field
    {
        const char* tag;
        int index;
    };

    // The values of each effect, in document order.
    constexpr Field delayFields[] { { "Types", 23 }, { "Adjust1", 24 }, { "Adjust2", 25 }, { "Level", 26 } };
    constexpr Field reverbFields[] { { "Types", 29 }, { "Adjust1", 30 }, { "Adjust2", 31 }, { "Level", 32 } };
    constexpr Field modulationFields[] { { "Types", 18 }, { "Adjust1", 19 }, { "Adjust2", 20 }, { "Level", 21 }, { "Rate", 22 } };

    constexpr int delayStatusIndex = 16;
    constexpr int reverbStatusIndex = 17;
    constexpr int modulationStatusIndex = 15;
    constexpr int noiseGateStatusIndex = 40;

    int valueAt (const std::vector<unsigned char>& values, int index)
    {
        return index >= 0 && index < (int) values.size() ? values[(size_t) index] : 0;
    }

    juce::XmlElement* addValue (juce::XmlElement& parent, const char* tag, int number)
    {
        auto* element = parent.createNewChildElement (tag);
        element->addTextElement (juce::String (number));
        return element;
    }

    constexpr int byteHighest = 255;

    // The largest Tempo: the device keeps 12 bits of it. A larger one is
    // refused like any other value out of its range, not wrapped round to a
    // short time.
    constexpr int tempoHighest = 0x0fff;

    // Stores an element's number when the element is there.
    void readValue (Reading& out, const juce::XmlElement* parent, const char* tag, int index)
    {
        if (auto* element = SoundDocument::findChild (parent, tag))
            if (const auto number = out.take (tag, element->getAllSubText(), byteHighest))
                out.writes.push_back ({ index, (unsigned char) *number });
    }

    // An effect without a Status attribute is off, as it always was; a
    // Status that is there must be a byte like any other value.
    void readStatus (Reading& out, const juce::XmlElement* element, int index)
    {
        if (element == nullptr)
            return;

        if (! element->hasAttribute ("Status"))
            out.writes.push_back ({ index, 0 });
        else if (const auto number = out.take (element->getTagName() + " Status", element->getStringAttribute ("Status"), byteHighest))
            out.writes.push_back ({ index, (unsigned char) *number });
    }

    void readFields (Reading& out, const juce::XmlElement* effect, const Field* fields, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            readValue (out, effect, fields[i].tag, fields[i].index);
    }

    void setLegend (juce::XmlElement* types, std::initializer_list<std::pair<const char*, int>> entries)
    {
        for (const auto& [name, code] : entries)
            types->setAttribute (name, code);
    }

    // The parts of the document no reader uses: the root's attributes but
    // its version, the tuner, bench and audio elements, the chain's focus,
    // the effects' positions and the legends of the effect type codes.
    void addAmpPatchDefaults (juce::XmlElement& root, juce::XmlElement& chain, juce::XmlElement& delay,
                              juce::XmlElement& reverb, juce::XmlElement& modulation, juce::Time when)
    {
        SoundDocument::setRootAttributes (root, when);
        root.createNewChildElement ("Tuner")->addTextElement ("0");
        root.createNewChildElement ("Bench")->addTextElement ("0");
        auto* audio = root.createNewChildElement ("Audio");
        auto* metronome = audio->createNewChildElement ("Metronome");
        metronome->setAttribute ("Type", 0);
        metronome->addTextElement ("120");
        auto* track = audio->createNewChildElement ("Track");
        track->setAttribute ("Repeat", 0);
        track->addTextElement ("NO TRACK");

        chain.setAttribute ("Focused", 0);
        modulation.setAttribute ("Position", 0);
        delay.setAttribute ("Position", 0);
        reverb.setAttribute ("Position", 0);

        setLegend (SoundDocument::findChild (&delay, "Types"), { { "Linear", 16 }, { "Analogue", 17 }, { "Tape", 21 }, { "Multi", 25 } });
        setLegend (SoundDocument::findChild (&reverb, "Types"), { { "Room", 29 }, { "Hall", 33 }, { "Spring", 37 }, { "Plate", 41 } });
        setLegend (SoundDocument::findChild (&modulation, "Types"), { { "Phaser", 0 }, { "Flanger", 4 }, { "Chorus", 8 }, { "Tremolo", 12 } });
    }

    // What ties the document to the device it was saved from: the amplifier
    // generation, and the product's own codes of the modulation legend.
    void setPatchFirmwareVersion (juce::XmlElement& root, juce::XmlElement& modulation, const AmpPatchDocument::Device& device)
    {
        SoundDocument::setPatchFirmwareVersion (root, device.firmwareVersion);

        const auto traits = ProductRules::traits (device.productId);
        if (! device.cabSimFamily && traits.flangerLegendCode != 0)
            setLegend (SoundDocument::findChild (&modulation, "Types"),
                       { { "Flanger", traits.flangerLegendCode }, { "Chorus", traits.chorusLegendCode } });
    }
}

std::unique_ptr<juce::XmlElement> AmpPatchDocument::create (const SoundDocument::Info& info,
                                                            const std::vector<unsigned char>& values,
                                                            const Device& device, juce::Time when)
{
    auto root = SoundDocument::createRoot (info);
    const auto traits = ProductRules::traits (device.productId);
    const auto value = [&values] (int index) { return valueAt (values, index); };

    auto* amplifier = root->createNewChildElement ("Amplifier");
    addValue (*amplifier, "Voice", value (1));
    addValue (*amplifier, "Gain", value (2));
    addValue (*amplifier, "Volume", value (3));
    addValue (*amplifier, "Bass", value (4));
    addValue (*amplifier, "Middle", value (5));
    addValue (*amplifier, "Treble", value (6));
    addValue (*amplifier, "KSH", value (7));
    auto* vxt = addValue (*amplifier, "VXT", value (8));
    vxt->setAttribute ("Status", traits.patchHoldsVxtSwitch ? value (14) : 1);

    if (traits.patchHoldsGateAndPresence)
    {
        addValue (*amplifier, "Presence", value (12));
        addValue (*amplifier, "Resonance", value (11));
    }

    auto* chain = root->createNewChildElement ("EffectsChain");

    const auto addEffect = [&] (const char* tag, int statusIndex, const Field* fields, size_t count)
    {
        auto* effect = chain->createNewChildElement (tag);
        effect->setAttribute ("Status", value (statusIndex));
        for (size_t i = 0; i < count; ++i)
            addValue (*effect, fields[i].tag, value (fields[i].index));
        return effect;
    };

    auto* delay = addEffect ("Delay", delayStatusIndex, delayFields, std::size (delayFields));
    addValue (*delay, "Tempo", (value (tempoHighIndex) & 0x0f) * 256 + value (tempoLowIndex));
    auto* reverb = addEffect ("Reverb", reverbStatusIndex, reverbFields, std::size (reverbFields));
    auto* modulation = addEffect ("Modulation", modulationStatusIndex, modulationFields, std::size (modulationFields));

    if (traits.patchHoldsGateAndPresence)
    {
        auto* gate = chain->createNewChildElement ("NoiseGate");
        gate->setAttribute ("Status", value (noiseGateStatusIndex));
        addValue (*gate, "Sensibility", value (39));
        addValue (*gate, "Amount", value (38));
    }

    addAmpPatchDefaults (*root, *chain, *delay, *reverb, *modulation, when);
    setPatchFirmwareVersion (*root, *modulation, device);
    return root;
}

bool AmpPatchDocument::isValid (const juce::XmlElement* root)
{
    using SD = SoundDocument;

    if (root == nullptr)
        return false;

    auto* chain = SD::findChild (root, "EffectsChain");

    return SD::hasChildren (SD::findChild (root, "Amplifier"), { "Voice", "Gain", "Bass", "Middle", "Treble", "KSH", "VXT" })
        && SD::hasChildren (SD::findChild (chain, "Modulation"), { "Types", "Adjust1", "Adjust2", "Level", "Rate" })
        && SD::hasChildren (SD::findChild (chain, "Reverb"), { "Types", "Adjust1", "Adjust2", "Level" })
        && SD::hasChildren (SD::findChild (chain, "Delay"), { "Types", "Adjust1", "Adjust2", "Level", "Tempo" })
        && SD::hasChildren (SD::findChild (root, "Info"), { "Name", "Creator" });
}

SoundDocument::Reading AmpPatchDocument::read (const juce::XmlElement& root, int productId)
{
    using SD = SoundDocument;
    Reading out;
    const auto traits = ProductRules::traits (productId);

    auto* amplifier = SD::findChild (&root, "Amplifier");
    readValue (out, amplifier, "Voice", 1);
    readValue (out, amplifier, "Gain", 2);
    if (traits.patchHoldsVolume)
        readValue (out, amplifier, "Volume", 3);
    readValue (out, amplifier, "Bass", 4);
    readValue (out, amplifier, "Middle", 5);
    readValue (out, amplifier, "Treble", 6);
    readValue (out, amplifier, "KSH", 7);
    readValue (out, amplifier, "VXT", 8);
    if (traits.patchHoldsVxtSwitch)
        readStatus (out, SD::findChild (amplifier, "VXT"), 14);
    if (traits.patchHoldsGateAndPresence)
    {
        readValue (out, amplifier, "Presence", 12);
        readValue (out, amplifier, "Resonance", 11);
    }

    auto* chain = SD::findChild (&root, "EffectsChain");

    auto* delay = SD::findChild (chain, "Delay");
    readStatus (out, delay, delayStatusIndex);
    readFields (out, delay, delayFields, std::size (delayFields));
    if (auto* tempo = SD::findChild (delay, "Tempo"))
    {
        if (const auto number = out.take ("Tempo", tempo->getAllSubText(), tempoHighest))
        {
            out.writes.push_back ({ tempoHighIndex, (unsigned char) (*number / 256) });
            out.writes.push_back ({ tempoLowIndex, SD::lowByte (*number) });
        }
    }

    auto* modulation = SD::findChild (chain, "Modulation");
    readStatus (out, modulation, modulationStatusIndex);
    readFields (out, modulation, modulationFields, std::size (modulationFields));

    auto* reverb = SD::findChild (chain, "Reverb");
    readStatus (out, reverb, reverbStatusIndex);
    readFields (out, reverb, reverbFields, std::size (reverbFields));

    if (traits.patchHoldsGateAndPresence)
    {
        if (auto* gate = SD::findChild (chain, "NoiseGate"))
        {
            readStatus (out, gate, noiseGateStatusIndex);
            readValue (out, gate, "Sensibility", 39);
            readValue (out, gate, "Amount", 38);
        }
    }

    return out.finish();
}
