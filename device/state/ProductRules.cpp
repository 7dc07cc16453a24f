#include "device/state/ProductRules.h"

#include "device/link/Protocol.h"

#include <algorithm>
#include <initializer_list>

namespace
{
    bool isOneOf (int value, std::initializer_list<int> list) noexcept
    {
        return std::find (list.begin(), list.end(), value) != list.end();
    }
}

std::vector<int> ProductRules::handshakeQueries (int productId)
{
    switch (productId)
    {
        case 90:  return { versionQuery };
        case 144: return { bootQuery, versionQuery };
        case 128: return { versionQuery, bootQuery };
        default:  return { bootQuery };
    }
}

bool ProductRules::identifiedByVersionReply (int productId) noexcept
{
    return productId == 90 || productId == 144;
}

int ProductRules::rangeSystemId (int productId) noexcept
{
    return hasCabinetPatches (productId) ? 0 : 10;
}

bool ProductRules::hasRangeTable (int productId) noexcept
{
    return isOneOf (productId, { 1, 16, 17, 18, 32, 48 });
}

bool ProductRules::acceptsRange (int productId, int rangeId) noexcept
{
    switch (productId)
    {
        case 1:   return isOneOf (rangeId, { 15, 30, 60, 61, 62, 100, 120, 148, 178, 228, 229, 230 });
        case 16:  return isOneOf (rangeId, { 10, 20, 40, 41 });
        case 17:
        case 18:  return isOneOf (rangeId, { 10, 20, 40 });
        case 32:  return rangeId == 10;
        case 48:  return isOneOf (rangeId, { 80, 160 });
        case 128:
        case 144: return true;
        default:  return false;
    }
}

VersionNumber ProductRules::firmwareVersionFromReply (int productId, int a, int b, int c) noexcept
{
    if (productId == 1)
        return { c, a, b };
    return { a, b, c };
}

ProductTraits ProductRules::traits (int productId) noexcept
{
    ProductTraits t;
    t.cabSimFamily = isCabSimFamily (productId);
    t.isAmplifier = isOneOf (productId, { 1, 16, 17, 18, 32, 48 });
    t.hasCabinetEditor = hasCabinetPatches (productId);
    t.hasLiteCabinet = productId == 18;
    t.voiceValueCountsFromZero = productId == 144;
    t.restartsAfterUpgrade = isOneOf (productId, { 1, 144 });
    t.selectsReportedSlotAtStart = productId == 144;
    t.versionReplyResumesUpgrade = productId == 144;
    t.hasPreAmp = productId == 144;
    t.shortFilterSets = productId == 144;
    t.longFilterSets = productId == 128;
    // The binary backup's filter area: what the product's filter sets take.
    // An amplifier's coefficient engine runs the long sets, so its records
    // take 3000 bytes as product 128's do.
    t.backupFilterBytes = t.shortFilterSets ? 1600 : 3000;
    t.backupLeadingZeros = productId == 144 ? 16 : 0;
    t.backupTrailingZeros = productId == 128 ? 1 : 0;
    t.slotsFollowVoices = isOneOf (productId, { 16, 17, 18, 32 });
    t.checksVoiceBeforeStore = isOneOf (productId, { 16, 17, 18 });
    t.singleModelChoice = productId == 32;
    t.voiceCount = productId == 32 ? 12 : 6;
    t.patchHoldsVolume = isOneOf (productId, { 1, 48 });
    t.patchHoldsVxtSwitch = productId == 1;
    t.patchHoldsGateAndPresence = productId == 18;
    t.maxDelayMs = productId == 1 ? 2000 : 1000;
    t.flangerLegendCode = isOneOf (productId, { 17, 18, 48 }) ? 50 : 0;
    t.chorusLegendCode = isOneOf (productId, { 17, 18 }) ? 52 : productId == 48 ? 51 : 0;
    t.announcesSystemOnJobLaunch = productId == 144;
    t.firmwareLegacyDialogue = productId == 1;
    t.firmwareSingleHeader = productId == 144;
    t.firmwareSectorCount = productId == 144 ? 8 : 32;
    t.isBoard = productId == 90;
    t.isPedal = productId == 144;
    t.hasVxtSelector = productId == 1;
    t.hasResonanceAndPresence = productId == 18;
    t.hasSecondVoiceBank = productId == 32;
    t.modulationHasChorusFlanger = isOneOf (productId, { 17, 18, 48 });
    t.modulationHasEnvelope = isOneOf (productId, { 17, 18 });
    t.modulationHasOctaver = productId == 48;
    t.firstBassVoice = productId == 32 ? 10 : 0;
    t.tremoloHasHarmonic = productId == 18;
    t.modulationRateByCurve = productId == 1;
    t.settingsNoiseGate = isOneOf (productId, { 1, 16, 17, 32, 48 });
    t.hasBiasReadout = productId == 128;
    t.hasLineOutLevel = productId == 128;
    t.hasAudioModeChoice = isOneOf (productId, { 1, 16, 32 });
    t.hasSignalRouting = productId == 1;
    t.hasMidiAndEffectsLoop = productId == 1;
    t.hasReampingSwitch = isOneOf (productId, { 17, 18, 48 });
    t.hasTwoSwitchFootController = isOneOf (productId, { 16, 17, 18, 32 });
    t.hasFootSwitchModes = productId == 48;
    t.hasStereoWidening = isOneOf (productId, { 1, 16, 17, 18, 32, 48 });
    t.cabinetChannels = productId == 128 ? 2 : productId == 144 ? 1 : 0;
    return t;
}

bool ProductRules::isCabSimFamily (int productId) noexcept
{
    return isOneOf (productId, { 90, 112, 114, 128, 144 });
}

bool ProductRules::offersManualModeSave (int productId) noexcept
{
    return productId == 18;
}

bool ProductRules::hasCabinetPatches (int productId) noexcept
{
    return productId == 128 || productId == 144;
}

int ProductRules::patchBlockSize (int productId) noexcept
{
    return hasCabinetPatches (productId) ? DeviceProtocol::cabinetListSize : DeviceProtocol::patchValueCount;
}

int ProductRules::ampGeneration (int productId) noexcept
{
    switch (productId)
    {
        case 17: return 3;
        case 18: return 4;
        case 48: return 2;
        default: return 1;
    }
}

int ProductRules::cabFormatVersion (int productId) noexcept
{
    switch (productId)
    {
        case 128: return 3;
        case 144: return 2;
        default:  return 1;
    }
}
