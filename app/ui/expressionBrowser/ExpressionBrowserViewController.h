#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/List.h"

#include <cstdint>
#include <memory>
#include <vector>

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

namespace velmo::malvor::modelRepo
{
class Model;
class Parameter;
class SubCategory;
} // namespace velmo::malvor::modelRepo

namespace velmo::malvor::program
{
class Model;
class Parameter;
class Program;
} // namespace velmo::malvor::program

namespace velmo::malvor::common
{
namespace layout
{
    class ExpressionBrowser;
    class ExpressionListCell;
} // namespace layout
class GridStateController;

/** The expression-pedal browser beside the grid: for each of the unit's two pedals, every
    parameter of the edited preset it controls, with the pedal's live position. Each entry
    edits its range (a parameter) or its switch settings (a bypass) on the unit, or removes
    the assignment; the unit's replies come back through the preset model's observers.
    Message thread. */
class ExpressionBrowserViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                              public velmo::layout::MultiList::DataSource,
                                              public velmo::layout::MultiList::StateSource,
                                              public velmo::layout::CollapsableList::DataSource,
                                              public velmo::layout::CollapsableList::StateSource
{
public:
    static constexpr const char* defaultChildType = "expressionBrowserViewController";
    static constexpr const char* defaultChildDefinition = "expressionBrowserViewController.xml";
    /** Block ids the browser knows; every other id is a model in a grid slot. */
    static constexpr int splitterId = 10004, mixerId = 11000, outputBlockId = 23000, inputBlockId = 28000;

    /** One listed assignment. The repository parameter, its model and subcategory are held
        shared, so an item outlives a rebuild of the repository without dangling. */
    struct ExpressionItem
    {
        std::int32_t minPercent = 0;
        std::int32_t maxPercent = 100;
        size_t chainIndex = 0;
        size_t slotIndex = 0;
        std::int32_t delayMs = 600;
        std::int32_t switchType = 0;
        bool latchEmulation = false;
        bool invert = false;
        bool isSwitchParameter = false;
        std::shared_ptr<modelRepo::Parameter> repoParameter;
        std::shared_ptr<modelRepo::Model> repoModel;
        std::shared_ptr<modelRepo::SubCategory> repoSubCategory;

        /** Takes the parameter, with its model and subcategory. */
        void setRepoParameter (modelRepo::Parameter* parameter);
        /** A bypass item is edited with switch controls, every other with a range slider. */
        bool isBypassItem() const;
    };
    using ItemList = std::vector<std::unique_ptr<ExpressionItem>>;

    ExpressionBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile);
    ExpressionBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~ExpressionBrowserViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void connectToModel() override;
    void disconnectFromModel() override;

    // Lists.
    size_t getNumLists (velmo::layout::MultiList&) override { return 2; }
    std::unique_ptr<velmo::layout::CollapsableList> createList (velmo::layout::MultiList& list, long width, size_t index) override;
    std::unique_ptr<velmo::layout::ListCell> getHeaderCell (velmo::layout::CollapsableList& list) override;
    size_t getNumCells (velmo::layout::CollapsableList& list) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::CollapsableList& list, const velmo::IndexPath& path) override;

    layout::ExpressionBrowser* getExpressionBrowser() const;
    void updateBrowser();

    // Collection.
    void updateExpressionItems();
    void addParameterItem (const program::Parameter& parameter, size_t chain, size_t slot);
    void appendItem (std::unique_ptr<ExpressionItem> item, int pedal);
    void sortList (size_t list);

    // Observers.
    void addObserversToProgram();
    void removeObserversFromProgram();
    void addObserversToModelBypass (const std::shared_ptr<program::Model>& model, const std::shared_ptr<velmo::mvc::ModelNode>& info,
                                    velmo::IndexPath position, int bypassIndex);
    void addObserversToParam (const std::shared_ptr<program::Parameter>& parameter, velmo::IndexPath position);
    bool areObserversConnected() const noexcept { return observersConnected; }

    // Incremental updates: the item is found by (model id, parameter index, pedal, chain, slot).
    void updateItemMinimum (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, int value);
    void updateItemMaximum (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, int value);
    void updateItemInvert (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, bool value);
    void updateItemLatchEmulation (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, bool value);
    void updateItemSwitchType (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, int value);
    void updateItemDelay (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, int value);
    void addItem (modelRepo::Parameter* repoParameter, int pedal, size_t chain, size_t slot);
    void moveItem (modelRepo::Parameter* repoParameter, int pedal, size_t chain, size_t slot);
    void removeItem (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot);
    /** The list (0 or 1) holding the item of that parameter at the chain and slot; -1 when none. */
    int findItemList (const modelRepo::Parameter* repoParameter, size_t chain, size_t slot) const;

    /** The name in palette colour 14, then " min-max%" in palette colour 11. */
    static void updateRangeText (const juce::String& name, int min, int max, velmo::layout::MultiTextLabel& label);
    /** "OFF" for 0, else "<n> ms". */
    static juce::String delayText (int delayMs);
    /** "Exp" and the subcategory name without "Bass", "Guitar", spaces, "(M)" and "(ST)", then ".svg". */
    static juce::String getModelIconFileName (const juce::String& subCategoryName);
    /** The name of the capture with that key in the directory; empty when none. */
    static juce::String getCaptureName (const juce::String& captureKey);
    /** Whole percent of a fraction, truncated toward zero. */
    static int toPercent (const juce::var& fraction);

    static int getItemModelId (const ExpressionItem& item);
    static int getItemParameterIndex (const ExpressionItem& item);
    static juce::String getItemParameterName (const ExpressionItem& item);
    static juce::String getItemModelName (const ExpressionItem& item);
    static juce::String getItemSubCategoryName (const ExpressionItem& item);

    const std::vector<ItemList>& getExpressionItems() const noexcept { return expressionItems; }
    /** The block of the program that the item's assignment is on; empty when none. */
    std::shared_ptr<program::Model> getProgramModel (const ExpressionItem& item) const;
    /** How many times the visible lists were refreshed. */
    int getNumBrowserUpdates() const noexcept { return browserUpdates; }

    // Cell set-up.
    void setupBypassItemComboBox (layout::ExpressionListCell& cell, const std::shared_ptr<velmo::mvc::ModelNode>& info, size_t chain,
                                  size_t slot, int modelId, const ExpressionItem& item);
    void setupLatchSwitch (velmo::layout::Switch& latch, const std::shared_ptr<velmo::mvc::ModelNode>& info, size_t chain, size_t slot,
                           int modelId, const ExpressionItem& item);
    void setupInvertSwitch (velmo::layout::DrawableSwitch& invert, const std::shared_ptr<velmo::mvc::ModelNode>& info, size_t chain,
                            size_t slot, int modelId, const ExpressionItem& item);
    void setupDelaySlider (layout::ExpressionListCell& cell, const std::shared_ptr<velmo::mvc::ModelNode>& info, ExpressionItem& item,
                           const std::shared_ptr<program::Model>& programModel);
    void setupRangeSlider (layout::ExpressionListCell& cell, const std::shared_ptr<program::Model>& programModel, ExpressionItem& item,
                           const juce::String& parameterName);
    void setupCloseButton (velmo::layout::DrawableButton& close, const std::shared_ptr<program::Model>& programModel, ExpressionItem& item,
                           velmo::IndexPath position);
    /** Which controls of a bypass cell a switch type enables (0 Stop, 1 Switch, 2 Heel-Toe). */
    static void applySwitchTypeRule (layout::ExpressionListCell& cell, int switchType);

private:
    void updateItemRange (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot, int value, bool maximum);
    ExpressionItem* findItem (int modelId, int parameterIndex, int pedal, size_t chain, size_t slot);
    layout::ExpressionListCell* findCell (int pedal, const ExpressionItem& item) const;
    static layout::ExpressionListCell* findMadeCell (velmo::layout::CollapsableList& list, size_t row);
    /** Attaches, skins and lays out a new cell's layout, with its menu look and range thumbs. */
    void finishCell (layout::ExpressionListCell& cell, const ExpressionItem& item);
    std::shared_ptr<program::Program> getProgram() const;
    GridStateController* gridState() const;
    /** Sends a bypass item's switch settings: the output block's solo or mute, else the block's. */
    void sendBypassInfo (int modelId, size_t chain, size_t slot, bool solo, int type, bool invert, int delayMs, bool latch) const;
    void showPedalPosition (const std::shared_ptr<velmo::mvc::ModelNode>& settings);
    void observeProgramNode (const std::shared_ptr<velmo::mvc::ModelNode>& node, const std::vector<velmo::mvc::ModelObserverSpec>& specs,
                             int keepAlive);

    /** One observed parameter: where it sits, and its range observers while it is on a pedal. */
    struct ParameterWatch
    {
        std::weak_ptr<program::Parameter> parameter;
        size_t chain = 0;
        size_t slot = 0;
        unsigned long maximumObserver = 0;
        unsigned long minimumObserver = 0;
    };
    void expressionChanged (ParameterWatch& watch);
    /** Observes the range while the parameter is on a pedal, and drops it once it is not. */
    void watchRange (ParameterWatch& watch, const std::shared_ptr<program::Parameter>& parameter);
    void rangeChanged (const ParameterWatch& watch, bool maximum);

    std::vector<ItemList> expressionItems;
    std::shared_ptr<velmo::mvc::ModelNode> gridModel;
    std::shared_ptr<velmo::mvc::ModelNode> exp1Settings;
    std::shared_ptr<velmo::mvc::ModelNode> exp2Settings;
    bool observersConnected = false;
    /** While the items are collected, appending refreshes nothing: one refresh ends it. */
    bool collecting = false;
    std::vector<std::weak_ptr<velmo::mvc::ModelNode>> observedProgramNodes;
    std::vector<std::unique_ptr<ParameterWatch>> parameterWatches;
    /** Counts the removals of the program's observers: a handler they overtake stops. */
    std::uint64_t watchGeneration = 0;
    int browserUpdates = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpressionBrowserViewController)
};
} // namespace velmo::malvor::common
