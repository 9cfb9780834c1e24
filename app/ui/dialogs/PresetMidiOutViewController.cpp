#include "app/ui/dialogs/PresetMidiOutViewController.h"

#include "app/ui/dialogs/DialogModels.h"
#include "app/ui/settings/MissingWindowLayout.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
PresetMidiOutViewController::PresetMidiOutViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : MalvorDialogViewController (manager, parent, identifier, viewFile)
{
    fetchModels();
}

PresetMidiOutViewController::PresetMidiOutViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MalvorDialogViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    fetchModels();
}

PresetMidiOutViewController::~PresetMidiOutViewController() = default;

void PresetMidiOutViewController::fetchModels()
{
    auto main = dialogMainModel (*this);
    gridModel = main != nullptr ? main->getSubModel ("grid") : nullptr;
    presetMidiOutModel = main != nullptr ? main->getSubModel ("presetMidiOut") : nullptr;
}

void PresetMidiOutViewController::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    closeWindowWithoutLayout (*this, "preset MIDI out");
}

void PresetMidiOutViewController::connectToModel()
{
    MalvorDialogViewController::connectToModel();
    connectToPresetModel();
}

void PresetMidiOutViewController::connectToPresetModel()
{
    if (presetModelConnected)
        return;
    if (presetMidiOutModel != nullptr)
    {
        const velmo::mvc::ModelObserverSpec changes (velmo::mvc::ModelObserverSpec::didChangeLate, [this] (int) { ++presetChangeCount; },
                                                     [this] (int) { ++presetChangeCount; }, [this] { ++presetChangeCount; });
        observeModel (presetMidiOutModel, changes, 0);
    }
    presetModelConnected = true;
}
} // namespace velmo::malvor::common
