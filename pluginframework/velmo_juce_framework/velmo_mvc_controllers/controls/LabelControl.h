#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"

namespace velmo::mvc
{
/** The number rule of the text controls. With one or more decimals, a value no larger than one
    unit of the last place reads as zero ("0.00", never "-0.00") and any other value shows that
    many places ("1.23", "-3.50"); with none or fewer (the default -1) the value shows in its
    plain text form with the places it needs ("0.5"). */
juce::String formatNumberText (double value, int numDecimals);

/** Binds a label to a property: the value shown as text by the first rule that applies (the
    text conversion when one is set and used, the number rule for a double, the entry text for
    an enum, else the value's text), and text the user types read back by the same rule and
    written as one change gesture. Without a resolved property the control stays inert. */
class LabelControl : public WidgetControlBase<juce::Label, LabelControlDefinition>,
                     public juce::Label::Listener
{
public:
    LabelControl (std::shared_ptr<const LabelControlDefinition> definitionToUse, ViewController& controller);
    ~LabelControl() override;

    void connect() override;
    void disconnect() override;

    /** The user's edit: one gesture, one write, at most one undo entry. */
    void labelTextChanged (juce::Label* labelThatHasChanged) override;

private:
    void detachFromLabel();
};
} // namespace velmo::mvc
