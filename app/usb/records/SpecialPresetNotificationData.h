#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace velmo::malvor::common::specialPresets
{
/** One stored preset of a model, as the special preset controller is told of it. */
class SpecialPresetNotificationData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<SpecialPresetNotificationData>;

    SpecialPresetNotificationData() = default;
    /** From a stored preset node: its "hash", "value", "isFactory" and "name". */
    explicit SpecialPresetNotificationData (const mvc::ModelNode& preset)
        : value (preset.get ("value").toString()),
          name (preset.get ("name").toString()),
          isFactory (static_cast<bool> (preset.get ("isFactory"))),
          hash (static_cast<int> (preset.get ("hash")))
    {
    }

    /** The preset's key. */
    juce::String value;
    juce::String name;
    bool isFactory = false;
    /** The repository model id the preset belongs to. */
    int hash = 0;
    std::optional<int> captureVersion;
    /** The grid slot an overwrite concerns, when the window names one. */
    std::optional<velmo::IndexPath> indexPath;
};
} // namespace velmo::malvor::common::specialPresets
