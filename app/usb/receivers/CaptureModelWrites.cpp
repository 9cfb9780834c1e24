/*
 * Converts capture messages into properties of the capture model. A port parameter finds its row
 * in a fixed table by index, and the row names the property and the conversion. The caller owns
 * the transaction and performs it; the functions here add to it, except that the element values of
 * a comparison model are set directly and notifications are sent at once. Floating-point values
 * that are not finite are stopped before they reach a property.
 */
#include "app/usb/receivers/CaptureModelWrites.h"

#include "app/core/NotificationService.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <cmath>

namespace velmo::malvor::usb::capture
{
namespace
{
// One row of the port table: the property to write and how the parameter's number becomes its
// value.
struct PortProperties
{
    const char* name;
    enum class Write
    {
        value,        // the value as it is
        type,         // the value, after clearing the input's phantom power below 0.5
        notZero,      // whether the value is not 0
        roundedAbove, // whether the value, rounded halves away from zero, is above 0
        headphones,   // -40 to 12 over the value clamped to 0..1
        position      // a 0..1 position among the property's own values
    } write;
    // Needed in rows with Write::type, the one case that reads it; a new row of that kind must
    // give it.
    const char* phantom = nullptr;
};

using W = PortProperties::Write;

// A row's position is the port index minus firstPortIndex, so the order must match the indexes
// exchanged with the unit: index 3 is "in1Ground", index 12 "hpLevel". Moving a row sends values
// to the wrong property.
const PortProperties ports[]{
    {"in1Level", W::value},
    {"in1Meter", W::value},
    {"in1Type", W::type, "in1Phantom"},
    {"in1Ground", W::notZero},
    {"in1Phantom", W::notZero},
    {"in2Level", W::value},
    {"in2Meter", W::value},
    {"in2Type", W::type, "in2Phantom"},
    {"in2Ground", W::roundedAbove},
    {"in2Phantom", W::roundedAbove},
    {"out1Ground", W::roundedAbove},
    {"out2Ground", W::roundedAbove},
    {"hpLevel", W::headphones},
    {"in1Impedance", W::position},
    {"in2Impedance", W::position},
};

// 14 - 0 + 1 = 15 rows; the range check in writePortParameter guards the table access only while
// this holds.
static_assert (std::size (ports) == lastPortIndex - firstPortIndex + 1);

double clamped (double value)
{
    return juce::jlimit (0.0, 1.0, value);
}

/** The param's first value, as the element takes it; void when it has none to give. */
juce::var firstValueOf (const Param& parameter)
{
    if (parameter.param_values_size () == 0)
        return {};

    const auto& value = parameter.param_values (0);
    switch (value.value_case ())
    {
    case ParamValue::kIntValue:
        return value.int_value ();
    case ParamValue::kStringValue:
        // Decoded explicitly as UTF-8, since the plain char constructor of juce::String expects
        // ASCII.
        return juce::String::fromUTF8 (value.string_value ().data (), (int)value.string_value ().size ());
    case ParamValue::kFloatValue:
        // NaN or infinity ends as void, which applyComparisonModel skips just like a missing
        // value.
        if (!std::isfinite (value.float_value ()))
        {
            VELMO_LOG_WARN ("Capture model parameter " << (juce::int64)parameter.index ()
                                                       << " not written: its value is not a finite number");
            return {};
        }
        return (double)value.float_value ();
    case ParamValue::VALUE_NOT_SET:
        break;
    }
    return {};
}
} // namespace

juce::String errorText (int errorId)
{
    switch (errorId)
    {
    case 1:
        return "No signal detected, or signal too low. Please go back to the calibration screen and make sure the "
               "level meters are at a sensible level.";
    case 2:
        return "Signal too loud, clipping! Please go back to the calibration screen and make sure the level meters are "
               "not too loud.";
    case 4:
        return "Latency estimation failed. The captured device might have too much latency.";
    default:
        return {};
    }
}

void writePortParameter (mvc::ModelNode& captureModel, const malvor_protobuf_v2::VelmoCaptureParameter& parameter,
                         mvc::ModelTransaction& transaction)
{
    const auto index = parameter.index ();
    if (index < firstPortIndex || index > lastPortIndex)
        return;

    const double value = parameter.value ();
    const auto& port = ports[index - firstPortIndex];
    // Must come before the conversions: NaN differs from 0.0, so a Write::notZero property would
    // be switched on by it.
    if (!std::isfinite (value))
    {
        VELMO_LOG_WARN ("Capture port parameter " << index << " (" << port.name
                                                  << ") not written: its value is not a finite number");
        return;
    }

    switch (port.write)
    {
    // A value below 0.5 adds the phantom write ahead of the type, in the same transaction; from
    // 0.5 up the phantom property is left alone.
    case W::type:
        if (value < 0.5)
            captureModel.set (port.phantom, false, &transaction);
        captureModel.set (port.name, value, &transaction);
        break;
    case W::value:
        captureModel.set (port.name, value, &transaction);
        break;
    // Differs from roundedAbove for small and negative values: 0.3 and -1 both give true here and
    // false there.
    case W::notZero:
        captureModel.set (port.name, value != 0.0, &transaction);
        break;
    // 0.5 rounds to 1 and gives true, 0.49 rounds to 0 and gives false.
    case W::roundedAbove:
        captureModel.set (port.name, std::round (value) > 0.0, &transaction);
        break;
    // 0 gives -40, 0.5 gives -40 + 26 = -14, and 1 or more gives 12.
    case W::headphones:
        captureModel.set (port.name, -40.0 + 52.0 * clamped (value), &transaction);
        break;
    case W::position:
        captureModel.setNormalised (port.name, &transaction, clamped (value));
        break;
    }
}

void applyComparisonModel (mvc::ModelNode& captureModel, const Model& model, mvc::ModelTransaction& transaction)
{
    if (model.hash () != 0)
        captureModel.set (cabsimUUID, (juce::int64)model.hash (), &transaction);

    auto* elements = dynamic_cast<mvc::CollectionModelNode*> (&captureModel);
    // A model that is not a collection counts as 0 elements, so the loop skips each parameter and
    // never uses the null pointer.
    const auto count = elements != nullptr ? elements->getNumItems () : 0;
    for (const auto& parameter : model.params ())
    {
        // Compared in 64 bits, so the cast to int below is reached only by an index under the
        // element count.
        if ((juce::int64)parameter.index () >= (juce::int64)count)
            continue;
        auto value = firstValueOf (parameter);
        if (value.isVoid ())
            continue;
        if (auto element = elements->getItemUnchecked ((int)parameter.index ()))
            element->set ("value", value);
    }
}

void writeSaveInfo (mvc::ModelNode& captureModel, const malvor_protobuf_v2::VelmoCaptureSaveInfo& info,
                    mvc::ModelTransaction& transaction)
{
    captureModel.set (captureName, juce::String::fromUTF8 (info.name ().data (), (int)info.name ().size ()),
                      &transaction);
    captureModel.set (captureType, info.device (), &transaction);
    captureModel.set (preferredInstrument, info.instrument (), &transaction);
}

void post (const juce::String& name, const juce::var& payload)
{
    // Without a service instance the notification is dropped.
    if (auto* notifications = NotificationService::getInstance ())
        notifications->sendNotification (mvc::Notification ().setName (name).setData (payload));
}
} // namespace velmo::malvor::usb::capture
