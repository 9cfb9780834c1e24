#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"
#include "velmo_layout/BaseSwitch.h"

namespace velmo::mvc
{
/** Binds a layout switch to a property: bool by truth, an enum by its first two entries (or by
    the definition's texts), any other type by the value read as an integer. A click is one
    complete change gesture, unless the definition is display-only: then the switch only
    shows the property. */
class SwitchControl : public WidgetControlBase<velmo::layout::Switch, SwitchControlDefinition>,
                      public velmo::layout::Switch::Listener,
                      public juce::KeyListener
{
public:
    SwitchControl (std::shared_ptr<const SwitchControlDefinition> definitionToUse, ViewController& controller);
    ~SwitchControl() override;

    void connect() override;
    void disconnect() override;

    void switchClicked (velmo::layout::Switch*) override;
    using juce::KeyListener::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override;

private:
    /** What a click writes from the current value, by the pair the property's type selects. */
    juce::var nextValue (const juce::var& current, const std::vector<EnumValueInfo>& entries) const;
    void detachFromSwitch();
};
} // namespace velmo::mvc
