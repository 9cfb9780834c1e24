#pragma once

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

#include "Preset.pb.h"

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::program
{
class Program;
class Chain;
class Model;
class ColBypass;
} // namespace velmo::malvor::program

namespace velmo::malvor::usb
{
/** The unit's changes of the loaded preset, as partial presets addressed by chain row and
    slot column, written into the grid's program. Slot-level changes (a model placed or
    removed) are posted for the grid state controller between
    "willChangePresetModelsNotification" and "didChangePresetModelsNotification", which
    always come as a pair; stomp assignments are posted one by one.

    A message naming a chain the program lacks, a column or scene outside 0 to 7, or a stomp
    switch outside the program's eight is logged and ignored as a whole. */
class GridMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::GridMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit GridMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}
    ~GridMessageReceiver() override;

protected:
    int handleParsedMessage (const malvor_protobuf_v2::GridMessage& message) override;

private:
    enum class Bracket
    {
        none,
        change,
        removal
    };

    bool lookUpModels();
    /** Empty when every number the preset names is in range, else what is not. */
    juce::String findOutOfRange (const ::BinaryPreset& preset) const;
    void openBracket (Bracket kind);

    void applyRemoval (const ::BinaryPreset& preset);
    void applyUpdate (const malvor_protobuf_v2::GridMessage& message);
    void applyChain (const ::Chain& message, program::Chain& chain, std::uint32_t row);
    void applyModel (const ::Model& message, program::Chain& chain, std::uint32_t row);
    void applyParameters (const ::Model& message, program::Model& node, program::ColBypass* colBypass);
    void applyParameter (const ::Param& message, program::Model& node, int index, program::ColBypass* colBypass);
    void applyBlockExpression (const ::Model& message, program::Model& node);
    void applyBypasses (const ::BinaryPreset& preset);
    void applyCaptureType (program::Model& node);

    int selectedScene() const;
    bool isSelectedSlot (std::uint32_t row, std::uint32_t column) const;

    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> gridModel, directoryModel;
    std::shared_ptr<program::Program> program;

    bool fromRequest = false;
    bool meterUpdate = false;
    bool auditionActive = false;
    bool auditionThisSlot = false;
    bool selectedSlotReplaced = false;
    Bracket bracket = Bracket::none;
};
} // namespace velmo::malvor::usb
