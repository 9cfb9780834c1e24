#pragma once

#include "app/ui/layout/MalvorNameInputFilter.h"
#include "app/ui/shell/MalvorDialogViewController.h"

#include <map>
#include <memory>
#include <set>

namespace velmo::mvc
{
class CollectionModelNode;
class ListModelNode;
class ModelNode;
} // namespace velmo::mvc

namespace velmo::layout
{
class TextEditor;
}

namespace velmo::malvor::common
{
/** The window in which several presets, captures or impulse responses are renamed at once:
    three modes (a new name with a counting token, match and replace, text around the current
    name), a live preview, the characters left, a warning when new names are taken, the
    preferred instrument and capture type for all items, and one file update to the unit on
    "Save". All its state lives in the "directoryBrowser" model and in the edited items of its
    "editedModels" list; the opening section fills them. Message thread. */
class DirectoryBulkRenameViewController final : public MalvorDialogViewController,
                                                public juce::ListBoxModel
{
public:
    static constexpr const char* defaultChildType = "directoryBulkRenameViewController";

    /** Rename modes of "selectedBulkEditMode". */
    enum Mode
    {
        rename = 1,
        match = 2,
        currentName = 3
    };

    static constexpr const char* increasingIndexToken = "*nN";
    static constexpr const char* decreasingIndexToken = "*Nn";
    static constexpr const char* currentNameToken = "*[...]";
    static constexpr int shortestName = 4;
    static constexpr int warningHeight = 71;
    static constexpr int impulseResponseWindowHeight = 494;

    /** The input filter of the three fields that carry tokens: the name characters without a
        length limit of their own, no edit that would leave a non-empty text without the
        mode's token, and no more typed characters than are left. */
    class BulkRenameRestriction : public layout::MalvorNameInputFilter
    {
    public:
        explicit BulkRenameRestriction (std::shared_ptr<velmo::mvc::ModelNode> directoryBrowser);
        ~BulkRenameRestriction() override;

        juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override;

    private:
        std::shared_ptr<velmo::mvc::ModelNode> directoryBrowserModel;
    };

    DirectoryBulkRenameViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                       const juce::String& viewFile);
    DirectoryBulkRenameViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                       const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectoryBulkRenameViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewWillUnload() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;

    // ---- naming rules ----
    /** Recomputes "newName", "duplicate" and "canBeRenamed" of every edited item. */
    void computeNewNames();
    /** Recomputes "bulkEditCharactersLeft". */
    void computeCharactersLeft();
    /** Whether the current mode's input is given. */
    bool hasRenameInput() const;
    /** Whether a new name that differs from the item's name is taken in the comparison folder. */
    bool hasNameConflicts() const;
    /** The text without every "*nN", "*Nn" and "*[...]". */
    static juce::String removeTokens (const juce::String& text);
    /** Whether Backspace or Delete may act on the field: the text it would leave passes the
        test. Other keys always may. */
    static bool checkTokenDeletion (const juce::TextEditor& field, const juce::KeyPress& key,
                                    const std::function<bool (const juce::String&)>& test);
    /** The longest name of the file type: presets 20, impulse responses 60, captures 32; none
        for another type. */
    static std::optional<int> getNameLengthLimit (int fileType);

    // ---- window ----
    /** The runs since the last commit; the model's mode, texts and items drive everything. */
    void refreshPreview();
    void updateModeViews (int mode);
    void updateCharacterCount();
    void updateSaveButton (int charactersLeft);
    void updateConflictWarning (bool show);
    /** Sets the flag on every edited item from the chosen entry's "canUpdate". */
    void setUpdateFlags (const juce::String& flagName, const juce::String& sourceProperty);
    /** One file update of every edited item to the unit, then closes. */
    void commitRenaming();

    /** The items' folder whose names count as taken. */
    std::shared_ptr<velmo::mvc::CollectionModelNode> getComparisonFolder() const { return comparisonFolder; }
    int getFileType() const noexcept { return fileType; }

    // ---- juce::ListBoxModel ----
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int, const juce::MouseEvent&) override {}

    /** The preview row of an item as coloured runs (palette indices), as the list draws it. */
    std::vector<std::pair<juce::String, int>> getPreviewRuns (int row) const;

private:
    std::shared_ptr<velmo::mvc::ListModelNode> getEditedModels() const;
    int getMode() const;
    juce::String text (const char* property) const;
    int limit() const;
    std::shared_ptr<velmo::layout::TextEditor> editor (const char* name) const;
    void showInEditor (const char* name, const juce::String& text, std::optional<int> caret = std::nullopt) const;
    std::optional<int> metadataValueOf (const juce::String& property) const;
    void readFileType();
    /** The conflict warning's second line names the kind of item the window renames. */
    void nameRenamedItemsInWarning();
    /** A new name given twice in this run, or (with the folder) taken in the comparison folder. */
    bool hasConflicts (bool withFolder) const;
    /** The names of the comparison folder's items. */
    std::set<juce::String> takenNames() const;

    std::shared_ptr<velmo::mvc::ModelNode> directoryBrowserModel;
    BulkRenameRestriction restriction;
    std::shared_ptr<velmo::mvc::CollectionModelNode> comparisonFolder;
    int fileType = -1;
    bool editingCaptures = false;
    bool editingImpulseResponses = false;
    bool editingPresets = false;
    bool replaceFieldFocused = false;
    std::map<int, int> maxNameLengths { { 0, 20 }, { 2, 32 }, { 1, 60 } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryBulkRenameViewController)
};
} // namespace velmo::malvor::common
