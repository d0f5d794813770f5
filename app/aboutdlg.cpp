#include "app/aboutdlg.h"

#include "resources/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT_BOX) {}

CAboutDlg::~CAboutDlg() = default;

const CMessageMap CAboutDlg::messageMap{&CDialog::messageMap, {}};

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}
