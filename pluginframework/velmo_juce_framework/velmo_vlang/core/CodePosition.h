#pragma once

namespace velmo::vlang
{
/** Where a character lies in a source text. Counts code points, lines and columns from 0;
    -1 in every field means the position is not set. */
struct CodePosition
{
    int index = -1;
    int line = -1;
    int column = -1;

    bool isSet() const noexcept { return index >= 0; }
    bool operator== (const CodePosition& other) const noexcept = default;
};

/** The stretch of source text a syntax node covers; end is just after its last character. */
class CodeElement
{
public:
    CodePosition start;
    CodePosition end;
};
} // namespace velmo::vlang
