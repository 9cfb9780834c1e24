/*
 * Runs the settings window: a tree of sections beside the page of the selected one. The tree is
 * built from the enum values of the section property, whose extra properties give category, icons,
 * page controller and the unit types that leave the section out. Selecting an item only writes its
 * name to the model; the observer then swaps the page and marks the item, so a change from
 * elsewhere takes the same path. The tree view does not own its root item, so each path that
 * deletes the items first detaches them.
 */
#include "app/ui/settings/DeviceSettingsViewController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/state/MainStateController.h"
#include "app/ui/settings/MissingWindowLayout.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/CloudBackupMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <map>

namespace velmo::malvor::common
{
namespace
{
const juce::String sectionProperty ("selectedSettingsSection");
const juce::Identifier browserName ("deviceSettingsBrowser");

// An entry without an icon name gets no drawable, and no lookup is made for it.
std::shared_ptr<juce::Drawable> iconNamed (const juce::var& name)
{
    return name.toString().isNotEmpty() ? velmo::layout::getSharedDrawable (name.toString()) : nullptr;
}
} // namespace

// The list is split at commas and compared exactly, with case and without trimming: "Abc,Def"
// hides the section on "Def", while "Abc, Def" does not, as the second token starts with a space.
// An unknown unit type hides nothing.
bool DeviceSettingsViewController::isSectionHiddenOn (const juce::String& disabledDevices, const juce::String& deviceType)
{
    return deviceType.isNotEmpty() && juce::StringArray::fromTokens (disabledDevices, ",", "").contains (deviceType, false);
}

DeviceSettingsViewController::~DeviceSettingsViewController()
{
    // Covers a controller destroyed while its tree is still there; after viewWillUnload() has run,
    // a second release finds nothing left to free.
    releaseRootItem();
}

void DeviceSettingsViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("closeDialog", [this] (const ActionArguments&) { closeSelf (AllowClosing::TopLevelOnly); });
}

void DeviceSettingsViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    closeWindowWithoutLayout (*this, "device settings");
}

void DeviceSettingsViewController::viewWillUnload()
{
    removeAllNotificationObservers();
    // The browser widget may outlive the view (whoever holds it): it must not keep the
    // items deleted here.
    releaseRootItem();
    // The base class goes last: releaseRootItem() reaches the tree only while the view is loaded,
    // and afterwards could not detach the root.
    BaseMalvorViewController::viewWillUnload();
}

void DeviceSettingsViewController::connectToModel()
{
    if (const auto browser = browserModel())
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { sectionProperty }, [this] { updateSelectedSection(); }));

    // The backups page lists the unit's cloud backups: ask for them as the window opens.
    if (auto* usb = settingsUnitFor ("the cloud backup list request"))
        CloudBackupMessageSender (usb).readBackups();

    observeNotifications();
}

void DeviceSettingsViewController::observeNotifications()
{
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotification (notifications::closeDeviceSettingsNotification)
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) {
                                     closeSelf (AllowClosing::TopLevelOnly);
                                 }));
}

void DeviceSettingsViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    rebuildBrowser();
    // Needs the items of rebuildBrowser(), which fills the map this looks them up in.
    updateSelectedSection();
}

//==============================================================================
std::shared_ptr<velmo::mvc::ModelNode> DeviceSettingsViewController::browserModel() const
{
    return getCurrentMainModelNode ("deviceSettingsBrowser");
}

std::shared_ptr<velmo::layout::TreeView> DeviceSettingsViewController::browserView() const
{
    // The loaded check comes first, so asking for the tree before loading or after unloading gives
    // null.
    auto* tree = isViewLoaded() && getView() != nullptr ? getView()->getTree() : nullptr;
    return tree != nullptr ? tree->getComponent<velmo::layout::TreeView> (browserName) : nullptr;
}

void DeviceSettingsViewController::releaseRootItem()
{
    // The map holds plain pointers to items owned through the root, so it is emptied before the
    // root is deleted.
    sectionItems.clear();
    if (auto browser = browserView())
    {
        browser->getTreeView().forgetItems();
        browser->getTreeView().setRootItem (nullptr);
    }
    rootItem.reset();
}

void DeviceSettingsViewController::rebuildBrowser()
{
    const auto browser = browserModel();
    const auto view = browserView();
    if (browser == nullptr || view == nullptr)
    {
        VELMO_LOG_WARN ("Device settings: no " << (browser == nullptr ? "browser model" : "browser") << ", the sections are not listed");
        return;
    }

    const auto version = getCurrentMainModelNode ("version");
    const auto deviceType = version != nullptr ? version->get ("deviceType").toString() : juce::String();

    // The tree lets go of the old root before the old root goes.
    sectionItems.clear();
    auto& tree = view->getTreeView();
    tree.forgetItems();
    auto newRoot = std::make_unique<velmo::layout::LambdaTreeViewItem>();
    tree.setRootItem (newRoot.get());
    // The move deletes the previous root with all its sub-items; by now the tree already points at
    // the new one.
    rootItem = std::move (newRoot);

    // Maps a category to the item its sections go under. The empty category is the root itself, so
    // sections without a category sit at the top level with no header.
    std::map<juce::String, juce::TreeViewItem*> collectors { { juce::String(), rootItem.get() } };
    // The items' callbacks hold the model weakly, so a tree that outlives the model neither keeps
    // it alive nor writes to it.
    const std::weak_ptr<velmo::mvc::ModelNode> weakBrowser (browser);

    for (const auto& entry : velmo::mvc::getEnumValues (browser->getPropertyDefinition (sectionProperty)))
    {
        // Skipped before its category is looked at, so a category whose sections are all hidden
        // gets no header.
        if (isSectionHiddenOn (entry.properties["disabledDevices"].toString(), deviceType))
            continue;

        const auto category = entry.properties["category"].toString();
        auto collector = collectors.find (category);
        if (collector == collectors.end())
        {
            auto header = view->createHeaderItem (category, {}, false);
            // The pointer is noted before release() gives the header to the root, which owns it
            // from then on. Headers come in the order in which their first visible section is met.
            collector = collectors.emplace (category, header.get()).first;
            rootItem->addSubItem (header.release());
        }

        velmo::layout::TreeView::ItemMetadata metadata;
        // This name comes back through getUniqueName() when the item is selected and is written to
        // the model, so it must be the enum value and not the display text.
        metadata.name = entry.value.toString();
        metadata.text = entry.displayText;
        // A long section name takes a second line rather than losing its end.
        metadata.allowTwoLines = true;
        velmo::layout::TreeView::ItemDrawables drawables;
        drawables.normalIcon = iconNamed (entry.properties["icon"]);
        drawables.selectedIcon = iconNamed (entry.properties["iconOn"]);

        auto item = view->createItem (std::move (metadata), std::move (drawables));
        item->onSelectionChanged = [weakBrowser] (velmo::layout::LambdaTreeViewItem& selected, bool isNowSelected) {
            // Losing the selection also calls this. Going from one section to another therefore
            // writes once, for the new one.
            if (auto model = weakBrowser.lock(); model != nullptr && isNowSelected)
                model->set (sectionProperty, juce::var (selected.getUniqueName()));
        };
        // Keyed by the same value the model holds, which lets updateSelectedSection() go from the
        // property to the item. The pointer is taken before the parent receives the item.
        sectionItems[entry.value.toString()] = item.get();
        collector->second->addSubItem (item.release());
    }
}

// Shows the page for the section in the model and marks its item. The item is selected without
// notification, so its callback does not write to the model again.
void DeviceSettingsViewController::updateSelectedSection()
{
    const auto browser = browserModel();
    if (browser == nullptr)
        return;

    const auto definition = browser->getPropertyDefinition (sectionProperty);
    auto value = browser->get (sectionProperty).toString();
    auto entry = velmo::mvc::findEnumValue (definition, juce::var (value));
    if (! entry.has_value())
    {
        VELMO_LOG_WARN ("Device settings: no settings section \"" << value << "\", showing " << fallbackSection);
        // Only the local value changes: the page and the marked item follow the fallback, while
        // the model keeps the unknown name.
        value = fallbackSection;
        entry = velmo::mvc::findEnumValue (definition, juce::var (value));
    }

    // If the fallback is not in the definition either, the name is empty and the page shown before
    // stays.
    const auto controllerName = entry.has_value() ? entry->properties["controllerName"].toString() : juce::String();
    if (controllerName.isNotEmpty())
        setSelectedChild (juce::Identifier (controllerName));

    // A section this unit leaves out of the browser still shows its page; the browser keeps
    // its selection.
    if (const auto item = sectionItems.find (value); item != sectionItems.end())
        item->second->setSelected (true, true, juce::dontSendNotification);
}
} // namespace velmo::malvor::common
