#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::malvor::common::layout
{
/** The input filter of name fields: it keeps only the allowed characters, shortens
    whitespace runs of pasted text to two and trims its ends, refuses a typed space that
    would make a run longer than two between words (one at the ends), and cuts what would
    go past the maximum length. Message thread. */
class MalvorNameInputFilter : public juce::TextEditor::InputFilter
{
public:
    /** Letters, digits, space and # % ( ) ~ ' - ^ _ $ ! { } @ &. */
    static const juce::String baseCharacters;
    /** The base set with comma and full stop. */
    static const juce::String backupCharacters;
    /** Letters, digits and space. */
    static const juce::String deviceCharacters;
    /** The backup set with the grave accent and 26 more signs. */
    static const juce::String specialPresetCharacters;

    /** An empty set allows every character; a length of 0 or less sets no limit. */
    MalvorNameInputFilter (juce::String allowedCharacters, int maximumLength);
    /** The base set and 30 characters. */
    MalvorNameInputFilter();
    ~MalvorNameInputFilter() override;

    juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override;

    const juce::String& getAllowedCharacters() const noexcept { return allowedCharacters; }
    int getMaximumLength() const noexcept { return maximumLength; }

private:
    juce::String allowedCharacters;
    int maximumLength = 30;

    JUCE_LEAK_DETECTOR (MalvorNameInputFilter)
};

/** The text with every whitespace run cut to its first two characters. */
juce::String limitWhitespaceRuns (const juce::String& text);
} // namespace velmo::malvor::common::layout
