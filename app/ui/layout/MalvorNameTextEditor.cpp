/*
 * Lets the user type a name, limited by the kind of name that the layout sets. Layout setup goes
 * through getSetupPropertyMap, whose "nameType" handler looks the text up, stores the number and
 * installs a matching input filter. After that, key presses that shorten the text get a whitespace
 * clean-up, while getCleanText and isNameLongEnough judge the text only when asked. The stored
 * nameType is what links setup to the length check. Focus changes run separately:
 * lostFocusDeselects governs both the selection made on entry by Tab and its removal on leaving.
 */
#include "app/ui/layout/MalvorNameTextEditor.h"

#include "app/core/RepeatedWhitespace.h"
#include "app/ui/layout/MalvorNameInputFilter.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Action.h"

#include <map>

namespace velmo::malvor::common::layout
{
namespace
{
using Event = velmo::layout::Action::EventType;

struct Kind
{
    // The characters pointer refers to a static string of the filter class, so a Kind can be
    // returned and copied freely without owning anything.
    int maximumLength;
    const juce::String* characters;
};

const std::map<juce::String, int>& nameKinds()
{
    // The keys are matched exactly, including case, so "Preset" is not found and is treated as
    // unknown.
    static const std::map<juce::String, int> kinds { { "preset", MalvorNameTextEditor::preset },
                                                     { "capture", MalvorNameTextEditor::capture },
                                                     { "ir", MalvorNameTextEditor::ir },
                                                     { "backup", MalvorNameTextEditor::backup },
                                                     { "setlist", MalvorNameTextEditor::setlist },
                                                     { "device", MalvorNameTextEditor::device },
                                                     { "specialPreset", MalvorNameTextEditor::specialPreset },
                                                     { "unknown", MalvorNameTextEditor::unknown } };
    return kinds;
}

Kind kindLimits (int type)
{
    switch (type)
    {
        case MalvorNameTextEditor::preset: return { 20, &MalvorNameInputFilter::baseCharacters };
        case MalvorNameTextEditor::capture: return { 32, &MalvorNameInputFilter::baseCharacters };
        case MalvorNameTextEditor::ir: return { 60, &MalvorNameInputFilter::baseCharacters };
        case MalvorNameTextEditor::backup: return { 30, &MalvorNameInputFilter::backupCharacters };
        case MalvorNameTextEditor::setlist: return { 16, &MalvorNameInputFilter::baseCharacters };
        case MalvorNameTextEditor::device: return { 30, &MalvorNameInputFilter::deviceCharacters };
        case MalvorNameTextEditor::specialPreset: return { 24, &MalvorNameInputFilter::specialPresetCharacters };
        // The value unknown and any number outside the enum end here, so the characters pointer is
        // never null and applyNameType can dereference it without a check.
        default: return { 0, &MalvorNameInputFilter::baseCharacters };
    }
}

bool startsWithTwoSpaces (const juce::String& s) { return s.length() >= 2 && s[0] == ' ' && s[1] == ' '; }
// The length test must come first: for a one-character text, length() - 2 would be -1.
bool endsWithTwoSpaces (const juce::String& s) { return s.length() >= 2 && s[s.length() - 1] == ' ' && s[s.length() - 2] == ' '; }
} // namespace

MalvorNameTextEditor::MalvorNameTextEditor (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::layout::TextEditor (args)
{
    // The loss of focus is reported by focusLost below, with its cause, and by nothing else.
    onFocusLost = nullptr;
}

MalvorNameTextEditor::~MalvorNameTextEditor() = default;

velmo::layout::NodeComponent::SetupPropertyMap MalvorNameTextEditor::getSetupPropertyMap()
{
    // Assigning to a key replaces whatever handler the base class put there, and every other base
    // entry stays. The handlers capture this, so the map must not be used after the editor is
    // gone.
    auto map = velmo::layout::TextEditor::getSetupPropertyMap();
    // The name filter is the only one: the plain editor's own restriction never comes in.
    map["maxNumChars"] = [] (const juce::var&) {};
    map["allowedChars"] = [] (const juce::var&) {};
    map["lostFocusDeselects"] = [this] (const juce::var& v) { lostFocusDeselects = static_cast<bool> (v); };
    map["nameType"] = [this] (const juce::var& v) { applyNameType (v.toString()); };
    return map;
}

void MalvorNameTextEditor::applyNameType (const juce::String& text)
{
    const auto found = nameKinds().find (text);
    // A missing or misspelt kind is stored as unknown, which is logged below and makes
    // isNameLongEnough return false for any text.
    nameType = found != nameKinds().end() ? found->second : unknown;
    if (nameType == unknown)
        VELMO_LOG_ERROR ("undefined mandatory format property nameType");
    const auto kind = kindLimits (nameType);
    // Passing true hands the filter to the JUCE editor, which deletes it, along with any owned
    // filter it replaces, so applying "nameType" again does not leak.
    setInputFilter (new MalvorNameInputFilter (*kind.characters, kind.maximumLength), true);
}

juce::String MalvorNameTextEditor::getCleanText() const { return removeRepeatedWhitespace (juce::TextEditor::getText()).trim(); }

// The range tests depend on the enum order: preset, capture and ir (0 to 2) need 4 characters,
// backup to specialPreset (3 to 6) need 1. The count is taken from the clean text, so "ab  c"
// counts as "ab c", 4 characters, and passes as a preset. A new kind must be inserted in the right
// range.
bool MalvorNameTextEditor::isNameLongEnough() const
{
    const int n = getCleanText().length();
    if (nameType <= ir)
        return n >= 4;
    if (nameType <= specialPreset)
        return n >= 1;
    return false;
}

bool MalvorNameTextEditor::keyPressed (const juce::KeyPress& key)
{
    const auto before = juce::TextEditor::getText();
    const bool result = velmo::layout::TextEditor::keyPressed (key);
    const auto after = juce::TextEditor::getText();
    // Only a shorter text is cleaned here, whichever key caused it. Typing one character over a
    // selection of five also counts, since the result is four shorter.
    if (after.length() < before.length())
    {
        // A deletion may join two runs of spaces or bare a double space at an end.
        auto cleaned = limitWhitespaceRuns (after);
        // Each pass drops one space until a single one is left: "  ab" becomes " ab" and is then
        // left alone. A text of two spaces ends as one, and the loop for the end finds nothing
        // more to do.
        while (startsWithTwoSpaces (cleaned))
            cleaned = cleaned.substring (1);
        while (endsWithTwoSpaces (cleaned))
            cleaned = cleaned.dropLastCharacters (1);
        // The text is written back only if the clean-up changed it, and false tells the editor not
        // to announce the correction as a text change.
        if (cleaned != after)
            setText (cleaned, false);
    }
    return result;
}

void MalvorNameTextEditor::focusGained (juce::Component::FocusChangeType cause)
{
    velmo::layout::TextEditor::focusGained (cause);
    if (cause == juce::Component::focusChangedByTabKey && lostFocusDeselects)
    {
        // The caret first goes to the start without selecting, then to the end while extending the
        // selection, which covers the whole text. A click does not come here, so it keeps the
        // caret where the user put it.
        moveCaretToTop (false);
        moveCaretToEnd (true);
    }
}

juce::Component::FocusChangeType MalvorNameTextEditor::reportedCause (juce::Component::FocusChangeType cause) const
{
    // The focus manager ends an edit on a press outside the field by taking the focus away
    // directly; for the field's owner that is still a click elsewhere, which commits a name.
    if (cause != focusChangedDirectly)
        return cause;
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    // In JUCE isDragging means that a button is down, not that the mouse has moved. A direct loss
    // with the button held outside the field is reported as 0, while one with no button down, or
    // pressed inside the field, stays 2.
    if (mouse.isDragging() && ! getScreenBounds().contains (mouse.getScreenPosition().roundToInt()))
        return focusChangedByMouseClick;
    return cause;
}

void MalvorNameTextEditor::focusLost (juce::Component::FocusChangeType cause)
{
    // The toolkit's own handling stops the caret and closes the undo step; with onFocusLost
    // cleared it reports nothing itself.
    juce::TextEditor::focusLost (cause);
    if (lostFocusDeselects)
        setHighlightedRegion ({ 0, 0 });
    // The var takes a reference to the new record, which frees it when the last holder lets go.
    // The direction is passed as 0 because the cause alone gives no direction.
    triggerActionWithValue (Event::focusLost, juce::var (new FocusLostData (static_cast<int> (reportedCause (cause)), 0)));
    repaint();
}
} // namespace velmo::malvor::common::layout
