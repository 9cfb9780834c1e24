#include "app/usb/receivers/GridMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramDeserializer.h"
#include "app/program/ProgramNodes.h"
#include "app/usb/receivers/GridModels.h"
#include "app/usb/records/GridDataRecords.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;
namespace names = notifications;

namespace
{
/** The program keeps eight stomp switches. */
constexpr std::uint32_t numStomps = 8;
constexpr std::uint32_t noStomp = 0xffffffffu;

/** A message value as a var; void for an unset value. */
juce::var valueOf (const ::ParamValue& value)
{
    switch (value.value_case())
    {
        case ::ParamValue::kIntValue: return value.int_value();
        case ::ParamValue::kFloatValue: return static_cast<double> (value.float_value());
        case ::ParamValue::kStringValue: return juce::String::fromUTF8 (value.string_value().data(), (int) value.string_value().size());
        case ::ParamValue::VALUE_NOT_SET: break;
    }
    return {};
}

void setNormalised (program::ParameterValue* target, const juce::var& value)
{
    if (target != nullptr)
        target->setNormalisedValue (value);
}

program::ParameterValue* ownValueOf (const program::Parameter& parameter)
{
    auto* repositoryParameter = parameter.getRepositoryParameter();
    return repositoryParameter != nullptr ? repositoryParameter->getParameterValue().get() : nullptr;
}

void readBypassInfo (const ::ExpressionBypassInfo& message, const std::shared_ptr<program::ExpressionBypassInfo>& info)
{
    if (info != nullptr)
        program::ExpressionBypassInfoDeserializer (info.get()).deserialize (message);
}

juce::String text (const std::string& utf8)
{
    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}
} // namespace

GridMessageReceiver::~GridMessageReceiver() = default;

bool GridMessageReceiver::lookUpModels()
{
    if (program == nullptr)
    {
        const auto main = grid::mainModelOr (givenMain);
        gridModel = grid::subModel (main, "grid");
        directoryModel = grid::subModel (main, "directory");
        if (gridModel != nullptr)
            program = gridModel->getSubModel<program::Program> ("program");
    }
    return program != nullptr;
}

int GridMessageReceiver::selectedScene() const
{
    const int scene = gridModel->get<int> ("selectedScene");
    return juce::jlimit (0, grid::numScenes - 1, scene);
}

bool GridMessageReceiver::isSelectedSlot (std::uint32_t row, std::uint32_t column) const
{
    const auto value = gridModel->get ("selectedSlot");
    if (! IndexPath::isIndexPathValue (value))
        return false;
    const auto slot = IndexPath::fromVar (value);
    return slot.first == (juce::int64) row && slot.second == (juce::int64) column;
}

void GridMessageReceiver::openBracket (Bracket kind)
{
    if (bracket != Bracket::none)
        return;
    bracket = kind;
    if (kind == Bracket::removal)
        gridModel->set ("expAssignmentSelected", false);
    grid::post (names::willChangePresetModelsNotification);
}

//==============================================================================
juce::String GridMessageReceiver::findOutOfRange (const ::BinaryPreset& preset) const
{
    const auto numChains = (std::uint32_t) program->getNumChains();
    const auto isColumn = [] (std::uint32_t column) { return column < (std::uint32_t) grid::numColumns; };

    for (const auto& chain : preset.chains())
    {
        if (chain.has_row() && chain.row() >= numChains)
            return "chain " + juce::String (chain.row()) + " of " + juce::String (numChains);
        for (const auto& model : chain.models())
            if (model.has_column() && ! isColumn (model.column()))
                return "column " + juce::String (model.column()) + " in chain " + juce::String (chain.row());
    }
    for (const auto& bypass : preset.bypass())
    {
        if (bypass.has_row() && bypass.row() >= numChains)
            return "bypass chain " + juce::String (bypass.row()) + " of " + juce::String (numChains);
        for (const auto& column : bypass.colbypass())
            if (column.has_column() && ! isColumn (column.column()))
                return "bypass column " + juce::String (column.column());
    }
    for (const auto& assignment : preset.stomp_mode_assignments())
    {
        if (assignment.row() >= numChains || ! isColumn (assignment.column()))
            return "stomp slot (" + juce::String (assignment.row()) + ", " + juce::String (assignment.column()) + ")";
        if (assignment.stomp_index() >= numStomps)
            return "stomp " + juce::String (assignment.stomp_index());
    }
    for (const auto& [key, label] : preset.stomp_labels())
        if (key >= numStomps)
            return "stomp label " + juce::String (key);
    for (const auto& [key, label] : preset.single_stomp_labels())
        if (key >= numStomps)
            return "stomp label " + juce::String (key);
    for (const auto& [key, momentary] : preset.stomp_is_momentary())
        if (key != noStomp && key >= numStomps)
            return "stomp behaviour " + juce::String (key);
    return {};
}

int GridMessageReceiver::handleParsedMessage (const pb::GridMessage& message)
{
    if (! message.has_preset())
        return handled;
    if (! lookUpModels())
        return handled;

    if (message.action() != pb::MessageAction::UPDATE && message.action() != pb::MessageAction::DELETE)
        return handled;

    if (const auto outside = findOutOfRange (message.preset()); outside.isNotEmpty())
    {
        VELMO_LOG_ERROR ("GRID MESSAGE IGNORED: it names " << outside << " outside the preset");
        return handled;
    }

    fromRequest = message.has_request_id();
    meterUpdate = false;
    auditionActive = false;
    auditionThisSlot = false;
    selectedSlotReplaced = false;

    if (message.action() == pb::MessageAction::DELETE)
        applyRemoval (message.preset());
    else
        applyUpdate (message);

    // Whoever heard the opening hears the close, audition or not.
    if (bracket != Bracket::none)
    {
        bracket = Bracket::none;
        grid::post (names::didChangePresetModelsNotification);
    }
    return handled;
}

void GridMessageReceiver::applyRemoval (const ::BinaryPreset& preset)
{
    for (const auto& assignment : preset.stomp_mode_assignments())
        grid::post (names::didChangePresetStompModeNotification,
                    juce::var (new GridStompModeData (assignment.row(), assignment.column(), assignment.type(), -1)));

    for (const auto& chain : preset.chains())
    {
        if (! chain.has_row())
            continue;
        for (const auto& model : chain.models())
        {
            if (! model.has_column())
                continue;
            openBracket (Bracket::removal);
            grid::post (names::didChangePresetModelNotification,
                        juce::var (new GridModelData (chain.row(), model.column(), 0, fromRequest)));
        }
    }
}

void GridMessageReceiver::applyUpdate (const pb::GridMessage& message)
{
    if (! gridModel->get<bool> ("presetLoaded"))
        return;

    const auto& preset = message.preset();
    meterUpdate = message.has_update_type() && message.update_type() == pb::GridMessage::METER_UPDATE;

    // Tags: the unit sends the preset's whole list.
    if (preset.tags_size() > 0)
    {
        if (auto tags = program->getSubModel<mvc::ListModelNode> ("tags"))
            tags->clearListItems (nullptr);
        for (const auto& tag : preset.tags())
            if (auto node = program->addTag())
                node->set ("text", text (tag));
    }

    for (const auto& assignment : preset.stomp_mode_assignments())
        grid::post (names::didChangePresetStompModeNotification,
                    juce::var (new GridStompModeData (assignment.row(), assignment.column(), assignment.type(), (std::int32_t) assignment.stomp_index())));

    for (const auto& [key, label] : preset.single_stomp_labels())
        if (auto entry = program->getStompLabelForIndex (key))
            entry->set ("text", text (label));
    for (const auto& [key, label] : preset.stomp_labels())
        if (auto entry = program->getStompLabelForIndex (key))
            entry->set ("multipleText", text (label));

    for (const auto& [key, momentary] : preset.stomp_is_momentary())
        if (key != noStomp)
            if (auto entry = program->getStompMomentaryEntry ((int) key))
                entry->setMomentary (momentary);

    if (preset.midi_messages_size() > 0)
    {
        program->clearMidiMessages();
        for (const auto& midi : preset.midi_messages())
            if (auto node = program->addMidiMessage())
                program::MidiMessageDeserializer (node.get()).deserialize (midi);
    }
    if (preset.midi_messages_general_size() > 0)
    {
        program->clearMidiMessages();
        for (const auto& midi : preset.midi_messages_general_v2())
            if (auto node = program->addMidiMessage())
                program::MidiMessageDeserializer (node.get()).deserialize (midi);
    }

    if (preset.tempoprogramdata_size() == 1)
        if (auto tempo = program->getTempoProgram (0))
            applyParameters (preset.tempoprogramdata (0), *tempo, nullptr);

    for (const auto& chain : preset.chains())
        if (chain.has_row())
            if (auto node = program->getChain ((int) chain.row()))
                applyChain (chain, *node, chain.row());

    applyBypasses (preset);

    if (selectedSlotReplaced && ! fromRequest)
        grid::post (names::didDisablePresetModelAuditioningNotification);
}

void GridMessageReceiver::applyChain (const ::Chain& message, program::Chain& chain, std::uint32_t row)
{
    if (message.has_in_portid())
    {
        openBracket (Bracket::change);
        chain.set ("input", (int) message.in_portid());
    }
    if (message.has_out_portid())
    {
        openBracket (Bracket::change);
        chain.set ("output", (int) message.out_portid());
    }
    if (message.split_control_points_size() == 1)
    {
        openBracket (Bracket::change);
        if (auto point = chain.getSplitControlPoint (0))
            program::SplitControlPointDeserializer (point.get()).deserialize (message.split_control_points (0));
    }

    for (const auto& model : message.models())
        applyModel (model, chain, row);

    if (message.input_control_size() == 1)
        if (auto input = chain.getInputControl (0))
        {
            const auto& block = message.input_control (0);
            if (block.has_sidechain_source_flag())
                input->set ("sidechainSourceActive", block.sidechain_source_flag());
            applyParameters (block, *input, nullptr);
            if (block.bypass_expression_size() == 1)
                if (auto parameter = input->getParameter (1))
                    parameter->set ("expression", block.bypass_expression (0).expression());
            if (block.expression_bypass_info_size() == 1)
                readBypassInfo (block.expression_bypass_info (0), input->getExpressionBypassInfo());
        }

    if (message.output_control_size() == 1)
        if (auto output = chain.getOutputControl (0))
        {
            const auto& block = message.output_control (0);
            applyParameters (block, *output, nullptr);
            if (block.has_column() && block.column() <= 1)
            {
                const bool solo = block.column() == 1;
                if (block.bypass_expression_size() == 1)
                    if (auto parameter = output->getParameter (solo ? 3 : 2))
                        parameter->set ("expression", block.bypass_expression (0).expression());
                if (block.expression_bypass_info_size() == 1)
                    readBypassInfo (block.expression_bypass_info (0), solo ? output->getExpressionSwitchSoloInfo() : output->getExpressionSwitchMuteInfo());
            }
        }

    if (message.splitter_size() == 1)
        if (auto splitter = chain.getSplitter (0))
        {
            applyParameters (message.splitter (0), *splitter, nullptr);
            applyBlockExpression (message.splitter (0), *splitter);
        }

    if (message.mixer_size() == 1)
        if (auto mixer = chain.getMixer (0))
        {
            applyParameters (message.mixer (0), *mixer, nullptr);
            applyBlockExpression (message.mixer (0), *mixer);
        }

    if (message.splitbypass_size() == 1)
    {
        const int scene = selectedScene();
        const bool bypass = message.splitbypass (0).bypass();
        if (auto split = chain.getSplitBypass (scene))
            split->set ("bypass", bypass);
        if (auto mix = chain.getMixBypass (scene))
            mix->set ("bypass", bypass);
    }
}

void GridMessageReceiver::applyModel (const ::Model& message, program::Chain& chain, std::uint32_t row)
{
    if (! message.has_column())
        return;
    const auto column = message.column();

    if (message.has_hash())
    {
        selectedSlotReplaced = isSelectedSlot (row, column);
        openBracket (Bracket::change);
        grid::post (names::didChangePresetModelNotification, juce::var (new GridModelData (row, column, message.hash(), fromRequest)));
    }

    auto node = chain.getModel ((int) column);
    if (node == nullptr || ! node->hasValidId())
        return;

    if (message.has_notify_flag())
        node->set ("notify_flag", message.notify_flag());
    if (message.has_sidechain_source_flag())
        node->set ("sidechainSourceActive", message.sidechain_source_flag());
    if (message.has_sidechain_sink_flag())
        node->set ("sidechainSinkActive", message.sidechain_sink_flag());

    const int device = gridModel->hasProperty ("auditioningDevice") ? gridModel->get<int> ("auditioningDevice") : 0;
    if (device < 0)
    {
        auditionActive = false;
        auditionThisSlot = false;
    }
    else
    {
        auditionActive = mvc::PropertyTypeModel::getNode (gridModel->get ("auditioningModel")) != nullptr;
        auditionThisSlot = auditionActive && isSelectedSlot (row, column);
    }

    std::shared_ptr<program::ColBypass> colBypass;
    const auto* repositoryModel = node->getRepositoryModel();
    if (repositoryModel == nullptr || ! repositoryModel->isLooper())
        if (auto bypass = program->getBypass ((int) row))
            colBypass = bypass->getColBypass ((int) column);

    applyParameters (message, *node, colBypass.get());
    auditionThisSlot = false;

    applyBlockExpression (message, *node);
    applyCaptureType (*node);
}

void GridMessageReceiver::applyParameters (const ::Model& message, program::Model& node, program::ColBypass* colBypass)
{
    for (int i = 0; i < message.params_size(); ++i)
    {
        const auto& param = message.params (i);
        const int index = param.has_index() ? (int) param.index() : i;
        if (index >= 0 && index < node.getNumParameters())
            applyParameter (param, node, index, colBypass);
    }
}

void GridMessageReceiver::applyParameter (const ::Param& message, program::Model& node, int index, program::ColBypass* colBypass)
{
    auto parameter = node.getParameter (index);
    if (parameter == nullptr)
        return;
    const int scene = selectedScene();
    const int numParameters = node.getNumParameters();
    const bool isMuteParameter = colBypass != nullptr && index + 2 == numParameters;

    if (message.dynamic_steps_size() > 0)
        if (auto steps = parameter->getSubModel<mvc::ListModelNode> ("dynamicSteps"))
        {
            steps->clearListItems (nullptr);
            for (int j = 0; j < message.dynamic_steps_size(); ++j)
                if (auto step = mvc::ModelFactory::getInstance()->createModel ("programDynamicStep.xml"))
                {
                    step->set ("name", text (message.dynamic_steps (j)));
                    if (j < message.dynamic_icons_size())
                        step->set ("icon", text (message.dynamic_icons (j)));
                    if (j < message.dynamic_metadata_size())
                        step->set ("metadata", text (message.dynamic_metadata (j)));
                    steps->addListItem (step, nullptr);
                }
        }

    if (message.param_values_size() > 0)
    {
        const auto first = valueOf (message.param_values (0));
        auto* repositoryParameter = parameter->getRepositoryParameter();
        auto* sceneTarget = auditionThisSlot ? ownValueOf (*parameter) : parameter->getValue (scene).get();

        if (meterUpdate && repositoryParameter != nullptr && repositoryParameter->isMeter() && ! first.isVoid())
            setNormalised (sceneTarget, first);

        if (message.is_led() && ! first.isVoid() && sceneTarget != nullptr)
            sceneTarget->set ("ledValue", first);

        if (! meterUpdate)
        {
            if (message.param_values_size() == 1)
            {
                if (! first.isVoid())
                {
                    if (isMuteParameter)
                        colBypass->setMute ((bool) first);
                    if (auditionThisSlot)
                        setNormalised (ownValueOf (*parameter), first);
                    if (parameter->get<bool> ("sceneMode"))
                        setNormalised (parameter->getValue (scene).get(), first);
                    else
                        for (int j = 0; j < parameter->getNumValues(); ++j)
                            setNormalised (parameter->getValue (j).get(), first);
                }
            }
            else
            {
                for (int j = 0; j < parameter->getNumValues() && j < message.param_values_size(); ++j)
                {
                    const auto value = valueOf (message.param_values (j));
                    if (value.isVoid())
                        continue;
                    if (isMuteParameter)
                        colBypass->setMute ((bool) value);
                    if (auditionThisSlot && j == scene)
                        setNormalised (ownValueOf (*parameter), value);
                    setNormalised (parameter->getValue (j).get(), value);
                }
            }
        }
    }

    if (message.has_scene_mode())
    {
        parameter->setSceneMode (message.scene_mode());
        if (colBypass != nullptr && index + 1 == numParameters)
            colBypass->setSceneMode (message.scene_mode());
    }

    if (message.has_expression())
    {
        parameter->set ("expression", message.expression());
        parameter->set ("expressionMin", message.has_expression_min() ? (double) message.expression_min() : 0.0);
        parameter->set ("expressionMax", message.has_expression_max() ? (double) message.expression_max() : 1.0);
    }
}

void GridMessageReceiver::applyBlockExpression (const ::Model& message, program::Model& node)
{
    if (message.bypass_expression_size() == 1 && node.getNumParameters() > 0)
        if (auto last = node.getParameter (node.getNumParameters() - 1))
        {
            const auto& expression = message.bypass_expression (0);
            last->set ("expression", expression.expression());
            last->set ("expressionMin", (double) expression.expression_min());
            last->set ("expressionMax", (double) expression.expression_max());
        }
    if (message.expression_bypass_info_size() == 1)
        readBypassInfo (message.expression_bypass_info (0), node.getExpressionBypassInfo());
}

void GridMessageReceiver::applyBypasses (const ::BinaryPreset& preset)
{
    const int scene = selectedScene();
    for (const auto& bypass : preset.bypass())
    {
        if (! bypass.has_row())
            continue;
        auto rowBypass = program->getBypass ((int) bypass.row());
        if (rowBypass == nullptr)
            continue;
        for (const auto& column : bypass.colbypass())
        {
            if (! column.has_column())
                continue;
            auto colBypass = rowBypass->getColBypass ((int) column.column());
            if (colBypass == nullptr)
                continue;

            const int numValues = column.scenebypass_size();
            if (numValues == 1)
            {
                const bool value = column.scenebypass (0).bypass();
                if (colBypass->get<bool> ("sceneMode"))
                {
                    if (auto entry = colBypass->getSceneBypass (scene))
                        entry->set ("bypass", value);
                }
                else
                {
                    for (int s = 0; s < colBypass->getNumItems(); ++s)
                        if (auto entry = colBypass->getSceneBypass (s))
                            entry->set ("bypass", value);
                }
            }
            else if (numValues > 1)
            {
                bool sceneMode = column.has_scenemode() && column.scenemode();
                for (int s = 0; s < numValues; ++s)
                {
                    const bool value = column.scenebypass (s).bypass();
                    sceneMode = sceneMode || value != column.scenebypass (0).bypass();
                    if (s < colBypass->getNumItems())
                        if (auto entry = colBypass->getSceneBypass (s))
                            entry->set ("bypass", value);
                }
                if (auto chain = program->getChain ((int) bypass.row()))
                    if (auto model = chain->getModel ((int) column.column()); model != nullptr && model->getNumParameters() > 0)
                        if (auto last = model->getParameter (model->getNumParameters() - 1))
                            last->setSceneMode (sceneMode);
                colBypass->setSceneMode (sceneMode);
            }
        }
    }
}

void GridMessageReceiver::applyCaptureType (program::Model& node)
{
    node.setCaptureType ({});
    const auto* repositoryModel = node.getRepositoryModel();
    if (! node.hasValidId() || repositoryModel == nullptr || ! repositoryModel->isCapture() || directoryModel == nullptr)
        return;

    const auto key = node.getCaptureKey();
    auto folders = grid::subModel (grid::subModel (directoryModel, "vcs"), "subfolders");
    auto* list = dynamic_cast<mvc::CollectionModelNode*> (folders.get());
    if (list == nullptr)
        return;

    for (const auto& folderKey : { juce::String ("local_vc_root"), juce::String ("cloud") + "-" + "2-1" })
        for (int f = 0; f < list->getNumItems(); ++f)
        {
            auto folder = list->getItemUnchecked (f);
            auto* items = dynamic_cast<mvc::CollectionModelNode*> (folder.get());
            if (items == nullptr || folder->get ("folderKey").toString() != folderKey)
                continue;
            for (int i = 0; i < items->getNumItems(); ++i)
                if (auto item = items->getItemUnchecked (i); item != nullptr && item->get ("key").toString() == key)
                {
                    node.setCaptureType (item->get ("type").toString());
                    return;
                }
        }
}
} // namespace velmo::malvor::usb
