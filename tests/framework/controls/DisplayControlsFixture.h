#pragma once

// The controls fixture with a node of its own for the text, meter and visibility controls:
// one property per rule they choose between, ranges for the meters, and helpers that make
// layout widgets in code and count the repaints a component asks for.
#include "ControlsFixture.h"

#include "velmo_layout/Meters.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"

namespace malvor::test
{
/** Counts the repaints its component asks for (a visible component hands them to its cached image). */
struct RepaintCounter final : juce::CachedComponentImage
{
    int count = 0;
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return false; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return false; }
    void releaseResources() override {}
};

struct DisplayControlsFixture : ControlsFixture
{
    std::shared_ptr<velmo::mvc::ModelNode> display;

    DisplayControlsFixture()
    {
        documents.add ("ctlDisplay.xml", R"(<modelDefinition class="model"><properties>
            <doubleProperty id="amount" default="0"/>
            <doubleProperty id="level" default="-30" min="-60" max="0"/>
            <doubleProperty id="skewed" default="0" min="0" max="1" skew="2"/>
            <doubleProperty id="depth" default="5" min="0" max="10">
              <textConversion id="customDecimals" textAtMin="off" textAtMax="full"/>
            </doubleProperty>
            <boolProperty id="on" default="false" min="-1" max="1"/>
            <boolProperty id="onUnranged" default="false"/>
            <intProperty id="count" default="0"/>
            <stringProperty id="name" default="amp"/>
            <enumProperty id="mode" type="intProperty" default="1" min="0" max="1"><enumValues>
              <enumValue value="1" name="Expression 1"/><enumValue value="2" name="Expression 2"/>
              <enumValue value="4" name="Wah"/><enumValue value="8" name="Volume"/>
            </enumValues></enumProperty>
          </properties></modelDefinition>)");
        display = documents.create ("ctlDisplay.xml");
    }

    velmo::layout::Factory::BuilderCallbackArgs widgetArgs() const
    {
        return { &manager->getLayoutFactory()->getAnimationManager(), {} };
    }

    template <typename Widget>
    std::shared_ptr<Widget> makeWidget() const
    {
        return std::make_shared<Widget> (widgetArgs());
    }

    /** A definition of the class bound to the property of the display node and to the widget. */
    template <typename Definition>
    std::shared_ptr<Definition> displayDefinition (const juce::String& property, std::shared_ptr<juce::Component> widget,
                                                   std::function<void (Definition&)> configure = {})
    {
        auto made = definitionFor<Definition> (property, std::move (widget));
        made->firstReference = display;
        if (configure)
            configure (*made);
        return made;
    }

    /** Gives the component a repaint counter (it owns it) and makes it visible. */
    static RepaintCounter& countRepaints (juce::Component& component)
    {
        auto* counter = new RepaintCounter();
        component.setCachedComponentImage (counter);
        component.setVisible (true);
        counter->count = 0;
        return *counter;
    }
};
} // namespace malvor::test
