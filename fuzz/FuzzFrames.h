#pragma once
// The input form of the messages target, shared with the test that writes its seeds: a
// series of frames, each one a type byte, a flags byte (bit 0 compressed, bit 1 encrypted), a
// 16-bit little-endian payload length and that many payload bytes (fewer at the end of the
// input). Each becomes the frame the unit would send: the payload followed by its trailer.

#include "tests/support/simulated_unit/UnitFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<malvor::test::UnitFrame> readFuzzFrames (const std::uint8_t* data, std::size_t size)
{
    std::vector<malvor::test::UnitFrame> frames;
    std::size_t at = 0;
    while (size - at >= 4)
    {
        malvor::test::UnitFrame frame;
        frame.type = data[at];
        frame.compressed = (data[at + 1] & 1) != 0;
        frame.encrypted = (data[at + 1] & 2) != 0;
        std::size_t length = data[at + 2] | (static_cast<std::size_t> (data[at + 3]) << 8);
        at += 4;
        length = std::min (length, size - at);
        frame.payload.assign (reinterpret_cast<const char*> (data + at), length);
        at += length;
        frames.push_back (std::move (frame));
    }
    return frames;
}

/** The input that reads back as these frames (types taken modulo 256, payloads cut at 65535 bytes). */
inline std::string writeFuzzFrames (const std::vector<malvor::test::UnitFrame>& frames)
{
    std::string input;
    for (const auto& frame : frames)
    {
        const auto length = std::min<std::size_t> (frame.payload.size(), 0xffff);
        input.push_back (static_cast<char> (frame.type & 0xff));
        input.push_back (static_cast<char> ((frame.compressed ? 1 : 0) | (frame.encrypted ? 2 : 0)));
        input.push_back (static_cast<char> (length & 0xff));
        input.push_back (static_cast<char> (length >> 8));
        input.append (frame.payload, 0, length);
    }
    return input;
}
