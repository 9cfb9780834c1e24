/*
 * Turns edits of the loaded preset into grid messages that hold a partial BinaryPreset. The free
 * functions at the top add chains, slots, parameters and bypass entries to such a preset; most
 * methods combine them in a fill function and hand it to sendPreset, which allocates the preset,
 * fills it and gives it to the message. Value edits go through sendValue first, which normalises
 * the value and stops when that fails. updateModel and sendVirtualDevicePresetMessage call send
 * directly, since they also set message fields beside the preset.
 */
#include "app/usb/senders/GridMessageSender.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/program/ProgramSerializer.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common
{
namespace
{
// Ids that addExpressionBlock maps to a chain's fixed blocks; it takes any other id as a slot in
// the grid.
constexpr std::uint32_t splitterId = 10004;
constexpr std::uint32_t mixerId = 11000;
constexpr std::uint32_t outputBlockId = 23000;
constexpr std::uint32_t inputBlockId = 28000;

::Chain* addChain (::BinaryPreset& preset, std::uint32_t row)
{
    // Each call appends a new chain and does not look for one with the same row, so whatever
    // belongs in one chain entry has to go through the returned pointer. The preset owns the
    // chain.
    auto* chain = preset.add_chains();
    chain->set_row (row);
    return chain;
}

::Model* addChainModel (::BinaryPreset& preset, std::uint32_t row, std::uint32_t column)
{
    // The row goes on the chain and the column on the model: row 2, column 3 becomes a chain with
    // row 2 that holds one model with column 3.
    auto* model = addChain (preset, row)->add_models();
    model->set_column (column);
    return model;
}

::ColBypass* addColumnBypass (::BinaryPreset& preset, std::uint32_t row, std::uint32_t column)
{
    // Bypass entries sit beside the chains in the preset, not inside them, so they carry the row
    // themselves.
    auto* bypass = preset.add_bypass();
    bypass->set_row (row);
    auto* colBypass = bypass->add_colbypass();
    colBypass->set_column (column);
    return colBypass;
}

// Adds one more value to the parameter and leaves earlier ones in place, so calling it once per
// scene builds the list in scene order.
void appendParamValue (::Param& param, const juce::var& value)
{
    auto* entry = param.add_param_values();
    // The type held by the var picks the field. Everything that is neither an int nor a string,
    // such as a double, a bool or a 64-bit integer, goes out as a float; true becomes 1.0.
    if (value.isInt())
        entry->set_int_value (static_cast<int> (value));
    else if (value.isString())
        entry->set_string_value (value.toString().toStdString());
    else
        entry->set_float_value (static_cast<float> (static_cast<double> (value)));
}

// The index names the parameter within its block, so an entry can stand alone without the
// parameters before it.
void addParameterValue (::Model& model, std::uint32_t index, const juce::var& value)
{
    auto* param = model.add_params();
    param->set_index (index);
    appendParamValue (*param, value);
}

// Carries the index and the flag but no value entry, so a scene mode change does not send a
// parameter value along.
void addSceneMode (::Model& model, std::uint32_t index, bool sceneMode)
{
    auto* param = model.add_params();
    param->set_index (index);
    param->set_scene_mode (sceneMode);
}

// The bypass has no range of its own to pass on, so the pedal's full range, 0 to 1, is written
// each time.
void addBypassExpression (::Model& model, int expression)
{
    auto* entry = model.add_bypass_expression();
    entry->set_expression (expression);
    entry->set_expression_min (0.0f);
    entry->set_expression_max (1.0f);
}

void addBypassInfo (::Model& model, std::uint32_t type, bool invert, std::uint32_t delayMs, bool latchEmulation)
{
    auto* info = model.add_expression_bypass_info();
    info->set_type (type);
    info->set_invert (invert);
    info->set_delay_ms (delayMs);
    info->set_latch_emulation (latchEmulation);
}

/** The scene bypasses of a slot's column; the scene mode is the model's bypass parameter's,
    and left out for a model without parameters. */
void addSceneBypasses (::BinaryPreset& preset, std::uint32_t row, std::uint32_t column, const program::Model& model,
                       const program::ColBypass& colBypass)
{
    auto* entry = addColumnBypass (preset, row, column);
    // The bypass parameter is taken to be the model's last one: with 6 parameters it is index 5.
    // The count is tested first so that an empty model does not ask for index -1.
    if (auto bypassParameter = model.getNumParameters() > 0 ? model.getParameter (model.getNumParameters() - 1) : nullptr)
        entry->set_scenemode (bypassParameter->get<bool> ("sceneMode"));
    // The entries carry no scene number, so their order in the list is what tells the scenes
    // apart.
    for (int scene = 0; scene < colBypass.getNumItems(); ++scene)
        if (auto sceneBypass = colBypass.getSceneBypass (scene))
            entry->add_scenebypass()->set_bypass (sceneBypass->get<bool> ("bypass"));
}

/** The block of a chain that an expression operation addresses. */
::Model* addExpressionBlock (::BinaryPreset& preset, std::uint32_t modelId, std::uint32_t row, std::uint32_t column, bool splitterIsMixer)
{
    // The column is written only for a grid slot. For the fixed blocks it stays unset, and a
    // caller that needs it there sets it on the returned model.
    auto* chain = addChain (preset, row);
    switch (modelId)
    {
        // A parameter of the splitter belongs to the combined splitter, while its bypass is held
        // by the mixer. The same id 10004 therefore gives a combined splitter when splitterIsMixer
        // is false and a mixer when it is true.
        case splitterId: return splitterIsMixer ? chain->add_mixer() : chain->add_combined_splitter();
        case mixerId: return chain->add_mixer();
        case outputBlockId: return chain->add_output_control();
        case inputBlockId: return chain->add_input_control();
        default:
        {
            auto* model = chain->add_models();
            model->set_column (column);
            return model;
        }
    }
}
} // namespace

bool GridMessageSender::sendPreset (std::function<void (::BinaryPreset&)> fill, MessageAction::Enum action) const
{
    // The fill function is captured by reference, as are the locals and arguments inside most fill
    // functions, so the builder has to run before send returns. Deferring it would leave those
    // references dangling.
    return send (SendOptions<pb::GridMessage> { action, [&fill] (pb::GridMessage& message)
    {
        auto* preset = new ::BinaryPreset();
        fill (*preset);
        // Hands ownership of the preset to the message, which deletes it; nothing here may delete
        // it as well.
        message.set_allocated_preset (preset);
    }, true, 0 });
}

// Shared path of the five value updates. The address function adds the block and returns it, and
// it runs only after the value has converted, so a refused value builds no preset. The operation
// name is used for the log lines alone.
bool GridMessageSender::sendValue (const char* operation, std::uint32_t paramIndex, const program::ParameterValue& value,
                                   const juce::var& newValue, std::function<::Model* (::BinaryPreset&)> address) const
{
    auto* repositoryParameter = value.getRepositoryParameter();
    if (repositoryParameter == nullptr)
    {
        VELMO_LOG_ERROR ("GRID VALUE NOT SENT: " << operation << " for a value without a repository parameter");
        return false;
    }

    // The repository parameter knows the value's real range, so callers pass the value as the
    // application holds it, not a 0..1 figure. A void result marks a value that could not be
    // converted.
    const auto normalised = repositoryParameter->convertTo0to1 (newValue);
    if (normalised.isVoid())
    {
        VELMO_LOG_ERROR ("GRID VALUE NOT SENT: " << operation << " for a value that does not convert (" << newValue.toString() << ")");
        return false;
    }

    // The normalised var keeps its type up to appendParamValue, which picks the int, string or
    // float field from it.
    return sendPreset ([&] (::BinaryPreset& preset) { addParameterValue (*address (preset), paramIndex, normalised); });
}

//==============================================================================
bool GridMessageSender::updateParameter (std::uint32_t row, std::uint32_t column, std::uint32_t paramIndex, const program::ParameterValue& value, juce::var newValue) const
{
    return sendValue ("updateParameter", paramIndex, value, newValue, [&] (::BinaryPreset& preset) { return addChainModel (preset, row, column); });
}

bool GridMessageSender::updateSplitterParameter (std::uint32_t row, std::uint32_t paramIndex, const program::ParameterValue& value, juce::var newValue, bool legacy) const
{
    // Both lists belong to the same chain entry; the flag only picks which of them receives the
    // parameter.
    return sendValue ("updateSplitterParameter", paramIndex, value, newValue, [&] (::BinaryPreset& preset)
    {
        auto* chain = addChain (preset, row);
        return legacy ? chain->add_splitter() : chain->add_combined_splitter();
    });
}

bool GridMessageSender::updateMixerParameter (std::uint32_t row, std::uint32_t paramIndex, const program::ParameterValue& value, juce::var newValue) const
{
    return sendValue ("updateMixerParameter", paramIndex, value, newValue, [&] (::BinaryPreset& preset) { return addChain (preset, row)->add_mixer(); });
}

bool GridMessageSender::updateInputParameter (std::uint32_t row, std::uint32_t paramIndex, const program::ParameterValue& value, juce::var newValue) const
{
    return sendValue ("updateInputParameter", paramIndex, value, newValue, [&] (::BinaryPreset& preset) { return addChain (preset, row)->add_input_control(); });
}

bool GridMessageSender::updateOutputParameter (std::uint32_t row, std::uint32_t paramIndex, const program::ParameterValue& value, juce::var newValue) const
{
    return sendValue ("updateOutputParameter", paramIndex, value, newValue, [&] (::BinaryPreset& preset) { return addChain (preset, row)->add_output_control(); });
}

//==============================================================================
bool GridMessageSender::updateParameterSceneMode (std::uint32_t row, std::uint32_t column, std::uint32_t paramIndex, bool sceneMode) const
{
    return sendPreset ([&] (::BinaryPreset& preset) { addSceneMode (*addChainModel (preset, row, column), paramIndex, sceneMode); });
}

bool GridMessageSender::updateSplitterParameterSceneMode (std::uint32_t row, std::uint32_t paramIndex, bool sceneMode) const
{
    return sendPreset ([&] (::BinaryPreset& preset) { addSceneMode (*addChain (preset, row)->add_combined_splitter(), paramIndex, sceneMode); });
}

bool GridMessageSender::updateMixerParameterSceneMode (std::uint32_t row, std::uint32_t paramIndex, bool sceneMode) const
{
    return sendPreset ([&] (::BinaryPreset& preset) { addSceneMode (*addChain (preset, row)->add_mixer(), paramIndex, sceneMode); });
}

bool GridMessageSender::updateInputParameterSceneMode (std::uint32_t row, std::uint32_t paramIndex, bool sceneMode) const
{
    return sendPreset ([&] (::BinaryPreset& preset) { addSceneMode (*addChain (preset, row)->add_input_control(), paramIndex, sceneMode); });
}

bool GridMessageSender::updateOutputParameterSceneMode (std::uint32_t row, std::uint32_t paramIndex, bool sceneMode) const
{
    return sendPreset ([&] (::BinaryPreset& preset) { addSceneMode (*addChain (preset, row)->add_output_control(), paramIndex, sceneMode); });
}

bool GridMessageSender::updateTempoParameterSceneMode (std::uint32_t paramIndex, bool sceneMode) const
{
    // Tempo parameters hang directly on the preset, so no chain, row or column is involved.
    return sendPreset ([&] (::BinaryPreset& preset) { addSceneMode (*preset.add_tempoprogramdata(), paramIndex, sceneMode); });
}

//==============================================================================
bool GridMessageSender::updateExpressionAssignment (std::uint32_t modelId, std::uint32_t row, std::uint32_t column, std::uint32_t paramIndex,
                                                    int expression, float min, float max) const
{
    // Assigns a pedal to one parameter with the range it sweeps. The minimum and maximum go out as
    // given, with no clamping or ordering here, and the parameter's value is not part of the
    // message.
    return sendPreset ([&] (::BinaryPreset& preset)
    {
        // False keeps a splitter parameter on the combined splitter; the bypass operations below
        // pass true to reach the mixer.
        auto* param = addExpressionBlock (preset, modelId, row, column, false)->add_params();
        param->set_index (paramIndex);
        param->set_expression (expression);
        param->set_expression_min (min);
        param->set_expression_max (max);
    });
}

bool GridMessageSender::updateExpressionBypassAssignment (std::uint32_t modelId, std::uint32_t row, std::uint32_t column, int expression) const
{
    return sendPreset ([&] (::BinaryPreset& preset)
    {
        auto* model = addExpressionBlock (preset, modelId, row, column, true);
        // addExpressionBlock leaves the column of the input block unset, so it is written here. It
        // is 1 whatever column the caller passed.
        if (modelId == inputBlockId)
            model->set_column (1);
        addBypassExpression (*model, expression);
    });
}

bool GridMessageSender::updateExpressionBypassInfoAssignment (std::uint32_t modelId, std::uint32_t row, std::uint32_t column, std::uint32_t type,
                                                              bool invert, std::uint32_t delayMs, bool latchEmulation) const
{
    // Sends only how the pedal switches the bypass (type, inversion, delay, latch); which pedal
    // does it is sent by updateExpressionBypassAssignment.
    return sendPreset ([&] (::BinaryPreset& preset)
    { addBypassInfo (*addExpressionBlock (preset, modelId, row, column, true), type, invert, delayMs, latchEmulation); });
}

bool GridMessageSender::updateExpressionSoloMuteAssignment (std::uint32_t row, std::uint32_t column, int expression) const
{
    // Mute and solo are both kept on the output control and differ only in the column, so it has
    // to be set here, unlike for the output block's ordinary parameters.
    return sendPreset ([&] (::BinaryPreset& preset)
    {
        auto* model = addChain (preset, row)->add_output_control();
        model->set_column (column);
        addBypassExpression (*model, expression);
    });
}

bool GridMessageSender::updateExpressionSoloMuteInfoAssignment (std::uint32_t row, std::uint32_t column, std::uint32_t type, bool invert,
                                                                std::uint32_t delayMs, bool latchEmulation) const
{
    return sendPreset ([&] (::BinaryPreset& preset)
    {
        // The same block and column as in updateExpressionSoloMuteAssignment, so that the
        // information lands on the switch the pedal was assigned to.
        auto* model = addChain (preset, row)->add_output_control();
        model->set_column (column);
        addBypassInfo (*model, type, invert, delayMs, latchEmulation);
    });
}

//==============================================================================
bool GridMessageSender::addModel (std::uint32_t row, std::uint32_t column, std::uint32_t modelId, const juce::String& captureKey) const
{
    return sendPreset ([&] (::BinaryPreset& preset)
    {
        auto* model = addChainModel (preset, row, column);
        // The hash field carries the model id; without it the message would name a slot but no
        // model to put there.
        model->set_hash (modelId);
        // For these two ids the text goes in as a string var, so appendParamValue writes it to the
        // string field of parameter 5. For other ids captureKey is ignored.
        if (modelId == 14000 || modelId == 14001)
            addParameterValue (*model, 5, juce::var (captureKey));
    });
}

bool GridMessageSender::removeModel (std::uint32_t row, std::uint32_t column) const
{
    // Row and column are enough to name the slot, so no hash is set; the DELETE action is what
    // sets this message apart from an update of the slot.
    return sendPreset ([&] (::BinaryPreset& preset) { addChainModel (preset, row, column); }, MessageAction::DELETE);
}

bool GridMessageSender::clearNotifyFlag (std::uint32_t row, std::uint32_t column) const
{
    // Names the slot and sets its flag to true, with no hash and no parameters.
    return sendPreset ([&] (::BinaryPreset& preset) { addChainModel (preset, row, column)->set_notify_flag (true); });
}

// Sends a block in full. An optional that holds a null pointer is treated like an empty one, for
// the column bypass as well as for the model preset. The builder reads the model through
// references while send runs.
bool GridMessageSender::updateModel (std::uint32_t row, std::uint32_t column, const program::Model& model,
                                     const std::optional<std::shared_ptr<program::ColBypass>>& colBypass,
                                     std::optional<std::shared_ptr<mvc::ModelNode>> modelPreset) const
{
    return send (SendOptions<pb::GridMessage> { MessageAction::UPDATE, [&] (pb::GridMessage& message)
    {
        auto* preset = new ::BinaryPreset();
        // The scene bypasses go into the preset's own bypass list, so adding them before the slot
        // does not affect the chain built next.
        if (colBypass.has_value() && *colBypass != nullptr)
            addSceneBypasses (*preset, row, column, model, **colBypass);

        auto* slot = addChainModel (*preset, row, column);
        slot->set_hash (static_cast<std::uint32_t> (model.getId()));

        // The information is optional; without it no entry is added at all, instead of one with
        // default values.
        if (auto info = model.getExpressionBypassInfo())
            addBypassInfo (*slot, static_cast<std::uint32_t> (info->get<int> ("type")), info->get<bool> ("invert"),
                           static_cast<std::uint32_t> (info->get<int> ("delayMs")), info->get<bool> ("latchEmulation"));

        const int numParameters = model.getNumParameters();
        for (int k = 0; k < numParameters; ++k)
        {
            // The entry and its index are added before the null test, so a missing parameter still
            // leaves an entry that holds the index alone.
            auto* param = slot->add_params();
            param->set_index (static_cast<std::uint32_t> (k));
            const auto parameter = model.getParameter (k);
            if (parameter == nullptr)
                continue;
            param->set_expression (parameter->get<int> ("expression"));
            param->set_expression_min (static_cast<float> (parameter->get<double> ("expressionMin")));
            param->set_expression_max (static_cast<float> (parameter->get<double> ("expressionMax")));
            param->set_scene_mode (parameter->get<bool> ("sceneMode"));
            // One value per scene, in order. A value is left out when it is null, has no
            // repository parameter or does not convert.
            for (int scene = 0; scene < parameter->getNumValues(); ++scene)
                if (auto value = parameter->getValue (scene); value != nullptr && value->getRepositoryParameter() != nullptr)
                    if (const auto normalised = value->getRepositoryParameter()->convertTo0to1 (value->getValue()); ! normalised.isVoid())
                        appendParamValue (*param, normalised);
        }

        // The last parameter stands for the bypass. It has already gone out as an ordinary
        // parameter in the loop; its expression is repeated here in the field that bypass
        // assignments use.
        if (numParameters > 0)
            if (auto bypassParameter = model.getParameter (numParameters - 1))
                addBypassExpression (*slot, bypassParameter->get<int> ("expression"));

        // From here on the message owns the preset.
        message.set_allocated_preset (preset);

        // The preset to load sits in the message itself, beside the partial preset, which is why
        // this method does not use sendPreset.
        if (modelPreset.has_value() && *modelPreset != nullptr)
        {
            auto* toLoad = message.mutable_model_preset_to_load();
            toLoad->set_value ((*modelPreset)->get ("value").toString().toStdString());
            toLoad->set_is_factory ((*modelPreset)->get<bool> ("isFactory"));
            toLoad->set_hash (static_cast<std::uint32_t> ((*modelPreset)->get<int> ("hash")));
        }
    }, true, 0 });
}

bool GridMessageSender::updateAuditioningModel (std::uint32_t row, std::uint32_t column, const program::Model& model,
                                                const std::optional<std::shared_ptr<program::ColBypass>>& colBypass) const
{
    // Differs from updateModel in leaving the parameters to the preset writer's serializer and in
    // sending neither bypass information nor a bypass expression.
    return sendPreset ([&] (::BinaryPreset& preset)
    {
        auto* slot = addChainModel (preset, row, column);
        slot->set_hash (static_cast<std::uint32_t> (model.getId()));
        for (int k = 0; k < model.getNumParameters(); ++k)
        {
            auto* param = slot->add_params();
            param->set_index (static_cast<std::uint32_t> (k));
            // The index is set above, outside this test, so a null parameter still sends its
            // index.
            if (const auto parameter = model.getParameter (k))
                program::ParameterSerializer (parameter.get()).serialize (*param);
        }
        if (colBypass.has_value() && *colBypass != nullptr)
            addSceneBypasses (preset, row, column, model, **colBypass);
    });
}

bool GridMessageSender::updateModelBypass (std::uint32_t row, std::uint32_t column, bool bypass) const
{
    // Adds a single scene bypass entry for the column, whereas addSceneBypasses writes one for
    // each scene present.
    return sendPreset ([&] (::BinaryPreset& preset) { addColumnBypass (preset, row, column)->add_scenebypass()->set_bypass (bypass); });
}

//==============================================================================
bool GridMessageSender::updateInput (std::uint32_t row, std::uint32_t portId) const
{
    // Input and output ports are plain fields of the chain, so changing one sends a chain with its
    // row and that port and no models.
    return sendPreset ([&] (::BinaryPreset& preset) { addChain (preset, row)->set_in_portid (portId); });
}

bool GridMessageSender::updateOutput (std::uint32_t row, std::uint32_t portId) const
{
    return sendPreset ([&] (::BinaryPreset& preset) { addChain (preset, row)->set_out_portid (portId); });
}

bool GridMessageSender::updateSplitMixBypass (std::uint32_t row, bool bypass) const
{
    // The split's bypass has its own list on the chain and is not a parameter of the splitter or
    // mixer.
    return sendPreset ([&] (::BinaryPreset& preset) { addChain (preset, row)->add_splitbypass()->set_bypass (bypass); });
}

// Only the mix is shifted; the split goes out as given. A mix of 5 is sent as 4 and -1 stays -1. A
// mix of 0 would also come out as -1, which reads as no mix point.
bool GridMessageSender::updateSplitControlPoints (std::uint32_t row, int split, int mix) const
{
    // Lowered here only: the builder writes what it is given.
    const int unitMix = mix == -1 ? -1 : mix - 1;
    return sendPreset ([&] (::BinaryPreset& preset)
    {
        auto* points = addChain (preset, row)->add_split_control_points();
        points->set_split (split);
        points->set_mix (unitMix);
    });
}

//==============================================================================
bool GridMessageSender::updateStompMode (std::uint32_t stompIndex, ::StompModeAssignment_Type type, const Slot& position) const
{
    // A single position becomes a list of one, so updates and removals build their assignments in
    // the same way.
    return removeOrUpdateStompMode (stompIndex, type, { position }, MessageAction::UPDATE);
}

bool GridMessageSender::removeStompMode (std::uint32_t stompIndex, ::StompModeAssignment_Type type, const std::vector<Slot>& positions) const
{
    return removeOrUpdateStompMode (stompIndex, type, positions, MessageAction::DELETE);
}

bool GridMessageSender::removeOrUpdateStompMode (std::uint32_t stompIndex, ::StompModeAssignment_Type type, const std::vector<Slot>& positions,
                                                 MessageAction::Enum action) const
{
    // All positions travel in one message, each with the same stomp index and type; only the
    // action tells adding from removing. An empty list still sends a message, with no assignments
    // in it.
    return sendPreset ([&] (::BinaryPreset& preset)
    {
        for (const auto& [row, column] : positions)
        {
            auto* assignment = preset.add_stomp_mode_assignments();
            assignment->set_row (row);
            assignment->set_column (column);
            assignment->set_stomp_index (stompIndex);
            assignment->set_type (type);
        }
    }, action);
}

bool GridMessageSender::updateStompLabel (int index, const juce::String& label) const
{
    // The labels are a map keyed by unsigned index, so a negative index wraps: -1 becomes key
    // 4294967295. The message holds just this one entry, not the other labels.
    return sendPreset ([&] (::BinaryPreset& preset) { (*preset.mutable_stomp_labels())[static_cast<std::uint32_t> (index)] = label.toStdString(); });
}

bool GridMessageSender::updateSingleStompLabel (int index, const juce::String& label) const
{
    // Fills a map separate from the one updateStompLabel uses, so the same index can have a label
    // in each.
    return sendPreset ([&] (::BinaryPreset& preset) { (*preset.mutable_single_stomp_labels())[static_cast<std::uint32_t> (index)] = label.toStdString(); });
}

bool GridMessageSender::updateStompBehaviour (int index, bool momentary) const
{
    // True stands for momentary. The entry is written for false too, so switching back is sent
    // explicitly.
    return sendPreset ([&] (::BinaryPreset& preset) { (*preset.mutable_stomp_is_momentary())[static_cast<std::uint32_t> (index)] = momentary; });
}

//==============================================================================
bool GridMessageSender::sendVirtualDevicePresetMessage (VirtualDevicePresetAction action, std::shared_ptr<mvc::ModelNode>& presetNode, const IndexPath& slot)
{
    // A null node does not stop the message: it goes out with hash 0, an empty value and the
    // factory flag false.
    const auto hash = static_cast<std::uint32_t> (presetNode != nullptr ? presetNode->get<int> ("hash") : 0);
    const auto value = presetNode != nullptr ? presetNode->get ("value").toString() : juce::String();
    const bool isFactory = presetNode != nullptr && presetNode->get<bool> ("isFactory");

    return send (SendOptions<pb::GridMessage> { MessageAction::UPDATE, [&] (pb::GridMessage& message)
    {
        // For Load the field is left unset rather than written as false.
        if (action != Load)
            message.set_control_is_auditioning (true);
        auto* toLoad = message.mutable_model_preset_to_load();
        toLoad->set_hash (hash);
        toLoad->set_value (value.toStdString());
        toLoad->set_is_factory (isFactory);

        auto* preset = new ::BinaryPreset();
        // The slot path is row first, then column. The hash goes on the slot as well as on the
        // preset to load, so the message names both the place and the model that the stored preset
        // is for.
        addChainModel (*preset, static_cast<std::uint32_t> (slot.first), static_cast<std::uint32_t> (slot.second))->set_hash (hash);
        message.set_allocated_preset (preset);
    }, true, 0 });
}
} // namespace velmo::malvor::common
