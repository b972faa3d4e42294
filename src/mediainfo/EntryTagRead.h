#pragma once
// The tags a playlist entry is named and sorted by, read off the UI thread:
// the richest tag's title, artist and album (ID3v1 only for what an MPEG
// file's other tags leave empty, as the track start reads them) and the
// length. A read is bounded in time, so a hostile file cannot hold a worker.
#include <QString>

#include <atomic>
#include <chrono>

namespace tonvik {

struct EntryTagRead {
    bool read = false; // the file could be opened and TagLib or ID3v1 knew it
    QString title, artist, album;
    int seconds = -1; // -1: unknown
};

constexpr std::chrono::milliseconds kEntryTagReadLimit{2000};

// The files worth a read: local files the engine plays (not pictures, texts
// or programs) and no addresses.
bool hasEntryTags(const QString& path);

// Safe to call from any thread. `cancel`, when set, stops the read early.
EntryTagRead readEntryTags(const QString& path, std::chrono::milliseconds limit = kEntryTagReadLimit,
                           const std::atomic<bool>* cancel = nullptr);

} // namespace tonvik
