#pragma once

#include "app/ui/layout/ListCellLayout.h"
#include "velmo_layout/ListCell.h"

#include <array>
#include <memory>

namespace velmo::layout
{
class ComboBox;
class DrawableButton;
class DrawableSwitch;
class MultiTextLabel;
class Slider;
class Switch;
class TextLabel;
} // namespace velmo::layout

namespace velmo::malvor::common::layout
{
/** A row of the expression-pedal browser: either a pedal's section header (a title on a
    fill of the state's colour) or an assignment whose content is a layout file, with a
    slider "expressionListItemSlider" (0 to 100 in steps of 1) and, for a bypass, the
    pedal's position drawn as a fill line. Message thread. */
class ExpressionListCell final : public velmo::layout::ListCell,
                                 public juce::SettableTooltipClient
{
public:
    ExpressionListCell (const velmo::IndexPath& indexPath, int headerIndent, int width, int height);
    ~ExpressionListCell() override;

    void setTitle (const juce::String& title);
    void setTitleColour (juce::Colour colour);
    /** State 0 normal, 1 highlighted, 2 selected. */
    void setStateColour (size_t state, juce::Colour colour);
    /** A header paints its fill; an assignment leaves its look to its layout. */
    void setHeader (bool isHeader);
    bool isHeader() const noexcept { return header; }
    int getHeaderIndent() const noexcept { return headerIndent; }
    size_t getCurrentState() const noexcept { return currentState; }
    juce::Label& getTitleLabel() noexcept { return title; }

    /** Replaces the row's layout with the named file. A file that does not load leaves the
        row empty, with the error line "CANNOT LOAD EXPRESSION LIST ITEM VIEW LAYOUT: " and
        the file name. */
    void loadLayout (const juce::String& layoutFileName, velmo::layout::Factory& layoutContext, const juce::Identifier& ownerPath,
                     velmo::mvc::vlang::MVCVarASTInterpreter* interpreter);
    velmo::layout::Tree* getLayoutTree() const noexcept { return layout.getTree(); }
    void attachLayout() { layout.attachTo (*this); }
    void updateLayout() { layout.update(); }
    void applySkin() { layout.applySkin(); }

    // The layout's widgets, each only when it has exactly the expected class.
    std::shared_ptr<velmo::layout::Slider> getSlider() const;
    std::shared_ptr<velmo::layout::Switch> getLatchSwitch() const;
    std::shared_ptr<velmo::layout::MultiTextLabel> getParameterNameLabel() const;
    std::shared_ptr<velmo::layout::DrawableButton> getCloseButton() const;
    std::shared_ptr<velmo::layout::DrawableSwitch> getInvertButton() const;
    std::shared_ptr<velmo::layout::ComboBox> getSwitchTypeComboBox() const;
    /** A text label of the layout, of any class derived from TextLabel. */
    std::shared_ptr<velmo::layout::TextLabel> getTextLabel (const juce::Identifier& id) const;

    /** The fill line "expressionFillLine" takes the part (0 to 1) of the width of
        "horizontalLine"; nothing without both. */
    void setFillLinePosition (float position);

    void stateChanged() override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    std::array<juce::Colour, 3> stateColours;
    juce::Label title;
    ListCellLayout layout;
    int headerIndent;
    size_t currentState = 0;
    bool header = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpressionListCell)
};
} // namespace velmo::malvor::common::layout
