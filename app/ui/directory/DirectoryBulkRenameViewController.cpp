#include "app/ui/directory/DirectoryBulkRenameViewController.h"

#include "app/core/RepeatedWhitespace.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/BoundsShiftingSiblings.h"
#include "velmo_layout/ListBox.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <set>

namespace velmo::malvor::common
{
namespace
{
constexpr int grey = 10, white = 14, green = 16, red = 23;

bool hasNonWhitespace (const juce::String& text) { return text.containsNonWhitespaceChars(); }

juce::String clean (const juce::String& text) { return removeRepeatedWhitespace (text).trim(); }

bool hasIndexToken (const juce::String& text)
{
    return text.contains (DirectoryBulkRenameViewController::increasingIndexToken)
           || text.contains (DirectoryBulkRenameViewController::decreasingIndexToken);
}

juce::String padded (int number, int width) { return juce::String (number).paddedLeft ('0', width); }

/** The index's digits in a run over that many items: two, three from 100 on. */
int indexWidth (int count) { return count > 99 ? 3 : 2; }

/** Non-overlapping occurrences of the text, from the left. */
int countOccurrences (const juce::String& text, const juce::String& part)
{
    if (part.isEmpty())
        return 0;
    int count = 0;
    for (int at = text.indexOf (part); at >= 0; at = text.indexOf (at + part.length(), part))
        ++count;
    return count;
}

std::shared_ptr<velmo::mvc::ModelNode> fileModelOf (const velmo::mvc::ModelNode& edited)
{
    return velmo::mvc::PropertyTypeModel::getNode (edited.get ("fileModel"));
}

juce::String currentNameOf (const velmo::mvc::ModelNode& edited)
{
    const auto file = fileModelOf (edited);
    return file != nullptr ? file->get ("name").toString() : juce::String();
}

bool flag (const velmo::mvc::ModelNode& node, const char* property)
{
    const auto value = node.get (property);
    return ! value.isVoid() && static_cast<bool> (value);
}

int intOf (const velmo::mvc::ModelNode* node, const char* property, int fallback)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return value.isVoid() ? fallback : static_cast<int> (value);
}
} // namespace

//==============================================================================
DirectoryBulkRenameViewController::BulkRenameRestriction::BulkRenameRestriction (std::shared_ptr<velmo::mvc::ModelNode> directoryBrowser)
    : MalvorNameInputFilter (baseCharacters, 0), directoryBrowserModel (std::move (directoryBrowser))
{
}

DirectoryBulkRenameViewController::BulkRenameRestriction::~BulkRenameRestriction() = default;

juce::String DirectoryBulkRenameViewController::BulkRenameRestriction::filterNewText (juce::TextEditor& editor, const juce::String& newInput)
{
    const int mode = intOf (directoryBrowserModel.get(), "selectedBulkEditMode", rename);
    const auto insertion = MalvorNameInputFilter::filterNewText (editor, newInput);

    auto selection = editor.getHighlightedRegion();
    if (selection.isEmpty())
        selection = juce::Range<int>::emptyRange (editor.getCaretPosition());
    const auto current = editor.getText();
    const auto after = current.substring (0, selection.getStart()) + insertion + current.substring (selection.getEnd());

    if (mode == rename && after.isNotEmpty() && ! hasIndexToken (after))
        return editor.getHighlightedText();
    if (mode == currentName && after.isNotEmpty() && ! after.contains (currentNameToken))
        return editor.getHighlightedText();

    const auto leftValue = directoryBrowserModel != nullptr ? directoryBrowserModel->get ("bulkEditCharactersLeft") : juce::var();
    if (leftValue.isVoid() || static_cast<int> (leftValue) <= 0)
        return {};
    const int left = static_cast<int> (leftValue);
    if (left == 1 && mode == match && current.endsWithChar (' '))
        return {};
    return insertion.length() > left ? insertion.substring (0, left) : insertion;
}

//==============================================================================
DirectoryBulkRenameViewController::DirectoryBulkRenameViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : MalvorDialogViewController (manager, parent, identifier, viewFile),
      directoryBrowserModel (getCurrentMainModelNode ("directoryBrowser")),
      restriction (directoryBrowserModel)
{
    readFileType();
}

DirectoryBulkRenameViewController::DirectoryBulkRenameViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MalvorDialogViewController (manager, parent, identifier, viewFile, std::move (definition)),
      directoryBrowserModel (getCurrentMainModelNode ("directoryBrowser")),
      restriction (directoryBrowserModel)
{
    readFileType();
}

DirectoryBulkRenameViewController::~DirectoryBulkRenameViewController()
{
    // The fields do not own the filter; take it away before the fields outlive it.
    for (auto* name : { "renameTextEditor", "renameStringTextEditor", "renameCurrentNameTextEditor" })
        if (auto field = editor (name))
            if (field->getInputFilter() == &restriction)
                field->setInputFilter (nullptr, false);
}

void DirectoryBulkRenameViewController::readFileType()
{
    fileType = intOf (directoryBrowserModel.get(), "editedFileType", 0);
    editingCaptures = fileType == 2;
    editingImpulseResponses = fileType == 1;
    editingPresets = fileType == 0;
}

//==============================================================================
std::optional<int> DirectoryBulkRenameViewController::getNameLengthLimit (int type)
{
    static const std::map<int, int> limits { { 0, 20 }, { 2, 32 }, { 1, 60 } };
    const auto found = limits.find (type);
    return found != limits.end() ? std::optional<int> (found->second) : std::nullopt;
}

int DirectoryBulkRenameViewController::limit() const
{
    const auto found = maxNameLengths.find (fileType);
    return found != maxNameLengths.end() ? found->second : 0;
}

std::shared_ptr<velmo::mvc::ListModelNode> DirectoryBulkRenameViewController::getEditedModels() const
{
    return directoryBrowserModel != nullptr ? directoryBrowserModel->getSubModel<velmo::mvc::ListModelNode> ("editedModels") : nullptr;
}

int DirectoryBulkRenameViewController::getMode() const { return intOf (directoryBrowserModel.get(), "selectedBulkEditMode", rename); }

juce::String DirectoryBulkRenameViewController::text (const char* property) const
{
    return directoryBrowserModel != nullptr ? directoryBrowserModel->get (property).toString() : juce::String();
}

juce::String DirectoryBulkRenameViewController::removeTokens (const juce::String& text)
{
    return text.replace (increasingIndexToken, {}).replace (decreasingIndexToken, {}).replace (currentNameToken, {});
}

//==============================================================================
std::set<juce::String> DirectoryBulkRenameViewController::takenNames() const
{
    std::set<juce::String> taken;
    if (comparisonFolder != nullptr)
        for (const auto& item : comparisonFolder->getItems())
            if (item != nullptr)
                taken.insert (item->get ("name").toString());
    return taken;
}

void DirectoryBulkRenameViewController::computeNewNames()
{
    auto list = getEditedModels();
    if (list == nullptr)
        return;

    const bool knownType = maxNameLengths.count (fileType) != 0;
    const int maximum = limit();
    const int mode = getMode();
    const auto matchString = text ("matchString"), replaceString = text ("replaceString");
    const auto renameString = text ("renameString"), currentNameString = text ("currentNameString");
    const int count = list->getNumItems();
    const int width = indexWidth (count);
    int counter = 1;

    const auto taken = takenNames();
    // New names already given to earlier items of this run.
    std::set<juce::String> given;

    for (const auto& edited : list->getItems())
    {
        if (edited == nullptr)
            continue;
        const auto current = currentNameOf (*edited);
        auto candidate = current;
        bool eligible = false;

        if (mode == match)
        {
            eligible = matchString.isNotEmpty() && current.contains (matchString);
            if (eligible)
                candidate = clean (current.replace (matchString, replaceString));
        }
        else if (mode == currentName)
        {
            eligible = currentNameString.contains (currentNameToken);
            if (eligible)
                candidate = clean (currentNameString.replace (currentNameToken, current));
        }
        else
        {
            eligible = true;
            if (hasNonWhitespace (removeTokens (renameString)))
            {
                if (renameString.contains (increasingIndexToken))
                    candidate = clean (renameString.replace (increasingIndexToken, padded (counter, width)));
                else if (renameString.contains (decreasingIndexToken))
                    candidate = clean (renameString.replace (decreasingIndexToken, padded (count + 1 - counter, width)));
                else
                    candidate = clean (renameString);
            }
            ++counter;
        }

        // An unknown file type has no limit: nothing is renamed.
        eligible = eligible && knownType;
        const int length = candidate.length();
        bool canBeRenamed = eligible && hasNonWhitespace (candidate) && length >= shortestName && length <= maximum && candidate != current;
        const auto newName = eligible && length <= maximum ? candidate : current;
        edited->set<juce::String> ("newName", newName);

        bool duplicate = false;
        if (newName != current)
            duplicate = taken.count (newName) != 0 || given.count (newName) != 0;
        if (duplicate)
            canBeRenamed = false;
        else if (canBeRenamed)
            given.insert (newName);

        edited->set ("duplicate", duplicate);
        edited->set ("canBeRenamed", canBeRenamed);
    }
}

void DirectoryBulkRenameViewController::computeCharactersLeft()
{
    if (directoryBrowserModel == nullptr)
        return;
    const int maximum = limit();
    const int mode = getMode();
    int left = 0;

    if (maxNameLengths.count (fileType) == 0)
        left = 0;
    else if (mode == rename)
    {
        // The index counts at the width it is written with, so that a text with room left
        // gives names within the limit.
        auto list = getEditedModels();
        const auto index = padded (0, indexWidth (list != nullptr ? list->getNumItems() : 0));
        left = maximum - text ("renameString").replace (increasingIndexToken, index).replace (decreasingIndexToken, index).length();
    }
    else if (mode == match)
    {
        const auto matchString = text ("matchString"), replaceString = text ("replaceString");
        left = maximum;
        if (matchString.isNotEmpty())
        {
            std::shared_ptr<velmo::mvc::ModelNode> chosen;
            int chosenLength = -1;
            if (auto list = getEditedModels())
                for (const auto& edited : list->getItems())
                {
                    if (edited == nullptr)
                        continue;
                    const int length = edited->get ("newName").toString().length();
                    if (length > chosenLength && currentNameOf (*edited).contains (matchString))
                    {
                        chosen = edited;
                        chosenLength = length;
                    }
                }
            if (chosen != nullptr)
            {
                const auto name = currentNameOf (*chosen);
                const int k = countOccurrences (name, matchString);
                left = maximum - (name.length() + k * (replaceString.length() - matchString.length()));
            }
        }
    }
    else if (mode == currentName)
    {
        juce::String longest (" ");
        if (auto list = getEditedModels())
            for (const auto& edited : list->getItems())
                if (edited != nullptr && edited->get ("newName").toString().length() > longest.length())
                    longest = edited->get ("newName").toString();
        left = maximum - longest.length();
        if (left == 1)
            left = text ("currentNameString").endsWithChar (' ') ? 0 : 1;
    }

    directoryBrowserModel->set ("bulkEditCharactersLeft", left);
}

bool DirectoryBulkRenameViewController::hasRenameInput() const
{
    switch (getMode())
    {
        case rename: return hasNonWhitespace (removeTokens (text ("renameString")));
        case currentName: return removeTokens (text ("currentNameString")).isNotEmpty();
        default: return text ("matchString").isNotEmpty() && hasNonWhitespace (text ("replaceString"));
    }
}

bool DirectoryBulkRenameViewController::hasNameConflicts() const { return hasConflicts (getMode() != match); }

bool DirectoryBulkRenameViewController::hasConflicts (bool withFolder) const
{
    auto list = getEditedModels();
    if (list == nullptr)
        return false;

    const auto taken = withFolder ? takenNames() : std::set<juce::String>();

    std::set<juce::String> given;
    for (const auto& edited : list->getItems())
    {
        if (edited == nullptr)
            continue;
        const auto newName = edited->get ("newName").toString();
        if (newName == currentNameOf (*edited))
            continue;
        if (taken.count (newName) != 0 || given.count (newName) != 0)
            return true;
        if (flag (*edited, "canBeRenamed"))
            given.insert (newName);
    }
    return false;
}

bool DirectoryBulkRenameViewController::checkTokenDeletion (const juce::TextEditor& field, const juce::KeyPress& key,
                                                            const std::function<bool (const juce::String&)>& test)
{
    const int code = key.getKeyCode();
    if (code != juce::KeyPress::backspaceKey && code != juce::KeyPress::deleteKey)
        return true;

    const auto current = field.getText();
    const auto selection = field.getHighlightedRegion();
    juce::String remaining;
    if (! selection.isEmpty())
        remaining = current.substring (0, selection.getStart()) + current.substring (selection.getEnd());
    else
    {
        const int caret = field.getCaretPosition();
        const int removed = code == juce::KeyPress::backspaceKey ? juce::jmax (0, caret - 1) : caret;
        remaining = removed < current.length() ? current.substring (0, removed) + current.substring (removed + 1) : current;
    }
    return test == nullptr || test (remaining);
}

//==============================================================================
std::shared_ptr<velmo::layout::TextEditor> DirectoryBulkRenameViewController::editor (const char* name) const
{
    return isViewLoaded() ? getView()->getTree()->getComponent<velmo::layout::TextEditor> (name) : nullptr;
}

void DirectoryBulkRenameViewController::showInEditor (const char* name, const juce::String& newText, std::optional<int> caret) const
{
    if (auto field = editor (name))
    {
        field->setText (newText, false);
        if (caret.has_value())
            field->setCaretPosition (*caret);
    }
}

void DirectoryBulkRenameViewController::registerActions()
{
    MalvorDialogViewController::registerActions();
    const auto fieldText = [this] (const char* name) {
        auto field = editor (name);
        return field != nullptr ? field->getText() : juce::String();
    };
    const auto set = [this] (const char* property, const juce::String& value) {
        if (directoryBrowserModel != nullptr)
            directoryBrowserModel->set<juce::String> (property, value);
    };

    registerAction ("changeRenameMode", [this] (const ActionArguments& arguments) {
        if (arguments.source == nullptr || directoryBrowserModel == nullptr)
            return;
        const int tag = (int) getNodeTag (*arguments.source);
        const bool changed = getMode() != tag;
        directoryBrowserModel->set ("selectedBulkEditMode", tag);
        if (! changed)
            updateModeViews (tag);
    });
    registerAction ("setReplaceString", [set, fieldText] (const ActionArguments&) { set ("replaceString", fieldText ("renameStringTextEditor")); });
    registerAction ("setCurrentNameString", [this, set, fieldText] (const ActionArguments&) {
        auto value = fieldText ("renameCurrentNameTextEditor");
        if (! value.contains (currentNameToken))
        {
            value = currentNameToken + value;
            showInEditor ("renameCurrentNameTextEditor", value);
        }
        set ("currentNameString", value);
    });
    registerAction ("setMatchString", [set, fieldText] (const ActionArguments&) { set ("matchString", fieldText ("matchStringTextEditor")); });
    registerAction ("replaceFocusGained", [this] (const ActionArguments&) {
        replaceFieldFocused = true;
        if (isViewLoaded())
            getView()->repaintAll();
    });
    registerAction ("replaceFocusLost", [this] (const ActionArguments&) {
        replaceFieldFocused = false;
        if (isViewLoaded())
            getView()->repaintAll();
    });
    registerAction ("currentNameFocusLost", [this, fieldText] (const ActionArguments&) {
        if (fieldText ("renameCurrentNameTextEditor") == currentNameToken)
            showInEditor ("renameCurrentNameTextEditor", {});
    });
    registerAction ("currentNameFocusGained", [this, fieldText] (const ActionArguments&) {
        const auto value = fieldText ("renameCurrentNameTextEditor");
        if (! value.contains (currentNameToken))
            showInEditor ("renameCurrentNameTextEditor", currentNameToken + value);
    });
    registerAction ("renameFocusGained", [this, set, fieldText] (const ActionArguments&) {
        const auto value = fieldText ("renameTextEditor");
        if (hasIndexToken (value))
            return;
        const auto shown = value + increasingIndexToken;
        showInEditor ("renameTextEditor", shown, shown.length());
        set ("renameString", shown);
    });
    registerAction ("renameFocusLost", [this, set, fieldText] (const ActionArguments&) {
        const auto value = fieldText ("renameTextEditor");
        if (value == increasingIndexToken || value == decreasingIndexToken)
        {
            showInEditor ("renameTextEditor", {});
            set ("renameString", {});
        }
    });
    registerAction ("setRenameString", [this, set, fieldText] (const ActionArguments&) {
        auto value = fieldText ("renameTextEditor");
        if (! hasIndexToken (value))
        {
            value += increasingIndexToken;
            showInEditor ("renameTextEditor", value, value.length() - 3);
        }
        set ("renameString", value);
    });
    registerAction ("addIncreasingIndex", [this, set] (const ActionArguments&) {
        const auto value = text ("renameString").replace (decreasingIndexToken, increasingIndexToken);
        set ("renameString", value);
        showInEditor ("renameTextEditor", value);
    });
    registerAction ("addDecreasingIndex", [this, set] (const ActionArguments&) {
        const auto value = text ("renameString").replace (increasingIndexToken, decreasingIndexToken);
        set ("renameString", value);
        showInEditor ("renameTextEditor", value);
    });
    registerAction ("addCurrentName", [this, set] (const ActionArguments&) {
        const auto value = text ("renameString") + currentNameToken;
        set ("renameString", value);
        showInEditor ("renameTextEditor", value);
    });
    registerAction ("commitRenaming", [this] (const ActionArguments&) { commitRenaming(); });
}

void DirectoryBulkRenameViewController::connectToModel()
{
    MalvorDialogViewController::connectToModel();
    if (directoryBrowserModel == nullptr)
        return;
    auto& browser = *directoryBrowserModel;
    registerPropertyObserver (ModelObservation::ofProperties (browser, { "renameString", "matchString", "replaceString", "currentNameString" },
                                                              [this] { refreshPreview(); }));
    registerPropertyObserver (ModelObservation::ofProperties (browser, { "selectedBulkEditMode" }, [this] {
        refreshPreview();
        updateModeViews (getMode());
    }));
    registerPropertyObserver (ModelObservation::ofProperties (browser, { "bulkEditCharactersLeft" }, [this] { updateCharacterCount(); }));
    if (editingCaptures)
        registerPropertyObserver (ModelObservation::ofProperties (browser, { "bulkMetadataEditorNextCaptureType" },
                                                                  [this] { setUpdateFlags ("updateDevice", "bulkMetadataEditorNextCaptureType"); }));
    if (editingCaptures || editingPresets)
        registerPropertyObserver (ModelObservation::ofProperties (browser, { "bulkMetadataEditorNextInstrument" },
                                                                  [this] { setUpdateFlags ("updateInstrument", "bulkMetadataEditorNextInstrument"); }));
}

void DirectoryBulkRenameViewController::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    readFileType();
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    if (directory == nullptr)
        return;
    if (editingImpulseResponses)
        comparisonFolder = directory->getLocalIRsRootFolder();
    else if (editingCaptures)
        comparisonFolder = directory->getLocalVCsRootFolder();
    else if (auto* model = main->getMainModel())
        comparisonFolder = DirectoryTraverser::findFolderItemsByKey (model->getSubModel ("directory").get(), text ("selectedPresetItem"));
}

void DirectoryBulkRenameViewController::nameRenamedItemsInWarning()
{
    // The view's text names captures; the window renames presets and impulse responses too.
    auto warning = isViewLoaded() ? getView()->getTree()->getComponent<velmo::layout::TextLabel> ("warning2") : nullptr;
    if (warning == nullptr)
        return;
    const auto items = editingPresets ? "presets" : editingImpulseResponses ? "impulse responses" : "captures";
    warning->setText (juce::String (juce::CharPointer_UTF8 ("You’ll be able to review which ")) + items
                          + juce::String (juce::CharPointer_UTF8 (" weren’t renamed due to naming conflicts with existing items.")),
                      juce::dontSendNotification);
}

void DirectoryBulkRenameViewController::viewDidAppear()
{
    MalvorDialogViewController::viewDidAppear();
    if (maxNameLengths.count (fileType) == 0)
        VELMO_LOG_ERROR ("Bulk rename of an unknown file type: " << fileType);

    nameRenamedItemsInWarning();
    updateModeViews (getMode());
    if (auto preview = isViewLoaded() ? getView()->getTree()->getComponent<velmo::layout::ListBox> ("bulkEditPreviewBox") : nullptr)
    {
        preview->setModel (this);
        preview->setRowHeight (24);
        preview->updateContent();
    }
    computeNewNames();
    computeCharactersLeft();
    updateCharacterCount();
    updateSaveButton (intOf (directoryBrowserModel.get(), "bulkEditCharactersLeft", 0));

    for (auto* name : { "renameTextEditor", "renameStringTextEditor", "renameCurrentNameTextEditor" })
        if (auto field = editor (name))
            field->setInputFilter (&restriction, false);

    const auto indexTest = [] (const juce::String& remaining) { return remaining.isEmpty() || hasIndexToken (remaining); };
    const auto nameTest = [] (const juce::String& remaining) { return remaining.isEmpty() || remaining.contains (currentNameToken); };
    if (auto field = editor ("renameTextEditor"))
        field->deleteKeyFilter = [indexTest] (const velmo::layout::TextEditor& f, const juce::KeyPress& key) { return checkTokenDeletion (f, key, indexTest); };
    if (auto field = editor ("renameCurrentNameTextEditor"))
        field->deleteKeyFilter = [nameTest] (const velmo::layout::TextEditor& f, const juce::KeyPress& key) { return checkTokenDeletion (f, key, nameTest); };
}

void DirectoryBulkRenameViewController::viewWillUnload()
{
    if (directoryBrowserModel != nullptr)
        for (auto* property : { "renameString", "matchString", "replaceString", "currentNameString" })
            directoryBrowserModel->set<juce::String> (property, {});
    if (auto list = getEditedModels())
        list->clearListItems (nullptr);
    for (auto* name : { "renameTextEditor", "renameStringTextEditor", "renameCurrentNameTextEditor" })
        if (auto field = editor (name))
            if (field->getInputFilter() == &restriction)
                field->setInputFilter (nullptr, false);
    if (auto preview = isViewLoaded() ? getView()->getTree()->getComponent<velmo::layout::ListBox> ("bulkEditPreviewBox") : nullptr)
        preview->setModel (preview.get());
    MalvorDialogViewController::viewWillUnload();
}

void DirectoryBulkRenameViewController::viewDidLayout()
{
    MalvorDialogViewController::viewDidLayout();
    if (! editingImpulseResponses || ! isViewLoaded())
        return;
    // No metadata for impulse responses: the parts below it move up into the shorter window.
    if (auto metadata = getComponent ("metadataViewSection"); metadata != nullptr && metadata->getHeight() > 0)
        velmo::layout::setBoundsShiftingSiblings (*metadata, metadata->getX(), metadata->getY(), metadata->getWidth(), 0);
    if (auto window = getComponent ("directoryBulkRenameWindow"))
    {
        const auto old = window->getBounds();
        if (old.getHeight() == impulseResponseWindowHeight)
            return;
        velmo::layout::setBoundsShiftingSiblings (*window, old.getX(), old.getY() + (old.getHeight() - impulseResponseWindowHeight) / 2, old.getWidth(),
                                                  impulseResponseWindowHeight);
    }
}

//==============================================================================
void DirectoryBulkRenameViewController::refreshPreview()
{
    computeNewNames();
    if (auto preview = isViewLoaded() ? getView()->getTree()->getComponent<velmo::layout::ListBox> ("bulkEditPreviewBox") : nullptr)
        preview->repaint();
    computeCharactersLeft();
    // Two items never take the same new name; such a clash warns whatever the input.
    updateConflictWarning ((hasNameConflicts() && hasRenameInput()) || hasConflicts (false));
    updateSaveButton (intOf (directoryBrowserModel.get(), "bulkEditCharactersLeft", 0));
}

void DirectoryBulkRenameViewController::updateModeViews (int mode)
{
    if (! isViewLoaded())
        return;
    for (int n = 1; n <= 3; ++n)
    {
        if (auto button = getView()->getTree()->getComponent<juce::Button> ("renameButton" + juce::String (n)))
            button->setToggleState (mode == n, juce::dontSendNotification);
        if (auto view = getComponent ("renameView" + juce::String (n)))
            view->setVisible (mode == n);
    }
}

void DirectoryBulkRenameViewController::updateCharacterCount()
{
    if (! isViewLoaded())
        return;
    const int left = intOf (directoryBrowserModel.get(), "bulkEditCharactersLeft", 0);
    const auto colour = layout::paletteColour (left < 1 ? red : white);
    if (auto label = getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("characterCount"))
    {
        const auto item = [colour] (const juce::String& itemText, std::int16_t style) {
            velmo::layout::MultiTextLabel::TextItem made;
            made.text = itemText;
            made.colour = colour;
            made.fontStyle = style;
            return made;
        };
        label->setTextItems ({ item ("Characters left: ", 1), item (juce::String (juce::jmax (left, 0)), 3), item ("/" + juce::String (limit()), 1) });
        label->setBounds (left < 1 ? 22 : 0, label->getY(), label->getWidth(), label->getHeight());
    }
    if (auto warning = getComponent ("characterWarning"))
        warning->setVisible (left < 1);
}

void DirectoryBulkRenameViewController::updateSaveButton (int left)
{
    auto list = getEditedModels();
    auto button = isViewLoaded() ? getComponent ("saveButton") : nullptr;
    if (list == nullptr || list->getNumItems() == 0 || button == nullptr)
        return;

    bool enabled = false;
    for (const auto& edited : list->getItems())
        if (edited != nullptr && flag (*edited, "canBeRenamed"))
            enabled = true;
    if (! enabled)
    {
        const auto first = list->getListItem (0);
        const bool metadata = first != nullptr && (flag (*first, "updateInstrument") || flag (*first, "updateDevice"));
        enabled = metadata && ! (left >= 0 && hasRenameInput());
    }
    button->setEnabled (enabled);
}

void DirectoryBulkRenameViewController::updateConflictWarning (bool show)
{
    auto warning = isViewLoaded() ? getComponent ("warningView") : nullptr;
    if (warning == nullptr)
        return;
    const int oldHeight = warning->getHeight();
    velmo::layout::setBoundsShiftingSiblings (*warning, warning->getX(), warning->getY(), warning->getWidth(), show ? warningHeight : 0);

    auto window = getComponent ("directoryBulkRenameWindow");
    if (window == nullptr)
        return;
    int height = window->getHeight();
    if (show && oldHeight <= 0)
        height += warningHeight;
    else if (! show && oldHeight > 0)
        height = juce::jmax (0, height - warningHeight);
    else
        return;

    // Through the layout's bounds, so that later layout passes keep the new height.
    const auto parent = window->getParentComponent() != nullptr ? window->getParentComponent()->getLocalBounds() : window->getBounds();
    velmo::layout::setBoundsShiftingSiblings (*window, parent.getX() + parent.getWidth() / 2 - window->getWidth() / 2,
                                              parent.getY() + parent.getHeight() / 2 - height / 2, window->getWidth(), height);
}

void DirectoryBulkRenameViewController::setUpdateFlags (const juce::String& flagName, const juce::String& sourceProperty)
{
    bool canUpdate = true;
    if (directoryBrowserModel != nullptr)
        if (const auto entry = velmo::mvc::findEnumValue (directoryBrowserModel->getPropertyDefinition (sourceProperty),
                                                          directoryBrowserModel->get (sourceProperty)))
            if (entry->properties.contains ("canUpdate"))
                canUpdate = entry->properties["canUpdate"].toString().getIntValue() != 0;

    if (auto list = getEditedModels())
        for (const auto& edited : list->getItems())
            if (edited != nullptr)
                edited->set (flagName, canUpdate);
    updateSaveButton (intOf (directoryBrowserModel.get(), "bulkEditCharactersLeft", 0));
}

std::optional<int> DirectoryBulkRenameViewController::metadataValueOf (const juce::String& property) const
{
    if (directoryBrowserModel == nullptr)
        return std::nullopt;
    const auto entry = velmo::mvc::findEnumValue (directoryBrowserModel->getPropertyDefinition (property), directoryBrowserModel->get (property));
    if (! entry.has_value() || ! entry->properties.contains ("metadataValue"))
        return std::nullopt;
    return entry->properties["metadataValue"].toString().getIntValue();
}

void DirectoryBulkRenameViewController::commitRenaming()
{
    const auto close = [this] { closeSelfNow ({}); };
    auto list = getEditedModels();
    if (list == nullptr || list->getNumItems() == 0)
        return close();
    if (maxNameLengths.count (fileType) == 0)
    {
        VELMO_LOG_ERROR ("Bulk rename of an unknown file type: " << fileType);
        return close();
    }

    auto* main = getMainStateController();
    const auto first = fileModelOf (*list->getListItem (0));
    const auto folderKey = first != nullptr ? first->get ("folderKey").toString() : juce::String();

    const auto instrument = metadataValueOf ("bulkMetadataEditorNextInstrument");
    const auto device = metadataValueOf ("bulkMetadataEditorNextCaptureType");
    std::vector<FileMessageSender::KeyAndData> files;
    for (const auto& edited : list->getItems())
    {
        const auto file = edited != nullptr ? fileModelOf (*edited) : nullptr;
        if (file == nullptr)
            continue;
        usb::FileData data;
        data.name = flag (*edited, "canBeRenamed") ? edited->get ("newName").toString() : file->get ("name").toString();
        if ((editingCaptures || editingPresets) && flag (*edited, "updateInstrument") && instrument.has_value())
            data.instrument = *instrument;
        if (editingCaptures && flag (*edited, "updateDevice") && device.has_value())
            data.device = *device;
        files.emplace_back (file->get ("key").toString(), data);
    }

    if (main != nullptr && ! files.empty())
        FileMessageSender (main->getUsbController()).updateUserFile (fileType, folderKey, files);

    if (directoryBrowserModel != nullptr)
    {
        directoryBrowserModel->set ("afterBulkEditUndoMode", true);
        if (auto selected = directoryBrowserModel->getSubModel<velmo::mvc::ListModelNode> ("selectedPaths"))
            selected->clearListItems (nullptr);
    }
    list->clearListItems (nullptr);
    close();
}

//==============================================================================
int DirectoryBulkRenameViewController::getNumRows()
{
    auto list = getEditedModels();
    return list != nullptr ? list->getNumItems() : 0;
}

std::vector<std::pair<juce::String, int>> DirectoryBulkRenameViewController::getPreviewRuns (int row) const
{
    auto list = getEditedModels();
    if (list == nullptr || ! juce::isPositiveAndBelow (row, list->getNumItems()))
        return {};
    const auto item = list->getListItem (row);
    if (item == nullptr)
        return {};
    const auto current = currentNameOf (*item);
    const auto newName = item->get ("newName").toString();
    const bool duplicate = flag (*item, "duplicate");

    switch (getMode())
    {
        case match:
        {
            const auto matchString = text ("matchString"), replaceString = text ("replaceString");
            auto shown = current;
            if (matchString.isNotEmpty() && replaceString.isNotEmpty() && current.contains (matchString))
                shown = clean (current.replace (matchString, replaceString));
            if (! hasNonWhitespace (shown) || shown.length() > limit() || duplicate)
                return { { current, red } };

            std::vector<std::pair<juce::String, int>> runs;
            juce::String composed;
            int from = 0;
            if (matchString.isNotEmpty())
                for (int at = current.indexOf (matchString); at >= 0; at = current.indexOf (from, matchString))
                {
                    runs.push_back ({ current.substring (from, at), grey });
                    const auto insertion = replaceString.isNotEmpty() ? replaceString : (replaceFieldFocused ? juce::String() : matchString);
                    runs.push_back ({ insertion, replaceString.isNotEmpty() ? green : red });
                    from = at + matchString.length();
                }
            const auto rest = current.substring (from);
            if (hasNonWhitespace (rest))
                runs.push_back ({ rest, grey });
            for (const auto& run : runs)
                composed += run.first;
            if ((replaceString.isNotEmpty() || replaceFieldFocused) && composed != newName)
                return { { newName, flag (*item, "canBeRenamed") ? green : red } };
            return runs;
        }
        case currentName:
        {
            const int at = newName.indexOf (current);
            if (current.isEmpty() || at < 0)
                return { { newName, green } };
            return { { newName.substring (0, at), green }, { current, grey }, { newName.substring (at + current.length()), green } };
        }
        default:
        {
            if (text ("renameString").isEmpty() || newName == current)
                return { { newName, grey } };
            return { { newName, duplicate ? red : green } };
        }
    }
}

void DirectoryBulkRenameViewController::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    const auto runs = getPreviewRuns (row);
    if (runs.empty())
        return;
    const auto font = velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (16.9f);
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centredLeft);
    attributed.setWordWrap (juce::AttributedString::none);
    for (const auto& [runText, colour] : runs)
        if (runText.isNotEmpty())
            attributed.append (runText, font, layout::paletteColour (colour));
    attributed.draw (g, juce::Rectangle<int> (0, 0, width, height).toFloat());
}
} // namespace velmo::malvor::common
