/*
 * Copies the tree of program nodes into protobuf messages, from the program down through chains,
 * models and parameters to the single scene values. A serializer holds a pointer to one node and
 * fills the message it is handed; a parent appends an empty element to its own message and passes
 * it to the child's serializer. Lists are appended to and not cleared first, so the target message
 * must be fresh, or a second run doubles them. A null node leaves its message untouched. The nodes
 * are only read.
 */
#include "app/program/ProgramSerializer.h"

#include "app/core/constants/PropertyNames.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/LegacySplitter.h"

#include <cstdint>

namespace velmo::malvor::program
{
namespace
{
    /** Integer properties go into unsigned fields as their 32-bit pattern, so -1 is 4294967295. */
    std::uint32_t unsignedPattern (int value) { return static_cast<std::uint32_t> (value); }

    std::string utf8 (const juce::String& text) { return text.toStdString(); }

    /** What ModelNode::get<T> answers, with the record looked up once. */
    template <typename T>
    T readAs (const mvc::ModelNode& node, const juce::String& name)
    {
        if (auto* info = node.getPropertyInfo (name))
            return static_cast<T> (info->getValue());
        // A missing property and a stored 0, false or empty text look the same from here. Callers
        // for which the difference matters ask hasProperty first, as writeUnlessNone does.
        return T {};
    }

    int readInt (const mvc::ModelNode& node, const juce::String& name) { return readAs<int> (node, name); }
    bool readBool (const mvc::ModelNode& node, const juce::String& name) { return readAs<bool> (node, name); }
    juce::String readText (const mvc::ModelNode& node, const juce::String& name) { return readAs<juce::String> (node, name); }

    /** Calls the function with every item of the named list that is of the class, in order. */
    template <typename Item, typename Function>
    void forEachItem (const mvc::ModelNode& node, const char* listName, Function&& function)
    {
        // A missing list, or a sub-model that is not a list, gives no calls. An item of another
        // class is skipped without leaving a gap, so what follows moves up: in a list of tag,
        // other, tag the second tag is written at position 1.
        if (auto list = node.getSubModel<mvc::ListModelNode> (listName))
            for (const auto& item : list->getItems())
                if (auto* typed = dynamic_cast<const Item*> (item.get()))
                    function (*typed);
    }

    /** A property written unless it holds the value that means "none"; 0 when missing. */
    template <typename Setter>
    void writeUnlessNone (const mvc::ModelNode& node, const juce::String& name, int none, Setter&& setter)
    {
        // With none = -1 a missing row calls the setter with 0, a row of 2 with 2, and a row of -1
        // not at all. Passing -1 on would put 4294967295 into an unsigned field, which reads as a
        // real position.
        if (! node.hasProperty (name))
            setter (0);
        else if (const int value = readInt (node, name); value != none)
            setter (value);
    }
    // Declared ahead because ParameterSerializer uses it before its definition further down. The
    // unnamed namespaces of one source file are the same namespace, so the two match; keep the
    // signatures identical, or the call refers to an overload that is never defined.
    void writeParameterValue (const ParameterValue* value, ::ParamValue& message, modelRepo::Parameter::LastPositionConverter& converters);
} // namespace

//==============================================================================
void ProgramSerializer::serialize (::BinaryPreset& message)
{
    if (program == nullptr)
        return;

    forEachItem<Tag> (*program, "tags", [&] (const Tag& tag) { message.add_tags (utf8 (readText (tag, "text"))); });
    forEachItem<LayoutCode> (*program, "layoutCodes1", [&] (const LayoutCode& code) { message.add_layout_code_1 (unsignedPattern (readInt (code, "code"))); });
    forEachItem<LayoutCode> (*program, "layoutCodes2", [&] (const LayoutCode& code) { message.add_layout_code_2 (unsignedPattern (readInt (code, "code"))); });
    // The appended element belongs to the parent message, so the serializer needs to live only for
    // this one call.
    forEachItem<Chain> (*program, "chains", [&] (const Chain& chain) { ChainSerializer (&chain).serialize (*message.add_chains()); });
    forEachItem<Bypass> (*program, "bypasses", [&] (const Bypass& bypass)
                         {
                             // BypassSerializer writes the columns but not the row, which is added
                             // here. Code that uses that serializer by itself has to set the row
                             // too.
                             auto& written = *message.add_bypass();
                             BypassSerializer (&bypass).serialize (written);
                             writeUnlessNone (bypass, "row", -1, [&] (int row) { written.set_row (unsignedPattern (row)); });
                         });
    forEachItem<Model> (*program, "tempoPrograms", [&] (const Model& model) { ModelSerializer (&model).serialize (*message.add_tempoprogramdata(), false); });
    forEachItem<MidiMessage> (*program, "midiMessages", [&] (const MidiMessage& midi) { MidiMessageSerializer (&midi).serialize (*message.add_midi_messages()); });
    forEachItem<SceneLabel> (*program, "sceneLabels", [&] (const SceneLabel& label) { message.add_scene_labels (utf8 (readText (label, "text"))); });
    forEachItem<SceneColour> (*program, "sceneColours", [&] (const SceneColour& colour) { message.add_scene_colors (unsignedPattern (readInt (colour, "colour"))); });

    // The length of the list sets which stomp indexes are asked for below. Three labels mean the
    // indexes 0, 1 and 2, whatever the order of the labels in the list.
    const int numStompLabels = [this]
    {
        auto labels = program->getSubModel<mvc::ListModelNode> ("stompLabels");
        return labels != nullptr ? labels->getNumItems() : 0;
    }();
    for (int i = 0; i < numStompLabels; ++i)
    {
        // The lookup goes by the label's "index" property, not its place in the list. When two
        // labels share an index the first one supplies both texts, and an index without a label
        // gets no entry in either map. The two maps use the same key, so keep both assignments
        // together.
        if (auto label = program->getStompLabelForIndex (i))
        {
            (*message.mutable_stomp_labels())[(std::uint32_t) i] = utf8 (readText (*label, "multipleText"));
            (*message.mutable_single_stomp_labels())[(std::uint32_t) i] = utf8 (readText (*label, "text"));
        }
    }

    forEachItem<StompMode> (*program, "stompModes", [&] (const StompMode& mode) { StompModeSerializer (&mode).serialize (*message.add_stomp_mode_assignments()); });

    // Unlike the stomp labels, these are keyed by array position, and false is written as an entry
    // too. The unchecked access relies on the loop staying below getNumItems().
    if (auto entries = program->getSubModel<mvc::ArrayModelNode> ("stompMomentaryEntries"))
        for (int i = 0; i < entries->getNumItems(); ++i)
            (*message.mutable_stomp_is_momentary())[(std::uint32_t) i] = readBool (*entries->getItemUnchecked (i), "isMomentary");

    message.set_name (utf8 (readText (*program, "name")));
    message.set_hash (unsignedPattern (readInt (*program, "hash")));
    message.set_date (utf8 (readText (*program, "date")));
    message.set_volume ((float) program->get<double> ("volume"));
    message.set_pan ((float) program->get<double> ("pan"));
    message.set_default_scene (unsignedPattern (readInt (*program, "defaultScene")));
    message.set_author_name (utf8 (readText (*program, "authorName")));
    message.set_author_id (utf8 (readText (*program, "authorId")));

    // These fields are repeated in the message although the program has one value for each. One
    // element is appended even when the text is empty or the code is 0, so a fresh message ends up
    // with exactly one.
    message.add_created_version (utf8 (readText (*program, "createdVersion")));
    message.add_modified_version (utf8 (readText (*program, "modifiedVersion")));
    message.add_oldest_compatible_version (utf8 (readText (*program, "oldestCompatibleVersion")));
    message.add_cloud_id (utf8 (readText (*program, "cloudId")));
    message.add_description (utf8 (readText (*program, "description")));
    message.add_recompile_code_1 (unsignedPattern (readInt (*program, "recompileCode1")));
    message.add_recompile_code_2 (unsignedPattern (readInt (*program, "recompileCode2")));
}

//==============================================================================
void ChainSerializer::serialize (::Chain& message)
{
    if (chain == nullptr)
        return;

    forEachItem<Model> (*chain, "models", [&] (const Model& model) { ModelSerializer (&model).serialize (*message.add_models(), false); });
    forEachItem<SplitControlPoint> (*chain, "splitControlPoints", [&] (const SplitControlPoint& point) { SplitControlPointSerializer (&point).serialize (*message.add_split_control_points()); });
    // Each splitter is written twice, in the plain form and in the legacy form. Both lists are
    // filled in the same pass, so position i in one describes the same splitter as position i in
    // the other.
    forEachItem<Model> (*chain, "splitters", [&] (const Model& splitter)
                        {
                            ModelSerializer (&splitter).serialize (*message.add_combined_splitter(), false);
                            ModelSerializer (&splitter).serialize (*message.add_splitter(), true);
                        });
    forEachItem<Model> (*chain, "mixers", [&] (const Model& mixer) { ModelSerializer (&mixer).serialize (*message.add_mixer(), false); });
    forEachItem<Model> (*chain, "inputControls", [&] (const Model& input) { ModelSerializer (&input).serialize (*message.add_input_control(), false); });
    forEachItem<Model> (*chain, "outputControls", [&] (const Model& output) { ModelSerializer (&output).serialize (*message.add_output_control(), false); });
    forEachItem<SceneBypass> (*chain, "splitBypasses", [&] (const SceneBypass& bypass) { SceneBypassSerializer (&bypass).serialize (*message.add_splitbypass()); });
    forEachItem<SceneBypass> (*chain, "mixBypasses", [&] (const SceneBypass& bypass) { SceneBypassSerializer (&bypass).serialize (*message.add_mixbypass()); });

    // No value is held back here, in contrast to a bypass row: a port of -1 is written as
    // 4294967295 and a missing one as 0.
    message.set_in_portid (unsignedPattern (readInt (*chain, "input")));
    message.set_out_portid (unsignedPattern (readInt (*chain, "output")));
}

//==============================================================================
void ModelSerializer::serialize (::Model& message, bool legacyForm)
{
    if (model == nullptr)
        return;

    auto* repositoryModel = model->getRepositoryModel();
    // An empty slot still fills the element its caller appended, so the models after it keep their
    // positions. The hash of 0 cannot be mistaken for a model, since an id below 1 never fills a
    // slot.
    if (repositoryModel == nullptr)
    {
        message.set_hash (0);
    }
    else if (legacyForm && repositoryModel->isSplitter())
    {
        // This takes the place of the id, the parameters and the expression entries. The column
        // and the notify flag below are written for this form as well.
        LegacySplitterSerializer (model).serialize (message);
    }
    else
    {
        // The message's hash field carries the model's id.
        message.set_hash (unsignedPattern (model->getId()));

        // The last parameter travels elsewhere: a bypass in the program's bypass matrix, and
        // the input and output controls' mute is not part of their model.
        const int numWritten = model->getNumParameters() - 1;
        // With 6 parameters the indexes 0 to 4 are written. With none the limit is -1 and the loop
        // does not run.
        for (int i = 0; i < numWritten; ++i)
            if (auto parameter = model->getParameter (i))
                ParameterSerializer (parameter.get()).serialize (*message.add_params());

        const bool isOutputControl = repositoryModel->isOutputControl();
        if (! repositoryModel->isInputControl() && ! isOutputControl)
        {
            if (auto bypass = model->getBypassParameter())
            {
                if (bypass->hasNoExpression())
                    ExpressionBypassInfoSerializer (model->getExpressionBypassInfo().get()).serialize (*message.add_expression_bypass_info());
                // The bypass parameter is the one left out of the loop above, so its expression
                // assignment and range have to travel in this separate field.
                auto& expression = *message.add_bypass_expression();
                expression.set_expression (bypass->getExpression());
                expression.set_expression_min ((float) bypass->get<double> (properties::program::expressionMin));
                expression.set_expression_max ((float) bypass->get<double> (properties::program::expressionMax));
            }
        }

        if (isOutputControl)
        {
            // Mute comes first and solo second. Nothing written into the entries says which is
            // which, so the order must stay. The element is appended even when the info is empty,
            // which keeps solo in second place. The temporary shared pointer lives until the end
            // of the statement, long enough for the raw pointer taken from it.
            ExpressionBypassInfoSerializer (model->getExpressionSwitchMuteInfo().get()).serialize (*message.add_expression_bypass_info());
            ExpressionBypassInfoSerializer (model->getExpressionSwitchSoloInfo().get()).serialize (*message.add_expression_bypass_info());
        }
        else
        {
            ExpressionBypassInfoSerializer (model->getExpressionBypassInfo().get()).serialize (*message.add_expression_bypass_info());
        }
    }

    // Stricter than writeUnlessNone: any negative column is held back, not just -1. A missing
    // column gives 0 and a column of 3 gives 3.
    if (! model->hasProperty (properties::program::column))
        message.set_column (0);
    else if (const int column = readInt (*model, properties::program::column); column >= 0)
        message.set_column ((std::uint32_t) column);
    message.set_notify_flag (readBool (*model, properties::program::notify_flag));
}

//==============================================================================
void ParameterSerializer::serialize (::Param& message)
{
    if (parameter == nullptr)
        return;

    // The scenes' values share their repository parameter: its conversion is read once.
    modelRepo::Parameter::LastPositionConverter converters;
    // The values are written in array order, one per scene, so the position in param_values is the
    // scene number.
    for (const auto& item : parameter->getItems())
        if (auto* value = dynamic_cast<const ParameterValue*> (item.get()))
            writeParameterValue (value, *message.add_param_values(), converters);

    message.set_expression (readInt (*parameter, properties::program::expression));
    message.set_expression_min ((float) readAs<double> (*parameter, properties::program::expressionMin));
    message.set_expression_max ((float) readAs<double> (*parameter, properties::program::expressionMax));
    message.set_scene_mode (readBool (*parameter, properties::program::sceneMode));

    // The same rule as for a model's column: 0 when missing, nothing when negative.
    if (! parameter->hasProperty (properties::program::parameterIndex))
        message.set_index (0);
    else if (const int index = readInt (*parameter, properties::program::parameterIndex); index >= 0)
        message.set_index ((std::uint32_t) index);
}

void ParameterValueSerializer::serialize (::ParamValue& message)
{
    // A value written alone has no sibling scenes to share a conversion with, so the converter
    // lasts for this one call.
    modelRepo::Parameter::LastPositionConverter converters;
    writeParameterValue (value, message, converters);
}

namespace
{
void writeParameterValue (const ParameterValue* value, ::ParamValue& message, modelRepo::Parameter::LastPositionConverter& converters)
{
    if (value == nullptr)
        return;

    // The type decides which field is filled. Integers and texts go out as stored, while a number
    // is normalised to 0..1 first. Type -1 (no repository parameter) and a missing type, which
    // reads as 0, both take the default branch.
    switch (readInt (*value, properties::program::type))
    {
        case 1:
            message.set_int_value (static_cast<int> (value->getValue()));
            break;
        case 2:
            message.set_string_value (utf8 (value->getValue().toString()));
            break;
        default:
            // Without a repository parameter the value cannot be normalised (logged there): 0.
            if (auto* repositoryParameter = value->getRepositoryParameter())
                message.set_float_value ((float) static_cast<double> (converters.of (*repositoryParameter).convertTo0to1 (value->getValue())));
            else
                message.set_float_value ((float) static_cast<double> (value->getNormalisedValue()));
            break;
    }
}
} // namespace

//==============================================================================
void BypassSerializer::serialize (::Bypass& message)
{
    if (bypass == nullptr)
        return;
    for (const auto& item : bypass->getItems())
        if (auto* colBypass = dynamic_cast<const ColBypass*> (item.get()))
            ColBypassSerializer (colBypass).serialize (*message.add_colbypass());
}

void ColBypassSerializer::serialize (::ColBypass& message)
{
    if (colBypass == nullptr)
        return;
    for (const auto& item : colBypass->getItems())
        if (auto* sceneBypass = dynamic_cast<const SceneBypass*> (item.get()))
            SceneBypassSerializer (sceneBypass).serialize (*message.add_scenebypass());
    // The column goes by the same rule as the bypass row: -1 is left unwritten, a missing one
    // becomes 0.
    writeUnlessNone (*colBypass, properties::program::column, -1, [&] (int column) { message.set_column (unsignedPattern (column)); });
    message.set_scenemode (readBool (*colBypass, properties::program::sceneMode));
}

void SceneBypassSerializer::serialize (::SceneBypass& message)
{
    if (sceneBypass != nullptr)
        message.set_bypass (readBool (*sceneBypass, properties::program::bypass));
}

void SplitControlPointSerializer::serialize (::SplitControlPoints& message)
{
    if (point == nullptr)
        return;
    message.set_split (readInt (*point, "split"));
    // A missing mix counts as -1 here, not as the usual 0, so it is written as "none" and not
    // shifted. A mix of 4 is written as 3, and a mix of 0 comes out as -1. The split is written
    // unshifted.
    const int mix = point->hasProperty ("mix") ? readInt (*point, "mix") : -1;
    // One column to the left, wrapping round as 32 bits as the reader's step does.
    message.set_mix (mix == -1 ? -1 : static_cast<std::int32_t> (static_cast<std::uint32_t> (mix) - 1u));
}

void StompModeSerializer::serialize (::StompModeAssignment& message)
{
    if (stompMode == nullptr)
        return;
    message.set_row (unsignedPattern (readInt (*stompMode, "row")));
    message.set_column (unsignedPattern (readInt (*stompMode, properties::program::column)));
    message.set_stomp_index (unsignedPattern (readInt (*stompMode, "stompIndex")));
    // The cast translates nothing, so "stompType" has to hold the message's own enumerator
    // numbers.
    message.set_type (static_cast<::StompModeAssignment_Type> (readInt (*stompMode, "stompType")));
}

void MidiMessageSerializer::serialize (::MidiMessageInfo& message)
{
    if (midiMessage == nullptr)
        return;
    message.set_type (unsignedPattern (readInt (*midiMessage, properties::program::type)));
    message.set_channel (unsignedPattern (readInt (*midiMessage, "channel")));
    message.set_param1 (unsignedPattern (readInt (*midiMessage, "param1")));
    message.set_param2 (unsignedPattern (readInt (*midiMessage, "param2")));
    message.set_param3 (unsignedPattern (readInt (*midiMessage, "param3")));
}

void ExpressionBypassInfoSerializer::serialize (::ExpressionBypassInfo& message)
{
    // The caller has already appended the element, so an empty info leaves an entry with its
    // default fields in the list.
    if (info == nullptr)
        return;
    message.set_type (unsignedPattern (readInt (*info, properties::program::type)));
    message.set_invert (readBool (*info, "invert"));
    message.set_delay_ms (unsignedPattern (readInt (*info, "delayMs")));
    message.set_latch_emulation (readBool (*info, "latchEmulation"));
}
} // namespace velmo::malvor::program
