#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>

namespace velmo::mvc
{
/** Edits one of the interface's XML resource files on disk while the program runs, scrolled to
    the element of a component or style. "Repaint With Modifications" writes the edited text as a
    preview and repaints; "Commit Changes to File" makes it the committed text; "Discard Changes"
    and closing put the committed text back into the file.

    Only a plain file name is opened, and only when the file it resolves to (links followed)
    lies inside one of the resources folders; a file that could not be read is never written. */
class XmlFileEditor : public juce::Component, private juce::Button::Listener
{
public:
    XmlFileEditor (const juce::String& fileName, const juce::String& elementMarker,
                   std::pair<juce::String, juce::String> attribute, std::function<void()> repaintAction);
    ~XmlFileEditor() override;

    /** The on-disk file of a resource name, or an empty File when the name is not a plain file
        name or the file is outside the resources folders. */
    static juce::File resolveFile (const juce::String& fileName);

    void loadFromFile();
    void writeCurrentText();
    void writeCommittedText();
    /** The index of the element's tag line, -1 when it is not found. */
    int findElementLine() const;
    void focusElement();

    /** The buttons' commands: write the edited text and repaint; make it the committed text;
        put the committed text back into the file and the editor. */
    void previewChanges();
    void commitChanges();
    void discardChanges();

    bool isDirty() const { return textEditor.getText() != committedText; }
    const juce::String& getCommittedText() const noexcept { return committedText; }
    juce::TextEditor& getTextEditor() noexcept { return textEditor; }
    juce::TextButton& getFocusButton() noexcept { return focusButton; }
    juce::TextButton& getRepaintButton() noexcept { return repaintButton; }
    juce::TextButton& getCommitButton() noexcept { return commitButton; }
    juce::TextButton& getDiscardButton() noexcept { return discardButton; }
    /** Whether the last read found the file and read it. */
    bool wasRead() const noexcept { return readSucceeded; }

    void visibilityChanged() override;
    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;
    /** Writes the text unless the file could not be read or already holds it (a preview
        left on disk differs from the committed text, so it is always put back). */
    bool writeText (const juce::String& text);

    juce::String fileName;
    juce::String elementMarker;
    juce::String attributeName;
    juce::String attributeValue;
    juce::TextEditor textEditor;
    juce::String committedText;
    juce::TextButton focusButton { "Focus Element" };
    juce::TextButton repaintButton { "Repaint With Modifications" };
    juce::TextButton commitButton { "Commit Changes to File" };
    juce::TextButton discardButton { "Discard Changes" };
    std::function<void()> repaintAction;
    bool readSucceeded = false;
    /** What the file holds since the last read or write, in the editor's form. */
    juce::String textOnDisk;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XmlFileEditor)
};
} // namespace velmo::mvc
