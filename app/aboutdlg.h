// CAboutDlg: the about box, laid out from template IDD_ABOUT_BOX.
#pragma once

#include "platform/dialogs/dialog.h"

class CAboutDlg : public CDialog {
public:
    // Modal to `parent`, centred over it.
    explicit CAboutDlg(CWnd* parent);
    ~CAboutDlg() override;

    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
