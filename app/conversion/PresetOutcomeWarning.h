#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** What the converter window shows for one channel of one converted preset's impulse responses. */
struct PresetOutcomeWarning
{
    enum Kind : int
    {
        irReplaced = 1,      // the IR path was replaced with the user's file; unitIRName: the previous path
        irToUpload = 2,      // a custom IR the unit lacks, queued for upload
        irFileNotValid = 3,  // the preset's IR path gives no usable file; the property was emptied
        irLibraryFull = 4,   // a custom IR the unit lacks, and its library has no free place
        irKeyMismatch = 5,   // an IR of that name is on the unit under another key
        irAlreadyOnUnit = 6  // the unit has the IR under another name (unitIRName)
    };

    enum Channel : int
    {
        left = 0,
        right = 1
    };

    int kind = 0;
    int channel = left;
    juce::String irName;
    juce::String irKey;
    juce::String unitIRName;
};
} // namespace velmo::malvor::common
