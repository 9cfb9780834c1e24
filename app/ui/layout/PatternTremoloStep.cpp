/*
 * Paints one column of the step row and turns raw mouse events into the callbacks its owner has
 * set. The constructor makes the column a listener on its three children, so an event on the
 * slider or a button reaches the same handlers as one on the bare column. The setters store state
 * and repaint, and painting combines that state with the owner's style, read afresh on each pass.
 * The owner has to outlive the column, and headerArea stays empty, with nothing to hit, until
 * resized has run.
 */
#include "app/ui/layout/PatternTremoloStep.h"

#include "app/ui/layout/PatternTremoloSteps.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
namespace
{
    using velmo::layout::styleColour;
    using velmo::layout::styleNumber;

    /** The header texts' font: the style names none. */
    constexpr const char* headerFontName = "IBMPlexSans-Medium.ttf";
    constexpr float headerFontHeight = 12.0f;
    constexpr float pressedOutlineWidth = 2.0f;
    constexpr float dotSize = 4.0f;
    constexpr float sceneModeIconInset = 10.0f;

    juce::Font headerFont()
    {
        // Without a FontResources instance the default JUCE font stands in; the height is set
        // afterwards, so it holds for both.
        auto* fonts = velmo::font::FontResources::getInstance();
        auto font = fonts != nullptr ? fonts->getFont (headerFontName) : juce::Font();
        font.setHeight (headerFontHeight);
        return font;
    }
} // namespace

//==============================================================================
PatternTremoloStep::PatternTremoloSlider::PatternTremoloSlider() : juce::Slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox) {}

PatternTremoloStep::PatternTremoloSlider::~PatternTremoloSlider() = default;

void PatternTremoloStep::PatternTremoloSlider::paint (juce::Graphics& g)
{
    const auto n = numIntervals;
    if (n <= 0)
        return;
    const auto lit = (int) getValue();
    const auto h = (float) getHeight(), w = (float) getWidth();
    const auto barPitch = h / (float) n;
    for (int i = 0; i < n; ++i)
    {
        // n - i is the bar's rank counted from the bottom. With n = 8 and value 3, bar 5 has rank
        // 3, not above 3, and is lit; bar 4 has rank 4 and stays unlit.
        const bool unlit = n - i > lit;
        g.setColour (unlit ? inactiveBarColour : (expressionAssigned ? expressionColour : barColour));
        // One pixel of each pitch is left free as a gap; jmax stops the height going negative when
        // the slider is lower than one pixel per bar.
        g.fillRect (juce::Rectangle<float> (0.0f, (float) i * barPitch, w, juce::jmax (0.0f, barPitch - 1.0f)));
    }
}

//==============================================================================
PatternTremoloStep::ExpAssignmentComponent::ExpAssignmentComponent()
{
    // The step decides the state: a click only reports the state it asks for.
    toggleButton.setToggleable (true);
    toggleButton.setClickingTogglesState (false);
    addAndMakeVisible (toggleButton);
}

PatternTremoloStep::ExpAssignmentComponent::~ExpAssignmentComponent() = default;

void PatternTremoloStep::ExpAssignmentComponent::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void PatternTremoloStep::ExpAssignmentComponent::resized()
{
    toggleButton.setBounds (getLocalBounds().withSizeKeepingCentre (toggleSize, toggleSize));
}

//==============================================================================
PatternTremoloStep::PatternTremoloStep (PatternTremoloSteps& ownerToUse, int stepIndex) : owner (ownerToUse), index (stepIndex)
{
    // Only the slider starts visible. The other two share one spot over it and are added later, so
    // they lie in front of it and take the press there while shown.
    addAndMakeVisible (slider);
    addChildComponent (unlinkButton);
    addChildComponent (expressionHolder);
    // Presses, drags and releases on the children are the step's too.
    for (juce::Component* child : { (juce::Component*) &slider, (juce::Component*) &unlinkButton, (juce::Component*) &expressionHolder })
        child->addMouseListener (this, true);
}

PatternTremoloStep::~PatternTremoloStep()
{
    for (juce::Component* child : { (juce::Component*) &slider, (juce::Component*) &unlinkButton, (juce::Component*) &expressionHolder })
        child->removeMouseListener (this);
}

void PatternTremoloStep::setHeaderLabels (const juce::StringArray& labels)
{
    headerLabels = labels;
}

void PatternTremoloStep::setExpAssignmentMode (bool on)
{
    expAssignmentMode = on;
    expressionHolder.setVisible (on);
    // With the slider passing clicks through, a press on the bars lands on the column itself,
    // where mouseDown treats it as a click on the expression target.
    slider.setInterceptsMouseClicks (! on, ! on);
    if (on)
        unlinkButton.setVisible (false);
    repaint();
}

void PatternTremoloStep::setExpressionAssignment (bool assigned, const juce::String& text)
{
    expressionAssigned = assigned;
    expressionText = text;
    // The flag is kept twice, here for the header and in the slider for its bars; both have to
    // change together or the two halves would disagree.
    slider.expressionAssigned = assigned;
    expressionHolder.toggleButton.setToggleState (assigned, juce::dontSendNotification);
    slider.repaint();
    repaint();
}

void PatternTremoloStep::setHeaderPressed (bool pressed)
{
    if (headerPressed == pressed)
        return;
    headerPressed = pressed;
    repaint();
}

void PatternTremoloStep::setHeaderHovered (bool hovered)
{
    if (headerHovered == hovered)
        return;
    headerHovered = hovered;
    repaint();
}

void PatternTremoloStep::setSceneMode (bool on)
{
    sceneMode = on;
    repaint();
}

//==============================================================================
void PatternTremoloStep::paint (juce::Graphics& g)
{
    const auto* style = owner.getComponentStyle();
    const auto corner = styleNumber (style, "borderCorner", 0.0f);

    juce::Colour fill;
    // An assignment outranks a press and a press outranks hover. An assigned header thus keeps its
    // colour while pressed, and the press shows only in the outline from paintOverChildren.
    if (expressionAssigned)
        fill = styleColour (style, "expAssignmentColour");
    else if (headerPressed)
        fill = styleColour (style, "draggingColour");
    else
        fill = styleColour (style, headerHovered ? "headerOverBackgroundColour" : "headerBackgroundColour");

    const auto header = headerArea.toFloat();
    juce::Path headerShape;
    headerShape.addRoundedRectangle (header.getX(), header.getY(), header.getWidth(), header.getHeight(), corner, corner, true, true, false, false);
    g.setColour (fill);
    g.fillPath (headerShape);

    g.setFont (headerFont());
    if (expressionAssigned)
    {
        g.setColour (styleColour (style, "headerExpAssignmentTextColour"));
        g.drawText (expressionText, headerArea, juce::Justification::centred, true);
        if (expAssignmentMode)
        {
            // Which pedal: the left dot full for the first, the right one for the second.
            const auto colour = styleColour (style, "draggingColour");
            const bool first = expressionText == "X1";
            // The dots sit in the 8 pixels above the header: in a column 40 wide half is 20, so
            // they cover x 14 to 18 and 22 to 26.
            const auto half = (float) (getWidth() / 2);
            g.setColour (first ? colour : colour.withMultipliedAlpha (0.7f));
            g.fillEllipse (half - 6.0f, 2.0f, dotSize, dotSize);
            g.setColour (first ? colour.withMultipliedAlpha (0.7f) : colour);
            g.fillEllipse (half + 2.0f, 2.0f, dotSize, dotSize);
        }
    }
    else
    {
        g.setColour (styleColour (style, "headerTextColour"));
        // Each number is drawn where its own column would be, not spread over the group: with
        // pitch 44 and width 40, three labels start at x 0, 44 and 88.
        const auto pitch = owner.getStepPitch(), width = owner.getStepWidth();
        for (int k = 0; k < headerLabels.size(); ++k)
            g.drawText (headerLabels[k], juce::Rectangle<int> (k * pitch, headerArea.getY(), width, headerArea.getHeight()),
                        juce::Justification::centred, true);
    }

    if (sceneMode)
        if (const auto* icon = owner.getSceneModeIcon())
            icon->drawAt (g, (float) getWidth() - sceneModeIconInset, (float) (headerArea.getY() + 5), 1.0f);
}

void PatternTremoloStep::paintOverChildren (juce::Graphics& g)
{
    // The outline is drawn here and not in paint because the slider would cover it there.
    if (! headerPressed)
        return;
    const auto* style = owner.getComponentStyle();
    g.setColour (styleColour (style, "draggingColour"));
    g.drawRoundedRectangle (juce::Rectangle<float> (0.0f, (float) headerY, (float) getWidth(), (float) (getHeight() - headerY)),
                            styleNumber (style, "borderCorner", 0.0f), pressedOutlineWidth);
}

void PatternTremoloStep::resized()
{
    headerArea = { 0, headerY, getWidth(), headerHeight };
    slider.setBounds (getLocalBounds().withTrimmedTop (sliderTop));
    const auto button = juce::Rectangle<int> (getWidth() / 2 - buttonSize / 2, buttonTop, buttonSize, buttonSize);
    unlinkButton.setBounds (button);
    expressionHolder.setBounds (button);
}

//==============================================================================
bool PatternTremoloStep::hits (juce::Component& target, const juce::MouseEvent& e)
{
    // The event may come from a child or from the toggle nested in the holder, so its position is
    // converted to the target's coordinates first.
    return target.getLocalBounds().contains (e.getEventRelativeTo (&target).getPosition());
}

void PatternTremoloStep::mouseMove (const juce::MouseEvent& e)
{
    setHeaderHovered (headerArea.contains (e.getEventRelativeTo (this).getPosition()));
}

void PatternTremoloStep::mouseEnter (const juce::MouseEvent&)
{
    // A single label is a step standing alone, with nothing to unlink.
    if (headerLabels.size() >= 2 && ! expAssignmentMode)
        unlinkButton.setVisible (true);
}

void PatternTremoloStep::mouseExit (const juce::MouseEvent&)
{
    unlinkButton.setVisible (false);
    headerHovered = false;
    repaint();
}

void PatternTremoloStep::mouseDown (const juce::MouseEvent& e)
{
    // The order of the tests decides who gets a press. The toggle comes first because assignment
    // mode swallows whatever follows; then the unlink button, and last the header. A press on the
    // bars outside that mode matches none of them and is left to the slider.
    auto& toggle = expressionHolder.toggleButton;
    if (expressionHolder.isVisible() && hits (toggle, e))
    {
        if (onExpressionToggled)
            onExpressionToggled (e, ! toggle.getToggleState());
        return;
    }
    if (expAssignmentMode)
    {
        if (expressionAssigned && onExpressionTargetClicked)
            onExpressionTargetClicked (e);
        return;
    }
    if (unlinkButton.isVisible() && hits (unlinkButton, e))
    {
        if (onUnlinkClicked)
            onUnlinkClicked (e);
        unlinkButton.setVisible (false);
        return;
    }
    if (! headerArea.contains (e.getEventRelativeTo (this).getPosition()))
        return;
    if (e.mods.isPopupMenu())
    {
        if (onHeaderMenu)
            onHeaderMenu (e, index);
        return;
    }
    if (onHeaderPressed)
        onHeaderPressed (e);
    headerPressed = true;
    repaint();
}

void PatternTremoloStep::mouseDrag (const juce::MouseEvent& e)
{
    // Drags that began on the slider are reported too; the owner ignores them through its dragging
    // flag, which only a header press raises.
    if (onHeaderDragged)
        onHeaderDragged (e);
}

void PatternTremoloStep::mouseUp (const juce::MouseEvent& e)
{
    if (onMouseReleased)
        onMouseReleased (e);
    headerPressed = false;
    repaint();
}
} // namespace velmo::malvor::common::layout
