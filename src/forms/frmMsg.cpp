#include "forms/frmMsg.h"

#include "forms/QtFormControls.h"

#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QStyle>

namespace kovira {

namespace {

QStyle::StandardPixmap pictureOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QStyle::SP_MessageBoxInformation;
    case MessageIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MessageIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case MessageIcon::Critical: return QStyle::SP_MessageBoxCritical;
    case MessageIcon::None: break;
    }
    return QStyle::SP_CustomBase;
}

} // namespace

frmMsg::frmMsg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(QStringLiteral("Message Title"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    imgMsg = new QLabel(this);
    imgMsg->setObjectName(QStringLiteral("imgMsg"));
    imgMsg->setGeometry(twips(255), twips(165), twips(480), twips(480));

    lblMsg = new QLabel(QStringLiteral("No Messages"), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(false);
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->move(twips(1005), twips(315));

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(twips(1020), twips(900), twips(1215), twips(375));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(2445), twips(900), twips(1215), twips(375));
    // Neither is the default button: Enter presses the one with the focus.
    for (QPushButton* b : {cmdOk, cmdCancel}) {
        b->setDefault(false);
        b->setAutoDefault(true);
    }
    setTabOrder(cmdOk, cmdCancel);

    connect(cmdOk, &QPushButton::clicked, this, [this] {
        m_answer = 1;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_answer = 0;
        QDialog::reject();
    });
    setFixedSize(twips(4320), twips(1650));
}

void frmMsg::Getmsg(const MessageRequest& request)
{
    if (request.hasFont) {
        lblMsg->setFont(request.font);
        cmdOk->setFont(request.font);
        cmdCancel->setFont(request.font);
    }
    lblMsg->setText(request.text);
    // Every line of the text (the numbered message and what follows it:
    // which field, what it holds), each as long as it is, unless the display
    // is narrower: then the text wraps at the display's width.
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    const int widest = (display ? display->availableGeometry().width() : 1024) - lblMsg->x() - twips(700) - 16;
    const QSize lines = lblMsg->fontMetrics().boundingRect(QRect(), Qt::AlignLeft, request.text).size();
    lblMsg->setWordWrap(lines.width() > widest);
    if (lines.width() > widest)
        lblMsg->resize(widest, lblMsg->heightForWidth(widest));
    else
        lblMsg->resize(lines);

    const QString title = request.title.isEmpty() ? QStringLiteral("Error...") : request.title;
    const int gap = twips(240);
    const int margin = twips(500);
    int width = std::max(lblMsg->x() + lblMsg->width() + twips(700), WholeTitleWidth(this, title));
    cmdCancel->setVisible(request.buttons != MessageButtons::Ok);
    QString first = QStringLiteral("OK"), second = QStringLiteral("Cancel");
    if (request.buttons == MessageButtons::YesNo || request.buttons == MessageButtons::YesNoCancel) {
        first = QStringLiteral("Yes");
        second = QStringLiteral("No");
    }
    if (request.captions.size() > 0 && !request.captions[0].isEmpty())
        first = request.captions[0];
    if (request.captions.size() > 1 && !request.captions[1].isEmpty())
        second = request.captions[1];
    cmdOk->setText(first);
    cmdCancel->setText(second);

    if (request.buttons == MessageButtons::Ok) {
        if (cmdOk->width() + gap + margin >= width)
            width = cmdOk->width() + margin;
        cmdOk->move((width - cmdOk->width()) / 2, cmdOk->y());
    } else {
        const int span = cmdOk->width() + gap + cmdCancel->width();
        if (span + margin >= width)
            width = span + margin;
        cmdOk->move((width - span) / 2, cmdOk->y());
        cmdCancel->move(cmdOk->x() + cmdOk->width() + gap, cmdCancel->y());
    }

    const QStyle::StandardPixmap picture = pictureOf(request.icon);
    if (picture == QStyle::SP_CustomBase)
        imgMsg->clear();
    else
        imgMsg->setPixmap(style()->standardIcon(picture, nullptr, this).pixmap(imgMsg->size()));

    const int imgBottom = imgMsg->y() + imgMsg->height();
    const int lblBottom = lblMsg->y() + lblMsg->height();
    const int top = (imgBottom >= lblBottom ? imgBottom : lblBottom) + twips(200);
    cmdOk->move(cmdOk->x(), top);
    cmdCancel->move(cmdCancel->x(), top);
    // The designed height counted the title bar (about 480 twips) in its
    // 700 below the buttons.
    setFixedSize(width, top + cmdOk->height() + twips(220));

    setWindowTitle(title);
    cmdOk->setFocus();
}

Answer frmMsg::answerFor(const MessageRequest& request) const
{
    const bool yesNo = request.buttons == MessageButtons::YesNo || request.buttons == MessageButtons::YesNoCancel;
    if (m_answer == 1)
        return yesNo ? Answer::Yes : Answer::Ok;
    return yesNo ? Answer::No : Answer::Cancel;
}

void frmMsg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmMsg::reject()
{
    m_answer = 0;
    QDialog::reject();
}

} // namespace kovira
