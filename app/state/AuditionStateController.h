/*
 * Declares the interface for trying a repository model, a capture, an IR or a whole virtual-device
 * preset on the grid and then completing, cancelling or undoing the trial. Slots are addressed by
 * IndexPath throughout. Two separate records sit behind it: savedBlock with touchedModels on one
 * side, and virtualDevicePresetAudition, with its own saved pair and grid position, on the other.
 * A change to one kind of audition therefore has to leave the other record consistent.
 */
#pragma once

#include "app/state/MalvorStateController.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace velmo::mvc
{
// Forward declarations are enough here because the header names these types only through pointers
// and references. A source file that calls their members must include the definitions itself.
class ModelNode;
class ArrayModelNode;
} // namespace velmo::mvc

namespace velmo::malvor
{
namespace modelRepo
{
    class Model;
    class Category;
} // namespace modelRepo
namespace program
{
    class Program;
    // Not the same type as modelRepo::Model. getModelAtSlot returns this one for what occupies a
    // slot, while auditionModel takes the repository one, so the namespace has to be written out.
    class Model;
    class ColBypass;
} // namespace program
namespace usb
{
    class DataSender;
}
namespace common::specialPresets
{
    class SpecialPresetNotificationData;
}
} // namespace velmo::malvor

namespace velmo::malvor::common
{
class UsbController;

/** What an audition on the grid needs beyond the grid model: the copy of the block an
    audition replaced, the repository models whose values auditions changed, and the record
    of a virtual-device preset audition. One per connected unit; message thread only. */
class AuditionStateController : public MalvorStateController
{
public:
    using Slot = IndexPath;

    explicit AuditionStateController (UsbController& dataSender);
    ~AuditionStateController() override;

    //==============================================================================
    void observeNotifications();
    bool isGridAuditioningMode() const;
    std::shared_ptr<program::Program> getProgram() const;
    Slot getSelectedSlot() const;
    int getSelectedScene() const;
    int getSelectedDevice() const;
    std::shared_ptr<program::Model> getModelAtSlot (const Slot& slot) const;
    void prepareSlotForAudition (const Slot& slot, const std::shared_ptr<modelRepo::Model>& model);

    //==============================================================================
    void auditionModel (const modelRepo::Model* model, const juce::String& captureKey, std::shared_ptr<mvc::ModelNode> virtualDevicePreset);
    bool isAuditioningModel() const;
    void completeModelAuditioning();
    void cancelModelAuditioning();
    void stopModelAuditioning (bool restore);
    void stopAllAuditioning();
    void commitAuditionedModel (const Slot& slot);
    void resetAuditionedModelDefaults();
    bool isModelToReplace (const modelRepo::Model* model) const;
    bool isCaptureKeyToReplace (const juce::String& key) const;
    bool isNewAuditionTarget (const modelRepo::Model* model, const juce::String& captureKey) const;
    std::shared_ptr<modelRepo::Category> getAuditioningCategory() const;
    std::shared_ptr<modelRepo::Model> getAuditioningModel() const;
    juce::String getAuditioningCaptureKey() const;
    int getAuditioningCaptureVersion() const;
    juce::String getAuditioningIrKey() const;
    void enableCaptureAuditioning (const juce::String& captureKey, int version);
    void disableCaptureAuditioning();
    void enableIrAuditioning (const juce::String& irKey);
    void disableIrAuditioning();

    //==============================================================================
    bool isAuditioning() const;
    void auditionVirtualDevicePreset (std::shared_ptr<mvc::ModelNode> preset);
    void saveSlotForVirtualDevicePreset();
    void endVirtualDevicePresetAudition();
    void cancelVirtualDevicePresetAudition();
    void restoreSavedSlotModel();
    void clearVirtualDevicePresetAudition();
    // Hands out shared ownership, so a caller's copy stays alive after the record is reset. Null
    // while no preset has been stored.
    std::shared_ptr<mvc::ModelNode> getAuditionedVirtualDevicePreset() const { return virtualDevicePresetAudition.auditionedPreset; }
    std::shared_ptr<mvc::ModelNode> getPreviousVirtualDevicePreset() const { return virtualDevicePresetAudition.previousPreset; }
    void onActiveSpecialPresetChanged (const specialPresets::SpecialPresetNotificationData& data);

private:
    /** A block and its column bypass, made fresh from their definitions. */
    struct SavedBlock
    {
        explicit SavedBlock (const program::Program* program);

        std::shared_ptr<program::Model> block;
        std::shared_ptr<program::ColBypass> columnBypass;
    };

    struct VirtualDevicePresetAudition
    {
        // The optional separates "nothing was saved" from "a pair was saved", even when the
        // pointers inside the pair are null. Test has_value() before looking at the pair.
        std::optional<std::pair<std::shared_ptr<program::Model>, std::shared_ptr<program::ColBypass>>> saved;
        std::shared_ptr<mvc::ModelNode> auditionedPreset;
        std::shared_ptr<mvc::ModelNode> previousPreset;
        // Chain and column both start at -1 for no position, which leaves 0 free as a real index.
        std::int64_t chain = -1;
        std::int64_t column = -1;
    };

    mvc::ArrayModelNode* getGridModel() const;
    std::shared_ptr<program::ColBypass> getColBypass (const Slot& slot) const;
    void resetSlotElement (const Slot& slot) const;

    // A plain pointer to usb::DataSender, not the UsbController that the constructor receives
    // under the same name.
    usb::DataSender* dataSender;
    std::unique_ptr<SavedBlock> savedBlock;
    // A set, so a model changed by several auditions is held once.
    std::set<int> touchedModels;
    VirtualDevicePresetAudition virtualDevicePresetAudition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AuditionStateController)
};
} // namespace velmo::malvor::common
