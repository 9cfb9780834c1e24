#include "app/ui/panels/synth/MonosynthPanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    const char* const arpeggiatorSection = "monosynthArpeggiatorViewController";
    const char* const oscillatorSection = "monosynthOscillatorViewController";
    const char* const filterSection = "monosynthFilterViewController";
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
    if (gridModel != nullptr)
        gridModel->set ("bigPanelVisible", false);
    MonosynthBaseViewController::viewDidDisappear();
}

void MonosynthPanelViewController::updateSections()
{
    const int section = gridSlotModel != nullptr ? gridSlotModel->get<int> ("selectedPanelSection") : 0;
    if (section == 1)
    {
        for (auto* identifier : { arpeggiatorSection, oscillatorSection, filterSection })
            removeSection (identifier);
        showSection (globalSection);
    }
    else if (section == 0)
    {
        for (auto* identifier : { arpeggiatorSection, oscillatorSection, filterSection })
            showSection (identifier);
        removeSection (globalSection);
    }
    updateDisabledMasks();
}

void MonosynthPanelViewController::updateDisabledMasks()
{
    showComponent ("disabledMask", sceneBypass != nullptr && sceneBypass->get<bool> ("bypass"));
}
} // namespace velmo::malvor::common
