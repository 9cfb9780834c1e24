/*
 * Fills the help browser with the sections defined for the model property "selectedHelpSection"
 * and shows the page of the selected one. Choosing an item only writes the property; its observer
 * calls showSelectedSection, which switches the page and marks the item, so a change from
 * elsewhere takes the same path. The tree refers to rootItem without owning it, so the two have to
 * be detached before the item is deleted.
 */
#include "app/ui/shell/HelpViewController.h"

#include "app/state/MainStateController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String sectionProperty ("selectedHelpSection");
constexpr const char* shortcutsPage = "keyboardShortcutsHelpViewController";

// Gives null until the view is loaded, which lets callers run at any stage of the view's life.
velmo::layout::Tree* treeOf (const velmo::mvc::ViewController& controller)
{
    return controller.isViewLoaded() && controller.getView() != nullptr ? controller.getView()->getTree() : nullptr;
}
} // namespace

HelpViewController::~HelpViewController()
{
    // Covers a controller destroyed without viewWillUnload; a second release finds nothing left to
    // delete.
    releaseRootItem();
}

void HelpViewController::viewWillUnload()
{
    // The view's tree widget may outlive the view (whoever holds it): it must not keep the
    // item the controller deletes.
    releaseRootItem();
    BaseMalvorViewController::viewWillUnload();
}

void HelpViewController::releaseRootItem()
{
    // The tree keeps a plain pointer to its root item: take it away before the item goes.
    if (auto* tree = treeOf (*this))
        if (auto browser = tree->getComponent<velmo::layout::TreeView> ("helpBrowser"))
            browser->getTreeView().setRootItem (nullptr);
    // Deletes the section items too, as the root owns them.
    rootItem.reset();
}

std::shared_ptr<velmo::mvc::ModelNode> HelpViewController::helpModel() const
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    return model != nullptr ? model->getSubModel ("help") : nullptr;
}

// An empty result means the type is unknown, and shortcutsStyleName then gives the bare platform
// name.
juce::String HelpViewController::deviceType() const
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    auto version = model != nullptr ? model->getSubModel ("version") : nullptr;
    return version != nullptr ? version->get ("deviceType").toString() : juce::String();
}

// Joins the platform and the device type: "X" gives "shortcutsMacX" on macOS and "shortcutsWinX"
// elsewhere. The skin must have a drawableImage style of exactly that name.
juce::String HelpViewController::shortcutsStyleName (const juce::String& type)
{
   #if JUCE_MAC
    return "shortcutsMac" + type;
   #else
    return "shortcutsWin" + type;
   #endif
}

void HelpViewController::connectToModel()
{
    if (const auto help = helpModel())
        registerPropertyObserver (ModelObservation::ofProperties (*help, { sectionProperty }, [this] { showSelectedSection(); }));
}

void HelpViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();

    auto* tree = treeOf (*this);
    auto browser = tree != nullptr ? tree->getComponent<velmo::layout::TreeView> ("helpBrowser") : nullptr;
    const auto help = helpModel();
    if (browser == nullptr || help == nullptr)
        return;

    auto newRoot = std::make_unique<velmo::layout::LambdaTreeViewItem>();
    // The tree gets the new root before the assignment below deletes the old one, so it never
    // points to a deleted item when the view appears again.
    browser->getTreeView().setRootItem (newRoot.get());
    rootItem = std::move (newRoot);

    for (const auto& entry : velmo::mvc::getEnumValues (help->getPropertyDefinition (sectionProperty)))
    {
        velmo::layout::TreeView::ItemMetadata metadata;
        // The enum value becomes the item's name, which is written back to the model on selection
        // and used to find the item again.
        metadata.name = entry.value.toString();
        metadata.text = entry.displayText;
        velmo::layout::TreeView::ItemDrawables drawables;
        drawables.normalIcon = velmo::layout::getDrawable (entry.properties["icon"].toString());
        drawables.selectedIcon = velmo::layout::getDrawable (entry.properties["iconOn"].toString());

        auto item = browser->createItem (metadata, std::move (drawables));
        if (item == nullptr)
            continue;
        // The item holds the model weakly, so it does not keep it alive. Selecting one item
        // deselects another, and only the newly selected one may write the property.
        item->onSelectionChanged = [weakHelp = std::weak_ptr<velmo::mvc::ModelNode> (help)] (velmo::layout::LambdaTreeViewItem& selected, bool isNowSelected) {
            if (auto model = weakHelp.lock(); model != nullptr && isNowSelected)
                model->set (sectionProperty, juce::var (selected.getUniqueName()));
        };
        // Ownership passes to the root item, which deletes its sub-items.
        rootItem->addSubItem (item.release());
    }

    // The section selected before the view appeared causes no property change, so it is shown
    // here.
    showSelectedSection();
}

void HelpViewController::showSelectedSection()
{
    const auto help = helpModel();
    if (help == nullptr)
        return;

    const auto value = help->get (sectionProperty).toString();
    const auto definition = help->getPropertyDefinition (sectionProperty);
    const auto entry = velmo::mvc::findEnumValue (definition, juce::var (value));
    // A value that is not among the defined ones gives an empty name, and the current page then
    // stays.
    const auto controllerName = entry.has_value() ? entry->properties["controllerName"].toString() : juce::String();

    if (controllerName.isNotEmpty())
    {
        // Must come before the lookup below, which expects the current child to be the shortcuts
        // page.
        setSelectedChild (juce::Identifier (controllerName));

        if (controllerName == shortcutsPage)
        {
            auto page = getCurrentChild();
            auto* pageTree = page != nullptr ? treeOf (*page) : nullptr;
            auto sheet = pageTree != nullptr ? pageTree->getComponent<velmo::layout::DrawableImage> ("shortcuts") : nullptr;
            auto* factory = getManager().getLayoutFactory();
            auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
            const auto styleName = shortcutsStyleName (deviceType());
            auto style = skin != nullptr ? skin->getStyle ("drawableImage", styleName) : nullptr;
            // The sheet depends on platform and device type, so its style is set here each time
            // the page is shown. If the skin lacks the style, the sheet keeps its state and a
            // warning names what was looked for.
            if (sheet != nullptr && style != nullptr)
            {
                sheet->setStyle (*style);
                sheet->setVisible (true);
            }
            else if (sheet != nullptr)
            {
                VELMO_LOG_WARN ("Help: no shortcut sheet style \"" << styleName << "\"");
            }
        }
    }

    if (! isViewLoaded())
        return;
    if (auto* tree = treeOf (*this))
        if (auto browser = tree->getComponent<velmo::layout::TreeView> ("helpBrowser"))
            if (auto* item = browser->getTreeView().findItemFromIdentifierString ("//" + value))
                item->setSelected (true, true, juce::dontSendNotification);
}
} // namespace velmo::malvor::common
