#pragma once
// Test programs that put windows on the desktop (the folders holding a SERIAL file) each own
// a display while they run: two such programs on one display would move each other's pointer,
// focus and windows. CTest marks them with MALVOR_TEST_OWNS_DISPLAY; the program then takes
// the first free display of MALVOR_TEST_DISPLAYS (":91 :92 ...", started by scripts/test.sh),
// or, with none listed, the display it was given, and waits its turn for it when all are
// taken. The claim is a lock on a file per display, released when the process ends however it
// ends, so a crashed program frees its display too.

namespace malvor::test
{
class TestDisplay
{
public:
    /** Claims a display for this process when the environment asks for it and sets DISPLAY to
        it; does nothing for a program that lists its tests (CTest's discovery) or that owns no
        display. Call before anything opens the X display. */
    static void claimFor (int argc, char** argv);
};
} // namespace malvor::test
