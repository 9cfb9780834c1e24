/*
 * Turns gestures on a pad's thumbs into parameter writes, and parameter values back into thumb
 * positions. An action goes through senderThumb(), which asks the derived panel's thumbOf() for
 * the sender's parameters; those that write then check hasParameter() before calling
 * setParameterValue(). The other way round, the derived panel calls setupThumbRanges() once its
 * view is there, then positionThumb() and dimThumb() as values change. The derived panel also
 * announces itself to the grid with publishBigPanel(), while the withdrawal on disappearing is
 * done here.
 */
#include "app/ui/panels/TapPadPanelViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/Sliders.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace velmo::malvor::common
{
TapPadPanelViewController::TapPadPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : ModelPanelViewController (manager, parent, identifier, viewFile)
{
}

TapPadPanelViewController::TapPadPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : ModelPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

TapPadPanelViewController::~TapPadPanelViewController() = default;

bool TapPadPanelViewController::focusesOnSelect (const PadThumb&) const { return true; }

//==============================================================================
juce::var TapPadPanelViewController::valueOf (unsigned long index) const
{
    // Void stands for both an index past the end and an empty slot. noParameter, the largest
    // unsigned long, falls under the first, so callers may pass it without a test.
    return index < parameterValues.size() && parameterValues[index] != nullptr ? parameterValues[index]->getValue() : juce::var();
}

bool TapPadPanelViewController::isGigviewShown() const
{
    auto* grid = gridState();
    // Without a grid state the panel behaves as outside the gig view.
    return grid != nullptr && grid->isGigviewSelected();
}

bool TapPadPanelViewController::hasParameter (unsigned long index, const char* purpose) const
{
    // Tests the index alone, so an empty slot within the range still counts as present, unlike in
    // valueOf(). noParameter fails and logs, which is why setTapSliderActive tests for it first.
    if (index < parameterValues.size())
        return true;
    VELMO_LOG_WARN (getIdentifier().toString() << ": " << purpose << " needs parameter " << (juce::int64) index << ", the block has "
                                               << (juce::int64) parameterValues.size() << "; nothing written");
    return false;
}

std::shared_ptr<velmo::layout::VoiceSlider> TapPadPanelViewController::padSlider (const juce::String& name) const
{
    // Null until the view is loaded, so the callers below can run early and simply do nothing.
    return isViewLoaded() ? findComponent<velmo::layout::VoiceSlider> (name) : nullptr;
}

std::optional<TapPadPanelViewController::PadThumb> TapPadPanelViewController::senderThumb (const ActionArguments& arguments,
                                                                                         const char* action) const
{
    // A missing source and a source that is no thumb end the same way, with a log line and an
    // empty result, so the actions only have to stop.
    auto thumb = arguments.source != nullptr ? thumbOf (*arguments.source) : std::nullopt;
    if (! thumb)
        VELMO_LOG_WARN (getIdentifier().toString() << ": " << action << " from \""
                                                   << (arguments.source != nullptr ? arguments.source->getName() : juce::String())
                                                   << "\", which is no thumb of the pad; nothing changes");
    return thumb;
}

//==============================================================================
void TapPadPanelViewController::registerActions()
{
    ModelPanelViewController::registerActions();
    registerAction ("setTapSliderPan", [this] (const ActionArguments& arguments)
    {
        const auto thumb = senderThumb (arguments, "setTapSliderPan");
        auto slider = thumb ? padSlider (thumb->sliderName) : nullptr;
        // The pair goes together: nothing of it when the block lacks either.
        if (slider == nullptr || ! hasParameter (thumb->horizontalParameter, "setTapSliderPan")
            || ! hasParameter (thumb->valueParameter, "setTapSliderPan"))
            return;
        // Both values are read before either is written. Writing the pan can reach the derived
        // panel's value callback, which puts the thumb back where the parameters stand; a level
        // dragged from 0.2 to 0.8 could then be read as 0.2 again and the drag's height lost.
        const double across = (double) slider->horizontalValue;
        const double up = slider->getValue();
        setParameterValue (thumb->horizontalParameter, juce::var (across));
        setParameterValue (thumb->valueParameter, juce::var (up));
    });
    registerAction ("setTapSliderDefault", [this] (const ActionArguments& arguments)
    {
        const auto thumb = senderThumb (arguments, "setTapSliderDefault");
        if (! thumb)
            return;
        // Unlike a drag, the two are handled one by one: if the block lacks the pan, the level
        // still returns to its default. A parameter without a "defaultValue" goes to 0.
        for (auto index : { thumb->horizontalParameter, thumb->valueParameter })
            if (auto* parameter = hasParameter (index, "setTapSliderDefault") ? repositoryParameterAt (index) : nullptr)
                setParameterValue (index, juce::var (parameter->hasProperty ("defaultValue") ? (double) parameter->get ("defaultValue") : 0.0));
    });
    registerAction ("setTapSliderActive", [this] (const ActionArguments& arguments)
    {
        const auto thumb = senderThumb (arguments, "setTapSliderActive");
        // A thumb without a switch is a normal case and passes silently; a switch number the block
        // lacks is logged by hasParameter(). No value is handed over, since the action flips the
        // switch instead of setting it.
        if (thumb && thumb->activeParameter != noParameter && hasParameter (thumb->activeParameter, "setTapSliderActive"))
            setParameterValue (thumb->activeParameter);
    });
    registerAction ("setTapSliderSelected", [this] (const ActionArguments& arguments)
    {
        const auto thumb = senderThumb (arguments, "setTapSliderSelected");
        // The thumbs overlap, so the pressed one is raised above the others. The argument makes
        // toFront() take the keyboard focus too, which a derived panel can decline for a given
        // thumb through focusesOnSelect().
        if (auto slider = thumb ? padSlider (thumb->sliderName) : nullptr)
            slider->toFront (focusesOnSelect (*thumb));
    });
}

void TapPadPanelViewController::viewDidDisappear()
{
    ModelPanelViewController::viewDidDisappear();
    // Only the visibility is withdrawn; the heights stay in the grid model until publishBigPanel()
    // writes them again.
    if (gridModel != nullptr)
        gridModel->set ("bigPanelVisible", false);
}

void TapPadPanelViewController::publishBigPanel (int expandedHeight, const juce::String& rootId)
{
    // Read once, so that the heights given to the grid and the sizes set on the views belong to
    // the same mode. For the reverb, the grid gets 467 and the views are 467 high outside the gig
    // view; inside it the grid gets 636 while the views are only 419 high.
    const bool gigview = isGigviewShown();
    if (gridModel != nullptr)
    {
        gridModel->set ("bigPanelVisible", true);
        gridModel->set ("bigPanelHeight", gigview ? gigviewHeight : expandedHeight);
        gridModel->set ("bigPanelCollapsedHeight", collapsedHeight);
    }
    // The view and its corner mask end where the grid ends the panel, so that the panel lies
    // in the window with its lower corners rounded (the reverb's layout is taller than its
    // panel outside the gig view).
    for (const auto& id : { rootId, juce::String ("parametersMask") })
        if (auto* part = headerComponent (id))
            part->setSize (part->getWidth(), gigview ? gigviewViewHeight : expandedHeight);
}

void TapPadPanelViewController::setupThumbRanges (const PadThumb& thumb, bool horizontalSteps)
{
    auto slider = padSlider (thumb.sliderName);
    if (slider == nullptr)
        return;
    // The two axes are independent: without a value parameter the vertical range stays as it was
    // and the horizontal one is still set.
    if (thumb.valueParameter < parameterValues.size())
        setupSliderRangeAndDefault (*slider, thumb.valueParameter);
    auto* across = thumb.horizontalParameter < parameterValues.size() ? repositoryParameterAt (thumb.horizontalParameter) : nullptr;
    if (across == nullptr)
        return;
    slider->setHorizontalRange (across->getRange());
    // A parameter that names no "steps" gives 0, which also replaces a count left from an earlier
    // parameter.
    if (horizontalSteps)
        slider->setHorizontalStepCount (across->hasProperty ("steps") ? (int) across->get ("steps") : 0);
}

void TapPadPanelViewController::positionThumb (const PadThumb& thumb)
{
    auto slider = padSlider (thumb.sliderName);
    if (slider == nullptr)
        return;
    const auto up = valueOf (thumb.valueParameter);
    const auto across = valueOf (thumb.horizontalParameter);
    // Set without notification, so that placing a thumb does not count as a drag and write the
    // value back. An axis whose parameter is missing keeps its position.
    if (! up.isVoid())
        slider->setValue ((double) up, juce::dontSendNotification);
    if (! across.isVoid())
        slider->horizontalValue = (float) (double) across;
    // Repainted explicitly, so that a change of pan alone, with the height unchanged, is drawn
    // too.
    slider->repaint();
}

void TapPadPanelViewController::dimThumb (const PadThumb& thumb)
{
    auto slider = padSlider (thumb.sliderName);
    if (slider == nullptr)
        return;
    // A thumb without a switch stays at 1 and is opaque. A switch whose parameter is missing
    // counts as 0 and gives an alpha of 0.3. There is nothing in between: any value other than 0
    // is fully opaque.
    float activity = 1.0f;
    if (thumb.activeParameter != noParameter)
    {
        const auto active = valueOf (thumb.activeParameter);
        activity = active.isVoid() ? 0.0f : (float) (double) active;
    }
    slider->setAlpha (activity != 0.0f ? 1.0f : inactiveAlpha);
    slider->repaint();
}

void TapPadPanelViewController::relayoutColumns (std::initializer_list<const char*> ids)
{
    // An id that is absent or is no flex container fails the cast and is skipped. resized() is
    // called directly because JUCE calls it by itself only when the size changes.
    for (const char* id : ids)
        if (auto* column = dynamic_cast<velmo::layout::FlexContainer*> (headerComponent (id)))
            column->resized();
}
} // namespace velmo::malvor::common
