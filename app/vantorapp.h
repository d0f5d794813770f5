// CVantorApp: Vantor's application object.
#pragma once

#include "platform/application/winapp.h"

class CVantorApp : public CWinApp {
public:
    CVantorApp();

    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    bool InitInstance() override;

    // Help > About: runs the about box over the main window and ignores its result.
    void ShowAboutBox();
};

extern CVantorApp theApplication;
