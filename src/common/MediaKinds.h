#pragma once
// The kinds of media the engine's shipped plug-ins play, in the forms the
// program hands them out: the folder-add extension list, the open dialog's
// first filter and the MIME types announced to the desktop.
#include <QString>
#include <QStringList>

namespace tonvik {

// Blank-separated, lower case: the default "DirAdd Extensions".
const QString& defaultMediaExtensions();

// A file whose extension (any case) is one of the default sound kinds: it
// holds no pictures.
bool soundOnlyKind(const QString& path);

// A stored list equal to the short list of earlier versions (any case, any
// blanks): it was never the user's choice, so it gives way to the default.
bool isOldDefaultExtensions(const QString& list);

// "All media files|*.MP3;*.OGG;..." for the open dialog, every default kind.
const QString& allMediaFilter();

// The MIME types of those kinds, plus playlists and folders.
const QStringList& mediaMimeTypes();

} // namespace tonvik
