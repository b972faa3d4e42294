#include "platform/IniSettingsStore.h"

#include "common/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tonvik {

IniSettingsStore::IniSettingsStore(QString configDir) : m_dir(std::move(configDir))
{
    if (m_dir.isEmpty()) {
        m_dir = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (m_dir.isEmpty())
            m_dir = QDir::homePath() + QStringLiteral("/.config");
    }
}

QString IniSettingsStore::fileFor(const QString& app) const
{
    return m_dir + u'/' + app + QStringLiteral(".ini");
}

IniSettingsStore::File& IniSettingsStore::load(const QString& app)
{
    File& f = m_files[app.toLower()];
    if (f.loaded)
        return f;
    f.loaded = true;
    QString text;
    if (!ReadTextFile(fileFor(app), text, 4 * 1024 * 1024))
        return f;
    QString section;
    for (const QString& raw : SplitLines(text)) {
        QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            if (!f.order.contains(section))
                f.order.append(section);
            continue;
        }
        int eq = int(line.indexOf(u'='));
        if (eq <= 0)
            continue; // damaged line: ignored, its key keeps its default
        QString key = line.left(eq).trimmed();
        // Blanks around a hand-written "=" are not part of the value.
        QString value = raw.mid(raw.indexOf(u'=') + 1).trimmed();
        // Values are written quoted so blanks at either end survive.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
            value = value.mid(1, value.size() - 2);
            value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
            value.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        }
        if (!f.order.contains(section))
            f.order.append(section);
        f.sections[section][key.toLower()] = {key, value};
    }
    return f;
}

QString IniSettingsStore::read(const QString& app, const QString& section, const QString& key,
                               const QString& def)
{
    File& f = load(app);
    auto s = f.sections.constFind(section.toLower());
    if (s == f.sections.constEnd())
        return def;
    auto k = s->constFind(key.toLower());
    return k == s->constEnd() ? def : k->second;
}

void IniSettingsStore::write(const QString& app, const QString& section, const QString& key,
                             const QString& text)
{
    File& f = load(app);
    QString sec = section.toLower();
    if (!f.order.contains(sec))
        f.order.append(sec);
    auto& keys = f.sections[sec];
    auto it = keys.find(key.toLower());
    if (it == keys.end())
        keys.insert(key.toLower(), {key, text});
    else
        it->second = text;
    save(app, f);
}

void IniSettingsStore::save(const QString& app, const File& f)
{
    QDir().mkpath(m_dir);
    QString out;
    for (const QString& sec : f.order) {
        out += u'[' + sec + QStringLiteral("]\n");
        const auto& keys = f.sections.value(sec);
        QStringList folded = keys.keys();
        folded.sort();
        for (const QString& k : folded) {
            QString v = keys.value(k).second;
            v.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
            v.replace(QStringLiteral("\""), QStringLiteral("\\\""));
            v.replace(u'\n', u' ');
            v.replace(u'\r', u' ');
            out += keys.value(k).first + QStringLiteral("=\"") + v + QStringLiteral("\"\n");
        }
        out += u'\n';
    }
    QSaveFile file(fileFor(app));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(out.toUtf8());
    file.commit();
}

} // namespace tonvik
