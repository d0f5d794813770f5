// A fixture that starts Vantor in-process the way the entry point does (its
// InitInstance, with a home of its own), and ends it the way File > Exit does.
// Message boxes and file dialogs are recorded instead of shown.
#pragma once

#include "app/vantorapp.h"
#include "frames/mainframe.h"
#include "platform/dialogs/filedialog.h"
#include "platform/dialogs/messagebox.h"
#include "platform/keys/keyfilter.h"
#include "platform/storage/settingsstore.h"
#include "resources/resource.h"
#include "tests/support/scratchenvironment.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

class VantorAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_scratch.Root().empty());
        m_home = m_scratch.MakeHome();
        // Keys reach commands through the one filter the entry point installs.
        static const bool keyFilterInstalled = (AfxInstallKeyFilter(&CFrameWnd::TakeKeyForMainFrame), true);
        (void)keyFilterInstalled;
        AfxSetMessageBoxHandler([this](const std::string& text, UINT) {
            messages.push_back(text);
            return 1;
        });
        AfxSetFileDialogHandler([this](FileDialogKind kind, const std::string& title, const std::string& proposed) {
            dialogs.push_back({kind, title, proposed});
            std::optional<std::string> answer;
            if (!dialogAnswers.empty()) {
                answer = dialogAnswers.front();
                dialogAnswers.pop_front();
            }
            return answer;
        });
    }

    void TearDown() override
    {
        if (m_started)
            Exit();
        AfxSetMessageBoxHandler({});
        AfxSetFileDialogHandler({});
    }

    // Starts with these arguments after the program name; returns InitInstance's result.
    bool Start(std::vector<std::string> args = {})
    {
        args.insert(args.begin(), "vantor");
        theApplication.SetArguments(args);
        theApplication.m_nCmdShow = 1;
        m_started = true;
        const bool started = theApplication.InitInstance();
        if (!started) {
            if (CWnd* main = AfxGetMainWnd())
                main->DestroyWindow();
            theApplication.ExitInstance();
            m_started = false;
        }
        Idle();
        return started;
    }

    // File > Exit, then the exit step.
    void Exit()
    {
        if (CFrameWnd* frame = MainFrame())
            frame->OnCommand(ID_APP_EXIT);
        QCoreApplication::processEvents();
        theApplication.ExitInstance();
        m_started = false;
    }

    // What the event loop does between events: posted work, then the idle pass.
    void Idle()
    {
        QCoreApplication::processEvents();
        if (CFrameWnd* frame = MainFrame())
            frame->OnIdleUpdateCmdUI();
    }

    // A command as a menu item sends it: update first, then carried out.
    bool Send(UINT id)
    {
        const bool ran = MainFrame()->OnCommand(id);
        Idle();
        return ran;
    }

    // A key as the window system delivers it: to the main window, where the
    // key filter looks at it, then to the keyboard grabber, an open menu or
    // the focus widget.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(MainFrame()->GetWidget()->windowHandle(), key, mods);
    }

    CMainFrame* MainFrame() const { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
    std::string Home() const { return m_home; }
    std::string SettingsFile() const { return Home() + "/.config/Local AppWizard-Generated Applications/Vantor.reg"; }

    struct Dialog {
        FileDialogKind kind;
        std::string title;
        std::string proposed;
    };
    std::vector<std::string> messages;
    std::vector<Dialog> dialogs;
    std::deque<std::optional<std::string>> dialogAnswers;

private:
    ScratchEnvironment m_scratch;
    std::string m_home;
    bool m_started = false;
};
