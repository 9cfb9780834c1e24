/*
 * Fills a modal window with a row per unit of the connection state controller and acts on the row
 * the user chooses. Notifications and model changes raise a flag; the next tick rebuilds the
 * lists, for which this same object is the data source, then writes pictures, sizes and texts into
 * the new cells. A row's index is at once its list position, its unit's index and the tag on its
 * components, which leads a click back to its unit. Units can vanish between two ticks, so the
 * lookups may give null and their callers check for it.
 */
#include "app/ui/shell/ConnectionStateListViewController.h"

#include "app/core/constants/PropertyNames.h"
#include "app/services/StateProvider.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/IOBrowser.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/ui/shell/MeasureFirstLineBounds.h"
#include "app/ui/shell/VersionMismatchViewController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/vml/DynamicVMLDocument.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
constexpr const char* cellLayoutFile = "usbDeviceListCellView.xml";
constexpr int headerHeight = 53;
constexpr int windowChrome = 106;

// Negative lengths become "0px", so a computed height cannot reach the layout with a minus sign.
juce::String px (int value) { return juce::String (juce::jmax (0, value)) + "px"; }

template <typename T>
std::shared_ptr<T> componentOf (const velmo::layout::Tree* tree, const char* name)
{
    // A tree that has not loaded counts as having no such component, which spares the callers a
    // check of their own.
    return tree != nullptr && tree->isLoaded() ? tree->getComponent<T> (name) : nullptr;
}

const juce::StringArray& deviceNotifications()
{
    static const juce::StringArray names { "willAddConnectedDeviceNotification", "willRemoveDisconnectedDeviceNotification",
                                           "didAddConnectedDeviceNotification", "didRemoveDisconnectedDeviceNotification" };
    return names;
}

IConnectionStateController* providerConnection()
{
    // Asks for the provider without bringing one into being; a missing or unstarted one gives
    // null, which the list shows as no units.
    auto* provider = StateProvider::getInstanceWithoutCreating();
    return provider != nullptr && provider->isStarted() ? &provider->getConnectionStateController() : nullptr;
}
} // namespace

//==============================================================================
ConnectionStateListViewController::DeviceListCell::DeviceListCell (const velmo::IndexPath& indexPath,
                                                                   velmo::layout::Factory& layoutContext,
                                                                   const juce::String& controllerPath,
                                                                   velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)
    : velmo::layout::ListCell (indexPath)
{
    ++liveCells;
    velmo::mvc::vml::DynamicVMLDocument document (interpreter, cellLayoutFile, {});
    // A juce::Identifier must not be empty, hence "/" for a controller without a path.
    tree = std::make_unique<velmo::layout::Tree> (cellLayoutFile, layoutContext,
                                                  juce::Identifier (controllerPath.isEmpty() ? juce::String ("/") : controllerPath),
                                                  interpreter, document.createTree());
    tree->load();

    if (tree->isLoaded())
    {
        // The tag is the row's index at the time of building. deviceCellSelected reads it back, so
        // the tags hold good only as long as the order of the units; a changed order needs a
        // rebuild.
        tree->setAllTags ((std::int64_t) indexPath.second);
        if (auto root = tree->getRootComponent())
            addAndMakeVisible (*root);
    }
    else
    {
        VELMO_LOG_ERROR ("The device list cell layout " << cellLayoutFile << " did not load");
    }

    setDoubleClickEnabled (true);
    setCellSize (cellWidth, cellHeight);
}

ConnectionStateListViewController::DeviceListCell::~DeviceListCell()
{
    // Released by hand so that the row's components are gone before the cell is counted out.
    tree.reset();
    --liveCells;
}

void ConnectionStateListViewController::DeviceListCell::resized()
{
    // The row keeps its fixed 714 by 98 pixels whatever size the cell is given.
    if (auto root = tree != nullptr && tree->isLoaded() ? tree->getRootComponent() : nullptr)
        root->setBounds (getLocalBounds().withSize (cellWidth, cellHeight));
}

//==============================================================================
ConnectionStateListViewController::~ConnectionStateListViewController()
{
    // The tick's callback captures this object, so the driver goes before the rest is taken apart.
    refreshTimer.reset();
    removeCornersEffect();
}

IConnectionStateController* ConnectionStateListViewController::getConnection() const
{
    // The provider is asked anew on each call and nothing is cached, so a provider that starts or
    // stops later is noticed at the next lookup.
    return connectionOverride != nullptr ? connectionOverride : providerConnection();
}

std::shared_ptr<IDeviceStateController> ConnectionStateListViewController::getDevice (size_t index) const
{
    auto* connection = getConnection();
    return connection != nullptr ? connection->getDevice (index) : nullptr;
}

// The pointer leads into a browser that belongs to the view's tree; fetch it again for each use
// and do not keep it across an unload.
velmo::layout::MultiList* ConnectionStateListViewController::getMultiList() const
{
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    auto browser = componentOf<layout::IOBrowser> (tree, "usbDeviceList");
    return browser != nullptr ? &browser->getList() : nullptr;
}

// List 0 is the one list getNumLists promises. Null before the first rebuild, for a row without a
// cell, or for a cell of another type.
ConnectionStateListViewController::DeviceListCell* ConnectionStateListViewController::getDeviceCell (size_t index) const
{
    auto* multiList = getMultiList();
    auto* list = multiList != nullptr ? multiList->getList (0) : nullptr;
    return list != nullptr ? dynamic_cast<DeviceListCell*> (list->getCell (index)) : nullptr;
}

void ConnectionStateListViewController::setConnectionLost (bool lost)
{
    // May be called before the view loads: the value is kept and the first layoutWindow picks it
    // up.
    connectionLost = lost;
    if (isViewLoaded())
        layoutWindow();
}

//==============================================================================
void ConnectionStateListViewController::registerActions()
{
    registerAction ("selectDevice", [this] (const ActionArguments& arguments) { deviceCellSelected (arguments); });
}

bool ConnectionStateListViewController::isActionEnabled (const juce::Identifier& action)
{
    // Every action but "closeModal" is allowed; that one follows the closable flag, which starts
    // out false.
    return action != juce::Identifier ("closeModal") || closable;
}

void ConnectionStateListViewController::viewDidLoad()
{
    installCornersEffect();

    if (auto* multiList = getMultiList())
    {
        // Both sources must be in place before the first rebuild, which calls back into this
        // object for its list and cells.
        multiList->setDataSource (this);
        multiList->setStateSource (this);
        multiList->setVerticalScrollBarShown (true);
        multiList->getViewport().setScrollBarThickness (8);
        multiList->setScrollBarColour (getColour ("N60"));
    }

    addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotifications (deviceNotifications()).setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) { setNeedsRefresh(); }));

    // Nothing is built here: the mark makes the first tick fill the list, so the view stands empty
    // for about 30 ms.
    setNeedsRefresh();
    refreshTimer = getShellClock().createTickDriver ([this] { timerCallback(); });
    refreshTimer->startTicking (refreshIntervalMs);
}

void ConnectionStateListViewController::viewDidUnload()
{
    // The effect comes off while the view's window can still be reached. The tick driver is
    // stopped but kept; the next viewDidLoad puts a new one in its place and marks the list stale
    // again.
    removeCornersEffect();
    if (refreshTimer != nullptr)
        refreshTimer->stopTicking();
    needsRefresh.exchange (false);
    removeAllNotificationObservers();
}

void ConnectionStateListViewController::viewDidLayout()
{
    layoutWindow();
}

//==============================================================================
std::unique_ptr<velmo::layout::CollapsableList> ConnectionStateListViewController::createList (velmo::layout::MultiList&, long, size_t index)
{
    // Without a layout factory there is no animation manager to give the list, so none is made.
    auto* factory = getManager().getLayoutFactory();
    if (factory == nullptr)
        return {};

    auto list = std::make_unique<velmo::layout::CollapsableList> (factory->getAnimationManager(), index);
    // The sources go in before rebuild, because the list gets its rows from getNumCells and
    // getCell.
    list->setDataSource (this);
    list->setStateSource (this);
    list->rebuild();
    return list;
}

size_t ConnectionStateListViewController::getNumCells (velmo::layout::CollapsableList&)
{
    auto* connection = getConnection();
    return connection != nullptr ? connection->getNumDevices() : 0;
}

std::unique_ptr<velmo::layout::ListCell> ConnectionStateListViewController::getCell (velmo::layout::CollapsableList&,
                                                                                     const velmo::IndexPath& path)
{
    auto* factory = getManager().getLayoutFactory();
    // The sign is checked before the cast, since a negative row would turn into a huge index. A
    // unit that left after getNumCells was asked gives no cell.
    if (factory == nullptr || path.second < 0 || getDevice ((size_t) path.second) == nullptr)
        return {};

    return std::make_unique<DeviceListCell> (path, *factory, getPath(), getInterpreter());
}

//==============================================================================
void ConnectionStateListViewController::removeVersionModelObservers()
{
    // Walks the units as they are now and takes this controller's observers off their models, so
    // that observeVersionModels can set them afresh after each rebuild.
    auto* connection = getConnection();
    const auto count = connection != nullptr ? connection->getNumDevices() : 0;
    for (size_t i = 0; i < count; ++i)
        if (auto unit = connection->getDevice (i))
            if (auto* model = unit->getDeviceModel())
                removeModelObservers (model);
}

void ConnectionStateListViewController::observeVersionModels()
{
    auto* connection = getConnection();
    const auto count = connection != nullptr ? connection->getNumDevices() : 0;
    // The row's texts and its version and state come from these properties. A change to one of
    // them does not touch the row itself; it marks the whole list stale.
    const juce::StringArray names { "deviceCustomName", "deviceVersion", "deviceState", "deviceSerialNumber", "deviceName" };

    for (size_t i = 0; i < count; ++i)
        if (auto unit = connection->getDevice (i))
            if (auto* model = unit->getDeviceModel())
                observeModelNode (model, velmo::mvc::ModelObserverSpec (names, velmo::mvc::ModelObserverSpec::didChangeLate,
                                                                        [this] { setNeedsRefresh(); }),
                                  0);
}

void ConnectionStateListViewController::timerCallback()
{
    if (! needsRefresh.load())
        return;

    auto* multiList = getMultiList();
    if (multiList == nullptr)
    {
        // With no list to fill, the mark is dropped; viewDidLoad sets it again when there is one.
        needsRefresh.exchange (false);
        return;
    }

    // The order matters. Old observers go before new ones are set, and the cells must exist before
    // they are filled. Pictures, skin and layout come before updateCell, because placing the
    // new-unit dot reads the name label's final font and bounds. The window is sized from the
    // number of cells, so it too follows the rebuild.
    removeVersionModelObservers();
    multiList->clear();
    multiList->rebuild();
    observeVersionModels();
    updateCellImages();
    layoutWindow();

    if (auto* list = multiList->getList (0))
        for (size_t i = 0; i < list->getNumCells(); ++i)
            updateCell (i);

    ++numRebuilds;
    needsRefresh.exchange (false);
}

void ConnectionStateListViewController::updateCellImages()
{
    auto* multiList = getMultiList();
    auto* list = multiList != nullptr ? multiList->getList (0) : nullptr;
    if (list == nullptr)
        return;

    for (size_t i = 0; i < list->getNumCells(); ++i)
    {
        auto* cell = dynamic_cast<DeviceListCell*> (list->getCell (i));
        auto* tree = cell != nullptr ? cell->getTree() : nullptr;
        // A cell whose layout file failed to load stays in the list as an empty row and is passed
        // over here and in updateCell.
        if (tree == nullptr || ! tree->isLoaded())
            continue;

        if (auto root = tree->getRootComponent())
        {
            // JUCE ignores adding a child that is already there, so this does no harm after the
            // constructor has done the same. The size is set first so that updateLayout below
            // works with the full row.
            cell->addAndMakeVisible (*root);
            root->setBounds (0, 0, cellWidth, cellHeight);
        }
        tree->restartTimer();
        tree->applySkin();
        tree->updateLayout();

        // The picture follows updateLayout because each unit brings its own bounds for it. A unit
        // without an icon name keeps what the layout file shows.
        if (auto unit = getDevice (i); unit != nullptr && unit->getDeviceIconName().isNotEmpty())
            if (auto image = componentOf<velmo::layout::DrawableImage> (tree, "usbDeviceImage"))
            {
                image->setDrawable (velmo::layout::getDrawable (unit->getDeviceIconName()));
                tree->setNodeBounds ("usbDeviceImage", unit->getDeviceIconBounds());
            }
    }
}

void ConnectionStateListViewController::installCornersEffect()
{
    // Taking the old effect off first lets this run again for a reloaded view without leaving a
    // window tied to an effect about to be destroyed.
    removeCornersEffect();
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    auto window = componentOf<juce::Component> (tree, "connectionStateListWindow");
    if (window == nullptr)
        return;

    const auto* node = dynamic_cast<velmo::layout::NodeComponent*> (window.get());
    const auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
    // getDoubleValue reads the leading number, so "8px" gives 8; a missing style or property gives
    // square corners.
    const auto corner = style != nullptr ? (float) style->getStringProperty ("borderCorner", "0").getDoubleValue() : 0.0f;

    cornersEffect = std::make_unique<layout::RoundedCornersEffect> (true, true, true, true, corner);
    cornersWindow = window.get();
    // JUCE keeps a plain pointer and does not own the effect, so cornersEffect has to outlive its
    // use by the window.
    window->setComponentEffect (cornersEffect.get());
}

void ConnectionStateListViewController::removeCornersEffect()
{
    // The window lets go of the effect before it is destroyed below. An effect that someone else
    // has set in the meantime is left alone.
    if (cornersWindow != nullptr && cornersWindow->getComponentEffect() == cornersEffect.get())
        cornersWindow->setComponentEffect (nullptr);
    cornersWindow = nullptr;
    cornersEffect.reset();
}

void ConnectionStateListViewController::layoutWindow()
{
    auto* multiList = getMultiList();
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    // Before the first rebuild there is no list to measure, so early calls from viewDidLayout or
    // setConnectionLost change nothing; the tick calls this again.
    if (multiList == nullptr || tree == nullptr || multiList->getNumLists() == 0)
        return;

    const auto rows = (int) multiList->getList (0)->getNumCells();
    // Two rows give 196 pixels; five would need 490 but are held at three rows, 294, and the rest
    // scrolls.
    const auto listHeight = juce::jmax (0, juce::jmin (rows * cellHeight, maximumVisibleRows * cellHeight));

    if (auto message = tree->findComponent ("messageLabel"))
        message->setVisible (! connectionLost);

    // For two rows the window is 196 + 106 = 302 high, the list view 249, and the list starts 53
    // down, below the message. After a lost connection the message is hidden and its 53 pixels go:
    // the window is 249, the list view 196 and the list starts at 0.
    tree->setNodeBounds ("connectionStateListWindow",
                         "mx:50%, my:50%, w:716px, h:" + px (listHeight + (connectionLost ? headerHeight : windowChrome)));
    tree->setNodeBounds ("usbDeviceListView", "rx:1px, ry:54px, w:714px, h:" + px (listHeight + (connectionLost ? 0 : headerHeight)));
    tree->setNodeBounds ("usbDeviceList", "rx:0px, ry:" + px (connectionLost ? 0 : headerHeight) + ", w:100%, h:" + px (listHeight));

    // The text with a non-ASCII sign goes through CharPointer_UTF8, as a juce::String made from a
    // plain char pointer expects ASCII.
    if (auto title = componentOf<velmo::layout::TextLabel> (tree, "titleLabel"))
        title->setText (connectionLost ? "Device connection lost" : juce::String (juce::CharPointer_UTF8 ("Brantel\xc2\xae Devices")),
                        juce::dontSendNotification);
}

void ConnectionStateListViewController::placeNewDeviceDot (velmo::layout::Tree& cellTree, const juce::String& name)
{
    auto dot = componentOf<juce::Component> (&cellTree, "newDeviceAddedDot");
    auto label = componentOf<velmo::layout::TextLabel> (&cellTree, "usbDeviceName");
    // A hidden dot is not moved, so whoever shows it has to call this afterwards.
    if (dot == nullptr || label == nullptr || ! dot->isVisible())
        return;

    auto font = label->getFont();
    const auto bounds = newDeviceDotBounds (label->getBounds(), measureFirstLineBounds (font, name.toRawUTF8()).getWidth());
    cellTree.setNodeBounds ("newDeviceAddedDot", "rx:" + juce::String (bounds.getX()) + "px, ry:" + juce::String (bounds.getY())
                                                     + "px, w:8px, h:8px");
}

juce::Rectangle<int> ConnectionStateListViewController::newDeviceDotBounds (juce::Rectangle<int> label, float firstLineWidth)
{
    const auto x = (int) std::trunc ((float) label.getX() + firstLineWidth + 8.0f);
    return { x, label.getY() + label.getHeight() / 2 - 4, 8, 8 };
}

void ConnectionStateListViewController::updateCell (size_t index)
{
    auto* cell = getDeviceCell (index);
    auto* tree = cell != nullptr ? cell->getTree() : nullptr;
    const auto unit = getDevice (index);
    // The row may have no loaded layout, or its unit may have left since the rebuild; the cell
    // then stays as it is.
    if (tree == nullptr || ! tree->isLoaded() || unit == nullptr)
        return;

    const auto customName = unit->getDeviceCustomName();
    const auto deviceName = unit->getDeviceName();
    const auto serial = unit->getDeviceSerialNumber();

    auto name = componentOf<velmo::layout::TextLabel> (tree, "usbDeviceName");
    if (name != nullptr)
        name->setText (customName, juce::dontSendNotification);
    placeNewDeviceDot (*tree, customName);

    // Gives the device name, a middle dot and the serial number, or the name alone when the serial
    // number is empty.
    if (auto description = componentOf<velmo::layout::TextLabel> (tree, "usbDeviceDescription"))
        description->setText (serial.isNotEmpty() ? deviceName + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + serial : deviceName,
                              juce::dontSendNotification);
    if (auto defaultName = componentOf<velmo::layout::TextLabel> (tree, "usbDeviceDefaultName"))
        defaultName->setText (deviceName, juce::dontSendNotification);

    const bool invalid = unit->isInvalid(), failed = unit->isFailed(), connected = unit->isConnected();
    if (name != nullptr)
    {
        // The name takes input and shows the text cursor just for a unit that is neither invalid
        // nor failed.
        const bool usable = ! invalid && ! failed;
        name->setEnabled (usable);
        name->setMouseCursor (usable ? juce::MouseCursor::IBeamCursor : juce::MouseCursor::NormalCursor);
    }

    const bool badge = invalid || failed || connected;
    if (auto stateImage = tree->findComponent ("usbDeviceStateImage"))
    {
        stateImage->setVisible (badge);
        // Connected wins over failed, and failed over invalid: a unit both failed and invalid gets
        // the error style. The warning style is left for units that are invalid and nothing else.
        if (badge)
            tree->setNodeStyle ("usbDeviceStateImage", connected ? "usbDeviceSuccess" : failed ? "usbDeviceError" : "usbDeviceWarning");
    }
    // Depends on failure alone, so it does not follow the badge's order of precedence.
    if (auto mask = tree->findComponent ("usbDeviceDisabledMask"))
        mask->setVisible (failed);

    auto* mainState = getMainStateController();
    auto* mainModel = mainState != nullptr ? mainState->getMainModel() : nullptr;
    if (mainModel == nullptr)
        return;

    const auto newDevices = mainModel->get (velmo::malvor::properties::application::newConnectedDevices);
    const auto* entries = newDevices.getArray();
    // Without a main model, or with no new units listed, the dot keeps the visibility its layout
    // file gave it.
    if (entries == nullptr || entries->isEmpty())
        return;

    // Units are matched by device path, not by row, so the mark stays with its unit when the order
    // changes.
    if (auto dot = tree->findComponent ("newDeviceAddedDot"))
        dot->setVisible (entries->contains (juce::var (unit->getDevicePath())));
    // Placed again because the dot may have become visible just now, and the earlier call would
    // have skipped it while hidden.
    placeNewDeviceDot (*tree, unit->getDeviceCustomName());
}

//==============================================================================
void ConnectionStateListViewController::deviceCellSelected (const ActionArguments& arguments)
{
    if (arguments.source == nullptr)
        return;

    // The tag is the row index the cell's constructor set. A negative one is refused before the
    // cast, which would make it a huge index.
    const auto tag = velmo::mvc::ViewController::getNodeTag (*arguments.source);
    auto* connection = getConnection();
    const auto unit = tag >= 0 ? getDevice ((size_t) tag) : nullptr;

    // A tag that names no unit (gone meanwhile, or a stray component) does nothing.
    if (connection == nullptr || unit == nullptr)
        return;

    if (unit->isVersion3())
    {
        // A unit in any other state is left alone: the click does nothing, and no dialog opens
        // either.
        if (unit->isDisconnected())
            connection->selectDevice ((size_t) tag);
        return;
    }

    auto dialog = getVersionMismatchDialog (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot());
    if (dialog == nullptr)
        return;

    // The texts go in before the unload callback is set; the unit is looked up again by its row.
    fillVersionMismatchDialog (*dialog, (size_t) tag);
    // Decided after the dialog has gone, and only while the interface it belonged to is still
    // there: a dialog unloaded with the whole interface brings nothing back.
    dialog->setUnloadCallback ([weakRoot = std::weak_ptr<velmo::mvc::ViewController> (getManager().getRootViewController())] (
                                   velmo::mvc::ViewController&) {
        // Captures the weak root and not this object, as the list may be gone by the time the
        // message runs. That is also why the function called is static.
        juce::MessageManager::callAsync ([weakRoot] {
            if (auto root = weakRoot.lock())
                showListAgainIfStillWanted (*root);
        });
    });
}

std::shared_ptr<VersionMismatchViewController>
    ConnectionStateListViewController::getVersionMismatchDialog (velmo::mvc::ModalWrapperControllerOptions options)
{
    // A type or definition the caller has given stays; just the missing ones are filled in.
    if (options.type.isEmpty())
        options = options.withType (VersionMismatchViewController::defaultChildType);
    if (! options.hasDefinition())
        options = options.withDefinition (VersionMismatchViewController::defaultChildDefinition);

    return std::dynamic_pointer_cast<VersionMismatchViewController> (getOrCreateChild (options));
}

void ConnectionStateListViewController::fillVersionMismatchDialog (VersionMismatchViewController& dialog, size_t unitIndex)
{
    const auto unit = getDevice (unitIndex);
    // Leaves the dialog untouched when the unit has gone or its version fits after all.
    if (unit != nullptr && ! unit->isVersion3())
        dialog.setDeviceOsVersion (unit->getKiposGitHash());
}

void ConnectionStateListViewController::showListAgainIfStillWanted (velmo::mvc::ViewController& root)
{
    // A missing or wrongly typed screen is logged but does not end the function; the two cases
    // differ in their message alone.
    auto child = root.findChild (ConnectionStateViewController::defaultChildType);
    auto screen = std::dynamic_pointer_cast<ConnectionStateViewController> (child);

    if (child == nullptr)
        VELMO_LOG_ERROR ("No connection screen under the root to decide on the device list");
    else if (screen == nullptr)
        VELMO_LOG_ERROR ("CANNOT CAST CONTROLLER TO TYPE " << ConnectionStateViewController::defaultChildType);

    // Without a screen the state is worked out from the provider's controller. One set through
    // useConnectionStateController is not seen here, since a static function has no list to ask.
    const auto state = screen != nullptr ? screen->determineScreenState()
                                         : ConnectionStateViewController::determineScreenState (providerConnection(), false);

    if (state != ConnectionStateViewController::autoConnect && state != ConnectionStateViewController::deviceSelection)
        return;

    // getOrCreateChild with the list's own type, so a list already under the root is found and no
    // second one is made.
    root.getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                               .withType (defaultChildType)
                               .withDefinition (defaultChildDefinition)
                               .attachedToRoot());
}
} // namespace velmo::malvor::common
