/*
 * Supplies the rename dialog and the small lookups that directory menus and windows build on.
 * openNameWindow does the main work: it finds or creates a modal, then wires a check, an appear
 * callback and a save action around one shared value, the browser model's
 * "metadataEditorNextName". The check turns that value into the enabled state of "saveButton", and
 * saving tests the button before it hands the cleaned value to the caller. The other functions
 * keep no state and answer null, empty or false when the model, skin or controller they need is
 * absent.
 */
#include "app/ui/directory/DirectoryMediaWindows.h"

#include "app/core/RepeatedWhitespace.h"
#include "app/state/MainStateController.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"
#include "velmo_mvc_controllers/controls/WidgetControlBase.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::malvor::common::DirectoryMediaWindows
{
DirectoryStateController* directoryState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

std::shared_ptr<const velmo::layout::Style> menuItemStyle (velmo::mvc::ViewController& controller, const char* name, bool platform)
{
    auto* factory = controller.getManager().getLayoutFactory();
    // Asked for on every call, so the style follows whichever skin the manager holds now.
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    if (skin == nullptr)
        return nullptr;
    return platform ? skin->getPlatformStyle ("malvorMenuItem", name) : skin->getStyle ("malvorMenuItem", name);
}

std::function<void()> guarded (velmo::mvc::ViewController& controller, std::function<void()> action)
{
    // Does not keep the controller alive: a menu choice made after its end does nothing, where the
    // action could otherwise use dangling captures. A controller that no shared_ptr owns yields an
    // expired pointer, so its action would never run.
    std::weak_ptr<velmo::mvc::ViewController> alive (controller.weak_from_this());
    return [alive, action]
    {
        if (! alive.expired() && action)
            action();
    };
}

// Runs are cut before the ends are trimmed: "  My   Amp " becomes " My Amp ", then "My Amp".
juce::String cleanName (const juce::String& name) { return removeRepeatedWhitespace (name).trim(); }

bool isNameTaken (const std::shared_ptr<velmo::mvc::ModelNode>& folder, const juce::String& cleanedName, const juce::String& ownKey)
{
    // A null folder and a node that is no collection both fail the cast and count as having no
    // conflict.
    auto items = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (folder);
    if (items == nullptr)
        return false;
    // The key test lets an item keep its own name. The comparison is case-sensitive, so "Lead" and
    // "lead" can stand side by side.
    for (const auto& item : items->getItems())
        if (item != nullptr && textOf (item.get(), "name") == cleanedName && textOf (item.get(), "key") != ownKey)
            return true;
    return false;
}

std::shared_ptr<velmo::mvc::GenericDialogViewController> openNameWindow (velmo::mvc::ViewController& parent, const char* definition, const char* name,
                                                                        std::shared_ptr<velmo::mvc::ModelNode> browser, std::shared_ptr<velmo::mvc::ModelNode> item,
                                                                        std::function<std::shared_ptr<velmo::mvc::ModelNode>()> libraryRoot,
                                                                        std::function<void (velmo::mvc::ViewController&)> appear,
                                                                        std::function<void (const juce::String&)> send)
{
    using Dialog = velmo::mvc::ViewController;
    // Refused before a child is created, so no unwired window is left behind and the lambdas below
    // can use browser untested.
    if (browser == nullptr || item == nullptr)
        return nullptr;
    auto dialog = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (
        parent.getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withDefinition (definition).withName (name).asModal()));
    if (dialog == nullptr)
        return nullptr;
    // The dialog stores the callbacks made below; a shared pointer to it inside them would be a
    // cycle that keeps it alive for good.
    std::weak_ptr<velmo::mvc::GenericDialogViewController> weak (dialog);
    const auto checkName = [weak, browser, item, libraryRoot]
    {
        auto shown = weak.lock();
        if (shown == nullptr || ! shown->isViewLoaded())
            return;
        const auto cleaned = cleanName (browser->get ("metadataEditorNextName").toString());
        // libraryRoot is called on each check, so the name is compared with the items present at
        // that moment. Without the function no name counts as taken.
        const bool taken = libraryRoot != nullptr && isNameTaken (libraryRoot(), cleaned, textOf (item.get(), "key"));
        // The length is that of the cleaned name: "  ab  " has six characters but cleans to two
        // and leaves the button disabled, while "Lead" has four and enables it.
        if (auto save = shown->getComponent ("saveButton"))
            save->setEnabled (! taken && cleaned.length() >= 4);
        if (auto warning = shown->getComponent ("nameTakenLabel"))
            warning->setVisible (taken);
    };
    dialog->setAppearCallback ([weak, browser, item, appear, checkName] (Dialog&)
    {
        auto shown = weak.lock();
        if (shown == nullptr)
            return;
        // Replaces whatever an earlier rename left in the shared property, and does so before
        // appear and checkName, which may read it.
        browser->set ("metadataEditorNextName", textOf (item.get(), "name"));
        if (! shown->isViewLoaded())
            return;
        if (appear)
            appear (*shown);
        // Last, so that the button and label also reflect changes made by appear.
        checkName();
    });
    const auto save = [browser, send] (Dialog& shown)
    {
        // Return reaches this lambda without going through the button, so the enabled state has to
        // be tested here too.
        auto button = shown.isViewLoaded() ? shown.getComponent ("saveButton") : nullptr;
        if (button == nullptr || ! button->isEnabled())
            return;
        if (send)
            send (cleanName (browser->get ("metadataEditorNextName").toString()));
        close (shown);
    };
    dialog->setButtonAction ("cancelButton", close);
    dialog->addKeyPressAction (velmo::mvc::GenericDialogViewController::KeyPressSpec { juce::KeyPress::returnKey, 0 }, save);
    dialog->setButtonAction ("saveButton", save);
    // Ties checkName to the pending name, so the button and label keep up with edits made after
    // the window has appeared.
    dialog->addControl (std::make_shared<velmo::mvc::PropertyControl> (*dialog, browser, "metadataEditorNextName", checkName, 5));
    return dialog;
}

void close (velmo::mvc::ViewController& dialog) { dialog.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly); }

juce::String textOf (const velmo::mvc::ModelNode* item, const char* name)
{
    return item != nullptr && item->hasProperty (name) ? item->get (name).toString() : juce::String();
}

bool flagOf (const velmo::mvc::ModelNode* item, const char* name) { return item != nullptr && item->hasProperty (name) && item->get<bool> (name); }

juce::String folderDisplayName (const std::shared_ptr<velmo::mvc::ModelNode>& folder)
{
    if (folder == nullptr)
        return {};
    const auto name = textOf (folder.get(), "folderName");
    // A "folderName" that exists but is empty falls back to the node name just like a missing one.
    return name.isNotEmpty() ? name : folder->getName();
}

std::vector<DirectoryUtils::FolderModelPair> pairsOf (const std::shared_ptr<velmo::mvc::ModelNode>& folder,
                                                      const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& items)
{
    std::vector<DirectoryUtils::FolderModelPair> pairs;
    // Null items are paired as well, so the result has as many entries as the input and the same
    // positions.
    for (const auto& item : items)
        pairs.push_back ({ folder, item });
    return pairs;
}
} // namespace velmo::malvor::common::DirectoryMediaWindows
