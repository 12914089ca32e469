#include "shell/QtClipPlayer.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#ifdef KOVIRA_GSTREAMER
#include <gst/gst.h>
#endif

namespace kovira {

namespace {

QString clock(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Qt's GStreamer back end (the one Qt 6.4 takes unless QT_MEDIA_BACKEND
// names another) builds every player from these GStreamer elements without
// checking that they exist, and crashes when one is missing. So they are
// looked up in GStreamer's registry before a player is made. A missing
// demuxer or decoder is no such fault: the player reports it as an error of
// the clip.
QString probeMediaBackEnd()
{
#ifdef KOVIRA_GSTREAMER
    const QByteArray backEnd = qgetenv("QT_MEDIA_BACKEND");
    if (!backEnd.isEmpty() && backEnd != "gstreamer")
        return {};
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        const QString why = error ? QString::fromUtf8(error->message) : QString();
        g_clear_error(&error);
        return QStringLiteral("GStreamer does not start (%1)").arg(why);
    }
    static const char* const elements[] = {
        "queue",         "identity",     "fakesink",     "input-selector", // core elements
        "uridecodebin",  "decodebin",                                      // opening and decoding
        "videoconvert",  "videoscale",                                     // the picture
        "audioconvert",  "audioresample", "volume",     "autoaudiosink",   // the sound
    };
    QStringList missing;
    for (const char* name : elements) {
        if (GstElementFactory* factory = gst_element_factory_find(name))
            gst_object_unref(factory);
        else
            missing << QString::fromLatin1(name);
    }
    if (!missing.isEmpty())
        return QStringLiteral("GStreamer lacks %1").arg(missing.join(QStringLiteral(", ")));
#endif
    return {};
}

} // namespace

QString QtClipPlayer::unavailableReason()
{
    static const QString reason = probeMediaBackEnd();
    return reason;
}

QtClipPlayer::QtClipPlayer(QWidget* parent) : QWidget(parent)
{
    QString unavailable = unavailableReason();
    if (unavailable.isEmpty()) {
        m_player = new QMediaPlayer(this);
        if (!m_player->isAvailable()) {
            delete m_player;
            m_player = nullptr;
            unavailable = QStringLiteral("no media back end");
        }
    }
    if (m_player) {
        m_audio = new QAudioOutput(this);
        m_audio->setVolume(0.5f);
        m_audio->setMuted(false);
        m_player->setAudioOutput(m_audio);
        m_player->setPlaybackRate(1.0);
        m_player->setLoops(1);

        m_video = new QVideoWidget(this);
        m_video->setAspectRatioMode(Qt::KeepAspectRatio);
        m_video->installEventFilter(this);
        m_player->setVideoOutput(m_video);
    }

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    m_notice->hide();

    m_play = new QPushButton(this);
    m_play->setObjectName(QStringLiteral("cmdPlay"));
    m_play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_play->setToolTip(QStringLiteral("Play / Pause"));
    m_stop = new QPushButton(this);
    m_stop->setObjectName(QStringLiteral("cmdStop"));
    m_stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    m_stop->setToolTip(QStringLiteral("Stop"));
    m_position = new QSlider(Qt::Horizontal, this);
    m_position->setObjectName(QStringLiteral("sldPosition"));
    m_time = new QLabel(QStringLiteral("0:00 / 0:00"), this);
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setObjectName(QStringLiteral("sldVolume"));
    m_volume->setRange(0, 100);
    m_volume->setValue(50);
    m_volume->setMaximumWidth(90);
    m_volume->setToolTip(QStringLiteral("Volume"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_play);
    controls->addWidget(m_stop);
    controls->addWidget(m_position, 1);
    controls->addWidget(m_time);
    controls->addWidget(m_volume);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_video)
        layout->addWidget(m_video, 1);
    layout->addWidget(m_notice, m_video ? 0 : 1);
    layout->addLayout(controls);

    if (!m_player) {
        showNotice(QStringLiteral("Clips cannot be played on this desk: %1.").arg(unavailable));
        for (QWidget* control : {static_cast<QWidget*>(m_play), static_cast<QWidget*>(m_stop),
                                 static_cast<QWidget*>(m_position), static_cast<QWidget*>(m_volume)})
            control->setEnabled(false);
        return;
    }

    connect(m_play, &QPushButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else if (!m_clip.isEmpty())
            m_player->play();
    });
    connect(m_stop, &QPushButton::clicked, m_player, &QMediaPlayer::stop);
    connect(m_volume, &QSlider::valueChanged, this, [this](int v) { m_audio->setVolume(v / 100.0f); });
    connect(m_position, &QSlider::sliderMoved, m_player, [this](int v) { m_player->setPosition(v); });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 d) {
        m_position->setRange(0, static_cast<int>(d));
        updatePosition(m_player->position());
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, &QtClipPlayer::updatePosition);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState s) {
        m_play->setIcon(style()->standardIcon(s == QMediaPlayer::PlayingState ? QStyle::SP_MediaPause
                                                                               : QStyle::SP_MediaPlay));
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        if (!m_clip.isEmpty())
            showNotice(QStringLiteral("This clip cannot be played: %1").arg(text));
    });
}

void QtClipPlayer::setClip(const QString& path)
{
    if (path.isEmpty()) {
        closeClip();
        return;
    }
    m_clip = path;
    if (!m_player)
        return;
    showNotice({});
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

void QtClipPlayer::closeClip()
{
    m_clip.clear();
    if (!m_player)
        return;
    m_player->stop();
    m_player->setSource(QUrl());
    showNotice({});
    updatePosition(0);
}

QString QtClipPlayer::notice() const
{
    return m_notice->isHidden() ? QString() : m_notice->text();
}

void QtClipPlayer::showNotice(const QString& text)
{
    m_notice->setText(text);
    m_notice->setHidden(text.isEmpty());
    if (m_video)
        m_video->setHidden(!text.isEmpty());
}

void QtClipPlayer::updatePosition(qint64 position)
{
    if (!m_position->isSliderDown())
        m_position->setValue(static_cast<int>(position));
    m_time->setText(clock(position) + QStringLiteral(" / ") + clock(m_player->duration()));
}

bool QtClipPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_video && event->type() == QEvent::MouseButtonDblClick) {
        emit doubleClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QtClipPlayer::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace kovira
