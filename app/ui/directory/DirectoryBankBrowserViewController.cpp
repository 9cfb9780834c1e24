/*
 * Shows a column of bank buttons and scrolls the neighbouring presets section to the bank of the
 * button clicked. The bank count and the banks per button come from the main model's "gridDevice"
 * node, and an available gig-view mode with a preset doubles the banks per button. Labels and
 * click targets use the same arithmetic, so they have to change together. The highlighted button
 * follows "selectedBank" in the browser model, while a change of the available modes rebuilds the
 * list.
 */
#include "app/ui/directory/DirectoryBankBrowserViewController.h"

#include "app/state/IGigViewModeStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryBankBrowser.h"
#include "app/ui/layout/DirectoryBankCell.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

namespace velmo::malvor::common
{
namespace
{
velmo::mvc::ModelNode* mainModel()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

// Gives 0 when the main model, the node or the value is missing. For "numBanks" that means no row
// is valid, so getCell returns null and clicks are ignored until the unit's data is there.
int readInt (const char* subModel, const char* property)
{
    auto* model = mainModel();
    auto node = model != nullptr ? model->getSubModel (subModel) : nullptr;
    return node != nullptr ? (int) node->get (property) : 0;
}

bool hasModeWithPreset()
{
    auto* main = getMainStateController();
    auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr;
    return modes != nullptr && modes->hasAvailableModeWithPreset();
}
} // namespace

DirectoryBankBrowserViewController::DirectoryBankBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                        const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
}

DirectoryBankBrowserViewController::DirectoryBankBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                        const juce::Identifier& identifier, const juce::String& viewFile,
                                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

DirectoryBankBrowserViewController::~DirectoryBankBrowserViewController() = default;

void DirectoryBankBrowserViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    auto* model = mainModel();
    if (model == nullptr)
        return;

    // The selected bank is observed only if the browser node exists at this moment. viewDidAppear
    // reads the value again in any case, so the highlight does not depend on a change arriving.
    if (auto browser = model->getSubModel ("directoryBrowser"))
        observeModel (browser,
                      velmo::mvc::ModelObserverSpec ("selectedBank", velmo::mvc::ModelObserverSpec::didChangeLate, [this] { updateSelectedBank(); }),
                      0);

    // The banks per button follow the gig-view modes: a burst of changes rebuilds once.
    auto observation = ModelObservation::ofProperties (*model, { "availableModes" }, [this]
    {
        if (isViewLoaded())
            rebuildBankListTrigger.trigger (*this);
    });
    registerNodeObserver (observation, registerPropertyObserver (observation));
}

void DirectoryBankBrowserViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    auto* list = getBankList();
    if (list == nullptr)
        return;
    list->setScrollBarsShown (true, false);
    list->setScrollBarThickness (4);
    list->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, layout::paletteColour (3));
    list->setTopPadding (0);
    list->setSectionSpacing (0);
    // Both sources are set before rebuild, which needs them to ask this controller for its rows.
    list->setDataSource (this);
    list->setStateSource (this);
    list->setScrollOnDragEnabled (false);
    list->rebuild();
}

void DirectoryBankBrowserViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateSelectedBank();
}

void DirectoryBankBrowserViewController::rebuildBankList()
{
    if (auto* list = getBankList())
        list->rebuild();
}

// The value of "selectedBank" is used directly as the row to highlight, without dividing by the
// banks per button. A missing browser node selects row 0.
void DirectoryBankBrowserViewController::updateSelectedBank()
{
    auto* list = getBankList();
    if (list == nullptr)
        return;
    auto* model = mainModel();
    auto browser = model != nullptr ? model->getSubModel ("directoryBrowser") : nullptr;
    const int bank = browser != nullptr ? (int) browser->get ("selectedBank") : 0;
    list->setSelectedIndexPath (0, bank);
    // A list not laid out yet has nothing to bring the button into: the appearance does it.
    if (list->getViewport().getViewArea().getHeight() > 0)
        list->scrollToIndexPath (0, bank);
}

// Null until the view has its tree and the tree its bank browser, so callers check it each time.
// The list belongs to the browser component and is looked up again on each call instead of being
// stored.
velmo::layout::NavigationList* DirectoryBankBrowserViewController::getBankList()
{
    auto* tree = getView() != nullptr ? getView()->getTree() : nullptr;
    auto browser = tree != nullptr ? tree->getComponent<layout::DirectoryBankBrowser> ("directoryBankBrowser") : nullptr;
    return browser != nullptr ? &browser->getList() : nullptr;
}

int DirectoryBankBrowserViewController::getBanksPerButton() const
{
    // No size from the unit reads as one bank per button, never a division by zero.
    const int perButton = juce::jmax (1, readInt ("gridDevice", "numPresetBanksPerBankButton"));
    // With 4 banks per button from the unit, a mode with a preset makes it 8; with nothing from
    // the unit it is 1, or 2 when doubled.
    return hasModeWithPreset() ? perButton * 2 : perButton;
}

// Rows count from 0 and labels from 1. With 4 banks per button, row 2 reads "9-12"; with one bank
// per button it is just "3".
juce::String DirectoryBankBrowserViewController::getBankLabel (int row, int banksPerButton)
{
    if (banksPerButton <= 1)
        return juce::String (row + 1);
    return juce::String (row * banksPerButton + 1) + "-" + juce::String (row * banksPerButton + banksPerButton);
}

std::unique_ptr<velmo::layout::ListCell> DirectoryBankBrowserViewController::getCell (velmo::layout::NavigationList&, const velmo::IndexPath& path)
{
    if (path.first != 0 || path.second < 0 || path.second >= readInt ("gridDevice", "numBanks"))
        return nullptr;

    auto cell = std::make_unique<layout::DirectoryBankCell> (path, 44, 38);
    cell->setBackgroundInsets (4, 1);
    const auto label = getBankLabel ((int) path.second, getBanksPerButton());
    cell->setText (label);
    // Long ranges get a smaller font to fit the 44 pixel cell. With 8 banks per button, row 2 is
    // "17-24", five characters at height 13, and row 12 is "97-104", six characters at height 11;
    // shorter labels keep the cell's default.
    if (label.length() > 5)
        cell->setFontHeight (11.0f);
    else if (label.length() == 5)
        cell->setFontHeight (13.0f);

    using layout::paletteColour;
    const juce::Colour transparent (0x00000000);
    cell->setStateColours (0, paletteColour (3), paletteColour (11), transparent);
    cell->setStateColours (1, paletteColour (6), paletteColour (12), transparent);
    cell->setStateColours (2, paletteColour (2), paletteColour (14), paletteColour (15));
    return cell;
}

void DirectoryBankBrowserViewController::cellClicked (velmo::layout::NavigationList&, juce::int64 section, juce::int64 row)
{
    if (section != 0 || row < 0 || row >= readInt ("gridDevice", "numBanks"))
        return;

    // The presets section beside this column, when there is one of that class.
    auto* parent = getParent();
    // Modal wrappers may sit between this column and the screen that holds the sections. They are
    // recognised by their identifier prefix and skipped, however many are nested, so that
    // findChild runs on the real parent.
    while (parent != nullptr && parent->getIdentifier().toString().startsWith (velmo::mvc::ModalWrapperController::identifierPrefix))
        parent = parent->getParent();
    auto presets = parent != nullptr ? std::dynamic_pointer_cast<DirectoryPresetsViewController> (parent->findChild ("directoryPresetsViewController"))
                                     : nullptr;
    // No such child, or one of another class, leaves null after the cast, and the click has no
    // effect.
    if (presets == nullptr)
        return;

    const int perButton = juce::jmax (1, readInt ("gridDevice", "numPresetBanksPerBankButton"));
    // The target bank counts from 0: row 3 with 4 banks per button scrolls to bank 12, or to 24
    // when doubled, where the button reads "25-32". This repeats the doubling of
    // getBanksPerButton, so a change to one must be made in the other, or buttons would lead to
    // banks other than those on their labels.
    presets->scrollToBank ((int) row * (hasModeWithPreset() ? perButton << 1 : perButton), true);
}
} // namespace velmo::malvor::common
