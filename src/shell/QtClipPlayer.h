#pragma once
// A video clip player with its own controls (play/pause, stop, position,
// volume), over Qt Multimedia. Setting a clip starts it at once; playback
// errors show no dialog: the player says in place of the picture why the clip
// cannot be played. A double click on the picture is reported.
//
// On a desk whose media back end is missing or incomplete no player is made
// at all: the player says that clips cannot be played here and why, and only
// remembers the clip it is given.

#include <QString>
#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QSlider;
class QVideoWidget;

namespace kovira {

class QtClipPlayer : public QWidget {
    Q_OBJECT
public:
    explicit QtClipPlayer(QWidget* parent = nullptr);

    // Why clips cannot be played on this desk, in a few words ("GStreamer
    // lacks videoconvert"); empty when they can. Found once per run, before
    // the first player is made.
    static QString unavailableReason();

    // Plays the file at `path` from its start; an empty path closes the clip.
    void setClip(const QString& path);
    // The path of the current clip; empty when none is set or it was closed.
    QString clip() const { return m_clip; }
    // Stops and unloads the current clip.
    void closeClip();
    // What the player says in place of the picture: that clips cannot be
    // played on this desk, or why the current clip failed; empty otherwise.
    QString notice() const;

signals:
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updatePosition(qint64 position);
    void showNotice(const QString& text);

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
    QLabel* m_notice;
    QPushButton* m_play;
    QPushButton* m_stop;
    QSlider* m_position;
    QSlider* m_volume;
    QLabel* m_time;
    QString m_clip;
};

} // namespace kovira
