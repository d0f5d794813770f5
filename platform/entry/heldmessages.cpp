#include "platform/entry/heldmessages.h"

#include <QtCore/qlogging.h>
#include <QtCore/qstring.h>

#include <cassert>
#include <mutex>
#include <vector>

namespace {

// Category names are string literals (Qt's logging categories), so the
// context's pointers outlive the message; file and function too, when a
// debug build of Qt fills them in.
struct Message {
    QtMsgType type;
    int line;
    const char* file;
    const char* function;
    const char* category;
    QString text;
};

std::mutex g_mutex;
std::vector<Message> g_held;
QtMessageHandler g_earlier = nullptr;
bool g_holding = false;

// Ends the holding, putting the earlier handler back; returns what was held.
std::vector<Message> Stop()
{
    const std::lock_guard lock(g_mutex);
    if (!g_holding)
        return {};
    g_holding = false;
    qInstallMessageHandler(g_earlier);
    return std::move(g_held);
}

// To whichever handler is in place now (Qt's own when none was installed).
void Pass(const std::vector<Message>& messages)
{
    for (const Message& message : messages) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        const std::lock_guard lock(g_mutex);
        g_held.push_back({type, context.line, context.file, context.function, context.category, text});
    }
    // Qt aborts once a fatal message has been handled: everything goes out now.
    if (type == QtFatalMsg)
        Pass(Stop());
}

}  // namespace

CHeldQtMessages::CHeldQtMessages()
{
    const std::lock_guard lock(g_mutex);
    assert(!g_holding && "one holder at a time");
    g_holding = true;
    g_held.clear();
    g_earlier = qInstallMessageHandler(Hold);
}

CHeldQtMessages::~CHeldQtMessages()
{
    Release();
}

void CHeldQtMessages::Release()
{
    Pass(Stop());
}

void CHeldQtMessages::Discard()
{
    Stop();
}
