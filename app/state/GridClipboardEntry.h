#pragma once

#include <cstdint>
#include <memory>

namespace velmo::malvor::program
{
class Model;
class ColBypass;
} // namespace velmo::malvor::program

namespace velmo::malvor::common
{
/** A block taken into the grid's clipboard: where it came from, a copy of it and a copy of
    its column bypasses. */
struct GridClipboardEntry
{
    std::uint64_t chain = 0;
    std::uint64_t column = 0;
    std::shared_ptr<program::Model> model;
    std::shared_ptr<program::ColBypass> columnBypasses;
};
} // namespace velmo::malvor::common
