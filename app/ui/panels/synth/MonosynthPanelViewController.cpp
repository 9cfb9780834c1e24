/*
 * Swaps the panel between its two pages and reports the panel's size to the grid. The observer set
 * in connectToModel and viewDidAppear both go through updateSections, which shows the sections of
 * one page and hides the root nodes of the other. The bypass mask is refreshed at the end of each
 * such pass.
 */
#include "app/ui/panels/synth/MonosynthPanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    /** The sections of page 0, side by side. */
    const char* const parameterSections[] { "monosynthArpeggiatorViewController", "monosynthOscillatorViewController",
                                            "monosynthFilterViewController" };
    const char* const globalSection = "monosynthGlobalSettingsViewController";
    const char* const topBar = "monosynthTopbarViewController";
} // namespace

MonosynthPanelViewController::~MonosynthPanelViewController() = default;

void MonosynthPanelViewController::connectToModel()
{
    MonosynthBaseViewController::connectToModel();
    if (gridSlotModel != nullptr)
        observeModelNode (gridSlotModel.get(), Observation ("selectedPanelSection", Observation::didChangeLate, [this] { updateSections(); }), 0);
}

void MonosynthPanelViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    if (gridModel != nullptr)
    {
        auto* grid = gridState();
        gridModel->set ("bigPanelVisible", true);
        // Without a grid state the normal height is used.
        gridModel->set ("bigPanelHeight", grid != nullptr && grid->isGigviewSelected() ? gigviewPanelHeight : panelHeight);
        // The panel has no collapsed form: what an organ or a voicer panel left must not stay.
        gridModel->set ("bigPanelCollapsedHeight", 0);
    }
    updateSections();
    updateDisabledMasks();
    if (auto bar = findChild (juce::Identifier (topBar)))
        loadAndAttachChild (bar, [] {}, false);
}

void MonosynthPanelViewController::viewDidDisappear()
{
    // Cleared on leaving, so the grid does not keep counting on a panel that is gone.
    if (gridModel != nullptr)
        gridModel->set ("bigPanelVisible", false);
    MonosynthBaseViewController::viewDidDisappear();
}

void MonosynthPanelViewController::updateSections()
{
    // Without a slot model page 0 is shown. A value other than 0 or 1 leaves the sections as they
    // are and refreshes only the mask.
    const int section = gridSlotModel != nullptr ? gridSlotModel->get<int> ("selectedPanelSection") : 0;
    if (section == 1)
    {
        for (auto* identifier : parameterSections)
            hideSection (identifier);
        revealSection (globalSection);
    }
    else if (section == 0)
    {
        for (auto* identifier : parameterSections)
            revealSection (identifier);
        hideSection (globalSection);
    }
    updateDisabledMasks();
}

// A section that was hidden before still has an invisible root node, so showing it again needs the
// explicit setVisible that undoes hideSection.
void MonosynthPanelViewController::revealSection (const char* identifier)
{
    if (auto shown = showSection (identifier); shown != nullptr && shown->isViewLoaded())
        if (auto root = shown->getView()->getRootNode())
            root->setVisible (true);
}

void MonosynthPanelViewController::hideSection (const char* identifier)
{
    if (auto kept = findChild (juce::Identifier (identifier)); kept != nullptr && kept->isViewLoaded())
        if (auto root = kept->getView()->getRootNode())
            root->setVisible (false);
}

void MonosynthPanelViewController::updateDisabledMasks()
{
    // Without a bypass node the block counts as not bypassed and the mask is hidden.
    showComponent ("disabledMask", sceneBypass != nullptr && sceneBypass->get<bool> ("bypass"));
}
} // namespace velmo::malvor::common
