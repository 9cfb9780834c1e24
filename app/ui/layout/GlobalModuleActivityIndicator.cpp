#include "app/ui/layout/GlobalModuleActivityIndicator.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/ListCell.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
namespace
{
velmo::layout::LayoutClock& clockOf (const velmo::layout::Factory::BuilderCallbackArgs& args)
{
    return args.animationManager != nullptr ? args.animationManager->getClock() : velmo::layout::LayoutClock::getSystemClock();
}
} // namespace

GlobalModuleActivityIndicator::GlobalModuleActivityIndicator (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::layout::BaseButton<juce::Button> (args), clock (clockOf (args))
{
}

GlobalModuleActivityIndicator::~GlobalModuleActivityIndicator()
{
    stopTimer();
    pendingClick.reset();
}

void GlobalModuleActivityIndicator::setState (bool disabled, bool isShownNow)
{
    if (disabled)
    {
        startTimer (blinkIntervalMs);
    }
    else
    {
        stopTimer();
        blinkCountdown = blinkTicks;
    }
    shown = isShownNow;
    disabledPhase = disabled;
    repaint();
}

juce::Drawable* GlobalModuleActivityIndicator::getCurrentImage() const noexcept
{
    if (! shown)
        return inactiveImage.get();
    return disabledPhase ? disabledImage.get() : activeImage.get();
}

void GlobalModuleActivityIndicator::mouseDown (const juce::MouseEvent& e)
{
    auto task = [this, press = e] { velmo::layout::BaseButton<juce::Button>::mouseDown (press); };
    // A checker still pending is destroyed, and its press with it.
    pendingClick = std::make_unique<velmo::layout::MouseDoubleClickTaskChecker> (clock, juce::MouseEvent::getDoubleClickTimeout(),
                                                                                 std::move (task));
}

void GlobalModuleActivityIndicator::mouseDoubleClick (const juce::MouseEvent&)
{
    pendingClick.reset();
    triggerAction (velmo::layout::Action::mouseDoubleClick);
}

void GlobalModuleActivityIndicator::buttonStateChanged()
{
    velmo::layout::BaseButton<juce::Button>::buttonStateChanged();
    repaint();
}

velmo::layout::NodeComponent::SetupPropertyMap GlobalModuleActivityIndicator::getSetupPropertyMap()
{
    auto map = velmo::layout::BaseButton<juce::Button>::getSetupPropertyMap();
    map.try_emplace ("activeTooltip", [this] (const juce::var& v) { activeTooltip = v.toString(); });
    map.try_emplace ("disabledTooltip", [this] (const juce::var& v) { disabledTooltip = v.toString(); });
    map.try_emplace ("inactiveTooltip", [this] (const juce::var& v) { inactiveTooltip = v.toString(); });
    return map;
}

void GlobalModuleActivityIndicator::styleApplied (bool)
{
    const auto* style = getComponentStyle();
    const auto load = [style] (const char* key, std::unique_ptr<juce::Drawable>& image) {
        const auto name = velmo::layout::styleText (style, key);
        if (name.isNotEmpty())
            image = velmo::layout::getDrawable (name);
    };
    load ("activeImage", activeImage);
    load ("disabledImage", disabledImage);
    load ("inactiveImage", inactiveImage);
    repaint();
}

juce::String GlobalModuleActivityIndicator::getTooltip()
{
    if (shown)
        return disabledPhase ? disabledTooltip : activeTooltip;
    return inactiveTooltip;
}

std::shared_ptr<velmo::layout::StylePainter> GlobalModuleActivityIndicator::createDefaultStylePainter()
{
    using Placement = juce::RectanglePlacement;
    return velmo::layout::makeExactPainter<GlobalModuleActivityIndicator> ([] (juce::Graphics& g, GlobalModuleActivityIndicator& indicator) {
        // Centred at its own size, never scaled.
        if (auto* picture = indicator.getCurrentImage())
            velmo::layout::drawDrawableWithin (g, picture, indicator.getLocalBounds().toFloat(),
                                               Placement (Placement::centred | Placement::doNotResize), 1.0f, 0.0f);
    });
}

void GlobalModuleActivityIndicator::timerCallback()
{
    --blinkCountdown;
    disabledPhase = blinkCountdown % 2 == 0;
    if (blinkCountdown <= 0)
    {
        stopTimer();
        blinkCountdown = blinkTicks;
    }
    repaint();
}
} // namespace velmo::malvor::common::layout
