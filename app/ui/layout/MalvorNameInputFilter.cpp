/*
 * Cleans text on its way into a text editor. filterNewText works in a fixed order: drop characters
 * outside the set, tidy input of two or more characters, judge a single space by its neighbours in
 * the editor, then cut to the room left. Each step sees the result of the one before, so dropped
 * characters use up no room. The filter reads the editor but does not change it.
 */
#include "app/ui/layout/MalvorNameInputFilter.h"

namespace velmo::malvor::common::layout
{
namespace
{
// The signs are appended as code points because a juce::String built from a plain literal expects
// ASCII. Their order has no effect on filtering, which only tests membership.
juce::String specialPresetSet()
{
    // The backup set with the grave accent between the closing brace and the at sign, then
    // the other signs.
    const juce::juce_wchar extras[] { 0x20AC, 0x00A3, 0x0022, 0x002B, 0x005B, 0x005D, 0x003A, 0x003B, 0x007C,
                                      0x005C, 0x00A6, 0x00B1, 0x00BD, 0x003F, 0x003C, 0x003E, 0x002A, 0x003D,
                                      0x00B7, 0x00A9, 0x00AE, 0x00A7, 0x00A2, 0x00A5, 0x002F, 0x0192 };
    juce::String set ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890,. #%()~'-^_$!{}");
    set += static_cast<juce::juce_wchar> (0x0060);
    set += "@&";
    for (const auto c : extras)
        set += c;
    return set;
}

// Counts the spaces that end just before the position: 2 for "a  b" at 3, and 0 at the start of
// the text. Tabs are not counted.
int spacesBefore (const juce::String& text, int position)
{
    int count = 0;
    while (position - count - 1 >= 0 && text[position - count - 1] == ' ')
        ++count;
    return count;
}

int spacesFrom (const juce::String& text, int position)
{
    int count = 0;
    while (position + count < text.length() && text[position + count] == ' ')
        ++count;
    return count;
}
} // namespace

const juce::String MalvorNameInputFilter::baseCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890 #%()~'-^_$!{}@&");
const juce::String MalvorNameInputFilter::backupCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890,. #%()~'-^_$!{}@&");
const juce::String MalvorNameInputFilter::deviceCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890 ");
const juce::String MalvorNameInputFilter::specialPresetCharacters (specialPresetSet());

MalvorNameInputFilter::MalvorNameInputFilter (juce::String allowedCharacters_, int maximumLength_)
    : allowedCharacters (std::move (allowedCharacters_)), maximumLength (maximumLength_)
{
}

MalvorNameInputFilter::MalvorNameInputFilter() : MalvorNameInputFilter (baseCharacters, 30) {}

MalvorNameInputFilter::~MalvorNameInputFilter() = default;

juce::String MalvorNameInputFilter::filterNewText (juce::TextEditor& editor, const juce::String& newInput)
{
    // Filtering first matters: with the base set "a *  b" loses the asterisk, its spaces join into
    // a run of three, and the next step cuts that to two. A single character skips the trim, which
    // would otherwise swallow a typed space.
    auto t = newInput;
    if (allowedCharacters.isNotEmpty())
        t = t.retainCharacters (allowedCharacters);

    // Pasted or composed input.
    if (t.length() >= 2)
        t = limitWhitespaceRuns (t).trim();

    auto selection = editor.getHighlightedRegion();
    if (selection.isEmpty())
        selection = juce::Range<int>::emptyRange (editor.getCaretPosition());

    if (t == " ")
    {
        const auto text = editor.getText();
        const int s = selection.getStart(), e = selection.getEnd();
        const int before = spacesBefore (text, s);
        const int after = spacesFrom (text, e);
        // The run is enclosed when text remains on both sides of it. In "ab cd" with the caret
        // before "c", one more space makes two and passes, a third is refused. After "ab " a
        // second space is refused.
        const bool enclosed = before < s && e + after < text.length();
        if (before + after + 1 > (enclosed ? 2 : 1))
            return {};
    }

    if (maximumLength > 0)
    {
        // Selected text is about to be replaced, so it counts as free room: with a limit of 30, 28
        // characters and 5 selected, 7 may enter.
        const int room = maximumLength - (editor.getTotalNumChars() - selection.getLength());
        t = room > 0 ? t.substring (0, room) : juce::String();
    }
    return t;
}

juce::String limitWhitespaceRuns (const juce::String& text)
{
    juce::String result;
    int run = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (juce::CharacterFunctions::isWhitespace (c))
        {
            // Tabs and line breaks count towards the same run as spaces, and the first two
            // characters are kept as they are.
            if (run < 2)
                result += c;
            ++run;
        }
        else
        {
            result += c;
            run = 0;
        }
    }
    return result;
}
} // namespace velmo::malvor::common::layout
