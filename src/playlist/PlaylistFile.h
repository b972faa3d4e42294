#pragma once
// Playlist files without the player around them: the M3U and PLS readers turn
// the text of a file into (display name, path) pairs, and the M3U writer turns
// paths back into lines. PlaylistOps feeds them files; the fuzz target feeds
// them raw bytes.
#include "playlist/EntryTags.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tonvik {

enum class PlaylistFormat { None, M3U, PLS };

// The format by the file's extension, any case; ".m3u8" reads as M3U.
PlaylistFormat playlistFormat(const QString& file);

// A line longer than this cannot be a path or an address: it is skipped, so a
// broken file cannot put a megabyte-long name into the list.
constexpr int kMaxEntryText = 32767;

// The most of a playlist file that is read; a larger file adds what its first
// part holds.
constexpr qint64 kMaxPlaylistBytes = 32 * 1024 * 1024;

// Turns one entry text of the playlist file into its display name and path.
// `playlistDir` is the playlist's folder with its trailing "/" ("" for none).
void resolveEntry(const QString& entry, const QString& playlistDir, bool friendly, QString& name, QString& path,
                  bool wantName = true);

// Appends at most `room` entries of a playlist's text to names and paths;
// `skipped` (when given) counts the entries past that. A title the list gives
// (#EXTINF in M3U, TitleN in PLS) is the entry's name; `tags` (when given)
// gets each entry's title and #EXTINF length, in step with the names.
void parsePlaylist(const QString& text, PlaylistFormat format, const QString& playlistFile, bool friendly, int room,
                   QStringList& names, QStringList& paths, int* skipped = nullptr, QList<EntryTags>* tags = nullptr);

// The M3U text for the paths: entries under the playlist's folder relative to
// it, missing ("") and "**" entries left out, every line ended by CR LF. An
// entry whose tags give it a title (`tags` in step with `paths`, or none) has
// an #EXTINF line with its shown name and length before it, and the text then
// begins with #EXTM3U.
QByteArray playlistText(const QStringList& paths, const QString& playlistFile, const QStringList& names = {},
                        const QList<EntryTags>& tags = {});

} // namespace tonvik
