#pragma once
// Path, name and folder routines shared by every part of the player.
// "/" is the only separator; hidden files are names beginning with ".".
// Names keep the bytes they have on disk (common/FileNames.h).
#include <QString>
#include <QStringList>
#include <functional>

namespace tonvik {

QString addSlash(const QString& path);      // "" stays ""
QString getDir(const QString& path);        // up to and including the last "/"
QString getFileName(const QString& path);   // after the last "/"
QString fileSuffix(const QString& name);    // after the last "."; whole text without one
QString withoutSuffix(const QString& name); // before the last "."; whole text without one
bool isPicture(const QString& path);        // ends in .GIF, .BMP or .JPG, any case

// True when the path names an existing plain, non-hidden file. "*" and "?" in
// the last component match plain files of that folder; a folder path ending in
// "/" is true when the folder holds at least one plain file.
bool fileExists(const QString& path);

// The existing file whose last component matches `path`'s without regard to
// case (the exact spelling first); "" when there is none.
QString findNoCase(const QString& path);

// The picture that exists for a base name: base + .JPG, else .GIF, else .BMP
// (any letter case on disk; the real name is returned), or "".
QString findPicture(const QString& base);

// The name shown for a path in the playlist (the friendly-name rule when on).
QString displayName(const QString& path, bool friendly);

// An internet address rather than a file: "http:" or "https:" in any case.
bool isInternetAddress(const QString& path);
// An address or a name made of one as a reader sees it: "%20" and the other
// escapes decoded (UTF-8); unchanged when the escapes are no UTF-8 text.
QString addressName(const QString& text);

// Files read from other systems use "\": turn it into "/".
QString fromWindowsPath(const QString& path);

// True when a folder of that path exists.
bool dirExists(const QString& path);
// True when a plain file (hidden or not) of that path exists.
bool isRegularFile(const QString& path);
// True when anything exists at that path.
bool pathExists(const QString& path);

// Collects the files of a folder tree breadth first whose extension text occurs
// in extList (a substring test, any case). Appends display names and paths in
// step. `keepGoing` runs after every directory entry; when it answers false the
// walk stops with what it has (a worker thread's cancel, a batch handed on).
// Each real folder is visited once; at most kMaxScanFolders folders are visited.
constexpr int kMaxScanFolders = 32767;
void scanDir(const QString& root, QStringList& names, QStringList& paths, const QString& extList, bool friendly,
             const std::function<bool()>& keepGoing = {});

// The cover picture for a tag's artist and album in folder `dir`: the first of
// "Artist - Album", "Artist-Album", "Album" that exists (each .JPG before .GIF
// before .BMP, any letter case on disk); "" when none does.
QString tagCoverFile(const QString& dir, const QString& artist, const QString& album);
// The album's picture beside its files, by the names other players and rippers
// give it: folder, cover, front, album, each as .jpg, .jpeg, .png, .webp, in any
// case; "" for none.
QString folderCoverFile(const QString& dir);
// A picture file that can be a cover: the playlist's picture kinds and those
// of album-folder pictures.
bool isCoverPicture(const QString& path);

// A Windows drive path ("C:\..." or "C:..."): made on Windows, kept as written.
bool isDrivePath(const QString& path);
// A path that does not depend on a current folder: one beginning with the
// separator, or a drive path.
bool isAbsolutePath(const QString& path);

} // namespace tonvik
