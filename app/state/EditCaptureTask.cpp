/*
 * Builds a file data record from the changes that were given and sends it for the capture through
 * the controller's USB connection. Fields without a new value stay unset in the record.
 */
#include "app/state/EditCaptureTask.h"

#include "app/state/MainStateController.h"
#include "app/usb/UsbController.h"
#include "app/usb/records/DataRecords.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::malvor::common
{
namespace
{
juce::String textOf (const mvc::ModelNode& item, const char* property)
{
    return item.hasProperty (property) ? item.get (property).toString() : juce::String();
}

/** The "metadataValue" of the capture's entry for the value, empty when it lists none. */
std::optional<int> metadataValueOf (const mvc::ModelNode& capture, const char* property, const juce::String& value)
{
    const auto entry = mvc::findEnumValue (capture.getPropertyDefinition (property), value);
    // Both the entry and its "metadataValue" must exist; the check comes before the read so that a
    // missing number is not taken for a valid one.
    if (! entry.has_value() || ! entry->properties.contains ("metadataValue"))
    {
        VELMO_LOG_ERROR ("EditCaptureTask: the capture lists no " << property << " \"" << value << "\"; it is not sent");
        return std::nullopt;
    }
    return (int) entry->properties["metadataValue"];
}
} // namespace

void EditCaptureTask::execute()
{
    if (main == nullptr || capture == nullptr)
        return;
    usb::FileData record;
    if (name.has_value())
        record.name = *name;
    // An unlisted value leaves just this field unset; the other changes still go out.
    if (instrument.has_value())
        record.instrument = metadataValueOf (*capture, "instrument", *instrument);
    if (captureType.has_value())
        record.device = metadataValueOf (*capture, "type", *captureType);
    // The folder key and the item key together name the file.
    FileMessageSender (main->getUsbController()).updateUserFile (2, textOf (*capture, "folderKey"), textOf (*capture, "key"), record);
}
} // namespace velmo::malvor::common
