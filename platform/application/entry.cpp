// The process entry point. A benchmark build (BENCH_END_AT_FIRST_IDLE)
// ends by itself at the first idle moment after the first paint; users never
// get that build.
#include "platform/application/winapp.h"

int main(int argc, char** argv)
{
#ifdef BENCH_END_AT_FIRST_IDLE
    constexpr bool endAtFirstIdle = true;
#else
    constexpr bool endAtFirstIdle = false;
#endif
    return AfxWinMain(argc, argv, endAtFirstIdle);
}
