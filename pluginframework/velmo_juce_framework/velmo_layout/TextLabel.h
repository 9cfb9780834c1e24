#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
/** The "textLabel" layout type: lets clicks through and is not editable until its setup or
    a control says otherwise; carries "LayoutComponentId" "TextLabel". Its text measuring,
    painting and mouse handling belong to the widget itself. */
class TextLabel : public velmo::mvc::TreeComponent<juce::Label>
{
public:
    explicit TextLabel (const Factory::BuilderCallbackArgs& args);
    ~TextLabel() override;

protected:
    bool clickable = false;
    bool bold = false, italic = false, underlined = false;
    int rotation = 0;
    bool fitsText = false, measured = false;

private:
    JUCE_LEAK_DETECTOR (TextLabel)
};

/** The "autoTextLabel" layout type: a text label that fits its text. */
class AutoTextLabel : public TextLabel
{
public:
    explicit AutoTextLabel (const Factory::BuilderCallbackArgs& args);
    ~AutoTextLabel() override;

protected:
    juce::String fittedText;

private:
    JUCE_LEAK_DETECTOR (AutoTextLabel)
};
} // namespace velmo::layout
