#pragma once

#include "device/files/SoundDocument.h"

// The amplifier patch document (".tarnw"): a "Sound" document whose elements
// hold the values of one amplifier patch, each at its index of a 44-entry
// patch list (ids 1 to 43). The connected product decides, at the time,
// which elements go into the file and which are taken from it.
//
// The file never carries indexes 0, 9, 10, 13, 33..37 or 41 and above.
class AmpPatchDocument
{
public:
    // The connected device a document is written for or read on.
    struct Device
    {
        int productId = 0;
        bool cabSimFamily = false;
        int firmwareVersion = 0;   // written as FirmwareVersion (the amplifier generation)
    };

    // The whole document: Info, Amplifier, EffectsChain, Tuner, Bench, Audio,
    // the type legends and the root attributes. values are by index; a
    // missing index reads as 0.
    static std::unique_ptr<juce::XmlElement> create (const SoundDocument::Info& info,
                                                     const std::vector<unsigned char>& values,
                                                     const Device& device, juce::Time when);

    // True when the document has every element the reader needs: Amplifier
    // with Voice, Gain, Bass, Middle, Treble, KSH and VXT; EffectsChain with
    // Modulation, Reverb and Delay and their values; Info with Name and
    // Creator. Volume, Presence, Resonance and NoiseGate are not required.
    static bool isValid (const juce::XmlElement* root);

    // The values a valid document stores on that product, in reading order.
    // An optional element that is missing stores nothing: its index keeps
    // its value. Every value read must be a whole number from 0 to 255
    // (Tempo: to 4095, the 12 bits the device keeps); one that is not makes
    // the reading a fault with nothing to store.
    static SoundDocument::Reading read (const juce::XmlElement& root, int productId);
};
