// The idle pass on the real event loop: it runs when the loop is about to
// block after something happened, and not when the loop merely woke up.
#include "platform/entry/idlehook.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>

namespace {

int g_passes = 0;
QObject* g_sendDuringPass = nullptr;

void CountPass()
{
    ++g_passes;
    if (g_sendDuringPass) {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(g_sendDuringPass, &event);
    }
}

// One turn of the event loop as exec() takes it, without waiting: the loop
// says it is about to block, then handles what is ready.
void Turn()
{
    QAbstractEventDispatcher::instance()->wakeUp();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Every keystroke used to run the pass four times: twice after the key's
// events, and twice more when the loop woke again with nothing delivered.
TEST(IdlePass, RunsAfterNewsAndNotWhenTheLoopMerelyWakes)
{
    QObject target;
    AfxInstallIdleHook(CountPass);
    Turn();
    EXPECT_EQ(g_passes, 1) << "the first pass always runs";
    Turn();
    Turn();
    EXPECT_EQ(g_passes, 1) << "the loop woke with nothing delivered";

    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    Turn();  // delivers it
    Turn();
    EXPECT_EQ(g_passes, 2) << "an event was delivered";
    Turn();
    EXPECT_EQ(g_passes, 2);

    for (const QEvent::Type drawing : {QEvent::Paint, QEvent::UpdateRequest}) {
        QEvent event(drawing);
        QCoreApplication::sendEvent(&target, &event);
    }
    Turn();
    EXPECT_EQ(g_passes, 2) << "drawing is no news";

    AfxRequestIdle();
    Turn();
    EXPECT_EQ(g_passes, 3) << "news that came without an event";

    // An event the pass sends itself is not news for the next pass.
    g_sendDuringPass = &target;
    AfxRequestIdle();
    Turn();
    Turn();
    g_sendDuringPass = nullptr;
    EXPECT_EQ(g_passes, 4);
}

}  // namespace
