/*
 * Shared behaviour of the directory rows: it looks up a cell's components by name in the cell's
 * layout tree and fills them from the item's model node. The lookups give null when the cell, its
 * loaded tree or the named component is absent, and the setters then do nothing, so a row's layout
 * may leave parts out. Button handlers are set here too; they reach the section, the main state or
 * the item only when clicked, and check first that these still exist. Derived controllers combine
 * these steps, and their order matters where two of them change the same button.
 */
#include "app/ui/directory/CellController.h"

#include "app/directory/DirectoryItem.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/UpdateModelsFavoriteStateTask.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryCell.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/BoundsShiftingSiblings.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/WidgetFrame.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/notifications/Notification.h"

namespace velmo::malvor::common
{
using velmo::mvc::ModelNode;

// The menu button is looked up during construction, so the cell's layout tree has to be loaded by
// then; otherwise the button gets no click handler from here.
CellController::CellController (layout::DirectoryCell* cellToUse, std::shared_ptr<ModelNode> itemToShow,
                                DirectorySectionViewControllerBase* owningSection, juce::uint64 indexInSection)
    : cell (cellToUse), section (owningSection), item (std::move (itemToShow)), index (indexInSection)
{
    if (auto* menuButton = find<velmo::layout::DrawableButton> ("contextMenuButton"))
    {
        juce::Component::SafePointer<juce::Component> button (menuButton);
        menuButton->onClick = [this, button]
        {
            if (section != nullptr && button != nullptr)
                section->performShowContextMenu (button.getComponent(), (int) index);
        };
    }
}

// The state callback captures this controller, so it is cleared here; a cell that outlives the
// controller would otherwise call into a destroyed object.
CellController::~CellController()
{
    if (cell != nullptr)
        cell->onStateChanged = nullptr;
}

layout::DirectoryCell* CellController::getCell() const noexcept { return cell.getComponent(); }

MainStateController* CellController::getMainState() { return getMainStateController(); }

// Gives null both when no component has the name and when the component is of another type than T.
template <typename T>
T* CellController::find (const char* name) const
{
    auto* tree = cell != nullptr ? cell->getLayoutTree() : nullptr;
    if (tree == nullptr || ! tree->isLoaded())
        return nullptr;
    return dynamic_cast<T*> (tree->findComponent (name).get());
}

// The template's body is in this source file, so other source files can link only against the
// types instantiated here. A derived controller that looks up a further type needs another line.
template juce::Component* CellController::find<juce::Component> (const char*) const;
template juce::Label* CellController::find<juce::Label> (const char*) const;
template velmo::layout::DrawableButton* CellController::find<velmo::layout::DrawableButton> (const char*) const;

void CellController::setText (const char* name, const juce::String& text)
{
    if (auto* label = find<juce::Label> (name))
        label->setText (text, juce::dontSendNotification);
}

void CellController::setVisible (const char* name, bool shouldBeVisible)
{
    if (auto* component = find<juce::Component> (name))
        component->setVisible (shouldBeVisible);
}

// Adds the component to, or takes it out of, the set the cell shows while the mouse is over it or
// its children. Taking a component out does not choose its visibility, so callers set that
// themselves afterwards.
void CellController::setHoverOnly (juce::Component* component, bool hoverOnly)
{
    if (cell == nullptr || component == nullptr)
        return;
    if (hoverOnly)
        cell->hoverComponents.insert (component);
    else
        cell->hoverComponents.erase (component);
    cell->setHoverComponentsVisible (cell->isMouseOver (true));
}

void CellController::setNameColour (int paletteIndex)
{
    if (auto* label = find<juce::Label> ("nameLabel"))
    {
        const auto colour = layout::paletteColour (paletteIndex);
        // The label draws from its own style's colours.
        if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (label))
            if (auto* style = node->getComponentStyle())
            {
                style->setColour ("normalTextColour", colour);
                style->setColour ("selectedTextColour", colour);
            }
        // The label's own JUCE colour is set as well, so it agrees with the style and also covers
        // a label that has no style.
        label->setColour (juce::Label::textColourId, colour);
        label->repaint();
    }
}

void CellController::setBackgroundImage (const char* name, const juce::String& image)
{
    // A drawable image takes no node property for its picture: it is given the drawable, the
    // one every row of the same picture shares.
    if (auto* drawable = find<velmo::layout::DrawableImage> (name))
        drawable->setSharedDrawable (velmo::layout::getSharedDrawable (image));
    else if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (find<juce::Component> (name)))
        node->setNodeProperty ("backgroundImage", image, true);
}

void CellController::setWidth (const char* name, int width)
{
    if (auto* component = find<juce::Component> (name))
        velmo::layout::setBoundsShiftingSiblings (*component, component->getX(), component->getY(), width, component->getHeight());
}

void CellController::setHeight (const char* name, int height)
{
    if (auto* component = find<juce::Component> (name))
        velmo::layout::setBoundsShiftingSiblings (*component, component->getX(), component->getY(), component->getWidth(), height);
}

// Builds a component from a layout element with the tree's own factory and interpreter, without
// adding it to the tree. The result is null when the tree is not loaded or the factory's product
// is not a T.
template <typename T>
std::shared_ptr<T> CellController::createComponent (const juce::ValueTree& element) const
{
    auto* tree = cell != nullptr ? cell->getLayoutTree() : nullptr;
    if (tree == nullptr || ! tree->isLoaded())
        return {};
    const juce::Identifier owner (section != nullptr ? section->getPath() : juce::String ("directoryCell"));
    auto made = tree->getFactory().create (element, owner, {}, tree->getInterpreter());
    return std::dynamic_pointer_cast<T> (made);
}

//==============================================================================
bool CellController::hasOnDeviceIndicator() const
{
    auto* tree = cell != nullptr ? cell->getLayoutTree() : nullptr;
    return tree != nullptr && tree->isLoaded() && tree->hasComponent ("onDeviceLabel");
}

// A cloud item counts as on the device once the transfer list holds its product id as downloaded;
// an item that is not from the cloud never gets the mark.
bool CellController::isShownOnDevice() const { return readBool ("isCloud") && isCloudItemDownloaded (readText ("cloudProductId")); }

// Does nothing when the mark is already there, so it can be called on each refresh without adding
// a second label and icon.
void CellController::addOnDeviceIndicator()
{
    auto* tree = cell != nullptr ? cell->getLayoutTree() : nullptr;
    if (tree == nullptr || ! tree->isLoaded() || ! tree->hasComponent ("container") || hasOnDeviceIndicator())
        return;
    juce::ValueTree labelElement ("textLabel");
    labelElement.setProperty ("name", "onDeviceLabel", nullptr)
        .setProperty ("styleName", "N80Label_11Left", nullptr)
        .setProperty ("bounds", "rx:36px, ry:27px, w:80px, h:14px", nullptr)
        .setProperty ("text", "On device", nullptr)
        .setProperty ("allowClicks", false, nullptr);
    juce::ValueTree iconElement ("drawableImage");
    iconElement.setProperty ("name", "onDeviceIcon", nullptr)
        .setProperty ("styleName", "greyCheckMark", nullptr)
        .setProperty ("bounds", "rx:16px, ry:26px, w:16px, h:16px", nullptr)
        .setProperty ("allowClicks", false, nullptr);
    auto label = createComponent<velmo::layout::TextLabel> (labelElement);
    auto icon = createComponent<velmo::layout::DrawableImage> (iconElement);
    // Both parts are built before either is added, so a failure leaves no half of the mark in the
    // cell.
    if (label == nullptr || icon == nullptr)
        return;
    label->setUnderline (true);
    label->setVisible (true);
    icon->setVisible (true);
    tree->addComponent (label, velmo::layout::InsertOptions ("container"));
    tree->addComponent (icon, velmo::layout::InsertOptions ("container"));
}

// Keeps the name's height and the mark in step: 29 pixels with the mark below it, 48 once the mark
// is removed. A cell that has no mark and needs none keeps the height its layout gave it.
void CellController::updateOnDeviceMarkUnderName()
{
    if (isShownOnDevice())
    {
        setHeight ("nameLabel", 29);
        addOnDeviceIndicator();
    }
    else if (hasOnDeviceIndicator())
    {
        setHeight ("nameLabel", 48);
        removeOnDeviceIndicator();
    }
}

// Label and icon are checked separately, so a tree that holds just one of them is cleaned up too.
void CellController::removeOnDeviceIndicator()
{
    auto* tree = cell != nullptr ? cell->getLayoutTree() : nullptr;
    if (tree == nullptr || ! tree->isLoaded())
        return;
    for (const char* name : { "onDeviceLabel", "onDeviceIcon" })
        if (tree->hasComponent (name))
            tree->removeComponent (name);
}

// A missing item or property reads as false, so callers need no check of their own.
bool CellController::readBool (const char* property) const
{
    return item != nullptr && item->hasProperty (property) && item->get<bool> (property);
}

juce::String CellController::readText (const char* property) const
{
    return item != nullptr && item->hasProperty (property) ? item->get (property).toString() : juce::String();
}

//==============================================================================
juce::String CellController::getBankText (int itemIndex, int slotsPerBank, int letterOffset)
{
    static const juce::String letters ("ABCDEFGH");
    if (slotsPerBank <= 0 || itemIndex < 0)
        return {};
    // The remainder picks the letter and the quotient the bank, counted from 1. With 4 slots per
    // bank and an offset of 4, item 5 gives letter 1 + 4 = 5, "F", in bank 5 / 4 + 1 = 2, so "2F".
    // A negative offset counts as 0, and a letter past "H" gives an empty text.
    const int letter = itemIndex % slotsPerBank + juce::jmax (0, letterOffset);
    if (letter >= letters.length())
        return {};
    return juce::String (itemIndex / slotsPerBank + 1) + letters.substring (letter, letter + 1);
}

juce::String CellController::getDateText (juce::int64 millis)
{
    const juce::Time time (millis);
    // A time of 0 falls in 1970, or in 1969 in time zones west of Greenwich, so an unset date
    // shows as "--".
    return time.getYear() > 1970 ? time.formatted ("%d %b %Y") : juce::String ("--");
}

// Any missing link on the way from the main state to the transfer list means not downloaded.
bool CellController::isCloudItemDownloaded (const juce::String& productId)
{
    auto* main = getMainState();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    auto directory = model != nullptr ? model->getSubModel ("directory") : nullptr;
    auto transfers = directory != nullptr ? directory->getSubModel<velmo::mvc::ListModelNode> ("cloudTransferState") : nullptr;
    if (transfers == nullptr)
        return false;
    // Only state 2 counts as downloaded. An entry with the same id in another state does not end
    // the search, so a later match still counts.
    for (const auto& entry : transfers->getItems())
        if (entry != nullptr && entry->hasProperty ("id") && entry->get ("id").toString() == productId && entry->hasProperty ("state")
            && entry->get<int> ("state") == 2)
            return true;
    return false;
}

bool CellController::isItemDownloading() const { return readBool ("isDownloading"); }

void CellController::updateDownloadingSpinner()
{
    auto* spinner = find<juce::Component> ("downloadingSpinner");
    if (spinner == nullptr)
        return;
    const bool downloading = isItemDownloading();
    spinner->setVisible (downloading);
    if (! downloading)
        return;
    // The 16 pixel spinner is centred over the menu button and takes its place: a button at x 100
    // with width 24 puts it at 100 + (24 - 16) / 2 = 104. The button leaves the hover set before
    // it is hidden, or moving the mouse over the cell could bring it back.
    if (auto* button = find<juce::Component> ("contextMenuButton"))
    {
        const auto b = button->getBounds();
        spinner->setBounds (b.getX() + (b.getWidth() - 16) / 2, b.getY() + (b.getHeight() - 16) / 2, 16, 16);
        setHoverOnly (button, false);
        button->setVisible (false);
    }
    if (cell != nullptr)
        cell->setDoubleClickEnabled (false);
}

// A favourite's button stays visible and toggled on; for other items it appears only on hover.
void CellController::setupLikeButton (int fileType)
{
    auto* button = find<velmo::layout::DrawableButton> ("likeButton");
    if (button == nullptr)
        return;
    const bool favourite = readBool ("isFavorite");
    // The handler holds the item weakly and does not capture the controller, so it neither keeps
    // the item alive nor depends on this object's lifetime.
    std::weak_ptr<ModelNode> weakItem (item);
    button->onClick = [weakItem, fileType]
    {
        auto shown = weakItem.lock();
        auto* main = getMainState();
        if (shown == nullptr || main == nullptr)
            return;
        // The new state is worked out from the model at the click, not from the value read at
        // setup, which may be out of date by then. An item without the property counts as not
        // favourite, so the click makes it one.
        const bool now = ! shown->hasProperty ("isFavorite") || ! shown->get<bool> ("isFavorite");
        UpdateModelsFavoriteStateTask (*main, { shown }, now, fileType).execute();
    };
    const juce::String image (favourite ? "favouriteSelectedHover.svg" : "favouriteNormalDown.svg");
    button->setNodeProperty ("overDownImage", image, true);
    button->reapplyStyle ("overDownImage");
    button->repaint();
    setHoverOnly (button, ! favourite);
    button->setToggleState (favourite, juce::dontSendNotification);
    // Leaving the hover set does not show the button, so a favourite's is shown explicitly.
    if (favourite)
        button->setVisible (true);
}

void CellController::hideLikeButton()
{
    if (auto* button = find<juce::Component> ("likeButton"))
    {
        setHoverOnly (button, false);
        button->setVisible (false);
    }
}

// Wires a row of the recents and favourites list. The locate button asks the section to show the
// item in its directory, and the like button is offered only while the list is in its "favorites"
// mode; a missing browser model or mode counts as recents.
void CellController::setupButtonsForRecentFavorites (int fileType)
{
    if (auto* locate = find<velmo::layout::DrawableButton> ("locateButton"))
    {
        locate->setVisible (true);
        std::weak_ptr<ModelNode> weakItem (item);
        locate->onClick = [this, weakItem, fileType]
        {
            if (section == nullptr)
                return;
            velmo::mvc::Notification show;
            show.setName ("performShowInDirectoryNotification").setData (juce::var (new DirectoryItem::NotificationData (weakItem.lock(), fileType)));
            section->sendNotification (show);
        };
    }
    auto browser = DirectorySectionViewControllerBase::getDirectoryBrowserModel();
    const bool favourites = browser != nullptr && browser->hasProperty ("selectedRecentFavoritesMode")
                            && browser->get ("selectedRecentFavoritesMode").toString() == "favorites";
    if (favourites)
        setupLikeButton (fileType);
    else
        hideLikeButton();
}

// Wires a row of an ordinary section: the menu button on hover, no locate button, and no like
// button inside the cloud or downloads folders. Without a section the like button is kept.
void CellController::setupSectionButtons (int fileType)
{
    setHoverOnly (find<juce::Component> ("contextMenuButton"), true);
    setVisible ("locateButton", false);
    if (section != nullptr && (section->isCloudFolder() || section->isDownloadsFolder()))
        hideLikeButton();
    else
        setupLikeButton (fileType);
}

// Only installs the callback; the name keeps its colour until the cell next reports a state. State
// 2 takes palette colour 16, the others 12.
void CellController::setupNameLabelStateColourCallback()
{
    if (cell == nullptr)
        return;
    cell->onStateChanged = [this] (const layout::DirectoryCell&, layout::DirectoryCell::State state)
    {
        setNameColour ((int) state == 2 ? 16 : 12);
    };
}

// Gives the label its full text as a tooltip only when the text does not fit.
void CellController::updateLabelTooltip (layout::DirectoryCell& cell, juce::Label& label)
{
    auto* tree = cell.getLayoutTree();
    if (tree == nullptr || ! tree->isLoaded())
    {
        label.setTooltip ({});
        label.setInterceptsMouseClicks (false, false);
        return;
    }
    // The style's font, not the one the label was last drawn in: a label not yet painted has
    // JUCE's default.
    const auto* node = dynamic_cast<velmo::layout::NodeComponent*> (&label);
    const auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
    auto font = velmo::font::FontResources::getInstance()->getFont (style != nullptr ? velmo::layout::styleText (style, "fontName") : juce::String());
    font.setHeight (style != nullptr ? velmo::layout::styleNumber (style, "fontHeight", 11.0f) : 11.0f);
    // The 10 extra pixels allow for space around the text: a text 95 wide needs 105, so a label of
    // 100 gets the tooltip, while a text 90 wide needs exactly 100 and gets none.
    const int needed = juce::roundToInt (font.getStringWidthFloat (label.getText())) + 10;
    const bool tooNarrow = label.getWidth() < needed;
    label.setTooltip (tooNarrow ? label.getText() : juce::String());
    // A label has to take mouse events to show its tooltip; when none is needed they pass through
    // to the cell behind it.
    label.setInterceptsMouseClicks (tooNarrow, tooNarrow);
}
} // namespace velmo::malvor::common
