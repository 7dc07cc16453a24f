/*
 * Builds and uploads the cabinet simulator's filter data. sendAll reads each channel's cabinet,
 * microphone and axis and the room type from the connection. It joins channel 1's cabinet block,
 * channel 2's cabinet block and the room block into one array of floats. Cabinet blocks come from
 * IrCoefficientSet resources. The room block comes from two ErCoefficientSet resources and a fixed
 * parameter table. Before uploading, sendAll disables the editor and starts the timer;
 * timerCallback enables it again once the pause has passed and the upload has ended or the upper
 * bound is reached. The windows hook is a single function-local static that every instance shares.
 */
#include "device/cabinet/TorVanCoeffs.h"

#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/cabinet/CoefficientSetCatalogue.h"
#include "device/cabinet/ErCoefficientSet.h"
#include "device/cabinet/IrCoefficientSet.h"
#include "device/state/CabinetValues.h"

#include <algorithm>

namespace
{
    void logFallback (const juce::String& message)
    {
        writeLog (UiStrings::cabinetCoefficients, message);
    }

    // The room parameter block: positions 0 to 11 and the last three carry
    // values; the positions between are zero.
    std::vector<float> roomParameters (int roomType, int length)
    {
        // One row per room; the "Damped" fields replace their neighbours when the room type is
        // odd.
        struct Room
        {
            float p0, p1, p1Damped, p4, p5, p5Damped, p8, p9, p10, p11, last3, last2, last1;
        };
        static constexpr Room rooms[3] {
            { 0.025667f, 0.3f, 0.0f,  0.00733f, 0.5f,  0.05f, 0.0115565f, -0.08695656f, 0.0130615f, 0.1204014f,  -30.0f, 0.0033445f, 1.0f },
            { 0.025667f, 0.4f, 0.3f,  0.00733f, 0.75f, 0.7f,  0.0118121f, -0.1939799f,  0.0130201f, 0.1705686f,  -20.0f, 0.0033445f, 19.0f },
            { 0.028333f, 0.4f, 0.25f, 0.022f,   0.45f, 0.35f, 0.011208f,  0.2909698f,   0.130201f,  -0.0501672f, -15.0f, 0.0033445f, 22.0f },
        };

        // Room types come in pairs per row: type 3 picks row 1, damped; type 4 picks row 2,
        // undamped. roomType must therefore be below 6.
        const auto& room = rooms[roomType / 2];
        const bool damped = (roomType % 2) != 0;

        // With length 24 the last three values land at 21, 22 and 23; with 31 at 28, 29 and 30.
        // Positions 12 up to those stay zero.
        std::vector<float> p ((size_t) length, 0.0f);
        p[0] = p[2] = room.p0;
        p[1] = p[3] = damped ? room.p1Damped : room.p1;
        p[4] = p[6] = room.p4;
        p[5] = p[7] = damped ? room.p5Damped : room.p5;
        p[8] = room.p8;
        p[9] = room.p9;
        p[10] = room.p10;
        p[11] = room.p11;
        p[(size_t) length - 3] = room.last3;
        p[(size_t) length - 2] = room.last2;
        p[(size_t) length - 1] = room.last1;
        return p;
    }
}

namespace
{
    // A function-local static, so one hook serves every instance and exists from its first use.
    std::function<void (bool)>& windowsEnabledHook()
    {
        static std::function<void (bool)> installed;
        return installed;
    }
}

void TorVanCoeffs::setWindowsEnabledHook (std::function<void (bool enabled)> hook)
{
    windowsEnabledHook() = std::move (hook);
}

TorVanCoeffs::TorVanCoeffs (AmpConnection& c, std::function<juce::Component*()> content)
    : connection (c), mainContent (std::move (content))
{
}

// Stops the timer so no callback reaches a destroyed object.
TorVanCoeffs::~TorVanCoeffs()
{
    stopTimer();
}

bool TorVanCoeffs::shortForm() const
{
    return connection.getTraits().shortFilterSets;
}

std::vector<float> TorVanCoeffs::selectCabMicCoefficients (int cabinet, int microphone, bool offAxis)
{
    using namespace CoefficientSets;
    const bool isShort = shortForm();
    const int sections = isShort ? shortSections : longSections;

    // Cabinets 1 to cabinetCount map to stems 0 to cabinetCount - 1.
    int stem = cabinet - 1;
    // Cabinet 0 is forced to the first stem's first microphone, on axis, whatever was asked.
    if (cabinet == 0)
    {
        stem = 0;
        microphone = 0;
        offAxis = false;
    }
    else if (cabinet < 0 || cabinet > cabinetCount || microphone < 0 || microphone >= microphoneCount)
    {
        logFallback ("Cabinet " + juce::String (cabinet) + ", microphone " + juce::String (microphone)
                     + " out of range: first cabinet used");
        // An out-of-range request takes the first stem and first microphone, with offAxis set to
        // true.
        stem = 0;
        microphone = 0;
        offAxis = true;
    }

    auto name = cabinetSetName (stem, microphone, offAxis, isShort);
    auto set = IrCoefficientSet::fromResource (name);

    // A set is also refused when its section count differs from the form's, so the block size
    // never depends on the resource.
    if (! set.isValid() || (int) set.getSections().size() != sections)
    {
        logFallback ("Coefficient set \"" + juce::String (name) + "\" unusable: first cabinet used");
        set = IrCoefficientSet::fromResource (cabinetSetName (0, 0, false, isShort));
    }

    // Second failure: zeros of the expected size, so the upload keeps its layout. Twelve sections
    // give 4·12 + 1 = 49 words.
    if (! set.isValid() || (int) set.getSections().size() != sections)
        return std::vector<float> ((size_t) (sections * 4 + 1), 0.0f);   // silence, of the expected size

    return set.getBlockWords();
}

std::vector<float> TorVanCoeffs::computeRoomCoefficients (int roomType)
{
    using namespace CoefficientSets;

    if (roomType < 0 || roomType >= roomTypeCount)
    {
        logFallback ("Room type " + juce::String (roomType) + " out of range: first room used");
        roomType = 0;
    }

    auto left = ErCoefficientSet::fromResource (reflectionSetName (roomType, false));
    auto right = ErCoefficientSet::fromResource (reflectionSetName (roomType, true));

    // Both lists are replaced together, and roomType is reset too, so the parameter block below
    // matches the lists.
    if (! left.isValid() || ! right.isValid())
    {
        logFallback ("Reflection sets of room type " + juce::String (roomType) + " unusable: first room used");
        roomType = 0;
        left = ErCoefficientSet::fromResource (reflectionSetName (0, false));
        right = ErCoefficientSet::fromResource (reflectionSetName (0, true));
    }

    // Equal counts: the right set first. Otherwise the shorter set first,
    // padded with (0, 0) pairs to the longer one's count.
    const bool rightFirst = right.getEntryCount() <= left.getEntryCount();
    // first is a copy so it can be padded; second is only read. Example: left 10 entries (20
    // values), right 8 → right goes first, padded from 16 to 20 values; pairs = 10; short form
    // gives 1 + 20 + 20 + 24 = 65 words.
    auto first = (rightFirst ? right : left).getValues();
    const auto& second = (rightFirst ? left : right).getValues();
    first.resize (second.size(), 0.0f);

    const int pairs = (int) second.size() / 2;
    std::vector<float> words;
    words.push_back ((float) pairs);
    words.insert (words.end(), first.begin(), first.end());
    words.insert (words.end(), second.begin(), second.end());

    const auto parameters = roomParameters (roomType, shortForm() ? 24 : 31);
    words.insert (words.end(), parameters.begin(), parameters.end());
    return words;
}

void TorVanCoeffs::sendAll()
{
    // Without a model or edit permission nothing is disabled and no timer starts.
    if (connection.getModelRecord() == nullptr || ! connection.mayEdit())
        return;

    // The editor is disabled and the start time recorded before anything is sent, so timerCallback
    // measures the pause from here.
    setEditorEnabled (false);
    lastSendMs = juce::Time::getMillisecondCounter();
    startTimer (pause);

    const auto value = [this] (const DeviceValue& row) { return (int) connection.getCabValue (row.id); };
    const auto channel = [this, &value] (int number)
    {
        return selectCabMicCoefficients (value (CabParam::ofChannel (number, CabParam::cabinet)),
                                         value (CabParam::ofChannel (number, CabParam::microphone)),
                                         value (CabParam::ofChannel (number, CabParam::axis)) != 0);
    };

    auto words = channel (1);
    const auto channelTwo = channel (2);
    // Block order is channel 1, channel 2, then room.
    const auto room = computeRoomCoefficients (value (CabParam::roomType));
    words.insert (words.end(), channelTwo.begin(), channelTwo.end());
    words.insert (words.end(), room.begin(), room.end());

    // The lite cabinet's buffer holds only the compact engine's block.
    if (! connection.getTraits().hasLiteCabinet)
        connection.sendCabCoefficients (words.data(), (int) words.size());

    // Listeners get the change message even when the lite-cabinet product skips the upload.
    connection.getCabinetParams().sendChangeMessage();
}

void TorVanCoeffs::timerCallback()
{
    // The editor comes back once the device has taken the whole upload, but
    // not before the pause has run and not later than its upper bound.
    const auto elapsed = juce::Time::getMillisecondCounter() - lastSendMs;

    // The framework's timer may fire up to one of its ticks early: the pause
    // is a floor, so the rest of it is waited for.
    if (elapsed < (juce::uint32) pause)
    {
        // Restarts for the remainder, at least 1 ms. Example: pause 1000, elapsed 990 → a 10 ms
        // timer.
        startTimer (juce::jmax (1, pause - (int) elapsed));
        return;
    }

    // While the messager still uploads, the timer polls every pollMs until maxPause has elapsed.
    if (connection.getMessager().isUploading() && elapsed < (juce::uint32) maxPause)
    {
        startTimer (pollMs);
        return;
    }

    setEditorEnabled (true);
    stopTimer();
}

void TorVanCoeffs::setEditorEnabled (bool enabled)
{
    const auto apply = [enabled] (juce::Component* c) {
        if (c == nullptr)
            return;
        c->setEnabled (enabled);
        // Both flags follow enabled, so children stop taking clicks as well.
        c->setInterceptsMouseClicks (enabled, enabled);
    };

    if (mainContent)
        apply (mainContent());

    if (auto& hook = windowsEnabledHook())
        hook (enabled);
}
