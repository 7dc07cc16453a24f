/*
 * Drives the compact cabinet panel's uploads. send emits the cabinet list's change message and
 * starts a one-shot settle timer. It clamps the cabinet and slot, chooses a 12-section set, writes
 * the packed cabinet byte into the lite word, then uploads the block. The timer's single firing
 * sends the change message again. isBusy combines that timer with the messager's upload state.
 */
#include "device/cabinet/TorVanLiteCoeffs.h"

#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/cabinet/CoefficientSetCatalogue.h"
#include "device/cabinet/IrCoefficientSet.h"

namespace
{
    void logLiteFallback (const juce::String& message)
    {
        writeLog (UiStrings::cabinetCoefficients, message);
    }

    // Accepts only valid sets with exactly shortSections sections, so every block has the same
    // length.
    bool usable (const IrCoefficientSet& set)
    {
        return set.isValid() && (int) set.getSections().size() == CoefficientSets::shortSections;
    }
}

TorVanLiteCoeffs::TorVanLiteCoeffs (AmpConnection& c)
    : connection (c)
{
}

TorVanLiteCoeffs::~TorVanLiteCoeffs()
{
    stopTimer();
}

unsigned char TorVanLiteCoeffs::packLiteByte (int cabinet, int slot, bool offAxis) noexcept
{
    // The masks keep each field in its bits. Example: cabinet 5, slot 2, off axis → 0x05 | 0x20 |
    // 0x40 = 0x65.
    return (unsigned char) ((cabinet & 0x0f) | ((slot & 0x03) << 4) | (offAxis ? 0x40 : 0));
}

std::vector<float> TorVanLiteCoeffs::selectCabMicCoefficients (int cabinet, int slot, bool offAxis)
{
    using namespace CoefficientSets;

    if (cabinet < 0 || cabinet >= liteCabinetCount || slot < 0 || slot >= liteSlotCount)
    {
        logLiteFallback ("Lite cabinet " + juce::String (cabinet) + ", slot " + juce::String (slot)
                     + " out of range: first cabinet used");
        cabinet = 0;
        slot = 0;
    }

    // liteSetNames is indexed [cabinet][slot][axis], with axis 0 on and 1 off; the clamp above
    // keeps both indexes in range.
    auto set = IrCoefficientSet::fromResource (liteSetNames[cabinet][slot][offAxis ? 1 : 0]);

    if (! usable (set))
    {
        logLiteFallback ("Coefficient set \"" + juce::String (liteSetNames[cabinet][slot][offAxis ? 1 : 0])
                     + "\" unusable: first cabinet used");
        set = IrCoefficientSet::fromResource (liteSetNames[0][0][0]);
    }

    if (! usable (set))
        return std::vector<float> ((size_t) (shortSections * 4 + 1), 0.0f);   // silence, of the expected size

    return set.getBlockWords();
}

void TorVanLiteCoeffs::send (int cabinet, int slot, int axis)
{
    if (connection.getModelRecord() == nullptr || ! connection.mayEdit())
        return;

    connection.getCabinetParams().sendChangeMessage();
    startTimer (settleMs);

    // Clamped here too, so the packed byte below names the cabinet and slot actually sent rather
    // than the raw request.
    if (cabinet < 0 || cabinet >= CoefficientSets::liteCabinetCount || slot < 0 || slot >= CoefficientSets::liteSlotCount)
    {
        logLiteFallback ("Lite cabinet " + juce::String (cabinet) + ", slot " + juce::String (slot)
                     + " out of range: first cabinet used");
        cabinet = 0;
        slot = 0;
    }

    // The set and the byte both see the axis as on (0) or off (anything else).
    const bool offAxis = axis != 0;
    const auto words = selectCabMicCoefficients (cabinet, slot, offAxis);

    // The lite word's byte is set before the coefficients are uploaded.
    connection.setLiteWordByte (0, packLiteByte (cabinet, slot, offAxis));
    connection.sendCabCoefficients (words.data(), (int) words.size());
}

bool TorVanLiteCoeffs::isBusy() const
{
    if (connection.getModelRecord() == nullptr)
        return false;

    return isTimerRunning() || connection.getMessager().isUploading();
}

void TorVanLiteCoeffs::timerCallback()
{
    // Stopping inside the callback makes the timer fire once per send.
    connection.getCabinetParams().sendChangeMessage();
    stopTimer();
}
