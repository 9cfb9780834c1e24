#pragma once

#include "app/usb/MessageSender.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include "Preset.pb.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::program
{
class Model;
class ParameterValue;
class ColBypass;
} // namespace velmo::malvor::program

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Edits of the loaded preset, one grid message each, carrying the changed piece as a
    partial preset addressed by chain row and slot column. Every operation sends UPDATE
    with a request id (removals DELETE) and answers whether its message was queued. */
class GridMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;
    using Slot = std::pair<std::uint32_t, std::uint32_t>;

    enum VirtualDevicePresetAction
    {
        Load = 0,
        Audition = 1
    };

    explicit GridMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::Grid) {}

    // Values. The value is normalised by the value node's repository parameter; a node
    // without one, or a value that does not convert, sends nothing and logs an ERROR line.
    bool updateParameter (std::uint32_t row, std::uint32_t column, std::uint32_t paramIndex, const program::ParameterValue& value, juce::var newValue) const;
    /** Legacy true addresses the legacy "splitter" list, else the combined splitter. */
    bool updateSplitterParameter (std::uint32_t row, std::uint32_t paramIndex, const program::ParameterValue& value, juce::var newValue, bool legacy) const;
    bool updateMixerParameter (std::uint32_t row, std::uint32_t paramIndex, const program::ParameterValue& value, juce::var newValue) const;
    bool updateInputParameter (std::uint32_t row, std::uint32_t paramIndex, const program::ParameterValue& value, juce::var newValue) const;
    bool updateOutputParameter (std::uint32_t row, std::uint32_t paramIndex, const program::ParameterValue& value, juce::var newValue) const;

    // Scene modes.
    bool updateParameterSceneMode (std::uint32_t row, std::uint32_t column, std::uint32_t paramIndex, bool sceneMode) const;
    bool updateSplitterParameterSceneMode (std::uint32_t row, std::uint32_t paramIndex, bool sceneMode) const;
    bool updateMixerParameterSceneMode (std::uint32_t row, std::uint32_t paramIndex, bool sceneMode) const;
    bool updateInputParameterSceneMode (std::uint32_t row, std::uint32_t paramIndex, bool sceneMode) const;
    bool updateOutputParameterSceneMode (std::uint32_t row, std::uint32_t paramIndex, bool sceneMode) const;
    bool updateTempoParameterSceneMode (std::uint32_t paramIndex, bool sceneMode) const;

    // Expression pedals. The model id picks the block: 10004 the splitter, 11000 the mixer,
    // 23000 the output block, 28000 the input block, any other the slot at the column.
    bool updateExpressionAssignment (std::uint32_t modelId, std::uint32_t row, std::uint32_t column, std::uint32_t paramIndex,
                                     int expression, float min, float max) const;
    /** The split and mix points share the mixer's bypass. */
    bool updateExpressionBypassAssignment (std::uint32_t modelId, std::uint32_t row, std::uint32_t column, int expression) const;
    bool updateExpressionBypassInfoAssignment (std::uint32_t modelId, std::uint32_t row, std::uint32_t column, std::uint32_t type,
                                               bool invert, std::uint32_t delayMs, bool latchEmulation) const;
    /** Column 0 the output block's mute switch, 1 its solo switch. */
    bool updateExpressionSoloMuteAssignment (std::uint32_t row, std::uint32_t column, int expression) const;
    bool updateExpressionSoloMuteInfoAssignment (std::uint32_t row, std::uint32_t column, std::uint32_t type, bool invert,
                                                 std::uint32_t delayMs, bool latchEmulation) const;

    // Slots.
    /** Captures (14000, 14001) also send the text as parameter 5. */
    bool addModel (std::uint32_t row, std::uint32_t column, std::uint32_t modelId, const juce::String& captureKey) const;
    bool removeModel (std::uint32_t row, std::uint32_t column) const;
    bool clearNotifyFlag (std::uint32_t row, std::uint32_t column) const;
    /** The whole block: every parameter with every value normalised, the bypass expression
        and information, the scene bypasses when a column bypass is given, and the model
        preset to load when one is given. */
    bool updateModel (std::uint32_t row, std::uint32_t column, const program::Model& model,
                      const std::optional<std::shared_ptr<program::ColBypass>>& colBypass,
                      std::optional<std::shared_ptr<mvc::ModelNode>> modelPreset) const;
    /** The block being tried out, its parameters as the preset writer writes them. */
    bool updateAuditioningModel (std::uint32_t row, std::uint32_t column, const program::Model& model,
                                 const std::optional<std::shared_ptr<program::ColBypass>>& colBypass) const;
    /** One scene bypass, without a scene mode. */
    bool updateModelBypass (std::uint32_t row, std::uint32_t column, bool bypass) const;

    // Routing.
    bool updateInput (std::uint32_t row, std::uint32_t portId) const;
    bool updateOutput (std::uint32_t row, std::uint32_t portId) const;
    bool updateSplitMixBypass (std::uint32_t row, bool bypass) const;
    /** The program keeps the mix point one column to the right of the unit's count: the
        mix goes out lowered by 1 (-1, no mix point, stays -1). */
    bool updateSplitControlPoints (std::uint32_t row, int split, int mix) const;

    // Stomp switches. Label and behaviour keys are the stomp index's 32 bits.
    bool updateStompMode (std::uint32_t stompIndex, ::StompModeAssignment_Type type, const Slot& position) const;
    bool removeStompMode (std::uint32_t stompIndex, ::StompModeAssignment_Type type, const std::vector<Slot>& positions) const;
    bool updateStompLabel (int index, const juce::String& label) const;
    bool updateSingleStompLabel (int index, const juce::String& label) const;
    bool updateStompBehaviour (int index, bool momentary) const;

    /** Loads (or, for any action but Load, auditions) a stored preset of one model into the slot. */
    bool sendVirtualDevicePresetMessage (VirtualDevicePresetAction action, std::shared_ptr<mvc::ModelNode>& presetNode, const IndexPath& slot);

private:
    bool removeOrUpdateStompMode (std::uint32_t stompIndex, ::StompModeAssignment_Type type, const std::vector<Slot>& positions,
                                  MessageAction::Enum action) const;
    bool sendPreset (std::function<void (::BinaryPreset&)> fill, MessageAction::Enum action = MessageAction::UPDATE) const;
    bool sendValue (const char* operation, std::uint32_t paramIndex, const program::ParameterValue& value, const juce::var& newValue,
                    std::function<::Model* (::BinaryPreset&)> address) const;
};
} // namespace velmo::malvor::common
