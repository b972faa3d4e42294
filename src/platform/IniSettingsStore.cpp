/*
 * Keeps each application's settings as an ordered list of sections and lines, with an index from
 * lower-cased section and key to the position of the line that holds the value. The first read or
 * write for an application loads and parses its file; later calls work on that copy in memory. A
 * write changes or inserts a line and marks the file dirty, and save turns the dirty ones back
 * into text. Index and lists must stay in step, since positions are looked up without a further
 * check.
 */
#include "platform/IniSettingsStore.h"

#include "common/SafeFile.h"
#include "common/TextCodec.h"

#include <QDir>
#include <QFileInfo>

namespace tonvik {

IniSettingsStore::IniSettingsStore(QString configDir) : m_dir(std::move(configDir))
{
    if (m_dir.isEmpty()) {
        m_dir = qEnvironmentVariable("XDG_CONFIG_HOME");
        // A variable that is set but empty counts as unset.
        if (m_dir.isEmpty())
            m_dir = QDir::homePath() + QStringLiteral("/.config");
    }
}

QString IniSettingsStore::fileFor(const QString& app) const
{
    return m_dir + u'/' + app + QStringLiteral(".ini");
}

namespace {

QString unquoted(QString value)
{
    // Values are written quoted so blanks at either end survive.
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
        return value;
    // One pass, so that an escaped backslash before a quote reads back right.
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == u'\\' && i + 2 < value.size() && (value[i + 1] == u'"' || value[i + 1] == u'\\'))
            ++i;
        out += value[i];
    }
    return out;
}

QString quoted(QString v)
{
    // Backslashes first: done after the quotes, this would double the ones just added to escape
    // them.
    v.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    v.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    // An entry is one line of the file, so a line break inside a value would cut it in two.
    v.replace(u'\n', u' ');
    v.replace(u'\r', u' ');
    return u'"' + v + u'"';
}

} // namespace

void IniSettingsStore::parse(const QString& text, File& f)
{
    // The nameless section is there even for empty text, so sections.last() is valid here and in
    // write().
    f.sections.append(Section{});
    for (const QString& raw : splitLines(text)) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            f.sections.append(Section{line.mid(1, line.size() - 2).trimmed().toLower(), raw, {}});
            continue;
        }
        Section& sec = f.sections.last();
        const int eq = int(line.indexOf(u'='));
        // Comments, blank and damaged lines are kept as they stand; a damaged
        // line's key keeps its default.
        if (line.startsWith(u';') || line.startsWith(u'#') || eq <= 0) {
            sec.lines.append(Line{raw, {}, {}});
            continue;
        }
        const QString key = line.left(eq).trimmed();
        // Blanks around a hand-written "=" are not part of the value.
        sec.lines.append(Line{raw, key, unquoted(raw.mid(raw.indexOf(u'=') + 1).trimmed())});
        // A key that comes twice, also under a repeated header, overwrites its entry: the last one
        // is read and changed, the earlier line stays in the file.
        f.keys[sec.name][key.toLower()] = {int(f.sections.size() - 1), int(sec.lines.size() - 1)};
    }
}

IniSettingsStore::File& IniSettingsStore::load(const QString& app)
{
    // Found in any case, but the path takes the spelling of the first call. The reference points
    // into the hash, so loading another application may invalidate it.
    File& f = m_files[app.toLower()];
    if (f.loaded)
        return f;
    // Set before reading, so a file that failed is not tried again. A missing file is no failure
    // and starts out empty.
    f.loaded = true;
    f.path = fileFor(app);
    QFileInfo info(f.path);
    QString text;
    bool whole = true;
    if (info.exists()) {
        // A file that was not read to its end must never be replaced by the
        // part that was read.
        if (info.size() > kMaxFileBytes)
            f.unreadable = QStringLiteral("the file is larger than %1 MiB and was not read").arg(kMaxFileBytes >> 20);
        else if (!readTextFile(f.path, text, kMaxFileBytes, &whole) || !whole)
            f.unreadable = QStringLiteral("the file could not be read");
    }
    // Part of a file is not used either: every key then gives its default.
    if (!f.unreadable.isEmpty())
        text.clear();
    parse(text, f);
    return f;
}

// Replaces all that was held for the application, unsaved writes included.
void IniSettingsStore::loadBytes(const QString& app, const QByteArray& bytes)
{
    File& f = m_files[app.toLower()];
    f = File{};
    f.loaded = true;
    f.path = fileFor(app);
    parse(decodeText(bytes), f);
}

QByteArray IniSettingsStore::bytesFor(const QString& app)
{
    return text(load(app));
}

QString IniSettingsStore::read(const QString& app, const QString& section, const QString& key, const QString& def)
{
    File& f = load(app);
    auto s = f.keys.constFind(section.toLower());
    if (s == f.keys.constEnd())
        return def;
    // A key present with an empty value gives the empty text, not the default.
    auto k = s->constFind(key.toLower());
    return k == s->constEnd() ? def : f.sections[k->first].lines[k->second].value;
}

void IniSettingsStore::write(const QString& app, const QString& section, const QString& key, const QString& text)
{
    File& f = load(app);
    const QString sec = section.toLower();
    auto& keys = f.keys[sec];
    auto k = keys.constFind(key.toLower());
    if (k != keys.constEnd()) {
        Line& line = f.sections[k->first].lines[k->second];
        // An equal value leaves the line as it was typed and causes no save.
        if (line.value == text)
            return;
        line.value = text;
        line.changed = true;
        f.dirty = true;
        return;
    }
    int si = -1;
    // Searched from the end, so with a repeated header the new key joins the last of them, where
    // it also wins when the file is read again.
    for (int i = int(f.sections.size()) - 1; i >= 0 && si < 0; --i)
        if (f.sections[i].name == sec)
            si = i;
    if (si < 0) {
        Section& last = f.sections.last();
        if (!last.lines.isEmpty() && !last.lines.last().raw.trimmed().isEmpty())
            last.lines.append(Line{});
        f.sections.append(Section{sec, u'[' + sec + u']', {}});
        si = int(f.sections.size() - 1);
    }
    // After the section's last line that is not blank: the blank lines that
    // part it from the next section stay below.
    QList<Line>& lines = f.sections[si].lines;
    // With the lines a=1, blank, blank, this goes from 3 down to 1 and the new key lands right
    // below a=1.
    int at = int(lines.size());
    while (at > 0 && lines[at - 1].name.isEmpty() && lines[at - 1].raw.trimmed().isEmpty())
        --at;
    lines.insert(at, Line{{}, key, text, true});
    for (auto& other : keys)
        if (other.first == si && other.second >= at)
            ++other.second;
    // Entered after the loop, which would otherwise move this position on by one too.
    keys.insert(key.toLower(), {si, at});
    f.dirty = true;
}

QByteArray IniSettingsStore::text(const File& f)
{
    QString out;
    for (const Section& sec : f.sections) {
        if (!sec.header.isEmpty())
            out += sec.header + u'\n';
        for (const Line& line : sec.lines)
            out += (line.changed ? line.name + u'=' + quoted(line.value) : line.raw) + u'\n';
    }
    return out.toUtf8();
}

// Tries every dirty file even after one fails. A failed one stays dirty for the next call, and an
// unreadable one fails here without being touched.
bool IniSettingsStore::save(QString* why)
{
    bool ok = true;
    QStringList failures;
    for (File& f : m_files) {
        if (!f.dirty)
            continue;
        QString reason = f.unreadable;
        if (reason.isEmpty()) {
            QDir().mkpath(m_dir);
            if (saveWholeFile(f.path, text(f), &reason, FileAccess::OwnerOnly)) {
                f.dirty = false;
                for (Section& sec : f.sections)
                    for (Line& line : sec.lines)
                        if (line.changed) {
                            // The raw text becomes what was just written, so the next save gives
                            // the same line without quoting it anew.
                            line.raw = line.name + u'=' + quoted(line.value);
                            line.changed = false;
                        }
                continue;
            }
        }
        ok = false;
        failures.append(saveFailureText(f.path, reason));
    }
    if (why)
        *why = failures.join(u'\n');
    return ok;
}

} // namespace tonvik
