/*
 * Chooses, creates and places the panel that belongs to whatever is selected in the grid. On
 * appearance the selection is tested in a fixed order, and a block's model is turned into a panel
 * identifier by a subcategory test and an id table. The resulting child is remembered by that
 * identifier until the view disappears, when the child and the models are let go and a meter stop
 * is sent. Layout is a separate path that reads the grid's settings afresh on each run, both after
 * an appearance and when one of the observed grid properties changes.
 */
#include "app/ui/grid/GridModelPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
    constexpr int drawbarOrganId = 30002;
    constexpr int drawbarOrganGigviewHeight = 289;
    constexpr int drawbarOrganGigviewY = 169;
    // A collapsed host ends at y 463, so with the default height of 31 its top is at 463 - 31 =
    // 432.
    constexpr int collapsedHeight = 31;
    constexpr int collapsedBottom = 463;

    // Stops at the first meter found; null parameters are skipped.
    bool hasMeterParameter (const modelRepo::Model& model)
    {
        for (int i = 0; i < model.getNumParameters(); ++i)
            if (auto parameter = model.getParameter (i); parameter != nullptr && parameter->isMeter())
                return true;
        return false;
    }

    // Null when there is no main state controller or it has no USB controller, so callers must
    // check the result.
    UsbController* usb()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getUsbController() : nullptr;
    }
} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. No id stands in two rows; if one did, the earlier row would win.
const std::vector<GridModelPanelViewController::PanelRow>& GridModelPanelViewController::getPanelTable()
{
    static const std::vector<PanelRow> table {
        { { 4000, 4001 }, "parametricEqPanelViewController" },
        { { 4002, 4005, 4006, 4007, 4009 }, "graphicEqPanelViewController" },
        { { 18007 }, "minivoicerPanelViewController" },
        { { 18012 }, "multivoicerPanelViewController" },
        { { 27000 }, "looperPanelViewController" },
        { { 3008 }, "sevrinPanelViewController" },
        { { 29001, 29002, 29005, 29006 }, "irLoaderSinglePanelViewController" },
        { { 29003, 29004, 29007, 29008 }, "irLoaderDualPanelViewController" },
        { { 1139, 1140, 1141 }, "odrinsAmpPanelViewController" },
        { { 7040 }, "patternTremoloPanelViewController" },
        { { 30001 }, "monosynthPanelViewController" },
        { { drawbarOrganId }, "drawbarOrganPanelViewController" },
        { { 6025 }, "falkoDelayPanelViewController" },
        { { 6031 }, "pitchDelayPanelViewController" },
        { { 8043 }, "symphonicReverbPanelViewController" },
    };
    return table;
}

// The cab test comes first, so a cab model gets the cabsim panel even if its id is in the table.
// Otherwise id 4005, for example, matches the second row and gives the graphic EQ panel, while an
// id found in no row falls through to the generic panel.
const char* GridModelPanelViewController::panelFor (const modelRepo::Model& model)
{
    if (auto* sub = model.getSubCategory(); sub != nullptr && sub->isCab())
        return "cabsimPanelViewController";
    const int id = model.get<int> ("id");
    for (const auto& row : getPanelTable())
        if (std::find (row.ids.begin(), row.ids.end(), id) != row.ids.end())
            return row.identifier;
    return "modelPanelViewController";
}

GridModelPanelViewController::GridModelPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                            const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
}

GridModelPanelViewController::GridModelPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                            const juce::Identifier& identifier, const juce::String& viewFile,
                                                            std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

GridModelPanelViewController::~GridModelPanelViewController() = default;

void GridModelPanelViewController::connectToModel()
{
    // Without a grid model there is nothing to observe, so no observer is registered.
    if (gridModel == nullptr)
        return;
    auto observation = ModelObservation::ofProperties (
        *gridModel, { "parameterEditorVisibleSetting", "parameterEditorHiddenTemporarily", "irLoaderListVisible" }, [this] { viewDidLayout(); });
    registerPropertyObserver (observation);
}

std::shared_ptr<velmo::mvc::ViewController> GridModelPanelViewController::createPanel (const juce::String& identifierToMake)
{
    auto* factory = velmo::mvc::ViewControllerFactory::getInstance();
    // Checked before panelIdentifier is assigned, so an unregistered type leaves the remembered
    // identifier as it was.
    if (factory == nullptr || ! factory->isRegistered (juce::Identifier (identifierToMake)))
    {
        VELMO_LOG_ERROR ("NO PANEL OF TYPE " + identifierToMake + ": THE SELECTION SHOWS NO PANEL");
        return nullptr;
    }
    panelIdentifier = identifierToMake;
    // The identifier serves as both the definition's file name and the child's name; getPanel()
    // later looks the child up by that same string.
    auto options = velmo::mvc::ModalWrapperControllerOptions().withDefinition (identifierToMake + ".xml").withName (identifierToMake).withContainer (containerId);
    options.wrapInModal = false;
    return getOrCreateChild (options);
}

std::shared_ptr<velmo::mvc::ViewController> GridModelPanelViewController::getPanel() const
{
    return panelIdentifier.isNotEmpty() ? findChild (juce::Identifier (panelIdentifier)) : nullptr;
}

void GridModelPanelViewController::viewDidAppear()
{
    setPanelSource (SlotModel, false);
    auto* grid = gridState();
    if (grid != nullptr && grid->getProgram() != nullptr)
    {
        // The first match wins: input port, output port, split or mix point, then block. Only -1
        // means no port, so port 0 counts as selected.
        if (grid->getSelectedInputPort() != -1)
            createPanel ("inputPanelViewController");
        else if (grid->getSelectedOutputPort() != -1)
            createPanel ("outputPanelViewController");
        else if (grid->getSelectedPoint() != velmo::IndexPath { -1, -1 })
            createPanel ("splitterMixerPanelViewController");
        else if (repositoryModel != nullptr)
        {
            // Metering is requested only on the block branch, and before the panel is made, so it
            // doesn't depend on createPanel() succeeding.
            if (hasMeterParameter (*repositoryModel))
                sendSlotMeter (true);
            createPanel (panelFor (*repositoryModel));
        }
    }

    // Outside the program check, so the mask is also updated when no program is bound; without a
    // grid it is hidden.
    if (auto mask = getComponent (disabledMaskId))
        mask->setVisible (grid != nullptr && (grid->isAuditioningCapture() || grid->isAuditioningIr()));
    viewDidLayout();
}

void GridModelPanelViewController::viewDidDisappear()
{
    removeChildren();
    // With the identifier empty, getPanel() returns null without searching the children.
    panelIdentifier = {};
    releaseModels();
    sendSlotMeter (false);
}

void GridModelPanelViewController::sendSlotMeter (bool start)
{
    auto* grid = gridState();
    const auto slot = grid != nullptr ? grid->getSelectedSlot() : velmo::IndexPath { -1, -1 };
    auto* sender = usb();
    // Either coordinate at -1 means no slot is selected, and then nothing is sent; a missing grid
    // yields the same pair.
    if (sender == nullptr || slot.first == -1 || slot.second == -1)
        return;
    if (start)
        sender->startGridModelMeter ((int) slot.first, (int) slot.second);
    else
        sender->stopGridModelMeter ((int) slot.first, (int) slot.second);
}

// A missing grid model or a property that was never set reads as false.
bool GridModelPanelViewController::readGridFlag (const char* property) const
{
    const auto value = gridModel != nullptr ? gridModel->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

// A missing grid model or an unset property reads as 0.
int GridModelPanelViewController::readGridInt (const char* property) const
{
    const auto value = gridModel != nullptr ? gridModel->get (property) : juce::var();
    return value.isVoid() ? 0 : static_cast<int> (value);
}

void GridModelPanelViewController::viewDidLayout()
{
    auto root = isViewLoaded() ? getView()->getRootNode() : nullptr;
    if (root == nullptr)
        return;
    auto mask = getComponent (topBarMaskId);
    auto container = getComponent (containerId);
    const auto bounds = root->getBounds();

    // The open IR list overrides every other placement: only the y changes, while x and size stay
    // as they were.
    if (readGridFlag ("irLoaderListVisible"))
    {
        root->setTopLeftPosition (bounds.getX(), irLoaderListY);
        if (mask != nullptr)
            mask->setVisible (false);
        return;
    }

    auto* grid = gridState();
    const bool gigview = grid != nullptr && grid->isGigviewSelected();
    const bool big = readGridFlag ("bigPanelVisible");
    const int height = readGridInt ("bigPanelHeight");
    int y = panelY;
    int collapsed = collapsedHeight;
    if (big)
    {
        const bool organInGigview = gigview && repositoryModel != nullptr && repositoryModel->get<int> ("id") == drawbarOrganId;
        // The container is one pixel shorter than the host: a height of 300 gives 299. The inner
        // max keeps an unset height of 0 from producing -1.
        if (container != nullptr)
            container->setSize (container->getWidth(), organInGigview ? drawbarOrganGigviewHeight : std::max (height, 1) - 1);
        // A big panel keeps its bottom at 678, so a height of 300 puts the top at 378. The organ
        // in the gig view uses a fixed y instead.
        y = organInGigview ? drawbarOrganGigviewY : panelBottom - height;
        collapsed = readGridInt ("bigPanelCollapsedHeight");
    }

    // With no grid state the editor counts as shown, so the host is not collapsed.
    const bool editorShown = grid == nullptr || grid->getParameterEditorVisibleSetting();
    const bool hiddenForNow = grid != nullptr && grid->isParameterEditorHiddenTemporarily();
    // The visibility setting collapses the host only in the gig view, whereas the temporary hide
    // does so in either view.
    if ((! editorShown && gigview) || hiddenForNow)
    {
        if (mask != nullptr)
        {
            // The mask takes the same height as the collapsed host, so it covers the strip that
            // remains.
            mask->setSize (mask->getWidth(), std::max (collapsed, 0));
            mask->setVisible (true);
        }
        root->setBounds (bounds.getX(), collapsedBottom - collapsed, bounds.getWidth(), collapsed);
        return;
    }

    if (mask != nullptr)
        mask->setVisible (false);
    if (big)
        root->setBounds (bounds.getX(), y, bounds.getWidth(), height);
    else
        root->setBounds (bounds.getX(), gigview ? panelY - gigviewRaise : panelY, bounds.getWidth(), panelHeight);
}
} // namespace velmo::malvor::common
