#pragma once

#include <cstdint>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** The rules of the gig view's footswitch modes and pages: read from the main model, sent to the unit. */
class IGigViewModeStateController
{
public:
    enum class Mode : std::int64_t
    {
        Preset = 0,
        Scene = 1,
        Stomp = 2,
        PresetScene = 3,
        PresetStomp = 4,
        ScenePreset = 5,
        SceneStomp = 6,
        StompPreset = 7,
        StompScene = 8
    };

    virtual ~IGigViewModeStateController() = default;

    virtual mvc::ModelNode* getGigViewModel() const = 0;
    virtual std::vector<Mode> getAvailableModes() const = 0;
    /** Packs the first three into "availableModes", then sends all of them. */
    virtual void setAvailableModes (const std::vector<Mode>& modes) = 0;
    virtual bool hasAvailableModeWithPreset() const = 0;
    virtual bool hasAvailableModeEndingInPreset() const = 0;
    virtual std::vector<Mode> getDefaultAvailableModes() const = 0;
    virtual void resetAvailableModes() = 0;
    virtual bool hasDefaultAvailableModes() const = 0;
    virtual int getSelectedMode() const = 0;
    /** Only the unit's answer changes "selectedMode". */
    virtual void sendSelectedMode (int mode) = 0;
    virtual int getSelectedPage() const = 0;
    virtual void sendSelectedPage (int page) = 0;
    virtual bool isPresetMode() const = 0;
    virtual bool isSceneMode() const = 0;
    virtual bool isStompMode() const = 0;
    virtual bool isPresetSceneMode() const = 0;
    virtual bool isPresetStompMode() const = 0;
    virtual bool isScenePresetMode() const = 0;
    virtual bool isSceneStompMode() const = 0;
    virtual bool isStompPresetMode() const = 0;
    virtual bool isStompSceneMode() const = 0;
    virtual bool isSingleMode() const = 0;
    virtual bool isHybridMode() const = 0;
    virtual bool hasPresetPart() const = 0;
    virtual bool hasScenePart() const = 0;
    virtual bool hasStompPart() const = 0;
};
} // namespace velmo::malvor::common
