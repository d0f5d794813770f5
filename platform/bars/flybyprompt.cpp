/*
 * Drives fly-by prompts with two timers this object owns. Hover starts the single-shot wait; its
 * OnRested shows the hot button's prompt and starts the repeating check, whose OnCheck returns to
 * the idle prompt through ShowIdle. Press and Release bypass the wait.
 */
#include "platform/bars/flybyprompt.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

CFlyByPrompt::CFlyByPrompt(QWidget* buttons, Hooks hooks)
    : QObject(buttons), m_buttons(buttons), m_hooks(std::move(hooks)), m_wait(new QTimer(this)),
      m_check(new QTimer(this))
{
    m_wait->setSingleShot(true);
    // Precise, so the prompt never comes before the pause is over (a coarse
    // timer may fire up to 5 % early).
    m_wait->setTimerType(Qt::PreciseTimer);
    m_wait->setInterval(300);
    connect(m_wait, &QTimer::timeout, this, &CFlyByPrompt::OnRested);
    m_check->setInterval(200);
    connect(m_check, &QTimer::timeout, this, &CFlyByPrompt::OnCheck);
}

void CFlyByPrompt::Hover(int index, bool prompting)
{
    // Repeated reports for the same button do nothing, so moving within one button never restarts
    // the wait.
    if (index == m_hot)
        return;
    m_hot = index;
    if (!prompting)
        return;
    if (index < 0) {
        m_wait->stop();  // the check brings the idle prompt back
        return;
    }
    if (m_shown)
        m_hooks.showPrompt(index);
    else
        m_wait->start();
}

void CFlyByPrompt::Press(int index)
{
    m_wait->stop();
    m_hooks.showPrompt(index);
    m_shown = true;
}

void CFlyByPrompt::Release()
{
    ShowIdle();
}

void CFlyByPrompt::Stop()
{
    m_wait->stop();
    if (m_shown)
        ShowIdle();
}

void CFlyByPrompt::OnRested()
{
    // Nothing shows if the pointer has left or a mouse button is down; a pressed button got its
    // prompt from Press.
    if (m_hot < 0 || m_hooks.isPressing() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    m_hooks.showPrompt(m_hot);
    m_shown = true;
    m_check->start();
}

void CFlyByPrompt::OnCheck()
{
    if (!m_buttons->isVisible())
        m_hot = -1;
    if (m_hot < 0 && !m_hooks.isPressing())
        ShowIdle();
}

void CFlyByPrompt::ShowIdle()
{
    m_shown = false;
    m_check->stop();
    m_hooks.showIdle();
}
