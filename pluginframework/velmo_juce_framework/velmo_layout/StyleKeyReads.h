#pragma once

namespace velmo::layout
{
/** Whether a key-read recorder is set (ComponentStyle::setKeyReadRecorder), for readers that
    make a default's text only for it. */
bool isRecordingStyleKeyReads();
} // namespace velmo::layout
