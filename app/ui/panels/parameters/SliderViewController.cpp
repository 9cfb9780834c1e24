/*
 * Keeps a slider, its inline text editor and its value label on the same parameter value. Redraws
 * from the base class arrive through parameterRefreshCallback, which syncs all three, while
 * controlRefreshCallback sets their colours and the slider's pedal state. Return, Escape or a lost
 * focus closes the editor and brings the label back.
 */
#include "app/ui/panels/parameters/SliderViewController.h"

#include "app/modelRepo/Model.h"
#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextEditor.h"

namespace velmo::malvor::common
{
namespace
{
    /** The models whose slider panels put the name under the slider. */
    bool placesNameBelow (int modelId)
    {
        return modelId == 3008 || modelId == 4002 || modelId == 4005 || modelId == 4006 || modelId == 4007 || modelId == 4009;
    }
} // namespace

SliderViewController::SliderViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                            velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                            const juce::String& viewFile, const juce::String& text)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile), sliderText (text)
{
    setupController();
}

SliderViewController::~SliderViewController()
{
    // Pairs with addListener() in viewDidLoad(). A JUCE text editor keeps plain pointers to its
    // listeners, so one left behind would dangle.
    if (auto editor = findComponent<velmo::layout::TextEditor> (editorId))
        editor->removeListener (this);
}

void SliderViewController::setupController()
{
    parameterRefreshCallback = [this] (unsigned long, bool)
    {
        // Asked once, so that all three widgets agree on showing the default or the current value.
        const bool shownDefault = useDefault();
        syncSliderWithParameter (sliderId, 0, shownDefault);
        syncTextEditorWithParameter (editorId, 0, shownDefault);
        syncValueLabelWithParameter (valueLabelId, 0, shownDefault);
    };
    controlRefreshCallback = [this]
    {
        updateSceneModeState();
        setTextEditorColour (editorId, 0, layout::paletteColour (12));
        setValueLabelColours (valueLabelId, 0);
        if (auto slider = findComponent<velmo::layout::Slider> (sliderId))
        {
            showExpressionOn (slider.get());
            // Must follow showExpressionOn(), which sets the flag copied here into the component's
            // properties. For a parameter that cannot take a pedal, the flag keeps its earlier
            // value.
            slider->getProperties().set ("assignModeEnabled", slider->assignModeEnabled);
        }
    };
    expressionNumberCallback = [this] { return expressionNumberOf (findComponent<velmo::layout::Slider> (sliderId)); };
}

void SliderViewController::registerActions()
{
    ParameterViewController::registerActions();
    registerAction ("showSliderEditor", [this] (const ActionArguments&) { showValueEditor (true); });
}

void SliderViewController::viewDidLoad()
{
    ParameterViewController::viewDidLoad();
    if (auto editor = findComponent<velmo::layout::TextEditor> (editorId))
        editor->addListener (this);
    setComponentVisible (containerId, true);
    attachMainControl();
}

void SliderViewController::viewDidLayout()
{
    if (repositoryModel == nullptr || ! placesNameBelow (repositoryModel->get<int> ("id")))
        return;
    // Sets a fixed height instead of adding an offset, so repeated layouts do not make the name
    // drift; assignment mode places it 10 pixels lower.
    if (auto* name = viewComponent (nameLabelId))
        name->setTopLeftPosition (name->getX(), isExpAssignmentMode() ? 197 : 187);
}

void SliderViewController::updateSceneModeIndicator (bool shown)
{
    setComponentVisible (sceneIconId, shown);
    // Where the accent is palette colour 14 as well, the slider looks the same in both states and
    // only the icon tells them apart.
    setSliderColours (sliderId, 0, shown ? layout::paletteColour (14) : getAccentColour());
}

void SliderViewController::handSliderText()
{
    if (auto slider = findComponent<velmo::layout::Slider> (sliderId))
        slider->setThumbText (sliderText);
}

void SliderViewController::attachMainControl()
{
    if (auto slider = findComponent<velmo::layout::Slider> (sliderId))
        setupSliderRangeAndDefault (*slider, 0);
    handSliderText();
}

void SliderViewController::textEditorReturnKeyPressed (juce::TextEditor&) { showValueEditor (false); }
void SliderViewController::textEditorEscapeKeyPressed (juce::TextEditor&) { showValueEditor (false); }
// Hiding a focused editor can itself cause a focus loss, so closing with Return may arrive here
// too; the second call only sets the same visibility again.
void SliderViewController::textEditorFocusLost (juce::TextEditor&) { showValueEditor (false); }

void SliderViewController::showValueEditor (bool show) { showInlineEditor (editorId, valueLabelId, show); }
} // namespace velmo::malvor::common
