#include "platform/storage/settingsstore.h"

#include "platform/storage/lockfile.h"
#include "platform/storage/pathname.h"
#include "platform/storage/regdocument.h"
#include "platform/storage/regformat.h"
#include "platform/storage/wholefile.h"

#include <QtCore/qstringlist.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

std::string Join(const std::string& folder, std::string_view name)
{
    return folder == "/" ? folder + std::string(name) : folder + '/' + std::string(name);
}

std::string LockPath(const std::string& path)
{
    return path + ".lock";
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The bytes of the regular file at `path`, read without blocking on anything
// else; nullopt when it is not one or is too large.
std::optional<QByteArray> ReadBack(const std::string& path)
{
    const WholeFile file = AfxReadWholeFile(path, RegFormat::kMaxFileSize);
    if (file.status != WholeFile::Status::Read)
        return std::nullopt;
    return QByteArray(file.bytes.data(), qsizetype(file.bytes.size()));
}

enum class FileState {
    Absent,      // nothing there (or nothing we can see): nothing to read
    Readable,    // REGEDIT4 text in a regular file of at most 1 MiB
    Unreadable,  // anything else: not read, and set aside before the next write
};

struct FileRead {
    FileState state = FileState::Absent;
    QByteArray text;
    RegDocument document;
};

// What lies at `path`, found with lstat before anything opens it, so that a
// FIFO cannot block the program. A symbolic link counts as what it leads to,
// so that a settings file kept elsewhere and linked in (as dotfile managers
// do) keeps working; a link that leads nowhere cannot be read.
FileRead ReadSettingsFile(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return {};
    FileRead read{FileState::Unreadable, {}, {}};
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0)
        return read;
    if (!S_ISREG(info.st_mode) || info.st_size > RegFormat::kMaxFileSize)
        return read;
    std::optional<QByteArray> text = ReadBack(path);
    std::optional<RegDocument> document = text ? RegDocument::FromText(*text) : std::nullopt;
    if (!document)
        return read;
    return {FileState::Readable, std::move(*text), std::move(*document)};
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

// Puts `text` in place of the file at `path` in one step, so that a reader
// finds the old file or the new one, never a part; a new file is 0666 less
// the umask, as a document's is.
bool ReplaceFile(const std::string& path, const QByteArray& text)
{
    return AfxReplaceFile(path, std::string_view(text.data(), std::size_t(text.size())), 0666);
}

// One line on standard error; control characters in it (a path may hold any)
// and bytes that are not UTF-8 are shown as '?' so that it stays one line.
void Report(const std::string& application, const char* what, const std::string& path, const char* reason)
{
    const std::string line = AfxReplaceControlCharacters(application + ": " + what + ' ' + path + ": " + reason, "?");
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

struct CSettingsStore::Impl {
    std::string application;
    std::string path;  // empty: no store
    std::chrono::milliseconds lockWait{};

    // What reads see: the file as last read or written, with the changes below.
    QVariantMap values;
    // Changes not yet saved. Save applies the deleted sections first, then the
    // keys (an invalid QVariant removes its key); a later change to the same
    // key or section drops the earlier one, so the order is kept.
    QStringList deletedSections;
    QVariantMap changedKeys;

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

    // Reads see the saved values from now on, and nothing is left to save.
    void Saved(const RegDocument& document)
    {
        values = document.Values();
        deletedSections.clear();
        changedKeys.clear();
    }

    void ApplyChanges(RegDocument& document) const
    {
        for (const QString& section : deletedSections)
            document.RemoveSection(section);
        for (auto it = changedKeys.cbegin(); it != changedKeys.cend(); ++it) {
            const qsizetype slash = it.key().indexOf(u'/');
            const QString section = it.key().left(slash);
            const QString name = it.key().mid(slash + 1);
            if (it.value().isValid())
                document.SetValue(section, name, it.value());
            else
                document.RemoveValue(section, name);
        }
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

// The key of a value ("Section/Name"); nullopt for names the file cannot hold.
std::optional<QString> KeyOf(std::string_view section, std::string_view name)
{
    const std::optional<QString> sectionText = NameText(section);
    const std::optional<QString> nameText = NameText(name);
    if (!sectionText || !nameText)
        return std::nullopt;
    return *sectionText + u'/' + *nameText;
}

}  // namespace

CSettingsStore::CSettingsStore(std::string_view company, std::string_view application,
                               std::chrono::milliseconds lockWait, const XdgEnvironment& environment)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->application = std::string(application);
    m_impl->lockWait = lockWait;
    const std::string home = AfxXdgFolder(XdgFolder::ConfigHome, environment);
    if (home.empty() || !IsPlainFileName(company) || !IsPlainFileName(application))
        return;
    m_impl->path = Join(Join(home, company), std::string(application) + ".reg");
    m_impl->values = ReadSettingsFile(m_impl->path).document.Values();
}

CSettingsStore::~CSettingsStore() = default;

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
    for (QVariantMap* map : {&m_impl->values, &m_impl->changedKeys}) {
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

    // 0. A save that would leave the file as it is takes no lock and writes
    //    nothing: most runs change no setting, and a write costs a lock file,
    //    a new file and its flush to disk. Another writer may replace the file
    //    meanwhile; it does so whole, so what is read here is some writer's
    //    whole file, and a save that came just before or after it is the same.
    if (FileRead now = ReadSettingsFile(d.path); now.state == FileState::Readable) {
        d.ApplyChanges(now.document);
        if (now.document.Text() == now.text) {
            d.Saved(now.document);
            return true;
        }
    }

    // 1. The folder, and the lock that keeps other writers out until the new
    //    file is in place.
    if (!MakeFolders(FolderOf(d.path)))
        return d.SaveFailed(std::strerror(errno));
    CLockFile lock(LockPath(d.path));
    if (!lock.Take(d.lockWait))
        return d.SaveFailed(lock.Problem().c_str());

    // 2. Merge the changes into the file as it is now: the values this store
    //    read but did not change are taken from there, not from memory, and
    //    every line the program does not read stays. Nothing the program
    //    could not read at all is overwritten: it is moved aside.
    FileRead current = ReadSettingsFile(d.path);
    if (current.state == FileState::Unreadable && !SetAside(d.path))
        return d.SaveFailed(std::strerror(errno));
    RegDocument document = std::move(current.document);
    d.ApplyChanges(document);
    QByteArray text = document.Text();

    // 3. A file that grew past what the reader takes would never be read
    //    again, and every later save would be lost with it. It is set aside
    //    whole instead, and the new file holds this save's changes alone.
    if (text.size() > RegFormat::kMaxFileSize) {
        document = RegDocument();
        d.ApplyChanges(document);
        text = document.Text();
        if (text.size() > RegFormat::kMaxFileSize)
            return d.SaveFailed("the settings would be larger than 1 MiB");
        if (!SetAside(d.path))
            return d.SaveFailed(std::strerror(errno));
        Report(d.application, "set aside", d.path,
               "with these changes it would be larger than 1 MiB; it is kept as .bad and the settings start anew");
    }

    // 4. The file exists after every save, even when nothing changed in it.
    const bool unchanged = current.state == FileState::Readable && current.text == text;
    if (!unchanged && !ReplaceFile(d.path, text))
        return d.SaveFailed("the file cannot be written");

    // 5. A write can be reported done and still not be on disk: check it.
    if (ReadBack(d.path) != text)
        return d.SaveFailed("the file does not hold what was written");

    d.Saved(document);
    return true;
}

bool CSettingsStore::Remove()
{
    Impl& d = *m_impl;
    if (d.path.empty())
        return true;
    d.values.clear();
    d.deletedSections.clear();
    d.changedKeys.clear();
    if (::unlink(d.path.c_str()) != 0 && errno != ENOENT) {
        Report(d.application, "cannot remove the settings file", d.path, std::strerror(errno));
        return false;
    }
    // The lock file saves leave beside it goes with it.
    ::unlink(LockPath(d.path).c_str());
    // Fails, as it should, while the folder holds anything else.
    ::rmdir(FolderOf(d.path).c_str());
    return true;
}
