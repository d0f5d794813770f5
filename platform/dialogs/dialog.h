// CDialog: a modal box laid out from a dialog template, in dialog units of the
// template's font.
//
// DoModal disables input to its parent window, if it has one, while the box
// is open, centres the box over it (over the work area without one), and
// returns the code the box ended with: IDOK from the default button or Enter,
// IDCANCEL from Esc or the caption's close button or an end of session
// (modalloop.h); -1 when the template is missing.
//
// Functions you may override: DoDataExchange, OnOK, OnCancel.
#pragma once

#include "platform/windows/wnd.h"

class CDataExchange {
public:
    bool m_bSaveAndValidate = true;
};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT idTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    void EndDialog(int result);

    // --- The layer's own: to call, not to override -----------------------------
    virtual int DoModal();

protected:
    // --- Functions you may override ---------------------------------------
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    // --- The layer's own ---------------------------------------------------------
    // The box laid out from the template; null when there is none.
    QWidget* CreateHost(CREATESTRUCT& cs) override;
    bool WindowProc(QEvent* event) override;

private:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    int m_nResult = -1;
};
