// Writes a folder of made-up firmware for the end-to-end firmware run:
// "manifest.json" and the images it names, built like the unit tests' images
// (a vector table, a pattern per sector, the version tag the simulated device
// reads back). Test code: the folder is compiled into a test build of the
// program only.
//
//   pellmarch_make_firmware FOLDER
#include "rigs/SyntheticFirmware.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    struct Image { int product; VersionNumber version; int sectors; bool mandatory; const char* file; };
    const Image images[] = {
        { 144, { 1, 1, 0 }, 7,  true,  "p144.bin" },
        { 18,  { 1, 1, 4 }, 32, false, "p18.bin" },
    };

    juce::Array<juce::var> entries;
    for (const auto& image : images)
    {
        const auto bytes = SyntheticFirmware::rawImage (image.sectors * 65536, image.version);
        if (! folder.getChildFile (image.file).replaceWithData (bytes.data(), bytes.size()))
            return 1;

        auto* entry = new juce::DynamicObject();
        entry->setProperty ("product", image.product);
        entry->setProperty ("version", image.version.toString());
        entry->setProperty ("format", "raw");
        entry->setProperty ("file", image.file);
        entry->setProperty ("size", (int) bytes.size());
        entry->setProperty ("sha256", SyntheticFirmware::sha256 (juce::MemoryBlock (bytes.data(), bytes.size())));
        entry->setProperty ("releaseNotes", juce::Array<juce::var> { "Synthetic test image" });
        auto* mask = new juce::DynamicObject();
        mask->setProperty ("upTo", image.version.toString());
        mask->setProperty ("mask", image.product == 144 ? "0x7F" : "0x7FFFFFFF");
        entry->setProperty ("sectorMasks", juce::Array<juce::var> { juce::var (mask) });
        entry->setProperty ("mandatory", image.mandatory);
        entries.add (juce::var (entry));
    }

    auto* root = new juce::DynamicObject();
    root->setProperty ("images", entries);
    return folder.getChildFile ("manifest.json").replaceWithText (juce::JSON::toString (juce::var (root))) ? 0 : 1;
}
