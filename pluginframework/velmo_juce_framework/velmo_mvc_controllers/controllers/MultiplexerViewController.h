#pragma once

#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"

#include <limits>
#include <unordered_map>

namespace velmo::mvc
{
/** A multiplexer's definition: the definitions of its pages ("multiplexedChildren", in
    document order) and whether switching pages cross-fades. */
class MultiplexerViewControllerDefinition : public ViewControllerDefinition
{
public:
    void parseAttributes (juce::ValueTree tree, juce::ValueTree parentTree) override;
    bool parseChildren (juce::ValueTree tree, juce::ValueTree parentTree) override;

    /** Hands the pages and the fade settings to the multiplexer, then applies the base. */
    void applyTo (Manager& manager, const std::shared_ptr<ViewController>& controller) const;

    std::vector<std::shared_ptr<ViewControllerDefinition>> multiplexedChildren;
    bool animated = false;
    double animationDuration = 0.0;
};

/** Shows one of its pages at a time: each page is created on first selection and cached,
    and swapped in at once or with a cross-fade. */
class MultiplexerViewController : public ViewController
{
public:
    using ViewController::ViewController;
    ~MultiplexerViewController() override;

    void setSelectedIndex (size_t index);
    void setSelectedChild (const juce::Identifier& identifier);

    size_t getSelectedIndex() const noexcept { return selectedIndex; }
    std::shared_ptr<ViewController> getCurrentChild() const { return currentChild; }
    size_t getChildCount() const noexcept { return childCount; }
    bool isCached (size_t index) const { return childCache.count (index) != 0; }

    void viewDidUnload() override;

    static constexpr size_t noSelection = std::numeric_limits<size_t>::max();

protected:
    friend class MultiplexerViewControllerDefinition;

    std::vector<std::shared_ptr<ViewControllerDefinition>> childDefinitions;
    size_t childCount = 0;
    std::unordered_map<size_t, std::shared_ptr<ViewController>> childCache;
    std::shared_ptr<ViewController> currentChild;
    size_t selectedIndex = noSelection;
    bool animated = true;
    double animationDuration = 0.05;
};
} // namespace velmo::mvc
