/*
 * Keeps the "disabledMask" of four parameter views in step with two of the delay's settings. A
 * parameter change reaches the callback set in the constructors, remasksFor filters it, and
 * updateDependentParameterMasks reads the current values, lets masksFor decide and applies the
 * result through showMask. A rebuild of the views runs the same update at its end.
 */
#include "app/ui/panels/FalkoDelayPanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    /** The delay's mode switch and its tap division, and the parameter between them whose
        change also sets the masks again. */
    constexpr unsigned long switchParameter = 0;
    // A change of this parameter triggers an update, but its value plays no part in masksFor.
    constexpr unsigned long fifthParameter = 5;
    // The highest index read here, so one size check against it covers the switch parameter too.
    constexpr unsigned long divisionParameter = 10;
} // namespace

FalkoDelayPanelViewController::FalkoDelayPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile)
    : ModelPanelViewController (manager, parent, identifier, viewFile)
{
    prepareCallbacks();
}

FalkoDelayPanelViewController::FalkoDelayPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile,
                                                              std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : ModelPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    prepareCallbacks();
}

FalkoDelayPanelViewController::~FalkoDelayPanelViewController() = default;

// Both constructors call this, so the callback is there whichever way the panel is made.
void FalkoDelayPanelViewController::prepareCallbacks()
{
    parameterValueChangedCallback = [this] (unsigned long index)
    {
        if (remasksFor (index))
            updateDependentParameterMasks();
    };
}

bool FalkoDelayPanelViewController::remasksFor (unsigned long parameterIndex) noexcept
{
    return parameterIndex == switchParameter || parameterIndex == fifthParameter || parameterIndex == divisionParameter;
}

// A division of 0 masks views 4 and 9 whatever the switch says; otherwise the switch masks either
// 3 and 4 or 8 and 9. Switch on with division 3 masks 3 and 4; switch off with division 0 masks 4,
// 8 and 9.
FalkoDelayPanelViewController::Masks FalkoDelayPanelViewController::masksFor (bool a, int b)
{
    Masks masks;
    masks.view3 = a;
    masks.view4 = a || b == 0;
    masks.view8 = ! a;
    masks.view9 = ! a || b == 0;
    return masks;
}

void FalkoDelayPanelViewController::rebuildParameterViews()
{
    // The base class goes first because the masks belong to the views it builds.
    ModelPanelViewController::rebuildParameterViews();
    updateDependentParameterMasks();
}

void FalkoDelayPanelViewController::updateDependentParameterMasks()
{
    // On another section the masks are left as they are. Without a grid slot model the update goes
    // ahead.
    if (gridSlotModel != nullptr && gridSlotModel->get<int> ("selectedPanelSection") != 0)
        return;
    const auto& values = getParameterValues();
    if (values.size() <= divisionParameter || values[switchParameter] == nullptr || values[divisionParameter] == nullptr)
        return;
    const auto a = values[switchParameter]->getValue();
    const auto b = values[divisionParameter]->getValue();
    // Void values count as switch off and division 0, which masks views 4, 8 and 9.
    const auto masks = masksFor (! a.isVoid() && static_cast<bool> (a), b.isVoid() ? 0 : static_cast<int> (b));
    showMask (3, masks.view3);
    showMask (4, masks.view4);
    showMask (8, masks.view8);
    showMask (9, masks.view9);
}

void FalkoDelayPanelViewController::showMask (unsigned long view, bool shown)
{
    auto child = std::dynamic_pointer_cast<ParameterViewController> (findChild (juce::Identifier (getParameterViewControllerId (view))));
    // A view that is absent or not loaded yet is passed over without a log line; a later update
    // can still set its mask.
    if (child == nullptr || ! child->isViewLoaded())
        return;
    if (auto mask = child->getComponent ("disabledMask"))
        mask->setVisible (shown);
}
} // namespace velmo::malvor::common
