#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include <memory>
#include <vector>

namespace velmo::malvor::common
{
/** The sidebar's search field: typing (at most every 250 ms, the last text always) writes
    "nextSearchText" and shows a popup of suggestions, the items of every kind whose name holds
    the text (presets, captures, impulse responses, then plug-in presets, each by relevance);
    Return commits the text to "searchText" and the recent searches, or, with a suggestion
    selected, reveals that suggestion in its section. Message thread. */
class DirectorySearchFieldViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                                 public juce::ListBoxModel
{
public:
    static constexpr const char* defaultChildType = "directorySearchFieldViewController";

    struct Suggestion
    {
        std::shared_ptr<velmo::mvc::ModelNode> item;
        /** "presets", "captures" or "irs". */
        juce::String kind;
    };

    DirectorySearchFieldViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile);
    DirectorySearchFieldViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectorySearchFieldViewController() override;

    int getNumRows() override;
    void listBoxItemClicked (int row, const juce::MouseEvent& event) override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;

    /** Posts "performShowInDirectoryNotification" for the item with the file kind of the sidebar
        section (3 presets, 4 captures, 5 impulse responses); any other section, or a parent
        that is no application view controller, posts nothing. */
    static void requestShowInDirectory (velmo::mvc::ViewController* parent, const std::shared_ptr<velmo::mvc::ModelNode>& item, int section);

    void showSuggestions (bool show);
    void updateSuggestionsSize();
    void updateSuggestions();
    void commitSearch();
    /** Puts the committed search text ("searchText") into the field, without notification. */
    void showSearchText();
    void searchFieldGrabFocus();
    /** Reveals the suggestion of the row as a click does; nothing for a row that names none. */
    void revealSuggestion (int row);

    const std::vector<Suggestion>& getSuggestions() const noexcept { return suggestions; }
    std::shared_ptr<velmo::mvc::ViewController> getSuggestionsWindow() const { return suggestionsWindow.lock(); }

protected:
    void registerActions() override;
    void connectToModel() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;

private:
    juce::TextEditor* getField() const;
    juce::ListBox* getSuggestionList() const;
    std::shared_ptr<velmo::mvc::ModelNode> browserModel() const;
    void moveSelection (int step);

    bool grabFocusPending = false;
    std::vector<Suggestion> suggestions;
    std::weak_ptr<velmo::mvc::ViewController> suggestionsWindow;
    velmo::mvc::Controller::AsyncMethod<&DirectorySearchFieldViewController::searchFieldGrabFocus> grabFocusTrigger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectorySearchFieldViewController)
};
} // namespace velmo::malvor::common
