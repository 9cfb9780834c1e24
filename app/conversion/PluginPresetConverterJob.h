#pragma once

#include "app/conversion/IRModelInfoSnapshotWrapper.h"
#include "app/conversion/PendingIRUploads.h"
#include "app/conversion/PluginLimitsModelInfoSnapshot.h"
#include "app/conversion/PresetOutcomeWarningLatchPair.h"
#include "app/directory/ModelParameterMap.h"
#include "velmo_core/jobs/ThreadPoolJobWithProgress.h"

#include "Preset.pb.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velmo::malvor::usb
{
class DataSender;
}

namespace velmo::malvor::common
{
/** Converts one desktop plug-in preset file into a preset of the unit and sends it as a
    plug-in preset of the destination folder: the slot, mappings, file and name are checked,
    the preset read, the mapping for its version chosen, its impulse-response settings
    rewritten (factory IR names, custom IR keys matched against the unit's library), then it is
    converted and sent. The job ends with one Outcome, its result; IR warnings go to the
    warning pair it shares with the converter window. Runs on the window's conversion queue. */
class PluginPresetConverterJob final : public velmo::ThreadPoolJobWithProgress
{
public:
    enum Outcome : int
    {
        success = 0,
        undecided = 1,
        noFreeSlot = 2,
        mappingNotFound = 3,
        fileNotFound = 4,
        notXmlFile = 5,
        invalidCharacters = 6,
        nameTooShort = 7,
        unreadablePreset = 8,
        wrongPlugin = 9,
        shortCodePresetType = 10,
        conversionFailed = 11
    };

    static constexpr int maxUnitNameLength = 20;
    static constexpr int minNameLength = 4;
    /** The most of a preset file that is read; a larger one is unreadable. */
    static constexpr juce::int64 maxPresetFileBytes = 16 * 1024 * 1024;
    /** The pause after the outcome, before the job reports itself finished. */
    static constexpr int finishPauseMs = 250;

    struct ConversionRequest
    {
        juce::String presetFilePath;
        juce::String authorName;
        /** "/opt/brantel/Plugins/" + the plug-in's folder name + further folders. */
        juce::String destinationFolder;
        /** "%Y-%m-%dT%H:%M:%SZ"; empty sends the current time. */
        juce::String createdDate;
        bool authorFromFolder = false;
        /** The plug-in's mapping documents, newest plug-in version first. */
        std::vector<juce::ValueTree> candidateMappings;
    };

    struct ConversionServices
    {
        /** The catalogue map, shared read-only by the jobs of one file list. */
        std::shared_ptr<const ModelParameterMap> catalogueIndex;
        /** The unit's data sender; the send runs on the message thread when there is one. */
        usb::DataSender* usbController = nullptr;
        std::shared_ptr<IRModelInfoSnapshotWrapper> irSnapshot;
        /** Waits that long (the job thread's wait unless set: tests count instead). */
        std::function<void (int ms)> pause;
    };

    struct ConversionSharedState
    {
        std::shared_ptr<PresetOutcomeWarningLatchPair> warningPair;
        std::shared_ptr<PendingIRUploads> pendingIRUploads;
        std::shared_ptr<PluginLimitsModelInfoSnapshot> slotCounts;
    };

    /** A second run for a preset an earlier run stored: the user's IR files per channel. */
    struct IRReplacement
    {
        juce::String unitPresetName;
        std::optional<juce::String> leftIRPath;
        std::optional<juce::String> rightIRPath;
    };

    /** Factory IR names by IR path property name; entry i belongs to mic type i, the last is
        the custom IR. */
    using LookupTables = std::unordered_map<juce::String, juce::StringArray>;

    /** One IR path property while it is resolved. */
    struct IRSlot
    {
        juce::String propertyName;
        juce::String prefix;
        juce::String micTypePropertyName;
        int micTypeIndex = -1;
        bool isCustomIR = false;
    };

    /** What one IR property produced. */
    struct IRFinding
    {
        juce::String irPath;
        juce::String propertyName;
        int kind = 0;
        juce::String unitIRName;
        juce::String irKey;
    };

    using Step = std::function<std::optional<Outcome>()>;

    PluginPresetConverterJob (const juce::String& jobName, ConversionRequest request, ConversionServices services,
                              ConversionSharedState shared, std::optional<IRReplacement> replacement = std::nullopt);
    ~PluginPresetConverterJob() override;

    float getProgress() override { return jobProgress.load(); }
    JobStatus runJobWithProgress() override;

    /** The eleven steps in order, bound to this job. */
    std::vector<Step> createStepsDeclaration();

    /** The text the window shows for a job's result. */
    static juce::String getOutcomeMessage (int outcome);
    /** Whether the dotted version reaches the minimum, compared component by component as
        numbers over the shorter length; false when either is empty. */
    static bool versionReaches (const juce::String& version, const juce::String& minimum);
    /** The characters of the name outside the allowed set, each once, in order of appearance. */
    static juce::String listInvalidNameCharacters (const juce::String& name);

    /** The preset as read in step 4 (invalid before). */
    const juce::ValueTree& getPresetTree() const noexcept { return presetTree; }
    const juce::ValueTree& getChosenMapping() const noexcept { return chosenMapping; }
    const LookupTables& getLookupTables() const noexcept { return lookupTables; }

private:
    // The steps.
    std::optional<Outcome> checkFreeSlot();
    std::optional<Outcome> checkMappings();
    std::optional<Outcome> checkFileExists();
    std::optional<Outcome> checkFileName();
    std::optional<Outcome> readPresetTree();
    std::optional<Outcome> checkPluginMatch();
    std::optional<Outcome> convertPreset();
    std::optional<Outcome> sendToUnit();
    std::optional<Outcome> countAndFinish();

    // The impulse-response pass.
    void collectLookupTables();
    void collectLookupTables (const juce::ValueTree& node);
    void findAmpCabLinkedState (const juce::ValueTree& node);
    void processIRProperties (juce::ValueTree node);
    void readSelectedIndex (const juce::ValueTree& node, const juce::String& name);
    void setDefaultIRName (juce::ValueTree& node, const juce::String& name);
    void replaceIRProperty (juce::ValueTree& node, const juce::String& name);
    void resolveIRProperty (juce::ValueTree& node, const juce::String& name);
    void findMicType (const juce::ValueTree& node, IRSlot& slot);
    void applyMicKey (juce::ValueTree& node, const juce::String& name, const juce::String& factoryIRName);
    void applyCustomIR (juce::ValueTree& node, const juce::String& name);
    void matchIRWithUnit (const IRFinding& finding);
    juce::String describeNameMatch (const std::optional<IRModelInfoSnapshotWrapper::LocalIR>& foundByKey, const juce::String& irName) const;
    void emitIRWarning (const IRFinding& finding, int channel);
    void emitIRWarning (const IRFinding& finding);
    const juce::StringArray& lookupListFor (const juce::String& propertyName) const;

    bool sendOnMessageThread (std::function<bool (std::unique_ptr<BinaryPreset>)> send);
    void pause (int ms);

    std::atomic<float> jobProgress { 0.0f };
    const ConversionRequest request;
    const ConversionServices services;
    const ConversionSharedState shared;
    const std::optional<IRReplacement> irReplacement;
    bool irReplaced = false;
    std::unique_ptr<BinaryPreset> binaryPreset;
    juce::File presetFile;
    juce::String unitName;
    juce::ValueTree presetTree;
    juce::ValueTree chosenMapping;
    LookupTables lookupTables;
    int ampCabLinkedState = -1;
    int selectedIndex = -1;

    JUCE_DECLARE_NON_COPYABLE (PluginPresetConverterJob)
};
} // namespace velmo::malvor::common
