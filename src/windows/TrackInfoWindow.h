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

    // The controls, for the tests.
    QLineEdit* fileNameEdit() const { return m_fileNameEdit; }
    QLineEdit* titleEdit() const { return m_titleEdit; }
    QLineEdit* artistEdit() const { return m_artistEdit; }
    QLineEdit* albumEdit() const { return m_albumEdit; }
    QLineEdit* yearEdit() const { return m_yearEdit; }
    QLineEdit* trackEdit() const { return m_trackEdit; }
    QLineEdit* commentEdit() const { return m_commentEdit; }
    QComboBox* genreBox() const { return m_genreBox; }
    QLabel* coverLabel() const { return m_coverLabel; }
    QCheckBox* editCheck() const { return m_editCheck; }
    QPushButton* currentButton() const { return m_currentButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* okButton() const { return m_okButton; }
    const QTimer& refreshTimer() const { return m_refreshTimer; }
    const QString& coverFile() const { return m_coverFile; } // the picture shown, "" for none

private:
    void setLimits(bool rich);
    const MediaInfo& m_info;
    Links m_links;
    TagBoxes m_shown;
    QLineEdit* m_fileNameEdit = nullptr;
    QLineEdit* m_titleEdit = nullptr;
    QLineEdit* m_artistEdit = nullptr;
    QLineEdit* m_albumEdit = nullptr;
    QLineEdit* m_yearEdit = nullptr;
    QLineEdit* m_trackEdit = nullptr;
    QLineEdit* m_commentEdit = nullptr;
    QComboBox* m_genreBox = nullptr;
    QLabel* m_coverLabel = nullptr;
    QCheckBox* m_editCheck = nullptr;
    QPushButton* m_currentButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QTimer m_refreshTimer;
    QString m_coverFile; // the picture shown in the cover box, "" for none
    bool m_saving = false;
};

} // namespace tonvik
