#pragma once
// A video clip player with its own controls (play/pause, stop, position,
// volume), over Qt Multimedia. Setting a clip starts it at once; playback
// errors show no dialog. A double click on the picture is reported.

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

    // Plays the file at `path` from its start; an empty path closes the clip.
    void setClip(const QString& path);
    // The path of the current clip; empty when none is set or it was closed.
    QString clip() const { return m_clip; }
    // Stops and unloads the current clip.
    void closeClip();

signals:
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updatePosition(qint64 position);

    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    QVideoWidget* m_video;
    QPushButton* m_play;
    QPushButton* m_stop;
    QSlider* m_position;
    QSlider* m_volume;
    QLabel* m_time;
    QString m_clip;
};

} // namespace kovira
