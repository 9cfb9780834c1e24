/*
 * Fills a program tree from a parsed BinaryPreset, working from the outer message down to single
 * parameter values. Each deserializer adds or fetches a child node and hands it as a raw pointer
 * to the one for the next level, which fills it in place. Failures of chains, models, parameters
 * and bypass rows travel back up as false, with a log line at each level, and nothing is rolled
 * back, so the caller is then left with a partly filled tree. After everything is read,
 * fixUpBypasses reconciles the bypass matrix with the slots' parameters, which needs both to be
 * complete.
 */
#include "app/program/ProgramDeserializer.h"

#include "app/core/constants/PropertyNames.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/LegacySplitter.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <cstdint>

namespace velmo::malvor::program
{
namespace
{
    // The momentary entry with this key is passed over; without the exemption it would fail the
    // range check and with it the whole preset.
    constexpr std::uint32_t skippedMomentaryKey = 0xffffffffu;
    constexpr int numStompLabels = 8;

    // Protobuf strings hold UTF-8, while juce::String's plain const char* constructor expects
    // ASCII, so names with other characters need this conversion.
    juce::String text (const std::string& utf8)
    {
        return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
    }

    /** Unsigned fields keep their 32-bit pattern, so 4294967295 reads as -1. */
    int signedPattern (std::uint32_t value) { return static_cast<int> (value); }

    // Both ends are included: 10000, 10001 and 10002 are read by LegacySplitterDeserializer, while
    // 9999 and 10003 take the ordinary path.
    bool isLegacySplitterId (int id) { return id >= 10000 && id <= 10002; }

    // Compares each entry with entry 0. Null entries are skipped, so they never count as a
    // difference, and a count of 0 or 1 gives true. The getter is called for index 0 even when
    // count is 0, so it has to accept that.
    bool allBypassesEqual (const Chain& chain, std::shared_ptr<SceneBypass> (Chain::*get) (int) const, int count)
    {
        auto first = (chain.*get) (0);
        for (int i = 1; i < count; ++i)
        {
            auto other = (chain.*get) (i);
            if (first != nullptr && other != nullptr && first->get<bool> (properties::program::bypass) != other->get<bool> (properties::program::bypass))
                return false;
        }
        return true;
    }

    // A name that yields no ListModelNode counts as an empty list, so loops over the result simply
    // do not run.
    int listSize (const mvc::ModelNode& node, const char* name)
    {
        auto list = node.getSubModel<mvc::ListModelNode> (name);
        return list != nullptr ? list->getNumItems() : 0;
    }

    using Record = mvc::ModelNode::PropertyInfo;

    /** Writes a record already found as ModelNode::set writes it by name. */
    void setRecord (mvc::ModelNode& node, Record& info, juce::var& value)
    {
        // The definition is dereferenced unchecked, so the record must have one. prepareValue
        // takes the value by reference, and what is written is the value as that call leaves it;
        // when it refuses, the property keeps its old value.
        const auto& property = *info.definition;
        if (mvc::ModelNode::prepareValue (property, value))
            node.internalSet (info.getName(), &info, value, nullptr, property.hasTag (mvc::PropertyAttributes::alwaysFire));
    }

    /** Resets the property when it differs from its default; an unchanged one costs no write. */
    void resetIfChanged (mvc::ModelNode& node, Record* info)
    {
        // A record without a definition has no default to compare with, so it is left alone.
        if (info != nullptr && info->definition != nullptr)
            if (! mvc::isSameValue (info->getValue(), mvc::ModelNode::makeDefaultValue (*info->definition)))
                node.resetProperty (info->getName());
    }

    /** Writes the value unless the property already holds it. */
    template <typename Value>
    void setIfChanged (mvc::ModelNode& node, Record* info, const juce::String& name, const Value& newValue)
    {
        // The comparison needs a var on both sides, and the var takes its type from Value: an int
        // gives an int var, a double a double one.
        juce::var wrapped (newValue);
        if (info == nullptr)
        {
            node.set (name, wrapped); // logs the missing property
            return;
        }
        if (! mvc::isSameValue (info->getValue(), wrapped))
            setRecord (node, *info, wrapped);
    }

    // Looks the record up by name on each call. Code that writes thousands of values uses the
    // overload above with a record it has already found.
    template <typename Value>
    void setIfChanged (mvc::ModelNode& node, const juce::String& name, const Value& newValue)
    {
        setIfChanged (node, node.getPropertyInfo (name), name, newValue);
    }

    // Declared ahead because ParameterDeserializer::read calls it before its definition, which
    // sits in the second unnamed namespace below; within one translation unit both blocks are the
    // same namespace.
    bool readParameterValue (ParameterValue* value, const ::ParamValue& message, modelRepo::Parameter::LastPositionConverter& converters);

    // Slots with these roles are left out by fixUpBypasses. The bypass scene mode of a chain's own
    // splitter and mixer is set in ChainDeserializer::read instead.
    bool isFixedRoleModel (const modelRepo::Model& model)
    {
        return model.isTempoProgram() || model.isInputControl() || model.isOutputControl() || model.isSplitter()
               || model.isMixer() || model.isLooper();
    }
} // namespace

//==============================================================================
bool ProgramDeserializer::deserialize (const ::BinaryPreset& message)
{
    auto fail = []
    {
        VELMO_LOG_ERROR ("PROGRAM DESERIALIZATION FAILED");
        return false;
    };

    if (program == nullptr)
        return fail();

    // This has to come first: most of what follows appends children, so children of an earlier
    // preset would otherwise stay in front of the new ones.
    program->resetToDefault (true, nullptr);

    program->set ("name", text (message.name()));
    program->set ("hash", signedPattern (message.hash()));
    program->set ("date", text (message.date()));
    program->set ("volume", (double) message.volume());
    program->set ("pan", (double) message.pan());
    program->set ("defaultScene", signedPattern (message.default_scene()));
    program->set ("authorName", text (message.author_name()));
    program->set ("authorId", text (message.author_id()));

    // These fields are repeated in the message but single in the program: the first entry counts,
    // later ones are ignored, and an empty field leaves the property as the reset left it. The two
    // recompile codes below follow the same rule.
    auto firstText = [this] (const char* property, const google::protobuf::RepeatedPtrField<std::string>& values)
    {
        if (! values.empty())
            program->set (property, text (values.Get (0)));
    };
    firstText ("createdVersion", message.created_version());
    firstText ("modifiedVersion", message.modified_version());
    firstText ("oldestCompatibleVersion", message.oldest_compatible_version());
    firstText ("cloudId", message.cloud_id());
    firstText ("description", message.description());
    if (! message.recompile_code_1().empty())
        program->set ("recompileCode1", signedPattern (message.recompile_code_1 (0)));
    if (! message.recompile_code_2().empty())
        program->set ("recompileCode2", signedPattern (message.recompile_code_2 (0)));

    // In this and the next four loops an entry whose node cannot be added is dropped and loading
    // goes on, whereas a chain that cannot be added fails the preset.
    for (const auto& tag : message.tags())
        if (auto node = program->addTag())
            node->set ("text", text (tag));
    for (auto code : message.layout_code_1())
        if (auto node = program->addLayoutCode1())
            node->set ("code", signedPattern (code));
    for (auto code : message.layout_code_2())
        if (auto node = program->addLayoutCode2())
            node->set ("code", signedPattern (code));
    for (const auto& label : message.scene_labels())
        if (auto node = program->addSceneLabel())
            node->set ("text", text (label));
    for (auto colour : message.scene_colors())
        if (auto node = program->addSceneColour())
            node->set ("colour", signedPattern (colour));

    // The message holds labels in sparse maps, but the program gets one node for each index from 0
    // to 7. With only key 3 present, all eight are still added and just the one with index 3
    // receives a text. Keys from 8 up are ignored.
    for (int i = 0; i < numStompLabels; ++i)
    {
        auto label = program->addStompLabel();
        if (label == nullptr)
            continue;
        label->set (properties::program::index, i);
        if (auto found = message.stomp_labels().find ((std::uint32_t) i); found != message.stomp_labels().end())
            label->set ("multipleText", text (found->second));
        if (auto found = message.single_stomp_labels().find ((std::uint32_t) i); found != message.single_stomp_labels().end())
            label->set ("text", text (found->second));
    }

    // The shared_ptr from addChain lives until the end of the full expression, so the raw pointer
    // stays valid throughout deserialize. A null one is turned into a logged failure there.
    for (const auto& chainMessage : message.chains())
        if (! ChainDeserializer (program->addChain().get()).deserialize (chainMessage))
            return fail();

    // A new row must already hold its columns and scenes, because BypassDeserializer fills the
    // existing items and fails when the counts differ.
    for (const auto& bypassMessage : message.bypass())
        if (! BypassDeserializer (program->addBypass().get()).deserialize (bypassMessage))
            return fail();

    for (const auto& tempoMessage : message.tempoprogramdata())
        if (! ModelDeserializer (program->addTempoProgram().get()).deserialize (tempoMessage))
            return fail();

    // Both message fields append to the same list, the entries of midi_messages first. The results
    // can be ignored, as this deserializer returns true on every path.
    for (const auto& midi : message.midi_messages())
        MidiMessageDeserializer (program->addMidiMessage().get()).deserialize (midi);
    for (const auto& midi : message.midi_messages_general_v2())
        MidiMessageDeserializer (program->addMidiMessage().get()).deserialize (midi);

    // The entry's place in the old list is passed along because it may become the stomp index. Old
    // and new assignments share one list, so 2 old and 3 new entries give 5 nodes, the old ones
    // first.
    for (int p = 0; p < message.legacy_stomp_mode_stomp_data_size(); ++p)
        StompModeDeserializer (program->addStompMode().get()).deserialize (message.legacy_stomp_mode_stomp_data (p), p);
    for (const auto& assignment : message.stomp_mode_assignments())
        StompModeDeserializer (program->addStompMode().get()).deserialize (assignment);

    // Keys address entries that already exist; none are added here. A protobuf map has no fixed
    // iteration order, which does no harm because each key touches only its own entry.
    if (auto entries = program->getSubModel<mvc::ArrayModelNode> ("stompMomentaryEntries"))
    {
        for (const auto& [key, momentary] : message.stomp_is_momentary())
        {
            if (key == skippedMomentaryKey)
                continue;
            // Comparing as unsigned keeps keys above the int range from slipping through as
            // negative numbers, so the cast to int below stays within the list. One key out of
            // range fails the whole preset, while entries visited before it keep their new value.
            if (key >= (std::uint32_t) entries->getNumItems())
                return fail();
            if (auto entry = std::dynamic_pointer_cast<StompMomentaryEntry> (entries->getItemUnchecked ((int) key)))
                entry->setMomentary (momentary);
        }
    }

    // Runs only once everything has been read, since it pairs chains with bypass rows by index and
    // reads flags from both sides.
    fixUpBypasses();
    return true;
}

// Pairs chain i with bypass row i and model j with column j, stopping at the shorter side. The two
// facts travel in opposite directions: the mute parameter's value is handed to the column, while
// the column's scene flags decide the scene mode of the bypass parameter.
void ProgramDeserializer::fixUpBypasses()
{
    // The unit keeps a slot's mute and its scene-dependent bypass only in the bypass matrix;
    // the slot's parameters learn them here.
    for (int i = 0; i < program->getNumChains() && i < program->getNumBypasses(); ++i)
    {
        auto chain = program->getChain (i);
        auto bypass = program->getBypass (i);
        if (chain == nullptr || bypass == nullptr)
            continue;

        for (int j = 0; j < chain->getNumModels() && j < bypass->getNumItems(); ++j)
        {
            auto colBypass = std::dynamic_pointer_cast<ColBypass> (bypass->getItemUnchecked (j));
            auto model = chain->getModel (j);
            if (colBypass == nullptr || model == nullptr || model->getRepositoryModel() == nullptr
                || isFixedRoleModel (*model->getRepositoryModel()))
                continue;

            // Only the first value of the mute parameter counts; a parameter without values leaves
            // the column's mute as it was.
            if (auto mute = model->getMuteParameter())
                if (auto value = mute->getNumValues() > 0 ? mute->getValue (0) : nullptr)
                    colBypass->setMute (static_cast<bool> (value->get (properties::parameterValue::value)));

            if (auto bypassParameter = model->getBypassParameter())
            {
                bool varies = false;
                if (colBypass->getNumItems() > 0)
                {
                    // Each scene is compared with scene 0: flags 0, 0, 1, 0 vary, 1, 1, 1, 1 do
                    // not. The items are dereferenced unchecked, relying on ColBypassDeserializer
                    // having refused a column with an item that is not a SceneBypass.
                    const bool first = colBypass->getItemUnchecked (0)->get<bool> (properties::program::bypass);
                    for (int s = 1; s < colBypass->getNumItems(); ++s)
                        varies = varies || colBypass->getItemUnchecked (s)->get<bool> (properties::program::bypass) != first;
                }
                // The stored flag alone is not decisive: a column read without a scene mode but
                // with flags that differ still switches the parameter to scene mode, so the
                // differences are not lost on it.
                bypassParameter->setSceneMode (colBypass->get<bool> (properties::program::sceneMode) || varies);
            }
        }
    }
}

//==============================================================================
bool ChainDeserializer::deserialize (const ::Chain& message)
{
    // Also catches the null left by a failed add. The innermost level logs first: a bad parameter
    // in a chain gives the PARAMETER line, then MODEL, CHAIN and PROGRAM.
    if (chain != nullptr && read (message))
        return true;
    VELMO_LOG_ERROR ("PROGRAM CHAIN DESERIALIZATION FAILED");
    return false;
}

bool ChainDeserializer::read (const ::Chain& message)
{
    for (const auto& model : message.models())
        if (! ModelDeserializer (chain->addModel().get()).deserialize (model))
            return false;

    for (const auto& point : message.split_control_points())
        SplitControlPointDeserializer (chain->addSplitControlPoint().get()).deserialize (point);

    // The combined list replaces the plain one as soon as it has an entry; the two are never
    // merged.
    const auto& splitters = message.combined_splitter().empty() ? message.splitter() : message.combined_splitter();
    for (const auto& splitter : splitters)
        if (! ModelDeserializer (chain->addSplitter().get()).deserialize (splitter))
            return false;
    for (const auto& mixer : message.mixer())
        if (! ModelDeserializer (chain->addMixer().get()).deserialize (mixer))
            return false;
    for (const auto& input : message.input_control())
        if (! ModelDeserializer (chain->addInputControl().get()).deserialize (input))
            return false;
    for (const auto& output : message.output_control())
        if (! ModelDeserializer (chain->addOutputControl().get()).deserialize (output))
            return false;

    for (const auto& sceneBypass : message.splitbypass())
        SceneBypassDeserializer (chain->addSplitBypass().get()).deserialize (sceneBypass);
    for (const auto& sceneBypass : message.mixbypass())
        SceneBypassDeserializer (chain->addMixBypass().get()).deserialize (sceneBypass);

    // The counts come from the chain's lists and not from the message, so they reflect the nodes
    // that were really added.
    const int numSplitBypasses = listSize (*chain, "splitBypasses");
    const int numMixBypasses = listSize (*chain, "mixBypasses");
    // With equal counts the mix flags overwrite the split flags position by position: split 0, 1
    // with mix 1, 1 becomes split 1, 1. With different counts there is no pairing, and the split
    // flags stay as read.
    if (numSplitBypasses == numMixBypasses)
        for (int i = 0; i < numMixBypasses; ++i)
            if (auto split = chain->getSplitBypass (i))
                if (auto mix = chain->getMixBypass (i))
                    split->set (properties::program::bypass, mix->get<bool> (properties::program::bypass));

    // Has to follow the copy above, because it judges the split flags as they finally stand. A
    // difference within either list is enough, and splitter and mixer both get the same answer,
    // false included.
    if (chain->isEvenIndex())
    {
        const bool varies = ! allBypassesEqual (*chain, &Chain::getSplitBypass, numSplitBypasses)
                            || ! allBypassesEqual (*chain, &Chain::getMixBypass, numMixBypasses);
        for (auto owner : { chain->getSplitter (0), chain->getMixer (0) })
            if (owner != nullptr)
                if (auto bypass = owner->getBypassParameter())
                    bypass->setSceneMode (varies);
    }

    // Written last, so a chain that fails on a nested model keeps the input and output it had
    // before.
    chain->set ("input", signedPattern (message.in_portid()));
    chain->set ("output", signedPattern (message.out_portid()));
    return true;
}

//==============================================================================
bool ModelDeserializer::deserialize (const ::Model& message)
{
    if (model != nullptr && read (message))
        return true;
    VELMO_LOG_ERROR ("PROGRAM MODEL DESERIALIZATION FAILED");
    return false;
}

// The hash selects one of three paths. 10001 goes to the legacy splitter reader, 2500 is assigned
// as a repository model, and 0 empties the slot, as does a pattern with the top bit set, such as
// 4294967295, which reads as -1.
bool ModelDeserializer::read (const ::Model& message)
{
    const int id = signedPattern (message.hash());
    const bool legacy = isLegacySplitterId (id);
    if (legacy)
    {
        if (! LegacySplitterDeserializer (model).deserialize (message))
            return false;
    }
    else if (id <= 0)
    {
        model->clear();
    }
    else
    {
        // Must precede the parameter loop, which fills the parameters the model has after this
        // call.
        model->assignModel (id);
    }

    // The legacy reader was given the whole message, so its parameters must not be read over again
    // here.
    if (! legacy)
    {
        // The shorter side sets the limit. For a model with 5 parameters and a message with 3,
        // parameters 0 to 2 are read and the last two stay as the assignment left them; surplus
        // message entries are ignored.
        for (int i = 0; i < model->getNumParameters() && i < message.params_size(); ++i)
        {
            auto parameter = model->getParameter (i);
            if (parameter == nullptr || ! ParameterDeserializer (parameter.get()).deserialize (message.params (i)))
                return false;
        }
    }

    auto* repositoryModel = model->getRepositoryModel();
    const bool isOutputControl = repositoryModel != nullptr && repositoryModel->isOutputControl();

    // Only the first entry is used. Input and output controls and slots without a repository model
    // skip it quietly, but another model that lacks a bypass parameter fails the load.
    if (! message.bypass_expression().empty() && repositoryModel != nullptr && ! repositoryModel->isInputControl()
        && ! isOutputControl)
    {
        auto bypass = model->getBypassParameter();
        if (bypass == nullptr)
            return false;
        const auto& expression = message.bypass_expression (0);
        bypass->set (properties::program::expression, (int) expression.expression());
        bypass->set (properties::program::expressionMin, (double) expression.expression_min());
        bypass->set (properties::program::expressionMax, (double) expression.expression_max());
    }

    // For an output control entry 0 belongs to the mute switch and entry 1 to the solo switch;
    // other models use entry 0 alone. Surplus entries are ignored, and a null target is accepted
    // by the deserializer.
    if (! message.expression_bypass_info().empty())
    {
        std::vector<std::shared_ptr<ExpressionBypassInfo>> targets;
        if (isOutputControl)
            targets = { model->getExpressionSwitchMuteInfo(), model->getExpressionSwitchSoloInfo() };
        else
            targets = { model->getExpressionBypassInfo() };
        for (size_t k = 0; k < targets.size() && k < (size_t) message.expression_bypass_info_size(); ++k)
            ExpressionBypassInfoDeserializer (targets[k].get()).deserialize (message.expression_bypass_info ((int) k));
    }

    // The presence tests keep an absent field from overwriting the model's value with protobuf's
    // default.
    if (message.has_column())
        model->set (properties::program::column, signedPattern (message.column()));
    if (message.has_notify_flag())
        model->set (properties::program::notify_flag, message.notify_flag());
    if (message.has_sidechain_source_flag())
        model->set ("sidechainSourceActive", message.sidechain_source_flag());
    if (message.has_sidechain_sink_flag())
        model->set ("sidechainSinkActive", message.sidechain_sink_flag());
    return true;
}

//==============================================================================
bool ParameterDeserializer::deserialize (const ::Param& message)
{
    if (parameter != nullptr && read (message))
        return true;
    VELMO_LOG_ERROR ("PROGRAM PARAMETER DESERIALIZATION FAILED");
    return false;
}

// Fills the existing values in place instead of rebuilding them, so the parameter must already
// have as many values as the message.
bool ParameterDeserializer::read (const ::Param& message)
{
    // The parameter's position in its model survives the reset: panels and grid messages find
    // the parameter by it.
    const auto position = parameter->get (properties::program::index);

    // dynamic_cast gives null for a null item as well as for one of another class, so passing this
    // check is what makes the static_cast in the value loop valid.
    bool fits = message.param_values_size() == parameter->getNumValues();
    for (const auto& item : parameter->getItems())
        fits = fits && dynamic_cast<ParameterValue*> (item.get()) != nullptr;
    if (! fits)
    {
        // On a misfit the parameter goes back to its defaults, gets its position back and reports
        // failure, which then fails the model and the levels above it.
        parameter->resetToDefault (true, nullptr);
        parameter->set (properties::program::index, position);
        return false;
    }

    // What follows leaves the parameter as a deep reset followed by the message's fields would,
    // writing only what differs: a preset has thousands of values, most of them already right.
    const int indexSlot = parameter->getPropertySlot (properties::program::index);
    // The position's slot is left out of the reset, so here it needs no saving and restoring.
    for (int slot = 0; slot < parameter->propertyInfos.size(); ++slot)
        if (slot != indexSlot)
            resetIfChanged (*parameter, parameter->getPropertyInfoAt (slot));
    // The steps are appended further down, so those of an earlier preset have to go first.
    if (auto steps = parameter->getSubModel<mvc::ListModelNode> ("dynamicSteps"); steps != nullptr && steps->getNumItems() > 0)
        steps->resetToDefault (true, nullptr);

    // One converter object serves all values of this parameter; ParameterValueDeserializer, which
    // reads a single value, makes its own.
    modelRepo::Parameter::LastPositionConverter converters;
    for (int i = 0; i < message.param_values_size(); ++i)
        readParameterValue (static_cast<ParameterValue*> (parameter->getItemUnchecked (i).get()), message.param_values (i), converters);

    // These four fields are written without a presence test, so an absent one brings in protobuf's
    // default. The index is tested, and when absent parameterIndex keeps the default from the
    // reset loop.
    setIfChanged (*parameter, properties::program::expression, (int) message.expression());
    setIfChanged (*parameter, properties::program::expressionMin, (double) message.expression_min());
    setIfChanged (*parameter, properties::program::expressionMax, (double) message.expression_max());
    setIfChanged (*parameter, properties::program::sceneMode, message.scene_mode());
    if (message.has_index())
        setIfChanged (*parameter, properties::program::parameterIndex, signedPattern (message.index()));

    if (auto steps = parameter->getSubModel<mvc::ListModelNode> ("dynamicSteps"))
    {
        auto* factory = mvc::ModelFactory::getInstance();
        for (const auto& name : message.dynamic_steps())
        {
            auto step = factory != nullptr ? factory->createModel ("programDynamicStep.xml") : nullptr;
            if (step == nullptr)
                continue;
            step->set ("name", text (name));
            steps->addListItem (step, nullptr);
        }
        // Names decide how many steps there are; icons and metadata are matched by position. With
        // 3 steps and 2 icons the third step keeps its initial icon, and a third icon for 2 steps
        // would be ignored.
        for (int i = 0; i < steps->getNumItems(); ++i)
        {
            auto step = steps->getItemUnchecked (i);
            if (i < message.dynamic_icons_size())
                step->set ("icon", text (message.dynamic_icons (i)));
            if (i < message.dynamic_metadata_size())
                step->set ("metadata", text (message.dynamic_metadata (i)));
        }
    }
    return true;
}

bool ParameterValueDeserializer::deserialize (const ::ParamValue& message)
{
    modelRepo::Parameter::LastPositionConverter converters;
    return readParameterValue (value, message, converters);
}

namespace
{
// Returns true on every path, a null value included, which is why ParameterDeserializer::read can
// ignore the result.
bool readParameterValue (ParameterValue* value, const ::ParamValue& message, modelRepo::Parameter::LastPositionConverter& converters)
{
    if (value == nullptr)
        return true;

    // A shallow reset, then the member of the choice that is set; only what differs is written.
    // The two records written below are found once, by slot.
    const int typeSlot = value->getPropertySlot (properties::program::type);
    // Type and value are kept out of the reset because the switch below settles both; resetting
    // them first would cost a second write, and a passing default, whenever the new value is not
    // the default.
    const int valueSlot = value->getPropertySlot (properties::parameterValue::value);
    for (int slot = 0; slot < value->propertyInfos.size(); ++slot)
        if (slot != typeSlot && slot != valueSlot)
            resetIfChanged (*value, value->getPropertyInfoAt (slot));

    auto* typeInfo = value->getPropertyInfoAt (typeSlot);
    auto* valueInfo = value->getPropertyInfoAt (valueSlot);
    const auto setType = [&] (int type) { setIfChanged (*value, typeInfo, properties::program::type, type); };
    const auto setValue = [&] (const auto& newValue) { setIfChanged (*value, valueInfo, properties::parameterValue::value, newValue); };

    // The stored type is 0 for a float, 1 for an int, 2 for a string and -1 for none. The type is
    // settled before the value in each case.
    switch (message.value_case())
    {
        case ::ParamValue::kIntValue:
            setType (1);
            setValue ((int) message.int_value());
            break;
        case ::ParamValue::kStringValue:
            setType (2);
            setValue (text (message.string_value()));
            break;
        case ::ParamValue::kFloatValue:
            setType (0);
            // A float arrives as a position from 0 to 1 and is stored in the parameter's own
            // scale, so it needs the repository parameter; ints and strings are stored as they
            // come.
            if (auto* repositoryParameter = value->getRepositoryParameter())
            {
                setValue (converters.of (*repositoryParameter).convertFrom0to1 ((double) message.float_value()));
            }
            else
            {
                // Without a repository parameter there is no scale to convert to, so the default
                // replaces whatever an earlier preset left.
                resetIfChanged (*value, valueInfo);
                value->setNormalisedValue ((double) message.float_value()); // logs that it cannot
            }
            break;
        case ::ParamValue::VALUE_NOT_SET:
        default:
            // A choice this code does not know is treated like an empty one.
            setType (-1);
            resetIfChanged (*value, valueInfo);
            break;
    }
    return true;
}
} // namespace

//==============================================================================
bool BypassDeserializer::deserialize (const ::Bypass& message)
{
    auto fail = []
    {
        VELMO_LOG_ERROR ("PROGRAM BYPASS DESERIALIZATION FAILED");
        return false;
    };

    // The size is checked before anything is written, so a row with 8 columns and a message with 7
    // fails with the row untouched. A failure at a later column leaves the columns before it
    // filled.
    if (bypass == nullptr || message.colbypass_size() != bypass->getNumItems())
        return fail();
    for (int i = 0; i < message.colbypass_size(); ++i)
    {
        auto* colBypass = dynamic_cast<ColBypass*> (bypass->getItemUnchecked (i).get());
        if (colBypass == nullptr || ! ColBypassDeserializer (colBypass).deserialize (message.colbypass (i)))
            return fail();
    }
    if (message.has_row())
        bypass->set ("row", signedPattern (message.row()));
    return true;
}

bool ColBypassDeserializer::deserialize (const ::ColBypass& message)
{
    auto fail = []
    {
        VELMO_LOG_ERROR ("PROGRAM COLBYPASS DESERIALIZATION FAILED");
        return false;
    };

    if (colBypass == nullptr || message.scenebypass_size() != colBypass->getNumItems())
        return fail();
    // All items are checked before the first write, so a column that fails here has none of its
    // flags changed.
    for (const auto& item : colBypass->getItems())
        if (dynamic_cast<SceneBypass*> (item.get()) == nullptr)
            return fail();
    for (int i = 0; i < message.scenebypass_size(); ++i)
        colBypass->getItemUnchecked (i)->set (properties::program::bypass, message.scenebypass (i).bypass());

    if (message.has_column())
        colBypass->set (properties::program::column, signedPattern (message.column()));
    // Unlike the column number, an absent scene mode is written, as false, so no earlier state
    // remains.
    colBypass->setSceneMode (message.has_scenemode() && message.scenemode());
    return true;
}

// A null node is no failure here, nor in the deserializers below: the entry is simply lost, and
// callers can ignore the result.
bool SceneBypassDeserializer::deserialize (const ::SceneBypass& message)
{
    if (sceneBypass != nullptr)
        sceneBypass->set (properties::program::bypass, message.bypass());
    return true;
}

// A mix of 3 is stored as 4, -1 stays -1 and is never shifted to 0, and 2147483647 wraps to
// -2147483648. The split point is stored unshifted.
bool SplitControlPointDeserializer::deserialize (const ::SplitControlPoints& message)
{
    if (point == nullptr)
        return true;
    point->set ("split", (int) message.split());
    // The unit counts the mix point one column to the left. The step wraps round as 32 bits,
    // as the writer's step back does, so that even the largest number reads and writes back
    // unchanged instead of overflowing.
    point->set ("mix", message.mix() == -1 ? -1 : static_cast<int> (static_cast<std::uint32_t> (message.mix()) + 1u));
    return true;
}

bool StompModeDeserializer::deserialize (const ::StompModeAssignment& message)
{
    if (stompMode == nullptr)
        return true;
    stompMode->set ("row", signedPattern (message.row()));
    stompMode->set (properties::program::column, signedPattern (message.column()));
    stompMode->set ("stompIndex", signedPattern (message.stomp_index()));
    // An absent type is stored as 0 instead of leaving the node's own value.
    stompMode->set ("stompType", message.has_type() ? (int) message.type() : 0);
    return true;
}

bool StompModeDeserializer::deserialize (const ::LegacyStompModeStompData& message, int position)
{
    if (stompMode == nullptr)
        return true;
    stompMode->set ("row", signedPattern (message.row()));
    stompMode->set (properties::program::column, signedPattern (message.column()));
    // The fields are unsigned, so the upper bounds suffice. The third entry, position 2, at row 1
    // and column 5 gets stomp index 2; a row of 4294967295 is stored as -1 and leaves the index as
    // it was.
    if (message.row() <= 3u && message.column() <= 7u)
        stompMode->set ("stompIndex", position);
    return true;
}

bool MidiMessageDeserializer::deserialize (const ::MidiMessageInfo& message)
{
    if (midiMessage == nullptr)
        return true;
    midiMessage->set (properties::program::type, signedPattern (message.type()));
    midiMessage->set ("channel", signedPattern (message.channel()));
    midiMessage->set ("param1", signedPattern (message.param1()));
    midiMessage->set ("param2", signedPattern (message.param2()));
    midiMessage->set ("param3", signedPattern (message.param3()));
    return true;
}

// The message has no field for "assigned": its mere presence sets the property, and an info for
// which no message arrives is not touched.
bool ExpressionBypassInfoDeserializer::deserialize (const ::ExpressionBypassInfo& message)
{
    if (info == nullptr)
        return true;
    info->set (properties::program::type, signedPattern (message.type()));
    info->set ("invert", message.invert());
    info->set ("delayMs", signedPattern (message.delay_ms()));
    info->set ("latchEmulation", message.latch_emulation());
    info->set ("assigned", true);
    return true;
}
} // namespace velmo::malvor::program
