#include "app/usb/receivers/DiagnosticsMessageReceiver.h"

#include "app/usb/receivers/SettingsModels.h"

namespace velmo::malvor::usb
{
namespace
{
namespace pb = malvor_protobuf_v2;

/** A 32-bit counter, as its unsigned value. */
juce::int64 counter (std::uint32_t value) { return static_cast<juce::int64> (value); }
/** A 64-bit counter: its low 32 bits as a signed number. */
juce::int64 wideCounter (std::uint64_t value) { return static_cast<std::int32_t> (static_cast<std::uint32_t> (value & 0xffffffffu)); }

void writeArm (mvc::ModelNode& n, const pb::SOC2ARMCommsDiagnosticsMessage& d, mvc::ModelTransaction& t)
{
    n.set ("usbConnected", counter (d.usbconnected()), &t);
    n.set ("usbAudioInReadIdx", counter (d.inreadidx()), &t);
    n.set ("usbAudioInWriteIdx", counter (d.inwriteidx()), &t);
    n.set ("usbAudioOutReadIdx", counter (d.outreadidx()), &t);
    n.set ("usbAudioOutWriteIdx", counter (d.outwriteidx()), &t);
    n.set ("usbAudioRxFrame", wideCounter (d.usbaudiorxframe()), &t);
    n.set ("usbAudioTxFrame", wideCounter (d.usbaudiotxframe()), &t);
    n.set ("usbAudioTxFrameSkipped", counter (d.usbaudiotxframeskipped()), &t);
    n.set ("usbAudioTxFrameAborted", counter (d.usbaudiotxframeaborted()), &t);
    n.set ("usbAudioOutRdWrDistanceAverage", counter (d.usbaudiooutrdwrdistanceaverage()), &t);
    n.set ("usbAudioRdWrMinNumSamples", counter (d.usbaudiordwrminnumsamples()), &t);
    n.set ("usbAudioRdWrMaxNumSamples", counter (d.usbaudiordwrmaxnumsamples()), &t);
    n.set ("usbAudioPlusOneSampleCount", counter (d.usbaudioplusonesamplecount()), &t);
    n.set ("usbAudioMinusOneSampleCount", counter (d.usbaudiominusonesamplecount()), &t);
    n.set ("usbAudioFeedbackState", counter (d.usbaudiofeedbackstate()), &t);
    n.set ("usbAudioStreamingEPEnabled", counter (d.usbaudiostreamingepenabled()), &t);
    n.set ("usbAudioStreamingEPDisabled", counter (d.usbaudiostreamingepdisabled()), &t);
    n.set ("usbMidiOutCount", wideCounter (d.usbmidioutcount()), &t);
    n.set ("usbMidiInCount", wideCounter (d.usbmidiincount()), &t);
    n.set ("usbHIDInCount", wideCounter (d.usbhidincount()), &t);
    n.set ("usbHIDOutCount", wideCounter (d.usbhidoutcount()), &t);
    n.set ("usbHIDInDroppedCount", counter (d.usbhidindroppedcount()), &t);
    n.set ("usbHIDOutDroppedCount", counter (d.usbhidoutdroppedcount()), &t);
    n.set ("usbAudioInRdWrDistanceAverage", counter (d.usbaudioinrdwrdistanceaverage()), &t);
    n.set ("usbAudioOutGapsDetected", counter (d.usbaudiooutgapsdetected()), &t);
    n.set ("usbAudioOutGapResets", counter (d.usbaudiooutgapresets()), &t);
    n.set ("usbAudioOUTBufferResets", counter (d.usbaudiooutbufferresets()), &t);
}

void writeDsp (mvc::ModelNode& n, const pb::DSPCommsDiagnosticsMessage& d, mvc::ModelTransaction& t)
{
    n.set ("status1", counter (d.status1()), &t);
    n.set ("status2", counter (d.status2()), &t);
    n.set ("status3", counter (d.status3()), &t);
    n.set ("status4", counter (d.status4()), &t);
    n.set ("processCpu", static_cast<double> (d.process_cpu()), &t);
    n.set ("internalHeapUsage", static_cast<double> (d.internal_heap_usage()), &t);
    n.set ("externalHeapUsage", static_cast<double> (d.external_heap_usage()), &t);
    n.set ("internalPmHeapUsage", static_cast<double> (d.internal_pm_heap_usage()), &t);
    n.set ("processCpuMax", static_cast<double> (d.process_cpu_max()), &t);
    n.set ("extDmaUsage", static_cast<double> (d.ext_dma_usage()), &t);
    n.set ("errorFlags", counter (d.error_flags()), &t);
}
} // namespace

int DiagnosticsMessageReceiver::handleParsedMessage (const pb::DiagnosticsMessage& message)
{
    if (! modelsFetched)
    {
        modelsFetched = true;
        diagnostic = settings::subModel (settings::mainModelOr (givenMain), "diagnostic");
        armCore = settings::subModel (diagnostic, "armCore");
        for (int i = 0; i < 4; ++i)
            dspCores[i] = settings::subModel (diagnostic, ("dspCore" + std::to_string (i + 1)).c_str());
    }

    if (message.action() != MessageAction::UPDATE || ! hasTarget (diagnostic != nullptr, "diagnostic"))
        return handled;

    mvc::ModelTransaction transaction;
    if (message.has_soc1_to_soc2_dropped_count())
        diagnostic->set ("soc1ToSoc2DroppedCount", wideCounter (message.soc1_to_soc2_dropped_count()), &transaction);
    if (message.has_soc2armcorediagnostics() && armCore != nullptr)
        writeArm (*armCore, message.soc2armcorediagnostics(), transaction);

    const std::pair<bool, const pb::DSPCommsDiagnosticsMessage*> cores[] = {
        { message.has_soc1core1diagnostics(), &message.soc1core1diagnostics() },
        { message.has_soc1core2diagnostics(), &message.soc1core2diagnostics() },
        { message.has_soc2core1diagnostics(), &message.soc2core1diagnostics() },
        { message.has_soc2core2diagnostics(), &message.soc2core2diagnostics() },
    };
    for (int i = 0; i < 4; ++i)
        if (cores[i].first && dspCores[i] != nullptr)
            writeDsp (*dspCores[i], *cores[i].second, transaction);

    transaction.perform();
    return handled;
}
} // namespace velmo::malvor::usb
