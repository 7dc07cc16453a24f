#pragma once

#include "support/model/FirmwareImageRecord.h"

// The texts of the firmware check and offer, built from the versions and the
// record; fixed texts pass through the translation lookup, release-note
// lines and family names do not. Plain functions, any thread.
struct FirmwareOfferText
{
    // "New Firmware Available!", both versions and, when there are any, the
    // release notes as "- " lines under "[Release Notes]".
    static juce::String offer (const VersionNumber& deviceVersion, const FirmwareImageRecord& record);

    // The device is at or past the carried version: both lines show the device's own version.
    static juce::String upToDate (const juce::String& familyName, const VersionNumber& deviceVersion);

    // No image for the product in this build.
    static juce::String noImage (const juce::String& familyName);

    // The device is in update mode, and this build has no image to send it.
    static juce::String updateModeWithoutImage (const juce::String& familyName);

    // "FW Upgrade - 16 May 2022".
    static juce::String backupName (juce::Time when);
};
