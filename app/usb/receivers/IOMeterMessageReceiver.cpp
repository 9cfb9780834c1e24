/*
 * Copies the levels of a meter message into model properties, driven by a table. Each row pairs a
 * message field's presence test and getter with the node and property it feeds. The handler finds
 * the nodes and keeps them for later messages, walks the table, and adds the fields that are
 * present to one transaction, which is performed at the end. The headphone limiter flag follows
 * the table in the same transaction.
 */
#include "app/usb/receivers/IOMeterMessageReceiver.h"

#include "app/usb/receivers/GridModels.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;

namespace
{
using Field = bool (pb::IOMeterMessage::*)() const;
using Value = float (pb::IOMeterMessage::*)() const;

// One row of the table. The has and value pointers must belong to the same field, which the macro
// below ensures by building both from one name. A field may feed more than one row, as send_1 does
// for a level meter and a limiter meter.
struct Write
{
    /** A port sub-model of the device settings by name, or one of the kept nodes. */
    const char* portName;
    // Holds a Kept value. With byName the node is found through portName; with the others portName
    // is null and the handler supplies the name to report.
    int keptNode;
    const char* property;
    Field has;
    Value value;
    /** Limiters show the headroom left: 2 - the level. */
    bool headroom = false;
};

enum Kept
{
    // Matches no case of the handler's switch, so the default branch looks the node up under the
    // device settings.
    byName = -1,
    usb,
    meters,
    headphones
};

// The optional last argument sets headroom. __VA_OPT__ adds the comma only when that argument is
// given, so the shorter rows keep the default of false.
#define MALVOR_METER(port, kept, property, field, ...) \
    Write { port, kept, property, &pb::IOMeterMessage::has_##field, &pb::IOMeterMessage::field __VA_OPT__(, ) __VA_ARGS__ }

const Write writes[] {
    MALVOR_METER ("input1Settings", byName, "levelMeter", input_1),
    MALVOR_METER ("input2Settings", byName, "levelMeter", input_2),
    MALVOR_METER ("return1Settings", byName, "levelMeter", return_1),
    MALVOR_METER ("return2Settings", byName, "levelMeter", return_2),
    MALVOR_METER ("output1Settings", byName, "levelMeter", xlr_1),
    MALVOR_METER ("output2Settings", byName, "levelMeter", xlr_2),
    MALVOR_METER ("output3Settings", byName, "levelMeter", out_3),
    MALVOR_METER ("output4Settings", byName, "levelMeter", out_4),
    MALVOR_METER ("send1Settings", byName, "levelMeter", send_1),
    MALVOR_METER ("send1Settings", byName, "limiterMeter", send_1, true),
    MALVOR_METER ("send2Settings", byName, "levelMeter", send_2),
    MALVOR_METER ("send2Settings", byName, "limiterMeter", send_2, true),
    MALVOR_METER ("output1Settings", byName, "limiterMeter", xlr_1_limiter, true),
    MALVOR_METER ("output2Settings", byName, "limiterMeter", xlr_2_limiter, true),
    MALVOR_METER ("output3Settings", byName, "limiterMeter", out_3_limiter, true),
    MALVOR_METER ("output4Settings", byName, "limiterMeter", out_4_limiter, true),
    MALVOR_METER (nullptr, headphones, "levelMeterL", hp_l),
    MALVOR_METER (nullptr, headphones, "levelMeterR", hp_r),
    MALVOR_METER (nullptr, usb, "in1lMeter", usb_input_1l),
    MALVOR_METER (nullptr, usb, "in1rMeter", usb_input_1r),
    MALVOR_METER (nullptr, usb, "in2lMeter", usb_input_2l),
    MALVOR_METER (nullptr, usb, "in2rMeter", usb_input_2r),
    MALVOR_METER (nullptr, usb, "in3lMeter", usb_input_3l),
    MALVOR_METER (nullptr, usb, "in3rMeter", usb_input_3r),
    MALVOR_METER (nullptr, usb, "in4lMeter", usb_input_4l),
    MALVOR_METER (nullptr, usb, "in4rMeter", usb_input_4r),
    MALVOR_METER (nullptr, usb, "out1lMeter", usb_output_1l),
    MALVOR_METER (nullptr, usb, "out1rMeter", usb_output_1r),
    MALVOR_METER (nullptr, usb, "out2lMeter", usb_output_2l),
    MALVOR_METER (nullptr, usb, "out2rMeter", usb_output_2r),
    MALVOR_METER (nullptr, usb, "out3lMeter", usb_output_3l),
    MALVOR_METER (nullptr, usb, "out3rMeter", usb_output_3r),
    MALVOR_METER (nullptr, usb, "out4lMeter", usb_output_4l),
    MALVOR_METER (nullptr, usb, "out4rMeter", usb_output_4r),
    MALVOR_METER (nullptr, meters, "gridXlr1", grid_xlr_1),
    MALVOR_METER (nullptr, meters, "gridXlr2", grid_xlr_2),
    MALVOR_METER (nullptr, meters, "gridOut3", grid_out_3),
    MALVOR_METER (nullptr, meters, "gridOut4", grid_out_4),
    MALVOR_METER (nullptr, meters, "gridSend1", grid_send_1),
    MALVOR_METER (nullptr, meters, "gridSend2", grid_send_2),
};

#undef MALVOR_METER
} // namespace

int IOMeterMessageReceiver::handleParsedMessage (const pb::IOMeterMessage& message)
{
    if (message.action() != pb::MessageAction::UPDATE)
        return handled;

    // While the device settings are missing, the lookup runs again with each update. Once they are
    // found, the four nodes are kept and not looked up again.
    if (deviceSettings == nullptr)
    {
        const auto main = grid::mainModelOr (givenMain);
        deviceSettings = grid::subModel (main, "deviceSettings");
        usbSettings = grid::subModel (deviceSettings, "usbSettings");
        gridMeters = grid::subModel (main, "meter");
        headphoneSettings = grid::subModel (deviceSettings, "hpSettings");
    }

    mvc::ModelTransaction transaction;
    for (const auto& write : writes)
    {
        // An absent field writes nothing, so its meter keeps the value it had.
        if (! (message.*write.has)())
            continue;
        std::shared_ptr<mvc::ModelNode> node;
        const char* kind = write.portName;
        switch (write.keptNode)
        {
            case usb: node = usbSettings; kind = "usbSettings"; break;
            case meters: node = gridMeters; kind = "meter"; break;
            case headphones: node = headphoneSettings; kind = "hpSettings"; break;
            default: node = grid::subModel (deviceSettings, write.portName); break;
        }
        if (! hasTarget (node != nullptr, kind))
            continue;
        const float level = (message.*write.value)();
        // With headroom a level of 0.5 gives 1.5 and a level of 2 gives 0, so the meter falls as
        // the level rises. Other rows pass the level on unchanged.
        const float position = write.headroom ? 2.0f - level : level;
        node->setNormalised (write.property, &transaction, static_cast<double> (position));
    }
    // This flag goes through set, while each row of the table ends in setNormalised, so it is
    // handled apart.
    if (message.has_hp_limiter_active() && hasTarget (headphoneSettings != nullptr, "hpSettings"))
        headphoneSettings->set ("limiterActiveMeter", message.hp_limiter_active(), &transaction);
    transaction.perform();
    return handled;
}
} // namespace velmo::malvor::usb
