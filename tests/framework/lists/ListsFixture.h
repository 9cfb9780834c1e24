#pragma once

// Cells and lists built in code on the fixture clock, with recording sources, a recording
// drag container and synthetic mouse events at chosen positions.
#include "framework/widgets_basic/BasicWidgetsFixture.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_layout/List.h"
#include "velmo_layout/ListCell.h"

namespace malvor::test
{
/** A drag container that records the drags it is asked to start instead of starting them. */
struct RecordingDragContainer : juce::Component,
                                velmo::VelmoDragAndDropContainer
{
    struct Started
    {
        juce::var description;
        juce::Component* source = nullptr;
        bool hadImage = false;
        std::optional<juce::Point<int>> offset;
        double scale = 0.0;
    };
    std::vector<Started> started;

    void startDragging (const DragRequest& r) override
    {
        Started s { r.sourceDescription, r.sourceComponent, r.dragImage.getImage().isValid(), std::nullopt, r.dragImage.getScale() };
        if (r.imageOffsetFromMouse != nullptr)
            s.offset = *r.imageOffsetFromMouse;
        started.push_back (s);
    }
};

struct ListsFixture : BasicWidgetsFixture
{
    static juce::MouseEvent at (juce::Component& target, juce::Point<float> p, int clicks = 1, bool dragged = false,
                                juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, p, now, clicks, dragged);
    }

    /** A mouse down and up on the component, as one click. */
    static void click (juce::Component& c, juce::Point<float> p = { 5.0f, 5.0f }, juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
    {
        c.mouseDown (at (c, p, 1, false, mods));
        c.mouseUp (at (c, p, 1, false, mods));
    }

    /** Lets the animation manager's ticks run for the time. */
    void run (double ms) { clock.advance (ms); }
};
} // namespace malvor::test
