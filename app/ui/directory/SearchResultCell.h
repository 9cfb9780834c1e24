#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::layout
{
class Style;
}

namespace velmo::mvc
{
class ModelNode;
class ViewController;
}

namespace velmo::malvor::common
{
class CellController;

namespace layout
{
class DirectoryCell;
}

/** One made row of a list of search results or downloads: the row (not owned), the
    controller that shows it, the resolved item, its kind (0 preset, 1 impulse response,
    2 capture), the preset name's width and the row's cell controller once it is set up.
    Message thread. */
struct SearchResultCell
{
    juce::Component::SafePointer<layout::DirectoryCell> cell;
    velmo::mvc::ViewController* owner = nullptr;
    std::shared_ptr<velmo::mvc::ModelNode> model;
    int kind = 0;
    int nameWidth = 278;
    std::shared_ptr<CellController> controller;

    /** Fills the made row from its item by kind (a preset's labels, its width-limited name and
        whether it is the current preset), shows its menu button with the given look and tells
        the row its state again. Nothing once the list has deleted the row. */
    void setupResultCell (const std::shared_ptr<const velmo::layout::Style>& buttonStyle);
    /** A preset row's mark of the preset loaded on the unit. */
    void setCurrent (bool isCurrent);
};
} // namespace velmo::malvor::common
