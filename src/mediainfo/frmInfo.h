#pragma once
// The Track Info window: the tag of the current file with its cover, following
// the player from track to track unless "Edit" is ticked, and writing the tag.
#include "mediainfo/Mp3Info.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tonvik {
struct Core;

class frmInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmInfo(Core& c, QWidget* parent = nullptr);

    void GetInfo();
    void SetCover();
    void SaveIDTag();
    // One tick of the window's own refresh timer.
    void RefreshTick();
    TagBoxes boxes() const;

    QLineEdit *txtFileName, *txtTitle, *txtArtist, *txtAlbum, *txtYear, *txtTrack, *txtComment;
    QComboBox* cboGenre;
    QLabel* imgCover;
    QCheckBox* cbEdit;
    QPushButton *cmdCurrent, *cmdSave, *cmdOk;
    QTimer Timer1;
    QString coverFile; // the picture shown in imgCover, "" for none

private:
    Core& c;
};

} // namespace tonvik
