/*
 * Slides a window's close button towards the top edge of its parent and puts it back, through an
 * animation the caller keeps and the layout factory's manager runs.
 */
#include "app/ui/shell/CloseButtonAttention.h"

#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Factory.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

namespace velmo::malvor::common
{
void drawAttentionToCloseButton (velmo::mvc::ViewController& window, std::shared_ptr<velmo::layout::WidgetAttentionAnimation>& animation)
{
    if (animation != nullptr && ! animation->isFinished())
        return;
    auto button = window.isViewLoaded() ? window.getComponent ("closeButton") : nullptr;
    auto* factory = window.getManager().getLayoutFactory();
    if (button == nullptr || factory == nullptr)
        return;
    // Read after the check above, since a running animation would have left the button displaced
    // and that place would become its home.
    const auto bounds = button->getBounds();
    // Weak, so the animation does not keep the button alive once its view has gone.
    std::weak_ptr<juce::Component> weak = button;
    animation = std::make_shared<velmo::layout::WidgetAttentionAnimation> (
        "widgetAttentionAnimation",
        [weak, bounds] (float v)
        {
            // With a y of 40, v = 0.25 puts the button at 30 and v = 1 at 0.
            if (auto shown = weak.lock())
                shown->setBounds (bounds.getX(), static_cast<int> ((1.0f - v) * (float) bounds.getY()), bounds.getWidth(), bounds.getHeight());
        },
        [weak, bounds]
        {
            if (auto shown = weak.lock())
                shown->setBounds (bounds);
        });
    factory->getAnimationManager().addAnimation (animation);
}
} // namespace velmo::malvor::common
