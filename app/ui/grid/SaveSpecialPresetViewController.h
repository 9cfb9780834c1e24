#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <functional>
#include <memory>
#include <optional>

namespace velmo::mvc
{
class ModelNode;
class GenericDialogViewController;
} // namespace velmo::mvc

namespace velmo::malvor
{
namespace modelRepo
{
    class Model;
}
namespace program
{
    class Model;
}
} // namespace velmo::malvor

namespace velmo::malvor::common
{
class MainStateController;

/** The modal dialog that saves a block's current parameters, or the I/O settings or the global
    EQ, as a stored special preset of the unit (mode 0), or renames a stored one (mode 1). It
    suggests the stored names that contain what is typed, asks before overwriting, and closes
    itself once done, when another preset is loaded, when the slot's block changes its model or
    when the edited preset is deleted. It also gives the overwrite and delete questions the main
    view asks for special presets. Message thread. */
class SaveSpecialPresetViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "saveSpecialPresetViewController";
    static constexpr const char* defaultChildDefinition = "saveSpecialPresetViewController.xml";

    enum Mode
    {
        saveMode = 0,
        renameMode = 1
    };

    struct ControllerData
    {
        MainStateController* mainState = nullptr;
    };

    struct OverwritePresetData
    {
        int modelId = 0;
        juce::String name;
        bool isDefault = false;
        std::optional<IndexPath> slot;
    };

    struct DeletePresetData
    {
        std::shared_ptr<velmo::mvc::ModelNode> preset;
    };

    using BaseMalvorViewController::BaseMalvorViewController;
    ~SaveSpecialPresetViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;

    void setModelAndSlot (int modelId, std::optional<IndexPath> slot);
    void setEditedPreset (const std::shared_ptr<velmo::mvc::ModelNode>& preset, std::optional<IndexPath> slot);
    void setMode (int newMode);

    int getMode() const noexcept { return mode; }
    int getModelId() const noexcept { return modelId; }
    const juce::String& getPresetName() const noexcept { return presetName; }
    /** The names the suggestion row shows, in its order. */
    const juce::StringArray& getSuggestions() const noexcept { return suggestions; }

    /** "Virtual Device", "I/O Settings", "Global EQ", "Velmo Capture" or "Velmo Capture 2". */
    static juce::String getKindName (int modelId);

    static std::shared_ptr<velmo::mvc::GenericDialogViewController> showOverwriteConfirmation (velmo::mvc::ViewController& parent,
                                                                                              const ControllerData& controllers,
                                                                                              const OverwritePresetData& data,
                                                                                              std::function<void()> onConfirmed,
                                                                                              std::function<void()> onCancelled);
    std::shared_ptr<velmo::mvc::GenericDialogViewController> showRenameConfirmation (std::function<void()> onConfirmed,
                                                                                    std::function<void()> onCancelled);
    static std::shared_ptr<velmo::mvc::GenericDialogViewController> showDeleteConfirmation (velmo::mvc::ViewController& parent,
                                                                                           const ControllerData& controllers, int modelId,
                                                                                           const DeletePresetData& data);

    /** Id stem of the suggestion buttons: "suggestion0", "suggestion1", ... */
    static constexpr const char* suggestionIdStem = "suggestion";

private:
    std::shared_ptr<program::Model> getEditedSlotModel() const;
    std::shared_ptr<modelRepo::Model> getRepositoryModel() const;
    void connectToPresetModel();
    static void closeDialogWhenSlotModelChanges (const std::shared_ptr<velmo::mvc::ViewController>& dialog,
                                                 const std::shared_ptr<program::Model>& block);
    void observeEditedPresetForDeletion (const std::shared_ptr<velmo::mvc::ModelNode>& preset);

    void registerSaveCurrentParametersActions();
    void registerRenameActions();
    void saveCurrentParameters();
    void renameOrAsk();
    void saveAsNewPreset();
    void renameEditedPreset();
    bool isNameValid() const;
    bool isSaveAsDefault() const;
    void updateSuggestions();
    void removeSuggestionButtons();
    void addSuggestionButton (const juce::String& name, const juce::Font& font);
    void updateSaveButton();
    void collapseSuggestionsRow();
    void updateNamePlaceholder();

    IndexPath editedSlot { -1, -1 };
    bool hasSlot = false;
    int modelId = 0;
    juce::String presetName;
    std::weak_ptr<velmo::mvc::ModelNode> editedPreset;
    int mode = saveMode;
    juce::StringArray suggestions;
    int numSuggestionButtons = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveSpecialPresetViewController)
};
} // namespace velmo::malvor::common
