#pragma once

#include "device/files/SoundDocument.h"

// The ".torvan" file: a "Sound" document with one cabinet-simulator patch,
// every value placed by its index in the 85-entry cabinet list; the values'
// ids, element names and ranges are the rows of device/state/CabinetValues.h.
// Its 84-byte block holds three runs of 28 bytes: channel one at 0, channel
// two at 28, the master run at 56. A product whose traits give it one cabinet
// channel (`cabinetChannels`) files channel one and only the master
// equaliser; one with a pre-amp (`hasPreAmp`) files its pre-amp values too
// (their indexes 10 and 11 double as channel one's low cut).
class CabPatchDocument
{
public:
    // The whole document for the product: Info, Channels, Room, EQs and the
    // root attributes. values are by index; a missing index reads as 0.
    static std::unique_ptr<juce::XmlElement> create (const SoundDocument::Info& info,
                                                     const std::vector<unsigned char>& values,
                                                     int productId, int firmwareVersion, juce::Time when);

    // The Info of a document written before a firmware upgrade: the name and
    // fixed placeholder texts.
    static SoundDocument::Info exportInfo (const juce::String& name);

    // True when the document has channel one's values, the master level, the
    // room, the master equaliser and, when preAmpRequired, the pre-amp values.
    // Info, channel two, the pans and equalisers one and two are not required.
    static bool isValid (const juce::XmlElement* root, bool preAmpRequired);

    // The values the document stores on that product, in reading order. The
    // pre-amp values are read on a product with a pre-amp (`hasPreAmp`) only
    // when readPreAmp is set (the document was made for this format version). A missing channel two
    // takes channel one's values; a missing equaliser one or two is stored as
    // bypassed. Any other missing element stores nothing. Every value read
    // must be a whole number within its row's range (CabParam, a byte for
    // most; a cabinet, microphone or room type a position in its list; a
    // switch any byte, stored as 0 or 1); one that is not makes the reading
    // a fault with nothing to store.
    static SoundDocument::Reading read (const juce::XmlElement& root, int productId, bool readPreAmp);
};
