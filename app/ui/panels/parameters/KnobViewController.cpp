/*
 * Binds one parameter to a knob, a value label and an inline text editor. Construction installs
 * the refresh callbacks, loading the view hooks up the editor and the knob's range, and the
 * refreshes then copy value and pedal state into the widgets. Opening and closing the editor goes
 * through showValueEditor.
 */
#include "app/ui/panels/parameters/KnobViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/TextEditor.h"

namespace velmo::malvor::common
{
KnobViewController::KnobViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                        const juce::Identifier& identifier, const juce::String& viewFile)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile)
{
    setupController();
}

KnobViewController::~KnobViewController()
{
    // The editor keeps a raw listener pointer, so this must come off before the controller is
    // gone; the editor may already be missing.
    if (auto editor = findComponent<velmo::layout::TextEditor> (editorId))
        editor->removeListener (this);
}

void KnobViewController::setupController()
{
    parameterRefreshCallback = [this] (unsigned long, bool)
    {
        // Read once so that knob, editor and label agree on whether the default is shown.
        const bool shownDefault = useDefault();
        syncKnobWithParameter (knobId, 0, shownDefault);
        syncTextEditorWithParameter (editorId, 0, shownDefault);
        syncValueLabelWithParameter (valueLabelId, 0, shownDefault);
    };
    controlRefreshCallback = [this]
    {
        updateSceneModeState();
        setTextEditorColour (editorId, 0, layout::paletteColour (14));
        setNumberEditorInputFilter (editorId, 0);
        setValueLabelColours (valueLabelId, 0);
        showExpressionOn (findComponent<velmo::layout::Knob> (knobId).get());
    };
    expressionNumberCallback = [this] { return expressionNumberOf (findComponent<velmo::layout::Knob> (knobId)); };
}

// Both conditions count: a parameter with 3 steps but no names can still be typed. Without a
// repository parameter the answer is false, so the editor may open.
bool KnobViewController::hasNamedSteps() const
{
    return repositoryParameter != nullptr && repositoryParameter->get<int> ("steps") > 0 && ! repositoryParameter->getStepNames().isEmpty();
}

void KnobViewController::registerActions()
{
    ParameterViewController::registerActions();
    registerAction ("showKnobEditor", [this] (const ActionArguments&)
    {
        if (! hasNamedSteps())
            showValueEditor (true);
    });
}

void KnobViewController::viewDidLoad()
{
    ParameterViewController::viewDidLoad();
    // Added after the base has loaded the view; the destructor removes it again.
    if (auto editor = findComponent<velmo::layout::TextEditor> (editorId))
        editor->addListener (this);
    setComponentVisible (containerId, true);
    attachMainControl();
}

void KnobViewController::updateSceneModeIndicator (bool shown)
{
    setComponentVisible (sceneIconId, shown);
    // While the scene icon is shown the knob's track drops its accent colour for a palette colour,
    // and gets the accent back when the icon goes.
    setKnobTrackColour (knobId, 0, shown ? layout::paletteColour (14) : getAccentColour());
}

void KnobViewController::attachMainControl()
{
    if (auto knob = findComponent<velmo::layout::Knob> (knobId))
        setupSliderRangeAndDefault (*knob, 0);
}

// Return, Escape and loss of focus all take the same path: they close the editor, and no value is
// written or restored here.
void KnobViewController::textEditorReturnKeyPressed (juce::TextEditor&) { showValueEditor (false); }
void KnobViewController::textEditorEscapeKeyPressed (juce::TextEditor&) { showValueEditor (false); }
void KnobViewController::textEditorFocusLost (juce::TextEditor&) { showValueEditor (false); }

void KnobViewController::showValueEditor (bool show) { showInlineEditor (editorId, valueLabelId, show); }
} // namespace velmo::malvor::common
