#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"

#include <optional>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** The "Edit Preset Details" window: the name and preferred instrument of one preset or
    plug-in preset of the unit, its date added, "Save" and "Save and Edit Next". Everything it
    shows lives in the "directoryBrowser" model ("metadataEditor…"), which the opening section
    fills; the change goes to the unit through EditPresetTask. A name taken by another saved
    preset of the folder is overwritten only after the user agrees, and the rename is sent only
    once the unit reports the other preset deleted. Message thread. */
class DirectoryPresetEditWindowViewController final : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "directoryPresetEditWindowViewController";
    static constexpr const char* definitionName = "directoryPresetEditWindowViewController.xml";
    static constexpr const char* windowName = "editPresetsView";

    using MalvorDialogViewController::MalvorDialogViewController;
    ~DirectoryPresetEditWindowViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

    /** Fills the name, instrument and date from "metadataEditorCurrentModel" and sets the buttons. */
    void populateFields();
    /** Whether a next item exists ("metadataEditorHasMoreItems") and the two save buttons. */
    void setupEditPresetMetadataWindowButtons();
    /** Saves the name and instrument; asks first when another saved preset has the name. */
    void performSave (bool editNext);
    /** The item after the current one that "Save and Edit Next" moves to: in the plug-in
        presets section for a plug-in preset, else the next saved preset of the presets section. */
    std::shared_ptr<velmo::mvc::ModelNode> findNextItem (const std::shared_ptr<velmo::mvc::ModelNode>& current) const;

    /** "DATE ADDED: " and the date ("MAR 05, 2024", local time), or "--" up to 1970. */
    static juce::String formatDateAdded (juce::int64 millisecondsSince1970);
    /** The name as it is stored: whitespace runs cut to one character, the ends trimmed. */
    static juce::String cleanName (const juce::String& name);
    /** Whether the rename is waiting for the unit to report the clashing preset deleted. */
    bool isWaitingForDeletion() const noexcept { return pendingOverwrite.has_value(); }

private:
    struct PendingOverwrite
    {
        juce::String clashingKey;
        bool editNext = false;
    };

    std::shared_ptr<velmo::mvc::ModelNode> currentItem() const;
    std::shared_ptr<velmo::mvc::ModelNode> findClashingItem (const velmo::mvc::ModelNode& item, const juce::String& name, bool& folderFound) const;
    void overwrite (const std::shared_ptr<velmo::mvc::ModelNode>& item, const std::shared_ptr<velmo::mvc::ModelNode>& clashing, bool editNext);
    /** Sends the edit and, for the unit's current plug-in preset, its new path; false when the
        name may not be sent. */
    bool sendEdit (const std::shared_ptr<velmo::mvc::ModelNode>& item, const juce::String& name);
    void finishSave (bool editNext);
    void updateSaveButtons();
    void onItemsDeleted (const juce::var& keys);

    std::shared_ptr<velmo::mvc::ModelNode> directoryBrowserModel;
    std::optional<PendingOverwrite> pendingOverwrite;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryPresetEditWindowViewController)
};
} // namespace velmo::malvor::common
