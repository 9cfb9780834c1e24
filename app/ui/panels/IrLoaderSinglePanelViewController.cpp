/*
 * Connects the view of a loader with one IR to the shared loader base. The constructors install a
 * refresh callback that carries the IR parameter to the load, clear and invert buttons and the
 * browser, and the invert parameter to the LED and the turning icon. The actions go the other way:
 * they choose the panel section, open the list, step through the IRs or open the scene-mode menu.
 * The scene-mode icons follow their parameters through observers and are brought up to date when
 * the panel appears.
 */
#include "app/ui/panels/IrLoaderSinglePanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
IrLoaderSinglePanelViewController::IrLoaderSinglePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : IrLoaderPanelViewController (manager, parent, identifier, viewFile)
{
    setupCallbacks();
}

IrLoaderSinglePanelViewController::IrLoaderSinglePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : IrLoaderPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupCallbacks();
}

IrLoaderSinglePanelViewController::~IrLoaderSinglePanelViewController() = default;

// Both the observers in connectToModel and the refresh in viewDidAppear walk this map, so an entry
// added here gets both.
const std::map<unsigned long, const char*>& IrLoaderSinglePanelViewController::sceneModeIconNames()
{
    static const std::map<unsigned long, const char*> names { { invertParameter, "invertSceneModeIcon" },
                                                              { impulseResponseParameter, "irSceneModeIcon" } };
    return names;
}

void IrLoaderSinglePanelViewController::setupCallbacks()
{
    parameterRefreshCallback = [this] (unsigned long index, bool animate) {
        if (index == impulseResponseParameter)
        {
            const auto key = getIrKey (impulseResponseParameter);
            updateIrPath ("loadButton", key);
            // Clearing and inverting need an IR: with an empty key the clear button is hidden and
            // the invert button disabled.
            showPart ("clearIRButton", key.isNotEmpty());
            if (auto invert = part ("invertButton"))
                invert->setEnabled (key.isNotEmpty());
            refreshIrBrowser();
        }
        else if (index == invertParameter)
        {
            // An index past the bound values, a null entry and a void value all count as not
            // inverted.
            const auto value = index < parameterValues.size() && parameterValues[index] != nullptr ? parameterValues[index]->get ("value") : juce::var();
            updateInvertState ("invertLed", "invertButton", ! value.isVoid() && static_cast<bool> (value), animate);
        }
    };
}

void IrLoaderSinglePanelViewController::registerActions()
{
    IrLoaderPanelViewController::registerActions();
    registerAction ("selectPanelSection", [this] (const ActionArguments& arguments) {
        const auto tag = getSourceTag (arguments);
        if (gridSlotModel != nullptr && tag >= 0)
            gridSlotModel->set ("selectedPanelSection", tag);
    });
    registerAction ("loadIr", [] (const ActionArguments&) { setIrListVisible (true); });
    registerAction ("loadPrevIr", [this] (const ActionArguments&) { stepIr (-1); });
    registerAction ("loadNextIr", [this] (const ActionArguments&) { stepIr (1); });
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments) {
        const auto tag = getSourceTag (arguments);
        if (getSourceModel() == nullptr || arguments.source == nullptr || tag < 0)
            return;
        // A parameter the block lacks, or one with a pedal on it, gets no scene-mode menu.
        if (hasParameterWithoutPedal ((unsigned long) tag))
            handleParameterSceneModeMenu (*arguments.source, (unsigned long) tag);
    });
}

void IrLoaderSinglePanelViewController::connectToModel()
{
    IrLoaderPanelViewController::connectToModel();
    auto source = getSourceModel();
    if (source == nullptr)
        return;
    // The callback copies the index through an init capture, since C++17 does not let a lambda
    // capture a structured binding directly. A block with fewer parameters gets no observer for
    // those it lacks.
    for (const auto& [index, icon] : sceneModeIconNames())
        if ((int) index < source->getNumParameters())
            if (auto parameter = source->getParameter ((int) index))
                observeModelNode (parameter.get(), velmo::mvc::ModelObserverSpec ("sceneMode", velmo::mvc::ModelObserverSpec::didChangeLate,
                                                                                  [this, index = index] { updateSceneModeIcon (index); }),
                                  0);
}

void IrLoaderSinglePanelViewController::viewDidAppear()
{
    // updateInvertState compares with this map and takes a missing entry as off, so a button still
    // on from before would ignore a change to off. Seeding it before the base's step lets a
    // refresh during that step compare with the real toggle.
    invertStates.clear();
    if (auto invert = std::dynamic_pointer_cast<juce::Button> (part ("invertButton")))
        invertStates["invertButton"] = invert->getToggleState();
    IrLoaderPanelViewController::viewDidAppear();
    for (const auto& [index, icon] : sceneModeIconNames())
        updateSceneModeIcon (index);
}

void IrLoaderSinglePanelViewController::updateSceneModeIcon (unsigned long index)
{
    // An index without an icon in the map is ignored.
    const auto found = sceneModeIconNames().find (index);
    if (found != sceneModeIconNames().end())
        showPart (found->second, isSceneModeParameter (index));
}
} // namespace velmo::malvor::common
