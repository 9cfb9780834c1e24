/*
 * Shows a parameter on a slider with a value editor and a unit label that moves with the editor's
 * text. The callbacks installed in connectToModel drive it: a value refresh updates slider, editor
 * and unit label, and a control refresh ends in updateExpressionMarks. expressionOnSlider, fixed
 * at construction, decides whether the pedal is drawn by the slider or by a separate marker and
 * line. The pedal of the first program parameter also affects the slider's style and the
 * visibility of the editor and unit. Positions are worked out in viewDidLayout from the slider
 * view's width.
 */
#include "app/ui/panels/parameters/TwoToneSliderViewController.h"

#include "app/ui/layout/ExpAssignmentMarker.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/WidgetFrame.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"

namespace velmo::malvor::common
{
TwoToneSliderViewController::TwoToneSliderViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                          velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                          const juce::String& viewFile, std::array<juce::String, 3> names, bool flag,
                                                          bool onSlider)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile),
      styleNames (std::move (names)),
      sliderFlag (flag),
      expressionOnSlider (onSlider)
{
    ensureDisabledOverlayBinding (*this);
}

TwoToneSliderViewController::~TwoToneSliderViewController()
{
    // The editor keeps a plain pointer to its listener, so the registration made in viewDidLoad
    // has to end before this object does.
    if (auto editor = findComponent<velmo::layout::TextEditor> (editorId))
        editor->removeListener (this);
}

velmo::layout::StyledSlider* TwoToneSliderViewController::getSlider() const
{
    // Null when the view has no such component or it is of another type.
    return dynamic_cast<velmo::layout::StyledSlider*> (viewComponent (sliderId));
}

void TwoToneSliderViewController::setDisabledOverlayBinding (const juce::String& text)
{
    auto* environment = getEnvironment();
    // The text is stored as a member of the script object "controller"; without an environment or
    // that object the call does nothing.
    if (auto object = environment != nullptr ? environment->lookupValue ("controller") : nullptr)
        object->setMember ("disabledOverlayBinding", juce::var (text), false);
}

bool TwoToneSliderViewController::handlesDisabledState() { return true; }

void TwoToneSliderViewController::connectToModel()
{
    ParameterViewController::connectToModel();

    parameterRefreshCallback = [this] (unsigned long, bool)
    {
        // No notification is sent, so showing the model's value does not come back as a slider
        // change.
        if (auto* slider = getSlider(); slider != nullptr && parameterValue != nullptr)
            slider->setValue ((double) parameterValue->get ("value"), juce::dontSendNotification);
        // The editor's text goes in before the unit label is updated, because the label's position
        // is measured from that text.
        syncTextEditorWithParameter (editorId, 0, false);
        updateUnitLabel();
    };
    controlRefreshCallback = [this]
    {
        setComponentVisible (expressionLineId, isAssigningThis());
        if (expressionOnSlider)
            showExpressionOn (getSlider());
        updateExpressionMarks();
    };
    expressionNumberCallback = [this]
    {
        auto* slider = getSlider();
        return slider != nullptr ? slider->expressionNumber : noPedal;
    };
}

void TwoToneSliderViewController::viewDidLoad()
{
    ParameterViewController::viewDidLoad();
    if (auto editor = findComponent<velmo::layout::TextEditor> (editorId))
        editor->addListener (this);
    auto view = getView();
    // Each component in the view's tree gets the parameter's index as its tag.
    if (auto* tree = view != nullptr ? view->getTree() : nullptr)
        tree->setAllTags ((std::int64_t) parameterIndex);
    if (auto* slider = getSlider())
        setupSliderRangeAndDefault (*slider, 0);
}

void TwoToneSliderViewController::viewDidAppear()
{
    ParameterViewController::viewDidAppear();
    // viewDidLayout returns early without a slider view, so the unit label is updated separately
    // here.
    updateUnitLabel();
    viewDidLayout();
}

void TwoToneSliderViewController::viewDidLayout()
{
    auto* sliderView = viewComponent (sliderViewId);
    if (sliderView == nullptr)
        return;
    const int w = sliderView->getWidth();
    // In a 200 wide view the button starts at x 176 when the slider shows the pedal, and at 184
    // when the marker does.
    const int x0 = expressionOnSlider ? w - 24 : w - 16;
    if (auto* button = viewComponent (expressionButtonId))
        button->setTopLeftPosition (x0, button->getY());
    // The line stays one line width clear of the button: with x0 = 184 and a 10 wide line it
    // starts at 164 and ends at 174.
    if (! expressionOnSlider)
        if (auto* line = viewComponent (expressionLineId))
            line->setTopLeftPosition (x0 - 2 * line->getWidth(), line->getY());
    if (auto* tooltip = viewComponent (parameterTooltipId))
        tooltip->setTopLeftPosition (w - 16, 0);
    // Leaves 7 pixels to the right of the icon: 12 wide in a 200 wide view, it starts at 181.
    if (auto* icon = viewComponent (sceneIconId))
        icon->setTopLeftPosition (w - (icon->getWidth() + 7), icon->getY());
    // With no name shown, the slider's wrapper moves up to the top edge and keeps its x.
    if (! showsName)
        if (auto* wrapper = viewComponent (focusWrapperId))
            wrapper->setTopLeftPosition (wrapper->getX(), 0);
    updateUnitLabel();
}

void TwoToneSliderViewController::updateSceneModeIndicator (bool shown)
{
    setComponentVisible (sceneIconId, shown);
    const bool hasPedal = ! programParameters.empty() && programParameters.front() != nullptr
                          && programParameters.front()->getExpression() != noPedal;
    // A pedal outranks scene mode: with both active the third style is used, with scene mode alone
    // the second, otherwise the first.
    const auto& style = hasPedal ? styleNames[2] : shown ? styleNames[1] : styleNames[0];
    // The editor and its unit are hidden only when a pedal is assigned and the slider itself shows
    // it; with a separate marker they stay.
    setComponentVisible (editorId, ! (hasPedal && expressionOnSlider));
    setComponentVisible (unitLabelId, ! (hasPedal && expressionOnSlider));

    auto* slider = getSlider();
    if (slider == nullptr)
        return;
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // With no skin, an empty style name or an unknown style, the slider keeps its present style
    // and appliedStyleName does not change.
    if (auto found = skin != nullptr && style.isNotEmpty() ? skin->getStyle ("twoToneSlider", style) : nullptr)
    {
        slider->setStyle (*found);
        appliedStyleName = style;
    }
    // The flag is set on each call, even if no style was found; setting a property does not redraw
    // the slider, hence the repaint.
    slider->getProperties().set ("sliderFlag", sliderFlag);
    slider->repaint();
}

void TwoToneSliderViewController::updateExpressionMarks()
{
    // Without a first program parameter the marks stay as they were.
    if (programParameters.empty() || programParameters.front() == nullptr)
        return;
    const int pedal = programParameters.front()->getExpression();
    if (expressionOnSlider)
    {
        if (auto* slider = getSlider())
        {
            // The pedal state is written to the slider before the scene-mode state is updated, and
            // the marker branch below is skipped.
            slider->expressionNumber = pedal;
            slider->assignModeEnabled = pedal != noPedal;
            slider->getProperties().set ("assignModeEnabled", pedal != noPedal);
            slider->repaint();
            updateSceneModeState();
        }
        return;
    }
    setComponentVisible (expressionLineId, isAssigningThis());
    if (auto* marker = dynamic_cast<layout::ExpAssignmentMarker*> (viewComponent (markerId)))
    {
        marker->setVisible (pedal != noPedal);
        marker->setExpression (pedal);
    }
    // While this parameter is being assigned its scene icon is hidden; at other times the
    // scene-mode state is worked out afresh.
    if (isAssigningThis())
        setComponentVisible (sceneIconId, false);
    else
        updateSceneModeState();
}

// Typing changes the width of the text, so the unit label has to move with it.
void TwoToneSliderViewController::textEditorTextChanged (juce::TextEditor&) { updateUnitLabel(); }

void TwoToneSliderViewController::updateUnitLabel()
{
    if (parameterValues.empty())
        return;
    // An empty unit leaves the label's text and position unchanged.
    const auto unit = getParameterDisplayText (0, false).second;
    if (unit.isEmpty())
        return;
    auto* label = dynamic_cast<velmo::layout::TextLabel*> (viewComponent (unitLabelId));
    auto* editor = dynamic_cast<velmo::layout::TextEditor*> (viewComponent (editorId));
    if (label == nullptr)
        return;
    const bool noPedalShown = programParameters.empty() || programParameters.front() == nullptr
                              || programParameters.front()->getExpression() == noPedal;
    // A hidden label is shown again only when no pedal is assigned, so this does not undo the
    // hiding done in updateSceneModeIndicator.
    if (! label->isVisible() && noPedalShown)
        label->setVisible (true);
    label->setText (unit, juce::dontSendNotification);
    if (editor == nullptr)
        return;

    // The text is measured in the font named by the editor's own style. Without the font resources
    // a default font is used, and 11 is the height passed as the fallback.
    const auto* style = editor->getComponentStyle();
    auto* fonts = velmo::font::FontResources::getInstance();
    auto font = fonts != nullptr ? fonts->getFont (velmo::layout::styleText (style, "fontName")) : juce::Font();
    font.setHeight (velmo::layout::styleNumber (style, "fontHeight", 11.0f));
    const int width = juce::roundToInt (font.getStringWidthFloat (editor->getText()));
    // Text 30 wide in an editor at x 10 puts the label at 44, a 4 pixel gap after the text width;
    // its y is kept.
    label->setTopLeftPosition (width + editor->getX() + 4, label->getY());
}
} // namespace velmo::malvor::common
