#pragma once

#include "velmo_mvc/mvc/textconversion/TextConversionBase.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmo::mvc
{
/** "decayAttack": one stored value from -1 to 1, negative for decay times and zero or positive
    for attack times (milliseconds), each over its own range from the property definition.
    Text without a D or an A reads in the form last shown. */
class TextConversionDecayAttack : public TextConversionBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    /** Without a definition both ranges stay empty (0 to 0). */
    void initialize (const PropertyDefinition* definition) override;
    bool requiresPropertyDefinition() const override { return true; }

    juce::NormalisableRange<float> decayRange;
    juce::NormalisableRange<float> attackRange;
    float lastValue = 0.0f;
};
} // namespace velmo::mvc
