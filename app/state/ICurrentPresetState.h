#pragma once

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

#include <memory>

namespace velmo::malvor
{
/** What the library knows of the preset the unit has loaded. */
class ICurrentPresetState
{
public:
    virtual ~ICurrentPresetState() = default;

    /** The preset item of the loaded preset (a setlist slot, a download or a plug-in preset); empty when none. */
    virtual std::shared_ptr<mvc::ModelNode> getCurrentPresetModel() const = 0;
    /** The setlist named by the current folder key, whatever kind of preset is loaded. */
    virtual std::shared_ptr<mvc::ArrayModelNode> getCurrentPresetFolder() const = 0;
    virtual bool isCurrentPresetDirty() const = 0;
    virtual bool isCurrentPresetPluginPreset() const = 0;
    virtual bool isCurrentPresetInCloudFolder() const = 0;
    /** The preset's "isFactory"; false without a preset or the property. */
    virtual bool isCurrentPresetFactory() const = 0;
};
} // namespace velmo::malvor
