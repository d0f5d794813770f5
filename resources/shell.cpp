#include "resources/resources.h"

namespace {

// help2man turns this text into the manual page's synopsis and options when
// the program is built, so it keeps help2man's layout: options indented, a
// description starting in a column of its own or on the line below.
constexpr const char* kCommandLineHelp =
    "Usage: vantor [OPTION]... [FILE]\n"
    "Open FILE in Vantor, or start with a new document.\n"
    "\n"
    "  -p FILE                 open FILE hidden for printing, then quit\n"
    "                            (nothing is printed)\n"
    "  -pt FILE PRINTER DRIVER PORT\n"
    "                          the same, naming a printer\n"
    "  -dde                    start without a document\n"
    "  -ddenoshow              start without a document and keep the window hidden\n"
    "  -Embedding              started by another program\n"
    "  -Automation             started by another program for automation\n"
    "  -Register, -Regserver   register nothing and quit\n"
    "  -Unregister, -Unregserver\n"
    "                          delete Vantor's settings and quit\n"
    "                            (each of these four also takes the suffix PerUser)\n"
    "  --                      treat every later argument as a file name\n"
    "      --help              display this help and exit\n"
    "      --version           output version information and exit\n"
    "\n"
    "Switch names are compared without regard to case. Qt's own options, such as\n"
    "-platform and -display, are accepted as well; under -reverse the window stays\n"
    "left to right, since everything in it reads left to right.\n";

// VANTOR_DESKTOP_ID comes from the build, which names the installed desktop
// entry, icon and AppStream component after the same identifier; VANTOR_COMMAND
// is the name the build gives the program.
constexpr ShellResource kShell{VANTOR_DESKTOP_ID, kCommandLineHelp, VANTOR_COMMAND};

}  // namespace

const ShellResource& VantorShell()
{
    return kShell;
}
