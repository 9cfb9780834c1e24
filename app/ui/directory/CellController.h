#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class DirectorySectionViewControllerBase;
class MainStateController;

namespace layout
{
class DirectoryCell;
}

/** Binds one row of a library section to the item it shows: the section makes one per row
    it builds and calls initialize when the row is shown or its item changes. The cell and
    the section are not owned; the controller goes with its row. Components the row's layout
    does not have, or has with another type, are skipped. Message thread. */
class CellController : public std::enable_shared_from_this<CellController>
{
public:
    CellController (layout::DirectoryCell* cellToUse, std::shared_ptr<velmo::mvc::ModelNode> itemToShow,
                    DirectorySectionViewControllerBase* owningSection, juce::uint64 indexInSection);
    virtual ~CellController();

    /** Fills the row from its item. */
    virtual void initialize() = 0;

    /** Null once the list has deleted the row. */
    layout::DirectoryCell* getCell() const noexcept;
    DirectorySectionViewControllerBase* getSection() const noexcept { return section; }
    const std::shared_ptr<velmo::mvc::ModelNode>& getItem() const noexcept { return item; }
    juce::uint64 getIndex() const noexcept { return index; }

    //==============================================================================
    /** The slot's bank and letter ("1A", "2B"...) for a bank of slotsPerBank slots, the letter
        moved on by letterOffset; empty when there is no slot per bank or the letter would lie
        beyond "H". */
    static juce::String getBankText (int itemIndex, int slotsPerBank, int letterOffset);
    /** An item's "date" (milliseconds since 1970) as "%d %b %Y" in local time; "--" up to
        1970. */
    static juce::String getDateText (juce::int64 millis);
    /** Whether the unit holds the downloaded cloud product (a "cloudTransferState" entry with
        its "id" in state 2). */
    static bool isCloudItemDownloaded (const juce::String& productId);

    bool isItemDownloading() const;
    void updateDownloadingSpinner();
    void setupLikeButton (int fileType);
    void hideLikeButton();
    void setupButtonsForRecentFavorites (int fileType);
    void setupSectionButtons (int fileType);
    /** The name turns green while the row is selected. */
    void setupNameLabelStateColourCallback();
    /** The label shows its full text as tooltip (and takes clicks, so that the tooltip can
        show) when its text, in its style's font and 10 pixels more, does not fit. */
    static void updateLabelTooltip (layout::DirectoryCell& cell, juce::Label& label);

    /** The "On device" mark of a cloud item the unit holds: the label "onDeviceLabel" and the
        grey check "onDeviceIcon", added under the row's "container"; removing deletes both. */
    void addOnDeviceIndicator();
    void removeOnDeviceIndicator();
    bool hasOnDeviceIndicator() const;
    /** Whether the item is a cloud item that the unit has downloaded. */
    bool isShownOnDevice() const;
    /** Preset and capture rows: the mark under a 29 pixel high name while the item is on the
        unit; a row that had it gets its 48 pixel name back. */
    void updateOnDeviceMarkUnderName();

protected:
    template <typename T>
    T* find (const char* name) const;
    void setText (const char* name, const juce::String& text);
    void setVisible (const char* name, bool shouldBeVisible);
    void setHoverOnly (juce::Component* component, bool hoverOnly);
    void setNameColour (int paletteIndex);
    void setBackgroundImage (const char* name, const juce::String& image);
    /** Width and height change through the flow-aware setter: the columns after the component
        move with it. */
    void setWidth (const char* name, int width);
    void setHeight (const char* name, int height);
    /** A component made by the row's layout factory from one element (its type, "name",
        "styleName", "bounds" and further attributes), for adding to the row's tree. */
    template <typename T>
    std::shared_ptr<T> createComponent (const juce::ValueTree& element) const;
    bool readBool (const char* property) const;
    juce::String readText (const char* property) const;
    static MainStateController* getMainState();

    /** Null once the list has deleted the row: the section may still ask the controller to
        fill it (its item changed) after that. */
    juce::Component::SafePointer<layout::DirectoryCell> cell;
    DirectorySectionViewControllerBase* section;
    std::shared_ptr<velmo::mvc::ModelNode> item;
    juce::uint64 index;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CellController)
};
} // namespace velmo::malvor::common
