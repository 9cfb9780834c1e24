#pragma once

#include "app/state/GridStateController.h"
#include "app/usb/records/DataRecords.h"
#include "velmo_core/logmessage/Logger.h"

#include <juce_events/juce_events.h>

namespace velmo::malvor::common
{
/** A save sent to the unit, waiting for the unit's report of the stored preset. */
struct GridStateController::PresetSaveWatch : private juce::Timer
{
    PresetSaveWatch (const juce::String& key, int slotIndex) : folderKey (key), index (slotIndex) { startTimer (presetSaveTimeoutMs); }
    ~PresetSaveWatch() override { stopTimer(); }

    /** True once for the report that confirms this save. */
    bool confirms (const usb::FileFolderData& report)
    {
        if (finished || report.key != folderKey)
            return false;
        for (const auto& file : report.files)
            if (file.index.value_or (-1) == index)
            {
                finish();
                return true;
            }
        return false;
    }

    void timerCallback() override
    {
        finish();
        VELMO_LOG_WARN ("The unit did not confirm saving the preset at " + juce::String (index) + " of \"" + folderKey + "\" within "
                        + juce::String (presetSaveTimeoutMs) + " ms");
    }

    void finish()
    {
        finished = true;
        stopTimer();
    }

    const juce::String folderKey;
    const int index;
    bool finished = false;
};
} // namespace velmo::malvor::common
