/*
 * Writes and reads the amplifier patch document. create writes Amplifier, then EffectsChain with
 * Delay, Reverb, Modulation and, on some products, NoiseGate, then the fixed defaults and the
 * device-specific legends. read walks the same elements and turns each accepted number into an
 * (id, byte) write in a Reading, whose take bounds each number. isValid checks only the elements
 * every file has held. ProductRules traits of the product decide which optional values go out and
 * which are read: Volume, the VXT switch, Presence and Resonance, and the gate.
 */
#include "device/files/AmpPatchDocument.h"
#include "device/state/AmpValues.h"
#include "device/state/ProductRules.h"

namespace
{
    using Reading = SoundDocument::Reading;

    // The reader takes a number from 0 to a row's highest.
    constexpr bool everyAmpValueStartsAtZero() noexcept
    {
        // Checked at compile time: readers store a file number as the value itself, with no
        // offset, so every row's range must start at 0.
        for (const auto& row : AmpValue::all)
            if (row.lowest != 0)
                return false;
        return AmpValue::delayTime.low.lowest == 0;
    }
    static_assert (everyAmpValueStartsAtZero(), "a patch file number is read from 0");

    int valueAt (const std::vector<unsigned char>& values, int index)
    {
        // An index outside values reads as 0, so a short values vector still writes every element.
        return index >= 0 && index < (int) values.size() ? values[(size_t) index] : 0;
    }

    juce::XmlElement* addValue (juce::XmlElement& parent, const char* tag, int number)
    {
        auto* element = parent.createNewChildElement (tag);
        element->addTextElement (juce::String (number));
        return element;
    }

    juce::XmlElement* addRow (juce::XmlElement& parent, const DeviceValue& row, const std::vector<unsigned char>& values)
    {
        // The element is named by the row's fileName and holds the value at the row's id.
        return addValue (parent, row.fileName, valueAt (values, row.id));
    }

    // Stores the row's element's number when the element is there; a number
    // outside the row's range refuses the document.
    void readValue (Reading& out, const juce::XmlElement* parent, const DeviceValue& row)
    {
        // A missing element stores nothing, so its index keeps its value. take bounds the text by
        // row.highest before the byte cast.
        if (auto* element = SoundDocument::findChild (parent, row.fileName))
            if (const auto number = out.take (row.fileName, element->getAllSubText(), row.highest))
                out.writes.push_back ({ row.id, (unsigned char) *number });
    }

    // An effect without a Status attribute is off, as it always was; a
    // Status that is there must be within its row's range like any other value.
    void readStatus (Reading& out, const juce::XmlElement* element, const DeviceValue& row)
    {
        // A missing effect element stores nothing at all; only a present element without the
        // attribute stores 0.
        if (element == nullptr)
            return;

        if (! element->hasAttribute (row.fileName))
            out.writes.push_back ({ row.id, 0 });
        else if (const auto number = out.take (element->getTagName() + " " + row.fileName, element->getStringAttribute (row.fileName), row.highest))
            out.writes.push_back ({ row.id, (unsigned char) *number });
    }

    // count is deduced from the array, so each effect's field list can differ in length.
    template <size_t count>
    void readFields (Reading& out, const juce::XmlElement* effect, const DeviceValue (&fields)[count])
    {
        for (const auto& row : fields)
            readValue (out, effect, row);
    }

    // types must not be null; each pair becomes an attribute naming a type code.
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
        // Fixed content: the tuner, bench, metronome at 120 and "NO TRACK" carry no patch values.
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

        // The type elements must already exist, so this runs after the effects were added. The
        // modulation codes are defaults that setPatchFirmwareVersion may replace.
        setLegend (SoundDocument::findChild (&delay, AmpValue::delayType.fileName), { { "Linear", 16 }, { "Analogue", 17 }, { "Tape", 21 }, { "Multi", 25 } });
        setLegend (SoundDocument::findChild (&reverb, AmpValue::reverbType.fileName), { { "Room", 29 }, { "Hall", 33 }, { "Spring", 37 }, { "Plate", 41 } });
        setLegend (SoundDocument::findChild (&modulation, AmpValue::modulationType.fileName), { { "Phaser", 0 }, { "Flanger", 4 }, { "Chorus", 8 }, { "Tremolo", 12 } });
    }

    // What ties the document to the device it was saved from: the amplifier
    // generation, and the product's own codes of the modulation legend.
    void setPatchFirmwareVersion (juce::XmlElement& root, juce::XmlElement& modulation, const AmpPatchDocument::Device& device)
    {
        SoundDocument::setPatchFirmwareVersion (root, device.firmwareVersion);

        const auto traits = ProductRules::traits (device.productId);
        // Replaces the default Flanger and Chorus codes with the product's own, unless the device
        // is of the cab-sim family or the product gives 0.
        if (! device.cabSimFamily && traits.flangerLegendCode != 0)
            setLegend (SoundDocument::findChild (&modulation, AmpValue::modulationType.fileName),
                       { { "Flanger", traits.flangerLegendCode }, { "Chorus", traits.chorusLegendCode } });
    }
}

std::unique_ptr<juce::XmlElement> AmpPatchDocument::create (const SoundDocument::Info& info,
                                                            const std::vector<unsigned char>& values,
                                                            const Device& device, juce::Time when)
{
    auto root = SoundDocument::createRoot (info);
    const auto traits = ProductRules::traits (device.productId);
    const auto value = [&values] (const DeviceValue& row) { return valueAt (values, row.id); };

    auto* amplifier = root->createNewChildElement ("Amplifier");
    for (const auto& row : AmpValue::amplifierFields)
    {
        auto* element = addRow (*amplifier, row, values);
        // The VXT element carries the switch as an attribute: the stored switch when the product's
        // patch holds it, otherwise 1.
        if (row.id == AmpValue::vxt.id)
            element->setAttribute (AmpValue::vxtOn.fileName, traits.patchHoldsVxtSwitch ? value (AmpValue::vxtOn) : 1);
    }

    if (traits.patchHoldsGateAndPresence)
    {
        addRow (*amplifier, AmpValue::presence, values);
        addRow (*amplifier, AmpValue::resonance, values);
    }

    auto* chain = root->createNewChildElement ("EffectsChain");

    // Writes the effect's on value as an attribute, then one child per field row.
    const auto addEffect = [&] (const char* tag, const DeviceValue& on, auto& fields)
    {
        auto* effect = chain->createNewChildElement (tag);
        effect->setAttribute (on.fileName, value (on));
        for (const auto& row : fields)
            addRow (*effect, row, values);
        return effect;
    };

    const auto& tempo = AmpValue::delayTime;
    auto* delay = addEffect ("Delay", AmpValue::delayOn, AmpValue::delayFields);
    // Tempo spans two values; kept joins the low and high parts into the single number written.
    addValue (*delay, tempo.fileName, tempo.kept (value (tempo.low), value (tempo.high)));
    auto* reverb = addEffect ("Reverb", AmpValue::reverbOn, AmpValue::reverbFields);
    auto* modulation = addEffect ("Modulation", AmpValue::modulationOn, AmpValue::modulationFields);

    if (traits.patchHoldsGateAndPresence)
        addEffect ("NoiseGate", AmpValue::gateOn, AmpValue::gateFields);

    addAmpPatchDefaults (*root, *chain, *delay, *reverb, *modulation, when);
    // Must follow the defaults, so its legend codes overwrite theirs.
    setPatchFirmwareVersion (*root, *modulation, device);
    return root;
}

bool AmpPatchDocument::isValid (const juce::XmlElement* root)
{
    using SD = SoundDocument;
    using namespace AmpValue;

    if (root == nullptr)
        return false;

    auto* chain = SD::findChild (root, "EffectsChain");

    // What every file has held from the first: a value added later is read
    // when it is there, and its absence never refuses an older file.
    return SD::hasChildren (SD::findChild (root, "Amplifier"),
                            { voice.fileName, gain.fileName, bass.fileName, middle.fileName, treble.fileName, ksh.fileName, vxt.fileName })
        && SD::hasChildren (SD::findChild (chain, "Modulation"),
                            { modulationType.fileName, modulationAdjust1.fileName, modulationAdjust2.fileName,
                              modulationLevel.fileName, modulationRate.fileName })
        && SD::hasChildren (SD::findChild (chain, "Reverb"),
                            { reverbType.fileName, reverbAdjust1.fileName, reverbAdjust2.fileName, reverbLevel.fileName })
        && SD::hasChildren (SD::findChild (chain, "Delay"),
                            { delayType.fileName, delayAdjust1.fileName, delayAdjust2.fileName, delayLevel.fileName, delayTime.fileName })
        && SD::hasChildren (SD::findChild (root, "Info"), { "Name", "Creator" });
}

SoundDocument::Reading AmpPatchDocument::read (const juce::XmlElement& root, int productId)
{
    using SD = SoundDocument;
    Reading out;
    const auto traits = ProductRules::traits (productId);

    auto* amplifier = SD::findChild (&root, "Amplifier");
    for (const auto& row : AmpValue::amplifierFields)
        if (row.id != AmpValue::volume.id || traits.patchHoldsVolume)
            readValue (out, amplifier, row);
    if (traits.patchHoldsVxtSwitch)
        readStatus (out, SD::findChild (amplifier, AmpValue::vxt.fileName), AmpValue::vxtOn);
    if (traits.patchHoldsGateAndPresence)
    {
        readValue (out, amplifier, AmpValue::presence);
        readValue (out, amplifier, AmpValue::resonance);
    }

    auto* chain = SD::findChild (&root, "EffectsChain");

    // The Tempo is refused past the 12 bits the device keeps, like any other
    // value out of its range, rather than wrapped round to a short time.
    const auto& tempo = AmpValue::delayTime;
    auto* delay = SD::findChild (chain, "Delay");
    readStatus (out, delay, AmpValue::delayOn);
    readFields (out, delay, AmpValue::delayFields);
    // The tempo number is split back into two bytes; the high part is written before the low.
    if (auto* element = SD::findChild (delay, tempo.fileName))
    {
        if (const auto number = out.take (tempo.fileName, element->getAllSubText(), tempo.highest))
        {
            const auto [low, high] = tempo.split (*number);
            out.writes.push_back ({ tempo.high.id, (unsigned char) high });
            out.writes.push_back ({ tempo.low.id, (unsigned char) low });
        }
    }

    auto* modulation = SD::findChild (chain, "Modulation");
    readStatus (out, modulation, AmpValue::modulationOn);
    readFields (out, modulation, AmpValue::modulationFields);

    auto* reverb = SD::findChild (chain, "Reverb");
    readStatus (out, reverb, AmpValue::reverbOn);
    readFields (out, reverb, AmpValue::reverbFields);

    if (traits.patchHoldsGateAndPresence)
    {
        // A product with a gate whose file has no NoiseGate element stores no gate values.
        if (auto* gate = SD::findChild (chain, "NoiseGate"))
        {
            readStatus (out, gate, AmpValue::gateOn);
            readFields (out, gate, AmpValue::gateFields);
        }
    }

    // finish produces the final Reading from the writes collected above.
    return out.finish();
}
