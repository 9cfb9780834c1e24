#pragma once

#include "app/directory/DirectoryUtils.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::mvc
{
class GenericDialogViewController;
class ModelNode;
class ViewController;
} // namespace velmo::mvc

namespace velmo::layout
{
class Style;
}

namespace velmo::malvor::common
{
class DirectoryStateController;

/** What the captures and impulse-response sections' menus and windows share: the menu item
    looks, the guard of menu actions, the name rule of their edit windows, the key and close
    bindings of a dialog. Message thread. */
namespace DirectoryMediaWindows
{
    /** The current unit's directory state; null without a unit. */
    DirectoryStateController* directoryState();

    /** The "malvorMenuItem" style of the name in the controller's skin (its "Mac" variant for a
        platform style); null without a skin or such a style. */
    std::shared_ptr<const velmo::layout::Style> menuItemStyle (velmo::mvc::ViewController& controller, const char* name, bool platform = false);

    /** The action, run only while the controller still exists. */
    std::function<void()> guarded (velmo::mvc::ViewController& controller, std::function<void()> action);

    /** The name as it is stored and compared: whitespace runs cut to one character, ends trimmed. */
    juce::String cleanName (const juce::String& name);

    /** Whether an item of the folder other than the one with the key has the (cleaned) name,
        compared exactly. */
    bool isNameTaken (const std::shared_ptr<velmo::mvc::ModelNode>& folder, const juce::String& cleanedName, const juce::String& ownKey);

    /** Finds or opens, over the root, the window of the definition and name that renames the
        item: each time it is shown the pending name ("metadataEditorNextName" of the
        "directoryBrowser" model) takes the item's name and the appear function runs; "saveButton"
        is enabled for a name of four or more characters that no other item of the library root
        has (both as stored), and "nameTakenLabel", where the layout has one, shows when another
        has it. Save and Return run send with the stored name and close, only while "saveButton"
        is enabled; Cancel closes. Null when no such window could be made. */
    std::shared_ptr<velmo::mvc::GenericDialogViewController> openNameWindow (velmo::mvc::ViewController& parent, const char* definition, const char* name,
                                                                            std::shared_ptr<velmo::mvc::ModelNode> directoryBrowser,
                                                                            std::shared_ptr<velmo::mvc::ModelNode> item,
                                                                            std::function<std::shared_ptr<velmo::mvc::ModelNode>()> libraryRoot,
                                                                            std::function<void (velmo::mvc::ViewController&)> appear,
                                                                            std::function<void (const juce::String&)> send);

    /** The dialog closes asynchronously. */
    void close (velmo::mvc::ViewController& dialog);

    /** A text of the item, empty when it has no such property. */
    juce::String textOf (const velmo::mvc::ModelNode* item, const char* name);
    bool flagOf (const velmo::mvc::ModelNode* item, const char* name);

    /** The folder's name as the delete windows show it: its "folderName", else its node name. */
    juce::String folderDisplayName (const std::shared_ptr<velmo::mvc::ModelNode>& folder);

    /** The pairs of the folder and each item, in order. */
    std::vector<DirectoryUtils::FolderModelPair> pairsOf (const std::shared_ptr<velmo::mvc::ModelNode>& folder,
                                                          const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& items);
} // namespace DirectoryMediaWindows
} // namespace velmo::malvor::common
