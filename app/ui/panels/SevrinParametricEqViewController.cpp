/*
 * Keeps the band mask in step with two inputs, the scene bypass and the section's switch
 * parameter. Appearing on screen and a late change of either node run the same update, which works
 * the mask out again from the current state, so no flag has to be kept here.
 */
#include "app/ui/panels/SevrinParametricEqViewController.h"

#include "app/program/ProgramNodes.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
SevrinParametricEqViewController::~SevrinParametricEqViewController() = default;

void SevrinParametricEqViewController::viewDidAppear()
{
    GraphicEqPanelViewController::viewDidAppear();
    updateSectionMask();
}

void SevrinParametricEqViewController::connectToModel()
{
    GraphicEqPanelViewController::connectToModel();
    using Observation = velmo::mvc::ModelObserverSpec;
    // The size test comes before the index, so a block with fewer than 38 parameters gets no
    // observer; sectionOn() then answers false and the mask stays shown.
    if (sectionSwitch < parameterValues.size() && parameterValues[sectionSwitch] != nullptr)
        observeModelNode (parameterValues[sectionSwitch].get(), Observation ("value", Observation::didChangeLate, [this] { updateSectionMask(); }), 0);
    if (sceneBypass != nullptr)
        observeModelNode (sceneBypass.get(), Observation ("bypass", Observation::didChangeLate, [this] { updateSectionMask(); }), 0);
}

bool SevrinParametricEqViewController::sectionOn() const
{
    if (sectionSwitch >= parameterValues.size() || parameterValues[sectionSwitch] == nullptr)
        return false;
    const auto value = parameterValues[sectionSwitch]->get ("value");
    // A void value counts as off, and 0.5 itself counts as on.
    return ! value.isVoid() && static_cast<double> (value) >= 0.5;
}

void SevrinParametricEqViewController::updateSectionMask()
{
    // A model change may come before the view is loaded; viewDidAppear() runs the update again.
    if (! isViewLoaded())
        return;
    if (auto mask = getComponent ("disabledMask"))
        mask->setVisible (isBypassed() || ! sectionOn());
}
} // namespace velmo::malvor::common
