#pragma once
// The Track Info window: the tag of the current file with its cover, following
// the player from track to track unless "Edit" is ticked, and writing the tag.
#include "mediainfo/Mp3Info.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tonvik {
class MediaInfo;

class TrackInfoWindow : public QWidget {
    Q_OBJECT
public:
    struct Links {
        std::function<QString()> songPath; // the file that plays
        // Writes the tag in the background, telling the user; the outcome comes back by the continuation.
        std::function<void(const TagSaveRequest&, std::function<void(const SaveOutcome&)>)> save;
    };
    TrackInfoWindow(const MediaInfo& info, int twipX, Links links, QWidget* parent = nullptr);

    void getInfo();
    void setCover();
    void saveIdTag();
    // One tick of the window's own refresh timer.
    void refreshTick();
    TagBoxes boxes() const;
    // The boxes as getInfo or the last save left them: a save writes what differs.
    const TagBoxes& shown() const { return m_shown; }
    bool saving() const { return m_saving; }

    QLineEdit *txtFileName, *txtTitle, *txtArtist, *txtAlbum, *txtYear, *txtTrack, *txtComment;
    QComboBox* cboGenre;
    QLabel* imgCover;
    QCheckBox* cbEdit;
    QPushButton *cmdCurrent, *cmdSave, *cmdOk;
    QTimer refreshTimer;
    QString coverFile; // the picture shown in imgCover, "" for none

private:
    void setLimits(bool rich);
    const MediaInfo& m_info;
    Links m_links;
    TagBoxes m_shown;
    bool m_saving = false;
};

} // namespace tonvik
