/*
 * Builds a list row that serves either as a titled header or as a frame for widgets loaded from a
 * layout file. The title exists from construction, but the widgets depend on loadLayout, so the
 * getters look them up in the current tree on each call and callers must handle null. Highlight
 * and selection changes go through stateChanged, which picks the index of the colour that paint
 * fills a header with.
 */
#include "app/ui/layout/ExpressionListCell.h"

#include "app/ui/layout/CellDrawing.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common::layout
{
namespace
{
/** The tree's component of the id when it is exactly a T; null otherwise, without a log line. */
template <typename T>
std::shared_ptr<T> exactly (velmo::layout::Tree* tree, const juce::Identifier& id)
{
    if (tree == nullptr)
        return nullptr;
    auto found = tree->findComponent (id);
    // Comparing typeid rejects classes derived from T as well as unrelated ones, and that exact
    // match is what makes the static cast valid.
    return found != nullptr && typeid (*found) == typeid (T) ? std::static_pointer_cast<T> (found) : nullptr;
}
} // namespace

ExpressionListCell::ExpressionListCell (const velmo::IndexPath& indexPath, int indent, int width, int height)
    : velmo::layout::ListCell (indexPath), headerIndent (indent)
{
    getCustomLookAndFeel().setFontFunction ([] { return cellFont (1, 17.0f); });
    setUpCellLabel (title, getCustomLookAndFeel());
    addAndMakeVisible (title);
    // The cell size is set first because setSize can call resized at once, and resized lays out
    // the title from the cell's width and height.
    setCellSize (width, height);
    setSize (width, height);
    stateChanged();
}

ExpressionListCell::~ExpressionListCell()
{
    // JUCE requires that no component still uses a look-and-feel when it is destroyed, so the
    // label lets go of it here, while both are alive.
    title.setLookAndFeel (nullptr);
}

void ExpressionListCell::setTitle (const juce::String& text)
{
    title.setText (text, juce::dontSendNotification);
}

void ExpressionListCell::setTitleColour (juce::Colour colour)
{
    title.setColour (juce::Label::textColourId, colour);
}

void ExpressionListCell::setStateColour (size_t state, juce::Colour colour)
{
    // The array has three entries and at() throws std::out_of_range for a state of 3 or more. The
    // state is then evaluated again and the row repainted, so a new colour shows at once.
    stateColours.at (state) = colour;
    stateChanged();
}

void ExpressionListCell::setHeader (bool isHeader)
{
    if (header == isHeader)
        return;
    header = isHeader;
    repaint();
}

void ExpressionListCell::stateChanged()
{
    // Highlight wins over selection, so a row that is both takes colour 1.
    currentState = isHighlighted() ? 1 : (isSelected() ? 2 : 0);
    repaint();
}

void ExpressionListCell::resized()
{
    const auto offset = getContentOffset();
    // The vertical offset is taken off both top and bottom: a 40 high cell with offset 6 gives a
    // title 28 high at y 6. An offset over half the height gives an empty title, not a negative
    // size. Horizontally only the left side is inset.
    const int height = juce::jmax (0, getCellHeight() - 2 * offset.y);
    title.setBounds (offset.x, (getCellHeight() - height) / 2, juce::jmax (0, getCellWidth() - offset.x), height);
}

void ExpressionListCell::paint (juce::Graphics& g)
{
    if (header)
        g.fillAll (stateColours[currentState]);
}

void ExpressionListCell::loadLayout (const juce::String& layoutFileName, velmo::layout::Factory& layoutContext, const juce::Identifier& ownerPath,
                                     velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)
{
    layout.load (layoutFileName, layoutContext, ownerPath, interpreter, "CANNOT LOAD EXPRESSION LIST ITEM VIEW LAYOUT: ");
    // This must follow the load, since the slider belongs to the new tree. A layout without one
    // skips the setup.
    if (auto slider = getSlider())
    {
        slider->setRange (0.0, 100.0, 1.0);
        // Keeps a surrounding viewport from scrolling when the user drags the slider.
        slider->setViewportIgnoreDragFlag (true);
    }
}

std::shared_ptr<velmo::layout::Slider> ExpressionListCell::getSlider() const
{
    return exactly<velmo::layout::Slider> (layout.getTree(), "expressionListItemSlider");
}

std::shared_ptr<velmo::layout::Switch> ExpressionListCell::getLatchSwitch() const
{
    return exactly<velmo::layout::Switch> (layout.getTree(), "latchEmulationSwitch");
}

std::shared_ptr<velmo::layout::MultiTextLabel> ExpressionListCell::getParameterNameLabel() const
{
    return exactly<velmo::layout::MultiTextLabel> (layout.getTree(), "parameterName");
}

std::shared_ptr<velmo::layout::DrawableButton> ExpressionListCell::getCloseButton() const
{
    return exactly<velmo::layout::DrawableButton> (layout.getTree(), "closeButton");
}

std::shared_ptr<velmo::layout::DrawableSwitch> ExpressionListCell::getInvertButton() const
{
    return exactly<velmo::layout::DrawableSwitch> (layout.getTree(), "expressionInvertButton");
}

std::shared_ptr<velmo::layout::ComboBox> ExpressionListCell::getSwitchTypeComboBox() const
{
    return exactly<velmo::layout::ComboBox> (layout.getTree(), "switchTypeComboBox");
}

std::shared_ptr<velmo::layout::TextLabel> ExpressionListCell::getTextLabel (const juce::Identifier& id) const
{
    auto* tree = layout.getTree();
    // The dynamic cast accepts derived label classes, unlike the exact match of the other getters.
    return tree != nullptr ? std::dynamic_pointer_cast<velmo::layout::TextLabel> (tree->findComponent (id)) : nullptr;
}

void ExpressionListCell::setFillLinePosition (float position)
{
    auto* tree = layout.getTree();
    if (tree == nullptr)
        return;
    auto fill = tree->findComponent ("expressionFillLine");
    auto line = tree->findComponent ("horizontalLine");
    if (fill == nullptr || line == nullptr)
        return;
    fill->setSize ((int) ((float) line->getWidth() * position), fill->getHeight());
}
} // namespace velmo::malvor::common::layout
