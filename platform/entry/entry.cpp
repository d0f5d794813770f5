// The process entry point.
#include "platform/entry/winmain.h"

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
