#pragma once

#include "velmo_layout/TextEditor.h"

namespace velmo::malvor::common::layout
{
/** The "malvorNameTextEditor" layout type: the one-line field in which a name is typed (a
    preset, capture, impulse response, backup, setlist, the unit or a special preset). Its
    "nameType" picks the characters and the length it allows; while the user types, pastes or
    deletes it keeps whitespace runs short and the ends free of double spaces. Entering it
    with Tab selects the whole text; losing the focus drops the selection and reports
    "focusLost" with a FocusLostData value that carries the cause. Message thread. */
class MalvorNameTextEditor final : public velmo::layout::TextEditor
{
public:
    /** The name kinds of "nameType", in the order of their numbers. */
    enum NameType
    {
        preset = 0,
        capture,
        ir,
        backup,
        setlist,
        device,
        specialPreset,
        unknown
    };

    /** Why the editor lost the focus: a juce::Component::FocusChangeType (0 mouse click, 1
        Tab key, 2 directly) and the direction of a Tab move (0 when the toolkit gives none). */
    class FocusLostData final : public juce::ReferenceCountedObject
    {
    public:
        FocusLostData (int cause_, int direction_) : cause (cause_), direction (direction_) {}

        /** The record a var holds, or null when it holds none. */
        static FocusLostData* fromVar (const juce::var& value) { return dynamic_cast<FocusLostData*> (value.getObject()); }

        const int cause;
        const int direction;
    };

    explicit MalvorNameTextEditor (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~MalvorNameTextEditor() override;

    /** The name to store: whitespace runs cut to one character, the ends trimmed. */
    juce::String getCleanText() const;
    /** Whether the clean text is long enough to be saved as this kind of name. */
    bool isNameLongEnough() const;
    int getNameType() const noexcept { return nameType; }
    bool getLostFocusDeselects() const noexcept { return lostFocusDeselects; }

    // ---- node ----
    velmo::layout::NodeComponent::SetupPropertyMap getSetupPropertyMap() override;

    // ---- JUCE ----
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (juce::Component::FocusChangeType cause) override;
    void focusLost (juce::Component::FocusChangeType cause) override;

    /** The cause reported for a loss: the toolkit's, except that a loss to a mouse press
        outside the field counts as a click (0) even when the focus was taken away directly. */
    juce::Component::FocusChangeType reportedCause (juce::Component::FocusChangeType cause) const;

private:
    void applyNameType (const juce::String& text);

    int nameType = unknown;
    bool lostFocusDeselects = true;

    JUCE_LEAK_DETECTOR (MalvorNameTextEditor)
};
} // namespace velmo::malvor::common::layout
