/*
 * Builds the about box from the IDD_ABOUT_BOX template and leaves data exchange to the base
 * dialog.
 */
#include "app/aboutdlg.h"

#include "resources/resource.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUT_BOX, parent) {}

CAboutDlg::~CAboutDlg() = default;

// Lists no entries of its own, only the link to CDialog's map.
const CMessageMap CAboutDlg::messageMap{&CDialog::messageMap, {}};

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}
