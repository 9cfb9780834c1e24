#include "app/ui/dialogs/TempoViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/ui/dialogs/DialogModels.h"
#include "app/ui/settings/MissingWindowLayout.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
TempoViewController::TempoViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : MalvorDialogViewController (manager, parent, identifier, viewFile)
{
    fetchModels();
}

TempoViewController::TempoViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MalvorDialogViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    fetchModels();
}

TempoViewController::~TempoViewController() = default;

juce::String TempoViewController::parameterComponentId (unsigned long index) { return "tempoParameter" + juce::String ((int) index); }

void TempoViewController::fetchModels()
{
    parameterUpdaters.max_load_factor (1.0f);
    auto main = dialogMainModel (*this);
    if (main != nullptr)
    {
        gridModel = main->getSubModel ("grid");
        tempoModel = main->getSubModel<velmo::mvc::ListModelNode> ("tempo");
        if (auto repository = main->getSubModel<modelRepo::Repository> ("modelRepoRepository"))
            tempoRepositoryModel = repository->getModel (tempoRepositoryModelId);
    }
    initializeParameterUpdaters();
}

void TempoViewController::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    closeWindowWithoutLayout (*this, "tempo");
}

void TempoViewController::connectToModel()
{
    MalvorDialogViewController::connectToModel();
    // The edited preset's program, taken the first time the dialog connects.
    if (program == nullptr)
        if (auto* main = getMainStateController(); main != nullptr && main->getGridStateController() != nullptr)
            program = main->getGridStateController()->getProgram();
}

void TempoViewController::initializeParameterUpdaters()
{
    for (unsigned long index = 0; index < numTempoParameters; ++index)
        parameterUpdaters[index] = [this, index] (const juce::var& value) { showParameterValue (index, value); };
}

void TempoViewController::showParameterValue (unsigned long index, const juce::var& value)
{
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    auto component = tree != nullptr ? tree->findComponent (parameterComponentId (index)) : nullptr;
    if (component == nullptr)
        return;
    if (auto* label = dynamic_cast<velmo::layout::TextLabel*> (component.get()))
        label->setText (value.toString(), juce::dontSendNotification);
    else if (auto* slider = dynamic_cast<juce::Slider*> (component.get()))
        slider->setValue ((double) value, juce::dontSendNotification);
    else if (auto* button = dynamic_cast<juce::Button*> (component.get()))
        button->setToggleState (! value.isVoid() && (bool) value, juce::dontSendNotification);
}
} // namespace velmo::malvor::common
