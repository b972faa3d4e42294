#pragma once
#include "platform/SettingsStore.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tonvik {

// One INI file per application under the XDG config folder
// (<config>/<app>.ini), sections as INI groups, keys matched in any case.
// Writes stay in memory until save(), which replaces the file through a
// temporary one, so a failed save leaves the old file whole. Lines the store
// does not own (comments, blank and damaged lines, keys it never changed) are
// written back as they stood.
class IniSettingsStore : public SettingsStore {
public:
    // configDir "" means $XDG_CONFIG_HOME or ~/.config.
    explicit IniSettingsStore(QString configDir = QString());
    QString read(const QString& app, const QString& section, const QString& key, const QString& def) override;
    void write(const QString& app, const QString& section, const QString& key, const QString& text) override;
    bool save(QString* why = nullptr) override;
    QString fileFor(const QString& app) const;
    // The file of `app` taken from bytes instead of the disk, and the bytes
    // save() would write for it (for readers of raw input, such as fuzzing).
    void loadBytes(const QString& app, const QByteArray& bytes);
    QByteArray bytesFor(const QString& app);

    // A settings file larger than this is not read; it is never written over.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

private:
    struct Line {
        QString raw;  // the line as read; "" for a key written here
        QString name; // the key as first written; "" for a line that is no key
        QString value;
        bool changed = false;
    };
    struct Section {
        QString name;   // folded; "" for the lines before the first header
        QString header; // the header line as read
        QList<Line> lines;
    };
    struct File {
        QString path;
        bool loaded = false;
        bool dirty = false;
        QString unreadable; // why the file on disk must not be replaced
        QList<Section> sections;
        // folded section -> folded key -> (section index, line index), the last one read
        QHash<QString, QHash<QString, QPair<int, int>>> keys;
    };
    File& load(const QString& app);
    static void parse(const QString& text, File& f);
    static QByteArray text(const File& f);
    QString m_dir;
    QHash<QString, File> m_files;
};

} // namespace tonvik
