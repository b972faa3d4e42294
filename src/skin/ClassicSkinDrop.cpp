/*
 * Handles files dropped on the player: decides whether they are one classic skin, loads it, and
 * offers to keep a copy in the user's skin folder. Loading comes first, so a refused skin is not
 * offered for copying. When a copy is made, its path replaces the dropped one in the settings.
 */
#include "skin/ClassicSkinDrop.h"

#include "common/ConfigOwner.h"
#include "common/Paths.h"
#include "platform/Dialogs.h"
#include "skin/ClassicSkin.h"
#include "skin/SkinLoader.h"
#include "skin/WszArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tonvik {

namespace {

// "name", else "name (2)", "name (3)", ... in `folder`.
QString freeName(const QString& folder, const QString& base, const QString& ext)
{
    // Files and folders both count as taken. After "name (999)" it gives up with an empty string.
    for (int i = 1; i < 1000; ++i) {
        const QString name = i == 1 ? base + ext : QStringLiteral("%1 (%2)%3").arg(base).arg(i).arg(ext);
        if (!QFileInfo::exists(folder + name))
            return folder + name;
    }
    return QString();
}

} // namespace

QString ClassicSkinDrop::skinOf(const QStringList& files)
{
    // Several items at once are not treated as a skin. A folder counts when it holds a main.bmp in
    // any case.
    if (files.size() != 1)
        return QString();
    const QString& f = files.first();
    if (dirExists(f))
        return findNoCase(addSlash(f) + QStringLiteral("main.bmp"));
    return ClassicSkin::isClassic(f) && QFileInfo(f).isFile() ? f : QString();
}

QString ClassicSkinDrop::keepCopy(const QString& skin, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return QString();
    const QString dir = addSlash(folder);
    if (getFileName(skin).endsWith(u".wsz", Qt::CaseInsensitive)) {
        const QString to = freeName(dir, withoutSuffix(getFileName(skin)), QStringLiteral(".wsz"));
        return !to.isEmpty() && QFile::copy(skin, to) ? to : QString();
    }
    // A folder: its plain files, as many and as large as an archive may hold.
    const QString from = getDir(skin);
    const QString to = freeName(dir, ClassicSkin::displayName(skin), QString());
    if (to.isEmpty() || !QDir().mkpath(to))
        return QString();
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files, QDir::Name);
    int copied = 0;
    for (const QFileInfo& f : files) {
        // Skipped files and failed copies do not count towards the limit.
        if (copied >= WszArchive::kMaxEntries || f.size() > WszArchive::kMaxArchiveBytes || f.isSymLink())
            continue;
        if (QFile::copy(f.filePath(), to + u'/' + f.fileName()))
            ++copied;
    }
    // Empty when main.bmp itself was not copied, which the caller reports as a failed copy.
    return findNoCase(to + QStringLiteral("/main.bmp"));
}

// True means the drop was a skin, even if it was refused, not copied or the copy failed; false
// means it was something else.
bool ClassicSkinDrop::take(const QStringList& files)
{
    const QString skin = skinOf(files);
    if (skin.isEmpty())
        return false;
    if (!m_skin.loadSkin(skin, false))
        return true; // refused: the message was shown, the old skin stays
    const QString folder = ClassicSkin::userFolder();
    // Canonical paths see through links. A missing folder has an empty one, with which every
    // string starts, so the existence test keeps the first copy from being skipped.
    if (addSlash(QFileInfo(getDir(skin)).canonicalFilePath()).startsWith(QFileInfo(folder).canonicalFilePath()) &&
        QFileInfo::exists(folder))
        return true; // already in the skin folder
    if (!m_dialogs.askYesNo(
            QStringLiteral("Keep a copy of %1 in the skin folder?\n%2").arg(ClassicSkin::displayName(skin), folder)))
        return true;
    const QString copy = keepCopy(skin, folder);
    if (copy.isEmpty())
        m_dialogs.message(QStringLiteral("The skin could not be copied to ") + folder);
    else
        m_config.set(&Config::skin, copy); // the copy is what the next start loads
    return true;
}

} // namespace tonvik
