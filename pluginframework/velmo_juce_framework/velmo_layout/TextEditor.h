#pragma once

#include "velmo_layout/Menu.h"
#include "velmo_layout/TreeComponent.h"

#include <atomic>
#include <functional>
#include <memory>

namespace velmo::layout
{
/** The "textEditor" layout type: a single- or multi-line text field configured by fourteen
    attributes and drawn from its style. It reports edits ("textChange"), Return
    ("valueChange"), focus, mouse and the up and down arrows ("keyPress") through its node
    actions, can show the framework's popup menu in place of JUCE's, and lets its owner veto
    deletions. Message thread only. */
class TextEditor : public velmo::mvc::TreeComponent<juce::TextEditor>
{
public:
    /** Background, outline and scroll bars of text editors from the editor's style. */
    class TextEditorLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        TextEditorLookAndFeel() = default;

        void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
        void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
        void drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height, bool isScrollbarVertical,
                            int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextEditorLookAndFeel)
    };

    explicit TextEditor (const Factory::BuilderCallbackArgs& args);
    ~TextEditor() override;

    /** Asked before Backspace or Delete is processed; false swallows the key. */
    std::function<bool (const TextEditor&, const juce::KeyPress&)> deleteKeyFilter;

    /** Stores the text as the last reported one, then shows it, notifying or not. */
    void setText (const juce::String& text, bool sendChangeMessage);
    /** Writes the colour into the style copy under the name and tints all text with it. */
    void setTextColour (const juce::String& stylePropertyName, juce::Colour colour);
    /** Fills the framework popup menu before the standard editing items. */
    void setPopupMenuCallback (std::function<void (juce::PopupMenu&)> callback);

    const juce::String& getReportedText() const noexcept { return textCopy; }
    bool isPopupMenuEnabled() const noexcept { return popupMenuEnabled; }
    int getMaxNumChars() const noexcept { return maxNumChars; }
    const juce::String& getAllowedChars() const noexcept { return allowedChars; }
    const juce::String& getTextWhenEmpty() const noexcept { return textWhenEmpty; }
    bool getLostFocusDeselects() const noexcept { return lostFocusDeselects; }
    bool getReturnKeyLosesFocus() const noexcept { return returnKeyLosesFocus; }
    bool getEscKeyLosesFocus() const noexcept { return escKeyLosesFocus; }
    bool getGiveKeyboardFocusToParentAfterEditing() const noexcept { return giveKeyboardFocusToParentAfterEditing; }

    // ---- node ----
    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void setLookAndFeel (const Style& style) override;
    void styleApplied (bool usesDefaultPainter) override;

    // ---- JUCE ----
    void focusGained (juce::Component::FocusChangeType cause) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;

private:
    void applyStyle();
    void showPopupMenu (const juce::MouseEvent& e);

    std::function<void (juce::PopupMenu&)> popupMenuCallback;
    bool popupMenuEnabled = false;
    int maxNumChars = 0;
    juce::String allowedChars;
    juce::String textCopy;
    juce::String textWhenEmpty;
    bool lostFocusDeselects = true;
    bool returnKeyLosesFocus = false;
    bool escKeyLosesFocus = false;
    bool giveKeyboardFocusToParentAfterEditing = false;
    std::shared_ptr<juce::LookAndFeel> ownedLookAndFeel; ///< shared by the editors that draw with it
    /** Shared with every menu the editor opens, so a menu that closes after the editor is
        gone still reads a live flag. The editor never clears it. */
    Menu::AliveFlag menuFlag = std::make_shared<std::atomic<bool>> (true);

    JUCE_LEAK_DETECTOR (TextEditor)
};
} // namespace velmo::layout
