/*
 * Decides which organ sections exist and reports the panel's size to the grid. Outside the gig
 * view all four sections are shown; in it, updateVisibleSections keeps one row and removes the
 * other, and runs again when the slot's selectedPanelSection changes. viewDidAppear and
 * viewDidDisappear frame this by raising and clearing the grid's bigPanelVisible.
 */
#include "app/ui/panels/synth/DrawbarOrganPanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    const char* const drawbarSection = "drawbarOrganDrawbarViewController";
    const char* const bottomSections[] { "drawbarOrganRotorViewController", "drawbarOrganCabinetViewController",
                                         "drawbarOrganGlobalViewController" };
    const char* const topBar = "drawbarOrganTopbarViewController";
} // namespace

DrawbarOrganPanelViewController::~DrawbarOrganPanelViewController() = default;

void DrawbarOrganPanelViewController::connectToModel()
{
    MonosynthBaseViewController::connectToModel();
    if (gridSlotModel != nullptr)
        observeModelNode (gridSlotModel.get(), Observation ("selectedPanelSection", Observation::didChangeLate, [this] { updateVisibleSections(); }), 0);
}

void DrawbarOrganPanelViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    if (gridModel != nullptr)
    {
        auto* grid = gridState();
        gridModel->set ("bigPanelVisible", true);
        // The height is 290 in the gig view and 536 otherwise, also when there is no grid state.
        gridModel->set ("bigPanelHeight", grid != nullptr && grid->isGigviewSelected() ? gigviewPanelHeight : panelHeight);
        gridModel->set ("bigPanelCollapsedHeight", collapsedHeight);
    }
    showSection (drawbarSection);
    for (auto* identifier : bottomSections)
        showSection (identifier);
    // All sections were just requested; this call then removes the row the gig view does not show.
    // Sections already present are requested again, so showSection has to accept that.
    updateVisibleSections();
    updateDisabledMasks();
    if (auto bar = findChild (juce::Identifier (topBar)))
        loadAndAttachChild (bar, [] {}, false);
}

void DrawbarOrganPanelViewController::viewDidDisappear()
{
    if (gridModel != nullptr)
        gridModel->set ("bigPanelVisible", false);
    MonosynthBaseViewController::viewDidDisappear();
}

void DrawbarOrganPanelViewController::updateVisibleSections()
{
    auto* grid = gridState();
    // A missing grid state is treated like the normal view, so everything is shown.
    if (grid == nullptr || ! grid->isGigviewSelected())
    {
        showSection (drawbarSection);
        for (auto* identifier : bottomSections)
            showSection (identifier);
        showComponent ("bottomSectionsView", true);
        return;
    }
    // Only 1 picks the bottom row; any other value falls back to the drawbars.
    const bool bottomRow = getSelectedPanelSection() == 1;
    showComponent ("bottomSectionsView", bottomRow);
    if (bottomRow)
    {
        removeSection (drawbarSection);
        for (auto* identifier : bottomSections)
            showSection (identifier);
    }
    else
    {
        showSection (drawbarSection);
        for (auto* identifier : bottomSections)
            removeSection (identifier);
    }
}

void DrawbarOrganPanelViewController::updateDisabledMasks()
{
    // Without a scene bypass node the block counts as not bypassed and the mask stays hidden.
    showComponent ("disabledMask", sceneBypass != nullptr && sceneBypass->get<bool> ("bypass"));
}
} // namespace velmo::malvor::common
