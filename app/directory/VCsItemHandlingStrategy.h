#pragma once

#include "app/directory/ListBackedItemHandlingStrategy.h"

namespace velmo::malvor::common
{
/** Captures: every field of the record, with version "1" and gain 1 when the unit gives none. */
class VCsItemHandlingStrategy : public ListBackedItemHandlingStrategy
{
public:
    void updateItemModel (mvc::ModelNode& item, const DirectoryItem::FileContext& context) const override;
    juce::String getLibraryFolderKey (const usb::FileFolderData&) const override { return "local_vc_root"; }
    juce::String getItemModelFileName() const override { return "captureModel.xml"; }
};
} // namespace velmo::malvor::common
