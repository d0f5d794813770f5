#include "platform/settingsstore.h"

#include "platform/regformat.h"

#include <QtCore/qfile.h>
#include <QtCore/qlockfile.h>
#include <QtCore/qsavefile.h>
#include <QtCore/qsettings.h>
#include <QtCore/qstringlist.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The value of an environment variable that names a folder, without trailing
// '/'; empty unless it is an absolute path.
std::string AbsoluteFolderFromEnv(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/')
        return {};
    std::string folder(value);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string Join(const std::string& folder, std::string_view name)
{
    return folder == "/" ? folder + std::string(name) : folder + '/' + std::string(name);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

QString QtPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The bytes of the regular file at `path`, read without blocking on anything
// else; nullopt when it is not one or is too large.
std::optional<QByteArray> ReadBack(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    QByteArray bytes;
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            ok = errno == EINTR;
            continue;
        }
        bytes.append(buffer, qsizetype(got));
        ok = bytes.size() <= RegFormat::kMaxFileSize;
    }
    ::close(fd);
    return ok ? std::optional<QByteArray>(bytes) : std::nullopt;
}

enum class FileState {
    Absent,     // nothing there (or nothing we can see): nothing to read
    Readable,   // a regular file of at most 1 MiB
    Unreadable, // anything else: not read, and set aside before the next write
};

// What lies at `path`, found with lstat before anything opens it, so that a
// FIFO cannot block the program. A symbolic link counts as what it leads to,
// so that a settings file kept elsewhere and linked in (as dotfile managers
// do) keeps working; a link that leads nowhere cannot be read. A regular file
// that is not REGEDIT4 text is not ours either.
FileState Examine(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return FileState::Absent;
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0)
        return FileState::Unreadable;
    if (!S_ISREG(info.st_mode) || info.st_size > RegFormat::kMaxFileSize)
        return FileState::Unreadable;
    const std::optional<QByteArray> text = ReadBack(path);
    bool recognised = false;
    if (text)
        RegFormat::Parse(*text, &recognised);
    return text && (recognised || text->isEmpty()) ? FileState::Readable : FileState::Unreadable;
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Renames `path` to <path>.bad, replacing an earlier one; errno on failure.
bool SetAside(const std::string& path)
{
    return ::rename(path.c_str(), (path + ".bad").c_str()) == 0 || errno == ENOENT;
}

// Creates `folder` and its missing parents, private to the user as the XDG
// base directory rules ask; errno on failure.
bool MakeFolders(const std::string& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    if (errno != ENOENT)
        return false;
    const std::size_t slash = folder.rfind('/');
    if (slash != 0 && slash != std::string::npos && !MakeFolders(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

QSettings::SettingsMap AllValues(const QSettings& settings)
{
    QSettings::SettingsMap values;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        values.insert(key, settings.value(key));
    return values;
}

bool SameValues(const QSettings::SettingsMap& a, const QSettings::SettingsMap& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.cbegin(), j = b.cbegin(); i != a.cend(); ++i, ++j) {
        if (i.key() != j.key() || i.value().typeId() != j.value().typeId() || i.value() != j.value())
            return false;
    }
    return true;
}

// Writes a file that QSettings had no reason to write, under the same lock
// and with the same atomic replace.
bool WriteNewFile(const QString& path, const QSettings::SettingsMap& values)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.lock();
    if (QFile::exists(path))
        return true; // another process wrote it meanwhile
    const QByteArray text = RegFormat::Serialise(values);
    QSaveFile file(path);
    // A failed write or flush leaves the temporary file to QSaveFile's
    // destructor, which removes it.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush()
        && file.commit();
}

// One line on standard error; control characters in the path are shown as '?'
// so that it stays one line.
void Report(const std::string& application, const char* what, const std::string& path, const char* reason)
{
    std::string shown = path;
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    std::fprintf(stderr, "%s: %s %s: %s\n", application.c_str(), what, shown.c_str(), reason);
}

} // namespace

struct CSettingsStore::Impl {
    std::string application;
    std::string path; // empty: no store

    // What reads see: the file as last read or written, with the changes below.
    QSettings::SettingsMap values;
    // Changes not yet saved. Save applies the deleted sections first, then the
    // keys (an invalid QVariant removes its key); a later change to the same
    // key or section drops the earlier one, so the order is kept.
    QStringList deletedSections;
    QSettings::SettingsMap changedKeys;

    bool SaveFailed(const char* reason) const
    {
        Report(application, "cannot save the settings to", path, reason);
        return false;
    }

    void Change(const QString& key, const QVariant& value)
    {
        if (value.isValid())
            values.insert(key, value);
        else
            values.remove(key);
        changedKeys.insert(key, value);
    }

    std::unique_ptr<QSettings> OpenSettings() const
    {
        return std::make_unique<QSettings>(QtPath(path), RegFormat::SettingsFormat());
    }
};

namespace {

std::optional<QString> Text(std::string_view bytes)
{
    return RegFormat::FromUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// A section or value name; nullopt for one the file cannot hold.
std::optional<QString> NameText(std::string_view section)
{
    std::optional<QString> text = Text(section);
    if (!text || !RegFormat::IsStorableName(*text))
        return std::nullopt;
    return text;
}

// The QSettings key of a value; nullopt for names the file cannot hold.
std::optional<QString> KeyOf(std::string_view section, std::string_view name)
{
    const std::optional<QString> sectionText = NameText(section);
    const std::optional<QString> nameText = NameText(name);
    if (!sectionText || !nameText)
        return std::nullopt;
    return *sectionText + u'/' + *nameText;
}

} // namespace

CSettingsStore::CSettingsStore(std::string_view company, std::string_view application)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->application = std::string(application);
    const std::string home = ConfigHome();
    if (home.empty() || !IsPlainFileName(company) || !IsPlainFileName(application)
        || RegFormat::SettingsFormat() == QSettings::InvalidFormat)
        return;
    m_impl->path = Join(Join(home, company), std::string(application) + ".reg");

    if (Examine(m_impl->path) != FileState::Readable)
        return;
    const std::unique_ptr<QSettings> settings = m_impl->OpenSettings();
    if (settings->status() == QSettings::NoError)
        m_impl->values = AllValues(*settings);
}

CSettingsStore::~CSettingsStore() = default;

std::string CSettingsStore::ConfigHome()
{
    const std::string config = AbsoluteFolderFromEnv("XDG_CONFIG_HOME");
    if (!config.empty())
        return config;
    const std::string home = AbsoluteFolderFromEnv("HOME");
    return home.empty() ? std::string() : Join(home, ".config");
}

const std::string& CSettingsStore::FilePath() const
{
    return m_impl->path;
}

std::optional<std::string> CSettingsStore::GetString(std::string_view section, std::string_view name) const
{
    const std::optional<QString> key = KeyOf(section, name);
    if (!key)
        return std::nullopt;
    const QVariant value = m_impl->values.value(*key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString().toStdString();
}

std::optional<std::uint32_t> CSettingsStore::GetDword(std::string_view section, std::string_view name) const
{
    const std::optional<QString> key = KeyOf(section, name);
    if (!key)
        return std::nullopt;
    const QVariant value = m_impl->values.value(*key);
    if (value.typeId() != QMetaType::UInt)
        return std::nullopt;
    return value.toUInt();
}

// A value the file cannot hold (a control character, bytes that are not
// UTF-8) is not stored; the name then holds nothing.
bool CSettingsStore::WriteString(std::string_view section, std::string_view name, std::string_view value)
{
    const std::optional<QString> key = KeyOf(section, name);
    if (m_impl->path.empty() || !key)
        return false;
    const std::optional<QString> text = Text(value);
    const bool storable = text && RegFormat::IsStorableString(*text);
    m_impl->Change(*key, storable ? QVariant(*text) : QVariant());
    return storable;
}

void CSettingsStore::WriteDword(std::string_view section, std::string_view name, std::uint32_t value)
{
    const std::optional<QString> key = KeyOf(section, name);
    if (m_impl->path.empty() || !key)
        return;
    m_impl->Change(*key, QVariant::fromValue(quint32(value)));
}

void CSettingsStore::DeleteSection(std::string_view section)
{
    const std::optional<QString> name = NameText(section);
    if (m_impl->path.empty() || !name)
        return;
    const QString prefix = *name + u'/';
    for (QSettings::SettingsMap* map : {&m_impl->values, &m_impl->changedKeys}) {
        for (auto it = map->begin(); it != map->end();)
            it = it.key().startsWith(prefix) ? map->erase(it) : std::next(it);
    }
    if (!m_impl->deletedSections.contains(*name))
        m_impl->deletedSections.append(*name);
}

bool CSettingsStore::Save()
{
    Impl& d = *m_impl;
    if (d.path.empty())
        return false;

    // 1. Nothing the program could not read is overwritten: move it aside.
    if (Examine(d.path) == FileState::Unreadable && !SetAside(d.path))
        return d.SaveFailed(std::strerror(errno));
    if (!MakeFolders(FolderOf(d.path)))
        return d.SaveFailed(std::strerror(errno));

    // 2. Merge the changes into the file as it is now; the values this store
    // read but did not change are taken from there, not from memory. A file
    // that another program put there since step 1 and that is not REGEDIT4
    // shows as a FormatError and is left alone.
    std::unique_ptr<QSettings> settings = d.OpenSettings();
    if (settings->status() != QSettings::NoError)
        return d.SaveFailed("the file cannot be read");
    for (const QString& section : std::as_const(d.deletedSections))
        settings->remove(section);
    for (auto it = d.changedKeys.cbegin(); it != d.changedKeys.cend(); ++it) {
        if (it.value().isValid())
            settings->setValue(it.key(), it.value());
        else
            settings->remove(it.key());
    }
    settings->sync();
    if (settings->status() != QSettings::NoError)
        return d.SaveFailed("the file cannot be written");
    const QSettings::SettingsMap saved = AllValues(*settings);
    settings.reset();

    // 3. QSettings writes only when something changed; the file exists after
    // every save all the same.
    if (!Exists(d.path) && !WriteNewFile(QtPath(d.path), saved))
        return d.SaveFailed("the file cannot be written");

    // 4. A write can be reported done and still not be on disk: check it.
    const std::optional<QByteArray> text = ReadBack(d.path);
    if (!text || !SameValues(RegFormat::Parse(*text), saved))
        return d.SaveFailed("the file does not hold what was written");

    d.values = saved;
    d.deletedSections.clear();
    d.changedKeys.clear();
    return true;
}

bool CSettingsStore::Remove()
{
    Impl& d = *m_impl;
    if (d.path.empty())
        return false;
    d.values.clear();
    d.deletedSections.clear();
    d.changedKeys.clear();
    if (::unlink(d.path.c_str()) != 0 && errno != ENOENT) {
        Report(d.application, "cannot remove the settings file", d.path, std::strerror(errno));
        return false;
    }
    // Fails, as it should, while the folder holds anything else.
    ::rmdir(FolderOf(d.path).c_str());
    return true;
}
