/*
 * Runs the voice pad, where each thumb edits two parameters at once: one through its slider value
 * and one through its horizontal value. Each voice has a level/pan thumb and a detune/delay thumb,
 * and the pad view parameter decides which set is visible. Gestures arrive as actions that write
 * parameters; changes come back through parameterRefreshCallback, which updates thumbs without
 * notification so that they do not write again. The four global parameters leave the thumbs'
 * values alone and instead size the area that the voices' thumbs share, so they and a layout pass
 * lead to the same layout methods.
 */
#include "app/ui/panels/synth/MultivoicerVoicesViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/ui/panels/parameters/NumberEditorViewController.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/Style.h"

namespace velmo::malvor::common
{
namespace
{
    // A number editor to create: the block parameter it edits, the view that holds it, which also
    // gives the child its identifier, and its layout file.
    struct EditorRow
    {
        unsigned long parameter;
        const char* container;
        const char* layout;
    };
    // The first four editors are swapped by updateViewMode along with the thumbs; the one in
    // "diLevelView" is not touched there and stays in both views.
    constexpr EditorRow editorRows[] { { MultivoicerVoicesViewController::globalLevelParameter, "levelView", "numberEditorRightView.xml" },
                                       { MultivoicerVoicesViewController::globalDetuneParameter, "detuneView", "numberEditorRightView.xml" },
                                       { MultivoicerVoicesViewController::globalPanParameter, "panView", "numberEditorLeftView.xml" },
                                       { MultivoicerVoicesViewController::globalDelayParameter, "delayView", "numberEditorLeftView.xml" },
                                       { MultivoicerVoicesViewController::diLevelParameter, "diLevelView", "numberEditorLeftView.xml" } };
    const char* const mainSliderId = "mainVoiceSlider";
    const char* const padId = "voiceSliders";
    /** The thumb whose style gives the pad's margin. */
    const char* const marginSliderId = "voice1SliderLevelPanMode";
} // namespace

MultivoicerVoicesViewController::MultivoicerVoicesViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile)
{
}

MultivoicerVoicesViewController::MultivoicerVoicesViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

MultivoicerVoicesViewController::~MultivoicerVoicesViewController() = default;

std::optional<int> MultivoicerVoicesViewController::areaExtent (int length, int margin, float value, float minimum, float maximum, bool rounded)
{
    // The test below is written as a negated comparison so that a NaN span, for which every
    // ordered comparison is false, is rejected along with zero.
    const float span = maximum - minimum;
    // A parameter without a range leaves the area as it is.
    if (! (std::abs (span) > 0.0f) || ! std::isfinite (span))
        return std::nullopt;
    const float extent = (float) (length - margin) * (value - minimum) / span + (float) margin;
    // Adding 0.5 before the cast rounds a positive extent to the nearest pixel, so 210.6 gives
    // 211; without it the cast cuts it to 210.
    return (int) (rounded ? extent + 0.5f : extent);
}

std::shared_ptr<velmo::layout::VoiceSlider> MultivoicerVoicesViewController::slider (const juce::String& id) const
{
    return findComponent<velmo::layout::VoiceSlider> (id);
}

// Climbs from the component that sent the action to the nearest enclosing VoiceSlider, whose node
// tag is the voice number. -1 means that the action belongs to no voice.
int MultivoicerVoicesViewController::voiceOf (const ActionArguments& arguments) const
{
    // The thumb's own mouse area reports for its slider.
    for (auto* component = arguments.source; component != nullptr; component = component->getParentComponent())
        if (dynamic_cast<velmo::layout::VoiceSlider*> (component) != nullptr)
        {
            const auto tag = getNodeTag (*component);
            // The range is checked before the tag is narrowed to int, so only 0 to 3 can come out
            // as a voice.
            return tag >= 0 && tag < numVoices ? (int) tag : -1;
        }
    return -1;
}

void MultivoicerVoicesViewController::registerActions()
{
    MonosynthBaseViewController::registerActions();
    // Wraps a handler that needs a voice: the voice is looked up when the action fires, and
    // actions from elsewhere are dropped. Handlers can therefore use the index without checking
    // it.
    const auto forVoice = [this] (std::function<void (int)> run)
    {
        // run is captured by copy because the action fires long after forVoice has returned and
        // its argument is gone.
        return [this, run] (const ActionArguments& arguments)
        {
            const int voice = voiceOf (arguments);
            if (voice >= 0)
                run (voice);
        };
    };
    registerAction ("setVoiceView", [this] (const ActionArguments& arguments)
    {
        // The tag of the pressed button is itself the new parameter value; updateViewMode reads 0
        // as detune/delay and other values as level/pan.
        if (arguments.source != nullptr && padViewParameter < parameterValues.size())
            setParameterValue (padViewParameter, juce::var ((int) getNodeTag (*arguments.source)));
    });
    registerAction ("setVoiceSliderPan", forVoice ([this] (int voice)
    {
        // On this thumb the horizontal value is the pan and the slider value is the level.
        if (auto thumb = slider (levelPanSliderId (voice)))
        {
            setParameterValue (panOf (voice), juce::var ((double) thumb->horizontalValue));
            setParameterValue (levelOf (voice), juce::var (thumb->getValue()));
        }
    }));
    registerAction ("setVoiceSliderDelay", forVoice ([this] (int voice)
    {
        // On this thumb the slider value is the detune and the horizontal value is the delay.
        if (auto thumb = slider (detuneDelaySliderId (voice)))
        {
            setParameterValue (detuneOf (voice), juce::var (thumb->getValue()));
            setParameterValue (delayOf (voice), juce::var ((double) thumb->horizontalValue));
        }
    }));
    registerAction ("setVoiceSliderLevelPanDefault", forVoice ([this] (int voice)
    {
        // One thumb carries both parameters, so a reset has to restore both; resetting one would
        // move the thumb back along a single axis only.
        setToDefault (panOf (voice));
        setToDefault (levelOf (voice));
    }));
    registerAction ("setVoiceSliderDetuneDelayDefault", forVoice ([this] (int voice)
    {
        setToDefault (detuneOf (voice));
        setToDefault (delayOf (voice));
    }));
    // The DI level belongs to no voice, so this action and "setDILevel" are registered without the
    // voice wrapper.
    registerAction ("setVoiceSliderDIDefault", [this] (const ActionArguments&) { setToDefault (diLevelParameter); });
    registerAction ("setVoiceSliderActive", forVoice ([this] (int voice)
    {
        // A block that ends before the voice's active parameter ignores the action.
        if (activeOf (voice) < parameterValues.size())
            setParameterValue (activeOf (voice));
    }));
    registerAction ("setVoiceSliderSelected", forVoice ([this] (int voice) { bringVoiceToFront (voice); }));
    registerAction ("setDILevel", [this] (const ActionArguments&)
    {
        // The DI slider has one parameter only, so its horizontal value is not read.
        if (auto thumb = slider (mainSliderId))
            setParameterValue (diLevelParameter, juce::var (thumb->getValue()));
    });
}

void MultivoicerVoicesViewController::setToDefault (unsigned long index)
{
    // An index without a repository parameter is ignored, and a parameter that declares no default
    // is set to 0.
    if (auto* parameter = repositoryParameterAt (index))
        setParameterValue (index, juce::var (parameter->hasProperty ("defaultValue") ? (double) parameter->get ("defaultValue") : 0.0));
}

void MultivoicerVoicesViewController::connectToModel()
{
    MonosynthBaseViewController::connectToModel();
    // Maps a changed parameter to the smallest update that shows it. Single-purpose parameters are
    // tested first; what remains is compared with each voice's own indices.
    parameterRefreshCallback = [this] (unsigned long index, bool)
    {
        if (index == padViewParameter)
            updateViewMode();
        else if (index == diLevelParameter)
            updateDiSlider();
        else if (index == midiChannelParameter)
        {
            // The thumbs' opacity depends on the MIDI channel, so a change here concerns all four
            // voices and not just one.
            updateDiSlider();
            for (int voice = 0; voice < numVoices; ++voice)
                updateVoiceAlpha (voice);
        }
        else if (index == globalLevelParameter || index == globalPanParameter)
            layoutLevelPanSliders();
        else if (index == globalDetuneParameter || index == globalDelayParameter)
            layoutDetuneDelaySliders();
        else
            for (int voice = 0; voice < numVoices; ++voice)
            {
                // Level and pan sit on the same thumb, so a change of either refreshes both of its
                // axes.
                if (index == levelOf (voice) || index == panOf (voice))
                    updateLevelPanSlider (voice);
                else if (index == detuneOf (voice))
                {
                    // Only the detune affects the thumb's colours; a delay change, handled below,
                    // just moves the thumb.
                    updateDetuneColours (voice);
                    updateDetuneDelaySlider (voice);
                }
                else if (index == delayOf (voice))
                    updateDetuneDelaySlider (voice);
                else if (index == activeOf (voice))
                    updateVoiceAlpha (voice);
            }
    };
    observeParameterValue (padViewParameter);
    // Each index the callback handles has to be observed here or in the loops that follow; a
    // parameter added to the callback needs an entry as well.
    for (int voice = 0; voice < numVoices; ++voice)
        for (auto index : { levelOf (voice), panOf (voice), detuneOf (voice), delayOf (voice) })
            observeParameterValue (index);
    for (auto index : { diLevelParameter, midiChannelParameter, globalLevelParameter, globalPanParameter, globalDelayParameter,
                        globalDetuneParameter })
        observeParameterValue (index);
    for (int voice = 0; voice < numVoices; ++voice)
        observeParameterValue (activeOf (voice));
}

void MultivoicerVoicesViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    // The view mode is set first, so the steps below fill thumbs whose visibility is already
    // decided. Hidden ones are filled too, which lets a later switch of the view change visibility
    // alone.
    updateViewMode();
    createNumberEditors();
    // Ranges have to be set before values: a JUCE slider constrains setValue to the range it has
    // at that moment, so a value set earlier could be clipped.
    setupSliderRanges();
    for (int voice = 0; voice < numVoices; ++voice)
    {
        updateDetuneColours (voice);
        updateLevelPanSlider (voice);
        updateDetuneDelaySlider (voice);
        updateVoiceAlpha (voice);
    }
    updateDiSlider();
}

void MultivoicerVoicesViewController::viewDidLayout()
{
    MonosynthBaseViewController::viewDidLayout();
    // The thumb area is computed from the pad's size, so both sets are laid out again after each
    // layout pass, including the set that is hidden.
    layoutDetuneDelaySliders();
    layoutLevelPanSliders();
}

void MultivoicerVoicesViewController::createNumberEditors()
{
    for (const auto& row : editorRows)
    {
        const juce::Identifier id (juce::String (row.container) + "ViewController");
        // Skips a parameter the block does not have, and an editor that an earlier appearance
        // already created.
        if (row.parameter >= parameterValues.size() || findChild (id) != nullptr)
            continue;
        auto editor = std::make_shared<NumberEditorViewController> (modelType, row.parameter, getManager(), this, id, row.layout);
        editor->setContainer (row.container);
        // The editor is told to leave out the parameter's name.
        editor->setShowsName (false);
        addAndShowChild (editor, {});
    }
}

void MultivoicerVoicesViewController::setupSliderRanges()
{
    // The range applies to the slider value, which is the level or the detune. The horizontal
    // parameters, pan and delay, get no range in this method.
    for (int voice = 0; voice < numVoices; ++voice)
    {
        if (auto thumb = slider (levelPanSliderId (voice)))
            setupSliderRangeAndDefault (*thumb, levelOf (voice));
        if (auto thumb = slider (detuneDelaySliderId (voice)))
            setupSliderRangeAndDefault (*thumb, detuneOf (voice));
    }
    if (auto thumb = slider (mainSliderId))
        setupSliderRangeAndDefault (*thumb, diLevelParameter);
}

void MultivoicerVoicesViewController::updateViewMode()
{
    // Any value that does not round to 0 selects the level/pan view.
    const bool levelPan = roundedValueOf (padViewParameter) != 0;
    for (int voice = 0; voice < numVoices; ++voice)
    {
        showComponent (levelPanSliderId (voice), levelPan);
        showComponent (detuneDelaySliderId (voice), ! levelPan);
    }
    // The two buttons act as a pair with opposite states, both derived from the parameter and not
    // from which one was clicked.
    for (const auto& [id, selected] : { std::pair<const char*, bool> { "detuneDelayButton", ! levelPan }, { "levelPanButton", levelPan } })
        if (auto* button = dynamic_cast<juce::Button*> (headerComponent (id)))
        {
            // Without notification, because this shows the model's state; a notification could be
            // taken for a click and write the parameter again.
            button->setToggleState (selected, juce::dontSendNotification);
            // The button's first child serves as the selection marker, so the order of children in
            // the view matters; a button without children just gets its toggle state.
            if (auto* marker = button->getChildComponent (0))
                marker->setVisible (selected);
        }
    showComponent ("levelView", levelPan);
    showComponent ("panView", levelPan);
    showComponent ("detuneView", ! levelPan);
    showComponent ("delayView", ! levelPan);
    // The DI slider is visible together with the level/pan thumbs only.
    showComponent (mainSliderId, levelPan);
}

void MultivoicerVoicesViewController::updateLevelPanSlider (int voice)
{
    auto thumb = slider (levelPanSliderId (voice));
    if (thumb == nullptr)
        return;
    // Silent, so that showing a model change does not trigger the action that writes level and
    // pan.
    thumb->setValue ((double) valueOf (levelOf (voice)), juce::dontSendNotification);
    thumb->horizontalValue = (float) (double) valueOf (panOf (voice));
    // horizontalValue is a plain field, and assigning it does not redraw by itself. A change of
    // the pan alone would otherwise stay invisible.
    thumb->repaint();
}

void MultivoicerVoicesViewController::updateDetuneDelaySlider (int voice)
{
    auto thumb = slider (detuneDelaySliderId (voice));
    if (thumb == nullptr)
        return;
    // The same silent update as for level and pan, with detune as the slider value and delay as
    // the horizontal one.
    thumb->setValue ((double) valueOf (detuneOf (voice)), juce::dontSendNotification);
    thumb->horizontalValue = (float) (double) valueOf (delayOf (voice));
    thumb->repaint();
}

void MultivoicerVoicesViewController::updateDiSlider()
{
    if (auto thumb = slider (mainSliderId))
        thumb->setValue ((double) valueOf (diLevelParameter), juce::dontSendNotification);
}

void MultivoicerVoicesViewController::updateDetuneColours (int voice)
{
    auto thumb = slider (detuneDelaySliderId (voice));
    auto* style = thumb != nullptr ? thumb->getComponentStyle() : nullptr;
    // A thumb that is missing or has no style has nothing to recolour.
    if (style == nullptr)
        return;
    // Only a detune above 0 counts as sharp; exactly 0 shares the colours of the negative side.
    const bool sharp = (float) (double) valueOf (detuneOf (voice)) > 0.0f;
    style->setColour ("filledBackgroundColour", getColour (sharp ? "dist" : "pitch"));
    // The strings are ARGB in hex, so the leading 88 makes the outer ring about half transparent
    // in both cases.
    style->setColour ("thumbOuterColour", juce::Colour::fromString (sharp ? "88FF7000" : "88FFD236"));
    thumb->repaint();
}

void MultivoicerVoicesViewController::updateVoiceAlpha (int voice)
{
    float alpha = 1.0f;
    // A voice is dimmed only when it is switched off and no MIDI channel is set; with a channel,
    // the voices are drawn at full opacity whatever their switches say.
    if (roundedValueOf (midiChannelParameter) == 0 && (float) (double) valueOf (activeOf (voice)) == 0.0f)
        alpha = inactiveAlpha;
    // Both thumbs get the same opacity, so switching the view needs no new calculation.
    for (const auto& id : { detuneDelaySliderId (voice), levelPanSliderId (voice) })
        if (auto thumb = slider (id))
            thumb->setAlpha (alpha);
}

int MultivoicerVoicesViewController::thumbMargin() const
{
    auto thumb = slider (marginSliderId);
    auto* style = thumb != nullptr ? thumb->getComponentStyle() : nullptr;
    // The margin is a whole thumb diameter, so the area can hold a thumb even at the smallest
    // extent. The radius is cut to a whole number before doubling: "12.5" gives 24, not 25.
    // Without a style the margin is 0.
    return style != nullptr ? 2 * (int) style->getStringProperty ("thumbOuterRadius", "0").getFloatValue() : 0;
}

// Computes the thumb area from two global parameters, across for its width and up for its height.
// If the pad, a parameter or a usable range is absent there is no size, and the callers then keep
// the present bounds.
std::optional<juce::Point<int>> MultivoicerVoicesViewController::areaSize (unsigned long across, unsigned long up) const
{
    auto pad = headerComponent (padId);
    auto* horizontal = repositoryParameterAt (across);
    auto* vertical = repositoryParameterAt (up);
    if (pad == nullptr || horizontal == nullptr || vertical == nullptr)
        return std::nullopt;
    const int m = thumbMargin();
    // The width is rounded to the nearest pixel, while the height below is cut off, as the last
    // argument of each call says.
    const auto width = areaExtent (pad->getWidth(), m, (float) (double) valueOf (across), (float) (double) horizontal->get ("min"),
                                   (float) (double) horizontal->get ("max"), true);
    const auto height = areaExtent (pad->getHeight(), m, (float) (double) valueOf (up), (float) (double) vertical->get ("min"),
                                    (float) (double) vertical->get ("max"), false);
    if (! width || ! height)
        return std::nullopt;
    return juce::Point<int> (*width, *height);
}

void MultivoicerVoicesViewController::layoutLevelPanSliders()
{
    auto pad = headerComponent (padId);
    const auto size = areaSize (globalPanParameter, globalLevelParameter);
    if (pad == nullptr || ! size)
        return;
    // The area is centred across the pad and stands on its bottom edge, so lowering the global
    // level shrinks it downwards. In a 400 by 300 pad, a size of 210 by 160 gives x 95 and y 140.
    const juce::Rectangle<int> area ((pad->getWidth() - size->x) / 2, pad->getHeight() - size->y, size->x, size->y);
    // The voices' thumbs all get the same bounds and overlap completely; this is why
    // bringVoiceToFront changes their stacking order.
    for (int voice = 0; voice < numVoices; ++voice)
        if (auto thumb = slider (levelPanSliderId (voice)))
            thumb->setBounds (area);
}

void MultivoicerVoicesViewController::layoutDetuneDelaySliders()
{
    auto pad = headerComponent (padId);
    const auto size = areaSize (globalDelayParameter, globalDetuneParameter);
    if (pad == nullptr || ! size)
        return;
    // Here the area is fixed to the left edge and centred vertically, so a smaller global delay
    // pulls it to the left and a smaller global detune narrows it around the middle. In a pad 300
    // high, a height of 160 gives y 70.
    const juce::Rectangle<int> area (0, (pad->getHeight() - size->y) / 2, size->x, size->y);
    for (int voice = 0; voice < numVoices; ++voice)
        if (auto thumb = slider (detuneDelaySliderId (voice)))
            thumb->setBounds (area);
}

void MultivoicerVoicesViewController::bringVoiceToFront (int voice)
{
    // toFront's argument asks for keyboard focus, so an inactive voice is raised without
    // requesting it.
    const bool active = roundedValueOf (activeOf (voice)) != 0;
    // Both thumbs are raised, so the chosen voice is still on top after the view is switched.
    for (const auto& id : { levelPanSliderId (voice), detuneDelaySliderId (voice) })
        if (auto thumb = slider (id))
            thumb->toFront (active);
    // Raised last, so that the DI slider stays above the voice thumbs that were just brought
    // forward.
    if (auto thumb = slider (mainSliderId))
        thumb->toFront (true);
}
} // namespace velmo::malvor::common
