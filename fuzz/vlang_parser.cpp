// libFuzzer target: any text through the VLang tokeniser and both parser entries, then the
// printer walk over the statements.

#include "FuzzInput.h"

#include "velmo_vlang/parser/Parser.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"
#include "velmo_vlang/visitor/ASTPrinter.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // An empty optional here and a text that yields no tokens further down both end the run early
    // with 0, so the parsers see only token lists the tokeniser accepted.
    const auto input = fuzzInputAsText (data, size);
    if (! input.has_value())
        return 0;

    const auto& text = *input;

    velmo::vlang::Tokeniser tokeniser (text, true);
    const auto tokens = tokeniser.tokenise();

    if (! tokens.has_value())
        return 0;

    {
        velmo::vlang::Parser parser (*tokens, true);
        auto statements = parser.parse();
        velmo::vlang::ASTPrinter printer;
        printer.print (*statements);
        // The printer's depth has to be back at zero once the walk is over; any other value
        // aborts, which libFuzzer reports as a crash.
        if (printer.depth != 0)
            std::abort();
    }

    {
        // A second parser over the same token list, so the expression entry does not start from
        // wherever parse() stopped.
        velmo::vlang::Parser parser (*tokens, true);
        if (auto expression = parser.parseExpressionOnly())
        {
            velmo::vlang::ASTPrinter printer;
            printer.print (*expression);
            (void) expression->isLValue();
        }
    }

    return 0;
}
