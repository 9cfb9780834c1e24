#pragma once

#include "velmo_layout/BaseComboBox.h"

namespace velmo::layout
{
/** The "comboBox" layout type: a drop-down selector whose closed box and pop-up list are
    drawn from its style by its own look-and-feel. A selection runs the node's
    "valueChange" actions with the selected id minus one while the box is enabled; the arrow
    keys wrap around the ends of the list. Message thread only. */
class ComboBox : public BaseComboBox<juce::ComboBox>
{
public:
    /** Draws the closed box, its label and the pop-up list of exactly one combo box from that
        box's current style. */
    class ComboBoxLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit ComboBoxLookAndFeel (ComboBox& owner);
        ~ComboBoxLookAndFeel() override;

        /** Text colour by state, the typing limits of the label's editor (and no context
            menu there), and the box's component properties copied onto the label. JUCE
            has no hook for this: the combo box calls it itself. */
        void setupComboBoxLabel (juce::ComboBox& box, juce::Label& label);

        void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                           int buttonH, juce::ComboBox& box) override;
        juce::Font getComboBoxFont (juce::ComboBox& box) override;
        void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
        juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;
        void drawLabel (juce::Graphics& g, juce::Label& label) override;

        int getPopupMenuBorderSize() override;
        juce::Font getPopupMenuFont() override;
        void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight, int& idealWidth,
                                        int& idealHeight) override;
        void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
        void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
        void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;

        /** The area inside an item's margins, and the text area inside that. */
        juce::Rectangle<int> getItemArea (juce::Rectangle<int> area) const;
        juce::Rectangle<int> getItemTextArea (juce::Rectangle<int> area) const;

        /** Replaces the arrow drawable with the one the style's "arrowImage" names. */
        void reloadArrowImage();

        enum class ColourKind
        {
            background,
            border,
            arrow,
            text
        };
        /** The colour of the kind for the box's current state (disabled, open, hovered, normal). */
        juce::Colour getStateColour (ColourKind kind) const;

    private:
        const ComponentStyle* style() const;
        void drawArrow (juce::Graphics& g, juce::Rectangle<float> inner);

        ComboBox& owner;
        juce::Colour arrowImageColour;
        std::unique_ptr<juce::Drawable> arrowDrawable;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxLookAndFeel)
    };

    explicit ComboBox (const Factory::BuilderCallbackArgs& args);
    ~ComboBox() override;

    /** The box's text label (JUCE keeps it among the children). */
    juce::Label* getLabel() const;
    ComboBoxLookAndFeel* getComboBoxLookAndFeel() const noexcept { return comboBoxLookAndFeel.get(); }

    /** The look-and-feel of the pop-up list in place of the box's own; null gives the box's.
        Held weakly: its owner may drop it at any time. */
    void setMenuLookAndFeel (juce::LookAndFeel* lookAndFeel) { menuLookAndFeel = lookAndFeel; }
    juce::LookAndFeel* getMenuLookAndFeel() const noexcept { return menuLookAndFeel.get(); }

    // ---- node ----
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void setLookAndFeel (const Style& style) override;
    void styleApplied (bool usesDefaultPainter) override;
    void reapplyStyle() override;

    // ---- JUCE ----
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void focusLost (juce::Component::FocusChangeType cause) override;
    void enablementChanged() override;
    /** The platform makes a new text label whenever the look-and-feel, a colour or the parent
        changes; the new label takes the style's text colour again. */
    void lookAndFeelChanged() override;
    /** A colour change makes the label again, as JUCE does. */
    void colourChanged() override;
    /** JUCE makes the label again on every move in the component hierarchy; the label made
        with the look-and-feel the box now finds is kept. */
    void parentHierarchyChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void showPopup() override;

protected:
    std::unique_ptr<ComboBoxLookAndFeel> comboBoxLookAndFeel;
    juce::WeakReference<juce::LookAndFeel> menuLookAndFeel;

private:
    void setupLabel();
    void applyJustification();
    void dropLookAndFeel();

    /** The look-and-feel the label was last made with. */
    juce::WeakReference<juce::LookAndFeel> labelLookAndFeel;
    /** Set by lookAndFeelChanged, cleared by whatever comes next. */
    bool labelJustMade = false;
    bool beingDestroyed = false;

    JUCE_LEAK_DETECTOR (ComboBox)
};
} // namespace velmo::layout
