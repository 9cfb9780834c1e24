/*
 * Shows on screen where the keyboard focus is. The listener turns each focus change reported by
 * JUCE into four text values, and the component repaints when one of them changes, provided
 * listenToValues (true) has been called; registering the listener with the desktop is left to the
 * owner. The button switches the focus outline through the shared Configuration, which may not
 * exist: highlighting then reads as off and a click does nothing.
 */
#include "velmo_mvc_controllers/debug/FocusDebugger.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"

#include <array>

namespace velmo::mvc
{
namespace
{
const juce::String nullText ("NULLPTR");

const WindowSettings* windowSettings()
{
    const auto* configuration = Configuration::getInstanceWithoutCreating();
    return configuration != nullptr ? configuration->getWindowSettings() : nullptr;
}

bool isHighlighting()
{
    const auto* settings = windowSettings();
    // Both flags are needed, so an outline that is merely enabled by showFocusOutline still counts
    // as not highlighting.
    return settings != nullptr && settings->alwaysShowFocusOutline && settings->showFocusOutline;
}
} // namespace

FocusListener::FocusListener()
{
    // Kept because the highlight button overwrites showFocusOutline and needs the earlier value to
    // switch back.
    const auto* settings = windowSettings();
    initialShowFocusOutline = settings != nullptr && settings->showFocusOutline;
}

FocusListener::~FocusListener() = default;

juce::String FocusListener::describeComponent (const juce::Component* component)
{
    return component != nullptr ? component->getName() + " (" + component->getComponentID() + ")" : nullText;
}

void FocusListener::globalFocusChanged (juce::Component* focused)
{
    if (focused == nullptr)
    {
        for (auto* value : { &currentlyFocused, &previousInFocusOrder, &nextInFocusOrder, &closestFocusWantingParent })
            value->setValue (nullText);
        return;
    }

    currentlyFocused.setValue (describeComponent (focused));
    // Cleared first because the steps below may find no neighbour or ancestor, and the last
    // component's texts would otherwise stay.
    for (auto* value : { &previousInFocusOrder, &nextInFocusOrder, &closestFocusWantingParent })
        value->setValue (nullText);

    if (auto traverser = focused->createKeyboardFocusTraverser())
    {
        previousInFocusOrder.setValue (describeComponent (traverser->getPreviousComponent (focused)));
        nextInFocusOrder.setValue (describeComponent (traverser->getNextComponent (focused)));
    }

    // The nearest match wins: for a field in a plain panel inside a window that wants focus, the
    // panel is passed over and the window reported.
    for (auto* parent = focused->getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
    {
        if (parent->getWantsKeyboardFocus() && parent->isEnabled())
        {
            closestFocusWantingParent.setValue (describeComponent (parent));
            break;
        }
    }
}

//==============================================================================
FocusDebugger::FocusDebugger() : focusListener (std::make_unique<FocusListener>())
{
    updateButtonText();
    highlightButton.onClick = [this]
    {
        auto* configuration = Configuration::getInstanceWithoutCreating();
        if (configuration == nullptr)
            return;
        if (! isHighlighting())
        {
            configuration->setAlwaysShowFocusOutline (true);
            configuration->setShowFocusOutline (true);
        }
        else
        {
            configuration->setAlwaysShowFocusOutline (false);
            configuration->setShowFocusOutline (focusListener->initialShowFocusOutline);
        }
        updateButtonText();
    };
    addAndMakeVisible (highlightButton);
}

FocusDebugger::~FocusDebugger()
{
    // The values live in the listener but hold a pointer to this component. Stopping a second time
    // does nothing, as juce::Value ignores a listener it does not have.
    listenToValues (false);
}

void FocusDebugger::updateButtonText()
{
    highlightButton.setButtonText (juce::String ("Highlight Focused Component: ") + (isHighlighting() ? "True" : "False"));
}

void FocusDebugger::listenToValues (bool shouldListen)
{
    for (auto* value : { &focusListener->currentlyFocused, &focusListener->previousInFocusOrder, &focusListener->nextInFocusOrder,
                         &focusListener->closestFocusWantingParent })
    {
        if (shouldListen)
            value->addListener (this);
        else
            value->removeListener (this);
    }
}

void FocusDebugger::resized()
{
    highlightButton.setBounds (10, 10, getWidth() / 2 - 15, 30);
}

void FocusDebugger::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.setFont (16.0f);
    // The four lines start two thirds of the way down: at a height of 300 they sit at 200, 220,
    // 240 and 260.
    const auto y0 = (2 * getHeight()) / 3;
    const std::array<std::pair<const char*, juce::Value*>, 4> lines { {
        { "Currently Focused: ", &focusListener->currentlyFocused },
        { "Prev in Focus Order: ", &focusListener->previousInFocusOrder },
        { "Next in Focus Order: ", &focusListener->nextInFocusOrder },
        { "Closest Focus Wanting Parent: ", &focusListener->closestFocusWantingParent },
    } };
    for (size_t i = 0; i < lines.size(); ++i)
        g.drawText (lines[i].first + lines[i].second->toString(), 10, y0 + 20 * (int) i, getWidth() - 20, 20,
                    juce::Justification::centredLeft, true);
}
} // namespace velmo::mvc
