/*
 * Routes the session manager's commit request and SIGTERM, SIGHUP and SIGINT into one request that
 * closes modal loops and then calls onEnd. Signals reach the event loop through a pipe whose read
 * end a socket notifier watches.
 */
#include "platform/entry/endsession.h"

#include "platform/dialogs/modalloop.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

int g_wakeFds[2] = {-1, -1};

extern "C" void WakeOnSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // Only write and errno are touched here; with the pipe nonblocking, a full pipe drops the byte
    // while pending bytes still wake the loop.
    [[maybe_unused]] const ssize_t written = write(g_wakeFds[1], &byte, 1);
    errno = saved;
}

}  // namespace

void AfxInstallEndSessionHandlers(void (*onEnd)())
{
    // The request itself only closes boxes and posts the end, so it may run
    // straight from the session manager's call.
    const auto requestEnd = [onEnd] { AfxEndModalLoopsThen(onEnd); };
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, requestEnd);

    if (pipe2(g_wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_wakeFds[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [requestEnd] {
        char buffer[16];
        while (read(g_wakeFds[0], buffer, sizeof buffer) > 0) {
        }
        requestEnd();
    });

    struct sigaction action = {};
    action.sa_handler = WakeOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
