#include "platform/windows/sharedicon.h"

#include "platform/core/resourceset.h"

#include <QCoreApplication>
#include <QHash>
#include <QIcon>

namespace {

// Keyed by file, not by number: tests may put another resource set in place.
QHash<QString, QIcon>* g_icons = nullptr;

}  // namespace

QIcon AfxLoadIcon(UINT id)
{
    const ImageResource* resource = AfxFindIcon(id);
    if (!resource)
        return QIcon();
    if (!g_icons) {
        g_icons = new QHash<QString, QIcon>;
        // Pixmaps must go while the application object still stands.
        qAddPostRoutine([] {
            delete g_icons;
            g_icons = nullptr;
        });
    }
    const QString path = QString::fromUtf8(resource->path);
    auto it = g_icons->find(path);
    if (it == g_icons->end())
        it = g_icons->insert(path, QIcon(path));
    return *it;
}
