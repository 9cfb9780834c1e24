/*
 * Extends the switch with a sync button that toggles with the parameter and changes style when a
 * pedal is assigned.
 */
#include "app/ui/panels/parameters/MonosynthSyncSwitchViewController.h"

#include "velmo_layout/Factory.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"

namespace velmo::malvor::common
{
MonosynthSyncSwitchViewController::~MonosynthSyncSwitchViewController() = default;

void MonosynthSyncSwitchViewController::connectToModel()
{
    ParameterViewController::connectToModel();
    setupController();
    // Must follow setupController, which sets this same callback for the other pair of buttons and
    // would overwrite it.
    parameterRefreshCallback = [this] (unsigned long, bool) { setButtonToggles ({ buttonId, syncButtonId }); };
    onRefreshCallback = [this]
    {
        if (expressionParameter == nullptr)
            return;
        auto button = findComponent<velmo::layout::TextButton> (syncButtonId);
        auto* factory = getManager().getLayoutFactory();
        auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
        if (button == nullptr || skin == nullptr)
            return;
        // Pedal 1 or higher picks the assigned style, 0 or below the plain one. If the skin lacks
        // the style, the button keeps its current one.
        const auto name = expressionParameter->getExpression() > 0 ? syncAssignedStyle : syncStyle;
        if (auto style = skin->getStyle ("textButton", name))
            button->setStyle (*style);
    };
}

void MonosynthSyncSwitchViewController::viewDidLayout() {}
} // namespace velmo::malvor::common
