/*
 * Copies a converted preset into the protobuf message field by field, mostly by appending, so that
 * positions in the repeated fields carry the meaning: chain 2, model 5 is row 2, column 5. A first
 * pass over the rows appends the chains with all their models; a second one writes the bypass
 * states and reaches back into those models to attach pedal control, so it has to come after the
 * first. Footswitches, labels and tempo follow. Without a chosen layout the template and device
 * trees are invalid, and reading them gives the fallback values.
 */
#include "app/conversion/BinaryPresetWriting.h"

#include "app/conversion/PluginPresetConversion.h"
#include "app/core/constants/ConversionKeys.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_core/logmessage/Logger.h"

#include <algorithm>
#include <vector>

namespace velmo::malvor::common
{
namespace keys = conversionKeys::convertedPreset;
namespace mappingKeys = conversionKeys::mapping;

namespace
{
// The converted preset holds one value per parameter and one bypass state per slot, so whatever
// the message keeps per scene is written this many times with the same content.
constexpr int sceneCount = 8;
constexpr int expressionBypassType = 2;
constexpr int defaultExpressionBypassDelayMs = 47;

std::string utf8 (const juce::String& text)
{
    // JUCE hands the text over as UTF-8, so accented names survive.
    return text.toStdString();
}

// Null when the model has no such parameter, which callers have to check. The bypass is looked up
// on its own because writeProtoModel leaves it out of the ordinary parameters.
const ConvertedParameter* bypassOf (const ConvertedModel& model)
{
    return model.findParameter (ModelParameterMap::bypassName);
}

// The property is present only once the parameter has been mapped to a pedal; without it the
// result is 0, which the bypass code below takes as "no pedal".
int expressionOf (const juce::ValueTree& parameter)
{
    return static_cast<int> (parameter.getProperty (keys::expression, 0));
}

/** The template's split and mix columns of a row: row 0 has the first pair, row 2 the second. */
std::pair<int, int> splitPointsOf (const juce::ValueTree& layoutTemplate, int row)
{
    // A missing attribute becomes -1 rather than the 0 a plain conversion would give, because 0 is
    // itself a valid column.
    const auto column = [&] (const juce::Identifier& attribute) {
        return layoutTemplate.hasProperty (attribute) ? static_cast<int> (layoutTemplate.getProperty (attribute)) : -1;
    };
    if (row == 0)
        return { column (mappingKeys::split1), column (mappingKeys::mix1) };
    if (row == 2)
        return { column (mappingKeys::split3), column (mappingKeys::mix3) };
    // The rows between have no split columns of their own. They still get an entry in the message,
    // with -1 for both points.
    return { -1, -1 };
}

// An invalid tree has no children, so without a layout every row counts as empty. A device that
// lacks the row attribute reads as row 0.
bool rowHasDevices (const juce::ValueTree& devices, int row)
{
    for (const auto& device : devices)
        if (device.hasType (mappingKeys::device) && static_cast<int> (device.getProperty (mappingKeys::row)) == row)
            return true;
    return false;
}
} // namespace

// Takes name and author from the root tree and leaves the rest to writeBinaryPreset; call that one
// directly to give another name, author, date or version.
void fillBinaryPreset (const ConvertedPreset& converted, const ModelParameterMap&, BinaryPreset& target)
{
    writeBinaryPreset (converted, target, converted.root.getProperty (keys::name).toString(),
                       converted.root.getProperty (keys::author_name).toString(), FileMessageSender::currentTimeStamp(), "3.0.0");
}

void writeProtoModel (Model& target, const ConvertedModel& model)
{
    // A model with nothing placed has hash -1, which turns into 4294967295 here. It is written
    // like any other, so that the models after it keep their column.
    target.set_hash (static_cast<std::uint32_t> (model.getHash()));
    target.set_sidechain_source_flag (static_cast<bool> (model.tree.getProperty (keys::sidechain_source)));
    target.set_sidechain_sink_flag (static_cast<bool> (model.tree.getProperty (keys::sidechain_sink)));

    std::vector<const ConvertedParameter*> ordered;
    ordered.reserve (model.parameters.size());
    for (const auto& [name, parameter] : model.parameters)
        if (name != ModelParameterMap::bypassName)
            ordered.push_back (parameter.get());
    // The parameters come from an unordered map, whose order can differ between runs and
    // platforms. The message stores neither name nor index for them, so this sort alone decides
    // which value belongs to which parameter. Parameters sharing an index would come out in no
    // defined order.
    std::sort (ordered.begin(), ordered.end(), [] (auto* a, auto* b) {
        return static_cast<int> (a->tree.getProperty (keys::index)) < static_cast<int> (b->tree.getProperty (keys::index));
    });

    for (const auto* parameter : ordered)
    {
        const auto& tree = parameter->tree;
        auto* param = target.add_params();
        // The pedal's range is the full 0 to 1 for each parameter, mapped or not; an unmapped one
        // simply carries expression 0.
        param->set_expression (expressionOf (tree));
        param->set_expression_min (0.0f);
        param->set_expression_max (1.0f);
        const auto type = static_cast<int> (tree.getProperty (keys::type));
        const auto& value = tree.getProperty (keys::value);
        for (int scene = 0; scene < sceneCount; ++scene)
        {
            auto* entry = param->add_param_values();
            // The type picks which value field is set: 0 integer, 2 text, anything else float. A
            // value of 0.5 with type 1 is stored as 0.5, but with type 0 it would be cut to 0. A
            // tree without a type reads as 0 and so is written as an integer.
            if (type == 0)
                entry->set_int_value (static_cast<int> (value));
            else if (type == 2)
                entry->set_string_value (utf8 (value.toString()));
            else
                entry->set_float_value (static_cast<float> (value));
        }
    }
}

// Expects an empty target. Besides appending, it addresses chains by row number from the start of
// the list, so chains already present would receive the bypass pedals meant for the new ones.
void writeBinaryPreset (const ConvertedPreset& converted, BinaryPreset& target, const juce::String& name, const juce::String& author,
                        const juce::String& date, const juce::String& version)
{
    target.set_name (utf8 (name));
    target.set_date (utf8 (date));
    target.set_volume (1.0f);
    target.set_pan (0.5f);
    target.set_default_scene (0);
    target.set_author_name (utf8 (author));
    target.set_author_id (utf8 (author));

    for (const auto& tag : converted.tags)
        target.add_tags (utf8 (tag.getProperty (keys::name).toString()));
    target.add_modified_version (utf8 (version));
    target.add_created_version (utf8 (version));
    target.add_oldest_compatible_version (utf8 (version));

    // An absent layout is replaced by invalid trees, on which property reads are harmless: the
    // split points become -1, the bypass delay takes its default and the footswitch lists are
    // empty.
    const auto layoutTemplate = converted.layout ? converted.layout->layoutTemplate : juce::ValueTree();
    const auto devices = converted.layout ? converted.layout->devices : juce::ValueTree();

    for (int row = 0; row < ConvertedPreset::rowCount; ++row)
    {
        const auto& chain = converted.getChain (row);
        auto* proto = target.add_chains();
        // Rows 1 and 3 take their signal from the splitter of the row above, not from an input.
        proto->set_in_portid ((row == 0 || row == 2) && rowHasDevices (devices, row) ? 1u : 0u);
        proto->set_out_portid (static_cast<std::uint32_t> (outputPortForRow (layoutTemplate, row)));
        writeProtoModel (*proto->add_output_control(), chain.outputControl);
        writeProtoModel (*proto->add_input_control(), chain.inputControl);
        // All eight slots are appended, the empty ones too, since a model's position in the list
        // is its column.
        for (int column = 0; column < ConvertedChain::slotCount; ++column)
            writeProtoModel (*proto->add_models(), chain.getSlot (column));
        const auto [split, mix] = splitPointsOf (layoutTemplate, row);
        auto* points = proto->add_split_control_points();
        points->set_split (split);
        points->set_mix (mix);
        writeProtoModel (*proto->add_splitter(), chain.splitter);
        writeProtoModel (*proto->add_mixer(), chain.mixer);
    }

    // Only a missing attribute selects the default; a delay of 0 in the template is kept as 0.
    const auto delay = layoutTemplate.hasProperty (mappingKeys::expression_bypass_delay)
                           ? static_cast<int> (layoutTemplate.getProperty (mappingKeys::expression_bypass_delay))
                           : defaultExpressionBypassDelayMs;
    for (int row = 0; row < ConvertedPreset::rowCount; ++row)
    {
        auto* bypass = target.add_bypass();
        for (int column = 0; column < ConvertedChain::slotCount; ++column)
        {
            const auto& slot = converted.getChain (row).getSlot (column);
            const auto* parameter = bypassOf (slot);
            // A slot without a bypass parameter, such as an empty one, counts as switched on.
            const auto bypassed = parameter != nullptr && static_cast<bool> (parameter->tree.getProperty (keys::value));
            if (parameter != nullptr && slot.holdsModel())
            {
                if (const auto expression = expressionOf (parameter->tree); expression != 0)
                {
                    // The model exists already because the first loop appended one for each column
                    // of this row; asking for it earlier would index past the end of the list.
                    auto* model = target.mutable_chains (row)->mutable_models (column);
                    auto* pedal = model->add_bypass_expression();
                    pedal->set_expression (expression);
                    pedal->set_expression_max (1.0f);
                    auto* info = model->add_expression_bypass_info();
                    info->set_type (expressionBypassType);
                    info->set_delay_ms (static_cast<std::uint32_t> (delay));
                }
            }
            auto* columnBypass = bypass->add_colbypass();
            for (int scene = 0; scene < sceneCount; ++scene)
                columnBypass->add_scenebypass()->set_bypass (bypassed);
        }
    }

    // The map is ordered by row, then column, so the assignments come out in that order, primary
    // before secondary. Position (0, 3) with primary 2 and secondary -1 gives a single entry: row
    // 0, column 3, stomp 2.
    for (const auto& [position, stomps] : converted.stompAssignments)
    {
        const auto add = [&, row = position.first, column = position.second] (int stomp, StompModeAssignment::Type type) {
            // -1 means no footswitch; cast to unsigned it would be written as a huge index.
            if (stomp == -1)
                return;
            auto* assignment = target.add_stomp_mode_assignments();
            assignment->set_row (static_cast<std::uint32_t> (row));
            assignment->set_column (static_cast<std::uint32_t> (column));
            assignment->set_stomp_index (static_cast<std::uint32_t> (stomp));
            assignment->set_type (type);
        };
        add (stomps.primary, StompModeAssignment::PRIMARY);
        add (stomps.secondary, StompModeAssignment::SECONDARY);
    }

    // A comma-separated list of footswitches; an absent or empty attribute gives no tokens and so
    // no warning. Only momentary switches enter the map, the others are left out instead of being
    // stored as false.
    for (const auto& entry : juce::StringArray::fromTokens (layoutTemplate.getProperty (mappingKeys::momentary_stomps).toString(), ",", ""))
    {
        if (const auto stomp = stompIndexOf (entry.trim()); stomp != -1)
            (*target.mutable_stomp_is_momentary())[static_cast<std::uint32_t> (stomp)] = true;
        else if (entry.trim().isEmpty())
            VELMO_LOG_WARN ("Plug-in preset conversion: an empty momentary footswitch in " << name.quoted());
    }

    // Eight empty labels, one per scene, so that the list has an entry for each of them.
    for (int scene = 0; scene < sceneCount; ++scene)
        target.add_scene_labels (std::string());

    // The place in the list is the footswitch index, and empty tokens are kept to preserve it:
    // "Lead,,Solo" labels switches 0 and 2 and leaves 1 without an entry.
    const auto labels = juce::StringArray::fromTokens (layoutTemplate.getProperty (mappingKeys::stomp_names).toString(), ",", "");
    for (int i = 0; i < labels.size(); ++i)
        if (labels[i].isNotEmpty())
            (*target.mutable_stomp_labels())[static_cast<std::uint32_t> (i)] = utf8 (labels[i]);

    auto* tempo = target.add_tempoprogramdata();
    tempo->set_hash (static_cast<std::uint32_t> (convertedModelIds::tempo));
    writeProtoModel (*tempo, converted.tempo);
}
} // namespace velmo::malvor::common
