#pragma once

#include "app/directory/DirectoryPasteRequestStrategyBase.h"

namespace velmo::malvor::common
{
/** Presets paste into chosen setlist slots (also of their own setlist); factory presets and
    copies are copied with the factory flag, downloads move by their cloud product id. */
class PresetsPasteRequestStrategy : public DirectoryPasteRequestStrategyBase
{
public:
    using DirectoryPasteRequestStrategyBase::DirectoryPasteRequestStrategyBase;

    bool copiesCarryFactoryFlag() const override { return true; }
    bool mustCopyFrom (const juce::String&) const override { return false; }
    bool rejectsSameFolder() const override { return false; }
    bool requiresPositions() const override { return true; }
    bool takesSourceKeyFromItems() const override { return true; }
    bool keepsPositions() const override { return true; }
    bool copiesFactoryItems() const override { return true; }
    juce::String getDownloadsKeyProperty() const override { return "cloudProductId"; }
};
} // namespace velmo::malvor::common
