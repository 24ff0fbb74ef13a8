// dos_fixture.cpp: the test program keeps its standard streams (its reports
// must not land on the emulated screen when it runs in a terminal).
extern "C" {
extern const int winlib_dos_plain_stdio;
const int winlib_dos_plain_stdio = 1;
}
