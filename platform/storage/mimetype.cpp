#include "platform/storage/mimetype.h"

#include <QtCore/qfile.h>
#include <QtCore/qmimedatabase.h>

std::string AfxMimeTypeFromName(const std::string& path)
{
    // Only the name goes in, so nothing can look at the file itself.
    const std::string name = path.substr(path.rfind('/') + 1);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QFile::decodeName(QByteArray::fromStdString(name)),
                                                           QMimeDatabase::MatchExtension);
    return type.name().toStdString();
}
