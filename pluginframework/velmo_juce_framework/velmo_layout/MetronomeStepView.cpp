/*
 * Keeps thirteen metronome steps, turns clicks and menu choices into changes of their states, and
 * paints as many as the current numerator covers. setTimeSignature looks a name up in the table
 * built by the constructor and copies its limits, and on request its pattern, into the steps. Step
 * rectangles depend on the component's size and the numerator, so layoutSteps has to run before
 * bounds are read; mouseDown and paintSteps both start with it. A new state is stored before the
 * valueChange action goes out, so a handler reading the states gets the new ones.
 */
#include "velmo_layout/MetronomeStepView.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
namespace
{
// Beats missing from accents keep state 0. With a denominator of 8 those beats also become
// limited: for 6/8 with { 0, 2 } and { 3, 3 } the pattern starts 2, 0, 0, 3, 0, 0 and steps 1, 2,
// 4 and 5 are limited, as are the unused ones from 6 on.
MetronomeStepView::TimeSignature signature (const char* name, int numerator, int denominator, std::initializer_list<std::pair<int, int>> accents)
{
    MetronomeStepView::TimeSignature t;
    t.name = name;
    t.numerator = numerator;
    t.denominator = denominator;
    // The beat indexes the array unchecked, so it has to stay below maximumSteps.
    for (const auto& [beat, state] : accents)
        t.pattern[(size_t) beat] = state;
    if (denominator == 8)
        for (size_t i = 0; i < t.pattern.size(); ++i)
            t.limitedSteps[i] = t.pattern[i] == 0;
    return t;
}

// Takes the centre and the diameter; thickness matters for an outline alone, which is stroked half
// inside and half outside that diameter.
void circle (juce::Graphics& g, float cx, float cy, float diameter, bool filled, float thickness = 0.0f)
{
    const juce::Rectangle<float> r (cx - diameter / 2.0f, cy - diameter / 2.0f, diameter, diameter);
    if (filled)
        g.fillEllipse (r);
    else
        g.drawEllipse (r, thickness);
}
} // namespace

MetronomeStepView::MetronomeStepView (const Factory::BuilderCallbackArgs& args)
    : TreeComponent<juce::Component> (args), steps ((size_t) maximumSteps)
{
    setLayoutComponentId (*this, "MetronomeStepView");
    // The temporary string behind toRawUTF8 lives until the end of this statement, and signature
    // copies the characters into its own String before that.
    for (int n = 2; n <= 13; ++n)
        timeSignatures.push_back (signature (juce::String (juce::String (n) + "/4").toRawUTF8(), n, 4, { { 0, 2 } }));
    timeSignatures.push_back (signature ("3/8", 3, 8, { { 0, 2 } }));
    timeSignatures.push_back (signature ("6/8", 6, 8, { { 0, 2 }, { 3, 3 } }));
    timeSignatures.push_back (signature ("9/8", 9, 8, { { 0, 2 }, { 3, 3 }, { 6, 3 } }));
    timeSignatures.push_back (signature ("12/8", 12, 8, { { 0, 2 }, { 3, 3 }, { 6, 3 }, { 9, 3 } }));
    timeSignatures.push_back (signature ("5/8 (3+2)", 5, 8, { { 0, 2 }, { 3, 3 } }));
    timeSignatures.push_back (signature ("5/8 (2+3)", 5, 8, { { 0, 2 }, { 2, 3 } }));
    timeSignatures.push_back (signature ("7/8 (3+2+2)", 7, 8, { { 0, 2 }, { 3, 3 }, { 5, 3 } }));
    timeSignatures.push_back (signature ("7/8 (2+3+2)", 7, 8, { { 0, 2 }, { 2, 3 }, { 5, 3 } }));
    timeSignatures.push_back (signature ("7/8 (2+2+3)", 7, 8, { { 0, 2 }, { 2, 3 }, { 4, 3 } }));
}

MetronomeStepView::~MetronomeStepView() = default;

// An unknown name changes no step and triggers no action. Without resetPattern the states stay as
// they are and just the limits follow the new signature.
void MetronomeStepView::setTimeSignature (const juce::String& name, bool resetPattern, bool notify)
{
    for (const auto& t : timeSignatures)
        if (t.name == name)
        {
            numerator = t.numerator;
            denominator = t.denominator;
            for (size_t i = 0; i < steps.size(); ++i)
            {
                // All thirteen steps are written, not just the first numerator ones, so nothing of
                // the previous signature's limits is left behind.
                steps[i].limited = t.limitedSteps[i];
                if (resetPattern)
                    steps[i].state = t.pattern[i];
            }
            if (notify)
                triggerAction (Action::EventType::valueChange);
            break;
        }
    repaint();
}

void MetronomeStepView::getStepStates (std::array<int, maximumSteps>& states) const
{
    for (size_t i = 0; i < states.size(); ++i)
        states[i] = steps[i].state;
}

// Stores the states as given, without a range check, a repaint or an action.
void MetronomeStepView::setStepStates (const std::array<int, maximumSteps>& states)
{
    for (size_t i = 0; i < states.size(); ++i)
        steps[i].state = states[i];
}

// At most one step is highlighted afterwards; an index outside the steps, such as -1, clears the
// highlight.
void MetronomeStepView::setHighlightedStep (int index)
{
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i].highlighted = (int) i == index;
    repaint();
}

// Takes ownership of the icon, and a null icon empties the slot. Whether the icon is drawn depends
// on the step's iconVisible flag, which stays untouched here.
void MetronomeStepView::setStepIcon (std::unique_ptr<juce::Drawable> icon, int index)
{
    if (index < 0 || index >= maximumSteps)
    {
        VELMO_LOG_ERROR ("MetronomeStepView: no step " << index << " for an icon.");
        return;
    }
    stepIcons[(size_t) index] = std::move (icon);
}

// Divides the width into n + 1 equal gaps and centres a step on each inner division: 700 pixels
// and 6 beats give centres at 100, 200 and so on up to 600. Limited steps get the full stepWidth
// too, so their click area does not shrink with their painted size.
void MetronomeStepView::layoutSteps()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const float d = styleNumber (getComponentStyle(), "stepWidth", 0.0f);
    const int n = juce::jlimit (0, maximumSteps, numerator);
    for (int j = 0; j < maximumSteps; ++j)
        steps[(size_t) j].bounds = j < n ? juce::Rectangle<float> ((float) (j + 1) * W / (float) (n + 1) - d / 2.0f, H / 2.0f - d / 2.0f, d, d)
                                         : juce::Rectangle<float>();
}

// The index must name an existing step, as it is used unchecked.
juce::PopupMenu MetronomeStepView::buildStepMenu (int index)
{
    juce::PopupMenu menu = menuFactory ? menuFactory() : juce::PopupMenu();
    if (! menuFactory)
        menu.setLookAndFeel (&getLookAndFeel());
    // Drops items the factory may have added, so that the item ids below are the only ones
    // menuItemChosen has to understand.
    menu.clear();
    const auto& step = steps[(size_t) index];
    const char* const names[4] { "Normal", "Mute", "Accent 1", "Accent 2" };
    const int count = step.limited ? 2 : 4;
    // Ids start at 1 because a popup menu reports 0 when it is dismissed. The tick marks the
    // step's current state.
    for (int i = 0; i < count; ++i)
        menu.addItem (i + 1, names[i], true, step.state == i);
    return menu;
}

void MetronomeStepView::menuItemChosen (int result)
{
    // Covers a dismissed menu as well as a step index outside the vector. Otherwise the id is one
    // above the state: choosing id 3, "Accent 1", stores state 2.
    if (result <= 0 || menuStep < 0 || menuStep >= (int) steps.size())
        return;
    steps[(size_t) menuStep].state = result - 1;
    triggerAction (Action::EventType::valueChange);
    repaint();
}

void MetronomeStepView::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    // The size or signature may have changed since the last paint, which would leave old
    // rectangles to test against.
    layoutSteps();
    const auto p = e.position;
    const auto inside = [p] (const juce::Rectangle<float>& r) {
        // Right and bottom edges are excluded, so the empty rectangles of unused steps can never
        // be hit.
        return p.x >= r.getX() && p.y >= r.getY() && p.x < r.getRight() && p.y < r.getBottom();
    };
    if (e.mods.isPopupMenu())
    {
        for (size_t i = 0; i < steps.size(); ++i)
            if (inside (steps[i].bounds))
            {
                auto menu = buildStepMenu ((int) i);
                // Has to be set before the menu is shown, since menuItemChosen learns from it
                // which step is meant.
                menuStep = (int) i;
                // The menu is asynchronous and may outlive this component; the safe pointer turns
                // null in that case and the result is dropped.
                juce::Component::SafePointer<MetronomeStepView> self (this);
                menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this), [self] (int result) {
                    if (self != nullptr)
                        self->menuItemChosen (result);
                });
            }
        return;
    }
    for (auto& step : steps)
        if (inside (step.bounds))
        {
            // A full step runs 0, 1, 2, 3 and back to 0, a limited one alternates between 0 and 1.
            step.state = (step.state + 1) % (step.limited ? 2 : 4);
            triggerAction (Action::EventType::valueChange);
            repaint();
        }
    // Also sent when the click missed the steps, and after any valueChange from the same click.
    triggerAction (Action::EventType::mouseDown);
}

void MetronomeStepView::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> MetronomeStepView::createDefaultStylePainter()
{
    return makeExactPainter<MetronomeStepView> ([] (juce::Graphics& g, MetronomeStepView& v) { paintSteps (g, v); });
}

void MetronomeStepView::paintSteps (juce::Graphics& g, MetronomeStepView& view)
{
    const auto* s = view.getComponentStyle();
    view.layoutSteps();
    g.setColour (styleColour (s, "backgroundColour"));
    g.fillRect (g.getClipBounds());
    const float full = styleNumber (s, "stepWidth", 0.0f), limitedWidth = styleNumber (s, "limitedStepWidth", 0.0f);
    const float t = styleNumber (s, "highlightThickness", 0.0f), o = styleNumber (s, "offLineThickness", 0.0f);
    const float a = styleNumber (s, "accentWidth", 0.0f), gap = styleNumber (s, "accentDistance", 0.0f);
    // Same clamp as in layoutSteps, so a painted step has real bounds.
    const int n = juce::jlimit (0, maximumSteps, view.numerator);
    for (int j = 0; j < n; ++j)
    {
        const auto& step = view.steps[(size_t) j];
        const auto centre = step.bounds.getCentre();
        const float size = step.limited ? limitedWidth : full;
        if (step.highlighted)
        {
            // Widening the diameter by the line thickness puts the ring just outside the dot: size
            // 20 and thickness 2 give a ring from radius 10 to 12.
            g.setColour (styleColour (s, "highlightColour"));
            circle (g, centre.x, centre.y, juce::jmax (size + t, 0.0f), false, t);
        }
        g.setColour (styleColour (s, step.limited ? "limitedStepColour" : "stepColour"));
        // Accented steps are filled like normal ones. A muted step is an outline drawn at size -
        // o, which keeps its outer edge level with that of a filled dot.
        if (step.state == 0 || step.state == 2 || step.state == 3)
            circle (g, centre.x, centre.y, size, true);
        else if (step.state == 1)
            circle (g, centre.x, centre.y, size - o, false, o);
        if (step.state == 2 || step.state == 3)
        {
            // Distance between the two centres: dot radius, gap, then accent radius. Size 20, gap
            // 4 and accent width 6 give 10 + 4 + 3 = 17, upwards for state 2 and downwards for
            // state 3.
            const float k = size / 2.0f + gap + a / 2.0f;
            circle (g, centre.x, step.state == 2 ? centre.y - k : centre.y + k, a, true);
        }
        if (step.iconVisible)
            if (auto* icon = view.stepIcons[(size_t) j].get())
                icon->drawAt (g, centre.x - icon->getWidth() / 2.0f, centre.y - icon->getHeight() / 2.0f, 1.0f);
    }
}
} // namespace velmo::layout
