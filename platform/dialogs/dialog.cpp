#include "platform/dialogs/dialog.h"

#include "platform/core/qtconvert.h"
#include "platform/core/resourceset.h"
#include "platform/core/stdids.h"
#include "platform/dialogs/dialogunits.h"
#include "platform/dialogs/modalloop.h"
#include "platform/drawing/artscale.h"
#include "platform/windows/wndhost.h"

#include <QDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD BS_TYPEMASK = 0x0F;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;

// A static text without SS_NOPREFIX reads "&&" as "&" and drops a lone "&"
// (the mnemonic mark: a static has no control of its own to move to).
QString StaticText(const char* text, DWORD style)
{
    const QString raw = QString::fromUtf8(text);
    if (style & SS_NOPREFIX)
        return raw;
    QString shown;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'&' && i + 1 < raw.size())
            ++i;
        shown += raw[i];
    }
    return shown;
}

// The icon file's image for a square of `side` logical pixels at device pixel
// ratio `ratio`: the image of that many device pixels shown as it is, else
// the next larger one smoothed down once.
QPixmap IconPixmap(const char* path, int side, double ratio)
{
    QImageReader reader(QString::fromUtf8(path));
    std::vector<QImage> images;
    std::vector<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        QImage image = reader.read();
        if (image.isNull())
            continue;
        sizes.push_back(image.width());
        images.push_back(std::move(image));
    }
    if (images.empty())
        return {};
    const int pixels = int(std::lround(side * ratio));
    const QSize device(pixels, pixels);
    QImage image = images[AfxIconImageFor(pixels, sizes)];
    if (image.size() != device)
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace

CDialog::CDialog(UINT idTemplate, CWnd* parent) : m_nIDTemplate(idTemplate), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

const CRuntimeClass CDialog::runtimeClass = CRuntimeClass::Typed<CDialog, CWnd>("CDialog");

const CMessageMap CDialog::messageMap{&CWnd::messageMap, {}};

QWidget* CDialog::CreateHost(CREATESTRUCT& cs)
{
    const DialogResource* resource = AfxFindDialog(m_nIDTemplate);
    if (!resource)
        return nullptr;

    // The modal loop makes it a dialog with a close box only.
    auto* box = new CWndHost<QDialog>(this, cs.pParent ? cs.pParent->GetWidget() : nullptr);
    box->setWindowTitle(QString::fromUtf8(resource->caption));
    const QFont font(QString::fromUtf8(resource->fontName), resource->pointSize);
    box->setFont(font);
    const QFontMetrics metrics(font);
    const auto toPixels = [&](int x, int y, int cx, int cy) {
        return ToQRect(AfxDialogUnitsToPixels({x, y, x + cx, y + cy}, metrics.averageCharWidth(), metrics.height()));
    };
    box->setFixedSize(toPixels(0, 0, resource->cx, resource->cy).size());

    for (const DialogItemResource& item : resource->items) {
        const QRect rect = toPixels(item.x, item.y, item.cx, item.cy);
        switch (item.cls) {
        case DialogItemResource::Icon: {
            auto* label = new QLabel(box);
            if (const ImageResource* icon = AfxFindIcon(item.iconId))
                // Icons are square: 20 by 20 dialog units may not be (30 by
                // 32 pixels at the usual font), and the icon takes the smaller.
                label->setPixmap(
                    IconPixmap(icon->path, std::min(rect.width(), rect.height()), box->devicePixelRatio()));
            label->setGeometry(rect);
            break;
        }
        case DialogItemResource::Static: {
            auto* label = new QLabel(StaticText(item.text, item.style), box);
            label->setTextFormat(Qt::PlainText);
            label->setGeometry(rect);
            break;
        }
        case DialogItemResource::Button: {
            auto* button = new QPushButton(QString::fromUtf8(item.text), box);
            button->setGeometry(rect);
            const bool isDefault = (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
            button->setDefault(isDefault);
            button->setAutoDefault(isDefault);
            if (isDefault)
                box->setFocusProxy(button);
            const int id = item.id;
            QObject::connect(button, &QPushButton::clicked, box, [this, id] {
                if (id == IDOK)
                    OnOK();
                else if (id == IDCANCEL)
                    OnCancel();
                else
                    EndDialog(id);
            });
            break;
        }
        }
    }
    return box;
}

int CDialog::DoModal()
{
    if (!CreateEx(0, {}, CREATESTRUCT::kUseDefault, CREATESTRUCT::kUseDefault, CREATESTRUCT::kUseDefault,
                  CREATESTRUCT::kUseDefault, m_pParentWnd, 0))
        return -1;
    QWidget* box = GetWidget();
    QWidget* owner = box->parentWidget();

    // Centred over the owner while it can be seen, else over the work area.
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const CRect workArea = ToCRect(screen->availableGeometry());
    const bool ownerShown = owner && owner->isVisible() && !owner->isMinimized();
    const CRect over = ownerShown ? ToCRect(owner->frameGeometry()) : workArea;
    box->move(ToQPoint(AfxCenterBox(ToCSize(box->size()), over, workArea)));

    // The default button takes the keyboard focus when the box comes up.
    QTimer::singleShot(0, box, [box] {
        box->activateWindow();
        box->setFocus(Qt::ActiveWindowFocusReason);
    });
    const QPointer<QWidget> ownerAfter(owner);
    m_nResult = AfxRunModalLoop(*static_cast<QDialog*>(box), IDCANCEL);
    DestroyWindow();
    if (ownerAfter && ownerShown)
        ownerAfter->activateWindow();
    return m_nResult;
}

void CDialog::EndDialog(int result)
{
    if (auto* dialog = qobject_cast<QDialog*>(GetWidget()))
        dialog->done(result);
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    CDataExchange dx;
    DoDataExchange(&dx);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::WindowProc(QEvent* event)
{
    // Esc and the caption's close button both send the cancel command.
    if (event->type() == QEvent::Close) {
        event->ignore();
        OnCancel();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        OnCancel();
        return true;
    }
    return CWnd::WindowProc(event);
}
