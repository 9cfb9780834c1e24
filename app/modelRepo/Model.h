#pragma once
// One processing block the unit offers, read from one catalogue "Model" element: its id,
// name, style, flags, the older models it supersedes, its plug-in grouping, its sidechain
// settings and its parameters (the list items), ending with "MUTE" and "BYPASS".

#include "app/modelRepo/Parameter.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <functional>
#include <vector>

namespace velmo::malvor::modelRepo
{
class SubCategory;

class Model : public mvc::ListModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "modelRepoModel" };

    explicit Model (std::shared_ptr<const mvc::ListModelDefinition> definition);
    ~Model() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    /** Fills a freshly made model from one "Model" element; returns at once when shouldStop answers true. */
    void buildFromCatalogue (const juce::ValueTree& element, const std::function<bool()>& shouldStop);
    /** A new parameter owned by this model with the index, not yet in the list. */
    std::shared_ptr<Parameter> createParameter (int index);

    SubCategory* getSubCategory() const noexcept { return subCategory; }
    SubCategory* getPluginSubCategory() const noexcept { return pluginSubCategory; }
    int getNumParameters() const { return getNumItems(); }
    std::shared_ptr<Parameter> getParameter (int index) const;
    std::shared_ptr<program::ParameterValue> getParameterValue (int index) const;
    juce::String getCaptureKey() const;
    void setCaptureKey (const juce::String& key);
    void setCaptureType (const juce::String& type);
    mvc::ListModelNode* getUserPresets() const;

    bool isHidden() const;
    bool isDisabled() const;
    bool hasPluginId() const;
    int getPluginId() const;
    bool hasReplacedModels() const { return ! replacedModels.empty(); }
    bool replacesModel (int id) const;
    const std::vector<int>& getReplacedModels() const noexcept { return replacedModels; }
    int getReplacesSwitch() const;
    int getReplaced() const;
    bool isReplaced() const { return getReplaced() > 0; }
    bool isReplacedBy (int id) const { return getReplaced() > 0 && getReplaced() == id; }
    int getSecondaryStompParameter() const;
    bool hasSecondaryStompParameter() const;
    bool isSecondaryStompParameter (const Parameter& parameter) const;
    juce::String getSecondaryStompParameterName() const;
    int getSidechainMode() const;
    bool isSidechainModeNone() const { return getSidechainMode() == 0; }

    //==============================================================================
    // Models recognised by their id.
    bool isLooper() const;
    bool isInputControl() const;
    bool isOutputControl() const;
    bool isParametricEq4000() const;
    bool isParametricEq4001() const;
    bool isParametricEq() const;
    bool isGraphicEq4002() const;
    bool isGraphicEq4007() const;
    bool isGraphicEq4009() const;
    bool isGraphicEq() const;
    bool isPatternTremolo() const;
    bool isLegacySplitter10000() const;
    bool isLegacySplitter10001() const;
    bool isLegacySplitter10002() const;
    bool isLegacySplitter() const;
    bool isSplitter() const;
    bool isMixer() const;
    bool keepsParameterNameCase() const;
    bool isCapture14000() const;
    bool isCapture14001() const;
    bool isCapture() const;
    bool isMinivoicer() const;
    bool isMultivoicer() const;
    bool isTempoProgram() const;
    bool isFreeze() const;
    bool isReverb8036() const;
    bool isReverb8039() const;
    bool isLaser() const;
    bool isBitcrusher() const;
    bool isSevrin() const;
    bool isSevrinCab() const;
    bool isTolvarCab() const;
    bool isMerrowXCab() const;
    bool isMonosynth() const;
    bool isDrawbarOrgan() const;
    bool isIrLoader29005() const;
    bool isIrLoader29006() const;
    bool isIrLoader29007() const;
    bool isIrLoader29008() const;
    bool isSingleIrLoaderA() const;
    bool isSingleIrLoaderB() const;
    bool isDualIrLoaderA() const;
    bool isDualIrLoaderB() const;
    bool isSingleIrLoader() const;
    bool isDualIrLoader() const;
    bool isIrLoaderB() const;
    bool isIrLoaderSecondSet() const;
    bool isIrLoader() const;
    bool isFxLoopSend() const;
    bool isFxLoopReturn() const;
    bool isFxLoop() const;
    bool isDoubler() const;
    bool isBlend() const;
    bool isOdrinsAmp() const;
    bool isFalkoDelay() const;
    bool isPitchDelay() const;
    bool isSymphonicReverb() const;
    bool isThreeInOneAmp() const;
    bool isComboAmp() const;
    bool hasVirtualDevicePresets() const;

    SubCategory* subCategory = nullptr;
    SubCategory* pluginSubCategory = nullptr;
    std::vector<int> replacedModels;

private:
    bool idIs (std::initializer_list<int> ids) const;
    void appendAutomaticParameter (const char* name, int index, int displayPosition,
                                   const std::shared_ptr<const mvc::ModelDefinition>& parameterDefinition);
    /** createParameter from the parameter definition already looked up, as a build makes a
        model's parameters one after the other. */
    std::shared_ptr<Parameter> createParameter (int index, const std::shared_ptr<const mvc::ModelDefinition>& parameterDefinition);
    static std::shared_ptr<const mvc::ModelDefinition> loadParameterDefinition();

    JUCE_LEAK_DETECTOR (Model)
};
} // namespace velmo::malvor::modelRepo
