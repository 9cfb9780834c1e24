#pragma once

#include <memory>
#include <optional>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor
{
/** What the library knows of the preset the unit has loaded. */
class ICurrentPresetState
{
public:
    virtual ~ICurrentPresetState() = default;

    /** The preset item of the loaded preset (a folder item, a download or a plug-in preset); empty when none. */
    virtual std::shared_ptr<mvc::ModelNode> getCurrentPresetModel() const = 0;
    virtual bool isCurrentPresetPluginPreset() const = 0;
    virtual bool isCurrentPresetInCloudFolder() const = 0;
    /** The preset's "isFactory"; absent when there is no such property. */
    virtual std::optional<bool> isCurrentPresetFactory() const = 0;
};
} // namespace velmo::malvor
